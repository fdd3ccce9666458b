// The key emulation window, the command box and the field explanation:
// offscreen, and through the tester simulator on a pseudo-terminal.

#include <gtest/gtest.h>

#include <tabrix.h>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "simulated_tester.h"
#include "windows/frm_kito.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// The fixture adds settings control to SimulatedTesterTest. Before each test, line numbers and the
// three vertical decode options are stored as "0". After each test, only line numbers go back to
// "1".
class KeyEmulation : public SimulatedTesterTest {
 protected:
  // The base setup runs first. The properties are stored before any test body builds a window, so
  // each window starts from these values.
  void SetUp() override {
    SimulatedTesterTest::SetUp();
    Store("LineNumbers", "0");
    for (const char* key : {"DekodeL2Vertikal", "DekodeL3Vertikal", "DekodeRohVertikal"}) {
      Store(key, "0");
    }
  }
  // The base teardown runs before LineNumbers is restored. The three Dekode...Vertikal keys stay
  // at "0".
  void TearDown() override {
    SimulatedTesterTest::TearDown();
    Store("LineNumbers", "1");
  }
  // Writes only to the "Properties" section, through the base class's three-argument Store.
  static void Store(const QString& key, const QString& value) {
    SimulatedTesterTest::Store("Properties", key, value);
  }

  // Builds the terminal without starting the simulator or activating a port. Four timings are
  // fixed and the fifth is keyResetMs. Tests that release keys themselves through FireReset pass
  // 60000, and the others pass 200.
  void Make(int keyResetMs) {
    TerminalOptions terminal;
    terminal.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    terminal.timings = Timings{300, 300, 1000, 200, keyResetMs};
    window = std::make_unique<frmTerminal>(terminal);
  }

  // The terminal against the simulator, port open and answered.
  void Start(int keyResetMs) {
    StartSimulator();
    Make(keyResetMs);
    window->OnActivate();
    // Waits until the port is open, a reply has arrived and TimerCheckKito has stopped, so a test
    // never begins with a check still in flight.
    ASSERT_TRUE(WaitUntil([&] {
      return window->module().PortIsOpen() && window->module().state.bReplyReceived &&
             !window->module().TimerCheckKito.isActive();
    }));
  }
  // Lets `TimerReset` fire now, as it would after its interval.
  static void FireReset(frmKito* kito) {
    // The configured interval is kept so it can be restored after the forced zero-interval firing.
    // Otherwise later presses would be released at once.
    const int interval = kito->TimerReset.interval();
    kito->TimerReset.start(0);
    // PressedKey() of -1 means no key is held, so this waits for the reset handler to run.
    ASSERT_TRUE(WaitUntil([&] { return kito->PressedKey() == -1; }));
    // setInterval only restores the interval and does not restart the timer, so no further reset
    // is pending afterwards.
    kito->TimerReset.setInterval(interval);
  }
};

TEST_F(KeyEmulation, WindowHasItsControlsAndCaptionsInBothLanguages) {
  // Uses 200 and no simulator, since this test only checks widgets offscreen and never talks to a
  // port.
  Make(200);
  window->show();
  // ShowKeyEmulation returns the shown frmKito, and the module records it as open through
  // bKitoOpen.
  frmKito* kito = window->ShowKeyEmulation();
  EXPECT_TRUE(window->module().state.bKitoOpen);
  EXPECT_TRUE(kito->isModal());
  // Both display lines are limited to 20 characters and drawn bold.
  for (const char* name : {"TextFirstLine", "TextSecondLine"}) {
    auto* line = kito->findChild<QLineEdit*>(name);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_EQ(line->maxLength(), 20);
    EXPECT_TRUE(line->font().bold());
  }
  // The lambda captures kito by reference, so after the reassignment further down it reads the
  // newly opened window. It lists the title first, then OptionTaste0 to OptionTaste3 in index
  // order.
  auto captions = [&] {
    QStringList all{kito->windowTitle()};
    for (int i = 0; i < 4; ++i) {
      all << kito->findChild<QPushButton*>("OptionTaste" + QString::number(i))->text();
    }
    return all;
  };
  EXPECT_EQ(captions(), (QStringList{"Kito-S0 Emulation", "Links", "Ok", "Rechts", "Esc"}));
  kito->close();
  // Closing the window clears bKitoOpen again.
  EXPECT_FALSE(window->module().state.bKitoOpen);
  window->SelectEnglish();
  kito = window->ShowKeyEmulation();
  EXPECT_EQ(captions(), (QStringList{"Kito-S0 emulation", "Left", "Ok", "Right", "Esc"}));
  kito->close();
  // The window switches back to German, the language it started with in this test.
  window->SelectGerman();
  window->hide();
}

TEST_F(KeyEmulation, TalksToTheTesterAndShowsItsEchoes) {
  // Uses 60000, so a held key is released only by FireReset in this test.
  Start(60000);
  frmKito* kito = window->ShowKeyEmulation();
  // Opening the window sends gotc1 to the tester. The count must be exactly 1 at this point.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gotc1") == 1; }));
  // The display lines come trimmed.
  ASSERT_TRUE(WaitUntil([&] { return kito->TextFirstLine->text() == "Kito-S0 Ver:2.1j"; }));
  EXPECT_EQ(kito->TextSecondLine->text(), "<- Menue ->");

  // "Esc" goes out once, when the mouse goes down.
  QTest::mousePress(kito->OptionTaste[3], Qt::LeftButton);
  // The key counts as pressed on mouse-down, before any release.
  EXPECT_EQ(kito->PressedKey(), 3);
  QTest::mouseRelease(kito->OptionTaste[3], Qt::LeftButton);
  // The button stays checked after the release until the reset timer fires.
  EXPECT_TRUE(kito->OptionTaste[3]->isChecked());
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gotx") == 1; }));
  // Neither the release nor the reset sends a second gotx, so one stroke gives one command.
  FireReset(kito);
  EXPECT_FALSE(kito->OptionTaste[3]->isChecked());
  EXPECT_EQ(Count("PC> gotx"), 1);

  // The tester's echo of a key nobody pressed here shows that key.
  window->module().SendCommand("gotr");
  ASSERT_TRUE(WaitUntil([&] { return kito->PressedKey() == 2; }));
  EXPECT_TRUE(kito->OptionTaste[2]->isChecked());
  // An echoed key arms the reset timer just as a local press does.
  EXPECT_TRUE(kito->TimerReset.isActive());
  ASSERT_TRUE(WaitUntil([&] { return kito->TextFirstLine->text() == "Monitor"; }));
  EXPECT_EQ(kito->TextSecondLine->text(), "");
  // Releases the key so the window closes with no key held.
  FireReset(kito);

  kito->close();
  // Closing sends gotc0 and clears bKitoOpen.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gotc0") == 1; }));
  EXPECT_FALSE(window->module().state.bKitoOpen);

  // Closing ends the emulation even when the tester never answered.
  simulator->SetSilent(true);
  kito = window->ShowKeyEmulation();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gotc1") == 2; }));
  kito->close();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gotc0") == 2; }));
}

TEST_F(KeyEmulation, TypedFrameReachesTheTesterByteForByte) {
  // A short key reset is enough here, since no key buttons are used.
  Start(200);
  window->TextExp->setText("NT->TE 02 01 7F");
  QTest::keyClick(window->TextExp, Qt::Key_Return);
  // A frame typed in trace notation reaches the tester prefixed with "# ".
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> # NT->TE 02 01 7F") == 1; }));
  window->TextExp->setText("gom?");
  QTest::keyClick(window->TextExp, Qt::Key_Return);
  // The expected count is 2 because one gom? was already logged before this test typed it.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gom?") == 2; }));
  // No message box came up for either command.
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(KeyEmulation, ClickOnAFieldLineExplainsIt) {
  Make(200);
  // The ";" end marker lets the received line be cut into a unit.
  window->module().EndMarker = ";";
  window->show();
  // SetUp stored vertical decoding as "0", so the menu switches it on here.
  window->menus["mnuDekodeVertikal"]->trigger();
  // Feeds a raw hex line as if it had come from the port. Flush then puts it into rtfTerm.
  window->module().ReceiveData("NT->TE hex: 02 81 02 02 08 01 81 01 1E 02 82 88\r\n");
  window->monitorDocument().Flush();
  // GetTraceLine decodes the line under the cursor, so the cursor is placed on the first block
  // first.
  window->rtfTerm->setTextCursor(QTextCursor(window->rtfTerm->document()->firstBlock()));
  window->GetTraceLine();
  const QTextDocument* listing = window->TextExtendet->document();
  QTextBlock line = listing->firstBlock();
  while (line.isValid() && !line.text().trimmed().startsWith("Layer 3")) line = line.next();
  // On failure, prints the whole decoded listing to help find the missing "Layer 3" line.
  ASSERT_TRUE(line.isValid()) << window->TextExtendet->toPlainText().toStdString();
  window->TextExtendet->setTextCursor(QTextCursor(line));
  // The explanation is triggered by a mouse release at the cursor's line, not by moving the
  // cursor.
  QTest::mouseRelease(window->TextExtendet->viewport(), Qt::LeftButton, {},
                      window->TextExtendet->cursorRect().center());
  // The expected text is the description stored under key 40 in tabrix's default interface.
  const auto key = tabrix::DefaultInterface().GetKey(40);
  ASSERT_TRUE(key);
  EXPECT_EQ(window->TextDes->toPlainText(), QString::fromStdString(key->strDescription));
  // Guards against the equality passing with two empty strings.
  EXPECT_FALSE(window->TextDes->toPlainText().isEmpty());
  window->hide();
}

}  // namespace
}  // namespace mirant
