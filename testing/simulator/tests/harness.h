#pragma once

// Drives a Simulator on a clock of its own and cuts what it sends into units
// as the terminal does (a prompt up to ":" while a "$" is there, else lines).

#include <chrono>
#include <string>
#include <vector>

#include "simulator.h"

namespace kitosim::testing {

inline std::chrono::sys_seconds TestClockStart() {
  using namespace std::chrono;
  return sys_days{year(2001) / March / 12} + hours(10) + minutes(15);
}

class Harness {
 public:
  explicit Harness(SimulatorOptions options = {}) : sim_(Prepare(std::move(options)), 0) {}

  Simulator& sim() { return sim_; }
  Millis now() const { return now_; }

  // Sends bytes and returns the units that are due at once.
  std::vector<std::string> Send(const std::string& bytes) {
    sim_.Receive(bytes, now_);
    return Run(0);
  }
  // Lets `ms` pass (in steps, so that timers fire in order) and returns the
  // units sent meanwhile; what comes at one moment is received at once.
  std::vector<std::string> Run(Millis ms) {
    const Millis end = now_ + ms;
    std::vector<std::string> units;
    for (;;) {
      sim_.Advance(now_);
      for (auto& write : sim_.TakeOutput(now_)) buffer_ += write;
      auto some = Cut();
      units.insert(units.end(), some.begin(), some.end());
      if (now_ >= end) break;
      now_ = std::min(end, std::max(now_ + 1, std::min(sim_.NextDue(), end)));
    }
    return units;
  }
  // What is left after the last complete unit.
  const std::string& Rest() const { return buffer_; }

 private:
  static SimulatorOptions Prepare(SimulatorOptions options) {
    if (options.clockStart == std::chrono::sys_seconds{}) options.clockStart = TestClockStart();
    return options;
  }
  std::vector<std::string> Cut() {
    std::vector<std::string> units;
    for (;;) {
      if (buffer_.find('$') != std::string::npos && buffer_.find(':') != std::string::npos) {
        const auto colon = buffer_.find(':');
        units.push_back(buffer_.substr(0, colon + 1));
        buffer_.erase(0, colon + 1);
        continue;
      }
      const auto feed = buffer_.find('\n');
      if (feed == std::string::npos) break;
      units.push_back(buffer_.substr(0, feed + 1));
      buffer_.erase(0, feed + 1);
    }
    return units;
  }

  Simulator sim_;
  Millis now_ = 0;
  std::string buffer_;
};

}  // namespace kitosim::testing
