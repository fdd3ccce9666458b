// The statistics over a generated trace file: counted in hex mode (the units
// with a hex part, bit by bit) and in text mode (the others, from their text
// notation), with the lists and the tree kept as the window would show them;
// and in hex mode over a trace of hex lines only (every line decoded and
// counted), the case bench/compare-tshark-statistics sets beside
// `tshark -z io,phs`.
// Counters: lines_per_second, peak_bytes_per_line (peak resident growth over
// the run divided by the lines). KITO_TRACE_LINES sets the lines (1,000,000).
// KITO_STATISTICS_DUMP=<prefix> writes the lists and the tree of each case's
// last run to <prefix><case>.txt (to compare two builds byte for byte);
// KITO_STATISTICS_TRACE=<path> copies the hex-only trace file there.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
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

enum class Trace { Mixed, HexOnly };

// The terminal a run counts for, with the vocabulary loaded.
struct Terminal {
  Terminal() { mirant::Dekoder::LoadVocabulary(); }
  FakeHost host;
  FakeMonitor monitor;
  FakePort port;
  FakeStore store;
  mirant::Mirant m{host, monitor, port, store};
};

kito::bench::TraceFile& File(Trace kind) {
  // A unit that cannot be counted (a hex line cut short, a frame whose
  // layer 3 is no DSS1 message, "tei:" without a number) ends a run: leave
  // out the generator's lines that one of the two modes cannot count, and
  // for the hex-only trace every line without a hex part.
  static kito::bench::TraceFile* files[2] = {};
  kito::bench::TraceFile*& file = files[kind == Trace::HexOnly ? 1 : 0];
  if (file) return *file;
  Terminal t;
  mirant::OrvinFilterDecoder decoder;
  mirant::StatisticsRun probe(t.m, t.host, decoder);
  file = kito::bench::WriteTraceFile([&probe, kind](const std::string& line) {
    const QString unit = QString::fromLatin1(line.substr(0, line.find(';')));
    if (kind == Trace::HexOnly && mirant::Mirant::FindHexMarker(unit) == 0) return false;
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
  if (kind == Trace::HexOnly && qEnvironmentVariableIsSet("KITO_STATISTICS_TRACE")) {
    const QString copy = qEnvironmentVariable("KITO_STATISTICS_TRACE");
    QFile::remove(copy);
    QFile::copy(file->path, copy);
  }
  return *file;
}

// The lists and the tree as text, one line a row or node (the tree indented
// by level, with each node's count).
void Dump(const mirant::StatisticsRun& run, const char* name) {
  if (!qEnvironmentVariableIsSet("KITO_STATISTICS_DUMP")) return;
  std::ofstream out(qEnvironmentVariable("KITO_STATISTICS_DUMP").toStdString() + name + ".txt",
                    std::ios::binary | std::ios::trunc);
  for (const auto& list : run.lists) {
    for (const auto& row : list.Rows()) {
      out << (QStringList{row.text} + row.subItems + QStringList{row.icon}).join('|').toStdString()
          << (row.fallback ? "|fallback" : "") << '\n';
    }
    out << "--\n";
  }
  const auto& nodes = run.tree.Nodes();
  std::function<void(int, int)> walk = [&](int at, int depth) {
    const auto& node = nodes[static_cast<std::size_t>(at)];
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.label.toStdString() << '|'
        << node.tag << '|' << node.image.toStdString() << '\n';
    for (int child : node.children) walk(child, depth + 1);
  };
  for (int root : run.tree.Roots()) walk(root, 0);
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

void Run(benchmark::State& state, bool hex, Trace kind, const char* name) {
  kito::bench::TraceFile& file = File(kind);
  Terminal t;
  mirant::Mirant& m = t.m;
  m.EndMarker = ";";
  m.state.StatistikHex = hex ? 1 : 0;
  mirant::OrvinFilterDecoder decoder;
  decoder.listings = false;
  mirant::StatisticsRun run(m, t.host, decoder);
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
  Dump(run, name);
  kito::bench::SetLineCounters(state, file, peak);
  std::size_t rows = 0;
  for (const auto& list : run.lists) rows += list.Rows().size();
  state.counters["list_rows"] = static_cast<double>(rows);
  state.counters["lines"] = static_cast<double>(file.lines);
  state.counters["left_out"] = static_cast<double>(file.dropped);
  state.counters["tree_nodes"] = static_cast<double>(run.tree.Nodes().size());
}

void BM_StatisticsHex(benchmark::State& state) {
  Run(state, true, Trace::Mixed, "hex");
}
void BM_StatisticsText(benchmark::State& state) {
  Run(state, false, Trace::Mixed, "text");
}
void BM_StatisticsHexOnly(benchmark::State& state) {
  Run(state, true, Trace::HexOnly, "hex-only");
}
BENCHMARK(BM_StatisticsHex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsHexOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
