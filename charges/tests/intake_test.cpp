// The call-record intake: reading a record line, and storing records on both
// databases with their branch, extension, link and provider.

#include <gtest/gtest.h>

#include "link_fakes.h"
#include "logic/call_record_intake.h"
#include "platform/testing/qt_printers.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

// ---------------------------------------------------------------------------
// Reading a line.

struct ParseCase {
  // Used as the SCOPED_TRACE label, so a failing expectation names the case it came from.
  const char* name;
  const char* line;
  // For a good line: fields as "number|external|extension|start|seconds|
  // units|status|service"; empty when the line is refused.
  const char* expected;
  // Only read for refused lines: a word the error description must contain, such as the one naming
  // the date or the duration field.
  const char* errorMentions = "";
};

// Runs ParseCallRecord over good and refused lines. Good lines are joined into one "|"-separated
// string in the order of the expected text. For example, "12.03.01-10:05:09" is read as
// day.month.year, giving 2001-03-12 10:05:09. "0:01:05" is h:mm:ss, so 1*60+5 = 65 seconds. The
// cases show two-digit years 99 read as 1999 and 00 and 70 read as 2000 and 1970. An internal
// number "2." ends up as 9999.
TEST(ParseCallRecordTest, Lines) {
  const ParseCase cases[] = {
      {"good", "#17#0301234567#21#12.03.01-10:05:09#0:01:05#2#3#1#\r\n",
       "17|0301234567|21|2001-03-12 10:05:09|65|2|3|1"},
      {"last year of the last century", "#1#030#22#31.12.99-23:59:59#12:00:00#0#1#1#\r\n",
       "1|030|22|1999-12-31 23:59:59|43200|0|1|1"},
      {"first second of the century", "#1#030#22#01.01.00-00:00:01#0:00:00#0#1#1#\r\n",
       "1|030|22|2000-01-01 00:00:01|0|0|1|1"},
      {"text after the ninth hash ignored", "#2#030#22#01.01.70-07:08:09#0:00:07#0#2#4#x#y#z\r\n",
       "2|030|22|1970-01-01 07:08:09|7|0|2|4"},
      {"internal number with a dot", "#3##2.#05.06.07-08:09:10#0:00:11#0#0#1#\r\n",
       "3||9999|2007-06-05 08:09:10|11|0|0|1"},
      {"fewer than nine hashes", "#3#030#22#05.06.07-08:09:10#0:00:11#0#0#1\r\n", nullptr, "neun"},
      {"date without dot", "#3#030#22#050607-08:09:10#0:00:11#0#0#1#\r\n", nullptr, "Datum"},
      {"date without hyphen", "#3#030#22#05.06.07 08:09:10#0:00:11#0#0#1#\r\n", nullptr, "Datum"},
      {"day that does not exist", "#3#030#22#31.02.99-08:09:10#0:00:11#0#0#1#\r\n", nullptr,
       "Datum"},
      {"hour 24", "#3#030#22#05.06.07-24:00:00#0:00:11#0#0#1#\r\n", nullptr, "Datum"},
      {"duration not h:mm:ss", "#3#030#22#05.06.07-08:09:10#65#0#0#1#\r\n", nullptr, "Dauer"},
      {"units x", "#3#030#22#05.06.07-08:09:10#0:00:11#x#0#1#\r\n", nullptr, "Einheiten"},
      {"status empty", "#3#030#22#05.06.07-08:09:10#0:00:11#0##1#\r\n", nullptr, "Status"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CallRecordFields r;
    // The fields come back through the out-parameter r; the returned ErrorInfo alone says whether
    // the line was accepted.
    const ErrorInfo e = ParseCallRecord(QString::fromUtf8(c.line), r);
    // A null expected value marks a line that must be refused. Its fields are then not compared,
    // because they need not be filled.
    if (c.expected == nullptr) {
      EXPECT_FALSE(e.ok());
      EXPECT_TRUE(e.description.contains(QString::fromUtf8(c.errorMentions)))
          << e.description.toStdString();
      continue;
    }
    // ASSERT rather than EXPECT, so a refused good line stops this case before its half-filled
    // fields are compared.
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    EXPECT_FALSE(r.external.isNull());  // bound as '', never as Null
    // The order here must match the field order written in ParseCase::expected. The start time is
    // formatted so that seconds and a four-digit year show.
    const QString got = QStringList{r.number,
                                    r.external,
                                    r.extension,
                                    r.start.toString("yyyy-MM-dd HH:mm:ss"),
                                    QString::number(r.seconds),
                                    QString::number(r.units),
                                    QString::number(r.status),
                                    r.service}
                            .join('|');
    EXPECT_EQ(got, QString::fromUtf8(c.expected));
  }
}

// ---------------------------------------------------------------------------
// Storing on both databases.

class IntakeDbTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Every test body starts on a newly made database of the parameter's backend, with a new intake
  // over it.
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    Fresh();
  }

  // Rebuilds database, connection, settings and intake for the current backend. intake_ is built
  // over *db_ and g_, so it is reset before db_. db_ is reset before fresh_ is replaced, so the
  // old connection is gone before its database object is.
  void Fresh() {
    intake_.reset();
    db_.reset();
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    db_ = std::make_unique<Rdozugriff>();
    // An ASSERT failing inside this helper only returns from Fresh. The test goes on, but gtest
    // still marks it failed.
    const DbError e = db_->OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    // Settings and recorded messages from an earlier case are cleared. host_ is assigned in place,
    // so the pointer handed to SetHost below stays valid.
    g_ = Global{};
    host_ = RecordingHost{};
    intake_ = std::make_unique<CallRecordIntake>(*db_, g_);
    intake_->SetHost(&host_);
  }

  // Runs the statements in the given order. The first one that fails ends the seeding for the
  // current test, with the statement in the message.
  void Seed(const QStringList& statements) {
    for (const QString& sql : statements) {
      const DbError e = db_->Execute(sql);
      ASSERT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    }
  }

  // One transfer; true when the tester may delete its records.
  bool Transfer(const QStringList& lines) {
    // Mimics one read-out: start, each line stored on its own with the line end the parser reads,
    // then the end of the transfer.
    intake_->TransferStarted();
    for (const QString& line : lines) {
      const ErrorInfo e = intake_->Store(line + "\r\n");
      // Each refused line goes to the host as an error box would, so tests can count boxes in
      // host_.errors.
      if (!e.ok()) host_.ShowErrorBox(e.description);
    }
    return intake_->TransferComplete();
  }

  // Flattens a query result into one string per row. Columns are joined by "|" and NULL is written
  // "<null>", so a NULL column can be told apart from an empty string.
  QStringList Rows(const QString& sql) {
    ResultSet rs;
    const DbError e = db_->OpenQuery(sql, {}, rs);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) {
        const QVariant v = rs.Value(i);
        cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      }
      rows << cols.join(QLatin1Char('|'));
      // Each row step is checked, so a failing fetch shows up as a failed expectation.
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }

  std::unique_ptr<FreshDatabase> fresh_;
  std::unique_ptr<Rdozugriff> db_;
  Global g_;
  RecordingHost host_;
  std::unique_ptr<CallRecordIntake> intake_;
};

// One row per link of an extension to a branch: extension number, extension name, branch name,
// branch serial. It is ordered by extension number, then branch Nr. "21|unbekannt|unbekannt|4711"
// is extension 21 with that name linked to a branch of the same name holding serial 4711.
const QString kLinks = QStringLiteral(
    "SELECT n.Rufnummer, n.Name, f.Name, f.Seriennummer FROM tblNst n, tblNst2NstFiliale l, "
    "tblFiliale f WHERE l.NstNr = n.Nr AND l.NstFilialenNr = f.Nr ORDER BY n.Rufnummer, f.Nr");
// All branches in creation order. Used to see which branch took the tester's serial.
const QString kBranches =
    QStringLiteral("SELECT Nr, Name, Seriennummer FROM tblFiliale ORDER BY Nr");
// Every stored record with its content columns, in insertion order. Compared before and after a
// repeated transfer to show that it changed nothing.
const QString kRecords = QStringLiteral(
    "SELECT DatensatzNr, ExternNr, InternNr, Dauer, Einheit, Status, SerienNr, "
    "PreselectedProvider FROM tblInput ORDER BY Nr");

// One storing scenario: statements seeded first, whether the session is remote, the tester serial,
// the record lines, and a query with its expected rows. query2 and rows2 give an optional second
// check.
struct StoreCase {
  const char* name;
  QStringList seed;
  bool remote;
  qint32 serial;
  QStringList lines;
  QString query;
  QStringList rows;
  // Left empty when a case needs only one query.
  QString query2 = {};
  QStringList rows2 = {};
};

TEST_P(IntakeDbTest, EdgeCases) {
  // Template for older records on extension 21 with serial 4711, dated in January 2000. %1 is both
  // the record number and the day, %2 the external number, and %3 the provider as an SQL literal,
  // NULL or a quoted prefix.
  const QString seedOld = QStringLiteral(
      "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, "
      "Status, SerienNr, PreselectedProvider) VALUES ('%1', '%2', '21', "
      "'2000-01-0%1 10:00:00', 5, 0, 1, 4711, %3)");
  // Expected provider values, traced from the rows: "0103312345" yields its first five digits,
  // 01033. "01", "0301" and the empty external number get the preselected 01019 set in the loop.
  // "010" alone is stored as 010. In the remote case only Nord, with serial 0 and a matching
  // password, takes 4711. Sued, with NULL, and West, with 5, keep theirs.
  const StoreCase cases[] = {
      {"dotted extension stored, created and linked as 9999",
       {},
       false,
       4711,
       {"#1#0301#2.#12.03.01-10:00:00#0:01:05#2#3#1#"},
       kLinks,
       {"9999|unbekannt|unbekannt|4711"},
       "SELECT InternNr FROM tblInput",
       {"9999"}},
      {"same record twice stored once, also without external number",
       {},
       false,
       4711,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
        "#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#", "#2##21#12.03.01-11:00:00#0:00:00#0#0#1#",
        "#2##21#12.03.01-11:00:00#0:00:00#0#0#1#"},
       "SELECT ExternNr, COUNT(*) FROM tblInput GROUP BY ExternNr ORDER BY ExternNr",
       {"|1", "0301|1"},
       "SELECT COUNT(*) FROM tblInput WHERE ExternNr = '' AND ExternNr IS NOT NULL",
       {"1"}},
      {"record differing only in the date stored",
       {},
       false,
       4711,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
        "#2#0301#21#13.03.01-10:00:00#0:01:05#2#3#1#"},
       "SELECT COUNT(*) FROM tblInput",
       {"2"}},
      {"serial 0 before any serial number",
       {},
       false,
       0,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#"},
       kLinks,
       {"21|unbekannt|unbekannt|0"},
       "SELECT SerienNr FROM tblInput",
       {"0"}},
      {"remote branch with serial 0 takes the serial; its password twin does not",
       {"INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('Nord', 0, 'pelro')",
        "INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('Sued', NULL, 'pelro')",
        "INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('West', 5, 'pelro')"},
       true,
       4711,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
        "#2#0302#21#12.03.01-11:00:00#0:01:05#2#3#1#"},
       kBranches,
       {"1|Nord|4711", "2|Sued|<null>", "3|West|5"},
       kLinks,
       {"21|unbekannt|Nord|4711"}},
      {"no take-over when a branch holds the serial already",
       {"INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('Nord', 0, 'pelro')",
        "INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('Ost', 4711, 'x')"},
       true,
       4711,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#"},
       kBranches,
       {"1|Nord|0", "2|Ost|4711"},
       kLinks,
       {"21|unbekannt|Ost|4711"}},
      {"a number linked to another branch is linked to this one too; an unlinked one is linked",
       {"INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('Alt', 1)",
        "INSERT INTO tblNst (Name, Rufnummer) VALUES ('Empfang', '21')",
        "INSERT INTO tblNst (Name, Rufnummer) VALUES ('Lager', '22')",
        "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)"},
       false,
       4711,
       {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
        "#2#0301#22#12.03.01-11:00:00#0:01:05#2#3#1#"},
       kLinks,
       {"21|Empfang|Alt|1", "21|Empfang|unbekannt|4711", "22|Lager|unbekannt|4711"}},
      {"providers: call-by-call prefix, preselected, 010 alone",
       {},
       false,
       4711,
       {"#1#0103312345#21#12.03.01-10:00:00#0:01:05#2#3#1#",
        "#2#01#21#12.03.01-10:01:00#0:01:05#2#3#1#", "#3#0301#21#12.03.01-10:02:00#0:01:05#2#3#1#",
        "#4#010#21#12.03.01-10:03:00#0:01:05#2#3#1#", "#5##21#12.03.01-10:04:00#0:01:05#2#3#1#"},
       "SELECT ExternNr, PreselectedProvider FROM tblInput ORDER BY Nr",
       {"0103312345|01033", "01|01019", "0301|01019", "010|010", "|01019"}},
      {"older untagged records of the extension get the prefix valid now",
       {seedOld.arg("1", "0301", "NULL"), seedOld.arg("2", "0302", "'01013'"),
        seedOld.arg("3", "0107012", "NULL")},
       false,
       4711,
       {"#4#0401#21#12.03.01-10:00:00#0:01:05#2#3#1#"},
       "SELECT ExternNr, PreselectedProvider FROM tblInput ORDER BY Nr",
       {"0301|01019", "0302|01013", "0107012|01070", "0401|01019"}},
      {"fields with quotes and comment marks stored verbatim",
       {},
       false,
       4711,
       {"#1'--#0'; DROP TABLE tblInput; --#2'1#12.03.01-10:00:00#0:01:05#2#3#x'y#"},
       "SELECT DatensatzNr, ExternNr, InternNr, Dienstmerkmal FROM tblInput",
       {"1'--|0'; DROP TABLE tblInput; --|2'1|x'y"},
       kLinks,
       {"2'1|unbekannt|unbekannt|4711"}},
  };
  // Each case runs on its own fresh database. Its lines are then transferred twice, and the second
  // run must be complete, store nothing and leave every record as it was.
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp already called Fresh for the first case; calling it again here keeps every case
    // independent of the ones before.
    Fresh();
    Seed(c.seed);
    // Set after Fresh, which resets g_ to a default Global. The password matches the one given to
    // the seeded remote branches.
    g_.TesterSerial = c.serial;
    g_.RemoteSession = c.remote;
    g_.RemotePassword = "pelro";
    g_.PreselectedPrefix = "01019";
    EXPECT_TRUE(Transfer(c.lines)) << host_.errors.join("\n").toStdString();
    EXPECT_EQ(Rows(c.query), c.rows);
    if (!c.query2.isEmpty()) {
      EXPECT_EQ(Rows(c.query2), c.rows2);
    }
    // The second transfer of the same lines stores nothing new.
    const QStringList before = Rows(kRecords);
    // Duplicates are not failures: a transfer made only of records already stored still counts as
    // complete.
    EXPECT_TRUE(Transfer(c.lines));
    // Stored() counts only the latest transfer, since the first run of these lines did store
    // records.
    EXPECT_EQ(intake_->Stored(), 0);
    EXPECT_EQ(Rows(kRecords), before);
  }
}

// Two unreadable lines sit between two good ones. The good ones are stored, the bad ones counted
// as failed, and only one entry reaches host_.errors. The units failure's text is expected in
// host_.debug.
TEST_P(IntakeDbTest, FailedRecordsKeepTheTransferIncompleteAndStackNoBoxes) {
  g_.TesterSerial = 4711;
  const QStringList lines = {
      "#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
      "#2#0302#21#31.02.01-10:00:00#0:01:05#2#3#1#",  // no such day
      "#3#0303#22#12.03.01-10:02:00#0:01:05#x#3#1#",  // units
      "#4#0304#23#12.03.01-10:03:00#0:01:05#2#3#1#",
  };
  EXPECT_FALSE(Transfer(lines));
  EXPECT_EQ(intake_->Stored(), 2);
  EXPECT_EQ(intake_->Failed(), 2);
  EXPECT_EQ(host_.errors.size(), 1);
  EXPECT_TRUE(host_.debug.contains("Einheiten")) << host_.debug.toStdString();
  // Counts in the end text: 2 stored, 0 found already, 2 refused. The plural wording matches the
  // count of 2.
  EXPECT_EQ(intake_->EndText(false),
            "Die Übertragung ist beendet. 2 Gebührendatensätze wurden nicht gespeichert und "
            "bleiben im Kito. Gebührendatensätze: 2 gespeichert, 0 bereits vorhanden, "
            "2 abgewiesen.");
  // Records 1 and 4 stored, in line order.
  EXPECT_EQ(Rows("SELECT DatensatzNr FROM tblInput ORDER BY Nr"), QStringList({"1", "4"}));
  // Nothing of a failed record stays: extension 22 was never created.
  EXPECT_EQ(Rows("SELECT Rufnummer FROM tblNst ORDER BY Rufnummer"), QStringList({"21", "23"}));

  // The next transfer, the tester's records mended, completes.
  host_ = RecordingHost{};
  QStringList mended = lines;
  mended[1] = "#2#0302#21#28.02.01-10:00:00#0:01:05#2#3#1#";
  mended[2] = "#3#0303#22#12.03.01-10:02:00#0:01:05#2#3#1#";
  EXPECT_TRUE(Transfer(mended));
  EXPECT_EQ(intake_->Stored(), 2);
  EXPECT_EQ(intake_->FoundStored(), 2);
  EXPECT_TRUE(host_.errors.isEmpty());
}

// A trigger refuses record 2's insert after its branch and extension steps. The expected tblNst
// rows lack 22, so everything that record wrote is undone, while records 1 and 3 stay.
TEST_P(IntakeDbTest, AFailingStatementUndoesTheWholeRecord) {
  g_.TesterSerial = 4711;
  // The record's insert is refused after its branch and extension were made.
  if (GetParam() == Backend::kSqlite) {
    Seed(
        {"CREATE TRIGGER refuse BEFORE INSERT ON tblInput WHEN NEW.DatensatzNr = '2' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
  } else {
    Seed(
        {"CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.DatensatzNr = '2' "
         "THEN "
         "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
         "CREATE TRIGGER refuse BEFORE INSERT ON tblInput FOR EACH ROW EXECUTE FUNCTION "
         "refuse()"});
  }
  EXPECT_FALSE(Transfer({"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
                         "#2#0302#22#12.03.01-10:01:00#0:01:05#2#3#1#",
                         "#3#0303#23#12.03.01-10:02:00#0:01:05#2#3#1#"}));
  EXPECT_EQ(intake_->Failed(), 1);
  EXPECT_EQ(host_.errors.size(), 1);
  EXPECT_EQ(Rows("SELECT DatensatzNr FROM tblInput ORDER BY Nr"), QStringList({"1", "3"}));
  EXPECT_EQ(Rows("SELECT Rufnummer FROM tblNst ORDER BY Rufnummer"), QStringList({"21", "23"}));
  // CASCADE also drops the trigger that depends on the function.
  if (GetParam() == Backend::kPostgreSql) Seed({"DROP FUNCTION refuse() CASCADE"});
}

// With the serial number reported as unknown, the transfer is incomplete and stores nothing. Once
// SerialNumber gets 4711, the same line is stored.
TEST_P(IntakeDbTest, NothingIsStoredWhileTheSerialNumberIsUnknown) {
  g_.TesterSerial = 4711;
  intake_->SerialNumber(std::nullopt);
  EXPECT_FALSE(Transfer({"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#"}));
  EXPECT_TRUE(host_.errors.isEmpty());  // the serial number had its box
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"0"}));
  intake_->SerialNumber(4711);
  EXPECT_TRUE(Transfer({"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"1"}));
}

TEST_P(IntakeDbTest, AControlCharacterInAnyFieldRefusesTheRecordLatin1IsStoredAsSent) {
  g_.TesterSerial = 4711;
  const QStringList good = {"7", "0301", "21", "12.03.01-10:00:00", "0:01:05", "2", "3", "1"};
  auto line = [](const QStringList& fields) { return "#" + fields.join('#') + "#"; };
  // Eight fields times three characters (NUL, ESC, DEL) make 24 refused transfers on one database.
  // None may leave a record behind.
  for (int field = 0; field < 8; ++field) {
    for (const char16_t control : {u'\0', u'\x1B', u'\x7F'}) {
      SCOPED_TRACE(QStringLiteral("field %1, 0x%2").arg(field).arg(int(control), 0, 16));
      // Cleared each time, so errors[0] belongs to this transfer alone.
      host_ = RecordingHost{};
      QStringList fields = good;
      // Inside the field, as "0221<NUL>999" was seen.
      fields[field].insert(1, QChar(control));
      EXPECT_FALSE(Transfer({line(fields)}));
      EXPECT_EQ(intake_->Failed(), 1);
      ASSERT_EQ(host_.errors.size(), 1);
      EXPECT_TRUE(host_.errors[0].contains("Steuerzeichen")) << host_.errors[0];
      EXPECT_FALSE(host_.errors[0].contains(QChar(control))) << "shown as a dot";
    }
  }
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"0"}));

  // Bytes 0x80-0xFF are Latin-1 letters: the record is stored with them.
  const QString latin1 = QString::fromLatin1("\xC4\xF6\xDF\xE9\xFF");
  QStringList fields = good;
  fields[1] = "0301" + latin1;
  fields[2] = "2" + latin1;
  fields[7] = latin1;
  // The record with these characters in three text fields is accepted and read back unchanged.
  EXPECT_TRUE(Transfer({line(fields)})) << host_.errors.join('\n');
  EXPECT_EQ(Rows("SELECT ExternNr, InternNr, Dienstmerkmal FROM tblInput"),
            QStringList({fields[1] + "|" + fields[2] + "|" + latin1}));
}

// PostgreSQL would refuse such a field and SQLite store it: both refuse the
// record as damaged, before any statement runs.
TEST_P(IntakeDbTest, ATextFieldLongerThanItsColumnRefusesTheRecord) {
  // Each of the four text fields, filled with 10000 characters, refuses the record. The error
  // names the field and the 255 limit and stays under 1000 characters.
  g_.TesterSerial = 4711;
  const QStringList good = {"7", "0301", "21", "12.03.01-10:00:00", "0:01:05", "2", "3", "1"};
  auto line = [](const QStringList& fields) { return "#" + fields.join('#') + "#"; };
  const struct {
    int field;
    const char* name;
  } texts[] = {{0, "DatensatzNr"}, {1, "ExternNr"}, {2, "InternNr"}, {7, "Dienstmerkmal"}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.name);
    host_ = RecordingHost{};
    QStringList fields = good;
    // All digits, so only the length makes the field wrong.
    fields[t.field] = QString(10000, u'1');
    EXPECT_FALSE(Transfer({line(fields)}));
    EXPECT_EQ(intake_->Failed(), 1);
    ASSERT_EQ(host_.errors.size(), 1);
    EXPECT_TRUE(host_.errors[0].contains(
        QStringLiteral("Feld %1 mit 10000 Zeichen (höchstens 255)").arg(QLatin1String(t.name))))
        << host_.errors[0];
    EXPECT_LT(host_.errors[0].size(), 1000) << "the line is shown shortened";
    // The singular wording goes with a single refused record.
    EXPECT_EQ(intake_->EndText(false),
              "Die Übertragung ist beendet. 1 Gebührendatensatz wurde nicht gespeichert und "
              "bleibt im Kito. Gebührendatensätze: 0 gespeichert, 0 bereits vorhanden, "
              "1 abgewiesen.");
  }
  // Neither a record nor an extension was written, so the length check happens before any storing.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"0"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblNst"), QStringList({"0"}));

  // As long as the column is stored as sent.
  QStringList fields = good;
  // Exactly 255 characters is the largest accepted length.
  for (const auto& t : texts) fields[t.field] = QString(255, u'2');
  EXPECT_TRUE(Transfer({line(fields)})) << host_.errors.join('\n');
  EXPECT_EQ(Rows("SELECT DatensatzNr, ExternNr, InternNr, Dienstmerkmal FROM tblInput"),
            QStringList({QStringList(4, QString(255, u'2')).join('|')}));
}

// A commit the database refuses: the transaction goes as a whole, its
// records stay in the tester, and no later commit writes any of them.
TEST_P(IntakeDbTest, AFailedCommitLeavesNothingForTheNextReadOutToCommit) {
  g_.TesterSerial = 4711;
  const QStringList first = {"#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#",
                             "#2#0302#22#12.03.01-10:01:00#0:01:05#2#3#1#"};
  // Every commit now fails with this message, until the empty call below ends it.
  db_->FailCommitsForTesting("database or disk is full");
  EXPECT_FALSE(Transfer(first));
  // Both records count as refused, none as stored, though each line itself was readable. The
  // database's message is quoted in the text.
  EXPECT_EQ(intake_->EndText(false),
            "2 Gebührendatensätze konnten nicht in der Datenbank gespeichert werden und bleiben "
            "im Kito. Die Datenbank meldet: database or disk is full. Gebührendatensätze: 0 "
            "gespeichert, 0 bereits vorhanden, 2 abgewiesen.");
  db_->FailCommitsForTesting({});

  // Only record 3 and its extension 23 appear, so the failed commit's records 1 and 2, with
  // extensions 21 and 22, were not carried into this commit.
  EXPECT_TRUE(Transfer({"#3#0303#23#12.03.01-10:02:00#0:01:05#2#3#1#"}));
  EXPECT_EQ(Rows("SELECT DatensatzNr FROM tblInput ORDER BY Nr"), QStringList({"3"}));
  EXPECT_EQ(Rows("SELECT Rufnummer FROM tblNst ORDER BY Rufnummer"), QStringList({"23"}));
  // The failed read-out's records, sent again, are new.
  EXPECT_TRUE(Transfer(first));
  EXPECT_EQ(intake_->Stored(), 2);
  // A second connection sees 3 committed records, so they are visible outside the intake's own
  // connection.
  Rdozugriff other;
  ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
  ResultSet rs;
  ASSERT_TRUE(other.OpenQuery("SELECT COUNT(*) FROM tblInput", {}, rs).ok());
  EXPECT_EQ(rs.Value(0).toInt(), 3);
}

// SQLite held by another program's write transaction; PostgreSQL gone from
// under the connection (its server process ended, as when it is stopped).
TEST_P(IntakeDbTest, ADatabaseThatFailsMidTransferIsNamedAndWritesNothingLater) {
  g_.TesterSerial = 4711;
  Rdozugriff other;
  ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
  // Driven by hand so that record 1 is committed before the database fails.
  intake_->TransferStarted();
  ASSERT_TRUE(intake_->Store("#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#\r\n").ok());
  ASSERT_TRUE(intake_->Commit().ok());
  if (GetParam() == Backend::kSqlite) {
    // SQLite: the other connection's open write transaction holds the write lock while the intake
    // tries to store.
    ASSERT_TRUE(other.BeginTrans().ok());
    ASSERT_TRUE(other.Execute("INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('x', 1)").ok());
  } else {
    // Expected to return an empty text here.
    ASSERT_EQ(EndOtherServerConnections(other), "");
  }
  for (const char* line : {"#2#0302#22#12.03.01-10:01:00#0:01:05#2#3#1#\r\n",
                           "#3#0303#23#12.03.01-10:02:00#0:01:05#2#3#1#\r\n"}) {
    const ErrorInfo e = intake_->Store(line);
    if (!e.ok()) host_.ShowErrorBox(e.description);
  }
  // Records 2 and 3 are refused with one box. The end text counts record 1 as stored and quotes
  // the database's message.
  EXPECT_FALSE(intake_->TransferComplete());
  EXPECT_EQ(host_.errors.size(), 1);
  const QString end = intake_->EndText(false);
  EXPECT_TRUE(
      end.startsWith("2 Gebührendatensätze konnten nicht in der Datenbank gespeichert "
                     "werden und bleiben im Kito. Die Datenbank meldet: "))
      << end;
  EXPECT_TRUE(
      end.endsWith("Gebührendatensätze: 1 gespeichert, 0 bereits vorhanden, "
                   "2 abgewiesen."))
      << end;

  if (GetParam() == Backend::kSqlite) {
    // The lock is released, so a later commit could write. Nothing of records 2 and 3 may come
    // with it.
    ASSERT_TRUE(other.RollbackTrans().ok());
  }
  // Nothing of the refused records turns up later, on any path.
  (void)intake_->Commit();
  ResultSet rs;
  ASSERT_TRUE(other.OpenQuery("SELECT DatensatzNr FROM tblInput ORDER BY Nr", {}, rs).ok());
  QStringList stored;
  // Read through the other connection: only record 1 is there.
  for (; !rs.AtEnd(); (void)rs.MoveNext()) stored << rs.Value(0).toString();
  EXPECT_EQ(stored, QStringList({"1"}));
  rs.Close();

  // The next read-out works again: on PostgreSQL on a new connection.
  host_ = RecordingHost{};
  // The same records sent again are stored now.
  EXPECT_TRUE(Transfer({"#2#0302#22#12.03.01-10:01:00#0:01:05#2#3#1#",
                        "#3#0303#23#12.03.01-10:02:00#0:01:05#2#3#1#"}))
      << host_.errors.join('\n');
  EXPECT_EQ(Rows("SELECT DatensatzNr FROM tblInput ORDER BY Nr"), QStringList({"1", "2", "3"}));
}

// The end text's headline agrees with its counts: it names the refused
// records in their number's form, also when a database that held the first
// ones lets go while the error box is open and the rest are stored.
TEST_P(IntakeDbTest, TheEndTextsHeadlineFollowsTheCounts) {
  // The wording differs with the count and with the cause: a record that can't be read versus a
  // database that refused it.
  struct Case {
    const char* name;
    bool locked;  // else the refused records are unreadable
    int refused;
    const char* headline;
  };
  const Case cases[] = {
      {"one unreadable", false, 1,
       "Die Übertragung ist beendet. 1 Gebührendatensatz wurde nicht gespeichert und bleibt im "
       "Kito."},
      {"two unreadable", false, 2,
       "Die Übertragung ist beendet. 2 Gebührendatensätze wurden nicht gespeichert und bleiben "
       "im Kito."},
      {"one while locked", true, 1,
       "1 Gebührendatensatz konnte nicht in der Datenbank gespeichert werden und bleibt im Kito. "
       "Die Datenbank meldet: "},
      {"two while locked", true, 2,
       "2 Gebührendatensätze konnten nicht in der Datenbank gespeichert werden und bleiben im "
       "Kito. Die Datenbank meldet: "},
  };
  for (const Case& c : cases) {
    // Only SQLite is held by another program's write transaction.
    if (c.locked && GetParam() != Backend::kSqlite) continue;
    SCOPED_TRACE(c.name);
    Fresh();
    g_.TesterSerial = 4711;
    Rdozugriff other;
    ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
    QStringList lines;
    // Locked cases use a valid 12 March date, so only the lock refuses those records. Otherwise
    // day 32 makes the line unreadable. Record i gets external number "030" plus i.
    for (int i = 1; i <= c.refused; ++i) {
      lines << QStringLiteral("#%1#030%1#21#%2.03.01-10:00:00#0:01:05#2#3#1#")
                   .arg(i)
                   .arg(c.locked ? "12" : "32");  // no 32nd of March
    }
    // Nine good records follow on extension 22, numbered after the refused ones. Their minute is
    // the record number, zero-padded: with refused = 2, records 3 to 11 start at 11:03 to 11:11.
    for (int i = c.refused + 1; i <= c.refused + 9; ++i) {
      lines << QStringLiteral("#%1#030%1#22#12.03.01-11:%2:00#0:01:05#2#3#1#")
                   .arg(i)
                   .arg(i, 2, 10, QChar('0'));
    }
    if (c.locked) {
      ASSERT_TRUE(other.BeginTrans().ok());
      ASSERT_TRUE(
          other.Execute("INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('x', 1)").ok());
    }
    intake_->TransferStarted();
    for (int i = 0; i < lines.size(); ++i) {
      // The other program lets go while the user reads the error box.
      if (c.locked && i == c.refused) {
        ASSERT_TRUE(other.RollbackTrans().ok());
      }
      const ErrorInfo e = intake_->Store(lines[i] + "\r\n");
      if (!e.ok()) host_.ShowErrorBox(e.description);
    }
    // Incomplete because at least one record was refused.
    EXPECT_FALSE(intake_->TransferComplete());
    const QString end = intake_->EndText(false);
    EXPECT_TRUE(end.startsWith(QString::fromUtf8(c.headline))) << end;
    EXPECT_TRUE(end.endsWith(
        QStringLiteral("Gebührendatensätze: 9 gespeichert, 0 bereits vorhanden, %1 abgewiesen.")
            .arg(c.refused)))
        << end;
    // The nine good records are stored whatever happened to the refused ones.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"9"}));
  }
}

// Every IntakeDbTest runs once on SQLite and once on PostgreSQL. BackendName gives the parameter's
// part of each test name.
INSTANTIATE_TEST_SUITE_P(Backends, IntakeDbTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
