/*
 * Simulates the PC's modem as a state machine with two entry points. Receive takes bytes from the
 * PC, and Advance carries out timed steps (connect, prompt, ring, escape) once the caller's clock
 * reaches them; NextDue says when the next one falls. In command, ringing and escaped states,
 * bytes gather into lines that are read as AT commands. A dial or an answer leads through the
 * connect delay to the password prompt, and the right password goes online, where bytes pass to
 * the tester until "+++" and the guard silence return to command mode. All output leaves through
 * the hooks.
 */
#include "modem.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace kitosim {

namespace {
constexpr std::string_view kConnect = "CONNECT 9600";
constexpr std::string_view kPrompt = "$password:";
// Longer command lines keep their first 256 characters, and the rest is dropped until CR or LF.
constexpr std::size_t kLongestLine = 256;
}  // namespace

void Modem::Receive(std::string_view bytes, Millis now) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (state_ == State::kOnline) {
      // "+++" is held back: followed by silence it is the escape, followed
      // by anything else it was data.
      if (c == '+' && pluses_ < 3) {
        ++pluses_;
      } else {
        // Any other byte, or a fourth plus, first releases the held pluses as data: for "++++" the
        // tester gets "+++" and then "+".
        FlushPluses(now);
        hooks_.toTester(std::string_view(&c, 1), now);
      }
      // This is also set for pluses, so the escape guard counts from the last plus.
      lastByteAt_ = now;
      continue;
    }
    // Bytes arriving while dialling or before the prompt are dropped, not gathered into a line.
    if (state_ == State::kDialing || state_ == State::kPrompting) continue;  // nobody listens
    if (c == '\r' || c == '\n') {
      if (!line_.empty()) {
        // The line is copied and cleared before handling, so the next line starts empty whatever
        // state the handler leaves.
        const std::string line = line_;
        line_.clear();
        if (state_ == State::kPassword)
          PasswordLine(line);
        else
          CommandLine(line, now);
      }
    } else if (line_.size() < kLongestLine) {
      line_ += c;
    }
  }
}

void Modem::FlushPluses(Millis now) {
  if (pluses_ == 0) return;
  hooks_.toTester(std::string(static_cast<std::size_t>(pluses_), '+'), now);
  pluses_ = 0;
}

void Modem::PasswordLine(const std::string& line) {
  Log("PC> *****");
  // The reject fault refuses even the right password, and any refusal ends the call with "bye" and
  // "NO CARRIER".
  if (!rejectPassword_ && line == hooks_.password()) {
    hooks_.send("welcome\r\n");
    state_ = State::kOnline;
    pluses_ = 0;
    hooks_.connected();
  } else {
    hooks_.send("bye\r\n");
    DropCarrier();
  }
}

void Modem::CommandLine(const std::string& line, Millis now) {
  Log("PC> " + line);
  // Echo comes before the AT check, so lines not meant for the modem are echoed too.
  if (echo_) hooks_.send(line + "\r\n");
  std::string upper = line;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper.rfind("AT", 0) != 0) return;  // not for the modem
  // Walks the commands after "AT": a letter (or "&" and a letter) and its
  // digits; "D" takes the rest of the line as the number.
  std::size_t i = 2;
  bool hangUp = false;
  bool answer = false;
  bool dial = false;
  while (i < upper.size()) {
    const char command = upper[i++];
    // The letter after "&" is swallowed with it, so "AT&D2" neither dials nor changes anything.
    if (command == '&' && i < upper.size()) ++i;
    std::string digits;
    // "D" ends the walk: "ATDT123" dials, and the number itself is never looked at.
    if (command == 'D') {
      dial = true;
      break;
    }
    while (i < upper.size() && std::isdigit(static_cast<unsigned char>(upper[i])))
      digits += upper[i++];
    // A bare "E" turns echo on, because its digits are empty rather than "0".
    if (command == 'E') echo_ = digits != "0";
    // "H1" counts as answering, while "H" and "H0" count as hanging up.
    if (command == 'H') (digits == "1" ? answer : hangUp) = true;
    if (command == 'A') answer = true;
  }
  if (dial) {
    if (noDialtone_) return Result("NO DIALTONE");
    // Dialling starts from any state, ringing included.
    state_ = State::kDialing;
    connectAt_ = now + timing_.connectDelay;
    return;
  }
  if (answer && state_ == State::kRinging) {
    state_ = State::kDialing;
    connectAt_ = now + timing_.connectDelay;
    return;
  }
  // Hanging up after the escape ends the call with "OK", not "NO CARRIER".
  if (hangUp && state_ == State::kEscaped) {
    state_ = State::kCommand;
    return Result("OK");
  }
  // "ATA" without a call: no carrier comes.
  if (answer && line.find_first_of("Hh") == std::string::npos) return Result("NO CARRIER");
  Result("OK");
}

void Modem::Advance(Millis now) {
  switch (state_) {
    case State::kDialing:
      if (now < connectAt_) return;
      // This fault skips the password and goes straight online.
      if (silentAfterConnect_) {
        // Online with a tester that never speaks: only the escape and the
        // hang-up end it.
        Result(kConnect);
        state_ = State::kOnline;
        pluses_ = 0;
        hooks_.connected();
      } else if (promptWithConnect_) {
        hooks_.send("\r\n" + std::string(kConnect) + "\r\n" + std::string(kPrompt));
        state_ = State::kPassword;
      } else {
        Result(kConnect);
        state_ = State::kPrompting;
        promptAt_ = now + timing_.promptDelay;
      }
      line_.clear();
      return;
    case State::kPrompting:
      if (now < promptAt_) return;
      hooks_.send(std::string(kPrompt));
      state_ = State::kPassword;
      return;
    case State::kRinging:
      // Ring sets this to its call time, so the first "RING" comes at the next Advance.
      if (now < nextRingAt_) return;
      Result("RING");
      nextRingAt_ = now + timing_.ringInterval;
      return;
    case State::kOnline:
      // With a 1000 ms guard and the third plus at 5000, the escape happens at the first Advance
      // at or after 6000.
      if (pluses_ == 3 && now - lastByteAt_ >= timing_.escapeGuard) {
        pluses_ = 0;
        // Escaped keeps the call, so Connected stays true, while lines are read as commands.
        state_ = State::kEscaped;
        line_.clear();
        Result("OK");
      }
      return;
    default:
      return;
  }
}

Millis Modem::NextDue() const {
  switch (state_) {
    case State::kDialing:
      return connectAt_;
    case State::kPrompting:
      return promptAt_;
    case State::kRinging:
      return nextRingAt_;
    case State::kOnline:
      return pluses_ == 3 ? lastByteAt_ + timing_.escapeGuard : std::numeric_limits<Millis>::max();
    default:
      return std::numeric_limits<Millis>::max();
  }
}

void Modem::Ring(Millis now) {
  // A ring during a call or while dialling is ignored.
  if (state_ != State::kCommand) return;
  state_ = State::kRinging;
  nextRingAt_ = now;
}

void Modem::DropCarrier() {
  state_ = State::kCommand;
  pluses_ = 0;
  line_.clear();
  Result("NO CARRIER");
}

}  // namespace kitosim
