// The result window offscreen: opened by a run in each mode, the totals of
// selected rows, sorting by a header, node clicks and images, the splitter.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <functional>

#include "evaluation_fixture.h"
#include "fakes.h"
#include "logic/evaluation_run.h"
#include "widget_fakes.h"
#include "windows/frm_auswertung.h"
#include "windows/frm_ergebnis.h"
#include "windows/frm_splash.h"

namespace zolvar::test {
namespace {

// Drives the result window offscreen against an SQLite evaluation database that SetUp fills: one
// branch with serial 100, extensions 21 and 22 in it, a department holding 21, one provider and
// three calls. Window builds criteria with SetKriterien, turns mode and keys into sql_ with
// BuildSelection, builds frmErgebnis from those parts and an optional clock, and loads it. Rows,
// Texts, Panels and Column read the list, tree and status panels back as plain strings.
// MoreBranches adds a second branch and a third extension for the tree-order and progress tests.
class ResultWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    g_.MsgTitle = "Zolvar";
    g_.UnitPrice = "0,12";
    g_.Currency = "DM";
    const qlonglong berlin = data_.AddBranch("Berlin", 100);
    heinz_ = data_.AddExtension("Heinz", "21", berlin);
    anna_ = data_.AddExtension("Anna", "22", berlin);
    // Only extension 21 joins the department, so a department run lists its two calls alone.
    data_.Exec("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('T', 'Technik')");
    data_.Exec(
        "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) "
        "SELECT Nr, ? FROM tblAbteilung",
        {heinz_});
    data_.Exec("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')");
    // Units and seconds feed the totals test: 3 units and 161 s, 10 units and 60 s, 9 units and
    // 3600 s, entered out of date order.
    Call("21", QDateTime(QDate(2001, 1, 2), QTime(9, 0)), 3, 161);
    Call("22", QDateTime(QDate(2000, 12, 3), QTime(10, 0)), 10, 60);
    Call("21", QDateTime(QDate(2000, 12, 24), QTime(18, 0)), 9, 3600);
  }

  void Call(const QString& intern, const QDateTime& when, qint64 units, int seconds) {
    EvaluationDatabase::Call c;
    c.intern = intern;
    c.when = when;
    c.units = units;
    c.seconds = seconds;
    // The external number is "030" plus the extension, so extensions 21 and 22 call two different
    // numbers.
    c.externNr = "030" + intern;
    c.provider = "01033";
    c.serial = 100;  // Berlin's tester
    data_.InsertCall(c);
  }

  // EXPECT, not ASSERT, because the helper returns the window; a failing step is reported and the
  // window is still built.
  std::unique_ptr<frmErgebnis> Window(const QString& mode, const QStringList& keys,
                                      std::function<qint64()> clock = {}) {
    ReportHeader header;
    CriteriaBoxes boxes;
    EXPECT_TRUE(SetKriterien(boxes, g_.UnitPrice, data_.db, sql_, header).ok());
    EXPECT_TRUE(BuildSelection(mode, keys, sql_).ok());
    // store_ is handed to every window and outlives each of them; the placing test relies on this
    // fixture-wide state.
    frmErgebnis::Parts parts{g_, data_.db, boxes_, &store_};
    parts.clock = std::move(clock);
    auto w = std::make_unique<frmErgebnis>(parts, mode, sql_);
    w->Load();
    return w;
  }

  // A second branch, entered after Berlin, with one call of Heinz; and Anna
  // B in Berlin, whose label sorts before Anna's as a text.
  void MoreBranches() {
    // Aachen is entered after Berlin, so ordering by Nr would put it second.
    const qlonglong aachen = data_.AddBranch("Aachen", 400);
    // Extension 21 now belongs to both branches.
    data_.Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
               {aachen, heinz_});
    data_.AddExtension(
        "Anna B", "25",
        data_.Rows("SELECT Nr FROM tblFiliale WHERE Name = 'Berlin'").value(0).toLongLong());
    Call("25", QDateTime(QDate(2000, 12, 5), QTime(11, 0)), 1, 30);
    EvaluationDatabase::Call c;
    c.intern = "21";
    // Serial 400 is Aachen's, so this call counts for Aachen, not Berlin.
    c.serial = 400;
    c.externNr = "0241";
    c.when = QDateTime(QDate(2000, 12, 6), QTime(8, 0));
    data_.InsertCall(c);
  }
  QStringList Branches() { return data_.Rows("SELECT Nr FROM tblFiliale"); }

  // One string per list row: extension, external number and date joined by '/'.
  QStringList Rows(frmErgebnis& w) {
    QStringList rows;
    const QAbstractItemModel* m = w.lstVwErgebnis->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      rows << m->index(r, kColNebenstelle).data().toString() + "/" +
                  m->index(r, kColExtNummer).data().toString() + "/" +
                  m->index(r, kColDatum).data().toString();
    }
    return rows;
  }
  static QStringList Texts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
  }

  QStringList Panels(const frmErgebnis& w) {
    return {w.PanelText("Anzahl"), w.PanelText("Gebuehr"), w.PanelText("Einheit"),
            w.PanelText("Dauer")};
  }

  QStringList Column(frmErgebnis& w, int column) {
    QStringList cells;
    const QAbstractItemModel* m = w.lstVwErgebnis->model();
    for (int r = 0; r < m->rowCount(); ++r) cells << m->index(r, column).data().toString();
    return cells;
  }

  EvaluationDatabase data_{Backend::kSqlite};
  Global g_;
  ShownBoxes boxes_{ShownBoxes::Keep::kText};
  MemorySettings store_;
  EvaluationSql sql_;
  qlonglong heinz_ = 0, anna_ = 0;
};

// For each mode a criteria dialog with every entry selected runs Ausfuehren; its callback opens
// the result window modally, and WhenModal checks it, then closes it.
TEST_F(ResultWindow, OpenedByARunInEachMode) {
  struct Case {
    QString mode;
    QString root;
    QString titleList;
    QString art;
    int rows;
    int nodes;
  };
  // By extension 3 calls under 2 nodes; by department only 21's 2 calls; the empty project is one
  // node without calls; one branch and one provider hold all 3; two external numbers give 2 nodes.
  const QList<Case> cases = {
      {"NEBENSTELLE", "Nebenstellen", "Auswertung nach Nebenstellen", "Nebenstelle", 3, 2},
      {"ABTEILUNG", "Abteilungen", "Auswertung nach Abteilungen", "Abteilung", 2, 1},
      {"PROJEKT", "Projekte", "Auswertung nach Projekte", "Projekt", 0, 1},
      {"FILIALE", "Filiale", "Auswertung nach Filialen", "Filiale", 3, 1},
      {"EXTERN", "Externe Nummern", "Auswertung nach externen Nummern", "Externe Nummer", 3, 2},
      {"PROVIDER", "Netzanbieter", "Auswertung nach Netzanbietern", "Provider", 3, 1},
  };
  data_.Exec("INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('P', 'Leer')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString());
    // Set before each run to show that the run clears the report comment.
    g_.GenReport.Header.Kommentar = "alt";
    frmAuswertung criteria({g_, data_.db, boxes_,
                            [this](frmAuswertung& d) {
                              ShowResultWindow({g_, data_.db, boxes_}, d);
                            }},
                           c.mode);
    criteria.Load();
    for (int i = 0; i < criteria.LstView->topLevelItemCount(); ++i) {
      criteria.LstView->topLevelItem(i)->setSelected(true);
    }
    QStringList seen;
    bool shown = false;
    // The checks must run while the modal window is up, so they are registered before Ausfuehren.
    WhenModal([&](QWidget* modal) {
      auto* w = qobject_cast<frmErgebnis*>(modal);
      ASSERT_NE(w, nullptr);
      shown = true;
      seen << w->windowTitle() << w->lblTitle[1]->text();
      QTreeWidgetItem* root = w->tvwErgebnis->topLevelItem(0);
      seen << root->text(0);
      EXPECT_EQ(w->lstVwErgebnis->model()->rowCount(), c.rows);
      EXPECT_EQ(root->childCount(), c.nodes);
      EXPECT_EQ(frmErgebnis::NodeImage(root), "open");
      // A group without extensions loads nothing, so nothing writes the panels.
      EXPECT_EQ(w->PanelText("Anzahl"), c.mode == "PROJEKT"
                                            ? QString()
                                            : QString("Anzahl der Verbindungen: %1").arg(c.rows));
      EXPECT_EQ(w->mnuReport->title(), "&Ausgabe");
      // Closing through the menu ends the modal window so Ausfuehren returns.
      w->mnuBeenden->trigger();
    });
    criteria.Ausfuehren();
    EXPECT_TRUE(shown);
    EXPECT_EQ(seen, QStringList({"Gebührenauswertung", c.titleList, c.root}));
    EXPECT_EQ(g_.GenReport.Header.AuswertungsArt, c.art);
    EXPECT_EQ(g_.GenReport.Header.Kommentar, "");
  }
  // No message box was raised in any mode.
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join('\n').toStdString();
}

TEST_F(ResultWindow, SelectionTotalsAndSortingByDate) {
  auto w = Window("NEBENSTELLE", {QString::number(heinz_), QString::number(anna_)});
  // 22 units × 0,12 DM = 2,64 DM; 161 + 60 + 3600 = 3821 s = 01:03:41.
  EXPECT_EQ(Panels(*w), QStringList({"Anzahl der Verbindungen: 3", "Gebühren: 2,64 DM",
                                     "Einheiten: 22", "Dauer: 01:03:41"}));
  // With no row selected, a list click shows zero totals.
  w->ListClicked();
  EXPECT_EQ(Panels(*w), QStringList({"Anzahl der Verbindungen: 0", "Gebühren: 0,00 DM",
                                     "Einheit: 0", "Dauer: 00:00:00"}));
  QItemSelectionModel* selection = w->lstVwErgebnis->selectionModel();
  const QAbstractItemModel* m = w->lstVwErgebnis->model();
  const auto select = [&](int row) {
    selection->select(m->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  // Row 0 is the 3 December call: 10 units, 1,20 DM, 60 s.
  select(0);
  w->ListClicked();
  EXPECT_EQ(Panels(*w), QStringList({"Anzahl der Verbindungen: 1", "Gebühren: 1,20 DM",
                                     "Einheit: 10", "Dauer: 00:01:00"}));
  // Adding row 2, the 2 January call with 3 units and 161 s: 13 units, 1,56 DM, 221 s = 00:03:41.
  select(2);
  w->ListClicked();
  EXPECT_EQ(Panels(*w), QStringList({"Anzahl der Verbindungen: 2", "Gebühren: 1,56 DM",
                                     "Einheit: 13", "Dauer: 00:03:41"}));

  // Loaded by date; the header "Datum" sorts by date, not by text.
  EXPECT_EQ(Column(*w, kColDatum), QStringList({"03.12.2000", "24.12.2000", "02.01.2001"}));
  // Units sort as numbers; as text "10" would come before "3".
  emit w->lstVwErgebnis->horizontalHeader()->sectionClicked(kColEinheit);
  EXPECT_EQ(Column(*w, kColEinheit), QStringList({"3", "9", "10"}));
  // As text "02.01.2001" would come first; by date it comes last.
  emit w->lstVwErgebnis->horizontalHeader()->sectionClicked(kColDatum);
  EXPECT_EQ(Column(*w, kColDatum), QStringList({"03.12.2000", "24.12.2000", "02.01.2001"}));
  EXPECT_EQ(w->lstVwErgebnis->horizontalHeader()->sortIndicatorSection(), kColDatum);

  // A node click loads that extension's calls, and stays sorted.
  QTreeWidgetItem* root = w->tvwErgebnis->topLevelItem(0);
  QTreeWidgetItem* heinz = nullptr;
  for (int i = 0; i < root->childCount(); ++i) {
    // The node is found by its key "21 ID", not by its label.
    if (frmErgebnis::NodeKey(root->child(i)) == "21 ID") heinz = root->child(i);
  }
  ASSERT_NE(heinz, nullptr);
  EXPECT_EQ(heinz->text(0), "Heinz  21");
  EXPECT_EQ(frmErgebnis::NodeImage(heinz), "telefon");
  // Only extension 21's calls, still in date order: 9 + 3 = 12 units.
  w->NodeClicked(heinz);
  EXPECT_EQ(Column(*w, kColDatum), QStringList({"24.12.2000", "02.01.2001"}));
  EXPECT_EQ(w->PanelText("Einheit"), "Einheiten: 12");

  // Collapsing the root shows the closed folder.
  root->setExpanded(false);
  EXPECT_EQ(frmErgebnis::NodeImage(root), "closed");
  root->setExpanded(true);
  EXPECT_EQ(frmErgebnis::NodeImage(root), "open");
}

// The loaded list must equal the extension nodes' lists read one after another, and the tree
// orders branches and extensions by its own rule, not by entry order.
TEST_F(ResultWindow, TheListFollowsTheTreeBlockByBlockInTheTreesOwnOrder) {
  MoreBranches();
  auto w = Window("FILIALE", Branches());
  QTreeWidgetItem* root = w->tvwErgebnis->topLevelItem(0);
  // Aachen, entered second, comes first.
  EXPECT_EQ(Texts(root), QStringList({"Aachen", "Berlin"}));
  QTreeWidgetItem* berlin = root->child(1);
  const QStringList people = {"Anna, 22", "Anna B, 25", "Heinz, 21"};
  // The label without " B" comes first although, as plain text, the space (0x20) sorts before the
  // comma (0x2C).
  EXPECT_EQ(Texts(berlin), people);
  berlin->setExpanded(true);
  berlin->setExpanded(false);
  berlin->setExpanded(true);
  EXPECT_EQ(Texts(berlin), people);  // expanding sorts nothing

  // The list as loaded is what the extension nodes list, node after node.
  const QStringList loaded = Rows(*w);
  // Five calls: the three fixture calls, extension 25's call and extension 21's call under serial
  // 400.
  EXPECT_EQ(loaded.size(), 5);
  QStringList nodeByNode;
  for (int g = 0; g < root->childCount(); ++g) {
    for (int x = 0; x < root->child(g)->childCount(); ++x) {
      w->NodeClicked(root->child(g)->child(x));
      nodeByNode << Rows(*w);
    }
  }
  EXPECT_EQ(nodeByNode, loaded);
  // A root click lists everything again, in the order of the first load.
  w->NodeClicked(root);
  EXPECT_EQ(Rows(*w), loaded);
}

// A load long enough to show the progress box must take no click that arrives meanwhile, neither a
// mouse click on the tree nor an itemClicked emitted by code.
TEST_F(ResultWindow, ALongLoadShowsTheProgressBoxAndTakesNoClick) {
  MoreBranches();
  ASSERT_TRUE(data_.db.BeginTrans().ok());
  // 200 more calls of extension 22, one minute apart, in one transaction.
  for (int i = 0; i < 200; ++i) {
    Call("22", QDateTime(QDate(2001, 2, 1), QTime(0, 0)).addSecs(60 * i), 1, 10);
  }
  ASSERT_TRUE(data_.db.CommitTrans().ok());
  // A clock that runs 400 ms at every reading. As soon as the box shows, a
  // click of the user's on a node and one made by code are posted; they
  // arrive while the windows repaint.
  qint64 now = 0;
  frmErgebnis* window = nullptr;
  QTreeWidgetItem* clickOn = nullptr;
  QStringList boxes;
  int posted = 0;
  int delivered = 0;
  // Sends a real press and release at the node's centre to the viewport, as a user's click would
  // arrive.
  const auto click = [&](QTreeWidgetItem* node) {
    QWidget* viewport = window->tvwErgebnis->viewport();
    const QPoint at = window->tvwErgebnis->visualItemRect(node).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(viewport, &e);
    }
  };
  // Each reading adds 400 ms. The first reading that finds the splash visible records its texts
  // and posts one click for the next event pass; boxes is then non-empty, so a load posts only
  // one.
  const auto clock = [&] {
    auto* splash = window ? window->findChild<frmSplash*>() : nullptr;
    if (splash && splash->isVisible() && boxes.isEmpty()) {
      boxes << splash->windowTitle() << splash->lblBitteWarten->text()
            << splash->lblLesenLoeschen->text();
      QTimer::singleShot(0, window, [&] {
        ++posted;
        // Before clickOn is set the posted click hits the root.
        QTreeWidgetItem* node = clickOn ? clickOn : window->tvwErgebnis->topLevelItem(0);
        click(node);
        emit window->tvwErgebnis->itemClicked(node, 0);
      });
    }
    return now += 400;
  };
  std::unique_ptr<frmErgebnis> w;
  {
    ReportHeader header;
    CriteriaBoxes criteria;
    ASSERT_TRUE(SetKriterien(criteria, g_.UnitPrice, data_.db, sql_, header).ok());
    ASSERT_TRUE(BuildSelection("FILIALE", Branches(), sql_).ok());
    frmErgebnis::Parts parts{g_, data_.db, boxes_, &store_};
    // The clock goes in through Parts, before construction.
    parts.clock = clock;
    w = std::make_unique<frmErgebnis>(parts, "FILIALE", sql_);
    window = w.get();
    // delivered counts itemClicked signals, whether raised by the mouse or emitted by code.
    QObject::connect(w->tvwErgebnis, &QTreeWidget::itemClicked, [&] { ++delivered; });
    w->Load();
  }
  EXPECT_EQ(boxes,
            QStringList({"Info", "Bitte warten...", "Die Gebührendatensätze werden gelesen."}));
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(w->findChild<frmSplash*>(), nullptr);  // closed at the end
  const QStringList loaded = Rows(*w);
  // 205 = 3 fixture calls + 2 from MoreBranches + 200 added here.
  EXPECT_EQ(loaded.size(), 205);

  // A click on the root of the shown window: the user's click on Aachen
  // meanwhile is dropped, the one made by code ignored.
  w->show();
  QApplication::processEvents();
  boxes.clear();
  delivered = 0;
  QTreeWidgetItem* root = w->tvwErgebnis->topLevelItem(0);
  // The next posted click targets the first branch node.
  clickOn = root->child(0);
  w->NodeClicked(root);
  EXPECT_EQ(boxes.size(), 3);
  EXPECT_EQ(posted, 2);
  // Only the emitted signal counted: the mouse click during the load raised none, and the list
  // below still holds all 205 rows.
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(Rows(*w), loaded);
  EXPECT_EQ(w->PanelText("Anzahl"), "Anzahl der Verbindungen: 205");
  QApplication::processEvents();
  // Another event pass changes nothing, so no click was kept for later.
  EXPECT_EQ(Rows(*w), loaded);  // nothing was left queued

  // Without a load the same click lists Aachen's call.
  click(clickOn);
  // Without a load the mouse click gets through and lists the first branch's one call.
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(Rows(*w).size(), 1);
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join('\n').toStdString();
}

// SizeControls holds the tree's edge, in twips, between 1500 and the width less 1500; a drag moves
// the bar between 500 and the width less 500. The checks divide twips by 15 to get pixels.
TEST_F(ResultWindow, SplitterLimits) {
  auto w = Window("NEBENSTELLE", {QString::number(heinz_)});
  const int width = w->ScaleWidthTwips();
  float position = 100;
  w->SizeControls(position);
  EXPECT_EQ(position, 1500);
  EXPECT_EQ(w->tvwErgebnis->width(), 100);
  // The list starts 40 twips past the edge: 1540 / 15 = 102 px.
  EXPECT_EQ(w->lstVwErgebnis->x(), (1500 + 40) / 15);
  position = float(width);
  w->SizeControls(position);
  EXPECT_EQ(position, float(width - 1500));

  position = 2400;
  w->SizeControls(position);
  // SplitterDown starts a drag and shows picSplitter; SplitterUp ends it and hides it.
  w->SplitterDown();
  EXPECT_TRUE(w->SplitterMoving());
  EXPECT_TRUE(w->picSplitter->isVisibleTo(w.get()));
  // Moves far out of range stop 500 twips from either edge.
  w->SplitterMove(-100000);
  EXPECT_EQ(w->picSplitter->x(), 500 / 15);
  w->SplitterMove(100000);
  EXPECT_EQ(w->picSplitter->x(), (width - 500) / 15);
  // The bar was released at width − 500, beyond the tree's limit, so the splitter lands at width −
  // 1500.
  w->SplitterUp();
  EXPECT_FALSE(w->SplitterMoving());
  EXPECT_FALSE(w->picSplitter->isVisibleTo(w.get()));
  // The bar may come closer to the edge than the tree may.
  EXPECT_EQ(w->imgSplitter->x(), (width - 1500) / 15);
}

// A tree label wider than the tree shows whole in its tool tip: extensions
// under their branch are "name, number", and an extension the intake added
// is "unbekannt" with the full number.
TEST_F(ResultWindow, ATreeLabelWiderThanTheTreeShowsWholeInItsToolTip) {
  const QString branch = data_.Rows("SELECT Nr FROM tblFiliale").value(0);
  // An extension with a ten-digit number, whose label under its branch is long enough to overflow
  // the tree at this size.
  data_.AddExtension("unbekannt", "0301234567", branch.toLongLong());
  Call("0301234567", QDateTime(QDate(2001, 1, 3), QTime(9, 0)), 2, 30);
  auto w = Window("FILIALE", {branch});
  // Placed on a 1280 × 800 screen and shown, so the tree has a real width to compare against.
  w->Place(QRect(0, 0, 1280, 800), nullptr);
  w->show();
  QTreeWidget* tree = w->tvwErgebnis;
  QTreeWidgetItem* berlin = tree->topLevelItem(0)->child(0);
  ASSERT_NE(berlin, nullptr);
  berlin->setExpanded(true);
  QApplication::processEvents();

  int wide = 0;
  for (int i = 0; i < berlin->childCount(); ++i) {
    QTreeWidgetItem* item = berlin->child(i);
    SCOPED_TRACE(item->text(0).toStdString());
    const QRect place = tree->visualItemRect(item);
    // Its text alone, without the icon before it, reaches beyond the tree.
    if (place.left() + tree->fontMetrics().horizontalAdvance(item->text(0)) <=
        tree->viewport()->width()) {
      continue;
    }
    ++wide;
    // What the user sees when the pointer rests on its visible start.
    const QPoint at(place.left() + 4, place.center().y());
    // A tool-tip help event near the label's visible start, sent to the viewport as Qt sends one
    // when the pointer rests.
    QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &help);
    EXPECT_EQ(QToolTip::text().toStdString(), item->text(0).toStdString());
    QToolTip::hideText();
  }
  // Guards against passing with no label checked.
  EXPECT_GE(wide, 1) << "the fixture has a label wider than the tree";
}

// On the screen, the window must fit inside it with every list column shown and ending within the
// viewport; once the user moves, sizes and closes it, the next window opens where it was left.
TEST_F(ResultWindow, OpensWithEveryColumnWholeAndKeepsTheUsersPlace) {
  const QRect screen(0, 0, 1280, 800);
  const QStringList keys = {QString::number(heinz_), QString::number(anna_)};
  {
    auto w = Window("NEBENSTELLE", keys);
    w->Place(screen, nullptr);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(w->frameGeometry()));
    const QHeaderView* header = w->lstVwErgebnis->horizontalHeader();
    const int shown = w->lstVwErgebnis->viewport()->width();
    for (int c = 0; c < kCallColumnCount; ++c) {
      SCOPED_TRACE(c);
      EXPECT_FALSE(header->isSectionHidden(c));
      EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), shown);
    }
    // The user moves and sizes it, then closes it.
    w->setGeometry(60, 40, 900, 520);
    w->mnuBeenden->trigger();
  }
  auto again = Window("NEBENSTELLE", keys);
  again->Place(screen, nullptr);
  // Place keeps the stored geometry rather than choosing its own.
  EXPECT_EQ(again->geometry(), QRect(60, 40, 900, 520));
}

}  // namespace
}  // namespace zolvar::test
