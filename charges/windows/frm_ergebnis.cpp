/*
 * Shows the result of an evaluation: a tree of groups on the left, a table of call records on the
 * right, a draggable splitter between them and four total panels below. ShowResultWindow builds
 * the window from the criteria dialog's mode and SQL strings, loads it, places it and runs it
 * modally. Load has Evaluation fill the CallList behind CallListModel and then the tree. Clicking
 * a node reloads the list for that node, and selecting rows sends their positions for the
 * selection totals. The report menu builds a report table over the same list for GenReport. The
 * ProgressBox, passed to Evaluation as its load host, swallows input during long loads, and done
 * refuses to close while a load runs.
 */
#include "windows/frm_ergebnis.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "logic/call_list_report.h"
#include "logic/settings_loaders.h"
#include "report/gen_report.h"
#include "report/qt_report_engine.h"
#include "windows/design_area.h"
#include "windows/frm_auswertung.h"
#include "windows/frm_kommentar.h"
#include "windows/frm_splash.h"

namespace zolvar {

namespace {

// Twips of the window's design: 15 to a pixel at 96 dpi.
constexpr int Px(double twips) {
  // Truncates toward zero: 1500 twips give 100 pixels and 2388 give 159.
  return int(twips / 15);
}

const QString kEmptyListMessage =
    QStringLiteral("Die Gebührenauswertungsliste enthält keine Gebühreninformationen.");
const QString kPrintFailedMessage = QStringLiteral(
    "Die beabsichtigte Druck- oder Vorschauoperation wurde wegen eines Fehlers"
    " abgebrochen. Vermutlich ist der Fehler auf eine falsche Einstellung in der"
    " aufgerufenen Report-Datei zurückzuführen, was Sie überprüfen können"
    " indem Sie die Report-Datei editieren.");

// Item data roles of the tree nodes. They lie above Qt::UserRole, which the list model uses for a
// row's tag.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kImageRole = Qt::UserRole + 3;

// The design's client area and controls, in twips.
constexpr int kClientWidth = 11640;
constexpr int kTitlesHeight = 390;
constexpr int kTreeHeight = 4608;
// The 420 is the tree's top edge: 390 twips of titles plus a 30 twip gap.
constexpr int kClientHeight = 420 + kTreeHeight;
constexpr int kGripWidth = 150;
constexpr int kSplitterStart = 2400;

// The section of the settings store with the window's place and size.
const QString kPlaceSection = QStringLiteral("Ergebnis");
// Read by Place and written by done in this order: left, top, width, height.
const char* const kPlaceKeys[] = {"Left", "Top", "Width", "Height"};

// The small images of the tree: a closed and an open folder and a telephone.
QIcon Image(const QString& name) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x60, 0x50, 0x10));
  if (name == QLatin1String("telefon")) {
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(QRectF(2.5, 9.5, 11, 5), 1.5, 1.5);  // the base
    QPainterPath handset;
    handset.moveTo(1.5, 6.5);
    handset.cubicTo(4, 1.5, 12, 1.5, 14.5, 6.5);
    handset.lineTo(11.5, 8);
    handset.lineTo(10.5, 5.5);
    handset.cubicTo(9, 4.5, 7, 4.5, 5.5, 5.5);
    handset.lineTo(4.5, 8);
    handset.closeSubpath();
    p.drawPath(handset);
  } else {
    p.setBrush(QColor(0xF0, 0xD0, 0x60));
    p.drawRect(QRectF(1.5, 3.5, 6, 2));
    if (name == QLatin1String("open")) {
      p.drawRect(QRectF(1.5, 5.5, 12, 8));
      p.setBrush(QColor(0xFF, 0xE8, 0x90));
      QPolygonF flap{{3.5, 8.5}, {15.5, 8.5}, {13.5, 13.5}, {1.5, 13.5}};
      p.drawPolygon(flap);
    } else {
      p.drawRect(QRectF(1.5, 5.5, 13, 8));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

// ---------------------------------------------------------------------------

CallListModel::CallListModel(CallList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int CallListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so any valid parent gets none.
  return parent.isValid() ? 0 : int(list_.size());
}

int CallListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCallColumnCount;
}

// Out-of-range columns count as text and align left.
Qt::Alignment CallListModel::Alignment(int column) {
  // Units, charges and durations line up by their last digit.
  const bool numeric =
      column >= 0 && column < kCallColumnCount && CallColumns()[std::size_t(column)].numeric;
  return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant CallListModel::data(const QModelIndex& index, int role) const {
  // Rows past the list's end yield no data instead of reading outside the list.
  if (!index.isValid() || index.row() >= list_.size()) return {};
  if (role == Qt::DisplayRole) return list_.Cell(index.row(), index.column());
  if (role == Qt::UserRole) return list_.Tag(index.row());
  if (role == Qt::TextAlignmentRole) return int(Alignment(index.column()));
  return {};
}

QVariant CallListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (section < 0 || section >= kCallColumnCount) return {};
  if (role == Qt::TextAlignmentRole) return int(Alignment(section));
  if (role != Qt::DisplayRole) return {};
  return CallColumns()[std::size_t(section)].header;
}

// BeginLoad and EndLoad bracket every refill of list_, so the view reads nothing in between.
// EndLoad has the list resort itself before the reset ends.
void CallListModel::BeginLoad() {
  beginResetModel();
}

void CallListModel::EndLoad() {
  list_.Resort();
  endResetModel();
}

// The reset also drops the table's current selection.
void CallListModel::SortBy(int column) {
  beginResetModel();
  list_.Sort(column);
  endResetModel();
}

// ---------------------------------------------------------------------------

// The progress box of a long load: over the result window once it is shown,
// else over the window it was opened from. While it is up the windows
// repaint, and the user's clicks and keys are dropped: none starts a second
// load, now or queued behind this one.
class frmErgebnis::ProgressBox : public LoadHost, public QObject {
 public:
  // A clock_ that is set replaces the steady timer in NowMs, so time can be driven from outside.
  ProgressBox(frmErgebnis& window, std::function<qint64()> clock)
      : window_(window), clock_(std::move(clock)) {
    steady_.start();
  }
  ~ProgressBox() override { CloseProgress(); }

  qint64 NowMs() override { return clock_ ? clock_() : steady_.elapsed(); }
  void ShowProgress() override {
    // Before the result window is shown, the box sits over the criteria dialog it came from. A
    // window without a parent uses itself.
    QWidget* owner =
        window_.isVisible() || !window_.parentWidget() ? &window_ : window_.parentWidget();
    splash_ = new frmSplash(owner);
    splash_->frmStatus->setVisible(true);
    splash_->lblLesenLoeschen->setText("Die Gebührendatensätze werden gelesen.");
    splash_->Progress->setValue(0);
    splash_->adjustSize();
    CenterForm(splash_, owner);
    // Installed on the application, the filter sees the events of every window, not only those of
    // the result window.
    qApp->installEventFilter(this);
    splash_->show();
  }
  void SetProgress(int percent) override {
    if (splash_) splash_->Progress->setValue(percent);
  }
  void CloseProgress() override {
    if (!splash_) return;
    Repaint();  // what the user did since the last turn is dropped too
    qApp->removeEventFilter(this);
    splash_->close();
    // splash_ is a QPointer, so after the delete it reads null and a second CloseProgress, such as
    // the one in the destructor, returns at once.
    delete splash_;
  }
  void Repaint() override { QCoreApplication::processEvents(); }

 protected:
  // Only input is dropped. Paint, timer and resize events pass, so windows keep repainting while
  // Repaint turns the event loop.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  frmErgebnis& window_;
  std::function<qint64()> clock_;
  QElapsedTimer steady_;
  QPointer<frmSplash> splash_;
};

frmErgebnis::frmErgebnis(Parts parts, const QString& mode, const EvaluationSql& sql,
                         QWidget* parent)
    : QDialog(parent), p_(parts), mode_(mode), sql_(sql) {
  setObjectName("frmErgebnis");
  setWindowTitle("Gebührenauswertung");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);
  // progress_ must exist before evaluation_, which takes its pointer as the load host.
  progress_ = std::make_unique<ProgressBox>(*this, p_.clock);
  // Evaluation gets list_ to fill and two callbacks: errors go to the standard box and totals go
  // to the status panels.
  evaluation_ = std::make_unique<Evaluation>(
      Evaluation::Parts{p_.db, list_, [this](const ErrorInfo& e) { ShowError(e); },
                        [this](const StatusPanels& panels) { ShowPanels(panels); },
                        progress_.get()},
      mode_, sql_, p_.g.UnitPrice, p_.g.Currency);
  BuildControls();
}

frmErgebnis::~frmErgebnis() = default;

void frmErgebnis::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* menu = new QMenuBar(this);
  mnuBeenden = menu->addAction("&Beenden");
  mnuBeenden->setObjectName("mnuBeenden");
  // Beenden accepts instead of rejecting. Both end in done, which saves the window's place.
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::accept);
  mnuReport = menu->addMenu("&Ausgabe");
  mnuReport->setObjectName("mnuReport");
  mnuReportEditor = mnuReport->addAction("&Editor");
  mnuReportEditor->setObjectName("mnuReportEditor");
  mnuReportDrucker = mnuReport->addAction("&Drucken");
  mnuReportDrucker->setObjectName("mnuReportDrucker");
  mnuReportVorschau = mnuReport->addAction("&Vorschau");
  mnuReportVorschau->setObjectName("mnuReportVorschau");
  mnuKommentar = mnuReport->addAction("&Kommentar");
  mnuKommentar->setObjectName("mnuKommentar");
  connect(mnuReportEditor, &QAction::triggered, this, &frmErgebnis::ReportEditor);
  // Mode 1 prints and mode 0 previews; GenReport::PrintReport gets the value as it is.
  connect(mnuReportDrucker, &QAction::triggered, this, [this] { ReportPrint(1); });
  connect(mnuReportVorschau, &QAction::triggered, this, [this] { ReportPrint(0); });
  connect(mnuKommentar, &QAction::triggered, this,
          [this] { ShowCommentWindow(p_.g.GenReport.Header, this); });
  layout->setMenuBar(menu);

  // The minimum of 4000 by 2000 twips (266 by 133 pixels) is wider than SizeControls' two 1500
  // twip margins together.
  client_ =
      new DesignArea({Px(kClientWidth), Px(kClientHeight)}, {Px(2 * 1500 + 1000), Px(2000)}, this);
  layout->addWidget(client_, 1);

  picTitles = new QWidget(client_);
  picTitles->setObjectName("picTitles");
  picTitles->setGeometry(0, 0, Px(kClientWidth), Px(kTitlesHeight));
  for (int i = 0; i < 2; ++i) {
    lblTitle[std::size_t(i)] = new QLabel(picTitles);
    lblTitle[std::size_t(i)]->setObjectName(QStringLiteral("lblTitle_%1").arg(i));
    lblTitle[std::size_t(i)]->setFrameShape(QFrame::Box);
  }
  lblTitle[0]->setGeometry(0, Px(60), Px(2388), Px(300));
  lblTitle[1]->setGeometry(Px(2460), Px(60), Px(9195), Px(300));

  tvwErgebnis = new QTreeWidget(client_);
  tvwErgebnis->setObjectName("tvwErgebnis");
  tvwErgebnis->setHeaderHidden(true);
  tvwErgebnis->setColumnCount(1);
  tvwErgebnis->setGeometry(0, Px(420), Px(2388), Px(kTreeHeight));
  tvwErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Long texts scroll sideways instead of being cut.
  tvwErgebnis->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tvwErgebnis->header()->setStretchLastSection(false);
  connect(tvwErgebnis, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node) { NodeClicked(node); });
  connect(tvwErgebnis, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* node) { Expanded(node, true); });
  connect(tvwErgebnis, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* node) { Expanded(node, false); });

  model_ = new CallListModel(list_, this);
  // A table keeps no record per row (a tree view would, about 40 bytes).
  lstVwErgebnis = new QTableView(client_);
  lstVwErgebnis->setObjectName("lstVwErgebnis");
  lstVwErgebnis->setShowGrid(false);
  lstVwErgebnis->setWordWrap(false);
  lstVwErgebnis->setCornerButtonEnabled(false);
  lstVwErgebnis->verticalHeader()->hide();
  lstVwErgebnis->verticalHeader()->setDefaultSectionSize(lstVwErgebnis->fontMetrics().height() + 4);
  lstVwErgebnis->horizontalHeader()->setHighlightSections(false);
  lstVwErgebnis->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lstVwErgebnis->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstVwErgebnis->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstVwErgebnis->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstVwErgebnis->setModel(model_);
  lstVwErgebnis->setGeometry(Px(2460), Px(420), Px(9132), Px(kTreeHeight));
  lstVwErgebnis->horizontalHeader()->setSectionsClickable(true);
  lstVwErgebnis->horizontalHeader()->setSortIndicatorShown(false);
  // Sorting is done by the list through SortBy. The header shows its arrow only after a column has
  // been clicked.
  connect(lstVwErgebnis->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) {
            model_->SortBy(column);
            lstVwErgebnis->horizontalHeader()->setSortIndicatorShown(true);
            lstVwErgebnis->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
          });
  // Clicks land on the viewport and keys on the table itself, so both need the filter. Their
  // releases recompute the selection totals in eventFilter.
  lstVwErgebnis->viewport()->installEventFilter(this);
  lstVwErgebnis->installEventFilter(this);

  imgSplitter = new QLabel(client_);
  imgSplitter->setObjectName("imgSplitter");
  imgSplitter->setCursor(Qt::SizeHorCursor);
  // The grip is a 150 twip (10 pixel) label in the gap between tree and list. eventFilter turns
  // its mouse events into the splitter drag.
  imgSplitter->setGeometry(Px(kSplitterStart), Px(kTitlesHeight), Px(kGripWidth), Px(kTreeHeight));
  imgSplitter->installEventFilter(this);

  picSplitter = new QWidget(client_);
  picSplitter->setObjectName("picSplitter");
  picSplitter->setAutoFillBackground(true);
  QPalette grey = picSplitter->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picSplitter->setPalette(grey);
  // The grey bar starts hidden and off to the right. SplitterDown puts it over the grip, and
  // SplitterMove drags it to show where the split will land.
  picSplitter->setGeometry(Px(11640), Px(480), Px(75), Px(3612));
  picSplitter->hide();

  sbrStatus = new QStatusBar(this);
  sbrStatus->setObjectName("sbrStatus");
  sbrStatus->setSizeGripEnabled(false);
  sbrStatus->setFixedHeight(Px(516));
  // The object names are the keys PanelText looks panels up by.
  const char* keys[] = {"Anzahl", "Gebuehr", "Einheit", "Dauer"};
  const char* tips[] = {"Anzahl der Gespräche", "Gebuehren", "Einheiten", "Dauer"};
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(sbrStatus);
    panels_[i]->setObjectName(keys[i]);
    panels_[i]->setToolTip(tips[i]);
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    sbrStatus->addWidget(panels_[i], 1);
  }
  layout->addWidget(sbrStatus);
  setSizeGripEnabled(true);
  resize(sizeHint());
  layout->activate();  // the client area has its size before the window is shown
}

void frmErgebnis::ShowError(const ErrorInfo& error) {
  p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, error), MessageBoxes::Icon::kNone);
}

void frmErgebnis::ShowPanels(const StatusPanels& panels) {
  panels_[0]->setText(panels.Anzahl);
  panels_[1]->setText(panels.Gebuehr);
  panels_[2]->setText(panels.Einheit);
  panels_[3]->setText(panels.Dauer);
}

QString frmErgebnis::PanelText(const QString& key) const {
  // An unknown key gives an empty string.
  for (const QLabel* panel : panels_) {
    if (panel->objectName() == key) return panel->text();
  }
  return {};
}

QString frmErgebnis::NodeKey(const QTreeWidgetItem* node) {
  return node->data(0, kKeyRole).toString();
}

QString frmErgebnis::NodeTag(const QTreeWidgetItem* node) {
  return node->data(0, kTagRole).toString();
}

QString frmErgebnis::NodeImage(const QTreeWidgetItem* node) {
  return node->data(0, kImageRole).toString();
}

void frmErgebnis::SetNodeImage(QTreeWidgetItem* node, const QString& image) {
  node->setData(0, kImageRole, image);
  // Drawn once per window: a tree of a firm's extensions has thousands.
  auto drawn = images_.constFind(image);
  if (drawn == images_.constEnd()) drawn = images_.insert(image, Image(image));
  node->setIcon(0, *drawn);
}

void frmErgebnis::InitLstVwErgebnis() {
  // The widths were made for a smaller font than ours: they grow with it.
  const double scale = qMax(1.0, lstVwErgebnis->fontMetrics().averageCharWidth() / 5.0);
  const auto& columns = CallColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    lstVwErgebnis->setColumnWidth(int(i), int(Px(columns[i].twips) * scale));
  }
}

void frmErgebnis::FitColumns() {
  // A column is at least as wide as its header and the cells of the first
  // rows (numbers are longer than the design's font made room for).
  const QFontMetrics metrics = lstVwErgebnis->fontMetrics();
  const QFontMetrics headerMetrics = lstVwErgebnis->horizontalHeader()->fontMetrics();
  // Measuring stops after 200 rows, so the cost stays bounded on long lists.
  const qsizetype sample = qMin<qsizetype>(list_.size(), 200);
  for (int c = 0; c < kCallColumnCount; ++c) {
    // 24 and 14 pixels leave room for the header's and the cells' margins. A width only grows past
    // what InitLstVwErgebnis set, never shrinks.
    int width = headerMetrics.horizontalAdvance(CallColumns()[std::size_t(c)].header) + 24;
    for (qsizetype r = 0; r < sample; ++r) {
      width = qMax(width, metrics.horizontalAdvance(list_.Cell(r, c)) + 14);
    }
    if (width > lstVwErgebnis->columnWidth(c)) lstVwErgebnis->setColumnWidth(c, width);
  }
}

void frmErgebnis::Load() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor on every way out of Load.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

  // GenReport is pointed at the engine before any report menu item can be used.
  GenReport::SetJob(p_.g.GenReport, Engine(), Engine().JobHandle());
  tvwErgebnis->clear();
  // The tree shows its nodes in the order the list lists their calls.
  tvwErgebnis->setSortingEnabled(false);
  auto* root = new QTreeWidgetItem(tvwErgebnis);
  SetNodeImage(root, "closed");
  InitLstVwErgebnis();
  // A comment left from an earlier window is cleared, so it does not reach this window's report.
  p_.g.GenReport.Header.Kommentar.clear();

  // For a mode word ModeTextsFor does not know, the root has no text and no list load runs, but
  // the tree is still loaded.
  if (const std::optional<ModeTexts> texts = ModeTextsFor(mode_)) {
    p_.g.GenReport.Header.AuswertungsArt = texts->AuswertungsArt;
    root->setText(0, texts->RootText);
    root->setData(0, kTagRole, texts->RootTag);
    lblTitle[1]->setText(texts->TitleList);
    lblTitle[0]->setText(texts->TitleTree);
    // The reset spans the whole LoadMode run, so the table is redrawn only when the list is
    // complete. FitColumns needs the filled list.
    model_->BeginLoad();
    RunningTotals totals;
    evaluation_->LoadMode(totals);
    model_->EndLoad();
    FitColumns();
  }
  LoadTvwErgebnis();
}

// Recurses through TreeNode.children to any depth. Each item keeps key, tag and image for
// NodeClicked and Expanded.
void frmErgebnis::AddNodes(QTreeWidgetItem* parent, const QList<TreeNode>& nodes) {
  for (const TreeNode& n : nodes) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, n.text);
    // The tree is narrow and the splitter may make it narrower still: a
    // label cut at its edge shows whole where the pointer rests.
    item->setToolTip(0, n.text);
    item->setData(0, kKeyRole, n.key);
    item->setData(0, kTagRole, n.tag);
    SetNodeImage(item, n.image);
    AddNodes(item, n.children);
  }
}

void frmErgebnis::LoadTvwErgebnis() {
  QTreeWidgetItem* root = tvwErgebnis->topLevelItem(0);
  // Load makes the root, so without it nothing is added.
  if (!root) return;
  TreeNode tree;
  const bool built = evaluation_->LoadTvwErgebnis(tree);
  AddNodes(root, tree.children);  // the nodes before a failure stay
  // The root opens only when the whole tree was built.
  if (built) root->setExpanded(true);
}

void frmErgebnis::Expanded(QTreeWidgetItem* node, bool expanded) {
  // The root and the group nodes show an open folder while expanded.
  const QString tag = NodeTag(node);
  // A node counts as a folder when it is the root or carries one of the three group tags.
  const bool folder = node->parent() == nullptr || tag == QLatin1String("tblAbteilung") ||
                      tag == QLatin1String("tblProjekt") || tag == QLatin1String("tblFiliale");
  if (!folder) return;
  SetNodeImage(node, expanded ? "open" : "closed");
}

void frmErgebnis::NodeClicked(QTreeWidgetItem* node) {
  // Clicks during a load are ignored, so the list is never reset under a running load.
  if (!node || evaluation_->Loading()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  model_->BeginLoad();
  evaluation_->NodeClick(NodeTag(node), NodeKey(node));
  model_->EndLoad();
}

void frmErgebnis::ListClicked() {
  // Selection ranges can overlap or come in any order, and sort plus unique pass each row once,
  // ascending: rows 3–5 and 4–6 give 3, 4, 5, 6.
  std::vector<qsizetype> places;
  if (const QItemSelectionModel* selection = lstVwErgebnis->selectionModel()) {
    for (const QItemSelectionRange& range : selection->selection()) {
      for (int row = range.top(); row <= range.bottom(); ++row) places.push_back(row);
    }
  }
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  evaluation_->SelectionTotals(places);
}

int frmErgebnis::ScaleWidthTwips() const {
  return client_->width() * 15;
}

// position is clamped in twips to 1500 from either edge and written back, so the caller sees the
// value that was used. In a 9000 twip area, 8000 becomes 7500; the list then starts at 7540 and is
// 9000 − 7640 = 1360 twips wide.
void frmErgebnis::SizeControls(float& position) {
  const float width = float(ScaleWidthTwips());
  if (position < 1500) position = 1500;
  if (position > width - 1500) position = width - 1500;
  const float treeWidth = position;
  const float listLeft = position + 40;
  const float listWidth = width - (treeWidth + 140);
  // Tree and list fill the height under the titles.
  const int height = qMax(0, client_->height() - Px(kTitlesHeight));
  picTitles->setGeometry(0, 0, client_->width(), Px(kTitlesHeight));
  tvwErgebnis->setGeometry(0, Px(kTitlesHeight), Px(treeWidth), height);
  imgSplitter->setGeometry(Px(position), Px(kTitlesHeight), imgSplitter->width(), height);
  lstVwErgebnis->setGeometry(Px(listLeft), Px(kTitlesHeight), Px(listWidth), height);
  lblTitle[0]->setGeometry(lblTitle[0]->x(), lblTitle[0]->y(), Px(treeWidth),
                           lblTitle[0]->height());
  lblTitle[1]->setGeometry(Px(listLeft + 20), lblTitle[1]->y(), Px(listWidth - 40),
                           lblTitle[1]->height());
}

void frmErgebnis::SplitterDown() {
  picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), imgSplitter->width() / 2,
                           imgSplitter->height() - Px(20));
  picSplitter->show();
  picSplitter->raise();
  splitterMoving_ = true;
}

void frmErgebnis::SplitterMove(int xTwips) {
  if (!splitterMoving_) return;
  // xTwips is the pointer's x inside the grip, so the grip's left plus xTwips is the pointer's
  // place in the client area. It is kept 500 twips from each edge, and SizeControls applies its
  // own 1500 limit on release.
  int left = imgSplitter->x() * 15 + xTwips;
  left = qBound(500, left, ScaleWidthTwips() - 500);
  picSplitter->move(Px(left), picSplitter->y());
}

void frmErgebnis::SplitterUp() {
  if (!splitterMoving_) return;
  // The bar's left edge, turned back into twips, becomes the new split. A release without a press
  // does nothing.
  float position = float(picSplitter->x() * 15);
  SizeControls(position);
  picSplitter->hide();
  splitterMoving_ = false;
}

bool frmErgebnis::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgSplitter) {
    if (event->type() == QEvent::MouseButtonPress) {
      SplitterDown();
    } else if (event->type() == QEvent::MouseMove) {
      // Pixels to twips: a pointer 4 pixels into the grip gives 60.
      SplitterMove(int(static_cast<QMouseEvent*>(event)->position().x() * 15));
    } else if (event->type() == QEvent::MouseButtonRelease) {
      SplitterUp();
    }
  } else if (watched == lstVwErgebnis->viewport() && event->type() == QEvent::MouseButtonRelease) {
    ListClicked();
  } else if (watched == lstVwErgebnis && event->type() == QEvent::KeyRelease) {
    ListClicked();  // a selection made with the keys
  }
  // The base result lets each event carry on, so the table still selects rows on the same click it
  // reports.
  return QDialog::eventFilter(watched, event);
}

void frmErgebnis::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // On a resize the grip's current place stays the split, clamped again for the new width.
  float position = float(imgSplitter->x() * 15);
  SizeControls(position);
}

QSize frmErgebnis::OpeningSize() const {
  // The list as wide as its columns, with room for its scroll bar; the tree
  // and the splitter as they are laid out (SizeControls).
  int list =
      2 * lstVwErgebnis->frameWidth() +
      lstVwErgebnis->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstVwErgebnis);
  for (int c = 0; c < kCallColumnCount; ++c) {
    if (!lstVwErgebnis->isColumnHidden(c)) list += lstVwErgebnis->columnWidth(c);
  }
  // The list's left edge in pixels: the split in twips plus the 140 twip gap, rounded up, plus one
  // spare pixel. With the grip at 160 pixels, (2400 + 140 + 14) / 15 + 1 = 171.
  const int beside = (imgSplitter->x() * 15 + 140 + 14) / 15 + 1;
  const QSize design = sizeHint();
  return {qMax(design.width(), beside + list), design.height()};
}

void frmErgebnis::Place(const QRect& available, const QWidget* over) {
  // Room for the window manager's frame around the window.
  const QRect area = available.adjusted(0, 0, -16, -48);
  QRect place;
  // With no store, the window always gets its opening size.
  if (p_.store) {
    int values[4] = {};
    bool stored = true;
    for (int i = 0; i < 4; ++i) {
      bool ok = false;
      values[i] = p_.store->Get(kPlaceSection, kPlaceKeys[i]).toInt(&ok);
      stored = stored && ok;
    }
    // All four values must read as numbers and the size must be positive, or the stored place is
    // ignored.
    if (stored && values[2] > 0 && values[3] > 0) {
      place = QRect(values[0], values[1], values[2], values[3]);
    }
  }
  // Without a stored place, the window opens as wide as its list needs, no larger than the area
  // and no smaller than its minimum, centred over the criteria dialog.
  if (place.isNull()) {
    resize(OpeningSize().boundedTo(area.size()).expandedTo(minimumSizeHint()));
    if (over) CenterForm(this, over);
    place = geometry();
  }
  // Any place, stored or new, is shrunk to the area and then moved inside it. On an area 1264
  // wide, a window 800 wide at left 900 moves to left 464.
  place.setSize(place.size().boundedTo(area.size()));
  place.moveLeft(qBound(area.left(), place.left(), area.right() + 1 - place.width()));
  place.moveTop(qBound(area.top(), place.top(), area.bottom() + 1 - place.height()));
  setGeometry(place);
}

void frmErgebnis::done(int result) {
  // Menu, Escape and the close button all end in done, so no way of closing tears a load down
  // midway.
  if (evaluation_->Loading()) return;  // closed when the load is done
  if (p_.store) {
    const QRect place = geometry();
    const int values[4] = {place.x(), place.y(), place.width(), place.height()};
    for (int i = 0; i < 4; ++i) {
      // A store that cannot be written costs the user the place, nothing more.
      (void)p_.store->Save(kPlaceSection, kPlaceKeys[i], QString::number(values[i]));
    }
  }
  QDialog::done(result);
}

ReportEngine& frmErgebnis::Engine() {
  // An engine given in p_ wins. Otherwise one is made on first use and kept for the window's life,
  // with the report folder and a message callback set.
  if (p_.engine) return *p_.engine;
  if (!ownEngine_) {
    auto engine = std::make_unique<QtReportEngine>();
    engine->SetReportFolder(ReportFolder());
    engine->SetMessage([this](QWidget* window, const QString& text) {
      p_.boxes.Show(window, p_.g.MsgTitle, text, MessageBoxes::Icon::kExclamation);
    });
    ownEngine_ = std::move(engine);
  }
  return *ownEngine_;
}

QString frmErgebnis::ReportFolder() const {
  // An empty reportFolder in p_ means the Report folder under DataFolder.
  return p_.reportFolder.isEmpty() ? DataFolder() + QStringLiteral("/Report") : p_.reportFolder;
}

void frmErgebnis::FillReportTable() {
  GenReportState& s = p_.g.GenReport;
  // Without a store, the report's Bearbeiter field stays empty.
  s.Header.Bearbeiter = p_.store ? p_.store->Get("Login", "Benutzer") : QString();
  // The table is built over this window's list_ with the current currency. Its column and row
  // counts are read before it moves into the shared state.
  auto table = std::make_shared<CallListReportTable>(list_, p_.g.Currency);
  s.ColumnCount = qint16(table->ColumnCount());
  s.RowCount = table->RowCount();
  s.ReportTable = std::move(table);
}

void frmErgebnis::ReportEditor() {
  if (list_.size() == 0) {
    p_.boxes.Show(this, p_.g.MsgTitle, kEmptyListMessage, MessageBoxes::Icon::kExclamation);
    return;
  }
  FillReportTable();
  // The folder is created so that it exists before GenReport works in it.
  QDir().mkpath(ReportFolder());
  GenReport::EditLayout({p_.g.GenReport, Engine(), this, ReportFolder()}, p_.g.GenReport.Header);
}

void frmErgebnis::ReportPrint(int mode) {
  if (list_.size() == 0) {
    p_.boxes.Show(this, p_.g.MsgTitle, kEmptyListMessage, MessageBoxes::Icon::kExclamation);
    return;
  }
  FillReportTable();
  QDir().mkpath(ReportFolder());
  const qint32 result = GenReport::PrintReport({p_.g.GenReport, Engine(), this, ReportFolder()},
                                               p_.g.GenReport.Header, mode);
  // Only a negative result counts as a failure.
  if (result < 0) {
    p_.boxes.Show(this, p_.g.MsgTitle, kPrintFailedMessage, MessageBoxes::Icon::kExclamation);
  }
}

void ShowResultWindow(frmErgebnis::Parts parts, frmAuswertung& criteria) {
  // The window lives on the stack for the modal run only. It takes the mode and SQL strings the
  // criteria dialog holds now, and done saves its place before it is destroyed.
  frmErgebnis window(parts, criteria.Mode(), criteria.Sql(), &criteria);
  window.Load();
  const QScreen* screen = criteria.screen();
  // Without a screen, an area of 1280 by 800 is assumed.
  window.Place(screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800), &criteria);
  window.exec();
}

}  // namespace zolvar
