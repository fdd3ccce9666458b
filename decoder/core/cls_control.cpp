#include "core/cls_control.h"

#include "core/module_state.h"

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

std::string& Fragment(L2Fragment which) {
  return State().glob_strL2Summary[which];
}

void SetFrameGroupFragment(int group) {
  Fragment(kL2FrameGroup) = "frmGrp=" + Binary::ShortOf(Vocab().GetFrmGrp(group));
}

void SetFrameTypeFragment(int frameType) {
  Fragment(kL2FrameType) = Binary::KeyShort(kKeyFrameType) + "=" +
                           Binary::ShortOf(Vocab().GetFrmTyp(static_cast<std::int16_t>(frameType)));
}

const char* BitText(int bit) {
  return bit ? ": 1" : ": 0";
}

// U frame types by control octet without the P/F bit, with the key that names
// their P/F bit (poll for commands, final for responses).
struct UFrame {
  int type;
  int pfKey;
};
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
const char* TeiMessageSuffix(int mt) {
  switch (mt) {
    case 1:
    case 7:
      return " (user to network)";
    case 4:
      return " (network to user) ";
    case 5:
      return " (user to network) ";
    default:
      return " (network to user)";
  }
}

}  // namespace

void ClsControl::ErrorHandler() {
  m_strBinOut = Binary::ErrorDump(m_errorText, m_savedLine);
}

std::int16_t ClsControl::Fail(const char* text) {
  m_errorText = std::string(text) + kCrLf;
  return -1;
}

std::int16_t ClsControl::Dekode(OctetBuffer& strLine, const std::string& /*strLayer*/) {
  for (auto& fragment : State().glob_strL2Summary) fragment.clear();
  if (strLine.empty()) return Fail("decoding error:[2.0] control field too short ");
  m_savedLine = strLine;
  int c1 = 0;
  Binary::TakeOctet(strLine, c1);
  const std::string hex = Binary::HexByte(c1);

  std::int16_t result;
  if ((c1 & 0x03) == 0x01)
    result = DecodeSFrame(c1, strLine, hex);
  else if ((c1 & 0x03) == 0x03)
    result = DecodeUFrame(c1, strLine, hex);
  else
    result = DecodeIFrame(c1, strLine, hex);

  if (result != -1) {
    m_strTextOut.clear();
    for (const auto& fragment : State().glob_strL2Summary)
      if (!fragment.empty()) m_strTextOut += fragment + " ";
  }
  return result;
}

std::string ClsControl::PollFinalOfSecondOctet(int c2) {
  m_intPF = static_cast<std::int16_t>(c2 & 0x01);
  if (m_intPF) {
    const std::string& direction = State().glob_strDirection;
    if (direction == "TE->NT")
      Fragment(kL2PollFinal) = Binary::KeyShort(kKeyFinal);
    else if (direction == "NT->TE")
      Fragment(kL2PollFinal) = Binary::KeyShort(kKeyPoll);
  }
  return BitText(m_intPF);
}

std::int16_t ClsControl::DecodeSFrame(int c1, OctetBuffer& strLine, const std::string& hex) {
  if (strLine.empty()) return Fail("decoding error:[2.1] s-frame too short ");
  SetFrameGroupFragment(1);
  m_intFrameFormat = 1;
  if (c1 != 0x01 && c1 != 0x05 && c1 != 0x09)
    return Fail("decoding error:[2.2] unexpected s-frame type ");
  m_intFrameTyp = static_cast<std::int16_t>(c1);
  int c2 = 0;
  Binary::TakeOctet(strLine, c2);
  m_intNr = static_cast<std::int16_t>(c2 >> 1);
  Fragment(kL2NR) = Binary::KeyShort(kKeyNR) + "=" + Binary::HexByte(m_intNr);
  const std::string pf = PollFinalOfSecondOctet(c2);

  tabrix::clsInterface& vocab = Vocab();
  m_strBinOut +=
      Binary::Layer2Line(hex, Binary::BitPattern(c1, "FC"), Binary::KeyName(kKeyFrameType),
                         ": " + Binary::NameOf(vocab.GetFrmTyp(m_intFrameTyp)));
  m_strBinOut +=
      Binary::Layer2Line({}, Binary::BitPattern(c1, "03"), Binary::KeyName(kKeyFrameGroup),
                         ": " + Binary::NameOf(vocab.GetFrmGrp(1)));
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(c2), Binary::BitPattern(c2, "FE"),
                                    Binary::KeyName(kKeyNR), ": " + Binary::HexDecText(m_intNr));
  m_strBinOut +=
      Binary::Layer2Line({}, Binary::BitPattern(c2, "01"), Binary::KeyName(kKeyPollFinal), pf);
  SetFrameTypeFragment(m_intFrameTyp);
  return 1;
}

std::int16_t ClsControl::DecodeIFrame(int c1, OctetBuffer& strLine, const std::string& hex) {
  if (strLine.empty()) return Fail("decoding error:[2.7] i-frame too short ");
  SetFrameGroupFragment(0);
  m_intFrameFormat = 0;
  m_intNS = static_cast<std::int16_t>(c1 >> 1);
  Fragment(kL2NS) = Binary::KeyShort(kKeyNS) + "=" + Binary::HexByte(m_intNS);
  int c2 = 0;
  Binary::TakeOctet(strLine, c2);
  const std::string pf = PollFinalOfSecondOctet(c2);
  m_intNr = static_cast<std::int16_t>(c2 >> 1);
  Fragment(kL2NR) = Binary::KeyShort(kKeyNR) + "=" + Binary::HexByte(m_intNr);
  m_intFrameTyp = 0;

  m_strBinOut += Binary::Layer2Line(hex, Binary::BitPattern(c1, "FE"), Binary::KeyName(kKeyNS),
                                    ": " + Binary::HexDecText(m_intNS));
  m_strBinOut +=
      Binary::Layer2Line({}, Binary::BitPattern(0, "01"), Binary::KeyName(kKeyFrameGroup),
                         ": " + Binary::NameOf(Vocab().GetFrmGrp(0)));
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(c2), Binary::BitPattern(c2, "FE"),
                                    Binary::KeyName(kKeyNR), ": " + Binary::HexDecText(m_intNr));
  m_strBinOut +=
      Binary::Layer2Line({}, Binary::BitPattern(c2, "01"), Binary::KeyName(kKeyPollFinal), pf);
  SetFrameTypeFragment(0);
  return 0;
}

std::int16_t ClsControl::DecodeUFrame(int c1, OctetBuffer& strLine, const std::string& hex) {
  SetFrameGroupFragment(3);
  m_intFrameFormat = 3;
  UFrame frame{};
  if (!ClassifyUFrame(c1, frame)) return Fail("decoding error:[2.6] unexpected u-frame type ");
  m_intFrameTyp = static_cast<std::int16_t>(frame.type);
  m_intPF = static_cast<std::int16_t>((c1 >> 4) & 0x01);
  if (m_intPF) Fragment(kL2PollFinal) = Binary::KeyShort(frame.pfKey);
  SetFrameTypeFragment(m_intFrameTyp);

  tabrix::clsInterface& vocab = Vocab();
  std::string uLines =
      Binary::Layer2Line(hex, Binary::BitPattern(c1, "EC"), Binary::KeyName(kKeyFrameType),
                         ": " + Binary::NameOf(vocab.GetFrmTyp(m_intFrameTyp)));
  uLines += Binary::Layer2Line({}, Binary::BitPattern(c1, "10"), Binary::KeyName(frame.pfKey),
                               BitText(m_intPF));
  uLines += Binary::Layer2Line({}, Binary::BitPattern(c1, "03"), Binary::KeyName(kKeyFrameGroup),
                               ": " + Binary::NameOf(vocab.GetFrmGrp(3)));

  if (m_intFrameTyp != 0x03 || m_intSapi != 63) {
    m_strBinOut += uLines;
    return 3;
  }

  // TEI management: entity, Ri (two octets), message type, Ai.
  if (strLine.size() != 5)
    return Fail("decoding error:[2.3] incorrect tei-management field length ");
  int entity = 0;
  Binary::TakeOctet(strLine, entity);
  if (entity != 0x0F) return Fail("decoding error:[2.4] tei-management entity (0x0f) expected ");
  m_intTeiID = 15;
  Fragment(kL2TeiManagement) = Binary::KeyShort(kKeyTeiMgm);

  int ri1 = 0;
  int ri2 = 0;
  Binary::TakeOctet(strLine, ri1);
  m_lngRefNr1 = ri1 * 256;
  Binary::TakeOctet(strLine, ri2);
  m_lngRefNr2 = ri2;
  m_lngRefNr = ri1 * 256 + ri2;
  Fragment(kL2Ri) = Binary::KeyShort(kKeyRi) + "=" + Binary::HexByte(ri1) + Binary::HexByte(ri2);

  int mt = 0;
  Binary::TakeOctet(strLine, mt);
  m_intL2MsgTyp = static_cast<std::int16_t>(mt);
  Fragment(kL2MessageType) =
      Binary::KeyShort(kKeyMsgType) + "=" + Binary::ShortOf(vocab.GetL2MsgTyp(m_intL2MsgTyp));
  if (mt < 1 || mt > 7) return Fail("decoding error:[2.5] unexpected tei-management message ");
  const std::string mtText =
      ": " + Binary::NameOf(vocab.GetL2MsgTyp(m_intL2MsgTyp)) + TeiMessageSuffix(mt);

  int aiOctet = 0;
  Binary::TakeOctet(strLine, aiOctet);
  m_intActionIndicator = static_cast<std::int16_t>(aiOctet >> 1);
  m_intE = static_cast<std::int16_t>(aiOctet & 0x01);
  Fragment(kL2Ai) = Binary::KeyShort(kKeyAi) + "=" + Binary::HexByte(m_intActionIndicator);

  m_strBinOut += uLines;
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(entity), Binary::BitPattern(entity, "FF"),
                                    Binary::KeyName(kKeyTeiMgm), ": " + Binary::HexDecText(15));
  m_strBinOut +=
      Binary::Layer2Line(Binary::HexByte(ri1), Binary::BitPattern(ri1, "FF"),
                         Binary::KeyName(kKeyRi), ": " + Binary::HexDecTextLong(m_lngRefNr));
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(ri2), Binary::BitPattern(ri2, "FF"),
                                    Binary::KeyName(kKeyRi), {});
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(mt), Binary::BitPattern(mt, "FF"),
                                    Binary::KeyName(kKeyMsgType), mtText);
  // The Ai bit column shows the seven bits of Ai, then the E bit as "-".
  m_strBinOut += Binary::Layer2Line(
      Binary::HexByte(aiOctet), Binary::BitPattern(aiOctet, "FE"), Binary::KeyName(kKeyAi),
      ": " + Binary::HexDecText(m_intActionIndicator) + " (" +
          Binary::TeiActionIndicatorText(mt, m_intActionIndicator) + ")");
  m_strBinOut += Binary::Layer2Line({}, Binary::BitPattern(aiOctet, "01"),
                                    Binary::KeyName(kKeyEBit), BitText(m_intE));
  return 3;
}

}  // namespace orvin
