/*
 * Checks the message table: 35 message rows after a fallback row. Each row holds a list of
 * information-element entries, and each entry has a mandatory flag and a direction text. kMessages
 * gives the expected position order, type number, name and entry count. The tests check lookups by
 * type, the Setup entries, the full set of mandatory entries, the direction totals, the display
 * element in each message and the per-direction meaning texts. The last test drives
 * ClsMessage::InitMsgIE on its own, without the fixture.
 */
#include <set>
#include <string>
#include <utility>

#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

using Messages = VocabularyTest;

// Table order: message type, name, number of element entries.
struct MessageCase {
  int number;
  const char* name;
  // Count the row's colMsgIE must hold; summed over all 35 messages it is 113, which two tests
  // check.
  std::size_t elements;
};
// Array order is the table's position order from position 2 onward; it is not sorted by type
// number, so Setup (5) follows ResumeReject (34).
const MessageCase kMessages[] = {
    {1, "Alerting", 8},
    {2, "CallProceeding", 4},
    {7, "Connect", 9},
    {15, "ConnectAcknowledge", 3},
    {69, "Disconnect", 6},
    {123, "Information", 6},
    {110, "Notify", 3},
    {3, "Progress", 5},
    {77, "Release", 5},
    {38, "Resume", 1},
    {46, "ResumeAcknowledge", 2},
    {34, "ResumeReject", 2},
    {5, "Setup", 18},
    {13, "SetupAcknowledge", 4},
    {125, "Status", 3},
    {117, "StatusEnquiry", 1},
    {37, "Suspend", 1},
    {45, "SuspendAcknowledge", 1},
    {33, "SuspendReject", 2},
    {32, "UserInformation", 2},
    {70, "Restart", 3},
    {78, "RestartAcknowledge", 3},
    {36, "Hold", 1},
    {40, "HoldAcknowledge", 1},
    {48, "HoldReject", 2},
    {49, "Retrieve", 2},
    {51, "RetrieveAcknowledge", 2},
    {55, "RetrieveReject", 2},
    {98, "Facility", 2},
    {100, "Register", 2},
    {64, "Detach", 0},
    {67, "DetachAcknowledge", 0},
    {90, "ReleaseComplete", 4},
    {96, "Segment", 0},
    {121, "CongestionControl", 3},
};

TEST_F(Messages, ThirtyFiveMessagesAfterTheFallbackRowWith113Elements) {
  auto table = vocab().LoadMsg();
  // 35 messages plus the fallback row.
  ASSERT_EQ(table->Count(), 36u);
  EXPECT_EQ(table->Item(1), table->Item("ERROR"));
  std::size_t entries = 0;
  // Pre-incrementing from 1 reads the first message from position 2, past the fallback row.
  int position = 1;
  for (const auto& want : kMessages) {
    auto row = table->Item(++position);
    ASSERT_NE(row, nullptr);
    // Each row is also keyed by the decimal text of its type, e.g. "125" for Status.
    EXPECT_EQ(row, table->Item(std::to_string(want.number)));
    EXPECT_EQ(row->intNr, want.number);
    EXPECT_EQ(row->strName, want.name);
    EXPECT_EQ(row->strShort, "");
    // The narrowing cast matches the int16_t parameter that HexText is given elsewhere.
    EXPECT_EQ(row->strHex, Inteface::HexText(static_cast<std::int16_t>(want.number)));
    EXPECT_TRUE(row->bOfflineFilter);
    EXPECT_EQ(row->lngAnzahlT2N, 0);
    EXPECT_EQ(row->lngAnzahlN2T, 0);
    ASSERT_NE(row->colMsgIE, nullptr);
    EXPECT_EQ(row->colMsgIE->Count(), want.elements) << want.name;
    entries += row->colMsgIE->Count();
  }
  EXPECT_EQ(entries, 113u);
  EXPECT_EQ(vocab().GetMsg(1)->strHex, "H01");
  // 125 is 0x7D, so Status reads "H7D".
  EXPECT_EQ(vocab().GetMsg(125)->strHex, "H7D");
}

TEST_F(Messages, UnknownTypesGetTheFallbackRow) {
  // 0, 8 and 99 lie between defined types, -1 is the fallback's own value, and 255 is past every
  // type; all of them get the same fallback row.
  for (std::int16_t type : {0, 8, 99, -1, 255}) {
    auto row = vocab().GetMsg(type);
    EXPECT_EQ(row->strName, "Unknown Message") << type;
    EXPECT_EQ(row->strShort, "ERROR");
    EXPECT_EQ(row->intNr, -1);
    // The fallback's -1 shows as "H0FFFF", not as the two-digit text of real rows.
    EXPECT_EQ(row->strHex, "H0FFFF");
    EXPECT_FALSE(row->bOfflineFilter);
    EXPECT_EQ(row->strSinnT2N, "");
    EXPECT_EQ(row->strSinnN2T, "");
    // Even the fallback carries an entry list, an empty one, so the loops below can walk every row
    // without a null check.
    ASSERT_NE(row->colMsgIE, nullptr);
    EXPECT_EQ(row->colMsgIE->Count(), 0u);
  }
}

TEST_F(Messages, SetupStartsWithSendingCompleteAndTheMandatoryBearerCapability) {
  auto setup = vocab().GetMsg(5);
  EXPECT_EQ(setup->strName, "Setup");
  EXPECT_EQ(setup->strHex, "H05");
  ASSERT_EQ(setup->colMsgIE->Count(), 18u);
  // Entry positions are 1-based, in the order the entries were added to the message.
  auto first = setup->colMsgIE->Item(1);
  EXPECT_EQ(first->intIE, 161);
  EXPECT_FALSE(first->bMandantory);
  EXPECT_EQ(first->strDirection, "NT<->TE");
  auto second = setup->colMsgIE->Item(2);
  EXPECT_EQ(second->intIE, 4);
  EXPECT_TRUE(second->bMandantory);
  EXPECT_EQ(second->strDirection, "NT<->TE");
  auto last = setup->colMsgIE->Item(18);
  EXPECT_EQ(last->intIE, 126);
  // Called party number only from the terminal, display only from the network.
  EXPECT_EQ(setup->colMsgIE->Item(8)->intIE, 44);
  // Entry 8 (element 44) goes only from terminal to network, and entry 7 only from network to
  // terminal.
  EXPECT_EQ(setup->colMsgIE->Item(8)->strDirection, "TE->NT");
  EXPECT_EQ(setup->colMsgIE->Item(7)->strDirection, "NT->TE");
}

// Gathers every (message, element) pair marked mandatory over all rows and compares it with the
// expected set. Status has two mandatory elements, so 15 pairs come from 14 messages. The same
// loop tallies the direction texts.
TEST_F(Messages, MandatoryElementsAreExactlyThese) {
  const std::set<std::pair<std::string, int>> expected = {
      {"Disconnect", 8},    {"Notify", 39},
      {"Progress", 30},     {"ResumeAcknowledge", 24},
      {"ResumeReject", 8},  {"Setup", 4},
      {"Status", 8},        {"Status", 20},
      {"SuspendReject", 8}, {"UserInformation", 126},
      {"Restart", 121},     {"RestartAcknowledge", 121},
      {"HoldReject", 8},    {"RetrieveReject", 8},
      {"Facility", 28},
  };
  std::set<std::pair<std::string, int>> mandatory;
  std::size_t both = 0, toTerminal = 0, toNetwork = 0;
  for (const auto& row : *vocab().LoadMsg()) {
    for (const auto& entry : *row->colMsgIE) {
      if (entry->bMandantory) mandatory.emplace(row->strName, entry->intIE);
      if (entry->strDirection == "NT<->TE") {
        ++both;
      } else if (entry->strDirection == "NT->TE") {
        ++toTerminal;
      } else if (entry->strDirection == "TE->NT") {
        ++toNetwork;
      } else {
        // Any direction text other than the three known ones fails, naming the message and the
        // text.
        ADD_FAILURE() << row->strName << ": direction " << entry->strDirection;
      }
    }
  }
  EXPECT_EQ(mandatory, expected);
  // The three tallies must cover all 113 entries, which confirms that no entry slipped through to
  // the failure branch.
  EXPECT_EQ(both + toTerminal + toNetwork, 113u);
  EXPECT_EQ(toNetwork, 6u);  // 44 twice, 16 twice, 120 and 126 in ReleaseComplete
}

// Element 40 must appear exactly once, optional and from network to terminal, in every message
// except the six listed.
TEST_F(Messages, DisplayStandsOptionallyFromTheNetworkInAlmostEveryMessage) {
  const std::set<std::string> without = {"Resume", "Suspend",           "UserInformation",
                                         "Detach", "DetachAcknowledge", "Segment"};
  auto table = vocab().LoadMsg();
  for (const auto& row : *table) {
    // The fallback row is skipped because its empty list would otherwise be expected to hold
    // element 40 once.
    if (row->strShort == "ERROR") continue;
    int count = 0;
    for (const auto& entry : *row->colMsgIE) {
      if (entry->intIE != 40) continue;
      ++count;
      EXPECT_FALSE(entry->bMandantory) << row->strName;
      EXPECT_EQ(entry->strDirection, "NT->TE") << row->strName;
    }
    EXPECT_EQ(count, without.contains(row->strName) ? 0 : 1) << row->strName;
  }
}

// T2N text is empty exactly for messages sent only from the network, and N2T text is empty exactly
// for those sent only from the terminal. Each non-empty text must equal the translation of "msg",
// the name and the direction suffix, e.g. "msgSetupT2N".
TEST_F(Messages, MeaningsPerDirection) {
  ClsTranslate translate;
  translate.SetLanguageEnglish();
  auto table = vocab().LoadMsg();
  const std::set<std::string> onlyFromNetwork = {"Notify", "ResumeAcknowledge", "ResumeReject",
                                                 "SuspendAcknowledge", "SuspendReject"};
  const std::set<std::string> onlyFromTerminal = {"Resume", "Suspend"};
  for (const auto& row : *table) {
    if (row->strShort == "ERROR") continue;
    const std::string& name = row->strName;
    EXPECT_EQ(row->strSinnT2N.empty(), onlyFromNetwork.contains(name)) << name;
    EXPECT_EQ(row->strSinnN2T.empty(), onlyFromTerminal.contains(name)) << name;
    if (!row->strSinnT2N.empty()) {
      EXPECT_EQ(row->strSinnT2N, translate.TS("msg" + name + "T2N"));
    }
    // ResumeReject is left out here because its N2T text uses the key without a suffix, which is
    // checked below.
    if (!row->strSinnN2T.empty() && name != "ResumeReject") {
      EXPECT_EQ(row->strSinnN2T, translate.TS("msg" + name + "N2T"));
    }
  }
  // The one key without its direction ending.
  EXPECT_EQ(vocab().GetMsg(34)->strSinnN2T, translate.TS("msgResumeReject"));
  // Shows that the key was found in the dictionary rather than echoed back unchanged.
  EXPECT_NE(vocab().GetMsg(34)->strSinnN2T, "msgResumeReject");
  EXPECT_TRUE(MissingKeys().empty());
}

// InitMsgIE appends an entry at the end without a lookup key, so repeated elements are kept. The
// direction text is stored as given, unchecked. A null list is replaced by a new one before the
// append.
TEST(MessageRow, InitMsgIEAppendsWithoutKeyAndAcceptsRepeats) {
  ClsMessage message;
  ASSERT_NE(message.colMsgIE, nullptr);
  EXPECT_EQ(message.colMsgIE->Count(), 0u);
  message.InitMsgIE(8, true, "NT->TE");
  message.InitMsgIE(8, false, "anything");
  ASSERT_EQ(message.colMsgIE->Count(), 2u);
  EXPECT_EQ(message.colMsgIE->Item(1)->intIE, 8);
  EXPECT_TRUE(message.colMsgIE->Item(1)->bMandantory);
  EXPECT_EQ(message.colMsgIE->Item(2)->strDirection, "anything");
  // Entries are not keyed by element number, so Contains finds nothing under "8".
  EXPECT_FALSE(message.colMsgIE->Contains("8"));

  // With the list cleared, the next InitMsgIE must create a fresh list holding only the new entry.
  message.colMsgIE = nullptr;
  message.InitMsgIE(4, true, "NT<->TE");
  ASSERT_NE(message.colMsgIE, nullptr);
  EXPECT_EQ(message.colMsgIE->Count(), 1u);
}

}  // namespace
}  // namespace tabrix
