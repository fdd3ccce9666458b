/*
 * Checks the key table that vocab().LoadKey builds and vocab().GetKey answers from. The tests
 * cover which ids have rows, the fallback row, label and keyword texts, table order against id
 * order, and description text keys. One test pins that a built row keeps the language of its
 * build. PositionOf and FirstByLabel walk the table in its own order, the way a client would.
 */
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using KeyTable = VocabularyTest;

// Ids between the first and the last key that have no row of their own.
const std::set<int> kIdsWithoutRow = {
    37,  38,  39,  75,  76,  180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193,
    194, 195, 196, 197, 198, 211, 245, 246, 247, 248, 249, 259, 260, 261, 264, 265, 266, 267};

// Position (from 1) of the first row with this id, or 0.
int PositionOf(const ItemTable& table, int id) {
  // Positions start at 1 and position 1 is the fallback row, so a search for -1 returns 1.
  for (int i = 1; i <= static_cast<int>(table.Count()); ++i) {
    if (table.Item(i)->intNr == id) return i;
  }
  return 0;
}

// The row a client finds when it looks a field up by its label: the first
// match in table order.
ItemRow FirstByLabel(const ItemTable& table, const std::string& label) {
  for (const auto& row : table) {
    // Labels are not unique: "CCBSStatusRequest" is on rows 170 and 235, so the answer depends on
    // table order.
    if (row->strName == label) return row;
  }
  return nullptr;
}

TEST_F(KeyTable, TheFirstLookupOfAThreadBuildsTheTableAndKeepsItsRows) {
  auto first = vocab().GetKey(10);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->strName, "Layer 2");
  EXPECT_EQ(first->strHex, "H0A");
  // A second GetKey must return the very same object, while a fresh LoadKey below builds new row
  // objects.
  EXPECT_EQ(vocab().GetKey(10), first);  // the same row object, not a copy or a rebuild
  EXPECT_NE(vocab().LoadKey()->Item("10"), first);
}

TEST_F(KeyTable, HoldsEveryIdFromTenToThreeHundredNineteenButTheGaps) {
  auto table = vocab().LoadKey();
  ASSERT_NE(table, nullptr);
  // Ids 10 to 319 are 310 ids; the 37 gaps in kIdsWithoutRow leave 273 rows, plus the fallback row
  // gives 274.
  EXPECT_EQ(table->Count(), 274u);  // 273 rows and the fallback row
  EXPECT_EQ(table->Item(1), table->Item("ERROR"));
  int rows = 0;
  for (int id = 10; id <= 319; ++id) {
    auto row = vocab().GetKey(static_cast<std::int16_t>(id));
    if (kIdsWithoutRow.contains(id)) {
      EXPECT_EQ(row->strShort, "ERROR") << id;
      continue;
    }
    ++rows;
    // GetKey answers from the table loaded at the start of this test, so its rows are the same
    // objects as that table's keyed items.
    ASSERT_EQ(row, table->Item(KeyOf(id))) << id;
    EXPECT_EQ(row->intNr, id);
    EXPECT_EQ(row->strHex, Inteface::HexText(static_cast<std::int16_t>(id)));
    EXPECT_FALSE(row->strName.empty()) << id;
    EXPECT_NE(row->strShort, "ERROR") << id;
    EXPECT_TRUE(row->bOfflineFilter) << id;
    EXPECT_TRUE(row->strNr.empty() && row->strClass.empty()) << id;
    EXPECT_EQ(row->lngAnzahlT2N + row->lngAnzahlN2T, 0) << id;
    EXPECT_FALSE(row->bRegular) << id;
  }
  EXPECT_EQ(rows, 273);
}

TEST_F(KeyTable, IdsWithoutRowAnswerWithTheFallbackRow) {
  auto fallback = vocab().LoadKey()->Item("ERROR");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->intNr, -1);
  EXPECT_EQ(fallback->strName, "Unknown key");
  EXPECT_EQ(fallback->strShort, "ERROR");
  EXPECT_EQ(fallback->strHex, "H0FFFF");
  EXPECT_EQ(fallback->strDescription, "");
  // This covers ids below 10 and above 319, ids inside the gaps, and both ends of the int16 range.
  for (int id : {-1, 0, 9, 37, 75, 76, 211, 264, 267, 320, 32767, -32768}) {
    EXPECT_EQ(vocab().GetKey(static_cast<std::int16_t>(id)), fallback) << id;
  }
}

struct Spot {
  int id;
  const char* label;
  const char* keyword;
};

TEST_F(KeyTable, LabelsAndKeywordsAreTheSystemsOwnTexts) {
  const Spot spots[] = {
      {16, "tei", ""},
      {17, "TEI", "tei"},
      {23, "ReceiveSequenceNr n(r)", "n(r)"},
      {42, "ProtocolDiscriminator", "pd"},
      {56, "Progress description", "pd"},
      {199, "Channel number/ Slot map", "slotNr"},
      {143, "OrginatingAddress", "origAdr"},
      {208, "LengtOfNetworkId", ""},
      {235, "CCBSStatusRequest", "CCBStaRer"},
      {257, "Synchr./Asynchronous", ""},
      {263, "CCBS-T-RemoteUserFree", "CCBSTRemUserFree"},
      {289, "ResetConfirmation", "DTE-ResConf"},
      {308, "PacketSendNumber", "N(S)"},
      {319, "CalledDTE", "CldDTE"},
  };
  for (const Spot& s : spots) {
    auto row = vocab().GetKey(static_cast<std::int16_t>(s.id));
    EXPECT_EQ(row->strName, s.label) << s.id;
    EXPECT_EQ(row->strShort, s.keyword) << s.id;
  }
  // Row 56 shares the keyword "pd" with row 42 but has no description text key.
  EXPECT_EQ(vocab().GetKey(56)->strDescription, "");
  EXPECT_EQ(vocab().GetKey(319)->strHex, "H13F");
}

TEST_F(KeyTable, WalkKeepsTheTableOrder) {
  auto table = vocab().LoadKey();
  // Position 2 is the first value row, because position 1 holds the fallback.
  EXPECT_EQ(table->Item(2)->intNr, 10);
  EXPECT_EQ(table->Item(static_cast<int>(table->Count()))->intNr, 319);
  // Pairs (a, b): a is met before b although the ids say otherwise.
  const std::pair<int, int> before[] = {{49, 46},   {201, 53}, {86, 69},   {118, 108}, {263, 178},
                                        {178, 121}, {145, 90}, {262, 258}, {312, 308}, {257, 251}};
  // PositionOf returns 0 for a missing id, which would make EXPECT_LT pass or fail for the wrong
  // reason, so every id in the pairs must have a row.
  for (auto [a, b] : before) {
    EXPECT_LT(PositionOf(*table, a), PositionOf(*table, b)) << a << " before " << b;
  }
  // A client that finds a field by its label takes the first match.
  EXPECT_EQ(FirstByLabel(*table, "ServedUserNumberList")->intNr, 145);
  EXPECT_EQ(FirstByLabel(*table, "MessageType")->intNr, 46);
  EXPECT_EQ(FirstByLabel(*table, "InfoTransferRate")->intNr, 51);
  EXPECT_EQ(FirstByLabel(*table, "CallingAddress")->intNr, 94);
  // Row 235 carries the same label, but 170 comes first in table order.
  EXPECT_EQ(FirstByLabel(*table, "CCBSStatusRequest")->intNr, 170);
}

TEST_F(KeyTable, DescriptionsComeFromTheirTextKeys) {
  // Without a dictionary every text answers with its key, which shows the key
  // each row asks for.
  SetDictionaryFolder("/nonexistent/Multilng");
  auto table = vocab().LoadKey();
  int described = 0;
  std::set<std::string> keys;
  for (const auto& row : *table) {
    if (row->strDescription.empty()) continue;
    ++described;
    keys.insert(row->strDescription);
  }
  EXPECT_EQ(described, 142);
  // 142 described rows share 127 keys, so some rows reuse a key; rows 22 and 23 both ask for
  // "L2NvonR".
  EXPECT_EQ(keys.size(), 127u);
  const std::pair<int, const char*> keyOf[] = {{10, "L2Decription"},
                                               {22, "L2NvonR"},
                                               {23, "L2NvonR"},
                                               {41, "L3ProtokolDisc"},
                                               {83, "ComponentInvoke"},
                                               {90, "ArgBusyFree"},
                                               {145, "ArgServedUserNumberList"},
                                               {148, "ArgBFStatus"},
                                               {268, "Packet Type"},
                                               {289, "DTE-ResetConfirmation"},
                                               {319, "CalledDTE"},
                                               {11, ""},
                                               {158, ""}};
  for (auto [id, key] : keyOf) {
    EXPECT_EQ(vocab().GetKey(static_cast<std::int16_t>(id))->strDescription, key) << id;
  }
}

TEST_F(KeyTable, DescriptionsKeepTheLanguageOfTheirBuild) {
  ClsTranslate translate;
  // The row is built in the current language, before translate switches it.
  auto german = vocab().GetKey(14);
  const std::string germanText = translate.TS("L2Sapi");
  translate.SetLanguageEnglish();
  const std::string englishText = translate.TS("L2Sapi");
  ASSERT_NE(germanText, englishText);
  // Switching the language leaves the built table untouched; only the LoadKey below rebuilds it in
  // English.
  EXPECT_EQ(vocab().GetKey(14)->strDescription, germanText);  // a lookup never rebuilds
  vocab().LoadKey();
  EXPECT_EQ(vocab().GetKey(14)->strDescription, englishText);
  // The old row object still exists and keeps its German text, because the rebuild makes new rows
  // instead of rewriting old ones.
  EXPECT_EQ(german->strDescription, germanText);
}

}  // namespace
}  // namespace tabrix
