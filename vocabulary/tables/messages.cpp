/*
 * Builds the message table: a fallback row for unknown message types, then one row per entry of
 * kMessages, each with its message number, name, element list and the translated meanings for each
 * direction. The catalogue is a static array of plain records. MakeMsg walks it once in array
 * order, turns each record into a ClsMessage and keys the row by its message number. A last pass
 * over the finished table, fallback included, sets every row's hex text from its number.
 */
#include <initializer_list>

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// Element entries: mandatory or optional, and the direction in which the
// element may appear.
constexpr bool M = true;
constexpr bool O = false;
// Each element entry stores one of these strings, and MakeMsg passes it to InitMsgIE unchanged: B
// marks an element allowed both ways, N one sent only from network to terminal, and T one sent
// only from terminal to network.
constexpr const char* B = "NT<->TE";
constexpr const char* N = "NT->TE";
constexpr const char* T = "TE->NT";

// One element that a message may carry: its element identifier, whether it must be present, and
// one of the direction strings above.
struct ElementData {
  std::int16_t ie;
  bool mandatory;
  const char* direction;
};

// One catalogue entry: the message number, the display name, the dictionary key of its meaning for
// each direction, and its element list.
struct MessageData {
  std::int16_t number;
  const char* name;
  const char* meaningT2NKey;  // null: no meaning in this direction
  // Null as for the other direction; Resume and Suspend, for example, have no network-to-terminal
  // meaning.
  const char* meaningN2TKey;
  // Empty for Detach, DetachAcknowledge and Segment, which therefore get no elements registered.
  std::initializer_list<ElementData> elements;
};

// The DSS1 messages with the elements each may carry, in the order the
// message views list them. The network-to-terminal meaning of ResumeReject
// lives under a key without the direction ending.
// clang-format off
const MessageData kMessages[] = {
    {1, "Alerting", "msgAlertingT2N", "msgAlertingN2T",
     {{4, O, B}, {125, O, B}, {24, O, B}, {28, O, B}, {30, O, B}, {40, O, N}, {52, O, N},
      {126, O, B}}},
    {2, "CallProceeding", "msgCallProceedingT2N", "msgCallProceedingN2T",
     {{24, O, B}, {30, O, B}, {40, O, N}, {125, O, B}}},
    {7, "Connect", "msgConnectT2N", "msgConnectN2T",
     {{24, O, B}, {28, O, B}, {30, O, B}, {40, O, N}, {41, O, N}, {52, O, N}, {124, O, B},
      {125, O, B}, {126, O, B}}},
    {15, "ConnectAcknowledge", "msgConnectAcknowledgeT2N", "msgConnectAcknowledgeN2T",
     {{24, O, N}, {40, O, N}, {52, O, N}}},
    {69, "Disconnect", "msgDisconnectT2N", "msgDisconnectN2T",
     {{8, M, B}, {28, O, B}, {30, O, B}, {40, O, N}, {52, O, N}, {126, O, B}}},
    {123, "Information", "msgInformationT2N", "msgInformationN2T",
     {{161, O, B}, {8, O, N}, {40, O, N}, {44, O, T}, {52, O, N}, {112, O, B}}},
    {110, "Notify", nullptr, "msgNotifyN2T", {{4, O, B}, {39, M, B}, {40, O, N}}},
    {3, "Progress", "msgProgressT2N", "msgProgressN2T",
     {{8, O, B}, {30, M, B}, {40, O, N}, {125, O, B}, {126, O, N}}},
    {77, "Release", "msgReleaseT2N", "msgReleaseN2T",
     {{8, O, B}, {28, O, B}, {40, O, N}, {52, O, N}, {126, O, B}}},
    {38, "Resume", "msgResumeT2N", nullptr, {{16, O, T}}},
    {46, "ResumeAcknowledge", nullptr, "msgResumeAcknowledgeN2T", {{24, M, N}, {40, O, N}}},
    {34, "ResumeReject", nullptr, "msgResumeReject", {{8, M, N}, {40, O, N}}},
    {5, "Setup", "msgSetupT2N", "msgSetupN2T",
     {{161, O, B}, {4, M, B}, {24, O, B}, {28, O, B}, {30, O, B}, {32, O, B}, {40, O, N},
      {44, O, T}, {52, O, N}, {108, O, B}, {109, O, B}, {112, O, B}, {113, O, B}, {120, O, T},
      {208, O, B}, {124, O, B}, {125, O, B}, {126, O, B}}},
    {13, "SetupAcknowledge", "msgSetupAcknowledgeT2N", "msgSetupAcknowledgeN2T",
     {{24, O, B}, {30, O, B}, {40, O, N}, {52, O, N}}},
    {125, "Status", "msgStatusT2N", "msgStatusN2T", {{8, M, B}, {20, M, B}, {40, O, N}}},
    {117, "StatusEnquiry", "msgStatusEnquiryT2N", "msgStatusEnquiryN2T", {{40, O, N}}},
    {37, "Suspend", "msgSuspendT2N", nullptr, {{16, O, T}}},
    {45, "SuspendAcknowledge", nullptr, "msgSuspendAcknowledgeN2T", {{40, O, N}}},
    {33, "SuspendReject", nullptr, "msgSuspendRejectN2T", {{8, M, N}, {40, O, N}}},
    {32, "UserInformation", "msgUserInformationT2N", "msgUserInformationN2T",
     {{160, O, B}, {126, M, B}}},
    {70, "Restart", "msgRestartT2N", "msgRestartN2T", {{24, O, B}, {40, O, N}, {121, M, B}}},
    {78, "RestartAcknowledge", "msgRestartAcknowledgeT2N", "msgRestartAcknowledgeN2T",
     {{24, O, B}, {40, O, N}, {121, M, B}}},
    {36, "Hold", "msgHoldT2N", "msgHoldN2T", {{40, O, N}}},
    {40, "HoldAcknowledge", "msgHoldAcknowledgeT2N", "msgHoldAcknowledgeN2T", {{40, O, N}}},
    {48, "HoldReject", "msgHoldRejectT2N", "msgHoldRejectN2T", {{8, M, B}, {40, O, N}}},
    {49, "Retrieve", "msgRetrieveT2N", "msgRetrieveN2T", {{24, O, B}, {40, O, N}}},
    {51, "RetrieveAcknowledge", "msgRetrieveAcknowledgeT2N", "msgRetrieveAcknowledgeN2T",
     {{24, O, B}, {40, O, N}}},
    {55, "RetrieveReject", "msgRetrieveRejectT2N", "msgRetrieveRejectN2T", {{8, M, B}, {40, O, N}}},
    {98, "Facility", "msgFacilityT2N", "msgFacilityN2T", {{28, M, B}, {40, O, N}}},
    {100, "Register", "msgRegisterT2N", "msgRegisterN2T", {{28, O, B}, {40, O, N}}},
    {64, "Detach", "msgDetachT2N", "msgDetachN2T", {}},
    {67, "DetachAcknowledge", "msgDetachAcknowledgeT2N", "msgDetachAcknowledgeN2T", {}},
    {90, "ReleaseComplete", "msgReleaseCompleteT2N", "msgReleaseCompleteN2T",
     {{8, O, B}, {28, O, B}, {40, O, N}, {126, O, T}}},
    {96, "Segment", "msgSegmentT2N", "msgSegmentN2T", {}},
    {121, "CongestionControl", "msgCongestionControlT2N", "msgCongestionControlN2T",
     {{176, O, B}, {8, O, B}, {40, O, N}}},
};
// clang-format on

}  // namespace

MessageTablePtr MakeMsg() {
  auto table = std::make_shared<MessageTable>();

  // The fallback row stands for any message number the table lacks. Its number -1 lies outside the
  // catalogue numbers, which run from 1 to 125.
  auto fallback = std::make_shared<ClsMessage>();
  fallback->strName = "Unknown Message";
  fallback->strShort = kFallbackKey;
  fallback->intNr = -1;
  // Unknown messages are kept out of the offline filter, while every catalogue row is put into it.
  fallback->bOfflineFilter = false;
  table->Add(fallback, kFallbackKey);

  // Rows are added in array order, not sorted by number.
  for (const auto& entry : kMessages) {
    auto row = std::make_shared<ClsMessage>();
    row->strName = entry.name;
    row->intNr = entry.number;
    row->bOfflineFilter = true;
    for (const auto& element : entry.elements) {
      // Elements are registered in list order; Setup, for one, registers element 161 before
      // element 4.
      row->InitMsgIE(element.ie, element.mandatory, element.direction);
    }
    // A null key leaves that direction's meaning unset instead of translating an absent key, so
    // Notify only gets strSinnN2T.
    if (entry.meaningT2NKey) row->strSinnT2N = Inteface::Translate(entry.meaningT2NKey);
    if (entry.meaningN2TKey) row->strSinnN2T = Inteface::Translate(entry.meaningN2TKey);
    table->Add(row, KeyOf(entry.number));
  }

  // Runs after every row is in, so the fallback row is covered too and takes its hex text from -1.
  for (const auto& row : *table) row->strHex = Inteface::HexText(row->intNr);
  return table;
}

}  // namespace tabrix::tables
