#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "call_records.h"
#include "clock.h"
#include "trace_lines.h"

namespace kitosim {

struct TesterOptions {
  std::string password = "pelro";  // the modem access password as delivered
  std::string serial = "4711";     // sent after "#SerNr:"
  std::vector<CallRecord> records;
  MonitorView monitor;        // the monitor settings at start
  Corpus corpus;              // the calls the bus carries
  bool playTrace = false;     // the bus carries the calls, looping
  Millis unitInterval = 500;  // between two trace units
};

// The tester behind its serial port: reads commands (text lines and binary
// frame commands, in pieces of any size), keeps its settings, recorder, call
// records and clock, and hands every unit it sends to the sink, whole.
// Time comes from the caller.
class Tester {
 public:
  enum class UnitKind { kReply, kTrace };
  using Sink = std::function<void(std::string unit, UnitKind kind)>;
  using Log = std::function<void(const std::string& line)>;

  Tester(TesterOptions options, Sink sink, Millis now, std::chrono::sys_seconds clockStart);

  void Receive(std::string_view bytes, Millis now);
  // Forgets a command read halfway (line noise, a new connection).
  void ResetInput();
  // Sends the trace units that are due.
  void Advance(Millis now);
  // When Advance has something to do next.
  Millis NextDue() const;

  int Baud() const { return baud_; }
  const std::string& Password() const { return Setting("godh"); }
  std::size_t RecordCount() const { return records_.size(); }
  void SetRecords(std::vector<CallRecord> records) { records_ = std::move(records); }
  // Another tester on the line: the serial number its read-outs send.
  void SetSerial(std::string serial) { options_.serial = std::move(serial); }
  void SetTracePlaying(bool on, Millis now);
  bool TracePlaying() const { return playing_; }
  // A frame on the bus, as the binary frame command brings one.
  void SeeFrame(bool networkToUser, std::string octets, Millis now);
  void SetLog(Log log) { log_ = std::move(log); }

  // The text of a unit as a log shows it: the password field of a "Modem"
  // reply masked.
  static std::string MaskForLog(const std::string& unit);

 private:
  void Execute(const std::string& line, Millis now);
  void Reply(std::string unit) { sink_(std::move(unit), UnitKind::kReply); }
  void Error();
  const std::string& Setting(const std::string& command) const;
  long long Number(const std::string& command) const;
  void FactorySettings();

  std::string MonitorReply() const;
  std::string AnalyseReply() const;
  std::string ConnectionReply() const;
  std::string ModemReply() const;
  std::string CauseReply() const;
  std::string StatisticsReply(int memory) const;
  std::string MemoryReply(int memory) const;
  void ReadOut();
  void Recorder(char action, const std::string& value, Millis now);
  void Key(char key);
  void ShowDisplay();
  MonitorView View() const;
  void EmitTraceUnit(Millis now);
  bool FillFromBus(Millis now);
  bool FillFromRecording();
  void Record(const TraceEvent& event, Millis now);

  struct Layout {
    std::int32_t base = 0;
    std::vector<std::int32_t> banks;
  };
  Layout MemoryLayout(int memory) const;
  std::int64_t UsedBytes(int memory) const;
  std::int64_t ReadBytes(int memory) const;

  TesterOptions options_;
  Sink sink_;
  Log log_;
  TesterClock clock_;
  std::map<std::string, std::string> settings_;
  int baud_ = 9600;
  Millis now_ = 0;

  // Reading commands.
  enum class Input { kText, kFrameDirection, kFrameLength, kFrameOctets, kFrameEnd };
  Input input_ = Input::kText;
  std::string line_;
  bool lineTooLong_ = false;
  bool frameNetworkToUser_ = false;
  std::size_t frameLength_ = 0;
  std::string frameOctets_;
  int frameEndSeen_ = 0;

  // Call records and regular causes.
  std::vector<CallRecord> records_;
  std::string causeCount_ = "0";
  std::vector<std::string> causes_;

  // Key emulation: -1 the start screen, else the menu entry shown.
  bool keysOn_ = false;
  int menuEntry_ = -1;
  bool menuValue_ = false;

  // The bus and the recorder.
  struct Recorded {
    TraceEvent event;
    std::chrono::sys_seconds time;
  };
  bool playing_ = false;
  std::size_t callIndex_ = 0;
  std::size_t eventIndex_ = 0;
  Millis nextUnitAt_ = 0;
  std::vector<std::string> pending_;  // units of the current event not yet sent
  std::size_t pendingNext_ = 0;
  int analyseMode_ = 0;  // 0 idle, 1 recording, 2 stopped, 3 playing back
  long long readPercent_ = 0;
  std::vector<Recorded> recording_;
  std::size_t readIndex_ = 0;
};

}  // namespace kitosim
