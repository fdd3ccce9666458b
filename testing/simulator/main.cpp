// kito-sim: the Kito tester (or a modem with a tester behind it) on a
// pseudo-terminal, for the programs' tests and for trying them out without a
// device. See Usage() for the options and script.h for scripts.

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pty_host.h"
#include "script.h"

namespace {

// Written only by the signal handlers and read by the 100 ms timer in main, which quits the event
// loop from there rather than from inside a handler.
std::atomic<bool> gStop{false};

void Usage(std::ostream& out) {
  out << "usage: kito-sim [options]\n"
         "  --link PATH           make PATH a link to the pseudo-terminal\n"
         "  --modem               the line ends in a modem: dial, password, then the tester\n"
         "  --call                with --modem: the tester calls, RING until answered\n"
         "  --trace               the bus carries the calls of the corpus, looping\n"
         "  --corpus FILE         the calls (default testing/corpus/calls.txt)\n"
         "  --rate N              trace units per second (default 2)\n"
         "  --monitor L1,L2,L3,TIME,TEI,CR,FAC,STATE,RAW,PD\n"
         "                        monitor settings at start (default all 0)\n"
         "  --records N           N call records made from the seed (default 0)\n"
         "  --seed S              seed of the records (default 1)\n"
         "  --records-file FILE   the call records of FILE, \"#...#\" lines\n"
         "  --serial N            the tester's serial number (default 4711)\n"
         "  --password TEXT       the modem access password (default pelro)\n"
         "  --script FILE         run the steps of FILE (see script.h)\n"
         "  --connect-delay MS    dial to CONNECT (default 2000)\n"
         "  --prompt-delay MS     CONNECT to the password prompt (default 300)\n"
         "  --ring-interval MS    between two RING (default 3000)\n"
         "  --escape-guard MS     silence after +++ (default 1000)\n"
         "  --reply-delay MS      before each answer (default 0)\n"
         "  --log                 both sides on standard error, passwords masked\n";
}

// Reads the whole file as bytes; false only when it cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Accepts one to twelve decimal digits and nothing else (no sign, no spaces), so std::stoll cannot
// overflow or throw; "0" is accepted.
bool Number(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoll(text);
  return true;
}

// Steps a script, waiting where it says so.
class ScriptRunner : public QObject {
 public:
  // Keeps references to the simulator and host, so both must outlive the runner; in main all three
  // live until main returns.
  ScriptRunner(kitosim::Script script, kitosim::Simulator& simulator, kitosim::PtyHost& host,
               std::function<std::vector<kitosim::CallRecord>(int)> records)
      : script_(std::move(script)),
        simulator_(simulator),
        host_(host),
        records_(std::move(records)) {}

  // A "wait" schedules this method again after step.number milliseconds and returns. index_ is
  // already past the wait, so the next run continues after it. Only steps handed to ApplyStep are
  // followed by a pump. When the steps run out, the program keeps running until a quit or a
  // signal.
  void Next() {
    while (index_ < script_.steps.size()) {
      const kitosim::Step& step = script_.steps[index_++];
      if (step.verb == "wait") {
        QTimer::singleShot(static_cast<int>(step.number), this, [this] { Next(); });
        return;
      }
      if (step.verb == "quit") {
        QCoreApplication::quit();
        return;
      }
      if (step.verb == "vanish") {
        host_.Vanish();
        continue;
      }
      kitosim::ApplyStep(step, simulator_, host_.Now(), records_);
      host_.Pump();
    }
  }

 private:
  kitosim::Script script_;
  kitosim::Simulator& simulator_;
  kitosim::PtyHost& host_;
  std::function<std::vector<kitosim::CallRecord>(int)> records_;
  std::size_t index_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  kitosim::SimulatorOptions options;
  {
    // The tester's clock shows local time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_gmtoff is the local offset from UTC in seconds, so adding it makes the value format as
    // local wall time: with an offset of 3600 the clock reads one hour later than UTC.
    options.clockStart = std::chrono::sys_seconds(std::chrono::seconds(now + local.tm_gmtoff));
  }
  std::string link, corpusPath = KITO_CORPUS_DIR "/calls.txt", recordsFile, scriptPath;
  long long rate = 2, records = 0, seed = 1;
  bool call = false, log = false;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again; false when the option is the last argument.
    const auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    const auto number = [&](long long& out) {
      std::string text;
      return value(text) && Number(text, out);
    };
    long long ms = 0;
    std::string text;
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else if (arg == "--link") {
      ok = value(link);
    } else if (arg == "--modem") {
      options.modem = true;
    } else if (arg == "--call") {
      call = true;
    } else if (arg == "--trace") {
      options.tester.playTrace = true;
    } else if (arg == "--corpus") {
      ok = value(corpusPath);
    } else if (arg == "--rate") {
      ok = number(rate) && rate > 0 && rate <= 1000;
    } else if (arg == "--monitor") {
      ok = value(text);
      int* fields[] = {&options.tester.monitor.l1,       &options.tester.monitor.l2,
                       &options.tester.monitor.l3,       &options.tester.monitor.timestamp,
                       &options.tester.monitor.tei,      &options.tester.monitor.callRef,
                       &options.tester.monitor.facility, &options.tester.monitor.callStates,
                       &options.tester.monitor.raw,      &options.tester.monitor.protDisc};
      std::istringstream parts(text);
      std::string part;
      // Exactly ten comma-separated values, each 0 to 99, are assigned in the order of `fields`:
      // "1,1,1,0,0,0,0,0,0,0" sets l1, l2 and l3. An eleventh value fails the check after the
      // loop.
      for (int field = 0; ok && field < 10; ++field) {
        long long v = 0;
        ok = static_cast<bool>(std::getline(parts, part, ',')) && Number(part, v) && v < 100;
        if (ok) *fields[field] = static_cast<int>(v);
      }
      ok = ok && !std::getline(parts, part, ',');
    } else if (arg == "--records") {
      ok = number(records) && records <= 100000;
    } else if (arg == "--seed") {
      ok = number(seed);
    } else if (arg == "--records-file") {
      ok = value(recordsFile);
    } else if (arg == "--serial") {
      long long serial = 0;
      // The serial is kept as the number's decimal text, so leading zeros are lost: "004711"
      // becomes "4711".
      ok = number(serial) && serial <= 2147483647;
      options.tester.serial = std::to_string(serial);
    } else if (arg == "--password") {
      ok = value(options.tester.password) && !options.tester.password.empty() &&
           options.tester.password.find_first_of("*\r\n") == std::string::npos;
    } else if (arg == "--script") {
      ok = value(scriptPath);
    } else if (arg == "--connect-delay" && number(ms)) {
      options.modemTiming.connectDelay = ms;
    } else if (arg == "--prompt-delay" && number(ms)) {
      options.modemTiming.promptDelay = ms;
    } else if (arg == "--ring-interval" && number(ms)) {
      options.modemTiming.ringInterval = ms;
    } else if (arg == "--escape-guard" && number(ms)) {
      options.modemTiming.escapeGuard = ms;
    } else if (arg == "--reply-delay" && number(ms)) {
      options.replyDelay = ms;
    } else if (arg == "--log") {
      log = true;
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "kito-sim: cannot use \"" << arg << "\" as given\n";
      Usage(std::cerr);
      return 2;
    }
  }

  // --rate is limited to 1 to 1000, so the interval is at least 1 ms: 2 gives 500, and 3 gives 333
  // after integer division.
  options.tester.unitInterval = 1000 / rate;
  // The corpus is always read, but a read error stops the program only when --trace needs the
  // corpus.
  options.tester.corpus = kitosim::ReadCorpus(corpusPath);
  if (!options.tester.corpus.error.empty() && options.tester.playTrace) {
    std::cerr << "kito-sim: " << options.tester.corpus.error << "\n";
    return 2;
  }
  // Captures options by reference and seed by value. Records cover all four call kinds and end
  // before the simulator's start time. The script runner is handed this same generator.
  const auto makeRecords = [&options, seed](int count) {
    return kitosim::MakeRecords(count, static_cast<std::uint64_t>(seed), {true, true, true, true},
                                options.clockStart);
  };
  // A records file takes the place of --records, whose count is then unused.
  if (!recordsFile.empty()) {
    auto file = kitosim::ReadRecordFile(recordsFile);
    if (!file.error.empty()) {
      std::cerr << "kito-sim: " << file.error << "\n";
      return 2;
    }
    options.tester.records = std::move(file.records);
  } else {
    options.tester.records = makeRecords(static_cast<int>(records));
  }
  kitosim::Script script;
  if (!scriptPath.empty()) {
    std::string text;
    if (!ReadFile(scriptPath, text)) {
      std::cerr << "kito-sim: cannot read " << scriptPath << "\n";
      return 2;
    }
    script = kitosim::ParseScript(text);
    if (!script.error.empty()) {
      std::cerr << "kito-sim: " << scriptPath << ": " << script.error << "\n";
      return 2;
    }
  }

  kitosim::Simulator simulator(options, 0);
  if (log) simulator.SetLog([](const std::string& line) { std::cerr << line << std::endl; });
  kitosim::PtyHost host(simulator);
  QString error;
  if (!host.Start(QString::fromStdString(link), &error)) {
    std::cerr << "kito-sim: " << error.toStdString() << "\n";
    return 1;
  }
  std::cout << "kito-sim: " << (options.modem ? "modem" : "tester") << " on "
            << host.SlaveName().toStdString() << (link.empty() ? "" : " (" + link + ")")
            << std::endl;
  if (call) simulator.Ring(host.Now());

  // Ends cleanly (the link removed) on SIGINT and SIGTERM.
  std::signal(SIGINT, [](int) { gStop = true; });
  std::signal(SIGTERM, [](int) { gStop = true; });
  QTimer stopCheck;
  // The flag is polled on the 100 ms timer started below, so a signal ends the event loop within
  // about 100 ms.
  QObject::connect(&stopCheck, &QTimer::timeout, [] {
    if (gStop) QCoreApplication::quit();
  });
  stopCheck.start(100);

  ScriptRunner runner(std::move(script), simulator, host, makeRecords);
  // A zero-delay timer starts the script once the event loop is running, so its waits can fire.
  QTimer::singleShot(0, &runner, [&runner] { runner.Next(); });
  const int status = app.exec();
  // Runs after every way out of the event loop, a script quit or a signal alike, before host and
  // simulator go out of scope.
  host.Vanish();
  return status;
}
