// The criteria dialog's headless side on both databases: the selection list
// of each mode, the selection strings of a run and the deletion of call
// records.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "evaluation_fixture.h"
#include "logic/evaluation.h"
#include "logic/evaluation_run.h"

namespace zolvar::test {
namespace {

// Tests, once per database (SQLite and PostgreSQL), the percent steps of DeletionProgress, the
// selection lists of LoadSelectionRows, the defaults read from call records, the selection strings
// BuildSelection writes into an EvaluationSql and the deletions of DeleteCallRecords. The
// EvaluationRun fixture builds two branches, four extensions and two providers; each test then
// adds calls through Call, whose timestamps rise by one second each. ChosenAtSize writes thousands
// of rows as batched literal inserts, keeps its own copy of the calls and compares the panels of a
// full Evaluation with sums computed from that copy. In both fixtures BuildSelection must run
// before the EvaluationSql it fills is read by Rows, Evaluation or DeleteCallRecords.
TEST(DeletionProgress, RisesByTenEachTenthUpTo100) {
  // Calls Next once per record and collects every value, so a total of n yields n values.
  const auto run = [](qint64 total) {
    DeletionProgress p(total);
    QList<int> values;
    for (qint64 i = 0; i < total; ++i) values << p.Next();
    return values;
  };
  // Worked cases: with 5 records each step adds ten from the first; with 12 the first is 0, the
  // eleventh reaches 100 and the twelfth stays there; with 100 the first ten are 0 and the last is
  // 90.
  EXPECT_EQ(run(5), QList<int>({10, 20, 30, 40, 50}));
  EXPECT_EQ(run(12), QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
  const QList<int> hundred = run(100);
  EXPECT_EQ(hundred.mid(0, 10), QList<int>(10, 0));
  EXPECT_EQ(hundred[10], 10);
  EXPECT_EQ(hundred.back(), 90);
}

// Logs each host call as text in arrival order, so tests can compare the sequence of show, wait
// and close as well as every percent sent.
class RecordingHost : public DeletionHost {
 public:
  void ShowProgress() override { events << "show"; }
  void SetProgress(int percent) override { progress << percent; }
  void CloseProgress() override { events << "close"; }
  // QString::arg prints the float 1.0 as "1", which is why the expected events read "wait 1".
  void Wait(float seconds) override { events << QStringLiteral("wait %1").arg(seconds); }
  QStringList events;
  QList<int> progress;
};

// Each test runs once per backend; SetUp leaves berlin_, aachen_, heinz_ and dotted_ holding the
// keys of the rows it wrote.
class EvaluationRun : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    berlin_ = data_->AddBranch("Berlin", 100);
    aachen_ = data_->AddBranch("Aachen", 200);
    heinz_ = data_->AddExtension("Heinz", "21", berlin_);
    // Links Heinz to Aachen as well, so he has two branch links, one from AddExtension and this
    // one.
    data_->Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
                {aachen_, heinz_});
    // Anna stays out of every extension list below, since no call names her number 22.
    data_->AddExtension("Anna", "22", berlin_);  // no calls
    // An extension with NULL short name and name, known only by number 9999; its key is read back
    // by that number.
    data_->Exec("INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (NULL, NULL, '9999')");
    dotted_ = data_->Rows("SELECT Nr FROM tblNst WHERE Rufnummer = '9999'").value(0).toLongLong();
    data_->Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
                {aachen_, dotted_});
    // Otto's calls reach the external-number list, yet the extension lists expected below leave
    // him out.
    data_->AddExtension("Otto", "23", 0);  // calls, but no branch
    // Two providers under the same short name, Technik with prefix 01033 and Vertrieb with 01070.
    for (const char* name : {"Technik", "Vertrieb"}) {
      data_->Exec("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES (?, ?, ?)",
                  {"P", name, name == QString("Technik") ? "01033" : "01070"});
    }
  }

  // Adds one call; the time is 08:00 on the day plus one more second per call, so the first call
  // is 08:00:01 and no two calls share a time.
  void Call(const QString& intern, const QString& externNr, const QVariant& provider,
            const QString& tag = "x", const QDate& day = QDate(1999, 3, 5)) {
    EvaluationDatabase::Call c;
    c.tag = tag;
    c.intern = intern;
    c.externNr = externNr;
    c.provider = provider;
    c.when = QDateTime(day, QTime(8, 0)).addSecs(++seconds_);
    data_->InsertCall(c);
  }

  // Joins each row's columns with '|' so a whole list compares as a QStringList; a failing load
  // reports the mode and its error text.
  QStringList ListRows(const QString& mode) {
    QList<QStringList> rows;
    const ErrorInfo e = LoadSelectionRows(data_->db, mode, rows);
    EXPECT_TRUE(e.ok()) << mode.toStdString() << ": " << e.description.toStdString();
    QStringList out;
    for (const QStringList& r : rows) out << r.join('|');
    return out;
  }

  QString N(qlonglong nr) { return QString::number(nr); }

  std::unique_ptr<EvaluationDatabase> data_;
  qlonglong berlin_ = 0, aachen_ = 0, heinz_ = 0, dotted_ = 0;
  int seconds_ = 0;
};

TEST_P(EvaluationRun, SelectionListOfEachMode) {
  // With providers and extensions present but no calls, these lists are empty, so they show only
  // what calls use.
  EXPECT_TRUE(ListRows(kModeNebenstelle).isEmpty());  // no call records yet
  EXPECT_TRUE(ListRows(kModeExtern).isEmpty());
  EXPECT_TRUE(ListRows(kModeProvider).isEmpty());

  Call("21", "0301234", "01033");
  Call("21", "0301234", "01070");
  // An external number "abc" with no provider; it does not show up in the external list below.
  Call("9999", "abc", QVariant());
  // Prefix 01099 matches no provider row, and the provider list below leaves it out.
  Call("23", "", "01099");  // a prefix without provider row
  Call("23", "+4930", "01033");
  // A department with NULL name is listed with a single space as its name.
  data_->Exec("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb'), ('E', NULL)");

  // Heinz is linked to both branches: one row naming both, not one per link.
  const QStringList extensions = {N(heinz_) + "|Heinz|21|Berlin, Aachen",
                                  N(dotted_) + "| |.... |Aachen"};
  // Heinz appears once although he has two branch links and two calls; the NULL extension shows a
  // blank and dots, linked only to Aachen.
  EXPECT_EQ(ListRows(kModeNebenstelle), extensions);
  EXPECT_EQ(ListRows(kModeLoeschen), extensions);
  // Branches are ordered by name, Aachen before Berlin, each with its serial number.
  EXPECT_EQ(ListRows(kModeFiliale),
            QStringList({N(aachen_) + "|Aachen|200", N(berlin_) + "|Berlin|100"}));
  QStringList externs = ListRows(kModeExtern);
  std::sort(externs.begin(), externs.end());
  const QString firstRecord = data_->Rows("SELECT MIN(Nr) FROM tblInput").value(0);
  const QString lastRecord = data_->Rows("SELECT MAX(Nr) FROM tblInput").value(0);
  // 0301234 is called twice but listed once, keyed by the first record's number (MIN); +4930 is
  // keyed by the last (MAX); "abc" and the empty number are absent.
  EXPECT_EQ(externs, QStringList({firstRecord + "|0301234", lastRecord + "|+4930"}));
  EXPECT_EQ(ListRows(kModeProvider), QStringList({"01033|Technik", "01070|Vertrieb"}));
  const QStringList departments = ListRows(kModeAbteilung);
  ASSERT_EQ(departments.size(), 2);
  EXPECT_TRUE(departments.contains(QRegularExpression("^\\d+\\|Vertrieb$")));
  EXPECT_TRUE(departments.contains(QRegularExpression("^\\d+\\| $")));  // Null name
  // An unknown mode gives an empty list, not an error, since ListRows also checks ok().
  EXPECT_TRUE(ListRows("INTERN").isEmpty());
}

TEST_P(EvaluationRun, DefaultsComeFromTheRecords) {
  std::optional<QDate> earliest, latest;
  std::optional<qint64> units, seconds;
  ASSERT_TRUE(CallDateRange(data_->db, earliest, latest).ok());
  ASSERT_TRUE(HighestUnits(data_->db, units).ok());
  ASSERT_TRUE(LongestDuration(data_->db, seconds).ok());
  // On an empty tblInput each default stays unset rather than zero.
  EXPECT_FALSE(earliest || latest || units || seconds);

  // The maxima come from different calls: the most units from the first and the longest duration
  // from the second, both at 23:59:59.
  for (const auto& [day, u, s] :
       {std::tuple{QDate(1999, 3, 5), 40000, 61}, std::tuple{QDate(2001, 1, 31), 3, 97390}}) {
    EvaluationDatabase::Call c;
    c.when = QDateTime(day, QTime(23, 59, 59));
    c.units = u;
    c.seconds = s;
    data_->InsertCall(c);
  }
  ASSERT_TRUE(CallDateRange(data_->db, earliest, latest).ok());
  ASSERT_TRUE(HighestUnits(data_->db, units).ok());
  ASSERT_TRUE(LongestDuration(data_->db, seconds).ok());
  EXPECT_EQ(earliest, QDate(1999, 3, 5));
  EXPECT_EQ(latest, QDate(2001, 1, 31));
  EXPECT_EQ(units, 40000);
  EXPECT_EQ(seconds, 97390);
}

// The database server ended the program's connection (as a restart does):
// the next evaluation reads on a new one.
TEST_P(EvaluationRun, TheEvaluationAfterTheServerEndedTheConnectionWorks) {
  Call("21", "0301234", "01033");
  // A second connection ends the other server connections, including data_->db's; an empty string
  // means it succeeded.
  if (GetParam() == Backend::kPostgreSql) {
    Rdozugriff other;
    ASSERT_TRUE(other.OpenDatabase(data_->fresh().dsn, data_->fresh().connect).ok());
    ASSERT_EQ(EndOtherServerConnections(other), "");
  }
  std::optional<QDate> earliest, latest;
  // The read goes through the original data_->db, and success shows the evaluation works after its
  // connection was ended.
  const ErrorInfo e = CallDateRange(data_->db, earliest, latest);
  ASSERT_TRUE(e.ok()) << e.description.toStdString();
  EXPECT_EQ(earliest, QDate(1999, 3, 5));
  EXPECT_EQ(ListRows(kModeNebenstelle).size(), 1);
}

TEST_P(EvaluationRun, SelectionStringsSelectExactlyTheChosenRows) {
  // Eight departments inserted in order; the expected rows take them as numbered 1 to 8.
  for (int i = 1; i <= 8; ++i) {
    data_->Exec("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES (?, ?)",
                {"A", QStringLiteral("Abteilung %1").arg(i)});
  }
  EvaluationSql sql;
  ASSERT_TRUE(BuildSelection(kModeAbteilung, {"3", "7"}, sql).ok());
  // Only the chosen keys 3 and 7 come back, full rows joined with '|'.
  EXPECT_EQ(data_->Rows(sql.SQL_ABTEILUNGEN.sql, sql.SQL_ABTEILUNGEN.values),
            QStringList({"3|A|Abteilung 3", "7|A|Abteilung 7"}));
  // The extensions of a group mode are those linked to the chosen groups.
  data_->Exec(
      "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (3, ?), (7, ?), "
      "(5, ?)",
      {heinz_, dotted_, data_->Rows("SELECT Nr FROM tblNst WHERE Rufnummer = '22'").value(0)});
  // For a department selection SQL_NEBENSTELLEN is a clause appended to a query on tblNst, with
  // its values bound apart.
  EXPECT_EQ(
      data_->Rows("SELECT Rufnummer FROM tblNst" + sql.SQL_NEBENSTELLEN.sql + " ORDER BY Rufnummer",
                  sql.SQL_NEBENSTELLEN.values),
      QStringList({"21", "9999"}));

  Call("21", "0301234", "01033");
  Call("21", "0891", "01070");
  Call("21", "0892", "01019");
  Call("21", "0893", QVariant());
  // For providers SQL_NEBENSTELLEN is a whole query returning prefixes: 01019 and the call without
  // provider are not returned.
  ASSERT_TRUE(BuildSelection(kModeProvider, {"01033", "01070"}, sql).ok());
  EXPECT_EQ(data_->Rows(sql.SQL_NEBENSTELLEN.sql, sql.SQL_NEBENSTELLEN.values),
            QStringList({"01033", "01070"}));
  // A prefix is a value, never SQL.
  ASSERT_TRUE(BuildSelection(kModeProvider, {"01033') OR ('1' = '1"}, sql).ok());
  EXPECT_TRUE(data_->Rows(sql.SQL_NEBENSTELLEN.sql, sql.SQL_NEBENSTELLEN.values).isEmpty());

  ASSERT_TRUE(BuildSelection(kModeNebenstelle, {N(dotted_), N(heinz_)}, sql).ok());
  EXPECT_EQ(
      data_->Rows("SELECT Rufnummer FROM tblNst" + sql.SQL_NEBENSTELLEN.sql + " ORDER BY Rufnummer",
                  sql.SQL_NEBENSTELLEN.values),
      QStringList({"21", "9999"}));

  const QStringList records = data_->Rows("SELECT Nr FROM tblInput ORDER BY Nr");
  // External keys are record numbers, records[1] and records[3], and they select the calls with
  // those numbers, 0891 and 0893.
  ASSERT_TRUE(BuildSelection(kModeExtern, {records[1], records[3]}, sql).ok());
  EXPECT_EQ(
      data_->Rows("SELECT ExternNr FROM tblInput" + sql.SQL_NEBENSTELLEN.sql + " ORDER BY ExternNr",
                  sql.SQL_NEBENSTELLEN.values),
      QStringList({"0891", "0893"}));

  // A branch key that is not a number fails with kErrTypeMismatch.
  EXPECT_EQ(BuildSelection(kModeFiliale, {"1 OR 1=1"}, sql).number, kErrTypeMismatch);
}

TEST_P(EvaluationRun, DeletionRemovesTheMatchingRecordsWithProgress) {
  // Five calls of Heinz on 5 March, one of 9999 that day and one Heinz call tagged "later" on 6
  // March.
  for (int i = 0; i < 5; ++i) Call("21", "0301234", QVariant());
  Call("9999", "0301234", QVariant());
  Call("21", "0301234", QVariant(), "later", QDate(1999, 3, 6));

  EvaluationSql sql;
  // A half-open day, from 5 March 00:00 up to but not including 6 March 00:00.
  sql.SQL_DATUM = {
      " AND (DatumZeit >= ? AND DatumZeit < ?)",
      {QDateTime(QDate(1999, 3, 5), QTime(0, 0)), QDateTime(QDate(1999, 3, 6), QTime(0, 0))}};
  RecordingHost host;
  ErrorInfo error;
  qint64 deleted = 0;
  EXPECT_EQ(DeleteCallRecords(data_->db, {N(heinz_)}, sql, host, error, &deleted),
            DeletionResult::kDeleted);
  EXPECT_TRUE(error.ok()) << error.description.toStdString();
  // Only Heinz's five calls of 5 March match, giving the progress of DeletionProgress(5): 10 to
  // 50.
  EXPECT_EQ(deleted, 5);
  EXPECT_EQ(host.progress, QList<int>({10, 20, 30, 40, 50}));
  EXPECT_EQ(host.events, QStringList({"show", "wait 1", "wait 1", "close"}));
  // Left are the 9999 call and Heinz's later call, in record order.
  EXPECT_EQ(data_->Rows("SELECT InternNr, DatensatzNr FROM tblInput ORDER BY Nr"),
            QStringList({"9999|x", "21|later"}));

  // The call outside the date is kept and found by nothing.
  RecordingHost none;
  // A second run finds nothing: no progress is shown, so the host gets no event at all.
  EXPECT_EQ(DeleteCallRecords(data_->db, {N(heinz_)}, sql, none, error),
            DeletionResult::kNothingFound);
  EXPECT_TRUE(none.events.isEmpty());

  // Without criteria the extension's last call goes, and so does its row.
  EXPECT_EQ(DeleteCallRecords(data_->db, {N(heinz_)}, EvaluationSql(), host, error),
            DeletionResult::kDeleted);
  EXPECT_EQ(ListRows(kModeLoeschen), QStringList({N(dotted_) + "| |.... |Aachen"}));

  // A key that names no extension here fails and fills error.
  EXPECT_EQ(DeleteCallRecords(data_->db, {"12345"}, sql, none, error), DeletionResult::kFailed);
  EXPECT_FALSE(error.ok());
}

TEST_P(EvaluationRun, HundredRecordsEndAtNinety) {
  // The hundred inserts run in one transaction.
  ASSERT_TRUE(data_->db.BeginTrans().ok());
  for (int i = 0; i < 100; ++i) Call("21", "0301234", QVariant());
  ASSERT_TRUE(data_->db.CommitTrans().ok());
  RecordingHost host;
  ErrorInfo error;
  EXPECT_EQ(DeleteCallRecords(data_->db, {N(heinz_)}, EvaluationSql(), host, error),
            DeletionResult::kDeleted);
  // In pieces of a tenth: the bar shows 10 once the first ten are gone.
  EXPECT_EQ(host.progress, QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  EXPECT_EQ(data_->Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"0"}));
}

TEST_P(EvaluationRun, FailureMidDeletionKeepsEveryRecord) {
  // The third of five calls, tagged "boom", is the one the trigger refuses.
  for (const char* tag : {"a", "b", "boom", "c", "d"}) Call("21", "0301234", QVariant(), tag);
  // The same refusal written for each backend: SQLite raises in the trigger, PostgreSQL needs a
  // plpgsql function.
  if (GetParam() == Backend::kSqlite) {
    data_->Exec(
        "CREATE TRIGGER refuseBoom BEFORE DELETE ON tblInput FOR EACH ROW "
        "WHEN OLD.DatensatzNr = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    data_->Exec(
        "CREATE OR REPLACE FUNCTION refuse_boom() RETURNS trigger AS $$ BEGIN "
        "IF OLD.DatensatzNr = 'boom' THEN RAISE EXCEPTION 'refused'; END IF; RETURN OLD; "
        "END $$ LANGUAGE plpgsql");
    data_->Exec(
        "CREATE TRIGGER refuseBoom BEFORE DELETE ON tblInput FOR EACH ROW "
        "EXECUTE FUNCTION refuse_boom()");
  }
  RecordingHost host;
  ErrorInfo error;
  EXPECT_EQ(DeleteCallRecords(data_->db, {N(heinz_)}, EvaluationSql(), host, error),
            DeletionResult::kFailed);
  EXPECT_NE(error.description.indexOf("refused"), -1) << error.description.toStdString();
  EXPECT_EQ(host.events, QStringList({"show", "wait 1", "close"}));
  // Three steps were reported before the refusal ended the run, with one wait between show and
  // close.
  EXPECT_EQ(host.progress, QList<int>({10, 20, 30}));
  // All five records remain, so the records deleted before "boom" were restored too.
  EXPECT_EQ(data_->Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"5"}));
  // The connection is usable afterwards.
  Call("21", "0301234", QVariant());
  EXPECT_EQ(data_->Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"6"}));
}

// A firm's choice: 1,500 of 1,600 extensions, 3,000 of 3,200 external
// numbers, 200 of 220 branches chosen at once, with criteria. Each
// evaluation's figures are the sums over the stored calls it should list,
// computed here from the calls as they were stored.
class ChosenAtSize : public ::testing::TestWithParam<Backend> {
 protected:
  static constexpr int kBranches = 220, kExtensions = 1600, kNumbers = 3200, kCalls = 8000;

  // The test's own copy of each inserted call, from which the expected sums are computed.
  struct StoredCall {
    int extension;  // index of its extension
    int number;     // index of its external number
    QDateTime when;
    int seconds, units, status;
  };

  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    // All the bulk rows go in one transaction, committed at the end of SetUp.
    ASSERT_TRUE(data_->db.BeginTrans().ok());
    // Many rows a statement, written as literals (the test's own numbers and
    // names): binding tens of thousands of values alone would take seconds.
    const auto insert = [this](const QString& head, int rows,
                               const std::function<QString(int)>& tuple) {
      // Writes rows in statements of at most 500 tuples, so 8,000 calls take 16 statements.
      constexpr int kPerStatement = 500;
      for (int first = 0; first < rows; first += kPerStatement) {
        QStringList tuples;
        for (int i = first; i < std::min(rows, first + kPerStatement); ++i) tuples << tuple(i);
        data_->Exec(head + tuples.join(", "));
      }
    };
    insert("INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES ", kBranches,
           [](int i) { return QString("('F', 'Filiale %1', %2)").arg(kBranches - i).arg(i + 1); });
    // Names in the opposite order of the numbers, every tenth without one.
    insert("INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ", kExtensions, [](int i) {
      return QString("('K', %1, '%2')")
          .arg(i % 10 == 0 ? QString("NULL") : QString("'Nst %1'").arg(9999 - i))
          .arg(2000 + i);
    });
    for (const QString& row : data_->Rows("SELECT Nr, Rufnummer FROM tblNst")) {
      // The second column is Rufnummer; minus 2000 it is the index, mapped to the key Nr.
      extensionNr_[row.section('|', 1).toInt() - 2000] = row.section('|', 0, 0).toLongLong();
    }
    for (const QString& row : data_->Rows("SELECT Nr, Seriennummer FROM tblFiliale")) {
      // The serial number minus one is the branch index.
      branchNr_[row.section('|', 1).toInt() - 1] = row.section('|', 0, 0).toLongLong();
    }
    // Extension i belongs to branch i % kBranches, whose tester delivers its calls.
    insert("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES ", kExtensions,
           [this](int i) {
             return QString("(%1, %2)").arg(branchNr_[i % kBranches]).arg(extensionNr_[i]);
           });
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    for (int j = 0; j < kCalls; ++j) {
      // Call j: extension j % 1600, number 7j % 3200, every three hours from 1 January 2000, so
      // the calls span 1,000 days and some fall outside the dates; e.g. j = 1 gives extension 1,
      // number 7, 03:00, 11 s, 1 unit, status 1.
      calls_ << StoredCall{j % kExtensions,
                           (j * 7) % kNumbers,
                           start.addSecs(qint64(j) * 3 * 3600),
                           10 + j % 500,
                           j % 9,
                           j % 4};
    }
    insert(
        "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
        "Dienstmerkmal, SerienNr, PreselectedProvider) VALUES ",
        kCalls, [this](int j) {
          const StoredCall& c = calls_[j];
          // SerienNr is the serial number of the extension's branch; every third call has no
          // preselected provider.
          return QString("('%1', '%2', '%3', '%4', %5, %6, %7, '0', %8, %9)")
              .arg(j)
              .arg(Number(c.number))
              .arg(2000 + c.extension)
              .arg(SqlDateTimeText(c.when))
              .arg(c.seconds)
              .arg(c.units)
              .arg(c.status)
              .arg(c.extension % kBranches + 1)
              .arg(j % 3 == 0 ? QString("NULL") : QString("'01033'"));
        });
    ASSERT_TRUE(data_->db.CommitTrans().ok());

    // The calls from June 2000 to 2001, of every connection type but one.
    boxes_.txtDatumVon = "01.06.2000";
    boxes_.txtDatumBis = "31.12.2001";
    boxes_.chkDatum = true;
    // The third connection type is unchecked; WithinCriteria treats it as status 2.
    boxes_.chkVerbindungsart = {true, true, false, true};
    ReportHeader header;
    // The price text uses a decimal comma, as does the text given to Evaluation and ParseDecimal.
    ASSERT_TRUE(SetKriterien(boxes_, "0,12", data_->db, sql_, header).ok());
  }

  // Prefixes the index padded to six digits, e.g. 7 gives 0301000007, so text order matches index
  // order.
  static QString Number(int i) { return QString("0301%1").arg(i, 6, 10, QLatin1Char('0')); }
  bool WithinCriteria(const StoredCall& c) const {
    // The end is exclusive 1 January 2002, which covers the whole of 31 December 2001.
    return c.when >= QDateTime(QDate(2000, 6, 1), QTime(0, 0)) &&
           c.when < QDateTime(QDate(2002, 1, 1), QTime(0, 0)) && c.status != 2;
  }

  // The panels of the calls `counts` picks among those within the criteria.
  QStringList Expected(const std::function<bool(const StoredCall&)>& counts) const {
    RunningTotals totals;
    qint64 rows = 0;
    for (const StoredCall& c : calls_) {
      if (!WithinCriteria(c) || !counts(c)) continue;
      ++rows;
      totals.units += c.units;
      totals.seconds += c.seconds;
      totals.durationSet = true;
    }
    Decimal price;
    EXPECT_EQ(ParseDecimal("0,12", price), DecimalRead::kOk);
    const StatusPanels p = LoadPanels(rows, totals, price, "DM");
    return {p.Anzahl, p.Gebuehr, p.Einheit, p.Dauer};
  }

  // The window's load and its tree for the chosen keys; the panels.
  QStringList Evaluate(const QString& mode, const QStringList& keys, int nodes) {
    EXPECT_TRUE(BuildSelection(mode, keys, sql_).ok());
    CallList list;
    QStringList errors;
    Evaluation evaluation(
        {data_->db, list, [&](const ErrorInfo& e) { errors << e.description; }, {}}, mode, sql_,
        "0,12", "DM");
    RunningTotals totals;
    evaluation.LoadMode(totals);
    TreeNode root;
    // The tree must hold exactly `nodes` top-level entries, one per chosen key with calls.
    EXPECT_TRUE(evaluation.LoadTvwErgebnis(root));
    EXPECT_EQ(root.children.size(), nodes);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const StatusPanels& p = evaluation.Panels();
    return {p.Anzahl, p.Gebuehr, p.Einheit, p.Dauer};
  }

  std::unique_ptr<EvaluationDatabase> data_;
  QList<StoredCall> calls_;
  QMap<int, qlonglong> extensionNr_, branchNr_;
  CriteriaBoxes boxes_;
  EvaluationSql sql_;
};

TEST_P(ChosenAtSize, EvaluationsFigureTheChosenCalls) {
  QStringList extensions;
  for (int i = 0; i < 1500; ++i) extensions << QString::number(extensionNr_[i]);
  // 8,000 calls over 1,600 extensions give each extension five calls, so all 1,500 chosen have a
  // node.
  EXPECT_EQ(Evaluate(kModeNebenstelle, extensions, 1500),
            Expected([](const StoredCall& c) { return c.extension < 1500; }));

  // The selection list's keys of the first 3,000 numbers.
  QList<QStringList> rows;
  ASSERT_TRUE(LoadSelectionRows(data_->db, kModeExtern, rows).ok());
  // Since 7 and 3,200 share no factor, every number is called once among the first 3,200 calls, so
  // all 3,200 are listed.
  ASSERT_EQ(rows.size(), kNumbers);
  QStringList numbers;
  // Takes the list's first 3,000 rows as the numbers with index below 3,000, which the expected
  // sum assumes.
  for (int i = 0; i < 3000; ++i) numbers << rows[i][0];
  EXPECT_EQ(Evaluate(kModeExtern, numbers, 3000),
            Expected([](const StoredCall& c) { return c.number < 3000; }));

  QStringList branches;
  // Branches by index 0 to 199; extension i belongs to branch i % 220.
  for (int i = 0; i < 200; ++i) branches << QString::number(branchNr_[i]);
  EXPECT_EQ(Evaluate(kModeFiliale, branches, 200),
            Expected([](const StoredCall& c) { return c.extension % kBranches < 200; }));
}

TEST_P(ChosenAtSize, DeletionRemovesExactlyTheChosenCallsWithinTheCriteria) {
  QStringList keys;
  for (int i = 100; i < 1600; ++i) keys << QString::number(extensionNr_[i]);
  QStringList kept;
  for (int j = 0; j < kCalls; ++j) {
    // A call stays if it falls outside the criteria or belongs to one of the first 100 extensions.
    if (!WithinCriteria(calls_[j]) || calls_[j].extension < 100) kept << QString::number(j);
  }
  RecordingHost host;
  ErrorInfo error;
  qint64 deleted = 0;
  EXPECT_EQ(DeleteCallRecords(data_->db, keys, sql_, host, error, &deleted),
            DeletionResult::kDeleted);
  EXPECT_TRUE(error.ok()) << error.description.toStdString();
  EXPECT_EQ(deleted, kCalls - kept.size());
  QStringList left = data_->Rows("SELECT DatensatzNr FROM tblInput");
  std::sort(left.begin(), left.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(left, kept);
  // The bar passed every tenth.
  QList<int> distinct = host.progress;
  // std::unique drops consecutive repeats, leaving each percent once in the order reached.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_EQ(distinct.mid(0, 10), QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  // At most eleven values: the ten tenths plus, possibly, 100.
  EXPECT_LE(distinct.size(), 11);

  // A chosen extension that is gone is named, and nothing is deleted.
  data_->Exec("DELETE FROM tblNst WHERE Nr = ?", {extensionNr_[1500]});
  keys = QStringList{QString::number(extensionNr_[0]), QString::number(extensionNr_[1500]),
                     QString::number(extensionNr_[1])};
  EXPECT_EQ(DeleteCallRecords(data_->db, keys, EvaluationSql(), host, error),
            DeletionResult::kFailed);
  // The run fails before deleting the calls of the valid key listed first, and names the missing
  // extension.
  EXPECT_EQ(error.description,
            QString("Die Nebenstelle %1 gibt es nicht mehr.").arg(extensionNr_[1500]));
  EXPECT_EQ(data_->Rows("SELECT COUNT(*) FROM tblInput"),
            QStringList({QString::number(kept.size())}));
}

// Both fixtures run on each backend, with BackendName naming the instantiated tests.
INSTANTIATE_TEST_SUITE_P(Databases, ChosenAtSize,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

INSTANTIATE_TEST_SUITE_P(Databases, EvaluationRun,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
