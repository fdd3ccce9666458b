#pragma once
// The report output: hands the result window's list and the report header to
// a report engine, lets the user choose a layout file and edits, prints or
// previews it row by row.

#include <QString>

#include "logic/report_header.h"
#include "report/report_engine.h"

class QWidget;

namespace zolvar {

namespace GenReport {

inline const QString kEditorDialogTitle = QStringLiteral("Zolvar Formularauswahl");
inline const QString kPrintDialogTitle = QStringLiteral("Zolvar Drucker-Auswahl");
inline const QString kPreviewDialogTitle = QStringLiteral("Zolvar Vorschau-Auswahl");
inline const QString kEditorTitle = QStringLiteral("Zolvar Formulareditor");

// The report variable of each header field, in the record's order.
const QStringList& HeaderVariableNames();

// Keeps the engine's job and resets its options.
void SetJob(GenReportState& s, ReportEngine& engine, qint32 job);
// One field per column with the contents of the given row.
void DefineFields(GenReportState& s, ReportEngine& engine, qint64 row);
// The header variables (each text followed by one blank), one per column
// title and the table's own (its totals).
void DefineVariables(GenReportState& s, ReportEngine& engine, const ReportHeader& header);
// How a new layout would best print each column.
void DefineFieldHints(GenReportState& s, ReportEngine& engine);
// The header lines a new layout starts with.
const QStringList& StartingHeader();

// Where the output's work files may go: "TEMP", else the system's temporary
// folder.
QString TempFolder();

struct Context {
  GenReportState& s;
  ReportEngine& engine;
  QWidget* window = nullptr;
  QString reportFolder;  // where the print and preview dialogs start
};

void EditLayout(Context c, const ReportHeader& header);
// Mode 1 prints, 0 previews. 0, or the negative code of a failure.
qint32 PrintReport(Context c, const ReportHeader& header, int mode);

// Rounded to the nearest, halves to even; no overflow for any count.
qint32 Percentage(qint64 row, qint64 rows);

}  // namespace GenReport

}  // namespace zolvar
