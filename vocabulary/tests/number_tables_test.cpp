/*
 * Checks the tables that name values of number, subaddress, channel, signal, notification,
 * progress and user-state fields. kTables feeds the shared layout check. The lookup tests cover
 * known values, gaps and values past each table's end. One test shows that fields above bit 1 are
 * looked up with their bits unshifted, and another pins the row order of four tables. The last
 * test shows that channel-selection names take the language active when the table is loaded.
 */
#include <string>
#include <vector>

#include "item_table_checks.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using NumberTables = VocabularyTest;

// Each case names a table, its Load and Get members, the number of value rows after the fallback
// and the fallback's name; e.g. Signal lists 20 values and NotificationDescription 23.
const ItemTableCase kTables[] = {
    {"TypOfNumber", &clsInterface::LoadTypOfNumber, &clsInterface::GetTypOfNumber, 7,
     "Unknown type of number"},
    {"NumberingPlan", &clsInterface::LoadNumberingPlan, &clsInterface::GetNumberingPlan, 7,
     "Unknown numbering plan"},
    {"PresentationIndicator", &clsInterface::LoadPresentationIndicator,
     &clsInterface::GetPresentationIndicator, 4, "Unknown presentation indicator"},
    {"ScreenIndicator", &clsInterface::LoadScreenIndicator, &clsInterface::GetScreenIndicator, 4,
     "Unknown screen indicator"},
    {"TypeOfSubA", &clsInterface::LoadTypeOfSubA, &clsInterface::GetTypeOfSubA, 2,
     "Unknown type of subaddress"},
    {"OddEven", &clsInterface::LoadOddEven, &clsInterface::GetOddEven, 2, "Unknown oddeven value"},
    {"InfoChannelSelection", &clsInterface::LoadInfoChannelSelection,
     &clsInterface::GetInfoChannelSelection, 4, "Unknown channel identification"},
    {"Class", &clsInterface::LoadClass, &clsInterface::GetClass, 3, "Unknown class"},
    {"Signal", &clsInterface::LoadSignal, &clsInterface::GetSignal, 20, "Unknown signal"},
    {"NotificationDescription", &clsInterface::LoadNotificationDescription,
     &clsInterface::GetNotificationDescription, 23, "Unknown notification description"},
    {"ProgressDescription", &clsInterface::LoadProgressDescription,
     &clsInterface::GetProgressDescription, 6, "Unknown progress description"},
    // Fifteen listed states and the call-received state U7.
    {"UserState", &clsInterface::LoadUserState, &clsInterface::GetUserState, 16,
     "Unknown user state"},
};

TEST_F(NumberTables, EachTableHasItsFallbackRowFirstAndItsValuesUnderTheirNumbers) {
  // {256} lies just past the range of an octet and must have no row in any of these tables.
  for (const auto& t : kTables) ExpectItemTableLayout(vocab(), t, {256});
}

TEST_F(NumberTables, LookupsNameTheirValues) {
  // Cases mix defined values with gaps and values past the end: numbering plan 2 is a gap, and
  // screen indicator 4 is one past its last value 3.
  const LookupCase cases[] = {
      {&clsInterface::GetNumberingPlan, 1, "ISDN/Telephony numbering plan", ""},
      {&clsInterface::GetNumberingPlan, 15, "reserved", ""},
      {&clsInterface::GetNumberingPlan, 2, "Unknown numbering plan", "ERROR"},
      {&clsInterface::GetScreenIndicator, 0, "user provided, not screened", ""},
      {&clsInterface::GetScreenIndicator, 3, "network provided", ""},
      {&clsInterface::GetScreenIndicator, 4, "Unknown screen indicator", "ERROR"},
      {&clsInterface::GetClass, 0, "Indicated channels", "IndChannels"},
      {&clsInterface::GetClass, 7, "All interfaces", "AllInterfaces"},
      {&clsInterface::GetClass, 5, "Unknown class", "ERROR"},
      {&clsInterface::GetNotificationDescription, 0, "User suspended", "userSuspended"},
      {&clsInterface::GetNotificationDescription, 111,
       "Reverse charging (For the rest of the call)", "revChargForTherest"},
      {&clsInterface::GetNotificationDescription, 123, "Call is diverting", "callIsDiverting"},
      {&clsInterface::GetNotificationDescription, 5, "Unknown notification description", "ERROR"},
      {&clsInterface::GetNotificationDescription, 124, "Unknown notification description", "ERROR"},
      {&clsInterface::GetProgressDescription, 8,
       "In-band information or an appropriate pattern is now available.", "inBandInfoAvail"},
      {&clsInterface::GetProgressDescription, 5,
       "Interworking has occurred and has resulted in a telecommunication service change",
       "Interworking"},
      {&clsInterface::GetProgressDescription, 0, "Unknown progress description", "ERROR"},
      // Signals: the single tones, then the run of alerting patterns 64 to 71.
      {&clsInterface::GetSignal, 0, "Dial tone on", ""},
      {&clsInterface::GetSignal, 9, "Preemption tone on", ""},
      {&clsInterface::GetSignal, 10, "Unknown signal", "ERROR"},
      {&clsInterface::GetSignal, 63, "Tones off", ""},
      {&clsInterface::GetSignal, 64, "Alerting on - pattern 0", ""},
      {&clsInterface::GetSignal, 66, "Alerting on - pattern 2", ""},
      {&clsInterface::GetSignal, 71, "Alerting on - pattern 7", ""},
      {&clsInterface::GetSignal, 72, "Unknown signal", "ERROR"},
      {&clsInterface::GetSignal, 79, "Alerting off", ""},
      // User states: the number, then the state's name.
      {&clsInterface::GetUserState, 0, "0 - Null", ""},
      {&clsInterface::GetUserState, 1, "1 - CallInitated", ""},
      {&clsInterface::GetUserState, 7, "7 - CallReceived", ""},
      {&clsInterface::GetUserState, 10, "10 - Active", ""},
      {&clsInterface::GetUserState, 25, "25 - OverlapReceiving", ""},
      {&clsInterface::GetUserState, 5, "Unknown user state", "ERROR"},
      {&clsInterface::GetUserState, 22, "Unknown user state", "ERROR"},
  };
  ExpectLookups(vocab(), cases);
  // The user-state name carries the number as text, while intNr keeps it as an integer.
  EXPECT_EQ(vocab().GetUserState(10)->intNr, 10);
}

// Fields above bit 1 keep their bits in place: the tables answer to the
// masked octet, not to the shifted-down field.
TEST_F(NumberTables, FieldsAboveBitOneAreLookedUpInPlace) {
  // Type of number 32 and 112 have rows, while 2, 7 and 80 get the fallback. Presentation
  // indicator answers 32 and 96 but not 1, and odd/even answers 8 but not 1.
  const LookupCase cases[] = {
      {&clsInterface::GetTypOfNumber, 0, "unknown", ""},
      {&clsInterface::GetTypOfNumber, 32, "national number", ""},
      {&clsInterface::GetTypOfNumber, 112, "reserved for extension", ""},
      {&clsInterface::GetTypOfNumber, 2, "Unknown type of number", "ERROR"},
      {&clsInterface::GetTypOfNumber, 7, "Unknown type of number", "ERROR"},
      {&clsInterface::GetTypOfNumber, 80, "Unknown type of number", "ERROR"},
      {&clsInterface::GetPresentationIndicator, 32, "Presentation restricted", ""},
      {&clsInterface::GetPresentationIndicator, 96, "reserved", ""},
      {&clsInterface::GetPresentationIndicator, 1, "Unknown presentation indicator", "ERROR"},
      {&clsInterface::GetTypeOfSubA, 0, "NSAP", "NSAP"},
      {&clsInterface::GetTypeOfSubA, 32, "user specified", ""},
      {&clsInterface::GetTypeOfSubA, 16, "Unknown type of subaddress", "ERROR"},
      {&clsInterface::GetTypeOfSubA, 2, "Unknown type of subaddress", "ERROR"},
      {&clsInterface::GetOddEven, 0, "Even", "Even"},
      {&clsInterface::GetOddEven, 8, "Odd", "Odd"},
      {&clsInterface::GetOddEven, 1, "Unknown oddeven value", "ERROR"},
  };
  ExpectLookups(vocab(), cases);
  // 112 is 0x70, so its hex text is "H70"; 8 gives "H08".
  EXPECT_EQ(vocab().GetTypOfNumber(112)->strHex, "H70");
  EXPECT_EQ(vocab().GetOddEven(8)->strHex, "H08");
}

TEST_F(NumberTables, RowsKeepTheirFixedOrder) {
  // In these four tables the fixed order is also ascending. Values missing from a list have no
  // row, e.g. user states 5 and 22, and signals 10 to 62.
  EXPECT_EQ(ValuesInOrder(vocab().LoadNotificationDescription()),
            (std::vector<int>{0,  1,  2,  3,   4,   66,  67,  68,  69,  70,  71, 72,
                              73, 74, 96, 104, 105, 106, 110, 111, 121, 122, 123}));
  EXPECT_EQ(
      ValuesInOrder(vocab().LoadSignal()),
      (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 63, 64, 65, 66, 67, 68, 69, 70, 71, 79}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadUserState()),
            (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 17, 19, 25}));
  EXPECT_EQ(ValuesInOrder(vocab().LoadProgressDescription()), (std::vector<int>{1, 2, 3, 4, 5, 8}));
}

// Channel-selection names are translated when the table is loaded, while short texts are not. A
// table loaded before the switch keeps its German names, and a Load after the switch returns
// English ones.
TEST_F(NumberTables, ChannelSelectionNamesFollowTheLanguageOfTheirBuild) {
  const std::vector<std::string> shorts = {"noCh", "B1", "B2", "anyCh"};
  auto german = vocab().LoadInfoChannelSelection();
  EXPECT_EQ(german->Item("0")->strName, "Kein Kanal");
  EXPECT_EQ(german->Item("3")->strName, "Beliebiger Kanal");

  // Switching through this local object changes the language used by later Loads on the shared
  // vocabulary, so the setting reaches beyond the object.
  ClsTranslate client;
  client.SetLanguageEnglish();
  // Without a reload, GetInfoChannelSelection still answers from the table built before the
  // switch.
  EXPECT_EQ(vocab().GetInfoChannelSelection(1)->strName, "B1-Kanal");
  auto english = vocab().LoadInfoChannelSelection();
  EXPECT_EQ(german->Item("1")->strName, "B1-Kanal");
  EXPECT_EQ(english->Item("1")->strName, "B1 channel");
  EXPECT_EQ(english->Item("3")->strName, "Any channel");
  for (std::int16_t value = 0; value <= 3; ++value) {
    // Values run 0 to 3, so each value indexes its expected short text directly.
    EXPECT_EQ(german->Item(KeyOf(value))->strShort, shorts[value]);
    EXPECT_EQ(english->Item(KeyOf(value))->strShort, shorts[value]);
    EXPECT_EQ(english->Item(KeyOf(value))->strDescription, "");
  }
  // The fallback name is the same fixed text in the reloaded table.
  EXPECT_EQ(english->Item("ERROR")->strName, "Unknown channel identification");
}

}  // namespace
}  // namespace tabrix
