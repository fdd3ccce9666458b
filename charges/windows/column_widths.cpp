#include "windows/column_widths.h"

#include <QHeaderView>
#include <QTreeView>

namespace zolvar {

void WidenColumnsToContents(QTreeView* list) {
  const int count = list->header()->count();
  for (int i = 0; i < count; ++i) {
    if (list->isColumnHidden(i)) continue;
    const int design = list->columnWidth(i);
    list->resizeColumnToContents(i);
    if (list->columnWidth(i) < design) list->setColumnWidth(i, design);
  }
}

}  // namespace zolvar
