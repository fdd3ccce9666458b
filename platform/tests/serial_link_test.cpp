/*
 * Runs SerialLink against a pseudo-terminal: the fixture stores the pty's slave path as port 1's
 * device, builds the link on that store, and collects every Received chunk and Failed text. The
 * test plays the far end through the pty master, writing bytes the link must receive and reading
 * back what the link wrote. Line settings are checked in two places. The frame bits the link
 * handed to tcsetattr come from the termios spy, while speed, stop bits and handshaking are read
 * from the far end, because a pty keeps 8 data bits and no parity.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "termios_spy.h"

namespace kito {
namespace {

using test::PseudoTerminal;
using test::WaitUntil;

// The 256 byte values in ascending order, so any byte altered, dropped or reordered shows up,
// including NUL, CR, LF and the XON/XOFF control bytes.
QByteArray AllByteValues() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  return bytes;
}

// A link on port 1, whose device is the slave of a fresh pseudo-terminal; the
// test plays the tester at the master.
class SerialLinkTest : public ::testing::Test {
 protected:
  // Any test is pointless unless the pty exists and port 1 names its slave, so both are asserted
  // before the handlers are connected.
  void SetUp() override {
    ASSERT_TRUE(pty_.IsValid());
    ASSERT_TRUE(store_.Save("Ports", "COM1", pty_.SlavePath())) << store_.LastError();
    // received_ becomes the concatenation of every chunk in arrival order, and failures_ keeps one
    // entry per Failed signal.
    QObject::connect(&link_, &SerialLink::Received,
                     [this](const QByteArray& bytes) { received_ += bytes; });
    QObject::connect(&link_, &SerialLink::Failed,
                     [this](const QString& text) { failures_.push_back(text); });
  }

  // Waits until the total reaches count and returns everything received so far, which may be more
  // than count if a chunk overshoots; on timeout the shorter result simply fails the caller's
  // comparison.
  QByteArray ReceivedAtLeast(int count) {
    WaitUntil([&] { return received_.size() >= count; });
    return received_;
  }

  PseudoTerminal pty_;
  SettingsStore store_{"SerialTest"};
  // Declared after store_ so that the store already exists when the link is built from it, and is
  // destroyed after the link.
  SerialLink link_{store_};
  QByteArray received_;
  std::vector<QString> failures_;
};

TEST_F(SerialLinkTest, EveryByteValueBothWaysUnchangedAndInOrder) {
  ASSERT_TRUE(link_.Open()) << link_.LastError();
  const QByteArray all = AllByteValues();

  // The whole block in one write, then one byte per write; both must reach the master as the same
  // 256 bytes.
  ASSERT_TRUE(link_.Write(all));
  EXPECT_EQ(pty_.ReadAtLeast(all.size()), all);
  for (char c : all) ASSERT_TRUE(link_.Write(QByteArray(1, c)));
  EXPECT_EQ(pty_.ReadAtLeast(all.size()), all);

  // The reverse direction: everything sent at once must come out of Received unchanged.
  ASSERT_TRUE(pty_.Write(all));
  EXPECT_EQ(ReceivedAtLeast(all.size()), all);
  received_.clear();
  // Split over many small writes of the far end, with the program running in
  // between, so the bytes arrive over several receive signals.
  for (int i = 0; i < all.size(); i += 7) {
    // Chunks of 7: 36 full chunks cover 252 bytes, and the last chunk, starting at 252, holds only
    // 4 because mid stops at the end.
    ASSERT_TRUE(pty_.Write(all.mid(i, 7)));
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(ReceivedAtLeast(all.size()), all);
}

TEST_F(SerialLinkTest, WriteWhileClosedWritesNothing) {
  // A refused write must fail both before the first open and after a close, and must not be held
  // for a later open.
  EXPECT_FALSE(link_.Write("gotg\r\n"));
  ASSERT_TRUE(link_.Open());
  link_.Close();
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_FALSE(link_.Write("gotg\r\n"));
  ASSERT_TRUE(link_.Open());
  ASSERT_TRUE(link_.Write("x"));
  EXPECT_EQ(pty_.ReadAtLeast(1), "x");  // nothing of the refused writes came through
}

TEST_F(SerialLinkTest, CloseRightAfterWriteDeliversEveryByte) {
  ASSERT_TRUE(link_.Open());
  QByteArray block;
  // 8192 bytes whose values vary with the index, so a lost or repeated stretch shows as a
  // mismatch.
  for (int i = 0; i < 8192; ++i) block.append(static_cast<char>(i * 7 + i / 256));
  ASSERT_TRUE(link_.Write(block));
  // The read right after takes only what is already there, so Close must return only after every
  // byte has left.
  link_.Close();
  EXPECT_EQ(pty_.ReadAvailable(), block);
}

TEST_F(SerialLinkTest, BytesArrivingWhileOutputDrainsAreHandedOnFromTheEventLoop) {
  ASSERT_TRUE(link_.Open());
  bool inside = false;
  // inside is true only during SetSettings, so this handler fails if the link emits Received from
  // within that call rather than later from the event loop.
  QObject::connect(&link_, &SerialLink::Received, [&] { EXPECT_FALSE(inside); });
  // The reply is already waiting at the link while SetSettings drains the 3000 bytes of output.
  ASSERT_TRUE(pty_.Write("*reply\r\n"));
  ASSERT_TRUE(link_.Write(QByteArray(3000, 'x')));
  inside = true;
  ASSERT_TRUE(link_.SetSettings("19200,n,8,1"));
  inside = false;
  EXPECT_EQ(ReceivedAtLeast(8), "*reply\r\n");
  EXPECT_EQ(pty_.ReadAtLeast(3000), QByteArray(3000, 'x'));
}

// A receiver that runs an event loop (a message box) while it handles bytes:
// what arrives meanwhile is handed on as soon as it returns, in order, with
// no further byte from the far end needed.
TEST_F(SerialLinkTest, BytesArrivingWhileTheReceiverRunsAnEventLoopFollowAtOnce) {
  ASSERT_TRUE(link_.Open());
  bool boxShown = false;
  QObject::connect(&link_, &SerialLink::Received, [&](const QByteArray&) {
    // std::exchange returns the old flag, so only the first Received call writes the second line
    // and runs the nested loop.
    if (std::exchange(boxShown, true)) return;
    ASSERT_TRUE(pty_.Write("second\r\n"));
    QEventLoop box;
    QTimer::singleShot(300, &box, &QEventLoop::quit);
    box.exec();
  });
  ASSERT_TRUE(pty_.Write("first\r\n"));
  // 15 is 7 for the first line plus 8 for the second, and the wait ends only if the line that
  // arrived during the nested loop is delivered after the handler returns.
  EXPECT_EQ(ReceivedAtLeast(15), "first\r\nsecond\r\n");
}

// odd and stick together give the parity kind: neither means even, odd alone means odd, stick
// alone means space, and both mean mark.
struct LineCase {
  const char* settings;
  speed_t speed;
  tcflag_t size;
  bool parity;
  bool odd;    // odd or mark
  bool stick;  // mark or space
  bool two_stop;
};

// Whether a line setting handed to the kernel carries the frame of `c`.
bool Carries(const termios& t, const LineCase& c) {
  // CSIZE masks the whole data-bit field, so CS7 never matches CS8. PARODD and CMSPAR are compared
  // only when PARENB is set, since they do not shape the frame without it.
  const bool parity = (t.c_cflag & PARENB) != 0;
  return (t.c_cflag & CSIZE) == c.size && parity == c.parity &&
         (!parity ||
          (((t.c_cflag & PARODD) != 0) == c.odd && ((t.c_cflag & CMSPAR) != 0) == c.stick)) &&
         ((t.c_cflag & CSTOPB) != 0) == c.two_stop;
}

// Looks at every setting recorded since the last ForgetTermiosSet; the tests clear that record
// right before the call under test, so earlier settings cannot satisfy it.
bool AnyCarries(const LineCase& c) {
  for (const termios& t : test::TermiosSet())
    if (Carries(t, c)) return true;
  return false;
}

// A pseudo-terminal keeps 8 data bits and no parity whatever it is told: the
// link must then refuse the settings rather than run with others. Every other
// frame the far end sees.
bool PtyTakes(const LineCase& c) {
  // Of the cases below, "9600,n,7,1" has no parity and is still refused because of its 7 data
  // bits.
  return c.size == CS8 && !c.parity;
}

class SerialSettingsTest : public SerialLinkTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  // Speed in both directions and stop bits must follow the link; data bits and parity are checked
  // only to still be 8 and none.
  void ExpectFarEnd(speed_t speed, bool two_stop) {
    termios far{};
    ASSERT_TRUE(pty_.Termios(far));
    EXPECT_EQ(cfgetospeed(&far), speed);
    EXPECT_EQ(cfgetispeed(&far), speed);
    EXPECT_EQ((far.c_cflag & CSTOPB) != 0, two_stop);
    EXPECT_EQ(far.c_cflag & CSIZE, tcflag_t{CS8});
    EXPECT_FALSE(far.c_cflag & PARENB);
  }
  // The tests expect data bits to be named whenever the size is wrong, even when parity is set as
  // well.
  const char* BadField(const LineCase& c) { return c.size != CS8 ? "data bits" : "parity"; }
};

TEST_P(SerialSettingsTest, OpenWithTheSettings) {
  const LineCase& c = GetParam();
  ASSERT_TRUE(link_.SetSettings(c.settings)) << link_.LastError();
  // Settings returns the text as given, so "19200,N,8,2" keeps its capital N.
  EXPECT_EQ(link_.Settings(), c.settings);
  test::ForgetTermiosSet();
  const bool opened = link_.Open();
  // The request must reach tcsetattr even when the open is then refused, which shows the frame was
  // asked for rather than skipped.
  EXPECT_TRUE(AnyCarries(c)) << "the device was never asked for " << c.settings;
  if (PtyTakes(c)) {
    ASSERT_TRUE(opened) << link_.LastError();
    ExpectFarEnd(c.speed, c.two_stop);
  } else {
    EXPECT_FALSE(opened);
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_TRUE(link_.LastError().contains(BadField(c))) << link_.LastError();
  }
}

TEST_P(SerialSettingsTest, ChangedOnAnOpenPortAfterTheEarlierOutputHasLeft) {
  const LineCase& c = GetParam();
  ASSERT_TRUE(link_.Open());
  QByteArray before;
  // 2000 bytes cycling through A to Z, still queued when the settings change.
  for (int i = 0; i < 2000; ++i) before.append(static_cast<char>('A' + i % 26));
  ASSERT_TRUE(link_.Write(before));
  test::ForgetTermiosSet();
  const bool changed = link_.SetSettings(c.settings);
  // Readable at once: the output left before the line changed.
  EXPECT_EQ(pty_.ReadAvailable(), before);
  EXPECT_TRUE(link_.IsOpen());
  if (PtyTakes(c)) {
    ASSERT_TRUE(changed) << link_.LastError();
    EXPECT_EQ(link_.Settings(), c.settings);
    ExpectFarEnd(c.speed, c.two_stop);
  } else {
    // A refused change leaves the port open on its earlier line, the default "9600,n,8,1", because
    // this test set nothing else.
    EXPECT_FALSE(changed);
    EXPECT_TRUE(link_.LastError().contains(BadField(c))) << link_.LastError();
    EXPECT_EQ(link_.Settings(), "9600,n,8,1");
    ExpectFarEnd(B9600, false);
  }
}

// Four frames a pty can take and five it refuses, with parity letters in upper and lower case and
// data sizes 5 to 8.
INSTANTIATE_TEST_SUITE_P(
    Lines, SerialSettingsTest,
    ::testing::Values(LineCase{"9600,n,8,1", B9600, CS8, false, false, false, false},
                      LineCase{"19200,N,8,2", B19200, CS8, false, false, false, true},
                      LineCase{"115200,n,8,1", B115200, CS8, false, false, false, false},
                      LineCase{"1200,n,8,2", B1200, CS8, false, false, false, true},
                      LineCase{"19200,e,7,2", B19200, CS7, true, false, false, true},
                      LineCase{"9600,O,8,1", B9600, CS8, true, true, false, false},
                      LineCase{"4800,m,5,2", B4800, CS5, true, true, true, true},
                      LineCase{"2400,S,6,1", B2400, CS6, true, false, true, false},
                      LineCase{"9600,n,7,1", B9600, CS7, false, false, false, false}));

TEST_F(SerialLinkTest, BadSettingsAreRefusedByFieldAndTheOldOnesStay) {
  struct Bad {
    const char* text;
    const char* names;
  };
  // Each text lists the word its error must contain; "99999999999" fails as a baud even though it
  // does not fit in 32 bits.
  const Bad bad[] = {
      {"", "four fields"},           {"9600", "four fields"},
      {"9600,x,8,1", "parity"},      {"0,n,8,1", "baud"},
      {"abc,n,8,1", "baud"},         {"-9600,n,8,1", "baud"},
      {"9600,n,9,1", "data bits"},   {"9600,n,8,1.5", "stop bits"},
      {"9600,n,8,3", "stop bits"},   {"9600,n,8,1,1", "four fields"},
      {"99999999999,n,8,1", "baud"},
  };
  // Non-default settings first, so a rejected text that fell back to the defaults would show in
  // both Settings and the far end.
  ASSERT_TRUE(link_.SetSettings("19200,n,8,2"));
  ASSERT_TRUE(link_.Open());
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    EXPECT_FALSE(link_.SetSettings(b.text));
    EXPECT_TRUE(link_.LastError().contains(b.names)) << link_.LastError();
    EXPECT_EQ(link_.Settings(), "19200,n,8,2");
  }
  termios far{};
  ASSERT_TRUE(pty_.Termios(far));
  EXPECT_EQ(cfgetospeed(&far), speed_t{B19200});
  EXPECT_TRUE(far.c_cflag & CSTOPB);
}

TEST_F(SerialLinkTest, PortNumbersOneToSixteenAndNoChangeWhileOpen) {
  EXPECT_EQ(link_.PortNumber(), 1);
  // 0 and 17 lie just outside 1 to 16, and -1 is negative.
  for (int refused : {0, 17, -1}) {
    EXPECT_FALSE(link_.SetPortNumber(refused));
    EXPECT_FALSE(link_.LastError().isEmpty());
    EXPECT_EQ(link_.PortNumber(), 1);
  }
  ASSERT_TRUE(link_.SetPortNumber(16));
  // Port 16, for which no test here stores a path, maps to /dev/ttyS15, counting from zero; port 1
  // takes the stored pty path.
  EXPECT_EQ(link_.DevicePath(), "/dev/ttyS15");
  ASSERT_TRUE(link_.SetPortNumber(1));
  EXPECT_EQ(link_.DevicePath(), pty_.SlavePath());
  ASSERT_TRUE(link_.Open());
  // Changing the port while open is refused and leaves the link open on its port.
  EXPECT_FALSE(link_.SetPortNumber(2));
  EXPECT_EQ(link_.PortNumber(), 1);
  EXPECT_TRUE(link_.IsOpen());
}

TEST_F(SerialLinkTest, HandshakingZeroToThreeAppliedFourRefused) {
  struct Mode {
    int mode;
    bool rts_cts;
    bool xon_xoff;
  };
  ASSERT_TRUE(link_.Open());
  // Mode 3 appears at the far end as RTS/CTS alone. Mode 0 comes last, so the loop also checks
  // that flags set by earlier modes are cleared.
  for (const Mode m :
       {Mode{1, false, true}, Mode{2, true, false}, Mode{3, true, false}, Mode{0, false, false}}) {
    SCOPED_TRACE(m.mode);
    ASSERT_TRUE(link_.SetHandshaking(m.mode)) << link_.LastError();
    EXPECT_EQ(link_.HandshakingMode(), m.mode);
    termios far{};
    ASSERT_TRUE(pty_.Termios(far));
    EXPECT_EQ((far.c_cflag & CRTSCTS) != 0, m.rts_cts);
    EXPECT_EQ((far.c_iflag & IXON) != 0, m.xon_xoff);
    EXPECT_EQ((far.c_iflag & IXOFF) != 0, m.xon_xoff);
  }
  // Mode 1 is set first, so a refused 4 or -1 must leave 1 in place rather than the 0 the loop
  // ended on.
  ASSERT_TRUE(link_.SetHandshaking(1));
  EXPECT_FALSE(link_.SetHandshaking(4));
  EXPECT_FALSE(link_.SetHandshaking(-1));
  EXPECT_EQ(link_.HandshakingMode(), 1);

  // Set while closed, applied at the next open.
  link_.Close();
  // A mode set while closed is only kept, and then applied by the next Open.
  ASSERT_TRUE(link_.SetHandshaking(2));
  ASSERT_TRUE(link_.Open());
  termios far{};
  ASSERT_TRUE(pty_.Termios(far));
  EXPECT_TRUE(far.c_cflag & CRTSCTS);
}

TEST_F(SerialLinkTest, OpenFailuresSayWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile plain(dir.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();

  struct Case {
    int port;
    QString device;
    const char* says;
  };
  // Each case uses its own port number, so the saved device entries do not overwrite one another.
  const Case cases[] = {
      {2, dir.filePath("missing"), "no such device"},
      {3, dir.filePath("plain"), "not a terminal device"},
      {4, "/dev/null", "not a terminal device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device.toStdString());
    ASSERT_TRUE(store_.Save("Ports", QString("COM%1").arg(c.port), c.device));
    ASSERT_TRUE(link_.SetPortNumber(c.port));
    EXPECT_FALSE(link_.Open());
    EXPECT_FALSE(link_.IsOpen());
    EXPECT_TRUE(link_.LastError().contains(c.says)) << link_.LastError();
    EXPECT_TRUE(link_.LastError().contains(c.device)) << link_.LastError();
  }

  // A second link on the same device finds it in use; the first one goes on.
  ASSERT_TRUE(link_.SetPortNumber(1));
  ASSERT_TRUE(link_.Open());
  // Built on the same store, the second link also defaults to port 1 and so tries the pty the
  // first link holds.
  SerialLink second(store_);
  EXPECT_FALSE(second.Open());
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(second.LastError().contains("in use")) << second.LastError();
  ASSERT_TRUE(link_.Write("ok"));
  EXPECT_EQ(pty_.ReadAtLeast(2), "ok");
}

TEST_F(SerialLinkTest, FarEndGoneFailsOnceClosesTheLinkAndTheDeviceIsThenMissing) {
  // The device is reached through a link, as an adapter's name under
  // /dev/serial/by-id is; unplugging removes both.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString name = dir.filePath("ttyKito");
  // Port 1 is pointed at a symlink to the slave, so that removing the symlink afterwards leaves no
  // device under that name.
  ASSERT_EQ(::symlink(pty_.SlavePath().toLocal8Bit().constData(), name.toLocal8Bit().constData()),
            0);
  ASSERT_TRUE(store_.Save("Ports", "COM1", name));
  ASSERT_TRUE(link_.Open()) << link_.LastError();
  ASSERT_TRUE(pty_.Write("last words"));
  ASSERT_EQ(ReceivedAtLeast(10), "last words");

  // Closing the master is what the link sees as the far end going away.
  pty_.CloseFarEnd();
  ASSERT_TRUE(WaitUntil([&] { return !failures_.empty(); }));
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_TRUE(failures_[0].contains(name)) << failures_[0];
  // Nothing keeps firing once the link is closed.
  for (int i = 0; i < 100; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(failures_.size(), 1u);
  EXPECT_EQ(received_, "last words");
  EXPECT_FALSE(link_.Write("x"));

  // With the link gone, the next open must report a missing device rather than a failed terminal.
  ASSERT_TRUE(QFile::remove(name));
  EXPECT_FALSE(link_.Open());
  EXPECT_TRUE(link_.LastError().contains("no such device")) << link_.LastError();
}

}  // namespace
}  // namespace kito
