// The tester dialogs: offscreen without a tester, and end to end against the
// tester simulator on a pseudo-terminal in this process.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QRegularExpression>
#include <iostream>

#include "simulated_tester.h"
#include "trace_lines.h"
#include "windows/frm_analyse.h"
#include "windows/frm_einzel_verbindungen.h"
#include "windows/frm_online_filter.h"
#include "windows/frm_prot_conn_mod.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

class TesterDialogs : public SimulatedTesterTest {
 protected:
  // Lines are numbered in every test because the store outlasts earlier tests.
  void SetUp() override {
    SimulatedTesterTest::SetUp();
    Store("Properties", "LineNumbers", "1");
  }

  // A window without a tester (port closed).
  void StartAlone() { window = std::make_unique<frmTerminal>(Options()); }

  // A window whose port 1 is the simulator's line, opened.
  void StartWithTester(const kitosim::SimulatorOptions& options = {}) {
    // The window is opened only after the simulator has started, so its port has a line to open.
    StartSimulator(options);
    OpenWindow(Options());
    // Waits until the window has sent its first monitor query exactly once and a reply has
    // arrived.
    ASSERT_TRUE(WaitUntil([&] { return Count("PC> gom?") == 1 && m().state.bReplyReceived; }));
    // Then waits for the check timer to stop, so each test starts on a quiet line.
    ASSERT_TRUE(WaitUntil([&] { return !m().TimerCheckKito.isActive(); }));
  }

  template <class Dialog>
  Dialog* Open(const QString& menu) {
    // The dialog opens from the main window's menu, and the window reports which tester dialog is
    // open; the cast gives null if none is open or another kind is.
    window->menus[menu]->trigger();
    return qobject_cast<Dialog*>(window->openTesterDialog());
  }
  // Closes the open dialog the way "&Beenden!" does and waits until it is gone.
  void Close() {
    // The QPointer turns null only once the dialog is deleted, so the wait ends after its
    // destruction, not merely after it is hidden.
    QPointer<TesterDialog> dialog = window->openTesterDialog();
    dialog->mnuBeenden->trigger();
    ASSERT_TRUE(WaitUntil([&] { return dialog.isNull(); }));
  }

  // Once the main window's check timer has given back its pointer, no busy
  // pointer is left.
  void ExpectPointerBack() {
    // The busy pointer comes back only after the check timer stops, so the cursor is read after
    // that.
    ASSERT_TRUE(WaitUntil([&] { return !m().TimerCheckKito.isActive(); }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // What the terminal sent after the line with index `from` of the log.
  QStringList SentSince(qsizetype from) const {
    // Lines the terminal sent carry the "PC> " prefix; the four characters are cut off.
    QStringList sent;
    for (qsizetype i = from; i < log.size(); ++i)
      if (log[i].startsWith("PC> ")) sent << log[i].mid(4);
    return sent;
  }
  QString Monitor() {
    // Flushing first puts pending output into the document text.
    window->monitorDocument().Flush();
    return window->monitorDocument().Text();
  }
};

TEST_F(TesterDialogs, EveryControlByItsNameAndTheOpenFlagAroundTheDialog) {
  StartAlone();
  struct Case {
    const char* menu;
    // A member pointer lets one loop check each dialog's own open flag in TerminalState.
    bool TerminalState::*flag;
    const char* caption;
    QStringList names;
  } cases[] = {
      {"mnuOnlineFilter",
       &TerminalState::bOnlineFilterOpen,
       "Online Filter",
       {"OptionL1Inaktiv",
        "OptionL1Aktiv",
        "OptionL2Inaktiv",
        "OptionL2OhneInterpreter",
        "OptionL2MitInterpreter",
        "OptionL2MitUndOhneInterpreter",
        "CheckL2Vertikal",
        "OptionL3Inaktiv",
        "OptionL3OhneInterpreter",
        "OptionL3MitInterpreter",
        "OptionL3MitUndOhneInterpreter",
        "CheckL3Vertikal",
        "CheckTei",
        "CheckProtDisc",
        "CheckCR",
        "CheckProcState",
        "CheckFac",
        "CheckZeitStempel",
        "CheckRawMode",
        "CheckRohVertikal",
        "CheckSuppressProzent",
        "mnuBeenden",
        "mnuAccept"}},
      {"mnuAufzeichnungUndWidergabe",
       &TerminalState::bAnalyseOpen,
       "Aufzeichnung und Wiedergabe von Protokolldaten",
       {"SSTab1",
        "FrameAufzeichnung",
        "CheckL1",
        "CheckL2",
        "CheckL3",
        "ButtonAkzeptieren",
        "ButtonGeheNach",
        "LabelLeseZeiger",
        "TextLeseZeiger",
        "LabelPercent",
        "FrameStatistik",
        "CheckSpeicherKonrolle",
        "LabelBank7",
        "TextTSBank7",
        "TextBelegt0",
        "TextFSBank0",
        "TextPasses0",
        "TextWrite0",
        "TextRead0",
        "TextFe0",
        "LabelGesTSFS",
        "TextTS",
        "TextBS",
        "TextFS",
        "TextWritePointer",
        "TextReadPointer",
        "mnuBeenden",
        "mnuBufferLoeschen",
        "mnuAufzeichnung",
        "mnuAufzeichnungStoppen",
        "mnuAufzeichnungStarten",
        "mnuAufzeichnungFortsetzen",
        "mnuAufzeichnungInitialisieren",
        "mnuWiedergabe",
        "mnuWiedergabeStoppen",
        "mnuWiedergabeStarten",
        "mnuWiedergabeFortsetzen"}},
      {"mnuEinzelverbindungen",
       &TerminalState::bEinzelVerbindungenOpen,
       "Einzelverbindungen",
       {"SSTab1", "FrameEinzelVerbindungen", "CheckErfassung0", "CheckErfassung3", "FrameOutMod",
        "OptionOutMod0", "OptionOutMod1", "TextPreisProEinheit", "TextCurrency", "FrameStatistik",
        "CheckSpeicherKonrolle", "TextTSBank0", "mnuBeenden", "mnuAccept", "mnuBearbeiten",
        "mnuBufferLoeschen", "mnuAlleEvLoeschen", "mnuAlleEvAusgeben"}},
      {"mnuAdditionalMemory",
       &TerminalState::bProtConnModOpen,
       "Ausnutzung des zusaetzlichen Speichers",
       {"OptionProtokoll", "OptionEinzelverbindung", "mnuBeenden", "mnuAccept"}},
  };
  // For each dialog: the menu is usable without a tester, opening sets the flag and gives a modal
  // dialog with its German caption, every named child exists, and closing clears the flag and the
  // pointer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    EXPECT_TRUE(window->menus[c.menu]->isEnabled());
    window->menus[c.menu]->trigger();
    TesterDialog* dialog = window->openTesterDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(m().state.*c.flag);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    for (const QString& name : c.names)
      EXPECT_NE(dialog->findChild<QObject*>(name), nullptr) << name.toStdString();
    Close();
    EXPECT_FALSE(m().state.*c.flag);
    EXPECT_EQ(window->openTesterDialog(), nullptr);
    ExpectPointerBack();
  }
  // After all four dialogs have closed, the toolbar buttons are usable again.
  EXPECT_TRUE(window->buttons["OnlineFilter"]->isEnabled());
  EXPECT_TRUE(window->buttons["RecordAndReplay"]->isEnabled());
}

TEST_F(TesterDialogs, RecorderMenusAndReadPointerFollowTheMode) {
  StartAlone();
  auto* d = Open<frmAnalyse>("mnuAufzeichnungUndWidergabe");
  ASSERT_NE(d, nullptr);
  // Until the first reply every menu is shown and the read-pointer group hidden.
  EXPECT_TRUE(d->menus["mnuWiedergabe"]->isVisible());
  EXPECT_TRUE(d->ButtonGeheNach->isHidden());
  EXPECT_FALSE(d->FrameStatistik->isEnabled());
  const QStringList names = {
      "mnuAufzeichnung",           "mnuAufzeichnungStoppen",        "mnuAufzeichnungStarten",
      "mnuAufzeichnungFortsetzen", "mnuAufzeichnungInitialisieren", "mnuWiedergabe",
      "mnuWiedergabeStoppen",      "mnuWiedergabeStarten",          "mnuWiedergabeFortsetzen"};
  struct Case {
    const char* reply;
    const char* menus;  // one letter per name above: 1 shown, 0 hidden
    // The four letters stand for ButtonGeheNach, LabelLeseZeiger, TextLeseZeiger and LabelPercent.
    const char* group;  // button, label, box, "%"
  } cases[] = {
      {"*Analyse*a=1*b=2*c=0*m=0*r=0*w=0\r\n", "101000000", "0000"},
      {"*Analyse*a=1*b=0*c=0*m=1*r=0*w=0\r\n", "110000000", "0000"},
      {"*Analyse*a=1*b=0*c=0*m=2*r=50*w=0\r\n", "100111011", "1111"},
      {"*Analyse*a=1*b=0*c=0*m=2*r=100*w=0\r\n", "100111010", "1111"},
      {"*Analyse*a=1*b=0*c=0*m=3*r=7*w=0\r\n", "000001100", "0111"},
      {"*Analyse*a=0*b=1*c=1*m=5*r=9*w=0\r\n", "000001100", "0111"},  // left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    m().ReceiveData(c.reply);
    QString menus, group;
    // Menu entries use their action's visibility, while the widgets use isHidden, which reports an
    // explicit hide whether or not the dialog is on screen.
    for (const QString& name : names) menus += d->menus[name]->isVisible() ? '1' : '0';
    for (QWidget* w : std::initializer_list<QWidget*>{d->ButtonGeheNach, d->LabelLeseZeiger,
                                                      d->TextLeseZeiger, d->LabelPercent}) {
      group += w->isHidden() ? '0' : '1';
    }
    EXPECT_EQ(menus, c.menus);
    EXPECT_EQ(group, c.group);
    // The box shows ReadPercent as a number, and the statistics frame mirrors the box.
    EXPECT_EQ(d->TextLeseZeiger->text(), QString::number(m().state.ReadPercent));
    EXPECT_EQ(d->FrameStatistik->TextReadPointer->text(), d->TextLeseZeiger->text());
  }
  EXPECT_FALSE(d->CheckL1->isChecked());  // the mode-5 reply's flags are shown
  EXPECT_TRUE(d->CheckL2->isChecked() && d->CheckL3->isChecked());

  // While playing back, two digits and "%" in front of a line are the
  // position; one or three digits are not.
  m().ReceiveData("*Analyse*a=0*b=1*c=1*m=3*r=9*w=0\r\n");
  // "42%" sets 42; "5%" and "100%" leave 42 in place; "07%" shows 7, the number without its
  // leading zero.
  for (const auto& [line, shown] : std::initializer_list<std::pair<const char*, const char*>>{
           {"42% 12:00:01 N->T L1 INFO 2\r\n", "42"},
           {"5% 12:00:02 N->T L1 INFO 2\r\n", "42"},
           {"100% 12:00:03 N->T L1 INFO 2\r\n", "42"},
           {"07% 12:00:04 N->T L1 INFO 2\r\n", "7"}}) {
    m().ReceiveData(line);
    EXPECT_EQ(d->TextLeseZeiger->text(), shown) << line;
    EXPECT_EQ(d->FrameStatistik->TextReadPointer->text(), shown) << line;
  }

  // Tabs switch which half is usable.
  d->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(d->FrameStatistik->isEnabled());
  EXPECT_FALSE(d->FrameAufzeichnung->isEnabled() || d->ButtonAkzeptieren->isEnabled() ||
               d->ButtonGeheNach->isEnabled() || d->TextLeseZeiger->isEnabled());
  d->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(d->FrameStatistik->isEnabled());
  EXPECT_TRUE(d->FrameAufzeichnung->isEnabled() && d->TextLeseZeiger->isEnabled());

  // A position that is no percentage is named and nothing goes out.
  for (const char* text : {"101", "abc", ""}) {
    // Each bad text gives one message, three in all: over 100, not a number, empty.
    d->TextLeseZeiger->setText(text);
    d->ButtonGeheNach->click();
  }
  EXPECT_EQ(boxes, QStringList(3, "Erwartet wird eine Zahl zwischen 0 und 100."));
  Close();

  // A reply while the dialog is closed updates the record only.
  m().ReceiveData("*Analyse*a=1*b=1*c=1*m=1*r=3*w=4\r\n");
  EXPECT_EQ(m().state.AnalyseMode, 1);
}

TEST_F(TesterDialogs, CallRecordTabsQuestionAndRefusedCurrency) {
  StartAlone();
  auto* d = Open<frmEinzelVerbindungen>("mnuEinzelverbindungen");
  ASSERT_NE(d, nullptr);
  // This reply checks box 0 and option 1 and fills the currency and price; the third flag, 3,
  // leaves its box unchecked and is stored as 0.
  m().ReceiveData("*Connection*a=1*b=0*c=3*d=1*e=2*w=EUR*p=9\r\n");
  EXPECT_TRUE(d->CheckErfassung[0]->isChecked());
  EXPECT_FALSE(d->CheckErfassung[2]->isChecked());
  EXPECT_EQ(m().state.EvErfassung[2], 0);
  EXPECT_TRUE(d->OptionOutMod[1]->isChecked());
  EXPECT_EQ(d->TextCurrency->text(), "EUR");
  EXPECT_EQ(d->TextPreisProEinheit->text(), "9");

  // On the statistics tab the input controls and accept are disabled; going back re-enables them.
  d->SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(d->FrameEinzelVerbindungen->isEnabled() || d->FrameOutMod->isEnabled() ||
               d->TextCurrency->isEnabled() || d->mnuAccept->isEnabled());
  EXPECT_TRUE(d->FrameStatistik->isEnabled());
  d->SSTab1->setCurrentIndex(0);
  EXPECT_TRUE(d->mnuAccept->isEnabled() && d->TextPreisProEinheit->isEnabled());
  EXPECT_FALSE(d->FrameStatistik->isEnabled());

  // "€" is no Latin-1: refused and named, nothing of the accept starts.
  d->TextCurrency->setText("€");
  d->mnuAccept->trigger();
  EXPECT_EQ(boxes, QStringList{m().Translate("BefehlUngueltig")});
  EXPECT_FALSE(d->TimerWrite.isActive());
  EXPECT_FALSE(d->HoldsBusy());

  // The delete question is answered no, so its text is the last message and nothing is deleted.
  answerYes = false;
  d->menus["mnuAlleEvLoeschen"]->trigger();
  EXPECT_EQ(boxes.last(), "Wollen Sie wirklich alle Einzelverbindungen löschen?");
  Close();
}

TEST_F(TesterDialogs, CaptionsInBothLanguagesAfterASwitch) {
  StartAlone();
  // The switch comes before any dialog exists, so each dialog is built with English captions;
  // after the switch back, a new dialog is German.
  window->menus["mnuEnglish"]->trigger();
  auto* analyse = Open<frmAnalyse>("mnuAufzeichnungUndWidergabe");
  EXPECT_EQ(analyse->windowTitle(), "Recording and playback of protocol data");
  EXPECT_EQ(analyse->SSTab1->tabText(1), "Statistics");
  EXPECT_EQ(analyse->menus["mnuWiedergabeStarten"]->text(), "S&tart playback");
  EXPECT_EQ(analyse->FrameStatistik->LabelBank[3]->text(), "Bank3 :");
  Close();
  auto* filter = Open<frmOnlineFilter>("mnuOnlineFilter");
  EXPECT_EQ(filter->CheckSuppressProzent->text(), "Suppress percentage output");
  Close();
  auto* memory = Open<frmProtConnMod>("mnuAdditionalMemory");
  EXPECT_EQ(memory->OptionEinzelverbindung->text(), "Call records");
  Close();
  window->menus["mnuGerman"]->trigger();
  auto* records = Open<frmEinzelVerbindungen>("mnuEinzelverbindungen");
  EXPECT_EQ(records->windowTitle(), "Einzelverbindungen");
  EXPECT_EQ(records->SSTab1->tabText(0), "&Erfassung");
  EXPECT_EQ(records->CheckErfassung[3]->text(), "Gehend beantwortet");
  Close();
}

TEST_F(TesterDialogs, MonitorOutputAgainstTheTester) {
  kitosim::SimulatorOptions options;
  // The simulator starts with monitor levels 1, 2 and 3 and the facility flag set, so the dialog
  // must show exactly these.
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 2;
  options.tester.monitor.l3 = 3;
  options.tester.monitor.facility = 1;
  StartWithTester(options);
  auto* d = Open<frmOnlineFilter>("mnuOnlineFilter");
  // Opening the dialog sends a second "gom?"; the last option to fill shows that its reply has
  // been applied.
  ASSERT_TRUE(WaitUntil([&] { return d->OptionL3MitUndOhneInterpreter->isChecked(); }));
  EXPECT_EQ(Count("PC> gom?"), 2);
  EXPECT_TRUE(d->OptionL1Aktiv->isChecked());
  EXPECT_TRUE(d->OptionL2MitInterpreter->isChecked());
  EXPECT_TRUE(d->CheckFac->isChecked());
  EXPECT_FALSE(d->CheckTei->isChecked());

  d->OptionL2OhneInterpreter->setChecked(true);
  d->CheckTei->setChecked(true);
  d->CheckFac->setChecked(false);
  d->CheckL3Vertikal->setChecked(true);
  const qsizetype from = log.size();
  d->mnuAccept->trigger();
  // The vertical L3 choice is set in the state as soon as accept runs, before any reply.
  EXPECT_EQ(m().state.DekodeL3Vertikal, 1);
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gom?") == 3; }));
  // Accept sends one command per field, a to j, then "gow" and a new query; L2 without interpreter
  // gives gomb1 and the unchanged L3 gives gomc3.
  EXPECT_EQ(SentSince(from), (QStringList{"goma1", "gomb1", "gomc3", "gomd0", "gome1", "gomf0",
                                          "gomg0", "gomh0", "gomi0", "gomj0", "gow", "gom?"}));
  // The tester's answer to the last query shows what it took over.
  ASSERT_TRUE(WaitUntil([&] { return m().state.MonTei == 1 && m().state.MonFac == 0; }));
  EXPECT_TRUE(d->CheckTei->isChecked());
  EXPECT_FALSE(d->HoldsBusy());
  Close();
  ExpectPointerBack();
}

TEST_F(TesterDialogs, RecordingAndPlaybackAgainstTheTester) {
  StartWithTester();
  auto* d = Open<frmAnalyse>("mnuAufzeichnungUndWidergabe");
  // The tester's first reply hides mnuWiedergabe, which shows the reply has been applied.
  ASSERT_TRUE(WaitUntil([&] { return !d->menus["mnuWiedergabe"]->isVisible(); }));
  EXPECT_EQ(Count("PC> goa?"), 1);
  EXPECT_TRUE(d->menus["mnuAufzeichnungStarten"]->isVisible());  // the tester idles

  qsizetype from = log.size();
  d->CheckL1->setChecked(false);
  d->CheckL2->setChecked(false);
  d->CheckL3->setChecked(true);
  d->ButtonAkzeptieren->click();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> goa?") == 2; }));
  // Accept sends the three recorder flags, then "gow" and a new query.
  EXPECT_EQ(SentSince(from), (QStringList{"goaa0", "goab0", "goac1", "gow", "goa?"}));

  // The recorder's menus; the tester answers each with its state.
  from = log.size();
  d->menus["mnuAufzeichnungStarten"]->trigger();
  ASSERT_TRUE(WaitUntil([&] { return d->menus["mnuAufzeichnungStoppen"]->isVisible(); }));
  d->menus["mnuAufzeichnungStoppen"]->trigger();
  // Stopping the recording shows the position group, so the position can be sent next.
  ASSERT_TRUE(WaitUntil([&] { return !d->ButtonGeheNach->isHidden(); }));
  // "50.4" goes out as goas50, without its fraction.
  d->TextLeseZeiger->setText("50.4");
  d->ButtonGeheNach->click();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> goas50") == 1; }));
  for (const char* menu :
       {"mnuWiedergabeStarten", "mnuWiedergabeStoppen", "mnuWiedergabeFortsetzen",
        "mnuAufzeichnungFortsetzen", "mnuAufzeichnungInitialisieren"}) {
    d->menus[menu]->trigger();
  }
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> goan") == 1; }));
  // One command per step, in trigger order: record start goak, stop goam, position goas50,
  // playback start goao, stop goap, continue goaq, record continue goal, initialise goan.
  EXPECT_EQ(SentSince(from),
            (QStringList{"goak", "goam", "goas50", "goao", "goap", "goaq", "goal", "goan"}));
  EXPECT_TRUE(boxes.isEmpty());

  // The statistics poll.
  d->SSTab1->setCurrentIndex(1);
  from = log.size();
  d->FrameStatistik->CheckSpeicherKonrolle->setChecked(true);
  // The statistics poll alternates gota0 and gotb0; other commands can come in between, so only
  // those are filtered.
  ASSERT_TRUE(WaitUntil([&] { return SentSince(from).count("gota0") >= 3; }));
  // (A "Statistik" reply may ask for the parameter line in between.)
  EXPECT_EQ(SentSince(from).filter(QRegularExpression("^got[ab]")).mid(0, 3),
            (QStringList{"gota0", "gotb0", "gota0"}));
  // Waits for a nonzero total size, which shows that a statistics reply reached the frame.
  ASSERT_TRUE(WaitUntil([&] {
    return d->FrameStatistik->TextTS->text() != "" && d->FrameStatistik->TextTS->text() != "0";
  }));
  EXPECT_EQ(d->FrameStatistik->TextTS->text(), QString::number(m().state.TotalSize));
  d->FrameStatistik->CheckSpeicherKonrolle->setChecked(false);
  // Unchecking stops the statistics timer at once.
  EXPECT_FALSE(d->FrameStatistik->TimerStatistik.isActive());
  Close();
  ExpectPointerBack();
}

TEST_F(TesterDialogs, PlaybackMovesThePositionBoxes) {
  kitosim::SimulatorOptions options;
  options.tester.playTrace = true;
  // The simulator plays recorded calls from the corpus, so lines keep arriving while it records.
  options.tester.corpus = kitosim::ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.unitInterval = 5;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l3 = 2;
  StartWithTester(options);
  auto* d = Open<frmAnalyse>("mnuAufzeichnungUndWidergabe");
  ASSERT_TRUE(WaitUntil([&] { return d->menus["mnuAufzeichnungStarten"]->isVisible(); }));
  d->CheckL1->setChecked(true);
  d->CheckL3->setChecked(true);
  d->ButtonAkzeptieren->click();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gow") == 1; }));
  d->menus["mnuAufzeichnungStarten"]->trigger();
  const qint32 lines = m().LineCounter;
  // More than 30 new lines give playback something to move through.
  ASSERT_TRUE(WaitUntil([&] { return m().LineCounter > lines + 30; }));
  d->menus["mnuAufzeichnungStoppen"]->trigger();
  ASSERT_TRUE(WaitUntil([&] { return d->menus["mnuWiedergabeStarten"]->isVisible(); }));
  d->menus["mnuWiedergabeStarten"]->trigger();
  // Mode 3 is playback.
  ASSERT_TRUE(WaitUntil([&] { return m().state.AnalyseMode == 3; }));
  ASSERT_TRUE(WaitUntil([&] { return d->TextLeseZeiger->text().toInt() > 0; }));
  EXPECT_EQ(d->FrameStatistik->TextReadPointer->text(), d->TextLeseZeiger->text());
  // The monitor holds a line with the shown position as "NN% ", the same prefix the dialog reads.
  EXPECT_TRUE(Monitor().contains(QString("%1% ").arg(d->TextLeseZeiger->text())));
  Close();
  ExpectPointerBack();
}

TEST_F(TesterDialogs, CallRecordsAgainstTheTester) {
  StartWithTester();
  auto* d = Open<frmEinzelVerbindungen>("mnuEinzelverbindungen");
  // The dialog is filled from the tester's reply; this simulator answers DM and 12.
  ASSERT_TRUE(WaitUntil([&] { return !d->TextCurrency->text().isEmpty(); }));
  EXPECT_EQ(d->TextCurrency->text(), "DM");
  EXPECT_EQ(d->TextPreisProEinheit->text(), "12");

  qsizetype from = log.size();
  for (QCheckBox* box : d->CheckErfassung) box->setChecked(true);
  d->OptionOutMod[0]->setChecked(true);
  // The spaces are trimmed before sending, giving govfEUR.
  d->TextCurrency->setText(" EUR ");
  d->TextPreisProEinheit->setText("9");
  d->mnuAccept->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gov?") == 2; }));
  // The four boxes give gova1 to govd1, output option 0 gives gove0 and the price gives govg9,
  // followed by "gow" and a query.
  EXPECT_EQ(SentSince(from), (QStringList{"gova1", "govb1", "govc1", "govd1", "gove0", "govfEUR",
                                          "govg9", "gow", "gov?"}));
  ASSERT_TRUE(WaitUntil([&] { return d->TextCurrency->text() == "EUR"; }));

  from = log.size();
  // The question is answered yes, so deleting sends govh before output sends govi.
  answerYes = true;
  d->menus["mnuAlleEvLoeschen"]->trigger();
  d->menus["mnuAlleEvAusgeben"]->trigger();
  d->SSTab1->setCurrentIndex(1);
  d->FrameStatistik->CheckSpeicherKonrolle->setChecked(true);
  // In this dialog the statistics poll asks with 1 instead of 0.
  ASSERT_TRUE(WaitUntil([&] { return SentSince(from).count("gota1") >= 3; }));
  EXPECT_EQ(SentSince(from).filter(QRegularExpression("^(gov|got[ab])")).mid(0, 5),
            (QStringList{"govh", "gota1", "govi", "gota1", "gotb1"}));
  Close();
  ExpectPointerBack();
}

TEST_F(TesterDialogs, MemoryUseAgainstTheTester) {
  StartWithTester();
  // A faster setting is stored first, to show that it is overwritten.
  Store("Properties", "Settings", "19200,n,8,1");  // as a port dialog would have left it
  auto* d = Open<frmProtConnMod>("mnuAdditionalMemory");
  // The simulator starts in call-record use.
  ASSERT_TRUE(WaitUntil([&] { return d->OptionEinzelverbindung->isChecked(); }));
  EXPECT_EQ(Count("PC> gox?"), 1);
  d->OptionProtokoll->setChecked(true);
  d->mnuAccept->trigger();
  // Switching to protocol use sends gox0.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gox0") == 1; }));
  // Afterwards the link runs at 9600, and that setting is stored, shown in the panel, and the port
  // stays open.
  EXPECT_EQ(window->link().Settings(), "9600,n,8,1");
  EXPECT_EQ(Stored("Properties", "Settings"), "9600,n,8,1");
  EXPECT_EQ(window->panels["Settings"]->text(), "Serielle Schnittstelle: 9600,n,8,1 COM1");
  EXPECT_TRUE(window->link().IsOpen());
  Close();
}

}  // namespace
}  // namespace mirant
