// The closed user group call: whether outgoing access is requested and,
// optionally, the index of the group the call belongs to.

#include "services/asn_reading.h"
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

  // The outgoing-access flag, a BOOLEAN.
  int flag = 0;
  if (!asn::ReadBoolean(*this, strIe, out, kKeyOutgoingAccess, flag)) return -1;
  const bool requested = flag != 0;
  out.ElementKeyField(flag, "FF", true, kKeyOutgoingAccess,
                      {TextIf(requested, ": requested", ": not requested")});
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyOutgoingAccess);
  strTextOut += requested ? "=requested]" : "=notRequested]";
  if (strIe.empty()) return 0;

  // The index, an INTEGER as long as its length says.
  asn::Integer index;
  if (!asn::ReadInteger(*this, strIe, out, kKeyCugIndex, index)) return -1;
  intCUGIndex = index.value;
  out.ElementKeyField(index.First(), "FF", true, kKeyCugIndex,
                      {": ", Binary::HexDecLongPart(intCUGIndex)});
  asn::FollowingOctetLines(out, index, "CGUIndex");
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyCugIndex);
  Binary::AppendParts(strTextOut, {"=", Binary::HexDigitsPart(intCUGIndex), "]"});
  return 0;
}

}  // namespace orvin
