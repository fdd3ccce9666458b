/*
 * Checks the tester dialogs' logic without any widgets. Tester replies stored in TerminalState are
 * normalised into the values a dialog shows, and accepted values become command strings in a fixed
 * order. A CommandSequence sends those steps on the Rig's port with pauses between them. Further
 * tests cover the analysis dialog's menus per mode and its position parser, the memory statistics
 * per bank, and the call-record and memory-use dialogs.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "tester_dialogs.h"

namespace mirant::testing {
namespace {

// Drops the empty steps, leaving only what reaches the port. With the defaults, the layer-2 and
// layer-3 commands are among those dropped.
QStringList Sent(const QStringList& steps) {
  QStringList sent;
  for (const QString& s : steps)
    if (!s.isEmpty()) sent << s;
  return sent;
}

// A reply value out of range is handled one of two ways. For checkboxes and PC settings it is
// shown unchecked and written back as 0. For layer choices the view shows -1 while the record
// keeps the tester's value.
TEST(MonitorDialog, ReplyValuesOutOfRangeAreNormalised) {
  struct Case {
    const char* what;
    std::function<void(TerminalState&)> reply;
    std::function<void(const TerminalState&, const OnlineFilterValues&)> check;
  } cases[] = {
      {"facility 2 shown unchecked and stored 0", [](TerminalState& s) { s.MonFac = 2; },
       [](const TerminalState& s, const OnlineFilterValues& v) {
         EXPECT_FALSE(v.fac);
         EXPECT_EQ(s.MonFac, 0);
       }},
      {"layer 2 of 4 selects nothing",
       [](TerminalState& s) {
         s.MonL2 = 4;
         s.MonL3 = 2;
       },
       [](const TerminalState& s, const OnlineFilterValues& v) {
         EXPECT_EQ(v.l2, -1);
         EXPECT_EQ(v.l3, 2);
         EXPECT_EQ(s.MonL2, 4);  // the record keeps what the tester said
       }},
      {"PC settings of 5 and -1 count as 0",
       [](TerminalState& s) {
         s.DekodeL2Vertikal = 5;
         s.SuppressProcent = -1;
         s.DekodeRohVertikal = 1;
       },
       [](const TerminalState& s, const OnlineFilterValues& v) {
         EXPECT_FALSE(v.l2Vertikal);
         EXPECT_EQ(s.DekodeL2Vertikal, 0);
         EXPECT_EQ(s.SuppressProcent, 0);
         EXPECT_TRUE(v.rohVertikal);
       }},
      {"every value in range",
       [](TerminalState& s) {
         s.MonL1 = 1;
         s.MonL2 = 3;
         s.MonL3 = 0;
         s.MonZeitStempel = s.MonTei = s.MonCR = s.MonProcState = s.MonRawMode = s.MonProtDisc = 1;
       },
       [](const TerminalState&, const OnlineFilterValues& v) {
         EXPECT_EQ(v.l1, 1);
         EXPECT_EQ(v.l2, 3);
         EXPECT_EQ(v.l3, 0);
         EXPECT_TRUE(v.zeitStempel && v.tei && v.cr && v.procState && v.rawMode && v.protDisc);
         EXPECT_FALSE(v.fac);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;
    c.reply(s);
    // NormaliseMonitor takes the state and the values shown before; here those are the defaults.
    c.check(s, NormaliseMonitor(s, {}));
  }
  // A layer value out of range leaves the option shown before.
  TerminalState s;
  s.MonL1 = 7;
  OnlineFilterValues shown;
  shown.l1 = 1;
  // An out-of-range layer-1 value keeps the option shown before (1) instead of falling to -1.
  EXPECT_EQ(NormaliseMonitor(s, shown).l1, 1);
}

// Each setting becomes "gom", a fixed letter from a to j, and its value: a layer number, or 1 or 0
// for a checkbox. A layer of -1 sends nothing, as the first case shows with no "gomb" or "gomc".
TEST(MonitorDialog, AcceptSendsOneCommandPerSettingInOrder) {
  struct Case {
    const char* what;
    OnlineFilterValues values;
    QStringList sent;
  } cases[] = {
      {"nothing selected, nothing checked",
       {},
       {"goma0", "gomd0", "gome0", "gomf0", "gomg0", "gomh0", "gomi0", "gomj0"}},
      {"all on",
       [] {
         OnlineFilterValues v;
         v.l1 = 1;
         v.l2 = 3;
         v.l3 = 2;
         v.zeitStempel = v.tei = v.cr = v.fac = v.procState = v.rawMode = v.protDisc = true;
         return v;
       }(),
       {"goma1", "gomb3", "gomc2", "gomd1", "gome1", "gomf1", "gomg1", "gomh1", "gomi1", "gomj1"}},
      {"hex on layer 2 only",
       [] {
         OnlineFilterValues v;
         v.l1 = 0;
         v.l2 = 1;
         v.l3 = 0;
         v.tei = true;
         return v;
       }(),
       {"goma0", "gomb1", "gomc0", "gomd0", "gome1", "gomf0", "gomg0", "gomh0", "gomi0", "gomj0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList steps = OnlineFilterSteps(c.values);
    EXPECT_EQ(steps.size(), 16);  // thirteen paused steps, then three at once
    EXPECT_EQ(Sent(steps), c.sent);
  }
}

TEST(MonitorDialog, SequenceSendsWholeInOrderEvenWhenItsDialogIsGone) {
  for (const bool dialogStays : {true, false}) {
    SCOPED_TRACE(dialogStays ? "dialog open" : "dialog closed");
    Rig rig;
    rig.Open();
    auto* dialog = new QObject;
    bool done = false;
    OnlineFilterValues v;
    v.l1 = 1;
    v.l2 = 2;
    auto* sequence = CommandSequence::Start(rig.m, OnlineFilterSteps(v), kPausedOnlineFilterSteps,
                                            1, dialog, [&done] { done = true; });
    // Start sends the first step at once. The others go out only after the pauses, so the test has
    // to wait for them.
    EXPECT_EQ(rig.Sent(), "goma1\r\n");  // the rest waits for the pauses
    QPointer<CommandSequence> alive(sequence);
    // Deleting the dialog mid-way must not stop the sequence: the full command list still goes
    // out.
    if (!dialogStays) delete dialog;
    // The sequence deletes itself when it ends, which the QPointer turning null shows.
    ASSERT_TRUE(WaitFor([&] { return alive.isNull(); }));
    EXPECT_EQ(rig.Sent(),
              "goma1\r\ngomb2\r\ngomd0\r\ngome0\r\ngomf0\r\ngomg0\r\ngomh0\r\ngomi0\r\ngomj0\r\n");
    // The done callback runs only while its dialog still exists.
    EXPECT_EQ(done, dialogStays);
    if (dialogStays) delete dialog;
  }
}

TEST(MonitorDialog, PcSettingsAreTakenWithThePortClosed) {
  Rig rig;
  OnlineFilterValues v;
  v.l2Vertikal = v.rohVertikal = v.suppressProzent = true;
  // The vertical-decoding and suppress flags are PC-side settings. They are written into the state
  // as 1 or 0 even though the port is closed.
  TakeOnlineFilterPcSettings(rig.m.state, v);
  QPointer<CommandSequence> sequence =
      CommandSequence::Start(rig.m, OnlineFilterSteps(v), kPausedOnlineFilterSteps, 1, nullptr, {});
  EXPECT_EQ(rig.m.state.DekodeL2Vertikal, 1);
  EXPECT_EQ(rig.m.state.DekodeL3Vertikal, 0);
  EXPECT_EQ(rig.m.state.DekodeRohVertikal, 1);
  EXPECT_EQ(rig.m.state.SuppressProcent, 1);
  ASSERT_TRUE(WaitFor([&] { return sequence.isNull(); }));
  // With the port closed, the sequence writes nothing and shows no message, but it still finishes.
  EXPECT_TRUE(rig.port.written.isEmpty());
  EXPECT_TRUE(rig.host.messages.empty());
}

// AnalyseViewFor returns, per mode and read percentage, which entries are visible. In mode 2,
// playback shows "continue" only between the ends: 50 adds "c", while 0 and 100 do not. Modes 5
// and -1 give no view, so the dialog is left as it was.
TEST(AnalyseDialog, MenusAndReadPointerFollowTheMode) {
  // Shown entries as letters: A/a recording menu and its stop, start,
  // continue, initialise; W/w playback menu and its stop, start, continue;
  // G the go-to button, L the label, box and "%".
  struct Case {
    int mode;
    int percent;
    const char* shown;  // nullptr: left as it was
  } cases[] = {
      {0, 0, "A.s"},           {1, 0, "A.x"},   {2, 0, "A.ci W.s GL"}, {2, 50, "A.ci W.sc GL"},
      {2, 100, "A.ci W.s GL"}, {3, 0, "W.x L"}, {5, 50, nullptr},      {-1, 0, nullptr},
  };
  for (const auto& c : cases) {
    // The trace packs both values into one number, so mode 2 at 50 percent reads 2050.
    SCOPED_TRACE(c.mode * 1000 + c.percent);
    const auto view = AnalyseViewFor(c.mode, c.percent);
    if (c.shown == nullptr) {
      EXPECT_FALSE(view.has_value());
      continue;
    }
    ASSERT_TRUE(view.has_value());
    QString shown;
    if (view->aufzeichnung) {
      shown += "A.";
      if (view->aufzeichnungStoppen) shown += "x";
      if (view->aufzeichnungStarten) shown += "s";
      if (view->aufzeichnungFortsetzen) shown += "c";
      if (view->aufzeichnungInitialisieren) shown += "i";
    } else {
      // A hidden recording menu must not have visible sub-entries.
      EXPECT_FALSE(view->aufzeichnungStoppen || view->aufzeichnungStarten ||
                   view->aufzeichnungFortsetzen || view->aufzeichnungInitialisieren);
    }
    if (view->wiedergabe) {
      shown += shown.isEmpty() ? "W." : " W.";
      if (view->wiedergabeStoppen) shown += "x";
      if (view->wiedergabeStarten) shown += "s";
      if (view->wiedergabeFortsetzen) shown += "c";
    }
    if (view->geheNach || view->leseZeiger) shown += " ";
    if (view->geheNach) shown += "G";
    if (view->leseZeiger) shown += "L";
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(AnalyseDialog, LayerFlagOfTwoIsStoredAsZero) {
  TerminalState s;
  s.RecordL1 = 1;
  s.RecordL2 = 2;
  s.RecordL3 = -3;
  // A layer flag other than 1 is stored as 0: 2 and -3 both become 0.
  NormaliseAnalyse(s);
  EXPECT_EQ(s.RecordL1, 1);
  EXPECT_EQ(s.RecordL2, 0);
  EXPECT_EQ(s.RecordL3, 0);
  // One "goa" command per layer, a to c, each with 1 or 0.
  EXPECT_EQ(AnalyseAcceptCommands(false, false, true), (QStringList{"goaa0", "goab0", "goac1"}));
}

// Surrounding spaces are trimmed, and a number is rounded to the nearest whole one: 50.4 gives 50
// and 99.6 gives 100. A result from 0 to 100 is taken, so 100.4 passes as 100. Values beyond that,
// negatives, words, blanks, inf, nan and 1e9 are refused.
TEST(AnalyseDialog, PositionIsAWholePercentage) {
  struct Case {
    const char* text;
    int position;  // -1: refused
  } cases[] = {
      {"100", 100},   {"0", 0},    {" 50 ", 50}, {"50.4", 50}, {"99.6", 100},
      {"100.4", 100}, {"101", -1}, {"-5", -1},   {"abc", -1},  {"", -1},
      {"   ", -1},    {"inf", -1}, {"nan", -1},  {"1e9", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto position = ParsePosition(c.text);
    EXPECT_EQ(position.value_or(-1), c.position);
  }
  // A menu entry's name maps to its tester command; an entry without one gives an empty string.
  EXPECT_EQ(RecorderCommand("mnuAufzeichnungStarten"), "goak");
  EXPECT_EQ(RecorderCommand("mnuWiedergabeFortsetzen"), "goaq");
  EXPECT_EQ(RecorderCommand("mnuBeenden"), "");
}

// The rows as "total/busy/free/passes/write/read/begin".
QStringList Rows(const StatisticsView& v) {
  QStringList rows;
  for (const auto& r : v.rows)
    rows << QStringList{r.total, r.busy, r.free, r.passes, r.write, r.read, r.begin}.join('/');
  return rows;
}

// Each bank row holds total, busy, free, passes, and the write, read and begin offsets. Only the
// bank holding an address shows it. Offsets count from BaseAddress in bank 0 and from 256 in the
// others: bank 1 at 256 + 10 reads "10". Banks up to the write bank have one pass more than later
// ones, and are full if before it. Only eight rows exist, so a bank count of 12 and the size 1000
// of a ninth bank drop out: 8/8/0.
TEST(MemoryStatistics, TickShowsBanksAndSums) {
  struct Case {
    const char* what;
    std::function<void(TerminalState&)> record;
    QStringList rows;
    QString sums;  // total/busy/free
  } cases[] = {
      {"two passes, write bank 1",
       [](TerminalState& s) {
         s.BankCount = 3;
         s.BankSize = {1000, 2000, 3000};
         s.Passes = 2;
         s.WriteBank = 1;
         s.WriteAddress = 256 + 10;
         s.ReadBank = 2;
         s.ReadAddress = 256 + 20;
         s.FirstEntryBank = 0;
         s.BaseAddress = 4096;
         s.FirstEntryAddress = 4096 + 30;
       },
       {"1000/1000/0/3///30", "2000/2000/0/3/10//", "3000/3000/0/2//20/", "0/0/0/0///",
        "0/0/0/0///", "0/0/0/0///", "0/0/0/0///", "0/0/0/0///"},
       "6000/6000/0"},
      {"no pass, writing in bank 0",
       [](TerminalState& s) {
         s.BankCount = 2;
         s.BankSize = {1000, 500};
         s.BaseAddress = 8192;
         s.WriteAddress = 8192 + 400;
         s.ReadAddress = 8192;
         s.FirstEntryAddress = 8192;
       },
       {"1000/400/600/1/400/0/0", "500/0/500/0///", "0/0/0/0///", "0/0/0/0///", "0/0/0/0///",
        "0/0/0/0///", "0/0/0/0///", "0/0/0/0///"},
       "1500/400/1100"},
      {"no pass, writing in bank 2",
       [](TerminalState& s) {
         s.BankCount = 4;
         s.BankSize = {100, 100, 100, 100};
         s.WriteBank = 2;
         s.WriteAddress = 256 + 30;
         s.ReadBank = 1;
         s.ReadAddress = 256 + 5;
         s.FirstEntryBank = 1;
         s.FirstEntryAddress = 256;
       },
       {"100/100/0/1///", "100/100/0/1//5/0", "100/30/70/1/30//", "100/0/100/0///", "0/0/0/0///",
        "0/0/0/0///", "0/0/0/0///", "0/0/0/0///"},
       "400/230/170"},
      {"bank count and bank numbers outside the grid",
       [](TerminalState& s) {
         s.BankCount = 12;
         s.BankSize = {1, 1, 1, 1, 1, 1, 1, 1, 1000};
         s.Passes = 1;
         s.WriteBank = 9;
         s.ReadBank = -1;
         s.FirstEntryBank = 8;
       },
       {"1/1/0/2///", "1/1/0/2///", "1/1/0/2///", "1/1/0/2///", "1/1/0/2///", "1/1/0/2///",
        "1/1/0/2///", "1/1/0/2///"},
       "8/8/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;
    s.ReadPercent = 12;
    s.WritePercent = 34;
    c.record(s);
    // Case two worked through: bank 0 is written up to 400 of 1000, giving 400 busy and 600 free.
    // Bank 1 is untouched, so the sums are 1500/400/1100.
    const StatisticsView v = ComputeStatistics(s);
    EXPECT_EQ(Rows(v), c.rows);
    EXPECT_EQ(QStringList({v.totalSize, v.busySize, v.freeSize}).join('/'), c.sums);
    // ComputeStatistics also writes TotalSize and FreeSize back into the state, matching the
    // view's texts.
    EXPECT_EQ(QString::number(s.TotalSize), v.totalSize);
    EXPECT_EQ(QString::number(s.FreeSize), v.freeSize);
    // The percentages are passed through as text, untouched by the bank values.
    EXPECT_EQ(v.readPercent, "12");
    EXPECT_EQ(v.writePercent, "34");
  }
}

TEST(CallRecordDialog, ReplyIsNormalisedAndAcceptSendsAsTyped) {
  TerminalState s;
  s.EvErfassung = {1, 0, 3, 1};
  s.EvOutMod = 2;
  s.Waehrung = "EUR";
  s.PreisProEinheit = 9;
  // A capture flag other than 0 or 1 is shown unchecked and stored as 0 (3 becomes 0). An output
  // mode of 2 is shown as 1, while 0 stays 0.
  const ConnectionValues shown = NormaliseConnection(s);
  EXPECT_EQ(shown.erfassung, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(s.EvErfassung[2], 0);
  EXPECT_EQ(shown.outMod, 1);
  EXPECT_EQ(shown.currency, "EUR");
  EXPECT_EQ(shown.price, "9");
  s.EvOutMod = 0;
  EXPECT_EQ(NormaliseConnection(s).outMod, 0);

  struct Case {
    ConnectionValues values;
    QStringList commands;
  } cases[] = {
      {{{true, true, true, true}, 0, " DM ", "12"},
       {"gova1", "govb1", "govc1", "govd1", "gove0", "govfDM", "govg12"}},
      {{{false, true, false, false}, 1, "EUR", "abc"},
       {"gova0", "govb1", "govc0", "govd0", "gove1", "govfEUR", "govgabc"}},
      {{{}, -1, "", ""}, {"gova0", "govb0", "govc0", "govd0", "govf", "govg"}},
  };
  // gova to govd carry the four capture flags. gove carries the output mode and is left out at -1.
  // govf sends the currency trimmed (" DM " gives "DM"), and govg the price exactly as typed, even
  // "abc".
  for (const auto& c : cases) EXPECT_EQ(ConnectionAcceptCommands(c.values), c.commands);
  // A currency beyond Latin-1 is no command the tester can read.
  EXPECT_FALSE(Mirant::IsCommandText(ConnectionAcceptCommands({{}, 0, "€", "12"}).at(5)));
}

TEST(MemoryUseDialog, AcceptSwitchesThePortTo9600AndStoresIt) {
  // Output modes 1 and 2 show call records; mode 0 does not.
  EXPECT_TRUE(ProtConnShowsCallRecords(2));
  EXPECT_TRUE(ProtConnShowsCallRecords(1));
  EXPECT_FALSE(ProtConnShowsCallRecords(0));

  Rig rig;
  rig.port.settings = "19200,n,8,1";
  rig.Open();
  // "gox1" is written at the old speed, and only then is the open port switched to 9600. The new
  // setting is stored and shown on the Settings panel.
  EXPECT_TRUE(rig.m.AcceptMemoryUse(false));  // nothing or call records selected
  EXPECT_EQ(rig.Sent(), "gox1\r\n");
  EXPECT_EQ(rig.port.writes.at(0).first, "19200,n,8,1");  // sent before the switch
  EXPECT_TRUE(rig.port.open);
  EXPECT_EQ(rig.port.settings, "9600,n,8,1");
  EXPECT_EQ(rig.store.values.value("Properties/Settings"), "9600,n,8,1");
  EXPECT_EQ(rig.host.panels.value("Settings"), "Serielle Schnittstelle9600,n,8,1 COM1");
  EXPECT_TRUE(rig.m.AcceptMemoryUse(true));
  EXPECT_TRUE(rig.Sent().endsWith("gox0\r\n"));

  Rig closed;
  closed.port.settings = "19200,n,8,1";
  // With the port closed, accepting fails with one ComPortClosed message, and neither the speed
  // nor the store changes.
  EXPECT_FALSE(closed.m.AcceptMemoryUse(true));
  ASSERT_EQ(closed.host.messages.size(), 1u);
  EXPECT_EQ(closed.host.messages[0].text, "ComPortClosed");
  EXPECT_EQ(closed.port.settings, "19200,n,8,1");
  EXPECT_FALSE(closed.store.values.contains("Properties/Settings"));
}

}  // namespace
}  // namespace mirant::testing
