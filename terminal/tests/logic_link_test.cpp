/*
 * Drives Mirant through the fakes of a shared Rig along three paths: received bytes cut into units
 * for the monitor, commands checked, echoed and written to the port, and opening, closing, the
 * port dialog and factory reset with their effects on panels, messages and the settings store.
 * Each test builds its own Rig, so no buffer or stored value carries over between tests.
 */
#include <gtest/gtest.h>

#include "fakes.h"

namespace mirant::testing {
namespace {

// Units handed to the dispatcher show up as monitor pieces: rest lines are
// written as they come, ended by the end marker.
QStringList Feed(const QStringList& events) {
  Rig r;
  for (const auto& e : events) r.m.ReceiveData(e.toLatin1());
  QStringList units;
  for (const auto& p : r.monitor.pieces) units << p.text;
  // The last entry shows what stays buffered: "first ha" then "lf\r\nsec" writes "first half;\r\n"
  // and leaves "sec".
  units << "rest:" + r.m.state.strReceiveBuffer;
  return units;
}

// A CRLF line gets the marker before its line end and LF-only lines come out unmarked; a "$...:"
// prompt is written as it stands only when it ends the received text, so a later "$" in a finished
// line stays in that line and "$pass" without a colon waits.
TEST(Splitter, CutsLinesFirstAndPromptsOnlyAtTheEnd) {
  struct Case {
    const char* what;
    QStringList events;
    QStringList units;
  } cases[] = {
      {"prompt alone", {"$password:"}, {"$password:", "rest:"}},
      {"prompt after lines",
       {"CONNECT 9600\r\n$password:"},
       {"CONNECT 9600;\r\n", "$password:", "rest:"}},
      {"timestamped line with a later $ is not cut",
       {"14.12.26 09:10:11 cost $3\r\nnext line\r\n"},
       {"14.12.26 09:10:11 cost $3;\r\n", "next line;\r\n", "rest:"}},
      {"line over two events", {"first ha", "lf\r\nsec"}, {"first half;\r\n", "rest:sec"}},
      {"three lines in one event",
       {"one 1\r\ntwo 2\r\nthree 3\r\n"},
       {"one 1;\r\n", "two 2;\r\n", "three 3;\r\n", "rest:"}},
      {"LF-only lines", {"abc\ndef\n"}, {"abc\n", "def\n", "rest:"}},
      {"a $ without colon waits", {"$pass"}, {"rest:$pass"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Feed(c.events), c.units) << c.what;
}

TEST(Splitter, BytesArrivingDuringADispatchAreTakenByTheRunningLoop) {
  Rig r;
  // ShowMessage feeds more bytes into the same Mirant before returning, as a nested event loop
  // would.
  struct NestingHost : FakeHost {
    Mirant* m = nullptr;
    void ShowMessage(const QString& text, const QString& t, BoxIcon icon) override {
      FakeHost::ShowMessage(text, t, icon);
      // As if a box let the event loop run and more bytes came in.
      m->ReceiveData("after box\r\n");
    }
  };
  NestingHost host;
  FakeMonitor monitor;
  // Built by hand because the host must be the nesting one; only port and store come from the Rig.
  Mirant m(host, monitor, r.port, r.store);
  host.m = &m;
  m.EndMarker = ";";
  // The "*Monitor*" line raises the one box; "after box" arrives while "before" is still pending,
  // and the expected order shows the running loop takes the new bytes after it.
  m.ReceiveData("*Monitor*a=x\r\nbefore\r\n");
  ASSERT_EQ(host.messages.size(), 1u);
  QStringList shown;
  for (const auto& p : monitor.pieces) shown << p.text;
  EXPECT_EQ(shown, (QStringList{"before;\r\n", "after box;\r\n"}));
  EXPECT_TRUE(m.state.strReceiveBuffer.isEmpty());
}

TEST(Sender, EchoesInDebugModeAndRefusesWhatIsNotOneLatin1Line) {
  Rig r;
  EXPECT_FALSE(r.m.SendCommand("gotg"));  // closed: nothing, no message
  EXPECT_TRUE(r.host.messages.empty());
  r.Open();
  // Debug mode adds the "Mirant->sio:" echo.
  r.m.ToggleDebugMode();
  EXPECT_TRUE(r.m.SendCommand("gotg"));
  EXPECT_EQ(r.Sent(), "gotg\r\n");
  EXPECT_EQ(r.monitor.Text(), "Mirant->sio:gotg\r\n");
  EXPECT_TRUE(r.m.SendCommand("govfÄ"));
  EXPECT_EQ(r.port.written.right(7), QByteArray("govf\xC4\r\n"));
  // The echo hides the argument of "godh" behind five asterisks, here for six letters.
  EXPECT_TRUE(r.m.SendCommand("godhgeheim"));
  EXPECT_TRUE(r.monitor.Text().endsWith("Mirant->sio:godh*****\r\n"));
  EXPECT_FALSE(r.monitor.Text().contains("geheim"));

  const QByteArray before = r.port.written;
  // Refused: an inner CR, a trailing LF, a character outside Latin-1, a control character and
  // U+0085; each shows a message and writes nothing.
  for (const QString& bad : {QString("gov\rf"), QString("govf\n"), QString("govf€"),
                             QString("go\x01"), QString("govf\u0085")}) {
    EXPECT_FALSE(r.m.SendCommand(bad));
  }
  EXPECT_EQ(r.port.written, before);
  EXPECT_EQ(r.host.messages.size(), 5u);
  EXPECT_EQ(r.host.messages[0].text, "BefehlUngueltig");
}

TEST(Port, OpeningAsksTheTesterAndClosingShowsNoTester) {
  Rig r;
  EXPECT_TRUE(r.m.OpenPort());
  EXPECT_EQ(r.Sent(), "gotg\r\ngom?\r\n");
  EXPECT_TRUE(r.m.TimerCheckKito.isActive());
  EXPECT_TRUE(r.host.portShownOpen);
  EXPECT_EQ(r.host.panels["Settings"], "Serielle Schnittstelle9600,n,8,1 COM1");
  r.m.TogglePort();
  EXPECT_FALSE(r.port.open);
  EXPECT_FALSE(r.host.portShownOpen);
  EXPECT_EQ(r.host.panels["KitoParameter"], "KeinKitoAnSio");

  Rig failing;
  failing.port.failOpen = true;
  EXPECT_FALSE(failing.m.OpenPort());
  ASSERT_EQ(failing.host.messages.size(), 1u);
  EXPECT_TRUE(failing.host.messages[0].text.startsWith("COM1BelegtOderNichtVorhanden"));
}

TEST(Port, DialogSwitchesTheTesterAtTheOldSpeedThenReopens) {
  Rig r;
  r.Open();
  // Index 1 means port 2; each write is paired with the settings then in force: entries 0 and 1
  // are the opening's, "godu1" still goes out at 9600, then the reopened port sends "gotg" at
  // 19200.
  EXPECT_TRUE(r.m.AcceptPortDialog(1, "19200"));
  ASSERT_GE(r.port.writes.size(), 5u);
  EXPECT_EQ(r.port.writes[2].second, "godu1\r\n");
  EXPECT_EQ(r.port.writes[2].first, "9600,n,8,1");
  EXPECT_EQ(r.port.writes[3].second, "gotg\r\n");
  EXPECT_EQ(r.port.writes[3].first, "19200,n,8,1");
  EXPECT_TRUE(r.port.open);
  EXPECT_EQ(r.port.number, 2);
  EXPECT_EQ(r.store.values["Properties/Settings"], "19200,n,8,1");
  EXPECT_EQ(r.store.values["Properties/CommPort"], "2");
  EXPECT_TRUE(r.m.bPortParamsChanged);
  EXPECT_TRUE(r.host.messages.empty());

  // The check timer then asks the tester to store its settings.
  r.port.written.clear();
  // Pretends the tester answered, so the timer can send "gow" and stop.
  r.m.state.bReplyReceived = true;
  ASSERT_TRUE(WaitFor([&] { return !r.m.TimerCheckKito.isActive(); }));
  EXPECT_EQ(r.Sent(), "gow\r\n");
}

TEST(Port, DialogWithoutPortClosesThePortAndNamesTheStep) {
  Rig r;
  r.Open();
  EXPECT_FALSE(r.m.AcceptPortDialog(-1, "9600"));
  EXPECT_FALSE(r.port.open);
  ASSERT_EQ(r.host.messages.size(), 1u);
  EXPECT_TRUE(r.host.messages[0].text.contains("PortSchrittNummer"));
  EXPECT_FALSE(r.m.bPortParamsChanged);
  EXPECT_FALSE(r.store.values.contains("Properties/CommPort"));
}

TEST(Port, FactoryReset) {
  Rig r;
  r.host.answerYes = false;
  // With "no" the question is the only message; with "yes" and a closed port nothing is sent.
  r.m.FactoryReset();
  EXPECT_EQ(r.host.messages.size(), 1u);
  r.host.answerYes = true;
  r.m.FactoryReset();
  EXPECT_EQ(r.host.messages.back().text, "ComPortClosed");
  r.Open();
  r.port.settings = "19200,n,8,1";
  // On an open port at 19200 the reset sends "gorf", puts port and store back to 9600 and leaves
  // the port open.
  r.m.FactoryReset();
  EXPECT_EQ(r.Sent(), "gorf\r\n");
  EXPECT_EQ(r.port.settings, "9600,n,8,1");
  EXPECT_EQ(r.store.values["Properties/Settings"], "9600,n,8,1");
  EXPECT_TRUE(r.port.open);
  // A store that fails: our sentence and the setting first, then its reason.
  r.store.saveError = "read-only";
  r.m.FactoryReset();
  EXPECT_EQ(r.host.messages.back().text, "EinstellungenNichtGespeichert Settings\nread-only");
  EXPECT_EQ(r.host.messages.back().icon, BoxIcon::Warning);
}

}  // namespace
}  // namespace mirant::testing
