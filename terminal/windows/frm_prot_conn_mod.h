#pragma once

#include "tester_dialog.h"

namespace mirant {

// What the tester keeps in its additional memory: protocol data or call
// records.
class frmProtConnMod : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmProtConnMod(frmTerminal& terminal);

  QRadioButton* OptionProtokoll;
  QRadioButton* OptionEinzelverbindung;
  QAction* mnuAccept;

  // Shows the "ProtConn" reply from the record.
  void ProtConnModHandler();
  void Accept();
};

}  // namespace mirant
