// The main window and the login dialog, offscreen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "fakes.h"
#include "logic/password_hash.h"
#include "logic/platform_adapters.h"
#include "platform/testing/pseudo_terminal.h"
#include "test_backends.h"
#include "widget_fakes.h"
#include "windows/frm_hilfe.h"
#include "windows/frm_login.h"
#include "windows/frm_main.h"

namespace zolvar::test {
namespace {

// Every menu entry as "Menu/Sub/Entry=mode word".
void CollectEntries(const QList<QAction*>& actions, const QString& path, QStringList& out) {
  // Separators are skipped. An action with a submenu recurses with its text added to the path; any
  // other action adds one line. So a top-level "&Beenden" without a modeWord property becomes
  // "&Beenden=".
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    const QString here = path.isEmpty() ? a->text() : path + "/" + a->text();
    if (a->menu()) {
      CollectEntries(a->menu()->actions(), here, out);
    } else {
      out << here + "=" + a->property("modeWord").toString();
    }
  }
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old ODBCINI is saved before UseOdbcIni replaces it, so TearDown can point back to it;
    // each test gets its own odbc.ini in home_.
    oldOdbcIni_ = qgetenv("ODBCINI");
    UseOdbcIni(home_.filePath("odbc.ini").toLocal8Bit());
    // The help page is written under home_/prog, which is passed below as the program folder, so
    // DebugAndHelp finds a page containing "Zolvar".
    QDir().mkpath(home_.filePath("prog/help"));
    QFile help(home_.filePath("prog/help/Zolvar.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("<html><body><h1>Zolvar</h1></body></html>");
    help.close();
    window_ = std::make_unique<frmMain>(frmMain::Parts{
        g_, store_, db_, port_, boxes_, home_.filePath("data"), home_.filePath("prog")});
    // The quit handler only counts, so a test can check whether the window asked to end the
    // program without ending the test run.
    window_->SetQuitHandler([this] { ++quits_; });
  }
  void TearDown() override {
    // The window goes first; then ODBCINI is pointed back to the value saved in SetUp.
    window_.reset();
    UseOdbcIni(oldOdbcIni_);
  }

  QAction* Find(const QString& objectName) { return window_->findChild<QAction*>(objectName); }

  QTemporaryDir home_;
  QByteArray oldOdbcIni_;
  MemorySettings store_;
  Global g_;
  Rdozugriff db_;
  QStringList events_;
  // events_ is declared just above, so it is constructed before port_ takes its address; port_
  // records its actions there.
  FakePort port_{&events_};
  // kTitleTextIcon makes every entry of shown read "title|text|icon".
  ShownBoxes boxes_{ShownBoxes::Keep::kTitleTextIcon};
  std::unique_ptr<frmMain> window_;
  int quits_ = 0;
};

TEST_F(MainWindow, MenuCaptionsAndModeWords) {
  QStringList entries;
  CollectEntries(window_->menuBar()->actions(), QString(), entries);
  const QStringList expected = {
      "&Beenden=",
      "&Verwaltung/&Stammdaten/&Nebenstelle=NEBENSTELLE",
      "&Verwaltung/&Stammdaten/&Abteilung=ABTEILUNG",
      "&Verwaltung/&Stammdaten/&Projekt=PROJEKT",
      "&Verwaltung/&Stammdaten/&Filiale=FILIALE",
      "&Verwaltung/&Stammdaten/&Netzanbieter=PROVIDER",
      "&Verwaltung/&Zuordnung/&Abteilung - Nebenstelle=ABTEILUNG",
      "&Verwaltung/&Zuordnung/&Projekt - Nebenstelle=PROJEKT",
      "&Datenübertragung/&Modem/&Starten=FERN",
      "&Datenübertragung/&Modem/A&uflegen=",
      "&Datenübertragung/&Modem/&KitoS0-Anruf empfangen=",
      "&Datenübertragung/&Lokal/Gebührensätze &einlesen=INTERN",
      "&Datenübertragung/&Lokal/&Gebührensätze löschen=LOESCHEN",
      "&Datenübertragung/Gebührendatensätze nach der Übertragung &löschen=",
      "&Gebührenauswertung/&Nebenstelle=NEBENSTELLE",
      "&Gebührenauswertung/&Abteilung=ABTEILUNG",
      "&Gebührenauswertung/&Projekt=PROJEKT",
      "&Gebührenauswertung/&Filiale=FILIALE",
      "&Gebührenauswertung/&Externe Nummer=EXTERN",
      "&Gebührenauswertung/&Netzanbieter=PROVIDER",
      "&Einstellungen/&Serielle Schnittstelle=",
      "&Einstellungen/&Modem Einstellungen=",
      "&Einstellungen/&Einheit und Währung=",
      "&Einstellungen/&Preselected Netzanbieter=",
      "&Einstellungen/P&asswort Ändern=AENDERN",
      "&Einstellungen/&Debug=",
      "?/&Hilfe=",
      "?/&Info=",
  };
  EXPECT_EQ(entries, expected);

  // A dialog's entries wait for its opener; the mode word is set before it runs.
  QAction* projects = nullptr;
  // The evaluation entry for projects is picked out by its caption suffix, because "&Projekt" also
  // names entries under Verwaltung.
  for (QAction* a : window_->findChildren<QAction*>()) {
    if (a->text() == "&Projekt" && a->property("captionSuffix").toString() == " - Projekte") {
      projects = a;
    }
  }
  ASSERT_NE(projects, nullptr);
  // Until an opener for frmAuswertung is registered, the entry stays disabled; SetDialogOpener
  // enables it.
  EXPECT_FALSE(projects->isEnabled());
  QString seen;
  // The opener reads Tag() while it runs, which shows that the mode word is already set when the
  // dialog would open.
  window_->SetDialogOpener("frmAuswertung", [&](QAction*) { seen = window_->Tag(); });
  EXPECT_TRUE(projects->isEnabled());
  projects->trigger();
  EXPECT_EQ(seen, "PROJEKT");
}

TEST_F(MainWindow, ExitAsksAndNoChangesNothing) {
  // The port is opened and events_ cleared first, so any later event can only come from the exit
  // entry.
  ASSERT_TRUE(port_.Open());
  events_.clear();
  Find("mnuBeenden")->trigger();
  // answerYes starts false, so this "No" leaves the program running and the port open; the text
  // before the bar shows the question has an empty title.
  EXPECT_EQ(boxes_.asked, QStringList({"|Möchten Sie das Programm wirklich beenden?"}));
  EXPECT_EQ(quits_, 0);
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_TRUE(events_.isEmpty());

  // With "Yes", the quit handler runs exactly once and the port is closed.
  boxes_.answerYes = true;
  Find("mnuBeenden")->trigger();
  EXPECT_EQ(quits_, 1);
  EXPECT_FALSE(port_.IsOpen());
}

TEST_F(MainWindow, StartUpShowsFirstPasswordLoginThenOpensThePort) {
  QString modeSeen;
  bool thirdVisible = false;
  // WhenModal polls every 10 ms, so the login is answered from inside the modal loop that Load
  // starts; the mode word and visibility are captured while the dialog is shown.
  WhenModal([&](QWidget* modal) {
    auto* login = qobject_cast<frmLogin*>(modal);
    ASSERT_NE(login, nullptr);
    modeSeen = window_->Tag();
    thirdVisible = login->txtBestaetigung->isVisible();
    login->txtBenutzerName->setText("anna");
    login->txtPassword->setText("geheim");
    login->txtBestaetigung->setText("geheim");
    login->cmdOK->click();
  });
  window_->show();
  // Load returns true after a successful first login, which stores the password hash checked below
  // with VerifyPasswordHash.
  ASSERT_TRUE(window_->Load());
  EXPECT_EQ(modeSeen, "AENDERN_1");
  EXPECT_TRUE(thirdVisible);
  // The port opens only after the login, as the single recorded event.
  EXPECT_EQ(events_, QStringList({"open port"}));
  EXPECT_EQ(g_.MsgTitle, "Zolvar");
  EXPECT_EQ(g_.VersionText, "1.2b");
  EXPECT_TRUE(db_.IsOpen());
  EXPECT_EQ(window_->StatusPanel("Settings")->text(),
            "Serielle Schnittstellenparameter:9600,n,8,1 COM1");
  EXPECT_EQ(window_->StatusPanel("ConnectDate")->toolTip(), "Aktuelles Datum");
  EXPECT_TRUE(VerifyPasswordHash(store_.values["Login/Passwort"], "geheim"));
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join("\n").toStdString();

  // A change later finds the hidden dialog and gives it the change labels;
  // cancelling stores nothing.
  const QString before = store_.values["Login/Passwort"];
  // Closing through the title bar must count as cancel: the stored hash stays as it was and no
  // quit follows.
  QString oldLabel;
  WhenModal([&](QWidget* modal) {
    auto* login = qobject_cast<frmLogin*>(modal);
    oldLabel = login->lblLabels[1]->text();
    login->close();  // the title bar's close acts as "&Abbrechen"
  });
  Find("mnuPasswortAendern")->trigger();
  EXPECT_EQ(window_->Tag(), "AENDERN");
  EXPECT_EQ(oldLabel, "altes Passwort:");
  EXPECT_EQ(store_.values["Login/Passwort"], before);
  EXPECT_EQ(quits_, 0);
}

TEST_F(MainWindow, CancelAtStartUpEndsTheProgramBeforeThePort) {
  // An unknown DSN makes opening the database fail, shown once as error 40003. Cancelling the
  // login then ends Load with false before any port event.
  store_.values["Database/ODBC_DSN"] = "NoSuchSource";
  WhenModal([](QWidget* modal) { qobject_cast<frmLogin*>(modal)->cmdCancel->click(); });
  EXPECT_FALSE(window_->Load());
  EXPECT_TRUE(events_.isEmpty());
  ASSERT_EQ(boxes_.shown.size(), 1);
  EXPECT_TRUE(boxes_.shown[0].startsWith("Error|Error # 40003 was generated by rdozugriff\r"));
}

TEST_F(MainWindow, DebugAndHelp) {
  window_->show();
  // The debug entry toggles FrameDebug; showing it clears TextMore, so the "alt" text must be
  // gone.
  window_->TextMore->setPlainText("alt");
  Find("mnuDebug")->trigger();
  EXPECT_TRUE(window_->FrameDebug->isVisible());
  EXPECT_TRUE(window_->TextMore->toPlainText().isEmpty());
  Find("mnuDebug")->trigger();
  EXPECT_FALSE(window_->FrameDebug->isVisible());

  // Load is run here only for the help file it sets; the login is cancelled at once.
  WhenModal([](QWidget* modal) { qobject_cast<frmLogin*>(modal)->cmdCancel->click(); });
  window_->Load();  // sets the help file
  Find("mnuHilfe")->trigger();
  ASSERT_NE(window_->HelpWindow(), nullptr);
  frmHilfe* help = window_->HelpWindow();
  EXPECT_TRUE(help->txtHilfe->toPlainText().contains("Zolvar"));
  EXPECT_TRUE(help->isVisible());
  // Closing hides the help window rather than deleting it, so the same pointer is shown again by
  // the next trigger.
  help->cmdSchliessen->click();
  EXPECT_FALSE(help->isVisible());
  Find("mnuHilfe")->trigger();  // opens again
  EXPECT_TRUE(help->isVisible());
}

// The program's own store and serial link: the stored port, a pseudo-terminal
// here, opens only after the login.
TEST(ProgramParts, StoredPortOpensAfterTheLogin) {
  // A pseudo-terminal gives a real device path for COM3, so the serial link can open without
  // hardware.
  kito::test::PseudoTerminal far;
  ASSERT_TRUE(far.IsValid());
  QTemporaryDir data;
  kito::SettingsStore store(kApplicationTitle);
  StoreSettings settings(store);
  // The stored values make COM3 the port, point at a missing data source, and give a known user
  // with a hashed password, so the login needs only the password.
  ASSERT_TRUE(store.Save("Ports", "COM3", far.SlavePath()));
  ASSERT_TRUE(store.Save("Properties", "CommPort", "3"));
  ASSERT_TRUE(store.Save("Database", "ODBC_DSN", "NoSuchSource"));
  ASSERT_TRUE(store.Save("Login", "Benutzer", "anna"));
  ASSERT_TRUE(store.Save("Login", "Passwort", HashPassword("geheim")));
  kito::SerialLink link(store);
  SerialPortControl port(link);
  Global g;
  Rdozugriff db;
  ShownBoxes boxes{ShownBoxes::Keep::kTitleTextIcon};
  frmMain window({g, settings, db, port, boxes, data.path(), data.path()});

  // openDuringLogin starts true, so the check below fails unless the callback ran and saw the link
  // still closed.
  bool openDuringLogin = true;
  QString mode;
  WhenModal([&](QWidget* modal) {
    auto* login = qobject_cast<frmLogin*>(modal);
    openDuringLogin = link.IsOpen();
    mode = window.Tag();
    login->txtPassword->setText("geheim");
    login->cmdOK->click();
  });
  ASSERT_TRUE(window.Load());
  EXPECT_EQ(mode, "BEGIN");
  EXPECT_FALSE(openDuringLogin);
  EXPECT_TRUE(link.IsOpen());
  EXPECT_EQ(window.StatusPanel("Settings")->text(),
            "Serielle Schnittstellenparameter:9600,n,8,1 COM3");
  // The database error is the only box; the successful login adds none.
  ASSERT_EQ(boxes.shown.size(), 1);  // the missing data source only
  EXPECT_TRUE(boxes.shown[0].startsWith("Error|Error # 40003"));
  EXPECT_EQ(store.Get("Properties", "Echo"), "True");
  // The link is closed while the pseudo-terminal still exists; far was declared first and is
  // destroyed last.
  link.Close();
}

TEST(LoginDialog, EachModeShowsItsBoxesAndAnswers) {
  // Each row gives a mode word, whether the confirmation box and its label show, the warning that
  // OK gives when only the name is filled, and the widget that must hold focus after it.
  const struct {
    const char* tag;
    bool third;
    const char* okMessage;  // with the boxes empty but the name
    const char* focus;
  } cases[] = {
      {"BEGIN", false, "Geben Sie bitte Ihr Passwort ein.", "txtPassword"},
      {"AENDERN_1", true, "Geben Sie bitte Ihr Passwort ein.", "txtPassword"},
      {"AENDERN", true, "Geben Sie bitte Ihr Passwort ein.", "txtPassword"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    MemorySettings store;
    Global g;
    g.MsgTitle = "Zolvar";
    // The name callback fills the user box with "logon", so clicking OK with no password reaches
    // the empty-password warning in every mode.
    LoginLogic logic(store, g, [] { return QString("logon"); });
    ShownBoxes boxes{ShownBoxes::Keep::kTitleTextIcon};
    QString tag = c.tag;
    frmLogin login(logic, g, tag, boxes);
    login.show();
    EXPECT_EQ(login.windowTitle(), "Login");
    EXPECT_EQ(login.txtBestaetigung->isVisible(), c.third);
    EXPECT_EQ(login.lblLabels[2]->isVisible(), c.third);
    EXPECT_EQ(login.txtBenutzerName->text(), "logon");
    EXPECT_EQ(login.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login.cmdOK->isDefault());
    login.cmdOK->click();
    EXPECT_EQ(boxes.shown, QStringList({QString("Zolvar|") + c.okMessage + "|exclamation"}));
    ASSERT_NE(login.focusWidget(), nullptr);
    EXPECT_EQ(login.focusWidget()->objectName(), c.focus);
    // The dialog stays open after the warning, so the user can type the password.
    EXPECT_TRUE(login.isVisible());
  }
}

TEST(LoginDialog, ThirdWrongPasswordEndsWithTheStopMessage) {
  MemorySettings store;
  store.values["Login/Benutzer"] = "anna";
  store.values["Login/Passwort"] = HashPassword("geheim");
  Global g;
  LoginLogic logic(store, g);
  ShownBoxes boxes{ShownBoxes::Keep::kTitleTextIcon};
  QString tag = "BEGIN";
  frmLogin login(logic, g, tag, boxes);
  login.show();
  // Each wrong try clears the password box. After three tries there are four boxes in all, the
  // last being the stop message, and the dialog closes with kEndProgram.
  for (int i = 0; i < 3; ++i) {
    login.txtBenutzerName->setText("anna");
    login.txtPassword->setText("nein");
    login.cmdOK->click();
    EXPECT_TRUE(login.txtPassword->text().isEmpty());
  }
  EXPECT_EQ(boxes.shown.size(), 4);
  EXPECT_EQ(boxes.shown.last(), "|Sie haben keine gültige Zugangsberechtigung für Zolvar.|stop");
  EXPECT_EQ(login.Outcome(), LoginOutcome::kEndProgram);
  EXPECT_FALSE(login.isVisible());
}

TEST(Forms, CenterFormPutsOneCentreOnTheOther) {
  QWidget owner;
  // The owner spans (100,100) to (499,399), so its centre is (299,249) by QRect's rounding; the
  // 100x50 picker must be moved to share it.
  owner.setGeometry(100, 100, 400, 300);
  QWidget picker;
  picker.resize(100, 50);
  CenterForm(&picker, &owner);
  EXPECT_EQ(picker.frameGeometry().center(), owner.frameGeometry().center());
}

}  // namespace
}  // namespace zolvar::test
