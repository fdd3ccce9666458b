// The offline filter over a generated trace file, written into a counting
// monitor: a selection that needs decoding (one message and one cause value
// deselected, listings off), and the pass-everything run.
// Counters: lines_per_second, peak_bytes_per_line (peak resident growth over
// the run divided by the lines). KITO_TRACE_LINES sets the lines (1,000,000).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../terminal/tests/fakes.h"
#include "offline_filter.h"
#include "resident_memory.h"
#include "trace_generator.h"
#include "vocabulary.h"

namespace {

using kito::bench::EnvCount;
using kito::bench::ResetPeak;
using kito::bench::Status;

using mirant::testing::FakeHost;
using mirant::testing::FakePort;
using mirant::testing::FakeStore;

// The monitor's operations, counting what would be written.
class CountingMonitor : public mirant::MonitorEditor {
 public:
  qint64 characters = 0;
  qint64 pieces = 0;
  void SetColour(mirant::Colour) override {}
  void Insert(const QString& text) override {
    characters += text.size();
    ++pieces;
  }
  qint64 Length() const override { return characters; }
  QString Text() const override { return {}; }
  std::vector<mirant::TextRun> Runs() const override { return {}; }
  void Clear() override { characters = 0; }
};

std::size_t Lines() {
  return EnvCount("KITO_TRACE_LINES", 1000000);
}

struct TraceFile {
  QTemporaryDir dir;
  QString path;
  std::size_t lines = 0;
};

TraceFile& File() {
  static TraceFile* file = [] {
    auto* f = new TraceFile;
    const auto trace = kito::tracegen::GenerateTrace({.lines = Lines(), .seed = 1});
    // The generator's hex lines cut short (a prefix of the hex line before)
    // cannot be decoded, and a run that needs their elements ends there:
    // leave them out.
    std::string kept;
    std::string previousHex;
    std::size_t start = 0;
    while (start < trace.recording.size()) {
      std::size_t end = trace.recording.find('\n', start);
      end = end == std::string::npos ? trace.recording.size() : end + 1;
      const std::string line = trace.recording.substr(start, end - start);
      start = end;
      const std::string unit = line.substr(0, line.find(';'));
      if (unit.find("hex:") != std::string::npos) {
        if (unit.size() < previousHex.size() && previousHex.compare(0, unit.size(), unit) == 0) {
          continue;
        }
        previousHex = unit;
      }
      kept += line;
      ++f->lines;
    }
    f->path = f->dir.filePath("trace.txt");
    kito::tracegen::WriteFile(f->path.toStdString(), kept);
    return f;
  }();
  return *file;
}

void Run(benchmark::State& state, bool deselect) {
  TraceFile& file = File();
  mirant::Dekoder::LoadVocabulary();
  auto& v = mirant::Dekoder::Vocabulary();
  if (deselect) {
    v.colMsg->ItemByNumber(5)->bOfflineFilter = false;      // Setup
    v.colCauses->ItemByNumber(16)->bOfflineFilter = false;  // normal clearing
  }
  FakeHost host;
  CountingMonitor monitor;
  FakePort port;
  FakeStore store;
  mirant::Mirant m(host, monitor, port, store);
  m.EndMarker = ";";
  mirant::OrvinFilterDecoder decoder;
  mirant::OfflineFilterRun run(m, host, decoder);
  long long peak = 0;
  for (auto _ : state) {
    QFile in(file.path);
    in.open(QIODevice::ReadOnly);
    mirant::FileUnitSource source(in, in.size(), ";");
    mirant::LongRunYield yield(m);
    const long long before = Status("VmRSS");
    ResetPeak();
    run.CalculOffline(source, mirant::MarksFromVocabulary(8), yield);
    peak = std::max(peak, Status("VmHWM") - before);
  }
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(file.lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_bytes_per_line"] =
      static_cast<double>(peak) / static_cast<double>(file.lines);
  state.counters["pieces"] = static_cast<double>(monitor.pieces);
  mirant::Dekoder::LoadVocabulary();
}

void BM_FilterWithDecoding(benchmark::State& state) {
  Run(state, true);
}
void BM_FilterPassEverything(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_FilterWithDecoding)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterPassEverything)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
