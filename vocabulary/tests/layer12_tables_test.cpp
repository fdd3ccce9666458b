/*
 * Checks the layer 1 and layer 2 tables the vocabulary builds: each table's layout, the rows
 * returned for known and unknown values, the fixed row order of frame types, where descriptions
 * come from, and how a reload after a language switch differs from a table already built. Each
 * table is reached through a Load member, which returns a table object, and a Get member, which
 * answers one value. A value without a row gets the fallback row, whose short text is "ERROR". All
 * tests share the VocabularyTest fixture through vocab().
 */
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using Layer12Tables = VocabularyTest;

// SAPI, frame types and groups and TEI-management messages describe their
// values.
const ItemTableCase kTables[] = {
    {"L1Events", &clsInterface::LoadL1Events, &clsInterface::GetL1Events, 6, "Unknown L1 events"},
    {"SAPI", &clsInterface::LoadSAPI, &clsInterface::GetSAPI, 3, "Unknown sapi", true},
    {"Tei", &clsInterface::LoadTei, &clsInterface::GetTei, 128, "Unknown TEI-Value"},
    {"FrmTyp", &clsInterface::LoadFrmTyp, &clsInterface::GetFrmTyp, 11, "Unknown frame type", true},
    {"FrmGrp", &clsInterface::LoadFrmGrp, &clsInterface::GetFrmGrp, 3, "Unknown frame group", true},
    {"L2MsgTyp", &clsInterface::LoadL2MsgTyp, &clsInterface::GetL2MsgTyp, 7, "Unknown L2 message",
     true},
};

// Runs the shared layout check on all six tables; {1000} is the list of values that must have no
// row in any of them.
TEST_F(Layer12Tables, EveryTableStartsWithItsFallbackRowAndBuildsRowsAlike) {
  for (const auto& t : kTables) ExpectItemTableLayout(vocab(), t, {1000});
}

TEST_F(Layer12Tables, ValuesAndGaps) {
  // Each case gives the getter, the value, the expected name and the expected short text. SAPI 1
  // and 5 fall in gaps between defined values, and TEI 128 is one past the last TEI row. Frame
  // types are matched on their whole value, so 127 does not reach SABME's 111.
  const LookupCase lookups[] = {
      {&clsInterface::GetL1Events, 0, "Deactivated", ""},
      {&clsInterface::GetL1Events, 4, "Unknown L1 events", "ERROR"},
      {&clsInterface::GetL1Events, 5, "PendingDeactivation", ""},
      {&clsInterface::GetL1Events, 6, "PendingActivation", ""},
      {&clsInterface::GetSAPI, 0, "Call control procedures", ""},
      {&clsInterface::GetSAPI, 1, "Unknown sapi", "ERROR"},
      {&clsInterface::GetSAPI, 5, "Unknown sapi", "ERROR"},
      {&clsInterface::GetSAPI, 16, "Packet communication conforming to X.25 level 3 procedures",
       ""},
      {&clsInterface::GetSAPI, 63, "Layer 2 management procedures", ""},
      {&clsInterface::GetTei, 0, "D000", ""},
      {&clsInterface::GetTei, 64, "D064", ""},
      {&clsInterface::GetTei, 127, "D127", ""},
      {&clsInterface::GetTei, 128, "Unknown TEI-Value", "ERROR"},
      {&clsInterface::GetFrmTyp, 111, "SABME (Set asynchronous balanced mode extended)", "SABME"},
      {&clsInterface::GetFrmTyp, 127, "Unknown frame type", "ERROR"},  // P bit still set
      {&clsInterface::GetFrmTyp, 175, "XID (Exchange identification)", "XID"},
      {&clsInterface::GetFrmTyp, 99, "UA (Unnumbered acknowledgement)", "UA"},
      {&clsInterface::GetFrmGrp, 0, "I (Information transfer format)", "iFrm"},
      {&clsInterface::GetFrmGrp, 2, "Unknown frame group", "ERROR"},
      {&clsInterface::GetFrmGrp, 3, "U (Unnumbered format)", "uFrm"},
      {&clsInterface::GetL2MsgTyp, 0, "Unknown L2 message", "ERROR"},
      {&clsInterface::GetL2MsgTyp, 1, "Identity request", "IdRequest"},
      {&clsInterface::GetL2MsgTyp, 4, "Identity check request", "IdCheckRequest"},
      {&clsInterface::GetL2MsgTyp, 7, "Identity verify", "IdVerify"},
      {&clsInterface::GetL2MsgTyp, 8, "Unknown L2 message", "ERROR"},
  };
  ExpectLookups(vocab(), lookups);
  // The hex text is "H" followed by two upper-case hex digits, so 127 gives "H7F" and 0 gives
  // "H00".
  EXPECT_EQ(vocab().GetTei(127)->strHex, "H7F");
  EXPECT_EQ(vocab().GetTei(0)->strHex, "H00");
}

TEST_F(Layer12Tables, TeiRowsRunFromD000ToD127AndOnlyTheFallbackHasAShort) {
  auto table = vocab().LoadTei();
  for (int tei = 0; tei <= 127; ++tei) {
    // Position 1 holds the fallback row, so TEI n sits at position n+2: TEI 0 at 2 and TEI 127 at
    // 129.
    auto row = table->Item(tei + 2);
    char name[8];
    // "%03d" zero-pads to three digits, so 5 becomes "D005"; "D127" and its terminator fit in the
    // 8-byte buffer.
    std::snprintf(name, sizeof name, "D%03d", tei);
    EXPECT_EQ(row->intNr, tei);
    EXPECT_EQ(row->strName, name);
    EXPECT_EQ(row->strShort, "");
    EXPECT_EQ(row->strDescription, "");
  }
}

// Walking the loaded table yields rows in their stored order, not sorted by value: REJ (9) comes
// before RNR (5), and UI (3) comes after DM (15).
TEST_F(Layer12Tables, FrameTypesWalkInTheirOwnOrder) {
  std::vector<std::string> shorts;
  std::vector<int> values;
  for (const auto& row : *vocab().LoadFrmTyp()) {
    shorts.push_back(row->strShort);
    values.push_back(row->intNr);
  }
  EXPECT_EQ(shorts, (std::vector<std::string>{"ERROR", "I", "RR", "REJ", "RNR", "SABME", "DM", "UI",
                                              "DISC", "UA", "FRMR", "XID"}));
  // The leading -1 is the fallback row's value.
  EXPECT_EQ(values, (std::vector<int>{-1, 0, 1, 9, 5, 111, 15, 3, 67, 99, 135, 175}));
}

// The missing folder makes every translated text equal its key, so each description shows the key
// its row was built with. The SAPI 63 key starts with a lower-case "l", unlike its neighbours. L1
// events and TEI rows answer with an empty description.
TEST_F(Layer12Tables, DescriptionsComeFromTheirTextKeys) {
  // Without a dictionary every text answers with its key.
  SetDictionaryFolder("/nonexistent/Multilng");
  const std::pair<std::function<ItemRow()>, const char*> cases[] = {
      {[&] { return vocab().GetSAPI(0); }, "L2Sapi00"},
      {[&] { return vocab().GetSAPI(16); }, "L2Sapi16"},
      {[&] { return vocab().GetSAPI(63); }, "l2Sapi63"},
      {[&] { return vocab().GetFrmTyp(0); }, "L2FrmTypI"},
      {[&] { return vocab().GetFrmTyp(111); }, "L2FrmTypSABME"},
      {[&] { return vocab().GetFrmTyp(175); }, "L2FrmTypXID"},
      {[&] { return vocab().GetFrmGrp(1); }, "L2SFrm"},
      {[&] { return vocab().GetL2MsgTyp(5); }, "L2IdCheckResponse"},
      {[&] { return vocab().GetL1Events(1); }, ""},
      {[&] { return vocab().GetTei(64); }, ""},
  };
  // The structured binding splits each pair into the row getter and the expected key.
  for (const auto& [get, key] : cases) EXPECT_EQ(get()->strDescription, key);
}

// A loaded table object keeps the texts it was built with. After the switch, the Get member still
// answers with the earlier text. Only a new Load picks up the English text, and the older object
// stays unchanged.
TEST_F(Layer12Tables, ALoadAfterALanguageSwitchTakesTheNewTexts) {
  ClsTranslate translate;
  auto german = vocab().LoadSAPI();
  const std::string germanText = german->Item("63")->strDescription;
  translate.SetLanguageEnglish();
  // The switch alone has not rebuilt what GetSAPI answers from.
  EXPECT_EQ(vocab().GetSAPI(63)->strDescription, germanText);
  auto english = vocab().LoadSAPI();
  EXPECT_EQ(english->Item("63")->strDescription, translate.TS("l2Sapi63"));
  EXPECT_NE(english->Item("63")->strDescription, germanText);
  EXPECT_EQ(german->Item("63")->strDescription, germanText);
}

}  // namespace
}  // namespace tabrix
