/*
 * Checks the tables that name component kinds, problem kinds with their problem codes, tag classes
 * and universal tag numbers. AllTables pairs each layout case with values that must have no row.
 * The tests run the shared layout check, spot lookups that include hex texts, the order of
 * component mnemonics, and which texts change when tables are loaded again after a language
 * switch.
 */
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using RoseTables = VocabularyTest;

struct RoseTable {
  ItemTableCase layout;
  // Passed as the layout check's list of values that must get the fallback row.
  std::vector<std::int16_t> absent;  // values without a row
};

// The function-local static is built on first call and then shared by every test through the
// returned reference.
const std::vector<RoseTable>& AllTables() {
  // 0xA1 appears as an absent value for Component and Universal, and -1 for Problem and Universal.
  static const std::vector<RoseTable> tables = {
      {{"Component", &clsInterface::LoadComponent, &clsInterface::GetComponent, 4,
        "Unknown component", true},
       {0, 5, 0xA1}},
      {{"Problem", &clsInterface::LoadProblem, &clsInterface::GetProblem, 4, "Unknown problem",
        true},
       {4, -1}},
      {{"GeneralProblem", &clsInterface::LoadGeneralProblem, &clsInterface::GetGeneralProblem, 3,
        "Unknown general problem"},
       {3}},
      {{"InvokeProblem", &clsInterface::LoadInvokeProblem, &clsInterface::GetInvokeProblem, 8,
        "Unknown invoke problem"},
       {8}},
      {{"ReturnResultProblem", &clsInterface::LoadReturnResultProblem,
        &clsInterface::GetReturnResultProblem, 3, "Unknown return result problem"},
       {3}},
      {{"ReturnErrorProblem", &clsInterface::LoadReturnErrorProblem,
        &clsInterface::GetReturnErrorProblem, 5, "Unknown return error problem"},
       {5}},
      // 161 is the identifier octet 0xA1 before masking.
      {{"TagTyp", &clsInterface::LoadTagTyp, &clsInterface::GetTagTyp, 4, "Unknown tag type"},
       {161, 32, 1}},
      {{"Universal", &clsInterface::LoadUniversal, &clsInterface::GetUniversal, 31,
        "Unknown universal"},
       {31, -1, 0xA1}},
  };
  return tables;
}

TEST_F(RoseTables, EachTableHasItsRowsAfterItsFallbackRow) {
  for (const auto& t : AllTables()) {
    ExpectItemTableLayout(vocab(), t.layout, t.absent);
    // Only components and problem kinds have mnemonics.
    const std::string name = t.layout.table;
    if (name == "Component" || name == "Problem") continue;
    // Calls the stored Load member through a pointer to member on the fixture's vocabulary.
    auto table = (vocab().*t.layout.load)();
    // Starts at position 2 to skip the fallback row, whose short text is "ERROR".
    for (int position = 2; position <= static_cast<int>(table->Count()); ++position)
      EXPECT_EQ(table->Item(position)->strShort, "") << name << " " << table->Item(position)->intNr;
  }
}

TEST_F(RoseTables, SpotValues) {
  // Here each case also carries the expected hex text. The tag-type values are the multiples of 64
  // from 0 to 192. Names are compared exactly, including trailing spaces such as "SET OF ".
  const LookupCase cases[] = {
      {&clsInterface::GetComponent, 1, "Invoke component", "Inv", "H01"},
      {&clsInterface::GetComponent, 4, "Reject component", "Rej", "H04"},
      {&clsInterface::GetProblem, 0, "GeneralProblem", "general", "H00"},
      {&clsInterface::GetProblem, 2, "ReturnResultProblem", "retResult", "H02"},
      {&clsInterface::GetProblem, 3, "ReturnErrorProblem", "retError", "H03"},
      {&clsInterface::GetGeneralProblem, 2, "badlyStructuredComponent", "", "H02"},
      {&clsInterface::GetInvokeProblem, 0, "dublicateInvocation", "", "H00"},
      {&clsInterface::GetInvokeProblem, 7, "unexpectedChildOpeartion", "", "H07"},
      {&clsInterface::GetReturnResultProblem, 0, "unrecognizedInvocation", "", "H00"},
      {&clsInterface::GetReturnErrorProblem, 0, "unrecognizedInvocation", "", "H00"},
      {&clsInterface::GetReturnErrorProblem, 4, "mistypedParameter", "", "H04"},
      {&clsInterface::GetTagTyp, 0, "universal", "", "H00"},
      {&clsInterface::GetTagTyp, 64, "application", "", "H40"},
      {&clsInterface::GetTagTyp, 128, "context specific", "", "H80"},
      {&clsInterface::GetTagTyp, 192, "private", "", "HC0"},
      {&clsInterface::GetUniversal, 0, "Reserved for use by the encoding rules", "", "H00"},
      {&clsInterface::GetUniversal, 6, "OBJECT IDENTIFIER", "", "H06"},
      {&clsInterface::GetUniversal, 11, "EMBEDDED-PVD ", "", "H0B"},
      {&clsInterface::GetUniversal, 12, "RESERVED", "", "H0C"},
      {&clsInterface::GetUniversal, 15, "RESERVED", "", "H0F"},
      {&clsInterface::GetUniversal, 17, "SET OF ", "", "H11"},
      {&clsInterface::GetUniversal, 22, "CHARACTER SETTING", "", "H16"},
      {&clsInterface::GetUniversal, 24, "TIME", "", "H18"},
      {&clsInterface::GetUniversal, 30, "CHARACTER SETTING", "", "H1E"},
  };
  ExpectLookups(vocab(), cases);
  // The same name answers from two different tables.
  EXPECT_NE(vocab().GetReturnResultProblem(0), vocab().GetReturnErrorProblem(0));
}

TEST_F(RoseTables, ComponentMnemonicsComeInTheOrderTheTextDecodersSearchThem) {
  auto table = vocab().LoadComponent();
  std::vector<std::string> shorts;
  for (const auto& row : *table) shorts.push_back(row->strShort);
  // The fallback comes first, then the four component mnemonics in stored order.
  EXPECT_EQ(shorts, (std::vector<std::string>{"ERROR", "Inv", "Res", "Err", "Rej"}));
}

// After the switch, reloaded component descriptions differ while component names stay the same,
// and universal names stay identical.
TEST_F(RoseTables, OnlyComponentDescriptionsFollowTheLanguage) {
  auto german = vocab().LoadComponent();
  auto germanUniversal = vocab().LoadUniversal();
  EXPECT_EQ(german->Item("1")->strDescription, Inteface::Translate("ComponentInvoke"));
  EXPECT_NE(german->Item("1")->strDescription, "ComponentInvoke");

  ClsTranslate client;
  client.SetLanguageEnglish();
  auto english = vocab().LoadComponent();
  auto englishUniversal = vocab().LoadUniversal();
  for (const char* key : {"1", "2", "3", "4"}) {
    EXPECT_NE(english->Item(key)->strDescription, german->Item(key)->strDescription) << key;
    EXPECT_EQ(english->Item(key)->strName, german->Item(key)->strName);
  }
  // Universal holds 31 value rows plus the fallback, so positions 1 to 32 cover every row.
  for (int pos = 1; pos <= 32; ++pos)
    EXPECT_EQ(englishUniversal->Item(pos)->strName, germanUniversal->Item(pos)->strName);
  EXPECT_TRUE(MissingKeys().empty());
}

}  // namespace
}  // namespace tabrix
