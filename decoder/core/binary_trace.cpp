// The trace-line text functions of the module Binary: taking the tester's
// one-line frame texts apart.

#include <algorithm>
#include <cctype>

#include "core/binary.h"
#include "core/module_state.h"

namespace orvin::Binary {

namespace {

// Each byte goes through unsigned char because std::tolower needs a value in that range.
// Case-insensitive searches depend on this function changing characters one for one, so the length
// stays the same.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only spaces are stripped; tabs and CR stay. An empty or all-space text gives "". Example: "  ab
// " gives first = 2 and last = 3, so the result is substr(2, 2) = "ab".
std::string Trim(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The text behind the keyword (case ignored), or false when it is missing.
bool TextBehindKeyword(const std::string& text, const std::string& keyword, std::string& behind) {
  // The offset is found in the lowered text but applied to the original text. This works because
  // Lower keeps every character in its place. Only the first occurrence counts.
  const auto at = Lower(text).find(Lower(keyword));
  if (at == std::string::npos) return false;
  behind = text.substr(at + keyword.size());
  return true;
}

// Reads a hex number of at most `maxDigits` significant digits (leading zeros
// do not count). False for an empty text, any other character, or a number
// too long for its field.
bool ReadHex(const std::string& text, std::size_t maxDigits, std::uint32_t& out) {
  if (text.empty()) return false;
  std::uint32_t value = 0;
  std::size_t significant = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    // Leading zeros are not counted. With maxDigits 4, "0001234" gives 0x1234, while "12345" fails
    // on its fifth digit. The limit also keeps an 8-digit value inside uint32_t.
    if (significant > 0 || d != 0) ++significant;
    if (significant > maxDigits) return false;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  out = value;
  return true;
}

// The value text of FindKeywordHex/HexLong: false when the keyword, or a
// non-empty terminator behind it, is missing.
bool HexValueText(const std::string& text, const std::string& keyword,
                  const std::string& terminator, std::string& valueText) {
  std::string behind;
  if (!TextBehindKeyword(text, keyword, behind)) return false;
  if (terminator.empty()) {
    valueText = behind;
    return true;
  }
  // The terminator is matched with case, unlike the keyword.
  const auto end = behind.find(terminator);
  if (end == std::string::npos) return false;
  valueText = behind.substr(0, end);
  return true;
}

}  // namespace

// The search ignores case, and "NT->TE" is tried first, so it wins when a line holds both marks.
// The result is the mark as spelled here, not as it appears in the line. position is 1-based, and
// it is 0 with an empty result when no mark is found.
std::string FindDirection(const std::string& line, std::int32_t& position) {
  const std::string lower = Lower(line);
  for (const char* mark : {"NT->TE", "TE->NT"}) {
    const auto at = lower.find(Lower(mark));
    if (at != std::string::npos) {
      position = static_cast<std::int32_t>(at + 1);
      return mark;
    }
  }
  position = 0;
  return {};
}

std::string SplitTraceLine(const std::string& line, std::int32_t position, std::string& rest) {
  rest.clear();
  // position is the 1-based value from FindDirection. A value of 0, or one past the end of the
  // line, leaves both the result and rest empty.
  if (position < 1 || static_cast<std::size_t>(position) > line.size()) return {};
  const auto markStart = static_cast<std::size_t>(position) - 1;
  // The rest starts 7 characters after the mark: its six characters plus one more.
  const auto restStart = markStart + 7;
  if (restStart < line.size()) rest = Trim(line.substr(restStart));
  const std::string before = Trim(line.substr(0, markStart));
  const auto dot = before.find('.');
  const auto colon = before.find(':');
  if (dot == std::string::npos || colon == std::string::npos) return {};
  // 1-based: the "." at 3 or later, the ":" at 12 or later.
  if (dot + 1 < 3 || colon + 1 < 12) return {};
  // The dot check guarantees dot >= 2, so the subtraction cannot wrap. Example: a dot at index 2
  // gives start 0, and the result is before[0..16], provided before has at least 17 characters.
  const auto start = dot - 2;
  if (start + 17 > before.size()) return {};
  return before.substr(start, 17);
}

std::string NextToken(std::string& text, const std::string& separator) {
  if (text.empty()) return {};
  text = Trim(text);
  if (!separator.empty()) {
    const auto at = text.find(separator);
    if (at != std::string::npos) {
      std::string token = text.substr(0, at);
      text = Trim(text.substr(at + 1));
      return token;
    }
  }
  // Without the separator, the token ends at a carriage return and nothing is left of the text.
  const auto cr = text.find('\r');
  if (cr != std::string::npos) {
    std::string token = text.substr(0, cr);
    text.clear();
    return token;
  }
  return text;
}

// Works like FindKeywordText, but also cuts the source after the first occurrence of the
// terminator. A missing or empty terminator leaves the source unchanged, and the value is
// everything behind the keyword.
bool TakeKeywordText(std::string& source, const std::string& keyword, const std::string& terminator,
                     std::string& value) {
  std::string behind;
  if (!TextBehindKeyword(source, keyword, behind)) return false;
  const auto end = terminator.empty() ? std::string::npos : behind.find(terminator);
  if (end == std::string::npos) {
    value = behind;
    return true;
  }
  value = behind.substr(0, end);
  // The first occurrence of the terminator anywhere in the source; for a
  // keyword at the front that is the one that ended the value.
  const auto cut = Lower(source).find(Lower(terminator));
  if (cut != std::string::npos) source = source.substr(cut + 1);
  return true;
}

bool FindKeywordText(const std::string& text, const std::string& keyword,
                     const std::string& terminator, std::string& value) {
  std::string behind;
  if (!TextBehindKeyword(text, keyword, behind)) return false;
  const auto end = terminator.empty() ? std::string::npos : behind.find(terminator);
  value = end == std::string::npos ? behind : behind.substr(0, end);
  return true;
}

bool FindKeywordHex(const std::string& text, const std::string& keyword,
                    const std::string& terminator, std::int16_t& value) {
  std::string valueText;
  std::uint32_t number = 0;
  if (!HexValueText(text, keyword, terminator, valueText) || !ReadHex(valueText, 4, number))
    return false;
  // Example: "FFFF" reads as 0xFFFF, and going through uint16_t to int16_t gives -1.
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
  return true;
}

bool FindKeywordHexLong(const std::string& text, const std::string& keyword,
                        const std::string& terminator, std::int32_t& value) {
  std::string valueText;
  std::uint32_t number = 0;
  if (!HexValueText(text, keyword, terminator, valueText) || !ReadHex(valueText, 8, number))
    return false;
  // "FFFFFFFF" becomes -1 in the same way.
  value = static_cast<std::int32_t>(number);
  return true;
}

// Each entry's number is its index, so FindL3HeaderKeyword returns the index of the matching
// keyword.
void InitL3HeaderKeywords() {
  static const char* const kKeywords[] = {"pd:", "tei:", "->", "cr:"};
  auto& table = State().glob_L3HeaderKeywords;
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = L3HeaderKeyword{static_cast<std::int16_t>(i), kKeywords[i], 0};
}

std::int16_t FindL3HeaderKeyword(const std::string& token) {
  for (auto& entry : State().glob_L3HeaderKeywords) {
    if (entry.strKeyword.empty()) continue;  // table not filled yet
    const auto at = token.find(entry.strKeyword);
    // Entries are tried in table order, so "pd:" is checked before "tei:". Entries tried before
    // the match get position 0, while entries after it keep their old positions. The stored
    // position is 1-based and capped at 32767.
    entry.intPosition = at == std::string::npos
                            ? 0
                            : static_cast<std::int16_t>(std::min<std::size_t>(at + 1, 32767));
    if (entry.intPosition > 0) return entry.intEntry;
  }
  return -1;
}

std::string CallStateName(std::int16_t state) {
  ModuleState& module = State();
  // The call states are loaded once and kept in the module state. If loading gives nothing, the
  // result is empty.
  if (!module.glob_colStates) module.glob_colStates = tabrix::DefaultInterface().LoadStates();
  if (!module.glob_colStates) return {};
  for (const auto& group : *module.glob_colStates) {
    // Groups keyed with the fallback key, and groups without call states, are skipped. The first
    // row with the given number gives the name.
    if (!group || group->strShort == tabrix::kFallbackKey || !group->ColCallStates) continue;
    for (const auto& row : *group->ColCallStates)
      if (row && row->intNr == state) return row->strName;
  }
  return {};
}

}  // namespace orvin::Binary
