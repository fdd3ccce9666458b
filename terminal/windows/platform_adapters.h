#pragma once

// The platform's serial link and settings store as the terminal's logic sees them.

#include <functional>

#include "interfaces.h"
#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"

namespace mirant {

class LinkPort : public SerialPort {
 public:
  explicit LinkPort(kito::SerialLink& link) : link_(link) {}
  bool IsOpen() const override { return link_.IsOpen(); }
  QString Open() override { return link_.Open() ? QString() : link_.LastError(); }
  void Close() override {
    if (beforeClose) beforeClose();
    link_.Close();
  }
  // Runs before the port closes: a tester in the same thread (tests) takes
  // what was sent at the speed it was sent at.
  std::function<void()> beforeClose;
  bool Write(const QByteArray& bytes) override { return link_.Write(bytes); }
  int PortNumber() const override { return link_.PortNumber(); }
  QString SetPortNumber(int number) override {
    return link_.SetPortNumber(number) ? QString() : link_.LastError();
  }
  QString Settings() const override { return link_.Settings(); }
  QString SetSettings(const QString& settings) override {
    return link_.SetSettings(settings) ? QString() : link_.LastError();
  }
  QString DevicePathOf(int number) const override { return link_.DevicePathOf(number); }

 private:
  kito::SerialLink& link_;
};

class StoreBackend : public SettingsBackend {
 public:
  explicit StoreBackend(kito::SettingsStore& store) : store_(store) {}
  QString Get(const QString& section, const QString& key) const override {
    return store_.Get(section, key);
  }
  QString Save(const QString& section, const QString& key, const QString& value) override {
    return store_.Save(section, key, value) ? QString() : store_.LastError();
  }

 private:
  kito::SettingsStore& store_;
};

}  // namespace mirant
