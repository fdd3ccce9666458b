#include "windows/frm_stammdaten.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/shared_routines.h"
#include "windows/frm_main.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Twips(int twips) {
  return twips / 15;
}

const QString kNew = QStringLiteral("&Neu");
const QString kAdd = QStringLiteral("&Hinzufügen");

// A row that sorts by the clicked column's text, whatever it holds.
class TextRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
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
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);

  auto* body = new QWidget(this);
  body->setFixedSize(Twips(5532), Twips(5400));
  outer->addWidget(body);

  LstVwStammdaten = new QTreeWidget(body);
  LstVwStammdaten->setObjectName("LstVwStammdaten");
  LstVwStammdaten->setGeometry(Twips(120), Twips(108), Twips(5292), Twips(2172));
  LstVwStammdaten->setRootIsDecorated(false);
  LstVwStammdaten->setSelectionBehavior(QAbstractItemView::SelectRows);
  LstVwStammdaten->setSelectionMode(QAbstractItemView::SingleSelection);
  LstVwStammdaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LstVwStammdaten->header()->setSectionsClickable(true);
  LstVwStammdaten->header()->setStretchLastSection(false);
  connect(LstVwStammdaten, &QTreeWidget::itemClicked, this, [this] { ListClick(); });
  connect(LstVwStammdaten, &QTreeWidget::currentItemChanged, this, [this] {
    if (!filling_) ItemClick();
  });
  connect(LstVwStammdaten->header(), &QHeaderView::sectionClicked, this,
          &frmStammdaten::ColumnClick);

  // The five frames lie on the same place; Load shows the kind's one.
  for (MasterKind kind : {MasterKind::kExtension, MasterKind::kDepartment, MasterKind::kProject,
                          MasterKind::kBranch, MasterKind::kProvider}) {
    const MasterKindInfo* info = InfoOf(kind);
    auto* frame = new QGroupBox(info->frameCaption, body);
    frame->setObjectName(info->frameName);
    frame->setGeometry(Twips(120), Twips(2340), Twips(5295), Twips(2472));
    frame->setVisible(false);
    auto* form = new QFormLayout(frame);
    form->setVerticalSpacing(2);
    int index = 0;
    for (const MasterBox& b : info->boxes) {
      auto* label = new QLabel(b.label, frame);
      label->setObjectName(QStringLiteral("Label1_%1").arg(index++));
      auto* box = new QLineEdit(frame);
      box->setObjectName(b.name);
      switch (b.filter) {
        case MasterBox::Filter::kShortName:
          box->setMaxLength(10);
          break;
        case MasterBox::Filter::kDigits:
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
      label->setBuddy(box);
      form->addRow(label, box);
      boxes_.insert(b.name, box);
    }
    frames_.insert(info->frameName, frame);
  }

  cmdNeu = new QPushButton(kNew, body);
  cmdNeu->setObjectName("cmdNeu");
  cmdNeu->setGeometry(Twips(120), Twips(4920), Twips(1116), Twips(350));
  cmdAendern = new QPushButton(QStringLiteral("Ä&ndern"), body);
  cmdAendern->setObjectName("cmdAendern");
  cmdAendern->setGeometry(Twips(2209), Twips(4920), Twips(1116), Twips(350));
  cmdLoeschen = new QPushButton(QStringLiteral("&Löschen"), body);
  cmdLoeschen->setObjectName("cmdLoeschen");
  cmdLoeschen->setGeometry(Twips(4299), Twips(4920), Twips(1116), Twips(350));
  for (QPushButton* b : {cmdNeu, cmdAendern, cmdLoeschen}) b->setAutoDefault(false);
  connect(cmdNeu, &QPushButton::clicked, this, &frmStammdaten::OnNeu);
  connect(cmdAendern, &QPushButton::clicked, this, &frmStammdaten::OnAendern);
  connect(cmdLoeschen, &QPushButton::clicked, this, &frmStammdaten::OnLoeschen);

  setFixedSize(sizeHint());
  Load();
}

frmStammdaten::~frmStammdaten() = default;

MasterKind frmStammdaten::Kind() const {
  return MasterKindFromModeWord(p_.tag ? p_.tag() : QString());
}

void frmStammdaten::Load() {
  if (const MasterKindInfo* info = InfoOf(Kind())) {
    setWindowTitle(QStringLiteral("Stammdaten") + info->captionSuffix);
    frames_.value(info->frameName)->setVisible(true);
  }
  InitColumns();
  LoadLstVwStammdaten();
  if (LstVwStammdaten->topLevelItemCount() > 0) {
    SelectRow(1);
    ItemClick();
  }
}

void frmStammdaten::InitColumns() {
  LstVwStammdaten->clear();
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
  filling_ = true;
  LstVwStammdaten->clear();
  QList<MasterRow> rows;
  const DbError e = data_.LoadRows(kind, rows);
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
  if (LstVwStammdaten->topLevelItemCount() > 0) SelectRow(1);
  filling_ = false;
  if (!e.ok()) {
    ShowErrorBox(e);
    return;
  }
  if (LstVwStammdaten->topLevelItemCount() == 0) {
    InitFrame();
  } else {
    ListClick();
  }
}

void frmStammdaten::SetText() {
  QTreeWidgetItem* item = LstVwStammdaten->currentItem();
  if (!item) return;
  SelectedNr = item->text(0).toInt();
  const MasterKindInfo* info = InfoOf(Kind());
  if (!info) return;
  for (const MasterBox& b : info->boxes) {
    boxes_.value(b.name)->setText(item->data(b.column, Qt::UserRole).toString());
  }
}

int frmStammdaten::FindIndex(const QString& key) const {
  const int count = LstVwStammdaten->topLevelItemCount();
  for (int i = 0; i < count; ++i) {
    if (LstVwStammdaten->topLevelItem(i)->text(0) == key) return i + 1;
  }
  return count + 1;
}

void frmStammdaten::InitFrame() {
  if (const MasterKindInfo* info = InfoOf(Kind())) {
    for (const MasterBox& b : info->boxes) boxes_.value(b.name)->clear();
  }
  cmdNeu->setText(kAdd);
  cmdAendern->setVisible(false);
  cmdLoeschen->setVisible(false);
}

void frmStammdaten::SelectRow(int position) {
  const bool wasFilling = filling_;
  filling_ = true;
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
    if (!LstVwStammdaten->currentItem()) SelectRow(1);
    SetText();
  }
  BrowseState();
}

void frmStammdaten::ItemClick() {
  if (LstVwStammdaten->topLevelItemCount() > 0) SetText();
}

void frmStammdaten::ColumnClick(int column) {
  sortColumn_ = column;
  LstVwStammdaten->sortItems(column, Qt::AscendingOrder);
}

MasterBoxes frmStammdaten::BoxTexts() const {
  MasterBoxes texts;
  if (const MasterKindInfo* info = InfoOf(Kind())) {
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

void frmStammdaten::OnNeu() {
  if (cmdNeu->text() == kNew) {
    InitFrame();
    return;
  }
  const MasterReply reply = data_.InsertRecord(Kind(), BoxTexts());
  Show(reply);
  if (reply.reload) {
    LoadLstVwStammdaten();
    BrowseState();
    if (LstVwStammdaten->topLevelItemCount() > 0) {
      SelectRow(1);
      ItemClick();
    }
  }
  Focus(reply.focus);
}

void frmStammdaten::OnAendern() {
  if (LstVwStammdaten->topLevelItemCount() == 0) return;
  const QString key = QString::number(SelectedNr);
  const MasterReply reply = data_.Change(Kind(), SelectedNr, BoxTexts());
  Show(reply);
  if (reply.reload) {
    LoadLstVwStammdaten();
    const int position = FindIndex(key);
    if (position > LstVwStammdaten->topLevelItemCount()) {
      ShowErrorBox({35600, kApplicationTitle, QStringLiteral("Index außerhalb des Bereichs")});
      return;
    }
    SelectRow(position);
    ItemClick();
  }
  Focus(reply.focus);
}

void frmStammdaten::OnLoeschen() {
  if (LstVwStammdaten->topLevelItemCount() == 0) {
    InitFrame();
    return;
  }
  MasterReply reply = data_.CheckDelete(Kind(), SelectedNr);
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
  main.SetDialogOpener("frmStammdaten", [&main, &g, &store, &db, &boxes](QAction*) {
    frmStammdaten dialog({g, store, db, boxes, [&main] { return main.Tag(); }}, &main);
    CenterForm(&dialog, &main);
    dialog.exec();
  });
}

}  // namespace zolvar
