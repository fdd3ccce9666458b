#pragma once

// Listing lines of the information element decoders. Each line is an element
// field line: a blank, hex and bit column together filled to 20, the text,
// CR LF. The hex of an octet stands on one of its lines only (by default the
// extension-bit line); its further lines show the octet's other fields
// through their masks. Every function writes to `out`, the writer of the
// element's listing; values and texts are given as parts ({": ", name}),
// joined in order.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace orvin::ie_lines {

using Binary::TextParts;

// Appends the parts in order.
inline void Append(std::string& out, TextParts parts) {
  Binary::AppendParts(out, parts);
}

// Appends the extension-bit line of an octet (with its hex). True when bit 8
// is clear, that is when another octet of the group follows.
inline bool Extension(int octet, Binary::TextWriter& out) {
  return out.ExtensionLine(octet);
}

// Appends a field line: the label filled to 22, then the value parts as they
// stand (callers give the value its ": "). showHex: the line carries the
// octet's hex.
inline void Field(int octet, std::string_view mask, std::string_view label, TextParts value,
                  Binary::TextWriter& out, bool showHex = false) {
  out.ElementField(octet, mask, showHex, label, value);
}

// Appends a field line labelled by the key table: GetKey(key).strName.
inline void KeyField(int octet, std::string_view mask, int key, TextParts value,
                     Binary::TextWriter& out, bool showHex = false) {
  out.ElementKeyField(octet, mask, showHex, key, value);
}

// Appends a field line labelled by the key table whose value is the name of
// a vocabulary row (": " and strName; ": " alone for a null row). The row
// may be a shared or a plain pointer (tabrix::Find…Row).
template <class RowPtr>
void RowField(int octet, std::string_view mask, int key, const RowPtr& row, Binary::TextWriter& out,
              bool showHex = false) {
  out.ElementKeyField(octet, mask, showHex, key, {": ", Binary::NameView(row)});
}

// Appends a line whose text stands alone, without label and ": ".
inline void Bare(int octet, std::string_view mask, TextParts text, Binary::TextWriter& out,
                 bool showHex = false) {
  out.ElementText(octet, mask, showHex, text);
}

// Appends the "Spare" line of unused bits.
inline void Spare(int octet, std::string_view mask, Binary::TextWriter& out, bool showHex = false) {
  Bare(octet, mask, {"Spare"}, out, showHex);
}

// ---- Fields that several elements share --------------------------------------
// Each appends its lines and returns its fields masked in place.

// The coding standard (bits 7-6) named by the CodingStandard table; no
// extension-bit line of its own.
std::int16_t CodingStandard(int octet, Binary::TextWriter& out);

// Octet 3 of the cause and the progress indicator: extension bit, coding
// standard, spare bit 5, location. True when octet 3a follows.
bool CodingStandardAndLocation(int octet, std::int16_t& codingStandard, std::int16_t& location,
                               Binary::TextWriter& out);

}  // namespace orvin::ie_lines
