#include "logic/database_start.h"

#include <QDir>
#include <QFileInfo>

#include "db/odbc_config.h"
#include "logic/settings_loaders.h"

namespace zolvar {

ConnectPlan PlanConnection(const Global& g, const QString& dataFolder, bool dsnIsSqlite) {
  ConnectPlan plan;
  plan.connect = QStringLiteral("DSN=%1;UID=%2;PWD=%3;").arg(g.OdbcDsn, g.OdbcUid, g.OdbcPwd);
  if (g.OdbcDatabase.isEmpty() || !dsnIsSqlite) return plan;
  const QFileInfo named(g.OdbcDatabase);
  plan.databaseFile = named.isAbsolute() ? QDir::cleanPath(g.OdbcDatabase)
                                         : QDir::cleanPath(dataFolder + "/" + g.OdbcDatabase);
  plan.connect += QStringLiteral("DATABASE=%1;").arg(plan.databaseFile);
  return plan;
}

ErrorInfo OpenChargeDatabase(const Global& g, Rdozugriff& db, const QString& dataFolder) {
  const QString source = QStringLiteral("rdozugriff");
  if (g.OdbcDsn.compare(kDefaultDsn, Qt::CaseInsensitive) == 0 && !DataSourceExists(g.OdbcDsn)) {
    if (!QDir().mkpath(dataFolder)) {
      return {kErrDataSourceSetup, source,
              QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(dataFolder)};
    }
    if (ErrorInfo e = RegisterSqliteDataSource(g.OdbcDsn, dataFolder + "/" + kDefaultDatabaseFile);
        !e.ok()) {
      return e;
    }
  }
  const ConnectPlan plan = PlanConnection(g, dataFolder, DataSourceIsSqlite(g.OdbcDsn));
  if (!plan.databaseFile.isEmpty() && !QFileInfo::exists(plan.databaseFile)) {
    const QString folder = QFileInfo(plan.databaseFile).absolutePath();
    if (QDir::cleanPath(folder) != QDir::cleanPath(dataFolder)) {
      return {kErrConnect, source,
              QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(plan.databaseFile)};
    }
    if (!QDir().mkpath(dataFolder)) {
      return {kErrConnect, source,
              QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(dataFolder)};
    }
  }
  return db.OpenDatabase(g.OdbcDsn, plan.connect);
}

}  // namespace zolvar
