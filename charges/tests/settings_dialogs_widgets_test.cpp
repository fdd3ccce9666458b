// The modem settings, unit price, preselected provider and about box
// windows, offscreen, on an SQLite database. Offscreen a real drag ends at
// once without a drop, so the test sends the drag events to the provider box
// itself.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "link_fakes.h"
#include "platform/testing/qt_printers.h"
#include "test_backends.h"
#include "widget_fakes.h"
#include "windows/frm_dfu.h"
#include "windows/frm_einheit.h"
#include "windows/frm_info.h"
#include "windows/frm_main.h"
#include "windows/frm_preselected.h"
#include "windows/settings_dialogs.h"

namespace zolvar::test {
namespace {

// Each character as a key press, as typing it would send.
void Type(QWidget* w, const QString& text) {
  // Key code 0 with only the text, so a widget filtering on text sees each character as typed.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// Used for keys whose code matters, such as Backspace, Delete or Ctrl+V, with the text a real key
// press would carry.
void Press(QWidget* w, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
}

class SettingsWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // fresh_ is declared before db_, so the SQLite file exists before it is opened here.
    const DbError e = db_.OpenDatabase(fresh_.dsn, fresh_.connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    // Shown boxes use this as their title, so the refusal box is recorded as "Zolvar|…".
    g_.MsgTitle = "Zolvar";
    DefaultModem(g_);
    // Both branches have a password, so choosing either fills the password box. One provider has a
    // NULL prefix.
    for (const char* sql :
         {"INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
          "VALUES ('B', 'Berlin', 1, '0301234', 'geheimB')",
          "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
          "VALUES ('H', 'Hamburg', 2, '0407777', 'geheimH')",
          "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')",
          "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('A', 'Arcor', '01070')",
          "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('O', 'Ohne Vorwahl', NULL)"}) {
      ASSERT_TRUE(db_.Execute(sql).ok()) << sql;
    }
  }

  // Takes the database as a parameter so a test can pass one that was never opened. The window is
  // shown before being returned.
  std::unique_ptr<frmDfu> OpenModem(Rdozugriff& db) {
    auto w = std::make_unique<frmDfu>(frmDfu::Parts{g_, store_, db, link_, port_, boxes_}, nullptr);
    w->show();
    return w;
  }

  FreshDatabase fresh_{Backend::kSqlite};
  Rdozugriff db_;
  Global g_;
  MemorySettings store_;
  // Records each shown box as title, text and icon joined by "|".
  ShownBoxes boxes_{ShownBoxes::Keep::kTitleTextIcon};
  RecordingPort port_;
  RecordingHost host_;
  RecordingSink sink_;
  Timers timers_;
  // Constructed last because it holds references to the members above it.
  TesterLink link_{{g_, store_, port_, host_, sink_, timers_.Link()}};
};

TEST_F(SettingsWindows, PriceBoxTakesDigitsCommaAndBackspaceOnly) {
  g_.UnitPrice = "0,12";
  g_.Currency = "DM";
  frmEinheit w(g_, store_, boxes_, nullptr);
  w.show();
  EXPECT_EQ(w.windowTitle(), "Einheit und Währung");
  EXPECT_EQ(w.txtEinheit->text(), "0,12");
  EXPECT_EQ(w.txtWaehrung->text(), "DM");
  w.txtEinheit->clear();
  // Only digits and the comma survive: "1a2.,-5 x€" becomes "12,5".
  Type(w.txtEinheit, "1a2.,-5 x€");
  EXPECT_EQ(w.txtEinheit->text(), "12,5");
  Press(w.txtEinheit, Qt::Key_Backspace, "\b");
  EXPECT_EQ(w.txtEinheit->text(), "12,");
  QApplication::clipboard()->setText("9x9");
  // A paste of "9x9" is not taken, even though it contains digits.
  Press(w.txtEinheit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(w.txtEinheit->text(), "12,");
  w.txtWaehrung->clear();
  // The currency box filters nothing.
  Type(w.txtWaehrung, "€ 1.-");
  EXPECT_EQ(w.txtWaehrung->text(), "€ 1.-");

  w.ButtonPcAccept->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(store_.values["Einstellungen/PreisProEinheit"], "12,");
  EXPECT_EQ(store_.values["Einstellungen/Waehrung"], "€ 1.-");
  EXPECT_EQ(g_.UnitPrice, "12,");
  EXPECT_EQ(g_.Currency, "€ 1.-");

  // "&Beenden" keeps what is typed out of the store and the globals.
  frmEinheit again(g_, store_, boxes_, nullptr);
  again.show();
  Type(again.txtEinheit, "7");
  // Closing through the menu rejects the dialog, and the typed "7" is not stored.
  again.mnuBeenden->trigger();
  EXPECT_EQ(again.result(), QDialog::Rejected);
  EXPECT_EQ(g_.UnitPrice, "12,");
  EXPECT_EQ(store_.values["Einstellungen/PreisProEinheit"], "12,");
}

TEST_F(SettingsWindows, ProviderBoxesTakeNoTypingAndADropStoresAtOnce) {
  g_.PreselectedPrefix = "'01033'";
  // Opening the window looks up the stored preselection and shows no box when it is found.
  frmPreselected w({g_, store_, db_, boxes_, QString()}, nullptr);
  w.show();
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();
  EXPECT_EQ(w.windowTitle(), "Netzanbieter");
  EXPECT_EQ(w.txtPreselected->text(), "Telekom");
  EXPECT_EQ(w.txtProviderVorwahl->text(), "01033");
  // Opening normalizes the global from "'01033'" to "01033".
  EXPECT_EQ(g_.PreselectedPrefix, "01033");

  // The grid: Nr hidden, name and prefix at their widths, not resizable.
  QTableWidget* grid = w.DBProvider;
  ASSERT_EQ(w.ProviderCount, 3);
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_TRUE(grid->isColumnHidden(0));
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Netzanbieter");
  EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "Vorwahl");
  // Integer division: 4000 / 15 is 266 and 950 / 15 is 63.
  EXPECT_EQ(grid->columnWidth(1), 4000 / 15);
  EXPECT_EQ(grid->columnWidth(2), 950 / 15);
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(2), QHeaderView::Fixed);
  // Sorted by name, so Arcor is in row 0. Hamburg-like NULL values show as empty cells.
  EXPECT_EQ(grid->item(0, 1)->text(), "Arcor");
  EXPECT_EQ(grid->item(1, 2)->text(), "");  // Null prefix
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

  // Both boxes ignore typing, Backspace and Delete, so their text stays as loaded.
  for (QLineEdit* box : {w.txtPreselected, w.txtProviderVorwahl}) {
    Type(box, "x9");
    Press(box, Qt::Key_Backspace, "\b");
    Press(box, Qt::Key_Delete, "\x7f");
  }
  EXPECT_EQ(w.txtPreselected->text(), "Telekom");
  EXPECT_EQ(w.txtProviderVorwahl->text(), "01033");

  // Drag "Arcor" onto the provider box.
  grid->setCurrentCell(0, 1);
  QMimeData data;
  data.setData(frmPreselected::kDragFormat, "0");
  const QPoint at = w.txtPreselected->rect().center();
  // The enter, move and drop events must each be accepted, as a real drag needs for the drop to
  // land.
  const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.txtPreselected, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.txtPreselected, &move);
  ASSERT_TRUE(move.isAccepted());
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.txtPreselected, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(w.txtPreselected->text(), "Arcor");
  EXPECT_EQ(w.txtProviderVorwahl->text(), "01070");
  EXPECT_EQ(store_.values["Einstellungen/Preselected"], "01070");
  EXPECT_EQ(g_.PreselectedPrefix, "01070");

  // Text dragged from elsewhere is not taken.
  QMimeData text;
  text.setText("01099");
  QDragEnterEvent foreign(at, actions, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.txtPreselected, &foreign);
  EXPECT_FALSE(foreign.isAccepted());

  // The drop already stored the prefix, so closing changes nothing.
  w.mnuBeenden->trigger();
  EXPECT_EQ(store_.values["Einstellungen/Preselected"], "01070");
}

TEST_F(SettingsWindows, ModemDialogLoadsTheStationAndMasksItsPassword) {
  store_.values["Modem/Gegenstelle"] = "0301234";
  g_.ConnectTimeoutIndex = "1";
  // "dp" shows as the OptionPCIV button being checked, and the timeout "1" checks option 1.
  g_.DialMode = "dp";
  auto w = OpenModem(db_);
  EXPECT_EQ(w->windowTitle(), "Modemeinstellungen");
  // The empty entry plus the two branches. The empty entry carries -1 as its data.
  ASSERT_EQ(w->cboGegenstelle->count(), 3);
  EXPECT_EQ(w->cboGegenstelle->itemText(0), "");
  EXPECT_EQ(w->cboGegenstelle->itemData(0).toInt(), -1);
  // Each number names its branch; the number alone is what is dialled.
  EXPECT_EQ(w->cboGegenstelle->currentText(), "0301234  –  Berlin");
  EXPECT_EQ(w->cboGegenstelle->itemText(2), "0407777  –  Hamburg");
  EXPECT_EQ(w->TextPCRemoteNummer->text(), "0301234");
  EXPECT_EQ(w->txtPasswort->text(), "geheimB");
  EXPECT_EQ(w->txtPasswort->echoMode(), QLineEdit::Password);
  EXPECT_NE(w->txtPasswort->displayText(), "geheimB");
  // The password box takes neither typing nor Backspace.
  Type(w->txtPasswort, "abc");
  Press(w->txtPasswort, Qt::Key_Backspace, "\b");
  EXPECT_EQ(w->txtPasswort->text(), "geheimB");
  EXPECT_TRUE(w->OptVerbindungsdauer[1]->isChecked());
  EXPECT_TRUE(w->OptionPCIV->isChecked());
  EXPECT_FALSE(w->OptionPCMFV->isChecked());
  EXPECT_EQ(w->TextPCInitString->text(), "E0X0&K0");
  EXPECT_EQ(w->TextDatToCmd->text(), "+++");

  // Choosing the other branch brings its password.
  w->cboGegenstelle->setCurrentIndex(2);
  // setCurrentIndex alone does not emit activated in Qt, which fires only for user choices, so the
  // signal is sent by hand.
  emit w->cboGegenstelle->activated(2);
  EXPECT_EQ(w->txtPasswort->text(), "geheimH");
  EXPECT_EQ(w->TextPCRemoteNummer->text(), "0407777");

  // A number that is no dial string is refused; the dialog stays open.
  w->TextPCRemoteNummer->setText("0407777;H0");
  w->ButtonPcAccept->click();
  ASSERT_EQ(boxes_.shown.size(), 1);
  EXPECT_TRUE(boxes_.shown[0].startsWith("Zolvar|Die Anschlußnummer der Gegenstelle"));
  EXPECT_TRUE(boxes_.shown[0].endsWith("|exclamation"));
  // After the refusal the dialog is still open, and neither the global nor the store has changed.
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(g_.RemoteNumber, "0301234");
  EXPECT_FALSE(store_.values.contains("Modem/Passwort"));

  w->TextPCRemoteNummer->setText("0407777");
  // The same dialog accepts once the number is plain. The pulse mode and timeout read at opening
  // are stored with it.
  w->ButtonPcAccept->click();
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(store_.values["Modem/Passwort"], "geheimH");
  EXPECT_EQ(store_.values["Modem/Wahlart"], "dp");
  EXPECT_EQ(store_.values["Modem/Verbindungsaufbau"], "1");
}

TEST_F(SettingsWindows, ModemDialogWithoutDatabaseShowsOneErrorBox) {
  Rdozugriff closed;
  store_.values["Modem/Gegenstelle"] = "0301234";
  auto w = OpenModem(closed);
  // Only the empty entry. The stored station finds no branch and no password.
  EXPECT_EQ(w->cboGegenstelle->count(), 1);
  ASSERT_EQ(boxes_.shown.size(), 1);
  // The failed load shows exactly one box, titled "Error".
  EXPECT_TRUE(boxes_.shown[0].startsWith("Error|Error # ")) << boxes_.shown[0].toStdString();
  EXPECT_EQ(w->txtPasswort->text(), "");
}

TEST_F(SettingsWindows, MenuEntriesOpenTheDialogsAndTheAboutBoxClosesOnAClick) {
  // Gives the main window data and program paths that are removed after the test.
  QTemporaryDir home;
  FakePort port;
  frmMain main({g_, store_, db_, port, boxes_, home.filePath("data"), home.filePath("prog")});
  // Set before registering, and read when the about box is filled.
  g_.VersionText = "1.2b";
  RegisterSettingsDialogs({main, g_, store_, db_, link_, port_, boxes_, QString()});
  QMap<QString, QAction*> entries;
  // Menu entries are found by caption, including their "&" accelerator marks.
  for (QAction* a : main.menuBar()->findChildren<QAction*>()) entries[a->text()] = a;
  for (const char* caption :
       {"&Modem Einstellungen", "&Einheit und Währung", "&Preselected Netzanbieter", "&Info"}) {
    ASSERT_TRUE(entries.contains(caption)) << caption;
    EXPECT_TRUE(entries[caption]->isEnabled()) << caption;
  }

  entries["&Info"]->trigger();
  QPointer<frmInfo> info = main.findChild<frmInfo*>();
  ASSERT_FALSE(info.isNull());
  EXPECT_TRUE(info->isVisible());
  EXPECT_FALSE(info->isModal());
  EXPECT_EQ(info->windowTitle(), "Info");
  // Combines MsgTitle and VersionText after three leading spaces.
  EXPECT_EQ(info->lblHeader1->text(), "   Zolvar Version 1.2b");
  // A second choice shows the same box.
  entries["&Info"]->trigger();
  // Triggering again reuses the box already there.
  EXPECT_EQ(main.findChildren<frmInfo*>().size(), 1);

  // A click on a line of text closes it too.
  const QPoint at = info->lblAddress->geometry().center();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(info->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Sent to whichever child is under the point, or to the box when none is.
  QApplication::sendEvent(info->childAt(at) ? info->childAt(at) : info.data(), &press);
  EXPECT_FALSE(info && info->isVisible());
  // The closed box is deleted later. Handling the pending deletions lets the QPointer turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(info.isNull());
}

}  // namespace
}  // namespace zolvar::test
