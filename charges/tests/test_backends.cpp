/*
 * Prepares a database for a data-layer test on either backend. For PostgreSQL it drops the
 * program's tables in the cluster named by the KITO_PG_* variables and hands back that DSN and
 * connect string. For SQLite it registers a new data source over a file in a temporary folder that
 * the object owns. Helpers also report why PostgreSQL cases must skip, switch the ODBC user file,
 * and end other server connections.
 */
#include "test_backends.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <odbcinst.h>
#include <sql.h>

#include "db/odbc_config.h"
#include "db/schema.h"

namespace zolvar::test {

std::string BackendName(Backend b) {
  return b == Backend::kSqlite ? "SQLite" : "PostgreSQL";
}

QString PostgreSqlSkipReason() {
  const QString skip = qEnvironmentVariable("KITO_PG_SKIP");
  if (!skip.isEmpty()) return skip;
  // A non-empty KITO_PG_SKIP wins over everything else; without it, the cases still need
  // KITO_PG_DSN to run.
  if (qEnvironmentVariable("KITO_PG_DSN").isEmpty()) {
    return QStringLiteral("not run under testing/pg/with-pg-cluster (KITO_PG_DSN is not set)");
  }
  return {};
}

void UseOdbcIni(const QByteArray& path) {
  qputenv("ODBCINI", path);
  // A write empties the installer's cache.
  SQLSetConfigMode(ODBC_USER_DSN);
  // Writing a dummy key and then deleting its whole section (a null key) makes the installer
  // reread the file but leaves no dummy section behind. The mode is then set back to both user and
  // system DSNs.
  SQLWritePrivateProfileString("ZolvarTestCache", "Reset", "1", "odbc.ini");
  SQLWritePrivateProfileString("ZolvarTestCache", nullptr, nullptr, "odbc.ini");
  SQLSetConfigMode(ODBC_BOTH_DSN);
}

namespace {

QString PgConnect() {
  return QStringLiteral("DSN=%1;UID=%2;PWD=%3;")
      .arg(qEnvironmentVariable("KITO_PG_DSN"), qEnvironmentVariable("KITO_PG_UID"),
           qEnvironmentVariable("KITO_PG_PWD"));
}

// Drops the program's tables so that every test starts on an empty database.
void DropPgTables() {
  const QString name = QStringLiteral("zolvar-test-cleanup");
  {
    // The connection lives in its own block, so no QSqlDatabase handle is left when removeDatabase
    // runs.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    QString connect = PgConnect();
    // mid(4) cuts the leading "DSN=" from the connect string; the UID and PWD parts stay in the
    // rest.
    db.setDatabaseName(connect.mid(4));
    if (db.open()) {
      QSqlQuery q(db);
      for (const QString& table : SchemaTableNames() + QStringList{kMaintenanceTable}) {
        q.exec(QStringLiteral("DROP TABLE IF EXISTS ") + table);
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
}

}  // namespace

QString EndOtherServerConnections(Rdozugriff& from) {
  const DbError e =
      from.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                                  "datname = current_database() AND pid <> pg_backend_pid()"));
  return e.ok() ? QString() : e.description;
}

FreshDatabase::FreshDatabase(Backend backend) {
  if (backend == Backend::kPostgreSql) {
    DropPgTables();
    dsn = qEnvironmentVariable("KITO_PG_DSN");
    connect = PgConnect();
    return;
  }
  // fetchAndAddRelaxed returns the old value, so successive instances get KitoLite1, KitoLite2 and
  // so on, each a distinct DSN over its own file.
  static QAtomicInteger<int> counter;
  dir_ = std::make_unique<QTemporaryDir>();
  sqliteFile = dir_->filePath(QStringLiteral("Comport.mdb"));
  dsn = QStringLiteral("KitoLite%1").arg(counter.fetchAndAddRelaxed(1) + 1);
  (void)RegisterSqliteDataSource(dsn, sqliteFile);
  connect = QStringLiteral("DSN=%1;UID=;PWD=;DATABASE=%2;").arg(dsn, sqliteFile);
}

}  // namespace zolvar::test
