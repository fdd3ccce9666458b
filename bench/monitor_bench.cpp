// Live trace lines into the main window (offscreen), as a serial port
// delivers them: 4 KiB pieces, one per turn of the event loop, each handed to
// Mirant.ReceiveData.
//
// Counters: lines_per_second (units the tester sent), max_gap_ms (the longest
// time between two ticks of a 10 ms timer: how long the window could not
// answer), peak_bytes_per_monitor_line (the most resident memory the run
// added, divided by the lines the monitor then holds), monitor_lines.
// KITO_MONITOR_LINES sets the units without expansions (1,000,000),
// KITO_EXPANDED_LINES those with every expansion on (20,000: each unit
// becomes tens of monitor lines).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>

#include "offscreen_terminal.h"
#include "resident_memory.h"
#include "trace_generator.h"

namespace {

using kito::bench::EnvCount;
using kito::bench::ResetPeak;
using kito::bench::Status;
using kito::bench::Window;

// The tester's lines: the recording's units without their end marker.
std::string TesterBytes(std::size_t lines) {
  std::string bytes = kito::tracegen::GenerateTrace({.lines = lines, .seed = 1}).recording;
  std::string out;
  out.reserve(bytes.size());
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = end;
    if (stop > from && bytes[stop - 1] == ';') --stop;
    out.append(bytes, from, stop - from);
    out += "\r\n";
    from = end + 2;
  }
  return out;
}

void Feed(benchmark::State& state, std::size_t lines, bool expanded) {
  const std::string bytes = TesterBytes(lines);
  mirant::frmTerminal& window = Window();
  mirant::Mirant& m = window.module();
  m.EndMarker = ";";
  mirant::TerminalState& s = m.state;
  s.bReplyReceived = true;  // no parameter-line requests
  s.MonL2 = expanded ? 3 : 0;
  s.MonL3 = expanded ? 3 : 0;
  s.DekodeL2Vertikal = expanded ? 1 : 0;
  s.DekodeL3Vertikal = expanded ? 1 : 0;
  s.DekodeRohVertikal = expanded ? 1 : 0;
  if (expanded != window.menus["mnuDekodeVertikal"]->isChecked()) {
    window.menus["mnuDekodeVertikal"]->trigger();
  }
  double maxGap = 0;
  long long peak = 0;
  qint64 monitorLines = 0;
  for (auto _ : state) {
    m.ClearMonitor();
    QApplication::processEvents();
    const long long base = Status("VmRSS");
    ResetPeak();
    kito::bench::StallWatch stalls;
    std::size_t at = 0;
    QEventLoop loop;
    QTimer port;
    QObject::connect(&port, &QTimer::timeout, [&] {
      const std::size_t size = std::min<std::size_t>(4096, bytes.size() - at);
      m.ReceiveData(QByteArray(bytes.data() + at, static_cast<qsizetype>(size)));
      at += size;
      if (at == bytes.size()) {
        port.stop();
        loop.quit();
      }
    });
    port.start(0);
    loop.exec();
    window.monitorDocument().Flush();
    QApplication::processEvents();
    maxGap = std::max(maxGap, stalls.Stop());
    peak = std::max(peak, Status("VmHWM") - base);
    monitorLines = window.rtfTerm->document()->blockCount();
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["max_gap_ms"] = maxGap;
  state.counters["monitor_lines"] = static_cast<double>(monitorLines);
  state.counters["peak_bytes_per_monitor_line"] =
      static_cast<double>(peak) / static_cast<double>(std::max<qint64>(monitorLines, 1));
  state.counters["receive_buffer_bytes"] = static_cast<double>(s.strReceiveBuffer.size());
}

void BM_LinesWithoutExpansion(benchmark::State& state) {
  Feed(state, EnvCount("KITO_MONITOR_LINES", 1000000), false);
}
void BM_LinesWithEveryExpansion(benchmark::State& state) {
  Feed(state, EnvCount("KITO_EXPANDED_LINES", 20000), true);
}

BENCHMARK(BM_LinesWithoutExpansion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinesWithEveryExpansion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
