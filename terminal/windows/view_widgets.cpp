/*
 * Gives the reference windows their shared widget setup: small icons, trees and lists filled from
 * view nodes and rows, a description pane, a close menu and report writing. Items keep their tag
 * and image key in two user roles, so SetImage, ImageOf and TagOf read and write the same data.
 * Column fitting is done by a ColumnFitter attached to the view as a named child.
 * KeepColumnsFitted creates it once, and FitColumns, ContentWidth and later KeepColumnsFitted
 * calls find it through FitterOf. The fitter refits at once on resize, show and font change, and
 * gathers model and expand changes into one fit on the next event loop turn.
 */
#include "view_widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "mirant.h"
#include "trace_files.h"

namespace mirant {

// The lambda holds a pointer to the module, so it can be used only while that module lives.
views::Translator ViewContext::Translator() const {
  Mirant* m = &module;
  return [m](const QString& key) { return m->Translate(key); };
}

namespace view_widgets {

namespace {

// A green plus or a red minus, drawn: the style has neither.
QIcon PlusMinus(bool plus) {
  // A 16 by 16 transparent image with a 3-pixel stroke: the minus is the line from x 3 to 13 at y
  // 8, and the plus adds the matching vertical line.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(plus ? QColor(0, 128, 0) : QColor(192, 0, 0), 3));
  p.drawLine(3, 8, 13, 8);
  if (plus) p.drawLine(8, 3, 8, 13);
  return QIcon(pixmap);
}

}  // namespace

QIcon SmallIcon(const QString& key) {
  // An unknown key gives a null icon; "info" and "information" give the same one.
  if (key == "plus" || key == "minus") return PlusMinus(key == "plus");
  QStyle* s = QApplication::style();
  if (key == "open") return s->standardIcon(QStyle::SP_DirOpenIcon);
  if (key == "closed") return s->standardIcon(QStyle::SP_DirClosedIcon);
  if (key == "hook") return s->standardIcon(QStyle::SP_DialogApplyButton);
  if (key == "information" || key == "info") {
    return s->standardIcon(QStyle::SP_MessageBoxInformation);
  }
  return QIcon();
}

void SetImage(QTreeWidgetItem* item, const QString& key) {
  // The key is stored even when SmallIcon has no icon for it, so ImageOf still returns the key.
  item->setData(0, kImageRole, key);
  item->setIcon(0, SmallIcon(key));
}

QString ImageOf(const QTreeWidgetItem* item) {
  return item->data(0, kImageRole).toString();
}

// The stored int is narrowed to 16 bits, so a tag of 70000 reads back as 4464.
qint16 TagOf(const QTreeWidgetItem* item) {
  return static_cast<qint16>(item->data(0, kTagRole).toInt());
}

namespace {

// Keeps a view's columns fitted (see KeepColumnsFitted). Size changes fit at
// once; changes of rows, headers and open nodes, which come one by one while
// a view fills or opens all its nodes, fit once the event loop turns.
class ColumnFitter : public QObject {
 public:
  // Parented to the view, so it is destroyed with it. The object name is what FitterOf searches
  // for. Only the model the view has now is connected.
  ColumnFitter(QTreeView* view, int restColumn)
      : QObject(view), view_(view), viewport_(view->viewport()), rest_(restColumn) {
    setObjectName("columnFitter");
    // Stretching the last section is turned off because Fit sizes the rest column itself.
    view->header()->setStretchLastSection(false);
    view->setTextElideMode(Qt::ElideRight);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &ColumnFitter::Fit);
    // Each signal restarts the 0 ms single-shot timer, so a burst of row inserts ends in one Fit.
    const auto soon = [this] { later_.start(); };
    connect(view, &QTreeView::expanded, this, soon);
    connect(view, &QTreeView::collapsed, this, soon);
    if (QAbstractItemModel* model = view->model()) {
      connect(model, &QAbstractItemModel::rowsInserted, this, soon);
      connect(model, &QAbstractItemModel::rowsRemoved, this, soon);
      connect(model, &QAbstractItemModel::dataChanged, this, soon);
      connect(model, &QAbstractItemModel::headerDataChanged, this, soon);
      connect(model, &QAbstractItemModel::layoutChanged, this, soon);
      connect(model, &QAbstractItemModel::modelReset, this, soon);
      connect(model, &QAbstractItemModel::columnsInserted, this, soon);
    }
  }

  // Refits at once so the new rest column takes the leftover room immediately.
  void SetRestColumn(int column) {
    rest_ = column;
    Fit();
  }

  // Each column's width that shows its widest text and its header whole; 0
  // for a hidden one.
  std::vector<int> ContentWidths() const {
    const QHeaderView* header = view_->header();
    // The view's own measure of its widest text (the tree's indentation
    // included), reached through the base where it is public.
    const QAbstractItemView* measure = view_;
    // Hidden columns stay at 0, so sums over the vector skip them.
    std::vector<int> widths(static_cast<std::size_t>(header->count()), 0);
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      // Two pixels more than the measure: text widths are fractions, and the
      // measure rounds them differently from one call to the next.
      widths[static_cast<std::size_t>(column)] =
          std::max(measure->sizeHintForColumn(column) + 2, HeaderWidth(column));
    }
    return widths;
  }

  void Fit() {
    // A pending delayed fit is dropped because this fit covers it.
    later_.stop();
    // Setting widths can send events that call Fit again; the flag stops that nested call.
    if (fitting_) return;
    fitting_ = true;
    const QHeaderView* header = view_->header();
    const std::vector<int> content = ContentWidths();
    // Sums the shown columns other than the rest column. For example, with a 600-pixel viewport,
    // others of 450 and a rest header of 80, the rest column gets 150. With others of 560 it gets
    // 80, and the view scrolls sideways.
    int others = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (column == rest_ || header->isSectionHidden(column)) continue;
      view_->setColumnWidth(column, content[static_cast<std::size_t>(column)]);
      others += content[static_cast<std::size_t>(column)];
    }
    // The description takes what the others leave, so that no column lies
    // beyond the visible part of the view; its texts elide there. Never
    // narrower than its header, which stays whole.
    if (RestShown()) {
      view_->setColumnWidth(rest_,
                            std::max(HeaderWidth(rest_), view_->viewport()->width() - others));
    }
    fitting_ = false;
  }

 protected:
  // Returning false lets the view handle the size and show events as usual; only tool tips on the
  // viewport can be consumed.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Compares pointers only: the view may be halfway destroyed.
    if ((watched == viewport_ && e->type() == QEvent::Resize) ||
        (watched == view_ && (e->type() == QEvent::Show || e->type() == QEvent::FontChange))) {
      Fit();
    }
    if (watched == viewport_ && e->type() == QEvent::ToolTip)
      return ShowWholeText(static_cast<QHelpEvent*>(e));
    return false;
  }

 private:
  // False for -1 or an index past the header count, so a view without a valid rest column only
  // fits the other columns.
  bool RestShown() const {
    return rest_ >= 0 && rest_ < view_->header()->count() &&
           !view_->header()->isSectionHidden(rest_);
  }

  // With the header hidden, as in trees, only the content decides the width.
  int HeaderWidth(int column) const {
    const QHeaderView* header = view_->header();
    return header->isHidden() ? 0 : header->sectionSizeHint(column);
  }

  // A cell of the description, whose text may be elided, shows its whole
  // text in a tool tip, unless the cell has a tool tip of its own.
  bool ShowWholeText(const QHelpEvent* e) {
    const QModelIndex index = view_->indexAt(e->pos());
    // Returning false leaves the tool tip to Qt's default handling.
    if (!RestShown() || !index.isValid() || index.column() != rest_ ||
        index.data(Qt::ToolTipRole).isValid()) {
      return false;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // Returning true with an empty text still swallows the event, after hiding any tip that is
    // showing.
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Passing the cell's rect hides the tip once the mouse leaves that cell.
      QToolTip::showText(e->globalPos(), text, view_->viewport(), view_->visualRect(index));
    }
    return true;
  }

  QTreeView* view_;
  const QObject* viewport_;
  int rest_;
  QTimer later_;
  bool fitting_ = false;
};

// Only direct children are searched, and the cast yields null for another object that happens to
// have the same name.
ColumnFitter* FitterOf(QTreeView* view) {
  return dynamic_cast<ColumnFitter*>(
      view->findChild<QObject*>("columnFitter", Qt::FindDirectChildrenOnly));
}

}  // namespace

// A second call reuses the fitter instead of adding another filter and more connections.
void KeepColumnsFitted(QTreeView* view, int restColumn) {
  if (ColumnFitter* fitter = FitterOf(view)) {
    fitter->SetRestColumn(restColumn);
    return;
  }
  (new ColumnFitter(view, restColumn))->Fit();
}

// Does nothing for a view that has no fitter.
void FitColumns(QTreeView* view) {
  if (ColumnFitter* fitter = FitterOf(view)) fitter->Fit();
}

// Starts with the frame on both sides and one scroll bar. For example, a 1-pixel frame, a 16-pixel
// bar and columns of 120 and 300 give 438. With a fitter, the rest column counts at its content
// width, not at its current width.
int ContentWidth(QTreeView* view) {
  int width = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (const ColumnFitter* fitter = FitterOf(view)) {
    for (const int column : fitter->ContentWidths()) width += column;
    return width;
  }
  // Without a fitter, the current section widths are used instead.
  const QHeaderView* header = view->header();
  for (int column = 0; column < header->count(); ++column) {
    if (!header->isSectionHidden(column)) width += header->sectionSize(column);
  }
  return width;
}

QSize RoomOnScreen(const QWidget* owner) {
  const QWidget* window = owner->window();
  const QScreen* screen = window->screen();
  // With no screen, the maximum size is returned, which sets no limit.
  if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QSize frame = window->frameGeometry().size() - window->size();
  // Before the window is shown, its frame and client sizes match. For example, with an available
  // area of 1920 by 1040, the assumed 20 by 50 frame leaves 1900 by 990.
  if (frame.width() <= 0 || frame.height() <= 0) frame = {2 * 10, 40 + 10};
  return screen->availableGeometry().size() - frame;
}

void SetUpTree(QTreeWidget* tree) {
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  // The only column is the rest column, so it spans the viewport and long labels elide with a
  // whole-text tip.
  KeepColumnsFitted(tree, 0);
  // Editing starts with the edit key or a click on an item that is already selected.
  tree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                   [](QTreeWidgetItem* item) { SetImage(item, "open"); });
  QObject::connect(tree, &QTreeWidget::itemCollapsed, tree,
                   [](QTreeWidgetItem* item) { SetImage(item, "closed"); });
}

namespace {

// Builds the subtree recursively and makes every item editable; child items start collapsed.
QTreeWidgetItem* MakeItem(const views::ViewNode& node) {
  auto* item = new QTreeWidgetItem({node.text});
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  item->setData(0, kTagRole, node.tag);
  // A node without an image key gets no icon and no stored key.
  if (!node.image.isEmpty()) SetImage(item, node.image);
  for (const auto& child : node.children) item->addChild(MakeItem(child));
  return item;
}

}  // namespace

void FillTree(QTreeWidget* tree, const views::ViewNode& root) {
  tree->clear();
  QTreeWidgetItem* top = MakeItem(root);
  {
    // Expanding at load keeps the image the node was built with.
    const QSignalBlocker quiet(tree);
    tree->addTopLevelItem(top);
    top->setExpanded(root.expanded);
  }
}

void SetUpList(QTreeWidget* list, const QStringList& columns) {
  list->setRootIsDecorated(false);
  list->setColumnCount(static_cast<int>(columns.size()));
  list->setHeaderLabels(columns);
  // Cell selection lasts until the first press; from then on rows are selected and the choice is
  // never reset.
  list->setSelectionBehavior(QAbstractItemView::SelectItems);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->header()->setSectionsClickable(true);
  // Sorting is always ascending, so clicking the same column again does not reverse the order.
  QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                   [list](int column) { list->sortItems(column, Qt::AscendingOrder); });
  QObject::connect(list, &QTreeWidget::itemPressed, list, [list] {
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
  });
  // With no columns this passes -1, and then no column takes the rest.
  KeepColumnsFitted(list, static_cast<int>(columns.size()) - 1);
}

void FillList(QTreeWidget* list, const std::vector<views::ViewRow>& rows) {
  list->clear();
  QList<QTreeWidgetItem*> items;
  for (const auto& row : rows) items << new QTreeWidgetItem(row);
  list->addTopLevelItems(items);
  // Fits at once rather than on the next loop turn, so the list has its final widths as soon as it
  // is filled.
  FitColumns(list);
}

QTextEdit* MakeDescriptionPane(QWidget* parent) {
  auto* pane = new QTextEdit(parent);
  pane->setObjectName("TextDes");
  pane->setAcceptRichText(false);
  return pane;
}

void ShowDescription(QTextEdit* pane, const QString& text) {
  QString shown = text;
  // Replaces every `views::kLineEnd` with a newline; rich text is off, so the text is shown as
  // typed.
  shown.replace(views::kLineEnd, "\n");
  pane->setPlainText(shown);
}

QMenuBar* MakeMenuBar(QDialog* window, const QString& closeName) {
  auto* bar = new QMenuBar(window);
  bar->setObjectName("menuBar");
  QAction* close = bar->addAction("&Beenden!");
  close->setObjectName(closeName);
  // This close path accepts the dialog, while TesterDialog's "&Beenden!" rejects.
  QObject::connect(close, &QAction::triggered, window, &QDialog::accept);
  return bar;
}

void WriteReport(const ViewContext& context, const QString& text) {
  std::unique_ptr<ReportFile> file;
  // If no file is opened, nothing is written and nothing is shown here.
  if (!context.module.OpenOutputFile(file)) return;
  // The wait cursor covers both the write and the close, and is restored before any message
  // appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  file->Write(text);
  const QString error = file->Close();
  QApplication::restoreOverrideCursor();
  // Only an error text from Close is reported, shown as a warning after the translated heading.
  if (!error.isEmpty()) {
    context.host.ShowMessage(context.module.Translate("BerichtNichtGeschrieben") + "\n" + error,
                             context.module.AppTitle, BoxIcon::Warning);
  }
}

}  // namespace view_widgets
}  // namespace mirant
