// The keyed collection's lookup by number answers exactly as the lookup by the
// number's key text, and the table service's Find…Row functions answer
// exactly as its Get… members.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "service/keyed_collection.h"
#include "service/table_slot.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

struct Row {
  std::string name;
};

TEST(KeyedCollection, LookupByNumberMatchesLookupByKeyText) {
  // Numbered keys close together, far apart (beyond the array span, both
  // directions) and negative; texts that only look like numbers; a fallback.
  const std::vector<std::string> keys = {"5",     "0",      "127",    "-5",
                                         "300",   "-40000", "100000", "4200",
                                         "-4200", "007",    "+3",     " 1",
                                         "2 ",    "0x4",    "-0",     "1e3",
                                         "ERROR", "",       "12a",    "99999999999999999999",
                                         "4101",  "-96",    "6",      "9"};
  KeyedCollection<Row> table;
  for (const auto& key : keys) table.Add(std::make_shared<Row>(Row{"row " + key}), key);
  // The duplicate of a numbered key is refused and leaves the first row.
  EXPECT_FALSE(table.Add(std::make_shared<Row>(Row{"second 5"}), "5"));

  std::vector<long> numbers = {-100001, -100000, -40000, -4200, 100000, 100001, 4200, 4101};
  for (long n = -5000; n <= 5000; ++n) numbers.push_back(n);
  for (long n : numbers) {
    SCOPED_TRACE(n);
    EXPECT_EQ(table.ItemByNumber(n), table.Item(KeyOf(n)));
  }
  ASSERT_NE(table.ItemByNumber(5), nullptr);
  EXPECT_EQ(table.ItemByNumber(5)->name, "row 5");
  EXPECT_EQ(table.ItemByNumber(-40000)->name, "row -40000");
  EXPECT_EQ(table.ItemByNumber(7), nullptr);  // only "007", which is not KeyOf(7)
  EXPECT_EQ(table.Item(std::string_view("ERROR"))->name, "row ERROR");
  EXPECT_TRUE(table.Contains("007"));
}

TEST(KeyedCollection, EmptyCollectionAndRowsWithoutKey) {
  KeyedCollection<Row> table;
  EXPECT_EQ(table.ItemByNumber(0), nullptr);
  table.Add(std::make_shared<Row>(Row{"no key"}));
  EXPECT_EQ(table.ItemByNumber(0), nullptr);
  EXPECT_EQ(table.Item(1)->name, "no key");
}

using FindRow = VocabularyTest;

TEST_F(FindRow, AnswersAsGetDoesAndFollowsAReload) {
  // A Find on an empty slot builds the table, as the first Get would.
  EXPECT_NE(FindCausesTable(), nullptr);
  EXPECT_FALSE(FindCausesTable()->Empty());
  ClsItemList* label = FindKeyRow(11);
  ASSERT_NE(label, nullptr);
  for (std::int16_t value : {-1, 0, 11, 13, 15, 17, 48, 257, 4711}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(FindKeyRow(value), vocab().GetKey(value).get());
    EXPECT_EQ(FindCausesRow(value), vocab().GetCause(value).get());
    EXPECT_EQ(FindMsgRow(value), vocab().GetMsg(value).get());
    EXPECT_EQ(FindIERow(value), vocab().GetIE(value).get());
    ASSERT_NE(FindKeyTable(), nullptr);
    EXPECT_EQ(RowIn(*FindKeyTable(), value), FindKeyRow(value));
  }
  EXPECT_EQ(FindKeyRow(4711)->strShort, kFallbackKey);

  // A reload: Find answers from the new table at once.
  auto reloaded = vocab().LoadKey();
  EXPECT_EQ(FindKeyTable(), reloaded.get());
  EXPECT_NE(FindKeyRow(11), label);
  EXPECT_EQ(FindKeyRow(11), reloaded->ItemByNumber(11).get());
  // A row added to the current table is found, no longer the fallback row.
  EXPECT_TRUE(reloaded->Add(std::make_shared<ClsItemList>(), KeyOf(4711)));
  EXPECT_EQ(FindKeyRow(4711), reloaded->ItemByNumber(4711).get());
  EXPECT_EQ(FindKeyRow(4711), vocab().GetKey(4711).get());
}

}  // namespace
}  // namespace tabrix
