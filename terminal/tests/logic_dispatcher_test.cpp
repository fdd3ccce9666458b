/*
 * Drives the terminal logic through the Rig from fakes.h. DispatchLine hands it one received unit
 * and ReceiveData hands it raw port bytes. The fakes record what reaches the monitor, the port and
 * the host as messages, panels and dialog-handler calls. The reply tests check which TerminalState
 * fields each reply kind fills, the bReplyReceived flag, handler calls gated by dialog flags, and
 * what a failing field leaves behind. The dial tests follow the password prompt and ring answering
 * across events. The pipeline tests cover how trace lines are coloured, numbered and trimmed, and
 * when the "gotg" request goes out.
 */
#include <gtest/gtest.h>

#include "fakes.h"

namespace mirant::testing {
namespace {

// Each case pairs a unit with checks on the state and the bReplyReceived value it must leave. The
// Statistik reply, the Cause reply with n=11 and the unknown reply are expected to leave the flag
// unset.
TEST(Dispatcher, RepliesFillTheRecordField) {
  struct Case {
    const char* unit;
    std::function<void(const TerminalState&)> check;
    bool replyFlag;
  } cases[] = {
      {"*Statistik*w=70000*f=2*r=3*b=4*fb=5*wb=6*rb=7*p=8*x=y*rp=10*wp=11\r\n",
       [](const TerminalState& s) {
         EXPECT_EQ(s.WriteAddress, 70000);
         EXPECT_EQ(s.FirstEntryAddress, 2);
         EXPECT_EQ(s.ReadAddress, 3);
         EXPECT_EQ(s.BankCount, 4);
         EXPECT_EQ(s.FirstEntryBank, 5);
         EXPECT_EQ(s.WriteBank, 6);
         EXPECT_EQ(s.ReadBank, 7);
         EXPECT_EQ(s.Passes, 8);
         // rp and wp come after the unchecked x=y field and still land, so an unknown field does
         // not end the unit; w=70000 shows that values above 65535 are kept.
         EXPECT_EQ(s.ReadPercent, 10);
         EXPECT_EQ(s.WritePercent, 11);
       },
       false},
      {"*Admin*a=1*b=2*c=3*d=4*e=5*n=6\r\n",
       [](const TerminalState& s) { EXPECT_EQ(s.BankCount, 6); }, true},
      {"*Analyse*a=1*b=0*c=1*m=3*r=40*w=50\r\n",
       [](const TerminalState& s) {
         // a, b and c fill RecordL1 to RecordL3 in order, m fills the mode, and r and w fill the
         // same percentage fields the Statistik reply fills.
         EXPECT_EQ(s.RecordL1, 1);
         EXPECT_EQ(s.RecordL2, 0);
         EXPECT_EQ(s.RecordL3, 1);
         EXPECT_EQ(s.AnalyseMode, 3);
         EXPECT_EQ(s.ReadPercent, 40);
         EXPECT_EQ(s.WritePercent, 50);
       },
       true},
      {"*Monitor*a=1*b=3*c=2*d=1*e=0*f=0*g=1*h=0*i=0*j=1\r\n",
       [](const TerminalState& s) {
         // Each letter is tied to a member: a, b, c to MonL1..MonL3, d to MonZeitStempel, e to
         // MonTei, g to MonFac, i to MonRawMode and j to MonProtDisc; f and h are not checked.
         EXPECT_EQ(s.MonL1, 1);
         EXPECT_EQ(s.MonL2, 3);
         EXPECT_EQ(s.MonL3, 2);
         EXPECT_EQ(s.MonZeitStempel, 1);
         EXPECT_EQ(s.MonTei, 0);
         EXPECT_EQ(s.MonFac, 1);
         EXPECT_EQ(s.MonRawMode, 0);
         EXPECT_EQ(s.MonProtDisc, 1);
       },
       true},
      {"*Monitor*a=1*b=3*c=2*d=1*e=0*f=0*g=1*h=0*i=1\r\n",  // nine fields: the ninth twice
       [](const TerminalState& s) {
         // With no j field, the value of i also lands in MonProtDisc, so both read 1 here; the
         // ten-field case gives 0 and 1.
         EXPECT_EQ(s.MonRawMode, 1);
         EXPECT_EQ(s.MonProtDisc, 1);
       },
       true},
      {"*Connection*a=1*b=0*c=1*d=1*e=1*w=EUR*p=9\r\n",
       [](const TerminalState& s) {
         // a to d fill the four EvErfassung entries in order, and w is kept as text.
         EXPECT_EQ(s.EvErfassung, (std::array<int, 4>{1, 0, 1, 1}));
         EXPECT_EQ(s.EvOutMod, 1);
         EXPECT_EQ(s.Waehrung, "EUR");
         EXPECT_EQ(s.PreisProEinheit, 9);
       },
       true},
      {"*Modem*n=0301*w=MFV*h=1*m=2*a=a*o=h0*i=e0*p=geheim*u=3*pd=0*cd=1*dp=1*dc=0*ic=7*t=2*"
       "e=+++*s=30*ta=0*r=4*f=0\r\n",
       [](const TerminalState& s) {
         // Every field of this reply is checked, so each letter is tied to one member; n, the hour
         // and the minute stay text, as the leading zero of 0301 shows.
         EXPECT_EQ(s.KitoRemoteNumber, "0301");
         // w=MFV gives 0. The next case, with w=IWV and every text field empty, expects 1, which
         // shows that empty values after '=' are accepted.
         EXPECT_EQ(s.KitoWV, 0);
         EXPECT_EQ(s.KitoStunde, "1");
         EXPECT_EQ(s.KitoMinute, "2");
         EXPECT_EQ(s.KitoOnhook, "a");
         EXPECT_EQ(s.KitoOffhook, "h0");
         EXPECT_EQ(s.KitoInitString, "e0");
         EXPECT_EQ(s.KitoPwd, "geheim");
         EXPECT_EQ(s.KitoAutoUrsache, 3);
         EXPECT_EQ(s.KitoProtDaten, 0);
         EXPECT_EQ(s.KitoConnDaten, 1);
         EXPECT_EQ(s.KitoDeleteProtDaten, 1);
         EXPECT_EQ(s.KitoDeleteConnDaten, 0);
         EXPECT_EQ(s.KitoAnzahlIrregCause, 7);
         EXPECT_EQ(s.KitoTryCount, 2);
         EXPECT_EQ(s.KitoDatToCmd, "+++");
         EXPECT_EQ(s.OffhookSeconds, 30);
         EXPECT_EQ(s.TerminateAfterSend, 0);
         EXPECT_EQ(s.AnzahlRufzeichen, 4);
         EXPECT_EQ(s.AufzeichnungFortsetzen, 0);
       },
       true},
      {"*Modem*n=*w=IWV*h=*m=*a=*o=*i=*p=*u=0*pd=0*cd=0*dp=0*dc=0*ic=0*t=0*e=*s=0*ta=0*r=0*f=0\r\n",
       [](const TerminalState& s) { EXPECT_EQ(s.KitoWV, 1); }, true},
      {"*ResultDfu*s=01.01.26*e=02.01.26*a=3*ok=1*av=1\r\n",
       [](const TerminalState& s) {
         EXPECT_EQ(s.DfuStart, "01.01.26");
         EXPECT_EQ(s.DfuEnd, "02.01.26");
         EXPECT_EQ(s.DfuAttempts, 3);
         EXPECT_EQ(s.DfuSuccess, 1);
         EXPECT_EQ(s.DfuAutoAvailable, 1);
       },
       true},
      {"*ProtConn*m=0\r\n", [](const TerminalState& s) { EXPECT_EQ(s.ProtConnMode, 0); }, true},
      {"*Cause*n=3*c=16*c=17*c=31\r\n",
       [](const TerminalState& s) {
         // n gives the count and the c fields fill nRegCause in order, so the codes 16, 17 and 31
         // land at indexes 0 to 2.
         EXPECT_EQ(s.nRegCauseCnt, 3);
         EXPECT_EQ(s.nRegCause[0], 16);
         EXPECT_EQ(s.nRegCause[1], 17);
         EXPECT_EQ(s.nRegCause[2], 31);
       },
       true},
      {"*Cause*n=11*c=16\r\n", [](const TerminalState& s) { EXPECT_EQ(s.nRegCauseCnt, 0); }, false},
      {"*tL\r\n", [](const TerminalState&) {}, true},
      {"*Unknown*a=1\r\n", [](const TerminalState&) {}, false},
  };
  for (const auto& c : cases) {
    // A fresh Rig for each case keeps one reply's state from carrying into the next.
    Rig r;
    // Preset so a reset can be seen: the Cause reply with n=11 is expected to leave 0 here rather
    // than 5.
    r.m.state.nRegCauseCnt = 5;
    r.m.DispatchLine(c.unit);
    // Although it is placed after the dispatch, the trace still labels failures in the checks
    // below with the unit.
    SCOPED_TRACE(c.unit);
    c.check(r.m.state);
    EXPECT_EQ(r.m.state.bReplyReceived, c.replyFlag);
    EXPECT_TRUE(r.monitor.pieces.empty());  // replies are not shown outside debug mode
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_TRUE(r.host.handlerCalls.isEmpty());  // no dialog open
  }
}

// Each case sets only its dialog's flag and expects exactly one handler call, named after the
// reply. tL and tX both go to the bKitoOpen dialog. FL and SL calls carry their text after a
// colon, and the FL text loses its surrounding spaces.
TEST(Dispatcher, HandlersOnlyWhileTheirDialogIsOpen) {
  struct Case {
    const char* unit;
    bool TerminalState::*flag;
    QString call;
  } cases[] = {
      {"*Analyse*a=1*b=0*c=1*m=3*r=40*w=50\r\n", &TerminalState::bAnalyseOpen, "Analyse"},
      {"*Monitor*a=1*b=3*c=2*d=1*e=0*f=0*g=1*h=0*i=0*j=1\r\n", &TerminalState::bOnlineFilterOpen,
       "Monitor"},
      {"*Connection*a=1*b=0*c=1*d=1*e=1*w=EUR*p=9\r\n", &TerminalState::bEinzelVerbindungenOpen,
       "Connection"},
      {"*tL\r\n", &TerminalState::bKitoOpen, "tL"},
      {"*tX\r\n", &TerminalState::bKitoOpen, "tX"},
      {"*FL* Kito-S0 Menue  \r\n", &TerminalState::bKitoOpen, "FL:Kito-S0 Menue"},
      {"*SL*>Monitor\r\n", &TerminalState::bKitoOpen, "SL:>Monitor"},
      {"*ResultDfu*s=a*e=b*a=3*ok=1*av=1\r\n", &TerminalState::bDfuOpen, "ResultDfu"},
      {"*ProtConn*m=0\r\n", &TerminalState::bProtConnModOpen, "ProtConn"},
      {"*Cause*n=1*c=16\r\n", &TerminalState::bCauseOpen, "Cause"},
  };
  for (const auto& c : cases) {
    Rig r;
    // Sets whichever TerminalState member the case points at, through the pointer to member.
    r.m.state.*c.flag = true;
    r.m.DispatchLine(c.unit);
    EXPECT_EQ(r.host.handlerCalls, QStringList{c.call}) << c.unit;
  }
}

TEST(Dispatcher, MemoryReadsAsManySizesAsTheBankCount) {
  Rig r;
  // With the bank count as the rig starts it, no sizes are read: b lands in BaseAddress and
  // TotalSize stays 0.
  r.m.DispatchLine("*Memory*b=100*s=1*s=2\r\n");  // before any bank count
  EXPECT_EQ(r.m.state.BaseAddress, 100);
  EXPECT_EQ(r.m.state.TotalSize, 0);
  r.m.state.BankCount = 4;
  // With four banks, four sizes are read: 65536 + 65536 + 1 + 2 = 131075. The fifth size, 99, is
  // not stored, so BankSize[4] stays 0.
  r.m.DispatchLine("*Memory*b=100*s=65536*s=65536*s=1*s=2*s=99\r\n");
  EXPECT_EQ(r.m.state.TotalSize, 131075);
  EXPECT_EQ(r.m.state.BankSize[3], 2);
  EXPECT_EQ(r.m.state.BankSize[4], 0);
  r.m.state.BankCount = 10;
  // Ten banks but only one size: the unit ends with one message to the host.
  r.m.DispatchLine("*Memory*b=100*s=1\r\n");
  EXPECT_EQ(r.host.messages.size(), 1u);
}

// a=1 is stored, then b=x fails. c is never reached, so MonL3 keeps its starting 0, the reply flag
// stays unset and one critical message goes to the host.
TEST(Dispatcher, FailureStopsTheUnitAndKeepsWhatWasStored) {
  Rig r;
  r.m.DispatchLine("*Monitor*a=1*b=x*c=2\r\n");
  EXPECT_EQ(r.m.state.MonL1, 1);
  EXPECT_EQ(r.m.state.MonL3, 0);
  EXPECT_FALSE(r.m.state.bReplyReceived);
  ASSERT_EQ(r.host.messages.size(), 1u);
  EXPECT_EQ(r.host.messages[0].icon, BoxIcon::Critical);
  // Our sentence first, then what failed.
  EXPECT_TRUE(r.host.messages[0].text.startsWith("AntwortNichtVerarbeitet\n"));
  // The failure leaves nothing behind that blocks the next unit.
  r.m.DispatchLine("*ProtConn*m=0\r\n");  // the next unit is handled normally
  EXPECT_TRUE(r.m.state.bReplyReceived);
}

TEST(Dispatcher, DebugModeShowsRepliesThenHandlesThem) {
  Rig r;
  r.m.ToggleDebugMode();
  r.m.state.RestColor = 0x808080;
  r.m.DispatchLine("*ProtConn*m=0\r\n");
  EXPECT_EQ(r.m.state.ProtConnMode, 0);
  ASSERT_EQ(r.monitor.pieces.size(), 1u);
  // The shown unit gets ';' before its line end, like the numbered trace lines in the pipeline
  // tests.
  EXPECT_EQ(r.monitor.pieces[0].text, "*ProtConn*m=0;\r\n");
  EXPECT_EQ(r.monitor.pieces[0].colour, 0x808080u);
  // An unknown reply is still shown, which adds a second piece.
  r.m.DispatchLine("*Unknown*a=1\r\n");  // shown, otherwise ignored
  EXPECT_EQ(r.monitor.pieces.size(), 2u);

  // The tester's password in a "Modem" reply is masked where it is shown.
  r.m.DispatchLine(
      "*Modem*n=0301*w=MFV*h=1*m=2*a=a*o=h0*i=e0*p=geheim*u=3*pd=0*cd=1*dp=1*dc=0*ic=7*t=2*"
      "e=+++*s=30*ta=0*r=4*f=0\r\n");
  // The state keeps the password, while the shown copy has the p value replaced by five asterisks.
  EXPECT_EQ(r.m.state.KitoPwd, "geheim");
  EXPECT_FALSE(r.monitor.Text().contains("geheim"));
  EXPECT_TRUE(r.monitor.Text().contains("*p=*****"));
}

// A unit starting with '~' is the parameter line. What follows the '~', without its line end, goes
// to the KitoParameter panel. FWVer takes the text after "Ver:" (either case) up to the next
// space, so "Ver:2.1k build" gives 2.1k. Without a version, FWVer ends as 2.1j. The other device's
// line fills no panel and is shown as received, and markup is kept as plain text.
TEST(Dispatcher, ParameterLine) {
  struct Case {
    const char* unit;
    QString panel;
    QString fwver;
    QString monitor;
  } cases[] = {
      {"~Kito-S0 Ver:2.1k build\r\n", "Kito-S0 Ver:2.1k build", "2.1k", ""},
      {"~KITO-S0 ver:2.2a\r\n", "KITO-S0 ver:2.2a", "2.2a", ""},
      {"~Kito-S0 Ver:2.2b\n", "Kito-S0 Ver:2.2b", "2.2b", ""},  // no CR
      {"~Kito-S0 Ver:2.2c", "Kito-S0 Ver:2.2c", "2.2c", ""},
      {"~Kito-S0\r\n", "Kito-S0", "2.1j", ""},
      {"~Other device\r\n", "", "2.1j", "~Other device\r\n"},
      {"~<b>Kito</b>\r\n", "<b>Kito</b>", "2.1j", ""},
  };
  for (const auto& c : cases) {
    Rig r;
    r.m.DispatchLine(c.unit);
    EXPECT_TRUE(r.m.state.bReplyReceived) << c.unit;
    EXPECT_EQ(r.host.panels.value("KitoParameter"), c.panel) << c.unit;
    EXPECT_EQ(r.m.state.FWVer, c.fwver) << c.unit;
    EXPECT_EQ(r.monitor.Text(), c.monitor) << c.unit;
    // Parameter lines do not move the line counter that numbers trace lines.
    EXPECT_EQ(r.m.LineCounter, 0) << c.unit;
    EXPECT_TRUE(r.host.messages.empty()) << c.unit;
  }
}

// The modem's answers as they come through the receive handler.
struct DialRig : Rig {
  // The number and password are set before Open, so Dial and the prompt answer use them.
  DialRig() {
    m.state.PCRemoteNumber = "0301234";
    m.state.KitoPwd = "pelro";
    Open();
  }
};

// In these cases the password goes out when Dial was called and a CONNECT came before the prompt,
// in the same event or an earlier one. NO CARRIER or BUSY end the dial, so a later CONNECT and
// prompt go unanswered. The monitor shows the prompt every time and the answer only masked.
TEST(Dispatcher, PasswordOnlyToTheDialledConnection) {
  struct Case {
    const char* what;
    bool dial;
    QStringList events;
    bool answered;
  } cases[] = {
      {"no dial", false, {"CONNECT 9600\r\n$password:"}, false},
      {"dial, prompt before CONNECT", true, {"$password:"}, false},
      {"dial, CONNECT then prompt", true, {"CONNECT 9600\r\n", "$password:"}, true},
      {"dial, CONNECT and prompt in one event", true, {"CONNECT 9600\r\n$password:"}, true},
      {"dial, NO CARRIER", true, {"NO CARRIER\r\n", "CONNECT 9600\r\n$password:"}, false},
      {"dial, BUSY", true, {"BUSY\r\n", "CONNECT\r\n$password:"}, false},
  };
  for (const auto& c : cases) {
    DialRig r;
    if (c.dial) r.m.Dial();
    // Cleared after Dial so the dial command it writes does not count as an answer.
    r.port.written.clear();
    // Each string is one receive event, given as raw bytes from the port.
    for (const auto& e : c.events) r.m.ReceiveData(e.toLatin1());
    EXPECT_EQ(r.Sent(), c.answered ? "pelro\r\n" : "") << c.what;
    EXPECT_FALSE(r.monitor.Text().contains("pelro")) << c.what;
    EXPECT_EQ(r.monitor.Text().contains("*****\r\n"), c.answered) << c.what;
    EXPECT_TRUE(r.monitor.Text().contains("$password:")) << c.what;
  }
}

TEST(Dispatcher, PasswordAnsweredOnceAndDialTimesOut) {
  DialRig r;
  r.m.Dial();
  // Dial writes atdt, then PCRemoteNumber, then CR LF.
  EXPECT_EQ(r.Sent(), "atdt0301234\r\n");
  r.port.written.clear();
  r.m.ReceiveData("CONNECT 9600\r\n$password:");
  // A second prompt on the same connection gets no second answer.
  r.m.ReceiveData("$password:");
  EXPECT_EQ(r.Sent(), "pelro\r\n");

  DialRig late;
  late.m.state.PCOffhookSeconds = 1;  // ten milliseconds in the rig
  late.m.Dial();
  // Waits for the offhook timeout to clear bDialPending; ASSERT stops here if it never does,
  // because a prompt after that would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return !late.m.state.bDialPending; }));
  late.port.written.clear();
  late.m.ReceiveData("CONNECT\r\n$password:");
  EXPECT_EQ(late.Sent(), "");

  DialRig hungUp;
  hungUp.m.Dial();
  // HangUp ends the pending dial just as the timeout does, so the later CONNECT and prompt are
  // ignored.
  hungUp.m.HangUp();
  hungUp.port.written.clear();
  hungUp.m.ReceiveData("CONNECT\r\n$password:");
  EXPECT_EQ(hungUp.Sent(), "");
}

TEST(Dispatcher, RingsAnsweredInAnswerMode) {
  Rig r;
  r.Open();
  r.m.ReceiveData("RING\r\nRING\r\nRING\r\n");
  EXPECT_EQ(r.Sent(), "");  // answer mode off
  r.m.ToggleAnswerMode();
  // Two rings, a CONNECT and two more rings bring no answer. The next RING brings "ata", and the
  // counter is back at 0 afterwards.
  r.m.ReceiveData("RING\r\nRING\r\nCONNECT\r\nRING\r\nRING\r\n");
  EXPECT_EQ(r.Sent(), "");
  r.m.ReceiveData("RING\r\n");
  EXPECT_EQ(r.Sent(), "ata\r\n");
  EXPECT_EQ(r.m.RingCounter, 0);
}

// Each colour field gets its own small number, so the colour of the shown line tells which class
// it fell into. Lines with a direction are numbered with seven digits from 0000001, placed before
// any timestamp. Trailing spaces are dropped and ';' ends the shown line. A hex line without a
// direction gets no number and takes RestColor, and an empty line shows nothing.
TEST(Pipeline, LinesClassifiedColouredAndNumbered) {
  struct Case {
    const char* what;
    QString unit;
    Colour colour;
    QString shown;
  } cases[] = {
      {"layer 1", "NT->TE L1 Activated\r\n", 1, "0000001 NT->TE L1 Activated;\r\n"},
      {"layer 2 text", "TE->NT L2 SABME sapi:0 \r\n", 2, "0000001 TE->NT L2 SABME sapi:0;\r\n"},
      {"layer 2 hex", "TE->NT L2 hex: 00 01 7F\r\n", 3, "0000001 TE->NT L2 hex: 00 01 7F;\r\n"},
      {"layer 3 text", "NT->TE L3 tei:41 Setup\r\n", 4, "0000001 NT->TE L3 tei:41 Setup;\r\n"},
      {"layer 3 irregular", "NT->TE L3 Setup !\r\n", 5, "0000001 NT->TE L3 Setup !;\r\n"},
      {"layer 3 hex", "NT->TE L3 hex: 08 01 05\r\n", 6, "0000001 NT->TE L3 hex: 08 01 05;\r\n"},
      {"raw", "NT->TE hex: 02 01 7F\r\n", 7, "0000001 NT->TE hex: 02 01 7F;\r\n"},
      {"hex without direction", "hex: 02 01\r\n", 8, "hex: 02 01;\r\n"},
      {"timestamped", "14.12.26 09:10:11 NT->TE L1 x\r\n", 1,
       "0000001 14.12.26 09:10:11 NT->TE L1 x;\r\n"},
      {"empty line", "\r\n", 8, ""},
  };
  for (const auto& c : cases) {
    Rig r;
    TerminalState& s = r.m.state;
    s.L1Color = 1;
    s.L2TextColor = 2;
    s.L2HexColor = 3;
    s.L3TextColor = 4;
    s.L3IrregColor = 5;
    s.L3HexColor = 6;
    s.RowHexColor = 7;
    s.RestColor = 8;
    r.m.DispatchLine(c.unit);
    EXPECT_EQ(r.monitor.Text(), c.shown) << c.what;
    // The colour is compared even for the empty line, which expects RestColor.
    EXPECT_EQ(r.monitor.colour, c.colour) << c.what;
  }
}

TEST(Pipeline, ProgressPrefixAndDroppedRawFrames) {
  Rig r;
  // With SuppressProcent set, the "42% " progress prefix is removed from the shown line.
  r.m.state.SuppressProcent = 1;
  r.m.DispatchLine("42% TE->NT L2 RR\r\n");
  EXPECT_EQ(r.monitor.Text(), "0000001 TE->NT L2 RR;\r\n");
  r.m.state.SuppressProcent = 0;
  r.m.DispatchLine("42% TE->NT L2 RR\r\n");
  // With it unset the prefix stays, and the counter has moved on to 0000002.
  EXPECT_TRUE(r.monitor.Text().endsWith("0000002 42% TE->NT L2 RR;\r\n"));

  Rig raw;
  raw.m.state.DekodeRohVertikal = 1;
  // With DekodeRohVertikal set and MonL2 as the rig starts it, the raw frame is dropped rather
  // than shown.
  raw.m.DispatchLine("NT->TE hex: 02 01 7F\r\n");
  EXPECT_EQ(raw.monitor.Text(), "");
  raw.m.state.MonL2 = 2;
  raw.m.DispatchLine("NT->TE hex: 02 01 7F\r\n");
  // Shown, with the texts it is expanded into after it.
  EXPECT_TRUE(raw.monitor.Text().startsWith("0000001 NT->TE hex: 02 01 7F;\r\n"));
}

// A layer 1, layer 2 or raw hex line sends the "gotg" request once and starts TimerCheckKito.
// While the timer runs, a repeat sends nothing. With the timer stopped, a received reply still
// holds the request back. Layer 3 lines and RING do not ask.
TEST(Pipeline, ParameterLineRequestedAfterLayer1And2AndRawUntilAReply) {
  struct Case {
    QString unit;
    bool asks;
  } cases[] = {
      {"NT->TE L1 x\r\n", true},  {"NT->TE L2 x\r\n", true}, {"NT->TE hex: 02\r\n", true},
      {"NT->TE L3 x\r\n", false}, {"RING\r\n", false},
  };
  for (const auto& c : cases) {
    Rig r;
    r.Open();
    r.m.DispatchLine(c.unit);
    EXPECT_EQ(r.Sent(), c.asks ? "gotg\r\n" : "") << c.unit.toStdString();
    r.port.written.clear();
    r.m.DispatchLine(c.unit);  // the check timer runs: no second request
    EXPECT_EQ(r.Sent(), "") << c.unit.toStdString();
    // Stopping the timer leaves the reply flag as the only thing that can hold the request back.
    r.m.TimerCheckKito.stop();
    r.m.state.bReplyReceived = true;
    r.m.DispatchLine(c.unit);
    EXPECT_EQ(r.Sent(), "") << c.unit.toStdString();
  }
}

}  // namespace
}  // namespace mirant::testing
