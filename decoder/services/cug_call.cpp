// The closed user group call. Until its decoding is in place, the member
// reads nothing and returns 0.

#include "services/cls_facility_ie.h"

namespace orvin {

std::int16_t ClsFacilityIE::DecodeCUGCall(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                          std::string& /*strTextOut*/) {
  return 0;
}

}  // namespace orvin
