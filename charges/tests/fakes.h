/*
 * Implements the settings store and the serial port over plain members, so tests can drive
 * settings and port code without a disk or a device. MemorySettings keeps values under
 * "Section/Key" and can refuse every write. FakePort's setters check ranges and keep the old value
 * on refusal. If given an event list, FakePort logs each open and close into it, so a test can
 * check port actions in order against other logged events.
 */
#pragma once
// Stand-ins for the settings store and the serial port in tests.

#include <QMap>
#include <QStringList>

#include "logic/port_control.h"
#include "logic/settings_access.h"

namespace zolvar::test {

class MemorySettings : public SettingsAccess {
 public:
  QString Get(const QString& section, const QString& key) const override {
    // A missing key yields an empty string, the default QMap::value returns.
    return values.value(section + "/" + key);
  }
  bool Save(const QString& section, const QString& key, const QString& text) override {
    // While refuseWrites is set, nothing is stored and LastError reports the refusal.
    if (refuseWrites) return false;
    values[section + "/" + key] = text;
    return true;
  }
  QString LastError() const override { return refuseWrites ? "disk full" : QString(); }

  QMap<QString, QString> values;  // "Section/Key" -> text
  bool refuseWrites = false;
};

// A port that accepts numbers 1 to 16 and logs what happens to it into a
// shared event list.
class FakePort : public PortControl {
 public:
  explicit FakePort(QStringList* events = nullptr) : events_(events) {}
  bool SetPortNumber(int number) override {
    if (number < 1 || number > 16) return false;
    number_ = number;
    return true;
  }
  int PortNumber() const override { return number_; }
  bool SetSettings(const QString& text) override {
    // Only the comma count is checked: exactly three, as in the default "9600,n,8,1".
    if (text.count(',') != 3) return false;
    settings_ = text;
    return true;
  }
  QString Settings() const override { return settings_; }
  bool SetHandshaking(int mode) override {
    if (mode < 0 || mode > 3) return false;
    handshaking_ = mode;
    return true;
  }
  int HandshakingMode() const override { return handshaking_; }
  bool Open() override {
    if (events_) events_->append("open port");
    // The public opens flag decides the outcome; the event is logged even when opening fails.
    open_ = opens;
    return open_;
  }
  void Close() override {
    if (events_) events_->append("close port");
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  QString LastError() const override { return "refused"; }

  bool opens = true;

 private:
  // Not owned and may be null, in which case nothing is logged.
  QStringList* events_;
  int number_ = 1;
  QString settings_ = "9600,n,8,1";
  int handshaking_ = 0;
  bool open_ = false;
};

}  // namespace zolvar::test
