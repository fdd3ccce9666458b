/*
 * Builds the cause table and four small item tables for the fields of the cause octets and related
 * octets. MakeCauses first adds a fallback row under kFallbackKey. It then adds one row per
 * kCauses entry, keyed by KeyOf of its number, with a description fetched from the dictionary.
 * Last, it gives every row its hex text. The other four functions pass a static row array and the
 * text for unknown values to MakeItemTable. MakeIE copies each cause row except the fallback into
 * field 1 of the cause element.
 */
#include <cstdio>

#include "service/inteface.h"
#include "tables/item_rows.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// One cause as the table lists it; its number becomes the row's intNr and its key, and also forms
// the dictionary key of its description.
struct CauseData {
  std::int16_t number;
  const char* className;  // the row's own class text, not the CauseClass table's name
  const char* name;
  const char* mnemonic;
};

// The cause values with their class, name and mnemonic. Causes 98 and 101
// share a mnemonic; cause 59 has neither class nor mnemonic of its own.
// clang-format off
const CauseData kCauses[] = {
    {1, "Normal", "Unallocated (unassigned) number", "unasNum"},
    {2, "Normal", "No route to specific transit network", "noRouteToSpTrNet"},
    {3, "Normal", "No route to destination", "noRouteToDest"},
    {4, "Normal", "Send special information tone", "sendSpecialInfoTone"},
    {5, "Normal", "Misdialed trunk prefix", "misdialedTrunkPrefix"},
    {6, "Normal", "Channel unacceptable", "chanUnacceptable"},
    {7, "Normal", "Call awarded and beeing delivered in an established channel", "callAwarded"},
    {8, "Normal", "Misdialed Preemtion prefix", "preemtion"},
    {9, "Normal", "Preemtion circuit reserved for reuse", "preemtionCircuitForReuse"},
    {16, "Normal", "Normal call clearing", "normCallClear"},
    {17, "Normal", "User busy", "userBusy"},
    {18, "Normal", "No user responding", "noUserResp"},
    {19, "Normal", "No answer from user (user alerted)", "noAnswFromUser"},
    {20, "Normal", "Subscriber absent", "subscriberAbsent"},
    {21, "Normal", "Call rejected", "callRej"},
    {22, "Normal", "Number changed", "numChanged"},
    {26, "Normal", "Non-selected user clearing", "nonSelUserClear"},
    {27, "Normal", "Destination out of order", "destOutOfOrder"},
    {28, "Normal", "Invalid number format", "invNumFormat"},
    {29, "Normal", "Facility rejected", "facRejected"},
    {30, "Normal", "Response to STATUS_ENQUIRY", "respToStatEnq"},
    {31, "Normal", "Normal, unspecified", "normUnspec"},
    {34, "Resource unavailable", "No circuit/channel available", "noChAvail"},
    {38, "Resource unavailable", "Network out of order", "netOutOfOrder"},
    {39, "Resource unavailable",
     "Permanent frame mode connection out-of-service", "permFrmModConOutOfService"},
    {40, "Resource unavailable",
     "Permanent frame mode connection operational", "permFrmModConOperational"},
    {41, "Resource unavailable", "Temporary failure", "tempFailure"},
    {42, "Resource unavailable", "Switching equipment congestion", "switchEquipCong"},
    {43, "Resource unavailable", "Access information discarded", "accessInfDisc"},
    {44, "Resource unavailable", "Requested circuit/channel not available", "reqChNotAvail"},
    {46, "Resource unavailable", "Precedence call blocked", "PrecedenceCallBlocked"},
    {47, "Resource unavailable", "Resources unavailable, unspecified", "resorUnavail"},
    {49, "Service or option not available",
     "Quality of service unavailable", "qualOfServiceUnavail"},
    {50, "Service or option not available",
     "Requested facility not subscribed", "reqFacNotSubscrib"},
    {52, "Service or option not available", "Outgoing calls barred", "OutCallsBarred"},
    {53, "Service or option not available",
     "Outgoing calls barred within CUG", "OutCallsBarredWithinCUG"},
    {54, "Service or option not available", "Incoming calls barred", "IncCallsBarred"},
    {55, "Service or option not available",
     "Incoming calls barred within CUG", "IncCallsBarredWithinCUG"},
    {57, "Service or option not available", "Bearer capability not authorized", "bearerCapNotAut"},
    {58, "Service or option not available",
     "Bearer capability not presently available", "bearerCapNotAvail"},
    {59, "", "Unknown Or reserved value", "Unknown Or reserved value"},
    {62, "Service or option not available",
     "Inconsistency in outgoing information element.", "inconsistencyInOutgoingIE"},
    {63, "Service or option not available",
     "Service or option not available, unspecified", "serviceNotAvail"},
    {65, "Service or option not implemented",
     "Bearer capability not implemented", "bearerCapNotImp"},
    {66, "Service or option not implemented", "Channel type not implemented", "chTypNotImp"},
    {69, "Service or option not implemented", "Requested facility not implemented", "reqFacNotImp"},
    {70, "Service or option not implemented",
     "Only restricted digital information bearer capability is available", "onlyResDigIsAvail"},
    {79, "Service or option not implemented",
     "Service or option not implemented, unspecified", "serviceNotImp"},
    {81, "Invalid message", "Invalid call reference", "invCallRef"},
    {82, "Invalid message", "Identified channel does not exist", "idenChNotExist"},
    {83, "Invalid message",
     "A suspended call exist, but this call identity does not exists",
     "suspCallExistButCallIdNotExist"},
    {84, "Invalid message", "Call identity in use", "callIdInUse"},
    {85, "Invalid message", "No call suspended", "noCallSusp"},
    {86, "Invalid message",
     "Call having the requested call identity has been cleared", "requesteCallCleared"},
    {87, "Invalid message", "User not member of CUG", "UsrNotMemOfCUG"},
    {88, "Invalid message", "Incompatible destination", "incompDest"},
    {90, "Invalid message", "Non existent CUG", "nonExistentCUG"},
    {91, "Invalid message", "Invalid transit network selection", "invTransitNetSel"},
    {95, "Invalid message", "Invalid message, unspecified", "invMsg"},
    {96, "Protocol error", "Mandantory information element is missing", "mandInfoElementIsMissing"},
    {97, "Protocol error", "Message type non-existent or not implemeted", "msgNotExist"},
    {98, "Protocol error",
     "Message not compatible with call state or message non-existent or not implemented",
     "msgNotCompWithCallState"},
    {99, "Protocol error",
     "Information element non-existent or not implemented", "infoElementNotImp"},
    {100, "Protocol error", "Invalid information element contents", "invInfoElementCont"},
    {101, "Protocol error", "Message not compatible with call state", "msgNotCompWithCallState"},
    {102, "Protocol error", "Recovery on timer expiry", "recoveryOnTimerExpiry"},
    {103, "Protocol error",
     "Parameter non existent or not implemented", "ParamNonExistentOrNotImplemented"},
    {110, "Protocol error",
     "Message with unrecognized parameter discarded", "MsgWithUnrecogParamDiscarded"},
    {111, "Protocol error", "Protokol error, unspecified", "protError"},
    {127, "Interworking", "Interworking, unspecified", "interworking"},
};
// clang-format on

// The dictionary key of a cause's description: "Cause#" and the value in
// three digits ("Cause#016").
std::string DescriptionKey(std::int16_t number) {
  // Sixteen bytes hold any int16_t: "Cause#" takes six characters, the widest value -32768 six
  // more, and the terminator one; %03d turns 1 into "Cause#001" and leaves 127 as "Cause#127".
  char key[16];
  std::snprintf(key, sizeof key, "Cause#%03d", static_cast<int>(number));
  return key;
}

}  // namespace

// The table always holds at least the fallback row, so it passes the non-empty check GatherSources
// makes before MakeIE copies from it; GatherSources also calls this directly when the Causes slot
// already holds a table.
CauseTablePtr MakeCauses() {
  auto table = std::make_shared<CauseTable>();

  // The fallback goes in under kFallbackKey rather than a number, and FillValues skips it by that
  // mnemonic; it is the only row built here with bOfflineFilter false.
  auto fallback = std::make_shared<ClsCauseList>();
  fallback->intNr = 0;
  fallback->strName = "Unknown Cause value";
  fallback->strShort = kFallbackKey;
  fallback->bOfflineFilter = false;
  fallback->bRegular = false;
  table->Add(fallback, kFallbackKey);

  for (const auto& entry : kCauses) {
    auto row = std::make_shared<ClsCauseList>();
    row->bOfflineFilter = true;
    row->bRegular = false;
    row->strName = entry.name;
    row->intNr = entry.number;
    // Cause 59 gets an empty class, and its mnemonic is the same text as its name.
    row->strClass = entry.className;
    row->strShort = entry.mnemonic;
    // Descriptions come from the dictionary at build time, so they follow the language that is
    // current when the table is built.
    row->strDescription = Inteface::Translate(DescriptionKey(entry.number));
    table->Add(row, KeyOf(entry.number));
  }

  // A second pass over every row, the fallback included, so the fallback gets the hex text of 0
  // and each other row that of its number.
  for (const auto& row : *table) row->strHex = Inteface::HexText(row->intNr);
  return table;
}

// Keyed by the class bits left in their place (the cause octet AND 0x70).
ItemTablePtr MakeCauseClass() {
  // Every value the mask 0x70 can leave has a row: the multiples of 16 from 0 to 112. A masked
  // octet therefore never answers the fallback. Cause 17 (0x11) masks to 16, a normal event, and
  // cause 34 (0x22) masks to 32, resource unavailable.
  static const ValueRow kRows[] = {
      {0, "normal event"},
      {16, "normal event"},
      {32, "resource unavailable"},
      {48, "service or option not available"},
      {64, "service or option not implemented"},
      {80, "invalid message (e.g. parameter out of range)"},
      {96, "protocol error (e.g. unknown message)"},
      {112, "protocol error (interworking)"},
  };
  // The array is a static local, built once and reused each time the table is rebuilt.
  return MakeItemTable("Unknown cause class", kRows);
}

// Only 0, 3 and 4 have rows; any other recommendation value answers the fallback row.
ItemTablePtr MakeCauseRecommendation() {
  static const ValueRow kRows[] = {
      {0, "Q.931"},
      {3, "X.21"},
      {4, "X.25"},
  };
  return MakeItemTable("Unknown cause recommendation", kRows);
}

// Values 6 to 9, and every value above 10, have no row and answer the fallback.
ItemTablePtr MakeLocation() {
  static const ValueRow kRows[] = {
      {0, "User"},
      {1, "Private network serving the local user"},
      {2, "Public network serving the local user"},
      {3, "Transit network"},
      {4, "Public network serving the remote user"},
      {5, "Private network serving the remote user"},
      {10, "Network beyond the interworking point"},
  };
  return MakeItemTable("Unknown location", kRows);
}

// Keyed by the two coding-standard bits left in their place (the octet AND
// 0x60): 0, 32, 64 and 96.
ItemTablePtr MakeCodingStandard() {
  // All four values the mask can leave are listed, so a masked octet never falls back: 0x80 masks
  // to 0, CCITT, and 0xE0 masks to 96.
  static const ValueRow kRows[] = {
      {0, "CCITT"},
      {32, "ISO/IEC"},
      {64, "National standard"},
      {96, "Standard defined for the network (either public or private)"},
  };
  return MakeItemTable("Unknown coding standard", kRows);
}

}  // namespace tabrix::tables
