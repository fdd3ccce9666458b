/*
 * Lists the causes of the dictionary vocabulary's cause collection in a sortable tree, with a
 * description pane below it. Each row carries a plus, minus or no mark, stored in the item itself
 * so that it follows the row through any sort. BeforeQuery rebuilds the rows before the query. A
 * click shows the meaning of a cause and a double click toggles its mark. When the check timer
 * fires and no reply has come, the rows are marked from the regular causes in the module state.
 * Accept turns every row's value and plus mark into a command and sends it; Report writes the
 * collection's report.
 */
#include "frm_cause.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "monitor_document.h"
#include "view_widgets.h"
#include "vocabulary.h"

namespace mirant {

namespace {

// The mark is stored as an int; a row that has never been marked reads as 0, which is Mark::None.
constexpr int kMarkRole = Qt::UserRole + 1;

// May return null; every caller checks for that before using it.
CauseCollection* Causes() {
  return Dekoder::Vocabulary().colCauses.get();
}

}  // namespace

frmCause::frmCause(frmTerminal& terminal)
    : TesterDialog(terminal, "frmCause", "Gruende fuer den Abbau einer Verbindung", {"goc?"},
                   CheckTimer::Own) {
  // This one can be resized; still no minimise button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  QAction* accept = AddAction(menuBar, "mnuAkzeptieren", "Ak&zeptieren!");
  QAction* report = AddAction(menuBar, "mnuAusgabe", "&Ausgeben!");
  connect(accept, &QAction::triggered, this, &frmCause::Accept);
  connect(report, &QAction::triggered, this, &frmCause::Report);
  TimerCheckKito.setInterval(timings().causeCheckMs);
  // After the shared check (busy pointer back, "no tester"): with no reply
  // the list shows the regular causes the PC holds.
  connect(&TimerCheckKito, &QTimer::timeout, this, [this] {
    if (!module().state.bReplyReceived) MarkRegularCauses();
  });

  splitCause = new QSplitter(Qt::Vertical, this);
  splitCause->setObjectName("splitCause");
  ListViewCause = new QTreeWidget(splitCause);
  ListViewCause->setObjectName("ListViewCause");
  ListViewCause->setRootIsDecorated(false);
  ListViewCause->setHeaderLabels({"Cause", "Hex", "Dez", "Abkürzung", "Klasse", "Bedeutung"});
  ListViewCause->header()->setSectionsClickable(true);
  TextDes = new QTextEdit(splitCause);
  TextDes->setObjectName("TextDes");
  TextDes->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  layout->addWidget(splitCause);
  // The columns take the width of their texts, the meaning what is left;
  // the window asks for the width of every column whole (sizeHint) and is
  // never smaller than this.
  setMinimumSize(760, 480);
  // Stays a minimum: sizeHint below may ask for more width than this.
  view_widgets::KeepColumnsFitted(ListViewCause, ColDesc);

  connect(ListViewCause, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row) { ShowCause(row); });
  connect(ListViewCause, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
    // The current item wins over the clicked one. A Minus mark becomes Plus, while both None and
    // Plus become Minus.
    QTreeWidgetItem* current = ListViewCause->currentItem() ? ListViewCause->currentItem() : row;
    SetMark(current, MarkOf(current) == Mark::Minus ? Mark::Plus : Mark::Minus);
  });
  connect(ListViewCause->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { ListViewCause->sortItems(column, Qt::AscendingOrder); });
}

// expandedTo keeps the larger of each dimension. The list's content width plus the left and right
// margins can therefore only widen the base hint; the height of 0 never lowers it.
QSize frmCause::sizeHint() const {
  const QMargins margins = layout()->contentsMargins();
  return TesterDialog::sizeHint().expandedTo(
      {view_widgets::ContentWidth(ListViewCause) + margins.left() + margins.right(), 0});
}

void frmCause::BeforeQuery() {
  ListViewCause->clear();
  ListViewCause->setSelectionBehavior(QAbstractItemView::SelectRows);
  WidgetFontBox box;
  box.Bind(TextDes);
  module().ApplyDescriptionFont(box);
  // Item is indexed from 1 to Count inclusive. Rows that are null or rejected by ListedCause are
  // skipped. The new rows start unmarked, because clear() has dropped the old items together with
  // their marks.
  if (CauseCollection* causes = Causes()) {
    for (std::size_t i = 1; i <= causes->Count(); ++i) {
      auto row = causes->Item(static_cast<int>(i));
      if (!row || !ListedCause(*row)) continue;
      auto* item = new QTreeWidgetItem(ListViewCause);
      item->setText(ColCause, QString::fromStdString(row->strName));
      item->setText(ColHex, QString::fromStdString(row->strHex));
      item->setText(ColDez, CauseDez(row->intNr));
      item->setText(ColShort, QString::fromStdString(row->strShort));
      item->setText(ColClass, QString::fromStdString(row->strClass));
      item->setText(ColDesc, QString::fromStdString(row->strDescription));
    }
  }
  ListViewCause->sortItems(ColDez, Qt::AscendingOrder);
}

frmCause::Mark frmCause::MarkOf(QTreeWidgetItem* row) const {
  return row ? static_cast<Mark>(row->data(ColCause, kMarkRole).toInt()) : Mark::None;
}

// Linear search; the first row whose decimal text equals the value wins. Text that does not parse
// counts as 0.
QTreeWidgetItem* frmCause::RowOf(int value) const {
  for (int i = 0; i < ListViewCause->topLevelItemCount(); ++i)
    if (ListViewCause->topLevelItem(i)->text(ColDez).toInt() == value)
      return ListViewCause->topLevelItem(i);
  return nullptr;
}

void frmCause::SetMark(QTreeWidgetItem* row, Mark mark) {
  if (!row) return;
  row->setData(ColCause, kMarkRole, static_cast<int>(mark));
  row->setIcon(ColCause, mark == Mark::None
                             ? QIcon()
                             : view_widgets::SmallIcon(mark == Mark::Plus ? "plus" : "minus"));
}

void frmCause::MarkRegularCauses() {
  CauseCollection* causes = Causes();
  if (!causes) return;
  // The qualifier calls the namespace function; an unqualified call would find this member of the
  // same name.
  mirant::MarkRegularCauses(*causes, module().state);
  for (int i = 0; i < ListViewCause->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListViewCause->topLevelItem(i);
    auto row = causes->Item(std::to_string(item->text(ColDez).toInt()));
    // The collection is looked up by the decimal text as a key. Rows it doesn't return, or that
    // ListedCause rejects, keep their current mark.
    if (row && ListedCause(*row)) SetMark(item, row->bRegular ? Mark::Plus : Mark::Minus);
  }
}

void frmCause::ShowCause(QTreeWidgetItem* row) {
  ListViewCause->setCurrentItem(row);
  TextDes->clear();
  CauseCollection* causes = Causes();
  bool ok = false;
  // The first character of the hex text is dropped and the rest is read as base 16. For example, a
  // remainder of "10" gives 16, which is looked up under the key "16".
  const int value = row->text(ColHex).mid(1).toInt(&ok, 16);
  // If the parse fails or there is no collection, the description pane stays empty.
  if (!causes || !ok) return;
  auto cause = causes->Item(std::to_string(value));
  if (!cause) return;
  TextDes->setPlainText(QString::fromStdString(cause->strName) + " " +
                        Dekoder::FormatHexDec(static_cast<qint16>(value)) + " :\n" +
                        QString::fromStdString(cause->strDescription) + "\n");
}

void frmCause::Accept() {
  Mirant& m = module();
  // With the port closed, only the warning is shown: the busy pointer is not set and nothing is
  // sent.
  if (!m.PortIsOpen()) {
    terminal().ShowMessage(m.Translate("ComPortClosed"), m.AppTitle, BoxIcon::Warning);
    return;
  }
  ShowBusy();
  std::vector<CauseMark> rows;
  // The rows are collected in their current display order. Any mark other than Plus, including
  // None, is sent as false.
  for (int i = 0; i < ListViewCause->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ListViewCause->topLevelItem(i);
    rows.push_back({item->text(ColDez).toInt(), MarkOf(item) == Mark::Plus});
  }
  const QString command = AcceptRegularCauses(rows, m.state);
  m.SendCommand(command);
  StartWriteCycle();
}

void frmCause::Report() {
  Mirant& m = module();
  const CauseCollection* causes = Causes();
  const ViewContext context{m, terminal(), terminal().dictionary()};
  // With no collection, an empty report is written.
  view_widgets::WriteReport(
      context, causes
                   ? CauseReport(*causes, {m.Translate("strHeaderCause"), m.Translate("strShort"),
                                           m.Translate("strClass"), m.Translate("strDesc")})
                   : QString());
}

}  // namespace mirant
