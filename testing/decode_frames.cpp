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
// empty line. A line that cannot be read is reported on standard error and
// skipped; the exit status is then 1.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orvin.h"
#include "summary_text.h"

using kito::AppendSummaryTexts;

namespace {

constexpr std::string_view kCrLf = "\r\n";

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

// Splits an input line into its three parts; an empty result when it is fine,
// else what is wrong with it.
std::string ParseLine(std::string_view line, std::string& direction, std::string& layer,
                      std::string& hex) {
  const auto firstBlank = line.find(' ');
  if (firstBlank == std::string_view::npos) return "expected DIRECTION LAYER HEX";
  direction.assign(line.substr(0, firstBlank));
  if (direction != "TE->NT" && direction != "NT->TE")
    return "direction must be TE->NT or NT->TE, not \"" + direction + "\"";
  const auto layerStart = line.find_first_not_of(' ', firstBlank);
  const auto secondBlank =
      layerStart == std::string_view::npos ? std::string_view::npos : line.find(' ', layerStart);
  if (layerStart == std::string_view::npos)
    layer.clear();
  else
    layer.assign(line.substr(layerStart, secondBlank - layerStart));
  if (layer != "L2" && layer != "L3" && layer != "L-")
    return "layer must be L2, L3 or L-, not \"" + layer + "\"";
  if (secondBlank == std::string_view::npos)
    hex.clear();
  else
    hex.assign(line.substr(secondBlank + 1));
  std::size_t digits = 0;
  for (char c : hex) {
    const CharClass kind = kCharClasses[static_cast<unsigned char>(c)];
    if (kind == kOther) return std::string("not a hex digit: '") + c + "'";
    digits += kind == kDigit;
  }
  if (digits == 0) return "no octets";
  if (digits % 2 != 0) return "odd number of hex digits";
  return {};
}

// Standard input read in large blocks, handed out line by line.
class LineReader {
 public:
  explicit LineReader(std::FILE* input) : input_(input), buffer_(1 << 16) {}

  // The next line without its line feed; false at the end of the input.
  bool Next(std::string_view& line) {
    for (;;) {
      const std::string_view pending(buffer_.data() + begin_, end_ - begin_);
      const auto feed = pending.find('\n');
      if (feed != std::string_view::npos) {
        line = pending.substr(0, feed);
        begin_ += feed + 1;
        return true;
      }
      if (finished_) {
        if (pending.empty()) return false;
        line = pending;  // the last line, without a line feed
        begin_ = end_;
        return true;
      }
      Refill();
    }
  }

 private:
  void Refill() {
    // Keep the unfinished line at the front; a line longer than the buffer
    // makes it grow.
    if (begin_ > 0) {
      std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
                buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    const std::size_t read = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, input_);
    end_ += read;
    if (read == 0) finished_ = true;
  }

  std::FILE* input_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool finished_ = false;
};

// Standard output, written from a buffer of our own in blocks of 64 KiB, so
// that memory stays the same however many frames come in.
class Output {
 public:
  Output& operator+=(std::string_view text) {
    if (text.size() > kSize - size_) {
      Flush();
      if (text.size() > kSize) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return *this;
      }
    }
    std::memcpy(buffer_.get() + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  Output& operator+=(char c) { return *this += std::string_view(&c, 1); }

  void Flush() {
    std::fwrite(buffer_.get(), 1, size_, stdout);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 1 << 16;
  std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(kSize);
  std::size_t size_ = 0;
};

void AppendListing(const orvin::ClsBinaryInterface& e, Output& out) {
  if (e.Adress) out += e.Adress->m_strBinOut;
  if (e.Control) out += e.Control->m_strBinOut;
  if (e.headerX31)
    out += e.headerX31->strAusgabe;
  else if (e.header)
    out += e.header->strBinOut;
  if (e.ColIe)
    for (const auto& ie : *e.ColIe) {
      out += ie->m_strHeader;
      out += ie->m_strBinOut;
    }
}

void Usage(std::ostream& out) {
  out << "usage: decode-frames [--quiet] < frames\n"
         "Each input line: DIRECTION LAYER HEX, e.g. \"TE->NT L- 02 01 00 00 08 01 05 05\".\n"
         "  DIRECTION  TE->NT or NT->TE\n"
         "  LAYER      L2, L3 or L-\n"
         "--quiet decodes without printing.\n";
}

void Write(const std::string& text, std::FILE* stream) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quiet") {
      quiet = true;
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
  long number = 0;
  bool unreadable = false;
  while (input.Next(line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = Trim(line, true);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::string problem = ParseLine(trimmed, direction, layer, hex);
    if (!problem.empty()) {
      output.Flush();
      Write("decode-frames: line " + std::to_string(number) + ": " + problem + ": " +
                std::string(trimmed) + "\n",
            stderr);
      unreadable = true;
      continue;
    }
    entry.DecodeBinaryLine(hex, direction, layer);
    if (quiet) continue;
    AppendListing(entry, output);
    AppendSummaryTexts(entry, output);
    output += kCrLf;
  }
  output.Flush();
  std::fflush(stdout);
  return unreadable ? 1 : 0;
}
