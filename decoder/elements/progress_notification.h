#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoders of four small elements: progress indicator (0x1E),
// notification indicator (0x27), call state (0x14) and network-specific
// facilities (0x20). Numeric fields are octets masked and left in place;
// fields the contents do not reach keep 0. None of them returns -1.

class ClsProgressIndicator : public IeDecoder {
 public:
  std::int16_t m_intCodingStand = 0;          // octet 3 AND 0x60
  std::int16_t m_intLocation = 0;             // octet 3 AND 0x0F
  std::int16_t m_intProgressDescription = 0;  // octet 4 AND 0x7F; read by the terminal

  // strTextOut arrives holding "progInd"; appends "[pd=8] " (decimal).
  // Returns 0, 1 for empty contents, 2 when octet 4 is missing.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

class ClsNotificationIndicator : public IeDecoder {
 public:
  std::int16_t m_intND = 0;  // octet 3 AND 0x7F; read by the terminal

  // strTextOut arrives holding "notInd"; appends "[nd=0(userSuspended)] ".
  // Returns 0; 1 for empty contents and for a description the table does not
  // know, which is then set in m_intND but not listed.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

class ClsCallState : public IeDecoder {
 public:
  std::int16_t m_intCodingStand = 0;  // octet 3 AND 0xC0
  std::int16_t m_intUserState = 0;    // octet 3 AND 0x3F

  // strTextOut arrives holding "callState"; appends "[csv=A] ". The state is
  // named as a user state (U) in frames "TE->NT", else as a network state
  // (N). Returns 0, 1 for empty contents.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

class ClsNSFacilities : public IeDecoder {
 public:
  std::string m_strNetworkIdentification;          // octets after 3.1 less the last two
  std::int16_t m_intNetworkIdent = 0;              // octet 3.1 AND 0x70
  std::int16_t m_intNetworkPlan = 0;               // octet 3.1 AND 0x0F
  std::int16_t m_intNetworkIdentFacilitySpec = 0;  // the facility specification octet

  // strTextOut arrives holding "nsf" and gets one blank, no tag. Returns 0; 1 for empty contents, 2
  // when octet 3.1 or the facility specification is missing, i when the i-th network identification
  // character is missing. A network identification length of 0 ends the element after its length
  // line; what follows stays in strIe.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
