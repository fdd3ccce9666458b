/*
 * Decodes the three subaddress elements through one shared helper that reads octet 3 and the
 * information into a SubaddressValues. Each class's Decode then copies the values it keeps into
 * its own fields. Each Decode builds a TextWriter over the binary output and passes it, with the
 * summary string, to the helper, whose result it returns unchanged.
 */
#include "elements/subaddresses.h"

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeySubaddressInformation = 70;
constexpr int kKeyOddEvenIndicator = 71;
constexpr int kKeyTypeOfSubaddress = 72;

// Values from one subaddress. They stay 0 and empty when octet 3 is missing, and the callers copy
// them anyway, so a result of 1 resets the kept fields.
struct SubaddressValues {
  std::int16_t type = 0;
  std::int16_t oddEven = 0;
  std::string information;
};

std::int16_t DecodeSubaddress(OctetBuffer& strIe, Binary::TextWriter& strBinOut,
                              std::string& strTextOut, SubaddressValues& values) {
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Example: octet 3 = 0xA8 gives type 0x20 and oddEven 0x08. Both table rows are looked up by
  // these masked values.
  values.type = static_cast<std::int16_t>(octet & 0x70);
  values.oddEven = static_cast<std::int16_t>(octet & 0x08);
  // Bit 8 is listed but not acted on: the information always follows octet 3.
  ie_lines::Extension(octet, strBinOut);
  ie_lines::RowField(octet, "70", kKeyTypeOfSubaddress, tabrix::FindTypeOfSubARow(values.type),
                     strBinOut);
  ie_lines::RowField(octet, "08", kKeyOddEvenIndicator, tabrix::FindOddEvenRow(values.oddEven),
                     strBinOut);
  ie_lines::Spare(octet, "07", strBinOut);

  // The information is copied before the loop below takes its octets, because the loop leaves the
  // buffer empty. With no information the summary becomes "[ia5=] " and no character lines follow.
  values.information = strIe;
  strTextOut += "[ia5=";
  Binary::AppendOctetsAsText(strTextOut, values.information);
  strTextOut += "] ";
  // The label is looked up once and reused for every character line.
  const std::string_view label = Binary::NameView(tabrix::FindKeyRow(kKeySubaddressInformation));
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", label, {": ", Binary::OctetCharPart(octet)}, strBinOut, true);
  return 0;
}

}  // namespace

std::int16_t ClsCalledPartySubaddress::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  SubaddressValues values;
  const std::int16_t result = DecodeSubaddress(strIe, out, strTextOut, values);
  m_strCalledPartySubAdress = values.information;
  m_intTypSubAddress = values.type;
  m_intOddEven = values.oddEven;
  return result;
}

std::int16_t ClsCallingPartySubaddress::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  SubaddressValues values;
  const std::int16_t result = DecodeSubaddress(strIe, out, strTextOut, values);
  strCallingPartySubAdress = values.information;
  return result;
}

std::int16_t ClsConnectedSubaddress::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  SubaddressValues values;
  const std::int16_t result = DecodeSubaddress(strIe, out, strTextOut, values);
  m_intTypeSubaddress = values.type;
  m_intOddEven = values.oddEven;
  m_strConnectedSubA = values.information;
  return result;
}

ORVIN_REGISTER_IE_DECODER(0x71, ClsCalledPartySubaddress);
ORVIN_REGISTER_IE_DECODER(0x6D, ClsCallingPartySubaddress);
ORVIN_REGISTER_IE_DECODER(0x4D, ClsConnectedSubaddress);

}  // namespace orvin
