/*
 * Turns script text into steps and carries them out on a Simulator. ParseScript reads line by
 * line, trims leading blanks, skips blank and "#" lines, splits the verb at the first space and
 * checks the argument by the verb's kind: whole numbers, escaped text, hex octets, on/off, or
 * nothing. The first bad line clears every step and sets the error, so a script is taken whole or
 * not at all. ApplyStep dispatches a parsed step by its verb, and verbs it does not know, such as
 * "wait", "vanish" and "quit", pass through with no effect.
 */
#include "script.h"

#include <sstream>

namespace kitosim {

namespace {

// Returns -1 for anything that is not a hex digit, and callers treat a negative value as a
// failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Appends to `bytes`: "AT\r\n" gives A, T, CR and LF, and "\x1b" gives byte 27.
bool Unescape(const std::string& text, std::string& bytes) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // A backslash at the very end makes the text invalid.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case 't':
        bytes += '\t';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 'x': {
        // Each digit is bounds-checked first, so a short "\x4" at the end fails instead of reading
        // past the text.
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        // This skips both digits, and the loop's increment then moves past the last one.
        i += 2;
        break;
      }
      default:
        // An unknown escape such as "\a" rejects the line.
        return false;
    }
  }
  return true;
}

bool OnOff(const std::string& word, bool& flag) {
  if (word == "on") {
    flag = true;
    return true;
  }
  if (word == "off") {
    flag = false;
    return true;
  }
  return false;
}

// At most 12 digits keeps stoll far from overflow; there is no sign, so negatives and empty words
// fail.
bool WholeNumber(const std::string& word, long long& number) {
  if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  number = std::stoll(word);
  return true;
}

}  // namespace

Script ParseScript(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Lets files with CR LF line ends parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    // A comment must start the line; a "#" after a verb is part of the argument.
    if (first == std::string::npos || line[first] == '#') continue;
    line.erase(0, first);
    // Only the first space splits, so "wait  5" leaves the argument " 5", which fails as a number.
    const auto blank = line.find(' ');
    Step step;
    step.verb = line.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
    bool ok = true;
    const std::string& v = step.verb;
    if (v == "wait" || v == "records" || v == "delay" || v == "no-carrier-after" ||
        v == "cut-record" || v == "garbage-after" || v == "break-off") {
      ok = WholeNumber(argument, step.number);
    } else if (v == "pause-after") {
      // K and MS must be separated by exactly one space.
      const auto space = argument.find(' ');
      ok = space != std::string::npos && WholeNumber(argument.substr(0, space), step.number) &&
           WholeNumber(argument.substr(space + 1), step.pause);
    } else if (v == "send") {
      // Text that is empty after unescaping, as from a bare "send", is rejected.
      ok = Unescape(argument, step.text) && !step.text.empty();
    } else if (v == "serial") {
      // The serial number is taken verbatim, with no escapes.
      step.text = argument;
      ok = !argument.empty();
    } else if (v == "block") {
      std::istringstream words(argument);
      std::string direction, hex;
      words >> direction;
      step.flag = direction == "NT->TE";
      ok = step.flag || direction == "TE->NT";
      while (ok && words >> hex) {
        // Each octet must be exactly two hex digits: "0a" passes, "a" fails.
        const int high = hex.size() == 2 ? HexDigit(hex[0]) : -1;
        const int low = hex.size() == 2 ? HexDigit(hex[1]) : -1;
        ok = high >= 0 && low >= 0;
        step.text += static_cast<char>(high * 16 + low);
      }
      ok = ok && !step.text.empty();
    } else if (v == "trace" || v == "silence" || v == "no-dialtone" || v == "wrong-password" ||
               v == "prompt-with-connect" || v == "silent-after-connect" ||
               v == "stray-after-answer") {
      ok = OnOff(argument, step.flag);
    } else if (v == "garbage" || v == "bad-block" || v == "cut" || v == "cut-mid" || v == "ring" ||
               v == "vanish" || v == "quit") {
      // Bare verbs reject any argument.
      ok = argument.empty();
    } else {
      ok = false;
    }
    if (!ok) {
      // The count includes blank and comment lines, so it matches the file.
      script.error = "script line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
      script.steps.clear();
      return script;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

void ApplyStep(const Step& step, Simulator& simulator, Millis now,
               const std::function<std::vector<CallRecord>(int)>& records) {
  const std::string& v = step.verb;
  // Each verb is tested separately; at most one matches.
  if (v == "send") simulator.SendUnit(step.text, now);
  if (v == "garbage") simulator.SendGarbage(now);
  if (v == "block") simulator.SendFrameBlock(step.flag, step.text, now);
  if (v == "bad-block") simulator.SendBadFrameBlock(now);
  if (v == "trace") simulator.tester().SetTracePlaying(step.flag, now);
  if (v == "records") simulator.tester().SetRecords(records(static_cast<int>(step.number)));
  if (v == "delay") simulator.SetReplyDelay(step.number);
  if (v == "silence") simulator.SetSilent(step.flag);
  if (v == "cut") simulator.CutLine(false, now);
  if (v == "cut-mid") simulator.CutLine(true, now);
  if (v == "no-carrier-after") simulator.SetNoCarrierAfter(static_cast<int>(step.number));
  if (v == "pause-after") simulator.SetPauseAfter(static_cast<int>(step.number), step.pause);
  if (v == "cut-record") simulator.SetCutRecord(static_cast<int>(step.number));
  if (v == "garbage-after") simulator.SetGarbageAfter(static_cast<int>(step.number));
  if (v == "break-off") simulator.SetBreakOffRecord(static_cast<int>(step.number));
  if (v == "stray-after-answer") simulator.SetStrayAfterAnswer(step.flag);
  if (v == "serial") simulator.tester().SetSerial(step.text);
  if (v == "ring") simulator.Ring(now);
  // Modem faults are ignored on a line with no modem.
  if (Modem* modem = simulator.modem()) {
    if (v == "no-dialtone") modem->SetNoDialtone(step.flag);
    if (v == "wrong-password") modem->SetRejectPassword(step.flag);
    if (v == "prompt-with-connect") modem->SetPromptWithConnect(step.flag);
    if (v == "silent-after-connect") modem->SetSilentAfterConnect(step.flag);
  }
}

}  // namespace kitosim
