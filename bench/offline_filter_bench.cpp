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
#include "trace_file_runs.h"
#include "vocabulary.h"

namespace {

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

kito::bench::TraceFile& File() {
  // The generator's hex lines cut short (a prefix of the hex line before)
  // cannot be decoded, and a run that needs their elements ends there:
  // leave them out.
  static kito::bench::TraceFile* file = [] {
    std::string previousHex;
    return kito::bench::WriteTraceFile([&previousHex](const std::string& line) {
      const std::string unit = line.substr(0, line.find(';'));
      if (unit.find("hex:") == std::string::npos) return true;
      if (unit.size() < previousHex.size() && previousHex.compare(0, unit.size(), unit) == 0) {
        return false;
      }
      previousHex = unit;
      return true;
    });
  }();
  return *file;
}

void Run(benchmark::State& state, bool deselect) {
  kito::bench::TraceFile& file = File();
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
    kito::bench::MeasureFileRun(file, m, peak, [&](auto& source, auto& yield) {
      return run.CalculOffline(source, mirant::MarksFromVocabulary(8), yield);
    });
  }
  kito::bench::SetLineCounters(state, file, peak);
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
