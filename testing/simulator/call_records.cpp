/*
 * Builds, prints and reads the tester's call records. MakeRecords draws every random value from
 * one seeded generator in a fixed order, so the same arguments give the same records. HashLine
 * writes the "#" form that FromHashLine and ReadRecordFile read back, and PlainLine writes the
 * same eight fields as readable text.
 */
#include "call_records.h"

#include <cstdio>
#include <fstream>

#include "clock.h"

namespace kitosim {

// Eight fields always give nine "#": fields "1" to "8" give "#1#2#3#4#5#6#7#8#".
std::string CallRecord::HashLine() const {
  std::string line = "#";
  for (const auto& field : fields) {
    line += field;
    line += '#';
  }
  return line;
}

// One line per record, fields named; nothing in it begins with "#", so a
// program that reads only the "#" form passes over it.
std::string CallRecord::PlainLine() const {
  return "Nr " + fields[0] + "  Ziel " + fields[1] + "  Nst " + fields[2] + "  " + fields[3] +
         "  Dauer " + fields[4] + "  Einheiten " + fields[5] + "  Status " + fields[6] +
         "  Dienst " + fields[7];
}

// Each field runs from just after one "#" to the next, so "##" gives an empty field, and text
// after the ninth "#" is ignored. For "#1#2#" the third search finds no "#" and nothing is
// returned.
std::optional<CallRecord> CallRecord::FromHashLine(std::string_view line) {
  if (line.empty() || line[0] != '#') return std::nullopt;
  CallRecord record;
  std::size_t start = 1;
  for (auto& field : record.fields) {
    const auto hash = line.find('#', start);
    if (hash == std::string_view::npos) return std::nullopt;
    field.assign(line.substr(start, hash - start));
    start = hash + 1;
  }
  return record;
}

namespace {

// A small generator of our own, so that a seed gives the same records with
// every standard library.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

 private:
  std::uint64_t state_;
};

std::string Digits(SplitMix& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Below(10));
  return digits;
}

// Hours do not wrap at a day: 3725 seconds give "01:02:05", and 0 gives "00:00:00".
std::string Duration(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace

std::vector<CallRecord> MakeRecords(int count, std::uint64_t seed,
                                    const std::array<bool, 4>& captured,
                                    std::chrono::sys_seconds end) {
  std::vector<int> kinds;
  for (int kind = 0; kind < 4; ++kind)
    if (captured[static_cast<std::size_t>(kind)]) kinds.push_back(kind);
  std::vector<CallRecord> records;
  if (kinds.empty()) return records;
  SplitMix random(seed);
  // Calls 50 to 83 minutes apart; the last one starts more than an hour
  // before `end`.
  auto start = end - std::chrono::seconds(static_cast<long>(count) * 5000 + 3600);
  static const char* const kAreas[] = {"030", "089", "040", "0221", "069"};
  static const char* const kCarriers[] = {"01033", "01070", "01013", "01019"};
  for (int i = 0; i < count; ++i) {
    // Values come from `random` in a fixed order: kind, area, digits, the carrier when one is
    // drawn, extension, duration, then the start step. Reordering or adding a draw changes every
    // record made from a seed.
    const int kind = kinds[static_cast<std::size_t>(random.Below(static_cast<int>(kinds.size())))];
    const bool outgoing = kind == kOutgoingUnanswered || kind == kOutgoingAnswered;
    const bool answered = kind == kIncomingAnswered || kind == kOutgoingAnswered;
    std::string external = std::string(kAreas[random.Below(5)]) + Digits(random, 7);
    if (outgoing && i % 3 == 1) external = kCarriers[random.Below(4)] + external;
    std::string extension = "2";
    extension += std::to_string(1 + random.Below(9));
    // The extension digit is drawn before this override, so records 3, 10, 17 and so on use up the
    // same draws they would without it.
    if (i % 7 == 2) extension = "2.";  // the tester could not tell the extension
    const int seconds = answered ? 5 + random.Below(1800) : 0;
    // Units are 1 + seconds / 90: 200 seconds give 3, and 89 seconds give 1.
    const int units = kind == kOutgoingAnswered ? 1 + seconds / 90 : 0;
    // The start is advanced by 3000 to 4999 seconds before it is used, so with count 2 the last
    // start is at latest end - 13600 + 2 × 4999 = end - 3602.
    start += std::chrono::seconds(3000 + random.Below(2000));
    CallRecord record;
    record.fields = {std::to_string(i + 1),
                     external,
                     extension,
                     TesterClock::RecordStamp(start),
                     Duration(seconds),
                     std::to_string(units),
                     std::to_string(kind),
                     "1"};
    records.push_back(std::move(record));
  }
  return records;
}

// Line numbers count empty lines too, and a trailing CR is dropped so CRLF files read the same.
// The first bad line ends the read, leaving the records before it in `records` with `error` set.
RecordFile ReadRecordFile(const std::string& path) {
  RecordFile result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot read " + path;
    return result;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto record = CallRecord::FromHashLine(line);
    if (!record) {
      result.error = path + ":" + std::to_string(number) + ": not a call record: " + line;
      return result;
    }
    result.records.push_back(std::move(*record));
  }
  return result;
}

}  // namespace kitosim
