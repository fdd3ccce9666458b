// The tester link end to end: the program's serial link on a pseudo-terminal
// with the tester simulator (and its modem) at the far end, timers shortened.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "link_fakes.h"
#include "logic/platform_adapters.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "pty_host.h"

namespace zolvar::test {
namespace {

using kito::test::WaitUntil;

// Fixed start instant shared by the simulator's clock and the records it makes, so the hash lines
// collected in Start match what the simulator later sends.
std::chrono::sys_seconds ClockStart() {
  using namespace std::chrono;
  return sys_days{year(2001) / March / 12} + hours(10);
}

class LinkEndToEnd : public ::testing::Test {
 protected:
  // Must run first in each test. It copies the options' records into expected_ as hash lines
  // ending in CRLF, in the simulator's order, before the options are moved into the simulator; the
  // pty host has to be up before its path is saved as COM1, and before OpenPort opens that device
  // through port_.
  void Start(kitosim::SimulatorOptions options) {
    options.clockStart = ClockStart();
    options.modemTiming = {50, 20, 100, 50};
    options.tester.records = kitosim::MakeRecords(12, 7, {true, true, true, true}, ClockStart());
    for (const auto& r : options.tester.records) {
      expected_ << QString::fromStdString(r.HashLine()) + "\r\n";
    }
    simulator_ = std::make_unique<kitosim::Simulator>(std::move(options), 0);
    host_ = std::make_unique<kitosim::PtyHost>(*simulator_);
    ASSERT_TRUE(dir_.isValid());
    QString error;
    ASSERT_TRUE(host_->Start(dir_.filePath("ttyKito"), &error)) << error.toStdString();
    ASSERT_TRUE(devices_.Save("Ports", "COM1", dir_.filePath("ttyKito")));
    // Without this connection, bytes read from the pseudo-terminal never reach the link, and no
    // unit is dispatched.
    QObject::connect(&serial_, &kito::SerialLink::Received, &link_, &TesterLink::ReceiveBytes);
    DefaultModem(g_);
    g_.MsgTitle = "Zolvar";
    // Count-down ticks, escape and hang-up in milliseconds; the hang-up
    // comes after the modem's guard silence.
    timers_.SetIntervals(20, 30, 150);
    link_.OpenPort();
    ASSERT_TRUE(port_.IsOpen()) << port_.LastError().toStdString();
  }
  // Stops all three timers before closing the serial link, so none of them ticks into the link
  // while the fixture is torn down.
  void TearDown() override {
    timers_.connect.stop();
    timers_.escape.stop();
    timers_.hangUp.stop();
    serial_.Close();
  }
  bool HungUp() {
    // Both conditions are needed because RemoteSession alone is also false before a dial or after
    // a refused one; "atH0" is "at" plus the HangUpCommand "H0" that DefaultModem sets.
    return WaitUntil([&] { return !g_.RemoteSession && port_.writes.contains("atH0\r\n"); });
  }

  // Members are built in declaration order, so serial_ finds devices_, port_ wraps serial_, and
  // link_ is built last from references to the members above it.
  QTemporaryDir dir_;
  std::unique_ptr<kitosim::Simulator> simulator_;
  std::unique_ptr<kitosim::PtyHost> host_;
  kito::SettingsStore devices_{"ZolvarLinkEndToEnd"};
  kito::SerialLink serial_{devices_};
  TappedPort port_{serial_};
  Global g_;
  MemorySettings store_;
  RecordingHost linkHost_;
  RecordingSink sink_;
  Timers timers_;
  TesterLink link_{{g_, store_, port_, linkHost_, sink_, timers_.Link()}};
  QStringList expected_;
};

// With deletion on, the read-out writes gove0 and govi, and after the tester's "#Stop" it writes
// the two deletion commands; the last wait shows that the simulator's tester really emptied.
TEST_F(LinkEndToEnd, LocalReadOutDeliversEveryRecordOnceInOrder) {
  Start({});
  linkHost_.deleteAfter = true;
  link_.LocalReadOut();
  ASSERT_TRUE(WaitUntil([&] { return sink_.stops == 1; }));
  EXPECT_EQ(sink_.records, expected_);
  EXPECT_EQ(sink_.serials, QStringList({"0", "4711"})) << "0 from the read-out's start on";
  EXPECT_EQ(port_.writes, QStringList({"gove0\r\n", "govi\r\n", "govh\r\n", "gota1\r\n"}));
  EXPECT_EQ(linkHost_.LastStatus(), "Die Übertragung ist erfolgreich beendet worden.");
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));
}

TEST_F(LinkEndToEnd, DialTransferAndHangUp) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  link_.Dial();
  ASSERT_TRUE(HungUp());
  // The sequence is the dial, the password after the prompt, the read-out, then the escape and the
  // hang-up; no deletion commands are written because deleteAfter stays false.
  EXPECT_EQ(port_.writes, QStringList({"atdt0301234\r\n", "pelro\r\n", "gove0\r\n", "govi\r\n",
                                       "+++", "atH0\r\n"}));
  EXPECT_EQ(sink_.records, expected_);
  // The read-out's result stays readable before the hang-up's sentence.
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist erfolgreich beendet worden. Durch Auflegen wurde die Verbindung "
            "beendet.");
  EXPECT_TRUE(linkHost_.statuses.contains("Verbindungsaufbau erfolgreich."));
  EXPECT_FALSE(linkHost_.progressVisible);
  EXPECT_FALSE(g_.ModemConnected);
  EXPECT_TRUE(linkHost_.warnings.isEmpty());
  EXPECT_TRUE(linkHost_.errors.isEmpty());
}

// "&Starten" opens a port that is closed (the modem settings reopen it, and
// a device can be busy meanwhile), as the local read-out does.
TEST_F(LinkEndToEnd, ADialOpensAClosedPort) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  // Events are cleared after the close, so the list holds only what Dial itself does: one opening.
  link_.ClosePort();
  port_.events.clear();
  link_.Dial();
  ASSERT_TRUE(HungUp());
  EXPECT_EQ(port_.events, QStringList({"open"}));
  EXPECT_EQ(sink_.records, expected_);
  EXPECT_TRUE(linkHost_.warnings.isEmpty()) << linkHost_.warnings.join('\n').toStdString();
}

TEST_F(LinkEndToEnd, NoConnectWithinTheLimitEscapesAndHangsUp) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  // A 2 ms count-down tick lets the 45 ticks of time-out index "0" run out quickly.
  timers_.SetIntervals(2, 30, 150);
  simulator_->modem()->SetNoDialtone(false);
  // The far modem never answers within the 45 ticks.
  link_.Dial();
  // Silenced after the dial went out, so only the count-down can end the call.
  simulator_->SetSilent(true);
  ASSERT_TRUE(HungUp());
  // No password or read-out command is written; the count-down's last tick writes the escape, and
  // the hang-up follows it.
  EXPECT_EQ(port_.writes, QStringList({"atdt0301234\r\n", "+++", "atH0\r\n"}));
  EXPECT_TRUE(linkHost_.statuses.contains("Verbleibende Zeit:  0 Sekunden"));
  EXPECT_EQ(linkHost_.LastStatus(), "Durch Auflegen wurde die Verbindung beendet.");
  EXPECT_TRUE(sink_.records.isEmpty());
}

TEST_F(LinkEndToEnd, CarrierLostMidTransferHangsUpWithoutDeleting) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  // The carrier is lost mid-transfer, so the stored records are a non-empty prefix of expected_
  // and "#Stop" never arrives: stops stays 0, and no deletion command is written although
  // deleteAfter is on.
  simulator_->SetNoCarrierAfter(3);
  linkHost_.deleteAfter = true;
  link_.Dial();
  ASSERT_TRUE(HungUp());
  EXPECT_EQ(port_.writes, QStringList({"atdt0301234\r\n", "pelro\r\n", "gove0\r\n", "govi\r\n",
                                       "+++", "atH0\r\n"}));
  EXPECT_TRUE(linkHost_.statuses.contains("Kein Amtszeichen."));
  ASSERT_FALSE(sink_.records.isEmpty());
  EXPECT_LT(sink_.records.size(), expected_.size());
  EXPECT_EQ(sink_.records, expected_.mid(0, sink_.records.size()));
  EXPECT_EQ(sink_.stops, 0);
}

TEST_F(LinkEndToEnd, RingIsAnsweredOnlyWhenAnswering) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  // With AutoAnswer off, the ring only changes the status and sets RemoteSession; nothing is
  // written to the modem.
  simulator_->Ring(host_->Now());
  host_->Pump();
  const QString notAnswering =
      "Es klingelt. Wenn Sie Daten empfangen wollen, aktivieren Sie bitte 'Kito-Anruf "
      "empfangen'.";
  ASSERT_TRUE(WaitUntil([&] { return linkHost_.LastStatus() == notAnswering; }));
  EXPECT_TRUE(g_.RemoteSession);
  EXPECT_TRUE(port_.writes.isEmpty());
  // Switched on: the next "RING" is answered, and the tester's call runs
  // through to the hang-up.
  g_.AutoAnswer = true;
  // The next ring is answered with "at" plus PickUpCommand, and the tester's call then runs its
  // full read-out.
  ASSERT_TRUE(HungUp());
  EXPECT_EQ(port_.writes,
            QStringList({"atH1\r\n", "pelro\r\n", "gove0\r\n", "govi\r\n", "+++", "atH0\r\n"}));
  EXPECT_TRUE(linkHost_.statuses.contains("Es klingelt."));
  EXPECT_EQ(sink_.records, expected_);
}

TEST_F(LinkEndToEnd, PromptBeforeConnectGetsNoAnswer) {
  kitosim::SimulatorOptions options;
  options.modem = true;
  Start(options);
  // A 1000 ms tick keeps the count-down from running out while the test waits.
  timers_.SetIntervals(1000, 30, 150);
  simulator_->modem()->SetPromptWithConnect(true);
  // Set by hand so that the prompt arrives in a remote session before any "CONNECT"; the link must
  // not answer it.
  g_.RemoteSession = true;
  simulator_->SendUnit("$password:", host_->Now());
  host_->Pump();
  ASSERT_TRUE(WaitUntil([&] { return linkHost_.debug.contains("$password:"); }));
  EXPECT_TRUE(port_.writes.isEmpty());
  // "CONNECT" and the prompt in one write: answered once.
  link_.Dial();
  ASSERT_TRUE(WaitUntil([&] { return sink_.stops == 1; }));
  // Exactly one password write shows that the combined CONNECT-and-prompt write is answered only
  // once.
  EXPECT_EQ(port_.writes.count("pelro\r\n"), 1);
  EXPECT_EQ(sink_.records, expected_);
}

}  // namespace
}  // namespace zolvar::test
