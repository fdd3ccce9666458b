/*
 * Checks the 60-row ident table built by LoadSSIdent. It holds seven group rows, seven part-kind
 * rows and one row for each operation in the tree, each keyed by its tag, with no fallback row.
 * Group and kind texts come from the dictionary in the language current at the call. Operation
 * rows copy names, shorts and some descriptions from the operation table in the module state,
 * which the build loads only when none is present.
 */
#include <string>
#include <vector>

#include "service/module_state.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using SSIdent = VocabularyTest;

// The expected walk order: group tags first, then kind tags 20 to 26, then operation tags in the
// tree's order.
const std::vector<std::int16_t> kTagOrder = {
    1000,  3000,  5000,  7000,  9000,  11000, 13000, 20,    21,    22,    23,    24,
    25,    26,    1100,  3100,  3200,  5100,  5200,  5300,  5400,  5500,  5600,  5700,
    5800,  5900,  6000,  6100,  6200,  7100,  7200,  7300,  7400,  7500,  7600,  7700,
    9100,  9200,  9300,  9400,  9500,  9600,  9700,  11100, 11200, 11300, 11400, 11500,
    11600, 11700, 11800, 11900, 12000, 12100, 13100, 13200, 13300, 13400, 13500, 13600,
};

TEST_F(SSIdent, SixtyRowsInGroupKindOperationOrder) {
  auto table = vocab().LoadSSIdent();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Count(), 60u);
  std::vector<std::int16_t> tags;
  for (const auto& row : *table) {
    tags.push_back(row->intTagNr);
    EXPECT_EQ(table->Item(KeyOf(row->intTagNr)), row);
    // No row carries a number text, so rows are found only by tag key or position.
    EXPECT_EQ(row->strNr, "");
  }
  EXPECT_EQ(tags, kTagOrder);
  // No fallback row: an absent tag is simply not in the collection.
  EXPECT_EQ(table->Item("ERROR"), nullptr);
  EXPECT_EQ(table->Item("27"), nullptr);
}

TEST_F(SSIdent, GroupAndKindRowsTakeTheirTextsFromTheDictionary) {
  auto table = vocab().LoadSSIdent();
  const struct {
    const char *tag, *key, *shortText;
  } groups[] = {
      {"1000", "facMCID", "MCID"},     {"3000", "fac3PTY", "3PTY"}, {"5000", "facCF", "CF"},
      {"7000", "facAOC", "AOC"},       {"9000", "facConf", "CONF"}, {"11000", "facCCBS", "CCBS"},
      {"13000", "facCCBST", "CCBS-T"},
  };
  for (const auto& g : groups) {
    auto row = table->Item(g.tag);
    ASSERT_NE(row, nullptr) << g.tag;
    // The name must be the dictionary's translation of the key and must differ from the key
    // itself, so an untranslated key would show up here.
    EXPECT_EQ(row->strName, Inteface::Translate(g.key));
    EXPECT_NE(row->strName, g.key);
    EXPECT_EQ(row->strShort, g.shortText);
    // Only the MCID group repeats its name as its description.
    EXPECT_EQ(row->strDescription, std::string(g.tag) == "1000" ? row->strName : "");
  }
  const struct {
    const char *tag, *name, *key;
  } kinds[] = {
      {"20", "ARGUMENT", "ARGUMENT"},
      {"21", "RESULT", "RESULTAT"},
      {"22", "ERROR", "FEHLER"},
      {"23", "ARGUMENT SEQUENCE", "ARGUMENT REIHENFOLGE"},
      {"24", "ARGUMENT CHOICE", "ARGUMENT AUSWAHL"},
      {"25", "RESULT SEQUENCE", "RESULTAT REIHENFOLGE"},
      {"26", "RESULT CHOICE", "RESULTAT AUSWAHL"},
  };
  for (const auto& k : kinds) {
    auto row = table->Item(k.tag);
    ASSERT_NE(row, nullptr) << k.tag;
    EXPECT_EQ(row->strName, k.name);
    EXPECT_EQ(row->strShort, "");
    // The kind name is fixed text, while the description is the translation of a separate key.
    EXPECT_EQ(row->strDescription, Inteface::Translate(k.key));
  }
  EXPECT_TRUE(MissingKeys().empty());
}

TEST_F(SSIdent, OperationRowsCarryTheOperationTablesNamesAndShorts) {
  auto table = vocab().LoadSSIdent();
  const struct {
    const char* tag;
    std::int16_t value;
    const char *name, *shortText;
  } spots[] = {
      {"1100", 3, "MCIDRequest", "MCIDRequest"},
      {"5600", 17, "InterrogateServedUserNumbers", "InterrogateServedUserNumbers"},
      {"6100", 15, "divertingLegInformation2", "DivLegInfo2"},
      {"11200", 79, "EraseCallLinkageID", "EraseCallLinkId"},
      {"11400", 73, "CCBSInterrogate", "CCBSInterrogate"},
      {"13500", 87, "CCBSTRemoteUserFree", "CCBS-T-RemUserFree"},
  };
  for (const auto& s : spots) {
    auto row = table->Item(s.tag);
    ASSERT_NE(row, nullptr) << s.tag;
    EXPECT_EQ(row->strName, s.name);
    EXPECT_EQ(row->strShort, s.shortText);
    EXPECT_EQ(vocab().GetOperation(s.value)->strName, s.name);
  }
  // Positions 15 to 60 hold the 46 operation rows; only 5100 and 3200 carry a description, 5100's
  // taken from the operation table and 3200's from the dictionary key "Op05".
  for (int pos = 15; pos <= 60; ++pos) {
    auto row = table->Item(pos);
    const std::string tag = KeyOf(row->intTagNr);
    if (tag == "5100") {
      EXPECT_EQ(row->strDescription, vocab().GetOperation(7)->strDescription);
    } else if (tag == "3200") {
      EXPECT_EQ(row->strDescription, Inteface::Translate("Op05"));
    } else {
      EXPECT_EQ(row->strDescription, "") << tag;
    }
  }
  EXPECT_FALSE(table->Item("5100")->strDescription.empty());
}

TEST_F(SSIdent, EveryCallBuildsNewRowsThatTheLibraryDoesNotKeep) {
  auto first = vocab().LoadSSIdent();
  // Changes to the first table's rows must reach neither the second build nor the operation table,
  // so each build makes new rows.
  first->Item("5000")->strName = "changed";
  first->Item("1100")->strShort = "changed";
  auto second = vocab().LoadSSIdent();
  EXPECT_NE(first, second);
  EXPECT_NE(first->Item("5000"), second->Item("5000"));
  EXPECT_NE(second->Item("5000")->strName, "changed");
  EXPECT_EQ(second->Item("1100")->strShort, "MCIDRequest");
  EXPECT_EQ(vocab().GetOperation(3)->strShort, "MCIDRequest");
}

TEST_F(SSIdent, AnEmptyOperationTableIsLoadedAndAFilledOneKept) {
  // The fixture starts with no operation table, and LoadSSIdent loads one with 56 rows before
  // building.
  EXPECT_EQ(State().Operation, nullptr);
  vocab().LoadSSIdent();
  ASSERT_NE(State().Operation, nullptr);
  EXPECT_EQ(State().Operation->Count(), 56u);

  // LoadOperation replaces the module's table, and because that table is not empty, LoadSSIdent
  // must keep it rather than load another.
  auto current = vocab().LoadOperation();
  vocab().LoadSSIdent();
  EXPECT_EQ(State().Operation, current);
}

TEST_F(SSIdent, AnOperationWithoutRowDropsTheHalfBuiltCollection) {
  // A current operation table that has rows but lacks the catalogue's values
  // is used as it is, and the build cannot finish.
  auto partial = Inteface::NewItemTable("Unknown operation", 0);
  State().Operation = partial;
  auto table = vocab().LoadSSIdent();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Empty());
  EXPECT_EQ(State().Operation, partial);
}

TEST_F(SSIdent, GroupAndKindTextsFollowTheLanguageOfTheCall) {
  auto german = vocab().LoadSSIdent();
  ClsTranslate client;
  // After the switch, group names, kind descriptions and the description of 3200 change because
  // they are translated at build time, while operation names stay the same.
  client.SetLanguageEnglish();
  auto english = vocab().LoadSSIdent();
  EXPECT_NE(english->Item("5000")->strName, german->Item("5000")->strName);
  EXPECT_NE(english->Item("21")->strDescription, german->Item("21")->strDescription);
  EXPECT_NE(english->Item("3200")->strDescription, german->Item("3200")->strDescription);
  EXPECT_EQ(english->Item("5100")->strName, german->Item("5100")->strName);
  // The operation table was built in German and not loaded again.
  EXPECT_EQ(english->Item("5100")->strDescription, german->Item("5100")->strDescription);
  // Loading the operation table again in English makes the description of 5100 follow the new
  // language.
  vocab().LoadOperation();
  EXPECT_NE(vocab().LoadSSIdent()->Item("5100")->strDescription,
            german->Item("5100")->strDescription);
}

}  // namespace
}  // namespace tabrix
