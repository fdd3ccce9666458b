// The result window's headless side on both databases: each mode's load
// (blocks in order, rows by date, totals and panels), the criteria in every
// term, the cells of a row, the tree per mode and the loads of node clicks.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "evaluation_fixture.h"
#include "logic/call_record_intake.h"
#include "logic/database_start.h"
#include "logic/evaluation.h"
#include "logic/evaluation_run.h"

namespace zolvar::test {
namespace {

// Builds a CallList in memory, without a database, and checks each column's text, the row tag and
// sorting by value. Three calls: 9999 lasting 161 s (00:02:41) with 3 units, 21 with status 7, and
// 22 lasting 90000 s, which shows as 25:00:00 because the hours keep counting past a day.
TEST(CallList, CellsChargesTagsAndSortingByValue) {
  CallList list;
  Decimal price;
  ASSERT_EQ(ParseDecimal("0,125", price), DecimalRead::kOk);
  list.SetPrice(price);
  // Status 3 is given twice; row 0 expects the first text, so the first text given for a key is
  // the one shown.
  list.SetStatusTexts({{3, "gehend beantwortet"}, {3, "doppelt"}});
  const auto call = [](QString intern, QDateTime when, qint64 seconds, qint64 units,
                       qint64 status) {
    // Every call built here has the same external number 0301; the other values are passed in the
    // order CallValues takes them: intern, extern, time, seconds, units, status.
    return CallValues{intern, "0301", when, seconds, units, status, false};
  };
  list.Append(call("9999", QDateTime(QDate(2001, 1, 2), QTime(9, 5)), 161, 3, 3));
  list.Append(call("21", QDateTime(QDate(2000, 12, 3), QTime(10, 0)), 59, 10, 7));
  list.Append(call("22", QDateTime(QDate(2000, 12, 3), QTime(8, 0)), 90000, 9, 3));
  // The cell shows "...." for 9999, while InternNr below still returns the stored digits.
  EXPECT_EQ(list.Cell(0, kColNebenstelle), "....");
  EXPECT_EQ(list.InternNr(0), "9999");  // the stored number is unchanged
  EXPECT_EQ(list.Cell(0, kColDatum), "02.01.2001");
  EXPECT_EQ(list.Cell(0, kColZeit), "09:05");
  EXPECT_EQ(list.Cell(0, kColDauer), "00:02:41");
  EXPECT_EQ(list.Cell(0, kColGebuehren), "0,38");  // 3 x 0,125 rounded half up
  EXPECT_EQ(list.Cell(0, kColArt), "gehend beantwortet");
  EXPECT_EQ(list.Cell(1, kColArt), "");  // no row in tblStatus
  EXPECT_EQ(list.Cell(2, kColDauer), "25:00:00");
  // The tag joins units and duration with a comma, so 3 units and 00:02:41 give "3,00:02:41";
  // GetEinheit and GetDauer split it back apart.
  EXPECT_EQ(list.Tag(0), "3,00:02:41");
  EXPECT_EQ(GetEinheit(list.Tag(0)), "3");
  EXPECT_EQ(GetDauer(list.Tag(0)), "00:02:41");

  const auto column = [&](int c) {
    QStringList cells;
    for (qsizetype i = 0; i < list.size(); ++i) cells << list.Cell(i, c);
    return cells;
  };
  // As text, "02.01.2001" would come before "03.12.2000". By date, 21 (10:00) and 22 (08:00) share
  // a day and keep the order they were appended in, so 21 stays ahead of 22 although 22's time is
  // earlier.
  list.Sort(kColDatum);  // by date, not by text; equal dates keep their order
  EXPECT_EQ(column(kColNebenstelle), QStringList({"21", "22", "...."}));
  // As text, "10" would sort before "3" and "9".
  list.Sort(kColEinheit);  // 10 after 9
  EXPECT_EQ(column(kColEinheit), QStringList({"3", "9", "10"}));
  // At one fixed price the charges rise with the units, so sorting by charges gives the same order
  // as sorting by units.
  list.Sort(kColGebuehren);
  EXPECT_EQ(column(kColEinheit), QStringList({"3", "9", "10"}));
  list.Sort(kColZeit);
  EXPECT_EQ(column(kColZeit), QStringList({"08:00", "09:05", "10:00"}));
  list.Sort(kColDauer);
  EXPECT_EQ(column(kColDauer), QStringList({"00:00:59", "00:02:41", "25:00:00"}));
  // A sorted list stays sorted for calls appended later.
  list.Append(call("20", QDateTime(QDate(1999, 1, 1), QTime(0, 0)), 0, 0, 0));
  // Resort applies the last sort again, here by duration, so the zero-second call moves to the
  // front; its 0 units cost 0,00.
  list.Resort();
  EXPECT_EQ(column(kColDauer).front(), "00:00:00");
  EXPECT_EQ(list.Cell(0, kColGebuehren), "0,00");
  // The dotted extension comes first, ahead of 20, although 9999 is the largest stored number.
  list.Sort(kColNebenstelle);
  EXPECT_EQ(column(kColNebenstelle), QStringList({"....", "20", "21", "22"}));
}

// LoadPanels takes the call count, the running totals (units, seconds, flag), the price and the
// currency. With no calls the duration panel stays empty. 40000 units × 0,12 give 4.800,00, with a
// dot as thousands separator. 97390 s give 27 h, 3 min and 10 s. SelectionPanels uses the singular
// "Einheit" and shows a zero duration as 00:00:00.
TEST(CallList, PanelTexts) {
  Decimal price;
  ASSERT_EQ(ParseDecimal("0,12", price), DecimalRead::kOk);
  const StatusPanels none = LoadPanels(0, RunningTotals{}, price, "DM");
  EXPECT_EQ(none.Anzahl, "Anzahl der Verbindungen: 0");
  EXPECT_EQ(none.Gebuehr, "Gebühren: 0,00 DM");
  EXPECT_EQ(none.Einheit, "Einheiten: 0");
  EXPECT_EQ(none.Dauer, "Dauer: ");
  const StatusPanels big = LoadPanels(2, RunningTotals{40000, 97390, true}, price, "EUR");
  EXPECT_EQ(big.Gebuehr, "Gebühren: 4.800,00 EUR");
  EXPECT_EQ(big.Einheit, "Einheiten: 40000");
  EXPECT_EQ(big.Dauer, "Dauer: 27:03:10");
  const StatusPanels selected = SelectionPanels(0, 0, 0, price, "DM");
  EXPECT_EQ(selected.Einheit, "Einheit: 0");
  EXPECT_EQ(selected.Dauer, "Dauer: 00:00:00");
}

// Each test gets a new database with these rows. Berlin, with tester 100, links Heinz 21, Anna 22,
// Punkt 9999 and Otto 23. Null 0123 belongs to no branch. Technik holds Heinz and Anna, Vertrieb
// holds Null, and Leer is empty. Project Alpha holds Heinz and Anna; Beta holds Anna only.
class EvaluationResult : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    const qlonglong berlin = data_->AddBranch("Berlin", 100);
    heinz_ = data_->AddExtension("Heinz", "21", berlin);
    anna_ = data_->AddExtension("Anna", "22", berlin);
    dotted_ = data_->AddExtension("Punkt", "9999", berlin);
    zero_ = data_->AddExtension("Null", "0123", 0);
    otto_ = data_->AddExtension("Otto", "23", berlin);
    technik_ =
        Group("tblAbteilung", "Technik", "tblNst2NstAbteilung", "NstAbteilungNr", {heinz_, anna_});
    vertrieb_ = Group("tblAbteilung", "Vertrieb", "tblNst2NstAbteilung", "NstAbteilungNr", {zero_});
    leer_ = Group("tblAbteilung", "Leer", "tblNst2NstAbteilung", "NstAbteilungNr", {});
    p1_ = Group("tblProjekt", "Alpha", "tblNst2NstProjekt", "NstProjektNr", {heinz_, anna_});
    p2_ = Group("tblProjekt", "Beta", "tblNst2NstProjekt", "NstProjektNr", {anna_});
    // Only prefix 01033 gets a provider row; c2's prefix 01070 has none.
    data_->Exec("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')");

    const auto at = [](int month, int day, int hour) {
      return QDateTime(QDate(1999, month, day), QTime(hour, 0));
    };
    // tag, intern, when, seconds, units, status, extern, provider
    Call("c1", "21", at(3, 5, 10), 60, 2, 3, "0301", "01033");
    Call("c2", "22", at(3, 4, 9), 30, 3, 1, "0302", "01070");
    Call("c3", "9999", at(3, 6, 8), 100, 0, 9, "0301", QVariant());
    Call("c4", "0123", at(3, 5, 10), 10, 1, 0, "0303", QVariant());
    Call("c5", "21", at(4, 1, 12), 20, 5, 2, "0302", QVariant());
    Call("c6", "23", at(3, 5, 11), 40, 7, 3, "0304", QVariant());
  }

  // Inserts a group into table, reads its Nr back by Name, so names must be unique within that
  // table, then links each member through column of the link table.
  qlonglong Group(const QString& table, const QString& name, const QString& link,
                  const QString& column, const QList<qlonglong>& members) {
    data_->Exec(QStringLiteral("INSERT INTO %1 (Kuerzel, Name) VALUES ('G', ?)").arg(table),
                {name});
    const qlonglong nr =
        data_->Rows(QStringLiteral("SELECT Nr FROM %1 WHERE Name = ?").arg(table), {name})
            .value(0)
            .toLongLong();
    for (qlonglong m : members) {
      data_->Exec(QStringLiteral("INSERT INTO %1 (%2, NstNr) VALUES (?, ?)").arg(link, column),
                  {nr, m});
    }
    return nr;
  }

  // Fixes the serial at 100, so a FILIALE selection of Berlin sees every call inserted here.
  void Call(const QString& tag, const QString& intern, const QDateTime& when, int seconds,
            qint64 units, int status, const QString& externNr, const QVariant& provider) {
    EvaluationDatabase::Call c;
    c.tag = tag;
    c.intern = intern;
    c.when = when;
    c.seconds = seconds;
    c.units = units;
    c.status = status;
    c.externNr = externNr;
    c.provider = provider;
    c.serial = 100;  // Berlin's tester
    data_->InsertCall(c);
  }

  // The key of the selection list's row for an external number.
  QString ExternKey(const QString& number) {
    // Several calls can share an external number; the smallest Nr among them stands for that
    // number in a selection. For example, 0301 has c1 and c3.
    return data_->Rows("SELECT MIN(Nr) FROM tblInput WHERE ExternNr = ?", {number}).value(0);
  }

  // Builds the criteria and the selection as a run does, then the evaluation.
  void Prepare(const QString& mode, const QList<QVariant>& keys, CriteriaBoxes boxes = {},
               const QString& price = "0,12") {
    mode_ = mode;
    ReportHeader header;
    ASSERT_TRUE(SetKriterien(boxes, price, data_->db, sql_, header).ok());
    QStringList keyTexts;
    for (const QVariant& k : keys) keyTexts << k.toString();
    ASSERT_TRUE(BuildSelection(mode, keyTexts, sql_).ok());
    list_.Clear();
    errors_.clear();
    evaluation_ = std::make_unique<Evaluation>(
        Evaluation::Parts{
            data_->db, list_, [this](const ErrorInfo& e) { errors_ << e.description; }, {}},
        mode, sql_, price, "DM");
  }

  // The load of the window.
  void Load() {
    // These totals stay local; the tests read the results through Panels().
    RunningTotals totals;
    evaluation_->LoadMode(totals);
  }

  QStringList Listed() const {
    QStringList rows;
    for (qsizetype i = 0; i < list_.size(); ++i) {
      QStringList cells;
      for (int c = 0; c < kCallColumnCount; ++c) cells << list_.Cell(i, c);
      // Joins every column of a row with "|", in column order.
      rows << cells.join('|');
    }
    return rows;
  }
  // The rows as their first two cells and date, short.
  QStringList Short() const {
    QStringList rows;
    for (qsizetype i = 0; i < list_.size(); ++i) {
      // left(5) keeps only the day and month, for example 04.03.
      rows << list_.Cell(i, kColNebenstelle) + "/" + list_.Cell(i, kColExtNummer) + "/" +
                  list_.Cell(i, kColDatum).left(5);
    }
    return rows;
  }
  QStringList Panels() const {
    const StatusPanels& p = evaluation_->Panels();
    return {p.Anzahl, p.Gebuehr, p.Einheit, p.Dauer};
  }

  // Built again in every SetUp. The subclasses fill only some of the Nrs below, and in GroupRuns
  // zero_ is extension 24, not 0123.
  std::unique_ptr<EvaluationDatabase> data_;
  qlonglong heinz_ = 0, anna_ = 0, dotted_ = 0, zero_ = 0, otto_ = 0;
  qlonglong technik_ = 0, vertrieb_ = 0, leer_ = 0, p1_ = 0, p2_ = 0;
  QString mode_;
  EvaluationSql sql_;
  CallList list_;
  QStringList errors_;
  std::unique_ptr<Evaluation> evaluation_;
};

// The keys are chosen as Heinz, Anna, Punkt, Null but listed by name. Units 3+2+5+1+0 = 11, and 11
// × 0,12 = 1,32 DM. Seconds 30+60+20+10+100 = 220 = 00:03:40. Status 9 has no text, so the last
// cell is empty. Otto's c6 is not selected.
TEST_P(EvaluationResult, ExtensionsBlockByBlockWithCellsAndTotals) {
  Prepare("NEBENSTELLE", {heinz_, anna_, dotted_, zero_});
  Load();
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
  // Anna, Heinz, Null, Punkt: the tree's order.
  EXPECT_EQ(Listed(), QStringList({
                          "22|0302|04.03.1999|09:00|00:00:30|3|0,36|kommend beantwortet",
                          "21|0301|05.03.1999|10:00|00:01:00|2|0,24|gehend beantwortet",
                          "21|0302|01.04.1999|12:00|00:00:20|5|0,60|gehend unbeantwortet",
                          "0123|0303|05.03.1999|10:00|00:00:10|1|0,12|kommend unbeantwortet",
                          "....|0301|06.03.1999|08:00|00:01:40|0|0,00|",
                      }))
      << Listed().join("\n").toStdString();
  EXPECT_EQ(Panels(), QStringList({"Anzahl der Verbindungen: 5", "Gebühren: 1,32 DM",
                                   "Einheiten: 11", "Dauer: 00:03:40"}));
}

// With March and a minimum charge of 0,12, c3 (0,00) and c5 (April) drop out, leaving Anna's and
// Heinz's March calls. A minimum of 1.000,00 matches nothing: the list is empty, the duration
// panel stays blank and no error is reported.
TEST_P(EvaluationResult, CriteriaApplyToEveryTermAndTheEmptyOutcome) {
  CriteriaBoxes march;
  march.txtDatumVon = "01.03.1999";
  march.txtDatumBis = "31.03.1999";
  march.chkDatum = true;
  march.txtGebuehrenMin = "0,12";  // at least one unit
  Prepare("NEBENSTELLE", {heinz_, anna_, dotted_}, march);
  Load();
  EXPECT_EQ(Short(), QStringList({"22/0302/04.03", "21/0301/05.03"}));

  CriteriaBoxes none;
  none.txtGebuehrenMin = "1.000,00";
  Prepare("NEBENSTELLE", {heinz_, anna_}, none);
  Load();
  EXPECT_TRUE(list_.empty());
  EXPECT_EQ(Panels(), QStringList({"Anzahl der Verbindungen: 0", "Gebühren: 0,00 DM",
                                   "Einheiten: 0", "Dauer: "}));
  EXPECT_TRUE(errors_.isEmpty());
}

// Departments come by name (Technik before Vertrieb), and the empty Leer adds nothing; the units
// are 3+2+5+1 = 11.
TEST_P(EvaluationResult, GroupsByNameExtensionsByNameEachByDate) {
  // Technik: Anna (22), Heinz (21); Vertrieb: Null (0123).
  Prepare("ABTEILUNG", {vertrieb_, technik_, leer_});
  Load();
  EXPECT_EQ(Short(),
            QStringList({"22/0302/04.03", "21/0301/05.03", "21/0302/01.04", "0123/0303/05.03"}));
  EXPECT_EQ(Panels()[2], "Einheiten: 11");

  // An extension in two chosen projects is listed and counted twice.
  Prepare("PROJEKT", {p1_, p2_});
  Load();
  EXPECT_EQ(Short(),
            QStringList({"22/0302/04.03", "21/0301/05.03", "21/0302/01.04", "22/0302/04.03"}));
  EXPECT_EQ(Panels()[0], "Anzahl der Verbindungen: 4");
  EXPECT_EQ(Panels()[2], "Einheiten: 13");

  // Berlin lists its four extensions by name, Anna, Heinz, Otto and Punkt; 0123 is not linked, so
  // c4 is missing.
  Prepare("FILIALE", {data_->Rows("SELECT Nr FROM tblFiliale").value(0)});
  Load();
  EXPECT_EQ(Short(), QStringList({"22/0302/04.03", "21/0301/05.03", "21/0302/01.04",
                                  "23/0304/05.03", "..../0301/06.03"}));
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

TEST_P(EvaluationResult, ExternalNumbersAndProvidersBlockByBlock) {
  Prepare("EXTERN", {ExternKey("0302"), ExternKey("0301")});
  Load();
  // Number by number, whatever order they were chosen in.
  EXPECT_EQ(Short(),
            QStringList({"21/0301/05.03", "..../0301/06.03", "22/0302/04.03", "21/0302/01.04"}));

  // A prefix without a provider row is listed all the same.
  Prepare("PROVIDER", {"01070", "01033"});
  Load();
  EXPECT_EQ(Short(), QStringList({"21/0301/05.03", "22/0302/04.03"}));
  EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The list runs block by block in the order of the tree's nodes, each block
// by date and time; so does the report, which prints the list. The tree
// lists 0301000023 before 0301000228, and so must the list, though
// 0301000228 was called first; Anna before Heinz, though Heinz called first.
TEST_P(EvaluationResult, TheListFollowsTheTreeBlockByBlock) {
  // Four February calls on two new external numbers. x4 of extension 21 is earlier than x1, and
  // 0301000228 is called before 0301000023.
  const auto at = [](int day, int hour) { return QDateTime(QDate(1999, 2, day), QTime(hour, 0)); };
  // The name is set to NULL afterwards; such an extension leads the tree, as the 24 in the
  // expected nodes shows.
  const qlonglong nameless = data_->AddExtension(QString(), "24", 0);
  data_->Exec("UPDATE tblNst SET Name = NULL WHERE Nr = ?", {nameless});
  Call("x1", "21", at(1, 8), 10, 1, 3, "0301000228", QVariant());
  Call("x2", "24", at(1, 9), 10, 1, 3, "0301000023", QVariant());
  Call("x3", "22", at(2, 8), 10, 1, 3, "0301000023", QVariant());
  Call("x4", "21", at(1, 7), 10, 1, 3, "0301000023", QVariant());

  struct Case {
    QString mode;
    QList<QVariant> keys;
    QStringList nodes;                        // the tree's node keys less " ID"
    std::function<QString(qsizetype)> block;  // the node a listed call belongs to
  };
  // One key per distinct external number: 0301, 0302, 0303, 0304 and the two new ones, six in all.
  QList<QVariant> numbers;
  for (const QString& n : data_->Rows("SELECT DISTINCT ExternNr FROM tblInput"))
    numbers << ExternKey(n);
  const QList<Case> cases = {
      {"NEBENSTELLE",
       {heinz_, otto_, nameless, anna_, zero_, dotted_},
       {"24", "22", "21", "0123", "23", "9999"},
       [this](qsizetype i) { return list_.InternNr(i); }},
      {"EXTERN",
       numbers,
       {"0301", "0301000023", "0301000228", "0302", "0303", "0304"},
       [this](qsizetype i) { return list_.ExternNr(i); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString());
    Prepare(c.mode, c.keys);
    TreeNode root;
    // Every top-level key ends in " ID"; chopped(3) removes it, so the keys can be compared with
    // the numbers.
    ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
    QStringList nodes;
    for (const TreeNode& n : root.children) nodes << n.key.chopped(3);
    EXPECT_EQ(nodes, c.nodes) << nodes.join(" ").toStdString();
    Load();
    QStringList blocks;
    // A block starts whenever the node name changes. Inside a block, each row must not be dated
    // before the one above it. Because the blocks must equal the nodes, no node may come back in a
    // second run of rows.
    for (qsizetype i = 0; i < list_.size(); ++i) {
      if (blocks.isEmpty() || blocks.back() != c.block(i)) {
        blocks << c.block(i);
      } else {
        EXPECT_LE(list_.Row(i - 1).when, list_.Row(i).when) << i;
      }
    }
    EXPECT_EQ(blocks, c.nodes) << blocks.join(" ").toStdString();
    // Six calls from SetUp plus four here; every one is listed in both modes.
    EXPECT_EQ(list_.size(), 10);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
  }
}

// Each call has 20000 units, so the sum of 40000 is past the 16-bit range. 50000 + 47390 s = 97390
// s, which reads 27:03:10, past a day.
TEST_P(EvaluationResult, TotalsPastSixteenBitsAndPastADay) {
  const qlonglong big = data_->AddExtension("Gross", "30", 0);
  Call("b1", "30", QDateTime(QDate(2000, 1, 1), QTime(1, 0)), 50000, 20000, 3, "1", QVariant());
  Call("b2", "30", QDateTime(QDate(2000, 1, 2), QTime(1, 0)), 47390, 20000, 3, "1", QVariant());
  Prepare("NEBENSTELLE", {big});
  Load();
  EXPECT_EQ(Panels(), QStringList({"Anzahl der Verbindungen: 2", "Gebühren: 4.800,00 DM",
                                   "Einheiten: 40000", "Dauer: 27:03:10"}));
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_P(EvaluationResult, TreePerMode) {
  // Each node becomes key|text|image|tag, with its children indented by two spaces.
  const auto nodes = [](const TreeNode& root) {
    QStringList out;
    for (const TreeNode& n : root.children) {
      out << n.key + "|" + n.text + "|" + n.image + "|" + n.tag;
      for (const TreeNode& c : n.children) {
        out << "  " + c.key + "|" + c.text + "|" + c.image + "|" + c.tag;
      }
    }
    return out;
  };
  TreeNode root;
  Prepare("NEBENSTELLE", {dotted_, zero_});
  ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
  // An extension node's text is the name, two spaces and the shown number, so Punkt shows "....".
  // Its key is the stored number plus " ID".
  EXPECT_EQ(nodes(root), QStringList({"0123 ID|Null  0123|telefon|tblNst",
                                      "9999 ID|Punkt  ....|telefon|tblNst"}));

  root = {};
  Prepare("ABTEILUNG", {technik_, leer_});
  ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
  const QString t = QString::number(technik_);
  // Groups come by name, and the empty Leer has no children. A child's key quotes the extension Nr
  // and then the group Nr, and its text is "name, number".
  EXPECT_EQ(
      nodes(root),
      QStringList({QString::number(leer_) + " ID|Leer|closed|tblAbteilung",
                   t + " ID|Technik|closed|tblAbteilung",
                   QString("  '%1','%2'|Anna, 22|telefon|tblAbteilungNst").arg(anna_).arg(t),
                   QString("  '%1','%2'|Heinz, 21|telefon|tblAbteilungNst").arg(heinz_).arg(t)}));

  root = {};
  Prepare("EXTERN", {ExternKey("0303")});
  ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
  EXPECT_EQ(nodes(root), QStringList({"0303 ID|0303|telefon|tblNst"}));

  root = {};
  Prepare("PROVIDER", {"01033", "01070"});
  ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
  // Only 01033, which has a provider row, gets a node, named Telekom from that row; 01070 gets
  // none, although its calls are listed in PROVIDER mode.
  EXPECT_EQ(nodes(root), QStringList({"01033 ID|Telekom|telefon|tblNst"}));

  EXPECT_EQ(ModeTextsFor("FILIALE")->RootTag, "Filiale");
  EXPECT_EQ(ModeTextsFor("EXTERN")->AuswertungsArt, "Externe Nummer");
  // An unknown mode yields no texts.
  EXPECT_FALSE(ModeTextsFor("LOESCHEN"));
}

// Each case loads a mode, clicks one node by tag and key, and expects the list to hold exactly
// that node's calls and the count panel to match. The tag "Projekte" with an empty key is a root
// click and lists the whole load.
TEST_P(EvaluationResult, NodeClicks) {
  struct Case {
    const char* what;
    QString mode;
    QList<QVariant> keys;
    QString tag;
    QString key;
    QStringList rows;
  };
  const QString t = QString::number(technik_);
  const QList<Case> cases = {
      {"the stored number, leading zero and all",
       "NEBENSTELLE",
       {zero_, heinz_},
       "tblNst",
       "0123 ID",
       {"0123/0303/05.03"}},
      {"the dotted extension", "NEBENSTELLE", {dotted_}, "tblNst", "9999 ID", {"..../0301/06.03"}},
      {"an extension under a department",
       "ABTEILUNG",
       {technik_},
       "tblAbteilungNst",
       QString("'%1','%2'").arg(anna_).arg(t),
       {"22/0302/04.03"}},
      {"a department",
       "ABTEILUNG",
       {technik_, vertrieb_},
       "tblAbteilung",
       t + " ID",
       {"22/0302/04.03", "21/0301/05.03", "21/0302/01.04"}},
      {"an external number",
       "EXTERN",
       {ExternKey("0301"), ExternKey("0302")},
       "tblNst",
       "0302 ID",
       {"22/0302/04.03", "21/0302/01.04"}},
      {"a provider", "PROVIDER", {"01033", "01070"}, "tblNst", "01033 ID", {"21/0301/05.03"}},
      {"the root of projects", "PROJEKT", {p2_}, "Projekte", "", {"22/0302/04.03"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(c.mode, c.keys);
    Load();
    evaluation_->NodeClick(c.tag, c.key);
    EXPECT_EQ(Short(), c.rows);
    EXPECT_EQ(Panels()[0], QString("Anzahl der Verbindungen: %1").arg(c.rows.size()));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
  }

  // The root gives the totals of the load again.
  Prepare("NEBENSTELLE", {heinz_, anna_, dotted_, zero_});
  Load();
  const QStringList loaded = Panels();
  evaluation_->NodeClick("tblNst", "21 ID");
  EXPECT_EQ(Panels()[2], "Einheiten: 7");
  evaluation_->NodeClick("Nebenstelle", "");
  EXPECT_EQ(Panels(), loaded);

  // A department without extensions empties the list and keeps the panels;
  // one left without a duration reads 00:00:00.
  Prepare("ABTEILUNG", {technik_, leer_});
  Load();
  evaluation_->NodeClick("tblAbteilung", QString::number(leer_) + " ID");
  EXPECT_TRUE(list_.empty());
  EXPECT_EQ(Panels()[0], "Anzahl der Verbindungen: 3");
  CriteriaBoxes none;
  none.txtGebuehrenMin = "1.000,00";
  // Nothing is loaded, so the duration panel is blank; after the click it reads 00:00:00.
  Prepare("ABTEILUNG", {technik_, leer_}, none);
  Load();
  EXPECT_EQ(Panels()[3], "Dauer: ");
  evaluation_->NodeClick("tblAbteilung", QString::number(leer_) + " ID");
  EXPECT_EQ(Panels(), QStringList({"Anzahl der Verbindungen: 0", "Gebühren: 0,00 DM",
                                   "Einheiten: 0", "Dauer: 00:00:00"}));
}

TEST_P(EvaluationResult, SelectionsWithoutExtensionsListNothingWithoutError) {
  // 999999 is no extension Nr, so the load lists nothing and reports no error.
  Prepare("NEBENSTELLE", {999999});
  Load();
  EXPECT_TRUE(list_.empty());
  EXPECT_TRUE(errors_.isEmpty());
  EXPECT_EQ(Panels()[0], "Anzahl der Verbindungen: 0");
  // An unknown Nr gives "0". A group key's first quoted field is read as the extension Nr, and the
  // stored number 9999 is returned, not the dots.
  EXPECT_EQ(evaluation_->Get_NstNummer(999999), "0");
  EXPECT_EQ(evaluation_->Get_NstNummer(zero_), "0123");
  EXPECT_EQ(evaluation_->GetKeyNstNummer(QString("'%1','5'").arg(dotted_)), "9999");
}

// The bad query is reported once through the callback. A following LoadNebenstelle still appends
// Anna's call, so one failing load does not stop the next.
TEST_P(EvaluationResult, AFailingLoadIsShownAndTheNextGoesOn) {
  Prepare("NEBENSTELLE", {heinz_});
  RunningTotals totals;
  evaluation_->LoadGespraeche({"SELECT nothing FROM nowhere", {}}, totals);
  EXPECT_EQ(errors_.size(), 1);
  evaluation_->LoadNebenstelle("22", totals);
  EXPECT_EQ(Short(), QStringList({"22/0302/04.03"}));
}

// Branches entered in another order than their names', testers sharing
// extension numbers, an extension in two departments, calls inside and
// outside the criteria' dates. A group run lists what one load per group
// and extension listed (a branch: the calls its tester delivered), block by
// block in the order of the tree's nodes, each block by date.
class GroupRuns : public EvaluationResult {
 protected:
  // München (300) is entered before Berlin (100) and Hamburg (200), but the tree sorts branches by
  // name. Extension 24 has a NULL name and is linked to München only.
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    const qlonglong muenchen = data_->AddBranch("München", 300);
    const qlonglong berlin = data_->AddBranch("Berlin", 100);
    const qlonglong hamburg = data_->AddBranch("Hamburg", 200);
    heinz_ = data_->AddExtension("Heinz", "21", berlin);
    anna_ = data_->AddExtension("Anna", "22", berlin);
    otto_ = data_->AddExtension("Otto", "23", hamburg);
    // Heinz and Anna are also linked to München and Hamburg, so the same numbers sit under three
    // branches; a branch then counts only the calls of its own tester.
    for (qlonglong branch : {muenchen, hamburg}) {
      for (qlonglong x : {heinz_, anna_}) {
        data_->Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
                    {branch, x});
      }
    }
    zero_ = data_->AddExtension("", "24", muenchen);
    data_->Exec("UPDATE tblNst SET Name = NULL WHERE Nr = ?", {zero_});  // comes first
    Group("tblAbteilung", "Technik", "tblNst2NstAbteilung", "NstAbteilungNr", {heinz_, anna_});
    Group("tblAbteilung", "Einkauf", "tblNst2NstAbteilung", "NstAbteilungNr", {anna_, otto_});
    Group("tblAbteilung", "Leer", "tblNst2NstAbteilung", "NstAbteilungNr", {});
    // Many extensions without calls: a click on one other group lists the
    // calls of few numbers (looked up one by one), a run those of many.
    ASSERT_TRUE(data_->db.BeginTrans().ok());
    const qlonglong zentrale = data_->AddBranch("Zentrale", 500);
    QList<qlonglong> quiet;
    for (int i = 0; i < 40; ++i)
      quiet << data_->AddExtension("Ruhig", QString::number(600 + i), zentrale);
    Group("tblAbteilung", "Zentrale", "tblNst2NstAbteilung", "NstAbteilungNr", quiet);
    ASSERT_TRUE(data_->db.CommitTrans().ok());

    // Each tester's calls of each extension; the external number tells the
    // tester.
    ASSERT_TRUE(data_->db.BeginTrans().ok());
    int n = 0;
    // 3 testers × 4 extensions, less 23 at serial 300, make 11 pairs × 3 = 33 calls. The external
    // number joins 0, the serial and i, for example 02001 for serial 200 and i = 1.
    for (int serial : {100, 200, 300}) {
      for (const QString intern : {"21", "22", "23", "24"}) {
        if (intern == "23" && serial == 300) continue;
        for (int i = 0; i < 3; ++i) {
          EvaluationDatabase::Call c;
          c.tag = QString::number(++n);
          c.intern = intern;
          c.serial = serial;
          c.externNr = QString("0%1%2").arg(serial).arg(i);
          // Out of order across the extensions; the last one in 2000.
          c.when = QDateTime(QDate(i == 2 ? 2000 : 1999, 1 + (n * 7) % 12, 1 + n % 27),
                             QTime(n % 24, 0));
          c.units = n % 5;
          c.seconds = 10 * n;
          data_->InsertCall(c);
        }
      }
    }
    ASSERT_TRUE(data_->db.CommitTrans().ok());
  }

  // The tree's order of groups and extensions, and for each extension of it
  // its calls as one load per extension listed them.
  QStringList Expected(const TreeNode& root, QStringList* groups = nullptr) {
    QStringList rows;
    for (const TreeNode& g : root.children) {
      if (groups) *groups << g.text;
      for (const TreeNode& x : g.children) {
        const QString number = evaluation_->GetKeyNstNummer(x.key);
        QString sql =
            "SELECT InternNr, ExternNr, DatumZeit FROM tblInput WHERE InternNr = ? "
            "AND DatumZeit < ?";
        QVariantList values{number, QDateTime(QDate(2000, 1, 1), QTime(0, 0))};
        if (mode_ == "FILIALE") {
          sql += " AND SerienNr = (SELECT Seriennummer FROM tblFiliale WHERE Nr = ?)";
          values << LeadingNumber(g.key);
        }
        ResultSet rs;
        // Ordering only by DatumZeit makes each extension's block follow date order, like the
        // list.
        EXPECT_TRUE(data_->db.OpenQuery(sql + " ORDER BY DatumZeit", values, rs).ok());
        for (; !rs.AtEnd(); (void)rs.MoveNext()) {
          rows << rs.Value(0).toString() + "/" + rs.Value(1).toString() + "/" +
                      DateTimeFromColumn(rs.Value(2)).toString("dd.MM.yyyy hh");
        }
      }
    }
    return rows;
  }
  // Hides the base Listed with a format that matches Expected: intern/extern/date and hour.
  QStringList Listed() const {
    QStringList rows;
    for (qsizetype i = 0; i < list_.size(); ++i) {
      rows << list_.InternNr(i) + "/" + list_.ExternNr(i) + "/" + list_.Cell(i, kColDatum) + " " +
                  list_.Cell(i, kColZeit).left(2);
    }
    return rows;
  }
  static CriteriaBoxes Nineteen99() {
    CriteriaBoxes boxes;
    boxes.txtDatumVon = "01.01.1999";
    boxes.txtDatumBis = "31.12.1999";
    boxes.chkDatum = true;
    return boxes;
  }
};

// Runs both group modes with every group selected. Expected is built from the tree before the
// load, so the load must repeat, block by block, what separate queries per extension return.
TEST_P(GroupRuns, ListTheCallsOfALoadPerGroupAndExtensionInTheTreesOrder) {
  struct Case {
    QString mode;
    QString table;
    QString rootTag;
    QStringList groups;
  };
  const QList<Case> cases = {
      {"FILIALE", "tblFiliale", "Filiale", {"Berlin", "Hamburg", "München", "Zentrale"}},
      {"ABTEILUNG", "tblAbteilung", "Abteilungen", {"Einkauf", "Leer", "Technik", "Zentrale"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString());
    const QStringList all = data_->Rows("SELECT Nr FROM " + c.table + " ORDER BY Nr");
    // all holds the Nrs as text; the iterator range converts them into the list of keys.
    Prepare(c.mode, {all.begin(), all.end()}, Nineteen99());
    TreeNode root;
    ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
    QStringList groups;
    const QStringList expected = Expected(root, &groups);
    EXPECT_EQ(groups, c.groups);
    ASSERT_FALSE(root.children.isEmpty());
    Load();
    EXPECT_EQ(Listed(), expected);
    // The units are summed from the listed rows, so the units panel is checked against the list
    // itself.
    qint64 units = 0;
    for (qsizetype i = 0; i < list_.size(); ++i) units += list_.Row(i).units;
    const QStringList loaded = Panels();
    EXPECT_EQ(loaded[0], QString("Anzahl der Verbindungen: %1").arg(expected.size()));
    EXPECT_EQ(loaded[2], QString("Einheiten: %1").arg(units));

    // The root gives it again; a group its own block.
    evaluation_->NodeClick(c.rootTag, "");
    EXPECT_EQ(Listed(), expected);
    EXPECT_EQ(Panels(), loaded);
    // Each group is wrapped in a root of its own, so Expected gives just that group's block for
    // comparison with its click.
    for (const TreeNode& g : root.children) {
      TreeNode one;
      one.children << g;
      evaluation_->NodeClick(g.tag, g.key);
      EXPECT_EQ(Listed(), Expected(one)) << g.text.toStdString();
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
  }
  // The branch entered first; its extension without a name comes first.
  Prepare("FILIALE", {data_->Rows("SELECT MIN(Nr) FROM tblFiliale").value(0)});
  TreeNode root;
  ASSERT_TRUE(evaluation_->LoadTvwErgebnis(root));
  EXPECT_EQ(root.children.front().text, "München");
  EXPECT_EQ(root.children.front().children.front().text, ", 24");  // no name comes first
}

// What the progress box saw.
class FakeHost : public LoadHost {
 public:
  // Each NowMs call adds step to now_ and returns the new value; a step of 0 keeps the clock at 0.
  qint64 step = 0;  // the clock advances by this at every reading
  QStringList seen;
  std::function<void()> duringRepaint;

  qint64 NowMs() override { return now_ += step; }
  void ShowProgress() override { seen << "show"; }
  void SetProgress(int percent) override { seen << QString::number(percent); }
  void CloseProgress() override { seen << "close"; }
  void Repaint() override {
    seen << "repaint";
    if (duringRepaint) duringRepaint();
  }

 private:
  qint64 now_ = 0;
};

// 300 calls of 22 from tester 100, ten minutes apart from 01.06.1999 00:00; the last one, 299 ×
// 600 s later, falls on 03.06.1999 at 01:50.
TEST_P(GroupRuns, ALongLoadShowsItsProgressAndTakesNoClickMeanwhile) {
  ASSERT_TRUE(data_->db.BeginTrans().ok());
  for (int i = 0; i < 300; ++i) {
    EvaluationDatabase::Call c;
    c.tag = QString("p%1").arg(i);
    c.intern = "22";
    c.serial = 100;
    c.externNr = QString("0301%1").arg(i);
    c.when = QDateTime(QDate(1999, 6, 1), QTime(0, 0)).addSecs(600 * i);
    data_->InsertCall(c);
  }
  ASSERT_TRUE(data_->db.CommitTrans().ok());
  const QVariant berlin = data_->Rows("SELECT Nr FROM tblFiliale WHERE Name = 'Berlin'").value(0);
  struct Case {
    const char* what;
    qint64 step;
    bool shown;
  };
  // The first days of June: those 300 calls only.
  CriteriaBoxes june;
  june.txtDatumVon = "01.06.1999";
  june.txtDatumBis = "03.06.1999";
  june.chkDatum = true;
  // With step 0 the host sees nothing. With step 300 every clock reading moves 300 ms forward, so
  // the progress box is expected.
  for (const Case& c : {Case{"short", 0, false}, Case{"long", 300, true}}) {
    SCOPED_TRACE(c.what);
    Prepare("FILIALE", {berlin}, june);
    FakeHost host;
    host.step = c.step;
    // Replaces the evaluation from Prepare with one that has the host, keeping the criteria and
    // selection Prepare built.
    evaluation_ = std::make_unique<Evaluation>(
        Evaluation::Parts{
            data_->db, list_, [this](const ErrorInfo& e) { errors_ << e.description; }, {}, &host},
        mode_, sql_, "0,12", "DM");
    // A click on the root or on a group handled while the load runs.
    int clicks = 0;
    // Only the first repaint clicks. A click on the root, a click on Berlin and a second LoadMode
    // during the load must leave it running; afterwards the list still holds exactly 300 rows.
    host.duringRepaint = [&] {
      if (clicks++ > 0) return;
      RunningTotals other;
      evaluation_->NodeClick("Filiale", "");
      evaluation_->NodeClick("tblFiliale", berlin.toString() + " ID");
      evaluation_->LoadMode(other);
      EXPECT_TRUE(evaluation_->Loading());
    };
    Load();
    EXPECT_FALSE(evaluation_->Loading());
    EXPECT_EQ(list_.size(), 300);
    EXPECT_EQ(Panels()[0], "Anzahl der Verbindungen: 300");
    if (!c.shown) {
      EXPECT_TRUE(host.seen.isEmpty()) << host.seen.join(' ').toStdString();
      continue;
    }
    // Shown once and closed at the end; the bar rises with the dates of the
    // calls read to the last one; the windows repainted meanwhile.
    ASSERT_GE(host.seen.size(), 3);
    EXPECT_EQ(host.seen.front(), "show");
    EXPECT_EQ(host.seen.back(), "close");
    EXPECT_EQ(host.seen.count("show"), 1);
    EXPECT_EQ(host.seen.count("close"), 1);
    EXPECT_GT(clicks, 0);
    QList<int> bar;
    for (const QString& s : host.seen) {
      // Entries starting with a digit are SetProgress percentages; "show", "close" and "repaint"
      // are not.
      if (s.front().isDigit()) bar << s.toInt();
    }
    ASSERT_GE(bar.size(), 2) << host.seen.join(' ').toStdString();
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_LT(bar.front(), 100);
    EXPECT_EQ(bar.back(), 100);

    // A node click likewise.
    host.seen.clear();
    evaluation_->NodeClick("tblFiliale", berlin.toString() + " ID");
    EXPECT_EQ(list_.size(), 300);
    EXPECT_EQ(host.seen.count("show"), 1);
    EXPECT_EQ(host.seen.back(), "close");
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();

    // A load that fails while the box is up: the box goes before the error
    // box comes (which must take the user's click).
    host.seen.clear();
    host.step = 1000;
    // The repaint drops tblInput, so the next read fails while the box is up; the host records
    // "error" through the error callback.
    host.duringRepaint = [&] { data_->Exec("DROP TABLE tblInput"); };
    evaluation_ = std::make_unique<Evaluation>(
        Evaluation::Parts{
            data_->db, list_, [&](const ErrorInfo&) { host.seen << "error"; }, {}, &host},
        mode_, sql_, "0,12", "DM");
    evaluation_->NodeClick("tblFiliale", berlin.toString() + " ID");
    EXPECT_EQ(host.seen, QStringList({"show", "repaint", "close", "error"}));
  }
}

// Three testers whose records use the same extension numbers, as testers in
// different branches do, stored by the intake: 4711 read out locally, 4712
// through a modem as the branch "Berlin", 4800 locally. A branch counts the
// calls its tester delivered; extensions and departments count every call.
class BranchFigures : public EvaluationResult {
 protected:
  // Totals per record group; += adds calls, units and seconds field by field.
  struct Figures {
    qint64 calls = 0;
    qint64 units = 0;
    qint64 seconds = 0;
    Figures& operator+=(const Figures& o) {
      calls += o.calls;
      units += o.units;
      seconds += o.seconds;
      return *this;
    }
  };

  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    data_ = std::make_unique<EvaluationDatabase>(GetParam());
    // Berlin has serial 0 and a password. The remote tester 4712, whose RemotePassword matches, is
    // expected to end up as Berlin.
    data_->Exec(
        "INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES ('Berlin', 0, 'pelro')");
    Global g;
    g.RemotePassword = "pelro";
    CallRecordIntake intake(data_->db, g);
    const struct {
      qint32 serial;
      bool remote;
      int records;
    } testers[] = {{4711, false, 9}, {4712, true, 7}, {4800, false, 5}};
    for (const auto& t : testers) {
      g.TesterSerial = t.serial;
      g.RemoteSession = t.remote;
      intake.SerialNumber(t.serial);
      intake.TransferStarted();
      for (int i = 0; i < t.records; ++i) {
        const QString intern = QStringList{"21", "22", "23"}[i % 3];
        // For tester 4711 and i = 0: units (0 + 4711) % 9 = 4 and seconds 20 + 0 + 4711 % 13 = 25.
        const Figures call{1, (i * 5 + t.serial) % 9, 20 + 37 * i + t.serial % 13};
        // For that record the line reads "#1#03014711#21#01.03.01-11:00:00#0:00:25#4#0#1#"; the
        // seconds are split into two-digit minutes and seconds.
        const QString line =
            QStringLiteral("#%1#0301%2#%3#0%4.03.01-1%5:00:00#0:%6:%7#%8#%9#1#\r\n")
                .arg(i + 1)
                .arg(t.serial)
                .arg(intern)
                .arg(i + 1)
                .arg(t.serial % 10)
                .arg(call.seconds / 60, 2, 10, QLatin1Char('0'))
                .arg(call.seconds % 60, 2, 10, QLatin1Char('0'))
                .arg(call.units)
                .arg(i % 4);
        ASSERT_TRUE(intake.Store(line).ok()) << line.toStdString();
        // Each record is added to four tallies: per tester, per tester and extension (keys like
        // "4711/22"), per extension, and overall.
        byTester_[t.serial] += call;
        byTesterAndExtension_[QString("%1/%2").arg(t.serial).arg(intern)] += call;
        byExtension_[intern] += call;
        all_ += call;
      }
      ASSERT_TRUE(intake.TransferComplete());
    }
    ASSERT_EQ(all_.calls, 21);
    // The extension Nrs are looked up by number after the intake has created them; Technik holds
    // 21 and 22.
    technik_ = Group("tblAbteilung", "Technik", "tblNst2NstAbteilung", "NstAbteilungNr",
                     {Extension("21"), Extension("22")});
  }

  qlonglong Extension(const QString& number) {
    return data_->Rows("SELECT Nr FROM tblNst WHERE Rufnummer = ?", {number}).value(0).toLongLong();
  }
  qlonglong BranchOf(qint32 serial) {
    return data_->Rows("SELECT Nr FROM tblFiliale WHERE Seriennummer = ?", {serial})
        .value(0)
        .toLongLong();
  }
  static QStringList PanelsOf(const Figures& f) {
    Decimal price;
    EXPECT_EQ(ParseDecimal("0,12", price), DecimalRead::kOk);
    const StatusPanels p =
        LoadPanels(f.calls, RunningTotals{f.units, f.seconds, f.calls > 0}, price, "DM");
    return {p.Anzahl, p.Gebuehr, p.Einheit, p.Dauer};
  }

  // Each branch alone, all branches together, a click on a branch and on one
  // of its extensions; then the evaluations by extension and department.
  void ExpectTodaysFigures() {
    Figures sum;
    // QMap iterates the serials in ascending order: 4711, 4712, 4800.
    for (const auto& [serial, figures] : byTester_.asKeyValueRange()) {
      SCOPED_TRACE(serial);
      const qlonglong branch = BranchOf(serial);
      Prepare("FILIALE", {branch});
      Load();
      EXPECT_EQ(Panels(), PanelsOf(figures));
      evaluation_->NodeClick("tblFiliale", QString::number(branch) + " ID");
      EXPECT_EQ(Panels(), PanelsOf(figures));
      // A branch-extension key quotes the extension Nr and then the branch Nr. Only 22's rows may
      // remain, with the figures of this tester's calls of 22.
      evaluation_->NodeClick("tblFilialeNst",
                             QString("'%1','%2'").arg(Extension("22")).arg(branch));
      EXPECT_EQ(Panels(), PanelsOf(byTesterAndExtension_[QString("%1/22").arg(serial)]));
      for (qsizetype i = 0; i < list_.size(); ++i) EXPECT_EQ(list_.InternNr(i), "22");
      EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
      sum += figures;
    }
    // The per-branch figures add up to the overall ones, so no call is counted in two branches.
    EXPECT_EQ(sum.calls, all_.calls);
    Prepare("FILIALE", {BranchOf(4711), BranchOf(4712), BranchOf(4800)});
    Load();
    EXPECT_EQ(Panels(), PanelsOf(all_));

    // Extensions and departments count every tester's calls, so 21, 22 and 23 together give the
    // overall figures.
    Prepare("NEBENSTELLE", {Extension("21"), Extension("22"), Extension("23")});
    Load();
    EXPECT_EQ(Panels(), PanelsOf(all_));
    Prepare("NEBENSTELLE", {Extension("23")});
    Load();
    EXPECT_EQ(Panels(), PanelsOf(byExtension_["23"]));
    Figures technik = byExtension_["21"];
    technik += byExtension_["22"];
    Prepare("ABTEILUNG", {technik_});
    Load();
    EXPECT_EQ(Panels(), PanelsOf(technik));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
  }

  QMap<qint32, Figures> byTester_;
  QMap<QString, Figures> byExtension_;
  QMap<QString, Figures> byTesterAndExtension_;
  Figures all_;
};

TEST_P(BranchFigures, EachBranchCountsTheCallsItsTesterDelivered) {
  // Every tester's branch is linked to every extension it reported.
  EXPECT_EQ(data_->Rows("SELECT f.Name, f.Seriennummer, COUNT(*) FROM tblNst2NstFiliale l, "
                        "tblFiliale f WHERE f.Nr = l.NstFilialenNr "
                        "GROUP BY f.Name, f.Seriennummer ORDER BY f.Seriennummer"),
            QStringList({"unbekannt|4711|3", "Berlin|4712|3", "unbekannt|4800|3"}));
  ExpectTodaysFigures();
}

TEST_P(BranchFigures, ADatabaseOfTheFirstBranchLinksOnlyCountsAlikeOnceOpened) {
  // As an older intake left it: each extension linked to the branch that
  // reported it first.
  data_->Exec("DELETE FROM tblNst2NstFiliale WHERE NstFilialenNr <> ?", {BranchOf(4711)});
  Prepare("FILIALE", {BranchOf(4712)});
  Load();
  EXPECT_TRUE(list_.empty());
  const auto dump = [this] {
    return data_->Rows("SELECT * FROM tblInput ORDER BY Nr") +
           data_->Rows("SELECT * FROM tblNst ORDER BY Nr") +
           data_->Rows("SELECT * FROM tblFiliale ORDER BY Nr");
  };
  // Tables taken before the opening, compared with those after it at the end.
  const QStringList before = dump();

  // Opened by the program's start.
  Global g;
  // Points the program's settings at the same database; on PostgreSQL the user and password come
  // from the environment.
  const FreshDatabase& fresh = data_->fresh();
  g.OdbcDsn = fresh.dsn;
  g.OdbcDatabase = fresh.sqliteFile;
  if (GetParam() == Backend::kPostgreSql) {
    g.OdbcUid = qEnvironmentVariable("KITO_PG_UID");
    g.OdbcPwd = qEnvironmentVariable("KITO_PG_PWD");
  }
  QTemporaryDir dataFolder;
  Rdozugriff started;
  // Opens the database through a second connection. The figures then match, so opening added the
  // missing branch links.
  const ErrorInfo e = OpenChargeDatabase(g, started, dataFolder.path());
  ASSERT_TRUE(e.ok()) << e.description.toStdString();
  ExpectTodaysFigures();

  // Again: nothing more to add; nothing but the links changed.
  const QStringList links =
      data_->Rows("SELECT * FROM tblNst2NstFiliale ORDER BY NstFilialenNr, NstNr");
  // Three branches × three extensions.
  EXPECT_EQ(links.size(), 9);
  // A second run finds nothing to add. The links stay as they are, and the calls, extensions and
  // branches are unchanged from before the opening.
  ASSERT_TRUE(AddMissingBranchLinks(started).ok());
  EXPECT_EQ(data_->Rows("SELECT * FROM tblNst2NstFiliale ORDER BY NstFilialenNr, NstNr"), links);
  EXPECT_EQ(dump(), before);
}

// Each suite runs on SQLite and on PostgreSQL, named after the backend.
INSTANTIATE_TEST_SUITE_P(Databases, GroupRuns,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

INSTANTIATE_TEST_SUITE_P(Databases, BranchFigures,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

INSTANTIATE_TEST_SUITE_P(Databases, EvaluationResult,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
