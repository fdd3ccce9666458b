// CCBS operations and global errors, identified by object identifiers.
// Until their decoding is in place, each member reads nothing and returns 0.

#include "services/cls_facility_ie.h"

namespace orvin {

std::int16_t ClsFacilityIE::DecodeObjectReturnResult(OctetBuffer& /*strIe*/,
                                                     std::string& /*strBinOut*/,
                                                     std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeObjectOperation(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeObject(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                         std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeGlobalError(OctetBuffer& /*strIe*/, Binary::TextWriter& /*out*/,
                                              std::string& /*strTextOut*/) {
  return 0;
}

}  // namespace orvin
