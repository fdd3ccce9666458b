// The statistics over a generated trace file: counted in hex mode (the units
// with a hex part, bit by bit) and in text mode (the others, from their text
// notation), with the lists and the tree kept as the window would show them.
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
#include "statistics.h"
#include "trace_file_runs.h"
#include "vocabulary.h"

namespace {

using mirant::testing::FakeHost;
using mirant::testing::FakeMonitor;
using mirant::testing::FakePort;
using mirant::testing::FakeStore;

kito::bench::TraceFile& File() {
  // A unit that cannot be counted (a hex line cut short, a frame whose
  // layer 3 is no DSS1 message, "tei:" without a number) ends a run: leave
  // out the generator's lines that one of the two modes cannot count.
  static kito::bench::TraceFile* file = [] {
    mirant::Dekoder::LoadVocabulary();
    FakeHost host;
    FakeMonitor monitor;
    FakePort port;
    FakeStore store;
    mirant::Mirant m(host, monitor, port, store);
    mirant::OrvinFilterDecoder decoder;
    mirant::StatisticsRun probe(m, host, decoder);
    return kito::bench::WriteTraceFile([&probe](const std::string& line) {
      const QString unit = QString::fromLatin1(line.substr(0, line.find(';')));
      for (int hex : {0, 1}) {
        probe.SetHexMode(hex == 1);
        try {
          probe.HandleUnit(unit);
        } catch (const std::exception&) {
          return false;
        }
      }
      return true;
    });
  }();
  return *file;
}

// Remembers the last unit handed out, to name the one a failed run ended on.
class Remembering : public mirant::UnitSource {
 public:
  explicit Remembering(mirant::UnitSource& inner) : inner_(inner) {}
  Step Next(QString& unit) override {
    const Step step = inner_.Next(unit);
    if (step == Step::Unit) last = unit;
    return step;
  }
  void ShowProgress(mirant::Mirant& m) const override { inner_.ShowProgress(m); }
  void ShowEnd(mirant::Mirant& m) const override { inner_.ShowEnd(m); }
  QString last;

 private:
  mirant::UnitSource& inner_;
};

void Run(benchmark::State& state, bool hex) {
  kito::bench::TraceFile& file = File();
  mirant::Dekoder::LoadVocabulary();
  FakeHost host;
  FakeMonitor monitor;
  FakePort port;
  FakeStore store;
  mirant::Mirant m(host, monitor, port, store);
  m.EndMarker = ";";
  m.state.StatistikHex = hex ? 1 : 0;
  mirant::OrvinFilterDecoder decoder;
  decoder.listings = false;
  mirant::StatisticsRun run(m, host, decoder);
  // The window takes the changes at each yield.
  run.onRefresh = [&run] {
    for (auto& list : run.lists) list.TakeChanges();
    run.tree.TakeChanges();
  };
  long long peak = 0;
  for (auto _ : state) {
    QString last;
    const auto outcome =
        kito::bench::MeasureFileRun(file, m, peak, [&](auto& file_source, auto& yield) {
          Remembering source(file_source);
          const auto outcome = run.BuildStatistik(source, yield);
          last = source.last;
          return outcome;
        });
    if (outcome != mirant::StatisticsRun::Outcome::Completed) {
      static std::string error;
      error = "the run ended at: " + last.toStdString();
      state.SkipWithError(error.c_str());
      break;
    }
  }
  kito::bench::SetLineCounters(state, file, peak);
  std::size_t rows = 0;
  for (const auto& list : run.lists) rows += list.Rows().size();
  state.counters["list_rows"] = static_cast<double>(rows);
  state.counters["lines"] = static_cast<double>(file.lines);
  state.counters["left_out"] = static_cast<double>(file.dropped);
  state.counters["tree_nodes"] = static_cast<double>(run.tree.Nodes().size());
}

void BM_StatisticsHex(benchmark::State& state) {
  Run(state, true);
}
void BM_StatisticsText(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_StatisticsHex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
