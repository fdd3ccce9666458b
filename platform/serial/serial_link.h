#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSerialPort;
class QSocketNotifier;

namespace kito {

class SettingsStore;

// The programs' serial port: a port number 1 to 16, a settings string such as
// "9600,n,8,1", a handshaking mode, open and close, output and a receive
// signal. Bytes go both ways unchanged; the programs map them to text one byte
// to one character (Latin-1).
//
// Port N opens the device named in the program's store under section "Ports",
// key "COM<N>" (any path: a USB adapter, a pseudo-terminal, a link to one),
// else "/dev/ttyS<N-1>".
//
// Every call returns at once apart from the bounded waits of Close() and of
// SetSettings() on an open port, which let the written output leave first.
class SerialLink : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFirstPort = 1;
  static constexpr int kLastPort = 16;
  static constexpr const char* kInitialSettings = "9600,n,8,1";

  // Stored handshaking values.
  enum Handshaking : int {
    kNoHandshaking = 0,
    kXonXoff = 1,
    kRtsCts = 2,
    kRtsCtsXonXoff = 3,  // RTS/CTS: the port has no combined mode
  };

  // The store names the devices of the ports; it must outlive the link.
  explicit SerialLink(const SettingsStore& store, QObject* parent = nullptr);
  ~SerialLink() override;

  // 1 to 16. False (LastError) and nothing changes for other numbers, or for
  // another number while the port is open.
  bool SetPortNumber(int number);
  int PortNumber() const { return port_number_; }
  // The device port PortNumber() opens, from the store or the default.
  QString DevicePath() const { return DevicePathOf(port_number_); }
  // The device port `number` would open.
  QString DevicePathOf(int number) const;

  // "baud,parity,data,stop": baud a positive whole number, parity one of
  // n, e, o, m, s in either case, data bits 5 to 8, stop bits 1 or 2. A bad
  // string is refused with a LastError naming the bad field, and the old
  // settings stay. On an open port the settings apply at once, after the
  // output already written has left; a port that refuses them keeps the old
  // ones.
  bool SetSettings(const QString& text);
  // The string as set, initially "9600,n,8,1".
  const QString& Settings() const { return settings_text_; }

  // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 RTS/CTS with XON/XOFF (applied as
  // RTS/CTS). Other values are refused. Initially 0.
  bool SetHandshaking(int mode);
  int HandshakingMode() const { return handshaking_; }

  // Opens the device of the current port with the current settings and
  // handshaking. Does nothing and succeeds when already open. On failure
  // LastError tells a missing device, a device in use, a path that is no
  // terminal device, settings the device does not take (a pseudo-terminal
  // keeps 8 data bits and no parity) and other causes apart.
  bool Open();
  // Lets the output already written leave (bounded wait), then closes. Does
  // nothing when closed.
  void Close();
  bool IsOpen() const;

  // Queues the bytes for output. False, and nothing written, while closed.
  bool Write(const QByteArray& bytes);

  // Why the last refused call failed.
  const QString& LastError() const { return last_error_; }

 signals:
  // Bytes that arrived, in order, whenever any arrive.
  void Received(const QByteArray& bytes);
  // The open device failed (adapter unplugged, far end of a pseudo-terminal
  // gone); the link is already closed when this comes. Once per failure.
  void Failed(const QString& text);

 private:
  struct Parsed;
  static QString Parse(const QString& text, Parsed& out);
  bool Fail(const QString& text);
  // Empty when applied, else the field the port refused.
  QString ApplyParsed(const Parsed& parsed);
  QString NotTaken(const Parsed& parsed) const;
  void WatchForHangUp();
  void StopWatching();
  bool HungUp() const;
  bool ApplyHandshaking(int mode);
  void LetOutputLeave();
  void OnReadyRead();
  void OnError(int error);
  void DeviceLost(const QString& reason);

  const SettingsStore& store_;
  std::unique_ptr<QSerialPort> port_;
  // A second descriptor of the open device, watched for a hang-up, which
  // QSerialPort reads as an endless end of file.
  std::unique_ptr<QSocketNotifier> watch_;
  int watch_fd_ = -1;
  int port_number_ = kFirstPort;
  QString settings_text_;
  int handshaking_ = kNoHandshaking;
  QString opened_path_;
  QString last_error_;
  bool losing_ = false;
  bool draining_ = false;
  bool read_queued_ = false;
};

}  // namespace kito
