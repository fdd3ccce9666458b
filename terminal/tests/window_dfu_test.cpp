// The modem dialog: offscreen without a tester and end to end against the
// tester simulator on a pseudo-terminal in this process.

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>

#include "simulated_tester.h"
#include "windows/frm_dfu.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// Fixture for the modem dialog tests: SimulatedTesterTest supplies the window, the settings store
// and the optional simulator, and this class adds cleanup of the stored transfer settings plus
// helpers to open the dialog and read which extra controls it shows.
class ModemDialog : public SimulatedTesterTest {
 protected:
  // The base TearDown runs first, and then an empty value is stored under every key the accept
  // steps below can write, in the "DataTransfer" group.
  void TearDown() override {
    SimulatedTesterTest::TearDown();
    // What the accepts stored must not reach the tests after this one in the
    // same process: an empty value loads as the default.
    for (const char* key : {"KitoRemoteNumber",
                            "KitoWV",
                            "KitoStunde",
                            "KitoMinute",
                            "KitoOnhook",
                            "KitoOffhook",
                            "KitoInitString",
                            "KitoPwd",
                            "KitoAutoUrsache",
                            "KitoProtDaten",
                            "KitoConnDaten",
                            "KitoDeleteProtDaten",
                            "KitoDeleteConnDaten",
                            "KitoAnzahlIrregCause",
                            "KitoTryCount",
                            "KitoDatToCmd",
                            "OffhookSeconds",
                            "TerminateAfterSend",
                            "AnzahlRufzeichen",
                            "AufzeichnungFortsetzen",
                            "PCWV",
                            "PCRemoteNumber",
                            "PCOnhook",
                            "PCOffhook",
                            "PCInitString",
                            "PCDatToCmd",
                            "PCAnzahlRufzeichen",
                            "PCOffhookSeconds"})
      Store("DataTransfer", key, QString());
  }
  // Reads a value back from the "Mirant" settings store, so the tests check what an accept
  // actually saved rather than what the dialog shows.
  static QString Stored(const QString& key) {
    return kito::SettingsStore("Mirant").Get("DataTransfer", key);
  }
  // The simulator is started before the window is opened with the default options, so the window
  // finds the tester when it comes up.
  void StartWithTester() {
    StartSimulator();
    OpenWindow(Options());
  }
  // Triggers the menu entry and then asks the window for its tester dialog; qobject_cast gives
  // nullptr when no dialog is open or when the open dialog is not a frmDfu, which is why each
  // caller asserts on the result.
  frmDfu* Open() {
    window->menus["mnuDatenFernUebertragung"]->trigger();
    return qobject_cast<frmDfu*>(window->openTesterDialog());
  }
  // The extra controls shown: "time", "count", both or none.
  static QString Extras(frmDfu* d) {
    // "time" needs all three time widgets visible and "count" needs both count widgets, so the
    // joined result is "", "time", "count" or "time,count".
    QStringList shown;
    if (!d->TextStunde->isHidden() && !d->TextMinute->isHidden() && !d->LabelZeipunkt->isHidden())
      shown << "time";
    if (!d->TextIregularCount->isHidden() && !d->LabelIregularAnzahl->isHidden()) shown << "count";
    return shown.join(",");
  }
};

// Builds the window directly, without a simulator, so the dialog can only show what the state
// record holds.
TEST_F(ModemDialog, WithoutATesterShowsTheRecordAndItsControlsFollowTheOptionsAndTabs) {
  window = std::make_unique<frmTerminal>(Options());
  ASSERT_TRUE(window->menus["mnuDatenFernUebertragung"]->isEnabled());
  EXPECT_TRUE(window->buttons["ModemParameter"]->isEnabled());
  // These state fields are set before Open so the dialog loads them. Trigger 4 should select
  // OptionIrregularCauses and show "count", and KitoWV 1 should select OptionIV. The test expects
  // TerminateAfterSend and KitoConnDaten to read back as 1 and 0 once loaded, not as the 5 set
  // here.
  TerminalState& s = m().state;
  s.KitoWV = 1;
  s.KitoAutoUrsache = 4;
  s.KitoAnzahlIrregCause = 12;
  s.TerminateAfterSend = 5;
  s.KitoConnDaten = 5;
  s.KitoPwd = "geheim";
  s.PCWV = 1;
  s.PCInitString = "e1x4";
  frmDfu* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(s.bDfuOpen);
  EXPECT_EQ(d->windowTitle(), "Datenfernuebertragung");
  // The name is streamed on failure, so a missing child is reported by its name.
  for (const char* name : {"mnuBeenden",
                           "mnuAkzeptieren",
                           "SSTabDfu",
                           "FrameKitoModem",
                           "TextRemoteNumber",
                           "OptionMFV",
                           "OptionIV",
                           "TextStunde",
                           "TextMinute",
                           "TextOnhookString",
                           "TextOffhookString",
                           "TextInitString",
                           "TextPassword",
                           "FrameUrsache",
                           "OptionKeinAutomatik",
                           "OptionZeitpunkt",
                           "OptionProtSpeicherOverround",
                           "OptionConSpeicherOverround",
                           "OptionIrregularCauses",
                           "LabelZeipunkt",
                           "LabelH",
                           "LabelIregularAnzahl",
                           "TextIregularCount",
                           "FrameArt",
                           "CheckProtokollStack",
                           "CheckEinzelverbindungen",
                           "FrameDanach",
                           "CheckDeleteProtokol",
                           "CheckDeleteEinzelverbindungen",
                           "CheckTerminate",
                           "CheckAufzeichnungFortsetzen",
                           "TextTryCount",
                           "TextKitoDatToCmd",
                           "TextOffhookSeconds",
                           "TextAnzahlRufzeichen",
                           "FramePCModem",
                           "OptionPCMFV",
                           "OptionPCIV",
                           "TextPCOnhookString",
                           "TextPCOffhookString",
                           "TextDatToCmd",
                           "TextPCInitString",
                           "TextPCOffhookTimeout",
                           "TextPCAnzahlRufzeichen",
                           "TextPCRemoteNummer",
                           "ButtonInitModem",
                           "LabelJournal",
                           "TextAnfang",
                           "TextEnde",
                           "TextAnzahl",
                           "TextErfolgreich"})
    EXPECT_NE(d->findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(d->TextPassword->echoMode(), QLineEdit::Password);
  // Loaded: the design's option, the automatic-transfer controls locked.
  EXPECT_TRUE(d->OptionKeinAutomatik->isChecked());
  EXPECT_FALSE(d->FrameUrsache->isEnabled());
  EXPECT_FALSE(d->FramePCModem->isEnabled());

  // The silent tester: both tabs from the record.
  ASSERT_TRUE(WaitUntil([&] { return d->OptionIrregularCauses->isChecked(); }));
  EXPECT_TRUE(d->OptionIV->isChecked());
  EXPECT_EQ(Extras(d), "count");
  EXPECT_EQ(d->TextIregularCount->text(), "12");
  EXPECT_TRUE(d->CheckTerminate->isChecked());
  EXPECT_FALSE(d->CheckEinzelverbindungen->isChecked());
  EXPECT_EQ(s.TerminateAfterSend, 1);
  EXPECT_EQ(s.KitoConnDaten, 0);
  EXPECT_EQ(d->TextPassword->text(), "geheim");
  EXPECT_TRUE(d->OptionPCIV->isChecked());
  EXPECT_EQ(d->TextPCInitString->text(), "e1x4");
  EXPECT_FALSE(d->HoldsBusy());

  // "ResultDfu": the journal; only an offered automatic transfer unlocks.
  for (auto [success, available, shown] :
       {std::tuple{1, 0, "Ja"}, {0, 0, "Nein"}, {2, 1, "Nein"}}) {
    s.DfuSuccess = success;
    s.DfuAutoAvailable = available;
    s.DfuStart = "12.03.01-02:00";
    // The handler is called directly with the fields just set, so the loop needs no tester.
    d->DfuResultHandler();
    EXPECT_EQ(d->TextErfolgreich->text(), shown);
    EXPECT_EQ(d->TextAnfang->text(), "12.03.01-02:00");
    // The list's element type is spelled out because the widgets may be of different pointer
    // types, and a braced list can deduce only one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{d->FrameUrsache, d->FrameArt, d->FrameDanach,
                                                      d->TextTryCount})
      EXPECT_EQ(w->isEnabled(), available == 1) << w->objectName().toStdString() << success;
  }

  // Unlocked, a click on an option shows its controls and sets the trigger at once.
  for (auto [option, trigger, extras] : {std::tuple{d->OptionZeitpunkt, 1, "time"},
                                         {d->OptionProtSpeicherOverround, 2, ""},
                                         {d->OptionIrregularCauses, 4, "count"},
                                         {d->OptionKeinAutomatik, 0, ""}}) {
    // A click alone changes KitoAutoUrsache, without an accept, and toggles the extra controls.
    option->click();
    EXPECT_EQ(s.KitoAutoUrsache, trigger);
    EXPECT_EQ(Extras(d), extras) << trigger;
  }
  // A "Modem" reply with trigger 1, 4 and 7.
  for (auto [trigger, option, extras] : {std::tuple{1, d->OptionZeitpunkt, "time"},
                                         {4, d->OptionIrregularCauses, "count"},
                                         {7, static_cast<QRadioButton*>(nullptr), ""}}) {
    s.KitoAutoUrsache = trigger;
    d->DfuHandler();
    EXPECT_EQ(d->SelectedTrigger(), option ? trigger : -1) << trigger;
    if (option) {
      EXPECT_TRUE(option->isChecked());
    }
    EXPECT_EQ(Extras(d), extras) << trigger;
  }
  EXPECT_EQ(s.KitoAutoUrsache, 7);

  // The tab changes.
  struct Tab {
    int tab;
    bool kito, automatic, pc, accept;
  };
  // The order 1, 2, 0 leaves tab 0 current, which the following accepts rely on. On tab 2 the
  // accept menu is hidden.
  for (const Tab& t : {Tab{1, false, false, true, true}, Tab{2, false, false, false, false},
                       Tab{0, true, true, false, true}}) {
    d->SSTabDfu->setCurrentIndex(t.tab);
    EXPECT_EQ(d->FrameKitoModem->isEnabled(), t.kito) << t.tab;
    EXPECT_EQ(d->TextPassword->isEnabled(), t.kito) << t.tab;
    EXPECT_EQ(d->FrameUrsache->isEnabled(), t.automatic) << t.tab;
    EXPECT_EQ(d->TextTryCount->isEnabled(), t.automatic) << t.tab;
    EXPECT_EQ(d->FramePCModem->isEnabled(), t.pc) << t.tab;
    EXPECT_EQ(d->mnuAkzeptieren->isVisible(), t.accept) << t.tab;
  }

  // A setting the tester cannot read stops the whole accept: nothing stored.
  d->TextPassword->setText("neu12");
  d->TextRemoteNumber->setText("0301€");
  d->mnuAkzeptieren->trigger();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(s.KitoPwd, "geheim");
  EXPECT_NE(Stored("KitoPwd"), "neu12");
  EXPECT_FALSE(d->HoldsBusy());
  // The box list and the bad number are cleared so the next accept starts clean.
  boxes.clear();
  d->TextRemoteNumber->clear();

  // Tab 0 with the port closed: all twenty stored, "abc" replaced by the old
  // value; the password in the owner-only file.
  s.KitoTryCount = 2;
  d->TextTryCount->setText("abc");
  // Selecting tone dialling is expected to store "0" for KitoWV.
  d->OptionMFV->click();
  d->mnuAkzeptieren->trigger();
  EXPECT_EQ(d->TextTryCount->text(), "2");
  // KitoAutoUrsache is "7" because the reply loop above left that value in the state.
  for (auto [key, value] : {std::pair{"KitoRemoteNumber", ""},
                            {"KitoWV", "0"},
                            {"KitoPwd", "neu12"},
                            {"KitoAutoUrsache", "7"},
                            {"KitoTryCount", "2"},
                            {"KitoAnzahlIrregCause", "12"},
                            {"TerminateAfterSend", "1"},
                            {"AufzeichnungFortsetzen", "1"},
                            {"KitoDatToCmd", "+++"}})
    EXPECT_EQ(Stored(key), value) << key;
  // The stored password makes the settings file owner-only, so no group or other read or write
  // bits may be set.
  const QFile::Permissions perms = QFile::permissions(kito::SettingsStore("Mirant").FilePath());
  EXPECT_EQ(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  // The write cycle runs, its commands dropped on the closed port.
  ASSERT_TRUE(WaitUntil([&] { return !d->HoldsBusy(); }));

  // Tab 1: stored only; a number beyond 16 bits is reported and stops there.
  d->SSTabDfu->setCurrentIndex(1);
  d->TextPCInitString->setText("e0x0");
  d->TextPCAnzahlRufzeichen->setText("70000");
  d->TextPCOffhookTimeout->setText("55");
  d->mnuAkzeptieren->trigger();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains("70000")) << boxes[0].toStdString();
  EXPECT_EQ(Stored("PCInitString"), "e0x0");
  EXPECT_EQ(s.PCOffhookSeconds, 40);
  // "Modem Initialisieren" with the port closed.
  boxes.clear();
  // With no open port, init gives exactly this one message.
  d->ButtonInitModem->click();
  EXPECT_EQ(boxes, QStringList{"Der Kommunikationsport ist nicht offen"});

  // QPointer becomes null when the dialog is deleted. Closing deletes it later through the event
  // loop, hence the wait before bDfuOpen is checked.
  QPointer<TesterDialog> gone = d;
  d->mnuBeenden->trigger();
  ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  EXPECT_FALSE(s.bDfuOpen);
}

// End to end: the dialog talks to the simulated tester over the pseudo-terminal.
TEST_F(ModemDialog, AgainstTheTester) {
  StartWithTester();
  frmDfu* d = Open();
  ASSERT_NE(d, nullptr);
  // Asked and shown: the tester's defaults (tone dialling) and its journal.
  ASSERT_TRUE(WaitUntil([&] { return d->TextErfolgreich->text() == "Ja"; }));
  ASSERT_TRUE(WaitUntil([&] { return !d->HoldsBusy(); }));
  // On open, the dialog asks for its settings ("god?") before it asks for the journal ("gotd").
  EXPECT_LT(log.indexOf("PC> god?"), log.indexOf("PC> gotd"));
  EXPECT_TRUE(d->OptionMFV->isChecked());
  EXPECT_EQ(d->TextInitString->text(), "e0x0");
  EXPECT_EQ(d->TextAnfang->text(), "12.03.01-02:00");
  EXPECT_TRUE(d->FrameUrsache->isEnabled());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();

  // The edits below should lead to twenty numbered commands sent in one unbroken run, with the
  // password masked in the log.
  d->TextRemoteNumber->setText("0301234");
  d->OptionIV->click();
  d->OptionZeitpunkt->click();
  d->TextStunde->setText("23");
  d->TextMinute->setText("5");
  d->TextTryCount->setText("abc");
  d->TextPassword->setText("geheim");
  d->mnuAkzeptieren->trigger();
  const QStringList sent = {"PC> goda0301234", "PC> godb1",  "PC> godc23",   "PC> godd5",
                            "PC> godea",       "PC> godfh0", "PC> godge0x0", "PC> godh*****",
                            "PC> godi1",       "PC> godj1",  "PC> godk1",    "PC> godl0",
                            "PC> godm0",       "PC> godn10", "PC> godo0",    "PC> godp+++",
                            "PC> godq40",      "PC> godr1",  "PC> gods3",    "PC> godt1"};
  // The test waits for the last command of the run. log.mid then checks that all twenty are
  // contiguous and in order starting at the first.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> godt1") == 1; }));
  const qsizetype first = log.indexOf(sent[0]);
  ASSERT_GE(first, 0);
  EXPECT_EQ(log.mid(first, sent.size()), sent);
  EXPECT_EQ(simulator->tester().Password(), "geheim");
  // After the writes, the tester is told to store ("gow") and the settings are asked for a second
  // time, but the journal is not read again.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gow") == 1 && Count("PC> god?") == 2; }));
  EXPECT_EQ(Count("PC> gotd"), 1);
  // The tester's reply shows what it now holds.
  ASSERT_TRUE(WaitUntil([&] { return !d->HoldsBusy(); }));
  // The reply arrives asynchronously, so the test waits until the record holds IV dialling before
  // checking the controls.
  ASSERT_TRUE(WaitUntil([&] { return m().state.KitoWV == 1; }));
  EXPECT_TRUE(d->OptionIV->isChecked());
  EXPECT_TRUE(d->OptionZeitpunkt->isChecked());
  EXPECT_EQ(d->TextRemoteNumber->text(), "0301234");
  EXPECT_EQ(Stored("KitoStunde"), "23");

  // The PC tab is stored only; the modem gets the stored string.
  d->SSTabDfu->setCurrentIndex(1);
  d->TextPCInitString->setText("e1x4");
  const qsizetype before = log.size();
  d->mnuAkzeptieren->trigger();
  d->ButtonInitModem->click();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> ate1x4") == 1; }));
  EXPECT_EQ(log.mid(before).filter("PC> ").size(), 1);
  EXPECT_EQ(Stored("PCInitString"), "e1x4");
  d->mnuBeenden->trigger();
}

// Switches the window to English before opening, so the dialog's captions come from the English
// texts.
TEST_F(ModemDialog, CaptionsInEnglish) {
  window = std::make_unique<frmTerminal>(Options());
  window->menus["mnuEnglish"]->trigger();
  frmDfu* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Remote data transfer");
  EXPECT_EQ(d->SSTabDfu->tabText(1), "PC parameters");
  EXPECT_EQ(d->OptionMFV->text(), "Tone dialling");
  EXPECT_EQ(d->ButtonInitModem->text(), "Initialise the modem");
  d->mnuBeenden->trigger();
}

}  // namespace
}  // namespace mirant
