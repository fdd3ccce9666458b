/*
 * Tests the cause table and four smaller tables related to causes. LoadCauses builds 71 rows, a
 * fallback row followed by 70 causes in ascending value, and installs them in the module state
 * that GetCause reads; GetCause builds the table on first use. The tests pin names, mnemonics,
 * class texts, hex texts and descriptions, which come from dictionary keys of the form made by
 * CauseKey. They also check that a rebuild drops the marks a client set on rows and that
 * descriptions follow the language of the build. SmallTables drives the four smaller tables
 * through one case list.
 */
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "service/module_state.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using Causes = VocabularyTest;

// Builds a cause's description key by padding the value to three digits. For example, 16 gives
// "Cause#016", the key NormalCallClearing passes to TS.
std::string CauseKey(int value) {
  char key[16];
  std::snprintf(key, sizeof key, "Cause#%03d", value);
  return key;
}

// The fixture starts with no cause table installed, so this first GetCause is what builds and
// installs it.
TEST_F(Causes, FirstGetCauseBuildsTheTableThroughLoadCauses) {
  ASSERT_EQ(State().Causes, nullptr);
  auto row = vocab().GetCause(16);
  ASSERT_NE(State().Causes, nullptr);
  EXPECT_EQ(State().Causes->Count(), 71u);
  EXPECT_EQ(State().Causes->Item("16"), row);
  EXPECT_EQ(row->strName, "Normal call clearing");
}

// The fallback row is at position 1, the first cause (value 1) at position 2, and the last cause
// (value 127) at position 71.
TEST_F(Causes, SeventyCausesAfterTheFallbackRow) {
  auto table = vocab().LoadCauses();
  ASSERT_EQ(table->Count(), 71u);
  EXPECT_EQ(table->Item(1), table->Item("ERROR"));
  EXPECT_EQ(table->Item(2)->intNr, 1);
  EXPECT_EQ(table->Item(71)->intNr, 127);

  // Starting from 0 lets value 1 pass the ascending check. The fallback row is skipped by its
  // mnemonic.
  int previous = 0;
  for (const auto& row : *table) {
    if (row->strShort == "ERROR") continue;
    EXPECT_GT(row->intNr, previous) << "ascending values";
    previous = row->intNr;
    EXPECT_EQ(row, table->Item(std::to_string(row->intNr)));
    EXPECT_EQ(row->strHex, Inteface::HexText(row->intNr));
    // A freshly built cause row has its offline filter on, its regular flag off and both counters
    // at zero.
    EXPECT_TRUE(row->bOfflineFilter);
    EXPECT_FALSE(row->bRegular);
    EXPECT_EQ(row->lngAnzahlN2T, 0);
    EXPECT_EQ(row->lngAnzahlT2N, 0);
    EXPECT_FALSE(row->strName.empty());
    EXPECT_FALSE(row->strShort.empty());
    EXPECT_FALSE(row->strDescription.empty()) << row->intNr;
    // A description equal to its own key means the dictionary had no text for it. MissingKeys must
    // also stay empty after the build.
    EXPECT_NE(row->strDescription, CauseKey(row->intNr)) << "text missing in the dictionary";
  }
  EXPECT_TRUE(MissingKeys().empty());
}

TEST_F(Causes, NormalCallClearing) {
  ClsTranslate translate;
  auto row = vocab().GetCause(16);
  EXPECT_EQ(row->intNr, 16);
  EXPECT_EQ(row->strName, "Normal call clearing");
  EXPECT_EQ(row->strShort, "normCallClear");
  EXPECT_EQ(row->strClass, "Normal");
  EXPECT_EQ(row->strHex, "H10");
  EXPECT_EQ(row->strDescription, translate.TS("Cause#016"));
}

// Every value without a cause row, including 0, 10, 60, 128 and -1, gets the fallback row. That
// row reads as number 0 with hex "H00", has no class or description, and has its filter off.
TEST_F(Causes, UnknownValuesGetTheFallbackRowNumberedZero) {
  for (std::int16_t value : {0, 10, 128, -1, 255, 60}) {
    auto row = vocab().GetCause(value);
    EXPECT_EQ(row->intNr, 0) << value;
    EXPECT_EQ(row->strHex, "H00");
    EXPECT_EQ(row->strShort, "ERROR");
    EXPECT_EQ(row->strName, "Unknown Cause value");
    EXPECT_EQ(row->strClass, "");
    EXPECT_EQ(row->strDescription, "");
    EXPECT_FALSE(row->bOfflineFilter);
    EXPECT_FALSE(row->bRegular);
  }
}

// The class text is chosen by value / 16. For example, 16 gives index 1, "Normal", and 34 gives
// index 2, "Resource unavailable". Value 59 is the only exception: its class is empty and its name
// and mnemonic are the same text.
TEST_F(Causes, ClassTextFollowsTheValueRangeSave59) {
  const std::map<int, std::string> byClass = {
      {0, "Normal"},
      {1, "Normal"},
      {2, "Resource unavailable"},
      {3, "Service or option not available"},
      {4, "Service or option not implemented"},
      {5, "Invalid message"},
      {6, "Protocol error"},
      {7, "Interworking"},
  };
  for (const auto& row : *vocab().LoadCauses()) {
    if (row->strShort == "ERROR" || row->intNr == 59) continue;
    // at() throws for an index above 7, which cannot happen while cause values stay at or below
    // 127.
    EXPECT_EQ(row->strClass, byClass.at(row->intNr / 16)) << row->intNr;
  }
  auto reserved = vocab().GetCause(59);
  EXPECT_EQ(reserved->intNr, 59);
  EXPECT_EQ(reserved->strClass, "");
  EXPECT_EQ(reserved->strName, "Unknown Or reserved value");
  EXPECT_EQ(reserved->strShort, "Unknown Or reserved value");
}

// Collects the values that use each mnemonic. Only "msgNotCompWithCallState" may belong to two
// values, 98 and 101.
TEST_F(Causes, MnemonicsAreUniqueBut98And101Share) {
  std::map<std::string, std::set<int>> users;
  for (const auto& row : *vocab().LoadCauses()) {
    if (row->strShort == "ERROR") continue;
    users[row->strShort].insert(row->intNr);
  }
  for (const auto& [mnemonic, values] : users) {
    if (mnemonic == "msgNotCompWithCallState") {
      EXPECT_EQ(values, (std::set<int>{98, 101}));
    } else {
      EXPECT_EQ(values.size(), 1u) << mnemonic;
    }
  }
  EXPECT_FALSE(vocab().GetCause(63)->strShort.empty());
  EXPECT_NE(vocab().GetCause(63)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetCause(63)->strName, "Service or option not available, unspecified");
  EXPECT_EQ(vocab().GetCause(127)->strName, "Interworking, unspecified");
  EXPECT_EQ(vocab().GetCause(127)->strShort, "interworking");
}

// These texts are pinned character for character as the table holds them, so any change to their
// wording fails here.
TEST_F(Causes, NamesKeepTheirOwnSpelling) {
  const std::pair<int, const char*> names[] = {
      {7, "Call awarded and beeing delivered in an established channel"},
      {8, "Misdialed Preemtion prefix"},
      {62, "Inconsistency in outgoing information element."},
      {83, "A suspended call exist, but this call identity does not exists"},
      {96, "Mandantory information element is missing"},
      {97, "Message type non-existent or not implemeted"},
      {111, "Protokol error, unspecified"},
  };
  for (auto [value, name] : names) {
    EXPECT_EQ(vocab().GetCause(static_cast<std::int16_t>(value))->strName, name);
  }
  EXPECT_EQ(vocab().GetCause(46)->strShort, "PrecedenceCallBlocked");
  EXPECT_EQ(vocab().GetCause(86)->strShort, "requesteCallCleared");
}

// Marks that a client sets on a row stay in that table's row object.
TEST_F(Causes, ANewTableStartsWithoutTheClientsMarks) {
  auto old = vocab().LoadCauses();
  auto marked = vocab().GetCause(17);
  marked->bRegular = true;
  marked->bOfflineFilter = false;
  marked->lngAnzahlN2T = 4;
  EXPECT_TRUE(vocab().GetCause(17)->bRegular);

  // LoadCauses builds new rows with default flags and counters and installs them for GetCause. The
  // old table, while held, keeps its marks.
  auto fresh = vocab().LoadCauses();
  EXPECT_NE(fresh, old);
  for (const auto& row : *fresh) {
    EXPECT_FALSE(row->bRegular);
  }
  EXPECT_TRUE(vocab().GetCause(17)->bOfflineFilter);
  EXPECT_EQ(vocab().GetCause(17)->lngAnzahlN2T, 0);
  EXPECT_TRUE(old->Item("17")->bRegular);
}

// Descriptions are translated at build time, so the two builds differ in description for cause 16.
// Names are not translated and stay equal.
TEST_F(Causes, DescriptionsFollowTheLanguageOfTheBuild) {
  auto german = vocab().LoadCauses();
  ClsTranslate translate;
  translate.SetLanguageEnglish();
  auto english = vocab().LoadCauses();
  EXPECT_NE(german->Item("16")->strDescription, english->Item("16")->strDescription);
  EXPECT_EQ(english->Item("16")->strDescription, translate.TS("Cause#016"));
  EXPECT_EQ(german->Item("16")->strName, english->Item("16")->strName);
}

// The four small tables: value, name; every other value gives the fallback.
struct SmallTableCase {
  // The table name passed to SCOPED_TRACE.
  const char* table;
  ItemTablePtr (clsInterface::*load)();
  ItemRow (clsInterface::*get)(std::int16_t);
  const char* fallbackName;
  // The expected value rows. std::map iterates in ascending value, and the loop checks them by
  // position, so each table must hold its rows in ascending order.
  std::map<int, std::string> rows;
  // Values that must give the fallback row.
  std::set<int> unknown;
};

TEST_F(Causes, SmallTables) {
  const SmallTableCase cases[] = {
      {"CauseClass",
       &clsInterface::LoadCauseClass,
       &clsInterface::GetCauseClass,
       "Unknown cause class",
       {{0, "normal event"},
        {16, "normal event"},
        {32, "resource unavailable"},
        {48, "service or option not available"},
        {64, "service or option not implemented"},
        {80, "invalid message (e.g. parameter out of range)"},
        {96, "protocol error (e.g. unknown message)"},
        {112, "protocol error (interworking)"}},
       {1, 5, 7, 17, 128, -1}},
      {"CauseRecommendation",
       &clsInterface::LoadCauseRecommendation,
       &clsInterface::GetCauseRecommendation,
       "Unknown cause recommendation",
       {{0, "Q.931"}, {3, "X.21"}, {4, "X.25"}},
       {1, 2, 5, 127}},
      {"Location",
       &clsInterface::LoadLocation,
       &clsInterface::GetLocation,
       "Unknown location",
       {{0, "User"},
        {1, "Private network serving the local user"},
        {2, "Public network serving the local user"},
        {3, "Transit network"},
        {4, "Public network serving the remote user"},
        {5, "Private network serving the remote user"},
        {10, "Network beyond the interworking point"}},
       {6, 7, 8, 9, 11, 12, 13, 14, 15}},
      {"CodingStandard",
       &clsInterface::LoadCodingStandard,
       &clsInterface::GetCodingStandard,
       "Unknown coding standard",
       {{0, "CCITT"},
        {32, "ISO/IEC"},
        {64, "National standard"},
        {96, "Standard defined for the network (either public or private)"}},
       {1, 2, 3, 16, 48, 128}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    auto table = (vocab().*c.load)();
    // The row count is the listed rows plus the fallback row.
    ASSERT_EQ(table->Count(), c.rows.size() + 1);

    // Unlike the cause table's fallback, these fallback rows have number -1, hex "H0FFFF" and the
    // offline filter on.
    auto fallback = table->Item(1);
    EXPECT_EQ(fallback, table->Item("ERROR"));
    EXPECT_EQ(fallback->intNr, -1);
    EXPECT_EQ(fallback->strHex, "H0FFFF");
    EXPECT_EQ(fallback->strShort, "ERROR");
    EXPECT_EQ(fallback->strName, c.fallbackName);
    EXPECT_TRUE(fallback->bOfflineFilter);

    // The counter starts at 1 and is pre-incremented, so the first value row is checked at
    // position 2.
    int position = 1;
    for (const auto& [value, name] : c.rows) {
      auto row = table->Item(++position);
      ASSERT_NE(row, nullptr);
      // The getter must return the very row object stored in the table, not an equal copy.
      EXPECT_EQ(row, (vocab().*c.get)(static_cast<std::int16_t>(value)));
      EXPECT_EQ(row->intNr, value);
      EXPECT_EQ(row->strName, name);
      EXPECT_EQ(row->strShort, "");
      EXPECT_EQ(row->strDescription, "");
      EXPECT_EQ(row->strHex, Inteface::HexText(static_cast<std::int16_t>(value)));
      EXPECT_TRUE(row->bOfflineFilter);
    }
    for (int value : c.unknown) {
      EXPECT_EQ((vocab().*c.get)(static_cast<std::int16_t>(value)), fallback) << value;
    }
  }
}

}  // namespace
}  // namespace tabrix
