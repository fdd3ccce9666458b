/*
 * Sits between the PC's line and the simulated tester. Bytes from the PC go to the modem when
 * there is one, else straight to the tester, and everything bound for the PC, from the tester's
 * callback or the modem's send hook, is queued with a due time. FromTester shapes each tester unit
 * before queuing it, playing the read-out faults (dropped carrier, cut or broken-off records,
 * pauses, garbage, a stray byte), which count call records from each "#Start". TakeOutput hands
 * the queue out strictly in order, and entry points record the caller's time in now_ so hooks
 * queue at the right moment.
 */
#include "simulator.h"

#include <algorithm>
#include <limits>

namespace kitosim {

namespace {

// Bytes a line may bring that are no unit: NUL, bytes above 0x7F, the
// splitters' marks "$", ":", "@" and "#", and a lone CR.
const std::string kGarbage = std::string("\0\x80\xFF$:@#\r", 8) + "\r\n";

// A call-record unit of a read-out, as opposed to its framing.
bool IsRecordUnit(const std::string& unit) {
  // "#12…" counts as a record, while the framing units "#SerNr:", "#Start", "#Stop" and "#EMPTY"
  // do not.
  return !unit.empty() && unit[0] == '#' && unit.rfind("#SerNr:", 0) != 0 &&
         unit.rfind("#Start", 0) != 0 && unit.rfind("#Stop", 0) != 0 &&
         unit.rfind("#EMPTY", 0) != 0;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\r')
      text += "\\r";
    else if (c == '\n')
      text += "\\n";
    else if (c < 0x20 || c >= 0x7F) {
      // A byte outside printable ASCII shows as two hex digits, so 0xFF prints as "\xFF".
      static const char kDigits[] = "0123456789ABCDEF";
      text += "\\x";
      text += kDigits[c >> 4];
      text += kDigits[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

}  // namespace

Simulator::Simulator(SimulatorOptions options, Millis now)
    : options_(std::move(options)), now_(now) {
  // Each unit the tester produces comes back through FromTester.
  tester_ = std::make_unique<Tester>(
      options_.tester,
      [this](std::string unit, Tester::UnitKind kind) { FromTester(std::move(unit), kind); }, now,
      options_.clockStart);
  if (options_.modem) {
    Modem::Hooks hooks;
    // Modem results are due at once, at the time the latest entry point recorded.
    hooks.send = [this](std::string bytes) { Queue(std::move(bytes), now_); };
    hooks.toTester = [this](std::string_view bytes, Millis at) { tester_->Receive(bytes, at); };
    // A new connection restarts the tester's input and the count for the no-carrier fault.
    hooks.connected = [this] {
      tester_->ResetInput();
      recordsSent_ = 0;
    };
    hooks.lineNoise = [this] { tester_->ResetInput(); };
    hooks.password = [this] { return tester_->Password(); };
    hooks.log = [this](const std::string& line) {
      if (log_) log_(line);
    };
    modem_ = std::make_unique<Modem>(options_.modemTiming, std::move(hooks));
  }
}

void Simulator::SetLog(std::function<void(const std::string&)> log) {
  log_ = std::move(log);
  tester_->SetLog(log_);
}

void Simulator::Queue(std::string bytes, Millis due) {
  // A cut line or a silent tester sends nothing, and empty units are dropped without a log entry.
  if (cut_ || silent_ || bytes.empty()) return;
  if (log_) log_("Kito< " + Printable(Tester::MaskForLog(bytes)));
  output_.push_back({std::move(bytes), due});
}

void Simulator::FromTester(std::string unit, Tester::UnitKind kind) {
  // With a modem, the tester is heard only while the connection is up.
  if (modem_ && !modem_->Online()) return;
  // Post-increment: with the fault set to 2, records one and two pass and the third drops the
  // carrier instead of being sent. The count grows only while the fault is set.
  if (modem_ && kind == Tester::UnitKind::kReply && IsRecordUnit(unit) && noCarrierAfter_ >= 0 &&
      recordsSent_++ >= noCarrierAfter_) {
    modem_->DropCarrier();
    return;
  }
  Millis due = kind == Tester::UnitKind::kReply ? now_ + options_.replyDelay : now_;
  if (kind == Tester::UnitKind::kReply) {
    // Each "#Start" begins a new read-out, resetting its record count, pause and break-off.
    if (unit.rfind("#Start", 0) == 0) {
      readOutRecords_ = 0;
      pauseUntil_ = 0;
      brokenOff_ = false;
    }
    // After a break-off, the remaining records and "#Stop" of that read-out are dropped.
    if (brokenOff_ && (IsRecordUnit(unit) || unit.rfind("#Stop", 0) == 0)) return;
    if (IsRecordUnit(unit)) {
      ++readOutRecords_;
      // Zero never matches, since the count is at least 1 here.
      if (readOutRecords_ == cutRecord_ || readOutRecords_ == breakOffRecord_) {
        brokenOff_ = readOutRecords_ == breakOffRecord_;
        const bool keepSome = brokenOff_ && breakOffKeep_ >= 0;
        // A 40-byte record becomes 20 bytes, or `keep` bytes on a break-off with a keep set, so
        // the unit loses its tail.
        unit.resize(keepSome ? std::min(unit.size(), std::size_t(breakOffKeep_)) : unit.size() / 2);
        if (log_) {
          log_(brokenOff_ ? "Kito< (the next record is cut, the read-out breaks off)"
                          : "Kito< (the next record is cut)");
        }
      }
    }
    // With pause-after 3 and 5000 ms, if record 3 is due at 100, every later reply is due no
    // earlier than 5100 until the next "#Start".
    due = std::max(due, pauseUntil_);
    if (IsRecordUnit(unit) && readOutRecords_ == pauseAfter_) pauseUntil_ = due + pause_;
    if (IsRecordUnit(unit) && readOutRecords_ == garbageAfter_) {
      // The record goes first, then the garbage line takes its place with the same due time.
      Queue(std::move(unit), due);
      unit = kGarbage;
    }
  }
  // Decided before the move; a garbage line, not starting with "*", never counts as an answer.
  const bool answer = kind == Tester::UnitKind::kReply && unit.rfind('*', 0) == 0;
  Queue(std::move(unit), due);
  // The stray byte shares the answer's due time and is queued right after it, so it directly
  // follows.
  if (answer && strayAfterAnswer_) Queue("\xFF", due);
}

void Simulator::Receive(std::string_view bytes, Millis now) {
  now_ = now;
  // A cut line hears nothing, but the time is still taken.
  if (cut_) return;
  if (modem_)
    modem_->Receive(bytes, now);
  else
    tester_->Receive(bytes, now);
}

void Simulator::LineNoise() {
  if (modem_)
    modem_->LineNoise();
  else
    tester_->ResetInput();
}

void Simulator::Advance(Millis now) {
  now_ = now;
  if (cut_) return;
  if (modem_) modem_->Advance(now);
  tester_->Advance(now);
}

std::vector<std::string> Simulator::TakeOutput(Millis now) {
  std::vector<std::string> due;
  // In order: a write waits for those before it.
  while (!output_.empty() && output_.front().due <= now) {
    due.push_back(std::move(output_.front().bytes));
    output_.pop_front();
  }
  return due;
}

Millis Simulator::NextDue() const {
  Millis next = tester_->NextDue();
  if (modem_) next = std::min(next, modem_->NextDue());
  // Only the front write matters, since later ones wait for it.
  if (!output_.empty()) next = std::min(next, output_.front().due);
  return next;
}

void Simulator::SendUnit(std::string bytes, Millis now) {
  now_ = now;
  Queue(std::move(bytes), now);
}

void Simulator::SendGarbage(Millis now) {
  SendUnit(kGarbage, now);
}

void Simulator::SendFrameBlock(bool networkToUser, const std::string& octets, Millis now) {
  std::string block = "@";
  block += networkToUser ? '1' : '0';
  block += '#';
  // The length is the octet count in decimal, so three octets sent network to user start with
  // "@1#3#".
  block += std::to_string(octets.size());
  block += '#';
  block += octets;
  block += "\r\n";
  SendUnit(std::move(block), now);
}

void Simulator::SendBadFrameBlock(Millis now) {
  SendUnit("@1#x3#abc\r\n", now);
}

void Simulator::CutLine(bool midUnit, Millis now) {
  now_ = now;
  // Everything still queued is lost with the line.
  output_.clear();
  if (midUnit) {
    // TakeOutput ignores cut_, so this fragment still goes out, while every Queue after the cut
    // drops its bytes.
    output_.push_back({"~Kito-S0 V", now});  // the front of a parameter line
    if (log_) log_("Kito< ~Kito-S0 V (cut)");
  }
  cut_ = true;
}

void Simulator::Ring(Millis now) {
  now_ = now;
  // Without a modem, a ring does nothing.
  if (modem_) modem_->Ring(now);
}

}  // namespace kitosim
