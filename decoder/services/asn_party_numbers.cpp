// Party numbers, addresses and subaddresses inside supplementary-service
// arguments. Until their decoding is in place, each member reads nothing and
// returns 0.

#include "services/cls_facility_ie.h"

namespace orvin {

std::int16_t ClsFacilityIE::DecodeNumberScreened(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                                 std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAddressScreened(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAsnAddress(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                             std::int16_t /*nTag*/, std::string& /*strTextOut*/,
                                             std::int16_t /*nArgument*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodePartyNumber(OctetBuffer& /*strIe*/, std::string& /*strBinOut*/,
                                              std::int16_t& /*nVal*/, std::int16_t /*nTag*/,
                                              std::string& /*strTextOut*/,
                                              std::int16_t /*nArgument*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAsnServedUserNr(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::int16_t /*nArgument*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAsnPrivatePartyNumber(OctetBuffer& /*strIe*/,
                                                        std::string& /*strBinOut*/,
                                                        std::string& /*strTextOut*/,
                                                        std::int16_t /*nArgument*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeAsnPublicPartyNumber(OctetBuffer& /*strIe*/,
                                                       std::string& /*strBinOut*/,
                                                       std::string& /*strTextOut*/,
                                                       std::int16_t /*nArgument*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodePartySubaddress(OctetBuffer& /*strIe*/,
                                                  std::string& /*strBinOut*/,
                                                  std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeUserSpecifiedSubaddress(OctetBuffer& /*strIe*/,
                                                          std::string& /*strBinOut*/,
                                                          std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeServedUserNumberList(OctetBuffer& /*strIe*/,
                                                       std::string& /*strBinOut*/,
                                                       std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodeNumberDigits(OctetBuffer& /*strIe*/, std::int16_t& /*nVal*/,
                                               std::string& /*strBinOut*/,
                                               std::string& /*strTextOut*/,
                                               std::int16_t /*nArgument*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodePresentedNumberUnscreened(OctetBuffer& /*strIe*/,
                                                            std::string& /*strBinOut*/,
                                                            std::int16_t /*nArgument*/,
                                                            std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodePresentedNumberScreened(OctetBuffer& /*strIe*/,
                                                          std::string& /*strBinOut*/,
                                                          std::int16_t /*nArgument*/,
                                                          std::string& /*strTextOut*/) {
  return 0;
}

std::int16_t ClsFacilityIE::DecodePresentedAddressScreened(OctetBuffer& /*strIe*/,
                                                           std::string& /*strBinOut*/,
                                                           std::string& /*strTextOut*/) {
  return 0;
}

}  // namespace orvin
