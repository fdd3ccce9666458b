// The simulator on a real pseudo-terminal, reached through the programs'
// serial link, as the terminal and the accounting program will reach it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "harness.h"
#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "pty_host.h"

namespace kitosim::testing {
namespace {

using kito::test::WaitUntil;

// Runs a Simulator behind a PtyHost whose pseudo-terminal is reached by a symlink in a temporary
// directory, and opens a SerialLink to it by saving that path as COM1.
class SimulatorOnPty : public ::testing::Test {
 protected:
  void Start(SimulatorOptions options = {}) {
    // The clock start is always set here, overriding any the caller gave.
    options.clockStart = TestClockStart();
    simulator_ = std::make_unique<Simulator>(std::move(options), 0);
    // PtyHost holds the simulator by reference; host_ is declared after simulator_, so it is
    // destroyed first.
    host_ = std::make_unique<PtyHost>(*simulator_);
    ASSERT_TRUE(dir_.isValid());
    linkPath_ = dir_.filePath("ttyKito");
    QString error;
    ASSERT_TRUE(host_->Start(linkPath_, &error)) << error.toStdString();
    // The link finds its port under Ports/COM1, so this must be saved before Open.
    ASSERT_TRUE(store_.Save("Ports", "COM1", linkPath_));
    // Handlers are connected before Open so no early bytes or failures are missed.
    QObject::connect(&link_, &kito::SerialLink::Received,
                     [this](const QByteArray& bytes) { received_ += bytes; });
    QObject::connect(&link_, &kito::SerialLink::Failed,
                     [this](const QString& text) { failures_.push_back(text); });
    ASSERT_TRUE(link_.Open()) << link_.LastError().toStdString();
  }

  // Waits until the PC has received `text`; true when it came.
  bool Receives(const QByteArray& text) {
    // received_ gathers every chunk, so text split across reads is still found.
    return WaitUntil([&] { return received_.contains(text); });
  }

  QTemporaryDir dir_;
  QString linkPath_;
  std::unique_ptr<Simulator> simulator_;
  std::unique_ptr<PtyHost> host_;
  kito::SettingsStore store_{"SimulatorTest"};
  kito::SerialLink link_{store_};
  QByteArray received_;
  std::vector<QString> failures_;
};

TEST_F(SimulatorOnPty, AnswersThroughTheLinkAndPlaysTheTrace) {
  SimulatorOptions options;
  options.tester.corpus = ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.playTrace = true;
  options.tester.unitInterval = 20;
  // L2 monitoring on is what the "gom?" reply reports as L2=1.
  options.tester.monitor.l2 = 1;
  Start(options);
  // The link path is a symlink to the pseudo-terminal, not the device itself.
  EXPECT_TRUE(QFileInfo(linkPath_).isSymLink());
  ASSERT_TRUE(link_.Write("gotg\r\ngom?\r\n"));
  EXPECT_TRUE(Receives("~Kito-S0 Ver:2.1j\r\n"));
  EXPECT_TRUE(Receives("*Monitor*L1=0*L2=1*"));
  EXPECT_TRUE(Receives("TE->NT L2 hex: 00 81 7F\r\n"));
}

TEST_F(SimulatorOnPty, GarbageAndFrameBlocksArriveAsSent) {
  Start();
  // The three blocks go out in this order at one moment and must reach the PC unchanged.
  simulator_->SendGarbage(host_->Now());
  simulator_->SendFrameBlock(true, std::string("\x08\x0D\x0A", 3), host_->Now());
  simulator_->SendBadFrameBlock(host_->Now());
  host_->Pump();
  // The first part is given an explicit length of 10 because it holds a NUL byte, which would end
  // a plain C string; the frame payload of 0x08 CR LF passes through as sent.
  const QByteArray expected = QByteArray("\0\x80\xFF$:@#\r\r\n", 10) +
                              QByteArray("@1#3#\x08\x0D\x0A\r\n") + QByteArray("@1#x3#abc\r\n");
  // Waiting for the size first lets the compare see the whole stream, so an extra byte also fails
  // it.
  EXPECT_TRUE(WaitUntil([&] { return received_.size() >= expected.size(); }));
  EXPECT_EQ(received_, expected);
}

TEST_F(SimulatorOnPty, CutLineSendsHalfAUnitThenNothing) {
  Start();
  // Cutting the line mid-unit leaves only the first part of the version reply.
  simulator_->CutLine(true, host_->Now());
  host_->Pump();
  EXPECT_TRUE(Receives("~Kito-S0 V"));
  ASSERT_TRUE(link_.Write("gotg\r\n"));
  // The command reached the host and went unanswered.
  EXPECT_TRUE(WaitUntil([&] { return host_->BytesRead() >= 6; }));
  const Millis read = host_->Now();
  // More than 100 ms of host time pass before the check that nothing more came.
  EXPECT_TRUE(WaitUntil([&] { return host_->Now() > read + 100; }));
  EXPECT_EQ(received_, QByteArray("~Kito-S0 V"));
  // A silent line is no failure: the link stays open.
  EXPECT_TRUE(link_.IsOpen());
  EXPECT_TRUE(failures_.empty());
}

TEST_F(SimulatorOnPty, VanishingDeviceFailsTheLink) {
  Start();
  // A vanished device fails the link exactly once, closes it and removes the symlink, and a reopen
  // fails.
  host_->Vanish();
  EXPECT_TRUE(WaitUntil([&] { return !failures_.empty(); }));
  EXPECT_EQ(failures_.size(), 1u);
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_FALSE(QFileInfo::exists(linkPath_));
  EXPECT_FALSE(link_.Open());
}

TEST_F(SimulatorOnPty, SpeedMustMatchTheTesters) {
  SimulatorOptions options;
  options.tester.corpus = ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  options.tester.unitInterval = 20;
  options.tester.monitor.l2 = 1;
  Start(options);
  // The port dialog's order: the new speed told at the old one, then the port
  // reopened at the new speed.
  ASSERT_TRUE(link_.Write("godu1\r\n"));
  // The tester switches as soon as the command is read, while the PC is still at 9600.
  EXPECT_TRUE(WaitUntil([&] { return simulator_->Baud() == 19200; }));
  std::size_t read = host_->BytesRead();
  ASSERT_TRUE(link_.Write("gotg\r\n"));  // at 9600: not understood
  // Waits until all six bytes were read at the wrong speed, so the command is known lost.
  EXPECT_TRUE(WaitUntil([&] { return host_->BytesRead() >= read + 6; }));
  // Playing the trace makes the tester send while the speeds differ.
  simulator_->tester().SetTracePlaying(true, host_->Now());
  // What the tester sends meanwhile is garbled.
  EXPECT_TRUE(WaitUntil([&] { return received_.size() >= 40; }));
  // Every byte read across the mismatch has its high bit set.
  for (char c : received_) EXPECT_GE(static_cast<unsigned char>(c), 0x80);
  simulator_->tester().SetTracePlaying(false, host_->Now());
  link_.Close();
  ASSERT_TRUE(link_.SetSettings("19200,n,8,1"));
  ASSERT_TRUE(link_.Open());
  received_.clear();
  ASSERT_TRUE(link_.Write("gotg\r\ngom?\r\n"));
  EXPECT_TRUE(Receives("*Monitor*"));
  // A count of one shows that the earlier "gotg" sent at 9600 was lost.
  EXPECT_EQ(received_.count("~Kito-S0"), 1) << "only the command sent at the right speed";
  // 8N1 is part of it: two stop bits are not understood either.
  ASSERT_TRUE(link_.SetSettings("19200,n,8,2")) << link_.LastError().toStdString();
  received_.clear();
  read = host_->BytesRead();
  ASSERT_TRUE(link_.Write("gotg\r\n"));
  EXPECT_TRUE(WaitUntil([&] { return host_->BytesRead() >= read + 6; }));
  ASSERT_TRUE(link_.SetSettings("19200,n,8,1"));
  ASSERT_TRUE(link_.Write("gom?\r\n"));
  EXPECT_TRUE(Receives("*Monitor*"));
  // The six bytes were read at two stop bits, yet no version reply came even after the return to
  // 8N1.
  EXPECT_FALSE(received_.contains("~Kito-S0"));
}

// The other order (the PC switches first, then tells the tester) loses the
// command: the tester stays at 9600.
TEST_F(SimulatorOnPty, SpeedCommandSentAtTheNewSpeedIsLost) {
  Start();
  ASSERT_TRUE(link_.SetSettings("19200,n,8,1"));
  const std::size_t read = host_->BytesRead();
  ASSERT_TRUE(link_.Write("godu1\r\n"));
  // Seven bytes are "godu1\r\n"; read at the wrong speed, they leave the speed at 9600.
  EXPECT_TRUE(WaitUntil([&] { return host_->BytesRead() >= read + 7; }));
  EXPECT_EQ(simulator_->Baud(), 9600);
  ASSERT_TRUE(link_.SetSettings("9600,n,8,1"));
  ASSERT_TRUE(link_.Write("gotg\r\n"));
  EXPECT_TRUE(Receives("~Kito-S0 Ver:2.1j\r\n"));
}

TEST_F(SimulatorOnPty, ClosedPortHearsNothingAndReopeningWorks) {
  Start();
  // PcConnected follows whether the PC has the port open.
  EXPECT_TRUE(WaitUntil([&] { return host_->PcConnected(); }));
  link_.Close();
  EXPECT_TRUE(WaitUntil([&] { return !host_->PcConnected(); }));
  // A unit sent while the port is closed is dropped, not held for the next open.
  simulator_->SendUnit("lost\r\n", host_->Now());
  host_->Pump();
  ASSERT_TRUE(link_.Open());
  EXPECT_TRUE(WaitUntil([&] { return host_->PcConnected(); }));
  ASSERT_TRUE(link_.Write("gotg\r\n"));
  EXPECT_TRUE(Receives("~Kito-S0 Ver:2.1j\r\n"));
  EXPECT_FALSE(received_.contains("lost"));
}

TEST_F(SimulatorOnPty, ModemDialThroughTheLink) {
  SimulatorOptions options;
  options.modem = true;
  // Shorter modem timing than in the modem tests keeps the waits short.
  options.modemTiming = {50, 20, 100, 50};
  options.tester.records = MakeRecords(2, 1, {true, true, true, true}, TestClockStart());
  Start(options);
  ASSERT_TRUE(link_.Write("atdt0301234\r\n"));
  EXPECT_TRUE(Receives("$password:"));
  ASSERT_TRUE(link_.Write("pelro\r\n"));
  EXPECT_TRUE(Receives("welcome\r\n"));
  ASSERT_TRUE(link_.Write("gove0\r\ngovi\r\n"));
  EXPECT_TRUE(Receives("#Stop\r\n"));
}

}  // namespace
}  // namespace kitosim::testing

namespace kitosim::testing {
namespace {

// The program itself: options, link, a script that ends it, the link gone.
TEST(KitoSimProgram, ServesOnItsLinkAndEndsByScript) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath("ttyKito");
  const QString script = dir.filePath("steps.sim");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script waits, sends one Admin reply, waits again and quits.
    file.write("wait 1500\nsend *Admin*a=1*b=2*c=3*d=4*e=5*Banks=4\\r\\n\nwait 300\nquit\n");
  }
  QProcess sim;
  // --serial 777 shows up as the #SerNr line at the head of the read-out.
  sim.start(KITO_SIM_PROGRAM,
            {"--link", link, "--records", "3", "--serial", "777", "--script", script});
  ASSERT_TRUE(sim.waitForStarted());
  // The link exists only once the program has set up its pseudo-terminal, so the path is saved
  // after it appears.
  ASSERT_TRUE(WaitUntil([&] { return QFileInfo(link).isSymLink(); }));
  kito::SettingsStore store("KitoSimProgram");
  ASSERT_TRUE(store.Save("Ports", "COM1", link));
  kito::SerialLink serial(store);
  QByteArray received;
  QObject::connect(&serial, &kito::SerialLink::Received,
                   [&](const QByteArray& bytes) { received += bytes; });
  ASSERT_TRUE(serial.Open()) << serial.LastError().toStdString();
  ASSERT_TRUE(serial.Write("govi\r\n"));
  EXPECT_TRUE(WaitUntil([&] { return received.contains("#Stop\r\n"); }));
  EXPECT_TRUE(received.startsWith("#SerNr:777\r\n#Start\r\n#1#"));
  EXPECT_TRUE(WaitUntil([&] { return received.contains("*Admin*"); }));
  // The script's quit ends the process with exit code 0 and removes the link.
  EXPECT_TRUE(WaitUntil([&] { return sim.state() == QProcess::NotRunning; }));
  EXPECT_EQ(sim.exitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(link));
}

TEST(KitoSimProgram, RefusesWhatItCannotUse) {
  // Each argument set is one the program refuses: a zero rate, a three-value monitor list, an
  // unknown option, a missing script file and a password with a star; each must exit with code 2.
  for (const QStringList& arguments :
       {QStringList{"--rate", "0"}, QStringList{"--monitor", "1,2,3"}, QStringList{"--frobnicate"},
        QStringList{"--script", "/nonexistent/steps"}, QStringList{"--password", "a*b"}}) {
    QProcess sim;
    sim.start(KITO_SIM_PROGRAM, arguments);
    ASSERT_TRUE(sim.waitForFinished(20000));
    EXPECT_EQ(sim.exitCode(), 2) << arguments.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace kitosim::testing
