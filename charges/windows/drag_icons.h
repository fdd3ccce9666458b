#pragma once
// The three drag icons that lie in "icons" beside the program: a page being
// dragged ("drag1pg.ico"), a page over a place that takes it ("drop1pg.ico")
// and the no-entry sign ("trffc13.ico"). Windows that let the user drag a
// row onto another control show them as the drag's cursors.

#include <QPixmap>
#include <QString>
#include <Qt>

class QDrag;

namespace zolvar {

enum class DragIcon { kDrag, kDrop, kNoDrop };

// The icon's file name, e.g. "drag1pg.ico".
QString DragIconFileName(DragIcon icon);

// The icon from `programFolder`/icons; a null pixmap when it is missing or
// unreadable.
QPixmap LoadDragIcon(const QString& programFolder, DragIcon icon);

// Gives the drag its cursors: the drop icon where a target takes it with
// `dropAction`, the drag icon over the source that answers `sourceAction`,
// the no-entry sign elsewhere. A missing icon leaves Qt's own cursor.
void SetDragCursors(QDrag& drag, const QString& programFolder, Qt::DropAction dropAction,
                    Qt::DropAction sourceAction);

}  // namespace zolvar
