#pragma once
// What the start-up needs of the serial port: its number, settings string
// and handshaking, opening and closing. The program hands in its serial link.

#include <QByteArray>
#include <QString>

namespace zolvar {

class PortControl {
 public:
  virtual ~PortControl() = default;
  virtual bool SetPortNumber(int number) = 0;
  virtual int PortNumber() const = 0;
  virtual bool SetSettings(const QString& text) = 0;
  virtual QString Settings() const = 0;
  virtual bool SetHandshaking(int mode) = 0;
  virtual int HandshakingMode() const = 0;
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Queues the bytes for output; false, and nothing written, while closed.
  virtual bool Write(const QByteArray& bytes) {
    Q_UNUSED(bytes);
    return false;
  }
  // The device port `number` opens; empty when this port cannot tell.
  virtual QString DevicePathOf(int number) const {
    Q_UNUSED(number);
    return {};
  }
  // Why the last refused call failed.
  virtual QString LastError() const = 0;
};

}  // namespace zolvar
