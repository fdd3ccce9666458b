// decode-frames: decodes frames given one a line on standard input and prints
// their listings and summaries, for tests and timing.
//
// Input line:  DIRECTION LAYER HEX
//   DIRECTION  "TE->NT" or "NT->TE"
//   LAYER      "L2" (address and control), "L3" (layer-3 message only) or
//              "L-" (whole frame)
//   HEX        the octets in hex, blanks between octets allowed
// Empty lines and lines starting with "#" are skipped.
//
// Output per frame: the listing (lines ended by CR LF), the layer-2 and
// layer-3 summary texts as the protocol terminal joins them (with the TEI,
// protocol discriminator and call reference tokens switched on), then an
// empty line. A line that cannot be read (or is longer than kMaxLine
// characters, or whose decode could not finish) is reported on standard error
// and skipped; the exit status is then 1. When the input cannot be read or
// the output cannot be written, the run ends with a message and status 2.
// Messages show at most 60 characters of a bad line, other than printable
// ASCII written as \xNN.
//
// With --text the input lines are the tester's own one-line texts of layer-2
// and layer-3 frames ("TE->NT L2 cmd sapi=00 ..."); each is expanded by the
// text-trace decoder of its layer (the tag after the direction mark) and its
// listing printed, or an empty line when it was not expanded; a line whose
// expansion could not finish is reported as above.

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "orvin.h"
#include "summary_text.h"

using kito::AppendSummaryTexts;

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The longest input line read (16 MiB of text, a frame of more than 5 MiB);
// a longer one is reported and skipped without being held in memory.
constexpr std::size_t kMaxLine = std::size_t{16} << 20;

// A message for standard error, put together in a buffer of its own: a report
// must not need memory, since what it reports may be that there is none left.
// What does not fit is cut off.
class Message {
 public:
  Message& operator<<(std::string_view text) {
    const std::size_t size = std::min(text.size(), buffer_.size() - size_);
    std::memcpy(buffer_.data() + size_, text.data(), size);
    size_ += size;
    return *this;
  }
  Message& operator<<(long number) {
    std::array<char, 24> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), number).ptr;
    return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
  }

  // At most `limit` characters of a text: printable ASCII as it is, every
  // other byte as \xNN (no control character or stray UTF-8 byte reaches the
  // terminal), "..." when there is more.
  Message& Echo(std::string_view text, std::size_t limit = 60) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i == limit) return *this << "...";
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c < 0x7F) {
        *this << std::string_view(&text[i], 1);
      } else {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const char escaped[] = {'\\', 'x', kDigits[c >> 4], kDigits[c & 0x0F]};
        *this << std::string_view(escaped, sizeof escaped);
      }
    }
    return *this;
  }

  std::string_view Text() const { return {buffer_.data(), size_}; }
  void Clear() { size_ = 0; }

  // Writes the message and a line feed to standard error, and empties it.
  void Write() {
    *this << "\n";
    if (buffer_[size_ - 1] != '\n') buffer_[size_ - 1] = '\n';
    std::fwrite(buffer_.data(), 1, size_, stderr);
    size_ = 0;
  }

 private:
  std::array<char, 1024> buffer_;
  std::size_t size_ = 0;
};

// The text without leading and trailing blanks (and tabs, with `tabs`).
std::string_view Trim(std::string_view text, bool tabs) {
  const auto blank = [tabs](char c) { return c == ' ' || (tabs && c == '\t'); };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// What each character is in the hex part: a digit, a blank (or tab), or
// neither.
enum CharClass : unsigned char { kOther, kDigit, kBlank };
constexpr auto kCharClasses = [] {
  std::array<CharClass, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    classes[static_cast<std::size_t>(c)] = digit                     ? kDigit
                                           : (c == ' ' || c == '\t') ? kBlank
                                                                     : kOther;
  }
  return classes;
}();

// Sixteen characters, for checking the hex part (the compiler's vector
// extension: plain SIMD where the machine has it, scalar code elsewhere).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// Splits an input line into its three parts; false, with what is wrong with it
// added to `problem`, when it is not fine.
bool ParseLine(std::string_view line, std::string& direction, std::string& layer, std::string& hex,
               Message& problem) {
  // Fields are separated by blanks or tabs.
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  const auto find = [&line](std::size_t from, bool blank, auto isBlank) {
    for (std::size_t i = from; i < line.size(); ++i)
      if (isBlank(line[i]) == blank) return i;
    return std::string_view::npos;
  };
  const auto firstBlank = find(0, true, isBlank);
  if (firstBlank == std::string_view::npos) {
    problem << "expected DIRECTION LAYER HEX";
    return false;
  }
  direction.assign(line.substr(0, firstBlank));
  using orvin::IsText;
  if (!IsText(direction, "TE->NT") && !IsText(direction, "NT->TE")) {
    problem << "direction must be TE->NT or NT->TE, not \"";
    problem.Echo(direction, 20) << "\"";
    return false;
  }
  const auto layerStart = find(firstBlank, false, isBlank);
  const auto secondBlank = layerStart == std::string_view::npos ? std::string_view::npos
                                                                : find(layerStart, true, isBlank);
  if (layerStart == std::string_view::npos)
    layer.clear();
  else
    layer.assign(line.substr(layerStart, secondBlank - layerStart));
  if (!IsText(layer, "L2") && !IsText(layer, "L3") && !IsText(layer, "L-")) {
    problem << "layer must be L2, L3 or L-, not \"";
    problem.Echo(layer, 20) << "\"";
    return false;
  }
  if (secondBlank == std::string_view::npos)
    hex.clear();
  else
    hex.assign(line.substr(secondBlank + 1));
  // Sixteen characters at a time, the rest one by one; a line with a stray
  // character is read again for the message.
  std::size_t digits = 0;
  bool other = false;
  std::size_t i = 0;
  for (; i + 16 <= hex.size(); i += 16) {
    Bytes16 v;
    std::memcpy(&v, hex.data() + i, 16);
    const Bytes16 lower = v | 0x20;
    const auto digit = ((v >= '0') & (v <= '9')) | ((lower >= 'a') & (lower <= 'f'));
    const auto known = digit | (v == ' ') | (v == '\t');
    std::uint64_t words[2], known_words[2];
    std::memcpy(words, &digit, 16);
    std::memcpy(known_words, &known, 16);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    // The digit bytes (0 or 1 each) summed by one multiplication.
    digits += static_cast<std::size_t>((((words[0] & kOnes) + (words[1] & kOnes)) * kOnes) >> 56);
    other |= (known_words[0] & known_words[1]) != ~std::uint64_t{0};
  }
  for (; i < hex.size(); ++i) {
    const CharClass kind = kCharClasses[static_cast<unsigned char>(hex[i])];
    other |= kind == kOther;
    digits += kind == kDigit;
  }
  if (other) {
    for (char c : hex)
      if (kCharClasses[static_cast<unsigned char>(c)] == kOther) {
        problem << "not a hex digit: '";
        problem.Echo(std::string_view(&c, 1)) << "'";
        return false;
      }
  }
  if (digits == 0 || digits % 2 != 0) {
    problem << (digits == 0 ? "no octets" : "odd number of hex digits");
    return false;
  }
  return true;
}

// Standard input read in large blocks, handed out line by line.
class LineReader {
 public:
  enum class Line { kLine, kTooLong, kEnd };

  explicit LineReader(std::FILE* input)
      : input_(input), buffer_(std::make_unique_for_overwrite<char[]>(kStart)), size_(kStart) {}

  // The next line without its line feed. kTooLong: a line longer than
  // kMaxLine, of which `line` holds the start; kEnd: the end of the input, or
  // a read error (Failed()).
  Line Next(std::string_view& line) {
    for (;;) {
      const std::string_view pending(buffer_.get() + begin_, end_ - begin_);
      const auto feed = pending.find('\n');
      if (feed != std::string_view::npos) {
        begin_ += feed + 1;
        if (!skipping_ && feed > kMaxLine) head_.assign(pending.substr(0, 64));
        if (skipping_ || feed > kMaxLine) {
          skipping_ = false;
          line = head_;
          return Line::kTooLong;
        }
        line = pending.substr(0, feed);
        return Line::kLine;
      }
      if (finished_) {
        begin_ = end_;
        if (!skipping_ && pending.size() > kMaxLine) {
          head_.assign(pending.substr(0, 64));
          skipping_ = true;
        }
        if (skipping_) {
          skipping_ = false;
          line = head_;
          return Line::kTooLong;
        }
        if (pending.empty()) return Line::kEnd;
        line = pending;  // the last line, without a line feed
        return Line::kLine;
      }
      if (!skipping_ && pending.size() > kMaxLine) {
        // Keep the start for the message and drop the rest up to the feed.
        head_.assign(pending.substr(0, 64));
        skipping_ = true;
      }
      if (skipping_) begin_ = end_;
      Refill();
    }
  }

  // The error of a failed read (an errno value), 0 when none.
  int Error() const { return error_; }

 private:
  void Refill() {
    // Keep the unfinished line at the front; a line longer than the buffer
    // makes it grow.
    if (begin_ > 0) {
      std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == size_) {
      // Twice the room, without zeroing it first: only the characters held
      // are copied, and only what is read is ever written (a long frame's
      // line takes megabytes).
      auto larger = std::make_unique_for_overwrite<char[]>(size_ * 2);
      std::memcpy(larger.get(), buffer_.get(), end_);
      buffer_ = std::move(larger);
      size_ *= 2;
    }
    errno = 0;
    const std::size_t read = std::fread(buffer_.get() + end_, 1, size_ - end_, input_);
    end_ += read;
    if (read == 0) {
      finished_ = true;
      if (std::ferror(input_)) error_ = errno != 0 ? errno : EIO;
    }
  }

  std::FILE* input_;
  static constexpr std::size_t kStart = std::size_t{1} << 16;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_;  // of buffer_
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
  bool skipping_ = false;  // in a line longer than kMaxLine
  std::string head_;       // the start of that line
  int error_ = 0;
};

// Standard output, written from a buffer of our own in blocks of 64 KiB, so
// that memory stays the same however many frames come in. A failed write is
// kept (Error()); nothing is written after it.
class Output {
 public:
  Output& operator+=(std::string_view text) {
    if (text.size() > kSize - size_) {
      Flush();
      if (text.size() > kSize) {
        Write(text.data(), text.size());
        return *this;
      }
    }
    // Short texts (most summary tokens) are copied in place, without a call.
    size_ = static_cast<std::size_t>(orvin::Binary::CopyText(buffer_.get() + size_, text) -
                                     buffer_.get());
    return *this;
  }
  Output& operator+=(char c) {
    if (size_ == kSize) Flush();
    buffer_[size_++] = c;
    return *this;
  }

  void Flush() {
    Write(buffer_.get(), size_);
    size_ = 0;
  }
  // Flushes this buffer and the stream's own.
  void Finish() {
    Flush();
    if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
  }

  // The error of a failed write (an errno value), 0 when none.
  int Error() const { return error_; }

 private:
  void Write(const char* data, std::size_t size) {
    if (error_ != 0 || size == 0) return;
    errno = 0;
    if (std::fwrite(data, 1, size, stdout) != size) error_ = errno != 0 ? errno : EIO;
  }

  static constexpr std::size_t kSize = 1 << 16;
  std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(kSize);
  std::size_t size_ = 0;
  int error_ = 0;
};

// Expands one tester text line through the default text decoder of its
// layer and, unless `quiet`, prints its listing (an empty line when it was not
// expanded). False when the expansion could not finish.
bool ExpandTextLine(std::string_view line, bool quiet, Output& out) {
  std::string text(line);
  std::int32_t position = 0;
  std::string rest;
  if (!orvin::Binary::FindDirection(text, position).empty())
    orvin::Binary::SplitTraceLine(text, position, rest);
  const std::string tag = orvin::Binary::NextToken(rest, " ");
  std::string listing;
  bool failed = false;
  if (tag == "L2") {
    auto& decoder = orvin::DefaultDSS1L2();
    decoder.DekodeVertikalL2(text, listing);
    failed = decoder.bDecodeFailed;
  } else if (tag == "L3") {
    auto& decoder = orvin::DefaultDSS1L3();
    decoder.DekodeVertikalL3(text, listing);
    failed = decoder.bDecodeFailed;
  }
  if (!quiet) out += listing.empty() ? kCrLf : std::string_view(listing);
  return !failed;
}

void Usage(std::ostream& out) {
  out << "usage: decode-frames [--quiet] [--text] < frames\n"
         "Each input line: DIRECTION LAYER HEX, e.g. \"TE->NT L- 02 01 00 00 08 01 05 05\".\n"
         "  DIRECTION  TE->NT or NT->TE\n"
         "  LAYER      L2, L3 or L-\n"
         "--quiet decodes (or expands) without printing.\n"
         "--text reads the tester's one-line texts (\"TE->NT L2 cmd sapi=00 ...\") and prints\n"
         "  the listing of each, or an empty line when it cannot be expanded.\n"
         "Exit status: 0 every line read and decoded (a frame whose listing holds a\n"
         "  decoding-error line counts as decoded); 1 some line could not be read (not\n"
         "  in the form above, or longer than 16 MiB) or its decode stopped (out of\n"
         "  memory or a fault in the decoder), each reported on standard error and\n"
         "  skipped; 2 bad arguments, or the input or output failed.\n";
}

}  // namespace

int main(int argc, char** argv) {
  bool quiet = false;
  bool text = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--text") {
      text = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else {
      std::cerr << "decode-frames: unknown argument \"" << arg << "\"\n";
      Usage(std::cerr);
      return 2;
    }
  }

  auto& entry = orvin::DefaultBinaryInterface();
  LineReader input(stdin);
  std::string_view line;
  std::string direction, layer, hex;
  Output output;
  // The listing goes out as the decoder makes it, so that a long frame's
  // listing is never held whole.
  if (!quiet) entry.listingSink = [&output](std::string_view piece) { output += piece; };
  long number = 0;
  bool unreadable = false;
  Message message;
  Message problem;  // what is wrong with a line
  // Starts the report of the line read last; what is wrong is added to it.
  const auto report = [&]() -> Message& {
    output.Flush();
    unreadable = true;
    return message << "decode-frames: line " << number << ": ";
  };
  for (;;) {
    const LineReader::Line kind = input.Next(line);
    if (kind == LineReader::Line::kEnd) break;
    ++number;
    if (kind == LineReader::Line::kTooLong) {
      report() << "line longer than " << static_cast<long>(kMaxLine) << " characters: ";
      message.Echo(line).Write();
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trim(line, true);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    try {
      if (text) {
        if (!ExpandTextLine(trimmed, quiet, output)) {
          report() << "expansion stopped (out of memory or a fault in the decoder): ";
          message.Echo(trimmed).Write();
        }
        continue;
      }
      if (!ParseLine(trimmed, direction, layer, hex, problem)) {
        report() << problem.Text() << ": ";
        problem.Clear();
        message.Echo(trimmed).Write();
        continue;
      }
      entry.DecodeBinaryLine(hex, direction, layer);
      if (!quiet) {
        AppendSummaryTexts(entry, output);
        output += kCrLf;
      }
      if (entry.bDecodeFailed) {
        report() << "decoding stopped (out of memory or a fault in the decoder): ";
        message.Echo(trimmed).Write();
        // What the frame left may be all the memory there is: let it go
        // before the next line.
        entry.ColIe.reset();
        entry.Adress.reset();
        entry.header.reset();
        entry.Control.reset();
        entry.headerX31.reset();
      }
    } catch (const std::bad_alloc&) {
      report() << "out of memory: ";
      message.Echo(trimmed).Write();
    }
    if (output.Error() != 0) break;
  }
  output.Finish();
  if (output.Error() != 0) {
    (message << "decode-frames: cannot write the output: " << std::strerror(output.Error()))
        .Write();
    return 2;
  }
  if (input.Error() != 0) {
    (message << "decode-frames: cannot read the input: " << std::strerror(input.Error())).Write();
    return 2;
  }
  return unreadable ? 1 : 0;
}
