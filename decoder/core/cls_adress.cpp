/*
 * Decodes the two-octet LAPD address field into SAPI, C/R and TEI, and builds two texts from it: a
 * layer-2 listing of a header line and five field lines, and a one-line summary. Decode copies the
 * frame first, so that ErrorHandler, called after a -1, can replace the listing with an error dump
 * of those octets.
 */
#include "core/cls_adress.h"

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {
std::string_view ExtensionText(int octet) {
  using namespace std::string_view_literals;
  // Bit 1 of an address octet is the extension bit. When it is set, the address ends with this
  // octet.
  return (octet & 0x01) ? "no extension"sv : "with extension"sv;
}
}  // namespace

void clsAdress::ErrorHandler() {
  m_strBinOut = Binary::LayerHeaderLine("L2", State().glob_strDirection) + kCrLf +
                Binary::ErrorDump(m_errorText, m_savedLine);
}

std::int16_t clsAdress::Decode(OctetBuffer& strLine) {
  m_savedLine = strLine;
  if (strLine.size() < 2) {
    // m_savedLine already holds the short frame here, so ErrorHandler can dump it.
    m_errorText = std::string("decoding error:[1.0] adress field too short ") + kCrLf;
    return -1;
  }
  const std::string& direction = State().glob_strDirection;
  int a1 = 0;
  int a2 = 0;
  Binary::TakeOctet(strLine, a1);
  Binary::TakeOctet(strLine, a2);

  // Example: a1 = 0x02 and a2 = 0x81 give C/R 1, SAPI 0 and TEI 64. With "TE->NT" this is a
  // response, because (C/R == 0) is false and the direction test is true. With "NT->TE" both tests
  // are false, so it is a command.
  m_intCR = static_cast<std::int16_t>((a1 >> 1) & 0x01);
  // A terminal sends commands with C/R 0, the network with C/R 1.
  const bool command = (m_intCR == 0) == IsText(direction, "TE->NT");
  m_intSapi = static_cast<std::int16_t>((a1 >> 2) & 0x3F);
  m_intTEI = static_cast<std::int16_t>((a2 >> 1) & 0x7F);

  std::string& out = m_strBinOut;
  out.clear();
  out.reserve(512);
  {
    Binary::TextWriter lines(out);
    lines.LayerHeaderLine("L2", direction);
    const auto* sapiRow = tabrix::FindSAPIRow(m_intSapi);
    lines.Layer2Field(a1, true, "FC", 15,
                      {": ", Binary::NameView(sapiRow), " ", Binary::HexDecPart(m_intSapi)});
    lines.Layer2Field(a1, false, "2", 13,
                      {command ? std::string_view(": Command") : std::string_view(": Response")});
    lines.Layer2Field(a1, false, "1", 11, {": ", ExtensionText(a1)});
    lines.Layer2Field(a2, true, "FE", 17, {": ", Binary::HexDecPart(m_intTEI)});
    lines.Layer2Field(a2, false, "1", 11, {": ", ExtensionText(a2)});
  }

  m_strTextOut.clear();
  m_strTextOut.reserve(64);
  Binary::TextWriter text(m_strTextOut);
  // The summary's key names come from key numbers 14 and 17. It reads like "cmd sapi=00 tei=40".
  text.Put(command ? std::string_view("cmd ") : std::string_view("rsp "));
  text.KeyName(14);
  text.Put('=');
  text.HexByte(m_intSapi);
  text.Put(' ');
  text.KeyShort(17);
  text.Put('=');
  text.HexByte(m_intTEI);
  text.Flush();
  return 0;
}

}  // namespace orvin
