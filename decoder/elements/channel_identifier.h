#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoder of the channel identification element (0x18), basic and primary
// rate. Fields are octets masked and left in place; those the contents do not
// reach keep 0.
class ClsChannelIdentifier : public IeDecoder {
 public:
  std::int16_t m_intChannelSelection = 0;             // octet 3 AND 0x03; read by the terminal
  std::int16_t m_intInterfaceIdentifierPresent = 0;   // octet 3 AND 0x40: 64 explicitly identified
  std::int16_t m_intInterfaceTyp = 0;                 // octet 3 AND 0x20: 32 primary rate
  std::int16_t m_intChannelIndicator = 0;             // octet 3 AND 0x04: 4 the D channel
  std::int16_t m_intPreferredExclusive = 0;           // octet 3 AND 0x08: 8 exclusive
  std::int16_t m_intCodingstandard = 0;               // octet 3.2 AND 0x60
  std::int16_t m_intNumberMap = 0;                    // octet 3.2 AND 0x10: 16 slot map
  std::int16_t m_intChannelTypMap = 0;                // octet 3.2 AND 0x0F
  std::int16_t m_intUnit = 0;                         // octet 3.2 AND 0x0F
  std::int16_t m_intInformationChannelSelection = 0;  // octet 3 AND 0x03, primary rate only
  std::int16_t m_intSlotNumber = 0;                   // octet 3.3 AND 0x7F

  // strTextOut arrives holding "chi"; a basic interface appends
  // "[ics=1(b1)] ", a primary-rate one "[slotNr=1] " once octet 3.3 is read.
  // Returns 0 when done, 1 for empty contents or a primary-rate element that
  // ends before octet 3.2 or 3.3. An explicitly identified interface ends
  // after octet 3: its interface identifier stays in strIe.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
