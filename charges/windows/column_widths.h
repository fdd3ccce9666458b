#pragma once

class QTreeView;

namespace zolvar {

// Widens every visible column of a list to what its header caption and its
// cells need, so that no caption or text is cut; a column never becomes
// narrower than it is (the design's width).
void WidenColumnsToContents(QTreeView* list);

// The width a list needs to show every visible column at its present width
// without scrolling sideways: the columns, the frame and a vertical scroll
// bar.
int ContentWidth(const QTreeView* list);

}  // namespace zolvar
