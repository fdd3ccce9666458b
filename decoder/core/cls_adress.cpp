#include "core/cls_adress.h"

#include "core/module_state.h"

namespace orvin {

namespace {
const char* ExtensionText(int octet) {
  return (octet & 0x01) ? "no extension" : "with extension";
}
}  // namespace

void clsAdress::ErrorHandler() {
  m_strBinOut = Binary::LayerHeaderLine("L2", State().glob_strDirection) + kCrLf +
                Binary::ErrorDump(m_errorText, m_savedLine);
}

std::int16_t clsAdress::Decode(OctetBuffer& strLine) {
  m_savedLine = strLine;
  if (strLine.size() < 2) {
    m_errorText = std::string("decoding error:[1.0] adress field too short ") + kCrLf;
    return -1;
  }
  const std::string& direction = State().glob_strDirection;
  int a1 = 0;
  int a2 = 0;
  Binary::TakeOctet(strLine, a1);
  Binary::TakeOctet(strLine, a2);

  m_intCR = static_cast<std::int16_t>((a1 >> 1) & 0x01);
  // A terminal sends commands with C/R 0, the network with C/R 1.
  const bool command = (m_intCR == 0) == (direction == "TE->NT");
  m_intSapi = static_cast<std::int16_t>((a1 >> 2) & 0x3F);
  m_intTEI = static_cast<std::int16_t>((a2 >> 1) & 0x7F);

  tabrix::clsInterface& vocab = Vocab();
  const std::string blank;
  m_strBinOut = Binary::LayerHeaderLine("L2", direction) + kCrLf;
  m_strBinOut += Binary::Layer2Line(
      Binary::HexByte(a1), Binary::BitPattern(a1, "FC"), Binary::KeyName(15),
      ": " + Binary::NameOf(vocab.GetSAPI(m_intSapi)) + " " + Binary::HexDecText(m_intSapi));
  m_strBinOut += Binary::Layer2Line(blank, Binary::BitPattern(a1, "2"), Binary::KeyName(13),
                                    command ? ": Command" : ": Response");
  m_strBinOut += Binary::Layer2Line(blank, Binary::BitPattern(a1, "1"), Binary::KeyName(11),
                                    std::string(": ") + ExtensionText(a1));
  m_strBinOut += Binary::Layer2Line(Binary::HexByte(a2), Binary::BitPattern(a2, "FE"),
                                    Binary::KeyName(17), ": " + Binary::HexDecText(m_intTEI));
  m_strBinOut += Binary::Layer2Line(blank, Binary::BitPattern(a2, "1"), Binary::KeyName(11),
                                    std::string(": ") + ExtensionText(a2));

  m_strTextOut = std::string(command ? "cmd" : "rsp") + " " + Binary::KeyName(14) + "=" +
                 Binary::HexByte(m_intSapi) + " " + Binary::KeyShort(17) + "=" +
                 Binary::HexByte(m_intTEI);
  return 0;
}

}  // namespace orvin
