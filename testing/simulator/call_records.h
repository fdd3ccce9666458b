#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kitosim {

// The kinds of call the tester captures, in the order of its capture
// switches; a record's status is the number of its kind.
enum CallKind : int {
  kIncomingUnanswered = 0,
  kIncomingAnswered = 1,
  kOutgoingUnanswered = 2,
  kOutgoingAnswered = 3,
};

// One call record as the tester sends it: "#" and eight fields, each
// followed by "#".
struct CallRecord {
  std::array<std::string, 8> fields;  // number, external, extension, start,
                                      // duration, units, status, service

  std::string HashLine() const;   // "#f0#…#f7#"
  std::string PlainLine() const;  // the plain-text form (see the .cpp)
  // Reads a "#…#" line; nothing when it has fewer than nine "#".
  static std::optional<CallRecord> FromHashLine(std::string_view line);
};

// `count` records made from `seed`, the calls starting before `end`: every
// status among the captured kinds only (`captured` by CallKind), one
// extension in seven written with a ".", external numbers with and without a
// "010" call-by-call prefix, durations "hh:mm:ss", units only for answered
// outgoing calls. Nothing when no kind is captured.
std::vector<CallRecord> MakeRecords(int count, std::uint64_t seed,
                                    const std::array<bool, 4>& captured,
                                    std::chrono::sys_seconds end);

// The records of a file of "#…#" lines (empty lines skipped); a line that is
// no record is an error naming its number.
struct RecordFile {
  std::vector<CallRecord> records;
  std::string error;  // empty when every line was read
};
RecordFile ReadRecordFile(const std::string& path);

}  // namespace kitosim
