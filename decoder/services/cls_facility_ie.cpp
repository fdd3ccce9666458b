// The Facility element decoder. Until the ROSE component decoding is in
// place, the protocol profile is read and the components are left unlisted.

#include "services/cls_facility_ie.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x1C, ClsFacilityIE);

std::int16_t ClsFacilityIE::Decode(OctetBuffer& strIe, std::string& /*strBinOut*/,
                                   std::string& strTextOut) {
  int profile = 0;
  if (!Binary::TakeOctet(strIe, profile)) return -1;
  intServiceDiscriminator = static_cast<std::int16_t>(profile & 0x1F);
  strTextOut += "{";
  while (!strTextOut.empty() && strTextOut.back() == ' ') strTextOut.pop_back();
  strTextOut += "} ";
  return 0;
}

}  // namespace orvin
