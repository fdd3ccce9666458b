/*
 * Dialog for choosing the serial port number and baud rate. Both combo boxes start from the
 * PortControl's current state. Übernehmen hands the choice to TesterLink without closing the
 * dialog, while Beenden and the close button reject it.
 */
#include "windows/frm_port.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "logic/port_control.h"
#include "logic/tester_link.h"
#include "platform/serial/widgets/port_choice_box.h"
#include "windows/message_boxes.h"

namespace zolvar {

frmPort::frmPort(TesterLink& link, const PortControl& port, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      link_(link) {
  setObjectName("frmPort");
  setWindowTitle(QStringLiteral("Serielle Schnittstelle"));

  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* close = menu->addAction(QStringLiteral("&Beenden"));
  close->setObjectName("mnuBeenden");
  connect(close, &QAction::triggered, this, &QDialog::reject);
  layout->setMenuBar(menu);

  auto* grid = new QGridLayout;
  lblPort = new QLabel(QStringLiteral("Serielle Portnummer:"), this);
  lblPort->setObjectName("lblPort");
  cboPort = new QComboBox(this);
  cboPort->setObjectName("cboPort");
  kito::FillPortChoices(cboPort, [&port](int number) { return port.DevicePathOf(number); });
  // Port numbers count from 1 and list indexes from 0, so port 3 selects index 2. A number of 0 or
  // below leaves the combo's default selection.
  if (port.PortNumber() > 0) cboPort->setCurrentIndex(port.PortNumber() - 1);
  lblBaud = new QLabel(QStringLiteral("Baudrate:"), this);
  lblBaud->setObjectName("lblBaud");
  cboBaud = new QComboBox(this);
  cboBaud->setObjectName("cboBaud");
  cboBaud->addItems({QStringLiteral("9600"), QStringLiteral("19200")});
  // Checked in this order, so a settings string containing both values ends on 19200. With
  // neither, the first item, 9600, stays selected.
  if (port.Settings().contains(QStringLiteral("9600"))) cboBaud->setCurrentIndex(0);
  if (port.Settings().contains(QStringLiteral("19200"))) cboBaud->setCurrentIndex(1);
  grid->addWidget(lblPort, 0, 0);
  grid->addWidget(cboPort, 0, 1);
  grid->addWidget(lblBaud, 1, 0);
  grid->addWidget(cboBaud, 1, 1);
  layout->addLayout(grid);

  cmdUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
  cmdUebernehmen->setObjectName("cmdUebernehmen");
  cmdUebernehmen->setDefault(true);
  connect(cmdUebernehmen, &QPushButton::clicked, this, &frmPort::OnApply);
  layout->addWidget(cmdUebernehmen);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmPort::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The base handler runs first, then the dialog is centred on its parent each time it is shown.
  CenterForm(this, parentWidget());
}

void frmPort::OnApply() {
  // The reverse of the constructor's mapping: index 0 is sent as port 1.
  link_.ApplyPortChoice(cboPort->currentIndex() + 1, cboBaud->currentText());
}

}  // namespace zolvar
