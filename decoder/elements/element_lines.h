#pragma once

// Listing lines shared by the element decoders of party numbers, subaddresses,
// texts and single-octet elements. Every line is an element field line: a
// blank, the hex and bit column filled to 20, then the text part, CR LF.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace orvin::element_lines {

// The parts joined in order, built by appending.
inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

// One blank, then the parts in order, then CR LF. Built by appending.
inline std::string Line(std::initializer_list<std::string_view> parts) {
  std::string line(1, ' ');
  for (std::string_view part : parts) line += part;
  line += kCrLf;
  return line;
}

// The extension-bit line of an octet; `more` tells whether bit 8 is 0, that
// is whether a further octet of the group follows.
inline std::string Extension(int octet, bool& more) {
  std::string labelPart;
  std::string hexPart;
  Binary::ExtensionBitLine(octet, labelPart, hexPart, more);
  return Line({Binary::PadRight(hexPart, 20), labelPart});
}

inline std::string Extension(int octet) {
  bool more = false;
  return Extension(octet, more);
}

// A line whose text part stands as given (no label padding of its own).
inline std::string Text(int octet, std::string_view mask, bool showHex, const std::string& text) {
  return Line({Binary::PadRight(Binary::OctetColumn(octet, mask, showHex), 20), text});
}

// "Spare" alone: neither padded nor followed by ": ".
inline std::string Spare(int octet, std::string_view mask, bool showHex) {
  return Text(octet, mask, showHex, "Spare");
}

// Label padded to 22, then `value`, which carries its own ": " when it has one.
inline std::string Labelled(int octet, std::string_view mask, bool showHex,
                            const std::string& label, const std::string& value) {
  return Binary::ElementLine(Binary::OctetColumn(octet, mask, showHex), label, value);
}

// Label of key `keyId` padded to 22, ": " and the value.
inline std::string Value(int octet, std::string_view mask, bool showHex, int keyId,
                         const std::string& value) {
  return Labelled(octet, mask, showHex, Binary::KeyName(keyId), ": " + value);
}

}  // namespace orvin::element_lines
