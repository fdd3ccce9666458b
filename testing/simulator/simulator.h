#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "modem.h"
#include "tester.h"

namespace kitosim {

struct SimulatorOptions {
  bool modem = false;  // the line ends in the PC's modem, else in the tester
  TesterOptions tester;
  ModemTiming modemTiming;
  Millis replyDelay = 0;                  // before each answer of the tester
  std::chrono::sys_seconds clockStart{};  // the tester's clock at start
};

// The tester simulator without any device: bytes from the PC go in, whole
// writes to the PC come out, and time is whatever the caller says. It puts
// the modem (when there is one) in front of the tester, delays and orders the
// output, and plays the faults a test or a script asks for.
class Simulator {
 public:
  Simulator(SimulatorOptions options, Millis now);

  void Receive(std::string_view bytes, Millis now);
  void Advance(Millis now);
  // The writes due by `now`, in order; each is one or more whole units.
  std::vector<std::string> TakeOutput(Millis now);
  // When something is next due (a queued write, a trace unit, a modem step).
  Millis NextDue() const;
  // Writes queued and not yet taken.
  bool OutputPending() const { return !output_.empty(); }

  // Bytes lost on the line (wrong speed or format): a command being read is
  // spoilt.
  void LineNoise();

  // The speed the tester's port runs at; with a modem the modem adapts to
  // the PC's speed (0 here).
  int Baud() const { return options_.modem ? 0 : tester_->Baud(); }
  bool ModemLine() const { return options_.modem; }
  Tester& tester() { return *tester_; }
  Modem* modem() { return modem_.get(); }

  // A transcript of both sides, masked: commands as "PC> …", units as
  // "Kito< …".
  void SetLog(std::function<void(const std::string&)> log);

  // Scripted steps and faults.
  void SendUnit(std::string bytes, Millis now);  // anything, as given
  void SendGarbage(Millis now);
  void SendFrameBlock(bool networkToUser, const std::string& octets, Millis now);
  void SendBadFrameBlock(Millis now);  // its length is no number
  // The line is cut: nothing more is sent or answered; `midUnit` first sends
  // the front half of a unit.
  void CutLine(bool midUnit, Millis now);
  void SetSilent(bool on) { silent_ = on; }
  void SetReplyDelay(Millis delay) { options_.replyDelay = delay; }
  // On a modem line the connection drops after k call records of a read-out
  // (negative: never).
  void SetNoCarrierAfter(int records) { noCarrierAfter_ = records; }
  // In a read-out, what follows the k-th call record (the rest of the
  // records and "#Stop") comes `pause` milliseconds later; a negative k: no
  // pause. A pause longer than the test is a tester that stops sending.
  void SetPauseAfter(int records, Millis pause) {
    pauseAfter_ = records;
    pause_ = pause;
  }
  // In a read-out, the k-th call record (from 1) is cut after half its
  // bytes and has no line end, so the next record follows on its line; 0:
  // none is cut.
  void SetCutRecord(int record) { cutRecord_ = record; }
  // In a read-out, the k-th call record (from 1) is cut after `keep` of its
  // bytes (negative: half of them), and nothing more of that read-out is
  // sent (the line falls silent mid-record); 0: none.
  void SetBreakOffRecord(int record, int keep = -1) {
    breakOffRecord_ = record;
    breakOffKeep_ = keep;
  }
  // One stray byte (0xFF, without line end) follows each answer of the
  // tester to a query.
  void SetStrayAfterAnswer(bool on) { strayAfterAnswer_ = on; }
  // In a read-out, a garbage line (as SendGarbage) follows the k-th call
  // record; 0: none.
  void SetGarbageAfter(int record) { garbageAfter_ = record; }
  void Ring(Millis now);
  bool Cut() const { return cut_; }

 private:
  void FromTester(std::string unit, Tester::UnitKind kind);
  void Queue(std::string bytes, Millis due);

  struct Write {
    std::string bytes;
    Millis due;
  };

  SimulatorOptions options_;
  std::unique_ptr<Tester> tester_;
  std::unique_ptr<Modem> modem_;
  std::deque<Write> output_;
  std::function<void(const std::string&)> log_;
  Millis now_ = 0;
  bool silent_ = false;
  bool cut_ = false;
  int noCarrierAfter_ = -1;
  int recordsSent_ = 0;
  int pauseAfter_ = -1;
  Millis pause_ = 0;
  int cutRecord_ = 0;
  int garbageAfter_ = 0;
  int breakOffRecord_ = 0;
  int breakOffKeep_ = -1;
  bool brokenOff_ = false;  // the read-out under way sends nothing more
  bool strayAfterAnswer_ = false;
  int readOutRecords_ = 0;  // call records of the read-out under way
  Millis pauseUntil_ = 0;   // nothing of the read-out leaves before
};

}  // namespace kitosim
