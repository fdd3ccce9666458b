// Zolvar's call-record intake: a tester's read-outs fed through the receive
// side in 4 KiB pieces into a fresh SQLite database.
//
// N records (1,000 as a smoke test, 10,000 or 100,000) of 10 testers (one transfer each, its own
// serial number) and 200 extensions (20 per tester), external numbers with
// and without a call-by-call prefix, every record new. Each run starts from
// an empty database file.
//
// events:1 runs the event loop after every piece, as a real line does, so
// each piece's records are committed on their own; events:0 feeds the pieces
// back to back, so one transaction holds a transfer (the floor of the
// database work without the commits' disk flushes).
//
// BM_FloorInserts is the floor the intake is set against: the same records,
// parsed beforehand, inserted into tblInput of a fresh database of the
// program's schema by one prepared INSERT through SQLite's own interface, in
// one transaction (nothing looked up, no branch, extension or provider).
//
// KITO_INTAKE_DB=<prefix> keeps each intake's database as
// <prefix><records>-<events>.db.
//
// Counters: s (wall time of the whole feed, commit included), us_per_record,
// and peak_heap_MiB (the most heap in use at once above the start, C and C++
// allocations alike, sampled after every piece), which should stay flat when
// N grows: nothing is kept per record.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include <sqlite3.h>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "link_fakes.h"
#include "logic/call_record_intake.h"
#include "logic/locale_text.h"

namespace {

using namespace zolvar;

QString Stream(int records) {
  constexpr int kBranches = 10;
  constexpr int kExtensionsPerBranch = 20;
  static const char* const kCarriers[] = {"01033", "01070", "01013", "01019"};
  const int perBranch = records / kBranches;
  QString text;
  text.reserve(records * 64);
  for (int b = 0; b < kBranches; ++b) {
    text += QStringLiteral("#SerNr:%1\r\n#Start\r\n").arg(1000 + b);
    for (int i = 0; i < perBranch; ++i) {
      const int n = b * perBranch + i;
      const QString extension = QString::number(100 + b * kExtensionsPerBranch + i % 20);
      QString external = QStringLiteral("030%1").arg(1000000 + (n * 7919) % 9000000);
      if (i % 3 == 1) external.prepend(QLatin1String(kCarriers[i % 4]));
      // One call a minute, so that no two records of a tester are alike.
      const int minute = i;
      const int day = 1 + (minute / 1440) % 28;
      const int month = 1 + (minute / (1440 * 28)) % 12;
      text += QStringLiteral("#%1#%2#%3#%4.%5.01-%6:%7:00#0:%8:%9#%10#3#1#\r\n")
                  .arg(i + 1)
                  .arg(external, extension)
                  .arg(day, 2, 10, QLatin1Char('0'))
                  .arg(month, 2, 10, QLatin1Char('0'))
                  .arg((minute / 60) % 24, 2, 10, QLatin1Char('0'))
                  .arg(minute % 60, 2, 10, QLatin1Char('0'))
                  .arg(i % 60, 2, 10, QLatin1Char('0'))
                  .arg((i * 7) % 60, 2, 10, QLatin1Char('0'))
                  .arg(1 + i % 9);
    }
    text += QStringLiteral("#Stop\r\n");
  }
  return text;
}

// The window side without a window: the debug box keeps nothing (the
// program's box shows the text only while debugging is on).
class QuietHost : public test::RecordingHost {
 public:
  void SetStatusText(const QString&) override {}
  void AppendDebugText(const QString&) override {}
};

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Opens `file`, a new database in `dir`, in `db` (the program makes its
// schema); false, with the benchmark marked failed, when that fails.
bool OpenFresh(benchmark::State& state, const QTemporaryDir& dir, const QString& file,
               Rdozugriff& db) {
  qputenv("ODBCINI", dir.filePath("odbc.ini").toLocal8Bit());
  (void)RegisterSqliteDataSource(QStringLiteral("KitoBench"), file);
  if (const DbError e =
          db.OpenDatabase(QStringLiteral("KitoBench"),
                          QStringLiteral("DSN=KitoBench;UID=;PWD=;DATABASE=%1;").arg(file));
      !e.ok()) {
    state.SkipWithError(e.description.toStdString().c_str());
    return false;
  }
  return true;
}

void BM_Intake(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const bool events = state.range(1) != 0;
  const QString stream = Stream(records);
  double seconds = 0;
  std::size_t peak = 0;
  int stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString file = dir.filePath("Comport.mdb");
    Rdozugriff db;
    if (!OpenFresh(state, dir, file, db)) return;
    Global g;
    g.PreselectedPrefix = QStringLiteral("01019");
    test::MemorySettings store;
    test::FakePort port;
    QuietHost host;
    test::Timers timers;
    CallRecordIntake intake(db, g);
    TesterLink link({g, store, port, host, intake, timers.Link()});
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    const std::size_t base = HeapInUse();
    for (qsizetype at = 0; at < stream.size(); at += 4096) {
      link.ReceiveData(stream.mid(at, 4096));
      // Between the receive events of a real line the event loop runs, and
      // with it the commit of what the event stored.
      if (events) QCoreApplication::processEvents();
      peak = std::max(peak, HeapInUse() > base ? HeapInUse() - base : 0);
    }
    seconds = clock.elapsed() / 1000.0;
    state.PauseTiming();
    ResultSet rs;
    if (db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM tblInput"), {}, rs).ok()) {
      stored = rs.Value(0).toInt();
    }
    rs.Close();
    // KITO_INTAKE_DB=<prefix>: the database after the run, to compare builds.
    if (qEnvironmentVariableIsSet("KITO_INTAKE_DB")) {
      const QString copy = qEnvironmentVariable("KITO_INTAKE_DB") +
                           QStringLiteral("%1-%2.db").arg(records).arg(events);
      QFile::remove(copy);
      QFile::copy(file, copy);
    }
    state.ResumeTiming();
  }
  if (stored != records) {
    state.SkipWithError("not every record was stored");
    return;
  }
  state.counters["s"] = seconds;
  state.counters["us_per_record"] = seconds * 1e6 / records;
  state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

BENCHMARK(BM_Intake)
    ->ArgNames({"records", "events"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_FloorInserts(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  std::vector<std::pair<CallRecordFields, int>> fields;  // a record and its tester's serial
  int serial = 0;
  for (const QString& line : Stream(records).split(QStringLiteral("\r\n"))) {
    if (line.startsWith(QLatin1String("#SerNr:"))) serial = line.mid(7).toInt();
    CallRecordFields record;
    if (!line.startsWith(QLatin1String("#S")) && ParseCallRecord(line, record).ok()) {
      fields.emplace_back(record, serial);
    }
  }
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString file = dir.filePath("Comport.mdb");
    {
      // The program's schema.
      Rdozugriff schema;
      if (!OpenFresh(state, dir, file, schema)) return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, "
        "Einheit, Status, Dienstmerkmal, SerienNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const auto& [r, serialNumber] : fields) {
      const QByteArray texts[] = {r.number.toUtf8(), r.external.toUtf8(), r.extension.toUtf8(),
                                  SqlDateTimeText(r.start).toUtf8(), r.service.toUtf8()};
      for (int i = 0; i < 4; ++i) {
        sqlite3_bind_text(insert, i + 1, texts[i].constData(), int(texts[i].size()),
                          SQLITE_TRANSIENT);
      }
      sqlite3_bind_int(insert, 5, r.seconds);
      sqlite3_bind_int(insert, 6, r.units);
      sqlite3_bind_int(insert, 7, r.status);
      sqlite3_bind_text(insert, 8, texts[4].constData(), int(texts[4].size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 9, serialNumber);
      ok = ok && sqlite3_step(insert) == SQLITE_DONE;
      sqlite3_reset(insert);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    seconds = clock.elapsed() / 1000.0;
    state.PauseTiming();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("an insert failed");
      return;
    }
  }
  state.counters["s"] = seconds;
  state.counters["us_per_record"] = seconds * 1e6 / records;
}

BENCHMARK(BM_FloorInserts)
    ->ArgNames({"records"})
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // As the program does.
  zolvar::CacheLocalTimeZone();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
