#include "db/odbc_config.h"

#include <fcntl.h>
#include <odbcinst.h>
#include <sql.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <cstdio>
#include <cstring>

// unixODBC's own answer to which file holds the user's data sources
// ($ODBCINI, else ~/.odbc.ini). Its installer library exports it; only a
// header meant for unixODBC's own sources declares it.
extern "C" BOOL _odbcinst_UserINI(char* pszFileName, BOOL bVerify);

namespace zolvar {

namespace {

constexpr const char* kOdbcIni = "odbc.ini";

// The user's ODBC file names the driver library the program loads, so it is
// the user's only. unixODBC creates it with the process's umask (on a read as
// well), so it is created 0600 first; with `tighten` (before the program
// writes it) an existing one that others may read or write is restricted.
// Empty when all is well, else what failed.
QString KeepUserFilePrivate(bool tighten) {
  char path[FILENAME_MAX + 1] = {};
  if (!_odbcinst_UserINI(path, 0) || path[0] == '\0') return {};
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  struct stat st {};
  if (!tighten || ::stat(path, &st) != 0 || (st.st_mode & 077) == 0) return {};
  if (::chmod(path, 0600) == 0) return {};
  return QStringLiteral("cannot restrict %1 to its owner (%2)")
      .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
}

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
  (void)KeepUserFilePrivate(false);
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
  const auto failed = [&dsn](const QString& why) -> DbError {
    return {kErrDataSourceSetup, QStringLiteral("rdozugriff"),
            QStringLiteral("Die Datenquelle \"%1\" konnte nicht eingerichtet werden: %2")
                .arg(dsn, why)};
  };
  if (const QString why = KeepUserFilePrivate(true); !why.isEmpty()) return failed(why);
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
      return failed(InstallerErrorText());
    }
  }
  return {};
}

}  // namespace zolvar
