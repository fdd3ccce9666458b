#pragma once

// Reads tester replies by the terminal's rules: "*", the keyword, one
// separator, then fields taken by position, each "name=value", separated by
// "*", the last ended by CR.

#include <optional>
#include <string>
#include <vector>

namespace kitosim::testing {

struct ParsedReply {
  std::string keyword;
  std::vector<std::string> values;  // every field's value, in order
};

inline std::optional<ParsedReply> ParseReply(const std::string& unit,
                                             const std::vector<std::string>& keywords) {
  for (const auto& keyword : keywords) {
    if (unit.rfind("*" + keyword, 0) != 0) continue;
    ParsedReply reply{keyword, {}};
    std::string rest = unit.size() > keyword.size() + 2 ? unit.substr(keyword.size() + 2) : "";
    const auto valueOf = [](const std::string& field) {
      const auto equals = field.find('=');
      return equals == std::string::npos ? std::string() : field.substr(equals + 1);
    };
    for (;;) {
      const auto star = rest.find('*');
      if (star != std::string::npos) {
        reply.values.push_back(valueOf(rest.substr(0, star)));
        rest = rest.substr(star + 1);
        continue;
      }
      const auto cr = rest.find('\r');
      if (cr != std::string::npos && cr > 0) reply.values.push_back(valueOf(rest.substr(0, cr)));
      break;
    }
    return reply;
  }
  return std::nullopt;
}

inline const std::vector<std::string>& ReplyKeywords() {
  static const std::vector<std::string> keywords = {
      "Statistik", "Memory", "Admin", "Analyse", "Monitor", "Connection", "tL",       "tO",
      "tR",        "tX",     "FL",    "SL",      "Modem",   "ResultDfu",  "ProtConn", "Cause"};
  return keywords;
}

}  // namespace kitosim::testing
