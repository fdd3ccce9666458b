#pragma once

// Small reading steps that the argument decoders of the Facility element
// share. Internal to the library.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/cls_facility_ie.h"

namespace orvin::asn {

// Ends the element's listing where its octets cannot be read as encoded (an
// indefinite length, a length running past the octets left, a value whose
// length does not fit its type): one line saying that the rest is not
// decoded and why, with `octet` in its columns (-1: none). The caller
// returns -1. Inside a Facility element's decode the readers read nothing
// after it, and ClsFacilityIE::Decode ends the listing with this line (what
// a decoder writes on its way back is dropped).
void StopListing(Binary::TextWriter& out, int octet, std::string_view reason);
// The same with the reason put together from its parts.
void StopListing(Binary::TextWriter& out, int octet, Binary::TextParts reason);

// An INTEGER or ENUMERATED as encoded: one to four octets, big-endian, with
// its sign.
struct Integer {
  std::int32_t value = 0;
  int count = 0;  // the octets it was read from

  // The i-th octet read (0 is the first).
  int Octet(int i) const {
    return static_cast<int>((static_cast<std::uint32_t>(value) >> (8 * (count - 1 - i))) & 0xFF);
  }
  int First() const { return Octet(0); }
};

// Takes the `length` octets of an INTEGER or ENUMERATED value. False when
// an octet is missing, or after StopListing for a length of 0 or of more
// than four octets (such a number is not decoded).
bool TakeInteger(OctetBuffer& strIe, Binary::TextWriter& out, int length, Integer& integer);

// The lines of the octets after an integer's first: each octet's hex and
// bits and "(" + `label` + ")", no text (the first line shows the value).
void FollowingOctetLines(Binary::TextWriter& out, const Integer& integer, std::string_view label);
// The same labelled by the name of `key`'s row.
void FollowingOctetLines(Binary::TextWriter& out, const Integer& integer, int key);

// A value as the 16-bit key of a vocabulary table; one outside 16 bits as a
// key no table holds (so that it cannot alias a row).
inline std::int16_t Key(std::int32_t value) {
  return value >= INT16_MIN + 1 && value <= INT16_MAX ? static_cast<std::int16_t>(value)
                                                      : INT16_MIN;
}

// The key of a table that names an octet's bits under `mask`: a value that
// is no octet finds no row.
inline std::int16_t OctetKey(std::int32_t value, int mask) {
  return value >= 0 && value <= 0xFF ? static_cast<std::int16_t>(value & mask) : Key(value);
}

// Binary::HexDecPart of a value that fits 16 bits (as a one-octet value was
// always shown), else Binary::HexDecLongPart.
inline Binary::ShortPart HexDecPart(std::int32_t value) {
  if (value >= INT16_MIN && value <= INT16_MAX)
    return Binary::HexDecPart(static_cast<std::int16_t>(value));
  return Binary::HexDecLongPart(value);
}

// The next `length` octets cut off the front of `octets` as a buffer of
// their own (sharing the octets); all of them when fewer remain.
inline OctetBuffer Cut(OctetBuffer& octets, std::int16_t length) {
  const std::size_t count = length < 0 ? 0 : static_cast<std::size_t>(length);
  OctetBuffer part = octets.substr(0, count);
  octets.remove_prefix(count);
  return part;
}

// A tag (its line named by `key`) and its length through `facility`; false
// when either cannot be read. `value` holds what the last read delivered.
inline bool ReadHead(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out, int key,
                     std::int16_t& value) {
  if (facility.DecodeTag(strIe, value, out, static_cast<std::int16_t>(key)) == -1) return false;
  return facility.DecodeLengthFormat(strIe, value, out) != -1;
}

// A tag (its line named by `key`), its length and the INTEGER or ENUMERATED
// value as long as the length says. False when a read fails.
inline bool ReadInteger(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                        int key, Integer& value) {
  std::int16_t length = 0;
  return ReadHead(facility, strIe, out, key, length) && TakeInteger(strIe, out, length, value);
}

// A tag (its line named by `key`), its length and a BOOLEAN's one octet.
// False when a read fails, or after StopListing for a length other than 1.
bool ReadBoolean(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out, int key,
                 int& octet);

}  // namespace orvin::asn
