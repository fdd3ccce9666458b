/*
 * Shows and sets what the tester keeps in its additional memory, as two exclusive options. The
 * base dialog is given its request string and its own check timer. ProtConnModHandler reflects the
 * stored ProtConnMode, and Accept sends back whether protocol data is chosen.
 */
#include "frm_prot_conn_mod.h"

#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"

namespace mirant {

frmProtConnMod::frmProtConnMod(frmTerminal& terminal)
    : TesterDialog(terminal, "frmProtConnMod", "Ausnutzung des zusaetzlichen Speichers", {"gox?"},
                   CheckTimer::Own) {
  mnuAccept = AddAction(menuBar, "mnuAccept", "&Akzeptieren!");
  connect(mnuAccept, &QAction::triggered, this, &frmProtConnMod::Accept);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  OptionProtokoll = NamedOption(this, "OptionProtokoll", "Protokolldaten");
  OptionEinzelverbindung = NamedOption(this, "OptionEinzelverbindung", "Einzelverbindungen");
  layout->addWidget(OptionProtokoll);
  layout->addWidget(OptionEinzelverbindung);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Only the button matching the stored mode is checked; any mode the predicate rejects shows
// protocol data.
void frmProtConnMod::ProtConnModHandler() {
  (ProtConnShowsCallRecords(module().state.ProtConnMode) ? OptionEinzelverbindung : OptionProtokoll)
      ->setChecked(true);
}

void frmProtConnMod::Accept() {
  // Sends true for protocol data and false for call records.
  module().AcceptMemoryUse(OptionProtokoll->isChecked());
}

}  // namespace mirant
