#include "db/odbc_config.h"

#include <odbcinst.h>
#include <sql.h>

#include <QByteArray>

namespace zolvar {

namespace {

constexpr const char* kOdbcIni = "odbc.ini";

// Puts the installer back into its default mode (user and system entries)
// whatever happens in between.
class ConfigModeGuard {
 public:
  explicit ConfigModeGuard(UWORD mode) { SQLSetConfigMode(mode); }
  ~ConfigModeGuard() { SQLSetConfigMode(ODBC_BOTH_DSN); }
  ConfigModeGuard(const ConfigModeGuard&) = delete;
  ConfigModeGuard& operator=(const ConfigModeGuard&) = delete;
};

QString InstallerErrorText() {
  DWORD code = 0;
  char message[512] = {};
  WORD length = 0;
  if (SQLInstallerError(1, &code, message, sizeof message, &length) == SQL_NO_DATA) {
    return QStringLiteral("unknown error of the ODBC installer");
  }
  return QString::fromLocal8Bit(message);
}

}  // namespace

QString DataSourceValue(const QString& dsn, const QString& key) {
  if (dsn.isEmpty()) return {};
  ConfigModeGuard mode(ODBC_BOTH_DSN);
  const QByteArray section = dsn.toLocal8Bit();
  const QByteArray entry = key.toLocal8Bit();
  char value[1024] = {};
  const int length = SQLGetPrivateProfileString(section.constData(), entry.constData(), "", value,
                                                sizeof value, kOdbcIni);
  if (length <= 0) return {};
  return QString::fromLocal8Bit(value, qMin<int>(length, sizeof value - 1)).trimmed();
}

bool DataSourceExists(const QString& dsn) {
  return !DataSourceValue(dsn, QStringLiteral("Driver")).isEmpty();
}

bool DataSourceIsSqlite(const QString& dsn) {
  return DataSourceValue(dsn, QStringLiteral("Driver"))
      .contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
}

DbError RegisterSqliteDataSource(const QString& dsn, const QString& databaseFile) {
  ConfigModeGuard mode(ODBC_USER_DSN);
  const QByteArray section = dsn.toLocal8Bit();
  const QByteArray file = databaseFile.toLocal8Bit();
  const struct {
    const char* key;
    const char* value;
  } entries[] = {
      {"Driver", "SQLite3"},
      {"Description", "Zolvar call charges"},
      {"Database", file.constData()},
      {"StepAPI", "1"},
  };
  for (const auto& e : entries) {
    if (!SQLWritePrivateProfileString(section.constData(), e.key, e.value, kOdbcIni)) {
      return {kErrDataSourceSetup, QStringLiteral("rdozugriff"),
              QStringLiteral("Die Datenquelle \"%1\" konnte nicht eingerichtet werden: %2")
                  .arg(dsn, InstallerErrorText())};
    }
  }
  return {};
}

}  // namespace zolvar
