#pragma once

// The cause window's logic: the regular-cause marks, the list the tester
// takes and the cause report.

#include <tabrix.h>

#include <QString>
#include <vector>

#include "terminal_state.h"

namespace mirant {

using CauseCollection = tabrix::KeyedCollection<tabrix::ClsCauseList>;

// The "Dez" column: the value in decimal, at least three digits.
QString CauseDez(int value);

// Whether a row is one the window lists (the table's fallback row is not).
bool ListedCause(const tabrix::ClsCauseList& row);

// Marks as regular the causes of the record's list that the collection knows
// and clears every other mark. Unknown values are passed over.
void MarkRegularCauses(CauseCollection& causes, const TerminalState& state);

// A list row as the accept reads it: its "Dez" value and whether it shows "plus".
struct CauseMark {
  int value = 0;
  bool plus = false;
};

// The accept: the first ten "plus" rows in list order go into the record and
// into the command ("gocl3:16,17,31"; "gocl0:" for none).
QString AcceptRegularCauses(const std::vector<CauseMark>& rowsInOrder, TerminalState& state);

// The labels of the report's lines 3 to 5, from the dictionary.
struct CauseReportLabels {
  QString title;
  QString shortName;
  QString causeClass;
  QString description;
};

// The whole report: header, then one five-line block per listed cause.
QString CauseReport(const CauseCollection& causes, const CauseReportLabels& labels);

}  // namespace mirant
