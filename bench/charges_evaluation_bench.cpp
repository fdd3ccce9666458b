// The evaluation from the criteria dialog's button to the filled result list
// and its panels, over a database of generated calls (SQLite): a run over
// all extensions restricted to about a tenth of the dates, and a run over
// every stored call. Reports the listed calls and the heap the result window
// holds per listed call.
//
// KITO_BENCH_CALLS sets the number of stored calls (default 1,000,000); the
// database is generated once into KITO_BENCH_DATA (default: a folder beside
// the program) and reused while its call count matches.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <cstdio>
#include <memory>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "logic/criteria.h"
#include "logic/evaluation.h"
#include "logic/evaluation_run.h"
#include "logic/locale_text.h"
#include "stored_calls.h"
#include "testing/call_generator.h"
#include "windows/frm_auswertung.h"
#include "windows/frm_ergebnis.h"

namespace {

using namespace zolvar;

class SilentBoxes : public MessageBoxes {
 public:
  void Show(QWidget*, const QString&, const QString& text, Icon) override {
    std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
};

struct Setup {
  CallGeneratorPlan plan;
  Global g;
  Rdozugriff db;
  SilentBoxes boxes;
  bool ok = false;
};

Setup* g_setup = nullptr;

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

bool Prepare(Setup& s) {
  if (!zolvar_bench::OpenStoredCalls(s.db, s.plan)) return false;
  s.g.UnitPrice = "0,12";
  s.g.Currency = "EUR";
  return true;
}

// One run through the criteria dialog: every extension chosen, the dates
// from `from` to `to`.
void Run(benchmark::State& state, const QDate& from, const QDate& to) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  qint64 listed = 0;
  double bytesPerCall = 0;
  QString panels;
  frmAuswertung criteria({s.g, s.db, s.boxes,
                          [&](frmAuswertung& d) {
                            malloc_trim(0);
                            const std::size_t before = HeapInUse();
                            frmErgebnis window({s.g, s.db, s.boxes}, d.Mode(), d.Sql());
                            window.Load();
                            // Shown and laid out, as the user sees it.
                            window.show();
                            QCoreApplication::processEvents();
                            listed = window.List().size();
                            const std::size_t after = HeapInUse();
                            bytesPerCall = listed > 0 ? double(after - before) / listed : 0;
                            panels = window.PanelText("Anzahl") + " | " +
                                     window.PanelText("Gebuehr") + " | " +
                                     window.PanelText("Dauer");
                          }},
                         kModeNebenstelle);
  criteria.Load();
  criteria.LstView->selectAll();
  criteria.chkDatum->setChecked(true);
  criteria.txtDatumVon->setText(FormatGermanDate(from));
  criteria.txtDatumBis->setText(FormatGermanDate(to));
  const long rssBefore = PeakRssKb();
  for (auto _ : state) criteria.Ausfuehren();
  state.counters["listed_calls"] = double(listed);
  state.counters["heap_bytes_per_listed_call"] = bytesPerCall;
  state.counters["peak_rss_growth_MB"] = double(PeakRssKb() - rssBefore) / 1024.0;
  state.SetLabel(panels.toStdString());
}

void BM_AllExtensionsTenthOfTheDates(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  // A tenth of the span, from its middle.
  const QDate from = plan.first.addDays(plan.days * 4 / 10);
  Run(state, from, from.addDays(plan.days / 10 - 1));
}

void BM_AllExtensionsAllCalls(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  Run(state, plan.first, plan.first.addDays(plan.days));
}

// The headless evaluation alone (what reports use): every call of every
// extension into a call list, without the window.
void BM_HeadlessAllCalls(benchmark::State& state) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  EvaluationSql sql;
  ReportHeader header;
  CriteriaBoxes boxes;
  QStringList keys;
  {
    QList<QStringList> rows;
    if (!LoadSelectionRows(s.db, kModeNebenstelle, rows).ok() ||
        !SetKriterien(boxes, s.g.UnitPrice, s.db, sql, header).ok()) {
      state.SkipWithError("no selection");
      return;
    }
    for (const QStringList& r : rows) keys << r[0];
  }
  if (!BuildSelection(kModeNebenstelle, keys, sql).ok()) {
    state.SkipWithError("no selection");
    return;
  }
  qint64 listed = 0;
  double bytesPerCall = 0;
  const long rssBefore = PeakRssKb();
  for (auto _ : state) {
    malloc_trim(0);
    const std::size_t before = HeapInUse();
    CallList list;
    Evaluation evaluation({s.db, list, {}, {}}, kModeNebenstelle, sql, s.g.UnitPrice, s.g.Currency);
    RunningTotals totals;
    evaluation.LoadMode(totals);
    listed = list.size();
    bytesPerCall = listed > 0 ? double(HeapInUse() - before) / listed : 0;
  }
  state.counters["listed_calls"] = double(listed);
  state.counters["heap_bytes_per_listed_call"] = bytesPerCall;
  state.counters["peak_rss_growth_MB"] = double(PeakRssKb() - rssBefore) / 1024.0;
}

BENCHMARK(BM_HeadlessAllCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_AllExtensionsTenthOfTheDates)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_AllExtensionsAllCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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
