#pragma once
// The call list as the report's table: row 0 the column titles, then the
// list's rows in its current order, each cell as the list shows it. The
// list's totals are the report's closing line, the same texts as the result
// window's status bar.

#include "logic/call_list.h"
#include "logic/report_header.h"

namespace zolvar {

// The report variables of the totals over every listed call.
inline const QString kTotalCountVariable = QStringLiteral("Anzahl");
inline const QString kTotalDurationVariable = QStringLiteral("SummeDauer");
inline const QString kTotalUnitsVariable = QStringLiteral("SummeEinheit");
inline const QString kTotalChargesVariable = QStringLiteral("SummeGebuehren");

class CallListReportTable : public ReportTableView {
 public:
  CallListReportTable(const CallList& list, QString currency)
      : list_(list), currency_(std::move(currency)) {}
  qint64 RowCount() const override { return qint64(list_.size()); }
  int ColumnCount() const override { return int(CallColumns().size()); }
  QString Cell(qint64 row, int column) const override {
    if (column < 0 || column >= ColumnCount()) return {};
    if (row == 0) return CallColumns()[size_t(column)].header;
    if (row < 1 || row > RowCount()) return {};
    return list_.Cell(qsizetype(row - 1), column);
  }
  ReportColumnHint ColumnHint(int column) const override;
  QList<QPair<QString, QString>> Variables() const override;

 private:
  const CallList& list_;
  QString currency_;
};

}  // namespace zolvar
