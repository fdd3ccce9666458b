// The report output end to end, offscreen: an evaluation printed to PDF with
// the test layout and with the editor's starting layout, read back with
// pdftotext; the real print dialog and the progress box; finding layouts in
// the report folder; the layout editor; the comment window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

#include "evaluation_fixture.h"
#include "fakes.h"
#include "logic/call_list_report.h"
#include "logic/evaluation_run.h"
#include "report/gen_report.h"
#include "report/layout_editor.h"
#include "report/qt_report_engine.h"
#include "testing/call_generator.h"
#include "widget_fakes.h"
#include "windows/frm_ergebnis.h"
#include "windows/frm_kommentar.h"

namespace zolvar::test {
namespace {

// The layout shipped with the tests, under the directory given by the ZOLVAR_TESTING_DIR build
// definition.
const QString kTestLayout = QStringLiteral(ZOLVAR_TESTING_DIR "/Testliste.zlr");

// Runs pdftotext with -layout, so table rows stay on one line, writing to stdout ("-"); pages are
// separated by form feeds. A run longer than 60 s fails the test but still returns what was read.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages: N" line of pdfinfo; with no match the empty capture converts to 0.
int PdfPages(const QString& pdf) {
  QProcess p;
  p.start("pdfinfo", {pdf});
  EXPECT_TRUE(p.waitForFinished(60000));
  static const QRegularExpression pages("Pages:\\s+(\\d+)");
  return pages.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// Copies the test layout into a report folder; its path there.
QString LayoutIn(const QString& folder) {
  QDir().mkpath(folder);
  const QString copy = QDir(folder).filePath("Testliste.zlr");
  QFile::copy(kTestLayout, copy);
  return copy;
}

// Fixture with one branch, two extensions and a report folder holding a copy of the test layout;
// the engine's layout chooser records each title and start folder and returns chosen_.
class ReportOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // chosen_ is what the layout chooser answers; it starts as the copy in dir_/Report.
    chosen_ = LayoutIn(dir_.filePath("Report"));
    g_.MsgTitle = "Zolvar";
    // With 0,50 per unit, 2469 units print as 1.234,50.
    g_.UnitPrice = "0,50";
    g_.Currency = "DM";
    // The report's Bearbeiter line is read from this key.
    store_.values["Login/Benutzer"] = "Anna Ärger";
    const qlonglong berlin = data_.AddBranch("Berlin", 100);
    data_.AddExtension("Heinz", "21", berlin);
    data_.AddExtension("Zentrale", "9999", berlin);
    // Engine messages go into boxes_ as text, so tests can assert that none were shown or read
    // what they say.
    engine_.SetMessage([this](QWidget* w, const QString& text) {
      boxes_.Show(w, "Zolvar", text, MessageBoxes::Icon::kExclamation);
    });
    // The four choices are the layout chooser, the PDF path written without a print dialog, the
    // editor callback and the preview callback; the last two stay empty here.
    engine_.SetChoices(
        {[this](const QString& title, const QString& start) -> std::optional<QString> {
           titles_ << title;
           starts_ << start;
           return chosen_;
         },
         dir_.filePath("out.pdf"),
         {},
         {}});
  }

  // Calls with external numbers "0300001".. in date order; units from `units`.
  void Calls(int count, const std::function<qint64(int)>& units) {
    for (int i = 0; i < count; ++i) {
      EvaluationDatabase::Call c;
      // Every fifth call (i % 5 == 4) goes to 9999, the rest to 21.
      c.intern = i % 5 == 4 ? "9999" : "21";
      // Calls are one hour apart from 01.01.2001 00:00, so the insertion order is the date order.
      c.when = QDateTime(QDate(2001, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 3600);
      c.units = units(i);
      c.seconds = 61 + i;
      // Four-digit, zero-padded i + 1: i = 0 gives "0300001", i = 7 gives "0300008".
      c.externNr = QStringLiteral("030%1").arg(i + 1, 4, 10, QLatin1Char('0'));
      data_.InsertCall(c);
    }
  }

  // Builds default criteria, selects every extension by its Nr, then opens and loads the result
  // window on that query.
  std::unique_ptr<frmErgebnis> Window() {
    ReportHeader header;
    CriteriaBoxes boxes;
    // A fresh ReportHeader receives the criteria lines here, not g_.GenReport.Header.
    EXPECT_TRUE(SetKriterien(boxes, g_.UnitPrice, data_.db, sql_, header).ok());
    const QStringList keys = data_.Rows("SELECT Nr FROM tblNst ORDER BY Nr");
    EXPECT_TRUE(BuildSelection("NEBENSTELLE", keys, sql_).ok());
    auto w = std::make_unique<frmErgebnis>(
        frmErgebnis::Parts{g_, data_.db, boxes_, &store_, &engine_, dir_.filePath("Report")},
        "NEBENSTELLE", sql_);
    w->Load();
    return w;
  }

  // The external numbers of the printed rows, in the order printed.
  static QStringList PrintedNumbers(const QString& text) {
    QStringList numbers;
    // Word boundaries keep the match to exactly seven digits starting with 030, the form Calls
    // produces.
    static const QRegularExpression number("\\b030\\d{4}\\b");
    for (auto it = number.globalMatch(text); it.hasNext();) numbers << it.next().captured();
    return numbers;
  }

  static QStringList ListNumbers(frmErgebnis& w) {
    QStringList cells;
    // Column 1 of the result list holds the external number, matching what PrintedNumbers extracts
    // from the PDF.
    for (qsizetype r = 0; r < w.List().size(); ++r) cells << w.List().Cell(r, 1);
    return cells;
  }

  QTemporaryDir dir_;
  EvaluationDatabase data_{Backend::kSqlite};
  Global g_;
  ShownBoxes boxes_{ShownBoxes::Keep::kText};
  MemorySettings store_;
  EvaluationSql sql_;
  QtReportEngine engine_;
  std::optional<QString> chosen_;
  QStringList titles_, starts_;
};

TEST_F(ReportOutput, PrintsHeaderAndEveryRowOnceAcrossPages) {
  // Call 7 (number 0300008) gets 2469 units, the most; the others get i % 13, at most 12.
  Calls(150, [](int i) { return i == 7 ? 2469 : i % 13; });
  auto w = Window();
  g_.GenReport.Header.Zeitraum = "01.01.2001 bis 31.01.2001";
  g_.GenReport.Header.Gebuehren = "0,00 bis 9.999,00";
  g_.GenReport.Header.Dauer = "00:00:00 bis 02:00:00";
  g_.GenReport.Header.VerbindungsArt = "kommend unbeantwortet, gehend unbeantwortet";
  // Answers the comment window when it opens modally: types 48 characters and accepts.
  WhenModal([](QWidget* modal) {
    auto* comment = modal->findChild<QLineEdit*>("txtKommentar");
    comment->setText("Ein Kommentar von mehr als dreißig Zeichen Länge");
    modal->findChild<QPushButton*>("ButtonPcAccept")->click();
  });
  w->mnuKommentar->trigger();
  // The field holds 30 characters, so the comment is cut to "Ein Kommentar von mehr als dre".
  EXPECT_EQ(g_.GenReport.Header.Kommentar, "Ein Kommentar von mehr als dre");

  // Prints through the chooser to out.pdf; the chooser is asked once, with the print title and the
  // Report folder as the start.
  w->mnuReportDrucker->trigger();
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
  EXPECT_EQ(titles_, QStringList{"Zolvar Drucker-Auswahl"});
  EXPECT_EQ(starts_, QStringList{dir_.filePath("Report")});
  EXPECT_EQ(g_.GenReport.Header.Bearbeiter, "Anna Ärger");
  const QString text = PdfText(dir_.filePath("out.pdf"));
  for (const char* expected :
       {"Gebührenauswertung nach Nebenstelle", "Bearbeiter: Anna Ärger",
        "Datum: 01.01.2001 bis 31.01.2001", "Gebühren: 0,00 bis 9.999,00",
        "Dauer: 00:00:00 bis 02:00:00",
        "Verbindungsart: kommend unbeantwortet, gehend unbeantwortet",
        "Kommentar: Ein Kommentar von mehr als dre", "1.234,50", "....", "Seite 1", "Seite 3"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  // Every number appears once and in the list's order, with 150 calls spread over at least three
  // pages.
  EXPECT_EQ(PrintedNumbers(text), ListNumbers(*w));
  EXPECT_EQ(PrintedNumbers(text).size(), 150);
  // Each page repeats the column header together with the title.
  EXPECT_EQ(text.count("Ext. Nummer"), text.count("Gebührenauswertung nach"));

  // Sorted by "Gebühren": the report follows.
  static_cast<CallListModel*>(w->lstVwErgebnis->model())->SortBy(6);
  w->mnuReportDrucker->trigger();
  const QStringList sorted = PrintedNumbers(PdfText(dir_.filePath("out.pdf")));
  EXPECT_EQ(sorted, ListNumbers(*w));
  EXPECT_EQ(sorted.back(), "0300008");  // 2469 units, the most
}

TEST_F(ReportOutput, MessagesOfTheMenu) {
  // With no calls, each of the three actions shows the same message and never reaches the layout
  // chooser.
  auto w = Window();  // no calls
  for (QAction* a : {w->mnuReportEditor, w->mnuReportDrucker, w->mnuReportVorschau}) {
    boxes_.shown.clear();
    a->trigger();
    EXPECT_EQ(boxes_.shown, QStringList{"Die Gebührenauswertungsliste enthält keine "
                                        "Gebühreninformationen."});
  }
  EXPECT_TRUE(titles_.isEmpty());

  Calls(3, [](int) { return 1; });
  w = Window();
  // A cancelled file dialog: nothing, no message.
  chosen_.reset();
  boxes_.shown.clear();
  w->mnuReportDrucker->trigger();
  EXPECT_TRUE(boxes_.shown.isEmpty());
  EXPECT_FALSE(QFile::exists(dir_.filePath("out.pdf")));

  // A broken layout: its own message, then the failure message.
  const QString broken = dir_.filePath("kaputt.zlr");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Width 99999999 makes the layout unreadable; the engine names the file, then reports the failed
  // print.
  f.write("Zolvar-Layout 1\nPapier=A4\nSpalte=Datum\tDatum\t99999999\tlinks\n");
  f.close();
  chosen_ = broken;
  w->mnuReportDrucker->trigger();
  ASSERT_EQ(boxes_.shown.size(), 2);
  EXPECT_TRUE(boxes_.shown[0].contains("kaputt.zlr")) << boxes_.shown[0].toStdString();
  EXPECT_TRUE(boxes_.shown[1].startsWith("Die beabsichtigte Druck- oder Vorschauoperation"));
}

TEST_F(ReportOutput, PreviewPaintsTheRowsWithoutFiles) {
  Calls(60, [](int i) { return i; });
  auto w = Window();
  // Set only inside the preview callback, so a value of 1 proves the preview ran.
  int pages = 0;
  // No output path and a preview callback: the preview dialog gets the rows, and the test closes
  // it after one round of painting.
  engine_.SetChoices({[](const QString&, const QString&) { return kTestLayout; },
                      {},
                      {},
                      [&](QWidget& dialog) {
                        dialog.show();
                        QApplication::processEvents();
                        pages = 1;  // shown and painted without a file of its own
                        dialog.close();
                      }});
  w->mnuReportVorschau->trigger();
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(boxes_.shown.isEmpty());
}

// Records what the user sees of a print: the print dialog, the progress box
// (its title when shown, its text when it closes); cancels the box as soon
// as it shows when asked to.
class PrintWatch : public QObject {
 public:
  PrintWatch() { qApp->installEventFilter(this); }
  ~PrintWatch() override { qApp->removeEventFilter(this); }
  QStringList seen;
  bool cancel = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show) {
      if (qobject_cast<QPrintDialog*>(o)) seen << "Druckdialog";
      if (auto* box = qobject_cast<QProgressDialog*>(o)) {
        seen << box->windowTitle();
        // Deferred by a zero timer so the box finishes showing before its push button, the first
        // one found, is clicked.
        if (cancel) QTimer::singleShot(0, box, [box] { box->findChild<QPushButton*>()->click(); });
      }
    } else if (e->type() == QEvent::Hide) {
      // At hide time the label holds the last progress text, e.g. "Vorgang aktiv 100 %" after a
      // full print.
      if (auto* box = qobject_cast<QProgressDialog*>(o)) seen << box->labelText();
    }
    // The filter only watches; every event still goes on to its receiver.
    return QObject::eventFilter(o, e);
  }
};

TEST_F(ReportOutput, RealPrintDialogThenTheProgressBoxWhichCancels) {
  Calls(150, [](int i) { return i % 7; });
  auto w = Window();
  // No PDF path is given, so the engine opens Qt's real print dialog.
  engine_.SetChoices({[this](const QString&, const QString&) { return chosen_; }, {}, {}, {}});
  const QString pdf = dir_.filePath("gedruckt.pdf");
  // Accepts the print dialog as a user would: a PDF file name, then OK.
  const auto acceptDialog = [&](PrintWatch& watch) {
    // Runs on the next modal dialog, which must be the print dialog, and no progress box may exist
    // yet.
    WhenModal([&, window = w.get()](QWidget* modal) {
      ASSERT_TRUE(qobject_cast<QPrintDialog*>(modal));
      EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty());
      // "filename" is the print dialog's output-file field; OK prints to that PDF.
      modal->findChild<QLineEdit*>("filename")->setText(pdf);
      watch.seen << "OK";
      modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
  };
  {
    PrintWatch watch;
    acceptDialog(watch);
    w->mnuReportDrucker->trigger();
    // Order seen: dialog, OK, then the box titled Listendruck, which closes at 100 %.
    EXPECT_EQ(watch.seen, (QStringList{"Druckdialog", "OK", "Listendruck", "Vorgang aktiv 100 %"}));
    EXPECT_EQ(PrintedNumbers(PdfText(pdf)), ListNumbers(*w));
  }
  {
    ASSERT_TRUE(QFile::remove(pdf));  // else the dialog asks to overwrite it
    PrintWatch watch;
    watch.cancel = true;
    acceptDialog(watch);
    w->mnuReportDrucker->trigger();
    ASSERT_GE(watch.seen.size(), 3);
    // Only the first three events are fixed; what the box shows after the cancel is not checked.
    EXPECT_EQ(watch.seen.mid(0, 3), (QStringList{"Druckdialog", "OK", "Listendruck"}));
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled print leaves no half file";
  }
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();

  // The preview has no dialog: its box comes at once; a cancel shows no preview.
  for (const bool cancel : {false, true}) {
    int previews = 0;
    engine_.SetChoices({[this](const QString&, const QString&) { return chosen_; },
                        {},
                        {},
                        [&](QWidget&) { ++previews; }});
    PrintWatch watch;
    watch.cancel = cancel;
    w->mnuReportVorschau->trigger();
    ASSERT_FALSE(watch.seen.isEmpty());
    EXPECT_EQ(watch.seen[0], "Listenvorschau");
    EXPECT_EQ(previews, cancel ? 0 : 1) << cancel;
  }
  EXPECT_TRUE(boxes_.shown.isEmpty());
}

// Files written while it lives end at `bytes`, as on a full disk: a write
// beyond fails instead of stopping the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Keeps the old limits so the destructor can restore them.
    getrlimit(RLIMIT_FSIZE, &old_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of the signal
    // ending the process.
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*handler_)(int) = nullptr;
};

// The chosen file already holds the user's data; a cancelled or failed print must leave its bytes,
// its permissions and the folder's entries unchanged.
TEST_F(ReportOutput, ACancelledOrFailedPdfLeavesTheChosenFileAsItWas) {
  Calls(150, [](int i) { return i % 7; });
  auto w = Window();
  const QString pdf = dir_.filePath("out.pdf");
  const QByteArray before = "the user's own file";
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
  }
  // 0640 is set explicitly and recorded, so the successful print can be checked for keeping it.
  ASSERT_TRUE(QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const QFile::Permissions mode = QFile::permissions(pdf);
  // Lists hidden entries too, so a leftover work file in the folder is caught.
  const auto entries = [this] {
    return QDir(dir_.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
        .join(" ")
        .toStdString();
  };
  const std::string folder = entries();
  const auto bytes = [&] {
    QFile f(pdf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<gone>");
  };

  const struct {
    const char* name;
    std::function<void()> print;
    // Only the failure from the file-size limit names the file in a message; a cancel is silent.
    bool told;  // a message names the file
  } cases[] = {
      {"cancelled in the progress box",
       [&] {
         PrintWatch watch;
         watch.cancel = true;
         w->mnuReportDrucker->trigger();
       },
       false},
      {"disk full",
       [&] {
         // An 8 KiB limit is reached well before 150 rows are written, so the write fails midway.
         FileSizeLimit full(8 * 1024);
         w->mnuReportDrucker->trigger();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.shown.clear();
    c.print();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(entries(), folder) << "no work file is left behind";
    ASSERT_EQ(boxes_.shown.size(), c.told ? 1 : 0) << boxes_.shown.join("\n").toStdString();
    if (c.told) {
      EXPECT_TRUE(boxes_.shown[0].contains(pdf)) << boxes_.shown[0].toStdString();
    }
  }

  // A whole report takes the file's place, with the file's permissions.
  boxes_.shown.clear();
  w->mnuReportDrucker->trigger();
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
  EXPECT_EQ(PrintedNumbers(PdfText(pdf)), ListNumbers(*w));
  EXPECT_EQ(QFile::permissions(pdf), mode);
  EXPECT_EQ(entries(), folder);

  // Chosen through a link, the file it names is replaced and the link stays.
  const QString link = dir_.filePath("link.pdf");
  ASSERT_TRUE(QFile::link(pdf, link));
  ASSERT_TRUE(QFile::remove(pdf));
  engine_.SetChoices({[this](const QString&, const QString&) { return chosen_; }, link, {}, {}});
  w->mnuReportDrucker->trigger();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(PrintedNumbers(PdfText(pdf)), ListNumbers(*w));
}

// While the report is written, the work file beside the chosen one is the
// user's own, whatever the umask lets others read; the finished report then
// has the replaced file's mode, or a new file's.
TEST_F(ReportOutput, TheWorkFileIsTheOwnersOnlyWhileWritten) {
  Calls(40, [](int i) { return i % 7; });
  auto w = Window();
  // Umask 022 gives new files 0644, so a group-readable mode can be told apart from the owner-only
  // mode of the work file.
  struct Umask {
    mode_t old = ::umask(022);
    ~Umask() { ::umask(old); }
  } umask;
  const QString pdf = dir_.filePath("out.pdf");
  const auto mode = [](const QString& path) -> std::string {  // octal, as ls shows it
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "none";
    return QString::number(st.st_mode & 07777, 8).toStdString();
  };
  const struct {
    const char* name;
    // Zero means the case starts without a file.
    mode_t before;  // 0: no file yet
    std::string after;
  } cases[] = {{"a file of the user's group", 0640, "640"}, {"a new file", 0, "644"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(pdf);
    if (c.before != 0) {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // fchmod sets the mode regardless of the umask.
      ASSERT_EQ(::fchmod(f.handle(), c.before), 0);
    }
    // Looks at the folder whenever the print lets events run.
    std::set<std::string> seen;
    // A zero-interval timer fires each time the print lets events run, sampling the hidden
    // ".out.pdf.*" work files.
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (const QString& name :
           QDir(dir_.path()).entryList({".out.pdf.*"}, QDir::Files | QDir::Hidden)) {
        seen.insert(mode(dir_.filePath(name)));
      }
    });
    look.start();
    w->mnuReportDrucker->trigger();
    look.stop();
    EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
    // Requires at least one sighting, and every sighting with mode 600.
    EXPECT_EQ(seen, std::set<std::string>{"600"});
    // An existing file keeps its 640; a new one gets 644 from the umask.
    EXPECT_EQ(mode(pdf), c.after);
    EXPECT_EQ(PrintedNumbers(PdfText(pdf)).size(), 40);
  }
}

TEST_F(ReportOutput, EmptyReportFolderIsExplainedUntilTheEditorSavesALayout) {
  Calls(3, [](int) { return 1; });
  auto w = Window();
  // Removes the only layout, leaving the Report folder empty.
  QFile::remove(*chosen_);
  for (QAction* a : {w->mnuReportDrucker, w->mnuReportVorschau}) {
    boxes_.shown.clear();
    a->trigger();
    ASSERT_EQ(boxes_.shown.size(), 1);
    // Both actions explain that no form exists yet and point to the Editor instead of opening an
    // empty chooser.
    EXPECT_TRUE(boxes_.shown[0].contains("noch kein Formular")) << boxes_.shown[0].toStdString();
    EXPECT_TRUE(boxes_.shown[0].contains("\"Editor\""));
  }
  EXPECT_TRUE(titles_.isEmpty()) << "no empty file dialog";

  // A name typed without an extension is saved with ".zlr", so the print
  // dialog finds it; a name with one, or an extensionless file saved
  // before, stays as it is.
  const QDir report(dir_.filePath("Report"));
  // An extensionless layout saved before.
  QFile::copy(kTestLayout, report.filePath("alt"));
  const QList<QPair<QString, QString>> names = {
      {"audit", "audit.zlr"}, {"monat.zlr", "monat.zlr"}, {"alt", "alt"}};
  for (const auto& [typed, saved] : names) {
    engine_.SetChoices({[&](const QString&, const QString&) -> std::optional<QString> {
                          return report.filePath(typed);
                        },
                        {},
                        [](ReportLayout&) { return true; },
                        {}});
    w->mnuReportEditor->trigger();
    EXPECT_TRUE(QFile::exists(report.filePath(saved))) << typed.toStdString();
  }
  // "audit" was saved only as audit.zlr.
  EXPECT_FALSE(QFile::exists(report.filePath("audit")));
  boxes_.shown.clear();
  titles_.clear();
  // The newly saved layout is then usable for printing, with the chooser asked once.
  chosen_ = report.filePath("audit.zlr");
  engine_.SetChoices({[this](const QString& title, const QString&) {
                        titles_ << title;
                        return chosen_;
                      },
                      dir_.filePath("out.pdf"),
                      {},
                      {}});
  w->mnuReportDrucker->trigger();
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
  EXPECT_EQ(titles_, QStringList{"Zolvar Drucker-Auswahl"});
  EXPECT_EQ(PrintedNumbers(PdfText(dir_.filePath("out.pdf"))).size(), 3);
}

// The editor's starting layout over a few hundred generated calls: its
// closing line shows the result window's totals, its foot "Seite x von y"
// with the PDF's page count, and nothing is cut.
class StartingLayoutReport : public ::testing::TestWithParam<Backend> {};

TEST_P(StartingLayoutReport, TotalsEqualTheResultWindowsAndPagesAreCounted) {
  // The test body runs for each backend of the instantiation.
  ZOLVAR_REQUIRE_BACKEND(GetParam());
  QTemporaryDir dir;
  EvaluationDatabase data(GetParam());
  CallGeneratorPlan plan;
  plan.calls = 400;
  plan.extensions = 12;
  plan.branches = 2;
  plan.departments = 3;
  plan.providers = 3;
  plan.externalNumbers = 60;
  plan.days = 30;
  GeneratedData generated;
  ASSERT_TRUE(GenerateCalls(data.db, plan, generated).ok());
  // The widest call a column must hold: 20 digits, the longest "Art".
  EvaluationDatabase::Call wide;
  wide.intern = generated.extensionNumbers[0];
  wide.when = QDateTime(plan.first, QTime(23, 59));
  wide.externNr = "12345678901234567890";
  wide.status = 0;  // "kommend unbeantwortet"
  // 99999 units at 0,12 make 11.999,88, a value the column must show uncut.
  wide.units = 99999;
  // 99 hours, printed as 99:00:00.
  wide.seconds = 99 * 3600;
  data.InsertCall(wide);

  Global g;
  g.MsgTitle = "Zolvar";
  g.UnitPrice = "0,12";
  g.Currency = "EUR";
  ShownBoxes boxes{ShownBoxes::Keep::kText};
  MemorySettings store;
  store.values["Login/Benutzer"] = "Anna Ärger";
  EvaluationSql sql;
  CriteriaBoxes criteria;
  criteria.txtDatumVon = plan.first.toString("dd.MM.yyyy");
  // The date range runs from the plan's first day to 30 days later.
  criteria.txtDatumBis = plan.first.addDays(plan.days).toString("dd.MM.yyyy");
  criteria.chkDatum = true;
  ASSERT_TRUE(SetKriterien(criteria, g.UnitPrice, data.db, sql, g.GenReport.Header).ok());
  QStringList keys;
  for (qlonglong nr : generated.extensionNrs) keys << QString::number(nr);
  ASSERT_TRUE(BuildSelection("NEBENSTELLE", keys, sql).ok());

  QtReportEngine engine;
  engine.SetMessage([&](QWidget* w, const QString& text) { boxes.Show(w, "", text, {}); });
  const QString folder = dir.filePath("Report");
  const QString layout = QDir(folder).filePath("Start.zlr");
  const QString pdf = dir.filePath("start.pdf");
  engine.SetChoices({[&](const QString&, const QString&) { return layout; },
                     pdf,
                     [](ReportLayout&) { return true; },
                     {}});
  frmErgebnis w({g, data.db, boxes, &store, &engine, folder}, "NEBENSTELLE", sql);
  w.Load();
  // Over 300 rows, so the report spans several pages.
  ASSERT_GT(w.List().size(), 300);
  // Start.zlr does not exist yet; the accepting editor callback saves the starting layout to it.
  w.mnuReportEditor->trigger();  // a new file: saved as the editor starts it
  w.mnuReportDrucker->trigger();
  ASSERT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join("\n").toStdString();

  const QString text = PdfText(pdf);
  // pdftotext separates pages with form feeds; each part must show its own "Seite p von count".
  const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  const int count = PdfPages(pdf);
  ASSERT_GT(count, 3);
  ASSERT_EQ(pages.size(), count);
  for (int p = 1; p <= count; ++p) {
    EXPECT_TRUE(pages[p - 1].contains(QStringLiteral("Seite %1 von %2").arg(p).arg(count))) << p;
  }
  // The closing line, once, at the end: the status bar's totals.
  const auto value = [&](const QString& key) { return w.PanelText(key).section(": ", 1); };
  const QString closing = QStringLiteral("Gesamt: %1 Verbindungen").arg(w.List().size());
  EXPECT_EQ(text.count(closing), 1);
  EXPECT_TRUE(pages.last().contains(closing)) << pages.last().toStdString();
  const QString lastLine = pages.last().section(closing, 1).section('\n', 0, 0);
  // The closing line ends with the duration, the units and the first word of the charge panel.
  EXPECT_EQ(lastLine.simplified(),
            QStringList({value("Dauer"), value("Einheit"), value("Gebuehr").section(' ', 0, 0)})
                .join(' '));
  EXPECT_EQ(w.PanelText("Anzahl"),
            QStringLiteral("Anzahl der Verbindungen: %1").arg(w.List().size()));

  // Readable header lines, empty criteria left out, nothing cut.
  for (const char* expected :
       {"Gebührenauswertung: Nebenstelle", "Bearbeiter: Anna Ärger",
        "Zeitraum: ", "Gebühren: ab 0,00", "Gebühren (EUR)", "12345678901234567890",
        "kommend unbeantwortet", "99:00:00", "11.999,88"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  // None of these may appear in the printout: the folder name, an unreplaced "{", criteria that
  // are not set, or an ellipsis from cut text.
  for (const char* absent : {"Report", "{", "Dauer:", "Verbindungsart:", "Kommentar:", "…"}) {
    EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
  }
  QString error;
  const auto saved = LoadLayoutFile(layout, error);
  ASSERT_TRUE(saved) << error.toStdString();
  EXPECT_FALSE(saved->landscape) << "fits A4 portrait";
  // The Gebühren column, index 6, is right-aligned in the saved layout.
  EXPECT_EQ(saved->columns[6].align, Qt::AlignRight);
}

// Runs with SQLite and PostgreSQL, each named by BackendName.
INSTANTIATE_TEST_SUITE_P(Databases, StartingLayoutReport,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

// The criteria lines of a new layout's header as the criteria build leaves
// them: what the query selects, an open range as "ab" or "bis", a criterion
// without a condition left out, the connection types in the result window's
// words.
TEST(StartingHeader, SaysWhatTheCriteriaSelect) {
  EvaluationDatabase data(Backend::kSqlite);
  // Builds the criteria, defines the report variables, and renders the starting header past its
  // first line; PrintedLine drops lines whose value is missing.
  const auto lines = [&](const CriteriaBoxes& start) {
    CriteriaBoxes boxes = start;
    EvaluationSql sql;
    GenReportState s;
    EXPECT_TRUE(SetKriterien(boxes, "0,12", data.db, sql, s.Header).ok());
    QtReportEngine engine;
    GenReport::DefineVariables(s, engine, s.Header);
    const auto value = [&](const QString& name) -> std::optional<QString> {
      for (const auto& [n, text] : engine.Variables()) {
        if (n == name) return text;
      }
      return std::nullopt;
    };
    QStringList printed;
    // mid(1) skips the first header line, leaving only the criteria lines.
    for (const QString& line : GenReport::StartingHeader().mid(1)) {
      if (auto text = PrintedLine(line, value)) printed << text->trimmed();
    }
    return printed;
  };
  const QString allTypes =
      "Verbindungsart: kommend unbeantwortet, kommend beantwortet, gehend unbeantwortet, "
      "gehend beantwortet";
  // The dialog's start, but for the dates.
  CriteriaBoxes start;
  start.chkDatum = true;
  start.txtGebuehrenMin = "0,00";
  start.txtDauerMin = "00:00:00";
  start.chkVerbindungsart = {true, true, true, true};
  const struct {
    const char* what;
    std::function<void(CriteriaBoxes&)> set;
    QStringList lines;
  } cases[] = {
      {"every day", [](CriteriaBoxes&) {}, {"Gebühren: ab 0,00", allTypes}},
      {"a range of days",
       [](CriteriaBoxes& b) {
         b.txtDatumVon = "01.03.1999";
         b.txtDatumBis = "31.03.1999";
       },
       {"Zeitraum: 01.03.1999 bis 31.03.1999", "Gebühren: ab 0,00", allTypes}},
      {"one day, as typed",
       [](CriteriaBoxes& b) {
         b.chkDatum = false;
         // Typed as "5.3.99", printed as 05.03.1999.
         b.txtDatumVon = "5.3.99";
       },
       {"Zeitraum: 05.03.1999", "Gebühren: ab 0,00", allTypes}},
      {"from a day on",
       [](CriteriaBoxes& b) { b.txtDatumVon = "01.03.1999"; },
       {"Zeitraum: ab 01.03.1999", "Gebühren: ab 0,00", allTypes}},
      {"up to a day",
       [](CriteriaBoxes& b) { b.txtDatumBis = "31.03.1999"; },
       {"Zeitraum: bis 31.03.1999", "Gebühren: ab 0,00", allTypes}},
      {"charges from an empty box, which counts 0",
       [](CriteriaBoxes& b) { b.txtGebuehrenMin = ""; },
       {"Gebühren: ab 0,00", allTypes}},
      {"charges up to an amount",
       [](CriteriaBoxes& b) {
         b.txtGebuehrenMin = "0,13";
         b.chkGebuehren = true;
         b.txtGebuehrenMax = "1";
       },
       {"Gebühren: 0,13 bis 1,00", allTypes}},
      {"charges up to an empty box, which counts 0",
       [](CriteriaBoxes& b) { b.chkGebuehren = true; },
       {"Gebühren: 0,00 bis 0,00", allTypes}},
      {"durations from a minute",
       [](CriteriaBoxes& b) { b.txtDauerMin = "0:1:0"; },
       {"Gebühren: ab 0,00", "Dauer: ab 00:01:00", allTypes}},
      {"durations in a range",
       [](CriteriaBoxes& b) {
         b.chkDauer = true;
         b.txtDauerMax = "00:05:00";
       },
       {"Gebühren: ab 0,00", "Dauer: 00:00:00 bis 00:05:00", allTypes}},
      {"a duration minimum without its maximum selects every call",
       [](CriteriaBoxes& b) {
         b.chkDauer = true;
         b.txtDauerMin = "00:01:00";
       },
       {"Gebühren: ab 0,00", allTypes}},
      {"two connection types",
       [](CriteriaBoxes& b) {
         b.chkVerbindungsart = {false, true, false, true};
       },
       {"Gebühren: ab 0,00", "Verbindungsart: kommend beantwortet, gehend beantwortet"}},
      {"no connection type",
       [](CriteriaBoxes& b) { b.chkVerbindungsart = {}; },
       {"Gebühren: ab 0,00"}},
  };
  for (const auto& c : cases) {
    CriteriaBoxes boxes = start;
    c.set(boxes);
    EXPECT_EQ(lines(boxes).join(" | ").toStdString(), c.lines.join(" | ").toStdString()) << c.what;
  }
}

// Rows numbered 1.. with a closing line that counts them.
class NumberedTable : public ReportTableView {
 public:
  explicit NumberedTable(qint64 rows) : rows_(rows) {}
  qint64 RowCount() const override { return rows_; }
  int ColumnCount() const override { return 1; }
  QString Cell(qint64 row, int) const override {
    return row == 0 ? QStringLiteral("Nr") : QStringLiteral("Zeile %1").arg(row);
  }
  QList<QPair<QString, QString>> Variables() const override {
    return {{"Anzahl", QString::number(rows_)}};
  }

 private:
  qint64 rows_;
};

// Paper A5 with 30-point type; for 1 to 20 rows, every page's "Seite p von n" must agree with
// pdfinfo's count, and the long header line must end on every page.
TEST(LayoutPages, PageCountAgreesWithThePagesAroundEveryBreak) {
  QTemporaryDir dir;
  const QString layout = dir.filePath("Gross.zlr");
  QFile f(layout);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Large type on small paper: a page break every few rows; the "?" line
  // has no text and is left out on every page; a line wider than the page
  // goes on in further rows, not cut off.
  f.write(
      "Zolvar-Layout 2\nPapier=A5\nSchrift=DejaVu Sans;30;30\nKopf=Liste\nKopf=?{Leer}\n"
      "Kopf=Verbindungsart: kommend beantwortet, gehend beantwortet, Zeilenende\n"
      "Fuss=Seite {Seite} von {Seiten}\nSpalte=Nr\tNr\t60\tlinks\tSumme {Anzahl}\nEnde\n");
  f.close();
  QtReportEngine engine;
  const QString pdf = dir.filePath("seiten.pdf");
  engine.SetChoices({[&](const QString&, const QString&) { return layout; }, pdf, {}, {}});
  int breaksSeen = 0;
  int lastPages = 1;
  for (qint64 rows = 1; rows <= 20; ++rows) {
    GenReportState s;
    s.ReportTable = std::make_shared<NumberedTable>(rows);
    s.RowCount = rows;
    s.ColumnCount = 1;
    ReportHeader header;
    // 0 is success; the layout comes from the chooser and goes to seiten.pdf.
    ASSERT_EQ(GenReport::PrintReport({s, engine, nullptr, dir.path()}, header, 1), 0);
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    const int count = PdfPages(pdf);
    ASSERT_EQ(pages.size(), count) << rows;
    for (int p = 1; p <= count; ++p) {
      ASSERT_TRUE(pages[p - 1].contains(QStringLiteral("Seite %1 von %2").arg(p).arg(count)))
          << rows << " rows, page " << p;
      // The header line wider than the page continues on further rows, so its last word still
      // appears on each page.
      ASSERT_TRUE(pages[p - 1].contains("Zeilenende")) << rows << " rows, page " << p;
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Summe %1").arg(rows))) << rows;
    EXPECT_FALSE(pages.last().contains("{Leer}"));
    // Counts each row count at which the number of pages changed.
    if (count != lastPages) ++breaksSeen;
    lastPages = count;
  }
  EXPECT_GE(breaksSeen, 2) << "the rows crossed page breaks";
}

TEST(LayoutFile, ReadRefusesBrokenFilesWithAMessage) {
  QFile f(kTestLayout);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  QString error;
  // The shipped layout reads, so each failure below comes from its own change.
  ASSERT_TRUE(ReadLayout(text, error)) << error.toStdString();

  const QList<QPair<const char*, QByteArray>> cases = {
      {"empty", ""},
      {"other version", "Zolvar-Layout 3\nEnde\n"},
      {"closing line in the first version", "Zolvar-Layout 1\nSpalte=a\tb\t9\tlinks\t{x}\nEnde\n"},
      {"cut", text.left(text.size() / 2)},
      {"unknown key", "Zolvar-Layout 1\nSkript=rm -rf\nEnde\n"},
      {"huge width", "Zolvar-Layout 1\nSpalte=a\tb\t1e308\tlinks\nEnde\n"},
      {"not a number", "Zolvar-Layout 1\nRaender=nan;1;1;1\nEnde\n"},
      {"huge font", "Zolvar-Layout 1\nSchrift=DejaVu Sans;100000;9\nEnde\n"},
      {"too many lines", "Zolvar-Layout 1\n" + QByteArray("Kopf=x\n").repeated(201) + "Ende\n"},
      {"too big", "Zolvar-Layout 1\n" + QByteArray(300 * 1024, 'x') + "\nEnde\n"},
      {"after the end", "Zolvar-Layout 1\nEnde\nPapier=A4\n"},
  };
  for (const auto& [name, bytes] : cases) {
    error.clear();
    // Each broken input is refused with a non-empty message.
    EXPECT_FALSE(ReadLayout(bytes, error)) << name;
    EXPECT_FALSE(error.isEmpty()) << name;
  }
}

TEST(LayoutEditorWindow, NewFileStartsOnTheDefaultAndReopensUnchanged) {
  QTemporaryDir dir;
  const QStringList fields{"Nebenstelle", "Ext. Nummer", "Datum",    "Zeit",
                           "Dauer",       "Einheit",     "Gebühren", "Art"};
  QtReportEngine engine;
  // Registers the eight result fields and the header variables, so the editor starts from the same
  // names the result window defines.
  engine.DefineFieldStart(0);
  for (const QString& f : fields) engine.DefineField(0, f, "x");
  for (const QString& v : GenReport::HeaderVariableNames()) engine.DefineVariable(0, v, " ");
  const QString file = dir.filePath("Neu.zlr");
  ReportLayout seen;
  engine.SetChoices({{},
                     {},
                     [&](ReportLayout& l) {
                       // The real editor shows it and gives it back unchanged.
                       LayoutEditor editor(l, fields, engine.Variables());
                       l = editor.Layout();
                       seen = l;
                       return true;
                     },
                     {}});
  // 0 means the editor accepted and the new file was saved.
  ASSERT_EQ(engine.EditLayout(0, nullptr, "Zolvar Formulareditor", file), 0);
  ASSERT_EQ(seen.columns.size(), 8u);
  EXPECT_EQ(seen.columns[6].field, "Gebühren");
  // A new file starts with the starting header and the "Seite x von y" footer.
  EXPECT_EQ(seen.header, GenReport::StartingHeader());
  EXPECT_EQ(seen.footer, QStringList{"Seite {Seite} von {Seiten}"});
  QString error;
  const auto saved = LoadLayoutFile(file, error);
  ASSERT_TRUE(saved) << error.toStdString();
  EXPECT_EQ(*saved, seen);

  // Reopened: the editor shows the saved layout.
  ReportLayout reopened;
  engine.SetChoices({{},
                     {},
                     [&](ReportLayout& l) {
                       LayoutEditor editor(l, fields, engine.Variables());
                       reopened = editor.Layout();
                       // Returning false cancels; the engine reports kCancelled and the file stays
                       // as saved.
                       return false;
                     },
                     {}});
  EXPECT_EQ(engine.EditLayout(0, nullptr, "Zolvar Formulareditor", file), ReportEngine::kCancelled);
  EXPECT_EQ(reopened, *saved);
}

TEST(CommentWindow, BeendenKeepsTheOldComment) {
  ReportHeader header;
  header.Kommentar = "alt";
  frmKommentar w(header);
  EXPECT_EQ(w.txtKommentar->text(), "alt");
  // The field holds at most 30 characters.
  EXPECT_EQ(w.txtKommentar->maxLength(), 30);
  w.txtKommentar->setText("neu");
  // Beenden closes without taking the typed text, so the header keeps "alt".
  w.mnuBeenden->trigger();
  EXPECT_EQ(header.Kommentar, "alt");
}

}  // namespace
}  // namespace zolvar::test
