// An evaluation over a database of generated calls (SQLite) printed to PDF
// with the test layout, or with the layout the editor starts a new file with
// (layout:1, its closing line of totals and "Seite x von y"): every extension, the dates narrowed
// to about a tenth of the span (about 100,000 of 1,000,000 calls) and to about a hundredth (about
// 10,000). Times the evaluation and the print together, and measures how far the process's memory
// rises above the filled list while printing (resident high-water mark and sampled heap in use):
// that rise must stay flat when the pages grow tenfold. Run one size per process
// (--benchmark_filter=date_divisor:10/layout:0) for resident figures that an
// earlier run's freed memory does not hide.
//
// KITO_BENCH_CALLS sets the number of stored calls (default 1,000,000); the
// database is generated once into KITO_BENCH_DATA (default: a folder beside
// the program) and reused while its call count matches.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "logic/call_list.h"
#include "logic/call_list_report.h"
#include "logic/criteria.h"
#include "logic/evaluation.h"
#include "logic/evaluation_run.h"
#include "logic/locale_text.h"
#include "report/gen_report.h"
#include "report/qt_report_engine.h"
#include "stored_calls.h"
#include "testing/call_generator.h"

namespace {

using namespace zolvar;

struct Setup {
  CallGeneratorPlan plan;
  Rdozugriff db;
  QString unitPrice = QStringLiteral("0,12");
  QString currency = QStringLiteral("EUR");
  bool ok = false;
};

Setup* g_setup = nullptr;

// A "Vm...:" line of /proc/self/status in KB; -1 when it cannot be read.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}

// Resets the resident high-water mark to the current resident size.
bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return bool(out);
}

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Samples the resident size (KB) and the heap in use (bytes) while it lives;
// keeps the highest of each. Heap freed by an earlier run stays resident and
// hides a later run's growth from the resident size, not from the heap.
class RssSampler {
 public:
  RssSampler()
      : thread_([this] {
          while (!stop_.load()) {
            const long kb = StatusKb("VmRSS");
            if (kb > peak_.load()) peak_.store(kb);
            const std::size_t heap = HeapInUse();
            if (heap > heapPeak_.load()) heapPeak_.store(heap);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        }) {}
  ~RssSampler() { Stop(); }
  long Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    return peak_.load();
  }
  std::size_t HeapPeak() const { return heapPeak_.load(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> peak_{0};
  std::atomic<std::size_t> heapPeak_{0};
  std::thread thread_;
};

bool Prepare(Setup& s) {
  return zolvar_bench::OpenStoredCalls(s.db, s.plan);
}

// Every extension, the dates from the middle of the span over 1/divisor of it.
bool Criteria(Setup& s, int divisor, EvaluationSql& sql, ReportHeader& header) {
  CriteriaBoxes boxes;
  const QDate from = s.plan.first.addDays(s.plan.days * 4 / 10);
  boxes.chkDatum = true;
  boxes.txtDatumVon = FormatGermanDate(from);
  boxes.txtDatumBis = FormatGermanDate(from.addDays(s.plan.days / divisor - 1));
  QList<QStringList> rows;
  if (!LoadSelectionRows(s.db, kModeNebenstelle, rows).ok() ||
      !SetKriterien(boxes, s.unitPrice, s.db, sql, header).ok())
    return false;
  QStringList keys;
  for (const QStringList& r : rows) keys << r[0];
  return BuildSelection(kModeNebenstelle, keys, sql).ok();
}

void BM_EvaluateAndPrintToPdf(benchmark::State& state) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  EvaluationSql sql;
  ReportHeader header;
  if (!Criteria(s, int(state.range(0)), sql, header)) {
    state.SkipWithError("no selection");
    return;
  }
  QTemporaryDir dir;
  const bool starting = state.range(1) == 1;
  const QString layout = starting ? dir.filePath("Start.zlr") : dir.filePath("Testliste.zlr");
  // The print dialog lists the report folder, which must hold a layout.
  QFile::copy(QStringLiteral(KITO_TEST_LAYOUT), dir.filePath("Testliste.zlr"));
  qint64 listed = 0;
  double printSeconds = 0;
  long growthKb = 0;
  long sampledGrowthKb = 0;
  double heapGrowth = 0;
  qint64 pdfBytes = 0;
  for (auto _ : state) {
    CallList list;
    Evaluation evaluation({s.db, list, {}, {}}, kModeNebenstelle, sql, s.unitPrice, s.currency);
    RunningTotals totals;
    evaluation.LoadMode(totals);
    listed = list.size();

    QtReportEngine engine;
    engine.SetChoices(
        {[&](const QString&, const QString&) { return layout; }, dir.filePath("out.pdf"), {}, {}});
    GenReportState report;
    auto table = std::make_shared<CallListReportTable>(list, s.currency);
    report.RowCount = table->RowCount();
    report.ColumnCount = qint16(table->ColumnCount());
    report.ReportTable = table;
    if (starting) {
      std::vector<StartingColumn> columns;
      for (int c = 0; c < table->ColumnCount(); ++c) {
        columns.push_back({table->Cell(0, c), table->ColumnHint(c)});
      }
      QString error;
      if (!SaveLayoutFile(layout, StartingLayout(columns, GenReport::StartingHeader()), error)) {
        state.SkipWithError("no starting layout");
        return;
      }
    }

    // The list is filled and the engine made: what follows is the print's own.
    const long before = StatusKb("VmRSS");
    const std::size_t heapBefore = HeapInUse();
    const bool peakReset = ResetPeak();
    QElapsedTimer clock;
    clock.start();
    qint32 result = 0;
    long sampled = 0;
    {
      RssSampler sampler;
      result = GenReport::PrintReport({report, engine, nullptr, dir.path()}, header, 1);
      sampled = sampler.Stop();
      heapGrowth = double(std::max(sampler.HeapPeak(), heapBefore) - heapBefore);
    }
    printSeconds = clock.elapsed() / 1000.0;
    const long peak = peakReset ? StatusKb("VmHWM") : sampled;
    if (result != 0) state.SkipWithError("printing failed");
    growthKb = std::max(0L, peak - before);
    sampledGrowthKb = std::max(0L, sampled - before);
    pdfBytes = QFileInfo(dir.filePath("out.pdf")).size();
  }
  state.counters["listed_calls"] = double(listed);
  state.counters["print_s"] = printSeconds;
  state.counters["print_peak_growth_MB"] = double(growthKb) / 1024.0;
  state.counters["print_sampled_growth_MB"] = double(sampledGrowthKb) / 1024.0;
  state.counters["print_heap_peak_growth_MB"] = heapGrowth / (1024.0 * 1024.0);
  state.counters["pdf_MB"] = double(pdfBytes) / (1024.0 * 1024.0);
}
// About a hundredth and about a tenth of the stored calls.
BENCHMARK(BM_EvaluateAndPrintToPdf)
    ->ArgNames({"date_divisor", "layout"})
    ->Args({100, 0})
    ->Args({10, 0})
    ->Args({100, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Setup setup;
  g_setup = &setup;
  setup.ok = Prepare(setup);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return setup.ok ? 0 : 1;
}
