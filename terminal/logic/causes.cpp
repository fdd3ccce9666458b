/*
 * Holds the cause window's logic over a keyed collection of cause rows and the terminal state
 * record. MarkRegularCauses copies the record's regular-cause values into the rows' bRegular
 * flags. AcceptRegularCauses goes the other way: it writes the values of rows marked plus back
 * into the record and builds the command text. CauseReport formats the listed rows as text.
 */
#include "causes.h"

#include <algorithm>

#include "mirant.h"
#include "vocabulary.h"

namespace mirant {

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
}  // namespace

// Zero-padded to width three: 7 becomes "007", while 1234 keeps all four digits.
QString CauseDez(int value) {
  return QString("%1").arg(value, 3, 10, QChar('0'));
}

bool ListedCause(const tabrix::ClsCauseList& row) {
  return !IsFallbackRow(row);
}

void MarkRegularCauses(CauseCollection& causes, const TerminalState& state) {
  // Items are reached 1-based by position. Every mark is cleared first, so values dropped from the
  // record lose their mark.
  for (std::size_t i = 1; i <= causes.Count(); ++i)
    if (auto row = causes.Item(static_cast<int>(i))) row->bRegular = false;
  // A negative count reads nothing, and one larger than the array stops at its end.
  const int count = std::clamp(state.nRegCauseCnt, 0, static_cast<int>(state.nRegCause.size()));
  for (int i = 0; i < count; ++i) {
    // Rows are looked up by the unpadded decimal text of the value, such as "16".
    auto row = causes.Item(std::to_string(state.nRegCause[i]));
    if (row && ListedCause(*row)) row->bRegular = true;
  }
}

QString AcceptRegularCauses(const std::vector<CauseMark>& rowsInOrder, TerminalState& state) {
  const int limit = static_cast<int>(state.nRegCause.size());
  QStringList values;
  int n = 0;
  for (const CauseMark& row : rowsInOrder) {
    if (!row.plus) continue;
    // The break after the store caps the values at the array's size; any further plus rows are
    // ignored.
    state.nRegCause[n++] = row.value;
    values << QString::number(row.value);
    if (n == limit) break;
  }
  state.nRegCauseCnt = n;
  return "gocl" + QString::number(n) + ":" + values.join(',');
}

QString CauseReport(const CauseCollection& causes, const CauseReportLabels& labels) {
  // The list's own date, not the day it is written.
  QString text = Mirant::BuildReportHeader(labels.title, "18.01.1999");
  for (std::size_t i = 1; i <= causes.Count(); ++i) {
    auto row = causes.Item(static_cast<int>(i));
    // Missing rows and the fallback row are skipped, so only listed causes get a five-line block.
    if (!row || !ListedCause(*row)) continue;
    text += "Nr           : " + CauseDez(row->intNr) + "(" + Q(row->strHex) + ")\r\n";
    text += "Name         : " + Q(row->strName) + "\r\n";
    text += labels.shortName + Q(row->strShort) + "\r\n";
    text += labels.causeClass + Q(row->strClass) + "\r\n";
    text += labels.description + Q(row->strDescription) + "\r\n\r\n\r\n";
  }
  return text;
}

}  // namespace mirant
