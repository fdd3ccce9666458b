// Party numbers, addresses and subaddresses inside supplementary-service
// arguments: plain digits, public and private numbers, screened numbers and
// addresses, the presented forms, served-user numbers and their lists.
//
// Each member has a string form, which wraps the writer form: a chain of
// readers writes through one Binary::TextWriter.

#include <string_view>

#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

using asn::Cut;
using asn::ReadHead;

constexpr int kKeyScreeningIndicator = 68;
constexpr int kKeySubaddressInformation = 70;
constexpr int kKeyServedUserNumberList = 90;
constexpr int kKeyServedUserNr = 91;
constexpr int kKeyPublicTypeOfNumber = 114;
constexpr int kKeyPrivateTypeOfNumber = 115;
constexpr int kKeyNumberDigits = 116;
constexpr int kKeyCallingAddress = 227;
constexpr int kKeyAddressScreened = 229;
constexpr int kKeyNumberScreened = 230;
constexpr int kKeyPresentationRestricted = 231;
constexpr int kKeyNumberNotAvailable = 232;
constexpr int kKeyPresentationAllowedNr = 242;
constexpr int kKeyPresentationRestrictedNr = 243;
constexpr int kKeyPartyNumber = 251;
constexpr int kKeyTagCode = 254;

constexpr int kNull = 0x05;

// "[" + the keyword of `key` + "=" + `value` + "] ".
void AppendToken(std::string& strTextOut, Binary::TextWriter& out, int key,
                 std::string_view value) {
  Binary::AppendParts(strTextOut, {"[", Binary::ShortView(out.KeyRow(key)), "=", value, "] "});
}

// A type of number: its tag (named by `key`), length and exactly one octet
// whatever the length says, listed with the table's name. False when a read
// fails.
template <class FindRow>
bool ReadTypeOfNumber(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out, int key,
                      FindRow findRow) {
  asn::Integer value;
  if (!asn::ReadInteger(facility, strIe, out, key, value)) return false;
  out.ElementKeyField(
      value.First(), "1F", true, key,
      {": ", Binary::NameView(findRow(asn::Key(value.value))), asn::HexDecPart(value.value)});
  asn::FollowingOctetLines(out, value, key);
  return true;
}

}  // namespace

// ---- digits and party numbers ------------------------------------------------

std::int16_t ClsFacilityIE::DecodeNumberDigits(OctetBuffer& strIe, std::int16_t& nVal,
                                               std::string& strBinOut, std::string& strTextOut,
                                               std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodeNumberDigits(strIe, nVal, out, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeNumberDigits(OctetBuffer& strIe, std::int16_t& nVal,
                                               Binary::TextWriter& out, std::string& strTextOut,
                                               std::int16_t nArgument) {
  Binary::AppendParts(strTextOut, {"[", Binary::ShortView(out.KeyRow(nArgument)), "="});
  // The count is taken first: nVal holds each digit afterwards.
  const int count = nVal;
  for (int i = 0; i < count; ++i) {
    int octet = 0;
    if (!Binary::TakeOctet(strIe, octet)) return -1;  // the token stays open
    nVal = static_cast<std::int16_t>(octet);
    // A digit is shown as a character that cannot break a line or the token.
    const Binary::ShortPart digit = Binary::OctetCharPart(octet);
    strTextOut += std::string_view(digit);
    out.ElementField(octet, "FF", true, "Number digit", {": ", digit});
  }
  strTextOut += "] ";
  return 0;
}

std::int16_t ClsFacilityIE::DecodePartyNumber(OctetBuffer& strIe, std::string& strBinOut,
                                              std::int16_t& nVal, std::int16_t nTag,
                                              std::string& strTextOut, std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodePartyNumber(strIe, out, nVal, nTag, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodePartyNumber(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::int16_t& nVal, std::int16_t nTag,
                                              std::string& strTextOut, std::int16_t nArgument) {
  if (DecodeTag(strIe, nVal, out, nTag) == -1) return -1;
  const int tag = nVal;
  const int choice = tag & 0x1F;
  if ((tag & 0xC0) == 0x80) {
    out.ElementKeyField(
        tag, "1F", false, kKeyTagCode,
        {": ", Binary::NameView(out.KeyRow(kKeyPartyNumber)), " (",
         Binary::NameView(tabrix::FindAsnPartyNumberRow(static_cast<std::int16_t>(choice))), ")"});
  }
  // The choice by the tag number alone. A length that cannot be read leaves
  // nVal as it was; the contents' own reads then fail.
  switch (choice) {
    case 0:  // unknown
    case 3:  // data
    case 4:  // telex
    case 8:  // national standard
      DecodeLengthFormat(strIe, nVal, out);
      return DecodeNumberDigits(strIe, nVal, out, strTextOut, nArgument) == -1 ? -1 : 0;
    case 1:
      DecodeLengthFormat(strIe, nVal, out);
      return DecodeAsnPublicPartyNumber(strIe, out, strTextOut, nArgument) == -1 ? -1 : 0;
    case 5:
      DecodeLengthFormat(strIe, nVal, out);
      return DecodeAsnPrivatePartyNumber(strIe, out, strTextOut, nArgument) == -1 ? -1 : 0;
    default:
      // Not decoded: its length and contents are the caller's next octets.
      return 0;
  }
}

std::int16_t ClsFacilityIE::DecodeAsnPublicPartyNumber(OctetBuffer& strIe, std::string& strBinOut,
                                                       std::string& strTextOut,
                                                       std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodeAsnPublicPartyNumber(strIe, out, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeAsnPublicPartyNumber(OctetBuffer& strIe, Binary::TextWriter& out,
                                                       std::string& strTextOut,
                                                       std::int16_t nArgument) {
  if (!ReadTypeOfNumber(*this, strIe, out, kKeyPublicTypeOfNumber,
                        tabrix::FindAsnPublicTypeOfNumberRow))
    return -1;
  std::int16_t length = 0;
  if (!ReadHead(*this, strIe, out, kKeyNumberDigits, length)) return -1;
  return DecodeNumberDigits(strIe, length, out, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeAsnPrivatePartyNumber(OctetBuffer& strIe, std::string& strBinOut,
                                                        std::string& strTextOut,
                                                        std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodeAsnPrivatePartyNumber(strIe, out, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeAsnPrivatePartyNumber(OctetBuffer& strIe, Binary::TextWriter& out,
                                                        std::string& strTextOut,
                                                        std::int16_t /*nArgument*/) {
  if (!ReadTypeOfNumber(*this, strIe, out, kKeyPrivateTypeOfNumber,
                        tabrix::FindAsnPrivateTypeOfNumberRow))
    return -1;
  // The digits' tag is named as a public number's, and the digits always
  // carry the private type-of-number keyword, whatever the caller asked.
  std::int16_t length = 0;
  if (!ReadHead(*this, strIe, out, kKeyNumberDigits, length)) return -1;
  return DecodeNumberDigits(strIe, length, out, strTextOut, kKeyPrivateTypeOfNumber);
}

// ---- addresses and served users ----------------------------------------------

std::int16_t ClsFacilityIE::DecodeAsnAddress(OctetBuffer& strIe, std::string& strBinOut,
                                             std::int16_t nTag, std::string& strTextOut,
                                             std::int16_t nArgument) {
  Binary::TextWriter out(strBinOut);
  return DecodeAsnAddress(strIe, out, nTag, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeAsnAddress(OctetBuffer& strIe, Binary::TextWriter& out,
                                             std::int16_t nTag, std::string& strTextOut,
                                             std::int16_t nArgument) {
  std::int16_t value = 0;
  if (!ReadHead(*this, strIe, out, nTag, value)) return -1;
  // A subaddress after the number stays in the buffer.
  return DecodePartyNumber(strIe, out, value, -1, strTextOut, nArgument) == -1 ? -1 : 0;
}

std::int16_t ClsFacilityIE::DecodeAsnServedUserNr(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::int16_t nArgument, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAsnServedUserNr(strIe, out, nArgument, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeAsnServedUserNr(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::int16_t nArgument, std::string& strTextOut) {
  std::int16_t value = 0;
  if (Binary::OctetAt(strIe, 0) == kNull) {
    // The NULL alternative: every number of the served user.
    if (!ReadHead(*this, strIe, out, kKeyServedUserNr, value)) return -1;
    AppendToken(strTextOut, out, kKeyServedUserNr, "allNumbers");
    return 0;
  }
  return DecodePartyNumber(strIe, out, value, kKeyServedUserNr, strTextOut, nArgument);
}

std::int16_t ClsFacilityIE::DecodeServedUserNumberList(OctetBuffer& strIe, std::string& strBinOut,
                                                       std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeServedUserNumberList(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeServedUserNumberList(OctetBuffer& strIe, Binary::TextWriter& out,
                                                       std::string& strTextOut) {
  std::int16_t value = 0;
  if (!ReadHead(*this, strIe, out, kKeyPartyNumber, value)) return -1;
  if (strIe.empty()) {
    Binary::AppendParts(strTextOut,
                        {"[", Binary::ShortView(out.KeyRow(kKeyServedUserNumberList)), "=Null]"});
    return 0;
  }
  // To the end of the element, whatever the list's length says. Every pass
  // takes at least a tag octet, so the loop ends.
  while (!strIe.empty()) {
    if (DecodePartyNumber(strIe, out, value, kKeyPartyNumber, strTextOut, kKeyServedUserNr) == -1)
      return -1;
  }
  return 0;
}

// ---- screened numbers and addresses -------------------------------------------

namespace {

// The number and the screening indicator of a screened number or address,
// read from `octets`. -1 when a read fails.
std::int16_t ReadScreenedContents(ClsFacilityIE& facility, OctetBuffer& octets,
                                  Binary::TextWriter& out, std::string& strTextOut, int key) {
  std::int16_t value = 0;
  if (facility.DecodePartyNumber(octets, out, value, -1, strTextOut,
                                 static_cast<std::int16_t>(key)) == -1)
    return -1;
  asn::Integer indicator;
  if (!asn::ReadInteger(facility, octets, out, kKeyScreeningIndicator, indicator)) return -1;
  // The table knows an octet's two low bits; a value that is no octet finds
  // no row.
  facility.intScreeningIndicator = asn::OctetKey(indicator.value, 3);
  out.ElementKeyField(
      indicator.First(), "FF", true, kKeyScreeningIndicator,
      {": ", Binary::NameView(tabrix::FindScreenIndicatorRow(facility.intScreeningIndicator))});
  asn::FollowingOctetLines(out, indicator, kKeyScreeningIndicator);
  return 0;
}

}  // namespace

std::int16_t ClsFacilityIE::DecodeNumberScreened(OctetBuffer& strIe, std::string& strBinOut,
                                                 std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeNumberScreened(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeNumberScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                                 std::string& strTextOut) {
  std::int16_t value = 0;
  if (!ReadHead(*this, strIe, out, kKeyNumberScreened, value)) return -1;
  return ReadScreenedContents(*this, strIe, out, strTextOut, kKeyNumberScreened);
}

std::int16_t ClsFacilityIE::DecodeAddressScreened(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAddressScreened(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeAddressScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  std::int16_t length = 0;
  if (!ReadHead(*this, strIe, out, kKeyAddressScreened, length)) return -1;
  // The SEQUENCE in a buffer of its own: a subaddress after the indicator
  // goes with it, unlisted.
  OctetBuffer address = Cut(strIe, length);
  return ReadScreenedContents(*this, address, out, strTextOut, kKeyAddressScreened);
}

// ---- presented numbers and addresses -------------------------------------------

namespace {

// The outer tag (named by `key`) and length of a presented number or
// address, then the tag number of the alternative that follows, which is
// not taken. False when a read fails or nothing follows.
bool ReadPresentedHead(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                       int key, std::int16_t& choice) {
  std::int16_t value = 0;
  if (!ReadHead(facility, strIe, out, key, value) || strIe.empty()) return false;
  choice = static_cast<std::int16_t>(Binary::OctetAt(strIe, 0) & 0x1F);
  return true;
}

// The alternatives without contents: presentation restricted (1) and number
// not available (2), each a tag and a length.
std::int16_t ReadEmptyAlternative(ClsFacilityIE& facility, OctetBuffer& strIe,
                                  Binary::TextWriter& out, int choice) {
  std::int16_t value = 0;
  const int key = choice == 1 ? kKeyPresentationRestricted : kKeyNumberNotAvailable;
  return ReadHead(facility, strIe, out, key, value) ? 0 : -1;
}

}  // namespace

std::int16_t ClsFacilityIE::DecodePresentedNumberUnscreened(OctetBuffer& strIe,
                                                            std::string& strBinOut,
                                                            std::int16_t nArgument,
                                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodePresentedNumberUnscreened(strIe, out, nArgument, strTextOut);
}

std::int16_t ClsFacilityIE::DecodePresentedNumberUnscreened(OctetBuffer& strIe,
                                                            Binary::TextWriter& out,
                                                            std::int16_t nArgument,
                                                            std::string& strTextOut) {
  if (!ReadPresentedHead(*this, strIe, out, nArgument, intPresentedNumberUnscreened)) return -1;
  std::int16_t value = 0;
  // The two number alternatives wrap a party number in a tag of their own
  // (A0 or A3, constructed). Without the wrapper (a primitive tag) the
  // looked-at tag is taken as the number's own, as before.
  const bool wrapped = (Binary::OctetAt(strIe, 0) & 0x20) != 0 &&
                       (intPresentedNumberUnscreened == 0 || intPresentedNumberUnscreened == 3);
  if (wrapped) {
    const int key = intPresentedNumberUnscreened == 0 ? kKeyPresentationAllowedNr
                                                      : kKeyPresentationRestrictedNr;
    if (!ReadHead(*this, strIe, out, key, value) || strIe.empty()) return -1;
    return DecodePartyNumber(strIe, out, value, key, strTextOut, nArgument) == -1 ? -1 : 0;
  }
  switch (intPresentedNumberUnscreened) {
    case 0:  // presentation allowed: the looked-at tag is the number's own
      return DecodePartyNumber(strIe, out, value, kKeyPresentationAllowedNr, strTextOut,
                               nArgument) == -1
                 ? -1
                 : 0;
    case 1:
    case 2:
      return ReadEmptyAlternative(*this, strIe, out, intPresentedNumberUnscreened);
    case 3:
      return DecodePartyNumber(strIe, out, value, kKeyPresentationRestrictedNr, strTextOut,
                               nArgument) == -1
                 ? -1
                 : 0;
    default:
      return 0;
  }
}

std::int16_t ClsFacilityIE::DecodePresentedNumberScreened(OctetBuffer& strIe,
                                                          std::string& strBinOut,
                                                          std::int16_t nArgument,
                                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodePresentedNumberScreened(strIe, out, nArgument, strTextOut);
}

std::int16_t ClsFacilityIE::DecodePresentedNumberScreened(OctetBuffer& strIe,
                                                          Binary::TextWriter& out,
                                                          std::int16_t nArgument,
                                                          std::string& strTextOut) {
  if (!ReadPresentedHead(*this, strIe, out, nArgument, intPresentedNumberScreened)) return -1;
  switch (intPresentedNumberScreened) {
    case 0:
    case 3:
      return DecodeNumberScreened(strIe, out, strTextOut);
    case 1:
    case 2:
      return ReadEmptyAlternative(*this, strIe, out, intPresentedNumberScreened);
    default:
      return 0;
  }
}

std::int16_t ClsFacilityIE::DecodePresentedAddressScreened(OctetBuffer& strIe,
                                                           std::string& strBinOut,
                                                           std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodePresentedAddressScreened(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodePresentedAddressScreened(OctetBuffer& strIe,
                                                           Binary::TextWriter& out,
                                                           std::string& strTextOut) {
  if (!ReadPresentedHead(*this, strIe, out, kKeyCallingAddress, intPresentedAddressScreened))
    return -1;
  switch (intPresentedAddressScreened) {
    case 0:
    case 3:
      return DecodeAddressScreened(strIe, out, strTextOut);
    case 1:
    case 2:
      return ReadEmptyAlternative(*this, strIe, out, intPresentedAddressScreened);
    default:
      return 0;
  }
}

// ---- subaddresses -----------------------------------------------------------------

std::int16_t ClsFacilityIE::DecodePartySubaddress(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodePartySubaddress(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodePartySubaddress(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  if (strIe.empty()) return -1;
  DecodeUserSpecifiedSubaddress(strIe, out, strTextOut);
  return 0;
}

std::int16_t ClsFacilityIE::DecodeUserSpecifiedSubaddress(OctetBuffer& strIe,
                                                          std::string& strBinOut,
                                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeUserSpecifiedSubaddress(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeUserSpecifiedSubaddress(OctetBuffer& strIe,
                                                          Binary::TextWriter& out,
                                                          std::string& /*strTextOut*/) {
  // Tag and length only: the contents stay in the buffer.
  std::int16_t value = 0;
  return ReadHead(*this, strIe, out, kKeySubaddressInformation, value) ? 0 : -1;
}

}  // namespace orvin
