#pragma once

// The module Binary: the octet, number, bit and text functions from which every
// decoder of the library builds its listing and summary, and the text
// functions with which the text-trace decoders take the tester's one-line
// frame texts apart.
//
// Conventions shared by every decoder of the library:
// - An OctetBuffer is a frame, or part of one, one char per octet; read an
//   octet only through TakeOctet or OctetAt, which check the bounds.
// - A listing (DecodeListing) is lines ended by CR LF; a summary (SummaryLine)
//   is blank-separated tokens. Field values start at character 46 of a line in
//   all three field-line families below; labels are padded, never cut.
// - Octets written into a listing or summary as characters go through
//   OctetChar / OctetsAsText, so a frame can never break a line.
// - No function throws; absence is reported by "", 0, -1 or false.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "service/table_slot.h"

namespace orvin {

// A frame or part of one: one char per octet, the char's value is the octet.
//
// The octets live in one store that copies share: copying a buffer, or
// cutting a part of it with substr, costs no copy of the octets, so an
// element can keep its place in the frame for the price of two offsets.
// A buffer reads from a position: taking an octet off the front moves the
// position, so reading a frame octet by octet costs its length, not its
// square. What a buffer shows ("the rest") is always the octets from its
// position to its end; size(), operator[] and every other member see only
// those. A change to one buffer (assign, append, erase inside) never shows
// in a copy: a shared store is copied before it is changed.
//
// Its surface, as std::string's where the names agree:
//   OctetBuffer(), OctetBuffer(std::string), OctetBuffer(const char*),
//   OctetBuffer(std::string_view), OctetBuffer(const char*, size_t),
//   OctetBuffer(size_t count, char c)
//   size(), length(), empty(), operator[](i) (read only), at(i) (throws
//   std::out_of_range past the end; decoders use Binary::OctetAt), front(),
//   back(), data() (not NUL-terminated: there is no c_str()), begin(), end()
//   substr(pos, count) -> OctetBuffer sharing the octets (a pos past the end
//   gives an empty buffer instead of throwing; erase clamps likewise)
//   find(char or text, pos), rfind(char, pos) -> position or npos;
//   starts_with, ends_with, rbegin(), rend(), operator<< (the raw octets)
//   view() / implicit std::string_view; str() / implicit std::string (a copy)
//   ==, != and <=> against OctetBuffer, std::string, std::string_view, const char*
//   clear(), assign(...), append(...), operator+=, push_back(c),
//   erase(pos, count) (erase(0, n) only moves the position),
//   remove_prefix(n), pop_front(), reserve(n), resize(n, c), swap(other)
//   Take(octet): the octet at the position, moving it on (Binary::TakeOctet)
//   + with a string, a text or a char gives a std::string
class OctetBuffer {
 public:
  static constexpr std::size_t npos = std::string::npos;
  using value_type = char;
  using size_type = std::size_t;
  using const_iterator = const char*;
  using iterator = const char*;

  OctetBuffer() = default;
  OctetBuffer(std::string octets) { Assign(std::move(octets)); }
  OctetBuffer(std::string_view octets) { assign(octets.data(), octets.size()); }
  OctetBuffer(const char* text) : OctetBuffer(std::string_view(text)) {}
  OctetBuffer(const char* octets, std::size_t count) { assign(octets, count); }
  OctetBuffer(std::size_t count, char c) { assign(count, c); }

  std::size_t size() const { return end_ - begin_; }
  std::size_t length() const { return size(); }
  bool empty() const { return begin_ == end_; }
  const char* data() const { return store_ ? store_->data() + begin_ : ""; }
  const char* begin() const { return data(); }
  const char* end() const { return data() + size(); }
  char operator[](std::size_t i) const { return data()[i]; }
  char at(std::size_t i) const;
  char front() const { return data()[0]; }
  char back() const { return data()[size() - 1]; }

  std::string_view view() const { return {data(), size()}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  operator std::string() const { return str(); }

  // The part from `pos` (at most size()) of at most `count` octets, sharing
  // this buffer's octets.
  OctetBuffer substr(std::size_t pos = 0, std::size_t count = npos) const {
    OctetBuffer part;
    if (pos > size()) pos = size();
    part.store_ = store_;
    part.begin_ = begin_ + pos;
    part.end_ = part.begin_ + (count < size() - pos ? count : size() - pos);
    return part;
  }
  std::size_t find(char c, std::size_t pos = 0) const { return view().find(c, pos); }
  std::size_t find(std::string_view text, std::size_t pos = 0) const {
    return view().find(text, pos);
  }
  std::size_t rfind(char c, std::size_t pos = npos) const { return view().rfind(c, pos); }
  bool starts_with(std::string_view text) const { return view().starts_with(text); }
  bool ends_with(std::string_view text) const { return view().ends_with(text); }
  std::reverse_iterator<const char*> rbegin() const {
    return std::reverse_iterator<const char*>(end());
  }
  std::reverse_iterator<const char*> rend() const {
    return std::reverse_iterator<const char*>(begin());
  }

  // Takes the octet at the position (0..255) and moves past it; false, with
  // `octet` untouched, on an empty buffer.
  template <class Int>
  bool Take(Int& octet) {
    if (begin_ == end_) return false;
    octet = static_cast<Int>(static_cast<unsigned char>((*store_)[begin_++]));
    return true;
  }
  // Moves the position `count` octets on (at most to the end).
  void remove_prefix(std::size_t count) { begin_ += count < size() ? count : size(); }
  void pop_front() { remove_prefix(1); }

  // Keeps a store that no copy shares, for the next assign, as a string keeps
  // its capacity.
  void clear() {
    begin_ = end_ = 0;
    if (store_ && store_.use_count() != 1) store_.reset();
  }
  OctetBuffer& assign(const char* octets, std::size_t count);
  OctetBuffer& assign(std::string_view octets) { return assign(octets.data(), octets.size()); }
  OctetBuffer& assign(std::size_t count, char c);
  OctetBuffer& assign(const OctetBuffer& other, std::size_t pos, std::size_t count = npos) {
    return *this = other.substr(pos, count);
  }
  OctetBuffer& append(const char* octets, std::size_t count);
  OctetBuffer& append(std::string_view octets) { return append(octets.data(), octets.size()); }
  OctetBuffer& append(std::size_t count, char c);
  OctetBuffer& operator+=(std::string_view octets) { return append(octets); }
  OctetBuffer& operator+=(const OctetBuffer& octets) { return append(octets.view()); }
  OctetBuffer& operator+=(const std::string& octets) { return append(octets); }
  OctetBuffer& operator+=(const char* octets) { return append(std::string_view(octets)); }
  OctetBuffer& operator+=(char c) { return append(1, c); }
  void push_back(char c) { append(1, c); }
  // Removes `count` octets from `pos`; from the front this only moves the
  // position.
  OctetBuffer& erase(std::size_t pos = 0, std::size_t count = npos);
  void resize(std::size_t count, char c = '\0');
  void reserve(std::size_t) {}
  void swap(OctetBuffer& other) noexcept {
    store_.swap(other.store_);
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
  }

  friend bool operator==(const OctetBuffer& a, const OctetBuffer& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const OctetBuffer& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const OctetBuffer& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const OctetBuffer& a, const char* b) { return a.view() == b; }
  friend auto operator<=>(const OctetBuffer& a, const OctetBuffer& b) {
    return a.view() <=> b.view();
  }
  friend auto operator<=>(const OctetBuffer& a, std::string_view b) { return a.view() <=> b; }
  friend auto operator<=>(const OctetBuffer& a, const std::string& b) {
    return a.view() <=> std::string_view(b);
  }
  friend auto operator<=>(const OctetBuffer& a, const char* b) {
    return a.view() <=> std::string_view(b);
  }
  // The octets as they are (for test and debugging output).
  friend std::ostream& operator<<(std::ostream& out, const OctetBuffer& octets);

  friend std::string operator+(const OctetBuffer& a, const OctetBuffer& b) {
    return std::string(a.view()) + std::string(b.view());
  }
  friend std::string operator+(const OctetBuffer& a, const char* b) {
    return std::string(a.view()) + b;
  }
  friend std::string operator+(const OctetBuffer& a, char b) { return std::string(a.view()) + b; }
  friend std::string operator+(const char* a, const OctetBuffer& b) {
    return a + std::string(b.view());
  }
  friend std::string operator+(const std::string& a, const OctetBuffer& b) {
    return a + std::string(b.view());
  }
  friend std::string operator+(const OctetBuffer& a, const std::string& b) {
    return std::string(a.view()) + b;
  }

 private:
  void Assign(std::string&& octets);
  // Makes the octets this buffer's own store, holding exactly what it shows,
  // with room for `extra` more.
  void Own(std::size_t extra);

  std::shared_ptr<std::string> store_;  // shared by copies; changed only when not shared
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

inline constexpr const char* kCrLf = "\r\n";

// `yes` when the condition holds, else `no`, as a view whose length is known
// at compile time (a choice between two C strings is measured at run time).
template <std::size_t N, std::size_t M>
[[gnu::always_inline]] inline std::string_view TextIf(bool condition, const char (&yes)[N],
                                                      const char (&no)[M]) {
  return condition ? std::string_view(yes, N - 1) : std::string_view(no, M - 1);
}

// Whether a text is exactly the short literal `word`. The lengths are
// compared first and the characters without a call (a std::string compared
// with a C string measures the literal and calls memcmp): for the direction
// and layer tags tested on every frame.
template <std::size_t N>
[[gnu::always_inline]] inline bool IsText(std::string_view text, const char (&word)[N]) {
  return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

namespace Binary {

// ---- Octets ---------------------------------------------------------------

// Marks the current frame decode as failed: a step could not finish (out of
// memory, or a fault in a decoder) and its output is cut short. The entry
// object reports it (ClsBinaryInterface::bDecodeFailed) and ends the listing
// with kDecodeFailedText. Allocates nothing.
void NoteDecodeFailure() noexcept;

// Takes the first octet off the buffer. False on an empty buffer; then the
// buffer stays empty and `octet` keeps its value.
// (Inline, as the decoders take every octet through them.)
inline bool TakeOctet(OctetBuffer& buffer, std::int16_t& octet) {
  return buffer.Take(octet);
}
inline bool TakeOctet(OctetBuffer& buffer, int& octet) {
  return buffer.Take(octet);
}

// The octet at a 0-based position without taking it, or -1 past the end.
int OctetAt(const OctetBuffer& buffer, std::size_t position);

// The number of octets in a buffer as a 16-bit count (at most 32767, so a
// huge buffer never reads as a negative result).
inline std::int16_t OctetCount(const OctetBuffer& buffer) {
  return static_cast<std::int16_t>(std::min<std::size_t>(buffer.size(), 32767));
}

// Keeps only the hex digits of `text` and turns each pair into an octet.
// False, with `buffer` untouched, when no digit or an odd number remains.
bool HexTextToOctets(const std::string& text, OctetBuffer& buffer);

// ---- Numbers ----------------------------------------------------------------

// Upper-case hex without leading zeros, with a "0" in front below 16: 05, FF,
// 100. A negative value is shown as its 16-bit two's complement (0FFFF).
std::string HexByte(int value);

// Upper-case hex digits of a non-negative value without leading zeros ("0"
// for 0); a negative value as its 32-bit two's complement.
std::string HexDigits(std::int64_t value);

// "(H1C,D28)"; a negative value shows its 16-bit two's complement in hex.
std::string HexDecText(std::int16_t value);
// "(H8001,D32769)"; a negative value shows its 32-bit two's complement.
std::string HexDecTextLong(std::int32_t value);

// A non-negative whole number written in base `from` rewritten in base `to`
// (2..36, digits 0-9A-Z, input letter case ignored, output upper case). ""
// for a bad base, a bad digit, an empty text or more than 14 decimal digits'
// worth of input. Equal bases give the trimmed text unchanged.
std::string ConvertBase(std::string text, std::int32_t from, std::int32_t to);

// ---- Bits and columns -------------------------------------------------------

// Eight characters, bit 8 first: the value's bit where the mask has a 1, "-"
// where it has a 0. Both are hex texts of either case; a value beginning with
// "&H" loses those two characters.
std::string BitPattern(std::string value, std::string mask);
// The same for a number: BitPattern(HexByte(value), mask).
std::string BitPattern(int value, std::string_view mask);

// The text followed by blanks up to `width` characters (UTF-8 characters, not
// bytes); a text of the width or longer comes back unchanged, never cut.
std::string PadRight(const std::string& text, int width);
// As PadRight, and also stores the result in `text`.
std::string PadRightInPlace(std::string& text, int width);

// The direction text as a listing shows it: its control characters (below
// 0x20 and 0x7F) as ".", so that a client's text cannot break a line.
std::string DirectionText(std::string_view direction);

// "Layer 2: Q.921 " for the layer "L2", else "Layer 3: Q.931 "; then the
// direction (as DirectionText shows it); then " (User to Network)" for exactly "TE->NT", else
// " (Network to User)". No CR LF.
std::string LayerHeaderLine(const std::string& layer, const std::string& direction);
// "Layer 3: X.31 ", the direction and the same suffix.
std::string X31HeaderLine(const std::string& direction);

// The hex and bit column of a field line: HexByte(octet) filled to 5 and the
// octet's BitPattern with `mask`; five blanks instead of the hex when the
// octet was shown on an earlier line.
std::string OctetColumn(int octet, std::string_view mask, bool showHex = true);

// Element field line: " " + hexBits filled to 20 + label filled to 22 +
// value + CR LF. `value` carries its own ": " when it has one.
std::string ElementLine(const std::string& hexBits, const std::string& label,
                        const std::string& value);
// Layer-2 field line: " " + hex filled to 5 + bits filled to 12 + label
// filled to 25 + value + CR LF.
std::string Layer2Line(const std::string& hex, const std::string& bits, const std::string& label,
                       const std::string& value);
// Header field line: " " + hexBits filled to 17 + label filled to 25 + value
// + CR LF.
std::string HeaderLine(const std::string& hexBits, const std::string& label,
                       const std::string& value);
// " " + HexByte filled to 5 + BitPattern "FF" filled to 15 + "(not decoded)"
// + CR LF.
std::string UndecodedOctetLine(int octet);
// The dump of a DecodingError: the error text (with its CR LF) followed by one
// undecoded-octet line per octet of `saved`.
std::string ErrorDump(const std::string& errorText, std::string_view saved);

// The two parts of an extension-bit line of an element: label part = label of
// key 11 filled to 22 + ": " + "no extension" (bit 8 set) or "with
// extension"; hex part = HexByte filled to 5 + BitPattern with mask "80".
// `more` is true when bit 8 is clear. The caller appends
// " " + PadRight(hexPart, 20) + labelPart + CR LF.
void ExtensionBitLine(int octet, std::string& labelPart, std::string& hexPart, bool& more);

// ---- Building in place ------------------------------------------------------
// The Append… functions add to the end of a listing or summary exactly what
// their string-returning counterparts return, without temporary strings: a
// frame's listing is built line by line into its own string. Value texts are
// given as parts, joined in order ({": ", name, " ", number}).

using TextParts = std::initializer_list<std::string_view>;

// Number of characters of a UTF-8 text (bytes that do not continue one).
std::size_t CharacterCount(std::string_view text);

// Appends blanks until the text from byte `start` to the end of `out` is
// `width` characters long; nothing when it is that long already.
void PadFrom(std::string& out, std::size_t start, int width);
// Appends PadRight(text, width).
void AppendPadded(std::string& out, std::string_view text, int width);
// Appends the parts in order.
void AppendParts(std::string& out, TextParts parts);

// Append HexByte, HexDigits, HexDecText, HexDecTextLong, BitPattern and
// OctetColumn of their arguments; AppendDecimal the decimal text of a number.
void AppendHexByte(std::string& out, int value);
void AppendHexDigits(std::string& out, std::int64_t value);
void AppendHexDecText(std::string& out, std::int16_t value);
void AppendHexDecTextLong(std::string& out, std::int32_t value);
void AppendDecimal(std::string& out, std::int64_t value);
void AppendBitPattern(std::string& out, int value, std::string_view mask);
void AppendOctetColumn(std::string& out, int octet, std::string_view mask, bool showHex = true);

// A short text (a number, a character) kept in place, without allocation,
// for the parts of a value: {": ", Binary::HexDecPart(value)}. The parts view
// it, so it must outlive their use; a temporary lives to the end of its
// statement.
class ShortPart {
 public:
  static constexpr std::size_t kCapacity = 48;
  operator std::string_view() const {
    // The makers never write more than the capacity; saying so keeps the
    // compiler from taking a copy of a part for one that could run past it.
    if (size_ > kCapacity) __builtin_unreachable();
    return {text_, size_};
  }
  // For the makers below: the buffer and the length written into it.
  char* Data() { return text_; }
  void SetSize(std::size_t size) { size_ = size; }

 private:
  char text_[kCapacity];
  std::size_t size_ = 0;
};
// HexByte, HexDigits, HexDecText, HexDecTextLong and the decimal text of a
// number as parts.
ShortPart HexBytePart(int value);
ShortPart HexDigitsPart(std::int64_t value);
ShortPart HexDecPart(std::int16_t value);
ShortPart HexDecLongPart(std::int32_t value);
ShortPart DecimalPart(std::int64_t value);
// OctetChar(octet) as a part.
ShortPart OctetCharPart(int octet);

// Copies a part to `to` and returns the place after it. Most parts are
// short: two overlapping words (or halves, or single bytes) move them
// without a call of memcpy.
[[gnu::always_inline]] inline char* CopyText(char* to, std::string_view part) {
  const std::size_t size = part.size();
  const char* from = part.data();
  if (size >= 8 && size <= 16) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
  } else if (size >= 4 && size < 8) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else if (size > 0 && size < 4) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  } else if (size > 16) {
    std::memcpy(to, from, size);
  }
  return to + size;
}

// Builds listing or summary text in a buffer on the stack and appends it to
// its string in large pieces: when the buffer is full, on Flush() and when
// the writer goes out of scope. Whoever appends to that string directly in
// between flushes first. Each member writes what the function of the same
// name (or the Append… function) gives. A writer keeps the key table it
// found its first label in: it lives for one listing, and the key table
// must not be loaded again while it does (no decoder does).
class TextWriter {
 public:
  // The size of the buffer: Room gives at most this much.
  static constexpr std::size_t kSize = 512;

  explicit TextWriter(std::string& out) : out_(out) {}
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  // Writes what is left. Should that fail (out of memory), the decode is
  // marked failed (NoteDecodeFailure), as a destructor cannot throw.
  ~TextWriter() {
    if (size_ == 0) return;
    try {
      Flush();
    } catch (...) {
      NoteDecodeFailure();
    }
  }

  void Put(char c) {
    if (size_ == kSize) Flush();
    text_[size_++] = c;
  }
  // Always inlined: it is the inner step of every field line, and a call of
  // it (through the library's symbol table) costs more than its work.
  [[gnu::always_inline]] void Put(std::string_view part) {
    if (part.size() > kSize - size_) {
      PutLong(part);
      return;
    }
    size_ = static_cast<std::size_t>(CopyText(text_ + size_, part) - text_);
  }
  // The parts of a value in one room when they fit: the count is read and
  // written once, not once a part (a store through char* may change it, so
  // the compiler reloads it after every part written piece by piece).
  [[gnu::always_inline]] void Put(TextParts parts) {
    std::size_t total = 0;
    for (std::string_view part : parts) total += part.size();
    if (total > kSize) {
      for (std::string_view part : parts) Put(part);
      return;
    }
    char* to = Room(total);
    for (std::string_view part : parts) to = CopyText(to, part);
    size_ = static_cast<std::size_t>(to - text_);
  }
  [[gnu::always_inline]] void CrLf() { Put(std::string_view(kCrLf, 2)); }
  void Blanks(std::size_t count);
  // The text followed by blanks up to `width` characters (PadRight).
  void Padded(std::string_view text, int width);

  void HexByte(int value);
  void HexDigits(std::int64_t value);
  void HexDecText(std::int16_t value);
  void Decimal(std::int64_t value);
  void OctetChar(int octet);
  void KeyName(int id);
  void KeyShort(int id);
  // KeyName(id) filled to `width` characters.
  void PaddedKeyName(int id, int width);
  // OctetColumn(octet, mask, showHex) filled to `width` (13 or more).
  void Column(int octet, std::string_view mask, bool showHex, std::size_t width);

  // The field lines, each with its CR LF.
  void ElementField(int octet, std::string_view mask, bool showHex, std::string_view label,
                    TextParts value);
  void ElementKeyField(int octet, std::string_view mask, bool showHex, int keyId, TextParts value);
  void ElementText(int octet, std::string_view mask, bool showHex, TextParts text);
  bool ExtensionLine(int octet);
  void Layer2Field(int octet, bool showHex, std::string_view mask, int keyId, TextParts value);
  void HeaderField(int octet, std::string_view mask, bool showHex, int keyId, TextParts value);
  void UndecodedOctetLine(int octet);
  void LayerHeaderLine(std::string_view layer, std::string_view direction);

  void Flush() {
    if (size_ == 0) return;
    out_.append(text_, size_);
    size_ = 0;
  }
  // Flushes and gives the string written to, for a call that appends to it
  // directly (a decoder that takes the listing as a string).
  std::string& Flushed() {
    Flush();
    return out_;
  }

  // Writing in place: Room(count) (count at most kSize) gives the place for
  // up to `count` characters, Commit(written) takes the ones written there.
  char* Room(std::size_t count) {
    if (count > kSize - size_) Flush();
    return text_ + size_;
  }
  void Commit(std::size_t written) { size_ += written; }

  // The key-table row of a label, as tabrix::FindKeyRow(id) gives it. The
  // writer fetches the current key table once: nothing can load it again
  // while a listing is being written.
  // Inlined for the labels of the table's plain array (all of them); the
  // first lookup of a writer and every other label take the call.
  [[gnu::always_inline]] const tabrix::ClsItemList* KeyRow(int id) {
    if (keys_ != nullptr) [[likely]] {
      if (const tabrix::ClsItemList* row = keys_->DenseRow(static_cast<std::int16_t>(id)))
        return row;
    }
    return AnyKeyRow(id);
  }

 private:
  void PutLong(std::string_view part);
  const tabrix::ClsItemList* AnyKeyRow(int id);

  std::string& out_;
  const tabrix::KeyedCollection<tabrix::ClsItemList>* keys_ = nullptr;
  char text_[kSize];
  std::size_t size_ = 0;
};

// Appends LayerHeaderLine(layer, direction) and CR LF.
void AppendLayerHeaderLine(std::string& out, std::string_view layer, std::string_view direction);

// The key-table row of a label, as tabrix::FindKeyRow(id) gives it (inside
// a frame decode from the table fetched at its start, without a call into
// the table service).
const tabrix::ClsItemList* KeyRowNow(int id);

// Append KeyName(id) / KeyShort(id).
void AppendKeyName(std::string& out, int id);
void AppendKeyShort(std::string& out, int id);

// Element field line: ElementLine(hexBits, label, value parts joined).
void AppendElementLine(std::string& out, std::string_view hexBits, std::string_view label,
                       TextParts value);
// Element field line of an octet: ElementLine(OctetColumn(octet, mask,
// showHex), label, value parts joined); the second form labels it with
// KeyName(keyId).
void AppendElementField(std::string& out, int octet, std::string_view mask, bool showHex,
                        std::string_view label, TextParts value);
void AppendElementKeyField(std::string& out, int octet, std::string_view mask, bool showHex,
                           int keyId, TextParts value);
// Element line whose text stands alone after the column: " " +
// PadRight(OctetColumn(octet, mask, showHex), 20) + text parts + CR LF.
void AppendElementText(std::string& out, int octet, std::string_view mask, bool showHex,
                       TextParts text);
// Layer2Line(showHex ? HexByte(octet) : "", BitPattern(octet, mask),
// KeyName(keyId), value parts joined).
void AppendLayer2Field(std::string& out, int octet, bool showHex, std::string_view mask, int keyId,
                       TextParts value);
// HeaderLine(OctetColumn(octet, mask, showHex), KeyName(keyId), value parts
// joined).
void AppendHeaderField(std::string& out, int octet, std::string_view mask, bool showHex, int keyId,
                       TextParts value);
// Appends UndecodedOctetLine(octet) / ErrorDump(errorText, saved).
void AppendUndecodedOctetLine(std::string& out, int octet);
void AppendErrorDump(std::string& out, std::string_view errorText, std::string_view saved);
// Appends the whole extension-bit line of an element octet (" " + hex part
// filled to 20 + label part + CR LF, see ExtensionBitLine). True when bit 8
// is clear, that is when another octet of the group follows.
bool AppendExtensionLine(std::string& out, int octet);

// Appends OctetChar(octet) / OctetsAsText(octets).
void AppendOctetChar(std::string& out, int octet);
void AppendOctetsAsText(std::string& out, std::string_view octets);

// strName / strShort of any vocabulary row pointer as a view into the row,
// empty for a null row; valid while the row lives and keeps its text.
template <class RowPtr>
std::string_view NameView(const RowPtr& row) {
  return row ? std::string_view(row->strName) : std::string_view();
}
template <class RowPtr>
std::string_view ShortView(const RowPtr& row) {
  return row ? std::string_view(row->strShort) : std::string_view();
}

// ---- Characters -------------------------------------------------------------

// An octet written as a character: Latin-1 as UTF-8, control characters
// (below 0x20 and 0x7F) as ".".
std::string OctetChar(int octet);
// Every octet of a buffer through OctetChar.
std::string OctetsAsText(std::string_view octets);

// ---- Vocabulary -------------------------------------------------------------

// strName and strShort of a key-table row ("" when the table gives no row).
std::string KeyName(int id);
std::string KeyShort(int id);

// strName / strShort of any vocabulary row pointer, "" for a null row.
template <class RowPtr>
std::string NameOf(const RowPtr& row) {
  return row ? row->strName : std::string();
}
template <class RowPtr>
std::string ShortOf(const RowPtr& row) {
  return row ? row->strShort : std::string();
}

// Text of the TEI-management action indicator for a message type (1..7) and
// an Ai value (0..127); "" for anything else.
std::string TeiActionIndicatorText(int messageType, int actionIndicator);

// intNr of the first error-table row whose strNr equals the identifier
// ("359.1.1a"), letter case ignored, the fallback row skipped; -1 for an empty
// or unlisted identifier. The table is loaded on the first call and kept.
std::int16_t GetErrorNrByObjId(const std::string& objectIdentifier);

// Drops the shared Facility decoder of the module state; called at the start
// of every frame.
void ResetSharedDecoders();

// The listing's last line after a failed decode (followed by CR LF).
inline constexpr const char* kDecodeFailedText =
    "decoding error: decoding stopped (out of memory or a fault in the decoder), the rest of the "
    "frame is not decoded";

// ---- Trace-line texts -------------------------------------------------------
// Positions are 1-based; keyword searches that "ignore case" compare lower-case
// copies, so values keep their letter case.

// "NT->TE" when the line holds it (any case), else "TE->NT", else "";
// `position` is where the mark begins, 0 for none.
std::string FindDirection(const std::string& line, std::int32_t& position);

// `rest` := the line from seven characters after the mark's start, trimmed.
// Returns the 17-character timestamp before the mark ("13.12.99 08:15:02"), or
// "" when the text before the mark holds none.
std::string SplitTraceLine(const std::string& line, std::int32_t position, std::string& rest);

// Cuts the next token off `text`: the part before the first separator (the
// text keeps the trimmed rest), else the part before a CR (the text becomes
// empty), else the whole trimmed text (which stays).
std::string NextToken(std::string& text, const std::string& separator);

// Finds `keyword` (case ignored) and reads the text behind it up to the first
// `terminator` (exact), or all of it when the terminator is empty or missing.
// When a terminator ended the value, `source` keeps what follows the first
// character of the terminator's first occurrence (case ignored). False, with
// nothing changed, when the keyword is missing.
bool TakeKeywordText(std::string& source, const std::string& keyword, const std::string& terminator,
                     std::string& value);
// As TakeKeywordText without cutting the text.
bool FindKeywordText(const std::string& text, const std::string& keyword,
                     const std::string& terminator, std::string& value);
// The value behind the keyword read as hex (up to 4 significant digits into 16
// bits, FFFF gives -1). False when the keyword or a non-empty terminator is
// missing, or the value is not a hex number that fits; `value` unchanged.
bool FindKeywordHex(const std::string& text, const std::string& keyword,
                    const std::string& terminator, std::int16_t& value);
// The same with up to 8 significant digits into 32 bits. Values of up to four
// digits read as positive numbers (8001 gives 32769).
bool FindKeywordHexLong(const std::string& text, const std::string& keyword,
                        const std::string& terminator, std::int32_t& value);

// Fills the module's layer-3 header keyword table: "pd:", "tei:", "->", "cr:"
// with positions 0.
void InitL3HeaderKeywords();
// For each keyword in turn stores its position in `token` (exact, 0 when
// absent) and returns the number of the first keyword found, -1 for none.
std::int16_t FindL3HeaderKeyword(const std::string& token);

// strName of the first call state numbered `state` in the call-state table
// (the fallback group skipped); "" when none. The table is loaded once.
std::string CallStateName(std::int16_t state);

}  // namespace Binary
}  // namespace orvin
