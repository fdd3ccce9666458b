#pragma once

// The expected listing lines of ASN.1 heads in Facility arguments, shared by
// the tests of the argument decoders: a field line, a tag's class, form and
// code lines, a short length, an octet shown whole.

#include <bitset>
#include <cstdio>
#include <string>

namespace orvin_test::asn_lines {

inline std::string Hex(int octet) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", octet);
  return text;
}

// A field line: hex column, bit column, label, text.
inline std::string Line(const std::string& hex, const std::string& bits, const std::string& label,
                        const std::string& text) {
  std::string line = " " + hex;
  line.resize(6, ' ');
  line += bits + "       " + label;
  line.resize(6 + 8 + 7 + 22, ' ');
  return line + text + "\r\n";
}

// The class and form lines of a tag octet, then the line of `code` (the
// tag-number line or the party number's tag-code line) when it is given.
inline std::string Tag(int octet, const std::string& code = "") {
  static const char* const kClasses[] = {"universal", "application", "context specific", "private"};
  const std::string bits = std::bitset<8>(octet).to_string();
  std::string out = Line(Hex(octet), bits.substr(0, 2) + "------", "TagClass",
                         std::string(": ") + kClasses[octet >> 6]) +
                    Line("", "--" + bits.substr(2, 1) + "-----", "TagForm",
                         (octet & 0x20) != 0 ? ": constructor" : ": primitive");
  if (!code.empty()) out += Line("", "---" + bits.substr(3), "TagCode", ": " + code);
  return out;
}

// A short length.
inline std::string Len(int length) {
  return Line(Hex(length), "0-------", "FormatLength", ": short") +
         Line("", "-" + std::bitset<7>(length).to_string(), "Length",
              ": " + std::to_string(length));
}

// A line of an octet shown whole (mask "FF").
inline std::string Whole(int octet, const std::string& label, const std::string& text) {
  return Line(Hex(octet), std::bitset<8>(octet).to_string(), label, ": " + text);
}

}  // namespace orvin_test::asn_lines
