// The accounting program's database step of the start (connection, tables,
// the repair of branch links an older version left out) over a database of
// many branches and extensions: once with nothing to repair, as every start
// after the first, and once on a database that lacks every link.
//
// KITO_BENCH_BRANCHES, KITO_BENCH_EXTENSIONS and KITO_BENCH_CALLS set the
// sizes (default 100, 50,000 and 100,000). The SQLite database is generated
// once into KITO_BENCH_DATA (default: a folder beside the program) and reused
// while its sizes match. KITO_BENCH_POSTGRESQL=1 under
// testing/pg/with-pg-cluster runs the same on PostgreSQL instead, generated
// into the cluster's database first.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <memory>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "db/schema.h"
#include "logic/database_start.h"
#include "testing/call_generator.h"

namespace {

using namespace zolvar;

struct Database {
  Global g;          // the start's database settings
  QString folder;    // the data folder the start is given
  qint64 pairs = 0;  // the branch and extension pairs the calls name
  bool ok = false;
};

CallGeneratorPlan g_plan;
Database g_sqlite;
Database g_postgres;

qint64 EnvNumber(const char* name, qint64 fallback) {
  return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name).toLongLong() : fallback;
}

void Complain(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

qint64 Count(Rdozugriff& db, const QString& sql) {
  ResultSet rs;
  if (!db.OpenQuery(sql, {}, rs).ok() || rs.AtEnd()) return -1;
  return rs.Value(0).toLongLong();
}

DbError Open(const Database& d, Rdozugriff& db) {
  QString connect =
      QStringLiteral("DSN=%1;UID=%2;PWD=%3;").arg(d.g.OdbcDsn, d.g.OdbcUid, d.g.OdbcPwd);
  if (!d.g.OdbcDatabase.isEmpty()) connect += QStringLiteral("DATABASE=%1;").arg(d.g.OdbcDatabase);
  return db.OpenDatabase(d.g.OdbcDsn, connect);
}

// One start's database step on a connection of its own.
bool Start(Database& d) {
  Rdozugriff db;
  const ErrorInfo e = OpenChargeDatabase(d.g, db, d.folder);
  if (!e.ok()) Complain(e.description);
  return e.ok();
}

bool Generate(Rdozugriff& db) {
  std::fprintf(stderr, "generating %d branches, %d extensions, %lld calls ...\n", g_plan.branches,
               g_plan.extensions, qlonglong(g_plan.calls));
  QElapsedTimer clock;
  clock.start();
  GeneratedData data;
  if (DbError e = GenerateCalls(db, g_plan, data); !e.ok()) {
    Complain(e.description);
    return false;
  }
  std::fprintf(stderr, "generated in %.1f s\n", clock.elapsed() / 1000.0);
  (void)db.Execute("ANALYZE");
  return true;
}

// Opens (and first generates) the database, then starts once so that it is
// complete and its repair recorded.
bool Prepare(Database& d, bool postgres) {
  d.folder = qEnvironmentVariableIsSet("KITO_BENCH_DATA")
                 ? qEnvironmentVariable("KITO_BENCH_DATA")
                 : QCoreApplication::applicationDirPath() + "/bench-data";
  QDir().mkpath(d.folder);
  if (postgres) {
    d.g.OdbcDsn = qEnvironmentVariable("KITO_PG_DSN");
    d.g.OdbcUid = qEnvironmentVariable("KITO_PG_UID");
    d.g.OdbcPwd = qEnvironmentVariable("KITO_PG_PWD");
  } else {
    // The data source lives in the folder's own ODBC file.
    qputenv("ODBCINI", (d.folder + "/odbc.ini").toLocal8Bit());
    d.g.OdbcDsn = QStringLiteral("KitoBenchStart");
    d.g.OdbcDatabase = d.folder + QStringLiteral("/startup-%1-%2-%3.db")
                                      .arg(g_plan.branches)
                                      .arg(g_plan.extensions)
                                      .arg(g_plan.calls);
    if (DbError e = RegisterSqliteDataSource(d.g.OdbcDsn, d.g.OdbcDatabase); !e.ok()) {
      Complain(e.description);
      return false;
    }
  }
  auto db = std::make_unique<Rdozugriff>();
  if (DbError e = Open(d, *db); !e.ok()) {
    Complain(e.description);
    return false;
  }
  const qint64 calls = Count(*db, "SELECT COUNT(*) FROM tblInput");
  if (calls != g_plan.calls && calls > 0) {
    if (!postgres) {
      Complain(d.g.OdbcDatabase + " holds other data: remove it");
      return false;
    }
    // The cluster is the run's own: start it empty.
    for (const QString& table : SchemaTableNames() + QStringList{kMaintenanceTable}) {
      (void)db->Execute("DROP TABLE IF EXISTS " + table);
    }
    db = std::make_unique<Rdozugriff>();
    if (DbError e = Open(d, *db); !e.ok()) {
      Complain(e.description);
      return false;
    }
  }
  if (calls != g_plan.calls && !Generate(*db)) return false;
  if (!Start(d)) return false;
  d.pairs = Count(*db, "SELECT COUNT(*) FROM (SELECT DISTINCT SerienNr, InternNr FROM tblInput) p");
  return d.pairs > 0;
}

void NothingToRepair(benchmark::State& state, Database& d) {
  if (!d.ok) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    if (!Start(d)) {
      state.SkipWithError("the start failed");
      break;
    }
  }
}

// The repair's own part of such a start, on a connection already open.
void RepairCheck(benchmark::State& state, Database& d) {
  Rdozugriff db;
  if (!d.ok || !Open(d, db).ok()) {
    state.SkipWithError("no database");
    return;
  }
  for (auto _ : state) {
    if (ErrorInfo e = AddMissingBranchLinks(db); !e.ok()) {
      Complain(e.description);
      state.SkipWithError("the repair failed");
      break;
    }
  }
}

// Each round begins from a database as an older version left it, without
// links and without the record of the repair; the start puts both back.
void EveryLinkMissing(benchmark::State& state, Database& d) {
  if (!d.ok) {
    state.SkipWithError("no database");
    return;
  }
  qint64 added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Rdozugriff db;
      if (!Open(d, db).ok() || !db.Execute("DELETE FROM tblNst2NstFiliale").ok() ||
          !db.Execute("DROP TABLE " + kMaintenanceTable).ok()) {
        state.SkipWithError("could not take the links away");
        break;
      }
    }
    state.ResumeTiming();
    if (!Start(d)) {
      state.SkipWithError("the start failed");
      break;
    }
    state.PauseTiming();
    {
      Rdozugriff db;
      added = Open(d, db).ok() ? Count(db, "SELECT COUNT(*) FROM tblNst2NstFiliale") : -1;
    }
    state.ResumeTiming();
    if (added != d.pairs) {
      state.SkipWithError("the repair added other links");
      break;
    }
  }
  state.counters["links_added"] = double(added);
}

void BM_SqliteNothingToRepair(benchmark::State& state) {
  NothingToRepair(state, g_sqlite);
}
void BM_SqliteRepairCheck(benchmark::State& state) {
  RepairCheck(state, g_sqlite);
}
void BM_SqliteEveryLinkMissing(benchmark::State& state) {
  EveryLinkMissing(state, g_sqlite);
}
void BM_PostgreSqlNothingToRepair(benchmark::State& state) {
  NothingToRepair(state, g_postgres);
}
void BM_PostgreSqlRepairCheck(benchmark::State& state) {
  RepairCheck(state, g_postgres);
}
void BM_PostgreSqlEveryLinkMissing(benchmark::State& state) {
  EveryLinkMissing(state, g_postgres);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  g_plan.branches = int(EnvNumber("KITO_BENCH_BRANCHES", 100));
  g_plan.extensions = int(EnvNumber("KITO_BENCH_EXTENSIONS", 50000));
  g_plan.calls = EnvNumber("KITO_BENCH_CALLS", 100000);
  g_plan.departments = 0;
  const QString label = QStringLiteral("%1 branches, %2 extensions, %3 calls")
                            .arg(g_plan.branches)
                            .arg(g_plan.extensions)
                            .arg(g_plan.calls);
  const bool postgres = qEnvironmentVariable("KITO_BENCH_POSTGRESQL") == QLatin1String("1");
  if (postgres) {
    if (qEnvironmentVariable("KITO_PG_DSN").isEmpty()) {
      Complain("KITO_BENCH_POSTGRESQL=1 needs testing/pg/with-pg-cluster (KITO_PG_DSN)");
      return 1;
    }
    g_postgres.ok = Prepare(g_postgres, true);
    benchmark::RegisterBenchmark("BM_PostgreSqlNothingToRepair", BM_PostgreSqlNothingToRepair)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PostgreSqlRepairCheck", BM_PostgreSqlRepairCheck)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PostgreSqlEveryLinkMissing", BM_PostgreSqlEveryLinkMissing)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  } else {
    g_sqlite.ok = Prepare(g_sqlite, false);
    benchmark::RegisterBenchmark("BM_SqliteNothingToRepair", BM_SqliteNothingToRepair)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SqliteRepairCheck", BM_SqliteRepairCheck)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_SqliteEveryLinkMissing", BM_SqliteEveryLinkMissing)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
  }
  benchmark::AddCustomContext("data", label.toStdString());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return (postgres ? g_postgres.ok : g_sqlite.ok) ? 0 : 1;
}
