#include "logic/database_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/odbc_config.h"
#include "db/schema.h"
#include "logic/settings_loaders.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("rdozugriff");

// The name under which the branch links' repair is recorded as done.
const QString kBranchLinksRepair = QStringLiteral("Filialzuordnung");

bool LiesIn(const QString& file, const QString& folder) {
  return QDir::cleanPath(QFileInfo(file).absolutePath()) == QDir::cleanPath(folder);
}

// Only the user may look into the data folder and the default database
// file: the branch table holds the remote testers' modem passwords, which
// must stay readable to be sent. Looser modes left by an older start are
// tightened; the modes are set whatever the umask.
ErrorInfo MakeDataFolder(const QString& dataFolder) {
  const QByteArray path = QFile::encodeName(dataFolder);
  if (!QFileInfo(dataFolder).isDir() && !QDir().mkpath(dataFolder)) {
    return {kErrDataSourceSetup, kSource,
            QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(dataFolder)};
  }
  struct stat st {};
  if (::stat(path.constData(), &st) == 0 && (st.st_mode & 077) != 0 &&
      ::chmod(path.constData(), 0700) != 0) {
    return {kErrDataSourceSetup, kSource,
            QStringLiteral("Der Ordner \"%1\" konnte nicht nur für den Benutzer lesbar gemacht "
                           "werden: %2")
                .arg(dataFolder, QString::fromLocal8Bit(strerror(errno)))};
  }
  return {};
}

// The database file in the data folder: created empty (SQLite takes an
// empty file as a new database) and owner-only, or tightened. A file named
// elsewhere keeps the modes its owner gave it.
ErrorInfo MakePrivateDatabaseFile(const QString& file, const QString& dataFolder) {
  if (file.isEmpty() || !LiesIn(file, dataFolder)) return {};
  const QByteArray path = QFile::encodeName(file);
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct stat st {};
  const bool tight =
      fd >= 0 && ::fstat(fd, &st) == 0 && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!tight) {
    return {kErrConnect, kSource,
            QStringLiteral("Die Datenbankdatei \"%1\" konnte nicht nur für den Benutzer "
                           "lesbar angelegt werden: %2")
                .arg(file, QString::fromLocal8Bit(strerror(error)))};
  }
  return {};
}

}  // namespace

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
  const bool defaultDsn = g.OdbcDsn.compare(kDefaultDsn, Qt::CaseInsensitive) == 0;
  if (defaultDsn && !DataSourceExists(g.OdbcDsn)) {
    if (ErrorInfo e = MakeDataFolder(dataFolder); !e.ok()) return e;
    if (ErrorInfo e = RegisterSqliteDataSource(g.OdbcDsn, dataFolder + "/" + kDefaultDatabaseFile);
        !e.ok()) {
      return e;
    }
  }
  const bool sqlite = DataSourceIsSqlite(g.OdbcDsn);
  const ConnectPlan plan = PlanConnection(g, dataFolder, sqlite);
  const QString file = !plan.databaseFile.isEmpty() ? plan.databaseFile
                       : sqlite ? DataSourceValue(g.OdbcDsn, QStringLiteral("Database"))
                                : QString();
  if (!plan.databaseFile.isEmpty() && !QFileInfo::exists(plan.databaseFile)) {
    if (!LiesIn(plan.databaseFile, dataFolder)) {
      return {kErrConnect, kSource,
              QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(plan.databaseFile)};
    }
  }
  if (QFileInfo(dataFolder).isDir() || (!file.isEmpty() && LiesIn(file, dataFolder))) {
    if (ErrorInfo e = MakeDataFolder(dataFolder); !e.ok()) return e;
  }
  if (ErrorInfo e = MakePrivateDatabaseFile(file, dataFolder); !e.ok()) return e;
  if (ErrorInfo e = db.OpenDatabase(g.OdbcDsn, plan.connect); !e.ok()) return e;
  return AddMissingBranchLinks(db);
}

ErrorInfo AddMissingBranchLinks(Rdozugriff& db) {
  const auto failed = [](DbError e) {
    e.description =
        (e.busy ? kDatabaseInUse +
                      QStringLiteral("; die Nebenstellen werden beim nächsten Start den Filialen "
                                     "ihrer Gebührendatensätze zugeordnet. Die Datenbank meldet: ")
                : QStringLiteral("Die Nebenstellen konnten nicht den Filialen ihrer "
                                 "Gebührendatensätze zugeordnet werden: ")) +
        e.description;
    return e;
  };
  // Only a database an older version wrote lacks links: once repaired, and
  // in a database this version began, the intake links every call's
  // extension itself. So a start that finds the repair recorded reads
  // nothing else, however many branches and extensions there are.
  bool done = false;
  if (DbError e = MaintenanceDone(db, kBranchLinksRepair, done); !e.ok()) return failed(e);
  if (done) return {};

  // The branch and extension pairs not linked yet of which tblInput holds a
  // call, from the pairs the calls name: it runs once, and the calls are
  // fewer than the branches times the extensions of a large firm.
  const QString missing = QStringLiteral(
      "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) "
      "SELECT DISTINCT tblFiliale.Nr, tblNst.Nr FROM "
      "(SELECT DISTINCT SerienNr, InternNr FROM tblInput) used, tblFiliale, tblNst "
      "WHERE tblFiliale.Seriennummer = used.SerienNr AND tblNst.Rufnummer = used.InternNr "
      "AND NOT EXISTS (SELECT 1 FROM tblNst2NstFiliale WHERE "
      "tblNst2NstFiliale.NstFilialenNr = tblFiliale.Nr AND tblNst2NstFiliale.NstNr = tblNst.Nr)");
  // The links and the record go together, or neither: a start that could
  // not write (another program holds the database) leaves both to the next.
  DbError e = db.BeginTrans();
  if (e.ok()) e = db.LimitLockWait();
  if (e.ok()) e = db.Execute(missing);
  if (e.ok()) e = RecordMaintenance(db, kBranchLinksRepair);
  if (!e.ok()) {
    (void)db.RollbackTrans();
    return failed(e);
  }
  if (DbError c = db.CommitTrans(); !c.ok()) return failed(c);
  return {};
}

}  // namespace zolvar
