#pragma once

// Helpers shared by the text-trace decoders (not part of the library's
// interface).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/binary.h"
#include "tabrix.h"

namespace orvin::texttrace {

inline constexpr int kLabelWidth = 15;

// The label of a key-table row padded to the field width: the start of a
// field line (and of a field's Out text).
inline std::string PaddedLabel(int keyId) {
  return Binary::PadRight(Binary::KeyName(keyId), kLabelWidth);
}

// Number of the first row of a kept table whose strShort is exactly `text`;
// the fallback row is skipped unless `withFallback`. -1 for none.
template <class Row>
std::int16_t NumberByShort(const tabrix::CollectionPtr<Row>& table, std::string_view text,
                           bool withFallback) {
  if (!table) return -1;
  for (const auto& row : *table) {
    if (!row) continue;
    if (!withFallback && row->strShort == tabrix::kFallbackKey) continue;
    if (row->strShort == text) return row->intNr;
  }
  return -1;
}

// Loads a table into its slot of the module state the first time.
template <class Row, class Load>
const tabrix::CollectionPtr<Row>& Kept(tabrix::CollectionPtr<Row>& slot, Load load) {
  if (!slot) slot = load();
  return slot;
}

// Reads a hexadecimal number (either letter case, nothing else) of at most
// `maxDigits` significant digits; false for anything else, `value` then
// unchanged. Leading zeros do not count.
inline bool ReadHexDigits(std::string_view text, int maxDigits, std::uint32_t& value) {
  if (text.empty()) return false;
  std::uint32_t number = 0;
  int significant = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > maxDigits) return false;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  value = number;
  return true;
}

// Up to four digits into 16 bits: 8000 to FFFF read as negative numbers.
inline bool ReadHex16(std::string_view text, std::int16_t& value) {
  std::uint32_t number = 0;
  if (!ReadHexDigits(text, 4, number)) return false;
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
  return true;
}

// Appends a text taken from a line to a listing: its characters unchanged,
// except that a control character becomes "." so that no listing line can
// be split or forged.
inline void AppendLineText(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.append(text);
  for (std::size_t i = start; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c < 0x20 || c == 0x7F) out[i] = '.';
  }
}

}  // namespace orvin::texttrace
