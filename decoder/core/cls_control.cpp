/*
 * Decodes the LAPD control field. Dekode clears the layer-2 summary fragments held in the shared
 * module state, takes the first control octet and uses its two low bits to choose the I, S or U
 * decoder. Each decoder takes its further octets, sets the public fields, writes its listing lines
 * to m_strBinOut and fills its fragments. Only on success does Dekode join the non-empty fragments
 * into m_strTextOut; on failure Fail keeps the text and ErrorHandler later turns m_savedLine into
 * an error dump. A U octet of type 0x03 on SAPI 63 also carries a TEI-management message, so
 * m_intSapi must be set before Dekode.
 */
#include "core/cls_control.h"

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyFrameGroup = 19;
constexpr int kKeyFrameType = 21;
constexpr int kKeyNR = 23;
constexpr int kKeyNS = 25;
constexpr int kKeyPoll = 26;
constexpr int kKeyFinal = 27;
constexpr int kKeyTeiMgm = 29;
constexpr int kKeyRi = 31;
constexpr int kKeyMsgType = 33;
constexpr int kKeyAi = 35;
constexpr int kKeyPollFinal = 220;
constexpr int kKeyEBit = 221;

// The fragments live in module state shared by the decoders, so a fragment set here stays until
// the next Dekode clears all of them.
std::string& Fragment(L2Fragment which) {
  return State().glob_strL2Summary[which];
}

// A fragment "<short of key>=" followed by the parts, written in one piece.
void SetKeyFragment(L2Fragment which, int keyId, Binary::TextParts parts) {
  std::string& fragment = Fragment(which);
  // Clearing first makes each call replace the fragment rather than extend it.
  fragment.clear();
  Binary::TextWriter text(fragment);
  text.Put(Binary::ShortView(Binary::KeyRowNow(keyId)));
  text.Put('=');
  text.Put(parts);
}

// Unlike the other fragments, the frame group gets a fixed label rather than the short text of a
// key.
void SetFrameGroupFragment(int group) {
  std::string& fragment = Fragment(kL2FrameGroup);
  fragment.clear();
  Binary::TextWriter text(fragment);
  text.Put("frmGrp=");
  text.Put(Binary::ShortView(tabrix::FindFrmGrpRow(static_cast<std::int16_t>(group))));
}

void SetFrameTypeFragment(int frameType) {
  SetKeyFragment(kL2FrameType, kKeyFrameType,
                 {Binary::ShortView(tabrix::FindFrmTypRow(static_cast<std::int16_t>(frameType)))});
}

// The value text of a single bit: any nonzero value reads as 1.
std::string_view BitText(int bit) {
  return bit ? std::string_view(": 1") : std::string_view(": 0");
}

// U frame types by control octet without the P/F bit, with the key that names
// their P/F bit (poll for commands, final for responses).
struct UFrame {
  int type;
  int pfKey;
};
// Bit 0x10, the P/F bit, is masked out before matching, so both forms of a frame match one row;
// e.g. c1 = 0x13 gives 0x03, the first row, with the poll key. Returns false when no row matches.
bool ClassifyUFrame(int c1, UFrame& out) {
  static constexpr UFrame kFrames[] = {{0x03, kKeyPoll},  {0x0F, kKeyFinal}, {0x43, kKeyPoll},
                                       {0x63, kKeyFinal}, {0x6F, kKeyPoll},  {0x87, kKeyFinal},
                                       {0xAF, kKeyFinal}};
  for (const UFrame& f : kFrames)
    if ((c1 & ~0x10) == f.type) {
      out = f;
      return true;
    }
  return false;
}

// Direction of each TEI-management message, written after its name.
std::string_view TeiMessageSuffix(int mt) {
  using namespace std::string_view_literals;
  switch (mt) {
    case 1:
    case 7:
      return " (user to network)"sv;
    case 4:
      return " (network to user) "sv;
    case 5:
      return " (user to network) "sv;
    default:
      return " (network to user)"sv;
  }
}

}  // namespace

// The dump starts at m_savedLine, which Dekode stores before taking the first octet, so the first
// control octet is listed too.
void ClsControl::ErrorHandler() {
  m_strBinOut = Binary::ErrorDump(m_errorText, m_savedLine);
}

// Keeps the text, ended by CR LF, for ErrorHandler; -1 is the failure value that every decoder
// returns through Dekode.
std::int16_t ClsControl::Fail(const char* text) {
  m_errorText = std::string(text) + kCrLf;
  return -1;
}

std::int16_t ClsControl::Dekode(OctetBuffer& strLine, const std::string& /*strLayer*/) {
  // Every fragment is cleared first, so nothing from the previous frame reaches this summary, even
  // when this decode fails.
  for (auto& fragment : State().glob_strL2Summary) fragment.clear();
  if (strLine.empty()) return Fail("decoding error:[2.0] control field too short ");
  m_savedLine = strLine;
  int c1 = 0;
  Binary::TakeOctet(strLine, c1);

  m_strBinOut.reserve(512);
  std::int16_t result;
  // Bits 1-0 choose the format: 01 is S, 11 is U, and any value with bit 0 clear is I; e.g. 0x0A
  // gives I, 0x01 gives S and 0x7F gives U.
  if ((c1 & 0x03) == 0x01)
    result = DecodeSFrame(c1, strLine);
  else if ((c1 & 0x03) == 0x03)
    result = DecodeUFrame(c1, strLine);
  else
    result = DecodeIFrame(c1, strLine);

  // On failure m_strTextOut is left as it was; only a decoded frame rebuilds it.
  if (result != -1) {
    m_strTextOut.clear();
    m_strTextOut.reserve(64);
    Binary::TextWriter text(m_strTextOut);
    // The fragments are joined in index order, not in the order the decoders set them, each
    // followed by one blank.
    for (const auto& fragment : State().glob_strL2Summary)
      if (!fragment.empty()) {
        text.Put(fragment);
        text.Put(' ');
      }
  }
  return result;
}

// Bit 0 of the second octet is P/F. A set bit is named final on a TE->NT line and poll on an
// NT->TE line; with any other direction the fragment stays empty. The returned text is always ":
// 0" or ": 1".
std::string_view ClsControl::PollFinalOfSecondOctet(int c2) {
  m_intPF = static_cast<std::int16_t>(c2 & 0x01);
  if (m_intPF) {
    const std::string& direction = State().glob_strDirection;
    if (IsText(direction, "TE->NT")) {
      Fragment(kL2PollFinal).clear();
      Binary::AppendKeyShort(Fragment(kL2PollFinal), kKeyFinal);
    } else if (IsText(direction, "NT->TE")) {
      Fragment(kL2PollFinal).clear();
      Binary::AppendKeyShort(Fragment(kL2PollFinal), kKeyPoll);
    }
  }
  return BitText(m_intPF);
}

std::int16_t ClsControl::DecodeSFrame(int c1, OctetBuffer& strLine) {
  // An S frame needs its second octet; this check comes before the type check.
  if (strLine.empty()) return Fail("decoding error:[2.1] s-frame too short ");
  SetFrameGroupFragment(1);
  m_intFrameFormat = 1;
  // Only these three first octets are accepted; the group fragment set above stays, but no summary
  // is built after a failure.
  if (c1 != 0x01 && c1 != 0x05 && c1 != 0x09)
    return Fail("decoding error:[2.2] unexpected s-frame type ");
  m_intFrameTyp = static_cast<std::int16_t>(c1);
  int c2 = 0;
  Binary::TakeOctet(strLine, c2);
  // N(R) is the top seven bits; e.g. c2 = 0x0B gives N(R) 5 and P/F 1.
  m_intNr = static_cast<std::int16_t>(c2 >> 1);
  SetKeyFragment(kL2NR, kKeyNR, {Binary::HexBytePart(m_intNr)});
  const std::string_view pf = PollFinalOfSecondOctet(c2);

  {
    Binary::TextWriter lines(m_strBinOut);
    lines.Layer2Field(c1, true, "FC", kKeyFrameType,
                      {": ", Binary::NameView(tabrix::FindFrmTypRow(m_intFrameTyp))});
    lines.Layer2Field(c1, false, "03", kKeyFrameGroup,
                      {": ", Binary::NameView(tabrix::FindFrmGrpRow(1))});
    lines.Layer2Field(c2, true, "FE", kKeyNR, {": ", Binary::HexDecPart(m_intNr)});
    lines.Layer2Field(c2, false, "01", kKeyPollFinal, {pf});
  }
  SetFrameTypeFragment(m_intFrameTyp);
  return 1;
}

std::int16_t ClsControl::DecodeIFrame(int c1, OctetBuffer& strLine) {
  if (strLine.empty()) return Fail("decoding error:[2.7] i-frame too short ");
  SetFrameGroupFragment(0);
  m_intFrameFormat = 0;
  // Bit 0 of c1 is clear on this path, so the shift drops only that bit; e.g. c1 = 0x0A gives N(S)
  // 5.
  m_intNS = static_cast<std::int16_t>(c1 >> 1);
  SetKeyFragment(kL2NS, kKeyNS, {Binary::HexBytePart(m_intNS)});
  int c2 = 0;
  Binary::TakeOctet(strLine, c2);
  const std::string_view pf = PollFinalOfSecondOctet(c2);
  m_intNr = static_cast<std::int16_t>(c2 >> 1);
  SetKeyFragment(kL2NR, kKeyNR, {Binary::HexBytePart(m_intNr)});
  m_intFrameTyp = 0;

  {
    Binary::TextWriter lines(m_strBinOut);
    lines.Layer2Field(c1, true, "FE", kKeyNS, {": ", Binary::HexDecPart(m_intNS)});
    // Bit 0 of c1 is always 0 on this path, so passing 0 lists the same bit.
    lines.Layer2Field(0, false, "01", kKeyFrameGroup,
                      {": ", Binary::NameView(tabrix::FindFrmGrpRow(0))});
    lines.Layer2Field(c2, true, "FE", kKeyNR, {": ", Binary::HexDecPart(m_intNr)});
    lines.Layer2Field(c2, false, "01", kKeyPollFinal, {pf});
  }
  SetFrameTypeFragment(0);
  return 0;
}

std::int16_t ClsControl::DecodeUFrame(int c1, OctetBuffer& strLine) {
  // A U frame is a single octet, so no length check comes before classifying it.
  SetFrameGroupFragment(3);
  m_intFrameFormat = 3;
  UFrame frame{};
  if (!ClassifyUFrame(c1, frame)) return Fail("decoding error:[2.6] unexpected u-frame type ");
  m_intFrameTyp = static_cast<std::int16_t>(frame.type);
  m_intPF = static_cast<std::int16_t>((c1 >> 4) & 0x01);
  if (m_intPF) {
    Fragment(kL2PollFinal).clear();
    Binary::AppendKeyShort(Fragment(kL2PollFinal), frame.pfKey);
  }
  SetFrameTypeFragment(m_intFrameTyp);

  // The frame's own lines, listed only when the frame decodes.
  const auto frameLines = [this, c1, &frame](Binary::TextWriter& lines) {
    lines.Layer2Field(c1, true, "EC", kKeyFrameType,
                      {": ", Binary::NameView(tabrix::FindFrmTypRow(m_intFrameTyp))});
    lines.Layer2Field(c1, false, "10", frame.pfKey, {BitText(m_intPF)});
    lines.Layer2Field(c1, false, "03", kKeyFrameGroup,
                      {": ", Binary::NameView(tabrix::FindFrmGrpRow(3))});
  };
  // Only type 0x03 on SAPI 63 carries a TEI-management message; every other U frame lists its
  // three lines and leaves the rest of the buffer to the caller.
  if (m_intFrameTyp != 0x03 || m_intSapi != 63) {
    Binary::TextWriter lines(m_strBinOut);
    frameLines(lines);
    return 3;
  }

  // TEI management: entity, Ri (two octets), message type, Ai.
  if (strLine.size() != 5)
    return Fail("decoding error:[2.3] incorrect tei-management field length ");
  // The exact-length check above ensures each TakeOctet below has an octet to take.
  int entity = 0;
  Binary::TakeOctet(strLine, entity);
  if (entity != 0x0F) return Fail("decoding error:[2.4] tei-management entity (0x0f) expected ");
  m_intTeiID = 15;
  Fragment(kL2TeiManagement).clear();
  Binary::AppendKeyShort(Fragment(kL2TeiManagement), kKeyTeiMgm);

  int ri1 = 0;
  int ri2 = 0;
  Binary::TakeOctet(strLine, ri1);
  // Ri is read high octet first; e.g. ri1 = 0x12 and ri2 = 0x34 give m_lngRefNr1 4608, m_lngRefNr2
  // 52 and Ri 4660.
  m_lngRefNr1 = ri1 * 256;
  Binary::TakeOctet(strLine, ri2);
  m_lngRefNr2 = ri2;
  m_lngRefNr = ri1 * 256 + ri2;
  SetKeyFragment(kL2Ri, kKeyRi, {Binary::HexBytePart(ri1), Binary::HexBytePart(ri2)});

  int mt = 0;
  Binary::TakeOctet(strLine, mt);
  m_intL2MsgTyp = static_cast<std::int16_t>(mt);
  const auto* messageRow = tabrix::FindL2MsgTypRow(m_intL2MsgTyp);
  // The message-type fragment is set before the range check, but a failure still skips the summary
  // join.
  SetKeyFragment(kL2MessageType, kKeyMsgType, {Binary::ShortView(messageRow)});
  if (mt < 1 || mt > 7) return Fail("decoding error:[2.5] unexpected tei-management message ");

  int aiOctet = 0;
  Binary::TakeOctet(strLine, aiOctet);
  // Ai is the top seven bits and E is bit 0; e.g. 0xFF gives Ai 127 and E 1.
  m_intActionIndicator = static_cast<std::int16_t>(aiOctet >> 1);
  m_intE = static_cast<std::int16_t>(aiOctet & 0x01);
  SetKeyFragment(kL2Ai, kKeyAi, {Binary::HexBytePart(m_intActionIndicator)});

  // The frame's own lines come first, then one line for each of the five management octets; the
  // second Ri line has no value text.
  Binary::TextWriter lines(m_strBinOut);
  frameLines(lines);
  lines.Layer2Field(entity, true, "FF", kKeyTeiMgm, {": ", Binary::HexDecPart(15)});
  lines.Layer2Field(ri1, true, "FF", kKeyRi, {": ", Binary::HexDecLongPart(m_lngRefNr)});
  lines.Layer2Field(ri2, true, "FF", kKeyRi, {});
  lines.Layer2Field(mt, true, "FF", kKeyMsgType,
                    {": ", Binary::NameView(messageRow), TeiMessageSuffix(mt)});
  // The Ai bit column shows the seven bits of Ai, then the E bit as "-".
  lines.Layer2Field(aiOctet, true, "FE", kKeyAi,
                    {": ", Binary::HexDecPart(m_intActionIndicator), " (",
                     Binary::TeiActionIndicatorText(mt, m_intActionIndicator), ")"});
  lines.Layer2Field(aiOctet, false, "01", kKeyEBit, {BitText(m_intE)});
  return 3;
}

}  // namespace orvin
