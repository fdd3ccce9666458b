/*
 * Converts between sys_seconds and the tester's text forms. Its two formatters share one layout
 * and differ only in the character between date and time, and the parser is strict. No time zone
 * is applied, so a caller that wants local time passes local wall time encoded as sys_seconds.
 */
#include "clock.h"

#include <cstdio>

namespace kitosim {

namespace {

std::string Format(std::chrono::sys_seconds time, char between) {
  using namespace std::chrono;
  // floor to days rounds down, so the time of day left over is never negative, even before the
  // epoch.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  char text[24];
  std::snprintf(text, sizeof text, "%02u.%02u.%02d%c%02d:%02d:%02d",
                static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                static_cast<int>(date.year()) % 100, between,
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

// The two digits at `at`, or -1.
int TwoDigits(std::string_view text, std::size_t at) {
  // The caller must ensure that at + 1 is inside `text`; ParseCommandTime checks the length first.
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return (high - '0') * 10 + (low - '0');
}

}  // namespace

std::string TesterClock::TraceStamp(std::chrono::sys_seconds time) {
  return Format(time, ' ');
}

std::string TesterClock::RecordStamp(std::chrono::sys_seconds time) {
  return Format(time, '-');
}

std::optional<std::chrono::sys_seconds> TesterClock::ParseCommandTime(std::string_view text) {
  using namespace std::chrono;
  // dd.mm.yy-hh:mm
  if (text.size() != 14 || text[2] != '.' || text[5] != '.' || text[8] != '-' || text[11] != ':')
    return std::nullopt;
  const int dayNumber = TwoDigits(text, 0);
  const int monthNumber = TwoDigits(text, 3);
  const int yearNumber = TwoDigits(text, 6);
  const int hour = TwoDigits(text, 9);
  const int minute = TwoDigits(text, 12);
  if (dayNumber < 0 || monthNumber < 0 || yearNumber < 0 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59)
    return std::nullopt;
  // Two-digit years map to 2000–2099. date.ok() rejects a day or month of 00, a 31st in a 30-day
  // month, and the 29th of February outside leap years.
  const year_month_day date{year(2000 + yearNumber), month(static_cast<unsigned>(monthNumber)),
                            day(static_cast<unsigned>(dayNumber))};
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute);
}

}  // namespace kitosim
