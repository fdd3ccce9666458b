// Settings of the start-up, the connect string and the start-up sequence.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "db/odbc_config.h"
#include "fakes.h"
#include "logic/database_start.h"
#include "logic/login.h"
#include "logic/settings_loaders.h"
#include "logic/startup.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

TEST(StartupSettings, EmptyStoreGetsTheDefaultsAndTheirConnectString) {
  MemorySettings store;
  Global g;
  // The folder passed here becomes the directory part of ACCESS_PATH and of the connect string.
  ASSERT_TRUE(LoadDatabaseSettings(store, g, "/data/Kito/Zolvar").ok());
  ASSERT_TRUE(LoadAccountSettings(store, g).ok());
  const QMap<QString, QString> expected = {
      {"Database/DB_MODE", "0"},
      {"Database/ODBC_DSN", "KitoS0"},
      {"Database/ODBC_DATABASE", "Comport.mdb"},
      {"Database/ODBC_UID", "Ro_Kito"},
      {"Database/ODBC_PWD", "QRX_Tulpe"},
      {"Database/ODBC_LoginTimeOut", "10"},
      {"Database/ACCESS_PATH", "/data/Kito/Zolvar/Comport.mdb"},
      {"Einstellungen/Preselected", "01033"},
      {"Einstellungen/PreisProEinheit", "0,12"},
      {"Einstellungen/Waehrung", "DM"},
  };
  // Every default the loaders use is also written back into the empty store.
  EXPECT_EQ(store.values, expected);
  EXPECT_EQ(g.PreselectedPrefix, "01033");
  EXPECT_EQ(g.UnitPrice, "0,12");
  EXPECT_EQ(g.Currency, "DM");
  // Each part is "NAME=value;". The relative database name is joined to the data folder.
  EXPECT_EQ(PlanConnection(g, "/data/Kito/Zolvar", true).connect,
            "DSN=KitoS0;UID=Ro_Kito;PWD=QRX_Tulpe;DATABASE=/data/Kito/Zolvar/Comport.mdb;");
}

TEST(StartupSettings, StoredValuesAreUsedAsTheyAre) {
  MemorySettings store;
  for (const char* key : {"Preselected", "PreisProEinheit", "Waehrung"}) {
    // A stored "0" is taken as a real value, not replaced by a default.
    store.values[QString("Einstellungen/") + key] = "0";
  }
  // The stored user name is used in the case it has.
  store.values["Database/ODBC_UID"] = "RO_KITO";
  store.values["Modem/Abheben"] = "0";
  Global g;
  ASSERT_TRUE(LoadDatabaseSettings(store, g, "/d").ok());
  ASSERT_TRUE(LoadAccountSettings(store, g).ok());
  ASSERT_TRUE(LoadModemSettings(store, g).ok());
  EXPECT_EQ(g.PreselectedPrefix, "0");
  EXPECT_EQ(g.UnitPrice, "0");
  EXPECT_EQ(g.Currency, "0");
  EXPECT_EQ(g.OdbcUid, "RO_KITO");
  EXPECT_EQ(g.PickUpCommand, "0");
  // Stored values are not overwritten by defaults.
  EXPECT_EQ(store.values["Einstellungen/Waehrung"], "0");
  // The remote number and password have empty defaults and stay empty.
  EXPECT_EQ(store.values["Modem/Gegenstelle"], "");
  // Keys missing from the store still get their defaults alongside the stored ones.
  EXPECT_EQ(g.InitCommand, "E0X0&K0");
}

TEST(StartupSettings, DatabasePartOnlyForSqliteWithANamedFile) {
  Global g;
  g.OdbcDsn = "D";
  g.OdbcUid = "U";
  g.OdbcPwd = "P";
  // A relative name is joined to the folder and an absolute one kept. An empty name, or any
  // non-SQLite source, gets no DATABASE part at all.
  const struct {
    const char* database;
    bool sqlite;
    const char* connect;
  } cases[] = {
      {"Comport.mdb", true, "DSN=D;UID=U;PWD=P;DATABASE=/home/u/data/Comport.mdb;"},
      {"sub/x.db", true, "DSN=D;UID=U;PWD=P;DATABASE=/home/u/data/sub/x.db;"},
      {"/srv/k.db", true, "DSN=D;UID=U;PWD=P;DATABASE=/srv/k.db;"},
      {"", true, "DSN=D;UID=U;PWD=P;"},
      {"Comport.mdb", false, "DSN=D;UID=U;PWD=P;"},
  };
  for (const auto& c : cases) {
    g.OdbcDatabase = c.database;
    EXPECT_EQ(PlanConnection(g, "/home/u/data", c.sqlite).connect, c.connect) << c.database;
  }
}

TEST(StartupSettings, RefusedOrUnreadableSerialValuesAreErrors) {
  const struct {
    const char* key;
    const char* value;
    // The error number the loader must return for this value.
    long number;
  } cases[] = {
      {"CommPort", "0", kErrInvalidPropertyValue},
      {"CommPort", "x", kErrTypeMismatch},
      {"Settings", "9600", kErrInvalidPropertyValue},
      {"Handshaking", "9", kErrInvalidPropertyValue},
  };
  // Each case starts from a new store, so only its one key is set.
  for (const auto& c : cases) {
    MemorySettings store;
    store.values[QString("Properties/") + c.key] = c.value;
    Global g;
    FakePort port;
    EXPECT_EQ(LoadSerialSettings(store, g, port).number, c.number) << c.key << "=" << c.value;
    // A failed load leaves local echo off.
    EXPECT_FALSE(g.LocalEcho);
  }
  MemorySettings store;
  // With only the port given, the other serial keys get defaults, and these are written back.
  store.values["Properties/CommPort"] = "3";
  Global g;
  FakePort port;
  ASSERT_TRUE(LoadSerialSettings(store, g, port).ok());
  EXPECT_EQ(store.values["Properties/Echo"], "True");
  EXPECT_EQ(store.values["Properties/Settings"], "9600,n,8,1");
  EXPECT_EQ(store.values["Properties/Handshaking"], "0");
  // The status text joins the settings string with "COM" and the port number.
  EXPECT_EQ(PortStatusText(port), "Serielle Schnittstellenparameter:9600,n,8,1 COM3");
  EXPECT_TRUE(g.LocalEcho);
}

// A start-up on a fresh machine: its own ODBC user file and data folder.
class StartupSequence : public ::testing::Test, public StartupHost {
 protected:
  // ODBCINI is saved and pointed at a file in the temporary home, so the data sources the start
  // registers go there. TearDown restores it.
  void SetUp() override {
    oldOdbcIni_ = qgetenv("ODBCINI");
    UseOdbcIni(home_.filePath("odbc.ini").toLocal8Bit());
    dataFolder_ = home_.filePath("data/Kito/Zolvar");
  }
  void TearDown() override { UseOdbcIni(oldOdbcIni_); }

  // The host callbacks append to events_, which port_ shares, so errors, warnings, logins and
  // "open port" are kept in the order they happen.
  void ShowErrorBox(const QString& text) override { events_ << "error: " + text; }
  void SetStatusText(const QString& text) override { status_ = text; }
  void ShowWarning(const QString& text) override { events_ << "warning: " + text; }
  bool ShowLogin() override {
    events_ << "login " + tag_;
    return loginGoesOn_;
  }

  bool Run() { return RunWith(db_); }
  // A later start of the program, with its own connection.
  bool RunWith(Rdozugriff& db) {
    StartupParts parts{g_, store_, db, port_, tag_, dataFolder_};
    // RunInit returns false when the login ends the program.
    return RunInit(parts, *this);
  }

  QTemporaryDir home_;
  QByteArray oldOdbcIni_;
  QString dataFolder_;
  MemorySettings store_;
  Global g_;
  Rdozugriff db_;
  QStringList events_;
  FakePort port_{&events_};
  QString tag_;
  QString status_;
  bool loginGoesOn_ = true;
};

TEST_F(StartupSequence, FreshMachineGetsDataSourceFileAndSchemaThenFirstPassword) {
  ASSERT_TRUE(Run());
  // With no stored password, the login comes up as AENDERN_1 and the port opens after it.
  EXPECT_EQ(events_, QStringList({"login AENDERN_1", "open port"}));
  EXPECT_TRUE(db_.IsOpen());
  EXPECT_EQ(db_.dialect(), Dialect::kSqlite);
  EXPECT_TRUE(QFileInfo::exists(dataFolder_ + "/Comport.mdb"));
  EXPECT_EQ(DataSourceValue("KitoS0", "Driver"), "SQLite3");
  EXPECT_EQ(DataSourceValue("KitoS0", "StepAPI"), "1");
  EXPECT_EQ(DataSourceValue("KitoS0", "Database"), dataFolder_ + "/Comport.mdb");
  ResultSet rs;
  ASSERT_TRUE(db_.OpenQuery("SELECT COUNT(*) FROM tblStatus", {}, rs).ok());
  // Creating the schema also fills tblStatus with four rows.
  EXPECT_EQ(rs.Value(0).toInt(), 4);
  // Without a stored port, the status names COM1.
  EXPECT_EQ(status_, "Serielle Schnittstellenparameter:9600,n,8,1 COM1");
}

// The permission bits of a file or folder.
unsigned FileMode(const QString& path) {
  // Zero-initialised, so a failed stat is reported by the check and gives mode 0.
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  // Keeps the nine permission bits and drops the file type and the special bits.
  return st.st_mode & 0777;
}

TEST_F(StartupSequence, DataFolderAndDefaultDatabaseAreTheUsersOnly) {
  const QString file = dataFolder_ + "/Comport.mdb";
  ASSERT_TRUE(Run());
  EXPECT_EQ(FileMode(dataFolder_), 0700u);
  EXPECT_EQ(FileMode(file), 0600u);

  // Left loose by an older start: tightened on the next.
  ASSERT_EQ(::chmod(QFile::encodeName(dataFolder_).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  // A second connection, standing for a later start of the program.
  Rdozugriff second;
  ASSERT_TRUE(RunWith(second));
  EXPECT_TRUE(second.IsOpen());
  EXPECT_EQ(FileMode(dataFolder_), 0700u);
  EXPECT_EQ(FileMode(file), 0600u);

  // A file the user named elsewhere keeps the modes the user gave it.
  const QString elsewhere = home_.filePath("shared/k.db");
  ASSERT_TRUE(QDir().mkpath(home_.filePath("shared")));
  QFile made(elsewhere);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
  // An absolute path outside the data folder.
  store_.values["Database/ODBC_DATABASE"] = elsewhere;
  Rdozugriff third;
  ASSERT_TRUE(RunWith(third));
  EXPECT_TRUE(third.IsOpen());
  EXPECT_EQ(FileMode(elsewhere), 0644u);
}

// The user's ODBC file names the driver library the program loads: it is the
// user's only, however loose the umask, and one an older start left open is
// restricted when the program writes to it again.
TEST_F(StartupSequence, OdbcUserFileIsTheUsersOnly) {
  struct LooseUmask {
    // With a zero umask, any file created keeps the full mode the code requests, so a mode of 0600
    // must come from the code itself. The destructor restores the old mask.
    mode_t old = ::umask(0);
    ~LooseUmask() { ::umask(old); }
  } looseUmask;
  const QString file = home_.filePath("odbc.ini");
  ASSERT_TRUE(QFile::remove(file));  // the fixture's, made with the umask before
  ASSERT_TRUE(Run());
  EXPECT_EQ(DataSourceValue("KitoS0", "Driver"), "SQLite3");
  EXPECT_EQ(FileMode(file), 0600u);

  // Open to all and without the data source: the next start registers it.
  QFile loose(file);
  // Truncated to empty, so the data source is gone.
  ASSERT_TRUE(loose.open(QIODevice::WriteOnly | QIODevice::Truncate));
  loose.close();
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
  UseOdbcIni(QFile::encodeName(file));
  Rdozugriff second;
  ASSERT_TRUE(RunWith(second));
  EXPECT_EQ(DataSourceValue("KitoS0", "Driver"), "SQLite3");
  EXPECT_EQ(FileMode(file), 0600u);
}

TEST_F(StartupSequence, StoredPasswordMeansLogin) {
  // A stored password changes the login tag to BEGIN.
  store_.values["Login/Passwort"] = "x";
  ASSERT_TRUE(Run());
  EXPECT_EQ(events_.value(0), "login BEGIN");
}

TEST_F(StartupSequence, MissingDataSourceIsOneErrorBoxAndStartUpGoesOn) {
  store_.values["Database/ODBC_DSN"] = "NoSuchSource";
  store_.values["Database/ODBC_PWD"] = "Geheim99";
  ASSERT_TRUE(Run());
  // One error, then the login and the port, in that order.
  ASSERT_EQ(events_.size(), 3);
  EXPECT_TRUE(events_[0].startsWith("error: Error # 40003 was generated by rdozugriff\r"))
      << events_[0].toStdString();
  // The password from the connect string does not appear in the error text.
  EXPECT_FALSE(events_[0].contains("Geheim99"));
  EXPECT_EQ(events_.mid(1), QStringList({"login AENDERN_1", "open port"}));
  // ErrorText holds the message without the 7 characters of "error: ".
  EXPECT_EQ(g_.ErrorText, events_[0].mid(7));
  // Settings read after the database failure are still loaded.
  EXPECT_EQ(g_.Currency, "DM");
}

TEST_F(StartupSequence, MissingFileOutsideTheDataFolderIsNotCreated) {
  const QString elsewhere = home_.filePath("elsewhere/k.db");
  store_.values["Database/ODBC_DATABASE"] = elsewhere;
  ASSERT_TRUE(Run());
  EXPECT_TRUE(events_.value(0).startsWith("error: Error # 40003"))
      << events_.value(0).toStdString();
  // A path outside the data folder is not created when missing, and the database stays closed.
  EXPECT_FALSE(QFileInfo::exists(elsewhere));
  EXPECT_FALSE(db_.IsOpen());
}

TEST_F(StartupSequence, RefusedPortIsReportedLoginStillComesPortStaysClosed) {
  // Port 0 is refused by the serial loader, so the port is never opened.
  store_.values["Properties/CommPort"] = "0";
  ASSERT_TRUE(Run());
  ASSERT_EQ(events_.size(), 2);
  EXPECT_TRUE(events_[0].startsWith("error: Error # 380 was generated by Zolvar"));
  EXPECT_EQ(events_[1], "login AENDERN_1");
  EXPECT_FALSE(port_.IsOpen());
}

TEST_F(StartupSequence, PortThatDoesNotOpenIsAWarningAfterTheLogin) {
  // The port is still tried after the login, and its failure is a warning, not an error box.
  port_.opens = false;
  ASSERT_TRUE(Run());
  EXPECT_EQ(events_, QStringList({"login AENDERN_1", "open port", "warning: " + kPortWarning}));
}

TEST_F(StartupSequence, LoginThatEndsTheProgramOpensNoPort) {
  loginGoesOn_ = false;
  // A login that ends the program makes Run return false before the port is tried.
  EXPECT_FALSE(Run());
  EXPECT_EQ(events_, QStringList({"login AENDERN_1"}));
}

TEST_F(StartupSequence, PostgreSqlDataSourceGetsNoDatabasePart) {
  ZOLVAR_REQUIRE_BACKEND(Backend::kPostgreSql);
  // Back to the user's ODBC file, where the test databases' data sources are.
  UseOdbcIni(oldOdbcIni_);
  FreshDatabase fresh(Backend::kPostgreSql);
  store_.values["Database/ODBC_DSN"] = fresh.dsn;
  store_.values["Database/ODBC_UID"] = qEnvironmentVariable("KITO_PG_UID");
  store_.values["Database/ODBC_PWD"] = qEnvironmentVariable("KITO_PG_PWD");
  ASSERT_TRUE(Run());
  EXPECT_EQ(events_, QStringList({"login AENDERN_1", "open port"}));
  EXPECT_TRUE(db_.IsOpen());
  EXPECT_EQ(db_.dialect(), Dialect::kPostgreSql);
  EXPECT_FALSE(DataSourceIsSqlite(fresh.dsn));
  EXPECT_FALSE(PlanConnection(g_, dataFolder_, false).connect.contains("DATABASE="));
  // The data folder is only created for a SQLite source.
  EXPECT_FALSE(QFileInfo::exists(dataFolder_));
}

// The start on a database an older version wrote: every call's extension was
// linked only to the branch that reported it first. On SQLite and PostgreSQL.
class StartOnOldDatabase : public StartupSequence, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    StartupSequence::SetUp();
    // Skips when the parameter's backend is not available.
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    UseOdbcIni(oldOdbcIni_);  // where the test databases' data sources are
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    store_.values["Database/ODBC_DSN"] = fresh_->dsn;
    // A SQLite database is given by its file; the name is also set for PostgreSQL.
    store_.values["Database/ODBC_DATABASE"] = fresh_->sqliteFile;
    if (GetParam() == Backend::kPostgreSql) {
      store_.values["Database/ODBC_UID"] = qEnvironmentVariable("KITO_PG_UID");
      store_.values["Database/ODBC_PWD"] = qEnvironmentVariable("KITO_PG_PWD");
    }
    // Opened as an older version opened it: the ten tables and nothing else.
    Rdozugriff old;
    ASSERT_TRUE(old.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
    // Extension 21 called from Berlin and Hamburg and linked to Berlin only,
    // 22 called from Hamburg and not linked, 23 never called.
    for (const char* sql :
         {"INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('Berlin', 4712)",
          "INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('Hamburg', 4713)",
          "INSERT INTO tblNst (Name, Rufnummer) VALUES ('Empfang', '21')",
          "INSERT INTO tblNst (Name, Rufnummer) VALUES ('Lager', '22')",
          "INSERT INTO tblNst (Name, Rufnummer) VALUES ('Kantine', '23')",
          "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) SELECT f.Nr, n.Nr "
          "FROM tblFiliale f, tblNst n WHERE f.Seriennummer = 4712 AND n.Rufnummer = '21'",
          "INSERT INTO tblInput (DatensatzNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
          "SerienNr) VALUES ('1', '21', '2001-03-12 10:00:00', 5, 1, 3, 4712)",
          "INSERT INTO tblInput (DatensatzNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
          "SerienNr) VALUES ('1', '21', '2001-03-12 11:00:00', 5, 1, 3, 4713)",
          "INSERT INTO tblInput (DatensatzNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
          "SerienNr) VALUES ('2', '22', '2001-03-12 12:00:00', 5, 1, 3, 4713)"}) {
      // Every statement of the old data must succeed, or the test stops.
      ASSERT_TRUE(old.Execute(sql).ok()) << sql;
    }
  }

  // Each row's columns are joined with '|'.
  static QStringList Rows(Rdozugriff& db, const QString& sql) {
    ResultSet rs;
    const DbError e = db.OpenQuery(sql, {}, rs);
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) cols << rs.Value(i).toString();
      rows << cols.join('|');
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }
  // Sorted by branch name, then by number, so the result can be compared as a list.
  static QStringList Links(Rdozugriff& db) {
    return Rows(db,
                "SELECT f.Name, n.Rufnummer FROM tblNst2NstFiliale l, tblFiliale f, tblNst n "
                "WHERE f.Nr = l.NstFilialenNr AND n.Nr = l.NstNr ORDER BY f.Name, n.Rufnummer");
  }
  // Extension 21 was called from both branches and 22 from Hamburg, so three links result.
  // Extension 23 had no calls and gets none.
  inline static const QStringList kRepaired = {"Berlin|21", "Hamburg|21", "Hamburg|22"};

  std::unique_ptr<FreshDatabase> fresh_;
};

TEST_P(StartOnOldDatabase, IsRepairedOnceAndLaterStartsDoNotLookAgain) {
  QStringList statements;
  // Collects every statement the traced connection sends.
  const auto trace = [&statements](const QString& sql) { statements << sql; };
  Rdozugriff first;
  first.TraceStatementsForTesting(trace);
  ASSERT_TRUE(RunWith(first));
  EXPECT_EQ(events_, QStringList({"login AENDERN_1", "open port"}));
  EXPECT_EQ(Links(first), kRepaired);
  // The repair leaves a row in tblWartung, which marks it as done.
  EXPECT_EQ(Rows(first, "SELECT Arbeit FROM tblWartung"), QStringList({"Filialzuordnung"}));

  // Nothing left to repair: the start reads neither the calls nor the links.
  statements.clear();
  events_.clear();
  Rdozugriff second;
  second.TraceStatementsForTesting(trace);
  ASSERT_TRUE(RunWith(second));
  // The port stays open from the first run, so no second "open port" is logged.
  EXPECT_EQ(events_, QStringList({"login AENDERN_1"}));  // the port is open already
  // None of the later start's statements touch the calls or the links.
  for (const QString& sql : statements) {
    EXPECT_FALSE(sql.contains("tblInput", Qt::CaseInsensitive) ||
                 sql.contains("tblNst2NstFiliale", Qt::CaseInsensitive))
        << sql.toStdString();
  }
  EXPECT_EQ(Links(second), kRepaired);
}

// Another program holds the database while the program starts.
struct Holder {
  // take starts the hold on another connection and returns whether it succeeded; release ends it.
  const char* name;
  Backend backend;
  std::function<bool(Rdozugriff&)> take;
  std::function<void(Rdozugriff&)> release;
};

class StartOnHeldDatabase : public StartOnOldDatabase {
 protected:
  static const std::vector<Holder>& Holders() {
    // Built once. The tests pick entry 0 for SQLite and entry 2 for PostgreSQL.
    static const std::vector<Holder> holders = {
        // An open write transaction: the others may read, not write.
        {"open write transaction", Backend::kSqlite,
         [](Rdozugriff& db) {
           // The UPDATE is what makes the transaction a writer; BeginTrans alone does not write.
           return db.BeginTrans().ok() && db.Execute("UPDATE tblNst SET Kuerzel = 'E'").ok();
         },
         [](Rdozugriff& db) { (void)db.RollbackTrans(); }},
        // An exclusive one: the others may not even read.
        {"exclusive transaction", Backend::kSqlite,
         [](Rdozugriff& db) { return db.Execute("BEGIN EXCLUSIVE").ok(); },
         [](Rdozugriff& db) { (void)db.Execute("ROLLBACK"); }},
        // A table lock the start's links wait for. Should the start wait for
        // ever, the server ends the holder after a while.
        {"table lock", Backend::kPostgreSql,
         [](Rdozugriff& db) {
           // The timeout lets the server end the holder's session after 10 s.
           return db.Execute("SET idle_in_transaction_session_timeout = '10s'").ok() &&
                  db.BeginTrans().ok() &&
                  db.Execute("LOCK TABLE tblNst2NstFiliale IN EXCLUSIVE MODE").ok();
         },
         [](Rdozugriff& db) { (void)db.RollbackTrans(); }},
    };
    return holders;
  }
};

TEST_P(StartOnHeldDatabase, SaysTheDatabaseIsInUseAndRepairsAtTheNextStart) {
  for (const Holder& h : Holders()) {
    // Only the holders of this run's backend are used.
    if (h.backend != GetParam()) continue;
    SCOPED_TRACE(h.name);
    events_.clear();
    {
      Rdozugriff other;
      ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
      ASSERT_TRUE(h.take(other));
      Rdozugriff held;
      // The start still returns true while the database is held.
      ASSERT_TRUE(RunWith(held));
      // Released before the connections go out of scope at the closing brace.
      h.release(other);
    }
    // The error, then the login and the port.
    ASSERT_EQ(events_.size(), 3) << events_.join("\n").toStdString();
    EXPECT_TRUE(events_[0].startsWith("error: Error # 40001 was generated by rdozugriff\r"))
        << events_[0].toStdString();
    EXPECT_TRUE(events_[0].contains("Die Datenbank wird gerade von einem anderen Programm benutzt"))
        << events_[0].toStdString();
    EXPECT_EQ(events_.mid(1), QStringList({"login AENDERN_1", "open port"}));
    // Closing the port makes the next start log "open port" again.
    port_.Close();

    // Let go: the next start repairs, silently.
    events_.clear();
    Rdozugriff next;
    ASSERT_TRUE(RunWith(next));
    EXPECT_EQ(events_, QStringList({"login AENDERN_1", "open port"}));
    EXPECT_EQ(Links(next), kRepaired);
    port_.Close();
    // The next holder starts again from the old database.
    ASSERT_TRUE(next.Execute("DROP TABLE tblWartung").ok());
    ASSERT_TRUE(next.Execute("DELETE FROM tblNst2NstFiliale WHERE NstNr <> "
                             "(SELECT Nr FROM tblNst WHERE Rufnummer = '21') OR NstFilialenNr <> "
                             "(SELECT Nr FROM tblFiliale WHERE Seriennummer = 4712)")
                    .ok());
  }
}

// Once repaired, a start only reads, and a database another program writes
// in lets it through without a word.
TEST_P(StartOnHeldDatabase, RepairedDatabaseStartsSilentlyWhileAnotherProgramWrites) {
  {
    // The first start repairs the database; its connection closes at the brace.
    Rdozugriff first;
    ASSERT_TRUE(RunWith(first));
  }
  // Index 0 is the SQLite write transaction and index 2 the PostgreSQL table lock.
  const Holder& h = Holders()[GetParam() == Backend::kSqlite ? 0 : 2];
  Rdozugriff other;
  ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
  ASSERT_TRUE(h.take(other));
  events_.clear();
  Rdozugriff held;
  ASSERT_TRUE(RunWith(held));
  // Only the login is logged, since the port is still open from the first start.
  EXPECT_EQ(events_, QStringList({"login AENDERN_1"}));
  EXPECT_TRUE(held.IsOpen());
  h.release(other);
}

// Each suite runs once per backend, and the backend name is appended to the test names.
INSTANTIATE_TEST_SUITE_P(Databases, StartOnOldDatabase,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });
INSTANTIATE_TEST_SUITE_P(Databases, StartOnHeldDatabase,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
