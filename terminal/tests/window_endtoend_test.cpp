// The terminal against the tester simulator on a pseudo-terminal, in one
// process: the window's serial link opens the slave like a serial port.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <iostream>
#include <map>

#include "simulated_tester.h"
#include "trace_lines.h"
#include "windows/frm_offline_filter.h"
#include "windows/frm_port.h"
#include "windows/frm_statistik.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// Fixture for end-to-end tests: the window's serial link talks to the tester simulator through a
// pseudo-terminal in this process.
class EndToEnd : public SimulatedTesterTest {
 protected:
  // Line numbers are turned on and vertical decoding off for every test. The last test switches
  // vertical decoding on itself and resets it afterwards.
  void SetUp() override {
    SimulatedTesterTest::SetUp();
    Store("Properties", "LineNumbers", "1");
    for (const char* key : {"DekodeL2Vertikal", "DekodeL3Vertikal", "DekodeRohVertikal"}) {
      Store("Properties", key, "0");
    }
  }
  // On failure, the first 2000 characters of the monitor are printed to help find the cause.
  void TearDown() override {
    if (HasFailure() && window) {
      std::cerr << "  monitor: " << Monitor().left(2000).toStdString() << "\n";
    }
    SimulatedTesterTest::TearDown();
  }

  // Shortens the simulated modem's delays, starts the simulator and then builds the window, which
  // stays unconnected until a test calls OnActivate.
  void Start(kitosim::SimulatorOptions options) {
    options.modemTiming.connectDelay = 50;
    options.modemTiming.promptDelay = 20;
    options.modemTiming.escapeGuard = 30;
    StartSimulator(options);
    TerminalOptions terminal;
    terminal.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    terminal.timings = Timings{300, 300, 1000, 200};
    // The simulator reads in this thread: let it take what was sent before
    // the port closes, as a cable would carry it at once.
    terminal.beforePortClose = [] {
      auto* dispatcher = QAbstractEventDispatcher::instance();
      for (int round = 0, idle = 0; round < 200 && idle < 3; ++round) {
        idle = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idle + 1;
      }
    };
    window = std::make_unique<frmTerminal>(terminal);
  }

  QString Monitor() { return window->monitorDocument().Text(); }
};

// Opening asks the version ("gotg") before the monitor modes ("gom?"). The panel then shows the
// version, which replaces the "old" value in the state.
TEST_F(EndToEnd, OpeningAsksTheTesterAndShowsItsParameterLine) {
  Start({});
  m().state.FWVer = "old";
  window->OnActivate();
  ASSERT_TRUE(
      WaitUntil([&] { return window->panels["KitoParameter"]->text() == "Kito-S0 Ver:2.1j"; }));
  EXPECT_EQ(m().state.FWVer, "2.1j");
  EXPECT_LT(log.indexOf("PC> gotg"), log.indexOf("PC> gom?"));
  EXPECT_GE(log.indexOf("PC> gotg"), 0);
  ASSERT_TRUE(WaitUntil([&] { return m().state.MonL1 == 0 && m().state.bReplyReceived; }));
  EXPECT_TRUE(boxes.isEmpty());
}

// With a silent tester, the check timer is running just after activation. When it stops, the panel
// reports that no tester is present.
TEST_F(EndToEnd, SilentTesterShownWhenTheCheckTimerFires) {
  Start({});
  simulator->SetSilent(true);
  window->OnActivate();
  EXPECT_TRUE(m().TimerCheckKito.isActive());
  ASSERT_TRUE(WaitUntil([&] { return !m().TimerCheckKito.isActive(); }));
  EXPECT_EQ(window->panels["KitoParameter"]->text(), "Kein Kito-S0 an der seriellen Schnittstelle");
}

TEST_F(EndToEnd, TraceLinesAppearColouredAndNumbered) {
  kitosim::SimulatorOptions options;
  options.tester.playTrace = true;
  options.tester.corpus = kitosim::ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.unitInterval = 10;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 1;
  options.tester.monitor.l3 = 2;
  Start(options);
  window->OnActivate();
  // Flush makes the document hold every received line before it is read.
  ASSERT_TRUE(WaitUntil([&] { return m().LineCounter >= 12; }));
  const QTextDocument* document = window->rtfTerm->document();
  window->monitorDocument().Flush();
  EXPECT_TRUE(document->firstBlock().text().startsWith("0000001 "));
  int checked = 0;
  // Only trace lines (those with "->") are checked. The layers are tested in the order L3, L2, L1,
  // so the first match picks the colour, and a '!' marks an irregular L3 line.
  for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (!text.contains("->")) continue;
    EXPECT_TRUE(text.endsWith(';')) << text.toStdString();
    const QTextBlock::iterator fragment = block.begin();
    ASSERT_FALSE(fragment.atEnd());
    const QColor colour = fragment.fragment().charFormat().foreground().color();
    Colour expected = m().state.RestColor;
    if (text.contains("L3")) {
      expected = text.contains('!') ? m().state.L3IrregColor : m().state.L3TextColor;
    } else if (text.contains("L2")) {
      expected = m().state.L2HexColor;
    } else if (text.contains("L1")) {
      expected = m().state.L1Color;
    }
    EXPECT_EQ(colour, ToQColor(expected)) << text.toStdString();
    // The first seven characters are the line number and must be positive.
    EXPECT_TRUE(text.left(7).toInt() > 0) << text.toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 12);
}

TEST_F(EndToEnd, OfflineFilterRunsOverTheMonitorWhileLiveLinesArrive) {
  kitosim::SimulatorOptions options;
  options.tester.playTrace = true;
  options.tester.corpus = kitosim::ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.unitInterval = 10;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 1;
  options.tester.monitor.l3 = 2;
  Start(options);
  window->OnActivate();
  ASSERT_TRUE(WaitUntil([&] { return m().LineCounter >= 12; }));
  window->monitorDocument().Flush();
  // A long copy, so the run lets the receive events in many times.
  const QString copy = Monitor().repeated(200);
  // Lines numbered above copied can only have arrived after the copy was taken.
  const qint32 copied = m().LineCounter;
  frmOfflineFilter filter(m(), *window, window->dictionary(), copy, window.get());
  filter.mnuCalculFromMonitor->trigger();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
  EXPECT_TRUE(filter.mnuAccept->isVisible());
  // The copy's units kept their numbers; live lines get new ones.
  auto liveLineShown = [&] {
    window->monitorDocument().Flush();
    static const QRegularExpression number("^(\\d{7}) ", QRegularExpression::MultilineOption);
    for (auto it = number.globalMatch(Monitor()); it.hasNext();) {
      if (it.next().captured(1).toInt() > copied) return true;
    }
    return false;
  };
  ASSERT_TRUE(WaitUntil(liveLineShown));
  EXPECT_GE(Monitor().count("0000001 "), 100);
}

// One call of known content as the tester shows it with layer 1 on, layers 2
// and 3 in hex and text and the TEI: each unit's direction, form and what
// it counts ("list:key").
struct KnownUnit {
  // The arrow text the monitor line must contain, such as "TE->NT".
  const char* direction;
  const char* form;  // "L1", "L2 hex", "L2 text", "L3 hex", "L3 text"
  QStringList counts;
};

// Six trace lines for one call, parsed into a corpus by ParseCorpus.
const char* const kKnownCall =
    "TE->NT L- 00 81 7F\n"
    "NT->TE L- 00 81 73\n"
    "TE->NT L- 00 81 00 00  08 01 01 05  04 03 80 90 A3\n"
    "NT->TE L- 02 81 00 02  08 01 81 02  18 01 89\n"
    "TE->NT L- 00 81 02 02  08 01 01 45  08 02 80 90\n"
    "NT->TE L- 02 81 01 04\n";

// Builds the monitor units the call gives, in order: three L1 units, an L2 hex and text pair for
// each of the six frames, an L3 hex and text pair for each of the three frames with layer-3
// counts, then two L1 units, so 3 + 12 + 6 + 2 = 23 units.
std::vector<KnownUnit> KnownUnits() {
  std::vector<KnownUnit> units = {
      {"TE->NT", "L1", {"L1:ActivationRequest"}},
      {"NT->TE", "L1", {"L1:Synchronized"}},
      {"NT->TE", "L1", {"L1:Activated"}},
  };
  auto frame = [&units](const char* direction, const char* type, const QStringList& layer3) {
    units.push_back({direction, "L2 hex", {QString("L2:") + type}});
    units.push_back({direction, "L2 text", {QString("L2:") + type}});
    if (layer3.isEmpty()) return;
    units.push_back({direction, "L3 hex", layer3});
    units.push_back({direction, "L3 text", layer3});
  };
  frame("TE->NT", "SABME", {});
  frame("NT->TE", "UA", {});
  frame("TE->NT", "I", {"Msg:Setup", "Ie:BearerCapability"});
  frame("NT->TE", "I", {"Msg:CallProceeding", "Ie:ChannelIdentification"});
  frame("TE->NT", "I", {"Msg:Disconnect", "Ie:Cause", "Cause:Normal call clearing"});
  frame("NT->TE", "RR", {});
  units.push_back({"NT->TE", "L1", {"L1:PendingDeactivation"}});
  units.push_back({"NT->TE", "L1", {"L1:Deactivated"}});
  return units;
}

// The direction must match first. L1 is matched by " L1 ". Any other form must agree with the line
// on "hex:" and then contain " L2 " or " L3 ".
bool UnitHasForm(const QString& unit, const KnownUnit& known) {
  const QString form = known.form;
  if (!unit.contains(known.direction)) return false;
  if (form == "L1") return unit.contains(" L1 ");
  const bool hex = unit.contains("hex:");
  if (form.endsWith("hex") != hex) return false;
  return unit.contains(form.left(2) == "L2" ? " L2 " : " L3 ");
}

TEST_F(EndToEnd, StatisticsOfThePlayedTraceGiveItsCountsPerDirection) {
  kitosim::SimulatorOptions options;
  options.tester.playTrace = true;
  options.tester.corpus = kitosim::ParseCorpus(kKnownCall, "known");
  ASSERT_TRUE(options.tester.corpus.error.empty());
  options.tester.unitInterval = 5;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 3;
  options.tester.monitor.l3 = 3;
  options.tester.monitor.tei = 1;
  Start(options);
  window->OnActivate();
  const std::vector<KnownUnit> call = KnownUnits();
  const int n = static_cast<int>(call.size());
  // With n = 23, this waits for 51 lines, so more than two full cycles of the call have arrived.
  ASSERT_TRUE(WaitUntil([&] { return m().LineCounter >= 2 * n + 5; }));
  // Nothing more arrives: both runs see the same monitor.
  m().ClosePort();
  window->monitorDocument().Flush();

  // The trace units the monitor holds, placed in the call's cycle.
  QStringList shown;
  // Trace units are the lines with "->" and ';', cut at the ';'.
  for (const QString& line : Monitor().split('\n')) {
    if (line.contains("->") && line.contains(';')) shown << line.left(line.indexOf(';'));
  }
  ASSERT_GE(shown.size(), n);
  // The monitor may begin partway through the cycle, so each start in the cycle is tried until the
  // first n shown units all match. If the first shown unit is the SABME L2 hex, the offset is 3.
  int offset = -1;
  for (int start = 0; start < n && offset < 0; ++start) {
    bool fits = true;
    for (int i = 0; i < n && fits; ++i) fits = UnitHasForm(shown[i], call[(start + i) % n]);
    if (fits) offset = start;
  }
  ASSERT_GE(offset, 0) << shown.mid(0, n).join(" | ").toStdString();

  frmStatistik statistik(*window, window.get());
  for (bool hex : {true, false}) {
    SCOPED_TRACE(hex ? "hex mode" : "text mode");
    // What the units up to the end of the copy count in this mode.
    std::map<QString, std::pair<int, int>> expected;
    // L1 units count in both modes, while L2 and L3 units count only in the mode matching their
    // form. first holds TE->NT and second holds NT->TE.
    for (int i = 0; i < shown.size(); ++i) {
      const KnownUnit& known = call[(offset + i) % n];
      const QString form = known.form;
      if (form != "L1" && form.endsWith("hex") != hex) continue;
      for (const QString& key : known.counts) {
        auto& counts = expected[key];
        (QString(known.direction) == "TE->NT" ? counts.first : counts.second) += 1;
      }
    }
    m().state.StatistikHex = hex ? 1 : 0;
    statistik.mnuStatistikMonitor->trigger();
    std::map<QString, std::pair<int, int>> counted;
    const char* names[] = {"Msg:", "Ie:", "Cause:", "L2:", "L1:"};
    // names is indexed by list number, so its order must follow StatisticsRun's lists. L2 rows
    // take their key from subItems[0], with counts one column on. L1 counts are in columns 0 and
    // 1, the other lists' counts in columns 1 and 2.
    for (int list = 0; list < StatisticsRun::ListCount; ++list) {
      const auto which = static_cast<StatisticsRun::List>(list);
      const int first = which == StatisticsRun::L1 ? 1 : 2;
      for (const auto& row : statistik.ShownRows(which)) {
        const QString key = names[list] + (which == StatisticsRun::L2 ? row.subItems[0] : row.text);
        counted[key] = {row.subItems[first - 1].toInt(), row.subItems[first].toInt()};
      }
    }
    EXPECT_EQ(counted, expected);
    ASSERT_EQ(statistik.tvTei->topLevelItemCount(), 1);
    EXPECT_EQ(statistik.tvTei->topLevelItem(0)->text(0), "H40, D064");
  }
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

// The stored number and dialling mode should produce one "atdp" dial, and the password should go
// out once, masked both in the log and on the monitor.
TEST_F(EndToEnd, DialAnswersThePromptOnceMaskedAndHangUpEndsTheCall) {
  Store("DataTransfer", "PCRemoteNumber", "0301234");
  Store("DataTransfer", "PCWV", "1");
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  window->OnActivate();
  m().Dial();
  ASSERT_TRUE(WaitUntil([&] { return simulator->modem()->Online(); }));
  EXPECT_EQ(Count("PC> atdp0301234"), 1);
  EXPECT_EQ(Count("PC> *****"), 1);
  EXPECT_TRUE(Monitor().contains("$password:*****\n"));
  EXPECT_FALSE(Monitor().contains("pelro"));
  // The tester behind the modem answers; no second password goes out.
  m().SendCommand("gotg");
  ASSERT_TRUE(
      WaitUntil([&] { return window->panels["KitoParameter"]->text() == "Kito-S0 Ver:2.1j"; }));
  EXPECT_EQ(Count("PC> *****"), 1);

  // Hanging up sends the escape "+++" and then "ath0", both echoed on the monitor, and the modem
  // then drops the carrier.
  m().HangUp();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> ath0") == 1; }));
  EXPECT_TRUE(Monitor().contains("Mirant->sio:+++\n"));
  EXPECT_TRUE(Monitor().contains("Mirant->sio:ath0\n"));
  ASSERT_TRUE(WaitUntil([&] { return !simulator->modem()->Connected(); }));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(EndToEnd, PortDialogSwitchesTheTesterToTheNewSpeed) {
  Start({});
  window->OnActivate();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gom?") == 1; }));
  frmPort dialog(m(), window->dictionary(), window.get());
  EXPECT_EQ(dialog.cboBaud->currentText(), "9600");
  // The new speed is expected to be 19200. The tester is switched with "godu1", the link reopens
  // at the new settings, and the question "gom?" is answered again at that speed.
  dialog.cboBaud->setCurrentIndex(1);
  dialog.Accept();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gom?") == 3; }));  // understood at 19200
  EXPECT_EQ(Count("PC> godu1"), 1);
  EXPECT_EQ(simulator->tester().Baud(), 19200);
  EXPECT_EQ(window->link().Settings(), "19200,n,8,1");
  EXPECT_TRUE(window->link().IsOpen());
  EXPECT_EQ(kito::SettingsStore("Mirant").Get("Properties", "Settings"), "19200,n,8,1");
  // The check timer asks the tester to store its settings.
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gow") == 1; }));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

// The port list has 16 entries. COM4 is mapped to a path that does not exist, so its entry has no
// check mark and gets a foreground colour. The mapping is cleared at the end so later tests do not
// see it.
TEST_F(EndToEnd, PortDialogNamesTheDeviceOfEachNumberAndMarksThoseThatExist) {
  Store("Ports", "COM4", "/nonexistent/ttyKito");
  Start({});
  frmPort dialog(m(), window->dictionary(), window.get());
  ASSERT_EQ(dialog.cboPort->count(), 16);
  EXPECT_EQ(dialog.cboPort->itemText(0), "Com1  –  " + host->SlaveName() + "  ✓");
  EXPECT_EQ(dialog.cboPort->itemText(3), "Com4  –  /nonexistent/ttyKito");
  EXPECT_TRUE(dialog.cboPort->itemData(3, Qt::ForegroundRole).isValid());
  EXPECT_TRUE(dialog.cboPort->itemText(15).startsWith("Com16  –  /dev/ttyS15"));
  EXPECT_EQ(dialog.cboPort->currentIndex(), 0);
  Store("Ports", "COM4", "");
}

// Accepting with no port selected leaves the link closed and names the failing step in the
// message.
TEST_F(EndToEnd, PortDialogWithoutPortLeavesThePortClosedAndNamesTheStep) {
  Start({});
  window->OnActivate();
  frmPort dialog(m(), window->dictionary(), window.get());
  dialog.cboPort->setCurrentIndex(-1);
  dialog.Accept();
  EXPECT_FALSE(window->link().IsOpen());
  ASSERT_FALSE(boxes.isEmpty());
  EXPECT_TRUE(boxes.first().contains("Portnummer setzen")) << boxes.first().toStdString();
  EXPECT_FALSE(window->menus["mnuPortAktiv"]->isChecked());
}

// What the simulator logged as sent ("Kito< " and the bytes with CR, LF and
// other controls escaped), back as bytes.
QByteArray Unescape(const QString& logged) {
  QByteArray out;
  const QByteArray in = logged.toLatin1();
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] != '\\' || i + 1 >= in.size()) {
      out += in[i];
    } else if (in[i + 1] == 'r') {
      out += '\r', ++i;
    } else if (in[i + 1] == 'n') {
      out += '\n', ++i;
    } else if (in[i + 1] == 'x' && i + 3 < in.size()) {
      out += static_cast<char>(in.mid(i + 2, 2).toInt(nullptr, 16));
      i += 3;
    } else {
      out += in[i];
    }
  }
  return out;
}

TEST_F(EndToEnd, PlayedTraceIsRecordedExactlyAndLoadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("kito.txt");
  // The hook returns the temporary path instead of showing a file dialog.
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) { return path; };
  kitosim::SimulatorOptions options;
  options.tester.playTrace = true;
  options.tester.corpus = kitosim::ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.unitInterval = 5;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 3;
  options.tester.monitor.l3 = 2;
  options.tester.monitor.timestamp = 1;
  Start(options);
  // Recording is switched on before activation and off after at least 40 lines, and units holds
  // the final line count.
  window->menus["mnuRecordingInFile"]->trigger();
  window->OnActivate();
  ASSERT_TRUE(WaitUntil([&] { return m().LineCounter >= 40; }));
  window->menus["mnuRecordingInFile"]->trigger();
  const int units = m().LineCounter;
  frmTerminal::fileDialogHook = nullptr;

  // Every unit the tester sent after the port opened is a numbered trace
  // line here: the file holds the first `units` of them, terminated.
  QByteArray expected;
  int taken = 0;
  // Rebuilds the file's expected contents from the simulator log: unescape each sent unit, keep
  // those with "->", drop its last two bytes and a trailing space, and append ";\r\n", stopping
  // after units of them.
  for (const QString& line : log) {
    if (!line.startsWith("Kito< ") || taken == units) continue;
    const QByteArray unit = Unescape(line.mid(6));
    if (!unit.contains("->")) continue;
    QByteArray terminated = unit.chopped(2);
    if (terminated.endsWith(' ')) terminated.chop(1);
    expected += terminated + ";\r\n";
    ++taken;
  }
  ASSERT_EQ(taken, units);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray recorded = file.readAll();
  EXPECT_EQ(recorded, expected);

  // Loaded back: the same text, and the port closed first.
  ASSERT_TRUE(window->link().IsOpen());
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) { return path; };
  window->menus["mnuLoadTrace"]->trigger();
  frmTerminal::fileDialogHook = nullptr;
  EXPECT_FALSE(window->link().IsOpen());
  EXPECT_FALSE(window->menus["mnuPortAktiv"]->isChecked());
  QByteArray shown = Monitor().toLatin1();
  shown.replace("\n", "\r\n");
  EXPECT_EQ(shown, recorded);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

// The colours of the monitor's runs, in order, one entry per change.
std::vector<Colour> RunColours(const QTextDocument* document) {
  std::vector<Colour> colours;
  for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const Colour colour = FromQColor(it.fragment().charFormat().foreground().color());
      if (colours.empty() || colours.back() != colour) colours.push_back(colour);
    }
  }
  return colours;
}

// Runs the trace once with text and hex lines and once with raw frames. Each pass builds a fresh
// window and pseudo-terminal.
TEST_F(EndToEnd, PlayedTraceExpandsInItsColoursAndIsRecordedAsShown) {
  struct Case {
    const char* what;
    int l2, l3, raw;
  } cases[] = {
      {"text and hex lines", 3, 3, 0},
      {"raw frames", 2, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath("kito.txt");
    frmTerminal::fileDialogHook = [&](const QString&, const QString&) { return path; };
    for (const char* key : {"DekodeL2Vertikal", "DekodeL3Vertikal", "DekodeRohVertikal"}) {
      Store("Properties", key, "1");
    }
    kitosim::SimulatorOptions options;
    options.tester.playTrace = true;
    options.tester.corpus = kitosim::ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
    options.tester.unitInterval = 5;
    options.tester.monitor.l1 = 1;
    options.tester.monitor.l2 = c.l2;
    options.tester.monitor.l3 = c.l3;
    options.tester.monitor.raw = c.raw;
    options.tester.monitor.tei = 1;
    Start(options);
    window->menus["mnuDekodeVertikal"]->trigger();
    window->menus["mnuRecordingInFile"]->trigger();
    window->OnActivate();
    // The tester's "Monitor" reply sets the modes the raw frames follow.
    ASSERT_TRUE(WaitUntil([&] { return m().state.MonL2 == c.l2; }));
    ASSERT_TRUE(WaitUntil([&] { return m().LineCounter >= 30; }));
    window->menus["mnuRecordingInFile"]->trigger();
    frmTerminal::fileDialogHook = nullptr;
    window->monitorDocument().Flush();

    const TerminalState& s = m().state;
    const std::vector<Colour> colours = RunColours(window->rtfTerm->document());
    auto seen = [&](Colour colour) {
      return std::find(colours.begin(), colours.end(), colour) != colours.end();
    };
    // Each vertical, bit and text colour must appear. The raw hex colour must appear only in the
    // raw case.
    for (const Colour colour : {s.L2VertikalColor, s.L2BitColor, s.L3VertikalColor, s.L3BitColor,
                                s.L2TextColor, s.L3TextColor}) {
      EXPECT_TRUE(seen(colour)) << colour;
    }
    EXPECT_EQ(seen(s.RowHexColor), c.raw == 1);
    EXPECT_FALSE(window->TextExtendet->toPlainText().isEmpty());

    // The recording holds the monitor's pieces in the same order, without
    // line numbers. Recording went off after the last whole unit it saw.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString recorded = QString::fromLatin1(file.readAll());
    QString shown = Monitor();
    // Line numbers are removed and line ends turned into CR LF. The monitor must then begin with
    // the recording, which may stop before later lines.
    shown.remove(QRegularExpression("(?m)^\\d{7} "));
    shown.replace("\n", "\r\n");
    ASSERT_GT(recorded.size(), 1000);
    EXPECT_TRUE(shown.startsWith(recorded)) << recorded.left(3000).toStdString();
    EXPECT_TRUE(recorded.contains(";\r\nLayer 3: Q.931 "));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The window, the host and the far end are released, so the next pass's Start opens new ones.
    window.reset();
    host.reset();
    ::close(farEnd);
    farEnd = -1;
  }
  // Puts back the "0" values that SetUp stores, for the tests that follow in this process.
  for (const char* key : {"DekodeL2Vertikal", "DekodeL3Vertikal", "DekodeRohVertikal"}) {
    Store("Properties", key, "0");
  }
}

}  // namespace
}  // namespace mirant
