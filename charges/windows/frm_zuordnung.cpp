/*
 * Builds and drives the assignment window: a tree of groups and their extensions on the left,
 * unassigned extensions in a list on the right, a grip between them and a help frame below. The
 * logic object owns the data and gives each node an index; MakeItem mirrors a node as a tree item,
 * and items_ maps indexes to those items. Dragging a list row carries its Nr onto the tree, where
 * the node under the pointer is highlighted. The drop, a node click or the Delete key goes to the
 * logic, and Apply turns the reply into added or removed items, a refilled list and message boxes.
 * Dragging the grip moves a bar with the pointer, and the release lays tree, grip and list out
 * anew.
 */
#include "windows/frm_zuordnung.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/shared_routines.h"
#include "windows/column_widths.h"
#include "windows/design_area.h"
#include "windows/drag_icons.h"
#include "windows/frm_main.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Px(int twips) {
  // Integer division: 4020 twips are 268 pixels, and Twips(Px(x)) can lose up to 14 twips.
  return twips / 15;
}
constexpr int Twips(int pixels) {
  return pixels * 15;
}

// The design's body in twips: 7572 by 5112 is 504 by 340 pixels, with 1692 twips (112 pixels) for
// the help frame at the bottom.
constexpr int kWidth = 7572;
constexpr int kHeight = 5112;
constexpr int kInfoHeight = 1692;

// Data roles of the tree's column 0: the node index that links an item to its node, and the node's
// group and extension Nr.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kGroupNrRole = Qt::UserRole + 1;
constexpr int kExtensionNrRole = Qt::UserRole + 2;

// Rows and nodes sort by their text, ignoring case.
class TextItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Compares text without case, so numbers compare as text: "10" sorts before "9".
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }
};

// A small telephone for the extension nodes.
QIcon TelephoneIcon() {
  // Drawn into a transparent 16 by 16 pixmap: a handset over a red body with two rows of three
  // white keys.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(0x30, 0x30, 0x30));
  QPainterPath handset;
  handset.moveTo(1, 6);
  handset.cubicTo(1, 1, 15, 1, 15, 6);
  handset.lineTo(11.5, 7);
  handset.lineTo(11, 5);
  handset.cubicTo(9, 4, 7, 4, 5, 5);
  handset.lineTo(4.5, 7);
  handset.closeSubpath();
  p.drawPath(handset);
  p.setBrush(QColor(0xC0, 0x20, 0x20));
  p.drawRoundedRect(QRectF(3, 7.5, 10, 7), 2, 2);
  p.setPen(Qt::white);
  p.drawPoint(6, 10);
  p.drawPoint(8, 10);
  p.drawPoint(10, 10);
  p.drawPoint(6, 12);
  p.drawPoint(8, 12);
  p.drawPoint(10, 12);
  return QIcon(pixmap);
}

QGroupBox* InfoFrame(QWidget* parent, const char* name, const QStringList& texts) {
  auto* frame = new QGroupBox(QStringLiteral("Info"), parent);
  frame->setObjectName(QString::fromLatin1(name));
  // Placed in the design's bottom strip: its top is 5112 - 1692 = 3420 twips, which is 228 pixels,
  // across the full width.
  frame->setGeometry(0, Px(kHeight - kInfoHeight), Px(kWidth), Px(kInfoHeight));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(0);
  int index = 0;
  for (const QString& text : texts) {
    auto* label = new QLabel(text, frame);
    // Labels are named after the frame with a running index, from frmInfoProjekt_0 to
    // frmInfoProjekt_3 for example.
    label->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index++));
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  frame->setVisible(false);
  return frame;
}

}  // namespace

// The tree: takes the list's extensions as drops and the Delete key.
class AssignmentTree : public QTreeWidget {
 public:
  AssignmentTree(frmZuordnung* window, QWidget* parent) : QTreeWidget(parent), w_(window) {}

 protected:
  // The drag events go to the window, which knows the nodes and the highlight.
  void dragEnterEvent(QDragEnterEvent* e) override { w_->TreeDragEnter(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { w_->TreeDragMove(e); }
  void dragLeaveEvent(QDragLeaveEvent*) override { w_->TreeDragLeave(); }
  void dropEvent(QDropEvent* e) override { w_->TreeDrop(e); }
  void keyPressEvent(QKeyEvent* e) override {
    // Delete is consumed here and goes to TreeDeleteKey instead of the tree's own handling.
    if (e->key() == Qt::Key_Delete) {
      w_->TreeDeleteKey();
      e->accept();
      return;
    }
    // Reaching a node by the keys is clicking it.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    // Only a real change of current item counts: a key that does not move, or leaves no current
    // item, sends no click.
    if (currentItem() && currentItem() != before) w_->NodeClick(currentItem());
  }

 private:
  frmZuordnung* w_;
};

// The list: its rows are dragged onto the tree. Over itself the drag shows
// the drag icon; a drop on it does nothing.
class ExtensionList : public QTreeWidget {
 public:
  ExtensionList(frmZuordnung* window, QWidget* parent) : QTreeWidget(parent), w_(window) {}

 protected:
  // Replaces Qt's own drag with the window's, which carries the current row's Nr.
  void startDrag(Qt::DropActions) override { w_->StartListDrag(); }
  void dragEnterEvent(QDragEnterEvent* e) override { Answer(e); }
  void dragMoveEvent(QDragMoveEvent* e) override { Answer(e); }
  void dropEvent(QDropEvent* e) override { e->ignore(); }

 private:
  void Answer(QDropEvent* e) {
    // Only an extension drag over a list with rows is accepted, as a link, so the pointer shows
    // the drag icon; anything else is refused.
    if (e->mimeData()->hasFormat(kExtensionMimeType) && topLevelItemCount() > 0) {
      e->setDropAction(Qt::LinkAction);
      e->accept();
    } else {
      e->ignore();
    }
  }
  frmZuordnung* w_;
};

frmZuordnung::frmZuordnung(Parts parts, QWidget* parent)
    : QDialog(parent), p_(std::move(parts)), logic_(p_.db, p_.state, p_.tag) {
  setObjectName("frmZuordnung");
  setWindowTitle("Zuordnung");
  setModal(true);

  // Icons are found by the key in a node's image field; an unknown key gives an empty icon.
  imlSmallIcons.insert("closed", style()->standardIcon(QStyle::SP_DirClosedIcon));
  imlSmallIcons.insert("open", style()->standardIcon(QStyle::SP_DirOpenIcon));
  imlSmallIcons.insert("telefon", TelephoneIcon());
  imlSmallIcons.insert("lt", style()->standardIcon(QStyle::SP_ArrowLeft));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);

  // Tree and list take the room a larger window gives; the help stays under
  // them.
  body_ = new DesignArea({Px(kWidth), Px(kHeight)}, {Px(2 * 1500 + 1000), Px(kInfoHeight + 1500)},
                         this);
  outer->addWidget(body_, 1);

  // The grip lies under tree and list: it is reached in the gap between them.
  imgSplitter = new QLabel(body_);
  imgSplitter->setObjectName("imgSplitter");
  // The grip spans 4020 to 4176 twips, across the 48-twip gap between the tree's right edge at
  // 4092 and the list's left edge at 4140.
  imgSplitter->setGeometry(Px(4020), Px(420), Px(156), Px(2748));
  imgSplitter->setCursor(Qt::SizeHorCursor);
  // Press, move and release on the grip are handled in eventFilter.
  imgSplitter->installEventFilter(this);

  picTitles = new QWidget(body_);
  picTitles->setObjectName("picTitles");
  picTitles->setGeometry(0, 0, Px(kWidth), Px(396));
  // Title 0 gets the logic's tree title on each load; title 1 names the list.
  const QString titles[2] = {QString(), QStringLiteral("nicht zugeordnete Nebenstellen")};
  const QRect places[2] = {{0, 0, Px(3552), Px(300)}, {Px(3600), 0, Px(4008), Px(300)}};
  for (int i = 0; i < 2; ++i) {
    lblTitle[i] = new QLabel(titles[i], picTitles);
    lblTitle[i]->setObjectName(QStringLiteral("lblTitle_%1").arg(i));
    lblTitle[i]->setFrameShape(QFrame::Box);
    lblTitle[i]->setGeometry(places[i]);
  }

  tvwZuordnung = new AssignmentTree(this, body_);
  tvwZuordnung->setObjectName("tvwZuordnung");
  tvwZuordnung->setGeometry(0, Px(420), Px(4092), Px(2988));
  tvwZuordnung->setHeaderHidden(true);
  tvwZuordnung->setColumnCount(1);
  tvwZuordnung->setSortingEnabled(true);
  // With sorting on, added items take their place by text at once.
  tvwZuordnung->sortByColumn(0, Qt::AscendingOrder);
  tvwZuordnung->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvwZuordnung->setSelectionMode(QAbstractItemView::SingleSelection);
  tvwZuordnung->setAcceptDrops(true);
  // Drop only: the tree takes extensions but starts no drag of its own.
  tvwZuordnung->setDragDropMode(QAbstractItemView::DropOnly);
  tvwZuordnung->setDropIndicatorShown(false);
  connect(tvwZuordnung, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { NodeClick(item); });
  connect(tvwZuordnung, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { Expanded(item, true); });
  connect(tvwZuordnung, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { Expanded(item, false); });

  LstVwNebenstellen = new ExtensionList(this, body_);
  LstVwNebenstellen->setObjectName("LstVwNebenstellen");
  LstVwNebenstellen->setGeometry(Px(4140), Px(420), Px(3420), Px(2988));
  LstVwNebenstellen->setRootIsDecorated(false);
  LstVwNebenstellen->setSelectionBehavior(QAbstractItemView::SelectRows);
  LstVwNebenstellen->setSelectionMode(QAbstractItemView::SingleSelection);
  LstVwNebenstellen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LstVwNebenstellen->setDragEnabled(true);
  LstVwNebenstellen->setAcceptDrops(true);
  // Drag and drop both, so the list's own drag icon shows over it; ExtensionList refuses the drop
  // itself.
  LstVwNebenstellen->setDragDropMode(QAbstractItemView::DragDrop);
  LstVwNebenstellen->setDropIndicatorShown(false);
  LstVwNebenstellen->header()->setSectionsClickable(true);
  LstVwNebenstellen->header()->setStretchLastSection(false);
  connect(LstVwNebenstellen->header(), &QHeaderView::sectionClicked, this,
          &frmZuordnung::ColumnClick);

  picSplitter = new QFrame(body_);
  picSplitter->setObjectName("picSplitter");
  // The bar shown while the grip is dragged; each press places it at the grip.
  picSplitter->setGeometry(Px(7560), Px(420), Px(75), Px(4200));
  picSplitter->setAutoFillBackground(true);
  QPalette grey = picSplitter->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picSplitter->setPalette(grey);
  picSplitter->setVisible(false);

  frmInfoAbteilung = InfoFrame(
      body_, "frmInfoAbteilung",
      {QStringLiteral("Eine Nebenstelle einer Abteilung zuweisen:"),
       QStringLiteral("Klicken Sie die Nebenstelle an. Halten Sie die Maustaste gedrückt und "
                      "ziehen Sie sie zur gewünschten Abteilung."),
       QStringLiteral("Eine Nebenstelle aus einer Abteilung entfernen:"),
       QStringLiteral(
           "Klicken Sie die zu entfernende Nebenstelle an. Betätigen Sie die Entf-Taste.")});
  frmInfoProjekt = InfoFrame(
      body_, "frmInfoProjekt",
      {QStringLiteral("Eine Nebenstelle einem Projekt zuweisen:"),
       QStringLiteral("Klicken Sie die Nebenstelle an. Halten Sie die Maustaste gedrückt und "
                      "ziehen zum gewünschten Projekt."),
       QStringLiteral("Eine Nebenstelle aus einem Projekt entfernen:"),
       QStringLiteral(
           "Klicken Sie die zu entfernende Nebenstelle an. Betätigen Sie die Entf-Taste.")});

  setSizeGripEnabled(true);
  resize(sizeHint());
  outer->activate();  // the client area has its size before the window is shown

  // Columns come before rows, and the list is read before the tree is built.
  InitLstVwNebenstellen();
  GetNebenstellen();
  LoadTvwZuordnung();
}

frmZuordnung::~frmZuordnung() = default;

int frmZuordnung::NodeOf(const QTreeWidgetItem* item) {
  // A null item or an item without the role gives 0, which NodeClick treats as no node.
  return item ? item->data(0, kNodeRole).toInt() : 0;
}

int frmZuordnung::TwipsWidth() const {
  // The body's width in twips, the unit the splitter layout works in.
  return Twips(body_->width());
}

void frmZuordnung::InitLstVwNebenstellen() {
  LstVwNebenstellen->clear();
  LstVwNebenstellen->setColumnCount(3);
  LstVwNebenstellen->setHeaderLabels(
      {QString(), QStringLiteral("Nebenstelle"), QStringLiteral("Nummer")});
  // Column 0 stays hidden; ListDragData sends its Nr.
  LstVwNebenstellen->setColumnWidth(0, 0);
  LstVwNebenstellen->setColumnHidden(0, true);  // holds the Nr
  LstVwNebenstellen->setColumnWidth(1, Px(1400));
  LstVwNebenstellen->setColumnWidth(2, Px(1500));
}

void frmZuordnung::GetNebenstellen() {
  // The list is filled from whatever the logic holds even when reading failed; the error box
  // follows.
  const DbError e = logic_.GetNebenstellen();
  FillList();
  if (!e.ok()) ShowErrorBox(e);
}

void frmZuordnung::FillList() {
  LstVwNebenstellen->clear();
  for (const ExtensionRow& row : logic_.List()) {
    auto* item = new TextItem(LstVwNebenstellen);
    item->setText(0, QString::number(row.nr));
    item->setText(1, row.name);
    item->setText(2, row.number);
  }
  // A header click's sorting stays on across rebuilds.
  if (sortColumn_ >= 0) LstVwNebenstellen->sortItems(sortColumn_, Qt::AscendingOrder);
  WidenColumnsToContents(LstVwNebenstellen);
}

void frmZuordnung::ColumnClick(int column) {
  sortColumn_ = column;
  LstVwNebenstellen->sortItems(column, Qt::AscendingOrder);
}

QTreeWidgetItem* frmZuordnung::MakeItem(const AssignNode& node) {
  // The item is created without a parent; the caller places it. items_ keeps the index-to-item
  // link that Apply and SetHighlight use.
  auto* item = new TextItem;
  item->setText(0, node.text);
  item->setIcon(0, imlSmallIcons.value(node.image));
  item->setData(0, kNodeRole, node.index);
  item->setData(0, kGroupNrRole, node.groupNr);
  item->setData(0, kExtensionNrRole, node.extensionNr);
  items_.insert(node.index, item);
  return item;
}

void frmZuordnung::LoadTvwZuordnung() {
  tvwZuordnung->clear();
  // clear deletes the old items, so their index map and the highlight are reset with them.
  items_.clear();
  highlight_ = 0;
  const DbError e = logic_.LoadTvwZuordnung();
  const AssignMode mode = logic_.Mode();
  // Only the mode's help frame shows; any other mode shows neither.
  frmInfoAbteilung->setVisible(mode == AssignMode::kDepartment);
  frmInfoProjekt->setVisible(mode == AssignMode::kProject);
  lblTitle[0]->setText(logic_.TreeTitle());
  // Three levels: the root, its groups and each group's children. Without a root node the tree
  // stays empty.
  if (const AssignNode* root = logic_.Node(logic_.RootIndex())) {
    QTreeWidgetItem* rootItem = MakeItem(*root);
    tvwZuordnung->addTopLevelItem(rootItem);
    for (int group : logic_.Children(root->index)) {
      QTreeWidgetItem* groupItem = MakeItem(*logic_.Node(group));
      rootItem->addChild(groupItem);
      for (int child : logic_.Children(group)) groupItem->addChild(MakeItem(*logic_.Node(child)));
    }
    // Only the root opens; groups start collapsed.
    rootItem->setExpanded(true);
  }
  if (!e.ok()) ShowErrorBox(e);
}

void frmZuordnung::Expanded(QTreeWidgetItem* item, bool open) {
  const AssignNode* node = logic_.Node(NodeOf(item));
  // Extension nodes keep their icon; the other nodes swap between open and closed folder.
  if (!node || node->kind == AssignNode::Kind::kExtension) return;
  item->setIcon(0, imlSmallIcons.value(open ? "open" : "closed"));
}

void frmZuordnung::NodeClick(QTreeWidgetItem* item) {
  // Node 0 means the item has no node, and the click is dropped.
  if (const int node = NodeOf(item)) Apply(logic_.ClickNode(node));
}

void frmZuordnung::SetHighlight(int nodeIndex) {
  // The previous highlight goes back to default brushes first. An index missing from items_ sets
  // highlight_ to 0, which leaves nothing highlighted.
  if (QTreeWidgetItem* old = items_.value(highlight_)) {
    old->setBackground(0, QBrush());
    old->setForeground(0, QBrush());
  }
  highlight_ = items_.contains(nodeIndex) ? nodeIndex : 0;
  if (QTreeWidgetItem* now = items_.value(highlight_)) {
    now->setBackground(0, palette().brush(QPalette::Highlight));
    now->setForeground(0, palette().brush(QPalette::HighlightedText));
  }
}

void frmZuordnung::TreeDragEnter(QDragEnterEvent* e) {
  if (!e->mimeData()->hasFormat(kExtensionMimeType)) {
    e->ignore();
    return;
  }
  // Dragging lets TreeDragMove track the node under the pointer.
  p_.state.Dragging = true;  // an extension out of the list
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void frmZuordnung::TreeDragMove(QDragMoveEvent* e) {
  if (!e->mimeData()->hasFormat(kExtensionMimeType)) {
    e->ignore();
    return;
  }
  // The node under the pointer becomes the highlight, which TreeDrop later uses as the target.
  // Over empty space the highlight goes and the drop is refused.
  QTreeWidgetItem* item = tvwZuordnung->itemAt(e->position().toPoint());
  if (p_.state.Dragging) SetHighlight(NodeOf(item));
  if (item) {
    e->setDropAction(Qt::CopyAction);
    e->accept();
  } else {
    e->ignore();
  }
}

void frmZuordnung::TreeDragLeave() {
  // Leaving the tree clears the highlight, so an old target is not kept.
  SetHighlight(0);
}

void frmZuordnung::TreeDrop(QDropEvent* e) {
  if (!e->mimeData()->hasFormat(kExtensionMimeType)) {
    e->ignore();
    return;
  }
  bool ok = false;
  // The payload is the Nr as Latin-1 text; text that is not a number is passed on as -1.
  const qint32 nr = QString::fromLatin1(e->mimeData()->data(kExtensionMimeType)).toInt(&ok);
  e->setDropAction(Qt::CopyAction);
  e->accept();
  // The target is the highlighted node, not a fresh lookup at the drop point; it is 0 when nothing
  // is highlighted.
  Apply(logic_.Drop(highlight_, ok ? nr : -1));
}

void frmZuordnung::TreeDeleteKey() {
  // Works on the current node, or 0 when none is current.
  Apply(logic_.DeleteKey(NodeOf(tvwZuordnung->currentItem())));
}

QMimeData* frmZuordnung::ListDragData() const {
  const QTreeWidgetItem* row = LstVwNebenstellen->currentItem();
  // Without rows or a current row no drag starts.
  if (LstVwNebenstellen->topLevelItemCount() == 0 || !row) return nullptr;
  auto* data = new QMimeData;
  // The hidden column 0 holds the Nr: Nr 12 travels as the bytes "12".
  data->setData(kExtensionMimeType, row->text(0).toLatin1());
  return data;
}

void frmZuordnung::StartListDrag() {
  QMimeData* data = ListDragData();
  if (!data) return;
  p_.state.Dragging = true;
  // The drag belongs to the list; exec returns after the drop or the cancel.
  QDrag* drag = new QDrag(LstVwNebenstellen);
  drag->setMimeData(data);
  // The picture under the pointer: the tree's selected node, else a phone.
  const QTreeWidgetItem* selected = tvwZuordnung->currentItem();
  const QIcon icon = selected ? selected->icon(0) : imlSmallIcons.value("telefon");
  drag->setPixmap(icon.pixmap(16, 16));
  SetDragCursors(*drag, p_.programFolder, Qt::CopyAction, Qt::LinkAction);
  // Copy and link are offered, copy by default: the tree accepts as copy, the list as link.
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void frmZuordnung::Apply(const AssignReply& reply) {
  // A new node becomes a child of its parent's item. If the parent has no item, nothing is shown.
  if (reply.addedNode) {
    const AssignNode* node = logic_.Node(reply.addedNode);
    if (QTreeWidgetItem* parent = node ? items_.value(node->parent) : nullptr) {
      parent->addChild(MakeItem(*node));
    }
  }
  if (reply.removedNode) {
    // The highlight is reset first so SetHighlight never touches the deleted item.
    if (reply.removedNode == highlight_) highlight_ = 0;
    // take removes the mapping, and deleting the item removes it from the tree.
    delete items_.take(reply.removedNode);
  }
  // The list is rebuilt before any message box shows, so a box appears over the new state.
  if (reply.listChanged) FillList();
  if (reply.clearHighlight) SetHighlight(0);
  if (reply.errorBox) ShowErrorBox(reply.error);
  if (!reply.message.isEmpty()) {
    p_.boxes.Show(this, p_.g.MsgTitle, reply.message, MessageBoxes::Icon::kNone);
  }
}

void frmZuordnung::ShowErrorBox(const DbError& e) {
  p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, e), MessageBoxes::Icon::kNone);
}

bool frmZuordnung::eventFilter(QObject* watched, QEvent* event) {
  // Only the grip is handled here; every other watched object goes to the base.
  if (watched != imgSplitter) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QRect grip = imgSplitter->geometry();
      // The bar starts at the grip's left edge, half its width and 20 twips shorter: a 10-pixel
      // grip gives a 5-pixel bar, and a 183-pixel grip gives a 181-pixel one.
      barLeftTwips_ = Twips(grip.x());
      picSplitter->setGeometry(grip.x(), grip.y(), Px(Twips(grip.width()) / 2),
                               Px(Twips(grip.height()) - 20));
      picSplitter->setVisible(true);
      picSplitter->raise();
      // This flag lets move and release act; without a press they fall through.
      p_.state.SplitterMoving = true;
      return true;
    }
    case QEvent::MouseMove: {
      if (!p_.state.SplitterMoving) break;
      const auto* me = static_cast<QMouseEvent*>(event);
      // The grip's left edge, the pointer's x within the grip and the body width all go in twips
      // to SplitterBarLeft, and the bar moves to its result.
      barLeftTwips_ = SplitterBarLeft(Twips(imgSplitter->x()),
                                      Twips(static_cast<int>(me->position().x())), TwipsWidth());
      picSplitter->move(Px(barLeftTwips_), picSplitter->y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!p_.state.SplitterMoving) break;
      // The release lays out by the bar's last left edge in twips.
      float position = static_cast<float>(barLeftTwips_);
      SizeControls(position);
      picSplitter->setVisible(false);
      p_.state.SplitterMoving = false;
      return true;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void frmZuordnung::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A resize keeps the grip's current place and lays the panes out again.
  float position = static_cast<float>(Twips(imgSplitter->x()));
  SizeControls(position);
}

void frmZuordnung::SizeControls(float& position) {
  // The position goes through a double into SplitterLayoutFor and is written back to the caller's
  // float afterwards.
  double p = position;
  const SplitterLayout l = SplitterLayoutFor(p, TwipsWidth());
  position = static_cast<float>(p);
  const int top = picTitles->height();
  // The help frames keep their height at the bottom; tree and list fill the
  // rest.
  const int infoTop = body_->height() - Px(kInfoHeight);
  // Tree, grip and list share one height, from under the titles to one pixel above the help frame,
  // never negative. A 340-pixel body with 26-pixel titles gives 340 - 112 - 26 - 1 = 201.
  const int height = qMax(0, infoTop - top - 1);
  picTitles->resize(body_->width(), picTitles->height());
  for (QGroupBox* frame : {frmInfoAbteilung, frmInfoProjekt}) {
    frame->setGeometry(0, infoTop, body_->width(), Px(kInfoHeight));
  }
  tvwZuordnung->setGeometry(0, top, Px(l.treeWidth), height);
  imgSplitter->setGeometry(Px(l.gripLeft), top, imgSplitter->width(), height);
  LstVwNebenstellen->setGeometry(Px(l.listLeft), top, Px(l.listWidth), height);
  lblTitle[0]->resize(Px(l.title0Width), lblTitle[0]->height());
  lblTitle[1]->setGeometry(Px(l.title1Left), lblTitle[1]->y(), Px(l.title1Width),
                           lblTitle[1]->height());
}

void RegisterZuordnung(frmMain& main, Global& g, Rdozugriff& db, MessageBoxes& boxes) {
  // One state per registration, shared by every opening, so flags such as Dragging carry over
  // between dialogs.
  auto state = std::make_shared<AssignmentState>();
  main.SetDialogOpener("frmZuordnung", [&main, &g, &db, &boxes, state](QAction*) {
    // The executable's directory is passed on as the program folder for SetDragCursors.
    frmZuordnung dialog({g, db, boxes, *state, [&main] { return main.Tag(); },
                         QCoreApplication::applicationDirPath()},
                        &main);
    CenterForm(&dialog, &main);
    dialog.exec();
  });
}

}  // namespace zolvar
