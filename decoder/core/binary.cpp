// The octet, number, bit and listing functions of the module Binary.

#include "core/binary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "core/module_state.h"

namespace orvin::Binary {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Value of a digit character in bases up to 36, letter case ignored; -1 for
// anything else.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

std::string TrimBlanks(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Number of characters of a UTF-8 text (bytes that do not continue one).
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Base-2 digits of a hex text, widened with leading zeros to 8 digits.
std::string EightBits(const std::string& hex) {
  std::string bits = ConvertBase(hex, 16, 2);
  if (bits.size() < 8) bits.insert(0, 8 - bits.size(), '0');
  return bits;
}

// The value of a hex text of one to eight digits (either case, nothing else)
// when it fits one octet; -1 otherwise. Such a text's bit column is simply the
// octet's eight bits; anything else takes the general road through
// ConvertBase, which keeps the leading bits of longer values.
int SmallHexValue(std::string_view hex) {
  if (hex.empty() || hex.size() > 8) return -1;
  unsigned value = 0;
  for (char c : hex) {
    const int digit = HexValue(c);
    if (digit < 0) return -1;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value <= 0xFF ? static_cast<int>(value) : -1;
}

// Writes the eight characters of a bit column, bit 8 first: the octet's bit
// where the mask has a 1, "-" where it has a 0.
void WriteBits(char* out, int octet, int mask) {
  for (int bit = 7; bit >= 0; --bit)
    out[7 - bit] = ((mask >> bit) & 1) == 0 ? '-' : static_cast<char>('0' + ((octet >> bit) & 1));
}

}  // namespace

bool TakeOctet(OctetBuffer& buffer, std::int16_t& octet) {
  if (buffer.empty()) return false;
  octet = static_cast<unsigned char>(buffer.front());
  buffer.erase(0, 1);
  return true;
}

bool TakeOctet(OctetBuffer& buffer, int& octet) {
  std::int16_t value = 0;
  if (!TakeOctet(buffer, value)) return false;
  octet = value;
  return true;
}

int OctetAt(const OctetBuffer& buffer, std::size_t position) {
  if (position >= buffer.size()) return -1;
  return static_cast<unsigned char>(buffer[position]);
}

std::int16_t OctetCount(const OctetBuffer& buffer) {
  return static_cast<std::int16_t>(std::min<std::size_t>(buffer.size(), 32767));
}

bool HexTextToOctets(const std::string& text, OctetBuffer& buffer) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text)
    if (HexValue(c) >= 0) digits.push_back(c);
  if (digits.empty() || digits.size() % 2 != 0) return false;
  OctetBuffer octets;
  octets.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2)
    octets.push_back(static_cast<char>(HexValue(digits[i]) * 16 + HexValue(digits[i + 1])));
  buffer = std::move(octets);
  return true;
}

std::string HexDigits(std::int64_t value) {
  std::uint64_t v =
      value < 0 ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
  if (v == 0) return "0";
  std::string out;
  while (v > 0) {
    out.insert(out.begin(), kDigits[v % 16]);
    v /= 16;
  }
  return out;
}

std::string HexByte(int value) {
  std::string text(value < 16 ? 1 : 0, '0');  // also for negative values
  text += HexDigits(value < 0 ? static_cast<std::uint16_t>(value) : value);
  return text;
}

std::string HexDecText(std::int16_t value) {
  return "(H" + HexDigits(static_cast<std::uint16_t>(value)) + ",D" + std::to_string(value) + ")";
}

std::string HexDecTextLong(std::int32_t value) {
  return "(H" + HexDigits(static_cast<std::uint32_t>(value)) + ",D" + std::to_string(value) + ")";
}

std::string ConvertBase(std::string text, std::int32_t from, std::int32_t to) {
  if (from < 2 || from > 36 || to < 2 || to > 36) return {};
  text = TrimBlanks(text);
  if (text.empty()) return {};
  for (char c : text) {
    int d = DigitValue(c);
    if (d < 0 || d >= from) return {};
  }
  if (from == to) return text;
  // More than 14 decimal digits' worth of input is out of range.
  if (static_cast<double>(text.size()) * std::log10(static_cast<double>(from)) > 14.0) return {};
  std::uint64_t value = 0;
  for (char c : text) value = value * static_cast<std::uint64_t>(from) + DigitValue(c);
  if (value == 0) return "0";
  std::string out;
  while (value > 0) {
    out.insert(out.begin(), kDigits[value % static_cast<std::uint64_t>(to)]);
    value /= static_cast<std::uint64_t>(to);
  }
  return out;
}

std::string BitPattern(std::string value, std::string mask) {
  if (value.size() >= 2 && value[0] == '&' && value[1] == 'H') value.erase(0, 2);
  const int octet = SmallHexValue(value);
  const int maskOctet = SmallHexValue(mask);
  if (octet >= 0 && maskOctet >= 0) {
    std::string out(8, '-');
    WriteBits(out.data(), octet, maskOctet);
    return out;
  }
  const std::string valueBits = EightBits(value);
  const std::string maskBits = EightBits(mask);
  std::string out(8, '-');
  for (std::size_t i = 0; i < 8; ++i)
    if (maskBits[i] != '0') out[i] = valueBits[i];
  return out;
}

std::string BitPattern(int value, std::string_view mask) {
  const int maskOctet = SmallHexValue(mask);
  if (value >= 0 && value <= 0xFF && maskOctet >= 0) {
    std::string out(8, '-');
    WriteBits(out.data(), value, maskOctet);
    return out;
  }
  return BitPattern(HexByte(value), std::string(mask));
}

std::string PadRight(const std::string& text, int width) {
  const std::size_t count = CharacterCount(text);
  if (width <= 0 || count >= static_cast<std::size_t>(width)) return text;
  return text + std::string(static_cast<std::size_t>(width) - count, ' ');
}

std::string PadRightInPlace(std::string& text, int width) {
  text = PadRight(text, width);
  return text;
}

namespace {
std::string DirectionSuffix(const std::string& direction) {
  return direction == "TE->NT" ? " (User to Network)" : " (Network to User)";
}
}  // namespace

std::string LayerHeaderLine(const std::string& layer, const std::string& direction) {
  return (layer == "L2" ? "Layer 2: Q.921 " : "Layer 3: Q.931 ") + direction +
         DirectionSuffix(direction);
}

std::string X31HeaderLine(const std::string& direction) {
  return "Layer 3: X.31 " + direction + DirectionSuffix(direction);
}

std::string OctetColumn(int octet, std::string_view mask, bool showHex) {
  return PadRight(showHex ? HexByte(octet) : std::string(), 5) + BitPattern(octet, mask);
}

namespace {
// One blank, then the parts in order, then CR LF.
std::string Line(std::initializer_list<std::string_view> parts) {
  std::string line(1, ' ');
  for (std::string_view part : parts) line += part;
  line += kCrLf;
  return line;
}
}  // namespace

std::string ElementLine(const std::string& hexBits, const std::string& label,
                        const std::string& value) {
  return Line({PadRight(hexBits, 20), PadRight(label, 22), value});
}

std::string Layer2Line(const std::string& hex, const std::string& bits, const std::string& label,
                       const std::string& value) {
  return Line({PadRight(hex, 5), PadRight(bits, 12), PadRight(label, 25), value});
}

std::string HeaderLine(const std::string& hexBits, const std::string& label,
                       const std::string& value) {
  return Line({PadRight(hexBits, 17), PadRight(label, 25), value});
}

std::string UndecodedOctetLine(int octet) {
  return Line(
      {PadRight(HexByte(octet), 5), PadRight(BitPattern(octet, "FF"), 15), "(not decoded)"});
}

std::string ErrorDump(const std::string& errorText, const OctetBuffer& saved) {
  std::string dump = errorText;
  for (char c : saved) dump += UndecodedOctetLine(static_cast<unsigned char>(c));
  return dump;
}

void ExtensionBitLine(int octet, std::string& labelPart, std::string& hexPart, bool& more) {
  const int low = octet & 0xFF;
  const bool last = (low & 0x80) != 0;
  labelPart = PadRight(KeyName(11), 22) + ": " + (last ? "no extension" : "with extension");
  hexPart = PadRight(HexByte(low), 5) + BitPattern(low, "80");
  more = !last;
}

std::string OctetChar(int octet) {
  const int c = octet & 0xFF;
  // C0 and C1 control characters and DEL: the Latin-1 controls 0x80-0x9F
  // include NEL (0x85), which some viewers take as a line break.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return ".";
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // Latin-1 above 0x7F as two UTF-8 octets.
  std::string out;
  out.push_back(static_cast<char>(0xC0 | (c >> 6)));
  out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  return out;
}

std::string OctetsAsText(const OctetBuffer& octets) {
  std::string out;
  out.reserve(octets.size());
  for (char c : octets) out += OctetChar(static_cast<unsigned char>(c));
  return out;
}

std::string KeyName(int id) {
  return NameOf(Vocab().GetKey(static_cast<std::int16_t>(id)));
}

std::string KeyShort(int id) {
  return ShortOf(Vocab().GetKey(static_cast<std::int16_t>(id)));
}

std::string TeiActionIndicatorText(int messageType, int actionIndicator) {
  const int ai = actionIndicator;
  if (ai < 0 || ai > 127) return {};
  const bool low = ai <= 63;
  const bool all = ai == 127;
  switch (messageType) {
    case 1:
      return all ? "Any TEI value acceptable" : "";
    case 2:
      return !low && !all ? "Assigned TEI value" : "";
    case 3:
      if (all) return "No TEI value available";
      return low ? "" : "Denied TEI value";
    case 4:
      return all ? "Check all TEI values" : "TEI value to be checked";
    case 5:
      return all ? "" : "TEI value in use";
    case 6:
      return all ? "Request for removal of all TEI values" : "TEI value to be removed";
    case 7:
      return all ? "" : "TEI value to be checked";
    default:
      return {};
  }
}

std::int16_t GetErrorNrByObjId(const std::string& objectIdentifier) {
  if (objectIdentifier.empty()) return -1;
  ModuleState& state = State();
  if (!state.glob_colError) state.glob_colError = Vocab().LoadError();
  if (!state.glob_colError) return -1;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = lower(objectIdentifier);
  for (const auto& row : *state.glob_colError) {
    if (!row || row->strShort == tabrix::kFallbackKey) continue;
    if (lower(row->strNr) == wanted) return row->intNr;
  }
  return -1;
}

void ResetSharedDecoders() {
  State().glob_objFacilityIE.reset();
}

}  // namespace orvin::Binary
