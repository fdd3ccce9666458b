/*
 * Runs a statistics pass over either the monitor text or a chosen trace file and shows the result
 * in five count lists and a TEI tree, one tab each. StatisticsRun holds the data. Whenever it
 * invokes onRefresh, ShowChanges takes only what changed since the last refresh and adds or
 * rewrites widget items, keeping rowItems_ and nodeItems_ in the same index order as the run's
 * rows and nodes. While a run lasts, the menus are replaced by a cancel item that sets the
 * module's bCancel flag. A double-click searches the monitor for a counted row's text, and the
 * report menu writes the rows in their displayed order.
 */
#include "frm_statistik.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QTextDocument>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "platform/captions/caption_translator.h"
#include "view_widgets.h"

namespace mirant {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMinimumTwips = 5000.0;
// The position of a list item's row in the run's list.
constexpr int kRowRole = Qt::UserRole + 2;

}  // namespace

frmStatistik::frmStatistik(frmTerminal& terminal, QWidget* parent)
    : QDialog(parent), terminal_(terminal), run_(terminal.module(), terminal, decoder_) {
  setObjectName("frmStatistik");
  // The decoder the run uses is set not to produce listings.
  decoder_.listings = false;
  setWindowTitle("Statistik");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint);

  auto* bar = new QMenuBar(this);
  bar->setObjectName("menuBar");
  mnuBeenden = bar->addAction("&Beenden!");
  mnuBeenden->setObjectName("mnuBeenden");
  QMenu* berechnen = bar->addMenu("Be&rechnen");
  berechnen->setObjectName("mnuBerechnen");
  mnuBerechnen = berechnen->menuAction();
  mnuStatistikMonitor = berechnen->addAction("Statistik vom &Monitor starten");
  mnuStatistikMonitor->setObjectName("mnuStatistikMonitor");
  mnuStatistikDatei = berechnen->addAction("Statistik von &Datei starten");
  mnuStatistikDatei->setObjectName("mnuStatistikDatei");
  mnuHex = berechnen->addAction("&Hex");
  mnuHex->setObjectName("mnuHex");
  mnuHex->setCheckable(true);
  mnuAusgeben = bar->addAction("&Ausgeben!");
  mnuAusgeben->setObjectName("mnuAusgeben");
  mnuAbbruch = bar->addAction("Abbr&uch!");
  mnuAbbruch->setObjectName("mnuAbbruch");
  // The cancel item is visible only during a run; Run swaps it with the other menus.
  mnuAbbruch->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  SSTabStatistik = new QTabWidget(this);
  SSTabStatistik->setObjectName("SSTabStatistik");
  layout->addWidget(SSTabStatistik);
  // Each tab page gets its own box layout, which MakeList and the TEI page then reach through
  // page->layout().
  auto page = [this](const QString& caption) {
    auto* widget = new QWidget;
    auto* box = new QVBoxLayout(widget);
    box->setContentsMargins(4, 4, 4, 4);
    SSTabStatistik->addTab(widget, caption);
    return widget;
  };
  lvMsgStatistik = MakeList("lvMsgStatistik", {"Schicht 3 Nachrichten", "Nr", "TE->NT", "NT->TE"},
                            page("Nachrichten"));
  lvIeStatistik = MakeList(
      "lvIeStatistik", {"Schicht 3 Informationselemente", "Nr", "TE->NT", "NT->TE"}, page("IE"));
  lvCauseStatistik = MakeList("lvCauseStatistik",
                              {"Schicht 3 Abbaugruende", "Nr", "TE->NT", "NT->TE"}, page("Cause"));
  lvL2 = MakeList("lvL2", {"Schicht 2 Rahmentypen", "Abk.", "TE->NT", "NT->TE"}, page("Rahmentyp"));
  QWidget* teiPage = page("TEI");
  tvTei = new QTreeWidget(teiPage);
  tvTei->setObjectName("tvTei");
  tvTei->setHeaderHidden(true);
  tvTei->setColumnCount(1);
  tvTei->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_widgets::KeepColumnsFitted(tvTei, 0);
  teiPage->layout()->addWidget(tvTei);
  // Only nodes that already carry an image switch between the open and closed images; nodes
  // without one stay plain.
  connect(tvTei, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
    if (!view_widgets::ImageOf(item).isEmpty()) view_widgets::SetImage(item, "open");
  });
  connect(tvTei, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
    if (!view_widgets::ImageOf(item).isEmpty()) view_widgets::SetImage(item, "closed");
  });
  lvL1 = MakeList("lvL1", {"Schicht 1 Ereignisse", "TE->NT", "NT->TE"}, page("L1"));
  // The index into lists_ is cast to StatisticsRun::List throughout, so this order must follow the
  // List values; rowItems_ and objSel share the same indices.
  lists_ = {lvMsgStatistik, lvIeStatistik, lvCauseStatistik, lvL2, lvL1};
  for (int list = 0; list < StatisticsRun::ListCount; ++list) {
    QTreeWidget* widget = lists_[list];
    const auto which = static_cast<StatisticsRun::List>(list);
    connect(widget, &QTreeWidget::itemClicked, this,
            [this, list](QTreeWidgetItem* item) { objSel[list] = item; });
    connect(widget, &QTreeWidget::itemDoubleClicked, this,
            [this, which](QTreeWidgetItem*) { FindInMonitor(which); });
  }

  const QSize smallest = MinimumSize();
  setMinimumSize(smallest);
  // At least 640 by 440 pixels, or the minimum size if that is larger.
  resize(std::max(smallest.width(), 640), std::max(smallest.height(), 440));

  // Load: the lists sorted by their first column, no run to cancel.
  terminal_.module().bCancel = false;
  // Captions are translated after every widget exists, so the menu and column texts set above are
  // all covered.
  kito::TranslateCaptions(this, terminal_.dictionary());

  connect(mnuBeenden, &QAction::triggered, this, &frmStatistik::close);
  connect(mnuStatistikMonitor, &QAction::triggered, this, &frmStatistik::StatistikMonitor);
  connect(mnuStatistikDatei, &QAction::triggered, this, &frmStatistik::StatistikDatei);
  connect(mnuHex, &QAction::triggered, this, &frmStatistik::ToggleHex);
  connect(mnuAusgeben, &QAction::triggered, this, &frmStatistik::Ausgeben);
  // Cancel only sets the module's flag; Run carries on until BuildStatistik returns.
  connect(mnuAbbruch, &QAction::triggered, this, [this] { terminal_.module().bCancel = true; });
  // ShowChanges runs each time the run invokes onRefresh, which updates the widgets from the run's
  // pending changes.
  run_.onRefresh = [this] { ShowChanges(); };
  // A stored value of 1 means hex; any other value leaves the item unchecked.
  mnuHex->setChecked(terminal_.module().state.StatistikHex == 1);
}

frmStatistik::~frmStatistik() = default;

// Converts kMinimumTwips to pixels with the logical DPI: at 96 dpi, 5000 * 96 / 1440 = 333 pixels
// each way.
QSize frmStatistik::MinimumSize() const {
  return {static_cast<int>(kMinimumTwips * logicalDpiX() / kTwipsPerInch),
          static_cast<int>(kMinimumTwips * logicalDpiY() / kTwipsPerInch)};
}

QTreeWidget* frmStatistik::MakeList(const QString& name, const QStringList& columns,
                                    QWidget* page) {
  auto* list = new QTreeWidget(page);
  list->setObjectName(name);
  view_widgets::SetUpList(list, columns);
  list->sortItems(0, Qt::AscendingOrder);
  // Counts line up on their last digit, their headings with them.
  for (int column = static_cast<int>(columns.size()) - 2; column < columns.size(); ++column) {
    list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The name takes what the counts leave.
  view_widgets::KeepColumnsFitted(list, 0);
  page->layout()->addWidget(list);
  return list;
}

void frmStatistik::showEvent(QShowEvent* event) {
  // Activate: the hex mode as the settings have it.
  mnuHex->setChecked(terminal_.module().state.StatistikHex == 1);
  QDialog::showEvent(event);
}

void frmStatistik::ToggleHex() {
  // Stores 1 or 0 in the settings, which the next showEvent reads back.
  terminal_.module().state.StatistikHex = mnuHex->isChecked() ? 1 : 0;
}

// Hides every menu except the cancel item while BuildStatistik runs, so no second run, report or
// menu close can start; everything is restored afterwards.
void frmStatistik::Run(UnitSource& source) {
  running = true;
  mnuAbbruch->setVisible(true);
  mnuBerechnen->setVisible(false);
  mnuBeenden->setVisible(false);
  mnuAusgeben->setVisible(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  LongRunYield yield(terminal_.module());
  run_.BuildStatistik(source, yield);
  // Drops the remembered selections after the run, so a double-click before a new click finds
  // nothing.
  objSel = {};
  QApplication::restoreOverrideCursor();
  mnuAbbruch->setVisible(false);
  mnuBerechnen->setVisible(true);
  mnuBeenden->setVisible(true);
  mnuAusgeben->setVisible(true);
  running = false;
}

void frmStatistik::StatistikMonitor() {
  // Flushing first puts text still pending for the monitor into the copy. The copy gives the
  // source a fixed text while the run reads it and is released afterwards.
  terminal_.monitorDocument().Flush();
  monitorCopy_ = terminal_.monitorDocument().Text();
  MonitorTextSource source(monitorCopy_, terminal_.module().EndMarker);
  Run(source);
  monitorCopy_.clear();
}

void frmStatistik::StatistikDatei() {
  Mirant& m = terminal_.module();
  const QString path = terminal_.ChooseFile(
      m.Translate("Trace laden"),
      Mirant::QtFilter(m.Translate("Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*")));
  // A cancelled file choice or a failed open ends without a run.
  if (path.isEmpty()) return;
  qint64 size = 0;
  if (!m.OpenRunFile(traceFile_, path, size)) return;
  const auto source = FileRunSource(traceFile_, size, path, m.EndMarker);
  Run(*source);
  traceFile_.close();
}

void frmStatistik::ShowChanges() {
  for (int list = 0; list < StatisticsRun::ListCount; ++list) {
    ShowListChanges(static_cast<StatisticsRun::List>(list));
  }
  ShowTreeChanges();
}

void frmStatistik::ShowListChanges(StatisticsRun::List list) {
  QTreeWidget* widget = lists_[list];
  std::vector<QTreeWidgetItem*>& items = rowItems_[list];
  const StatisticsList::Changes changes = run_.lists[list].TakeChanges();
  const auto& rows = run_.lists[list].Rows();
  // On a clear, the widget, the item index and the remembered selection are emptied together, so
  // no pointer to a deleted item remains.
  if (changes.cleared) {
    widget->clear();
    items.clear();
    objSel[list] = nullptr;
  }
  // With no new rows and no rewritten ones, the widget is left alone and is neither sorted nor
  // refitted.
  if (items.size() == rows.size() && changes.changed.empty()) return;
  // The last two columns count the units of each direction.
  const int counts = widget->columnCount() - 2;
  // Sub-items fill columns from 1 on, and those that land in the count columns are right-aligned:
  // with four columns counts is 2, so sub-items 1 and 2 (columns 2 and 3) are aligned.
  auto fill = [counts](QTreeWidgetItem* item, const StatisticsListRow& row) {
    item->setText(0, row.text);
    for (int column = 0; column < row.subItems.size(); ++column) {
      item->setText(column + 1, row.subItems[column]);
      if (column + 1 >= counts)
        item->setTextAlignment(column + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
  };
  // Changed rows are rewritten through their existing items. Indices match because new rows only
  // ever extend the end of items.
  for (int at : changes.changed)
    fill(items[static_cast<std::size_t>(at)], rows[static_cast<std::size_t>(at)]);
  QList<QTreeWidgetItem*> added;
  for (std::size_t at = items.size(); at < rows.size(); ++at) {
    auto* item = new QTreeWidgetItem;
    fill(item, rows[at]);
    // The row index stored in the item survives sorting, which moves items away from their row
    // positions.
    item->setData(0, kRowRole, static_cast<int>(at));
    if (!rows[at].icon.isEmpty()) item->setIcon(0, view_widgets::SmallIcon(rows[at].icon));
    items.push_back(item);
    added << item;
  }
  widget->addTopLevelItems(added);
  // Sorts again on whatever column the widget already uses, which MakeList set to 0.
  widget->sortItems(widget->sortColumn(), Qt::AscendingOrder);
  view_widgets::FitColumns(widget);
}

void frmStatistik::ShowTreeChanges() {
  const TeiTree::Changes changes = run_.tree.TakeChanges();
  const auto& nodes = run_.tree.Nodes();
  if (changes.cleared) {
    tvTei->clear();
    nodeItems_.clear();
  }
  // Only the label and tag of an existing node are updated; its image and parent stay as they
  // were.
  for (int at : changes.changed) {
    nodeItems_[static_cast<std::size_t>(at)]->setText(0, nodes[static_cast<std::size_t>(at)].label);
    nodeItems_[static_cast<std::size_t>(at)]->setData(0, view_widgets::kTagRole,
                                                      nodes[static_cast<std::size_t>(at)].tag);
  }
  for (std::size_t at = nodeItems_.size(); at < nodes.size(); ++at) {
    const StatisticsNode& node = nodes[at];
    auto* item = new QTreeWidgetItem({node.label});
    item->setData(0, view_widgets::kTagRole, node.tag);
    if (!node.image.isEmpty()) view_widgets::SetImage(item, node.image);
    // A negative parent means a top-level node; otherwise the parent's item must already exist, so
    // a parent must come before its children in Nodes().
    if (node.parent < 0) {
      tvTei->addTopLevelItem(item);
    } else {
      nodeItems_[static_cast<std::size_t>(node.parent)]->addChild(item);
    }
    nodeItems_.push_back(item);
  }
}

// Returns the run's rows in the widget's current display order and skips items whose stored index
// is out of range.
std::vector<StatisticsListRow> frmStatistik::ShownRows(StatisticsRun::List list) const {
  std::vector<StatisticsListRow> shown;
  const QTreeWidget* widget = lists_[list];
  const auto& rows = run_.lists[list].Rows();
  for (int i = 0; i < widget->topLevelItemCount(); ++i) {
    const int at = widget->topLevelItem(i)->data(0, kRowRole).toInt();
    if (at >= 0 && static_cast<std::size_t>(at) < rows.size()) shown.push_back(rows[at]);
  }
  return shown;
}

void frmStatistik::FindInMonitor(StatisticsRun::List list) {
  QTreeWidgetItem* item = objSel[list];
  // Needs a remembered item and a non-empty list; a cleared list has already dropped its
  // remembered item.
  if (!item || lists_[list]->topLevelItemCount() == 0) return;
  const int at = item->data(0, kRowRole).toInt();
  const auto& rows = run_.lists[list].Rows();
  if (at < 0 || static_cast<std::size_t>(at) >= rows.size()) return;
  const QString text = statistics::SearchText(list, rows[static_cast<std::size_t>(at)]);
  // A row without search text does nothing.
  if (text.isEmpty()) return;
  terminal_.monitorDocument().Flush();
  // The search starts at the top of the document, so the first occurrence is shown; the text goes
  // into TextExp whether or not it was found.
  const QTextCursor found = terminal_.rtfTerm->document()->find(text, 0);
  if (!found.isNull()) {
    terminal_.rtfTerm->setTextCursor(found);
    terminal_.rtfTerm->ensureCursorVisible();
  }
  terminal_.TextExp->setText(text);
}

void frmStatistik::Ausgeben() {
  std::array<std::vector<StatisticsListRow>, StatisticsRun::ListCount> rows;
  for (int list = 0; list < StatisticsRun::ListCount; ++list) {
    rows[list] = ShownRows(static_cast<StatisticsRun::List>(list));
  }
  // The date uses the user's short locale format.
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  const ViewContext context{terminal_.module(), terminal_, terminal_.dictionary()};
  view_widgets::WriteReport(context, statistics::StatisticsReport(date, rows));
}

// Cancels a pass only while one runs; the file close and the byte-count reset happen every time
// the window closes.
void frmStatistik::StopRun() {
  if (running) terminal_.module().bCancel = true;
  traceFile_.close();
  terminal_.module().ShowByteCount(0);
}

void frmStatistik::closeEvent(QCloseEvent* event) {
  StopRun();
  QDialog::closeEvent(event);
}

// Escape goes through reject rather than closeEvent, so both paths call StopRun before the window
// goes.
void frmStatistik::reject() {
  StopRun();
  QDialog::reject();
}

}  // namespace mirant
