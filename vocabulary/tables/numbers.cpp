// The values of the party number and subaddress fields, the channel
// selection, signals, notifications, progress descriptions and user states.
// Every value is the field as it stands in its octet (masked, not shifted).

#include <string>

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

using Inteface::AddItem;

// Type of number, bits 7-5 in place.
ItemTablePtr MakeTypOfNumber() {
  auto table = Inteface::NewItemTable("Unknown type of number");
  AddItem(*table, 0, "unknown", "");
  AddItem(*table, 16, "international number", "");
  AddItem(*table, 32, "national number", "");
  AddItem(*table, 48, "network specific number", "");
  AddItem(*table, 64, "subscriber number", "");
  AddItem(*table, 96, "abbreviated number", "");
  AddItem(*table, 112, "reserved for extension", "");
  return table;
}

// Numbering plan identification, bits 4-1.
ItemTablePtr MakeNumberingPlan() {
  auto table = Inteface::NewItemTable("Unknown numbering plan");
  AddItem(*table, 0, "unknown", "");
  AddItem(*table, 1, "ISDN/Telephony numbering plan", "");
  AddItem(*table, 3, "data numbering plan", "");
  AddItem(*table, 4, "telex numbering plan", "");
  AddItem(*table, 8, "national standard numbering plan", "");
  AddItem(*table, 9, "private numbering plan", "");
  AddItem(*table, 15, "reserved", "");
  return table;
}

// Presentation indicator, bits 7-6 in place.
ItemTablePtr MakePresentationIndicator() {
  auto table = Inteface::NewItemTable("Unknown presentation indicator");
  AddItem(*table, 0, "presentation allowed", "");
  AddItem(*table, 32, "Presentation restricted", "");
  AddItem(*table, 64, "number not available due to interworking", "");
  AddItem(*table, 96, "reserved", "");
  return table;
}

// Screening indicator, bits 2-1 (also the screening enumeration of the
// supplementary services, 0-3).
ItemTablePtr MakeScreenIndicator() {
  auto table = Inteface::NewItemTable("Unknown screen indicator");
  AddItem(*table, 0, "user provided, not screened", "");
  AddItem(*table, 1, "user provided, verified and passed", "");
  AddItem(*table, 2, "user provided, verified and failed", "");
  AddItem(*table, 3, "network provided", "");
  return table;
}

// Type of subaddress, bits 7-5 in place.
ItemTablePtr MakeTypeOfSubA() {
  auto table = Inteface::NewItemTable("Unknown type of subaddress");
  AddItem(*table, 0, "NSAP", "NSAP");
  AddItem(*table, 32, "user specified", "");
  return table;
}

// Odd/even indicator, bit 4 in place.
ItemTablePtr MakeOddEven() {
  auto table = Inteface::NewItemTable("Unknown oddeven value");
  AddItem(*table, 0, "Even", "Even");
  AddItem(*table, 8, "Odd", "Odd");
  return table;
}

// Information channel selection, bits 2-1. The names are dictionary texts in
// the language current at build time; the shorts stay the same.
ItemTablePtr MakeInfoChannelSelection() {
  auto table = Inteface::NewItemTable("Unknown channel identification");
  AddItem(*table, 0, Inteface::Translate("ctNoChannel"), "noCh");
  AddItem(*table, 1, Inteface::Translate("ctChannelB1"), "B1");
  AddItem(*table, 2, Inteface::Translate("ctChannelB2"), "B2");
  AddItem(*table, 3, Inteface::Translate("ctAnyChannel"), "anyCh");
  return table;
}

// Restart class, bits 3-1.
ItemTablePtr MakeClass() {
  auto table = Inteface::NewItemTable("Unknown class");
  AddItem(*table, 0, "Indicated channels", "IndChannels");
  AddItem(*table, 6, "Single interface", "SngInterface");
  AddItem(*table, 7, "All interfaces", "AllInterfaces");
  return table;
}

// Signal value, the whole octet.
ItemTablePtr MakeSignal() {
  auto table = Inteface::NewItemTable("Unknown signal");
  AddItem(*table, 0, "Dial tone on", "");
  AddItem(*table, 1, "Ring back tone on", "");
  AddItem(*table, 2, "Intercept tone on", "");
  AddItem(*table, 3, "Network congestion tone on", "");
  AddItem(*table, 4, "Busy tone on", "");
  AddItem(*table, 5, "Confirm tone on", "");
  AddItem(*table, 6, "Answer tone on", "");
  AddItem(*table, 7, "Call waiting tone on", "");
  AddItem(*table, 8, "Offhook warning tone on", "");
  AddItem(*table, 9, "Preemption tone on", "");
  AddItem(*table, 63, "Tones off", "");
  // Alerting patterns 0 to 7 are the values 64 to 71.
  for (int pattern = 0; pattern <= 7; ++pattern)
    AddItem(*table, static_cast<std::int16_t>(64 + pattern),
            "Alerting on - pattern " + std::to_string(pattern), "");
  AddItem(*table, 79, "Alerting off", "");
  return table;
}

// Notification description, bits 7-1.
ItemTablePtr MakeNotificationDescription() {
  auto table = Inteface::NewItemTable("Unknown notification description");
  AddItem(*table, 0, "User suspended", "userSuspended");
  AddItem(*table, 1, "User resumed", "userResumed");
  AddItem(*table, 2, "Bearer Service change", "bearerServiceChange");
  AddItem(*table, 3, "Discriminator for BER encoded notification extension", "discForBerEncNotExt");
  AddItem(*table, 4, "Call completion delay", "callCompDel");
  AddItem(*table, 66, "Conference established", "confEst");
  AddItem(*table, 67, "Conference disconnected", "confDisc");
  AddItem(*table, 68, "Other party added", "otherPartyAdd");
  AddItem(*table, 69, "Isolated", "isolated");
  AddItem(*table, 70, "Reattached", "reattached");
  AddItem(*table, 71, "Other party isolated", "otherPartyIsolated");
  AddItem(*table, 72, "Other party reattached", "otherPartyReattached");
  AddItem(*table, 73, "Other party split", "otherPartySplit");
  AddItem(*table, 74, "Other party disconnected", "otherPartyDisc");
  AddItem(*table, 96, "Other call is a waiting call", "otherCallIsWaitCall");
  AddItem(*table, 104, "Diversion activated", "diversionActivated");
  AddItem(*table, 105, "Call transferred, alerting", "callTransfAlert");
  AddItem(*table, 106, "Call transferred, active", "callTransfActive");
  AddItem(*table, 110, "Reverse charging (Whole call)", "revChargWhole");
  AddItem(*table, 111, "Reverse charging (For the rest of the call)", "revChargForTherest");
  AddItem(*table, 121, "Remote hold", "remHold");
  AddItem(*table, 122, "Remote retrieval", "remRetrieval");
  AddItem(*table, 123, "Call is diverting", "callIsDiverting");
  return table;
}

// Progress description, bits 7-1.
ItemTablePtr MakeProgressDescription() {
  auto table = Inteface::NewItemTable("Unknown progress description");
  AddItem(*table, 1,
          "Call is not end-to-end ISDN; further call progress info. may be available in-band",
          "notEndToEndISDN");
  AddItem(*table, 2, "Destination address is non ISDN", "destAdrNonISDN");
  AddItem(*table, 3, "Origination address is non ISDN", "orgAdrNonISDN");
  AddItem(*table, 4, "Call has returned to the ISDN", "callRetToISDN");
  AddItem(*table, 5,
          "Interworking has occurred and has resulted in a telecommunication service change",
          "Interworking");
  AddItem(*table, 8, "In-band information or an appropriate pattern is now available.",
          "inBandInfoAvail");
  return table;
}

// Call state value of the user side, bits 6-1. The name is the state's
// number followed by its name.
ItemTablePtr MakeUserState() {
  auto table = Inteface::NewItemTable("Unknown user state");
  auto add = [&table](std::int16_t state, const char* text) {
    AddItem(*table, state, std::to_string(state) + text, "");
  };
  add(0, " - Null");
  add(1, " - CallInitated");
  add(2, " - OverlapSending");
  add(3, " - OutgoingCallProceeding");
  add(4, " - CallDelivered");
  add(6, " - CallPresent");
  // U7 is a state of the user side like its neighbours; without a row the
  // call-state decoder would call it unknown.
  add(7, " - CallReceived");
  add(8, " - ConnectRequest");
  add(9, " - IncomingCallProceeding");
  add(10, " - Active");
  add(11, " - DisconnectRequest");
  add(12, " - DisconnectIndication");
  add(15, " - SuspendRequest");
  add(17, " - ResumeRequest");
  add(19, " - ReleaseRequest");
  add(25, " - OverlapReceiving");
  return table;
}

}  // namespace tabrix::tables
