#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoder of the Facility information element (0x1C): the protocol
// profile and the ROSE components of supplementary services. The element
// framing creates one per Facility element; the supplementary-service
// argument decoders also use one shared instance of the module state
// (glob_objFacilityIE, dropped at every frame) for their tag, length and
// number reading.
class ClsFacilityIE : public IeDecoder {
 public:
  std::int16_t intServiceDiscriminator = 0;  // protocol profile: bits 5-1 of octet 3
  std::int16_t intComponent = 0;             // last component tag number: bits 5-1

  // strTextOut holds exactly "fac" at the call. Appends "{", the component
  // tokens and, after trailing blanks are removed, "} ". Returns -1 for empty
  // contents (nothing appended) or an unreadable component tag, 0 when a
  // component tag number is not 1 to 4, else the last component's result.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
