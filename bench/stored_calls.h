#pragma once

// The stored calls the accounting benchmarks evaluate: a SQLite database of
// KITO_BENCH_CALLS generated calls (default 1,000,000) in KITO_BENCH_DATA
// (default bench-data next to the program), generated once and reused.
// KITO_BENCH_EXTENSIONS and KITO_BENCH_BRANCHES size the master data (default
// the generator's 200 extensions in 10 branches).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "testing/call_generator.h"

namespace zolvar_bench {

// Stores the plan's calls into the open, empty database `db`.
inline bool GenerateStoredCalls(zolvar::Rdozugriff& db, const zolvar::CallGeneratorPlan& plan,
                                const QString& where) {
  using namespace zolvar;
  std::fprintf(stderr, "generating %lld calls into %s ...\n", qlonglong(plan.calls),
               where.toUtf8().constData());
  QElapsedTimer clock;
  clock.start();
  GeneratedData data;
  if (DbError e = GenerateCalls(db, plan, data); !e.ok()) {
    std::fprintf(stderr, "%s\n", e.description.toUtf8().constData());
    return false;
  }
  std::fprintf(stderr, "generated in %.1f s\n", clock.elapsed() / 1000.0);
  (void)db.Execute("ANALYZE");
  return true;
}

// Opens the database in `db`, generating it first when it does not exist;
// false, with the reason on standard error, when that fails. `path` gets the
// database file (empty on PostgreSQL).
//
// KITO_BENCH_PG=1, under testing/pg/with-pg-cluster: the calls are stored in
// the cluster's database (KITO_PG_DSN) instead, once per cluster.
inline bool OpenStoredCalls(zolvar::Rdozugriff& db, zolvar::CallGeneratorPlan& plan,
                            QString* path = nullptr) {
  using namespace zolvar;
  plan.calls = qEnvironmentVariableIsSet("KITO_BENCH_CALLS")
                   ? qEnvironmentVariable("KITO_BENCH_CALLS").toLongLong()
                   : 1000000;
  if (qEnvironmentVariableIsSet("KITO_BENCH_EXTENSIONS")) {
    plan.extensions = qEnvironmentVariableIntValue("KITO_BENCH_EXTENSIONS");
  }
  if (qEnvironmentVariableIsSet("KITO_BENCH_BRANCHES")) {
    plan.branches = qEnvironmentVariableIntValue("KITO_BENCH_BRANCHES");
  }
  if (qEnvironmentVariableIntValue("KITO_BENCH_PG") != 0) {
    if (path) path->clear();
    const QString dsn = qEnvironmentVariable("KITO_PG_DSN");
    if (dsn.isEmpty()) {
      std::fprintf(stderr, "KITO_BENCH_PG runs under testing/pg/with-pg-cluster only\n");
      return false;
    }
    if (DbError e = db.OpenDatabase(dsn, QStringLiteral("DSN=%1;UID=%2;PWD=%3;")
                                             .arg(dsn, qEnvironmentVariable("KITO_PG_UID"),
                                                  qEnvironmentVariable("KITO_PG_PWD")));
        !e.ok()) {
      std::fprintf(stderr, "%s\n", e.description.toUtf8().constData());
      return false;
    }
    ResultSet rs;
    const qint64 stored =
        db.OpenQuery("SELECT COUNT(*) FROM tblInput", {}, rs).ok() ? rs.Value(0).toLongLong() : -1;
    rs.Close();
    if (stored == plan.calls) return true;
    if (stored != 0) {
      std::fprintf(stderr, "the PostgreSQL database holds other data\n");
      return false;
    }
    return GenerateStoredCalls(db, plan, dsn);
  }
  const QString folder = qEnvironmentVariableIsSet("KITO_BENCH_DATA")
                             ? qEnvironmentVariable("KITO_BENCH_DATA")
                             : QCoreApplication::applicationDirPath() + "/bench-data";
  QDir().mkpath(folder);
  qputenv("ODBCINI", (folder + "/odbc.ini").toLocal8Bit());
  const CallGeneratorPlan standard;
  QString file = folder + QStringLiteral("/calls-%1").arg(plan.calls);
  if (plan.extensions != standard.extensions || plan.branches != standard.branches) {
    file += QStringLiteral("-x%1-b%2").arg(plan.extensions).arg(plan.branches);
  }
  file += QStringLiteral(".db");
  if (path) *path = file;
  const QString dsn = QStringLiteral("KitoBench");
  if (DbError e = RegisterSqliteDataSource(dsn, file); !e.ok()) {
    std::fprintf(stderr, "%s\n", e.description.toUtf8().constData());
    return false;
  }
  bool fresh = !QFile::exists(file);
  if (DbError e =
          db.OpenDatabase(dsn, QStringLiteral("DSN=%1;UID=;PWD=;DATABASE=%2;").arg(dsn, file));
      !e.ok()) {
    std::fprintf(stderr, "%s\n", e.description.toUtf8().constData());
    return false;
  }
  if (!fresh) {
    ResultSet rs;
    fresh = !db.OpenQuery("SELECT COUNT(*) FROM tblInput", {}, rs).ok() ||
            rs.Value(0).toLongLong() != plan.calls;
    rs.Close();
    if (fresh) {
      std::fprintf(stderr, "%s holds other data: remove it\n", file.toUtf8().constData());
      return false;
    }
  }
  if (fresh && !GenerateStoredCalls(db, plan, file)) {
    QFile::remove(file);
    return false;
  }
  return true;
}

}  // namespace zolvar_bench
