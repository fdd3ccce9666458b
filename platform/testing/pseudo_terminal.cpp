/*
 * Test helpers around an openpty pair. WaitUntil spins the Qt event loop. PseudoTerminal owns both
 * descriptors and reads and writes the master, while the program under test opens the slave by its
 * path. A failed openpty leaves both descriptors at -1, which IsValid, Write, ReadAvailable,
 * Termios and CloseFarEnd all check.
 */
#include "platform/testing/pseudo_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QDeadlineTimer>

namespace kito::test {

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  return QTest::qWaitFor(condition, timeout_ms);
}

PseudoTerminal::PseudoTerminal() {
  char name[256] = {};
  if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
    master_ = slave_ = -1;
    return;
  }
  // After the name is taken, the master is made non-blocking so that Write and ReadAvailable
  // return on a full or empty queue instead of hanging. Close-on-exec keeps both descriptors out
  // of child processes.
  slave_path_ = QString::fromLocal8Bit(name);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Raw from the start, so nothing the far end writes is changed on its way
  // even before the program has set up the line.
  termios raw{};
  if (::tcgetattr(slave_, &raw) == 0) {
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
  }
}

PseudoTerminal::~PseudoTerminal() {
  CloseFarEnd();
}

bool PseudoTerminal::Write(const QByteArray& bytes) {
  qsizetype done = 0;
  QDeadlineTimer deadline(10000);
  while (done < bytes.size() && master_ >= 0) {
    const ssize_t n = ::write(master_, bytes.constData() + done, bytes.size() - done);
    if (n > 0) {
      done += n;
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    } else if (deadline.hasExpired()) {
      return false;
    } else {
      // The program's input queue is full: let it read.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
  return done == bytes.size();
}

QByteArray PseudoTerminal::ReadAvailable() {
  QByteArray out;
  if (master_ < 0) return out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A zero read, or EAGAIN on the non-blocking master, ends the loop once everything queued so
    // far has been taken.
    break;
  }
  return out;
}

QByteArray PseudoTerminal::ReadAtLeast(int count, int timeout_ms) {
  QByteArray out = ReadAvailable();
  // Each check of the condition drains the master again, so bytes that arrive during the wait
  // accumulate in out.
  WaitUntil(
      [&] {
        out += ReadAvailable();
        return out.size() >= count;
      },
      timeout_ms);
  return out;
}

bool PseudoTerminal::Termios(termios& out) const {
  return master_ >= 0 && ::tcgetattr(master_, &out) == 0;
}

void PseudoTerminal::CloseFarEnd() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

}  // namespace kito::test
