// What every window of the accounting program does as a desktop window,
// offscreen: lists and trees grow with the window, Escape closes it as its
// "&Beenden" or cancel entry would, Return triggers the one obvious action.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "evaluation_fixture.h"
#include "fakes.h"
#include "link_fakes.h"
#include "logic/evaluation_run.h"
#include "logic/login.h"
#include "report/layout_editor.h"
#include "widget_fakes.h"
#include "windows/frm_auswertung.h"
#include "windows/frm_calendar.h"
#include "windows/frm_dfu.h"
#include "windows/frm_einheit.h"
#include "windows/frm_ergebnis.h"
#include "windows/frm_hilfe.h"
#include "windows/frm_info.h"
#include "windows/frm_kommentar.h"
#include "windows/frm_login.h"
#include "windows/frm_port.h"
#include "windows/frm_preselected.h"
#include "windows/frm_stammdaten.h"
#include "windows/frm_zuordnung.h"

namespace zolvar::test {
namespace {

// Sends a press and then a release, with no modifier, straight to the widget; sendEvent delivers
// each one synchronously, so the effect is there on return.
void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Where a user's key lands: the first box of the window when it has one
// (boxes filter keys), else the window's focus.
QWidget* KeyTarget(QWidget* window) {
  // Only a box that is visible with the window, enabled and writable counts. It is also given
  // focus, so the key arrives as if typed there.
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (box->isVisibleTo(window) && box->isEnabled() && !box->isReadOnly()) {
      box->setFocus();
      return box;
    }
  }
  // Without such a box, the key goes to the focused widget, or to the window itself when nothing
  // has focus.
  QWidget* focus = window->focusWidget();
  return focus ? focus : window;
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    // One branch, the extension "21" in it, a department assigned to that extension, a project, a
    // provider, and one call of 3 units from 21 give every window rows to show.
    g_.MsgTitle = "Zolvar";
    g_.UnitPrice = "0,12";
    g_.Currency = "DM";
    DefaultModem(g_);
    const qlonglong berlin = data_.AddBranch("Berlin", 100);
    const qlonglong heinz = data_.AddExtension("Heinz", "21", berlin);
    data_.Exec("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('T', 'Technik')");
    data_.Exec("INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('P', 'Projekt A')");
    // The SELECT assigns every department (here only 'T') to Heinz's number, which is bound to the
    // placeholder.
    data_.Exec(
        "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) SELECT Nr, ? FROM tblAbteilung",
        {heinz});
    data_.Exec("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')");
    EvaluationDatabase::Call call;
    call.intern = "21";
    call.units = 3;
    call.externNr = "0301234";
    call.provider = "01033";
    data_.InsertCall(call);
  }

  std::unique_ptr<QDialog> Criteria(const QString& mode) {
    auto w = std::make_unique<frmAuswertung>(frmAuswertung::Parts{g_, data_.db, boxes_, {}}, mode);
    // Load runs before the window is returned, so its list is filled when a test shows it.
    w->Load();
    return w;
  }
  std::unique_ptr<frmErgebnis> Result() {
    EvaluationSql sql;
    ReportHeader header;
    CriteriaBoxes criteria;
    // Empty criteria plus a selection of extension "1" build the SQL. The EXPECTs only record a
    // failure; the window is built either way.
    EXPECT_TRUE(SetKriterien(criteria, g_.UnitPrice, data_.db, sql, header).ok());
    EXPECT_TRUE(BuildSelection("NEBENSTELLE", {"1"}, sql).ok());
    auto w =
        std::make_unique<frmErgebnis>(frmErgebnis::Parts{g_, data_.db, boxes_}, "NEBENSTELLE", sql);
    w->Load();
    return w;
  }
  std::unique_ptr<QDialog> Stammdaten(const QString& word) {
    // Stammdaten and Zuordnung read the mode word through a callback, so tag_ is set before
    // construction and stays readable while the window lives.
    tag_ = word;
    return std::make_unique<frmStammdaten>(
        frmStammdaten::Parts{g_, store_, data_.db, boxes_, [this] { return tag_; }});
  }
  std::unique_ptr<QDialog> Zuordnung(const QString& word) {
    tag_ = word;
    return std::make_unique<frmZuordnung>(
        frmZuordnung::Parts{g_, data_.db, boxes_, assignment_, [this] { return tag_; }, {}});
  }
  std::unique_ptr<QDialog> Preselected() {
    return std::make_unique<frmPreselected>(frmPreselected::Parts{g_, store_, data_.db, boxes_, {}},
                                            nullptr);
  }

  // Each test gets its own SQLite database, filled in SetUp.
  EvaluationDatabase data_{Backend::kSqlite};
  Global g_;
  MemorySettings store_;
  ShownBoxes boxes_{ShownBoxes::Keep::kText};
  QString tag_;
  AssignmentState assignment_;
  RecordingPort port_;
  RecordingHost host_;
  RecordingSink sink_;
  Timers timers_;
  // link_ is built from members declared above it; members are constructed in declaration order,
  // so they must stay declared before it.
  TesterLink link_{{g_, store_, port_, host_, sink_, timers_.Link()}};
  // The logon callback names "anna" as the user for the login window in the cases.
  LoginLogic login_{store_, g_, [] { return QStringLiteral("anna"); }};
  QString changeWord_ = QStringLiteral("AENDERN");
  ReportHeader header_;
};

TEST_F(Windows, ListsAndTreesGrowWithTheWindow) {
  struct Case {
    const char* window;
    std::function<std::unique_ptr<QDialog>()> open;
    QStringList views;  // object names of the lists and trees
  };
  // Each case names a window, a way to open it filled with the fixture's data, and the object
  // names of its lists and trees.
  const QList<Case> cases = {
      {"frmStammdaten", [&] { return Stammdaten("NEBENSTELLE"); }, {"LstVwStammdaten"}},
      {"frmZuordnung",
       [&] { return Zuordnung("ABTEILUNG"); },
       {"tvwZuordnung", "LstVwNebenstellen"}},
      {"frmAuswertung", [&] { return Criteria("NEBENSTELLE"); }, {"LstView"}},
      {"frmErgebnis",
       [&]() -> std::unique_ptr<QDialog> { return Result(); },
       {"tvwErgebnis", "lstVwErgebnis"}},
      {"frmPreselected", [&] { return Preselected(); }, {"DBProvider"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto w = c.open();
    w->show();
    // processEvents lets the layouts apply before any size is read.
    QApplication::processEvents();
    const QSize first = w->size();
    QList<QSize> before;
    for (const QString& name : c.views) {
      auto* view = w->findChild<QAbstractItemView*>(name);
      ASSERT_NE(view, nullptr) << name.toStdString();
      before << view->size();
    }
    // Growing by 300x200 must add at least 150 to each view's height and leave no view narrower.
    // The widths gained must add up to at least 250 of the 300.
    w->resize(first + QSize(300, 200));
    QApplication::processEvents();
    int wider = 0;
    for (int i = 0; i < c.views.size(); ++i) {
      const QSize now = w->findChild<QAbstractItemView*>(c.views[i])->size();
      EXPECT_GE(now.height(), before[i].height() + 150) << c.views[i].toStdString();
      EXPECT_GE(now.width(), before[i].width()) << c.views[i].toStdString();
      wider += now.width() - before[i].width();
    }
    // Side by side, tree and list share the new width.
    EXPECT_GE(wider, 250);
    // The window may come back to its first size, and no smaller than its
    // contents need.
    w->resize(first);
    QApplication::processEvents();
    // The window must take back its first size exactly, so its minimum size may not exceed what it
    // first showed.
    EXPECT_EQ(w->size(), first);
  }
}

TEST_F(Windows, EscapeClosesEachWindowAndReturnTriggersItsOneAction) {
  // frmCalendar needs a criteria window as its owner; this one is built but neither loaded nor
  // shown.
  frmAuswertung owner({g_, data_.db, boxes_, {}}, "NEBENSTELLE");
  struct Case {
    const char* window;
    std::function<std::unique_ptr<QDialog>()> open;
    const char* obvious;  // the button Return presses; none where there is no one action
  };
  // A nullptr marks a window without one default action; for those cases, only Escape is checked.
  const QList<Case> cases = {
      {"frmStammdaten Nebenstelle", [&] { return Stammdaten("NEBENSTELLE"); }, nullptr},
      {"frmStammdaten Projekt", [&] { return Stammdaten("PROJEKT"); }, nullptr},
      {"frmZuordnung Abteilung", [&] { return Zuordnung("ABTEILUNG"); }, nullptr},
      {"frmZuordnung Projekt", [&] { return Zuordnung("PROJEKT"); }, nullptr},
      {"frmAuswertung Nebenstelle", [&] { return Criteria("NEBENSTELLE"); }, "cmdAusfuehren"},
      {"frmAuswertung Abteilung", [&] { return Criteria("ABTEILUNG"); }, "cmdAusfuehren"},
      {"frmAuswertung Projekt", [&] { return Criteria("PROJEKT"); }, "cmdAusfuehren"},
      {"frmAuswertung Filiale", [&] { return Criteria("FILIALE"); }, "cmdAusfuehren"},
      {"frmAuswertung Extern", [&] { return Criteria("EXTERN"); }, "cmdAusfuehren"},
      {"frmAuswertung Provider", [&] { return Criteria("PROVIDER"); }, "cmdAusfuehren"},
      {"frmAuswertung Loeschen", [&] { return Criteria("LOESCHEN"); }, "cmdAusfuehren"},
      {"frmErgebnis", [&]() -> std::unique_ptr<QDialog> { return Result(); }, nullptr},
      {"frmCalendar", [&] { return std::make_unique<frmCalendar>(g_, owner); }, "cmdUebernehmen"},
      {"frmKommentar", [&] { return std::make_unique<frmKommentar>(header_); }, "ButtonPcAccept"},
      {"frmPreselected", [&] { return Preselected(); }, nullptr},
      {"frmEinheit", [&] { return std::make_unique<frmEinheit>(g_, store_, boxes_, nullptr); },
       "ButtonPcAccept"},
      {"frmDfu",
       [&] {
         return std::make_unique<frmDfu>(frmDfu::Parts{g_, store_, data_.db, link_, port_, boxes_},
                                         nullptr);
       },
       "ButtonPcAccept"},
      {"frmPort", [&] { return std::make_unique<frmPort>(link_, port_, nullptr); },
       "cmdUebernehmen"},
      {"frmLogin Passwort ändern",
       [&] {
         auto w = std::make_unique<frmLogin>(login_, g_, changeWord_, boxes_, nullptr);
         // PrepareChange puts the login into its password-change layout before the test shows it.
         w->PrepareChange();
         return w;
       },
       "cmdOK"},
      {"frmInfo",
       [&] {
         auto w = std::make_unique<frmInfo>(g_, nullptr);
         // Delete-on-close is turned off so the unique_ptr stays the only owner; closing with
         // Escape then only hides the window.
         w->setAttribute(Qt::WA_DeleteOnClose, false);
         return w;
       },
       nullptr},
      {"frmHilfe", [&] { return std::make_unique<frmHilfe>(nullptr); }, "cmdSchliessen"},
      {"LayoutEditor",
       [&] {
         return std::make_unique<LayoutEditor>(ReportLayout{}, QStringList{},
                                               LayoutPainter::Values{});
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    {
      // Escape must hide the window and leave result() at Rejected. The block destroys this window
      // before the Return check opens a fresh one.
      auto w = c.open();
      w->show();
      w->activateWindow();
      QApplication::processEvents();
      Key(KeyTarget(w.get()), Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(w->result(), QDialog::Rejected);
    }
    if (!c.obvious) continue;
    auto w = c.open();
    w->show();
    QApplication::processEvents();
    auto* button = w->findChild<QPushButton*>(c.obvious);
    ASSERT_NE(button, nullptr);
    // The button must be the dialog's default, since that is the one a QDialog presses on Return.
    EXPECT_TRUE(button->isDefault());
    int clicked = 0;
    // Counting the clicks and expecting exactly 1 fails both when Return presses nothing and when
    // it presses twice.
    QObject::connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });
    Key(KeyTarget(w.get()), Qt::Key_Return);
    EXPECT_EQ(clicked, 1);
  }
}

}  // namespace
}  // namespace zolvar::test
