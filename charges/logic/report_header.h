#pragma once
// The texts a report prints above and beside the call list. The program
// keeps one record for its whole run (Global::GenReport.Header); every field
// is empty at start and keeps its last value until written again.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

namespace zolvar {

struct ReportHeader {
  QString Bearbeiter;      // the user name, written before every report output
  QString AuswertungsArt;  // the kind of evaluation, written by the result window
  QString DatumBegin;      // criteria, written by every criteria build
  QString DatumEnd;
  QString GebuehrBegin;
  QString GebuehrEnd;
  QString DauerBegin;  // the duration box as typed, before an empty box is filled
  QString DauerEnd;
  QString VerbindungsArt;  // the chosen connection types in the result window's words
  QString Kommentar;       // the user's comment, at most 30 characters
  // What the date, charge and duration criteria select, in the words a
  // header prints: "a bis b", "ab a", "bis b", one day, or empty when the
  // query has no condition of that kind. Written by every criteria build,
  // from the values its query compares with.
  QString Zeitraum;
  QString Gebuehren;
  QString Dauer;
};

// What a new layout needs to know of a column to print it well: its
// caption, the texts that are the widest it can hold, its alignment and the
// text of its cell in the closing line of totals.
struct ReportColumnHint {
  QString caption;
  QStringList widest;
  bool alignRight = false;
  QString total;
};

// The table a report prints: row 0 holds the column titles, rows 1 to
// RowCount() the list's rows in its current order. Cells are formatted when
// asked, so a long list is not copied.
class ReportTableView {
 public:
  virtual ~ReportTableView() = default;
  virtual qint64 RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  virtual QString Cell(qint64 row, int column) const = 0;
  virtual ReportColumnHint ColumnHint(int /*column*/) const { return {}; }
  // Further report variables over the whole table (its totals): name, text.
  virtual QList<QPair<QString, QString>> Variables() const { return {}; }
};

// The report module's state for the run.
struct GenReportState {
  ReportHeader Header;
  qint16 Job = 0;         // the report engine's job, set by every load of the result window
  qint32 LastResult = 0;  // of the last file dialog, layout editor or print step
  // Made anew before every output; RowCount and ColumnCount as it was made.
  std::shared_ptr<const ReportTableView> ReportTable;
  qint64 RowCount = 0;
  qint16 ColumnCount = 0;
};

}  // namespace zolvar
