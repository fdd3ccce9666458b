/*
 * Builds the octet-3 lines shared by the cause and progress decoders, appending each field line to
 * the element's writer and returning the masked values.
 */
#include "elements/ie_octet_lines.h"

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin::ie_lines {

namespace {

constexpr int kKeyCodingStandard = 79;
constexpr int kKeyLocation = 67;

}  // namespace

std::int16_t CodingStandard(int octet, Binary::TextWriter& out) {
  const auto codingStandard = static_cast<std::int16_t>(octet & 0x60);
  RowField(octet, "60", kKeyCodingStandard, tabrix::FindCodingStandardRow(codingStandard), out);
  return codingStandard;
}

bool CodingStandardAndLocation(int octet, std::int16_t& codingStandard, std::int16_t& location,
                               Binary::TextWriter& out) {
  const bool more = Extension(octet, out);
  codingStandard = CodingStandard(octet, out);
  Spare(octet, "10", out);
  // Masked, not shifted: for octet 0x82 the coding standard is 0, the location 2, and bit 8 being
  // set returns false, so no octet 3a follows.
  location = static_cast<std::int16_t>(octet & 0x0F);
  RowField(octet, "0F", kKeyLocation, tabrix::FindLocationRow(location), out);
  return more;
}

}  // namespace orvin::ie_lines
