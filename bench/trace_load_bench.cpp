// Loading a long trace into the main window (offscreen): a recording as plain
// text and the same lines saved as a rich-text monitor.
//
// Counters: lines_per_second, max_gap_ms (the longest time between two ticks
// of a 10 ms timer while the trace loads: how long the window could not
// answer), peak_bytes_per_line (the most resident memory the load added,
// divided by the lines). KITO_TRACE_LINES sets the lines (1,000,000).
// A third benchmark loads a line whose colour changes at every character.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// A saved monitor of one line whose colour changes at every character, of
// N characters: the time per character stays flat as N grows (the
// complexity fit says O(N)); a line laid out anew for every part written of
// it would grow with N squared. KITO_COLOUR_CHARACTERS sets the largest N
// (262,144).
void BM_LoadColourPerCharacter(benchmark::State& state) {
  const auto n = static_cast<qsizetype>(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath("colours.rtf");
  {
    std::vector<mirant::TextRun> runs;
    for (qsizetype i = 0; i < n; ++i) {
      mirant::AppendRun(runs, i % 2 ? 0xFF0000 : 0x0000FF,
                        QString(QChar(static_cast<char16_t>('a' + i % 26))));
    }
    mirant::AppendRun(runs, 0xFF0000, "\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(mirant::WriteRtf(runs, mirant::MonitorFont{})) <= 0) {
      state.SkipWithError("the file was not written");
      return;
    }
  }
  mirant::frmTerminal& window = Window();
  for (auto _ : state) {
    window.module().ClearMonitor();
    QApplication::processEvents();
    if (!window.module().LoadTraceFile(path)) state.SkipWithError("the trace did not load");
    window.monitorDocument().Flush();
    QApplication::processEvents();
  }
  state.SetComplexityN(n);
  state.counters["characters_per_second"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_LoadColourPerCharacter)
    ->RangeMultiplier(2)
    ->Range(static_cast<std::int64_t>(EnvCount("KITO_COLOUR_CHARACTERS", 262144) / 8),
            static_cast<std::int64_t>(EnvCount("KITO_COLOUR_CHARACTERS", 262144)))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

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
