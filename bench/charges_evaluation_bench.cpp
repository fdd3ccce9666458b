// The evaluation from the criteria dialog's button to the filled result list
// and its panels, over a database of generated calls (SQLite): a run over
// all extensions restricted to about a tenth of the dates, a run over every
// stored call, and the run over every stored call by every external number. Reports the listed
// calls and the heap the result window holds per listed call. Beside them the same evaluations
// without the window (into a call list) and the floor: a plain SELECT of the same rows through
// SQLite's own interface, every value read (the measure the evaluation is set
// against).
//
// Beside them the evaluations by branch, by department and by extension over
// the same calls and extensions, side by side: the result window's load and
// a click on its root.
//
// KITO_BENCH_CALLS sets the number of stored calls (default 1,000,000),
// KITO_BENCH_EXTENSIONS and KITO_BENCH_BRANCHES the master data (default 200
// in 10 branches); the database is generated once into KITO_BENCH_DATA
// (default: a folder beside the program) and reused while its call count
// matches. KITO_BENCH_PG=1 under testing/pg/with-pg-cluster runs them on
// PostgreSQL (the floor, SQLite's own interface, is left out there).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <memory>
#include <optional>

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
  QString file;  // the database file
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
  if (!zolvar_bench::OpenStoredCalls(s.db, s.plan, &s.file)) return false;
  s.g.UnitPrice = "0,12";
  s.g.Currency = "EUR";
  return true;
}

// One run through the criteria dialog: every row of the mode's selection
// list chosen (every extension, every external number), the dates from
// `from` to `to`.
void Run(benchmark::State& state, const QString& mode, const QDate& from, const QDate& to) {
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
                         mode);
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

void BM_AllExtensionsTenthOfTheDates(benchmark::State& state);

void BM_AllExtensionsAllCalls(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  Run(state, kModeNebenstelle, plan.first, plan.first.addDays(plan.days));
}

// The same calls by external number: every number chosen (5,000 by default),
// listed number by number. At most twice the run by extension.
void BM_EveryExternalNumberAllCalls(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  Run(state, kModeExtern, plan.first, plan.first.addDays(plan.days));
}

// KITO_EVALUATION_DUMP=<prefix>: every cell of the list, one call a line, to
// <prefix><run>.txt (to compare two builds byte for byte).
void Dump(const CallList& list, const char* name) {
  if (!qEnvironmentVariableIsSet("KITO_EVALUATION_DUMP")) return;
  QFile out(qEnvironmentVariable("KITO_EVALUATION_DUMP") + QLatin1String(name) +
            QStringLiteral(".txt"));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  for (qsizetype place = 0; place < list.size(); ++place) {
    QStringList cells;
    for (int column = 0; column < kCallColumnCount; ++column) cells << list.Cell(place, column);
    out.write((cells.join(QLatin1Char('|')) + QLatin1Char('\n')).toUtf8());
  }
}

// The headless evaluation alone (what reports use): the calls of every
// extension from `from` to `to` into a call list, without the window.
void RunHeadless(benchmark::State& state, const QDate& from, const QDate& to, const char* name,
                 const QString& mode = kModeNebenstelle) {
  Setup& s = *g_setup;
  if (!s.ok) {
    state.SkipWithError("no database");
    return;
  }
  EvaluationSql sql;
  ReportHeader header;
  CriteriaBoxes boxes;
  boxes.chkDatum = true;
  boxes.txtDatumVon = FormatGermanDate(from);
  boxes.txtDatumBis = FormatGermanDate(to);
  QStringList keys;
  {
    QList<QStringList> rows;
    if (!LoadSelectionRows(s.db, mode, rows).ok() ||
        !SetKriterien(boxes, s.g.UnitPrice, s.db, sql, header).ok()) {
      state.SkipWithError("no selection");
      return;
    }
    for (const QStringList& r : rows) keys << r[0];
  }
  if (!BuildSelection(mode, keys, sql).ok()) {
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
    Evaluation evaluation({s.db, list, {}, {}}, mode, sql, s.g.UnitPrice, s.g.Currency);
    RunningTotals totals;
    evaluation.LoadMode(totals);
    listed = list.size();
    bytesPerCall = listed > 0 ? double(HeapInUse() - before) / listed : 0;
    Dump(list, name);
  }
  state.counters["listed_calls"] = double(listed);
  state.counters["heap_bytes_per_listed_call"] = bytesPerCall;
  state.counters["peak_rss_growth_MB"] = double(PeakRssKb() - rssBefore) / 1024.0;
}

// The floor: the calls from `from` to `to` (the rows the evaluation over
// every extension lists) by a plain SELECT through SQLite's own interface on
// the same file, every value of every row read.
void RunFloor(benchmark::State& state, const QDate& from, const QDate& to) {
  Setup& s = *g_setup;
  sqlite3* db = nullptr;
  if (!s.ok || s.file.isEmpty() ||
      sqlite3_open_v2(s.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
          SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("no database");
    return;
  }
  const QByteArray first = SqlDateTimeText(from.startOfDay()).toUtf8();
  const QByteArray end = SqlDateTimeText(to.addDays(1).startOfDay()).toUtf8();
  qint64 rows = 0;
  qint64 checksum = 0;
  for (auto _ : state) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT InternNr, ExternNr, DatumZeit, Dauer, Einheit, Status FROM tblInput "
                       "WHERE DatumZeit >= ? AND DatumZeit < ? ORDER BY DatumZeit, InternNr",
                       -1, &select, nullptr);
    sqlite3_bind_text(select, 1, first.constData(), int(first.size()), SQLITE_STATIC);
    sqlite3_bind_text(select, 2, end.constData(), int(end.size()), SQLITE_STATIC);
    rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      ++rows;
      for (int column = 0; column < 3; ++column) {
        const unsigned char* text = sqlite3_column_text(select, column);
        checksum += sqlite3_column_bytes(select, column) + (text ? text[0] : 0);
      }
      for (int column = 3; column < 6; ++column) checksum += sqlite3_column_int64(select, column);
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  benchmark::DoNotOptimize(checksum);
  state.counters["rows"] = double(rows);
}

QDate TenthFrom() {
  // A tenth of the span, from its middle.
  const CallGeneratorPlan& plan = g_setup->plan;
  return plan.first.addDays(plan.days * 4 / 10);
}
QDate TenthTo() {
  return TenthFrom().addDays(g_setup->plan.days / 10 - 1);
}

void BM_HeadlessAllCalls(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  RunHeadless(state, plan.first, plan.first.addDays(plan.days), "all-calls");
}
void BM_HeadlessEveryExternalNumber(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  RunHeadless(state, plan.first, plan.first.addDays(plan.days), "every-external-number",
              kModeExtern);
}
void BM_HeadlessTenthOfTheDates(benchmark::State& state) {
  RunHeadless(state, TenthFrom(), TenthTo(), "tenth-of-the-dates");
}
void BM_FloorSelectTenthOfTheDates(benchmark::State& state) {
  RunFloor(state, TenthFrom(), TenthTo());
}
void BM_FloorSelectAllCalls(benchmark::State& state) {
  const CallGeneratorPlan& plan = g_setup->plan;
  RunFloor(state, plan.first, plan.first.addDays(plan.days));
}

void BM_AllExtensionsTenthOfTheDates(benchmark::State& state) {
  Run(state, kModeNebenstelle, TenthFrom(), TenthTo());
}

// Every branch, department or extension chosen, the criteria dialog's
// default dates (from the first to the last stored call), the selection
// written as a run writes it.
bool EverySelected(Setup& s, const QString& mode, EvaluationSql& sql) {
  std::optional<QDate> first, last;
  if (!CallDateRange(s.db, first, last).ok() || !first || !last) return false;
  CriteriaBoxes boxes;
  boxes.chkDatum = true;
  boxes.txtDatumVon = FormatGermanDate(*first);
  boxes.txtDatumBis = FormatGermanDate(*last);
  ReportHeader header;
  if (!SetKriterien(boxes, s.g.UnitPrice, s.db, sql, header).ok()) return false;
  const QString table = mode == kModeFiliale     ? QStringLiteral("tblFiliale")
                        : mode == kModeAbteilung ? QStringLiteral("tblAbteilung")
                                                 : QStringLiteral("tblNst");
  QStringList keys;
  ResultSet rs;
  if (!s.db.OpenQuery(QStringLiteral("SELECT Nr FROM %1 ORDER BY Nr").arg(table), {}, rs).ok()) {
    return false;
  }
  for (; !rs.AtEnd(); (void)rs.MoveNext()) keys << QString::number(rs.Value(0).toLongLong());
  rs.Close();
  return BuildSelection(mode, keys, sql).ok();
}

// The result window's load (calls and tree), or a click on the root of a
// loaded window (the whole evaluation listed again), or on its first group.
enum class Step { kRun, kRootClick, kGroupClick };
void Result(benchmark::State& state, const QString& mode, Step step) {
  Setup& s = *g_setup;
  EvaluationSql sql;
  if (!s.ok || !EverySelected(s, mode, sql)) {
    state.SkipWithError("no database");
    return;
  }
  qint64 listed = 0;
  qint64 nodes = 0;
  QString panels;
  const auto measure = [&](frmErgebnis& window) {
    listed = window.List().size();
    nodes = 0;
    for (QTreeWidgetItemIterator it(window.tvwErgebnis); *it; ++it) ++nodes;
    panels = window.PanelText("Anzahl") + " | " + window.PanelText("Gebuehr");
  };
  std::unique_ptr<frmErgebnis> loaded;
  QTreeWidgetItem* node = nullptr;
  if (step != Step::kRun) {
    loaded = std::make_unique<frmErgebnis>(frmErgebnis::Parts{s.g, s.db, s.boxes}, mode, sql);
    loaded->Load();
    node = loaded->tvwErgebnis->topLevelItem(0);
    if (step == Step::kGroupClick) node = node->child(0);
  }
  for (auto _ : state) {
    if (loaded) {
      loaded->NodeClicked(node);
      measure(*loaded);
    } else {
      frmErgebnis window({s.g, s.db, s.boxes}, mode, sql);
      window.Load();
      measure(window);
    }
  }
  state.counters["listed_calls"] = double(listed);
  state.counters["tree_nodes"] = double(nodes);
  state.SetLabel(panels.toStdString());
}

void BM_ByBranchRun(benchmark::State& state) {
  Result(state, kModeFiliale, Step::kRun);
}
void BM_ByDepartmentRun(benchmark::State& state) {
  Result(state, kModeAbteilung, Step::kRun);
}
void BM_ByExtensionRun(benchmark::State& state) {
  Result(state, kModeNebenstelle, Step::kRun);
}
void BM_ByBranchRootClick(benchmark::State& state) {
  Result(state, kModeFiliale, Step::kRootClick);
}
void BM_ByDepartmentRootClick(benchmark::State& state) {
  Result(state, kModeAbteilung, Step::kRootClick);
}
void BM_ByExtensionRootClick(benchmark::State& state) {
  Result(state, kModeNebenstelle, Step::kRootClick);
}
void BM_ByBranchOneBranchClick(benchmark::State& state) {
  Result(state, kModeFiliale, Step::kGroupClick);
}

BENCHMARK(BM_FloorSelectTenthOfTheDates)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_HeadlessTenthOfTheDates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FloorSelectAllCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_HeadlessAllCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_HeadlessEveryExternalNumber)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_AllExtensionsTenthOfTheDates)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_AllExtensionsAllCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_EveryExternalNumberAllCalls)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_ByBranchRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByDepartmentRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByExtensionRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByBranchRootClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByDepartmentRootClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByExtensionRootClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ByBranchOneBranchClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // As the program does.
  zolvar::CacheLocalTimeZone();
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
