// The assignment window, offscreen, on an SQLite database. Offscreen a real
// drag ends at once without a drop, so the tests send the drag events to the
// tree themselves, carrying what a drag of the list's row carries.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "fakes.h"
#include "platform/testing/qt_printers.h"
#include "test_backends.h"
#include "widget_fakes.h"
#include "windows/drag_icons.h"
#include "windows/frm_main.h"
#include "windows/frm_zuordnung.h"

namespace zolvar::test {
namespace {

// Sends a left press and then a release at `at` in widget coordinates, with the global point
// mapped from it. The release holds no buttons, as after a real click.
void Click(QWidget* w, QPoint at) {
  const QPointF local(at);
  const QPointF global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Sends one mouse event caused by the left button, with `buttons` as the held set. A move with
// LeftButton held therefore reads as a drag, and a release passes Qt::NoButton.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Searches only the direct children and returns the first whose first column equals `text`, or
// nullptr when none does.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->child(i)->text(0) == text) return parent->child(i);
  }
  return nullptr;
}

// A null parent gives an empty list, so a failed Child lookup compares as having no children.
QStringList Texts(QTreeWidgetItem* parent) {
  QStringList texts;
  for (int i = 0; parent && i < parent->childCount(); ++i) texts << parent->child(i)->text(0);
  return texts;
}

// Each test gets a fresh SQLite database with three extensions, two departments and two projects.
// Only Cora (3) is linked, to Vertrieb (2).
class Zuordnung : public ::testing::Test {
 protected:
  void SetUp() override {
    const DbError e = db_.OpenDatabase(fresh_.dsn, fresh_.connect);
    // An ASSERT failing in SetUp ends the test before its body runs.
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    g_.MsgTitle = "Zolvar";
    Seed(
        {"INSERT INTO tblNst (Nr, Name, Rufnummer) VALUES (1, 'Anna', '11'), "
         "(2, 'Bert', '9999'), (3, 'Cora', '13')",
         "INSERT INTO tblAbteilung (Nr, Name) VALUES (1, 'Einkauf'), (2, 'Vertrieb')",
         "INSERT INTO tblProjekt (Nr, Name) VALUES (5, 'Alpha'), (7, 'Beta')",
         "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (2, 3)"});
  }

  void Seed(const QStringList& statements) {
    // A failing statement aborts only this helper, skipping the later statements, while the
    // calling test goes on and is marked failed.
    for (const QString& sql : statements) ASSERT_TRUE(db_.Execute(sql).ok()) << sql.toStdString();
  }

  QStringList Rows(const QString& sql) {
    ResultSet rs;
    EXPECT_TRUE(db_.OpenQuery(sql, {}, rs).ok());
    QStringList rows;
    while (!rs.AtEnd()) {
      // Each row becomes its first two columns joined by '|', e.g. department 1 and extension 2
      // give "1|2".
      rows << rs.Value(0).toString() + "|" + rs.Value(1).toString();
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }

  std::unique_ptr<frmZuordnung> Open(const QString& word) {
    // Stored before construction, because the window reads its mode word through the lambda below,
    // which returns tag_ at call time.
    tag_ = word;
    auto w = std::make_unique<frmZuordnung>(
        frmZuordnung::Parts{g_, db_, boxes_, state_, [this] { return tag_; }, QString()});
    w->show();
    return w;
  }

  static QStringList ListNames(const frmZuordnung& w) {
    QStringList names;
    for (int i = 0; i < w.LstVwNebenstellen->topLevelItemCount(); ++i) {
      // Takes column 1 of each top-level row of the unassigned list, i.e. the names.
      names << w.LstVwNebenstellen->topLevelItem(i)->text(1);
    }
    return names;
  }

  static void ClickItem(frmZuordnung& w, QTreeWidgetItem* item) {
    // The item must be visible, since a child of a collapsed node has an empty rect; this is why
    // the tests expand the parent first.
    Click(w.tvwZuordnung->viewport(), w.tvwZuordnung->visualItemRect(item).center());
  }

  // Drags the list row of `name` onto `target` and drops it there.
  static void DragOnto(frmZuordnung& w, const QString& name, QTreeWidgetItem* target) {
    const auto rows = w.LstVwNebenstellen->findItems(name, Qt::MatchExactly, 1);
    ASSERT_EQ(rows.size(), 1);
    // The row is made current before ListDragData is asked for the drag's data.
    w.LstVwNebenstellen->setCurrentItem(rows.first());
    // The events below don't own the mime data, so the test keeps it alive until the drop is done.
    std::unique_ptr<QMimeData> data(w.ListDragData());
    ASSERT_NE(data, nullptr);
    QWidget* viewport = w.tvwZuordnung->viewport();
    const QPoint at = w.tvwZuordnung->visualItemRect(target).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    // Enter and move must both be accepted by the tree. The move also sets the highlighted target,
    // which is checked before dropping at the same point.
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_TRUE(move.isAccepted());
    EXPECT_EQ(w.DropHighlight(), target);
    QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
  }

  // Declared first, so the database exists before SetUp opens it and is destroyed after every
  // member declared later.
  FreshDatabase fresh_{Backend::kSqlite};
  Rdozugriff db_;
  Global g_;
  ShownBoxes boxes_;
  AssignmentState state_;
  QString tag_;
};

// Bert is dropped on Einkauf: the node appears, link row 1|2 is written, and Bert leaves the
// unassigned list with no message box shown. Delete then ignores a group node and removes an
// extension node together with its link.
TEST_F(Zuordnung, DropAddsNodeAndLinkDeleteRemovesBothAndSpareGroups) {
  auto w = Open("ABTEILUNG");
  EXPECT_EQ(w->windowTitle(), "Zuordnung");
  EXPECT_EQ(w->lblTitle[0]->text(), "Abteilungen - Nebenstellen");
  EXPECT_EQ(w->lblTitle[1]->text(), "nicht zugeordnete Nebenstellen");
  EXPECT_TRUE(w->frmInfoAbteilung->isVisible());
  EXPECT_FALSE(w->frmInfoProjekt->isVisible());
  EXPECT_EQ(ListNames(*w), (QStringList{"Anna", "Bert"}));
  // Bert's number column reads "....", which his tree node repeats after the drop.
  EXPECT_EQ(w->LstVwNebenstellen->topLevelItem(1)->text(2), "....");

  QTreeWidgetItem* root = w->tvwZuordnung->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "Abteilungen");
  EXPECT_EQ(Texts(root), (QStringList{"Einkauf", "Vertrieb"}));
  QTreeWidgetItem* einkauf = Child(root, "Einkauf");
  QTreeWidgetItem* vertrieb = Child(root, "Vertrieb");

  DragOnto(*w, "Bert", einkauf);
  EXPECT_EQ(Texts(einkauf), QStringList{"Bert, ...."});
  EXPECT_EQ(Rows("SELECT NstAbteilungNr, NstNr FROM tblNst2NstAbteilung ORDER BY NstNr"),
            (QStringList{"1|2", "2|3"}));
  EXPECT_EQ(ListNames(*w), QStringList{"Anna"});
  EXPECT_EQ(w->DropHighlight(), nullptr);
  // The drop ends the drag state shared through the fixture's AssignmentState.
  EXPECT_FALSE(state_.Dragging);
  EXPECT_TRUE(boxes_.shown.isEmpty());

  // Delete on a group node does nothing.
  vertrieb->setExpanded(true);
  // Vertrieb is expanded first so the click lands, and it is the selected node when the key
  // arrives.
  ClickItem(*w, vertrieb);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // Sent straight to the tree; the same event object is sent again below.
  QApplication::sendEvent(w->tvwZuordnung, &del);
  EXPECT_EQ(Texts(vertrieb), QStringList{"Cora, 13"});
  EXPECT_EQ(Rows("SELECT NstAbteilungNr, NstNr FROM tblNst2NstAbteilung ORDER BY NstNr"),
            (QStringList{"1|2", "2|3"}));

  // Delete on the new extension node removes node and link.
  einkauf->setExpanded(true);
  ClickItem(*w, Child(einkauf, "Bert, ...."));
  QApplication::sendEvent(w->tvwZuordnung, &del);
  EXPECT_TRUE(Texts(einkauf).isEmpty());
  EXPECT_EQ(Rows("SELECT NstAbteilungNr, NstNr FROM tblNst2NstAbteilung ORDER BY NstNr"),
            QStringList{"2|3"});
  EXPECT_EQ(ListNames(*w), (QStringList{"Anna", "Bert"}));
  EXPECT_TRUE(boxes_.shown.isEmpty());
}

// A press on the splitter image shows the bar. A pointer far beyond either edge leaves the bar 500
// twips from that edge: 33 px on the left, or for a 600 px window (9000 - 500) / 15 = 566 px on
// the right. The release then lays tree, splitter and list out at the bar.
TEST_F(Zuordnung, SplitterBarKeepsItsDistanceFromBothEdges) {
  auto w = Open("PROJEKT");
  const int width = w->picTitles->width();  // the window's inner width
  const QPoint grip(1, 10);
  for (const int pointerX : {-5000, 5000}) {
    SCOPED_TRACE(pointerX);
    Mouse(w->imgSplitter, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    EXPECT_TRUE(w->picSplitter->isVisible());
    Mouse(w->imgSplitter, QEvent::MouseMove, QPoint(pointerX, 10), Qt::LeftButton);
    const int bar = w->picSplitter->x();
    EXPECT_EQ(bar, pointerX < 0 ? 500 / 15 : (width * 15 - 500) / 15);
    Mouse(w->imgSplitter, QEvent::MouseButtonRelease, QPoint(pointerX, 10), Qt::NoButton);
    EXPECT_FALSE(w->picSplitter->isVisible());
    EXPECT_EQ(w->tvwZuordnung->width(), bar);
    EXPECT_EQ(w->imgSplitter->x(), bar);
    EXPECT_GE(w->LstVwNebenstellen->x(), bar);
    EXPECT_LE(w->LstVwNebenstellen->geometry().right(), width);
  }
  // Laying out clamps a position outside the window and writes it back.
  float position = -40;
  // SizeControls takes the position in twips by reference and clamps it to 0..width*15.
  w->SizeControls(position);
  EXPECT_EQ(position, 0.0f);
  position = 1e9f;
  w->SizeControls(position);
  EXPECT_EQ(position, static_cast<float>(width * 15));
  // At the right edge the list is left with no width.
  EXPECT_EQ(w->LstVwNebenstellen->width(), 0);
}

// Opens the project assignment from the main menu twice; the project chosen in the first opening
// is still in force for the second.
TEST_F(Zuordnung, MenuOpensItModallyAndTheStateOutlivesIt) {
  QTemporaryDir home;
  FakePort port;
  MemorySettings store;
  frmMain main({g_, store, db_, port, boxes_, home.filePath("data"), home.filePath("prog")});
  RegisterZuordnung(main, g_, db_, boxes_);
  QAction* projects = nullptr;
  for (QAction* a : main.menuBar()->findChildren<QAction*>()) {
    if (a->text() == "&Projekt - Nebenstelle") projects = a;
  }
  ASSERT_NE(projects, nullptr);
  ASSERT_TRUE(projects->isEnabled());
  // Links Anna (1) to project 7, Beta.
  Seed({"INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (7, 1)"});

  QStringList seen;
  // trigger() blocks in the modal window's event loop. A timer running inside that loop finds the
  // window, records its title, heading and list, runs `step`, and ends the window through its
  // Beenden entry, which lets trigger() return.
  const auto openAnd = [&](std::function<void(frmZuordnung&)> step) {
    // Parented to main so it is deleted with it; it polls every 10 ms.
    auto* poll = new QTimer(&main);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&, poll, step] {
      auto* w = qobject_cast<frmZuordnung*>(QApplication::activeModalWidget());
      // Ticks before the modal frmZuordnung is up return at once.
      if (!w) return;
      poll->stop();
      seen << w->windowTitle() + "|" + w->lblTitle[0]->text() + "|" + ListNames(*w).join(",");
      step(*w);
      w->mnuBeenden->trigger();
    });
    poll->start();
    projects->trigger();
  };
  // A click on project 7 in the first opening; the second lists for it.
  openAnd([](frmZuordnung& w) { ClickItem(w, Child(w.tvwZuordnung->topLevelItem(0), "Beta")); });
  // The first opening lists all three extensions. After Beta was clicked, the second lists for
  // project 7, so Anna, who is linked to it, is left out.
  openAnd([](frmZuordnung&) {});
  // The menu entry set the main window's mode word.
  EXPECT_EQ(main.Tag(), "PROJEKT");
  EXPECT_EQ(seen, (QStringList{"Zuordnung|Projekte - Nebenstellen|Anna,Bert,Cora",
                               "Zuordnung|Projekte - Nebenstellen|Bert,Cora"}));
}

// Each icon loads at 32x32 from the source tree's icons folder, and a folder without it gives a
// null pixmap.
TEST(DragIcons, TheThreeIconsLoadAndAMissingOneIsNull) {
  for (DragIcon icon : {DragIcon::kDrag, DragIcon::kDrop, DragIcon::kNoDrop}) {
    SCOPED_TRACE(DragIconFileName(icon).toStdString());
    EXPECT_EQ(LoadDragIcon(ZOLVAR_SOURCE_DIR, icon).size(), QSize(32, 32));
    QTemporaryDir empty;
    EXPECT_TRUE(LoadDragIcon(empty.path(), icon).isNull());
  }
}

}  // namespace
}  // namespace zolvar::test
