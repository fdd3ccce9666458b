#pragma once

// Listing lines of the element decoders of bearer capability, compatibility,
// channel identification, cause, progress, notification, call state and
// network-specific facilities. Each line is an element field line: a blank,
// hex and bit column together filled to 20, the text, CR LF. Only the first
// line of an octet carries its hex; its further lines show the octet's other
// fields through their masks.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace orvin::ie_lines {

// Appends the parts in order (one append per part keeps optimised builds free
// of false overlap warnings on chains of temporaries).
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

// ": " in front of a value text, unless it already begins with one.
inline std::string Value(const std::string& text) {
  return text.rfind(": ", 0) == 0 ? text : ": " + text;
}

// Appends a field line: the label filled to 22, then the value text as it
// stands (callers give it its ": "). showHex: the line is the octet's first.
inline void Field(int octet, std::string_view mask, const std::string& label,
                  const std::string& value, std::string& out, bool showHex = false) {
  out += Binary::ElementLine(Binary::OctetColumn(octet, mask, showHex), label, value);
}

// Appends a field line labelled by the key table: GetKey(key).strName.
inline void KeyField(int octet, std::string_view mask, int key, const std::string& value,
                     std::string& out, bool showHex = false) {
  Field(octet, mask, Binary::KeyName(key), value, out, showHex);
}

// Appends a line whose text stands alone, without label and ": " (the
// "Spare" bits).
inline void Bare(int octet, std::string_view mask, const std::string& text, std::string& out,
                 bool showHex = false) {
  Append(out, {" ", Binary::PadRight(Binary::OctetColumn(octet, mask, showHex), 20), text, kCrLf});
}

}  // namespace orvin::ie_lines
