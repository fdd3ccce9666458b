// The conference operations: conference size, conference identifier and
// party identifier in the arguments of begin, add and split conference and
// of the operations on one party, and in the results of begin and add
// conference.

#include "services/cls_conf.h"

#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyConfSize = 132;
constexpr int kKeyConferenceId = 133;
constexpr int kKeyPartyId = 134;
constexpr int kKeyBeginConf = 237;
constexpr int kKeySplitConf = 238;

constexpr std::int16_t kInvoke = 1;
constexpr std::int16_t kResult = 0;

// Reads a value's tag (named by `key`) and length through the shared
// Facility decoder; false when either cannot be read. `length` gets what
// the length read delivered.
bool ReadHead(OctetBuffer& strIe, Binary::TextWriter& out, int key, std::int16_t& length) {
  ClsFacilityIE& toolbox = FacilityToolbox();
  std::int16_t tag = 0;
  if (toolbox.DecodeTag(strIe, tag, out, static_cast<std::int16_t>(key)) == -1) return false;
  return toolbox.DecodeLengthFormat(strIe, length, out) != -1;
}

// An INTEGER after its head: the head, the value as long as its length
// says and its lines labelled by `key` with the value in decimal. -1 for a
// head that cannot be read, 1 for a value that cannot, else 0 with `value`
// set.
std::int16_t ReadValue(OctetBuffer& strIe, Binary::TextWriter& out, int key, std::int32_t& value) {
  std::int16_t length = 0;
  if (!ReadHead(strIe, out, key, length)) return -1;
  asn::Integer integer;
  if (!asn::TakeInteger(strIe, out, length, integer)) return 1;
  value = integer.value;
  out.ElementKeyField(integer.First(), "FF", true, key, {": ", Binary::DecimalPart(value)});
  asn::FollowingOctetLines(out, integer, key);
  return 0;
}

}  // namespace

std::int16_t ClsConf::DecodeConferenceId(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeConferenceId(strIe, out, strTextOut);
}

std::int16_t ClsConf::DecodeConferenceId(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut) {
  std::int32_t value = 0;
  const std::int16_t result = ReadValue(strIe, out, kKeyConferenceId, value);
  if (result != 0) return result;
  // Hex in the token, as every number of the one-line text, so that the
  // text-trace decoder reads the same identifier back.
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyConferenceId);
  Binary::AppendParts(strTextOut, {"=", Binary::HexDigitsPart(value), "] "});
  return 0;
}

std::int16_t ClsConf::DecodePartyId(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodePartyId(strIe, out, strTextOut);
}

std::int16_t ClsConf::DecodePartyId(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut) {
  std::int32_t value = 0;
  const std::int16_t result = ReadValue(strIe, out, kKeyPartyId, value);
  if (result != 0) return result;
  Binary::AppendParts(strTextOut, {"[partyId=", Binary::HexDigitsPart(value), "]"});
  return 0;
}

std::int16_t ClsConf::DecodeBeginConference(OctetBuffer& strIe, std::string& strBinOut,
                                            std::int16_t nOperation, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeBeginConference(strIe, out, nOperation, strTextOut);
}

std::int16_t ClsConf::DecodeBeginConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::int16_t nOperation, std::string& strTextOut) {
  // The invoke's size is optional; whatever follows in the element (a next
  // component included) is read as its head.
  if (strIe.empty()) return 0;
  if (nOperation == kInvoke) {
    std::int32_t size = 0;
    return ReadValue(strIe, out, kKeyConfSize, size);
  }
  if (nOperation != kResult) return 0;
  std::int16_t length = 0;
  if (!ReadHead(strIe, out, kKeyBeginConf, length)) return -1;
  // A missing value (1) is not passed on: the next read then fails by itself.
  if (DecodeConferenceId(strIe, out, strTextOut) == -1) return -1;
  // The SEQUENCE holds the party identifier only when it is longer than the
  // conference identifier's three octets.
  if (length - 3 < 3) return 0;
  if (DecodePartyId(strIe, out, strTextOut) == -1) return -1;
  return 0;
}

std::int16_t ClsConf::DecodeSplitConference(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeSplitConference(strIe, out, strTextOut);
}

std::int16_t ClsConf::DecodeSplitConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  std::int16_t length = 0;
  if (!ReadHead(strIe, out, kKeySplitConf, length)) return -1;
  if (DecodeConferenceId(strIe, out, strTextOut) == -1) return -1;
  if (DecodePartyId(strIe, out, strTextOut) == -1) return -1;
  return 0;
}

std::int16_t ClsConf::DecodeAddConference(OctetBuffer& strIe, std::string& strBinOut,
                                          std::int16_t nOperation, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAddConference(strIe, out, nOperation, strTextOut);
}

std::int16_t ClsConf::DecodeAddConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::int16_t nOperation, std::string& strTextOut) {
  std::int16_t result = 0;
  if (nOperation == kInvoke)
    result = DecodeConferenceId(strIe, out, strTextOut);
  else if (nOperation == kResult)
    result = DecodePartyId(strIe, out, strTextOut);
  return result == -1 ? -1 : 0;
}

}  // namespace orvin
