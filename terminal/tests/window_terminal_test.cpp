/*
 * Drives the terminal main window in this process and checks what it shows and stores: settings
 * applied at construction, the language switch of captions, status panels and Qt's own texts,
 * unique menu letters, panel widths, search in the monitor, toolbar and menu kept in step, a
 * missing dictionary, and what closing saves. The fixture sends every message box through
 * frmTerminal::messageBoxHook into `boxes`, so tests read and count messages while no modal box
 * blocks. Settings live in a store named "Mirant" that outlasts each test, so SetUp resets the
 * values that earlier tests may have left. Each test writes its own values before it builds the
 * window, because the constructor reads them.
 */
#include <gtest/gtest.h>

#include <tabrix.h>

#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "every_window.h"
#include "platform/settings/settings_store.h"
#include "vocabulary.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

class TerminalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook only records the text and answers false; the icon is ignored, so no box ever waits
    // for a click.
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    // What earlier tests of this program may have left in the store.
    Store("Properties", "LineNumbers", "1");
    Store("Properties", "Language", "1");
  }
  // The lambda captures this fixture, so the hook is cleared before the fixture is destroyed and a
  // later window cannot call into a dead object.
  void TearDown() override { frmTerminal::messageBoxHook = nullptr; }

  // Points the window at the dictionary folder given by the build; tests that need a missing
  // dictionary build their own options instead.
  static TerminalOptions Options() {
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    return options;
  }
  // Each call opens a new store on "Mirant", and the value stays after the test ends, which is why
  // SetUp has to reset values.
  static void Store(const QString& section, const QString& key, const QString& value) {
    kito::SettingsStore("Mirant").Save(section, key, value);
  }
  // Reads through a fresh store, so it sees what a window that is already closed wrote.
  static QString Stored(const QString& section, const QString& key) {
    return kito::SettingsStore("Mirant").Get(section, key);
  }

  // Message texts in the order the window showed them; tests that expect no message check that
  // this is empty.
  QStringList boxes;
};

TEST_F(TerminalWindow, LoadAppliesStoredSettingsAndGermanCaptions) {
  // All four values are stored before the window exists because only the constructor applies them;
  // LineNumbers 0 must come out as an unchecked mnuZeilenNummerAktiv.
  Store("Properties", "Language", "1");
  Store("Properties", "LineNumbers", "0");
  Store("Properties", "MoreFontBold", "True");
  Store("Properties", "BackColor", "65535");
  frmTerminal w(Options());
  EXPECT_EQ(w.dictionary().Language(), 1);
  EXPECT_EQ(w.menus["mnuFileExit"]->text(), "&Beenden");
  EXPECT_EQ(w.menus["mnuGerman"]->isChecked(), true);
  EXPECT_EQ(w.menus["mnuZeilenNummerAktiv"]->isChecked(), false);
  EXPECT_TRUE(w.rtfTerm->font().bold());
  // If red sits in the lowest byte, 65535 (0x00FFFF) gives red 255, green 255, blue 0, which is
  // the colour expected here.
  EXPECT_EQ(w.rtfTerm->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(w.panels["Settings"]->text(), "Serielle Schnittstelle: ");
  // The date panel starts with today's date in the German dd.MM.yy form.
  EXPECT_TRUE(w.panels["DateTime"]->text().startsWith(QDate::currentDate().toString("dd.MM.yy")));
  // A newly built ClsTranslate also reports language 1, so the language is held outside the window
  // object.
  EXPECT_EQ(tabrix::ClsTranslate().Language(), 1);
  EXPECT_TRUE(w.menus["mnuStatistik"]->isEnabled());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TerminalWindow, TesterTextShowsLiterally) {
  frmTerminal w(Options());
  // A line that starts with "~" names the tester: it goes to KitoParameter without the "~" and the
  // CR LF, and the markup stays literal because the label uses plain text.
  w.module().ReceiveData("~<b>Kito</b> Ver:2.1j\r\n");
  EXPECT_EQ(w.panels["KitoParameter"]->text(), "<b>Kito</b> Ver:2.1j");
  EXPECT_EQ(w.panels["KitoParameter"]->textFormat(), Qt::PlainText);
  w.module().ReceiveData("<i>rest</i>\r\n");
  // A line without "~" goes to the monitor, and its CR LF becomes "\n".
  EXPECT_EQ(w.monitorDocument().Text(), "<i>rest</i>\n");
  // "<i>rest</i>\n" is 3 + 4 + 4 + 1 = 12 characters, so the counter holds the size of the batch
  // written to the monitor and not the tester line.
  EXPECT_EQ(w.panels["BytesCount"]->text(), "12 Bytes");  // set when the batch was written
}

TEST_F(TerminalWindow, LanguageSwitchTurnsCaptionsAndVocabulary) {
  Store("Properties", "Language", "1");
  frmTerminal w(Options());
  // Sets text as if the tester had sent it, to show that a switch leaves such text alone.
  w.SetPanel("KitoParameter", "Kito-S0 Ver:2.1j");
  w.menus["mnuEnglish"]->trigger();
  EXPECT_EQ(w.dictionary().Language(), 2);
  EXPECT_EQ(w.menus["mnuFileExit"]->text(), "E&xit");
  EXPECT_TRUE(w.menus["mnuEnglish"]->isChecked());
  EXPECT_FALSE(w.menus["mnuGerman"]->isChecked());
  EXPECT_EQ(tabrix::ClsTranslate().Language(), 2);
  EXPECT_EQ(w.panels["KitoParameter"]->text(), "Kito-S0 Ver:2.1j");  // not a caption
  // Copied while English is active, so after the switch back to German an unequal list shows the
  // vocabulary was reloaded rather than kept.
  const auto causes = Dekoder::Vocabulary().colCauses;
  w.menus["mnuGerman"]->trigger();
  EXPECT_EQ(w.menus["mnuFileExit"]->text(), "&Beenden");
  EXPECT_EQ(tabrix::ClsTranslate().Language(), 1);
  EXPECT_NE(Dekoder::Vocabulary().colCauses, causes);  // loaded anew
  EXPECT_TRUE(boxes.isEmpty());
}

// Qt's own texts as a dialog made now shows them.
QString StandardCancelText() {
  // A button box built now takes its text from whichever Qt translator is installed, so it reveals
  // the active Qt translation.
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

TEST_F(TerminalWindow, StatusPanelsAndQtTextsFollowTheLanguage) {
  {
    Store("Properties", "Language", "1");
    frmTerminal w(Options());
    EXPECT_EQ(StandardCancelText(), "Abbrechen");
    // The no-tester message is the window's own text, so unlike tester text it follows the switch
    // that comes next.
    w.module().ShowNoTester();
    w.menus["mnuEnglish"]->trigger();
    EXPECT_EQ(StandardCancelText(), "Cancel");
    EXPECT_EQ(w.panels["Settings"]->text(), "Serial port: ");
    EXPECT_EQ(w.panels["KitoParameter"]->text(), "No Kito-S0 on the serial port");
    // Once the tester has named itself, its text replaces the message and stays through the switch
    // back.
    w.module().ReceiveData("~Kito-S0 Ver:2.1j\r\n");
    w.menus["mnuGerman"]->trigger();
    EXPECT_EQ(StandardCancelText(), "Abbrechen");
    EXPECT_EQ(w.panels["Settings"]->text(), "Serielle Schnittstelle: ");
    EXPECT_EQ(w.panels["KitoParameter"]->text(), "Kito-S0 Ver:2.1j");  // the tester's own
  }
  // The window is destroyed at the end of the block and Qt's text is English again, so the window
  // removes the translator it installed.
  EXPECT_EQ(StandardCancelText(), "Cancel");  // the window took its translation along

  // Without Qt's translation file its texts stay English, ours turn German.
  TerminalOptions options = Options();
  // No Qt translation can be loaded from here, yet the switch still turns the window's own
  // captions German and shows no message.
  options.qtTranslationsFolder = "/nonexistent";
  Store("Properties", "Language", "2");
  frmTerminal w(options);
  w.menus["mnuGerman"]->trigger();
  EXPECT_EQ(StandardCancelText(), "Cancel");
  EXPECT_EQ(w.menus["mnuFileExit"]->text(), "&Beenden");
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TerminalWindow, EveryCaptionHasTextsInBothLanguages) {
  frmTerminal w(Options());
  for (int language : {1, 2}) {
    // Sets the language on the dictionary directly, so no menu action or recaptioning is involved.
    w.dictionary().SetLanguage(language);
    for (auto it = w.menus.begin(); it != w.menus.end(); ++it) {
      QString text;
      // Keys are "frmTerminal." plus the object name; the streamed key names the entry that is
      // missing.
      EXPECT_TRUE(w.dictionary().Find("frmTerminal." + it.key(), text)) << it.key().toStdString();
    }
    // Submenus are not in the `menus` map, so they are found among the children by their "mnu"
    // prefix.
    for (QMenu* menu : w.findChildren<QMenu*>()) {
      if (menu->objectName().startsWith("mnu")) {
        QString text;
        EXPECT_TRUE(w.dictionary().Find("frmTerminal." + menu->objectName(), text))
            << menu->objectName().toStdString();
      }
    }
    for (auto it = w.buttons.begin(); it != w.buttons.end(); ++it) {
      // TextExp has no tooltip entry; every other button needs "<key>.ToolTip".
      if (it.key() == "TextExp") continue;
      QString text;
      EXPECT_TRUE(w.dictionary().Find("frmTerminal." + it.key() + ".ToolTip", text))
          << it.key().toStdString();
    }
  }
}

// Alt and a letter reaches one entry: no two entries of the menu bar, or of
// one menu, share their underlined letter, in either language.
TEST_F(TerminalWindow, MenuLettersAreUniqueInBothLanguages) {
  frmTerminal w(Options());
  for (const char* language : {"mnuGerman", "mnuEnglish"}) {
    w.menus[language]->trigger();
    // The bar and each menu are separate scopes: a letter must be unique within one scope, not
    // across all of them.
    QList<QWidget*> bars = {w.menuBar()};
    for (QMenu* menu : w.findChildren<QMenu*>()) bars << menu;
    for (QWidget* bar : bars) {
      QMap<QChar, QString> taken;
      for (QAction* action : bar->actions()) {
        // Hidden entries and separators cannot be reached with Alt, so they take no letter.
        if (!action->isVisible() || action->isSeparator()) continue;
        const QChar key = test::LetterOf(action->text());
        // An entry without a letter cannot clash.
        if (key.isNull()) continue;
        EXPECT_FALSE(taken.contains(key)) << language << ": " << taken.value(key).toStdString()
                                          << " and " << action->text().toStdString();
        // The text is kept so that a clash names both entries.
        taken[key] = action->text();
      }
    }
  }
}

// The panels show their whole text at the window's first size, the longest
// texts of ours in them.
TEST_F(TerminalWindow, StatusPanelsShowTheirWholeText) {
  frmTerminal w(Options());
  w.module().bFirstActivate = false;  // no port to open
  w.show();
  // Fills the panels with the longest texts: the port text, the no-tester message and a nine-digit
  // byte count.
  w.SetPanel("Settings", w.module().PortPanelText());
  w.module().ShowNoTester();
  w.module().ShowByteCount(123456789);
  // Waiting for exposure and then handling events lets the status bar lay out the new texts before
  // any width is measured.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QCoreApplication::processEvents();
  for (QLabel* panel : w.panels) {
    // The usable width must hold the full advance of the text, otherwise the text would be cut.
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
        << panel->text().toStdString() << " in " << panel->width();
    EXPECT_LE(panel->geometry().right(), w.sbrStatus->width()) << panel->text().toStdString();
  }
  w.hide();
}

TEST_F(TerminalWindow, SearchFindsShortTextsInsideWordsAndLongOnesAsWords) {
  frmTerminal w(Options());
  // Gives two lines; with line numbers on from SetUp, matches in the second line lie behind its
  // number.
  w.module().ReceiveData("xL3y SetupX\r\nNT->TE L3 Setup\r\n");
  struct Step {
    QString text;
    QString selected;
    int start;
  } steps[] = {
      {"L3", "L3", 1},         // inside "xL3y"
      {"L3", "L3", 27},        // the next one, after the line number
      {"Setup", "Setup", 30},  // not "SetupX"
      {"Setup", "", -1},       // none further: the next search starts again
      {"Setup", "Setup", 30},
  };
  // Each Search starts after the current selection, so repeating a text finds the next match, and
  // after a miss the next search starts from the top again.
  for (const auto& step : steps) {
    w.TextExp->setText(step.text);
    w.Search();
    const QTextCursor cursor = w.rtfTerm->textCursor();
    // For the miss only the running of the search matters; the step after it proves the restart.
    if (step.start < 0) continue;
    EXPECT_EQ(cursor.selectedText(), step.selected) << step.text.toStdString();
    EXPECT_EQ(cursor.selectionStart(), step.start) << step.text.toStdString();
  }
}

TEST_F(TerminalWindow, ToolbarButtonsAndMenusShowTheSameSwitch) {
  // Port 1 names a device path that does not exist, so opening it has to fail.
  Store("Ports", "COM1", "/nonexistent/ttyKito");
  frmTerminal w(Options());
  // The button and the menu entry switch the same flag, and each shows the state the other one
  // set.
  w.buttons["MonitorOutput"]->trigger();
  EXPECT_TRUE(w.module().state.bOutputSuppressed);
  EXPECT_TRUE(w.menus["mnuAusgabeUnterduecken"]->isChecked());
  EXPECT_TRUE(w.buttons["MonitorOutput"]->isChecked());
  w.menus["mnuAusgabeUnterduecken"]->trigger();
  EXPECT_FALSE(w.module().state.bOutputSuppressed);
  EXPECT_FALSE(w.buttons["MonitorOutput"]->isChecked());
  w.buttons["WartenAufAnruf"]->trigger();
  EXPECT_TRUE(w.module().bAnswerMode);
  EXPECT_TRUE(w.menus["mnuAnrufEmpfangen"]->isChecked());
  // SetUp stored LineNumbers 1, so a single trigger turns it to 0.
  w.menus["mnuZeilenNummerAktiv"]->trigger();
  EXPECT_EQ(w.module().state.LineNumbers, 0);
  EXPECT_FALSE(w.menus["mnuZeilenNummerAktiv"]->isChecked());
  // The open fails, so the menu stays unchecked while the button remains pressed.
  w.buttons["PortState"]->trigger();  // no device behind port 1
  EXPECT_FALSE(w.menus["mnuPortAktiv"]->isChecked());
  EXPECT_TRUE(w.buttons["PortState"]->isChecked());  // pressed while closed
  // Exactly one message, the German one for a COM1 that is busy or missing.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("COM1 ist belegt oder nicht vorhanden."))
      << boxes[0].toStdString();
}

TEST_F(TerminalWindow, MissingDictionaryIsReportedAndKeysStandForTexts) {
  TerminalOptions options;
  // Options without the build's folder: the dictionary cannot be found.
  options.dictionaryFolder = "/nonexistent";
  frmTerminal w(options);
  ASSERT_EQ(boxes.size(), 1);
  // The single message names the program.
  EXPECT_TRUE(boxes[0].contains("Mirant")) << boxes[0].toStdString();
  // The captions still come out in German without any dictionary.
  EXPECT_EQ(w.menus["mnuFileExit"]->text(), "&Beenden");
  // A key with no dictionary entry is returned as its own text.
  EXPECT_EQ(w.module().Translate("ComPortClosed"), "ComPortClosed");
}

TEST_F(TerminalWindow, UnloadSavesPropertiesNotDataTransfer) {
  // Kept so the test can show that closing leaves the DataTransfer section untouched.
  const QString numberBefore = Stored("DataTransfer", "PCRemoteNumber");
  {
    frmTerminal w(Options());
    w.module().state.FWVer = "9.9z";
    w.module().state.KitoPwd = "vomTester";
    // A different value: if closing wrote DataTransfer, the stored number would change.
    w.module().state.PCRemoteNumber = numberBefore + "99";
    // Closing runs the save; the block then destroys the window before anything is read back.
    w.close();
  }
  EXPECT_EQ(Stored("Properties", "FWVer"), "9.9z");
  EXPECT_FALSE(Stored("Properties", "MoreFontName").isEmpty());
  EXPECT_FALSE(Stored("Properties", "MainWidth").isEmpty());
  // The password held in state is not written out.
  EXPECT_TRUE(Stored("DataTransfer", "KitoPwd").isEmpty());
  EXPECT_EQ(Stored("DataTransfer", "PCRemoteNumber"), numberBefore);
}

}  // namespace
}  // namespace mirant
