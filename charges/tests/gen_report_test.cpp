// The report output against a recording engine: the calls of editing,
// printing and previewing in their order, and what the output does with the
// engine's results.

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "report/gen_report.h"

namespace zolvar::test {
namespace {

// A table of `rows` rows; cell (r, c) reads "r/c", titles "T0".."T2".
class SmallTable : public ReportTableView {
 public:
  explicit SmallTable(qint64 rows) : rows_(rows) {}
  qint64 RowCount() const override { return rows_; }
  int ColumnCount() const override { return 3; }
  // Row 0 gives the titles "T0".."T2"; any other row gives "row/column", so a logged PrintFields
  // shows which row was passed.
  QString Cell(qint64 row, int column) const override {
    return row == 0 ? QStringLiteral("T%1").arg(column)
                    : QStringLiteral("%1/%2").arg(row).arg(column);
  }

 private:
  qint64 rows_;
};

// Logs each engine call as text with its arguments and answers with scripted results, letting
// tests check both the order of calls and how the output reacts to failures.
class RecordingEngine : public ReportEngine {
 public:
  QStringList calls;
  // Scripted results: a call's name to the results of its successive calls
  // (0 when the list runs out).
  std::map<QString, QList<qint32>> results;
  QString chosen = "/r/Liste.zlr";
  QString dialogStart = "<none>";
  QString lastRowField;  // the contents of "T0" when PrintFields was called

  // Takes the results from the front, so successive calls of one name get successive results.
  qint32 Next(const QString& name) {
    auto it = results.find(name);
    if (it == results.end() || it->second.isEmpty()) return 0;
    return it->second.takeFirst();
  }
  qint32 Log(const QString& call) {
    calls << call;
    // The script key is the text before the first '(', so "PrintFields(2/0)" and
    // "PrintFields(3/0)" share the list under "PrintFields".
    return Next(call.section('(', 0, 0));
  }

  qint32 JobHandle() const override { return 7; }
  void SetOption(qint16 job, qint32 o, qint32 v) override {
    Log(QStringLiteral("SetOption(%1,%2,%3)").arg(job).arg(o).arg(v));
  }
  void DefineFieldStart(qint16) override { Log("DefineFieldStart"); }
  void DefineVariableStart(qint16) override { Log("DefineVariableStart"); }
  void DefineField(qint16, const QString& n, const QString& c) override {
    // Remembers the row's first cell, which the next PrintFields log shows.
    if (n == "T0") lastRowField = c;
    Log(QStringLiteral("DefineField(%1=%2)").arg(n, c));
  }
  void DefineVariable(qint16, const QString& n, const QString& c) override {
    Log(QStringLiteral("DefineVariable(%1=[%2])").arg(n, c));
  }
  // Records the name the dialog starts with. Only a result of 0 hands back the chosen file; any
  // other result leaves the name as given.
  qint32 SelectFile(QWidget*, const QString& title, QString& file) override {
    dialogStart = file;
    const qint32 r = Log(QStringLiteral("SelectFile(%1)").arg(title));
    if (r == 0) file = chosen;
    return r;
  }
  qint32 EditLayout(qint16, QWidget*, const QString& title, const QString& file) override {
    return Log(QStringLiteral("EditLayout(%1,%2)").arg(title, file));
  }
  void SetPreviewTempFolder(qint16, const QString&) override { Log("SetPreviewTempFolder"); }
  void SetPrinterDefaultsFolder(qint16, const QString&) override {
    Log("SetPrinterDefaultsFolder");
  }
  qint32 PrintStart(qint16, const QString& file, bool preview, QWidget*,
                    const QString& box) override {
    return Log(QStringLiteral("PrintStart(%1,%2,%3)").arg(file).arg(preview).arg(box));
  }
  qint32 PrintSetOption(qint16, qint32 o, qint32 v) override {
    return Log(QStringLiteral("PrintSetOption(%1,%2)").arg(o).arg(v));
  }
  qint32 PrintOptionsDialog(qint16, QWidget*, const QString& t) override {
    return Log(QStringLiteral("PrintOptionsDialog(%1)").arg(t));
  }
  qint32 Print(qint16) override { return Log("Print"); }
  void SetBoxText(qint16, const QString& t, qint32 p) override {
    Log(QStringLiteral("SetBoxText(%1 %2)").arg(t).arg(p));
  }
  qint32 PrintFields(qint16) override {
    return Log(QStringLiteral("PrintFields(%1)").arg(lastRowField));
  }
  qint32 PrintFieldsEnd(qint16) override { return Log("PrintFieldsEnd"); }
  void PrintEnd(qint16) override { Log("PrintEnd"); }
  void PreviewDisplay(qint16, const QString& f, QWidget*) override {
    Log(QStringLiteral("PreviewDisplay(%1)").arg(f));
  }
  void PreviewDeleteFiles(qint16, const QString& f) override {
    Log(QStringLiteral("PreviewDeleteFiles(%1)").arg(f));
  }

  // The calls without the field and variable definitions.
  QStringList Steps() const {
    QStringList s;
    for (const QString& c : calls) {
      if (!c.startsWith("DefineField(") && !c.startsWith("DefineVariable(")) s << c;
    }
    return s;
  }
  // Matches "PrintFields(" within each call, which keeps "PrintFieldsEnd" out.
  QStringList Rows() const { return calls.filter("PrintFields("); }
};

class GenReportOutput : public ::testing::Test {
 protected:
  // Four rows by default. The calls SetJob makes are cleared so each test sees only its own.
  void SetUp() override {
    Use(4);
    header_.AuswertungsArt = "Nebenstelle";
    header_.Kommentar = "Kommentar";
    GenReport::SetJob(s_, engine_, engine_.JobHandle());
    engine_.calls.clear();
  }
  void Use(qint64 rows) {
    // The state's counts are set to match the table.
    s_.ReportTable = std::make_shared<SmallTable>(rows);
    s_.RowCount = rows;
    s_.ColumnCount = 3;
  }
  qint32 Run(int mode) {
    // Mode 1 prints and mode 0 previews, as the preview flag logged by PrintStart shows in the
    // tests below.
    return GenReport::PrintReport({s_, engine_, nullptr, "/daten/Report"}, header_, mode);
  }

  GenReportState s_;
  RecordingEngine engine_;
  ReportHeader header_;
};

// The calls of a print run in mode 1 up to its first page, with every engine result left at 0.
const QStringList kPrintHead = {"SetPreviewTempFolder",
                                "SetPrinterDefaultsFolder",
                                "SelectFile(Zolvar Drucker-Auswahl)",
                                "DefineFieldStart",
                                "DefineVariableStart",
                                "PrintStart(/r/Liste.zlr,0,Listendruck)",
                                "PrintSetOption(1,-32768)",
                                "PrintOptionsDialog(Drucker Dialog)",
                                "PrintSetOption(1,1)",
                                "PrintSetOption(5,-32768)",
                                "PrintSetOption(6,32767)"};

TEST_F(GenReportOutput, SetJobKeepsTheHandleAndResetsTheOptions) {
  GenReport::SetJob(s_, engine_, engine_.JobHandle());
  EXPECT_EQ(s_.Job, 7);
  // The only call is SetOption on the given handle.
  EXPECT_EQ(engine_.calls, QStringList{"SetOption(7,0,-1)"});
}

TEST_F(GenReportOutput, VariablesEndInOneBlankAndTitlesAreVariablesToo) {
  header_.Gebuehren = "ab 0,00";
  GenReport::DefineVariables(s_, engine_, header_);
  // The header's values come first, then one variable per column title: indices 13 to 15 are T0,
  // T1 and T2. Each header value gets one trailing blank, even an empty one, while titles get
  // none.
  ASSERT_EQ(engine_.calls.size(), 16);
  EXPECT_EQ(engine_.calls[0], "DefineVariable(ReportBearbeiter=[ ])");
  EXPECT_EQ(engine_.calls[1], "DefineVariable(ReportAuswertungsArt=[Nebenstelle ])");
  EXPECT_EQ(engine_.calls[9], "DefineVariable(ReportKommentar=[Kommentar ])");
  EXPECT_EQ(engine_.calls[11], "DefineVariable(ReportGebuehren=[ab 0,00 ])");
  EXPECT_EQ(engine_.calls[13], "DefineVariable(T0=[T0])");
  EXPECT_EQ(engine_.calls[15], "DefineVariable(T2=[T2])");
}

TEST_F(GenReportOutput, EditingChoosesAFileThenOpensTheEditorWithTheFirstRow) {
  GenReport::EditLayout({s_, engine_, nullptr, "/daten/Report"}, header_);
  EXPECT_EQ(engine_.dialogStart, "");  // the editor's dialog starts with no name
  EXPECT_EQ(engine_.Steps(), (QStringList{"SelectFile(Zolvar Formularauswahl)", "DefineFieldStart",
                                          "EditLayout(Zolvar Formulareditor,/r/Liste.zlr)"}));
  // Fields are defined from the first data row, "1/1", not from the title row.
  EXPECT_TRUE(engine_.calls.contains("DefineField(T1=1/1)"));
  EXPECT_EQ(engine_.calls.filter("DefineVariable(").size(), 16);

  engine_.calls.clear();
  // Any non-zero dialog result counts as cancelled: nothing follows the dialog.
  engine_.results["SelectFile"] = {1};
  GenReport::EditLayout({s_, engine_, nullptr, "/daten/Report"}, header_);
  EXPECT_EQ(engine_.calls, QStringList{"SelectFile(Zolvar Formularauswahl)"});
}

TEST_F(GenReportOutput, PrintingPassesEveryRowWithItsPercentage) {
  EXPECT_EQ(Run(1), 0);
  // The print dialog starts at the folder passed in, where the editor's dialog started with no
  // name.
  EXPECT_EQ(engine_.dialogStart, "/daten/Report");
  QStringList expected = kPrintHead;
  // Before each row the box shows its percentage: with 4 rows, row 1 gives 25, row 2 gives 50 and
  // so on to 100.
  expected << "Print"
           << "SetBoxText(Vorgang aktiv 25)"
           << "PrintFields(1/0)"
           << "SetBoxText(Vorgang aktiv 50)"
           << "PrintFields(2/0)"
           << "SetBoxText(Vorgang aktiv 75)"
           << "PrintFields(3/0)"
           << "SetBoxText(Vorgang aktiv 100)"
           << "PrintFields(4/0)"
           << "PrintFieldsEnd"
           << "PrintEnd";
  EXPECT_EQ(engine_.Steps(), expected);
}

TEST_F(GenReportOutput, PreviewShowsAndDeletesAfterTheEnd) {
  // The first PrintFieldsEnd reports a full page, so it is called again and then reports 0.
  engine_.results["PrintFieldsEnd"] = {ReportEngine::kPageFull};
  EXPECT_EQ(Run(0), 0);
  const QStringList steps = engine_.Steps();
  EXPECT_EQ(steps[2], "SelectFile(Zolvar Vorschau-Auswahl)");
  EXPECT_EQ(steps[5], "PrintStart(/r/Liste.zlr,1,Listenvorschau)");
  EXPECT_EQ(steps.mid(steps.size() - 5),
            (QStringList{"PrintFieldsEnd", "PrintFieldsEnd", "PrintEnd",
                         "PreviewDisplay(/r/Liste.zlr)", "PreviewDeleteFiles(/r/Liste.zlr)"}));
  EXPECT_EQ(engine_.Rows().size(), 4);
}

TEST_F(GenReportOutput, AFullPageStartsANewOneAndPassesTheRowAgain) {
  // The second row meets a full page: a new page is printed, the box text set again, and the same
  // row passed a second time, five rows in all.
  engine_.results["PrintFields"] = {0, ReportEngine::kPageFull, 0, 0, 0};
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(engine_.Rows(), (QStringList{"PrintFields(1/0)", "PrintFields(2/0)", "PrintFields(2/0)",
                                         "PrintFields(3/0)", "PrintFields(4/0)"}));
  const QStringList steps = engine_.Steps();
  const qsizetype full = steps.indexOf("PrintFields(2/0)");
  EXPECT_EQ(steps.mid(full, 3),
            (QStringList{"PrintFields(2/0)", "Print", "SetBoxText(Vorgang aktiv 50)"}));
}

TEST_F(GenReportOutput, EndsWithoutRowsOnCancelOrFailedStart) {
  struct Case {
    const char* name;
    std::map<QString, QList<qint32>> results;
    qint32 returned;
    bool ended;  // PrintEnd called
  };
  // Each case gives the scripted failure, the value returned and whether PrintEnd follows. A
  // cancelled print dialog returns 0 but still ends the print; the other failures return the
  // engine's code without PrintEnd.
  const QList<Case> cases = {
      {"file dialog cancelled", {{"SelectFile", {1}}}, 0, false},
      {"start failed", {{"PrintStart", {-5}}}, -5, false},
      {"last option failed", {{"PrintSetOption", {0, 0, 0, -7}}}, -7, false},
      {"print dialog cancelled", {{"PrintOptionsDialog", {ReportEngine::kCancelled}}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.calls.clear();
    engine_.results = c.results;
    EXPECT_EQ(Run(1), c.returned);
    EXPECT_TRUE(engine_.Rows().isEmpty());
    EXPECT_EQ(engine_.calls.contains("PrintEnd"), c.ended);
    EXPECT_FALSE(engine_.calls.contains("Print"));
  }
  // A failed start still runs the options, as the engine expects them.
  engine_.calls.clear();
  // Even after PrintStart fails, the full head down to the last option is run, and nothing after
  // it.
  engine_.results = {{"PrintStart", {-5}}};
  Run(1);
  EXPECT_EQ(engine_.Steps(), kPrintHead);
}

TEST_F(GenReportOutput, AFailureDuringRowsEndsThePrintAndIsReported) {
  struct Case {
    const char* name;
    std::map<QString, QList<qint32>> results;
    int rows;
  };
  const QList<Case> cases = {
      {"row refused", {{"PrintFields", {0, -3}}}, 2},
      {"first page refused", {{"Print", {-4}}}, 0},
      {"next page refused", {{"PrintFields", {ReportEngine::kPageFull}}, {"Print", {0, -4}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_.calls.clear();
    engine_.results = c.results;
    // In preview, whatever fails, the print is ended and the preview still shown and deleted, and
    // a negative code is returned.
    EXPECT_LT(Run(0), 0);
    EXPECT_EQ(engine_.Rows().size(), c.rows);
    const QStringList steps = engine_.Steps();
    EXPECT_EQ(steps.mid(steps.size() - 4),
              (QStringList{"PrintFieldsEnd", "PrintEnd", "PreviewDisplay(/r/Liste.zlr)",
                           "PreviewDeleteFiles(/r/Liste.zlr)"}));
  }
}

TEST_F(GenReportOutput, RowsBeyondSixteenBits) {
  // 40000 rows, more than a 16-bit signed count holds, so row numbers and counts must not wrap.
  Use(40000);
  EXPECT_EQ(Run(1), 0);
  const QStringList rows = engine_.Rows();
  ASSERT_EQ(rows.size(), 40000);
  EXPECT_EQ(rows.back(), "PrintFields(40000/0)");
  EXPECT_EQ(engine_.calls.filter("SetBoxText").back(), "SetBoxText(Vorgang aktiv 100)");
}

TEST(ReportPercentage, RoundsHalvesToEven) {
  struct Case {
    qint64 row, rows;
    qint32 percent;
  };
  // Rounded half to even: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and gives 38, 1/200 is 0.5 and
  // gives 0, 5/200 is 2.5 and gives 2. The last case needs counts beyond 32 bits.
  const QList<Case> cases = {{1, 4, 25},  {3, 4, 75},           {1, 8, 12},
                             {3, 8, 38},  {1, 3, 33},           {2, 3, 67},
                             {1, 200, 0}, {3, 200, 2},          {5, 200, 2},
                             {7, 200, 4}, {99999, 100000, 100}, {3000000000LL, 6000000000LL, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(GenReport::Percentage(c.row, c.rows), c.percent) << c.row << "/" << c.rows;
  }
}

}  // namespace
}  // namespace zolvar::test
