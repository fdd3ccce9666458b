/*
 * Builds the read-only reference dialogs. Four list windows share ReferenceListWindow, which lays
 * out a list above a description pane and leaves only the row description and the report text to
 * each subclass; three tree dialogs are built by hand. Every window translates its captions and
 * then takes its rows from the views functions while it is constructed. A click, or a keyboard
 * move to another row, passes the item to Describe or ClickNode, which fills the pane or the side
 * list. The report menu sends the subclass's Report text to WriteReport.
 */
#include "frm_reference.h"

#include <QApplication>
#include <QVBoxLayout>

#include "mirant.h"
#include "platform/captions/caption_translator.h"

namespace mirant {

using namespace view_widgets;

namespace {

// Zero margins let the splitter or tree fill the whole dialog below the menu bar, which the layout
// places above its widgets.
QVBoxLayout* Frame(QDialog* window, QMenuBar* bar) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  return layout;
}

// Binds a font box to the pane so that the module can apply the description font through it.
void GiveDescriptionFont(const ViewContext& context, QTextEdit* pane) {
  WidgetFontBox box;
  box.Bind(pane);
  context.module.ApplyDescriptionFont(box);
}

// A null item, for example when there is no current row, yields an empty text instead of being
// dereferenced.
QString Cell(const QTreeWidgetItem* item, int column) {
  return item ? item->text(column) : QString();
}

}  // namespace

// --- the list windows

ReferenceListWindow::ReferenceListWindow(const ViewContext& context, const Design& design,
                                         QWidget* parent)
    : QDialog(parent), context_(context), sortColumn_(design.sortColumn) {
  setObjectName(design.window);
  setWindowTitle(design.caption);
  resize(760, 520);
  QMenuBar* bar = MakeMenuBar(this, design.closeMenu);
  // The close action is found by the name passed to MakeMenuBar, so closeMenu must match it;
  // findChild returns null when no child has that name.
  mnuBeenden = bar->findChild<QAction*>(design.closeMenu);
  mnuReport = bar->addAction("&Ausgeben!");
  mnuReport->setObjectName(design.reportMenu);
  splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(design.splitter);
  list = new QTreeWidget(splitter);
  list->setObjectName(design.list);
  SetUpList(list, design.columns);
  TextDes = MakeDescriptionPane(splitter);
  // The list gets three parts of the height and the description one.
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  Frame(this, bar)->addWidget(splitter);
  kito::TranslateCaptions(this, context_.dictionary);
  // All four list windows pass true here, so each one gets the description font.
  if (design.descriptionFont) GiveDescriptionFont(context_, TextDes);

  // A click, or moving to another row with the keys, describes it.
  connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ClickRow(item); });
  // A click that changes the current row fires both this signal and itemClicked, so the
  // description can be built twice for one click.
  connect(list, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
            // Not the first row the list makes current when it takes the focus.
            if (item && previous) ClickRow(item);
          });
  connect(mnuReport, &QAction::triggered, this, &ReferenceListWindow::WriteReport);
}

// Sorting by the design's column happens after filling, so the order of the rows does not decide
// the display; every window passes 2, which is Hex in the message list and Dez in the other three.
void ReferenceListWindow::Load(const std::vector<views::ViewRow>& rows) {
  FillList(list, rows);
  list->sortItems(sortColumn_, Qt::AscendingOrder);
}

void ReferenceListWindow::ClickRow(QTreeWidgetItem* item) {
  ShowDescription(TextDes, Describe(item));
}

void ReferenceListWindow::WriteReport() {
  view_widgets::WriteReport(context_, Report());
}

frmQ931Msg::frmQ931Msg(const ViewContext& context, QWidget* parent)
    : ReferenceListWindow(context,
                          {"frmQ931Msg",
                           "DSS1 L3-Nachrichten",
                           "splitMsg",
                           "ListMsg",
                           {"Nachrichten", "Richtung", "Hex", "Dez", "Bedeutung"},
                           "mnuBeenden",
                           "mnuPrint",
                           2,
                           true},
                          parent),
      ListMsg(list) {
  Load(views::MessageRows());
}

QString frmQ931Msg::Describe(const QTreeWidgetItem* item) const {
  // Passes the Hex cell first and then the Richtung cell.
  return views::DescribeMessage(Cell(item, 2), Cell(item, 1));
}

QString frmQ931Msg::Report() const {
  return views::MessageReport(context_.Translator());
}

frmQ931IE::frmQ931IE(const ViewContext& context, QWidget* parent)
    : ReferenceListWindow(context,
                          {"frmQ931IE",
                           "Q931 Informationselemente",
                           "splitIe",
                           "ListIE",
                           {"Informationselement", "Hex", "Dez", "Abkürzung", "Bedeutung"},
                           "mnuBeenden",
                           "mnuAusgabe",
                           2,
                           true},
                          parent),
      ListIE(list) {
  Load(views::ElementRows());
}

QString frmQ931IE::Describe(const QTreeWidgetItem* item) const {
  // Only the Hex cell is passed to identify an element.
  return views::DescribeElement(Cell(item, 1));
}

QString frmQ931IE::Report() const {
  return views::ElementReport(context_.Translator());
}

frmOperation::frmOperation(const ViewContext& context, QWidget* parent)
    : ReferenceListWindow(context,
                          {"frmOperation",
                           "Operationen",
                           "splitOp",
                           "ListViewOp",
                           {"Operation", "Hex", "Dez", "Dienst", "Abkürzung", "Bedeutung"},
                           "mnuBeeden",
                           "mnuAusgabe",
                           2,
                           true},
                          parent),
      ListViewOp(list) {
  // A wait cursor shows while the operation list loads and is restored before the constructor
  // ends.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Load(views::OperationRows());
  QApplication::restoreOverrideCursor();
}

QString frmOperation::Describe(const QTreeWidgetItem* item) const {
  // Passes the Dez cell first and then the Hex cell.
  return views::DescribeOperation(Cell(item, 2), Cell(item, 1));
}

QString frmOperation::Report() const {
  return views::OperationReport(context_.Translator());
}

frmError::frmError(const ViewContext& context, QWidget* parent)
    : ReferenceListWindow(context,
                          {"frmError",
                           "Fehlerwerte",
                           "splitError",
                           "ListViewError",
                           {"Error", "Hex", "Dez", "Bedeutung"},
                           "mnuBeeden",
                           "mnuAusgabe",
                           2,
                           true},
                          parent),
      ListViewError(list) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Load(views::ErrorRows());
  QApplication::restoreOverrideCursor();
}

QString frmError::Describe(const QTreeWidgetItem* item) const {
  // As for operations: the Dez cell first, then the Hex cell.
  return views::DescribeError(Cell(item, 2), Cell(item, 1));
}

QString frmError::Report() const {
  return views::ErrorReport(context_.Translator());
}

// --- the trees

frmMessages::frmMessages(const ViewContext& context, QWidget* parent) : QDialog(parent) {
  setObjectName("frmMessages");
  setWindowTitle("Nachrichten und Informationselemente");
  resize(640, 560);
  // 5000 twips at the usual 15 twips a pixel.
  setMinimumSize(333, 333);
  QMenuBar* bar = MakeMenuBar(this, "mnuBeenden");
  mnuBeenden = bar->findChild<QAction*>("mnuBeenden");
  tvMsg = new QTreeWidget(this);
  tvMsg->setObjectName("tvMsg");
  SetUpTree(tvMsg);
  Frame(this, bar)->addWidget(tvMsg);
  kito::TranslateCaptions(this, context.dictionary);
  // The tree has no click handling; it only shows what MessageTree builds.
  FillTree(tvMsg, views::MessageTree(context.Translator()));
}

frmSuppServices::frmSuppServices(const ViewContext& context, QWidget* parent) : QDialog(parent) {
  setObjectName("frmSuppServices");
  setWindowTitle("Zusaetzliche Dienstmerkmale");
  resize(640, 600);
  QMenuBar* bar = MakeMenuBar(this, "mnuBeenden");
  mnuBeenden = bar->findChild<QAction*>("mnuBeenden");
  splitSS = new QSplitter(Qt::Vertical, this);
  splitSS->setObjectName("splitSS");
  tvSS = new QTreeWidget(splitSS);
  tvSS->setObjectName("tvSS");
  SetUpTree(tvSS);
  TextDes = MakeDescriptionPane(splitSS);
  splitSS->setStretchFactor(0, 3);
  splitSS->setStretchFactor(1, 1);
  Frame(this, bar)->addWidget(splitSS);
  kito::TranslateCaptions(this, context.dictionary);
  // Unlike the list windows, whose design can leave it off, this pane always gets the description
  // font.
  GiveDescriptionFont(context, TextDes);
  FillTree(tvSS, views::SuppServicesTree(context.Translator()));
  connect(tvSS, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ClickNode(item); });
  connect(tvSS, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
            if (item && previous) ClickNode(item);
          });
}

void frmSuppServices::ClickNode(QTreeWidgetItem* item) {
  // The node's tag, as TagOf reads it, picks the text shown in the pane.
  ShowDescription(TextDes, views::BuildListView(TagOf(item)));
}

frmProcess::frmProcess(const ViewContext& context, QWidget* parent) : QDialog(parent) {
  setObjectName("frmProcess");
  setWindowTitle("Rufzustaende");
  resize(760, 460);
  QMenuBar* bar = MakeMenuBar(this, "mnuBeenden");
  mnuBeenden = bar->findChild<QAction*>("mnuBeenden");
  splitStates = new QSplitter(Qt::Horizontal, this);
  splitStates->setObjectName("splitStates");
  tv = new QTreeWidget(splitStates);
  tv->setObjectName("tv");
  SetUpTree(tv);
  ListView = new QTreeWidget(splitStates);
  ListView->setObjectName("ListView");
  SetUpList(ListView, {"Nr", "Name", "Bedeutung"});
  splitStates->setStretchFactor(0, 1);
  splitStates->setStretchFactor(1, 2);
  Frame(this, bar)->addWidget(splitStates);
  kito::TranslateCaptions(this, context.dictionary);
  FillTree(tv, views::StateTree(context.Translator()));
  // Fills the side list for tag 10000 before any node is clicked, so the window opens with states
  // listed.
  BuildListView(10000);
  connect(tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ClickNode(item); });
  connect(tv, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
            if (item && previous) ClickNode(item);
          });
}

void frmProcess::ClickNode(QTreeWidgetItem* item) {
  BuildListView(TagOf(item));
}

// StateListFor decides for each tag both the rows and whether they are sorted; unsorted lists keep
// the order they were given.
void frmProcess::BuildListView(qint16 nodeTag) {
  const views::StateList states = views::StateListFor(nodeTag);
  FillList(ListView, states.rows);
  if (states.sorted) ListView->sortItems(0, Qt::AscendingOrder);
}

}  // namespace mirant
