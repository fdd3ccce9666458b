// The X.31 packet decoder. Until the packet layer decoding is in place, the
// packet header fields are read without listing them and the packet type and
// its fields stay in the buffer.

#include "x31/cls_header_x31.h"

#include "core/module_state.h"

namespace orvin {

std::string ClsHeaderX31::DecodeNotDecoded(OctetBuffer& strLine) {
  int octet = 0;
  while (Binary::TakeOctet(strLine, octet))
    strAusgabe +=
        Binary::Layer2Line(Binary::HexByte(octet), Binary::BitPattern(octet, "FF"), "Not decoded",
                           ": " + Binary::HexDecText(static_cast<std::int16_t>(octet)));
  return {};
}

void ClsHeaderX31::DecodeGFI(OctetBuffer& strLine) {
  const std::string& direction = State().glob_strDirection;
  strAusgabe = Binary::X31HeaderLine(direction) + kCrLf;
  strVerline += direction + " X.31 ";
  int gfi = 0;
  if (!Binary::TakeOctet(strLine, gfi)) return;
  intQBit = static_cast<std::int16_t>((gfi >> 7) & 0x01);
  intDBit = static_cast<std::int16_t>((gfi >> 6) & 0x01);
  intModulo = static_cast<std::int16_t>((gfi >> 4) & 0x03);
  intLCGN = static_cast<std::int16_t>(gfi & 0x0F);
  int lcn = 0;
  if (!Binary::TakeOctet(strLine, lcn)) return;
  intLCN = static_cast<std::int16_t>(lcn);
}

std::string ClsHeaderX31::DecodeDatenPacket(OctetBuffer& strLine) {
  const int type = Binary::OctetAt(strLine, 0);
  if (type >= 0) intPacketType = static_cast<std::int16_t>(type);
  return strLine;
}

}  // namespace orvin
