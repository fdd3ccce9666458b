/*
 * Feeds a report engine from GenReportState: a table whose row 0 holds the column titles and whose
 * later rows hold the data, together with the header record. SetJob stores the engine job that
 * every later call names. EditLayout and PrintReport both let the user pick a layout file, then
 * declare the variables and the fields (with row 1 as the sample) before handing over to the
 * engine. PrintReport then walks the rows, redefining the fields after each one, reports progress
 * through Percentage and, for a preview, shows the preview and deletes its files.
 */
#include "report/gen_report.h"

#include <QDir>
#include <QStringList>

namespace zolvar::GenReport {

// The order must match the fields array in DefineVariables index by index; both hold 13 entries.
const QStringList& HeaderVariableNames() {
  static const QStringList names{"ReportBearbeiter", "ReportAuswertungsArt", "ReportDatumBegin",
                                 "ReportDatumEnd",   "ReportGebuehrBegin",   "ReportGebuehrEnd",
                                 "ReportDauerBegin", "ReportDauerEnd",       "ReportVerbindungsArt",
                                 "ReportKommentar",  "ReportZeitraum",       "ReportGebuehren",
                                 "ReportDauer"};
  return names;
}

void SetJob(GenReportState& s, ReportEngine& engine, qint32 job) {
  // The job is stored narrowed to 16 bits, and that stored value is what every engine call
  // receives.
  s.Job = qint16(job);
  engine.SetOption(s.Job, 0, -1);
}

namespace {

// No table, no columns or an empty first title means there are no field names, so callers skip
// their column work.
bool HasTitles(const GenReportState& s) {
  return s.ReportTable && s.ColumnCount > 0 && !s.ReportTable->Cell(0, 0).isEmpty();
}

}  // namespace

// Row 0 supplies the field names and `row` the contents; PrintReport passes 1 through RowCount.
void DefineFields(GenReportState& s, ReportEngine& engine, qint64 row) {
  if (!HasTitles(s)) return;
  for (int c = 0; c < s.ColumnCount; ++c) {
    engine.DefineField(s.Job, s.ReportTable->Cell(0, c), s.ReportTable->Cell(row, c));
  }
}

void DefineVariables(GenReportState& s, ReportEngine& engine, const ReportHeader& h) {
  const QString* fields[] = {&h.Bearbeiter,     &h.AuswertungsArt, &h.DatumBegin, &h.DatumEnd,
                             &h.GebuehrBegin,   &h.GebuehrEnd,     &h.DauerBegin, &h.DauerEnd,
                             &h.VerbindungsArt, &h.Kommentar,      &h.Zeitraum,   &h.Gebuehren,
                             &h.Dauer};
  const QStringList& names = HeaderVariableNames();
  for (int i = 0; i < names.size(); ++i) {
    // Each header text gets one trailing blank, e.g. "Müller" becomes "Müller ".
    engine.DefineVariable(s.Job, names[i], *fields[i] + QLatin1Char(' '));
  }
  // The header variables are defined even without titles; only the column and table variables
  // depend on them.
  if (!HasTitles(s)) return;
  for (int c = 0; c < s.ColumnCount; ++c) {
    const QString title = s.ReportTable->Cell(0, c);
    // Each column title is also a variable whose value is its own name.
    engine.DefineVariable(s.Job, title, title);
  }
  for (const auto& [name, text] : s.ReportTable->Variables()) {
    engine.DefineVariable(s.Job, name, text);
  }
}

void DefineFieldHints(GenReportState& s, ReportEngine& engine) {
  if (!HasTitles(s)) return;
  for (int c = 0; c < s.ColumnCount; ++c) {
    engine.DefineFieldHint(s.Job, s.ReportTable->Cell(0, c), s.ReportTable->ColumnHint(c));
  }
}

const QStringList& StartingHeader() {
  // Each criterion on a line of its own, in the words of what it selects
  // (an open range as "ab ..." or "bis ..."), left out while the query
  // has no condition of its kind.
  static const QStringList lines{
      "Gebührenauswertung: {ReportAuswertungsArt}",
      "?Bearbeiter: {ReportBearbeiter}",
      "?Zeitraum: {ReportZeitraum}",
      "?Gebühren: {ReportGebuehren}",
      "?Dauer: {ReportDauer}",
      "?Verbindungsart: {ReportVerbindungsArt}",
      "?Kommentar: {ReportKommentar}",
  };
  return lines;
}

QString TempFolder() {
  // A set TEMP wins over Qt's temporary path.
  const QString temp = qEnvironmentVariable("TEMP");
  return temp.isEmpty() ? QDir::tempPath() : temp;
}

void EditLayout(Context c, const ReportHeader& header) {
  QString file;  // the editor's dialog starts with no name
  // Any nonzero result (a cancelled or failed dialog) ends here and stays in LastResult for the
  // caller.
  c.s.LastResult = c.engine.SelectFile(c.window, kEditorDialogTitle, file);
  if (c.s.LastResult != 0) return;
  c.engine.DefineFieldStart(c.s.Job);
  DefineVariables(c.s, c.engine, header);
  // Row 1 gives the editor sample contents for each field.
  DefineFields(c.s, c.engine, 1);
  DefineFieldHints(c.s, c.engine);
  // The editor receives the file name SelectFile chose.
  c.s.LastResult = c.engine.EditLayout(c.s.Job, c.window, kEditorTitle, file);
}

// E.g. row 1 of 3: 100/3 = 33 rem 1, twice 2 < 3, so 33. Row 1 of 8: 12 rem 4, twice 8 == 8 and 12
// is even, so 12. Row 3 of 8: 37 rem 4, 37 is odd, so 38.
qint32 Percentage(qint64 row, qint64 rows) {
  if (rows <= 0) return 0;
  // row <= rows, so row * 100 stays far inside 64 bits for any list.
  const qint64 whole = row * 100;
  qint64 q = whole / rows;
  const qint64 twice = 2 * (whole % rows);
  if (twice > rows || (twice == rows && q % 2 != 0)) ++q;
  return qint32(q);
}

qint32 PrintReport(Context c, const ReportHeader& header, int mode) {
  GenReportState& s = c.s;
  ReportEngine& e = c.engine;
  // Any mode other than 1 previews.
  const bool print = mode == 1;
  qint32 result = 0;
  bool failed = false;

  const QString folder = TempFolder();
  e.SetPreviewTempFolder(s.Job, folder);
  e.SetPrinterDefaultsFolder(s.Job, folder);

  // The dialog starts in reportFolder and leaves the chosen file in `file`.
  QString file = c.reportFolder;
  s.LastResult = e.SelectFile(c.window, print ? kPrintDialogTitle : kPreviewDialogTitle, file);
  if (s.LastResult != 0) return 0;

  e.DefineFieldStart(s.Job);
  e.DefineVariableStart(s.Job);
  DefineVariables(s, e, header);
  DefineFields(s, e, 1);
  e.DefineRowCount(s.Job, s.RowCount);

  // The third argument is true for a preview.
  const qint32 start =
      e.PrintStart(s.Job, file, !print, c.window, print ? "Listendruck" : "Listenvorschau");
  if (start < 0) {
    failed = true;
    result = start;
  }
  e.PrintSetOption(s.Job, 1, -32768);
  // Any nonzero answer from the options dialog counts as cancelled.
  const bool cancelled = e.PrintOptionsDialog(s.Job, c.window, "Drucker Dialog") != 0;
  e.PrintSetOption(s.Job, 1, 1);
  e.PrintSetOption(s.Job, 5, -32768);
  const qint32 last = e.PrintSetOption(s.Job, 6, 32767);
  if (last < 0) {
    failed = true;
    result = last;
  }
  // A failure code is returned before a cancel is looked at, so a failed start wins over a
  // cancelled dialog.
  if (failed) return result;
  if (cancelled) {
    // A cancelled print dialog ends the output like a cancelled file dialog.
    e.PrintEnd(s.Job);
    return 0;
  }

  // This first Print call's result is checked before any row; a negative one skips the loop.
  const qint32 first = e.Print(s.Job);
  if (first < 0) {
    failed = true;
    result = first;
  }
  // Row 0 holds the titles, so data starts at row 1; LastResult is reset to 0 so the loop is
  // entered.
  qint64 row = 1;
  s.LastResult = 0;
  while (s.LastResult == 0 && !failed) {
    e.SetBoxText(s.Job, "Vorgang aktiv", Percentage(row, s.RowCount));
    s.LastResult = e.PrintFields(s.Job);
    // On a full page the page is printed and the row is repeated: row 5 becomes 4 here, then 5
    // again after the increment, and DefineFields(5) reloads it.
    if (s.LastResult == ReportEngine::kPageFull) {
      s.LastResult = e.Print(s.Job);
      if (s.LastResult < 0) {
        failed = true;
        result = s.LastResult;
      }
      --row;  // the same row again on the new page
    } else if (s.LastResult < 0) {
      failed = true;
      result = s.LastResult;
    }
    ++row;
    // Past the last row, row goes back to RowCount so DefineFields stays inside the table, and
    // LastResult 1 ends the loop. With 3 rows, 4 becomes 3 again.
    if (row > s.RowCount) {
      --row;
      s.LastResult = 1;  // every row done
    }
    DefineFields(s, e, row);
  }
  // When PrintFieldsEnd answers page-full, it is called a second time and that result goes to
  // LastResult.
  if (e.PrintFieldsEnd(s.Job) == ReportEngine::kPageFull) s.LastResult = e.PrintFieldsEnd(s.Job);
  e.PrintEnd(s.Job);
  // A preview is shown only after PrintEnd, and its files are deleted afterwards.
  if (!print) {
    e.PreviewDisplay(s.Job, file, c.window);
    e.PreviewDeleteFiles(s.Job, file);
  }
  return result;
}

}  // namespace zolvar::GenReport
