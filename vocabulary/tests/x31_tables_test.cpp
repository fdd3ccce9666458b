/*
 * Tests the X.31 item tables: clearing and resetting causes, diagnostics, facilities, packet size,
 * throughput class, type of address and numbering plan. The data-driven helpers from
 * item_table_checks.h check the layout of each table in kTables, and each LookupCase checks that a
 * number maps to its expected name and short text. The other tests trace the number ranges by
 * hand, check the fixed order of rows and check that the texts do not change with the translator's
 * language. Every lookup goes through the fixture's per-thread vocab().
 */
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using X31Tables = VocabularyTest;

// Each entry gives a label, the loader and getter to call, a count for the layout check, and the
// name of the table's fallback row.
const ItemTableCase kTables[] = {
    {"ClearingCause", &clsInterface::LoadClearingCause, &clsInterface::GetClearingCause, 13,
     "Unknown Clearing Cause"},
    {"ResettingCause", &clsInterface::LoadResettingCause, &clsInterface::GetResettingCause, 9,
     "Unknown Resetting Cause"},
    {"Diagnostics", &clsInterface::LoadDiagnostics, &clsInterface::GetDiagnostics, 60,
     "Unknown Diagnostic Field"},
    {"Facilities", &clsInterface::LoadFacilities, &clsInterface::GetFacilities, 23,
     "Unknown facility"},
    {"PacketSize", &clsInterface::LoadPacketSize, &clsInterface::GetPacketSize, 9,
     "Unknown Packet Size"},
    {"ThroughputClassFacility", &clsInterface::LoadThroughputClassFacility,
     &clsInterface::GetThroughputClassFacility, 8, "Unknown Throughput Class"},
    {"TypeOfAddress", &clsInterface::LoadTypeOfAddress, &clsInterface::GetTypeOfAddress, 7,
     "Reserved"},
    {"NumberingPlanIdSubfield", &clsInterface::LoadNumberingPlanIdSubfield,
     &clsInterface::GetNumberingPlanIdSubfield, 7, "Reserved"},
};

TEST_F(X31Tables, EachTableHasItsFallbackRowFirstAndItsValuesUnderTheirNumbers) {
  // The same extra list is passed to the layout check for all eight tables.
  for (const auto& t : kTables) ExpectItemTableLayout(vocab(), t, {256});
}

TEST_F(X31Tables, LookupsNameTheirValues) {
  // Each case gives a getter, a value, the expected name and the expected short text; unknown
  // values such as clearing cause 13 expect the table's fallback name with short text "ERROR".
  const LookupCase cases[] = {
      {&clsInterface::GetClearingCause, 0, "DTE orginated", "DTE-Orginated"},
      {&clsInterface::GetClearingCause, 5, " Network congestion", "NetCongest"},
      {&clsInterface::GetClearingCause, 19, "Local procedure error ", "locProcErr"},
      {&clsInterface::GetClearingCause, 21, "ROA out of order ", "RAOOutOfOrder"},
      {&clsInterface::GetClearingCause, 13, "Unknown Clearing Cause", "ERROR"},
      {&clsInterface::GetResettingCause, 0, "DTE orginated", ""},
      {&clsInterface::GetResettingCause, 29, "Network out of order", "NTOutOfOrder"},
      {&clsInterface::GetResettingCause, 2, "Unknown Resetting Cause", "ERROR"},
      {&clsInterface::GetDiagnostics, 1, "Invalid P(S)", "InvP(S)"},
      {&clsInterface::GetDiagnostics, 2, "Unknown Diagnostic Field", "ERROR"},
      {&clsInterface::GetDiagnostics, 41,
       "Restart packet with non zero in bits 1 to 4 of octet 1, or bits 1 to 8 of octet 2", ""},
      {&clsInterface::GetDiagnostics, 48, "Unknown Diagnostic Field", "ERROR"},
      {&clsInterface::GetDiagnostics, 68, "Invalid calling DTE address", ""},
      {&clsInterface::GetDiagnostics, 78,
       "Maximum number of call redirections or call deflections exceeded", ""},
      {&clsInterface::GetDiagnostics, 119, "Unknown Diagnostic Field", "ERROR"},
      {&clsInterface::GetDiagnostics, 122, "Maintenance action", "mainAct"},
      {&clsInterface::GetFacilities, 0, "Marker", "Marker"},
      {&clsInterface::GetFacilities, 2, "Basic throughput class negotiation ",
       "BasicTroughputClass"},
      {&clsInterface::GetFacilities, 9,
       "Closed user group with outgoing access selection: basis format ",
       "CUGWithOutAccessSel(BasisFormat)"},
      {&clsInterface::GetFacilities, 213, "Super extended window size", "SuperExtendWindowSize"},
      {&clsInterface::GetFacilities, 255, "Reserved for extensions", "ReservedForExtensions"},
      {&clsInterface::GetFacilities, 1, "Unknown facility", "ERROR"},
      {&clsInterface::GetThroughputClassFacility, 3, "75 bit/s", "75 b/s"},
      {&clsInterface::GetThroughputClassFacility, 10, "9600 bit/s", "9600 b/s"},
      {&clsInterface::GetThroughputClassFacility, 2, "Unknown Throughput Class", "ERROR"},
      {&clsInterface::GetThroughputClassFacility, 11, "Unknown Throughput Class", "ERROR"},
      {&clsInterface::GetTypeOfAddress, 1, "International number", ""},
      {&clsInterface::GetTypeOfAddress, 15, "Reserved for extension", ""},
      {&clsInterface::GetTypeOfAddress, 6, "Reserved", "ERROR"},
      {&clsInterface::GetNumberingPlanIdSubfield, 3, "Rec. X.121", ""},
      {&clsInterface::GetNumberingPlanIdSubfield, 9, "Reserved", "ERROR"},
  };
  ExpectLookups(vocab(), cases);
  // Here the fallback rows carry -1 as their number.
  EXPECT_EQ(vocab().GetTypeOfAddress(6)->intNr, -1);
  EXPECT_EQ(vocab().GetNumberingPlanIdSubfield(9)->intNr, -1);
}

// The type of address is the one X.31 field that is shifted down before its
// lookup: the table answers to the nibble, not to the octet's high bits.
TEST_F(X31Tables, TypeOfAddressIsKeyedByTheShiftedNibble) {
  EXPECT_EQ(vocab().GetTypeOfAddress(2)->strName, "National number");
  // 2 << 4 is 32, the type in the high bits of the octet without the shift, and it has no row, so
  // it falls back to "Reserved".
  EXPECT_EQ(vocab().GetTypeOfAddress(2 << 4)->strName, "Reserved");
  // The hex text is an H followed by two hex digits, so 15 gives H0F.
  EXPECT_EQ(vocab().GetTypeOfAddress(15)->strHex, "H0F");
}

TEST_F(X31Tables, StateDiagnosticsRunFromR1ToD3) {
  const char* states[] = {"r1", "r2", "r3", "p1", "p2", "p3", "p4",
                          "p5", "p6", "p7", "d1", "d2", "d3"};
  // The 13 states take codes 17 to 29 in order, so code 20 is the fourth state, p1, and 27 is the
  // eleventh, d1.
  std::int16_t code = 17;
  for (std::string state : states) {
    auto row = vocab().GetDiagnostics(code);
    EXPECT_EQ(row->intNr, code);
    EXPECT_EQ(row->strName, "For state " + state);
    // Subtracting 'a' and adding 'A' turns the lower-case letter into upper case, so "p1" gives
    // the short text "stateP1".
    state[0] = static_cast<char>(state[0] - 'a' + 'A');
    EXPECT_EQ(row->strShort, "state" + state);
    ++code;
  }
  EXPECT_EQ(vocab().GetDiagnostics(20)->strShort, "stateP1");
  EXPECT_EQ(vocab().GetDiagnostics(27)->strName, "For state d1");
  EXPECT_EQ(vocab().GetDiagnostics(27)->strShort, "stateD1");
  // 16 and 30 lie just outside 17 to 29, so both fall back.
  EXPECT_EQ(vocab().GetDiagnostics(16)->strShort, "ERROR");
  EXPECT_EQ(vocab().GetDiagnostics(30)->strShort, "ERROR");
}

TEST_F(X31Tables, PacketSizesRunFromSixteenTo4096Octets) {
  // Code n names 2 to the power n octets: 4 gives 16 and 12 gives 4096, and the name and the short
  // text are the same digits.
  const std::pair<std::int16_t, const char*> sizes[] = {
      {4, "16"},  {5, "32"},    {6, "64"},    {7, "128"},   {8, "256"},
      {9, "512"}, {10, "1024"}, {11, "2048"}, {12, "4096"},
  };
  for (auto [code, text] : sizes) {
    auto row = vocab().GetPacketSize(code);
    EXPECT_EQ(row->intNr, code);
    EXPECT_EQ(row->strName, text);
    EXPECT_EQ(row->strShort, text);
  }
  // 3 and 13 lie just outside the 4 to 12 range.
  EXPECT_EQ(vocab().GetPacketSize(3)->strName, "Unknown Packet Size");
  EXPECT_EQ(vocab().GetPacketSize(13)->strName, "Unknown Packet Size");
}

TEST_F(X31Tables, RowsKeepTheirFixedOrder) {
  // ValuesInOrder lists row numbers in the order they are stored, which is not sorted: clearing
  // cause 57 comes before 3.
  EXPECT_EQ(ValuesInOrder(vocab().LoadClearingCause()),
            (std::vector<int>{0, 1, 9, 17, 25, 33, 41, 57, 3, 11, 19, 5, 21}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadFacilities()),
            (std::vector<int>{66,  67,  213, 2,  76,  3,   71,  9, 72, 65, 198, 4,
                              197, 194, 193, 68, 196, 209, 195, 8, 73, 0,  255}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadResettingCause()),
            (std::vector<int>{0, 1, 3, 5, 7, 9, 15, 17, 29}));
  const auto diagnostics = ValuesInOrder(vocab().LoadDiagnostics());
  // Diagnostics start with 1, then the thirteen state codes 17 to 29 sit at positions 1 to 13, and
  // 33 follows at position 14.
  ASSERT_EQ(diagnostics.size(), 60u);
  EXPECT_EQ(diagnostics.front(), 1);
  EXPECT_EQ(diagnostics[1], 17);
  EXPECT_EQ(diagnostics[13], 29);
  EXPECT_EQ(diagnostics[14], 33);
  EXPECT_EQ(diagnostics.back(), 122);
}

TEST_F(X31Tables, TextsDoNotDependOnTheLanguage) {
  auto german = vocab().LoadFacilities();
  ClsTranslate client;
  client.SetLanguageEnglish();
  auto english = vocab().LoadFacilities();
  ASSERT_EQ(german->Count(), english->Count());
  // Rows are addressed by position from 1 to Count, so the two loads are compared row by row in
  // their fixed order.
  for (int position = 1; position <= static_cast<int>(german->Count()); ++position) {
    EXPECT_EQ(german->Item(position)->strName, english->Item(position)->strName);
    EXPECT_EQ(german->Item(position)->strShort, english->Item(position)->strShort);
  }
}

}  // namespace
}  // namespace tabrix
