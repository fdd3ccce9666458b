#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoder of the low-layer compatibility element (0x7C). Also used by the
// Facility decoder for embedded low-layer compatibilities. Fields are octets
// masked and left in place; those the contents do not reach keep 0.
class ClsLowLayerCompatibility : public IeDecoder {
 public:
  std::int16_t m_intITC = 0;                 // octet 3 AND 0x1F
  std::int16_t m_intCodingStand = 0;         // octet 3 AND 0x60
  std::int16_t m_intTransferMode = 0;        // octet 4 AND 0x60
  std::int16_t m_intTransferRate = 0;        // octet 4 AND 0x1F
  std::int16_t m_intLayerID = 0;             // octet 5 AND 0x60
  std::int16_t m_intUserInfoLayer1 = 0;      // octet 5 AND 0x1F when it identifies layer 1
  std::int16_t m_intUserInfoLayer2 = 0;      // octet 5 AND 0x1F when it identifies layer 2
  std::int16_t m_intUserInfoLayer3 = 0;      // layer-3 octet AND 0x1F
  std::int16_t m_intSynchAsynchronData = 0;  // never set: no octet 5a is read
  std::int16_t m_intNegotiation = 0;         // octet 3a AND 0x40
  std::int16_t m_intUserRate = 0;            // never set

  // strTextOut arrives holding "llc"; "[itc=8] " is appended once octet 3 is
  // read. Returns 0 after the layer-3 octet; 1 for empty contents, 2 when
  // octet 3a or 4 is missing, 3 when octet 5 is missing, 4 when the layer-3
  // octet is missing. Never -1.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// The decoder of the high-layer compatibility element (0x7D). Also used by the
// Facility decoder for embedded high-layer compatibilities.
class ClsHighLayerCompatibility : public IeDecoder {
 public:
  std::int16_t m_intHLCI = 0;            // octet 4 AND 0x7F, then octet 4a AND 0x7F if read
  std::int16_t m_intCodingstandard = 0;  // octet 3 AND 0x60
  std::int16_t m_intInterpretation = 0;  // octet 3 AND 0x1C
  std::int16_t m_intPresentation = 0;    // octet 3 AND 0x01

  // strTextOut arrives holding "hlc"; "[hlci=1] " (octet 4's value) is
  // appended once octet 4 is read. Returns 0 when done; 1 for empty contents,
  // 2 when octet 4 is missing, 3 when octet 4a is due but missing. Never -1.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
