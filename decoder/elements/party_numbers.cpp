#include "elements/party_numbers.h"

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyScreeningIndicator = 68;
constexpr int kKeyPresentationIndicator = 69;
constexpr int kKeyNumberingPlan = 73;
constexpr int kKeyTypeOfNumber = 74;
constexpr int kKeyNumberDigits = 118;
constexpr int kKeyReasonForRedirection = 214;
constexpr int kKeyRedirectingNumber = 215;

constexpr int kMsgFacility = 0x62;
constexpr int kMsgInformation = 0x7B;

// How the four party number elements differ.
struct NumberForm {
  bool hasOctet3a;      // read octet 3a when bit 8 of octet 3 is 0
  bool hasOctet3b;      // read octet 3b when bit 8 of octet 3a is 0
  int digitKey;         // label of the digit lines
  bool hexOnSpareLine;  // a digit's hex text on its "Spare" line, else on its digit line
};

constexpr NumberForm kCalledForm{false, false, kKeyNumberDigits, true};
constexpr NumberForm kCallingForm{true, false, kKeyNumberDigits, false};
constexpr NumberForm kRedirectingForm{true, true, kKeyRedirectingNumber, false};

// What a decode reached; everything it did not reach stays 0 or empty.
struct NumberValues {
  std::int16_t typeOfNumber = 0;
  std::int16_t numberingPlan = 0;
  std::int16_t presentation = 0;
  std::int16_t screening = 0;
  std::int16_t reason = 0;
  std::string digits;
};

const char* ReasonText(int reason) {
  switch (reason) {
    case 0:
      return ": unknown";
    case 1:
      return ": Call forwarding busy ore called DTE busy";
    case 2:
      return ": Call forwarding no reply";
    case 4:
      return ": Call deflection";
    case 9:
      return ": all DTE out of order";
    case 10:
      return ": Call forwarding by the called DTE";
    case 15:
      return ": Call forwarding unconditional or systematic call direction";
    default:
      return ": Decoding error";
  }
}

// Lists octets 3, 3a and 3b as far as the form has them and the contents
// hold them, then the digits. Returns 0 when the digits were reached (then
// the contents are used up), else the number of the missing octet group.
std::int16_t DecodeNumber(const NumberForm& form, OctetBuffer& strIe, Binary::TextWriter& strBinOut,
                          NumberValues& values) {
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  values.typeOfNumber = static_cast<std::int16_t>(octet & 0x70);
  values.numberingPlan = static_cast<std::int16_t>(octet & 0x0F);
  bool more = ie_lines::Extension(octet, strBinOut);
  ie_lines::RowField(octet, "70", kKeyTypeOfNumber, tabrix::FindTypOfNumberRow(values.typeOfNumber),
                     strBinOut);
  ie_lines::RowField(octet, "0F", kKeyNumberingPlan,
                     tabrix::FindNumberingPlanRow(values.numberingPlan), strBinOut);

  if (form.hasOctet3a && more) {
    if (!Binary::TakeOctet(strIe, octet)) return 2;
    values.presentation = static_cast<std::int16_t>(octet & 0x60);
    values.screening = static_cast<std::int16_t>(octet & 0x03);
    more = ie_lines::Extension(octet, strBinOut);
    ie_lines::RowField(octet, "60", kKeyPresentationIndicator,
                       tabrix::FindPresentationIndicatorRow(values.presentation), strBinOut);
    ie_lines::Spare(octet, "1C", strBinOut);
    ie_lines::RowField(octet, "03", kKeyScreeningIndicator,
                       tabrix::FindScreenIndicatorRow(values.screening), strBinOut);

    if (form.hasOctet3b && more) {
      if (!Binary::TakeOctet(strIe, octet)) return 3;
      values.reason = static_cast<std::int16_t>(octet & 0x0F);
      ie_lines::Extension(octet, strBinOut);
      ie_lines::Spare(octet, "70", strBinOut);
      ie_lines::KeyField(octet, "0F", kKeyReasonForRedirection, {ReasonText(values.reason)},
                         strBinOut);
    }
  }

  values.digits = strIe;
  const std::string_view digitLabel = Binary::NameView(tabrix::FindKeyRow(form.digitKey));
  while (Binary::TakeOctet(strIe, octet)) {
    ie_lines::Spare(octet, "80", strBinOut, form.hexOnSpareLine);
    ie_lines::Field(octet, "7F", digitLabel, {": ", Binary::OctetCharPart(octet)}, strBinOut,
                    !form.hexOnSpareLine);
  }
  return 0;
}

// The calling party number and the connected number keep the same fields
// under the same names, but for the digits.
template <class Element>
std::int16_t DecodeCallingForm(Element& element, std::string& digits, OctetBuffer& strIe,
                               Binary::TextWriter& strBinOut) {
  NumberValues values;
  const std::int16_t result = DecodeNumber(kCallingForm, strIe, strBinOut, values);
  element.m_intTypOfNum = values.typeOfNumber;
  element.m_intNumPlan = values.numberingPlan;
  element.m_intPresentInd = values.presentation;
  element.m_intSreenInd = values.screening;
  digits = values.digits;
  return result;
}

// keyword[ia5=digits] and a blank when `tagged`; else the digits alone and a
// blank in place of the whole summary, keyword included.
void WriteDigits(std::string& strTextOut, const std::string& digits, bool tagged) {
  if (tagged) {
    strTextOut += "[ia5=";
    Binary::AppendOctetsAsText(strTextOut, digits);
    strTextOut += "] ";
  } else {
    strTextOut.clear();
    Binary::AppendOctetsAsText(strTextOut, digits);
    strTextOut += ' ';
  }
}

}  // namespace

void ClsCalledPartyNumber::ErrorHandler(std::string& strBinOut) {
  strBinOut = Binary::ErrorDump(m_errorText, m_savedIe);
}

std::int16_t ClsCalledPartyNumber::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  m_savedIe = strIe;
  NumberValues values;
  const std::int16_t result = DecodeNumber(kCalledForm, strIe, out, values);
  m_intTypOfNum = values.typeOfNumber;
  m_intNumPlan = values.numberingPlan;
  m_strCalledPartyNumber = values.digits;
  if (result != 0) return result;

  const int messageType = State().glob_intMsgType;
  WriteDigits(strTextOut, values.digits,
              messageType == kMsgInformation || messageType == kMsgFacility);
  return 0;
}

std::int16_t ClsCallingPartyNumber::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                           std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  const std::int16_t result = DecodeCallingForm(*this, m_strCallingPartyNumber, strIe, out);
  if (result == 0)
    WriteDigits(strTextOut, m_strCallingPartyNumber, State().glob_intMsgType == kMsgInformation);
  return result;
}

std::int16_t ClsConnectedNumber::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  const std::int16_t result = DecodeCallingForm(*this, m_strConnectedPN, strIe, out);
  if (result == 0) WriteDigits(strTextOut, m_strConnectedPN, true);
  return result;
}

std::int16_t ClsRedirectingNumber::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  NumberValues values;
  const std::int16_t result = DecodeNumber(kRedirectingForm, strIe, out, values);
  intTypOfNum = values.typeOfNumber;
  intNumPlan = values.numberingPlan;
  intPresentInd = values.presentation;
  intSreenInd = values.screening;
  intReasonDirection = values.reason;
  strRedirectingNumber = values.digits;
  if (result == 0) WriteDigits(strTextOut, strRedirectingNumber, true);
  return result;
}

ORVIN_REGISTER_IE_DECODER(0x70, ClsCalledPartyNumber);
ORVIN_REGISTER_IE_DECODER(0x6C, ClsCallingPartyNumber);
ORVIN_REGISTER_IE_DECODER(0x4C, ClsConnectedNumber);
ORVIN_REGISTER_IE_DECODER(0x74, ClsRedirectingNumber);
ORVIN_REGISTER_IE_DECODER(0x76, ClsRedirectingNumber);

}  // namespace orvin
