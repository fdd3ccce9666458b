/*
 * Maps each drag icon to its file in the program folder's icons directory. The icons that load are
 * handed to a QDrag as cursors for the drop, source and ignore actions.
 */
#include "windows/drag_icons.h"

#include <QDir>
#include <QDrag>

namespace zolvar {

QString DragIconFileName(DragIcon icon) {
  switch (icon) {
    case DragIcon::kDrag:
      return QStringLiteral("drag1pg.ico");
    case DragIcon::kDrop:
      return QStringLiteral("drop1pg.ico");
    case DragIcon::kNoDrop:
      return QStringLiteral("trffc13.ico");
  }
  // A value outside the three enumerators yields an empty name.
  return {};
}

QPixmap LoadDragIcon(const QString& programFolder, DragIcon icon) {
  return QPixmap(QDir(programFolder).filePath(QStringLiteral("icons/") + DragIconFileName(icon)));
}

void SetDragCursors(QDrag& drag, const QString& programFolder, Qt::DropAction dropAction,
                    Qt::DropAction sourceAction) {
  // Set in this order, so if dropAction equals sourceAction, the drag icon set second replaces the
  // drop icon for that action.
  const struct {
    DragIcon icon;
    Qt::DropAction action;
  } cursors[] = {{DragIcon::kDrop, dropAction},
                 {DragIcon::kDrag, sourceAction},
                 {DragIcon::kNoDrop, Qt::IgnoreAction}};
  for (const auto& c : cursors) {
    const QPixmap pixmap = LoadDragIcon(programFolder, c.icon);
    if (!pixmap.isNull()) drag.setDragCursor(pixmap, c.action);
  }
}

}  // namespace zolvar
