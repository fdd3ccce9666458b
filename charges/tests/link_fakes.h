#pragma once
// Stand-ins around the tester link: the window side, the record sink, a
// port that keeps what is written, and the real port tapped.

#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "fakes.h"
#include "logic/platform_adapters.h"
#include "logic/tester_link.h"

namespace zolvar::test {

class RecordingHost : public LinkHost {
 public:
  void SetStatusText(const QString& text) override { statuses << text; }
  QString StatusText() const override { return LastStatus(); }
  void ShowWarning(const QString& text) override { warnings << text; }
  void ShowErrorBox(const QString& text) override {
    errors << text;
    if (onErrorBox) onErrorBox();
  }
  void AppendDebugText(const QString& text) override { debug += text; }
  void ClearDebugText() override { debug.clear(); }
  bool DebugOn() const override { return debugOn; }
  bool DeleteAfterTransfer() const override { return deleteAfter; }
  void SetProgress(int v, int max) override {
    value = v;
    maximum = max;
  }
  void SetProgressVisible(bool visible) override { progressVisible = visible; }
  bool ProgressVisible() const override { return progressVisible; }

  QString LastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }

  QStringList statuses;
  QStringList warnings;
  QStringList errors;
  QString debug;
  bool debugOn = false;
  bool deleteAfter = false;
  int value = 0;
  int maximum = 0;
  bool progressVisible = false;
  std::function<void()> onErrorBox;  // runs while the "box" is open
};

// Keeps every unit it gets; a transfer is complete unless a record failed
// or came while the serial number was unknown.
class RecordingSink : public CallRecordSink {
 public:
  void SerialNumber(std::optional<qint32> serial) override {
    serials << (serial ? QString::number(*serial) : QStringLiteral("unknown"));
    serialKnown = serial.has_value();
  }
  void TransferStarted() override {
    ++starts;
    lost = false;
  }
  ErrorInfo Store(const QString& unit) override {
    if (!serialKnown) {
      lost = true;
      return {};
    }
    if (failNext) {
      failNext = false;
      lost = true;
      return {40001, "test", "refused"};
    }
    records << unit;
    return {};
  }
  void RecordCut() override {
    ++cuts;
    lost = true;
  }
  bool TransferComplete() override {
    ++stops;
    return !lost;
  }

  QStringList records;
  QStringList serials;
  int starts = 0;
  int stops = 0;
  int cuts = 0;
  bool serialKnown = true;
  bool lost = false;
  bool failNext = false;
};

// A fake port that keeps what is written while it is open.
class RecordingPort : public FakePort {
 public:
  using FakePort::FakePort;
  bool Write(const QByteArray& bytes) override {
    if (!IsOpen()) return false;
    written += bytes;
    return true;
  }
  QByteArray written;
};

// The program's real port, keeping each write as it goes out and each
// opening and closing.
class TappedPort : public SerialPortControl {
 public:
  using SerialPortControl::SerialPortControl;
  bool Write(const QByteArray& bytes) override {
    writes << QString::fromLatin1(bytes);
    return SerialPortControl::Write(bytes);
  }
  bool Open() override {
    events << "open";
    return SerialPortControl::Open();
  }
  void Close() override {
    events << "close";
    SerialPortControl::Close();
  }
  QStringList writes;
  QStringList events;
};

// The three connection timers, as the window has them.
struct Timers {
  Timers() {
    connect.setInterval(1000);
    escape.setInterval(3000);
    hangUp.setInterval(5000);
  }
  void SetIntervals(int connectMs, int escapeMs, int hangUpMs) {
    connect.setInterval(connectMs);
    escape.setInterval(escapeMs);
    hangUp.setInterval(hangUpMs);
  }
  LinkTimers Link() { return {&connect, &escape, &hangUp}; }
  QTimer connect;
  QTimer escape;
  QTimer hangUp;
};

// The modem settings' defaults.
inline void DefaultModem(Global& g) {
  g.ConnectTimeoutIndex = "0";
  g.PickUpCommand = "H1";
  g.HangUpCommand = "H0";
  g.InitCommand = "E0X0&K0";
  g.DialMode = "dt";
  g.EscapeSequence = "+++";
  g.RemoteNumber = "0301234";
  g.RemotePassword = "pelro";
  g.LocalEcho = true;
}

}  // namespace zolvar::test
