/*
 * Builds and drives the offline filter dialog: three tabs of layer settings whose checkboxes and
 * options write straight into the module's TerminalState, and six lists mirroring the
 * bOfflineFilter flags of the decoder's vocabulary collections. A control writes its field on
 * click, and the setters that Check and Option register per tab read the fields back when ShowTab
 * runs. A list row's mark lives in its item data under kMarkRole; Fill rebuilds a list from its
 * collection, and SetAll and ToggleRemembered change marks and flags together. Run hides every
 * menu but cancel, filters the monitor text or a file with the current marks, then restores them.
 */
#include "frm_offline_filter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "mirant.h"
#include "platform/captions/caption_translator.h"
#include "view_widgets.h"
#include "vocabulary.h"

namespace mirant {

namespace {

// The mark is kept as a bool in column 0's data, apart from the icon, so Recount and Marks read it
// directly.
constexpr int kMarkRole = Qt::UserRole + 1;

// Apply icon for a marked row, cancel icon for an unmarked one.
QIcon MarkIcon(bool on) {
  return QApplication::style()->standardIcon(on ? QStyle::SP_DialogApplyButton
                                                : QStyle::SP_DialogCancelButton);
}

// Calls `visit` with the vocabulary collection the list shows; for the
// content list, the one of element `contIe`.
template <class Visit>
void VisitCollection(frmOfflineFilter::List list, qint16 contIe, Visit&& visit) {
  VocabularyCollections& v = Dekoder::Vocabulary();
  switch (list) {
    case frmOfflineFilter::Msg:
      visit(v.colMsg);
      break;
    case frmOfflineFilter::Ie:
      visit(v.colIE);
      break;
    case frmOfflineFilter::L2:
      visit(v.colFrmTyp);
      break;
    case frmOfflineFilter::TM:
      visit(v.colL2MsgTyp);
      break;
    case frmOfflineFilter::Tei:
      visit(v.colTei);
      break;
    case frmOfflineFilter::Cont:
      // The content list has no fixed collection: the element number picks which one is visited.
      VisitContentCollection(v, contIe, visit);
      break;
    // ListCount visits nothing, so the caller's lambda never runs.
    default:
      break;
  }
}

// The flag of the row of `value` in the list's collection; null when none.
bool* FlagOf(frmOfflineFilter::List list, qint16 contIe, qint16 value) {
  bool* flag = nullptr;
  VisitCollection(list, contIe, [&](const auto& collection) {
    // A null collection or a value with no row leaves the result null.
    if (!collection) return;
    if (const auto row = collection->ItemByNumber(value)) flag = &row->bOfflineFilter;
  });
  return flag;
}

// Only values the selection tables know get their vocabulary flag flipped in ToggleRemembered.
bool KnownIn(frmOfflineFilter::List list, qint16 contIe, qint16 value) {
  using selection::Table;
  switch (list) {
    case frmOfflineFilter::Msg:
      return selection::Known(Table::Msg, value);
    case frmOfflineFilter::Ie:
      return selection::Known(Table::Ie, value);
    case frmOfflineFilter::L2:
      return selection::Known(Table::FrmTyp, value);
    case frmOfflineFilter::TM:
      return selection::Known(Table::L2MsgTyp, value);
    case frmOfflineFilter::Tei:
      return selection::Known(Table::Tei, value);
    case frmOfflineFilter::Cont:
      return selection::ContentKnown(contIe, value);
    default:
      return false;
  }
}

qint16 ItemValue(const QTreeWidgetItem* item) {
  // The number column may carry a leading 'H': "H1F" and "1F" both give 31, and text that is not
  // hex gives 0, toInt's result on failure.
  QString hex = item->text(1);
  if (hex.startsWith('H')) hex.remove(0, 1);
  return static_cast<qint16>(hex.toInt(nullptr, 16));
}

// The content lists by element: column caption.
QString ContentCaption(qint16 ie) {
  switch (ie) {
    case 4:
      return "Information transfer capability";
    case 8:
      return "Cause";
    case 24:
      return "Channel identification";
    case 30:
      return "Progress indicator";
    case 39:
      return "Notification indicator";
    // Any element without a caption of its own gets the generic header "IE".
    default:
      return "IE";
  }
}

}  // namespace

frmOfflineFilter::frmOfflineFilter(Mirant& module, TerminalHost& host,
                                   const kito::TranslationDictionary& dictionary,
                                   QString monitorText, QWidget* parent)
    : QDialog(parent),
      module_(module),
      host_(host),
      dictionary_(dictionary),
      strMonitorText_(std::move(monitorText)) {
  setObjectName("frmOfflineFilter");
  setWindowTitle("Offline Filter");
  // Title and close button only, no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction("&Beenden!");
  mnuBeenden->setObjectName("mnuBeenden");
  QMenu* accept = bar->addMenu("Be&rechnen");
  accept->setObjectName("mnuAccept");
  mnuAccept = accept->menuAction();
  mnuCalculFromMonitor = accept->addAction("...vom &Monitor");
  mnuCalculFromMonitor->setObjectName("mnuCalculFromMonitor");
  mnuCalculFromFile = accept->addAction("...von &Datei");
  mnuCalculFromFile->setObjectName("mnuCalculFromFile");
  mnuAbbruch = bar->addAction("Abbr&uch!");
  mnuAbbruch->setObjectName("mnuAbbruch");
  // Cancel shows only while Run is in progress.
  mnuAbbruch->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  SSOffline = new QTabWidget(this);
  SSOffline->setObjectName("SSOffline");
  layout->addWidget(SSOffline);
  auto* tab3 = new QWidget;
  auto* tab2 = new QWidget;
  auto* tab1 = new QWidget;
  // Tabs are added layer 3 first, so index 0 is layer 3 and index 2 is layer 1; the tab numbers
  // handed to Check and Option follow this order.
  SSOffline->addTab(tab3, "Schicht 3");
  SSOffline->addTab(tab2, "Schicht 2");
  SSOffline->addTab(tab1, "Schicht 1");
  BuildLayer3(tab3);
  BuildLayer2(tab2);
  BuildLayer1(tab1);
  kito::TranslateCaptions(this, dictionary_);

  // Switching tabs reloads that tab's controls from the settings.
  connect(SSOffline, &QTabWidget::currentChanged, this, &frmOfflineFilter::ShowTab);
  connect(mnuBeenden, &QAction::triggered, this, &frmOfflineFilter::close);
  connect(mnuCalculFromMonitor, &QAction::triggered, this, &frmOfflineFilter::CalculFromMonitor);
  connect(mnuCalculFromFile, &QAction::triggered, this, &frmOfflineFilter::CalculFromFile);
  // Cancel only raises bCancel; Run carries on until CalculOffline returns.
  connect(mnuAbbruch, &QAction::triggered, this, [this] { module_.bCancel = true; });
  // Activate fills the lists before WidenLists measures their content.
  Activate();
  WidenLists();
}

// Each list as wide as its names and numbers need, as far as the screen
// allows: the window opens at the width its lists ask for. Where the screen
// is too narrow for a tab, the lists that want most give up what it lacks,
// none below the share of the others, and their names elide.
void frmOfflineFilter::WidenLists() {
  std::array<int, ListCount> wanted{};
  for (int list = 0; list < ListCount; ++list) {
    wanted[list] = view_widgets::ContentWidth(lists[list]);
    lists[list]->setMinimumWidth(wanted[list]);
  }
  // The room is taken for the parent's screen when there is a parent, otherwise for this dialog's.
  const int room = view_widgets::RoomOnScreen(parentWidget() ? parentWidget() : this).width();
  // The window's width with every list as wide as it wants, tab by tab.
  std::array<int, 2> tabWidth{};
  for (int tab = 0; tab < 2; ++tab)
    tabWidth[tab] = SSOffline->widget(tab)->minimumSizeHint().width();
  // What the window needs beyond its widest tab, such as the menu bar, margins and tab frame.
  const int besideTabs = minimumSizeHint().width() - std::max(tabWidth[0], tabWidth[1]);
  static constexpr std::array<std::array<List, 3>, 2> kTabLists{{{Msg, Ie, Cont}, {L2, TM, Tei}}};
  for (int tab = 0; tab < 2; ++tab) {
    // How far this tab's window would pass the screen, e.g. besideTabs 40, tab 1000 and room 900
    // give 140.
    const int over = besideTabs + tabWidth[tab] - room;
    if (over <= 0) continue;
    std::array<List, 3> byWant = kTabLists[tab];
    // Ascending by wanted width, so the narrowest list is sized first.
    std::sort(byWant.begin(), byWant.end(),
              [&wanted](List a, List b) { return wanted[a] < wanted[b]; });
    // The total the three lists may share: their wanted widths' sum less the overflow.
    int left = -over;
    for (List list : byWant) left += wanted[list];
    for (int i = 0; i < 3; ++i) {
      // Each list gets the lesser of its wanted width and an even share of what is left, so a
      // narrow list's unused share passes on to the wider ones. Wanted 100, 300 and 500 with over
      // 140 gives left 760: 100 (share 253), then 300 (share 330), then 360. The max with 0 keeps
      // a width from going negative when the overflow exceeds the sum.
      const int width = std::max(0, std::min(wanted[byWant[i]], left / (3 - i)));
      lists[byWant[i]]->setMinimumWidth(width);
      left -= width;
    }
  }
  // The layouts keep that measure: widgets not yet shown do not tell them of
  // a new minimum.
  for (QWidget* widget : findChildren<QWidget*>()) widget->updateGeometry();
  for (QLayout* each : findChildren<QLayout*>()) each->invalidate();
}

// Binds a checkbox to an int setting held by reference, so the setting must outlive the dialog: a
// click writes 1 or 0, and the tab setter shows the field.
QCheckBox* frmOfflineFilter::Check(int tab, const QString& name, const QString& caption,
                                   int& field) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  connect(box, &QCheckBox::clicked, this, [&field](bool on) { field = on ? 1 : 0; });
  tabSetters_[tab].push_back([box, &field] {
    // A value other than 0 or 1 is corrected to 0 in the setting itself, not only in the display.
    if (field != 0 && field != 1) field = 0;
    box->setChecked(field == 1);
  });
  return box;
}

// Binds one radio to one value of an int setting. The setter only ever checks, so a field matching
// no option leaves the previous selection showing.
QRadioButton* frmOfflineFilter::Option(int tab, const QString& name, const QString& caption,
                                       int& field, int value) {
  auto* option = new QRadioButton(caption);
  option->setObjectName(name);
  connect(option, &QRadioButton::clicked, this, [&field, value] { field = value; });
  tabSetters_[tab].push_back([option, &field, value] {
    if (field == value) option->setChecked(true);
  });
  return option;
}

// Builds one list with its All and None buttons and its count label, and stores the tree and label
// at the list's index. kLabels and kHeaders are indexed by List, so their order must follow the
// enum: Msg, Ie, Cont, L2, TM, Tei.
QWidget* frmOfflineFilter::ListBox(List list, const QString& name, const QString& all,
                                   const QString& none) {
  static const char* kLabels[] = {"LabelMsg", "LabelIe", "LabelCont",
                                  "LabelL2",  "LabelTM", "LabelTei"};
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  auto* tree = new QTreeWidget;
  tree->setObjectName(name);
  tree->setColumnCount(2);
  tree->setRootIsDecorated(false);
  tree->setSortingEnabled(true);
  tree->header()->setSortIndicator(1, Qt::AscendingOrder);
  // The name takes what the number leaves; a longer one elides, its whole
  // text in its tool tip.
  view_widgets::KeepColumnsFitted(tree, 0);
  static const QStringList kHeaders[] = {{"Nachrichten", "Nr"},    {"Informationselement", "Nr"},
                                         {"Cause", "Nr"},          {"Rahmentyp", "Nr"},
                                         {"TEI-Management", "Nr"}, {"TEI (Dez)", "TEI (Hex)"}};
  tree->setHeaderLabels(kHeaders[list]);
  lists[list] = tree;
  v->addWidget(tree);
  auto* row = new QHBoxLayout;
  auto* allButton = new QPushButton("Alle");
  allButton->setObjectName(all);
  auto* noneButton = new QPushButton("Keiner");
  noneButton->setObjectName(none);
  labels[list] = new QLabel;
  labels[list]->setObjectName(kLabels[list]);
  row->addWidget(allButton);
  row->addWidget(noneButton);
  row->addWidget(labels[list]);
  row->addStretch();
  v->addLayout(row);
  connect(allButton, &QPushButton::clicked, this, [this, list] { SetAll(list, true); });
  connect(noneButton, &QPushButton::clicked, this, [this, list] { SetAll(list, false); });
  connect(tree, &QTreeWidget::itemClicked, this, [this, list, tree](QTreeWidgetItem* item) {
    // A single click remembers the item for a later double-click; on the element list it also
    // refills the content list with that element's contents.
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    remembered_[list] = item;
    if (list == Ie) ShowContents(ItemValue(item));
  });
  connect(tree, &QTreeWidget::itemDoubleClicked, this,
          [this, list](QTreeWidgetItem*) { ToggleRemembered(list); });
  return box;
}

// The left column of the layer-3 and layer-2 tabs: the mode, vertical and
// direction switches of the layer, then the raw-data frame, whose switches
// both tabs share.
QVBoxLayout* frmOfflineFilter::LayerModes(int tab, const QString& layer, int& mode, int& vertical,
                                          int& n2t, int& t2n) {
  TerminalState& s = module_.state;
  // The raw-data and suppress-percent boxes exist on both tabs, so the suffix keeps their object
  // names apart, e.g. "CheckRohN2T_0" and "CheckRohN2T_1", while both copies write the same
  // settings.
  const QString suffix = "_" + QString::number(tab);
  auto* modes = new QVBoxLayout;
  // Mode values 0 to 3: inactive, hex, text, hex and text.
  modes->addWidget(Option(tab, "Option" + layer + "Inaktiv", "Inaktiv", mode, 0));
  modes->addWidget(Option(tab, "Option" + layer + "OhneInterpreter", "Hex", mode, 1));
  modes->addWidget(Option(tab, "Option" + layer + "MitInterpreter", "Text", mode, 2));
  modes->addWidget(Option(tab, "Option" + layer + "MitUndOhneInterpreter", "Hex && Text", mode, 3));
  modes->addWidget(Check(tab, "Check" + layer + "Vertikal", "Vertikal", vertical));
  modes->addWidget(Check(tab, "Check" + layer + "N2T", "NT->TE", n2t));
  modes->addWidget(Check(tab, "Check" + layer + "T2N", "TE->NT", t2n));
  auto* raw = new QGroupBox("Rohdaten");
  raw->setObjectName("FrameRoh" + suffix);
  auto* rawLayout = new QVBoxLayout(raw);
  rawLayout->addWidget(Check(tab, "CheckRohVertikal" + suffix, "Vertikal", s.OfflineRohVertikal));
  rawLayout->addWidget(Check(tab, "CheckRohN2T" + suffix, "NT->TE", s.OfflineRohN2T));
  rawLayout->addWidget(Check(tab, "CheckRohT2N" + suffix, "TE->NT", s.OfflineRohT2N));
  modes->addWidget(raw);
  modes->addWidget(Check(tab, "CheckSuppressProzent" + suffix, "Prozentausgabe unterdruecken",
                         s.SuppressProcent));
  modes->addStretch();
  return modes;
}

void frmOfflineFilter::BuildLayer3(QWidget* tab) {
  TerminalState& s = module_.state;
  auto* grid = new QGridLayout(tab);
  grid->addLayout(
      LayerModes(0, "L3", s.OfflineL3, s.OfflineL3Vertikal, s.OfflineL3N2T, s.OfflineL3T2N), 0, 0);
  // Layer 3 is tab 0: the mode column, then the message, element and content lists.
  grid->addWidget(ListBox(Msg, "ListMsg", "ButtonMsgAll", "ButtonMsgNone"), 0, 1);
  grid->addWidget(ListBox(Ie, "ListIe", "ButtonIeAll", "ButtonIeNone"), 0, 2);
  grid->addWidget(ListBox(Cont, "ListCont", "ButtonContAll", "ButtonContNone"), 0, 3);
}

void frmOfflineFilter::BuildLayer2(QWidget* tab) {
  TerminalState& s = module_.state;
  auto* grid = new QGridLayout(tab);
  grid->addLayout(
      LayerModes(1, "L2", s.OfflineL2, s.OfflineL2Vertikal, s.OfflineL2N2T, s.OfflineL2T2N), 0, 0);
  grid->addWidget(ListBox(L2, "ListL2", "ButtonL2All", "ButtonL2None"), 0, 1);
  grid->addWidget(ListBox(TM, "ListTM", "ButtonTMAll", "ButtonTMNonel"), 0, 2);
  grid->addWidget(ListBox(Tei, "ListTEI", "ButtonTeiAll", "ButtonTeiNone"), 0, 3);
}

void frmOfflineFilter::BuildLayer1(QWidget* tab) {
  TerminalState& s = module_.state;
  auto* v = new QVBoxLayout(tab);
  // Layer 1 (tab 2) has only an on/off option and the direction switches; it shares
  // SuppressProcent with the other tabs.
  v->addWidget(Option(2, "OptionL1Inaktiv", "Inaktiv", s.OfflineL1, 0));
  v->addWidget(Option(2, "OptionL1Aktiv", "Aktiv", s.OfflineL1, 1));
  v->addWidget(Check(2, "CheckL1N2T", "NT->TE", s.OfflineL1N2T));
  v->addWidget(Check(2, "CheckL1T2N", "TE->NT", s.OfflineL1T2N));
  v->addWidget(
      Check(2, "CheckSuppressProzent_2", "Prozentausgabe unterdruecken", s.SuppressProcent));
  v->addStretch();
}

void frmOfflineFilter::ShowTab(int index) {
  // Indexes outside the three tabs, such as -1 when there is no current tab, are ignored.
  if (index < 0 || index > 2) return;
  for (const auto& set : tabSetters_[index]) set();
  // Options only check the matching radio, so for layer 1 any value other than 1 is shown as
  // inactive here.
  if (index == 2 && module_.state.OfflineL1 != 1) {
    findChild<QRadioButton*>("OptionL1Inaktiv")->setChecked(true);
  }
}

void frmOfflineFilter::Activate() {
  // Clears a cancel left over from an earlier run before anything else.
  module_.bCancel = false;
  mnuAbbruch->setVisible(false);
  SSOffline->setCurrentIndex(0);
  ShowTab(0);
  for (List list : {Msg, Ie}) Fill(list);
  // The content list starts with element 8, the default of nContIeNr, captioned "Cause".
  ShowContents(8);
  for (List list : {L2, TM, Tei}) Fill(list);
}

void frmOfflineFilter::SetMark(QTreeWidgetItem* item, bool on) {
  item->setData(0, kMarkRole, on);
  item->setIcon(0, MarkIcon(on));
}

void frmOfflineFilter::AddItem(List list, const QString& name, const QString& hex, bool on) {
  auto* item = new QTreeWidgetItem(lists[list], {name, hex});
  SetMark(item, on);
  // Each added item becomes the remembered one, so right after Fill the remembered item is the
  // last row added.
  remembered_[list] = item;
}

void frmOfflineFilter::Fill(List list) {
  QTreeWidget* tree = lists[list];
  // Sorting is off while rows go in, so each is appended; afterwards the list is sorted by number
  // again.
  tree->setSortingEnabled(false);
  tree->clear();
  remembered_[list] = nullptr;
  // The content list's first header follows the element, e.g. "Cause" for 8.
  if (list == Cont) tree->setHeaderLabels({ContentCaption(nContIeNr), "Nr"});
  VisitCollection(list, nContIeNr, [this, list](const auto& collection) {
    if (!collection) return;
    for (const auto& row : *collection) {
      // Null and fallback rows stay out of the list, so the list can hold fewer rows than the
      // collection.
      if (!row || IsFallbackRow(*row)) continue;
      AddItem(list, QString::fromStdString(row->strName), QString::fromStdString(row->strHex),
              row->bOfflineFilter);
    }
  });
  tree->setSortingEnabled(true);
  tree->sortByColumn(1, Qt::AscendingOrder);
  Recount(list);
}

void frmOfflineFilter::ShowContents(qint16 ieNr) {
  nContIeNr = ieNr;
  Fill(Cont);
}

void frmOfflineFilter::Recount(List list) {
  QTreeWidget* tree = lists[list];
  int on = 0;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    if (tree->topLevelItem(i)->data(0, kMarkRole).toBool()) ++on;
  }
  // Marked against total, e.g. "3/12".
  labels[list]->setText(QString("%1/%2").arg(on).arg(tree->topLevelItemCount()));
}

void frmOfflineFilter::ToggleRemembered(List list) {
  QTreeWidgetItem* item = remembered_[list];
  // Nothing happens without a remembered item that is still in the tree.
  if (!item || lists[list]->indexOfTopLevelItem(item) < 0) return;
  const qint16 value = ItemValue(item);
  // The vocabulary flag flips only for known values; the mark flips either way.
  if (KnownIn(list, nContIeNr, value)) {
    if (bool* flag = FlagOf(list, nContIeNr, value)) *flag = !*flag;
  }
  SetMark(item, !item->data(0, kMarkRole).toBool());
  Recount(list);
}

void frmOfflineFilter::SetAll(List list, bool on) {
  QTreeWidget* tree = lists[list];
  // Every row's flag is set, including rows Fill leaves out, then every item in the tree is
  // marked.
  VisitCollection(list, nContIeNr, [on](const auto& collection) {
    if (!collection) return;
    for (const auto& row : *collection) row->bOfflineFilter = on;
  });
  for (int i = 0; i < tree->topLevelItemCount(); ++i) SetMark(tree->topLevelItem(i), on);
  Recount(list);
}

ListMarks frmOfflineFilter::Marks() const {
  ListMarks marks;
  // Indexed by List, so the order must follow the enum; each vector holds the marks in the tree's
  // current sorted row order.
  std::vector<bool>* target[] = {&marks.msg, &marks.ie, &marks.cont,
                                 &marks.l2,  &marks.tm, &marks.tei};
  for (int list = 0; list < ListCount; ++list) {
    const QTreeWidget* tree = lists[list];
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      target[list]->push_back(tree->topLevelItem(i)->data(0, kMarkRole).toBool());
    }
  }
  return marks;
}

void frmOfflineFilter::Run(UnitSource& source) {
  // The run is synchronous. While it lasts only Abbruch is shown, so the menus cannot start a
  // second run, and running tells StopRun to raise bCancel.
  running = true;
  mnuAbbruch->setVisible(true);
  mnuAccept->setVisible(false);
  mnuBeenden->setVisible(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // A fresh decoder and run object per call, so nothing carries over between runs.
  OrvinFilterDecoder decoder;
  OfflineFilterRun run(module_, host_, decoder);
  LongRunYield yield(module_);
  run.CalculOffline(source, Marks(), yield);
  QApplication::restoreOverrideCursor();
  mnuAbbruch->setVisible(false);
  mnuAccept->setVisible(true);
  mnuBeenden->setVisible(true);
  running = false;
}

void frmOfflineFilter::CalculFromMonitor() {
  // Filters the monitor text copied when the dialog was built, not whatever the monitor shows now.
  MonitorTextSource source(strMonitorText_, module_.EndMarker);
  Run(source);
}

void frmOfflineFilter::CalculFromFile() {
  const QString path = host_.ChooseFile(
      module_.Translate("Trace laden"),
      Mirant::QtFilter(module_.Translate("Text Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*")));
  // Nothing happens when no path comes back.
  if (path.isEmpty()) return;
  qint64 size = 0;
  // OpenRunFile also gives the file's size, which the source is built with.
  if (!module_.OpenRunFile(traceFile_, path, size)) return;
  const auto source = FileRunSource(traceFile_, size, path, module_.EndMarker);
  Run(*source);
  // Closed after the run; StopRun closes it as well if the window goes during one.
  traceFile_.close();
}

void frmOfflineFilter::StopRun() {
  // bCancel is raised only during a run; an open trace file is closed and the byte count shown is
  // reset to 0.
  if (running) module_.bCancel = true;
  if (traceFile_.isOpen()) {
    traceFile_.close();
    module_.ShowByteCount(0);
  }
}

void frmOfflineFilter::closeEvent(QCloseEvent* event) {
  // The close box and reject, which Escape triggers, both go through StopRun, so a running filter
  // is asked to stop either way.
  StopRun();
  QDialog::closeEvent(event);
}

void frmOfflineFilter::reject() {
  StopRun();
  QDialog::reject();
}

}  // namespace mirant
