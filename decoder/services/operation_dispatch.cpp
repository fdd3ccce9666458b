// Local operation values of invokes and return results, listed and named by
// the operation table, and the hand-over to the decoder of each operation's
// argument or result; the Q.931 elements embedded in an argument.

#include "service/table_slot.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyOperationValue = 262;

// Reads a local operation value after its INTEGER tag: the length, then one
// octet whatever the length says (a second octet stays for the argument).
bool ReadOperationValue(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                        int& value) {
  std::int16_t length = 0;
  if (facility.DecodeLengthFormat(strIe, length, out) == -1) return false;
  return Binary::TakeOctet(strIe, value);
}

// The operation's line: its value with name and number.
void ListOperationValue(int value, const tabrix::ClsItemList* operation, Binary::TextWriter& out) {
  out.ElementKeyField(
      value, "FF", true, kKeyOperationValue,
      {": ", Binary::NameView(operation), Binary::HexDecPart(static_cast<std::int16_t>(value))});
}

}  // namespace

std::int16_t ClsFacilityIE::DecodeOperation(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeOperation(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperation(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  int value = 0;
  if (!ReadOperationValue(*this, strIe, out, value)) return -1;
  const tabrix::ClsItemList* operation = tabrix::FindOperationRow(static_cast<std::int16_t>(value));
  ListOperationValue(value, operation, out);
  Binary::AppendParts(strTextOut, {",opNr=", Binary::HexDigitsPart(value), "(",
                                   Binary::ShortView(operation), ") "});
  intOperation = static_cast<std::int16_t>(value);
  return DispatchOperation(value, strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperationReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeOperationReturnResult(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperationReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                                        std::string& strTextOut) {
  int value = 0;
  if (!ReadOperationValue(*this, strIe, out, value)) return -1;
  intOperationReturnResult = static_cast<std::int16_t>(value);
  const tabrix::ClsItemList* operation = tabrix::FindOperationRow(static_cast<std::int16_t>(value));
  ListOperationValue(value, operation, out);
  Binary::AppendParts(strTextOut, {",opNr=", Binary::HexDigitsPart(value), "(",
                                   Binary::ShortView(operation), ") "});
  DispatchOperationReturnResult(value, strIe, out, strTextOut);
  return 0;
}

// The argument decoders of the local operations. An operation without one
// ends here with 0, its argument left unread in the buffer.
std::int16_t ClsFacilityIE::DispatchOperation(int /*value*/, OctetBuffer& /*strIe*/,
                                              Binary::TextWriter& /*out*/,
                                              std::string& /*strTextOut*/) {
  return 0;
}

// The result decoders of the local operations; their results are not looked
// at. A result without one stays unread in the buffer.
void ClsFacilityIE::DispatchOperationReturnResult(int /*value*/, OctetBuffer& /*strIe*/,
                                                  Binary::TextWriter& /*out*/,
                                                  std::string& /*strTextOut*/) {}

std::int16_t ClsFacilityIE::DecodeQ931Informationselement(OctetBuffer& /*strIe*/,
                                                          std::string& /*strBinOut*/,
                                                          std::string& /*strTextOut*/) {
  return 0;
}

}  // namespace orvin
