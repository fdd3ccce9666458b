// The diversion operations and their fields. Until their decoding is in
// place, each member reads nothing and returns 0.

#include "services/cls_facility_ie.h"

namespace orvin {

std::int16_t ClsFacilityIE::DecodeAsnProcedure(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                               std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAsnBasicService(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeIntResultList(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                                std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeActivationDiversion(OctetBuffer& /*strIe*/,
                                                      std::string& /*strBinOut*/,
                                                      std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeInterrogationDiversion(OctetBuffer& /*strIe*/,
                                                         std::string& /*strBinOut*/,
                                                         std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeActivationStatusNotificationDiversion(
    OctetBuffer& /*strIe*/, std::string& /*strBinOut*/, std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDeactivationStatusNotificationDiversion(
    OctetBuffer& /*strIe*/, std::string& /*strBinOut*/, std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDeactivationDiversion(OctetBuffer& /*strIe*/,
                                                        std::string& /*strBinOut*/,
                                                        std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDiversionInformation(OctetBuffer& /*strIe*/,
                                                       std::string& /*strBinOut*/,
                                                       std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeCallDeflection(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                                 std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDiversionReason(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation2(OctetBuffer& /*strIe*/,
                                                           std::string& /*strBinOut*/,
                                                           std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation1(OctetBuffer& /*strIe*/,
                                                           std::string& /*strBinOut*/,
                                                           std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeSubscriptionOption(OctetBuffer& /*strIe*/,
                                                     std::string& /*strBinOut*/,
                                                     std::string& /*strTextOut*/) {
  return 0;
}

}  // namespace orvin
