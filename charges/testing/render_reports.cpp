// Prints reports of each kind of evaluation to PDF, for a look by eye: fills
// a small demo database with generated calls, runs an evaluation in each of
// the six modes over its whole selection and prints the list twice: with a
// given layout file, and with the layout the editor starts a new file with
// (made through the menu "Editor" and saved unchanged). Prints the PDFs'
// names, those of the editor's layout marked with a trailing " editor".
// Usage: zolvar_render_reports LAYOUT OUTPUT-FOLDER [WINDOW-PNG]
// WINDOW-PNG also takes a picture of the result window of the first kind
// (by extension), for the accounting program's manual.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <utility>

#include "db/odbc_config.h"
#include "error_boxes.h"
#include "logic/criteria.h"
#include "logic/evaluation_run.h"
#include "report/qt_report_engine.h"
#include "testing/call_generator.h"
#include "windows/frm_ergebnis.h"

namespace {

using namespace zolvar;

bool Fail(const QString& what) {
  std::fprintf(stderr, "%s\n", what.toUtf8().constData());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  if (argc != 3 && argc != 4) {
    return Fail("usage: zolvar_render_reports LAYOUT OUTPUT-FOLDER [WINDOW-PNG]"), 2;
  }
  QString windowPng = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
  const QString layout = QString::fromLocal8Bit(argv[1]);
  const QDir out(QString::fromLocal8Bit(argv[2]));
  QDir().mkpath(out.filePath("Report"));
  // The print dialog lists the report folder, which must hold a layout.
  QFile::copy(layout, out.filePath("Report/" + QFileInfo(layout).fileName()));
  const QString file = out.filePath("demo.db");
  QFile::remove(file);
  qputenv("ODBCINI", out.filePath("odbc.ini").toLocal8Bit());
  Rdozugriff db;
  const QString dsn = QStringLiteral("KitoReportDemo");
  if (!RegisterSqliteDataSource(dsn, file).ok() ||
      !db.OpenDatabase(dsn, QStringLiteral("DSN=%1;UID=;PWD=;DATABASE=%2;").arg(dsn, file)).ok()) {
    return Fail("cannot open the demo database"), 1;
  }
  CallGeneratorPlan plan;
  plan.calls = 3000;
  plan.extensions = 20;
  plan.branches = 3;
  plan.sharedExtensions = true;
  plan.departments = 4;
  plan.providers = 4;
  plan.externalNumbers = 200;
  plan.days = 60;
  GeneratedData data;
  if (DbError e = GenerateCalls(db, plan, data); !e.ok()) return Fail(e.description), 1;
  // Projects are not generated: three, each extension in one.
  for (int p = 1; p <= 3; ++p) {
    (void)db.Execute("INSERT INTO tblProjekt (Kuerzel, Name) VALUES (?, ?)",
                     {QStringLiteral("P%1").arg(p), QStringLiteral("Projekt %1").arg(p)});
  }
  for (qsizetype i = 0; i < data.extensionNrs.size(); ++i) {
    (void)db.Execute(
        "INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) "
        "SELECT Nr, ? FROM tblProjekt WHERE Kuerzel = ?",
        {data.extensionNrs[i], QStringLiteral("P%1").arg(i % 3 + 1)});
  }

  Global g;
  g.MsgTitle = "Zolvar";
  g.UnitPrice = "0,12";
  g.Currency = "EUR";
  ErrorBoxes boxes;
  const QStringList modes{kModeNebenstelle, kModeAbteilung, kModeProjekt,
                          kModeFiliale,     kModeExtern,    kModeProvider};
  for (const QString& mode : modes) {
    QList<QStringList> rows;
    EvaluationSql sql;
    // The criteria as the dialog starts them: the calls' first to last day,
    // charges from 0,00, durations from 00:00:00, every connection type.
    CriteriaBoxes criteria;
    criteria.chkDatum = true;
    criteria.txtDatumVon = plan.first.toString("dd.MM.yyyy");
    criteria.txtDatumBis = plan.first.addDays(plan.days - 1).toString("dd.MM.yyyy");
    criteria.txtGebuehrenMin = "0,00";
    criteria.txtDauerMin = "00:00:00";
    criteria.chkVerbindungsart = {true, true, true, true};
    if (!LoadSelectionRows(db, mode, rows).ok() ||
        !SetKriterien(criteria, g.UnitPrice, db, sql, g.GenReport.Header).ok()) {
      return Fail("no selection for " + mode), 1;
    }
    QStringList keys;
    for (const QStringList& r : rows) keys << r[0];
    if (!BuildSelection(mode, keys, sql).ok()) return Fail("no selection for " + mode), 1;
    QtReportEngine engine;
    QString chosen;
    engine.SetChoices({[&](const QString&, const QString&) { return chosen; },
                       {},
                       [](ReportLayout&) { return true; },  // saved as the editor starts it
                       {}});
    engine.SetMessage([&](QWidget* w, const QString& text) { boxes.Show(w, "", text, {}); });
    frmErgebnis window({g, db, boxes, nullptr, &engine, out.filePath("Report")}, mode, sql);
    window.Load();
    if (!windowPng.isEmpty()) {
      window.resize(1000, 600);
      window.show();
      QApplication::processEvents();
      if (!window.grab().save(windowPng)) return Fail("cannot write " + windowPng), 1;
      window.hide();
      windowPng.clear();
    }
    g.GenReport.Header.Kommentar = QStringLiteral("Demo: %1 Gespräche").arg(window.List().size());
    const QString editorLayout = out.filePath("Report/" + mode.toLower() + "-editor.zlr");
    chosen = editorLayout;
    window.ReportEditor();
    for (const auto& [file, name] :
         {std::pair{layout, mode.toLower()}, std::pair{editorLayout, mode.toLower() + "-editor"}}) {
      chosen = file;
      const QString pdf = out.filePath(name + ".pdf");
      engine.SetChoices({[&](const QString&, const QString&) { return chosen; }, pdf, {}, {}});
      window.ReportPrint(1);
      if (boxes.shown > 0) return Fail("printing " + mode + " failed"), 1;
      std::printf("%s%s\n", pdf.toUtf8().constData(), file == layout ? "" : " editor");
    }
  }
  return 0;
}
