#pragma once
// The ten texts a report prints above and beside the call list. The program
// keeps one record for its whole run (Global::GenReport.Header); every field
// is empty at start and keeps its last value until written again.

#include <QString>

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
  QString VerbindungsArt;  // short texts of the chosen connection types, ", "-joined
  QString Kommentar;       // the user's comment, at most 30 characters
};

// The report module's state for the run.
struct GenReportState {
  ReportHeader Header;
};

}  // namespace zolvar
