#include "platform/serial/port_choices.h"

#include <QFileInfo>

namespace kito {

PortChoice PortChoiceOf(int number, const QString& device) {
  PortChoice choice;
  choice.number = number;
  choice.device = device;
  // A link to a pseudo-terminal counts when its target is there.
  choice.exists = !device.isEmpty() && QFileInfo::exists(device);
  return choice;
}

QString PortChoiceText(const PortChoice& choice) {
  QString text = QStringLiteral("Com%1").arg(choice.number);
  if (choice.device.isEmpty()) return text;
  text += QStringLiteral("  –  ") + choice.device;
  if (choice.exists) text += QStringLiteral("  ✓");
  return text;
}

}  // namespace kito
