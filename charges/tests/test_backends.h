#pragma once
// The two databases every data-layer test runs on: an SQLite file of its own
// and the throw-away PostgreSQL cluster of testing/pg/with-pg-cluster.

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "db/rdozugriff.h"

namespace zolvar::test {

enum class Backend { kSqlite, kPostgreSql };

std::string BackendName(Backend b);

// Why the PostgreSQL cases cannot run; empty when they can.
QString PostgreSqlSkipReason();

// Points ODBC at another user file (ODBCINI) and drops what unixODBC's
// installer keeps cached from the file before (it keys its cache by the
// logical name "odbc.ini" for some seconds).
void UseOdbcIni(const QByteArray& path);

// Ends the server process of every other connection to the PostgreSQL test
// database, as a restart of the server does (the shared test cluster itself
// is never stopped); the connection `from` keeps its own. An error text, or
// empty.
QString EndOtherServerConnections(Rdozugriff& from);

// A fresh, empty database of one backend: its DSN and connect string.
class FreshDatabase {
 public:
  explicit FreshDatabase(Backend backend);
  QString dsn;
  QString connect;
  QString sqliteFile;  // empty for PostgreSQL

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zolvar::test

// Skips the current test loudly when its backend is missing.
#define ZOLVAR_REQUIRE_BACKEND(backend)                                     \
  do {                                                                      \
    if ((backend) == ::zolvar::test::Backend::kPostgreSql &&                \
        !::zolvar::test::PostgreSqlSkipReason().isEmpty()) {                \
      GTEST_SKIP() << "PostgreSQL case SKIPPED: "                           \
                   << ::zolvar::test::PostgreSqlSkipReason().toStdString(); \
    }                                                                       \
  } while (0)
