#pragma once

// What the terminal's benchmarks share: a size from the environment and the
// process's resident memory, read from /proc/self.

#include <cstdlib>
#include <fstream>
#include <string>

namespace kito::bench {

// The positive number in `variable`, else `fallback`.
inline std::size_t EnvCount(const char* variable, std::size_t fallback) {
  const char* text = std::getenv(variable);
  const long value = text ? std::atol(text) : 0;
  return value > 0 ? static_cast<std::size_t>(value) : fallback;
}

// Resident memory in bytes: "VmRSS" now, "VmHWM" the peak since ResetPeak.
inline long long Status(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atoll(line.c_str() + key.size() + 1) * 1024;
  }
  return 0;
}

inline void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace kito::bench
