#pragma once
// The call list as the report's table: row 0 the column titles, then the
// list's rows in its current order, each cell as the list shows it.

#include "logic/call_list.h"
#include "logic/report_header.h"

namespace zolvar {

class CallListReportTable : public ReportTableView {
 public:
  explicit CallListReportTable(const CallList& list) : list_(list) {}
  qint64 RowCount() const override { return qint64(list_.size()); }
  int ColumnCount() const override { return int(CallColumns().size()); }
  QString Cell(qint64 row, int column) const override {
    if (column < 0 || column >= ColumnCount()) return {};
    if (row == 0) return CallColumns()[size_t(column)].header;
    if (row < 1 || row > RowCount()) return {};
    return list_.Cell(qsizetype(row - 1), column);
  }

 private:
  const CallList& list_;
};

}  // namespace zolvar
