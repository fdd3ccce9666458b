#pragma once

// What the benchmarks of the terminal's long runs over a trace file share:
// the generated trace written to a file, the file walked unit by unit with
// the peak memory taken, and the counters they report.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "long_run.h"
#include "mirant.h"
#include "resident_memory.h"
#include "trace_generator.h"
#include "unit_source.h"

namespace kito::bench {

struct TraceFile {
  QTemporaryDir dir;
  QString path;
  std::size_t lines = 0;    // lines in the file
  std::size_t dropped = 0;  // generated lines left out
};

// A generated trace of `lines` lines (KITO_TRACE_LINES, else 1,000,000)
// written to a file, without the lines (each with its line end) that `keep`
// refuses.
template <class Keep>
TraceFile* WriteTraceFile(Keep keep) {
  auto* f = new TraceFile;
  const auto trace =
      kito::tracegen::GenerateTrace({.lines = EnvCount("KITO_TRACE_LINES", 1000000), .seed = 1});
  std::string kept;
  std::size_t start = 0;
  while (start < trace.recording.size()) {
    std::size_t end = trace.recording.find('\n', start);
    end = end == std::string::npos ? trace.recording.size() : end + 1;
    const std::string line = trace.recording.substr(start, end - start);
    start = end;
    if (!keep(line)) {
      ++f->dropped;
      continue;
    }
    kept += line;
    ++f->lines;
  }
  f->path = f->dir.filePath("trace.txt");
  kito::tracegen::WriteFile(f->path.toStdString(), kept);
  return f;
}

// One run over the file through `run(source, yield)`, which returns the
// run's outcome; the resident memory it added is kept in `peak`.
template <class Run>
mirant::LongRunOutcome MeasureFileRun(const TraceFile& file, mirant::Mirant& m, long long& peak,
                                      Run run) {
  QFile in(file.path);
  in.open(QIODevice::ReadOnly);
  mirant::FileUnitSource source(in, in.size(), ";");
  mirant::LongRunYield yield(m);
  const long long before = Status("VmRSS");
  ResetPeak();
  const mirant::LongRunOutcome outcome = run(source, yield);
  peak = std::max(peak, Status("VmHWM") - before);
  return outcome;
}

// Lines per second over all iterations and the peak memory per line.
inline void SetLineCounters(benchmark::State& state, const TraceFile& file, long long peak) {
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(file.lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_bytes_per_line"] =
      static_cast<double>(peak) / static_cast<double>(file.lines);
}

}  // namespace kito::bench
