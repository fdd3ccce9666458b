#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoder of the cause element (0x08). Fields are octets masked and left
// in place; those the contents do not reach keep 0.
class ClsCause : public IeDecoder {
 public:
  std::int16_t m_intCodingStand = 0;     // octet 3 AND 0x60
  std::int16_t m_intCauseValue = 0;      // octet 4 AND 0x7F; read by the terminal
  std::int16_t m_intLocation = 0;        // octet 3 AND 0x0F
  std::int16_t m_intRecommendation = 0;  // octet 3a AND 0x7F, when present
  std::int16_t m_intCauseClass = 0;      // octet 4 AND 0x70

  // strTextOut arrives holding "cause"; "[cv=10(normCallClear)!] " is
  // appended once octet 4 is read. Every octet after octet 4 is listed as a
  // diagnostic. Returns 0 when octet 4 was decoded; 1 for empty contents, 2
  // when the contents end after octet 3, 3 when they end after octet 3a.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
