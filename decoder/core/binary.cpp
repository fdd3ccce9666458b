// The octet, number, bit and listing functions of the module Binary.

#include "core/binary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

char OctetBuffer::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("OctetBuffer::at");
  return data()[i];
}

void OctetBuffer::Assign(std::string&& octets) {
  end_ = octets.size();
  begin_ = 0;
  if (store_ && store_.use_count() == 1)
    *store_ = std::move(octets);
  else
    store_ = std::make_shared<std::string>(std::move(octets));
}

OctetBuffer& OctetBuffer::assign(const char* octets, std::size_t count) {
  if (store_ && store_.use_count() == 1) {
    // std::string::assign copes with octets from its own storage.
    store_->assign(octets, count);
  } else {
    store_ = std::make_shared<std::string>(octets, count);
  }
  begin_ = 0;
  end_ = count;
  return *this;
}

OctetBuffer& OctetBuffer::assign(std::size_t count, char c) {
  const std::string octets(count, c);
  return assign(octets.data(), count);
}

void OctetBuffer::Own(std::size_t extra) {
  if (store_ && store_.use_count() == 1) {
    store_->resize(end_);
    store_->erase(0, begin_);
  } else {
    auto own = std::make_shared<std::string>();
    own->reserve(size() + extra);
    own->append(data(), size());
    store_ = std::move(own);
  }
  begin_ = 0;
  end_ = store_->size();
}

OctetBuffer& OctetBuffer::append(const char* octets, std::size_t count) {
  if (count == 0) return *this;
  if (store_ && octets >= store_->data() && octets < store_->data() + store_->size()) {
    // Octets of this buffer's own store, which Own may move.
    const std::string copy(octets, count);
    return append(copy.data(), copy.size());
  }
  Own(count);
  store_->append(octets, count);
  end_ = store_->size();
  return *this;
}

OctetBuffer& OctetBuffer::append(std::size_t count, char c) {
  if (count == 0) return *this;
  Own(count);
  store_->append(count, c);
  end_ = store_->size();
  return *this;
}

OctetBuffer& OctetBuffer::erase(std::size_t pos, std::size_t count) {
  if (pos > size()) pos = size();
  count = std::min(count, size() - pos);
  if (count == 0) return *this;
  if (pos == 0) {
    begin_ += count;
  } else if (pos + count == size()) {
    end_ -= count;
  } else {
    Own(0);
    store_->erase(pos, count);
    end_ = store_->size();
  }
  return *this;
}

std::ostream& operator<<(std::ostream& out, const OctetBuffer& octets) {
  return out << octets.view();
}

void OctetBuffer::resize(std::size_t count, char c) {
  if (count <= size())
    end_ = begin_ + count;
  else
    append(count - size(), c);
}

}  // namespace orvin

namespace orvin::Binary {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::string_view kCrLfView = "\r\n";

// Value of every character as a hex digit, -1 for a character that is none.
constexpr std::array<signed char, 256> kHexValues = [] {
  std::array<signed char, 256> values{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9')
      values[c] = static_cast<signed char>(c - '0');
    else if (c >= 'a' && c <= 'f')
      values[c] = static_cast<signed char>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      values[c] = static_cast<signed char>(c - 'A' + 10);
    else
      values[c] = -1;
  }
  return values;
}();

int HexValue(char c) {
  return kHexValues[static_cast<unsigned char>(c)];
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

// The value of a mask text: the common one- and two-digit masks directly.
[[gnu::always_inline]] inline int MaskValue(std::string_view mask) {
  if (mask.size() == 2) {
    const int high = HexValue(mask[0]);
    const int low = HexValue(mask[1]);
    return (high | low) < 0 ? -1 : high * 16 + low;
  }
  if (mask.size() == 1) return HexValue(mask[0]);
  return SmallHexValue(mask);
}

// The eight characters of a bit column as one word whose bytes stand in text
// order: the bits of every octet, the byte mask of every one-octet mask and
// eight dashes.
using Word = std::uint64_t;
using EightChars = std::array<char, 8>;

constexpr std::array<Word, 256> kBitWords = [] {
  std::array<Word, 256> words{};
  for (int v = 0; v < 256; ++v) {
    EightChars chars{};
    for (int i = 0; i < 8; ++i) chars[i] = static_cast<char>('0' + ((v >> (7 - i)) & 1));
    words[v] = std::bit_cast<Word>(chars);
  }
  return words;
}();

constexpr std::array<Word, 256> kMaskWords = [] {
  std::array<Word, 256> words{};
  for (int m = 0; m < 256; ++m) {
    EightChars chars{};
    for (int i = 0; i < 8; ++i) chars[i] = ((m >> (7 - i)) & 1) != 0 ? '\xFF' : '\0';
    words[m] = std::bit_cast<Word>(chars);
  }
  return words;
}();

constexpr Word kDashes = std::bit_cast<Word>(EightChars{'-', '-', '-', '-', '-', '-', '-', '-'});

// Writes the eight characters of a bit column, bit 8 first: the octet's bit
// where the mask has a 1, "-" where it has a 0. Octet and mask 0..255.
[[gnu::always_inline]] inline void WriteBits(char* out, int octet, int mask) {
  const Word maskWord = kMaskWords[static_cast<std::size_t>(mask)];
  const Word word = (kBitWords[static_cast<std::size_t>(octet)] & maskWord) | (kDashes & ~maskWord);
  std::memcpy(out, &word, sizeof word);
}

}  // namespace

namespace {

// The octets of the hex digits of `text`, written to `out` (room for
// text.size() / 2 characters); the number of digits read.
std::size_t ParseHexDigits(std::string_view text, char* out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t digits = 0;
  for (;;) {
    // The usual form, two digits and a blank, three characters at a time.
    while (end - p >= 3) {
      const int high = HexValue(p[0]);
      const int low = HexValue(p[1]);
      if ((high | low) < 0 || HexValue(p[2]) >= 0) break;
      *out++ = static_cast<char>(high * 16 + low);
      digits += 2;
      p += 3;
    }
    // The next two digits, whatever stands around them.
    int high;
    do {
      if (p == end) return digits;
      high = HexValue(*p++);
    } while (high < 0);
    ++digits;
    int low;
    do {
      if (p == end) return digits;
      low = HexValue(*p++);
    } while (low < 0);
    ++digits;
    *out++ = static_cast<char>(high * 16 + low);
  }
}

}  // namespace

int OctetAt(const OctetBuffer& buffer, std::size_t position) {
  if (position >= buffer.size()) return -1;
  return static_cast<unsigned char>(buffer[position]);
}

bool HexTextToOctets(const std::string& text, OctetBuffer& buffer) {
  // Short texts are parsed on the stack and copied into the buffer's own
  // storage (a buffer kept from frame to frame then allocates nothing);
  // `buffer` changes only on success.
  char local[256];
  std::string longText;
  char* octets = local;
  if (text.size() / 2 > sizeof local) {
    longText.resize(text.size() / 2);
    octets = longText.data();
  }
  const std::size_t digits = ParseHexDigits(text, octets);
  if (digits == 0 || digits % 2 != 0) return false;
  buffer.assign(octets, digits / 2);
  return true;
}

// ---- Numbers ------------------------------------------------------------------

namespace {

// The number writers: each writes its text to `out` (room for
// ShortPart::kCapacity characters) and returns its length.

std::size_t WriteHexDigits(char* out, std::int64_t value) {
  if (value >= 0 && value < 0x100) {
    if (value < 0x10) {
      out[0] = kDigits[static_cast<std::size_t>(value)];
      return 1;
    }
    out[0] = kDigits[static_cast<std::size_t>(value) >> 4];
    out[1] = kDigits[static_cast<std::size_t>(value) & 0x0F];
    return 2;
  }
  std::uint64_t v =
      value < 0 ? static_cast<std::uint32_t>(value) : static_cast<std::uint64_t>(value);
  char digits[16];
  char* const end = digits + sizeof digits;
  char* first = end;
  do {
    *--first = kDigits[v % 16];
    v /= 16;
  } while (v > 0);
  const auto size = static_cast<std::size_t>(end - first);
  std::memcpy(out, first, size);
  return size;
}

std::size_t WriteHexByte(char* out, int value) {
  if (value >= 0 && value <= 0xFF) {
    out[0] = kDigits[static_cast<unsigned>(value) >> 4];
    out[1] = kDigits[static_cast<unsigned>(value) & 0x0F];
    return 2;
  }
  // Above an octet the digits as they come; a negative value as its 16-bit
  // two's complement behind a "0".
  if (value > 0) return WriteHexDigits(out, value);
  out[0] = '0';
  return 1 + WriteHexDigits(out + 1, static_cast<std::uint16_t>(value));
}

std::size_t WriteDecimal(char* out, std::int64_t value) {
  // Octet values, the common case, digit by digit.
  if (value >= 0 && value < 1000) {
    const auto v = static_cast<unsigned>(value);
    if (v < 10) {
      out[0] = static_cast<char>('0' + v);
      return 1;
    }
    if (v < 100) {
      out[0] = static_cast<char>('0' + v / 10);
      out[1] = static_cast<char>('0' + v % 10);
      return 2;
    }
    out[0] = static_cast<char>('0' + v / 100);
    out[1] = static_cast<char>('0' + v / 10 % 10);
    out[2] = static_cast<char>('0' + v % 10);
    return 3;
  }
  const auto result = std::to_chars(out, out + 24, value);
  return static_cast<std::size_t>(result.ptr - out);
}

// "(H" hex ",D" decimal ")"; the hex of `hexValue`, the decimal of `value`.
std::size_t WriteHexDec(char* out, std::int64_t hexValue, std::int64_t value) {
  char* p = out;
  *p++ = '(';
  *p++ = 'H';
  p += WriteHexDigits(p, hexValue);
  *p++ = ',';
  *p++ = 'D';
  p += WriteDecimal(p, value);
  *p++ = ')';
  return static_cast<std::size_t>(p - out);
}

template <class Write, class... Args>
void AppendWritten(std::string& out, Write write, Args... args) {
  char text[ShortPart::kCapacity];
  out.append(text, write(text, args...));
}

template <class Write, class... Args>
ShortPart WrittenPart(Write write, Args... args) {
  ShortPart part;
  part.SetSize(write(part.Data(), args...));
  return part;
}

template <class Write, class... Args>
std::string WrittenString(Write write, Args... args) {
  char text[ShortPart::kCapacity];
  return std::string(text, write(text, args...));
}

}  // namespace

void AppendHexDigits(std::string& out, std::int64_t value) {
  AppendWritten(out, WriteHexDigits, value);
}
void AppendHexByte(std::string& out, int value) {
  AppendWritten(out, WriteHexByte, value);
}
void AppendDecimal(std::string& out, std::int64_t value) {
  AppendWritten(out, WriteDecimal, value);
}
void AppendHexDecText(std::string& out, std::int16_t value) {
  AppendWritten(out, WriteHexDec, static_cast<std::uint16_t>(value), value);
}
void AppendHexDecTextLong(std::string& out, std::int32_t value) {
  AppendWritten(out, WriteHexDec, static_cast<std::uint32_t>(value), value);
}

ShortPart HexBytePart(int value) {
  return WrittenPart(WriteHexByte, value);
}
ShortPart HexDigitsPart(std::int64_t value) {
  return WrittenPart(WriteHexDigits, value);
}
ShortPart HexDecPart(std::int16_t value) {
  return WrittenPart(WriteHexDec, static_cast<std::uint16_t>(value), value);
}
ShortPart HexDecLongPart(std::int32_t value) {
  return WrittenPart(WriteHexDec, static_cast<std::uint32_t>(value), value);
}
ShortPart DecimalPart(std::int64_t value) {
  return WrittenPart(WriteDecimal, value);
}

std::string HexDigits(std::int64_t value) {
  return WrittenString(WriteHexDigits, value);
}
std::string HexByte(int value) {
  return WrittenString(WriteHexByte, value);
}
std::string HexDecText(std::int16_t value) {
  return WrittenString(WriteHexDec, static_cast<std::uint16_t>(value), value);
}
std::string HexDecTextLong(std::int32_t value) {
  return WrittenString(WriteHexDec, static_cast<std::uint32_t>(value), value);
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

// ---- Bits and columns ---------------------------------------------------------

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

void AppendBitPattern(std::string& out, int value, std::string_view mask) {
  const int maskOctet = MaskValue(mask);
  if (value >= 0 && value <= 0xFF && maskOctet >= 0) {
    char bits[8];
    WriteBits(bits, value, maskOctet);
    out.append(bits, 8);
    return;
  }
  out += BitPattern(HexByte(value), std::string(mask));
}

std::string BitPattern(int value, std::string_view mask) {
  std::string out;
  AppendBitPattern(out, value, mask);
  return out;
}

namespace {

constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;

std::uint64_t LoadWord(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Number of continuation bytes (10xxxxxx) in a word.
std::size_t ContinuationBytes(std::uint64_t word) {
  return static_cast<std::size_t>(std::popcount(word & ~(word << 1) & kTopBits));
}

std::size_t CountCharacters(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size < 8) {
    // ASCII (no top bit anywhere): as many characters as bytes. From four
    // bytes on, two overlapping loads of four see them all.
    std::uint32_t any = 0;
    if (size >= 4) {
      std::uint32_t head, tail;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + size - 4, 4);
      any = head | tail;
    } else {
      for (std::size_t i = 0; i < size; ++i) any |= static_cast<unsigned char>(p[i]);
    }
    if ((any & 0x80808080u) == 0) return size;
    std::size_t continuation = 0;
    for (std::size_t i = 0; i < size; ++i)
      if ((static_cast<unsigned char>(p[i]) & 0xC0) == 0x80) ++continuation;
    return size - continuation;
  }
  // Eight bytes at a time, the last word overlapping the one before; a text
  // of ASCII only (no top bit anywhere) has as many characters as bytes.
  std::uint64_t any = 0;
  for (std::size_t i = 0; i + 8 <= size; i += 8) any |= LoadWord(p + i);
  const std::uint64_t last = LoadWord(p + size - 8);
  if (((any | last) & kTopBits) == 0) return size;
  std::size_t continuation = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) continuation += ContinuationBytes(LoadWord(p + i));
  // The bytes after the last whole word: the top of the overlapping word.
  if (i < size) {
    const std::size_t overlap = 8 * (8 - (size - i));
    if constexpr (std::endian::native == std::endian::little)
      continuation += ContinuationBytes(last >> overlap);
    else
      continuation += ContinuationBytes(last << overlap);
  }
  return size - continuation;
}

void Pad(std::string& out, std::string_view text, int width) {
  if (width <= 0) return;
  const std::size_t count = CountCharacters(text);
  if (count < static_cast<std::size_t>(width))
    out.append(static_cast<std::size_t>(width) - count, ' ');
}

// Blanks up to `width` bytes from `start`, for text that is ASCII by
// construction (hex digits, bit columns, blanks).
void PadAscii(std::string& out, std::size_t start, std::size_t width) {
  const std::size_t used = out.size() - start;
  if (used < width) out.append(width - used, ' ');
}

void PaddedText(std::string& out, std::string_view text, int width) {
  out += text;
  Pad(out, text, width);
}

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  return CountCharacters(text);
}

void PadFrom(std::string& out, std::size_t start, int width) {
  Pad(out, std::string_view(out).substr(start), width);
}

void AppendPadded(std::string& out, std::string_view text, int width) {
  PaddedText(out, text, width);
}

void AppendParts(std::string& out, TextParts parts) {
  for (std::string_view part : parts) out += part;
}

std::string PadRight(const std::string& text, int width) {
  const std::size_t count = CharacterCount(text);
  if (width <= 0 || count >= static_cast<std::size_t>(width)) return text;
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(width) - count);
  out += text;
  out.append(static_cast<std::size_t>(width) - count, ' ');
  return out;
}

std::string PadRightInPlace(std::string& text, int width) {
  const std::size_t count = CharacterCount(text);
  if (width > 0 && count < static_cast<std::size_t>(width))
    text.append(static_cast<std::size_t>(width) - count, ' ');
  return text;
}

namespace {
std::string_view DirectionSuffix(std::string_view direction) {
  using namespace std::string_view_literals;
  return IsText(direction, "TE->NT") ? " (User to Network)"sv : " (Network to User)"sv;
}
}  // namespace

namespace {

bool IsControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

void PutDirection(TextWriter& out, std::string_view direction) {
  if (std::none_of(direction.begin(), direction.end(), IsControl)) {
    out.Put(direction);
    return;
  }
  for (char c : direction) out.Put(IsControl(c) ? '.' : c);
}

}  // namespace

std::string DirectionText(std::string_view direction) {
  std::string text(direction);
  std::replace_if(text.begin(), text.end(), IsControl, '.');
  return text;
}

void AppendLayerHeaderLine(std::string& out, std::string_view layer, std::string_view direction) {
  TextWriter(out).LayerHeaderLine(layer, direction);
}

std::string LayerHeaderLine(const std::string& layer, const std::string& direction) {
  std::string line = layer == "L2" ? "Layer 2: Q.921 " : "Layer 3: Q.931 ";
  line += DirectionText(direction);
  line += DirectionSuffix(direction);
  return line;
}

std::string X31HeaderLine(const std::string& direction) {
  std::string line = "Layer 3: X.31 ";
  line += DirectionText(direction);
  line += DirectionSuffix(direction);
  return line;
}

namespace {

constexpr std::size_t kMaxColumn = 24;
constexpr char kBlanks[] = "                                ";  // 32 blanks
static_assert(sizeof kBlanks - 1 >= kMaxColumn);

// The hex of an octet filled to 5 (blanks for none), its bits with the mask,
// then blanks up to kMaxColumn, written to `text`; the caller takes as many
// characters as its column is wide (13 to kMaxColumn). False, with nothing
// written, unless the octet and the mask are both 0..255.
[[gnu::always_inline]] inline bool WriteFastColumn(char* text, int octet, int maskOctet,
                                                   bool showHex) {
  if (octet < 0 || octet > 0xFF || maskOctet < 0) return false;
  // Blanks over the whole room of kMaxColumn; `width` of them count.
  std::memcpy(text, kBlanks, kMaxColumn);
  if (showHex) {
    text[0] = kDigits[static_cast<unsigned>(octet) >> 4];
    text[1] = kDigits[static_cast<unsigned>(octet) & 0x0F];
  }
  WriteBits(text + 5, octet, maskOctet);
  return true;
}

// The general road for any octet and mask: OctetColumn filled to `width`, or
// with `apart`, the hex filled to 5 and the bits filled to width - 5 each on
// their own (the layer-2 and undecoded-octet lines fill them apart).
std::string SlowColumn(int octet, std::string_view mask, bool showHex, std::size_t width,
                       bool apart = false) {
  std::string column;
  if (showHex) AppendHexByte(column, octet);
  PadAscii(column, 0, 5);
  const std::size_t bits = column.size();
  AppendBitPattern(column, octet, mask);
  PadAscii(column, apart ? bits : 0, apart ? width - 5 : width);
  return column;
}

std::string_view ExtensionText(bool last) {
  using namespace std::string_view_literals;
  return last ? "no extension"sv : "with extension"sv;
}

}  // namespace

// ---- The text writer ------------------------------------------------------------

const tabrix::ClsItemList* TextWriter::AnyKeyRow(int id) {
  if (keys_ == nullptr) {
    // Inside a frame decode the table fetched at its start; elsewhere the
    // current one.
    keys_ = State().frameKeys;
    if (keys_ == nullptr) {
      keys_ = tabrix::FindKeyTable();
      if (keys_ != nullptr && keys_->Empty()) keys_ = nullptr;
      if (keys_ == nullptr) return tabrix::FindKeyRow(static_cast<std::int16_t>(id));
    }
  }
  return tabrix::RowIn(*keys_, static_cast<std::int16_t>(id));
}

const tabrix::ClsItemList* KeyRowNow(int id) {
  if (const auto* keys = State().frameKeys)
    return tabrix::RowIn(*keys, static_cast<std::int16_t>(id));
  return tabrix::FindKeyRow(static_cast<std::int16_t>(id));
}

void TextWriter::PutLong(std::string_view part) {
  Flush();
  if (part.size() > kSize) {
    out_ += part;
    return;
  }
  std::memcpy(text_, part.data(), part.size());
  size_ = part.size();
}

namespace {

// The writer's work, inlined into the field-line functions of this file; the
// members of TextWriter call the same code for other callers.

[[gnu::always_inline]] inline void WriteBlanks(TextWriter& w, std::size_t count) {
  // A room of 32 is filled with blanks at once; `count` of them count.
  while (count > 0) {
    const std::size_t now = std::min<std::size_t>(count, 32);
    std::memcpy(w.Room(32), kBlanks, 32);
    w.Commit(now);
    count -= now;
  }
}

// Copies a text of up to kShortText bytes in words (the last one overlapping
// the one before) and returns the bytes seen or'ed together, so that the
// caller learns whether it is ASCII without reading it again.
constexpr std::size_t kShortText = 64;

[[gnu::always_inline]] inline std::uint64_t CopyShortText(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 < size; i += 8) {
      const std::uint64_t word = LoadWord(from + i);
      std::memcpy(to + i, &word, 8);
      any |= word;
    }
    const std::uint64_t last = LoadWord(from + size - 8);
    std::memcpy(to + size - 8, &last, 8);
    return any | last;
  }
  if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
    return head | tail;
  }
  if (size == 0) return 0;
  const auto first = static_cast<unsigned char>(from[0]);
  const auto middle = static_cast<unsigned char>(from[size / 2]);
  const auto end = static_cast<unsigned char>(from[size - 1]);
  to[0] = static_cast<char>(first);
  to[size / 2] = static_cast<char>(middle);
  to[size - 1] = static_cast<char>(end);
  return first | middle | end;
}

// The text filled with blanks to `width` characters. A short text and a
// width of up to 32 (every label column) go in one piece: 32 blanks are laid
// behind the text and as many of them taken as it lacks; characters are
// counted only when the copy saw a byte of 0x80 or above.
[[gnu::always_inline]] inline void WritePadded(TextWriter& w, std::string_view text, int width) {
  const std::size_t size = text.size();
  if (size <= kShortText && width > 0 && width <= 32) {
    char* to = w.Room(size + 32);
    std::memcpy(to + size, kBlanks, 32);
    std::size_t count = size;
    if ((CopyShortText(to, text) & kTopBits) != 0) count = CountCharacters(text);
    const auto wide = static_cast<std::size_t>(width);
    w.Commit(size + (count < wide ? wide - count : 0));
    return;
  }
  w.Put(text);
  if (width <= 0) return;
  const std::size_t count = CountCharacters(text);
  if (count < static_cast<std::size_t>(width))
    WriteBlanks(w, static_cast<std::size_t>(width) - count);
}

[[gnu::always_inline]] inline void WritePaddedKeyName(TextWriter& w, int id, int width) {
  WritePadded(w, NameView(w.KeyRow(id)), width);
}

[[gnu::always_inline]] inline void WriteColumn(TextWriter& w, int octet, std::string_view mask,
                                               bool showHex, std::size_t width) {
  if (width <= kMaxColumn && WriteFastColumn(w.Room(kMaxColumn), octet, MaskValue(mask), showHex)) {
    w.Commit(width);
    return;
  }
  w.Put(SlowColumn(octet, mask, showHex, width));
}

// The column's hex filled to 5 and its bits filled to `bitsWidth`, apart.
[[gnu::always_inline]] inline void WriteHexAndBits(TextWriter& w, int octet, std::string_view mask,
                                                   bool showHex, std::size_t bitsWidth) {
  if (WriteFastColumn(w.Room(kMaxColumn), octet, MaskValue(mask), showHex)) {
    w.Commit(5 + bitsWidth);
    return;
  }
  w.Put(SlowColumn(octet, mask, showHex, 5 + bitsWidth, true));
}

// A whole field line at a local cursor: " ", the column (the octet's hex and
// its bits, filled to `columnWidth`), the label filled to `labelWidth` when
// there is one, the value parts and CR LF. The room for the line is taken
// once, so no step checks the buffer or updates the writer's count (a store
// through char* may change the count, so the compiler would reload and store
// it after every piece); a value longer than the room set aside for it goes
// on piece by piece. False, with nothing written, when the line does not
// fit this road (an octet or mask beyond one octet, a long label); the caller
// then writes it piece by piece.
constexpr std::size_t kValueRoom = 64;

[[gnu::always_inline]] inline bool WriteFastLine(TextWriter& w, int octet, int maskOctet,
                                                 bool showHex, std::size_t columnWidth,
                                                 const std::string_view* label, int labelWidth,
                                                 TextParts value) {
  if (octet < 0 || octet > 0xFF || maskOctet < 0) return false;
  std::size_t room = 1 + kMaxColumn + kValueRoom + 2;
  if (label != nullptr) {
    if (label->size() > kShortText || labelWidth <= 0 || labelWidth > 32) return false;
    room += label->size() + 32;
  }
  char* const start = w.Room(room);
  char* const valueEnd = start + room - 2;
  char* to = start;
  *to++ = ' ';
  WriteFastColumn(to, octet, maskOctet, showHex);
  to += columnWidth;
  if (label != nullptr) {
    const std::size_t size = label->size();
    std::memcpy(to + size, kBlanks, 32);
    std::size_t count = size;
    if ((CopyShortText(to, *label) & kTopBits) != 0) count = CountCharacters(*label);
    const auto width = static_cast<std::size_t>(labelWidth);
    to += size + (count < width ? width - count : 0);
  }
  const std::string_view* part = value.begin();
  for (; part != value.end(); ++part) {
    if (part->size() > static_cast<std::size_t>(valueEnd - to)) break;
    to = CopyText(to, *part);
  }
  if (part != value.end()) {
    // A long value: what is written stays, the rest goes through the writer.
    w.Commit(static_cast<std::size_t>(to - start));
    for (; part != value.end(); ++part) w.Put(*part);
    w.CrLf();
    return true;
  }
  to[0] = '\r';
  to[1] = '\n';
  w.Commit(static_cast<std::size_t>(to + 2 - start));
  return true;
}

[[gnu::always_inline]] inline void WriteElementField(TextWriter& w, int octet,
                                                     std::string_view mask, bool showHex,
                                                     std::string_view label, TextParts value) {
  if (WriteFastLine(w, octet, MaskValue(mask), showHex, 20, &label, 22, value)) return;
  w.Put(' ');
  WriteColumn(w, octet, mask, showHex, 20);
  WritePadded(w, label, 22);
  w.Put(value);
  w.CrLf();
}

[[gnu::always_inline]] inline void WriteElementKeyField(TextWriter& w, int octet,
                                                        std::string_view mask, bool showHex,
                                                        int keyId, TextParts value) {
  const std::string_view label = NameView(w.KeyRow(keyId));
  WriteElementField(w, octet, mask, showHex, label, value);
}

[[gnu::always_inline]] inline void WriteElementText(TextWriter& w, int octet, std::string_view mask,
                                                    bool showHex, TextParts text) {
  if (WriteFastLine(w, octet, MaskValue(mask), showHex, 20, nullptr, 0, text)) return;
  w.Put(' ');
  WriteColumn(w, octet, mask, showHex, 20);
  w.Put(text);
  w.CrLf();
}

[[gnu::always_inline]] inline bool WriteExtensionLine(TextWriter& w, int octet) {
  const int low = octet & 0xFF;
  const bool last = (low & 0x80) != 0;
  const std::string_view label = NameView(w.KeyRow(11));
  if (!WriteFastLine(w, low, 0x80, true, 20, &label, 22, {": ", ExtensionText(last)})) {
    w.Put(' ');
    WriteColumn(w, low, "80", true, 20);
    WritePadded(w, label, 22);
    w.Put(": ");
    w.Put(ExtensionText(last));
    w.CrLf();
  }
  return !last;
}

[[gnu::always_inline]] inline void WriteLayer2Field(TextWriter& w, int octet, bool showHex,
                                                    std::string_view mask, int keyId,
                                                    TextParts value) {
  const std::string_view label = NameView(w.KeyRow(keyId));
  // The hex filled to 5 and the bits to 12 apart make a column of 17 on the
  // fast road (the hex is at most two characters there, the bits eight).
  if (WriteFastLine(w, octet, MaskValue(mask), showHex, 17, &label, 25, value)) return;
  w.Put(' ');
  WriteHexAndBits(w, octet, mask, showHex, 12);
  WritePadded(w, label, 25);
  w.Put(value);
  w.CrLf();
}

[[gnu::always_inline]] inline void WriteHeaderField(TextWriter& w, int octet, std::string_view mask,
                                                    bool showHex, int keyId, TextParts value) {
  const std::string_view label = NameView(w.KeyRow(keyId));
  if (WriteFastLine(w, octet, MaskValue(mask), showHex, 17, &label, 25, value)) return;
  w.Put(' ');
  WriteColumn(w, octet, mask, showHex, 17);
  WritePadded(w, label, 25);
  w.Put(value);
  w.CrLf();
}

[[gnu::always_inline]] inline void WriteUndecodedOctetLine(TextWriter& w, int octet) {
  if (WriteFastLine(w, octet, 0xFF, true, 20, nullptr, 0, {"(not decoded)"})) return;
  w.Put(' ');
  WriteHexAndBits(w, octet, "FF", true, 15);
  w.Put("(not decoded)");
  w.CrLf();
}

}  // namespace

void TextWriter::Blanks(std::size_t count) {
  WriteBlanks(*this, count);
}
void TextWriter::Padded(std::string_view text, int width) {
  WritePadded(*this, text, width);
}
void TextWriter::HexByte(int value) {
  Commit(WriteHexByte(Room(ShortPart::kCapacity), value));
}
void TextWriter::HexDigits(std::int64_t value) {
  Commit(WriteHexDigits(Room(ShortPart::kCapacity), value));
}
void TextWriter::HexDecText(std::int16_t value) {
  Commit(WriteHexDec(Room(ShortPart::kCapacity), static_cast<std::uint16_t>(value), value));
}
void TextWriter::Decimal(std::int64_t value) {
  Commit(WriteDecimal(Room(ShortPart::kCapacity), value));
}
void TextWriter::KeyName(int id) {
  Put(NameView(KeyRow(id)));
}
void TextWriter::KeyShort(int id) {
  Put(ShortView(KeyRow(id)));
}
void TextWriter::PaddedKeyName(int id, int width) {
  WritePaddedKeyName(*this, id, width);
}
void TextWriter::Column(int octet, std::string_view mask, bool showHex, std::size_t width) {
  WriteColumn(*this, octet, mask, showHex, width);
}
void TextWriter::ElementField(int octet, std::string_view mask, bool showHex,
                              std::string_view label, TextParts value) {
  WriteElementField(*this, octet, mask, showHex, label, value);
}
void TextWriter::ElementKeyField(int octet, std::string_view mask, bool showHex, int keyId,
                                 TextParts value) {
  WriteElementKeyField(*this, octet, mask, showHex, keyId, value);
}
void TextWriter::ElementText(int octet, std::string_view mask, bool showHex, TextParts text) {
  WriteElementText(*this, octet, mask, showHex, text);
}
bool TextWriter::ExtensionLine(int octet) {
  return WriteExtensionLine(*this, octet);
}
void TextWriter::Layer2Field(int octet, bool showHex, std::string_view mask, int keyId,
                             TextParts value) {
  WriteLayer2Field(*this, octet, showHex, mask, keyId, value);
}
void TextWriter::HeaderField(int octet, std::string_view mask, bool showHex, int keyId,
                             TextParts value) {
  WriteHeaderField(*this, octet, mask, showHex, keyId, value);
}
void TextWriter::UndecodedOctetLine(int octet) {
  WriteUndecodedOctetLine(*this, octet);
}
void TextWriter::LayerHeaderLine(std::string_view layer, std::string_view direction) {
  using namespace std::string_view_literals;
  Put(IsText(layer, "L2") ? "Layer 2: Q.921 "sv : "Layer 3: Q.931 "sv);
  PutDirection(*this, direction);
  Put(DirectionSuffix(direction));
  CrLf();
}

// ---- Field lines ----------------------------------------------------------------

void AppendOctetColumn(std::string& out, int octet, std::string_view mask, bool showHex) {
  char text[kMaxColumn];
  if (WriteFastColumn(text, octet, MaskValue(mask), showHex))
    out.append(text, 13);
  else
    out += SlowColumn(octet, mask, showHex, 13);
}

std::string OctetColumn(int octet, std::string_view mask, bool showHex) {
  std::string column;
  AppendOctetColumn(column, octet, mask, showHex);
  return column;
}

void AppendElementLine(std::string& out, std::string_view hexBits, std::string_view label,
                       TextParts value) {
  TextWriter line(out);
  line.Put(' ');
  WritePadded(line, hexBits, 20);
  WritePadded(line, label, 22);
  line.Put(value);
  line.CrLf();
}

void AppendElementField(std::string& out, int octet, std::string_view mask, bool showHex,
                        std::string_view label, TextParts value) {
  TextWriter line(out);
  WriteElementField(line, octet, mask, showHex, label, value);
}

void AppendElementKeyField(std::string& out, int octet, std::string_view mask, bool showHex,
                           int keyId, TextParts value) {
  TextWriter line(out);
  WriteElementKeyField(line, octet, mask, showHex, keyId, value);
}

void AppendElementText(std::string& out, int octet, std::string_view mask, bool showHex,
                       TextParts text) {
  TextWriter line(out);
  WriteElementText(line, octet, mask, showHex, text);
}

void AppendLayer2Field(std::string& out, int octet, bool showHex, std::string_view mask, int keyId,
                       TextParts value) {
  TextWriter line(out);
  WriteLayer2Field(line, octet, showHex, mask, keyId, value);
}

void AppendHeaderField(std::string& out, int octet, std::string_view mask, bool showHex, int keyId,
                       TextParts value) {
  TextWriter line(out);
  WriteHeaderField(line, octet, mask, showHex, keyId, value);
}

std::string ElementLine(const std::string& hexBits, const std::string& label,
                        const std::string& value) {
  std::string line;
  AppendElementLine(line, hexBits, label, {value});
  return line;
}

std::string Layer2Line(const std::string& hex, const std::string& bits, const std::string& label,
                       const std::string& value) {
  std::string text;
  TextWriter line(text);
  line.Put(' ');
  WritePadded(line, hex, 5);
  WritePadded(line, bits, 12);
  WritePadded(line, label, 25);
  line.Put(value);
  line.CrLf();
  line.Flush();
  return text;
}

std::string HeaderLine(const std::string& hexBits, const std::string& label,
                       const std::string& value) {
  std::string text;
  TextWriter line(text);
  line.Put(' ');
  WritePadded(line, hexBits, 17);
  WritePadded(line, label, 25);
  line.Put(value);
  line.CrLf();
  line.Flush();
  return text;
}

void AppendUndecodedOctetLine(std::string& out, int octet) {
  TextWriter line(out);
  WriteUndecodedOctetLine(line, octet);
}

std::string UndecodedOctetLine(int octet) {
  std::string line;
  AppendUndecodedOctetLine(line, octet);
  return line;
}

void AppendErrorDump(std::string& out, std::string_view errorText, std::string_view saved) {
  // Every undecoded octet's line is as long as any other: the dump gets its
  // storage in one piece, instead of doubling its way up (which for a long
  // frame holds the old and the new copy at once).
  static const std::size_t kLineSize = UndecodedOctetLine(0).size();
  out.reserve(out.size() + errorText.size() + saved.size() * kLineSize);
  TextWriter dump(out);
  dump.Put(errorText);
  for (char c : saved) WriteUndecodedOctetLine(dump, static_cast<unsigned char>(c));
}

std::string ErrorDump(const std::string& errorText, std::string_view saved) {
  std::string dump;
  AppendErrorDump(dump, errorText, saved);
  return dump;
}

void ExtensionBitLine(int octet, std::string& labelPart, std::string& hexPart, bool& more) {
  const int low = octet & 0xFF;
  const bool last = (low & 0x80) != 0;
  labelPart.clear();
  PaddedText(labelPart, NameView(tabrix::FindKeyRow(11)), 22);
  labelPart += ": ";
  labelPart += ExtensionText(last);
  hexPart.clear();
  AppendOctetColumn(hexPart, low, "80");
  more = !last;
}

bool AppendExtensionLine(std::string& out, int octet) {
  TextWriter line(out);
  return WriteExtensionLine(line, octet);
}

// ---- Characters -----------------------------------------------------------------

namespace {

// Writes OctetChar(octet): one or two characters.
std::size_t WriteOctetChar(char* out, int octet) {
  const int c = octet & 0xFF;
  // C0 and C1 control characters and DEL: the Latin-1 controls 0x80-0x9F
  // include NEL (0x85), which some viewers take as a line break.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
    out[0] = '.';
    return 1;
  }
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  // Latin-1 above 0x7F as two UTF-8 octets.
  out[0] = static_cast<char>(0xC0 | (c >> 6));
  out[1] = static_cast<char>(0x80 | (c & 0x3F));
  return 2;
}

}  // namespace

void TextWriter::OctetChar(int octet) {
  size_ += WriteOctetChar(Room(2), octet);
}

void AppendOctetChar(std::string& out, int octet) {
  AppendWritten(out, WriteOctetChar, octet);
}

ShortPart OctetCharPart(int octet) {
  return WrittenPart(WriteOctetChar, octet);
}

std::string OctetChar(int octet) {
  return WrittenString(WriteOctetChar, octet);
}

void AppendOctetsAsText(std::string& out, std::string_view octets) {
  for (char c : octets) AppendOctetChar(out, static_cast<unsigned char>(c));
}

std::string OctetsAsText(std::string_view octets) {
  std::string out;
  out.reserve(octets.size());
  AppendOctetsAsText(out, octets);
  return out;
}

// ---- Vocabulary -----------------------------------------------------------------

void AppendKeyName(std::string& out, int id) {
  out += NameView(KeyRowNow(id));
}

void AppendKeyShort(std::string& out, int id) {
  out += ShortView(KeyRowNow(id));
}

std::string KeyName(int id) {
  return NameOf(tabrix::FindKeyRow(static_cast<std::int16_t>(id)));
}

std::string KeyShort(int id) {
  return ShortOf(tabrix::FindKeyRow(static_cast<std::int16_t>(id)));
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
  // Compared in place, letter case ignored: no copy of any row's text.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  auto same = [&lower](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return true;
  };
  for (const auto& row : *state.glob_colError) {
    if (!row || row->strShort == tabrix::kFallbackKey) continue;
    if (same(row->strNr, objectIdentifier)) return row->intNr;
  }
  return -1;
}

void ResetSharedDecoders() {
  State().glob_objFacilityIE.reset();
}

void NoteDecodeFailure() noexcept {
  // The record exists while a frame is decoded; nothing here allocates.
  State().decodeFailed = true;
}

}  // namespace orvin::Binary
