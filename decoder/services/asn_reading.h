#pragma once

// Small reading steps that the argument decoders of the Facility element
// share. Internal to the library.

#include <cstddef>
#include <cstdint>

#include "services/cls_facility_ie.h"

namespace orvin::asn {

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

}  // namespace orvin::asn
