/*
 * Tests LoadIE, which builds the information-element table: a fallback row, then forty
 * ClsInfoElement rows in a fixed order. A row's ColIeContent holds ClsIEContent fields, and a
 * field's ColOctet holds ClsOctet values copied from other tables such as ITC, ITR, the causes or
 * the call states. Building loads any source table missing from module state, and the copied
 * values follow the current language. Copies stay unaffected by later writes to or reloads of
 * their sources. The helpers reduce value lists to comparable Value triples. The last tests
 * exercise SetIeContent, SetOctetList and the ClsOctet copy methods directly.
 */
#include <set>
#include <string>
#include <vector>

#include "service/module_state.h"
#include "tables/tables.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using IETable = VocabularyTest;

// What a value list shows of a value: its number, name and mnemonic.
struct Value {
  int nr;
  std::string name;
  std::string shortText;
  // The defaulted comparison compares all three members, which lets EXPECT_EQ compare whole
  // vectors of values.
  bool operator==(const Value&) const = default;
};

// Walks ColOctet in position order and keeps each value's number, text and mnemonic.
std::vector<Value> ValuesOf(const ClsIEContent& content) {
  std::vector<Value> values;
  for (const auto& v : *content.ColOctet)
    values.push_back({v->intNr, v->strOctetCont, v->strOctetShort});
  return values;
}

// The rows of a value table that a content field copies: all but the
// fallback row, in table order.
template <class Row>
std::vector<Value> CopiedRowsOf(const CollectionPtr<Row>& table) {
  // Skipping rows by the "ERROR" mnemonic matches what the copies leave out, so the result
  // compares directly with ValuesOf.
  std::vector<Value> values;
  for (const auto& row : *table)
    if (row->strShort != "ERROR") values.push_back({row->intNr, row->strName, row->strShort});
  return values;
}

// Every call state of every group, group by group; a call state has no
// mnemonic.
std::vector<Value> CallStatesOf(const StateGroupTablePtr& table) {
  // Walks the groups in table order, the fallback group included, since that group's state list is
  // empty.
  std::vector<Value> values;
  for (const auto& group : *table)
    for (const auto& state : *group->ColCallStates)
      values.push_back({state->intNr, state->strName, ""});
  return values;
}

// Fetches a content field by its 1-based position in the element's ColIeContent.
IEContentRow Field(const InfoElementRow& element, int position) {
  return element->ColIeContent->Item(position);
}

// The order is fixed and not ascending. Value 0, the segmented message, sits at position 28 after
// 121.
TEST_F(IETable, HoldsTheFallbackRowAndTheFortyElementsInTableOrder) {
  auto table = vocab().LoadIE();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Count(), 41u);

  const std::vector<int> order = {4,  16,  20,  112, 113, 108, 109, 8,  24,  176, 76,  77,  41, 40,
                                  28, 125, 44,  124, 160, 32,  39,  30, 116, 118, 208, 121, 0,  161,
                                  52, 120, 126, 71,  66,  64,  68,  69, 70,  67,  74,  127};
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto row = table->Item(static_cast<int>(i) + 2);
    SCOPED_TRACE(row->strName);
    EXPECT_EQ(row->intNr, order[i]);
    // Each element row is also reachable under the key made from its number.
    EXPECT_EQ(table->Item(KeyOf(order[i])), row);
    EXPECT_TRUE(row->bOfflineFilter);
    EXPECT_EQ(row->strHex, Inteface::HexText(row->intNr));
    EXPECT_EQ(row->lngAnzahlT2N, 0);
    EXPECT_EQ(row->lngAnzahlN2T, 0);
    EXPECT_FALSE(row->strDescription.empty());
    EXPECT_NE(row->strShort, "ERROR");
  }

  // The fallback row shares number 0 and hex "H00" with the segmented message, but its filter is
  // off and it has no description, no maximum length and no content fields.
  auto fallback = table->Item(1);
  EXPECT_EQ(table->Item("ERROR"), fallback);
  EXPECT_EQ(fallback->strName, "Unknown information element");
  EXPECT_EQ(fallback->strShort, "ERROR");
  EXPECT_EQ(fallback->intNr, 0);
  EXPECT_EQ(fallback->strHex, "H00");
  EXPECT_EQ(fallback->strDescription, "");
  EXPECT_FALSE(fallback->bOfflineFilter);
  EXPECT_FALSE(fallback->bSingleOctet);
  EXPECT_EQ(fallback->intMaxLen, 0);
  ASSERT_NE(fallback->ColIeContent, nullptr);
  EXPECT_EQ(fallback->ColIeContent->Count(), 0u);
}

TEST_F(IETable, LookupByIdentifier) {
  struct Case {
    int tag;
    const char* shortText;  // "ERROR": the fallback row answers
    const char* name;
    const char* hex;
  };
  // Single-octet elements answer only to their exact octet. For example, 0xB0 finds
  // CongestionLevel but 0xB3 gets the fallback, so lookups do not mask the low bits of the octet.
  const Case cases[] = {
      // The segmented message and the fallback row share number and hex text.
      {0, "segMsg", "SegmentedMessage", "H00"},
      {1, "ERROR", "Unknown information element", "H00"},
      {2, "ERROR", "Unknown information element", "H00"},
      {0xA2, "ERROR", "Unknown information element", "H00"},
      {-1, "ERROR", "Unknown information element", "H00"},
      // Single-octet elements answer only to their exact octet.
      {0xA0, "md", "MoreData", "HA0"},
      {0xA1, "sendComp", "SendingComplete", "HA1"},
      {0xB0, "conLev", "CongestionLevel", "HB0"},
      {0xB3, "ERROR", "Unknown information element", "H00"},
      {0xD0, "repInd", "RepeatIndicator", "HD0"},
      {0xD1, "ERROR", "Unknown information element", "H00"},
      {4, "bc", "BearerCapability", "H04"},
      {68, "packetLayBinParam", "PackedLayerBinaryParameters", "H44"},
      {127, "escForSeq", "EscapeForExtension", "H7F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto row = vocab().GetIE(static_cast<std::int16_t>(c.tag));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->strShort, c.shortText);
    EXPECT_EQ(row->strName, c.name);
    EXPECT_EQ(row->strHex, c.hex);
  }
  // Element 0 and the fallback row read as the same number yet are different row objects, so a
  // caller cannot tell them apart by intNr.
  EXPECT_EQ(vocab().GetIE(0)->intNr, vocab().GetIE(1)->intNr);
  EXPECT_NE(vocab().GetIE(0), vocab().GetIE(1));
}

// Collects, over all elements except the fallback, those marked single-octet and those without a
// maximum length.
TEST_F(IETable, SingleOctetElementsAndMaximumLengths) {
  auto table = vocab().LoadIE();
  std::set<int> single, withoutLength;
  for (const auto& row : *table) {
    if (row->strShort == "ERROR") continue;
    if (row->bSingleOctet) single.insert(row->intNr);
    if (row->intMaxLen == 0) withoutLength.insert(row->intNr);
  }
  EXPECT_EQ(single, (std::set<int>{160, 161, 176, 208}));
  EXPECT_EQ(withoutLength, (std::set<int>{24, 28, 32, 116, 118, 121, 0, 120, 127}));
  // CongestionLevel is single-octet and still has maximum length 4, so the two properties are
  // independent.
  EXPECT_EQ(vocab().GetIE(176)->intMaxLen, 4);
  EXPECT_EQ(vocab().GetIE(4)->intMaxLen, 13);
  EXPECT_EQ(vocab().GetIE(126)->intMaxLen, 35);
  EXPECT_EQ(vocab().GetIE(108)->intMaxLen, 24);
}

TEST_F(IETable, DescriptionsComeFromTheirOwnKeys) {
  // Two elements whose description key does not follow their name.
  EXPECT_EQ(vocab().GetIE(68)->strDescription,
            Inteface::Translate("iePacketLayerBinaryParameters"));
  EXPECT_EQ(vocab().GetIE(127)->strDescription, Inteface::Translate("ieEscapeForSequence"));
  // Descriptions are translated texts, not the keys themselves.
  EXPECT_EQ(vocab().GetIE(8)->strDescription, Inteface::Translate("ieCause"));
  EXPECT_NE(vocab().GetIE(8)->strDescription, "ieCause");
}

// Each case gives an element number, a field position and the field's expected name and mnemonic.
TEST_F(IETable, ContentFieldsNamedByTheKeyTable) {
  struct Case {
    int element;
    int nr;
    const char* name;
    const char* shortText;
  };
  // Per element, its fields in order.
  const Case cases[] = {
      {4, 1, "InfoTransferCapability", "itc"},
      {4, 2, "InfoTransferRate", "itr"},
      {20, 1, "Call state value", ""},
      {8, 1, "CauseValue", ""},
      {24, 1, "InfoChannelSelection", ""},
      {24, 2, "Preferred/Exclusive", ""},
      {24, 3, "Channel number/ Slot map", ""},
      {125, 1, "High layer characteristics identification", "hlci"},
      {124, 1, "InfoTransferCapability", "itc"},
      {124, 2, "InfoTransferRate", "itr"},
      {39, 1, "Notification description", "nd"},
      // The keyword of key row 56, shared with the protocol discriminator.
      {30, 1, "Progress description", "pd"},
      {121, 1, "Class", ""},
      {52, 1, "Signal value", ""},
  };
  // Records which elements have cases, then checks each content field's number, hex text, name and
  // mnemonic.
  auto table = vocab().LoadIE();
  std::set<int> withFields;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.element) + "/" + std::to_string(c.nr));
    withFields.insert(c.element);
    auto field = Field(table->Item(KeyOf(c.element)), c.nr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->intNr, c.nr);
    EXPECT_EQ(field->strHex, Inteface::HexText(static_cast<std::int16_t>(c.nr)));
    EXPECT_EQ(field->strIeCont, c.name);
    EXPECT_EQ(field->strIeContShort, c.shortText);
  }
  // Every other element but Facility has no content fields.
  for (const auto& row : *table) {
    // Each element must have exactly as many fields as it has cases here. The Facility row, number
    // 28 with mnemonic "fac", has seven fields, and the fallback row must have none.
    SCOPED_TRACE(row->strName);
    std::size_t expected = 0;
    for (const auto& c : cases)
      if (c.element == row->intNr && row->strShort != "ERROR") ++expected;
    if (row->intNr == 28 && row->strShort == "fac") expected = 7;
    ASSERT_NE(row->ColIeContent, nullptr);
    EXPECT_EQ(row->ColIeContent->Count(), expected);
    // No content field carries an octet count.
    for (const auto& field : *row->ColIeContent) EXPECT_EQ(field->intOctCnt, 0);
  }
  // The channel identification's last two fields have no values.
  EXPECT_EQ(Field(table->Item("24"), 2)->ColOctet->Count(), 0u);
  EXPECT_EQ(Field(table->Item("24"), 3)->ColOctet->Count(), 0u);
}

// Each case pairs an element field with the table its values are copied from.
TEST_F(IETable, ValueListsAreCopiesOfTheirTablesWithoutFallbackRow) {
  auto ie = vocab().LoadIE();
  struct Case {
    int element;
    int field;
    CollectionPtr<ClsItemList> (clsInterface::*load)();
  };
  const Case cases[] = {
      {4, 1, &clsInterface::LoadITC},
      {4, 2, &clsInterface::LoadITR},
      {124, 1, &clsInterface::LoadITC},
      {124, 2, &clsInterface::LoadITR},
      {24, 1, &clsInterface::LoadInfoChannelSelection},
      {125, 1, &clsInterface::LoadHLCI},
      {39, 1, &clsInterface::LoadNotificationDescription},
      {30, 1, &clsInterface::LoadProgressDescription},
      {121, 1, &clsInterface::LoadClass},
      {52, 1, &clsInterface::LoadSignal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.element) + "/" + std::to_string(c.field));
    auto field = Field(ie->Item(KeyOf(c.element)), c.field);
    ASSERT_NE(field, nullptr);
    // A reload of the source after the IE table leaves the copies alone.
    auto source = (vocab().*c.load)();
    // The source table is loaded after LoadIE, and the field's values must equal that table's rows
    // without the fallback row, in table order.
    auto expected = CopiedRowsOf(source);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(ValuesOf(*field), expected);
    for (const auto& v : *field->ColOctet) {
      EXPECT_EQ(v->strHex, Inteface::HexText(v->intNr));
      EXPECT_NE(v->strOctetShort, "ERROR");
    }
    // Copied values carry no key: position 1 answers, key "1" does not.
    EXPECT_NE(field->ColOctet->Item(1), nullptr);
    // Copied values can be reached only by position. Looking one up by the key "1" finds nothing.
    EXPECT_EQ(field->ColOctet->Item("1"), nullptr);
    // Writing into a source row does not reach the copy.
    source->Item(2)->strName = "changed";
    // Renaming the source row at position 2, the first value row after the fallback, must not
    // change the field's first copied value.
    EXPECT_NE(field->ColOctet->Item(1)->strOctetCont, "changed");
  }
  // Elements 4 and 124 copy the same ITC and ITR tables, so their value lists are equal.
  EXPECT_EQ(ValuesOf(*Field(ie->Item("4"), 1)), ValuesOf(*Field(ie->Item("124"), 1)));
  EXPECT_EQ(ValuesOf(*Field(ie->Item("4"), 2)), ValuesOf(*Field(ie->Item("124"), 2)));
}

// The cause field holds all 70 causes without the fallback row. The first is value 1 with hex
// "H01".
TEST_F(IETable, CauseValuesAreTheSeventyCausesInTableOrder) {
  auto field = Field(vocab().GetIE(8), 1);
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->ColOctet->Count(), 70u);
  EXPECT_EQ(ValuesOf(*field), CopiedRowsOf(vocab().LoadCauses()));
  auto first = field->ColOctet->Item(1);
  EXPECT_EQ(first->intNr, 1);
  EXPECT_EQ(first->strOctetCont, "Unallocated (unassigned) number");
  EXPECT_EQ(first->strOctetShort, "unasNum");
  EXPECT_EQ(first->strHex, "H01");
  for (const auto& v : *field->ColOctet) EXPECT_NE(v->strOctetShort, "ERROR");
}

// The call-state field holds all 17 states, group by group in position order, with empty
// mnemonics. Its 7th value is state 25, hex "H19".
TEST_F(IETable, CallStateValuesAreEveryStateGroupByGroup) {
  auto field = Field(vocab().GetIE(20), 1);
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->ColOctet->Count(), 17u);
  std::vector<int> numbers;
  for (const auto& v : *field->ColOctet) {
    numbers.push_back(v->intNr);
    EXPECT_EQ(v->strOctetShort, "");
    EXPECT_FALSE(v->strOctetCont.empty());
  }
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 6, 25, 9, 7, 8, 10, 11, 12, 19, 22, 15, 17}));
  EXPECT_EQ(field->ColOctet->Item(7)->strHex, "H19");  // state 25
  EXPECT_EQ(ValuesOf(*field), CallStatesOf(vocab().LoadStates()));
}

// Facility has seven fields. The field at position i + 1 has number i and hex text "H0" plus i,
// which holds for i from 0 to 6.
TEST_F(IETable, FacilityFieldsAndTheirOperations) {
  auto facility = vocab().GetIE(28);
  ASSERT_EQ(facility->strName, "Facility");
  struct Case {
    const char* key;
    const char* shortText;
    std::vector<Value> values;
  };
  // The expected value text is the translation of its mnemonic.
  auto v = [](int nr, const char* mnemonic) {
    return Value{nr, Inteface::Translate(mnemonic), mnemonic};
  };
  const Case cases[] = {
      {"facMCID", "MCID", {v(3, "MCIDReq")}},
      {"fac3PTY", "3PTY", {v(4, "Beg3PTY"), v(5, "End3PTY")}},
      {"facCF",
       "CF",
       {v(7, "ActDiv"), v(8, "DeactDiv"), v(9, "ActStatNtfyDiv"), v(10, "DeactStatNtfyDiv"),
        v(11, "InterDiv"), v(17, "InterSerUserNr"), v(12, "DivInfo"), v(13, "CallDef"),
        v(14, "CallRerouteing"), v(18, "DivLegInfo1"), v(15, "DivLegInfo2"), v(19, "DivLegInfo3")}},
      {"facAOC",
       "AOC",
       {v(30, "CharReq"), v(31, "AOCSCur"), v(32, "AOCSpArr"), v(33, "AOCDCur"),
        v(34, "AOCDCharUnit"), v(35, "AOCECur"), v(36, "AOCECharUnit")}},
      {"facConf",
       "CONF",
       {v(40, "BegConf"), v(41, "AddConf"), v(42, "SplitConf"), v(43, "DropConf"),
        v(44, "IsolateConf"), v(45, "ReattachConf"), v(46, "PartyDisc")}},
      {"facCCBS",
       "CCBS",
       {v(70, "CallInfoRetain"), v(79, "EraseCallLinkId"), v(71, "CCBSRequest"),
        v(73, "CCBSInterrogate"), v(72, "CCBSDeactivate"), v(74, "CCBSErase"),
        v(75, "CCBSRemUserFree"), v(78, "CCBSFree"), v(76, "CCBSCall"), v(77, "CCBSReq"),
        v(80, "CCBSStopAlert")}},
      {"facCCBST",
       "CCBS-T",
       {v(83, "CCBSTReq"), v(84, "CCBSTCall"), v(85, "CCBSTSuspend"), v(86, "CCBSTRes"),
        v(87, "CCBSTRemUserFree"), v(88, "CCBSTAvail")}},
  };
  ASSERT_EQ(facility->ColIeContent->Count(), 7u);
  for (int i = 0; i < 7; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.key);
    auto field = Field(facility, i + 1);
    // Field numbers here start at 0 while positions start at 1.
    EXPECT_EQ(field->intNr, i);
    EXPECT_EQ(field->strHex, "H0" + std::to_string(i));
    EXPECT_EQ(field->strIeCont, Inteface::Translate(c.key));
    EXPECT_NE(field->strIeCont, c.key);
    EXPECT_EQ(field->strIeContShort, c.shortText);
    EXPECT_EQ(field->intOctCnt, 0);
    EXPECT_EQ(ValuesOf(*field), c.values);
    // These values are keyed by their position.
    for (std::size_t p = 1; p <= c.values.size(); ++p) {
      // Unlike copied values, Facility values are keyed by their position text as well as being
      // reachable by position.
      auto value = field->ColOctet->Item(KeyOf(static_cast<long>(p)));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value, field->ColOctet->Item(static_cast<int>(p)));
      EXPECT_EQ(value->strHex, Inteface::HexText(value->intNr));
    }
  }
  // Field 5 is the conference field. Its value under key "4" is the fourth one, DropConf, number
  // 43, hex "H2B".
  auto drop = Field(facility, 5)->ColOctet->Item("4");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->intNr, 43);
  EXPECT_EQ(drop->strOctetShort, "DropConf");
  EXPECT_EQ(drop->strHex, "H2B");
}

// Starting with no cause table, one LoadIE leaves all eleven source tables installed and
// non-empty.
TEST_F(IETable, EmptySourceTablesAreLoadedAndStayCurrent) {
  ASSERT_EQ(State().Causes, nullptr);
  vocab().LoadIE();
  auto& s = State();
  // Each flag is true only when the table is present and not empty.
  for (bool filled :
       {s.Key && !s.Key->Empty(), s.ITR && !s.ITR->Empty(),
        s.NotificationDescription && !s.NotificationDescription->Empty(), s.ITC && !s.ITC->Empty(),
        s.ProgressDescription && !s.ProgressDescription->Empty(), s.Class && !s.Class->Empty(),
        s.HLCI && !s.HLCI->Empty(), s.Signal && !s.Signal->Empty(), s.Causes && !s.Causes->Empty(),
        s.InfoChannelSelection && !s.InfoChannelSelection->Empty(), s.States && !s.States->Empty()})
    EXPECT_TRUE(filled);
  // The cause table built on the way is the one GetCause answers from.
  auto causes = s.Causes;
  // The cause table LoadIE installed is the one GetCause answers from.
  EXPECT_EQ(vocab().GetCause(16), causes->Item("16"));
  // A second build uses the tables now present and leaves them installed.
  vocab().LoadIE();
  // A second LoadIE leaves the installed cause table in place instead of replacing it.
  EXPECT_EQ(State().Causes, causes);
}

// After the switch to English, LoadIE copies English values. These equal what the tables namespace
// builds now, while the German source tables stay installed in module state.
TEST_F(IETable, ReloadAfterALanguageSwitchCopiesOnlyTheCurrentLanguage) {
  // Source tables with translated names, loaded while German is current.
  auto germanStates = vocab().LoadStates();
  // Installs a German channel-selection table so that its texts can later be compared with the
  // English copies.
  auto germanChannels = vocab().LoadInfoChannelSelection();
  auto germanIE = vocab().LoadIE();
  EXPECT_EQ(ValuesOf(*Field(germanIE->Item("20"), 1)), CallStatesOf(germanStates));

  ClsTranslate translate;
  translate.SetLanguageEnglish();
  auto englishIE = vocab().LoadIE();
  ASSERT_NE(englishIE, germanIE);

  // The copied values are the English ones, field by field.
  EXPECT_EQ(ValuesOf(*Field(englishIE->Item("20"), 1)), CallStatesOf(tables::MakeStates()));
  // The channel-selection values, as well as those of causes and ITC, match fresh English builds
  // from the tables namespace.
  EXPECT_EQ(ValuesOf(*Field(englishIE->Item("24"), 1)),
            CopiedRowsOf(tables::MakeInfoChannelSelection()));
  EXPECT_EQ(ValuesOf(*Field(englishIE->Item("8"), 1)), CopiedRowsOf(tables::MakeCauses()));
  EXPECT_EQ(ValuesOf(*Field(englishIE->Item("4"), 1)), CopiedRowsOf(tables::MakeITC()));
  EXPECT_NE(ValuesOf(*Field(englishIE->Item("20"), 1)), CallStatesOf(germanStates));
  EXPECT_NE(ValuesOf(*Field(englishIE->Item("24"), 1)), CopiedRowsOf(germanChannels));
  EXPECT_EQ(englishIE->Item("4")->strDescription, Inteface::Translate("ieBearerCapability"));
  EXPECT_EQ(Field(englishIE->Item("28"), 1)->strIeCont, Inteface::Translate("facMCID"));

  // The German source tables stay installed as they were.
  EXPECT_EQ(vocab().GetStates(100), germanStates->Item("100"));
  // GetStates and GetInfoChannelSelection still answer from the German tables installed before the
  // switch.
  EXPECT_EQ(vocab().GetInfoChannelSelection(1), germanChannels->Item("1"));
  EXPECT_EQ(State().States, germanStates);

  // The German IE table, held by its client, keeps its German values.
  EXPECT_EQ(ValuesOf(*Field(germanIE->Item("20"), 1)), CallStatesOf(germanStates));
}

// A client's writes to an element row stay in that row. LoadIE then builds a new table, whose rows
// have counters at zero and the filter on, and GetIE answers from it. The held old row keeps its
// 5.
TEST_F(IETable, ClientWritesStayInTheirTable) {
  auto row = vocab().GetIE(4);
  row->lngAnzahlT2N = 5;
  row->bOfflineFilter = false;
  EXPECT_EQ(vocab().GetIE(4)->lngAnzahlT2N, 5);
  vocab().LoadIE();
  EXPECT_EQ(vocab().GetIE(4)->lngAnzahlT2N, 0);
  EXPECT_TRUE(vocab().GetIE(4)->bOfflineFilter);
  EXPECT_EQ(row->lngAnzahlT2N, 5);
}

// SetIeContent takes a name, a mnemonic and a number. It appends a field without a key and returns
// it. Its hex text comes from the number, so 16 gives "H10".
TEST(InfoElementRows, SetIeContentAppendsWithoutKey) {
  ClsInfoElement element;
  EXPECT_EQ(element.ColIeContent->Count(), 0u);
  auto first = element.SetIeContent("First", "f", 1);
  auto second = element.SetIeContent("Second", "", 16);
  ASSERT_EQ(element.ColIeContent->Count(), 2u);
  EXPECT_EQ(element.ColIeContent->Item(1), first);
  EXPECT_EQ(element.ColIeContent->Item(2), second);
  EXPECT_EQ(element.ColIeContent->Item("1"), nullptr);
  EXPECT_EQ(first->strIeCont, "First");
  EXPECT_EQ(first->strIeContShort, "f");
  EXPECT_EQ(first->strHex, "H01");
  EXPECT_EQ(second->strHex, "H10");
  EXPECT_EQ(second->intOctCnt, 0);
  EXPECT_EQ(second->ColOctet->Count(), 0u);

  // A list that a client replaced by none is made anew.
  element.ColIeContent = nullptr;
  // When ColIeContent is null, SetIeContent first makes a new empty list and then appends the
  // field.
  element.SetIeContent("Third", "", 3);
  ASSERT_NE(element.ColIeContent, nullptr);
  EXPECT_EQ(element.ColIeContent->Count(), 1u);
}

// SetOctetList keys each value by its position text and returns false for a key already used,
// leaving the first value unchanged. The collection position follows insertion, so key "3" sits at
// position 2.
TEST(InfoElementRows, SetOctetListRefusesAUsedPosition) {
  ClsIEContent content;
  EXPECT_TRUE(content.SetOctetList(1, "One", "o", 17));
  EXPECT_TRUE(content.SetOctetList(3, "Three", "", -1));
  EXPECT_FALSE(content.SetOctetList(1, "Again", "a", 2));
  ASSERT_EQ(content.ColOctet->Count(), 2u);
  auto one = content.ColOctet->Item("1");
  EXPECT_EQ(one->strOctetCont, "One");
  EXPECT_EQ(one->intNr, 17);
  EXPECT_EQ(one->strHex, "H11");
  // The number -1 gives hex text "H0FFFF".
  EXPECT_EQ(content.ColOctet->Item("3")->strHex, "H0FFFF");
  EXPECT_EQ(content.ColOctet->Item(2), content.ColOctet->Item("3"));
  EXPECT_EQ(content.intOctCnt, 0);
}

// Each copy method recomputes the hex text from the number and ignores the source's own hex text,
// such as "whatever" or an empty string.
TEST(InfoElementRows, CopyMethodsComputeTheHexText) {
  ClsItemList item;
  item.intNr = 24;
  item.strName = "Item";
  item.strShort = "it";
  item.strHex = "whatever";
  ClsOctet fromItem;
  fromItem.CopyItem(item);
  EXPECT_EQ((Value{fromItem.intNr, fromItem.strOctetCont, fromItem.strOctetShort}),
            (Value{24, "Item", "it"}));
  EXPECT_EQ(fromItem.strHex, "H18");

  ClsCauseList cause;
  cause.intNr = 16;
  cause.strName = "Normal call clearing";
  cause.strShort = "normCallClear";
  cause.strHex = "";
  ClsOctet fromCause;
  fromCause.CopyCause(cause);
  EXPECT_EQ((Value{fromCause.intNr, fromCause.strOctetCont, fromCause.strOctetShort}),
            (Value{16, "Normal call clearing", "normCallClear"}));
  EXPECT_EQ(fromCause.strHex, "H10");

  ClsStates state;
  state.intNr = 25;
  state.strName = "Overlap receiving";
  ClsOctet fromState;
  fromState.strOctetShort = "kept";
  // CopyStateValue sets number and text but leaves the existing mnemonic ("kept") untouched. Value
  // 25 gives "H19".
  fromState.CopyStateValue(state);
  EXPECT_EQ((Value{fromState.intNr, fromState.strOctetCont, fromState.strOctetShort}),
            (Value{25, "Overlap receiving", "kept"}));
  EXPECT_EQ(fromState.strHex, "H19");
}

}  // namespace
}  // namespace tabrix
