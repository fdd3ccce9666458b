#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

struct ResultStorage;  // lends string storage from one result to the next

// The LAPD address field (two octets) at the front of a D-channel frame: SAPI,
// command/response and TEI. Whether a frame is a command depends on the frame
// direction of the module state. Clients may create one themselves.
class clsAdress {
  friend struct ResultStorage;

 public:
  std::int16_t m_intTEI = 0;   // bits 8-2 of the second octet
  std::int16_t m_intCR = 0;    // bit 2 of the first octet
  std::int16_t m_intSapi = 0;  // bits 8-3 of the first octet
  std::string m_strTextOut;    // summary part: "cmd sapi=00 tei=40"
  std::string m_strBinOut;     // listing part: layer-2 header line and five field lines

  // After a -1 from Decode: replaces the listing by the layer-2 header line,
  // the error text and every octet of the frame as "(not decoded)".
  void ErrorHandler();

  // Takes the two address octets off the frame. 0 on success; -1 when fewer
  // than two octets are there (nothing is taken then).
  std::int16_t Decode(OctetBuffer& strLine);

 private:
  OctetBuffer m_savedLine;
  std::string m_errorText;
};

}  // namespace orvin
