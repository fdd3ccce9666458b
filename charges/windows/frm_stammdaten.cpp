/*
 * Builds and drives the master data editor for one kind of record. The constructor creates a list,
 * one hidden frame of boxes for each kind and three buttons; Load then shows the current kind's
 * frame, columns and rows. Each list row keeps its raw field texts under Qt::UserRole. SetText
 * copies them into the boxes and records them in shown_, and Changed compares the boxes against
 * that record so the event filter can ask before a click or a navigation key overwrites typed
 * input. Add, change and delete go to MasterData; Show puts its replies into boxes and message
 * boxes, and the list reloads when a reply asks for it.
 */
#include "windows/frm_stammdaten.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/shared_routines.h"
#include "windows/column_widths.h"
#include "windows/frm_main.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Twips(int twips) {
  // Integer division truncates: 1200 twips become 80 pixels, 1116 become 74.
  return twips / 15;
}

const QString kNew = QStringLiteral("&Neu");
const QString kUnsaved = QStringLiteral(
    "Die Eingaben in den Feldern sind noch nicht gespeichert. Möchten Sie sie speichern?");
const QString kAdd = QStringLiteral("&Hinzufügen");

// A row that sorts by the clicked column's text, whatever it holds.
class TextRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Compares the sort column's text without case, so numbers compare as text too: "10" sorts
  // before "9". Without a tree, column 0 is used.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

frmStammdaten::frmStammdaten(Parts parts, QWidget* parent)
    : QDialog(parent), p_(std::move(parts)), data_(p_.db, p_.g, p_.store) {
  setObjectName("frmStammdaten");
  setWindowTitle("Stammdaten");
  setModal(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);
  setAutoFillBackground(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(Twips(120), Twips(108), Twips(120), Twips(108));
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);

  // The list takes the room a larger window gives; frames and buttons keep
  // their height.
  LstVwStammdaten = new QTreeWidget(this);
  LstVwStammdaten->setObjectName("LstVwStammdaten");
  LstVwStammdaten->setMinimumHeight(Twips(1200));
  LstVwStammdaten->setRootIsDecorated(false);
  LstVwStammdaten->setSelectionBehavior(QAbstractItemView::SelectRows);
  LstVwStammdaten->setSelectionMode(QAbstractItemView::SingleSelection);
  LstVwStammdaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LstVwStammdaten->header()->setSectionsClickable(true);
  LstVwStammdaten->header()->setStretchLastSection(true);
  // A click goes to ListClick, which also restores the browse state. A change of current row only
  // copies the row into the boxes, and is ignored while filling_ is set so that clearing and
  // refilling the list copies nothing midway.
  connect(LstVwStammdaten, &QTreeWidget::itemClicked, this, [this] { ListClick(); });
  connect(LstVwStammdaten, &QTreeWidget::currentItemChanged, this, [this] {
    if (!filling_) ItemClick();
  });
  connect(LstVwStammdaten->header(), &QHeaderView::sectionClicked, this,
          &frmStammdaten::ColumnClick);
  // Moving to another row would drop what was typed: asked first.
  LstVwStammdaten->viewport()->installEventFilter(this);
  // The viewport receives the mouse presses and the tree itself the key presses; eventFilter tells
  // them apart.
  LstVwStammdaten->installEventFilter(this);
  outer->addWidget(LstVwStammdaten, 1);

  // The five frames share one place; Load shows the kind's one.
  for (MasterKind kind : {MasterKind::kExtension, MasterKind::kDepartment, MasterKind::kProject,
                          MasterKind::kBranch, MasterKind::kProvider}) {
    // Every kind gets its frame and boxes up front, named from its info; boxes_ and frames_ find
    // them again by those names.
    const MasterKindInfo* info = InfoOf(kind);
    auto* frame = new QGroupBox(info->frameCaption, this);
    frame->setObjectName(info->frameName);
    frame->setVisible(false);
    auto* form = new QFormLayout(frame);
    form->setVerticalSpacing(2);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    int index = 0;
    for (const MasterBox& b : info->boxes) {
      auto* label = new QLabel(b.label, frame);
      // Labels are numbered within each frame: Label1_0, Label1_1 and so on.
      label->setObjectName(QStringLiteral("Label1_%1").arg(index++));
      auto* box = new QLineEdit(frame);
      box->setObjectName(b.name);
      switch (b.filter) {
        case MasterBox::Filter::kShortName:
          // Short names are capped at 10 characters.
          box->setMaxLength(10);
          break;
        case MasterBox::Filter::kDigits:
          // Digits only; the pattern also allows zero digits, so an empty box is accepted.
          box->setValidator(
              new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
          break;
        case MasterBox::Filter::kPassword:
          // The tester's modem password: stored as text, never shown.
          box->setEchoMode(QLineEdit::Password);
          break;
        case MasterBox::Filter::kNone:
          break;
      }
      // The buddy lets the label's mnemonic move focus into its box.
      label->setBuddy(box);
      form->addRow(label, box);
      boxes_.insert(b.name, box);
    }
    frames_.insert(info->frameName, frame);
    outer->addWidget(frame);
  }

  cmdNeu = new QPushButton(kNew, this);
  cmdNeu->setObjectName("cmdNeu");
  cmdAendern = new QPushButton(QStringLiteral("Ä&ndern"), this);
  cmdAendern->setObjectName("cmdAendern");
  cmdLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
  cmdLoeschen->setObjectName("cmdLoeschen");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdNeu, cmdAendern, cmdLoeschen}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(Twips(1116));
    // Stretches go only between buttons, so Neu sits at the left, Löschen at the right and Ändern
    // between them.
    if (b != cmdNeu) buttons->addStretch();
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);
  connect(cmdNeu, &QPushButton::clicked, this, &frmStammdaten::OnNeu);
  connect(cmdAendern, &QPushButton::clicked, this, &frmStammdaten::OnAendern);
  connect(cmdLoeschen, &QPushButton::clicked, this, &frmStammdaten::OnLoeschen);

  setSizeGripEnabled(true);
  // Load runs before the resize so that the now visible frame counts in the size hint.
  Load();
  // The first size is the design's, or what the kind's frame needs.
  resize(sizeHint().expandedTo(QSize(Twips(5508), Twips(5328))));
}

frmStammdaten::~frmStammdaten() = default;

MasterKind frmStammdaten::Kind() const {
  // Read anew on each call, so the kind follows the main window's mode word; without a tag
  // function the word is empty.
  return MasterKindFromModeWord(p_.tag ? p_.tag() : QString());
}

void frmStammdaten::Load() {
  // A kind without info leaves the title and frames unchanged, and InitColumns then gives the list
  // no columns.
  if (const MasterKindInfo* info = InfoOf(Kind())) {
    setWindowTitle(QStringLiteral("Stammdaten") + info->captionSuffix);
    frames_.value(info->frameName)->setVisible(true);
  }
  InitColumns();
  LoadLstVwStammdaten();
  if (LstVwStammdaten->topLevelItemCount() > 0) {
    // SelectRow suppresses the current-row handler, so ItemClick is called directly to copy row 1
    // into the boxes.
    SelectRow(1);
    ItemClick();
  }
}

void frmStammdaten::InitColumns() {
  LstVwStammdaten->clear();
  // Dropping every column first keeps no header of another kind.
  LstVwStammdaten->setColumnCount(0);
  const MasterKindInfo* info = InfoOf(Kind());
  if (!info) return;
  QStringList headers;
  for (const MasterColumn& c : info->columns) headers << c.header;
  LstVwStammdaten->setHeaderLabels(headers);
  for (int i = 0; i < info->columns.size(); ++i) {
    LstVwStammdaten->setColumnWidth(i, Twips(info->columns[i].widthTwips));
  }
  LstVwStammdaten->setColumnHidden(0, true);  // holds the Nr
}

void frmStammdaten::LoadLstVwStammdaten() {
  const MasterKind kind = Kind();
  // filling_ stops the current-row handler from copying rows while items are created, sorted and
  // row 1 selected.
  filling_ = true;
  LstVwStammdaten->clear();
  QList<MasterRow> rows;
  // The rows that were read are shown even when e reports an error; the error box follows once
  // filling is done.
  const DbError e = data_.LoadRows(kind, rows);
  // Branch rows hold the password in column 5. The list shows the mask there, while UserRole keeps
  // the text for the box; an empty password shows as empty.
  const int passwordColumn = kind == MasterKind::kBranch ? 5 : -1;
  for (const MasterRow& row : rows) {
    auto* item = new TextRow(LstVwStammdaten);
    for (int i = 0; i < row.texts.size(); ++i) {
      const QString& text = row.texts[i];
      item->setData(i, Qt::UserRole, text);  // what the box receives
      item->setText(i, i == passwordColumn && !text.isEmpty() ? kPasswordMask : text);
    }
  }
  // A header click's sorting stays on across reloads.
  if (sortColumn_ >= 0) LstVwStammdaten->sortItems(sortColumn_, Qt::AscendingOrder);
  WidenColumnsToContents(LstVwStammdaten);
  if (LstVwStammdaten->topLevelItemCount() > 0) SelectRow(1);
  filling_ = false;
  // On an error the boxes and buttons are left as they were.
  if (!e.ok()) {
    ShowErrorBox(e);
    return;
  }
  // An empty list switches to the add state; otherwise ListClick copies the selected row (the
  // first in sort order) and returns to browse state.
  if (LstVwStammdaten->topLevelItemCount() == 0) {
    InitFrame();
  } else {
    ListClick();
  }
}

void frmStammdaten::SetText() {
  QTreeWidgetItem* item = LstVwStammdaten->currentItem();
  if (!item) return;
  // Column 0 is the Nr; a text that is not a number gives 0.
  SelectedNr = item->text(0).toInt();
  const MasterKindInfo* info = InfoOf(Kind());
  if (!info) return;
  for (const MasterBox& b : info->boxes) {
    // Each box takes its column's raw text from UserRole, so a branch's password box gets the
    // stored text, not the mask.
    boxes_.value(b.name)->setText(item->data(b.column, Qt::UserRole).toString());
  }
  // This is the baseline Changed compares against.
  shown_ = BoxTexts();
}

int frmStammdaten::FindIndex(const QString& key) const {
  const int count = LstVwStammdaten->topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    // Positions count from 1: with rows whose Nrs are 4, 7 and 9, key "7" gives 2 and key "5"
    // gives 4.
    if (LstVwStammdaten->topLevelItem(i)->text(0) == key) return i + 1;
  }
  return count + 1;
}

void frmStammdaten::InitFrame() {
  if (const MasterKindInfo* info = InfoOf(Kind())) {
    for (const MasterBox& b : info->boxes) boxes_.value(b.name)->clear();
  }
  // With empty boxes as the baseline, any typing in the add state counts as changed.
  shown_ = BoxTexts();
  // The button's text marks the add state; AddState and OnNeu test it.
  cmdNeu->setText(kAdd);
  cmdAendern->setVisible(false);
  cmdLoeschen->setVisible(false);
}

void frmStammdaten::SelectRow(int position) {
  // The previous filling_ is restored rather than cleared, so a call during LoadLstVwStammdaten
  // keeps suppression on.
  const bool wasFilling = filling_;
  filling_ = true;
  // Position 1 is item 0. Past the end there is no item, and the current item is cleared.
  QTreeWidgetItem* item = LstVwStammdaten->topLevelItem(position - 1);
  LstVwStammdaten->setCurrentItem(item);
  if (item) LstVwStammdaten->scrollToItem(item);
  filling_ = wasFilling;
}

void frmStammdaten::BrowseState() {
  cmdNeu->setText(kNew);
  cmdAendern->setVisible(true);
  cmdLoeschen->setVisible(true);
}

void frmStammdaten::ListClick() {
  if (LstVwStammdaten->topLevelItemCount() > 0) {
    // A click that leaves no current row falls back to row 1.
    if (!LstVwStammdaten->currentItem()) SelectRow(1);
    SetText();
  }
  BrowseState();
}

void frmStammdaten::ItemClick() {
  if (LstVwStammdaten->topLevelItemCount() > 0) SetText();
}

void frmStammdaten::ColumnClick(int column) {
  // The column is kept so that reloads sort the same way; the order is ascending.
  sortColumn_ = column;
  LstVwStammdaten->sortItems(column, Qt::AscendingOrder);
}

MasterBoxes frmStammdaten::BoxTexts() const {
  MasterBoxes texts;
  if (const MasterKindInfo* info = InfoOf(Kind())) {
    // Keyed by box name, so comparing two results in Changed checks every box of the kind.
    for (const MasterBox& b : info->boxes) texts.insert(b.name, boxes_.value(b.name)->text());
  }
  return texts;
}

void frmStammdaten::ShowErrorBox(const DbError& e) {
  p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, e), MessageBoxes::Icon::kNone);
}

void frmStammdaten::Focus(const QString& box) {
  if (QLineEdit* b = boxes_.value(box)) b->setFocus();
}

void frmStammdaten::Show(const MasterReply& reply) {
  for (auto it = reply.setBoxes.cbegin(); it != reply.setBoxes.cend(); ++it) {
    if (QLineEdit* b = boxes_.value(it.key())) b->setText(it.value());
  }
  if (reply.errorBox) ShowErrorBox(reply.error);
  if (!reply.message.isEmpty()) {
    p_.boxes.Show(this, p_.g.MsgTitle, reply.message, MessageBoxes::Icon::kNone);
  }
}

bool frmStammdaten::AddState() const {
  // True exactly while cmdNeu reads &Hinzufügen, which InitFrame sets and BrowseState undoes.
  return cmdNeu->text() == kAdd;
}

bool frmStammdaten::Changed() const {
  return BoxTexts() != shown_;
}

bool frmStammdaten::MayDropTyping(const QString& goTo) {
  if (!Changed()) return true;
  // A save answer falls through to storing the boxes below.
  switch (p_.boxes.AskSaveDiscardStay(this, p_.g.MsgTitle, kUnsaved)) {
    case MessageBoxes::SaveAnswer::kDiscard:
      return true;
    case MessageBoxes::SaveAnswer::kStay:
      return false;
    case MessageBoxes::SaveAnswer::kSave:
      break;
  }
  // In the add state the boxes become a new record; otherwise they overwrite the record SelectedNr
  // names. Either reloads the list on success.
  if (!(AddState() ? Insert() : Change())) return false;  // the reply said why
  if (!goTo.isEmpty()) {
    // The reload may reorder rows, so the target is found again by its Nr. If it is gone the
    // selection stays, and ListClick copies the current row and sets browse state.
    const int position = FindIndex(goTo);
    if (position <= LstVwStammdaten->topLevelItemCount()) SelectRow(position);
    ListClick();
  }
  return true;
}

bool frmStammdaten::eventFilter(QObject* watched, QEvent* event) {
  // A click on a row, or a key that moves to another, would copy that row
  // over what was typed.
  if (watched == LstVwStammdaten->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QTreeWidgetItem* row = LstVwStammdaten->itemAt(at);
    // Returning true swallows the press when the user stays or the save fails. It is also
    // swallowed after a save: that save already selected and copied the row by Nr, so Changed is
    // false. After a discard the boxes still differ and the press passes on to select the row.
    if (row && Changed()) {
      const QString goTo = row->text(0);
      // After a save the list is new: the row is selected by its Nr.
      if (!MayDropTyping(goTo) || !Changed()) return true;
    }
  } else if (watched == LstVwStammdaten && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        // Navigation keys follow the same rule; after a save there is no target, so the key is
        // swallowed and the selection stays where the save left it.
        if (Changed() && (!MayDropTyping(QString()) || !Changed())) return true;
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmStammdaten::OnNeu() {
  // While Neu shows, a click switches to the add state after asking about unsaved typing; while
  // Hinzufügen shows, it stores the boxes.
  if (cmdNeu->text() == kNew) {
    if (MayDropTyping(QString())) InitFrame();
    return;
  }
  Insert();
}

bool frmStammdaten::Insert() {
  const MasterReply reply = data_.InsertRecord(Kind(), BoxTexts());
  Show(reply);
  // On success the list is refilled, browse state restored and row 1 copied into the boxes.
  if (reply.reload) {
    LoadLstVwStammdaten();
    BrowseState();
    if (LstVwStammdaten->topLevelItemCount() > 0) {
      SelectRow(1);
      ItemClick();
    }
  }
  // Focus goes to the box the reply names whether or not the insert worked; an empty or unknown
  // name focuses nothing.
  Focus(reply.focus);
  return reply.reload;
}

void frmStammdaten::OnAendern() {
  Change();
}

bool frmStammdaten::Change() {
  // Without rows there is no selected record to change.
  if (LstVwStammdaten->topLevelItemCount() == 0) return false;
  // The Nr is kept as text before the reload so the changed row can be found again after sorting.
  const QString key = QString::number(SelectedNr);
  const MasterReply reply = data_.Change(Kind(), SelectedNr, BoxTexts());
  Show(reply);
  if (reply.reload) {
    LoadLstVwStammdaten();
    const int position = FindIndex(key);
    // If the record is not in the reloaded list, an error box shows and the change counts as
    // failed.
    if (position > LstVwStammdaten->topLevelItemCount()) {
      ShowErrorBox({35600, kApplicationTitle, QStringLiteral("Index außerhalb des Bereichs")});
      return false;
    }
    SelectRow(position);
    ItemClick();
  }
  Focus(reply.focus);
  return reply.reload;
}

void frmStammdaten::OnLoeschen() {
  if (LstVwStammdaten->topLevelItemCount() == 0) {
    InitFrame();
    return;
  }
  MasterReply reply = data_.CheckDelete(Kind(), SelectedNr);
  // CheckDelete either answers at once or asks a question. Delete runs only after a yes; a no
  // leaves everything unchanged.
  if (!reply.question.isEmpty()) {
    if (!p_.boxes.AskYesNo(this, p_.g.MsgTitle, reply.question)) return;
    reply = data_.Delete(Kind(), SelectedNr);
  }
  Show(reply);
  // Reloading shows row 1, or the add state when the list became empty.
  if (reply.reload) LoadLstVwStammdaten();
}

void RegisterStammdaten(frmMain& main, Global& g, SettingsAccess& store, Rdozugriff& db,
                        MessageBoxes& boxes) {
  // Each trigger builds a new dialog and runs it modally. The captured references must stay valid
  // as long as main keeps this opener, and the tag reads main.Tag() whenever the dialog asks for
  // its kind.
  main.SetDialogOpener("frmStammdaten", [&main, &g, &store, &db, &boxes](QAction*) {
    frmStammdaten dialog({g, store, db, boxes, [&main] { return main.Tag(); }}, &main);
    CenterForm(&dialog, &main);
    dialog.exec();
  });
}

}  // namespace zolvar
