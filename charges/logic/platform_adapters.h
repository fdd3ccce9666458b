/*
 * Wraps the platform's settings store and serial link in the SettingsAccess and PortControl
 * interfaces that the logic classes take. Each method forwards to the same-named call of the held
 * object and returns its result unchanged. The adapters hold references only, so the store and the
 * link must outlive them.
 */
#pragma once
// The platform's settings store and serial link behind the interfaces the
// logic uses.

#include "logic/port_control.h"
#include "logic/settings_access.h"
#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"

namespace zolvar {

class StoreSettings : public SettingsAccess {
 public:
  // Gets, saves and LastError all go to the one store, so LastError describes the last failing
  // Save made through this adapter or any other user of that store.
  explicit StoreSettings(kito::SettingsStore& store) : store_(store) {}
  QString Get(const QString& section, const QString& key) const override {
    return store_.Get(section, key);
  }
  bool Save(const QString& section, const QString& key, const QString& text) override {
    return store_.Save(section, key, text);
  }
  QString LastError() const override { return store_.LastError(); }

 private:
  kito::SettingsStore& store_;
};

// Write and DevicePathOf are overridden too, so the link's own answers replace the interface
// defaults of false and empty text.
class SerialPortControl : public PortControl {
 public:
  explicit SerialPortControl(kito::SerialLink& link) : link_(link) {}
  bool SetPortNumber(int number) override { return link_.SetPortNumber(number); }
  int PortNumber() const override { return link_.PortNumber(); }
  bool SetSettings(const QString& text) override { return link_.SetSettings(text); }
  QString Settings() const override { return link_.Settings(); }
  bool SetHandshaking(int mode) override { return link_.SetHandshaking(mode); }
  int HandshakingMode() const override { return link_.HandshakingMode(); }
  bool Open() override { return link_.Open(); }
  void Close() override { link_.Close(); }
  bool IsOpen() const override { return link_.IsOpen(); }
  bool Write(const QByteArray& bytes) override { return link_.Write(bytes); }
  QString DevicePathOf(int number) const override { return link_.DevicePathOf(number); }
  QString LastError() const override { return link_.LastError(); }

 private:
  kito::SerialLink& link_;
};

}  // namespace zolvar
