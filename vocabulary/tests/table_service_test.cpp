/*
 * Tests how the table service answers lookups: every Get on a per-thread vocabulary returns a
 * shared row, and an unknown value gets the table's "ERROR" fallback row. Load replaces the
 * current table, while callers that kept the old table or its rows keep them. The last two tests
 * call the slot helpers Install and Lookup directly on a KeyedCollection<int>, away from any real
 * table.
 */
#include <stdexcept>
#include <thread>

#include "service/table_slot.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using TableService = VocabularyTest;

// Both unknown values return the same pointer, so the fallback row is one shared object of the
// table, not a fresh copy for each miss.
TEST_F(TableService, UnknownValueAnswersWithTheFallbackRow) {
  auto row = vocab().GetSAPI(5);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->strShort, "ERROR");
  EXPECT_EQ(row, vocab().GetSAPI(4711));
  EXPECT_EQ(vocab().GetKey(-1)->strShort, "ERROR");
}

TEST_F(TableService, EveryGetAnswersEvenBeforeItsTableIsLoaded) {
  // Each table builds itself on its first lookup and has a fallback row.
  EXPECT_EQ(vocab().GetCause(255)->strShort, "ERROR");
  // The cause table's fallback row carries number 0; the X.31 tables in another file carry -1
  // instead.
  EXPECT_EQ(vocab().GetCause(255)->intNr, 0);
  EXPECT_EQ(vocab().GetMsg(-7)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetIE(-7)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetStates(0)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetSupServices(99)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetTei(-3)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetL1Events(-3)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetTypeOfAddress(-3)->strShort, "ERROR");
}

// Get hands out the stored row itself, so a caller's writes to its counters and filter flag are
// what every later Get of the same value sees.
TEST_F(TableService, RowsAreSharedWithTheCurrentTable) {
  auto first = vocab().GetMsg(5);
  first->bOfflineFilter = true;
  first->lngAnzahlN2T = 12;
  auto again = vocab().GetMsg(5);
  EXPECT_EQ(first, again);
  EXPECT_TRUE(again->bOfflineFilter);
  EXPECT_EQ(again->lngAnzahlN2T, 12);

  // Reloading builds a new message table, so value 5 now maps to a new row whose counter starts at
  // 0.
  vocab().LoadMsg();
  auto fresh = vocab().GetMsg(5);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->lngAnzahlN2T, 0);
}

TEST_F(TableService, LoadReplacesTheTableWhileOldHoldersKeepTheirs) {
  auto first = vocab().LoadTei();
  auto second = vocab().LoadTei();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each Load builds and installs a new table, and the first one stays alive for as long as it has
  // a holder.
  EXPECT_NE(first, second);
  auto oldRow = first->Item(1);
  oldRow->lngAnzahlT2N = 3;
  EXPECT_EQ(first->Item(1)->lngAnzahlT2N, 3);
  // Lookups go to the table installed last, so the row edited through the first table does not
  // show up here.
  EXPECT_EQ(vocab().GetTei(-99), second->Item("ERROR"));
  EXPECT_EQ(vocab().GetTei(-99)->lngAnzahlT2N, 0);
}

TEST_F(TableService, LoadReturnsTheCurrentTableItself) {
  auto table = vocab().LoadCauses();
  EXPECT_EQ(vocab().GetCause(-5), table->Item("ERROR"));
}

// LoadPacketType returns no table, and each call to the other two loaders returns a table distinct
// from the previous one.
TEST_F(TableService, TablesWithoutSlot) {
  EXPECT_EQ(vocab().LoadPacketType(), nullptr);
  auto a = vocab().LoadSSIdent();
  auto b = vocab().LoadSSIdent();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  auto c = vocab().LoadSSOperation();
  auto d = vocab().LoadSSOperation();
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, d);
}

// Tables belong to the thread, not to the clsInterface object, so a second object on the same
// thread returns the same row pointers.
TEST_F(TableService, TwoServiceObjectsOfOneThreadShareTheTables) {
  clsInterface own;
  EXPECT_EQ(own.GetKey(10), vocab().GetKey(10));
  EXPECT_EQ(own.GetCause(16), vocab().GetCause(16));
}

TEST_F(TableService, ThreadsHaveTablesOfTheirOwn) {
  auto mine = vocab().GetKey(10);
  ItemRow theirs;
  // The other thread builds its own key table on its first lookup, so its row is a different
  // object.
  std::thread([&] { theirs = DefaultInterface().GetKey(10); }).join();
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(mine, theirs);
}

TEST(TableSlot, AFailingBuildLeavesTheSlotAsItWas) {
  CollectionPtr<int> slot = std::make_shared<KeyedCollection<int>>();
  slot->Add(std::make_shared<int>(1), "ERROR");
  auto before = slot;
  // The builder throws after building half a table; Install lets no exception out, leaves the slot
  // as it was and returns the table that was already there.
  auto result = Install(slot, []() -> CollectionPtr<int> {
    auto half = std::make_shared<KeyedCollection<int>>();
    half->Add(std::make_shared<int>(2), "ERROR");
    throw std::runtime_error("build failed half-way");
  });
  EXPECT_EQ(slot, before);
  EXPECT_EQ(result, before);

  // A builder that succeeds has its table installed in the slot and returned.
  auto built = Install(slot, [] {
    auto t = std::make_shared<KeyedCollection<int>>();
    t->Add(std::make_shared<int>(3), "ERROR");
    return t;
  });
  EXPECT_EQ(slot, built);
  EXPECT_EQ(*slot->Item("ERROR"), 3);
}

TEST(TableSlot, LookupBuildsAnEmptySlotAndFallsBack) {
  CollectionPtr<int> slot;
  int loads = 0;
  auto load = [&] {
    ++loads;
    slot = std::make_shared<KeyedCollection<int>>();
    slot->Add(std::make_shared<int>(-1), "ERROR");
    slot->Add(std::make_shared<int>(7), "7");
  };
  // The slot starts null, so the first Lookup runs load; value 7 is found under the key "7", while
  // 8 has no row and falls back to "ERROR", whose value is -1.
  EXPECT_EQ(*Lookup(slot, load, 7), 7);
  EXPECT_EQ(*Lookup(slot, load, 8), -1);
  EXPECT_EQ(loads, 1);  // a table with rows is never rebuilt by a lookup
}

}  // namespace
}  // namespace tabrix
