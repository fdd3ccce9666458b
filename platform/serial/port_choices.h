#pragma once

#include <QString>

namespace kito {

// One entry of a port list: "Com<N>" means nothing on Linux by itself, so the
// entry names the device the number opens and says whether it is there.
struct PortChoice {
  int number = 0;
  QString device;       // empty when the caller cannot tell
  bool exists = false;  // the device is present now
};

// The device of `number` as `deviceOf` names it, and whether it exists.
PortChoice PortChoiceOf(int number, const QString& device);

// "Com3", then the device and a check mark when it exists:
// "Com3  –  /dev/ttyUSB0  ✓"; "Com3" alone without a device.
QString PortChoiceText(const PortChoice& choice);

}  // namespace kito
