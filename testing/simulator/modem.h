#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "clock.h"

namespace kitosim {

struct ModemTiming {
  Millis connectDelay = 2000;  // dial to "CONNECT"
  Millis promptDelay = 300;    // "CONNECT" to the password prompt
  Millis ringInterval = 3000;  // between two "RING"
  Millis escapeGuard = 1000;   // silence after "+++"
};

// The PC's modem on the line, with the remote tester's modem and password
// check behind it. In command mode it takes AT commands (any case, ended by
// CR or LF) and answers with result lines framed in CR LF; once connected
// and the password given, bytes pass to the tester until "+++" and a second
// of silence bring it back to command mode.
class Modem {
 public:
  struct Hooks {
    std::function<void(std::string)> send;                   // to the PC
    std::function<void(std::string_view, Millis)> toTester;  // data to the tester
    std::function<void()> connected;                         // the tester is reachable
    std::function<void()> lineNoise;                         // the tester's input is spoilt
    std::function<std::string()> password;                   // what the prompt wants
    std::function<void(const std::string&)> log;             // may be empty
  };

  Modem(ModemTiming timing, Hooks hooks) : timing_(timing), hooks_(std::move(hooks)) {}

  void Receive(std::string_view bytes, Millis now);
  void Advance(Millis now);
  Millis NextDue() const;

  // Bytes were lost on the line: a command line being read is spoilt (and
  // the tester's, when connected).
  void LineNoise() {
    line_.clear();
    if (state_ == State::kOnline && hooks_.lineNoise) hooks_.lineNoise();
  }

  // The tester calls: "RING" until the PC answers.
  void Ring(Millis now);
  // The connection ends: "NO CARRIER", command mode.
  void DropCarrier();

  bool Online() const { return state_ == State::kOnline; }
  bool Connected() const {
    return state_ != State::kCommand && state_ != State::kDialing && state_ != State::kRinging;
  }

  // Faults.
  void SetNoDialtone(bool on) { noDialtone_ = on; }
  void SetRejectPassword(bool on) { rejectPassword_ = on; }
  void SetPromptWithConnect(bool on) { promptWithConnect_ = on; }
  // The remote tester's modem answers, but no prompt and nothing else comes.
  void SetSilentAfterConnect(bool on) { silentAfterConnect_ = on; }

 private:
  enum class State { kCommand, kDialing, kPrompting, kPassword, kOnline, kEscaped, kRinging };

  void CommandLine(const std::string& line, Millis now);
  void PasswordLine(const std::string& line);
  void Result(std::string_view text) { hooks_.send("\r\n" + std::string(text) + "\r\n"); }
  void Log(const std::string& line) {
    if (hooks_.log) hooks_.log(line);
  }
  void FlushPluses(Millis now);

  ModemTiming timing_;
  Hooks hooks_;
  State state_ = State::kCommand;
  bool echo_ = true;
  std::string line_;
  Millis connectAt_ = 0;
  Millis promptAt_ = 0;
  Millis nextRingAt_ = 0;
  int pluses_ = 0;
  Millis lastByteAt_ = 0;
  bool noDialtone_ = false;
  bool rejectPassword_ = false;
  bool promptWithConnect_ = false;
  bool silentAfterConnect_ = false;
};

}  // namespace kitosim
