// Loading a long trace into the main window (offscreen): a recording as plain
// text and the same lines saved as a rich-text monitor.
//
// Counters: lines_per_second, max_gap_ms (the longest time between two ticks
// of a 10 ms timer while the trace loads: how long the window could not
// answer), peak_bytes_per_line (the most resident memory the load added,
// divided by the lines). KITO_TRACE_LINES sets the lines (1,000,000).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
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

std::size_t Lines() {
  return EnvCount("KITO_TRACE_LINES", 1000000);
}

struct TraceFiles {
  QTemporaryDir dir;
  QString plain;
  QString rich;
  std::size_t lines = 0;
};

TraceFiles& Files() {
  static TraceFiles files = [] {
    TraceFiles f;
    const auto trace = kito::tracegen::GenerateTrace({.lines = Lines(), .seed = 1});
    f.lines = trace.lines;
    f.plain = f.dir.filePath("trace.txt");
    f.rich = f.dir.filePath("trace.rtf");
    kito::tracegen::WriteFile(f.plain.toStdString(), trace.recording);
    kito::tracegen::WriteFile(f.rich.toStdString(), kito::tracegen::MonitorRtf(trace));
    return f;
  }();
  return files;
}

void Load(benchmark::State& state, bool rich) {
  TraceFiles& files = Files();
  mirant::frmTerminal& window = Window();
  const QString path = rich ? files.rich : files.plain;
  double maxGap = 0;
  long long peak = 0;
  for (auto _ : state) {
    window.module().ClearMonitor();
    QApplication::processEvents();
    const long long base = Status("VmRSS");
    ResetPeak();
    kito::bench::StallWatch stalls;
    if (!window.module().LoadTraceFile(path)) state.SkipWithError("the trace did not load");
    QApplication::processEvents();
    maxGap = std::max(maxGap, stalls.Stop());
    peak = std::max(peak, Status("VmHWM") - base);
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(files.lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["max_gap_ms"] = maxGap;
  state.counters["peak_bytes_per_line"] =
      static_cast<double>(peak) / static_cast<double>(files.lines);
  state.counters["lines"] = static_cast<double>(files.lines);
}

void BM_LoadRecordingAsPlainText(benchmark::State& state) {
  Load(state, false);
}
void BM_LoadRichTextMonitor(benchmark::State& state) {
  Load(state, true);
}

BENCHMARK(BM_LoadRecordingAsPlainText)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadRichTextMonitor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's settings stay in a folder of this run.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Files();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
