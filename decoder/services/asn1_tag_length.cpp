// Reading the ASN.1 encoding of the Facility element one identifier octet and
// one length at a time, each listed before its contents are read, and the
// shared Facility decoder through which the argument decoder classes reach
// these readers.

#include <string>
#include <string_view>

#include "core/module_state.h"
#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyTagClass = 252;
constexpr int kKeyTagForm = 253;
constexpr int kKeyTagCode = 254;
constexpr int kKeyFormatLength = 255;

constexpr int kKeyServedUserNr = 91;
constexpr int kKeyQ931InfElement = 104;
constexpr int kKeyArgument = 150;
constexpr int kKeyProblem = 158;
constexpr int kKeyErrorValue = 226;
constexpr int kKeyCugIndex = 317;

// Context-specific tags whose line names the key itself.
bool NamedContextKey(int key) {
  switch (key) {
    case 110:
    case 111:
    case 129:
    case 130:
    case 142:
    case 160:
    case 161:
    case 227:
    case 229:
    case 231:
    case 232:
    case 233:
    case 234:
      return true;
    default:
      return false;
  }
}

// Context-specific tags whose line names an ENUMERATED of the key.
bool EnumeratedContextKey(int key) {
  return key == 128 || key == 131 || key == 156 || key == 316;
}

bool IsFallback(const tabrix::ClsItemList* row) {
  return row == nullptr || tabrix::IsFallbackKey(row->strShort);
}

// After a stop in the element, a reader reads nothing: it empties its
// buffer, so that every loop over one ends however it treats the -1.
bool Stopped(OctetBuffer& strIe) {
  if (!State().facilityStopped) return false;
  strIe.remove_prefix(strIe.size());
  return true;
}

// The next `count` octets as one number, high octet first, without sign;
// false when one is missing.
bool TakeUnsigned(OctetBuffer& strIe, int count, std::uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    int octet = 0;
    if (!Binary::TakeOctet(strIe, octet)) return false;
    value = (value << 8) | static_cast<std::uint32_t>(octet);
  }
  return true;
}

}  // namespace

std::int16_t ClsFacilityIE::DecodeTag(OctetBuffer& strIe, std::int16_t& nVal,
                                      std::string& strBinOut, std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodeTag(strIe, nVal, out, nArgument);
}

std::int16_t ClsFacilityIE::DecodeTag(OctetBuffer& strIe, std::int16_t& nVal,
                                      Binary::TextWriter& out, std::int16_t nArgument) {
  int octet = 0;
  if (Stopped(strIe) || !Binary::TakeOctet(strIe, octet)) return -1;
  nVal = static_cast<std::int16_t>(octet);
  const int tagClass = octet & 0xC0;
  const int number = octet & 0x1F;

  out.ElementKeyField(
      octet, "C0", true, kKeyTagClass,
      {": ", Binary::NameView(tabrix::FindTagTypRow(static_cast<std::int16_t>(tagClass)))});
  out.ElementKeyField(octet, "20", false, kKeyTagForm,
                      {TextIf((octet & 0x20) != 0, ": constructor", ": primitive")});

  switch (tagClass) {
    case 0x00: {
      const tabrix::ClsItemList* row = tabrix::FindUniversalRow(static_cast<std::int16_t>(number));
      if (IsFallback(row)) return -1;  // the number 31: no universal type
      const std::string_view name = row->strName;
      if (nArgument == -1 || nArgument == kKeyArgument) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode, {": ", name});
      } else if (nArgument == kKeyServedUserNr) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": ", name, TextIf(row->intNr == 5, " (AllNumbers) ", "")});
      } else {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": ", name, " (", Binary::NameView(out.KeyRow(nArgument)), ")"});
      }
      break;
    }
    case 0x40:
      if (nArgument == kKeyQ931InfElement || nArgument == kKeyErrorValue) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": ", Binary::NameView(out.KeyRow(nArgument))});
      } else {
        // A line with neither columns nor label.
        out.Put(' ');
        out.Blanks(20);
        out.CrLf();
      }
      break;
    case 0x80:
      if (NamedContextKey(nArgument)) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": ", Binary::NameView(out.KeyRow(nArgument))});
      } else if (EnumeratedContextKey(nArgument)) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": ENUMERATED (", Binary::NameView(out.KeyRow(nArgument)), ")"});
      } else if (nArgument == kKeyCugIndex) {
        out.ElementKeyField(octet, "1F", false, kKeyTagCode,
                            {": INTEGER  (", Binary::NameView(out.KeyRow(nArgument)), ")"});
      } else if (nArgument == kKeyProblem) {
        out.ElementField(
            octet, "1F", false, "Problem",
            {": ", Binary::NameView(tabrix::FindProblemRow(static_cast<std::int16_t>(number)))});
      }
      break;
    default:  // private: class and form only
      break;
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeLengthFormat(OctetBuffer& strIe, std::int16_t& nVal,
                                               std::string& strBinOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeLengthFormat(strIe, nVal, out);
}

std::int16_t ClsFacilityIE::DecodeLengthFormat(OctetBuffer& strIe, std::int16_t& nVal,
                                               Binary::TextWriter& out) {
  int octet = 0;
  if (Stopped(strIe) || !Binary::TakeOctet(strIe, octet)) return -1;
  nVal = static_cast<std::int16_t>(octet);
  if ((octet & 0x80) == 0) {
    out.ElementKeyField(octet, "80", true, kKeyFormatLength, {": short"});
    out.ElementField(octet, "7F", false, "Length", {": ", Binary::DecimalPart(octet)});
    return 0;
  }
  // The long form: as many length octets as the first octet's low bits say.
  // The indefinite form (0x80) and lengths in more than four octets (the
  // reserved 0xFF among them) cannot be read on.
  const int count = octet & 0x7F;
  if (count == 0) {
    asn::StopListing(out, octet, "indefinite length");
    return -1;
  }
  if (count > 4) {
    asn::StopListing(out, octet, {"a length in ", Binary::DecimalPart(count), " octets"});
    return -1;
  }
  if (count == 1) {
    out.ElementKeyField(octet, "FF", true, kKeyFormatLength, {": long (length is next byte)"});
  } else {
    out.ElementKeyField(octet, "FF", true, kKeyFormatLength,
                        {": long (length is next ", Binary::DecimalPart(count), " bytes)"});
  }
  asn::Integer length;
  length.count = count;
  std::uint32_t value = 0;
  if (!TakeUnsigned(strIe, count, value)) return -1;
  length.value = static_cast<std::int32_t>(value);
  out.ElementField(length.First(), "FF", true, "Length",
                   {": ", Binary::DecimalPart(static_cast<std::int64_t>(value))});
  asn::FollowingOctetLines(out, length, "Length");
  if (value > 0x7FFF) {
    // More than any element holds, and more than the length's 16 bits.
    asn::StopListing(out, -1, "a length of more than 32767 octets");
    return -1;
  }
  nVal = static_cast<std::int16_t>(value);
  return 0;
}

namespace asn {

void StopListing(Binary::TextWriter& out, int octet, std::string_view reason) {
  if (octet < 0)
    out.ElementField(0, "", false, "Not decoded", {": the rest of the element (", reason, ")"});
  else
    out.ElementField(octet, "FF", true, "Not decoded",
                     {": the rest of the element (", reason, ")"});
  ModuleState& state = State();
  if (!state.facilityElement || state.facilityStopped) return;
  state.facilityStopped = true;
  state.facilityListingEnd = out.Flushed().size();
  state.facilityTokenEnd = state.facilityToken != nullptr ? state.facilityToken->size() : 0;
}

void StopListing(Binary::TextWriter& out, int octet, Binary::TextParts reason) {
  std::string text;
  Binary::AppendParts(text, reason);
  StopListing(out, octet, text);
}

bool TakeInteger(OctetBuffer& strIe, Binary::TextWriter& out, int length, Integer& integer) {
  if (Stopped(strIe)) return false;
  if (length < 1 || length > 4) {
    StopListing(out, -1, {"an INTEGER of ", Binary::DecimalPart(length), " octets"});
    return false;
  }
  std::uint32_t value = 0;
  if (!TakeUnsigned(strIe, length, value)) return false;
  // The sign: the first octet's top bit, extended over the unread octets.
  const int unused = 8 * (4 - length);
  integer.value = static_cast<std::int32_t>(value << unused) >> unused;
  integer.count = length;
  return true;
}

bool ReadBoolean(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out, int key,
                 int& octet) {
  std::int16_t length = 0;
  if (!ReadHead(facility, strIe, out, key, length)) return false;
  if (length != 1) {
    StopListing(out, -1, {"a BOOLEAN of ", Binary::DecimalPart(length), " octets"});
    return false;
  }
  return Binary::TakeOctet(strIe, octet);
}

void FollowingOctetLines(Binary::TextWriter& out, const Integer& integer, std::string_view label) {
  if (integer.count < 2) return;
  std::string bracketed = "(";
  bracketed += label;
  bracketed += ')';
  for (int i = 1; i < integer.count; ++i)
    out.ElementField(integer.Octet(i), "FF", true, bracketed, {});
}

void FollowingOctetLines(Binary::TextWriter& out, const Integer& integer, int key) {
  FollowingOctetLines(out, integer, Binary::NameView(out.KeyRow(key)));
}

}  // namespace asn

ClsFacilityIE& FacilityToolbox() {
  auto& shared = State().glob_objFacilityIE;
  if (!shared) shared = std::make_shared<ClsFacilityIE>();
  return *shared;
}

}  // namespace orvin
