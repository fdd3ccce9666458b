/*
 * Checks the supplementary-service operation tree that LoadSSOperation builds. The tree holds 46
 * operations keyed by tag, each with three parts under keys "0", "1" and "2" for argument, result
 * and error. Each part holds contents keyed by position, and argument fields may carry value lists
 * copied from the procedure or basic-service tables. The tests trace the arithmetic that ties the
 * tags of operations, parts, contents and values together, and they check the group table from
 * LoadSupServices. They also check what a build leaves behind: a new tree on every call, freshly
 * loaded procedure and basic-service tables, and an operation table loaded only when none is
 * present. The last test calls the builder methods directly on a hand-made collection.
 */
#include <string>
#include <vector>

#include "service/module_state.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using SSGrammar = VocabularyTest;

// Returns the part under key part of the operation keyed tag, or nullptr when the tree has no
// operation with that tag.
std::shared_ptr<ClsOpTyp> PartOf(const SSOperationTablePtr& tree, const char* tag,
                                 const char* part) {
  auto op = tree->Item(tag);
  if (!op) return nullptr;
  return op->ColOpTyp->Item(part);
}

TEST_F(SSGrammar, FortySixOperationsInCatalogueOrder) {
  auto tree = vocab().LoadSSOperation();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->Count(), 46u);
  // The tags in walk order; the loop also checks that each operation is reachable under the key
  // made from its own tag.
  const std::vector<std::int16_t> expected = {
      1100,  3100,  3200,  5100,  5200,  5300,  5400,  5500,  5600,  5700,  5800,  5900,
      6000,  6100,  6200,  7100,  7200,  7300,  7400,  7500,  7600,  7700,  9100,  9200,
      9300,  9400,  9500,  9600,  9700,  11100, 11200, 11300, 11400, 11500, 11600, 11700,
      11800, 11900, 12000, 12100, 13100, 13200, 13300, 13400, 13500, 13600,
  };
  std::vector<std::int16_t> tags;
  for (const auto& op : *tree) {
    tags.push_back(op->intTagNr);
    EXPECT_EQ(tree->Item(KeyOf(op->intTagNr)), op);
  }
  EXPECT_EQ(tags, expected);

  auto cf = tree->Item("5600");
  ASSERT_NE(cf, nullptr);
  // intNr is the operation's value in the operation table, so GetOperation(17) must give the same
  // name; value 79 of 11200 is written "H4F" by the hex rule.
  EXPECT_EQ(cf->intNr, 17);
  EXPECT_EQ(cf->intTypNr, 5000);
  EXPECT_EQ(cf->strRichtung, "NT<->TE");
  EXPECT_EQ(vocab().GetOperation(cf->intNr)->strName, "InterrogateServedUserNumbers");
  EXPECT_EQ(tree->Item("11200")->intNr, 79);
  EXPECT_EQ(tree->Item("11200")->strHex, "H4F");
  EXPECT_EQ(tree->Item("1100")->strRichtung, "TE->NT");
  EXPECT_EQ(tree->Item("5300")->strRichtung, "NT->TE");
}

TEST_F(SSGrammar, ContentCountsAndTheTagScheme) {
  auto tree = vocab().LoadSSOperation();
  int fields = 0, errors = 0, procedureLists = 0, basicServiceLists = 0;
  for (const auto& op : *tree) {
    const int t = op->intTagNr;
    SCOPED_TRACE(t);
    // An operation's tag lies 100 to 1900 above its group tag in steps of 100, for example 5600 in
    // group 5000, and its hex text follows from its value.
    EXPECT_EQ((t - op->intTypNr) % 100, 0);
    EXPECT_GT(t, op->intTypNr);
    EXPECT_LT(t, op->intTypNr + 2000);
    EXPECT_EQ(op->strHex, Inteface::HexText(op->intNr));
    ASSERT_EQ(op->ColOpTyp->Count(), 3u);
    for (int i = 0; i < 3; ++i) {
      auto part = op->ColOpTyp->Item(KeyOf(i));
      ASSERT_NE(part, nullptr);
      // Parts are tagged one to three above their operation, so operation 5600 has parts 5601,
      // 5602 and 5603.
      EXPECT_EQ(part->intTagNr, t + i + 1);
      EXPECT_EQ(part->intOTCCount, static_cast<int>(part->ColOtc->Count()));
      if (part->intExist == 0) {
        EXPECT_TRUE(part->ColOtc->Empty());
      }
      // Contents are tagged by position from tag+11 in the argument part, tag+31 in the result
      // part and tag+41 in the error part, so the errors of 1100 run from 1141.
      const int contentBase = i == 0 ? t + 11 : i == 1 ? t + 31 : t + 41;
      int position = 0;
      for (const auto& content : *part->ColOtc) {
        EXPECT_EQ(part->ColOtc->Item(KeyOf(position)), content);
        EXPECT_EQ(content->intTagNr, contentBase + position);
        EXPECT_EQ(content->intOTCVCnt, static_cast<int>(content->ColOtcv->Count()));
        // Error contents carry only an error value: no key id, no optional flag and no value list.
        // Field contents carry a key id and no error value.
        if (i == 2) {
          ++errors;
          EXPECT_EQ(content->intKeyNr, 0);
          EXPECT_FALSE(content->bOptional);
          EXPECT_EQ(content->intOTCVCnt, 0);
        } else {
          ++fields;
          EXPECT_EQ(content->intErrNr, 0);
          EXPECT_NE(content->intKeyNr, 0);
          // Lists of four entries are counted as procedure lists and lists of thirteen as
          // basic-service lists, the sizes seen in CallForwardingFieldsCarryTheirValueLists.
          if (content->intOTCVCnt == 4) ++procedureLists;
          if (content->intOTCVCnt == 13) ++basicServiceLists;
          if (i == 1) {
            EXPECT_EQ(content->intOTCVCnt, 0);  // only argument fields have lists
          }
        }
        ++position;
      }
    }
    EXPECT_EQ(op->ColOpTyp->Item("2")->intOpTypNr, 22);
  }
  // Totals over all 46 operations: 106 argument and result fields, 88 error entries, 5 procedure
  // lists and 6 basic-service lists.
  EXPECT_EQ(fields, 106);
  EXPECT_EQ(errors, 88);
  EXPECT_EQ(procedureLists, 5);
  EXPECT_EQ(basicServiceLists, 6);
}

TEST_F(SSGrammar, PartsWithoutContents) {
  auto tree = vocab().LoadSSOperation();
  // CCBSTCall: three part objects that the operation does not have.
  const std::int16_t kinds[] = {20, 21, 22};
  for (int i = 0; i < 3; ++i) {
    auto part = PartOf(tree, "13200", KeyOf(i).c_str());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->intExist, 0);
    EXPECT_EQ(part->intOpTypNr, kinds[i]);
    EXPECT_EQ(part->intTagNr, 13201 + i);
    EXPECT_TRUE(part->ColOtc->Empty());
    EXPECT_EQ(part->intOTCCount, 0);
  }
  // MCIDRequest: a result part that exists without contents.
  auto result = PartOf(tree, "1100", "1");
  // intExist does not follow from the contents: this result part exists with none, while the
  // argument part of the same operation does not exist.
  EXPECT_EQ(result->intExist, 1);
  EXPECT_EQ(result->intOpTypNr, 21);
  EXPECT_EQ(result->intOTCCount, 0);
  EXPECT_EQ(PartOf(tree, "1100", "0")->intExist, 0);
  EXPECT_EQ(PartOf(tree, "1100", "0")->intOpTypNr, 20);
}

TEST_F(SSGrammar, ErrorPartsListTheirErrorValuesInOrder) {
  auto tree = vocab().LoadSSOperation();
  // Error values are compared in stored order, not sorted, so 5800 ends with 10 and then 48; an
  // empty list means the error part must not exist.
  const struct {
    const char* tag;
    std::vector<std::int16_t> errors;
  } cases[] = {
      {"1100", {0, 3, 7, 9, 10}},
      {"5800", {0, 3, 12, 14, 15, 23, 24, 10, 48}},
      {"11300", {0, 50, 53, 52, 54, 10, 56, 57}},
      {"13100", {60, 0, 59}},
      {"12000", {}},
  };
  for (const auto& c : cases) {
    auto part = PartOf(tree, c.tag, "2");
    ASSERT_NE(part, nullptr) << c.tag;
    EXPECT_EQ(part->intExist, c.errors.empty() ? 0 : 1) << c.tag;
    std::vector<std::int16_t> errors;
    for (const auto& content : *part->ColOtc) errors.push_back(content->intErrNr);
    EXPECT_EQ(errors, c.errors) << c.tag;
  }
  auto error = PartOf(tree, "1100", "2");
  // Position p of the error part of 1100 is tagged 1141+p, as the content tag scheme gives.
  for (int p = 0; p < 5; ++p) EXPECT_EQ(error->ColOtc->Item(KeyOf(p))->intTagNr, 1141 + p);
}

TEST_F(SSGrammar, FieldsCarryKindKeyIdsAndOptionalFlags) {
  auto tree = vocab().LoadSSOperation();
  // Each case gives the expected part kind and then, in position order, the key id and optional
  // flag of every field.
  const struct {
    const char *tag, *part;
    std::int16_t kind;
    std::vector<std::pair<std::int16_t, bool>> fields;  // key id, optional
  } cases[] = {
      {"5700",
       "0",
       23,
       {{92, false},
        {88, false},
        {93, true},
        {94, true},
        {95, true},
        {96, true},
        {97, true},
        {98, true}}},
      {"7100", "0", 20, {{119, false}}},
      {"7100", "1", 26, {{121, false}, {122, false}, {146, false}}},
      {"7400", "0", 24, {{120, false}, {123, false}}},
      {"9100", "0", 20, {{132, true}}},
      {"9100", "1", 25, {{133, false}, {134, true}}},
      {"11400", "1", 25, {{138, false}, {147, true}}},
      {"13100", "0", 23, {{141, false}, {104, false}, {142, false}, {111, true}, {143, true}}},
  };
  for (const auto& c : cases) {
    auto part = PartOf(tree, c.tag, c.part);
    ASSERT_NE(part, nullptr) << c.tag;
    EXPECT_EQ(part->intExist, 1);
    EXPECT_EQ(part->intOpTypNr, c.kind) << c.tag << "/" << c.part;
    std::vector<std::pair<std::int16_t, bool>> fields;
    for (const auto& content : *part->ColOtc)
      fields.emplace_back(content->intKeyNr, content->bOptional);
    EXPECT_EQ(fields, c.fields) << c.tag << "/" << c.part;
  }
}

TEST_F(SSGrammar, CallForwardingFieldsCarryTheirValueLists) {
  auto tree = vocab().LoadSSOperation();
  auto argument = PartOf(tree, "5100", "0");
  ASSERT_NE(argument, nullptr);

  // The procedure field sits at position 0, tagged 5100+11, with key id 87.
  auto procedure = argument->ColOtc->Item("0");
  EXPECT_EQ(procedure->intTagNr, 5111);
  EXPECT_EQ(procedure->intKeyNr, 87);
  ASSERT_EQ(procedure->intOTCVCnt, 4);
  // A value list starts with the table's fallback row under key "0"; procedure values are tagged
  // from tag+61, so 5161 at position 0 and 5164 at position 3, which holds value 2 with hex "H02".
  auto fallback = procedure->ColOtcv->Item("0");
  EXPECT_EQ(fallback->intNr, -1);
  EXPECT_EQ(fallback->strKuerzel, "ERROR");
  EXPECT_EQ(fallback->strName, "Unknown procedure");
  EXPECT_EQ(fallback->intTagNr, 5161);
  auto cfnr = procedure->ColOtcv->Item("3");
  EXPECT_EQ(cfnr->intNr, 2);
  EXPECT_EQ(cfnr->strName, "call forwarding on no reply");
  EXPECT_EQ(cfnr->strKuerzel, "cfnr");
  EXPECT_EQ(cfnr->strNr, "H02");
  EXPECT_EQ(cfnr->strDescription, "Rufumleitung bei Nichtabheben");
  EXPECT_EQ(cfnr->intTagNr, 5164);

  // Basic-service values are tagged one higher than procedure values.
  auto basicService = argument->ColOtc->Item("1");
  // Field 1 has tag 5100+12, and its values start at tag+72: 5172 for position 0 up to 5172+12 =
  // 5184 for the last entry.
  EXPECT_EQ(basicService->intTagNr, 5112);
  EXPECT_EQ(basicService->intKeyNr, 88);
  ASSERT_EQ(basicService->intOTCVCnt, 13);
  EXPECT_EQ(basicService->ColOtcv->Item("0")->intNr, -1);
  EXPECT_EQ(basicService->ColOtcv->Item("0")->strKuerzel, "ERROR");
  EXPECT_EQ(basicService->ColOtcv->Item("0")->intTagNr, 5172);
  auto last = basicService->ColOtcv->Item("12");
  EXPECT_EQ(last->strName, "telephony7KHz");
  // Value 38 is written "H26" by the hex rule because 38 is 0x26.
  EXPECT_EQ(last->intNr, 38);
  EXPECT_EQ(last->strNr, "H26");
  EXPECT_EQ(last->intTagNr, 5184);

  // Fields without a list, and the lists of other operations.
  EXPECT_EQ(argument->ColOtc->Item("2")->intOTCVCnt, 0);
  EXPECT_TRUE(argument->ColOtc->Item("2")->ColOtcv->Empty());
  // 5773 is 5700+72+1, the second entry in a field-1 list, and 5562 is 5500+61+1, the second entry
  // in a field-0 list.
  EXPECT_EQ(PartOf(tree, "5700", "0")->ColOtc->Item("1")->ColOtcv->Item("1")->intTagNr, 5773);
  EXPECT_EQ(PartOf(tree, "5500", "0")->ColOtc->Item("0")->ColOtcv->Item("1")->intTagNr, 5562);
}

TEST_F(SSGrammar, EveryOperationErrorAndLabelItNamesIsInTheTables) {
  auto tree = vocab().LoadSSOperation();
  for (const auto& op : *tree) {
    // Every operation, key and error value in the tree must resolve to a real row rather than to
    // the fallback, whose short text is "ERROR".
    EXPECT_NE(vocab().GetOperation(op->intNr)->strShort, "ERROR") << op->intTagNr;
    for (const char* part : {"0", "1"}) {
      for (const auto& content : *op->ColOpTyp->Item(part)->ColOtc) {
        EXPECT_NE(vocab().GetKey(content->intKeyNr)->strShort, "ERROR")
            << op->intTagNr << ": key " << content->intKeyNr;
      }
    }
    for (const auto& content : *op->ColOpTyp->Item("2")->ColOtc) {
      EXPECT_NE(vocab().GetError(content->intErrNr)->strShort, "ERROR")
          << op->intTagNr << ": " << content->intErrNr;
    }
  }
  EXPECT_EQ(vocab().GetKey(87)->strName, "Procedure");
  EXPECT_EQ(vocab().GetKey(88)->strName, "BasicService");
  EXPECT_EQ(vocab().GetKey(148)->strName, "Status");
}

TEST_F(SSGrammar, TheGroupTable) {
  auto table = vocab().LoadSupServices();
  ASSERT_EQ(table->Count(), 8u);
  auto fallback = table->Item(1);
  // Position 1 and key "ERROR" both give the fallback row, and the seven groups follow at
  // positions 2 to 8.
  EXPECT_EQ(fallback, table->Item("ERROR"));
  EXPECT_EQ(fallback->intNr, -1);
  EXPECT_EQ(fallback->intTagNr, 0);
  EXPECT_EQ(fallback->intOpCnt, 0);
  EXPECT_EQ(fallback->strShort, "ERROR");
  EXPECT_EQ(fallback->strName, "Unknown supplementary service");

  const std::int16_t counts[] = {1, 2, 12, 7, 7, 11, 6};
  auto tree = vocab().LoadSSOperation();
  for (std::int16_t n = 0; n < 7; ++n) {
    auto group = vocab().GetSupServices(n);
    EXPECT_EQ(group, table->Item(n + 2));
    EXPECT_EQ(group->intNr, n);
    // Group n is tagged 1000*(2n+1), so 0 gives 1000, 2 gives 5000 and 6 gives 13000; its
    // operation count must match the tree operations whose intTypNr equals that tag.
    EXPECT_EQ(group->intTagNr, 1000 * (2 * n + 1));
    EXPECT_EQ(group->intOpCnt, counts[n]);
    EXPECT_EQ(group->strShort, "");
    EXPECT_EQ(group->strName, "");
    int inTree = 0;
    for (const auto& op : *tree) inTree += op->intTypNr == group->intTagNr;
    EXPECT_EQ(inTree, group->intOpCnt);
  }
  EXPECT_EQ(vocab().GetSupServices(2)->intTagNr, 5000);
  // Looked up by group number, not by tag.
  EXPECT_EQ(vocab().GetSupServices(5000), fallback);
  // Group numbers below 0 or above 6 fall back to the same row.
  EXPECT_EQ(vocab().GetSupServices(-1), fallback);
  EXPECT_EQ(vocab().GetSupServices(7), fallback);
}

TEST_F(SSGrammar, EveryCallBuildsANewTreeThatTheLibraryDoesNotKeep) {
  auto first = vocab().LoadSSOperation();
  auto second = vocab().LoadSSOperation();
  EXPECT_NE(first, second);
  ASSERT_EQ(first->Count(), second->Count());
  auto a = first->Item("5100");
  auto b = second->Item("5100");
  EXPECT_NE(a, b);
  EXPECT_EQ(a->intNr, b->intNr);
  // Changes to one tree, down to an entry in a value list, must not show in the other tree or in
  // the basic-service table, so the trees share no rows.
  a->strRichtung = "changed";
  a->ColOpTyp->Item("0")->ColOtc->Item("1")->ColOtcv->Item("1")->strName = "changed";
  EXPECT_EQ(b->strRichtung, "TE->NT");
  EXPECT_EQ(b->ColOpTyp->Item("0")->ColOtc->Item("1")->ColOtcv->Item("1")->strName, "allServices");
  EXPECT_EQ(vocab().GetBS(0)->strName, "allServices");
}

TEST_F(SSGrammar, ValueListsReplaceTheProcedureAndBasicServiceTables) {
  auto oldBS = vocab().LoadBS();
  auto oldSpeech = vocab().GetBS(1);
  auto oldProcedure = vocab().GetProcedure(0);
  auto tree = vocab().LoadSSOperation();
  // The basic-service collection taken before the build still holds its old row, while the getters
  // now answer from tables that the build loaded anew.
  EXPECT_EQ(oldBS->Item("1"), oldSpeech);
  EXPECT_NE(vocab().GetBS(1), oldSpeech);
  EXPECT_NE(vocab().GetProcedure(0), oldProcedure);
  // The lists hold copies, not the table's rows.
  vocab().GetBS(1)->strName = "changed";
  EXPECT_EQ(PartOf(tree, "5100", "0")->ColOtc->Item("1")->ColOtcv->Item("2")->strName, "speech");
}

TEST_F(SSGrammar, AnEmptyOperationTableIsLoadedAndAFilledOneKept) {
  // The fixture starts with no operation table in the module state; the first build loads one with
  // 56 rows, and a second build keeps that same table.
  EXPECT_EQ(State().Operation, nullptr);
  vocab().LoadSSOperation();
  ASSERT_NE(State().Operation, nullptr);
  EXPECT_EQ(State().Operation->Count(), 56u);
  auto current = State().Operation;
  vocab().LoadSSOperation();
  EXPECT_EQ(State().Operation, current);
}

TEST_F(SSGrammar, BuilderMethodsRefuseWhatTheyCannotDo) {
  SSOperationTable col;
  auto op = std::make_shared<ClsSSOperation>();
  // No parts yet.
  EXPECT_FALSE(op->SetOpTyp(col, 1, 0, 1, 0, 1, 0, 20, 21));
  // SetOperation adds op to col under the key "1100" and derives hex "H03" from value 3.
  ASSERT_TRUE(op->SetOperation(col, 1000, 3, "TE->NT", 1100, "", "", ""));
  EXPECT_EQ(col.Item("1100"), op);
  EXPECT_EQ(op->strHex, "H03");
  // SetOpTyp fills all three parts, and the error part gets kind 22 even though only 20 and 21 are
  // passed.
  EXPECT_TRUE(op->SetOpTyp(col, 0, 0, 1, 0, 1, 1, 20, 21));
  EXPECT_EQ(op->ColOpTyp->Item("2")->intOpTypNr, 22);

  // A tag that the collection holds already: no parts are made.
  auto twin = std::make_shared<ClsSSOperation>();
  EXPECT_FALSE(twin->SetOperation(col, 1000, 3, "TE->NT", 1100, "", "", ""));
  EXPECT_TRUE(twin->ColOpTyp->Empty());
  EXPECT_EQ(col.Count(), 1u);

  // An operation that is not owned by a shared pointer cannot add itself.
  ClsSSOperation loose;
  EXPECT_FALSE(loose.SetOperation(col, 1000, 3, "TE->NT", 1200, "", "", ""));
  EXPECT_EQ(col.Count(), 1u);

  auto error = op->ColOpTyp->Item("2");
  // The error part accepts one error content but refuses a second one at the same position and
  // refuses a field content, so it keeps a single entry.
  EXPECT_TRUE(error->SetErrOpTypContent(col, 0, 1141, 0));
  EXPECT_FALSE(error->SetErrOpTypContent(col, 0, 1141, 3));
  EXPECT_FALSE(error->SetOpTypContent(col, 0, 1141, 87, false));
  EXPECT_EQ(error->ColOtc->Count(), 1u);

  // A list filled twice keeps its first fill and count.
  auto argument = op->ColOpTyp->Item("0");
  ASSERT_TRUE(argument->SetOpTypContent(col, 0, 1111, 87, false));
  auto content = argument->ColOtc->Item("0");
  // The first fill of the procedure list gives four entries; the second call returns false and
  // leaves the list and count as they were.
  EXPECT_TRUE(content->LoadProcedure(col, 1161));
  EXPECT_FALSE(content->LoadProcedure(col, 1161));
  EXPECT_EQ(content->intOTCVCnt, 4);
  EXPECT_EQ(content->ColOtcv->Count(), 4u);

  // A client may replace a collection by none; the methods start a new one.
  argument->ColOtc = nullptr;
  EXPECT_TRUE(argument->SetOpTypContent(col, 0, 1111, 87, false));
  ASSERT_NE(argument->ColOtc, nullptr);
  EXPECT_EQ(argument->ColOtc->Count(), 1u);
}

}  // namespace
}  // namespace tabrix
