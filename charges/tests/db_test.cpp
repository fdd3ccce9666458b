// The data layer on both databases: schema, uniqueness rules, bound values,
// date-times, counters, transactions and savepoints.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include "db/rdozugriff.h"
#include "db/schema.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

// Runs every data-layer test once per backend, SQLite and PostgreSQL, each against a database
// FreshDatabase makes for that test and Rdozugriff opens in SetUp. Exec and Rows wrap Execute,
// OpenQuery and OpenLongQuery, so a test can state a whole result as a list of "col|col" strings,
// with "<null>" for Null. InsertCall writes one call record into tblInput with fixed filler
// columns. The tests cover the seeded schema, the error each uniqueness rule yields, bound texts
// and date-times, counters, transactions and savepoints, and whether long and bound queries read
// what a plain query reads.
class DataLayer : public ::testing::TestWithParam<Backend> {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so every test may take db_ as open on
  // a freshly made database.
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    db_ = std::make_unique<Rdozugriff>();
    const DbError e = db_->OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
  }

  // ASSERT_TRUE here only leaves Exec: a failed statement is reported with its SQL and error text,
  // but the calling test goes on to its next line.
  void Exec(const QString& sql, const QVariantList& values = {}) {
    const DbError e = db_->Execute(sql, values);
    ASSERT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
  }

  // All rows of a query, each row's columns as text ("<null>" for Null).
  QStringList Rows(const QString& sql, const QVariantList& values = {}, bool longQuery = false) {
    // Both open calls fill rs and the loop reads it the same way, so a test can run one SQL twice,
    // once with longQuery, and compare the two lists.
    ResultSet rs;
    const DbError e =
        longQuery ? db_->OpenLongQuery(sql, values, rs) : db_->OpenQuery(sql, values, rs);
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    // The current row is read before MoveNext; a query without rows is AtEnd at once and yields an
    // empty list, not one row of Nulls.
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) {
        const QVariant v = rs.Value(i);
        cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      }
      rows << cols.join(QLatin1Char('|'));
      // EXPECT rather than ASSERT, since an ASSERT macro needs a function that returns void.
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    // Closed as soon as the walk ends, so no result set of this helper stays open while the test
    // runs further statements.
    rs.Close();
    return rows;
  }

  // InternNr "21" and Dauer 65 are fixed, so two calls with the same extern_nr, time and serial
  // would break the five-column call-record rule.
  void InsertCall(const QString& extern_nr, const QDateTime& when, int serial = 4711) {
    Exec(QStringLiteral("INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, "
                        "Einheit, Status, Dienstmerkmal, SerienNr, PreselectedProvider) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {QStringLiteral("1"), extern_nr, QStringLiteral("21"), when, 65, 3, 3, QStringLiteral("0"),
          serial, QVariant()});
  }

  // Declared before db_, so db_ is destroyed first, while the database it uses still exists.
  std::unique_ptr<FreshDatabase> fresh_;
  std::unique_ptr<Rdozugriff> db_;
};

TEST_P(DataLayer, SchemaIsCreatedOnceAndKept) {
  // A new database is seeded with the four call states, numbered 0 to 3.
  EXPECT_EQ(Rows("SELECT Nr, Status, Kuerzel FROM tblStatus ORDER BY Nr"),
            QStringList({"0|kommend unbeantwortet|KU", "1|kommend beantwortet|KB",
                         "2|gehend unbeantwortet|GU", "3|gehend beantwortet|GB"}));
  // Nr is left out; the counter gives the first row Nr 1, which the next check reads as the first
  // column.
  Exec("INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (?, ?, ?)", {"HB", "Heinz", "21"});

  // The column order is what readers rely on ("SELECT *" by position).
  EXPECT_EQ(Rows("SELECT * FROM tblNst"), QStringList({"1|HB|Heinz|21"}));

  // A second accessor on the same data source must find the row just written and still exactly
  // four status rows: opening an existing database neither recreates nor reseeds it.
  db_ = std::make_unique<Rdozugriff>();
  ASSERT_TRUE(db_->OpenDatabase(fresh_->dsn, fresh_->connect).ok());
  EXPECT_EQ(Rows("SELECT Name FROM tblNst"), QStringList({"Heinz"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblStatus"), QStringList({"4"}));
}

// Each rule must answer a repeat with kErrDuplicateKey from source "rdozugriff" on both backends,
// while a Null in a required column gets kErrDatabase.
TEST_P(DataLayer, EveryUniquenessRuleGivesErrorDuplicateKey) {
  const QDateTime when(QDate(2026, 3, 2), QTime(10, 15, 0));
  const struct {
    const char* rule;
    const char* sql;
    QVariantList values;
  } cases[] = {
      {"branch serial number",
       "INSERT INTO tblFiliale (Name, Seriennummer) VALUES (?, ?)",
       {"Nord", 4711}},
      {"provider prefix",
       "INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)",
       {"Telco", "01033"}},
      {"extension number",
       "INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)",
       {"unbekannt", "22"}},
      {"extension-department pair",
       "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (?, ?)",
       {1, 2}},
      {"extension-project pair",
       "INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (?, ?)",
       {1, 2}},
      {"extension-branch pair",
       "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
       {1, 2}},
      {"call record",
       "INSERT INTO tblInput (SerienNr, InternNr, ExternNr, DatumZeit, Dauer) VALUES (?, ?, ?, ?, "
       "?)",
       {4711, "21", "", when, 65}},
  };
  // Every case runs twice on the same database: the first insert must succeed and only the repeat
  // may break the rule.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_TRUE(db_->Execute(QString::fromLatin1(c.sql), c.values).ok());
    const DbError second = db_->Execute(QString::fromLatin1(c.sql), c.values);
    EXPECT_EQ(second.number, kErrDuplicateKey) << second.description.toStdString();
    EXPECT_EQ(second.source, "rdozugriff");
    EXPECT_FALSE(second.description.isEmpty());
  }

  // An update onto another row's prefix is refused the same way.
  Exec("INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)", {"Other", "01070"});
  // "Other" is inserted first so that moving its 01070 onto 01033, held by the loop's provider
  // row, breaks the prefix rule.
  EXPECT_EQ(
      db_->Execute("UPDATE tblProvider SET Nummer = ? WHERE Nummer = ?", {"01033", "01070"}).number,
      kErrDuplicateKey);

  // A missing extension number breaks another rule: no duplicate.
  const DbError notNull =
      db_->Execute("INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)", {"x", QVariant()});
  // kErrDatabase, not kErrDuplicateKey: a Null Rufnummer fails for another reason than a repeated
  // one.
  EXPECT_EQ(notNull.number, kErrDatabase);
  // A call record that differs in one column of the five is welcome.
  EXPECT_TRUE(db_->Execute("INSERT INTO tblInput (SerienNr, InternNr, ExternNr, DatumZeit, Dauer) "
                           "VALUES (?, ?, ?, ?, ?)",
                           {4711, "21", "", when, 66})
                  .ok());
}

// An empty result is AtEnd before any MoveNext; Value then gives Null and a further MoveNext still
// succeeds.
TEST_P(DataLayer, QueryWithoutRowsIsAtItsEndAtOnce) {
  ResultSet rs;
  ASSERT_TRUE(db_->OpenQuery("SELECT Nr FROM tblNst WHERE Rufnummer = ?", {"nix"}, rs).ok());
  EXPECT_TRUE(rs.AtEnd());
  EXPECT_TRUE(rs.Value(0).isNull());
  EXPECT_TRUE(rs.MoveNext().ok());
  EXPECT_TRUE(rs.AtEnd());
}

// Quotes, backslashes, LIKE wildcards, non-ASCII letters, SQL text and an empty string must come
// back unchanged when bound, and each must match only itself in WHERE.
TEST_P(DataLayer, TextsRoundTripAsBoundValues) {
  const QStringList texts = {
      "O'Neill", "C:\\Telefon\\", "100%_sicher", "Müller Größe ä", "'; DROP TABLE tblNst; --", ""};
  int n = 0;
  for (const QString& text : texts) {
    // Rufnummer takes 1 to 6 from n, since the extension-number rule allows no repeat.
    Exec("INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)", {text, QString::number(++n)});
  }
  for (const QString& text : texts) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(Rows("SELECT Name FROM tblNst WHERE Name = ?", {text}), QStringList({text}));
  }
  // Six rows in a table that still exists: the text with DROP TABLE went in as a plain name.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblNst"), QStringList({QString::number(texts.size())}));
  // A missing number is stored as ''; a missing provider stays Null.
  InsertCall("", QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  // The empty ExternNr reads as nothing before the '|', PreselectedProvider as "<null>".
  EXPECT_EQ(Rows("SELECT ExternNr, PreselectedProvider FROM tblInput"), QStringList({"|<null>"}));
}

TEST_P(DataLayer, DateTimesRoundTripAndDayBoundsSelectTheSameRows) {
  // The times straddle 2 March: its eve's last second, its first second, midday, its last second
  // and the next midnight; ExternNr "1" to "5" tags them in that order.
  const QDateTime times[] = {QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)),
                             QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0)),
                             QDateTime(QDate(2026, 3, 2), QTime(12, 30, 5)),
                             QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)),
                             QDateTime(QDate(2026, 3, 3), QTime(0, 0, 0))};
  int n = 0;
  for (const QDateTime& t : times) InsertCall(QString::number(++n), t);

  ResultSet rs;
  ASSERT_TRUE(db_->OpenQuery("SELECT DatumZeit FROM tblInput ORDER BY Nr", {}, rs).ok());
  for (const QDateTime& t : times) {
    ASSERT_FALSE(rs.AtEnd());
    // DateTimeFromColumn turns whatever the backend returns into a QDateTime, which must equal the
    // bound value to the second.
    EXPECT_EQ(DateTimeFromColumn(rs.Value(0)), t);
    ASSERT_TRUE(rs.MoveNext().ok());
  }
  EXPECT_TRUE(rs.AtEnd());

  const QDateTime dayStart(QDate(2026, 3, 2), QTime(0, 0));
  // Half-open bounds [2 March, 3 March) take calls 2, 3 and 4: 23:59:59 on 1 March is before the
  // start, and midnight of 3 March is not below the end.
  EXPECT_EQ(Rows("SELECT ExternNr FROM tblInput WHERE DatumZeit >= ? AND DatumZeit < ? ORDER BY Nr",
                 {dayStart, dayStart.addDays(1)}),
            QStringList({"2", "3", "4"}));
  // BETWEEN includes both ends, so 00:00:00 to 23:59:59 selects the same three rows.
  EXPECT_EQ(Rows("SELECT ExternNr FROM tblInput WHERE DatumZeit BETWEEN ? AND ? ORDER BY Nr",
                 {dayStart, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59))}),
            QStringList({"2", "3", "4"}));
  // Equality on a bound time with seconds, 12:30:05, finds exactly call 3.
  EXPECT_EQ(Rows("SELECT ExternNr FROM tblInput WHERE DatumZeit = ?", {times[2]}),
            QStringList({"3"}));
}

TEST_P(DataLayer, CountersNeverReuseANumber) {
  for (const char* number : {"21", "22"}) {
    Exec("INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)", {"n", number});
  }
  Exec("DELETE FROM tblNst WHERE Rufnummer = ?", {"22"});
  Exec("INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)", {"n", "23"});
  // The rows got Nr 1 and 2; with 2 deleted, the third insert gets 3, so a deleted number is not
  // given out again.
  EXPECT_EQ(Rows("SELECT Nr FROM tblNst ORDER BY Nr"), QStringList({"1", "3"}));
}

// Rolling back to a savepoint undoes only what came after it; ReleaseSavepoint ends it and keeps
// what remains.
TEST_P(DataLayer, SavepointUndoesPartOfATransaction) {
  ASSERT_TRUE(db_->BeginTrans().ok());
  Exec("INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)", {"A", "010"});
  ASSERT_TRUE(db_->Savepoint("before_b").ok());
  Exec("INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)", {"B", "011"});
  // A refused statement inside the savepoint does not spoil the transaction.
  EXPECT_EQ(
      db_->Execute("INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)", {"C", "010"}).number,
      kErrDuplicateKey);
  // On PostgreSQL a failed statement leaves the transaction refusing further statements until a
  // rollback; rolling back to before_b clears that and undoes B too.
  ASSERT_TRUE(db_->RollbackToSavepoint("before_b").ok());
  ASSERT_TRUE(db_->ReleaseSavepoint("before_b").ok());
  Exec("INSERT INTO tblProvider (Name, Nummer) VALUES (?, ?)", {"D", "012"});
  ASSERT_TRUE(db_->CommitTrans().ok());
  // A came before the savepoint, B was undone, C refused and D came after the release: "A" and
  // "D".
  EXPECT_EQ(Rows("SELECT Name FROM tblProvider ORDER BY Name"), QStringList({"A", "D"}));

  ASSERT_TRUE(db_->BeginTrans().ok());
  Exec("DELETE FROM tblProvider");
  // RollbackTrans undoes the DELETE, so both rows remain.
  ASSERT_TRUE(db_->RollbackTrans().ok());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblProvider"), QStringList({"2"}));

  // A savepoint name carrying more SQL is refused with kErrDatabase.
  EXPECT_EQ(db_->Savepoint("x; DROP TABLE tblProvider").number, kErrDatabase);
}

// Each update runs through db_ while rs still walks the rows the query chose; every Execute must
// succeed and the walk must go on.
TEST_P(DataLayer, RowsCanBeUpdatedWhileAResultSetWalksThem) {
  for (int i = 0; i < 3; ++i) {
    InsertCall(QStringLiteral("0103312345%1").arg(i), QDateTime(QDate(2026, 3, 2), QTime(9, i)));
  }
  ResultSet rs;
  ASSERT_TRUE(
      db_->OpenQuery("SELECT Nr FROM tblInput WHERE PreselectedProvider IS NULL ORDER BY Nr", {},
                     rs)
          .ok());
  int updated = 0;
  while (!rs.AtEnd()) {
    int rows = 0;
    // The last argument receives the count of changed rows; each update matches one Nr, so rows is
    // 1 every time and the sum 3.
    ASSERT_TRUE(db_->Execute("UPDATE tblInput SET PreselectedProvider = ? WHERE Nr = ?",
                             {"01033", rs.Value(0)}, &rows)
                    .ok());
    updated += rows;
    ASSERT_TRUE(rs.MoveNext().ok());
  }
  EXPECT_EQ(updated, 3);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput WHERE PreselectedProvider = ?", {"01033"}),
            QStringList({"3"}));
}

// OpenLongQuery must return the same rows as OpenQuery for statements that test placeholder
// handling, and on SQLite temp.tmpBoundValues must be empty once its result sets are gone.
TEST_P(DataLayer, LongQueryReadsWhatTheQueryReads) {
  for (int i = 0; i < 3; ++i) {
    // Calls "7", "8" and "9" at 9:00, 9:01 and 9:02 with serials 4711 to 4713 get Nr 1 to 3.
    InsertCall(QString::number(7 + i), QDateTime(QDate(2026, 3, 2), QTime(9, i)), 4711 + i);
  }
  Exec("INSERT INTO tblNst (Name, Rufnummer) VALUES (?, ?)", {"Wer? 'ich'", "21"});
  QVariantList many;  // more values than one insert of the scratch table takes
  QString marks;
  // 150 placeholders with values "0" to "149"; "7", "8" and "9" are among them, so the IN query
  // finds all three calls.
  for (int i = 0; i < 150; ++i) {
    many << QString::number(i);
    marks += i == 0 ? "?" : ", ?";
  }
  const struct {
    QString sql;
    QVariantList values;
    bool sqliteOnly = false;
  } cases[] = {
      {"SELECT ExternNr, DatumZeit FROM tblInput WHERE DatumZeit >= ? AND InternNr = ? "
       "AND ExternNr <> '?' ORDER BY DatumZeit DESC",
       {QDateTime(QDate(2026, 3, 2), QTime(9, 1)), "21"}},
      // A number against a text column and the other way round (PostgreSQL
      // refuses to compare them).
      {"SELECT Nr FROM tblInput WHERE InternNr = ? AND SerienNr >= ? ORDER BY Nr",
       {21, "4712"},
       true},
      {"SELECT Name FROM tblNst WHERE Name = ? OR Rufnummer = ?", {"Wer? 'ich'", QVariant()}},
      {"SELECT ExternNr FROM tblInput WHERE ExternNr IN (" + marks + ") ORDER BY Nr", many},
  };
  // The first case holds a literal '?' in quotes that must not count as a placeholder and keeps
  // calls 8 and 9; the second binds 21 against InternNr and "4712" against SerienNr and finds Nr 2
  // and 3.
  for (const auto& c : cases) {
    if (c.sqliteOnly && db_->dialect() != Dialect::kSqlite) continue;
    SCOPED_TRACE(c.sql.toStdString());
    const QStringList rows = Rows(c.sql, c.values);
    // A non-empty plain result keeps the check from passing on two empty lists.
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_EQ(Rows(c.sql, c.values, true), rows);
  }

  // Two long queries at once each read their own values.
  ResultSet first, second;
  const QString byNumber = "SELECT Nr FROM tblInput WHERE ExternNr = ?";
  // Both long queries stay open together and each reads its own bound value: "7" gives Nr 1, "9"
  // gives Nr 3.
  ASSERT_TRUE(db_->OpenLongQuery(byNumber, {"7"}, first).ok());
  ASSERT_TRUE(db_->OpenLongQuery(byNumber, {"9"}, second).ok());
  EXPECT_EQ(first.Value(0).toInt(), 1);
  EXPECT_EQ(second.Value(0).toInt(), 3);
  first.Close();
  // One set is closed, the other dropped by assignment, so the count that follows covers both ways
  // of ending a result set.
  second = ResultSet();
  if (db_->dialect() == Dialect::kSqlite) {
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM temp.tmpBoundValues"), QStringList({"0"}));
  }
}

// The call query read through bound buffers reads what the general path
// reads: texts longer than the buffer (512 bytes) and exactly as long, Nulls,
// date-times.
TEST_P(DataLayer, BoundQueryReadsWhatTheQueryReads) {
  InsertCall("7", QDateTime(QDate(2026, 3, 2), QTime(9, 0, 5)), 4711);
  // Row 2: an ExternNr of 200 three-byte UTF-8 characters plus one, 601 bytes, beyond the buffer;
  // Nulls in InternNr, DatumZeit, Einheit and Status; a negative Dauer.
  Exec(
      "INSERT INTO tblInput (ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {QString(200, QChar(0x20AC)) + "z", QVariant(), QVariant(), -5, QVariant(), QVariant()});
  // Row 3: an InternNr of 170 three-byte characters plus two, 510 + 2 = 512 bytes; Dauer at the
  // 32-bit maximum; zeros and a 1999 date-time.
  Exec(
      "INSERT INTO tblInput (ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {"0", QString(170, QChar(0x20AC)) + "12", QDateTime(QDate(1999, 12, 31), QTime(23, 59)),
       2147483647, 0, 0});
  using Kind = BoundRows::Kind;
  // One kind per selected column in SELECT order: two texts, one date-time, three integers.
  const std::vector<Kind> kinds = {Kind::kText,    Kind::kText,    Kind::kDateTime,
                                   Kind::kInteger, Kind::kInteger, Kind::kInteger};
  const QString sql =
      "SELECT InternNr, ExternNr, DatumZeit, Dauer, Einheit, Status FROM tblInput "
      "WHERE Nr >= ? ORDER BY Nr";
  // The query runs once with a bound 0 and once with the 0 written into the SQL and no values, so
  // OpenBoundQuery is checked with and without bound values.
  for (const QVariantList& values : {QVariantList{0}, QVariantList{}}) {
    const QString query = values.isEmpty() ? QString(sql).replace("?", "0") : sql;
    ResultSet plain;
    BoundRows bound;
    ASSERT_TRUE(db_->OpenLongQuery(query, values, plain).ok());
    const DbError e = db_->OpenBoundQuery(query, values, kinds, bound);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    int rows = 0;
    while (!plain.AtEnd()) {
      ASSERT_FALSE(bound.AtEnd());
      for (int c : {0, 1}) {
        // A Null text reads as a null QString both ways, and IsNull must agree with the plain
        // value.
        EXPECT_EQ(bound.Text(c), plain.Value(c).isNull() ? QString() : plain.Value(c).toString());
        EXPECT_EQ(bound.IsNull(c), plain.Value(c).isNull());
      }
      EXPECT_EQ(bound.DateTime(2), DateTimeFromColumn(plain.Value(2)));
      for (int c : {3, 4, 5}) {
        // Compared as 64-bit integers, so -5 and 2147483647 must pass unchanged.
        EXPECT_EQ(bound.Integer(c), plain.Value(c).toLongLong());
        EXPECT_EQ(bound.IsNull(c), plain.Value(c).isNull());
      }
      ASSERT_TRUE(plain.MoveNext().ok());
      ASSERT_TRUE(bound.MoveNext().ok());
      ++rows;
    }
    EXPECT_TRUE(bound.AtEnd());
    EXPECT_EQ(rows, 3);
  }

  BoundRows failing;
  // A query that cannot run fails and leaves the BoundRows at its end, and on SQLite no rows stay
  // behind in the scratch table.
  EXPECT_FALSE(db_->OpenBoundQuery("SELECT nothing FROM nowhere", {}, kinds, failing).ok());
  EXPECT_TRUE(failing.AtEnd());
  if (db_->dialect() == Dialect::kSqlite) {
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM temp.tmpBoundValues"), QStringList({"0"}));
  }
}

// BackendName becomes each test name's suffix, so a failure names the database it ran on.
INSTANTIATE_TEST_SUITE_P(Databases, DataLayer,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

// A data source that does not exist yields kErrConnect, and the description must not echo the PWD
// part of the connect string.
TEST(DataLayerConnection, MissingDataSourceIsOneErrorWithoutThePassword) {
  Rdozugriff db;
  const DbError e =
      db.OpenDatabase("NoSuchSource", "DSN=NoSuchSource;UID=Ro_Kito;PWD=Geheim99;DATABASE=x;");
  EXPECT_EQ(e.number, kErrConnect);
  EXPECT_FALSE(e.description.isEmpty());
  EXPECT_FALSE(e.description.contains("Geheim99")) << e.description.toStdString();
  // After the failed open the accessor counts as closed; queries and statements both answer
  // kErrNotConnected.
  EXPECT_FALSE(db.IsOpen());
  ResultSet rs;
  EXPECT_EQ(db.OpenQuery("SELECT 1", {}, rs).number, kErrNotConnected);
  EXPECT_EQ(db.Execute("DELETE FROM tblNst").number, kErrNotConnected);
}

// Keyword-like text inside the PWD value must stay part of the password; the SQLite data source
// still opens, as dialect() shows.
TEST(DataLayerConnection, ValuesThatLookLikeKeywordsStillNameTheDataSource) {
  FreshDatabase fresh(Backend::kSqlite);
  Rdozugriff db;
  const QString connect = QString(fresh.connect).replace("PWD=;", "PWD=xSERVER=y;");
  const DbError e = db.OpenDatabase(fresh.dsn, connect);
  EXPECT_TRUE(e.ok()) << e.description.toStdString();
  EXPECT_EQ(db.dialect(), Dialect::kSqlite);
}

// A file named in the DATABASE part of the connect string wins over the one the data source names.
TEST(DataLayerConnection, DatabasePartNamesTheSqliteFileOverTheDataSource) {
  FreshDatabase fresh(Backend::kSqlite);
  const QString other = QFileInfo(fresh.sqliteFile).absolutePath() + "/Other.db";
  Rdozugriff db;
  const DbError e =
      db.OpenDatabase(fresh.dsn, QString(fresh.connect).replace(fresh.sqliteFile, other));
  ASSERT_TRUE(e.ok()) << e.description.toStdString();
  // Other.db now exists and the fresh file was never made, so the DATABASE part alone chose the
  // file.
  EXPECT_TRUE(QFileInfo::exists(other));
  EXPECT_FALSE(QFileInfo::exists(fresh.sqliteFile));
}

}  // namespace
}  // namespace zolvar::test
