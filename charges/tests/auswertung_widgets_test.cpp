// The criteria dialog offscreen: opening per mode, defaults, key filters,
// leaving boxes, the date picker, and runs with their messages and the
// deletion of call records.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "evaluation_fixture.h"
#include "fakes.h"
#include "logic/evaluation_run.h"
#include "widget_fakes.h"
#include "windows/evaluation_dialogs.h"
#include "windows/frm_auswertung.h"
#include "windows/frm_calendar.h"
#include "windows/frm_main.h"
#include "windows/frm_splash.h"

namespace zolvar::test {
namespace {

// Types text into a box key by key, through its key filter.
void Type(QLineEdit* box, const QString& text) {
  // Each character goes out as a single key press with Qt::Key_unknown and the character as the
  // event text, so only the box's filter on the text decides what is kept. No key release follows,
  // and nothing moves the focus first.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

// Sends the focus-out event straight to the box without moving the focus. The box runs its leaving
// handling even if it never had focus, which is where dates are checked and amounts are formatted.
void Leave(QLineEdit* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// Walks the captions one menu level at a time and matches the exact text, including the & of the
// mnemonic. If two entries share a caption, the last one wins. Any caption not found gives
// nullptr, and the last match is returned even if it opens a submenu.
QAction* MenuEntry(QMenuBar* bar, const QStringList& path) {
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* a : actions) {
      if (a->text() == caption) found = a;
    }
    if (!found) return nullptr;
    if (found->menu()) actions = found->menu()->actions();
  }
  return found;
}

// Each test gets a fresh SQLite database holding branch "Berlin" and the extensions Heinz ("21")
// and Anna ("22") in it. The boxes the dialogs would show are recorded as "title|text|icon".
// Finished runs record their mode and SQL, and waits record their seconds.
class CriteriaDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message title becomes the first part of every recorded box, as in
    // "Zolvar|…|information". The unit price turns units into money: 25 units at 0,12 give "3,00".
    g_.MsgTitle = "Zolvar";
    g_.UnitPrice = "0,12";
    branch_ = data_.AddBranch("Berlin", 100);
    heinz_ = data_.AddExtension("Heinz", "21", branch_);
    anna_ = data_.AddExtension("Anna", "22", branch_);
  }

  // Every record starts at 9:00 of its day and gets one more second than the record before. The
  // first call on a day is at 09:00:01, the second at 09:00:02, so the times are distinct and rise
  // in insertion order.
  void Call(const QString& intern, const QDate& day, qint64 units = 1, int seconds = 60) {
    EvaluationDatabase::Call c;
    c.intern = intern;
    c.when = QDateTime(day, QTime(9, 0)).addSecs(++count_);
    c.units = units;
    c.seconds = seconds;
    data_.InsertCall(c);
  }

  // The callback runs only when a run gets through the checks, so an empty results_ means no run
  // happened. The wait hook is set before Load so that it is in place before any run can start.
  std::unique_ptr<frmAuswertung> Open(const QString& mode) {
    auto dialog = std::make_unique<frmAuswertung>(frmAuswertung::Parts{g_, data_.db, boxes_,
                                                                       [this](frmAuswertung& d) {
                                                                         results_ << d.Mode();
                                                                         lastSql_ = d.Sql();
                                                                       }},
                                                  mode);
    // Records every wait and then calls onWait_, which runs only when a test has set it.
    dialog->SetWait([this](float seconds) {
      waits_ << seconds;
      if (onWait_) onWait_();
    });
    dialog->Load();
    return dialog;
  }

  // Only adds to the selection. Rows chosen earlier stay selected. A row matches on hidden column
  // 0, which holds the key.
  void Select(frmAuswertung& d, const QString& key) {
    for (int i = 0; i < d.LstView->topLevelItemCount(); ++i) {
      if (d.LstView->topLevelItem(i)->text(0) == key) d.LstView->topLevelItem(i)->setSelected(true);
    }
  }

  // Reads the cells of one column in the list's current row order, so the result reflects any
  // sorting done before.
  QStringList Column(const frmAuswertung& d, int column) {
    QStringList cells;
    for (int i = 0; i < d.LstView->topLevelItemCount(); ++i) {
      cells << d.LstView->topLevelItem(i)->text(column);
    }
    return cells;
  }

  EvaluationDatabase data_{Backend::kSqlite};
  Global g_;
  // Kept in the "title|text|icon" form that the expectations below compare against.
  ShownBoxes boxes_{ShownBoxes::Keep::kTitleTextIcon};
  qlonglong branch_ = 0, heinz_ = 0, anna_ = 0;
  int count_ = 0;
  QStringList results_;
  EvaluationSql lastSql_;
  QList<float> waits_;
  // Empty unless a test sets it, and the wait hook then skips it.
  std::function<void()> onWait_;
};

TEST_F(CriteriaDialog, OpenedFromTheMenusWithTheCaptionOfTheirMode) {
  MemorySettings store;
  FakePort port;
  frmMain main({g_, store, data_.db, port, boxes_, QString(), QString()});
  QAction* projects = MenuEntry(main.menuBar(), {"&Gebührenauswertung", "&Projekt"});
  QAction* deletion =
      MenuEntry(main.menuBar(), {"&Datenübertragung", "&Lokal", "&Gebührensätze löschen"});
  ASSERT_TRUE(projects && deletion);
  // The project entry stays disabled until EvaluationDialogs is attached to the main window.
  EXPECT_FALSE(projects->isEnabled());
  EvaluationDialogs dialogs(main, {g_, data_.db, boxes_, {}});
  EXPECT_TRUE(projects->isEnabled());
  EXPECT_TRUE(deletion->isEnabled());

  // The deletion dialog is not modal, so trigger returns with it open. It also sets the main
  // window's mode word to "LOESCHEN".
  deletion->trigger();
  frmAuswertung* deleting = dialogs.DeletionDialog();
  ASSERT_NE(deleting, nullptr);
  EXPECT_TRUE(deleting->isVisible());
  EXPECT_FALSE(deleting->isModal());
  EXPECT_EQ(deleting->windowTitle(), "GEBÜHRENDATENSÄTZE LÖSCHEN");
  EXPECT_EQ(deleting->cmdAusfuehren->text(), "Löschen");
  EXPECT_EQ(main.Tag(), "LOESCHEN");

  // An evaluation while the deletion dialog is shown gets its own dialog.
  QStringList seen;
  // The evaluation dialog is modal, so this handler runs while trigger is still inside the
  // dialog's loop. Ending it through mnuBeenden lets trigger return.
  WhenModal([&](QWidget* modal) {
    auto* d = qobject_cast<frmAuswertung*>(modal);
    ASSERT_NE(d, nullptr);
    seen << d->windowTitle() << d->Mode() << d->cmdAusfuehren->text();
    seen << d->LstView->headerItem()->text(1);
    d->mnuBeenden->trigger();
  });
  projects->trigger();
  EXPECT_EQ(seen,
            QStringList({"Gebührenauswertung - Projekte", "PROJEKT", "&Ausführen", "Projekt"}));
  // No evaluation dialog is kept once it has closed, and the open deletion dialog is neither
  // replaced nor switched to the evaluation's mode.
  EXPECT_EQ(dialogs.EvaluationDialog(), nullptr);
  EXPECT_EQ(dialogs.DeletionDialog(), deleting);
  EXPECT_EQ(deleting->Mode(), "LOESCHEN");

  // The deletion menu again brings the same dialog back.
  deletion->trigger();
  EXPECT_EQ(dialogs.DeletionDialog(), deleting);
  deleting->close();
  // The closed dialog is only scheduled for deletion. Flushing the deferred deletions destroys it,
  // and only after that does DeletionDialog report nullptr.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.DeletionDialog(), nullptr);

  // Escape ends it as "&Beenden" does: the next menu click opens it afresh.
  deletion->trigger();
  deleting = dialogs.DeletionDialog();
  ASSERT_NE(deleting, nullptr);
  // Escape is sent to the list rather than to the dialog, so the key must reach the dialog's
  // ending path from a child widget.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(deleting->LstView, &escape);
  EXPECT_FALSE(deleting->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs.DeletionDialog(), nullptr);
}

TEST_F(CriteriaDialog, DefaultsAndColumns) {
  // Over an empty database both date boxes open with today's date in the dd.MM.yyyy form.
  const QString today = QDate::currentDate().toString("dd.MM.yyyy");
  {
    auto d = Open(kModeNebenstelle);
    EXPECT_EQ(d->windowTitle(), "Gebührenauswertung");
    EXPECT_EQ(d->txtDatumVon->text(), today);
    EXPECT_EQ(d->txtDatumBis->text(), today);
    EXPECT_EQ(d->LstView->topLevelItemCount(), 0);
  }
  // 7 units and 61 s, then 25 units and 3723 s. The second record holds the highest charge and the
  // longest duration: 25 × 0,12 = 3,00 and 3723 s = 01:02:03.
  Call("21", QDate(1999, 3, 5), 7, 61);
  Call("22", QDate(1999, 4, 20), 25, 3723);
  auto d = Open(kModeNebenstelle);
  // With records present, the date boxes open on the earliest and the latest call day instead of
  // today.
  EXPECT_EQ(d->txtDatumVon->text(), "05.03.1999");
  EXPECT_EQ(d->txtDatumBis->text(), "20.04.1999");
  EXPECT_TRUE(d->chkDatum->isChecked());
  EXPECT_TRUE(d->txtDatumBis->isEnabled());
  // "TRUE" is the mark a date box holds after a date it can read, as the key filter test below
  // shows.
  EXPECT_EQ(frmAuswertung::Mark(d->txtDatumVon), "TRUE");
  EXPECT_EQ(d->txtGebuehrenMin->text(), "0,00");
  EXPECT_EQ(d->txtDauerMin->text(), "00:00:00");
  EXPECT_FALSE(d->chkGebuehren->isChecked());
  EXPECT_FALSE(d->chkDauer->isChecked());
  EXPECT_EQ(d->txtGebuehrenMax->text(), "");
  EXPECT_FALSE(d->txtGebuehrenMax->isEnabled());
  for (QCheckBox* type : d->chkVerbindungsart) EXPECT_TRUE(type->isChecked());
  EXPECT_EQ(d->chkVerbindungsart[1]->text(), "kommend  beantwortet");

  EXPECT_EQ(d->LstView->columnCount(), 4);
  EXPECT_TRUE(d->LstView->isColumnHidden(0));
  EXPECT_EQ(d->LstView->headerItem()->text(3), "Filiale");
  // Column 0 holds the extension keys in insertion order: Heinz, then Anna.
  EXPECT_EQ(Column(*d, 0), QStringList({QString::number(heinz_), QString::number(anna_)}));
  EXPECT_EQ(d->LstView->selectionMode(), QAbstractItemView::ExtendedSelection);

  // The maxima come from the records when their boxes are checked.
  d->chkGebuehren->setChecked(true);
  // Checking the box fills the maximum from the largest units in the records times the unit price:
  // 25 × 0,12 = 3,00.
  EXPECT_EQ(d->txtGebuehrenMax->text(), "3,00");
  EXPECT_TRUE(d->txtGebuehrenMax->isEnabled());
  d->chkDauer->setChecked(true);
  EXPECT_EQ(d->txtDauerMax->text(), "01:02:03");
  // Unchecking empties the maximum again and disables its box.
  d->chkDauer->setChecked(false);
  EXPECT_EQ(d->txtDauerMax->text(), "");
  EXPECT_FALSE(d->txtDauerMax->isEnabled());

  // A header click sorts ascending, and a second click keeps it so.
  d->LstView->header()->sectionClicked(1);
  EXPECT_EQ(Column(*d, 1), QStringList({"Anna", "Heinz"}));
  d->LstView->header()->sectionClicked(1);
  EXPECT_EQ(Column(*d, 1), QStringList({"Anna", "Heinz"}));

  // Loading and toggling must not show any message box.
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
}

// At its opening size the extension list of the evaluation and of the
// deletion shows every column whole, header and cells within the visible
// part of the list, however many branches an extension has; the dialog
// stays on the screen, also over a main window at the screen's edge and
// when the list needs more than the screen.
TEST_F(CriteriaDialog, ExtensionListOpensWithEveryColumnWhole) {
  // Heinz and Anna get two more branches each, and the new extension one more. That makes column 3
  // hold the longest joined text, "Berlin, Hamburg, Muenchen".
  const qlonglong hamburg = data_.AddBranch("Hamburg", 200);
  const qlonglong muenchen = data_.AddBranch("Muenchen", 300);
  const qlonglong vertrieb = data_.AddExtension("Vertrieb Innendienst", "4711", hamburg);
  // Extra branch links go straight into tblNst2NstFiliale, with the branch as the first value and
  // the extension as the second.
  const auto link = [&](qlonglong extension, qlonglong branch) {
    data_.Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
               {branch, extension});
  };
  for (const qlonglong extension : {heinz_, anna_}) {
    for (const qlonglong branch : {hamburg, muenchen}) link(extension, branch);
  }
  link(vertrieb, muenchen);
  for (const char* number : {"21", "22", "4711"}) Call(number, QDate(2001, 2, 3));

  MemorySettings store;
  FakePort port;
  frmMain main({g_, store, data_.db, port, boxes_, QString(), QString()});
  EvaluationDialogs dialogs(main, {g_, data_.db, boxes_, {}});
  const QRect screen = main.screen()->availableGeometry();
  // A 300-pixel main window at the right edge of the screen, so a dialog placed over it would run
  // off the screen unless it is moved back.
  main.setGeometry(screen.right() - 300, screen.top() + 40, 300, 200);
  main.show();
  QAction* evaluation = MenuEntry(main.menuBar(), {"&Gebührenauswertung", "&Nebenstelle"});
  QAction* deletion =
      MenuEntry(main.menuBar(), {"&Datenübertragung", "&Lokal", "&Gebührensätze löschen"});
  ASSERT_TRUE(evaluation && deletion);

  // The frame geometry includes the title bar and borders, so the whole window must lie inside the
  // available area.
  const auto onScreen = [&](const frmAuswertung& d) {
    EXPECT_TRUE(screen.contains(d.frameGeometry()))
        << d.frameGeometry().x() << "+" << d.frameGeometry().width() << " on " << screen.width();
  };
  const auto whole = [&](frmAuswertung& d) {
    EXPECT_EQ(Column(d, 3).value(0), "Berlin, Hamburg, Muenchen");
    onScreen(d);
    // The view's own measure of its widest cell (public through the base).
    const QAbstractItemView* list = d.LstView;
    const QHeaderView* header = d.LstView->header();
    const int shown = d.LstView->viewport()->width();
    // Starts at 1 because column 0 is the hidden key column.
    for (int c = 1; c < d.LstView->columnCount(); ++c) {
      SCOPED_TRACE(header->model()->headerData(c, Qt::Horizontal).toString().toStdString());
      // Each section must be at least as wide as its header text and its widest cell. It must also
      // start and end within the viewport, so no column is cut off or scrolled out.
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
      EXPECT_GE(header->sectionSize(c), list->sizeHintForColumn(c));
      EXPECT_GE(header->sectionViewportPosition(c), 0);
      EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), shown);
    }
  };
  // The evaluation dialog is modal, so the check runs inside WhenModal. The flag proves the
  // handler actually ran.
  const auto evaluate = [&](const std::function<void(frmAuswertung&)>& check) {
    bool seen = false;
    WhenModal([&](QWidget* modal) {
      auto* d = qobject_cast<frmAuswertung*>(modal);
      ASSERT_NE(d, nullptr);
      seen = true;
      check(*d);
      d->mnuBeenden->trigger();
    });
    evaluation->trigger();
    EXPECT_TRUE(seen);
  };
  // The deletion dialog is not modal. processEvents lets its pending sizing and placement happen
  // before the check. The deferred deletion is flushed so that the next trigger builds a new
  // dialog.
  const auto deleting = [&](const std::function<void(frmAuswertung&)>& check) {
    deletion->trigger();
    frmAuswertung* d = dialogs.DeletionDialog();
    ASSERT_NE(d, nullptr);
    QApplication::processEvents();
    check(*d);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  {
    SCOPED_TRACE("evaluation");
    evaluate(whole);
  }
  {
    SCOPED_TRACE("deletion");
    deleting(whole);
  }

  // Heinz in forty more branches: wider than the screen, the list scrolls.
  for (int i = 0; i < 40; ++i)
    link(heinz_, data_.AddBranch(QStringLiteral("Filiale %1").arg(i), 1000 + i));
  {
    // With forty more branch names, column 3 cannot fit on the screen. Only the window's position
    // is checked, because the list then scrolls.
    SCOPED_TRACE("evaluation, a list wider than the screen");
    evaluate(onScreen);
  }
  {
    SCOPED_TRACE("deletion, a list wider than the screen");
    deleting(onScreen);
  }
}

TEST_F(CriteriaDialog, KeyFiltersAndLeavingBoxes) {
  auto d = Open(kModeFiliale);
  // Each typed string holds characters that the box refuses. In a date box only digits and dots
  // stay. In a duration box only digits and colons stay. In a money box digits and one comma stay,
  // so "1,2,3a" keeps "1,23".
  const struct {
    QLineEdit* box;
    const char* typed;
    const char* kept;
  } typing[] = {
      {d->txtDatumVon, "3a1.:12,x.99", "31.12.99"},
      {d->txtDauerMin, "0a1:b2.3", "01:23"},
      {d->txtGebuehrenMin, "1,2,3a", "1,23"},
  };
  for (const auto& t : typing) {
    // Cleared first, so that a comma or other character already in the box cannot change what the
    // filter accepts.
    t.box->clear();
    Type(t.box, t.typed);
    EXPECT_EQ(t.box->text(), QString(t.kept)) << t.typed;
  }
  // Pasting could bring in any text: refused. Other control keys pass.
  QApplication::clipboard()->setText("x:y");
  // The box text is set directly, past the filter. The paste key carries the control character
  // 0x16 as its text, and the box must refuse it even though the clipboard holds "x:y".
  d->txtDauerMin->setText("1:");
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
  QApplication::sendEvent(d->txtDauerMin, &paste);
  EXPECT_EQ(d->txtDauerMin->text(), "1:");
  // Ctrl+A carries control character 0x01 and is let through, so select-all works.
  QKeyEvent home(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
  QApplication::sendEvent(d->txtDauerMin, &home);
  EXPECT_EQ(d->txtDauerMin->selectedText(), "1:");  // select all

  // A date that cannot be read is cleared and marked "FALSE". A readable date stays as typed, e.g.
  // "5.3.99", and is marked "TRUE". Money is regrouped with two decimals, and an empty box or a
  // lone comma becomes "0,00". A duration is left as typed on leaving.
  const struct {
    QLineEdit* box;
    const char* text;
    const char* after;
    const char* mark;  // nullptr: not a date box
  } leaving[] = {
      {d->txtDatumVon, "31.02.1999", "", "FALSE"},
      {d->txtDatumVon, "5.3.99", "5.3.99", "TRUE"},
      {d->txtDatumBis, "1.13.99", "", "FALSE"},
      {d->txtGebuehrenMin, "", "0,00", nullptr},
      {d->txtGebuehrenMin, "1234,5", "1.234,50", nullptr},
      {d->txtGebuehrenMin, ",", "0,00", nullptr},
      {d->txtGebuehrenMin, "123456789", "123.456.789,00", nullptr},
      {d->txtDauerMin, "7", "7", nullptr},
  };
  for (const auto& l : leaving) {
    l.box->setText(l.text);
    Leave(l.box);
    EXPECT_EQ(l.box->text(), QString(l.after)) << l.text;
    if (l.mark) {
      EXPECT_EQ(frmAuswertung::Mark(l.box), QString(l.mark)) << l.text;
    }
  }
  // An empty date box is left alone, its mark too.
  d->txtDatumBis->clear();
  // The "FALSE" here is the mark left by the unreadable "1.13.99" in the table above.
  Leave(d->txtDatumBis);
  EXPECT_EQ(frmAuswertung::Mark(d->txtDatumBis), "FALSE");
}

TEST_F(CriteriaDialog, DatePicker) {
  Call("21", QDate(1999, 3, 5));
  Call("21", QDate(1999, 4, 20));
  auto d = Open(kModeNebenstelle);
  // Unchecking the range box empties the from-box and disables the to-box.
  d->chkDatum->setChecked(false);
  EXPECT_EQ(d->txtDatumVon->text(), "");
  EXPECT_FALSE(d->txtDatumBis->isEnabled());

  QDate opened;
  QStringList boxesWhenOpen;
  // While the picker is open, both boxes already hold the record dates again. Clicking the
  // to-button checks the range box and refills them before the picker opens on the to-date.
  WhenModal([&](QWidget* modal) {
    auto* picker = qobject_cast<frmCalendar*>(modal);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "Kalender");
    opened = picker->Calendar->selectedDate();
    boxesWhenOpen << d->txtDatumVon->text() << d->txtDatumBis->text();
    picker->Calendar->setSelectedDate(QDate(1999, 4, 30));
    picker->cmdUebernehmen->click();
  });
  d->cmdDatumBis->click();
  EXPECT_TRUE(d->chkDatum->isChecked());
  EXPECT_EQ(opened, QDate(1999, 4, 20));
  EXPECT_EQ(boxesWhenOpen, QStringList({"05.03.1999", "20.04.1999"}));
  // The global CalendarTarget tells the picker which box it fills.
  EXPECT_EQ(g_.CalendarTarget, "DATUMBIS");
  EXPECT_EQ(d->txtDatumBis->text(), "30.04.1999");

  // Cancelling leaves the from-box as it was, even though 01.01.2001 was selected in the picker.
  WhenModal([&](QWidget* modal) {
    auto* picker = qobject_cast<frmCalendar*>(modal);
    ASSERT_NE(picker, nullptr);
    opened = picker->Calendar->selectedDate();
    picker->Calendar->setSelectedDate(QDate(2001, 1, 1));
    picker->cmdAbbrechen->click();
  });
  d->cmdDatumVon->click();
  EXPECT_EQ(opened, QDate(1999, 3, 5));
  EXPECT_EQ(g_.CalendarTarget, "DATUMVON");
  EXPECT_EQ(d->txtDatumVon->text(), "05.03.1999");
}

TEST_F(CriteriaDialog, RunMessagesWhenNothingIsChosen) {
  const QString nothingYet =
      "Es sind noch keine Gebührendatensätze gespeichert: es gibt nichts auszuwerten. Lesen Sie "
      "zuerst die Gebührensätze des Kito-S0 ein.";
  const QString nothingToDelete =
      "Es sind keine Gebührendatensätze gespeichert: es gibt nichts zu löschen.";
  // One row per mode, each with the box text shown when records exist but nothing is selected.
  // Deletion asks for an extension, just as the extension evaluation does.
  const struct {
    QString mode;
    const char* notChosen;  // with call records; nullptr: silent
  } modes[] = {
      {kModeNebenstelle, "Wählen Sie bitte mindestens eine Nebenstelle aus."},
      {kModeLoeschen, "Wählen Sie bitte mindestens eine Nebenstelle aus."},
      {kModeAbteilung, "Wählen Sie bitte mindestens eine Abteilung aus."},
      {kModeProjekt, "Wählen Sie bitte mindestens ein Projekt aus."},
      {kModeFiliale, "Wählen Sie bitte mindestens eine Filiale aus."},
      {kModeProvider, "Wählen Sie bitte mindestens einen Netzanbieter aus."},
      {kModeExtern, "Wählen Sie bitte mindestens eine externe Nummer aus."},
  };
  // Over a database without call records the window says there is nothing
  // to evaluate, instead of asking for a choice it cannot offer.
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode.toStdString());
    boxes_.shown.clear();
    auto d = Open(m.mode);
    // Only the deletion mode has its own empty-database text. Every other mode shows the text
    // saying there is nothing yet to evaluate.
    const QString text = m.mode == kModeLoeschen ? nothingToDelete : nothingYet;
    EXPECT_TRUE(d->lblKeineDaten->isVisibleTo(d.get()));
    EXPECT_EQ(d->lblKeineDaten->text(), text);
    d->cmdAusfuehren->click();
    // The press shows the same text as an information box and starts no run.
    EXPECT_EQ(boxes_.shown, QStringList({"Zolvar|" + text + "|information"}));
  }
  // A call record read out meanwhile counts at the press.
  auto open = Open(kModeFiliale);
  Call("21", QDate(1999, 3, 5));
  // Adds a department, a project, an external number and a matching provider, so that every mode's
  // list has at least one entry.
  data_.Exec("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('T', 'Technik')");
  data_.Exec("INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('P', 'Projekt')");
  data_.Exec("UPDATE tblInput SET ExternNr = '0301234', PreselectedProvider = '01033'");
  data_.Exec("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')");
  boxes_.shown.clear();
  open->cmdAusfuehren->click();
  EXPECT_EQ(boxes_.shown,
            QStringList({"Zolvar|Wählen Sie bitte mindestens eine Filiale aus.|information"}));
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode.toStdString());
    boxes_.shown.clear();
    auto d = Open(m.mode);
    EXPECT_FALSE(d->lblKeineDaten->isVisibleTo(d.get()));
    EXPECT_GT(d->LstView->topLevelItemCount(), 0);
    d->cmdAusfuehren->click();
    EXPECT_EQ(boxes_.shown, QStringList({QString("Zolvar|") + m.notChosen + "|information"}));
  }
  // No press in any mode got past its checks to the run callback.
  EXPECT_TRUE(results_.isEmpty());
}

TEST_F(CriteriaDialog, DateMarkStopsTheFirstPressOnly) {
  Call("21", QDate(1999, 3, 5));
  auto d = Open(kModeNebenstelle);
  Select(*d, QString::number(heinz_));
  // Leaving with an impossible date empties the from-box and marks it "FALSE".
  d->txtDatumVon->setText("31.02.1999");
  Leave(d->txtDatumVon);
  // The first press only shows the date warning with no icon and sets the mark back to "TRUE", so
  // the second press goes through.
  d->cmdAusfuehren->click();
  EXPECT_EQ(boxes_.shown, QStringList({"Zolvar|Überprüfen Sie bitte die Datumseingaben.|none"}));
  EXPECT_EQ(frmAuswertung::Mark(d->txtDatumVon), "TRUE");
  EXPECT_TRUE(results_.isEmpty());

  d->cmdAusfuehren->click();
  EXPECT_EQ(results_, QStringList({"NEBENSTELLE"}));
  // The from-box is empty now, so only the upper bound stays in the date condition. It comes from
  // the to-box, 05.03.1999.
  EXPECT_EQ(lastSql_.SQL_DATUM.sql, " AND (DatumZeit < ?)");
  // The extension fragment, appended to a query on tblNst, selects number 21, the one selected
  // row.
  EXPECT_EQ(data_.Rows("SELECT Rufnummer FROM tblNst" + lastSql_.SQL_NEBENSTELLEN.sql,
                       lastSql_.SQL_NEBENSTELLEN.values),
            QStringList({"21"}));
  EXPECT_EQ(g_.GenReport.Header.DatumEnd, "05.03.1999");
  EXPECT_EQ(g_.GenReport.Header.Zeitraum, "bis 05.03.1999");
  EXPECT_EQ(g_.GenReport.Header.VerbindungsArt,
            "kommend unbeantwortet, kommend beantwortet, gehend unbeantwortet, gehend beantwortet");
}

TEST_F(CriteriaDialog, FailedCriteriaEndTheRunInEveryMode) {
  Call("21", QDate(1999, 3, 5));
  // A unit price of "0" makes the charge criteria fail to build, as a division by zero.
  g_.UnitPrice = "0";
  for (const QString& mode : {kModeNebenstelle, kModeLoeschen}) {
    boxes_.shown.clear();
    auto d = Open(mode);
    Select(*d, QString::number(heinz_));
    d->cmdAusfuehren->click();
    ASSERT_EQ(boxes_.shown.size(), 1) << mode.toStdString();
    // One box titled "Error" ends the run. No callback runs, no wait happens, and the record is
    // not deleted even in deletion mode.
    EXPECT_TRUE(boxes_.shown[0].startsWith("Error|Error # 11 was generated by Zolvar\r"))
        << boxes_.shown[0].toStdString();
  }
  EXPECT_TRUE(results_.isEmpty());
  EXPECT_TRUE(waits_.isEmpty());
  EXPECT_EQ(data_.Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"1"}));
}

TEST_F(CriteriaDialog, DeletionDialogDeletesWithProgressAndReloadsItsList) {
  // Five records for Heinz ("21") and one for Anna ("22"), on neighbouring days.
  for (int i = 0; i < 5; ++i) Call("21", QDate(1999, 3, 5));
  Call("22", QDate(1999, 3, 6));

  MemorySettings store;
  FakePort port;
  frmMain main({g_, store, data_.db, port, boxes_, QString(), QString()});
  EvaluationDialogs dialogs(main, {g_, data_.db, boxes_, {}});
  MenuEntry(main.menuBar(), {"&Datenübertragung", "&Lokal", "&Gebührensätze löschen"})->trigger();
  frmAuswertung* d = dialogs.DeletionDialog();
  ASSERT_NE(d, nullptr);
  // A read-out sets another mode word meanwhile; the dialog still deletes.
  main.SetTag("INTERN");

  QList<int> progressAtWaits;
  int waits = 0;
  // The hook runs during each wait of the deletion. At those points the splash child must be
  // showing the deletion text and its progress, and the press and close sent here must not disturb
  // the run.
  d->SetWait([&](float) {
    ++waits;
    auto* splash = d->findChild<frmSplash*>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->frmStatus->isVisible());
    EXPECT_EQ(splash->lblLesenLoeschen->text(), "Die Datensätze werden gelöscht.");
    progressAtWaits << splash->Progress->value();
    // Presses and closing while the run waits change nothing.
    d->cmdAusfuehren->click();
    d->close();
  });
  EXPECT_EQ(Column(*d, 2), QStringList({"21", "22"}));
  Select(*d, QString::number(heinz_));
  d->cmdAusfuehren->click();
  // Two waits happened, at progress 0 and 50. Afterwards the splash is gone, the dialog is still
  // open despite the close, and the list has been reloaded without Heinz.
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(progressAtWaits, QList<int>({0, 50}));
  EXPECT_EQ(d->findChild<frmSplash*>(), nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Column(*d, 2), QStringList({"22"}));
  EXPECT_EQ(data_.Rows("SELECT InternNr FROM tblInput"), QStringList({"22"}));
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();

  // Calls outside the chosen dates: nothing to delete.
  d->chkDatum->setChecked(false);
  // With the range box off, only the from-day 07.03.1999 counts. Anna's call on 6.3 falls outside
  // it, and Heinz is still selected but has no calls left.
  d->txtDatumVon->setText("07.03.1999");
  Select(*d, QString::number(anna_));
  d->cmdAusfuehren->click();
  EXPECT_EQ(boxes_.shown,
            QStringList({"Zolvar|Es existieren keine Gebühreninformationen.|information"}));
  // Nothing was deleted and no further wait happened.
  EXPECT_EQ(data_.Rows("SELECT COUNT(*) FROM tblInput"), QStringList({"1"}));
  EXPECT_EQ(waits, 2);
  d->close();
}

}  // namespace
}  // namespace zolvar::test
