// The X.31 packet decoder: the X.25 packet layer carried in LAPD I frames on
// SAPI 16. One object decodes one packet into its listing and summary.

#include "x31/cls_header_x31.h"

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyPacketType = 268;
constexpr int kKeyIncomingCall = 269;
constexpr int kKeyCallRequest = 270;
constexpr int kKeyCallAccepted = 271;
constexpr int kKeyCallConnected = 272;
constexpr int kKeyClearIndication = 273;
constexpr int kKeyClearRequest = 274;
constexpr int kKeyDteClearConf = 277;
constexpr int kKeyDceClearConf = 278;
constexpr int kKeyDteInterrupt = 279;
constexpr int kKeyDceInterrupt = 280;
constexpr int kKeyDteInterruptConf = 281;
constexpr int kKeyDceInterruptConf = 282;
constexpr int kKeyDteReceiveReady = 283;
constexpr int kKeyDceReceiveReady = 284;
constexpr int kKeyDteReceiveNotReady = 285;
constexpr int kKeyDceReceiveNotReady = 286;
constexpr int kKeyResetRequest = 287;
constexpr int kKeyResetIndication = 288;
constexpr int kKeyDteResetConf = 289;
constexpr int kKeyDceResetConf = 290;
constexpr int kKeyDteRestartConf = 291;
constexpr int kKeyDceRestartConf = 292;
constexpr int kKeyRestartRequest = 293;
constexpr int kKeyRestartIndication = 294;
constexpr int kKeyDiagnosticCode = 295;
constexpr int kKeyReject = 296;
constexpr int kKeyDataPacket = 297;
constexpr int kKeyClearingCause = 298;
constexpr int kKeyResettingCause = 299;
constexpr int kKeyRestartCause = 300;
constexpr int kKeyCallingAddrLen = 301;
constexpr int kKeyCalledAddrLen = 302;
constexpr int kKeyCallingAddrNumber = 303;
constexpr int kKeyCalledAddrNumber = 304;
constexpr int kKeyFacilityLength = 305;
constexpr int kKeyLcgn = 306;
constexpr int kKeyLcn = 307;
constexpr int kKeySendNumber = 308;
constexpr int kKeyReceiveNumber = 309;
constexpr int kKeyMoreData = 310;
constexpr int kKeyTypeOfAddress = 311;
constexpr int kKeyNumberingPlan = 312;
constexpr int kKeyModulo = 313;
constexpr int kKeyModulo8 = 314;
constexpr int kKeyModulo128 = 315;
constexpr int kKeyCallingDte = 318;
constexpr int kKeyCalledDte = 319;

constexpr int kFacilityThroughput = 2;
constexpr int kFacilityPacketSize = 66;

constexpr int kLabelWidth = 25;
constexpr std::size_t kColumnWidth = 17;  // hex filled to 5, bits filled to 12

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

std::string_view Digit(int value) {
  return kHexDigits.substr(static_cast<std::size_t>(value & 0x0F), 1);
}

// The value of a pending semi-octet (one upper-case hex digit); 0 for
// anything else a caller may have put there.
int DigitValue(const std::string& digit) {
  const std::size_t value = digit.empty() ? 0 : kHexDigits.find(digit[0]);
  return value == std::string_view::npos ? 0 : static_cast<int>(value);
}

std::string_view BitText(int bit) {
  return bit ? "1" : "0";
}

bool IsFallback(const tabrix::ClsItemList* row) {
  return row == nullptr || row->strShort == "ERROR";
}

// A field line with a label of its own.
void Field(Binary::TextWriter& w, int octet, bool showHex, std::string_view mask,
           std::string_view label, Binary::TextParts value) {
  w.Put(' ');
  w.Column(octet, mask, showHex, kColumnWidth);
  w.Padded(label, kLabelWidth);
  w.Put(value);
  w.CrLf();
}

// A field line labelled by the key table.
void KeyField(Binary::TextWriter& w, int octet, bool showHex, std::string_view mask, int key,
              Binary::TextParts value) {
  w.Layer2Field(octet, showHex, mask, key, value);
}

std::string_view KeyName(Binary::TextWriter& w, int key) {
  return Binary::NameView(w.KeyRow(key));
}
std::string_view KeyShort(Binary::TextWriter& w, int key) {
  return Binary::ShortView(w.KeyRow(key));
}

// An octet shown as a character in data lines: line feed and NUL by their
// hex, so that they stand out; anything else that could break a line as ".".
Binary::ShortPart DataChar(int octet) {
  Binary::ShortPart part;
  if (octet == 0x0A || octet == 0x00) {
    part.Data()[0] = '0';
    part.Data()[1] = octet == 0x0A ? 'A' : '0';
    part.SetSize(2);
    return part;
  }
  return Binary::OctetCharPart(octet);
}

// The name keys of the packet kinds with a fixed type identifier, from the
// DTE and from the DCE; 0 for the other identifiers.
struct Kind {
  int type;
  int fromDte;
  int fromDce;
};
constexpr Kind kKinds[] = {
    {11, kKeyCallRequest, kKeyIncomingCall},       {15, kKeyCallAccepted, kKeyCallConnected},
    {19, kKeyClearRequest, kKeyClearIndication},   {23, kKeyDteClearConf, kKeyDceClearConf},
    {27, kKeyResetRequest, kKeyResetIndication},   {31, kKeyDteResetConf, kKeyDceResetConf},
    {35, kKeyDteInterrupt, kKeyDceInterrupt},      {39, kKeyDteInterruptConf, kKeyDceInterruptConf},
    {241, kKeyDiagnosticCode, kKeyDiagnosticCode}, {251, kKeyRestartRequest, kKeyRestartIndication},
    {255, kKeyDteRestartConf, kKeyDceRestartConf},
};

int KindKey(int type, bool fromDte) {
  for (const Kind& kind : kKinds)
    if (kind.type == type) return fromDte ? kind.fromDte : kind.fromDce;
  return 0;
}

// Restarting causes: value text and summary ending.
struct RestartCause {
  int cause;
  std::string_view text;
  std::string_view token;
};
constexpr RestartCause kRestartCauses[] = {
    {0, "DTE Orginated", "(DTE-Orginated)]"},
    {1, "Local Procedure Error", "(LocalProcedureError)]"},
    {3, "Network Congestion", "(NetworkCongestion)]"},
    {7, "Network Up", "(NetworkUp)]"},
};

const RestartCause* FindRestartCause(int cause) {
  for (const RestartCause& c : kRestartCauses)
    if (c.cause == cause) return &c;
  return nullptr;
}

// Diagnostic code groups (high four bits of the code): value text and token.
struct DiagnosticGroup {
  std::string_view text;
  std::string_view token;
};
constexpr DiagnosticGroup kDiagnosticGroups[] = {
    {": No additional Information", "[NoAdditionalInfo]"},
    {": Packet type invalid ", "[PacketTypeInvalid]"},
    {": Packet not allowed", "[PacketNotAllowed]"},
    {": Time expired", "[TimeExpired]"},
    {": Call set up or call clearing problem", "[CallSetUpOrCallClearProb]"},
    {": Miscellaneous", "[Miscellaneous]"},
    {": Not assigned", "[NotAssigned]"},
    {": International problem", "[InternationalProblem]"},
    {": Reserved for network specific diagnostic information", "[ReservedForNWSpecDiagInfo]"},
};

// Parameter octets after a facility code by its class (bits 8-7): one, two,
// three; -1 for class D, whose parameters follow a length octet.
int ParameterCount(int code) {
  switch (code >> 6) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return -1;
  }
}

}  // namespace

// The writers of the listing and of the summary of one member's call.
struct ClsHeaderX31::Out {
  explicit Out(ClsHeaderX31& packet) : list(packet.strAusgabe), text(packet.strVerline) {}
  Binary::TextWriter list;
  Binary::TextWriter text;
};

// ---- Header ---------------------------------------------------------------------

void ClsHeaderX31::DecodeGFI(OctetBuffer& strLine) {
  bFlagA = false;
  strAusgabe.clear();
  strVerline.clear();
  Out out(*this);
  const std::string& direction = State().glob_strDirection;
  out.list.Put(Binary::X31HeaderLine(direction));
  out.list.CrLf();
  out.text.Put({direction, " X.31 "});

  int gfi = 0;
  if (!Binary::TakeOctet(strLine, gfi)) return;
  // The packet type identifier, looked at without taking it; a packet of one
  // or two octets has none and reads as a data packet that is no restart.
  const int type = Binary::OctetAt(strLine, 1);
  const bool aBit = type >= 0 && (type & 0x01) != 0;
  const bool restart = type == 251 || type == 255;

  intQBit = static_cast<std::int16_t>((gfi >> 7) & 0x01);
  const std::string_view bitLabel = aBit ? "A-Bit" : "Q-Bit";
  if (aBit && intQBit == 1) bFlagA = true;
  Field(out.list, gfi, true, "80", bitLabel, {": ", BitText(intQBit)});
  out.text.Put({bitLabel, ":", BitText(intQBit)});

  intDBit = static_cast<std::int16_t>((gfi >> 6) & 0x01);
  Field(out.list, gfi, false, "40", "D-Bit", {": ", BitText(intDBit)});
  out.text.Put({" D-Bit:", BitText(intDBit)});

  intModulo = static_cast<std::int16_t>((gfi >> 4) & 0x03);
  if (intModulo == 1) {
    out.list.Put(' ');
    out.list.Column(gfi, "30", false, kColumnWidth);
    out.list.PaddedKeyName(kKeyModulo, kLabelWidth);
    out.list.Put(": ");
    out.list.PaddedKeyName(kKeyModulo8, kLabelWidth);
    out.list.CrLf();
    out.text.Put({" ", KeyShort(out.text, kKeyModulo8)});
  } else if (intModulo == 2) {
    out.list.Put(' ');
    out.list.Column(gfi, "30", false, kColumnWidth);
    out.list.PaddedKeyName(kKeyModulo, kLabelWidth);
    out.list.Put(": ");
    out.list.PaddedKeyName(kKeyModulo128, kLabelWidth);
    out.list.Put({": ", Binary::HexDecPart(intModulo)});
    out.list.CrLf();
    out.text.Put({" ", KeyShort(out.text, kKeyModulo128)});
  } else {
    // No numbering format: the columns alone.
    out.list.Put(' ');
    out.list.Column(gfi, "30", false, kColumnWidth);
    out.list.CrLf();
  }

  intLCGN = static_cast<std::int16_t>(gfi & 0x0F);
  out.text.Put({" LCGN:", Binary::DecimalPart(intLCGN)});

  int lcn = 0;
  if (restart) {
    // Restart packets address no logical channel.
    Field(out.list, gfi, false, "0F", "Spare", {});
    if (!Binary::TakeOctet(strLine, lcn)) return;
    Field(out.list, lcn, true, "FF", "Spare", {});
    return;
  }
  KeyField(out.list, gfi, false, "0F", kKeyLcgn, {": ", Binary::HexDecPart(intLCGN)});
  if (!Binary::TakeOctet(strLine, lcn)) return;
  intLCN = static_cast<std::int16_t>(lcn);
  out.text.Put({" LCN:", Binary::DecimalPart(intLCN)});
  KeyField(out.list, lcn, true, "FF", kKeyLcn, {": ", Binary::HexDecPart(intLCN)});
}

OctetBuffer ClsHeaderX31::DecodeNotDecoded(OctetBuffer& strLine,
                                           const std::function<void(std::string_view)>& handOut) {
  // With `handOut`, a piece of this many octets' lines at a time: the listing
  // stays in a few kilobytes of storage, used again for every piece.
  constexpr int kPiece = 256;
  if (!handOut) {
    // The listing gets its storage once, room for the longest line for every
    // octet, instead of doubling its way up: on a long frame the doubling
    // held the old and the new copy at once, most of the decode's memory.
    static const std::size_t kLongestLine = [] {
      std::string line;
      Binary::TextWriter w(line);
      Field(w, 0xFF, true, "FF", "Not decoded", {": ", Binary::HexDecPart(std::int16_t{0xFF})});
      return w.Flushed().size();
    }();
    strAusgabe.reserve(strAusgabe.size() + strLine.size() * kLongestLine);
  }
  Binary::TextWriter list(strAusgabe);
  int octet = 0;
  int listed = 0;
  while (Binary::TakeOctet(strLine, octet)) {
    Field(list, octet, true, "FF", "Not decoded",
          {": ", Binary::HexDecPart(static_cast<std::int16_t>(octet))});
    if (handOut && ++listed == kPiece && !strLine.empty()) {
      handOut(list.Flushed());
      strAusgabe.clear();
      listed = 0;
    }
  }
  return {};
}

// ---- Packet types -------------------------------------------------------------

OctetBuffer ClsHeaderX31::DecodeDatenPacket(OctetBuffer& strLine) {
  {
    Out out(*this);
    DatenPacket(strLine, out);
  }
  return strLine;
}

void ClsHeaderX31::DatenPacket(OctetBuffer& strLine, Out& out) {
  int type = 0;
  if (!Binary::TakeOctet(strLine, type)) return;
  intPacketType = static_cast<std::int16_t>(type);
  const bool fromDte = State().glob_intDirection == 1;

  if ((type & 0x01) == 0) {
    out.text.Put({" ", KeyName(out.text, kKeyDataPacket)});
    SendeEmpfMore(type, strLine, out);
    Data(strLine, out);
  } else if (const int key = KindKey(type, fromDte); key != 0) {
    const std::string_view name = KeyName(out.list, key);
    out.text.Put({" ", name});
    KeyField(out.list, type, true, "FF", kKeyPacketType, {": ", name});
    int octet = 0;
    switch (type) {
      case 11:
      case 15:
        if (Address(strLine, out)) {
          Facility(strLine, out);
          UserData(strLine, out);
        }
        break;
      case 19:
        if (Binary::TakeOctet(strLine, octet)) {
          intClearingCause = static_cast<std::int16_t>(octet);
          Cause(octet, kKeyClearingCause, true, !fromDte, out);
        }
        if (Binary::TakeOctet(strLine, octet)) {
          intDiagnostics = static_cast<std::int16_t>(octet);
          Diagnostics(out);
        }
        if (Address(strLine, out)) Facility(strLine, out);
        break;
      case 23:
        if (!fromDte && Address(strLine, out)) Facility(strLine, out);
        break;
      case 27:
        if (Binary::TakeOctet(strLine, octet)) {
          intResettingCause = static_cast<std::int16_t>(octet);
          Cause(octet, kKeyResettingCause, false, !fromDte, out);
          if (Binary::TakeOctet(strLine, octet)) {
            intDiagnostics = static_cast<std::int16_t>(octet);
            Diagnostics(out);
          }
        }
        break;
      case 35:
        Data(strLine, out);
        break;
      case 241:
        if (Binary::TakeOctet(strLine, octet)) {
          intDiagnostics = static_cast<std::int16_t>(octet);
          Diagnostics(out);
        }
        while (Binary::TakeOctet(strLine, octet))
          Field(out.list, octet, true, "FF", "Diagnostic explanation",
                {": ", Binary::HexDecPart(static_cast<std::int16_t>(octet))});
        break;
      case 251:
        if (!Binary::TakeOctet(strLine, octet)) return;
        intRestartCause = static_cast<std::int16_t>(octet);
        if (const RestartCause* cause = FindRestartCause(octet)) {
          KeyField(out.list, octet, true, "FF", kKeyRestartCause, {": ", cause->text});
          out.text.Put({"[", KeyName(out.text, kKeyRestartCause), cause->token});
        } else {
          // A cause without a name: its hex and nothing else.
          out.list.Put(' ');
          out.list.Padded(Binary::HexBytePart(octet), 5);
          out.list.Blanks(12);
          out.list.CrLf();
        }
        if (Binary::TakeOctet(strLine, octet)) {
          intDiagnostics = static_cast<std::int16_t>(octet);
          Diagnostics(out);
        }
        break;
      default:  // 31, 39, 255: nothing after the packet type
        break;
    }
  } else {
    switch (type & 0x0F) {
      case 1:
        ReceiveReady(type, fromDte ? kKeyDteReceiveReady : kKeyDceReceiveReady, strLine, out);
        break;
      case 5:
        ReceiveReady(type, fromDte ? kKeyDteReceiveNotReady : kKeyDceReceiveNotReady, strLine, out);
        break;
      case 9:
        out.text.Put({" ", KeyName(out.text, kKeyReject)});
        KeyField(out.list, type, true, "FF", kKeyPacketType, {": ", KeyName(out.list, kKeyReject)});
        break;
      default:  // registration and unassigned identifiers: not named
        break;
    }
  }

  if (!strLine.empty()) {
    // What the kind's fields left is shown as user data and stays in the
    // buffer.
    OctetBuffer rest = strLine;
    UserData(rest, out);
  }
}

// Clearing or resetting cause: bit 8 set means the DTE originated it.
void ClsHeaderX31::Cause(int octet, int labelKey, bool clear, bool fromDce, Out& out) {
  std::string_view value;
  std::string_view name;
  if ((octet & 0x80) != 0) {
    value = clear && fromDce ? "DTE-Orginated" : "DTE orginated";
    name = "DTE-Orginated";
  } else {
    const std::int16_t cause = static_cast<std::int16_t>(octet);
    const tabrix::ClsItemList* row =
        clear ? tabrix::FindClearingCauseRow(cause) : tabrix::FindResettingCauseRow(cause);
    value = Binary::NameView(row);
    // A clear request names the cause in full; a clear indication and the
    // reset packets by its short.
    name = clear && !fromDce ? Binary::NameView(row) : Binary::ShortView(row);
  }
  KeyField(out.list, octet, true, "FF", labelKey, {": ", value});
  out.text.Put({"[", KeyName(out.text, labelKey), "(", name, ")]"});
}

void ClsHeaderX31::ReceiveReady(int type, int nameKey, OctetBuffer& strLine, Out& out) {
  const std::string_view name = KeyName(out.list, nameKey);
  out.text.Put({" ", name});
  if (intModulo == 1) {
    intEmpfangsFolgeNr = static_cast<std::int16_t>((type >> 5) & 0x07);
    KeyField(out.list, type, true, "E0", kKeyReceiveNumber,
             {": ", Binary::HexDecPart(intEmpfangsFolgeNr)});
    KeyField(out.list, type, false, "0F", kKeyPacketType, {": ", name});
    out.text.Put(
        {" ", KeyName(out.text, kKeyReceiveNumber), ":", Binary::DecimalPart(intEmpfangsFolgeNr)});
  } else if (intModulo == 2) {
    KeyField(out.list, type, true, "FF", kKeyPacketType, {": ", name});
    int octet = 0;
    if (!Binary::TakeOctet(strLine, octet)) return;
    intEmpfangsFolgeNr = static_cast<std::int16_t>((octet >> 1) & 0x7F);
    KeyField(out.list, octet, true, "FE", kKeyReceiveNumber,
             {": ", Binary::HexDecPart(intEmpfangsFolgeNr)});
    Field(out.list, octet, false, "01", "Spare", {": "});
    out.text.Put(
        {" ", KeyName(out.text, kKeyReceiveNumber), ":", Binary::DecimalPart(intEmpfangsFolgeNr)});
  }
}

OctetBuffer ClsHeaderX31::DecodeSendeEmpfMore(std::int16_t intPacketType, OctetBuffer& strLine) {
  {
    Out out(*this);
    SendeEmpfMore(intPacketType & 0xFF, strLine, out);
  }
  return strLine;
}

void ClsHeaderX31::SendeEmpfMore(int type, OctetBuffer& strLine, Out& out) {
  if (intModulo == 1) {
    intEmpfangsFolgeNr = static_cast<std::int16_t>((type >> 5) & 0x07);
    KeyField(out.list, type, true, "E0", kKeyReceiveNumber,
             {": ", Binary::HexDecPart(intEmpfangsFolgeNr)});
    out.text.Put(
        {" ", KeyShort(out.text, kKeyReceiveNumber), ":", Binary::DecimalPart(intEmpfangsFolgeNr)});
    intMoreDataBit = static_cast<std::int16_t>((type >> 4) & 0x01);
    KeyField(out.list, type, false, "10", kKeyMoreData, {": ", BitText(intMoreDataBit)});
    out.text.Put({" ", KeyShort(out.text, kKeyMoreData), ":", BitText(intMoreDataBit)});
    intSendeFolgeNr = static_cast<std::int16_t>((type >> 1) & 0x07);
    KeyField(out.list, type, false, "0E", kKeySendNumber,
             {": ", Binary::HexDecPart(intSendeFolgeNr)});
    out.text.Put(
        {" ", KeyShort(out.text, kKeySendNumber), ":", Binary::DecimalPart(intSendeFolgeNr)});
    KeyField(out.list, type, false, "01", kKeyPacketType,
             {": ", KeyName(out.list, kKeyDataPacket)});
  } else if (intModulo == 2) {
    intSendeFolgeNr = static_cast<std::int16_t>((type >> 1) & 0x7F);
    KeyField(out.list, type, true, "FE", kKeySendNumber,
             {": ", Binary::HexDecPart(intSendeFolgeNr)});
    out.text.Put(
        {" ", KeyShort(out.text, kKeySendNumber), ":", Binary::DecimalPart(intSendeFolgeNr)});
    KeyField(out.list, type, false, "01", kKeyPacketType,
             {": ", KeyName(out.list, kKeyDataPacket)});
    int octet = 0;
    if (!Binary::TakeOctet(strLine, octet)) return;
    intEmpfangsFolgeNr = static_cast<std::int16_t>((octet >> 1) & 0x7F);
    KeyField(out.list, octet, true, "FE", kKeyReceiveNumber,
             {": ", Binary::HexDecPart(intEmpfangsFolgeNr)});
    out.text.Put(
        {" ", KeyShort(out.text, kKeyReceiveNumber), ":", Binary::DecimalPart(intEmpfangsFolgeNr)});
    intMoreDataBit = static_cast<std::int16_t>(octet & 0x01);
    KeyField(out.list, octet, false, "01", kKeyMoreData, {": ", BitText(intMoreDataBit)});
  } else {
    // Without a numbering format the packet's octets are not shown.
    strLine = OctetBuffer();
  }
}

OctetBuffer ClsHeaderX31::DecodeData(OctetBuffer& strLine) {
  Out out(*this);
  Data(strLine, out);
  return {};
}

void ClsHeaderX31::Data(OctetBuffer& strLine, Out& out) {
  if (strLine.empty()) return;
  out.text.Put(" Data[...");
  int octet = 0;
  while (Binary::TakeOctet(strLine, octet))
    Field(out.list, octet, true, "FF", "Data",
          {": ", DataChar(octet), " (", Binary::HexDigitsPart(octet), ")"});
  out.text.Put(']');
}

OctetBuffer ClsHeaderX31::DecodeUserData(OctetBuffer& strLine) {
  Out out(*this);
  UserData(strLine, out);
  return {};
}

void ClsHeaderX31::UserData(OctetBuffer& strLine, Out& out) {
  if (strLine.empty()) return;
  out.text.Put(" UserData[...");
  int octet = 0;
  while (Binary::TakeOctet(strLine, octet)) {
    out.list.Put(' ');
    out.list.Column(octet, "FF", true, kColumnWidth);
    out.list.Padded("UserData", kLabelWidth);
    out.list.Put(": ");
    out.list.Padded(Binary::HexDecPart(static_cast<std::int16_t>(octet)), 12);
    out.list.Put({" (", DataChar(octet), ")"});
    out.list.CrLf();
  }
  out.text.Put(']');
}

// ---- Diagnostics ----------------------------------------------------------------

void ClsHeaderX31::DecodeDiagnostics() {
  Out out(*this);
  Diagnostics(out);
}

void ClsHeaderX31::Diagnostics(Out& out) {
  const int code = intDiagnostics;
  const int group = (code >> 4) & 0x0F;
  out.text.Put({" ", KeyShort(out.text, kKeyDiagnosticCode)});
  const tabrix::ClsItemList* row = nullptr;
  if (group <= 5 || group == 7) row = tabrix::FindDiagnosticsRow(intDiagnostics);
  if (!IsFallback(row)) {
    KeyField(out.list, code, true, "FF", kKeyDiagnosticCode, {": ", row->strName});
    out.text.Put({"[", row->strShort, "]"});
    return;
  }
  const DiagnosticGroup& g = kDiagnosticGroups[group < 8 ? group : 8];
  KeyField(out.list, code, true, "FF", kKeyDiagnosticCode, {g.text});
  out.text.Put(g.token);
}

// ---- Addresses ------------------------------------------------------------------

OctetBuffer ClsHeaderX31::DecodeAddress(OctetBuffer& strLine) {
  bool complete;
  {
    Out out(*this);
    complete = Address(strLine, out);
  }
  if (!complete) return {};
  return strLine;
}

// False when the buffer was empty or ran out inside the address block; a cut
// block ends the packet without an address token, as the listing ends where
// the octets did.
bool ClsHeaderX31::Address(OctetBuffer& strLine, Out& out) {
  if (strLine.empty()) return false;
  std::string called;
  std::string calling;
  std::string spare;  // the pending semi-octet
  int octet = 0;

  if (intQBit == 0) {
    // One octet holds both lengths.
    Binary::TakeOctet(strLine, octet);
    intCallAddrLng = static_cast<std::int16_t>(octet >> 4);
    intCalledAddrLng = static_cast<std::int16_t>(octet & 0x0F);
    KeyField(out.list, octet, true, "F0", kKeyCallingAddrLen,
             {": ", Binary::DecimalPart(intCallAddrLng), " digits"});
    KeyField(out.list, octet, false, "F", kKeyCalledAddrLen,
             {": ", Binary::DecimalPart(intCalledAddrLng), " digits"});
    if (!Digits(intCalledAddrLng, kKeyCalledAddrNumber, strLine, called, spare, out) ||
        !Digits(intCallAddrLng, kKeyCallingAddrNumber, strLine, calling, spare, out))
      return false;
    if (!spare.empty()) Field(out.list, DigitValue(spare), false, "F", "Spare", {": "});
  } else if (bFlagA) {
    // A length octet per address; each address begins with its type of
    // address and numbering plan semi-octets, which its length counts.
    if (!Binary::TakeOctet(strLine, octet)) return false;
    intCalledAddrLng = static_cast<std::int16_t>(octet);
    KeyField(out.list, octet, true, "FF", kKeyCalledAddrLen,
             {": ", Binary::DecimalPart(intCalledAddrLng), " digits"});
    if (!Binary::TakeOctet(strLine, octet)) return false;
    intCallAddrLng = static_cast<std::int16_t>(octet);
    KeyField(out.list, octet, true, "FF", kKeyCallingAddrLen,
             {": ", Binary::DecimalPart(intCallAddrLng), " digits"});
    if (intCalledAddrLng > 0) {
      if (!Binary::TakeOctet(strLine, octet)) return false;
      AddressType(octet, true, "F0", octet >> 4, out);
      NumberingPlan(octet, false, "0F", octet & 0x0F, out);
      if (!Digits(intCalledAddrLng - 2, kKeyCalledAddrNumber, strLine, called, spare, out))
        return false;
    }
    if (intCallAddrLng > 0) {
      if (!spare.empty()) {
        // The called address ended in the middle of an octet: its other half
        // is the calling address's type of address.
        const int type = DigitValue(spare);
        spare.clear();
        AddressType(type, true, "F", type, out);
        if (!Binary::TakeOctet(strLine, octet)) return false;
        NumberingPlan(octet, true, "F0", octet >> 4, out);
        spare = std::string(Digit(octet));
      } else {
        if (!Binary::TakeOctet(strLine, octet)) return false;
        AddressType(octet, true, "F0", octet >> 4, out);
        NumberingPlan(octet, false, "0F", octet & 0x0F, out);
      }
      if (!Digits(intCallAddrLng - 2, kKeyCallingAddrNumber, strLine, calling, spare, out))
        return false;
    }
    // A semi-octet left after the calling address is not listed here.
  }

  out.text.Put({" ", calling.empty() ? std::string_view(".....") : std::string_view(calling), "->",
                called.empty() ? std::string_view(".....") : std::string_view(called)});
  return true;
}

void ClsHeaderX31::AddressType(int octet, bool showHex, std::string_view mask, int value,
                               Out& out) {
  const tabrix::ClsItemList* row = tabrix::FindTypeOfAddressRow(static_cast<std::int16_t>(value));
  strTOA = Binary::NameOf(row);
  strByteTOA = Binary::BitPattern(octet, mask);
  KeyField(out.list, octet, showHex, mask, kKeyTypeOfAddress, {": ", strTOA});
}

void ClsHeaderX31::NumberingPlan(int octet, bool showHex, std::string_view mask, int value,
                                 Out& out) {
  const tabrix::ClsItemList* row =
      tabrix::FindNumberingPlanIdSubfieldRow(static_cast<std::int16_t>(value));
  strNPI = Binary::NameOf(row);
  strByteNPI = Binary::BitPattern(octet, mask);
  KeyField(out.list, octet, showHex, mask, kKeyNumberingPlan, {": ", strNPI});
}

OctetBuffer ClsHeaderX31::GetAddress(std::int16_t intLen, std::int16_t intKey, OctetBuffer& strLine,
                                     std::string& strVerAddress, std::string& strSpare) {
  bool complete;
  {
    Out out(*this);
    complete = Digits(intLen, intKey, strLine, strVerAddress, strSpare, out);
  }
  if (!complete) return {};
  return strLine;
}

bool ClsHeaderX31::Digits(int count, int key, OctetBuffer& strLine, std::string& address,
                          std::string& spare, Out& out) {
  if (!spare.empty() && count > 0) {
    // The semi-octet left over from the address before.
    const int value = DigitValue(spare);
    const std::string_view digit = Digit(value);
    KeyField(out.list, value, false, "F", key, {": ", digit});
    address += digit;
    spare.clear();
    --count;
  }
  int octet = 0;
  while (count > 0) {
    if (!Binary::TakeOctet(strLine, octet)) return false;
    const std::string_view high = Digit(octet >> 4);
    KeyField(out.list, octet, true, "F0", key, {": ", high});
    address += high;
    if (count == 1) {
      spare = std::string(Digit(octet));
      return true;
    }
    const std::string_view low = Digit(octet);
    KeyField(out.list, octet, false, "F", key, {": ", low});
    address += low;
    count -= 2;
  }
  spare.clear();
  return true;
}

// ---- Facilities -----------------------------------------------------------------

OctetBuffer ClsHeaderX31::DecodeFacility(OctetBuffer& strLine) {
  if (strLine.empty()) return {};
  {
    Out out(*this);
    Facility(strLine, out);
  }
  return strLine;
}

void ClsHeaderX31::Facility(OctetBuffer& strLine, Out& out) {
  int length = 0;
  if (!Binary::TakeOctet(strLine, length)) return;
  intFacilityLng = static_cast<std::int16_t>(length);
  KeyField(out.list, length, true, "FF", kKeyFacilityLength,
           {": ", Binary::HexDecPart(intFacilityLng)});
  if (length > 0) out.text.Put(" Facility[");

  // Octets at a code position are facility codes; the class of a code (bits
  // 8-7) gives the number of its parameter octets, so a parameter is never
  // read as a code. Nothing is taken beyond the facility length.
  int count = length;
  int remembered = 0;
  const auto take = [&](int& octet) {
    if (count <= 0 || !Binary::TakeOctet(strLine, octet)) return false;
    --count;
    return true;
  };
  // A parameter not decoded on its own: labelled by the last known code.
  const auto parameter = [&](int octet) {
    const std::string_view label =
        Binary::ShortView(tabrix::FindFacilitiesRow(static_cast<std::int16_t>(remembered)));
    Field(out.list, octet, true, "FF", label, {});
    out.text.Put({" ", label});
  };

  int code = 0;
  while (take(code)) {
    const tabrix::ClsItemList* row = tabrix::FindFacilitiesRow(static_cast<std::int16_t>(code));
    const bool known = !IsFallback(row);
    if (known) {
      Field(out.list, code, true, "FF", "Facility", {": ", row->strName});
      out.text.Put({" ", row->strShort});
      remembered = code;
    } else {
      parameter(code);
    }

    int octet = 0;
    if (known && code == kFacilityThroughput) {
      if (!take(octet)) continue;
      // Bits 8-5: data sent from the called DTE; bits 4-1: from the calling DTE.
      intThroughClassCldDTE = static_cast<std::int16_t>(octet >> 4);
      intThroughClassClgDTE = static_cast<std::int16_t>(octet & 0x0F);
      const std::string_view label = row->strShort;
      const std::string_view called =
          Binary::NameView(tabrix::FindThroughputClassFacilityRow(intThroughClassCldDTE));
      Field(out.list, octet, true, "F0", label,
            {": ", KeyName(out.list, kKeyCalledDte), " = ", called});
      const std::string_view calling =
          Binary::NameView(tabrix::FindThroughputClassFacilityRow(intThroughClassClgDTE));
      Field(out.list, octet, false, "0F", label,
            {": ", KeyName(out.list, kKeyCallingDte), " = ", calling});
      out.text.Put({"(", KeyShort(out.text, kKeyCallingDte), "=", calling, ")"});
      out.text.Put({"(", KeyShort(out.text, kKeyCalledDte), "=", called, ")"});
    } else if (known && code == kFacilityPacketSize) {
      // The first octet for data from the called DTE, the second from the
      // calling DTE.
      for (const int key : {kKeyCalledDte, kKeyCallingDte}) {
        if (!take(octet)) break;
        const tabrix::ClsItemList* size =
            tabrix::FindPacketSizeRow(static_cast<std::int16_t>(octet & 0x0F));
        Field(out.list, octet, true, "FF", row->strName,
              {": ", KeyName(out.list, key), " = ", Binary::NameView(size)});
        out.text.Put({"(", KeyShort(out.text, key), "=", Binary::ShortView(size), ")"});
      }
    } else {
      int parameters = ParameterCount(code);
      if (parameters < 0) {
        if (!take(parameters)) break;
        parameter(parameters);
      }
      for (; parameters > 0 && take(octet); --parameters) parameter(octet);
    }
  }
  if (length > 0) out.text.Put(']');
}

}  // namespace orvin
