#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kitosim {

// Milliseconds of a monotonic clock that the caller hands in: the program
// passes its own elapsed time, tests pass whatever they like.
using Millis = std::int64_t;

// The tester's date and time: set to a date-time at some moment of the
// caller's clock, it runs on with that clock.
class TesterClock {
 public:
  explicit TesterClock(std::chrono::sys_seconds start = {}, Millis at = 0)
      : base_(start), baseAt_(at) {}

  void Set(std::chrono::sys_seconds time, Millis at) {
    base_ = time;
    baseAt_ = at;
  }
  std::chrono::sys_seconds Now(Millis at) const {
    return base_ + std::chrono::seconds((at - baseAt_) / 1000);
  }

  // "dd.mm.yy hh:mm:ss", the form of a trace line's timestamp.
  static std::string TraceStamp(std::chrono::sys_seconds time);
  // "dd.mm.yy-hh:mm:ss", the form of a call record's start.
  static std::string RecordStamp(std::chrono::sys_seconds time);
  // Reads "dd.mm.yy-hh:mm", the value of the clock command; nothing when the
  // text is not exactly that form or names no real date and time.
  static std::optional<std::chrono::sys_seconds> ParseCommandTime(std::string_view text);

 private:
  std::chrono::sys_seconds base_;
  Millis baseAt_;
};

}  // namespace kitosim
