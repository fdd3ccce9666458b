#pragma once

// The stored calls the accounting benchmarks evaluate: a SQLite database of
// KITO_BENCH_CALLS generated calls (default 1,000,000) in KITO_BENCH_DATA
// (default bench-data next to the program), generated once and reused.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "db/odbc_config.h"
#include "db/rdozugriff.h"
#include "testing/call_generator.h"

namespace zolvar_bench {

// Opens the database in `db`, generating it first when it does not exist;
// false, with the reason on standard error, when that fails. `path` gets the
// database file.
inline bool OpenStoredCalls(zolvar::Rdozugriff& db, zolvar::CallGeneratorPlan& plan,
                            QString* path = nullptr) {
  using namespace zolvar;
  plan.calls = qEnvironmentVariableIsSet("KITO_BENCH_CALLS")
                   ? qEnvironmentVariable("KITO_BENCH_CALLS").toLongLong()
                   : 1000000;
  const QString folder = qEnvironmentVariableIsSet("KITO_BENCH_DATA")
                             ? qEnvironmentVariable("KITO_BENCH_DATA")
                             : QCoreApplication::applicationDirPath() + "/bench-data";
  QDir().mkpath(folder);
  qputenv("ODBCINI", (folder + "/odbc.ini").toLocal8Bit());
  const QString file = folder + QStringLiteral("/calls-%1.db").arg(plan.calls);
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
  if (fresh) {
    std::fprintf(stderr, "generating %lld calls into %s ...\n", qlonglong(plan.calls),
                 file.toUtf8().constData());
    QElapsedTimer clock;
    clock.start();
    GeneratedData data;
    if (DbError e = GenerateCalls(db, plan, data); !e.ok()) {
      std::fprintf(stderr, "%s\n", e.description.toUtf8().constData());
      QFile::remove(file);
      return false;
    }
    std::fprintf(stderr, "generated in %.1f s\n", clock.elapsed() / 1000.0);
    (void)db.Execute("ANALYZE");
  }
  return true;
}

}  // namespace zolvar_bench
