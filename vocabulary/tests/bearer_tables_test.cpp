/*
 * Tests the bearer-capability item tables of clsInterface through the shared VocabularyTest
 * fixture. Each Load member builds a table, and each Get member answers one value from it or
 * returns the table's fallback row. kTables feeds one shared layout check, and the LookupCase list
 * feeds the shared lookup check. The remaining tests pin the row order, the fields that are looked
 * up with their bits in place, which tables carry translated descriptions, and that a built table
 * keeps the language that was current when it was built.
 */
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using BearerTables = VocabularyTest;

// Each entry gives a table's name, its load and get members, a count and the fallback row's name.
// The count equals the number of value rows listed for that table in RowsKeepTheirFixedOrder: six
// for ITC, seven for ITR, fifteen for HLCI and twenty-six for UserRate.
const ItemTableCase kTables[] = {
    {"ITC", &clsInterface::LoadITC, &clsInterface::GetITC, 6,
     "Unknown information transfer capability", true},
    {"ITR", &clsInterface::LoadITR, &clsInterface::GetITR, 7, "Unknown transfer rate"},
    {"ITM", &clsInterface::LoadITM, &clsInterface::GetITM, 2, "Unknown transfer mode", true},
    {"UserRate", &clsInterface::LoadUserRate, &clsInterface::GetUserRate, 26, "Unknown user rate"},
    {"UserInfoL1Protocol", &clsInterface::LoadUserInfoL1Protocol,
     &clsInterface::GetUserInfoL1Protocol, 8, "Unknown user info layer1 protocol"},
    {"UserInfoL2Protocol", &clsInterface::LoadUserInfoL2Protocol,
     &clsInterface::GetUserInfoL2Protocol, 14, "Unknown user info layer2 protocol"},
    {"UserInfoL3Protocol", &clsInterface::LoadUserInfoL3Protocol,
     &clsInterface::GetUserInfoL3Protocol, 8, "Unknown user info layer3 protocol"},
    {"SynchAsynchronData", &clsInterface::LoadSynchAsynchronData,
     &clsInterface::GetSynchAsynchronData, 2, "Unknown"},
    {"Negotiation", &clsInterface::LoadNegotiation, &clsInterface::GetNegotiation, 1,
     "Unknown negotiation"},
    {"HLCI", &clsInterface::LoadHLCI, &clsInterface::GetHLCI, 15, "Unknown hlci"},
};

TEST_F(BearerTables, EachTableHasItsFallbackRowFirstAndItsValuesUnderTheirNumbers) {
  // All ten entries go through the same layout check with the same extra argument, so a bearer
  // table is covered here only once it has an entry in kTables.
  for (const auto& t : kTables) ExpectItemTableLayout(vocab(), t, {255});
}

TEST_F(BearerTables, LookupsNameTheirValues) {
  // The last text is "ERROR" exactly where the expected name is the table's fallback name, so
  // those values must land on the fallback row. For example, UserRate 13 and 20 are absent from
  // the UserRate value list checked in RowsKeepTheirFixedOrder.
  const LookupCase cases[] = {
      {&clsInterface::GetITC, 0, "speech", "speech"},
      {&clsInterface::GetITC, 17, "Unrestricted digital information with tones/announcements",
       "UnResDgInfWithT-A"},
      {&clsInterface::GetITC, 24, "Video", "video"},
      {&clsInterface::GetITC, 1, "Unknown information transfer capability", "ERROR"},
      {&clsInterface::GetITR, 24, "Multirate(64 kbit/s base rate", ""},
      {&clsInterface::GetITR, 18, "Unknown transfer rate", "ERROR"},
      {&clsInterface::GetUserRate, 0, "Recommendation 1.460[15] or negotiated in-band", ""},
      {&clsInterface::GetUserRate, 9, "4,4 kbit/s Recommendation V.6", ""},
      {&clsInterface::GetUserRate, 13, "Unknown user rate", "ERROR"},
      {&clsInterface::GetUserRate, 20, "Unknown user rate", "ERROR"},
      // Two blanks before the unit in the low rates.
      {&clsInterface::GetUserRate, 23, "0.075/1.2  kbit/s Recommendation V.6 and X.1", ""},
      {&clsInterface::GetUserRate, 31, "12  kbit/s Recommendation V.6 and X.1", ""},
      {&clsInterface::GetUserInfoL1Protocol, 2, "G.711[10]µ-law", ""},
      {&clsInterface::GetUserInfoL1Protocol, 9,
       "CCITT standardized rate adoption X.31[14]HDCL flag stuffing", ""},
      {&clsInterface::GetUserInfoL1Protocol, 6, "Unknown user info layer1 protocol", "ERROR"},
      {&clsInterface::GetUserInfoL2Protocol, 6, "Recommendation X.25 [5], link layer", ""},
      {&clsInterface::GetUserInfoL2Protocol, 10, " HDLC NRM (ISO 4335)", ""},
      {&clsInterface::GetUserInfoL2Protocol, 17, "ISO 7776 DTE-DTE operation", ""},
      {&clsInterface::GetUserInfoL2Protocol, 4, "Unknown user info layer2 protocol", "ERROR"},
      {&clsInterface::GetUserInfoL3Protocol, 6, "Recommendation X.25, packet layer", ""},
      {&clsInterface::GetUserInfoL3Protocol, 3, "Unknown user info layer3 protocol", "ERROR"},
      {&clsInterface::GetHLCI, 1, "Telephony", ""},
      {&clsInterface::GetHLCI, 40, "Teletex service, basic  and processable mode of operation", ""},
      {&clsInterface::GetHLCI, 127, "Reserved", ""},
      {&clsInterface::GetHLCI, 2, "Unknown hlci", "ERROR"},
  };
  // Every case is checked against the same interface, so a case may use any getter.
  ExpectLookups(vocab(), cases);
}

// The mode and negotiation fields keep their bits in place: the tables answer
// to the masked octet, never to the shifted-down field.
TEST_F(BearerTables, FieldsAboveBitOneAreLookedUpInPlace) {
  // Each case holds a getter, the raw octet and the name expected for it. The octet is never
  // shifted, so packet mode is asked for as 64 and not as 1.
  struct Case {
    ItemGetter get;
    std::int16_t value;
    const char* name;
  };
  const Case cases[] = {
      {&clsInterface::GetITM, 0, "circuit mode"},
      {&clsInterface::GetITM, 64, "packet mode"},
      {&clsInterface::GetITM, 2, "Unknown transfer mode"},
      {&clsInterface::GetITM, 32, "Unknown transfer mode"},
      {&clsInterface::GetSynchAsynchronData, 0, "Synchronous data"},
      {&clsInterface::GetSynchAsynchronData, 64, "Asynchronous data"},
      {&clsInterface::GetSynchAsynchronData, 1, "Unknown"},
      {&clsInterface::GetNegotiation, 0, "In-band negotiation not possible"},
      // A set bit, from either element, has no name.
      {&clsInterface::GetNegotiation, 32, "Unknown negotiation"},
      {&clsInterface::GetNegotiation, 64, "Unknown negotiation"},
      {&clsInterface::GetNegotiation, 1, "Unknown negotiation"},
  };
  // The getter is called through its member pointer on the fixture's interface, and the streamed
  // value labels a failing case.
  for (const auto& c : cases) EXPECT_EQ((vocab().*c.get)(c.value)->strName, c.name) << c.value;
  // The row found for 64 keeps 64 as its number and "H40" as its hex text, so the stored value is
  // the masked octet itself.
  EXPECT_EQ(vocab().GetITM(64)->intNr, 64);
  EXPECT_EQ(vocab().GetITM(64)->strShort, "packetmode");
  EXPECT_EQ(vocab().GetITM(64)->strHex, "H40");
  EXPECT_EQ(vocab().GetSynchAsynchronData(64)->strHex, "H40");
}

// ValuesInOrder compares row values in collection order, so inserting a row anywhere but its place
// breaks these lists even when the set of values is unchanged.
TEST_F(BearerTables, RowsKeepTheirFixedOrder) {
  EXPECT_EQ(ValuesInOrder(vocab().LoadITC()), (std::vector<int>{0, 8, 9, 16, 17, 24}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadITR()), (std::vector<int>{0, 16, 17, 19, 21, 23, 24}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadHLCI()),
            (std::vector<int>{1, 4, 33, 36, 40, 49, 50, 51, 53, 56, 65, 94, 95, 96, 127}));
  // Values 13 and 16 to 20 are missing here, and GetUserRate answers them with the fallback row,
  // as the lookup cases for 13 and 20 show.
  EXPECT_EQ(ValuesInOrder(vocab().LoadUserRate()),
            (std::vector<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                              14, 15, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}));
}

TEST_F(BearerTables, OnlyTransferCapabilityAndModeCarryDescriptions) {
  ClsTranslate translate;
  // ITC descriptions come from dictionary keys through ClsTranslate::TS at build time, so the
  // expected value is whatever text the current language gives for the key.
  EXPECT_EQ(vocab().GetITC(17)->strDescription, translate.TS("itcUnresDgWithTones"));
  EXPECT_EQ(vocab().GetITC(16)->strDescription, translate.TS("itcAud31"));
  EXPECT_EQ(vocab().GetITM(0)->strDescription, translate.TS("Circuit mode"));
  EXPECT_EQ(vocab().GetITM(64)->strDescription, translate.TS("Packet mode"));
  // A description equal to its key would mean the lookup gave back the key, so this check requires
  // a translated text.
  EXPECT_NE(vocab().GetITC(17)->strDescription, "itcUnresDgWithTones");
  // For the other eight bearer tables, every row, the fallback row included, must have an empty
  // description.
  for (auto load : {&clsInterface::LoadITR, &clsInterface::LoadUserRate,
                    &clsInterface::LoadUserInfoL1Protocol, &clsInterface::LoadUserInfoL2Protocol,
                    &clsInterface::LoadUserInfoL3Protocol, &clsInterface::LoadSynchAsynchronData,
                    &clsInterface::LoadNegotiation, &clsInterface::LoadHLCI})
    for (const auto& row : *(vocab().*load)()) EXPECT_EQ(row->strDescription, "") << row->strName;
}

// The fixture starts in a language whose ITC description for speech is "Sprache".
TEST_F(BearerTables, DescriptionsStayInTheLanguageOfTheirBuild) {
  auto german = vocab().GetITC(0);
  EXPECT_EQ(german->strDescription, "Sprache");
  // Switching a freshly made ClsTranslate to English affects later builds by vocab(), so the
  // language setting is shared and not held per instance.
  ClsTranslate client;
  client.SetLanguageEnglish();
  // No rebuild on lookup: the table built in German stays current.
  EXPECT_EQ(vocab().GetITC(0), german);
  // Only an explicit Load builds a new table, and it uses the language current at that moment. The
  // row already held keeps its German text.
  auto english = vocab().LoadITC();
  EXPECT_EQ(german->strDescription, "Sprache");
  // Rows are keyed by the text of their value, so "0" finds the speech row.
  EXPECT_EQ(english->Item("0")->strDescription, "Speech");
  // A new ITM build after the switch also gives English text, here for packet mode under key "64".
  EXPECT_EQ(vocab().LoadITM()->Item("64")->strDescription, "Packet-mode transfer");
}

}  // namespace
}  // namespace tabrix
