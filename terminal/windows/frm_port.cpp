/*
 * Builds the serial-port dialog: its two combo boxes start from the module's current port number
 * and settings text, and the chosen index and baud text go back to the module on accept. Captions
 * are translated after the controls are filled, so translated texts replace the German defaults
 * set here. Accept marks the dialog and forwards the choice without closing it, while Beenden
 * rejects.
 */
#include "frm_port.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>

#include "mirant.h"
#include "platform/captions/caption_translator.h"
#include "platform/serial/widgets/port_choice_box.h"

namespace mirant {

frmPort::frmPort(Mirant& module, const kito::TranslationDictionary& dictionary, QWidget* parent)
    : QDialog(parent), module_(module) {
  setObjectName("frmPort");
  setWindowTitle("Serielle Schnittstelle");
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction("&Beenden!");
  mnuBeenden->setObjectName("mnuBeenden");
  mnuAkzeptieren = bar->addAction("&Akzeptieren");
  mnuAkzeptieren->setObjectName("mnuAkzeptieren");

  auto* layout = new QGridLayout(this);
  layout->setMenuBar(bar);
  auto* lblPort = new QLabel("Serielle Portnummer:", this);
  lblPort->setObjectName("lblPort");
  cboPort = new QComboBox(this);
  cboPort->setObjectName("cboPort");
  auto* lblBaud = new QLabel("Baudrate:", this);
  lblBaud->setObjectName("lblBaud");
  cboBaud = new QComboBox(this);
  cboBaud->setObjectName("cboBaud");
  layout->addWidget(lblPort, 0, 0);
  layout->addWidget(cboPort, 0, 1);
  layout->addWidget(lblBaud, 1, 0);
  layout->addWidget(cboBaud, 1, 1);

  kito::FillPortChoices(cboPort, [this](int number) { return module_.PortDevice(number); });
  const int current = module_.CurrentPortNumber();
  // Port numbers map to list index N - 1, so port 3 selects index 2; zero or a negative number
  // leaves nothing selected.
  cboPort->setCurrentIndex(current > 0 ? current - 1 : -1);
  cboBaud->addItems({"9600", "19200"});
  const QString settings = module_.CurrentPortSettings();
  // 19200 is tested before 9600, and a settings text with neither leaves the baud box without a
  // selection.
  if (settings.contains("19200")) {
    cboBaud->setCurrentIndex(1);
  } else if (settings.contains("9600")) {
    cboBaud->setCurrentIndex(0);
  } else {
    cboBaud->setCurrentIndex(-1);
  }
  kito::TranslateCaptions(this, dictionary);

  connect(mnuAkzeptieren, &QAction::triggered, this, &frmPort::Accept);
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
}

void frmPort::Accept() {
  accepted = true;
  // Passes the 0-based list index, not the port number, and the baud text as shown; with no
  // selection the index is -1 and the text empty.
  module_.AcceptPortDialog(cboPort->currentIndex(), cboBaud->currentText());
}

}  // namespace mirant
