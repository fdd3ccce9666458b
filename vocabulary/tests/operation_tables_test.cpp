/*
 * Checks the operation and error tables and the helper that builds CCBS object-identifier texts.
 * Operations below 70 carry their value as decimal text and two-digit hex text. CCBS and CCBS-T
 * operations carry an object-identifier text and a hex text built from their code, and the error
 * table mixes the two kinds the same way. Other tests cover fallback rows, the offline-filter
 * flag, finding errors by object identifier, and descriptions taken from the dictionary in the
 * language active when a table is loaded.
 */
#include <cstdlib>
#include <set>
#include <string>

#include "tables/ccbs_object_id.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using OperationTables = VocabularyTest;

// The value of an error found by its object identifier, the way clients walk
// the error table: skip the fallback row, compare the number text.
int ErrorByObjectId(const ItemTable& table, const std::string& objectId) {
  // Scans rows in stored order and skips the fallback by its short text. The first row whose
  // number text matches wins, and -1 means no match.
  for (const auto& row : table)
    if (row->strShort != "ERROR" && row->strNr == objectId) return row->intNr;
  return -1;
}

// The cases show the text as "359.", the reference point, a dot, then the code in lower-case hex
// without padding: 0x1A gives "359.1.1a" and 0x14 gives "359.1.14".
TEST(CcbsObjectId, ReferencePointAndLowerCaseHexCode) {
  const struct {
    int referencePoint, code;
    const char* text;
  } cases[] = {
      {1, 0x1, "359.1.1"},   {1, 0xA, "359.1.a"},   {1, 0xB, "359.1.b"},   {2, 0x6, "359.2.6"},
      {1, 0x14, "359.1.14"}, {1, 0x1A, "359.1.1a"}, {1, 0x1C, "359.1.1c"}, {2, 0x15, "359.2.15"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tables::CcbsObjectIdText(c.referencePoint, c.code), c.text) << c.text;
}

TEST_F(OperationTables, OperationTableHoldsFiftyFiveOperationsAfterItsFallbackRow) {
  auto table = vocab().LoadOperation();
  ASSERT_NE(table, nullptr);
  // 55 operations plus the fallback row.
  EXPECT_EQ(table->Count(), 56u);
  EXPECT_EQ(table->Item(1), table->Item("ERROR"));
  EXPECT_EQ(table->Item(2)->intNr, 1);
  EXPECT_EQ(table->Item(39)->intNr, 66);  // the last local operation
  EXPECT_EQ(table->Item(40)->intNr, 70);  // the first CCBS operation
  // Value 88 sits in the last position.
  EXPECT_EQ(table->Item(56)->intNr, 88);
  EXPECT_EQ(vocab().GetOperation(88), table->Item(56));
}

TEST_F(OperationTables, UnknownOperationsGetTheFallbackRowWithValueZero) {
  // 16, 47, 69 and 81 fall in gaps, and 0, 89 and -1 lie outside the defined values. This fallback
  // has value 0 and number text "0", unlike the error table's -1.
  for (std::int16_t value : {16, 0, 89, 47, 69, 81, -1}) {
    auto row = vocab().GetOperation(value);
    EXPECT_EQ(row->strShort, "ERROR") << value;
    EXPECT_EQ(row->strName, "Unknown operation");
    EXPECT_EQ(row->intNr, 0);
    EXPECT_EQ(row->strNr, "0");
    EXPECT_EQ(row->strHex, "H00");
    EXPECT_EQ(row->strClass, "");
    EXPECT_EQ(row->strDescription, "");
    EXPECT_FALSE(row->bOfflineFilter);
  }
}

// For CCBS rows the number text is the object identifier and the hex text is the code's, so
// operation 70 reads "359.1.1" and "H01", not "H46".
TEST_F(OperationTables, OperationRowsCarryNameShortClassNumberAndHexText) {
  const struct {
    std::int16_t value;
    const char *name, *shortText, *className, *number, *hex;
  } cases[] = {
      {7, "ActivationDiversion", "ActivationDiversion", "CF", "7", "H07"},
      {6, "EctExecute", "EctExecute", "EctExecute", "6", "H06"},
      {15, "divertingLegInformation2", "DivLegInfo2", "CF", "15", "H0F"},
      {49, "IdentifyConferee", "IdentifyConf", "CONF", "49", "H31"},
      {66, "UUSRequest", "UUSReq", "UUS", "66", "H42"},
      {70, "CallInfoRetain", "CallInfoRetain", "CCBS", "359.1.1", "H01"},
      {77, "CCBSStatusRequest", "CCBSStatRequest", "CCBS", "359.1.8", "H08"},
      {78, "CCBSBFree", "CCBSSFree", "CCBS", "359.1.9", "H09"},
      {79, "EraseCallLinkageID", "EraseCallLinkId", "CCBS", "359.1.a", "H0A"},
      {80, "CCBSStopAlerting", "CCBSStopAlert", "CCBS", "359.1.b", "H0B"},
      {83, "CCBSTRequest", "CCBS-T-Request", "CCBS-T", "359.2.1", "H01"},
      {87, "CCBSTRemoteUserFree", "CCBS-T-RemUserFree", "CCBS-T", "359.2.5", "H05"},
  };
  for (const auto& c : cases) {
    auto row = vocab().GetOperation(c.value);
    EXPECT_EQ(row->intNr, c.value);
    EXPECT_EQ(row->strName, c.name);
    EXPECT_EQ(row->strShort, c.shortText);
    EXPECT_EQ(row->strClass, c.className);
    EXPECT_EQ(row->strNr, c.number);
    EXPECT_EQ(row->strHex, c.hex);
  }
}

TEST_F(OperationTables, CcbsOperationValuesFollowFromTheirObjectIdentifiers) {
  // S reference point: 69 + code; T reference point: 82 + code. The hex text
  // is the code's, so "&" in front of it reads the code back.
  int ccbs = 0;
  for (const auto& row : *vocab().LoadOperation()) {
    if (row->strShort == "ERROR") continue;
    if (row->intNr < 70) {
      EXPECT_EQ(row->strNr, std::to_string(row->intNr));
      EXPECT_EQ(row->strHex, Inteface::HexText(row->intNr));
      continue;
    }
    ++ccbs;
    // Operations 70 to 80 are the eleven at reference point 1 with codes 1 to 0xB. Operations 83
    // to 88 are the six at reference point 2 with codes 1 to 6. Values 81 and 82 have no row, so
    // the subtraction never meets them.
    const int referencePoint = row->intNr <= 80 ? 1 : 2;
    const int code = row->intNr - (referencePoint == 1 ? 69 : 82);
    EXPECT_EQ(row->strNr, tables::CcbsObjectIdText(referencePoint, code)) << row->intNr;
    // Skipping the first character drops the "H", and strtol parses the rest as hex, so "H0B"
    // gives 11.
    EXPECT_EQ(std::strtol(row->strHex.c_str() + 1, nullptr, 16), code) << row->intNr;
    EXPECT_EQ(row->strClass, referencePoint == 1 ? "CCBS" : "CCBS-T");
  }
  // Eleven rows at reference point 1 plus six at reference point 2.
  EXPECT_EQ(ccbs, 17);
}

TEST_F(OperationTables, ErrorTableHoldsFiftyTwoErrorsAfterItsFallbackRow) {
  auto table = vocab().LoadError();
  ASSERT_NE(table, nullptr);
  // 52 errors plus the fallback row.
  EXPECT_EQ(table->Count(), 53u);
  EXPECT_EQ(table->Item(1), table->Item("ERROR"));
  EXPECT_EQ(table->Item(2)->intNr, 0);
  EXPECT_EQ(table->Item(42)->intNr, 48);
  // Positions 43 to 53 hold the eleven errors 50 to 60, matching the eleven object identifiers
  // counted below.
  EXPECT_EQ(table->Item(53)->intNr, 60);
}

TEST_F(OperationTables, UnknownErrorsGetTheFallbackRowWithValueMinusOne) {
  // 22, 47 and 49 fall in gaps, and 61 and -1 lie outside. The fallback has an empty number text
  // and the hex text "H0FFFF".
  for (std::int16_t value : {22, 47, 49, 61, -1}) {
    auto row = vocab().GetError(value);
    EXPECT_EQ(row->strShort, "ERROR") << value;
    EXPECT_EQ(row->strName, "Unknown error");
    EXPECT_EQ(row->intNr, -1);
    EXPECT_EQ(row->strNr, "");
    EXPECT_EQ(row->strHex, "H0FFFF");
    EXPECT_EQ(row->strDescription, "");
  }
}

// Errors 50 to 58 use reference point 1 with codes 0x14 to 0x1C, and 59 and 60 use reference point
// 2 with codes 0x14 and 0x15. The same name can therefore appear under two values, as
// longTermDenial does for 52 and 59.
TEST_F(OperationTables, ErrorRowsCarryNameNumberTextAndHexText) {
  const struct {
    std::int16_t value;
    const char *name, *number, *hex;
  } cases[] = {
      {0, "notSubscribed", "0", "H00"},
      {10, "supplementaryServiceInteractionNotAllowed", "10", "H0A"},
      {48, "requestAlreadyAccepted", "48", "H30"},
      {50, "invalidCallLinkageId", "359.1.14", "H14"},
      {52, "longTermDenial", "359.1.16", "H16"},
      {53, "shortTermDenial", "359.1.17", "H17"},
      {56, "outgoingCCBSQueueFull", "359.1.1a", "H1A"},
      {58, "notReadyForCall", "359.1.1c", "H1C"},
      {59, "longTermDenial", "359.2.14", "H14"},
      {60, "shortTermDenial", "359.2.15", "H15"},
  };
  for (const auto& c : cases) {
    auto row = vocab().GetError(c.value);
    EXPECT_EQ(row->intNr, c.value);
    EXPECT_EQ(row->strName, c.name);
    EXPECT_EQ(row->strNr, c.number);
    EXPECT_EQ(row->strHex, c.hex);
    EXPECT_EQ(row->strShort, "");
    EXPECT_EQ(row->strClass, "");
  }
}

TEST_F(OperationTables, ErrorsAreFoundByTheirObjectIdentifiers) {
  auto table = vocab().LoadError();
  EXPECT_EQ(ErrorByObjectId(*table, "359.2.14"), 59);
  EXPECT_EQ(ErrorByObjectId(*table, "359.1.14"), 50);
  EXPECT_EQ(ErrorByObjectId(*table, "359.1.1a"), 56);
  EXPECT_EQ(ErrorByObjectId(*table, "359.1.1d"), -1);
  EXPECT_EQ(ErrorByObjectId(*table, ""), -1);  // the fallback row's empty number text is skipped

  std::set<std::string> objectIds;
  for (const auto& row : *table) {
    // Each object identifier occurs once, so names repeated across the two reference points still
    // differ in their identifiers.
    if (row->strNr.starts_with("359.")) {
      EXPECT_TRUE(objectIds.insert(row->strNr).second) << row->strNr;
    }
    // "&" in front of the hex text reads back the value or the error code.
    if (row->strShort == "ERROR") continue;
    const long readBack = std::strtol(row->strHex.c_str() + 1, nullptr, 16);
    // Errors up to 48 read back their own value. Errors 50 to 58 read back 0x14 onward (50 gives
    // 0x14, 56 gives 0x1A), and 59 and 60 read back 0x14 and 0x15.
    if (row->intNr <= 48)
      EXPECT_EQ(readBack, row->intNr);
    else
      EXPECT_EQ(readBack, 0x14 + (row->intNr <= 58 ? row->intNr - 50 : row->intNr - 59));
  }
  // Nine identifiers at reference point 1 plus two at reference point 2.
  EXPECT_EQ(objectIds.size(), 11u);
}

// Every operation row, fallback included, is unselected, and every error row, fallback included,
// is selected.
TEST_F(OperationTables, OnlyErrorRowsAreSelectedForTheOfflineFilter) {
  for (const auto& row : *vocab().LoadOperation()) EXPECT_FALSE(row->bOfflineFilter) << row->intNr;
  for (const auto& row : *vocab().LoadError()) EXPECT_TRUE(row->bOfflineFilter) << row->intNr;
}

// Descriptions are looked up in the dictionary by keys such as "Op07" and "Err56" and differ from
// those keys. A row built before the switch keeps its object and text. After both tables are
// loaded again, descriptions change while names stay the same.
TEST_F(OperationTables, DescriptionsComeFromTheDictionaryInTheLanguageOfTheBuild) {
  auto germanOp = vocab().GetOperation(7);
  auto germanErr = vocab().GetError(56);
  EXPECT_EQ(germanOp->strDescription, Inteface::Translate("Op07"));
  EXPECT_EQ(germanErr->strDescription, Inteface::Translate("Err56"));
  EXPECT_NE(germanOp->strDescription, "Op07");

  ClsTranslate client;
  client.SetLanguageEnglish();
  // Built tables keep their texts until they are loaded again.
  EXPECT_EQ(vocab().GetOperation(7), germanOp);
  // The return values are unused; these Loads replace the tables the Get members answer from, as
  // the following checks show.
  vocab().LoadOperation();
  vocab().LoadError();
  EXPECT_EQ(vocab().GetOperation(7)->strDescription, Inteface::Translate("Op07"));
  EXPECT_NE(vocab().GetOperation(7)->strDescription, germanOp->strDescription);
  EXPECT_NE(vocab().GetError(56)->strDescription, germanErr->strDescription);
  EXPECT_EQ(vocab().GetError(56)->strName, germanErr->strName);
  EXPECT_TRUE(MissingKeys().empty());
}

}  // namespace
}  // namespace tabrix
