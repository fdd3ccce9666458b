/*
 * Dialog that shows the preselected provider and lets the user change it by dragging a row from
 * the provider grid onto the provider box. ProviderGrid starts the drag once a left-button move
 * passes the start distance; the drag carries the row index under kDragFormat. ProviderBox accepts
 * that format as a copy and calls ProviderDropped, which reads the grid's current row rather than
 * the payload, fills both boxes and passes the row to the logic's Choose. ProviderTable and
 * ProviderCount, filled by LoadProviderGrid, back the grid rows by index.
 */
#include "windows/frm_preselected.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "windows/drag_icons.h"

namespace zolvar {

// Only drags carrying this format are accepted by the box or shown over the grid; any other data
// is ignored.
const QString frmPreselected::kDragFormat = QStringLiteral("application/x-zolvar-provider-row");

namespace {

constexpr int Twips(int twips) {
  return twips / 15;
}

// The drop target: shows the preselected provider, takes no typed text,
// takes a provider dragged out of the grid.
class ProviderBox : public QLineEdit {
 public:
  explicit ProviderBox(frmPreselected* w, QWidget* parent) : QLineEdit(parent), w_(w) {
    // Typing is refused, but a drop still sets the text through ProviderDropped.
    setReadOnly(true);
    setAcceptDrops(true);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override { Answer(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Answer(e); }
  void dragLeaveEvent(QDragLeaveEvent* e) override { e->accept(); }
  void dropEvent(QDropEvent* e) override {
    // The format is checked again at the drop; other data is ignored and the box text stays.
    if (!e->mimeData()->hasFormat(frmPreselected::kDragFormat)) {
      e->ignore();
      return;
    }
    e->setDropAction(Qt::CopyAction);
    e->accept();
    w_->ProviderDropped();
  }

 private:
  void Answer(QDropEvent* e) {
    if (e->mimeData()->hasFormat(frmPreselected::kDragFormat)) {
      e->setDropAction(Qt::CopyAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  frmPreselected* w_;
};

// The grid: read-only; dragging with the left button starts the drag of the
// current provider; a drag over it shows the drag icon, a drop on it does
// nothing.
class ProviderGrid : public QTableWidget {
 public:
  explicit ProviderGrid(frmPreselected* w, QWidget* parent) : QTableWidget(parent), w_(w) {
    setAcceptDrops(true);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The press point is remembered so that mouseMoveEvent can measure how far the mouse has
    // moved.
    pressAt_ = e->position().toPoint();
    QTableWidget::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // No drag starts on an empty grid. The distance is the Manhattan length: a press at (10,10)
    // and a move to (14,13) give 4+3 = 7, which starts a drag only if the start distance is 7 or
    // less.
    if ((e->buttons() & Qt::LeftButton) && w_->ProviderCount > 0 &&
        (e->position().toPoint() - pressAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
      w_->StartDrag();
      // Returning without calling the base keeps the selection from following the mouse during the
      // drag.
      return;
    }
    QTableWidget::mouseMoveEvent(e);
  }
  void dragEnterEvent(QDragEnterEvent* e) override { Answer(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Answer(e); }
  // Ignored, so a drop back onto the grid changes nothing.
  void dropEvent(QDropEvent* e) override { e->ignore(); }

 private:
  void Answer(QDropEvent* e) {
    if (w_->ProviderCount > 0 && e->mimeData()->hasFormat(frmPreselected::kDragFormat)) {
      // The link action lets the drag show its link icon while over the grid.
      e->setDropAction(Qt::LinkAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  frmPreselected* w_;
  QPoint pressAt_;
};

}  // namespace

frmPreselected::frmPreselected(Parts parts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      p_(std::move(parts)),
      logic_(p_.db, p_.g, p_.store) {
  setObjectName("frmPreselected");
  setWindowTitle(QStringLiteral("Netzanbieter"));
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction(QStringLiteral("&Beenden"));
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);
  auto* body = new QWidget(this);
  outer->addWidget(body, 1);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(8, 8, 8, 6);

  auto* boxes = new QGridLayout;
  auto* lblName = new QLabel(QStringLiteral("Netzanbieter:"), body);
  txtPreselected = new ProviderBox(this, body);
  txtPreselected->setObjectName("txtPreselected");
  auto* lblPrefix = new QLabel(QStringLiteral("Vorwahl:"), body);
  txtProviderVorwahl = new QLineEdit(body);
  txtProviderVorwahl->setObjectName("txtProviderVorwahl");
  txtProviderVorwahl->setReadOnly(true);
  txtProviderVorwahl->setMaximumWidth(100);
  boxes->addWidget(lblName, 0, 0);
  boxes->addWidget(txtPreselected, 0, 1);
  boxes->addWidget(lblPrefix, 1, 0);
  boxes->addWidget(txtProviderVorwahl, 1, 1, Qt::AlignLeft);
  layout->addLayout(boxes);

  // The grid takes the room a larger window gives.
  DBProvider = new ProviderGrid(this, body);
  DBProvider->setObjectName("DBProvider");
  DBProvider->setMinimumHeight(100);
  DBProvider->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBProvider->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBProvider->setSelectionMode(QAbstractItemView::SingleSelection);
  DBProvider->verticalHeader()->setVisible(false);
  DBProvider->verticalHeader()->setDefaultSectionSize(22);
  DBProvider->setDragDropMode(QAbstractItemView::DragDrop);
  // A header click makes the default width of new columns automatic; the
  // grid's own columns keep theirs.
  connect(DBProvider->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this] { DBProvider->horizontalHeader()->resetDefaultSectionSize(); });
  layout->addWidget(DBProvider, 1);

  auto* info = new QGroupBox(QStringLiteral("Info"), body);
  info->setObjectName("FrameInfo");
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->setSpacing(0);
  auto* head = new QLabel(QStringLiteral("Zum Ändern des Netzanbieters:"), info);
  head->setObjectName("lblInfo_0");
  auto* how = new QLabel(
      QStringLiteral("Bitte Klicken Sie in der Liste der Netzanbieter Ihren Preselected "
                     "Netzanbieter an. Halten Sie die Maustaste gedrückt und ziehen Sie sie "
                     "zum Feld Netzanbieter."),
      info);
  how->setObjectName("lblInfo_1");
  how->setWordWrap(true);
  infoLayout->addWidget(head);
  infoLayout->addWidget(how);
  layout->addWidget(info);
  setSizeGripEnabled(true);
  // 5544 twips give 369 pixels wide by 330 high, grown to the size hint if that is larger.
  resize(QSize(Twips(5544), 330).expandedTo(sizeHint()));

  // Loading.
  QString name;
  QString prefix;
  // On failure the error is shown and the grid is never loaded, leaving it empty.
  if (ErrorInfo e = logic_.FindPreselected(name, prefix); !e.ok()) {
    ShowError(e);
    return;
  }
  txtPreselected->setText(name);
  txtProviderVorwahl->setText(prefix);
  LoadProviderGrid();
}

void frmPreselected::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterForm(this, parentWidget());
}

void frmPreselected::ShowError(const ErrorInfo& e) {
  p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, e), MessageBoxes::Icon::kNone);
}

void frmPreselected::LoadProviderGrid() {
  // The grid is filled from whatever rows the table holds even when loading fails; the error is
  // shown afterwards.
  const ErrorInfo e = logic_.LoadProviders(ProviderTable);
  ProviderCount = int(ProviderTable.size());
  DBProvider->clear();
  DBProvider->setColumnCount(3);
  DBProvider->setHorizontalHeaderLabels(
      {QStringLiteral("Nr"), QStringLiteral("Netzanbieter"), QStringLiteral("Vorwahl")});
  // The Nr column is kept but hidden; only the name and prefix are visible.
  DBProvider->setColumnHidden(0, true);
  QHeaderView* header = DBProvider->horizontalHeader();
  // Fixed resize mode stops the user from resizing the columns; the widths below are 266 and 63
  // pixels.
  header->setSectionResizeMode(QHeaderView::Fixed);
  DBProvider->setColumnWidth(1, Twips(4000));
  DBProvider->setColumnWidth(2, Twips(950));
  DBProvider->setRowCount(ProviderCount);
  for (int r = 0; r < ProviderCount; ++r) {
    const ProviderRow& row = ProviderTable[r];
    DBProvider->setItem(r, 0, new QTableWidgetItem(QString::number(row.nr)));
    DBProvider->setItem(r, 1, new QTableWidgetItem(row.name));
    DBProvider->setItem(r, 2, new QTableWidgetItem(row.prefix));
  }
  if (!e.ok()) ShowError(e);
}

void frmPreselected::StartDrag() {
  const int row = DBProvider->currentRow();
  // No drag with an empty table or without a current row.
  if (ProviderCount <= 0 || row < 0) return;
  auto* data = new QMimeData;
  // The row index is sent as decimal text, for example row 4 as "4".
  data->setData(kDragFormat, QByteArray::number(row));
  auto* drag = new QDrag(DBProvider);
  drag->setMimeData(data);
  SetDragCursors(*drag, p_.programFolder, Qt::CopyAction, Qt::LinkAction);
  // Copy is the default action; the grid itself accepts only the link action.
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void frmPreselected::ProviderDropped() {
  const int row = DBProvider->currentRow();
  // Guards against a current row outside the table, which would index past ProviderTable.
  if (row < 0 || row >= ProviderCount) return;
  const ProviderRow& provider = ProviderTable[row];
  // The boxes take their text from the grid cells, while Choose receives the table row at the same
  // index.
  txtPreselected->setText(DBProvider->item(row, 1)->text());
  txtProviderVorwahl->setText(DBProvider->item(row, 2)->text());
  if (ErrorInfo e = logic_.Choose(provider); !e.ok()) ShowError(e);
}

}  // namespace zolvar
