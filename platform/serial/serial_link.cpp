/*
 * Drives one serial port through QSerialPort. A COM number maps to a device path taken from the
 * settings store or to /dev/ttyS(N-1), and a "baud,parity,data,stop" text is parsed into Parsed
 * and applied. Settings and handshaking go to the port even while it is closed, and they are
 * rolled back when refused. Open requires a character terminal device and reads termios back to
 * confirm that the driver took the settings. While open, a duplicated descriptor is watched for
 * hang-up, and a hang-up or a resource error closes the port from the event loop and emits Failed.
 */
#include "platform/serial/serial_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>
#include <climits>

#include "platform/settings/settings_store.h"

namespace kito {

struct SerialLink::Parsed {
  qint32 baud = 9600;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits data = QSerialPort::Data8;
  QSerialPort::StopBits stop = QSerialPort::OneStop;
  // The trimmed text of each field in input order (baud, parity, data, stop). It is filled only
  // when Parse succeeds, so refusal messages quote what was written.
  QString fields[4];  // as written, for messages
};

namespace {

// The termios constant of a standard speed, 0 for another one.
speed_t StandardSpeed(qint32 baud) {
  // Only these speeds can be compared with termios. For any other rate, such as 14400, NotTaken
  // skips the baud check.
  static const std::pair<qint32, speed_t> speeds[] = {
      {50, B50},         {75, B75},         {110, B110},         {134, B134},
      {150, B150},       {200, B200},       {300, B300},         {600, B600},
      {1200, B1200},     {1800, B1800},     {2400, B2400},       {4800, B4800},
      {9600, B9600},     {19200, B19200},   {38400, B38400},     {57600, B57600},
      {115200, B115200}, {230400, B230400}, {460800, B460800},   {500000, B500000},
      {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
  };
  for (const auto& [rate, constant] : speeds)
    if (rate == baud) return constant;
  return 0;
}

}  // namespace

SerialLink::SerialLink(const SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store), port_(std::make_unique<QSerialPort>()) {
  // The initial settings are parsed and applied with no handshaking, so the port carries a full
  // configuration before the first Open.
  settings_text_ = QString::fromLatin1(kInitialSettings);
  Parsed initial;
  Parse(settings_text_, initial);
  ApplyParsed(initial);
  ApplyHandshaking(kNoHandshaking);
  connect(port_.get(), &QSerialPort::readyRead, this, &SerialLink::OnReadyRead);
  connect(port_.get(), &QSerialPort::errorOccurred, this,
          [this](QSerialPort::SerialPortError error) { OnError(error); });
}

SerialLink::~SerialLink() {
  // No signals into a half-destroyed link.
  port_->disconnect(this);
  Close();
}

// Records the message and returns false, so each refusal path is a single return Fail(...).
bool SerialLink::Fail(const QString& text) {
  last_error_ = text;
  return false;
}

bool SerialLink::SetPortNumber(int number) {
  if (number < kFirstPort || number > kLastPort)
    return Fail(QStringLiteral("port number %1 is not between %2 and %3")
                    .arg(number)
                    .arg(kFirstPort)
                    .arg(kLastPort));
  // Repeating the current number while open is accepted; only a different number is refused.
  if (IsOpen() && number != port_number_)
    return Fail(
        QStringLiteral("the port number cannot change while COM%1 is open").arg(port_number_));
  port_number_ = number;
  return true;
}

QString SerialLink::DevicePathOf(int number) const {
  const QString stored = store_.Get(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(number));
  if (!stored.isEmpty()) return stored;
  // Without a stored path, COM numbers count from 1 and ttyS from 0: COM1 opens /dev/ttyS0 and
  // COM3 opens /dev/ttyS2.
  return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

bool SerialLink::SetSettings(const QString& text) {
  Parsed parsed;
  const QString problem = Parse(text, parsed);
  if (!problem.isEmpty()) return Fail(QStringLiteral("settings \"%1\": %2").arg(text, problem));
  // The previous settings are parsed again from settings_text_ so that a refused change can be
  // undone.
  Parsed old;
  Parse(settings_text_, old);
  // Bytes still queued leave at the old speed and framing before the port is reconfigured.
  if (IsOpen()) LetOutputLeave();
  QString refused = ApplyParsed(parsed);
  // While open, the driver may accept a set call yet keep other values, so termios is read back to
  // catch that.
  if (refused.isEmpty() && IsOpen()) refused = NotTaken(parsed);
  if (!refused.isEmpty()) {
    // All four old fields are reapplied, and the error left by the refused set is cleared.
    ApplyParsed(old);
    port_->clearError();
    return Fail(QStringLiteral("settings \"%1\": the device does not take %2").arg(text, refused));
  }
  settings_text_ = text;
  return true;
}

// Fields are applied in the order baud, data bits, parity, stop bits, and the first refusal stops
// the run and names that field with the port's error text. Fields applied before it stay set,
// which is why callers reapply the old settings.
QString SerialLink::ApplyParsed(const Parsed& parsed) {
  const auto refused = [this](const QString& field) {
    return QStringLiteral("%1 (%2)").arg(field, port_->errorString());
  };
  if (!port_->setBaudRate(parsed.baud)) return refused("baud " + parsed.fields[0]);
  if (!port_->setDataBits(parsed.data)) return refused("data bits " + parsed.fields[2]);
  if (!port_->setParity(parsed.parity)) return refused("parity " + parsed.fields[1]);
  if (!port_->setStopBits(parsed.stop)) return refused("stop bits " + parsed.fields[3]);
  return QString();
}

bool SerialLink::SetHandshaking(int mode) {
  if (mode < kNoHandshaking || mode > kRtsCtsXonXoff)
    return Fail(QStringLiteral("handshaking %1 is not between 0 and 3").arg(mode));
  const int old = handshaking_;
  // The old mode is reapplied when the port refuses the new one, and handshaking_ changes only on
  // success.
  if (!ApplyHandshaking(mode)) {
    const QString why = port_->errorString();
    ApplyHandshaking(old);
    port_->clearError();
    return Fail(QStringLiteral("handshaking %1: the port refused it (%2)").arg(mode).arg(why));
  }
  handshaking_ = mode;
  return true;
}

// kRtsCts and kRtsCtsXonXoff both select HardwareControl, because QSerialPort takes a single flow
// control value.
bool SerialLink::ApplyHandshaking(int mode) {
  QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
  if (mode == kXonXoff) flow = QSerialPort::SoftwareControl;
  if (mode == kRtsCts || mode == kRtsCtsXonXoff) flow = QSerialPort::HardwareControl;
  return port_->setFlowControl(flow);
}

bool SerialLink::Open() {
  // A link that is already open is left as it is and counts as success.
  if (IsOpen()) return true;
  const QString path = DevicePath();
  const QString name = QStringLiteral("COM%1 (%2)").arg(port_number_).arg(path);
  const QFileInfo info(path);
  if (!info.exists()) return Fail(QStringLiteral("%1: no such device").arg(name));
  // The path is resolved through links, so the check applies to the real device node. A character
  // device is required, which turns away regular files and directories.
  struct stat st {};
  const QByteArray local = QFile::encodeName(info.canonicalFilePath());
  if (::stat(local.constData(), &st) != 0 || !S_ISCHR(st.st_mode))
    return Fail(QStringLiteral("%1: not a terminal device").arg(name));

  // The lock QSerialPort takes is named after the device itself, so that a
  // link and the device's own name meet at one lock.
  port_->setPortName(info.canonicalFilePath());
  port_->clearError();
  if (!port_->open(QIODevice::ReadWrite)) {
    const QSerialPort::SerialPortError error = port_->error();
    const QString why = port_->errorString();
    port_->clearError();
    if (error == QSerialPort::DeviceNotFoundError)
      return Fail(QStringLiteral("%1: no such device").arg(name));
    // A permission error when read and write access is granted is reported as the device being in
    // use; otherwise the file mode forbids it.
    if (error == QSerialPort::PermissionError) {
      if (::access(local.constData(), R_OK | W_OK) == 0)
        return Fail(QStringLiteral("%1: the device is in use (%2)").arg(name, why));
      return Fail(QStringLiteral("%1: no permission to use the device (%2)").arg(name, why));
    }
    // For any other error the device is opened directly, without becoming the controlling terminal
    // and without blocking. This open only tells a non-terminal apart from another failure.
    const int fd = ::open(local.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const bool tty = fd >= 0 && ::isatty(fd);
    if (fd >= 0) ::close(fd);
    if (fd >= 0 && !tty) return Fail(QStringLiteral("%1: not a terminal device").arg(name));
    return Fail(QStringLiteral("%1: cannot open the device (%2)").arg(name, why));
  }
  // A character device that is not a terminal, such as /dev/null, can open yet has no termios
  // settings.
  if (!::isatty(port_->handle())) {
    port_->close();
    return Fail(QStringLiteral("%1: not a terminal device").arg(name));
  }
  // QSerialPort does not check what the device made of the settings when it
  // opens (a pseudo-terminal, for one, keeps 8 data bits and no parity).
  Parsed wanted;
  Parse(settings_text_, wanted);
  const QString not_taken = NotTaken(wanted);
  if (!not_taken.isEmpty()) {
    port_->close();
    port_->clearError();
    return Fail(QStringLiteral("%1: the device does not take the settings \"%2\": %3")
                    .arg(name, settings_text_, not_taken));
  }
  // opened_path_ keeps the path for later failure messages, and losing_ is cleared for the new
  // session.
  opened_path_ = path;
  losing_ = false;
  WatchForHangUp();
  return true;
}

QString SerialLink::NotTaken(const Parsed& wanted) const {
  termios tio{};
  // When the settings cannot be read back, nothing is reported as refused.
  if (::tcgetattr(port_->handle(), &tio) != 0) return QString();
  const speed_t speed = StandardSpeed(wanted.baud);
  if (speed != 0 && (::cfgetospeed(&tio) != speed || ::cfgetispeed(&tio) != speed))
    return QStringLiteral("baud %1").arg(wanted.fields[0]);
  const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  // wanted.data minus Data5 indexes CS5 to CS8: Data7 gives index 2, which is CS7.
  if ((tio.c_cflag & CSIZE) != sizes[wanted.data - QSerialPort::Data5])
    return QStringLiteral("data bits %1").arg(wanted.fields[2]);
  const bool parity = wanted.parity != QSerialPort::NoParity;
  // Mark parity is PARODD with CMSPAR, and space parity is CMSPAR without PARODD. So mark counts
  // as odd, and both count as stick parity.
  const bool odd =
      wanted.parity == QSerialPort::OddParity || wanted.parity == QSerialPort::MarkParity;
  const bool stick =
      wanted.parity == QSerialPort::MarkParity || wanted.parity == QSerialPort::SpaceParity;
  if (((tio.c_cflag & PARENB) != 0) != parity ||
      (parity && (((tio.c_cflag & PARODD) != 0) != odd || ((tio.c_cflag & CMSPAR) != 0) != stick)))
    return QStringLiteral("parity %1").arg(wanted.fields[1]);
  if (((tio.c_cflag & CSTOPB) != 0) != (wanted.stop == QSerialPort::TwoStop))
    return QStringLiteral("stop bits %1").arg(wanted.fields[3]);
  return QString();
}

void SerialLink::WatchForHangUp() {
  StopWatching();
  // The watcher uses its own duplicate of the descriptor, which StopWatching closes without
  // touching the port's. If duplicating fails, the link stays open unwatched, and HungUp answers
  // false.
  watch_fd_ = ::fcntl(port_->handle(), F_DUPFD_CLOEXEC, 0);
  if (watch_fd_ < 0) return;
  watch_ = std::make_unique<QSocketNotifier>(watch_fd_, QSocketNotifier::Read);
  connect(watch_.get(), &QSocketNotifier::activated, this, [this] {
    if (HungUp()) DeviceLost(QStringLiteral("the line hung up"));
  });
}

bool SerialLink::HungUp() const {
  if (watch_fd_ < 0) return false;
  pollfd p{watch_fd_, POLLIN, 0};
  // A zero timeout makes this a non-blocking check. Readable data alone is no hang-up; only
  // POLLHUP, POLLERR or POLLNVAL count.
  return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void SerialLink::StopWatching() {
  watch_.reset();
  if (watch_fd_ >= 0) ::close(watch_fd_);
  watch_fd_ = -1;
}

void SerialLink::LetOutputLeave() {
  // Nothing leaves a device that has gone, and QSerialPort would spin on it.
  if (losing_ || HungUp()) return;
  // Qt's own buffer first, then the driver's queue, each bounded by the time
  // the bytes take at the current speed plus a margin, so a stalled line
  // (handshaking holding it) never blocks the program for long.
  const auto bound = [this](qint64 bytes) {
    // Ten bits are counted per byte, and the rate is raised to at least 50. For example, 100 bytes
    // at 9600 baud take 100*10*1000/9600 = 104 ms, plus 2000 gives 2104 ms. The bound is capped at
    // 10000 ms.
    const qint64 baud = qMax<qint64>(port_->baudRate(), 50);
    return qMin<qint64>(2000 + bytes * 10 * 1000 / baud, 10000);
  };
  // Bytes read meanwhile are handed on from the event loop, not from inside
  // the caller's Close() or SetSettings().
  draining_ = true;
  QDeadlineTimer qt_deadline(bound(port_->bytesToWrite()));
  while (port_->bytesToWrite() > 0 && !qt_deadline.hasExpired()) {
    // The wait is at least 1 ms, and a failed wait ends the loop.
    if (!port_->waitForBytesWritten(static_cast<int>(qMax<qint64>(qt_deadline.remainingTime(), 1))))
      break;
  }
  draining_ = false;
  const int fd = port_->handle();
  int queued = 0;
  // TIOCOUTQ gives the bytes still in the driver's output queue. When it cannot be read, the
  // second wait is skipped.
  if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &queued) != 0) return;
  QDeadlineTimer driver_deadline(bound(queued));
  while (queued > 0 && !driver_deadline.hasExpired()) {
    QThread::usleep(500);
    if (::ioctl(fd, TIOCOUTQ, &queued) != 0) return;
  }
}

void SerialLink::Close() {
  // Closing a closed link does nothing. Pending output leaves before the watcher and the port are
  // closed.
  if (!port_->isOpen()) return;
  LetOutputLeave();
  StopWatching();
  port_->close();
  port_->clearError();
}

bool SerialLink::IsOpen() const {
  return port_->isOpen();
}

bool SerialLink::Write(const QByteArray& bytes) {
  // During losing_ the port stays open until the queued close runs, yet writes are already
  // refused.
  if (!IsOpen() || losing_) return Fail(QStringLiteral("the port is closed"));
  if (bytes.isEmpty()) return true;
  if (port_->write(bytes) != bytes.size())
    return Fail(
        QStringLiteral("COM%1: cannot write (%2)").arg(port_number_).arg(port_->errorString()));
  return true;
}

void SerialLink::OnReadyRead() {
  // While LetOutputLeave waits, reading is deferred to the event loop. read_queued_ keeps further
  // signals from queuing more than one call.
  if (draining_) {
    if (!read_queued_) {
      read_queued_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            read_queued_ = false;
            if (port_->isOpen()) OnReadyRead();
          },
          Qt::QueuedConnection);
    }
    return;
  }
  // A receiver that runs an event loop (a message box) gets no second
  // readyRead meanwhile: QSerialPort keeps reading into its buffer but does
  // not signal again while this signal is being handled. So whatever came in
  // during the handling is handed on here, until nothing is left, rather
  // than waiting for bytes that may never come.
  for (;;) {
    // A receiver may close the link from its Received handler, so openness is checked on each
    // round.
    if (!port_->isOpen()) return;
    const QByteArray bytes = port_->readAll();
    if (bytes.isEmpty()) return;
    emit Received(bytes);
  }
}

void SerialLink::OnError(int error) {
  switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::DeviceNotFoundError:
      DeviceLost(port_->errorString());
      break;
    default:
      // A line signal a pseudo-terminal cannot set, a parity error and the
      // like leave the device working.
      break;
  }
}

void SerialLink::DeviceLost(const QString& reason) {
  // Only the first loss report of a session acts, and a closed port has nothing to lose.
  if (losing_ || !port_->isOpen()) return;
  losing_ = true;
  // The notifier is disabled at once, so a hung-up descriptor does not keep firing before the
  // queued close runs.
  if (watch_) watch_->setEnabled(false);
  // Closed from the event loop, not inside the port's own notification.
  QMetaObject::invokeMethod(
      this,
      [this, reason] {
        // An Open in between clears losing_, and the queued close then leaves the new session
        // alone.
        if (!losing_) return;
        StopWatching();
        port_->close();
        port_->clearError();
        losing_ = false;
        last_error_ = QStringLiteral("COM%1 (%2): the device failed (%3)")
                          .arg(port_number_)
                          .arg(opened_path_, reason);
        emit Failed(last_error_);
      },
      Qt::QueuedConnection);
}

// Parses "baud,parity,data,stop"; an empty result means success, otherwise it
// names the bad field.
QString SerialLink::Parse(const QString& text, Parsed& out) {
  // split keeps empty fields: "9600,n,8" gives three fields, and ",n,8,1" gives an empty baud that
  // is refused below.
  const QStringList fields = text.split(u',');
  if (fields.size() != 4)
    return QStringLiteral("expected four fields: baud, parity, data bits, stop bits");

  const QString baud = fields[0].trimmed();
  bool ok = !baud.isEmpty();
  // Only digits are accepted, so a sign, an inner space or "9600.0" is refused before toLongLong.
  // A rate above INT_MAX is refused as well.
  for (QChar c : baud) ok = ok && c >= u'0' && c <= u'9';
  const qlonglong rate = ok ? baud.toLongLong(&ok) : 0;
  if (!ok || rate <= 0 || rate > INT_MAX)
    return QStringLiteral("baud \"%1\" is not a positive whole number").arg(fields[0]);

  const QString parity = fields[1].trimmed().toLower();
  if (parity == u"n")
    out.parity = QSerialPort::NoParity;
  else if (parity == u"e")
    out.parity = QSerialPort::EvenParity;
  else if (parity == u"o")
    out.parity = QSerialPort::OddParity;
  else if (parity == u"m")
    out.parity = QSerialPort::MarkParity;
  else if (parity == u"s")
    out.parity = QSerialPort::SpaceParity;
  else
    return QStringLiteral("parity \"%1\" is not one of n, e, o, m, s").arg(fields[1]);

  const QString data = fields[2].trimmed();
  if (data == u"5")
    out.data = QSerialPort::Data5;
  else if (data == u"6")
    out.data = QSerialPort::Data6;
  else if (data == u"7")
    out.data = QSerialPort::Data7;
  else if (data == u"8")
    out.data = QSerialPort::Data8;
  else
    return QStringLiteral("data bits \"%1\" are not 5 to 8").arg(fields[2]);

  const QString stop = fields[3].trimmed();
  if (stop == u"1")
    out.stop = QSerialPort::OneStop;
  else if (stop == u"2")
    out.stop = QSerialPort::TwoStop;
  else if (stop == u"1.5")
    return QStringLiteral("stop bits \"1.5\" cannot be set on this port; use 1 or 2");
  else
    return QStringLiteral("stop bits \"%1\" are not 1 or 2").arg(fields[3]);

  // Baud and the field texts are stored only after every field has passed. Parity, data and stop
  // may already be written when a later field fails.
  out.baud = static_cast<qint32>(rate);
  for (int i = 0; i < 4; ++i) out.fields[i] = fields[i].trimmed();
  return QString();
}

}  // namespace kito
