#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "service/inteface.h"
#include "tables/item_rows.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// The words by which the tester names its layer-1 states in its trace lines;
// the statistics search for them there. The tester reports no state 4.
constexpr ValueRow kL1Events[] = {
    {0, "Deactivated", "", ""},         {1, "Activated", "", ""},
    {2, "ActivationRequest", "", ""},   {3, "Synchronized", "", ""},
    {5, "PendingDeactivation", "", ""}, {6, "PendingActivation", "", ""},
};

// SAPI rows have no short: a client that walks the table compares values.
// The key of SAPI 63 is spelt with a lower-case first letter.
constexpr ValueRow kSapi[] = {
    {0, "Call control procedures", "", "L2Sapi00"},
    {16, "Packet communication conforming to X.25 level 3 procedures", "", "L2Sapi16"},
    {63, "Layer 2 management procedures", "", "l2Sapi63"},
};

// Keyed by the control octet that names the frame type: the first octet of a
// supervisory frame, the octet of an unnumbered frame with the P/F bit
// cleared, 0 for every I frame. The shorts are the tester's mnemonics and are
// compared case-sensitively with its text lines.
constexpr ValueRow kFrmTyp[] = {
    {0, "I (Information)", "I", "L2FrmTypI"},
    {1, "RR (Receive ready)", "RR", "L2FrmTypRR"},
    {9, "REJ (Reject)", "REJ", "L2FrmTypREJ"},
    {5, "RNR (Receive not ready)", "RNR", "L2FrmTypRNR"},
    {111, "SABME (Set asynchronous balanced mode extended)", "SABME", "L2FrmTypSABME"},
    {15, "DM (Disconnected mode)", "DM", "L2FrmTypDM"},
    {3, "UI (Unnumbered information)", "UI", "L2FrmTypUI"},
    {67, "DISC (Disconnect)", "DISC", "L2FrmTypDISC"},
    {99, "UA (Unnumbered acknowledgement)", "UA", "L2FrmTypUA"},
    {135, "FRMR (Frame reject)", "FRMR", "L2FrmTypFRMR"},
    {175, "XID (Exchange identification)", "XID", "L2FrmTypXID"},
};

// The frame format: 0 information transfer, 1 supervisory, 3 unnumbered.
constexpr ValueRow kFrmGrp[] = {
    {0, "I (Information transfer format)", "iFrm", "L2IFrm"},
    {1, "S (Supervisory format)", "sFrm", "L2SFrm"},
    {3, "U (Unnumbered format)", "uFrm", "L2UFrm"},
};

// The message-type octet of a TEI-management frame.
constexpr ValueRow kL2MsgTyp[] = {
    {1, "Identity request", "IdRequest", "L2IdRequest"},
    {2, "Identity assigned", "IdAssigned", "L2IdAssigned"},
    {3, "Identity denied", "IdDenied", "L2IdDenied"},
    {4, "Identity check request", "IdCheckRequest", "L2IdCheckRequest"},
    {5, "Identity check response", "IdCheckResponse", "L2IdCheckResponse"},
    {6, "Identity remove", "IdRemove", "L2IdRemove"},
    {7, "Identity verify", "IdVerify", "L2IdVerify"},
};

constexpr std::int16_t kLastTei = 127;

}  // namespace

ItemTablePtr MakeL1Events() {
  return MakeItemTable("Unknown L1 events", kL1Events);
}

ItemTablePtr MakeSAPI() {
  return MakeItemTable("Unknown sapi", kSapi);
}

// One row per TEI value 0 to 127, named "D" and the value in three digits.
// Only the fallback row has a short, so a client tells an unknown TEI by its
// short "ERROR".
ItemTablePtr MakeTei() {
  auto table = Inteface::NewItemTable("Unknown TEI-Value");
  for (std::int16_t tei = 0; tei <= kLastTei; ++tei) {
    char name[8];
    std::snprintf(name, sizeof name, "D%03d", static_cast<int>(tei));
    Inteface::AddItem(*table, tei, name, "");
  }
  return table;
}

ItemTablePtr MakeFrmTyp() {
  return MakeItemTable("Unknown frame type", kFrmTyp);
}

ItemTablePtr MakeFrmGrp() {
  return MakeItemTable("Unknown frame group", kFrmGrp);
}

ItemTablePtr MakeL2MsgTyp() {
  return MakeItemTable("Unknown L2 message", kL2MsgTyp);
}

}  // namespace tabrix::tables
