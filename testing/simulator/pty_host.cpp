#include "pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace kitosim {

namespace {
constexpr int kTickMs = 10;
constexpr int kProbeMs = 100;
// What waits for a PC that does not read; beyond it the tester's output is
// lost, as from a full buffer.
constexpr qsizetype kMostPending = 1 << 20;

int BaudOf(speed_t speed) {
  switch (speed) {
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    default:
      return -1;
  }
}
}  // namespace

PtyHost::PtyHost(Simulator& simulator, QObject* parent) : QObject(parent), simulator_(simulator) {
  clock_.start();
  tick_.setInterval(kTickMs);
  connect(&tick_, &QTimer::timeout, this, &PtyHost::Pump);
  probe_.setInterval(kProbeMs);
  connect(&probe_, &QTimer::timeout, this, &PtyHost::OnProbe);
}

PtyHost::~PtyHost() {
  Vanish();
}

bool PtyHost::Start(const QString& link, QString* error) {
  int slave = -1;
  char name[256] = {};
  if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
    if (error) *error = QString("openpty: %1").arg(std::strerror(errno));
    return false;
  }
  slave_ = QString::fromLocal8Bit(name);
  termios settings{};
  ::tcgetattr(master_, &settings);
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  settings.c_cflag |= CLOCAL | CREAD;
  ::tcsetattr(master_, TCSANOW, &settings);
  // The host keeps no slave open: whether a program has it open shows on the
  // master.
  ::close(slave);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);

  if (!link.isEmpty()) {
    const QFileInfo existing(link);
    if (existing.exists() && !existing.isSymLink()) {
      if (error) *error = QString("%1 exists and is no link").arg(link);
      Vanish();
      return false;
    }
    QFile::remove(link);
    if (::symlink(name, QFile::encodeName(link).constData()) != 0) {
      if (error) *error = QString("link %1: %2").arg(link, std::strerror(errno));
      Vanish();
      return false;
    }
    link_ = link;
  }
  notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &PtyHost::OnReadable);
  notifier_->setEnabled(false);
  OnProbe();
  if (!connected_) probe_.start();
  tick_.start();
  return true;
}

void PtyHost::Vanish() {
  tick_.stop();
  probe_.stop();
  delete notifier_;
  notifier_ = nullptr;
  if (master_ >= 0) ::close(master_);
  master_ = -1;
  connected_ = false;
  pending_.clear();
  if (!link_.isEmpty()) QFile::remove(link_);
  link_.clear();
}

// A program has the slave open when the master shows no hang-up.
void PtyHost::OnProbe() {
  if (master_ < 0) return;
  pollfd fd{master_, POLLIN, 0};
  ::poll(&fd, 1, 0);
  if (fd.revents & POLLHUP) return;
  probe_.stop();
  connected_ = true;
  notifier_->setEnabled(true);
}

void PtyHost::Lost() {
  connected_ = false;
  pending_.clear();
  if (notifier_) notifier_->setEnabled(false);
  probe_.start();
}

bool PtyHost::LineMatches() const {
  termios settings{};
  if (::tcgetattr(master_, &settings) != 0) return false;
  const bool eightNoneOne = (settings.c_cflag & CSIZE) == CS8 && !(settings.c_cflag & PARENB) &&
                            !(settings.c_cflag & CSTOPB);
  const int baud = BaudOf(::cfgetospeed(&settings));
  const int wanted = simulator_.Baud();
  // A modem adapts to the speed of its PC.
  const bool speed = wanted == 0 ? baud > 0 : baud == wanted;
  return eightNoneOne && speed;
}

void PtyHost::OnReadable() {
  char buffer[4096];
  const ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (got <= 0) return Lost();  // EIO: the program closed the slave
  bytesRead_ += static_cast<std::size_t>(got);
  if (LineMatches()) {
    simulator_.Receive(std::string_view(buffer, static_cast<std::size_t>(got)), Now());
  } else {
    // Framing errors: nothing of it reaches the tester, and a command it was
    // reading is spoilt.
    simulator_.LineNoise();
  }
  Pump();
}

void PtyHost::Pump() {
  if (master_ < 0) return;
  if (connected_) {
    pollfd fd{master_, POLLIN, 0};
    ::poll(&fd, 1, 0);
    if (fd.revents & POLLHUP) Lost();
  }
  simulator_.Advance(Now());
  auto writes = simulator_.TakeOutput(Now());
  // A program may have opened the slave since the last look.
  if (!writes.empty() && !connected_) OnProbe();
  for (auto& write : writes) {
    if (!connected_) continue;  // nobody listens
    QByteArray bytes(write.data(), static_cast<qsizetype>(write.size()));
    if (!LineMatches())
      for (auto& c : bytes)
        c = static_cast<char>(0x80 | ((static_cast<unsigned char>(c) * 37 + 11) & 0x7F));
    if (pending_.size() < kMostPending) pending_ += bytes;
  }
  Flush();
}

void PtyHost::Flush() {
  while (!pending_.isEmpty() && connected_) {
    const ssize_t put =
        ::write(master_, pending_.constData(), static_cast<size_t>(pending_.size()));
    if (put < 0) {
      if (errno == EAGAIN || errno == EINTR) return;  // the next tick tries again
      return Lost();
    }
    pending_.remove(0, static_cast<qsizetype>(put));
  }
}

}  // namespace kitosim
