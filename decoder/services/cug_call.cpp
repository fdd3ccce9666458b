// The closed user group call: whether outgoing access is requested and,
// optionally, the index of the group the call belongs to.

#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyArgument = 150;
constexpr int kKeyOutgoingAccess = 316;
constexpr int kKeyCugIndex = 317;

}  // namespace

std::int16_t ClsFacilityIE::DecodeCUGCall(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeCUGCall(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeCUGCall(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut) {
  std::int16_t value = 0;
  if (DecodeTag(strIe, value, out, kKeyArgument) == -1) return -1;
  if (DecodeLengthFormat(strIe, value, out) == -1) return -1;

  // The outgoing-access flag: one octet whatever its length says.
  if (DecodeTag(strIe, value, out, kKeyOutgoingAccess) == -1) return -1;
  if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
  int flag = 0;
  if (!Binary::TakeOctet(strIe, flag)) return -1;
  const bool requested = flag != 0;
  out.ElementKeyField(flag, "FF", true, kKeyOutgoingAccess,
                      {TextIf(requested, ": requested", ": not requested")});
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyOutgoingAccess);
  strTextOut += requested ? "=requested]" : "=notRequested]";
  if (strIe.empty()) return 0;

  // The index: two octets, high first, whatever its length says.
  if (DecodeTag(strIe, value, out, kKeyCugIndex) == -1) return -1;
  if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
  int high = 0;
  int low = 0;
  if (!Binary::TakeOctet(strIe, high) || !Binary::TakeOctet(strIe, low)) return -1;
  // 0..65535: an index of 0x8000 or more is shown as the positive number it is.
  intCUGIndex = high * 256 + low;
  out.ElementKeyField(high, "FF", true, kKeyCugIndex, {": ", Binary::HexDecLongPart(intCUGIndex)});
  out.ElementField(low, "FF", true, "(CGUIndex)", {});
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyCugIndex);
  Binary::AppendParts(strTextOut, {"=", Binary::HexDigitsPart(intCUGIndex), "]"});
  return 0;
}

}  // namespace orvin
