/*
 * Fits a tree view's visible columns to their contents without shrinking any below its set width.
 * Also sums the visible columns, both frame sides and a vertical scroll bar into the width the
 * view needs.
 */
#include "windows/column_widths.h"

#include <QHeaderView>
#include <QStyle>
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

int ContentWidth(const QTreeView* list) {
  const QHeaderView* header = list->header();
  int width = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int i = 0; i < header->count(); ++i) {
    if (!header->isSectionHidden(i)) width += header->sectionSize(i);
  }
  return width;
}

}  // namespace zolvar
