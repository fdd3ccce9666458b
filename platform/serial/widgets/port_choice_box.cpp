/*
 * Rebuilds a port combo box with one entry per port number from SerialLink's first to last; each
 * item stores the port number as its data and the device PortChoiceOf reports as its tooltip.
 */
#include "platform/serial/widgets/port_choice_box.h"

#include <QComboBox>
#include <QPalette>

#include "platform/serial/port_choices.h"
#include "platform/serial/serial_link.h"

namespace kito {

void FillPortChoices(QComboBox* box, const std::function<QString(int number)>& deviceOf) {
  box->clear();
  const QColor missing = box->palette().color(QPalette::Disabled, QPalette::Text);
  for (int n = SerialLink::kFirstPort; n <= SerialLink::kLastPort; ++n) {
    const PortChoice choice = PortChoiceOf(n, deviceOf ? deviceOf(n) : QString());
    box->addItem(PortChoiceText(choice), n);
    // Only a named device that does not exist is greyed; an entry with an empty device keeps the
    // normal colour.
    if (!choice.device.isEmpty() && !choice.exists) {
      box->setItemData(box->count() - 1, missing, Qt::ForegroundRole);
    }
    box->setItemData(box->count() - 1, choice.device, Qt::ToolTipRole);
  }
}

}  // namespace kito
