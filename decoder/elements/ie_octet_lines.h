#pragma once

// Listing lines of the information element decoders. Each line is an element
// field line: a blank, hex and bit column together filled to 20, the text,
// CR LF. The hex of an octet stands on one of its lines only (by default the
// extension-bit line); its further lines show the octet's other fields
// through their masks. Every function appends to `out`, part by part (one
// append per part keeps optimised builds free of false overlap warnings on
// chains of temporaries).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace orvin::ie_lines {

// Appends the parts in order.
inline void Append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) out += part;
}

// Appends the extension-bit line of an octet (with its hex). True when bit 8
// is clear, that is when another octet of the group follows.
inline bool Extension(int octet, std::string& out) {
  std::string labelPart;
  std::string hexPart;
  bool more = false;
  Binary::ExtensionBitLine(octet, labelPart, hexPart, more);
  Append(out, {" ", Binary::PadRight(hexPart, 20), labelPart, kCrLf});
  return more;
}

// A value text as a field shows it: ": " in front of the name.
inline std::string Named(const std::string& name) {
  return ": " + name;
}

// Appends a field line: the label filled to 22, then the value text as it
// stands (callers give it its ": "). showHex: the line carries the octet's hex.
inline void Field(int octet, std::string_view mask, const std::string& label,
                  const std::string& value, std::string& out, bool showHex = false) {
  out += Binary::ElementLine(Binary::OctetColumn(octet, mask, showHex), label, value);
}

// Appends a field line labelled by the key table: GetKey(key).strName.
inline void KeyField(int octet, std::string_view mask, int key, const std::string& value,
                     std::string& out, bool showHex = false) {
  Field(octet, mask, Binary::KeyName(key), value, out, showHex);
}

// Appends a field line labelled by the key table whose value is the name of
// a vocabulary row (": " and strName; ": " alone for a null row).
template <class RowPtr>
void RowField(int octet, std::string_view mask, int key, const RowPtr& row, std::string& out,
              bool showHex = false) {
  KeyField(octet, mask, key, Named(Binary::NameOf(row)), out, showHex);
}

// Appends a line whose text stands alone, without label and ": ".
inline void Bare(int octet, std::string_view mask, std::string_view text, std::string& out,
                 bool showHex = false) {
  Append(out, {" ", Binary::PadRight(Binary::OctetColumn(octet, mask, showHex), 20), text, kCrLf});
}

// Appends the "Spare" line of unused bits.
inline void Spare(int octet, std::string_view mask, std::string& out, bool showHex = false) {
  Bare(octet, mask, "Spare", out, showHex);
}

// ---- Fields that several elements share --------------------------------------
// Each appends its lines and returns its fields masked in place.

// The coding standard (bits 7-6) named by the CodingStandard table; no
// extension-bit line of its own.
std::int16_t CodingStandard(int octet, std::string& out);

// Octet 3 of the cause and the progress indicator: extension bit, coding
// standard, spare bit 5, location. True when octet 3a follows.
bool CodingStandardAndLocation(int octet, std::int16_t& codingStandard, std::int16_t& location,
                               std::string& out);

}  // namespace orvin::ie_lines
