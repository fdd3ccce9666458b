// The tester link without a tester: dispatch of units, commands and their
// echo, the dial count-down, the hang-up sequence, the serial settings.

#include <gtest/gtest.h>

#include <functional>

#include "link_fakes.h"
#include "logic/platform_adapters.h"
#include "logic/settings_loaders.h"
#include "logic/startup.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"

namespace zolvar::test {
namespace {

using kito::test::WaitUntil;

// Shared fixture: port_ is opened in SetUp so that writes are kept from the start, and link_ is
// built last from the members above it.
class Link : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultModem(g_);
    g_.MsgTitle = "Zolvar";
    port_.Open();
  }
  // Everything written so far, read as Latin-1 so that each byte stays one character.
  QString Sent() { return QString::fromLatin1(port_.written); }
  // Which timers run: "C" count-down, "E" escape, "H" hang-up.
  QString Running() {
    // The letters come in the fixed order C, E, H; an empty string means no timer runs, and "CE"
    // would mean the count-down and the escape together.
    return QString(timers_.connect.isActive() ? "C" : "") + (timers_.escape.isActive() ? "E" : "") +
           (timers_.hangUp.isActive() ? "H" : "");
  }

  Global g_;
  MemorySettings store_;
  RecordingPort port_;
  RecordingHost host_;
  RecordingSink sink_;
  Timers timers_;
  TesterLink link_{{g_, store_, port_, host_, sink_, timers_.Link()}};
};

// One row of the dispatch table: units are fed in order to DispatchLine with RemoteSession,
// AutoAnswer and deletion preset, and the remaining fields are what must hold afterwards.
struct DispatchCase {
  const char* name;
  QStringList units;
  bool remote;
  bool autoAnswer;
  bool deleteAfter;
  QString status;  // the last status text ("" none)
  QString sent;
  QString running;  // timers after, from "C" (a dial's count-down) running
  bool progressShown;
  bool remoteAfter;
};

TEST_F(Link, DispatchTable) {
  const QString rec = "#17#0301234#21#01.02.03-12:34:56#00:01:00#2#3#1#\r\n";
  const QString ring =
      "Es klingelt. Wenn Sie Daten empfangen wollen, aktivieren Sie bitte 'Kito-Anruf "
      "empfangen'.";
  const QString done = "Die Übertragung ist erfolgreich beendet worden.";
  const QString inRecord =
      "#17#0301234#21#01.02.03-12:34:56#00:01:00#2#3#RING CONNECT welcome bye NO CARRIER#\r\n";
  // Rows to note: "ERR" counts even inside "TERRA"; a prompt gets the password only after
  // "CONNECT", only in a remote session, and only once per connection; "NO CARRIER" or "#EMPTY" in
  // a remote session stops the count-down and starts the escape, while in a local one it is only
  // logged; "welcome" brings gove0 and govi only when remote; deletion commands follow "#Stop"
  // only with deletion on.
  const DispatchCase cases[] = {
      {"ERR",
       {"ERR\r\n"},
       true,
       false,
       false,
       "Fehler beim Verbindungsaufbau.",
       "",
       "C",
       false,
       true},
      {"ERR inside a word",
       {"TERRA\r\n"},
       false,
       false,
       false,
       "Fehler beim Verbindungsaufbau.",
       "",
       "C",
       false,
       false},
      {"err",
       {"error 5\r\n"},
       false,
       false,
       false,
       "Fehler beim Verbindungsaufbau.",
       "",
       "C",
       false,
       false},
      {"prompt before CONNECT", {"$password:"}, true, false, false, "", "", "C", true, true},
      {"prompt after CONNECT",
       {"\r\nCONNECT 9600\r\n", "$password:"},
       true,
       false,
       false,
       "Verbindungsaufbau erfolgreich.",
       "pelro\r\n",
       "",
       false,
       true},
      {"second prompt of one connection",
       {"CONNECT 9600\r\n", "$password:", "$password:"},
       true,
       false,
       false,
       "Verbindungsaufbau erfolgreich.",
       "pelro\r\n",
       "",
       false,
       true},
      {"prompt in a local read-out",
       {"CONNECT 9600\r\n", "$password:"},
       false,
       false,
       false,
       "Verbindungsaufbau erfolgreich.",
       "",
       "",
       false,
       false},
      {"prompt after NO CARRIER",
       {"CONNECT 9600\r\n", "NO CARRIER\r\n", "$password:"},
       true,
       false,
       false,
       "Kein Amtszeichen.",
       "",
       "E",
       false,
       true},
      {"bye",
       {"bye\r\n"},
       true,
       false,
       false,
       "Verbindungsaufbau fehlgeschlagen.",
       "",
       "C",
       true,
       true},
      {"bye local", {"bye\r\n"}, false, false, false, "", "", "C", true, false},
      {"welcome", {"welcome\r\n"}, true, false, false, "", "gove0\r\ngovi\r\n", "C", true, true},
      {"welcome local", {"welcome\r\n"}, false, false, false, "", "", "C", true, false},
      {"NO CARRIER",
       {"\r\nNO CARRIER\r\n"},
       true,
       false,
       false,
       "Kein Amtszeichen.",
       "",
       "E",
       false,
       true},
      {"NO DIALTONE",
       {"NO DIALTONE\r\n"},
       true,
       false,
       false,
       "Kein Amtszeichen.",
       "",
       "E",
       false,
       true},
      {"NO CARRIER local only logged",
       {"NO CARRIER\r\n"},
       false,
       false,
       false,
       "",
       "",
       "C",
       true,
       false},
      {"RING answering",
       {"RING\r\n"},
       false,
       true,
       false,
       "Es klingelt.",
       "atH1\r\n",
       "C",
       true,
       true},
      {"RING not answering", {"RING\r\n"}, false, false, false, ring, "", "C", true, true},
      {"#EMPTY local",
       {"#EMPTY\r\n"},
       false,
       false,
       false,
       "Kito enthält keine Gebührendatensätze.",
       "",
       "C",
       true,
       false},
      {"#EMPTY remote",
       {"#EMPTY\r\n"},
       true,
       false,
       false,
       "Kito enthält keine Gebührendatensätze.",
       "",
       "E",
       false,
       true},
      {"#Start",
       {"#Start\r\n"},
       false,
       false,
       false,
       "Bitte Warten!!  Gebührensätze werden übertragen.",
       "",
       "C",
       true,
       false},
      {"#Stop, deletion off", {"#Stop\r\n"}, false, false, false, done, "", "C", true, false},
      {"#Stop, deletion on",
       {"#Stop\r\n"},
       false,
       false,
       true,
       done,
       "govh\r\ngota1\r\n",
       "C",
       true,
       false},
      {"#Stop remote",
       {"#Stop\r\n"},
       true,
       false,
       true,
       done,
       "govh\r\ngota1\r\n",
       "E",
       true,
       true},
      {"record", {rec}, false, false, false, "", "", "C", true, false},
      // Words of the modem or the remote session inside a record are texts of
      // the call, not the modem speaking.
      {"words in a record, local", {inRecord}, false, true, false, "", "", "C", true, false},
      {"words in a record, remote", {inRecord}, true, true, false, "", "", "C", true, true},
      {"plain text", {"hello\r\n"}, true, true, true, "", "", "C", true, true},
  };
  // Each row gets its own Global, port, host, sink and timers, so nothing carries over between
  // rows; only store_ is shared.
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Global g;
    DefaultModem(g);
    g.RemoteSession = c.remote;
    g.AutoAnswer = c.autoAnswer;
    RecordingPort port;
    port.Open();
    RecordingHost host;
    host.deleteAfter = c.deleteAfter;
    // Progress starts shown, so an expected progressShown of false means the unit hid it.
    host.progressVisible = true;
    RecordingSink sink;
    Timers timers;
    // The count-down runs before each row, as during a dial, so the running column shows whether a
    // unit stopped it or started another timer.
    timers.connect.start();
    TesterLink link({g, store_, port, host, sink, timers.Link()});
    for (const QString& unit : c.units) link.DispatchLine(unit);
    EXPECT_EQ(host.LastStatus(), c.status);
    EXPECT_EQ(QString::fromLatin1(port.written), c.sent);
    const QString running = QString(timers.connect.isActive() ? "C" : "") +
                            (timers.escape.isActive() ? "E" : "") +
                            (timers.hangUp.isActive() ? "H" : "");
    EXPECT_EQ(running, c.running);
    EXPECT_EQ(host.progressVisible, c.progressShown);
    EXPECT_EQ(g.RemoteSession, c.remoteAfter);
    // Every unit is logged; the answer to a "RING" too, as it went out, and
    // a read-out's result after its end.
    const QString answer = c.sent == "atH1\r\n" ? c.sent : QString();
    const bool end = c.units.first().startsWith("#EMPTY") || c.units.first().startsWith("#Stop");
    EXPECT_EQ(host.debug, c.units.join("") + answer + (end ? c.status + "\r\n" : QString()));
    // Only "#17#" rows expect a stored record; the "words in a record" rows show that a record is
    // stored even when it holds RING, CONNECT or NO CARRIER.
    EXPECT_EQ(sink.records, c.units.first().startsWith("#17#") ? c.units : QStringList());
  }
}

// With debugging on, the password goes out, but the log shows "pc->kito:" followed by five
// asterisks for the five letters of "pelro".
TEST_F(Link, PasswordEchoIsMaskedAndRefusedTextsAreNotSent) {
  host_.debugOn = true;
  g_.RemoteSession = true;
  link_.DispatchLine("CONNECT 9600\r\n");
  link_.DispatchLine("$password:");
  EXPECT_EQ(Sent(), "pelro\r\n");
  EXPECT_FALSE(host_.debug.contains("pelro"));
  EXPECT_TRUE(host_.debug.contains("pc->kito:*****\r\n"));

  port_.written.clear();
  // Each following value carries a line break, a second command, a ';' or a control byte. Each is
  // refused with one warning naming its field, nothing reaches the port, and no count-down starts.
  g_.RemotePassword = "pel\r\nATZ";
  link_.DispatchLine("CONNECT 9600\r\n");
  link_.DispatchLine("$password:");
  g_.PickUpCommand = "H1\rATD0190";
  g_.AutoAnswer = true;
  link_.DispatchLine("RING\r\n");
  g_.RemoteNumber = "0301234;ATZ";
  link_.Dial();
  // The number is restored so that the fourth dial is refused only for its dial mode.
  g_.RemoteNumber = "0301234";
  g_.DialMode = "dt\x01";
  link_.Dial();
  EXPECT_EQ(Sent(), "");
  ASSERT_EQ(host_.warnings.size(), 4);
  EXPECT_TRUE(host_.warnings[0].contains("\"Passwort\""));
  // The warning names the field but does not repeat the refused password.
  EXPECT_FALSE(host_.warnings[0].contains("pel"));
  EXPECT_TRUE(host_.warnings[1].contains("\"Abheben\""));
  EXPECT_TRUE(host_.warnings[2].contains("Nummer der Gegenstelle"));
  EXPECT_TRUE(host_.warnings[3].contains("\"Wahlart\""));
  EXPECT_FALSE(timers_.connect.isActive());
}

// A trailing space is accepted, while "47x1" makes the serial unknown and raises error 13. The
// record that follows while the serial is unknown is not stored, and the sink then reports the
// transfer incomplete, so "#Stop" sends no deletion even with deleteAfter on; the next readable
// number ends the unknown state.
TEST_F(Link, SerialNumberUnreadableIsUnknownUntilTheNextOne) {
  link_.DispatchLine("#SerNr:4711 \r\n");
  EXPECT_EQ(g_.TesterSerial, 4711);
  link_.DispatchLine("#SerNr:47x1\r\n");
  EXPECT_FALSE(g_.TesterSerialKnown);
  ASSERT_EQ(host_.errors.size(), 1);
  EXPECT_TRUE(host_.errors[0].startsWith("Error # 13 was generated by Zolvar\r"));
  link_.DispatchLine("#Start\r\n");
  link_.DispatchLine("#1#2#3#01.01.01-01:01:01#00:00:01#0#1#1#\r\n");
  host_.deleteAfter = true;
  link_.DispatchLine("#Stop\r\n");
  EXPECT_EQ(Sent(), "") << "nothing deleted that was not stored";
  link_.DispatchLine("#SerNr:12\r\n");
  EXPECT_TRUE(g_.TesterSerialKnown);
  EXPECT_EQ(g_.TesterSerial, 12);
  EXPECT_EQ(sink_.serials, QStringList({"4711", "unknown", "12"}));
  EXPECT_TRUE(sink_.records.isEmpty());
}

TEST_F(Link, ASerialNumberBehindARestOfAnEarlierUnitIsRead) {
  // Leftovers of an earlier unit: part of a record, a single 0xFF character, and a modem reply.
  const QStringList rests = {"#5#0301234#2", QString(QChar(0xFF)), "OK"};
  for (const QString& rest : rests) {
    SCOPED_TRACE(rest.toStdString());
    link_.DispatchLine(rest + "#SerNr:4712\r\n");
    EXPECT_EQ(g_.TesterSerial, 4712);
    EXPECT_TRUE(sink_.records.isEmpty());
    // Reset each round so that every rest proves a fresh read of 4712.
    g_.TesterSerial = 4711;
  }
  // A unit starting with '@' carries a serial line inside it, which must neither be read nor raise
  // an error.
  link_.ReceiveData("@d#9##SerNr:12\r\n");
  EXPECT_EQ(g_.TesterSerial, 4711) << "a frame block's octets are not read";
  EXPECT_TRUE(host_.errors.isEmpty());
}

// A read-out, local or through the modem, begins with serial number 0 and
// nothing of what the last one left in the receive buffer.
TEST_F(Link, EachReadOutStartsClean) {
  const QString r1 = "#1#a#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  for (const bool modem : {false, true}) {
    SCOPED_TRACE(modem ? "modem" : "local");
    // Each round begins with an unknown serial left from an earlier read-out and the first 20
    // characters of r1 waiting in the receive buffer.
    g_.TesterSerial = 4711;
    sink_.serials.clear();
    sink_.records.clear();
    // Read-out 1 sent a serial number that could not be read, and stopped
    // in a record.
    link_.ReceiveData("#SerNr:47x1\r\n#Start\r\n" + r1.left(20));
    ASSERT_EQ(link_.ReceiveBuffer(), r1.left(20));
    if (modem) {
      // The dial itself empties the buffer; the serial checks below come after "CONNECT", so they
      // hold whichever of the two steps does the reset.
      link_.Dial();
      EXPECT_EQ(link_.ReceiveBuffer(), "");
      link_.ReceiveData("CONNECT 9600\r\n");
    } else {
      link_.LocalReadOut();
      EXPECT_EQ(link_.ReceiveBuffer(), "");
    }
    // The reset gives serial 0, known, which the sink sees right after the earlier "unknown".
    EXPECT_EQ(g_.TesterSerial, 0);
    EXPECT_TRUE(g_.TesterSerialKnown);
    EXPECT_EQ(sink_.serials, QStringList({"unknown", "0"}));
    link_.ReceiveData("#Start\r\n" + r1);
    EXPECT_EQ(sink_.records, QStringList({r1}));
    // Ends this round's session before the next round starts.
    link_.HangUp();
  }
}

// A unit that no tester sends, longer than any it does: dropped with a
// note in the debug box, and the units after it arrive.
TEST_F(Link, AnOverlongUnitIsDroppedWithANote) {
  const QString r1 = "#1#a#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  const QString chunk(4096, 'x');
  // 64 chunks of 4096 make 262144 characters without a line end, far past the 65536 limit that the
  // note names. The note still appears once, none of the x's reach the log, and the units after
  // the next line end are handled normally.
  for (int i = 0; i < 64; ++i) link_.ReceiveData(chunk);
  link_.ReceiveData(chunk + "\r\n#Start\r\n" + r1);
  EXPECT_EQ(sink_.records, QStringList({r1}));
  EXPECT_EQ(host_.debug.count("länger als 65536 Zeichen"), 1) << host_.debug.left(200);
  EXPECT_FALSE(host_.debug.contains(chunk));
  EXPECT_TRUE(host_.debug.endsWith("#Start\r\n" + r1));
  EXPECT_EQ(link_.ReceiveBuffer(), "");
}

TEST_F(Link, TextArrivingWhileABoxIsOpenIsCutOnceInOrder) {
  const QString r1 = "#1#a#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  const QString r2 = "#2#b#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  const QString r3 = "#3#c#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  // r1's store fails, which raises an error box.
  sink_.failNext = true;
  // The error box of r1 runs the event loop, and more text comes meanwhile.
  host_.onErrorBox = [&] {
    // The callback clears itself first, so only the first box feeds more text, in two writes with
    // r3 split at 10 characters.
    host_.onErrorBox = nullptr;
    link_.ReceiveData(r3.left(10));
    link_.ReceiveData(r3.mid(10) + "#Stop\r\n");
  };
  link_.ReceiveData(r1 + r2);
  // r3 and "#Stop" arrive while r1 is still being handled, yet r2 is stored before r3 and the log
  // keeps arrival order; the transfer ends once, marked incomplete by the failed store.
  EXPECT_EQ(sink_.records, QStringList({r2, r3}));
  EXPECT_EQ(sink_.stops, 1);
  EXPECT_EQ(host_.debug, r1 + r2 + r3 + "#Stop\r\n" + sink_.EndText(false) + "\r\n");
  EXPECT_EQ(link_.ReceiveBuffer(), "");
}

// The user hangs up while the remote tester is still sending: the record
// under way is cut off, the rest of its line with it, and since it stays in
// the tester a "#Stop" that still comes confirms nothing.
TEST_F(Link, AHangUpCutsOffTheRecordUnderWayAndConfirmsNothing) {
  const QString r1 = "#1#a#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  const QString r2 = "#2#b#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  const QString r3 = "#3#c#21#01.01.01-01:01:01#00:00:01#0#1#1#\r\n";
  host_.deleteAfter = true;
  g_.RemoteSession = true;
  // The hang-up falls 20 characters into r2, with deletion on and the serial known.
  link_.ReceiveData("CONNECT 9600\r\n#SerNr:4711\r\n#Start\r\n" + r1 + r2.left(20));
  link_.HangUp();
  EXPECT_EQ(link_.ReceiveBuffer(), "");
  // The rest of r2 arrives in pieces and is dropped up to its line end; r3 after it is stored, and
  // "#Stop", split over two writes, still ends the transfer.
  link_.ReceiveData(r2.mid(20, 5));
  link_.ReceiveData(r2.mid(25) + r3 + "#St");
  link_.ReceiveData("op\r\n");
  EXPECT_EQ(sink_.records, QStringList({r1, r3}));
  EXPECT_EQ(sink_.cuts, 1);
  EXPECT_EQ(sink_.stops, 1);
  // The cut marked the transfer incomplete, so no deletion command is written.
  EXPECT_EQ(Sent(), "");
  EXPECT_FALSE(host_.debug.contains("#2#")) << host_.debug.toStdString();
  // A hang-up between two lines cuts nothing.
  link_.HangUp();
  link_.ReceiveData(r1);
  EXPECT_EQ(sink_.records, QStringList({r1, r3, r1}));
  EXPECT_EQ(sink_.cuts, 1);
  // Stops the escape timer so that it cannot fire after the test.
  timers_.escape.stop();
}

TEST_F(Link, SendCommandEchoesOnlyWhileDebugging) {
  // SendCommand appends CRLF and returns whether the write succeeded. The "pc->kito:" echo appears
  // only with debugOn, and on a closed port nothing is added.
  EXPECT_TRUE(link_.SendCommand("govi"));
  EXPECT_EQ(Sent(), "govi\r\n");
  EXPECT_EQ(host_.debug, "");
  host_.debugOn = true;
  link_.SendCommand("govi");
  EXPECT_EQ(host_.debug, "pc->kito:govi\r\n");
  port_.Close();
  EXPECT_FALSE(link_.SendCommand("govh"));
  EXPECT_EQ(Sent(), "govi\r\ngovi\r\n");
}

TEST_F(Link, EscapeIsEchoedWithDebuggingOff) {
  host_.progressVisible = true;
  // The escape goes out raw, without CRLF, and is echoed even with debugging off; it starts only
  // the hang-up timer and hides the progress.
  link_.EscapeThenHangUp();
  EXPECT_EQ(Sent(), "+++");
  EXPECT_EQ(host_.debug, "pc->kito:+++\r\n");
  EXPECT_EQ(Running(), "H");
  EXPECT_FALSE(host_.progressVisible);
  port_.Close();
  // Stopped first, so that Running below shows only what the second call did: on a closed port, a
  // warning and no timer.
  timers_.hangUp.stop();
  link_.EscapeThenHangUp();
  EXPECT_EQ(host_.warnings, QStringList({kPortNotOpenText}));
  EXPECT_EQ(Running(), "");
}

// One time-out index with its expected progress maximum, tick count, and first and last count-down
// texts.
struct CountDown {
  const char* index;
  int maximum;
  int ticksToHangUp;
  QString first;
  QString last;
};

// In each row the tick count is the maximum divided by 1000, and each tick but the last sets one
// status. For index "0", 44 statuses run from 43 down to 0; for "5", 29 statuses run from -2 to
// -30. The last tick writes the escape and starts the hang-up timer.
TEST_F(Link, DialCountDown) {
  const CountDown cases[] = {
      {"0", 45000, 45, "Verbleibende Zeit:  43 Sekunden", "Verbleibende Zeit:  0 Sekunden"},
      {"1", 60000, 60, "Verbleibende Zeit:  58 Sekunden", "Verbleibende Zeit:  0 Sekunden"},
      {"5", 30000, 30, "Verbleibende Zeit:  -2 Sekunden", "Verbleibende Zeit:  -30 Sekunden"},
  };
  for (const CountDown& c : cases) {
    SCOPED_TRACE(c.index);
    Global g;
    DefaultModem(g);
    g.ConnectTimeoutIndex = c.index;
    RecordingPort port;
    port.Open();
    RecordingHost host;
    Timers timers;
    TesterLink link({g, store_, port, host, sink_, timers.Link()});
    link.Dial();
    EXPECT_EQ(QString::fromLatin1(port.written), "atdt0301234\r\n");
    EXPECT_EQ(host.LastStatus(), "Die Nummer wird gewählt.");
    EXPECT_EQ(link.ProgressMaximum(), c.maximum);
    EXPECT_TRUE(timers.connect.isActive());
    EXPECT_TRUE(host.progressVisible);
    EXPECT_TRUE(g.RemoteSession);
    host.statuses.clear();
    int ticks = 0;
    // OnConnectTick is called directly instead of waiting for the timer; the cap of 100 ends the
    // loop if the count-down never stops.
    while (timers.connect.isActive() && ticks < 100) {
      link.OnConnectTick();
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticksToHangUp);
    ASSERT_EQ(host.statuses.size(), c.ticksToHangUp - 1);
    EXPECT_EQ(host.statuses.first(), c.first);
    EXPECT_EQ(host.statuses.last(), c.last);
    EXPECT_EQ(QString::fromLatin1(port.written), "atdt0301234\r\n+++");
    EXPECT_TRUE(timers.hangUp.isActive());
  }
}

// A refused dial leaves no remote session behind: a tester on the local
// line that greets afterwards starts no transfer.
TEST_F(Link, DialRefusalsLeaveNoRemoteSession) {
  // Each spoil is applied after the link is built, just before the dial.
  const QString portStatus = "Serielle Schnittstellenparameter:9600,n,8,1 COM1";
  const struct {
    const char* name;
    std::function<void(Global&, RecordingPort&)> spoil;
    QStringList warnings;
    QStringList errors;
  } cases[] = {
      {"a port that does not open",
       [](Global&, RecordingPort& port) {
         port.Close();
         port.opens = false;
       },
       {kPortWarning},
       {}},
      {"no number",
       [](Global& g, RecordingPort&) { g.RemoteNumber.clear(); },
       {"Die Nummer der Gegenstelle ist nicht definiert."},
       {}},
      {"a time-out index that is no number",
       [](Global& g, RecordingPort&) { g.ConnectTimeoutIndex = "x"; },
       {},
       {"Die Gebührendatensätze können nicht gelesen werden. Bitte wählen Sie den richtigen "
        "COM-Port aus."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Global g;
    DefaultModem(g);
    RecordingPort port;
    port.Open();
    RecordingHost host;
    Timers timers;
    TesterLink link({g, store_, port, host, sink_, timers.Link()});
    c.spoil(g, port);
    link.Dial();
    EXPECT_EQ(host.warnings, c.warnings);
    EXPECT_EQ(host.errors, c.errors);
    // Only the bad time-out index raises an error box; it stores the text in ErrorText and sets
    // the status to the port's parameters.
    if (!c.errors.isEmpty()) {
      EXPECT_EQ(g.ErrorText, c.errors.first());
      EXPECT_EQ(host.LastStatus(), portStatus);
    }
    EXPECT_EQ(port.written, "");
    EXPECT_FALSE(timers.connect.isActive());
    EXPECT_FALSE(g.RemoteSession);

    // With the port open again and no remote session, a greeting from a local tester sends no
    // read-out commands, unlike "welcome" in a remote session.
    port.opens = true;
    link.OpenPort();
    link.ReceiveData("welcome\r\n");
    EXPECT_EQ(port.written, "");
  }
}

// A dial on a closed port opens it without a warning, dials and starts the count-down; the
// count-down is stopped at the end so that it cannot tick after the test.
TEST_F(Link, DialOpensAClosedPort) {
  port_.Close();
  link_.Dial();
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_EQ(Sent(), "atdt0301234\r\n");
  EXPECT_TRUE(host_.warnings.isEmpty());
  EXPECT_TRUE(g_.RemoteSession);
  EXPECT_EQ(Running(), "C");
  timers_.connect.stop();
}

// Escape and hang-up intervals of 10 and 20 ms let the whole sequence run within WaitUntil.
TEST_F(Link, HangUpSequenceEscapesThenHangsUp) {
  timers_.SetIntervals(1000, 10, 20);
  g_.RemoteSession = true;
  g_.ModemConnected = true;
  // HangUp only reports the interruption and starts the escape timer. The escape timer writes
  // "+++" and starts the hang-up timer, whose firing writes "atH0", ends the session and clears
  // ModemConnected.
  link_.HangUp();
  EXPECT_EQ(host_.LastStatus(), "Die Übertragung ist unterbrochen worden.");
  EXPECT_EQ(Running(), "E");
  ASSERT_TRUE(WaitUntil([&] { return timers_.hangUp.isActive(); }));
  EXPECT_EQ(Sent(), "+++");
  ASSERT_TRUE(WaitUntil([&] { return !g_.RemoteSession; }));
  EXPECT_EQ(Sent(), "+++atH0\r\n");
  EXPECT_EQ(host_.LastStatus(), "Durch Auflegen wurde die Verbindung beendet.");
  EXPECT_FALSE(g_.ModemConnected);
  EXPECT_EQ(Running(), "");
}

// The escape timer is fired by hand after the port closed: it writes and logs nothing, warns,
// starts no hang-up timer, and still ends the remote session.
TEST_F(Link, EscapeTimerFindingThePortClosedWritesNothing) {
  g_.RemoteSession = true;
  link_.HangUp();
  port_.Close();
  link_.OnEscapeTimer();
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(host_.debug, "");
  EXPECT_EQ(host_.warnings, QStringList({kPortNotOpenText}));
  EXPECT_EQ(Running(), "");
  EXPECT_FALSE(g_.RemoteSession);
}

TEST_F(Link, LocalReadOut) {
  // A local read-out writes the two read-out commands and sets kNoTesterText as the status.
  link_.LocalReadOut();
  EXPECT_EQ(Sent(), "gove0\r\ngovi\r\n");
  EXPECT_EQ(host_.LastStatus(), kNoTesterText);

  // Without a port: the warning, nothing sent, the text stays.
  RecordingPort missing;
  // With a port that refuses to open: the warning, nothing written, kNoTesterText as the only
  // status, and RemoteSession cleared even though it was set.
  missing.opens = false;
  RecordingHost host;
  TesterLink link({g_, store_, missing, host, sink_, timers_.Link()});
  g_.RemoteSession = true;
  link.LocalReadOut();
  EXPECT_EQ(host.warnings, QStringList({kPortWarning}));
  EXPECT_EQ(missing.written, "");
  EXPECT_EQ(host.statuses, QStringList({kNoTesterText}));
  EXPECT_FALSE(g_.RemoteSession);
}

// In every shown case the return value follows LocalEcho, while the key is written either way.
// U+20AC has no Latin-1 byte, so nothing is written for it; on a closed port nothing is written,
// but true is still returned.
TEST_F(Link, KeysTypedIntoTheDebugBox) {
  g_.LocalEcho = false;
  EXPECT_FALSE(link_.TypedKey("g"));
  g_.LocalEcho = true;
  EXPECT_TRUE(link_.TypedKey(QString(QChar(0xE4))));
  EXPECT_TRUE(link_.TypedKey(QString(QChar(0x20AC))));  // no byte for it
  EXPECT_EQ(port_.written, QByteArray("g\xE4"));
  port_.Close();
  EXPECT_TRUE(link_.TypedKey("x"));
  EXPECT_EQ(port_.written, QByteArray("g\xE4"));
}

// With an empty store, LoadSerialSettings writes the port's current values back under
// "Properties/", and Echo "True" turns on LocalEcho.
TEST(SerialSettings, EmptyStoreGetsThePortsValuesWrittenBack) {
  kito::SettingsStore devices("ZolvarLinkTest");
  kito::SerialLink serial(devices);
  SerialPortControl port(serial);
  MemorySettings store;
  Global g;
  ASSERT_TRUE(LoadSerialSettings(store, g, port).ok());
  EXPECT_EQ(store.values, (QMap<QString, QString>{{"Properties/Echo", "True"},
                                                  {"Properties/Settings", "9600,n,8,1"},
                                                  {"Properties/CommPort", "1"},
                                                  {"Properties/Handshaking", "0"}}));
  EXPECT_TRUE(g.LocalEcho);
}

}  // namespace
}  // namespace zolvar::test
