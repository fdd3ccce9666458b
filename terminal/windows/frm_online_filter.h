#pragma once

#include <array>

#include "tester_dialog.h"

namespace mirant {

// The monitor-output dialog: which layers the tester writes and how, and the
// four settings of the PC side.
class frmOnlineFilter : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmOnlineFilter(frmTerminal& terminal);

  QRadioButton *OptionL1Inaktiv, *OptionL1Aktiv;
  QRadioButton *OptionL2Inaktiv, *OptionL2OhneInterpreter, *OptionL2MitInterpreter,
      *OptionL2MitUndOhneInterpreter;
  QRadioButton *OptionL3Inaktiv, *OptionL3OhneInterpreter, *OptionL3MitInterpreter,
      *OptionL3MitUndOhneInterpreter;
  QCheckBox *CheckL2Vertikal, *CheckL3Vertikal, *CheckTei, *CheckProtDisc, *CheckCR,
      *CheckProcState, *CheckFac, *CheckZeitStempel, *CheckRawMode, *CheckRohVertikal,
      *CheckSuppressProzent;
  QAction* mnuAccept;

  // Fills the controls from the record ("Monitor" reply).
  void MonitorHandler();
  void Accept();
  // What the controls show.
  OnlineFilterValues Values() const;

 private:
  void Show(const OnlineFilterValues& values);

  std::array<QRadioButton*, 2> l1_;
  std::array<QRadioButton*, 4> l2_, l3_;
};

}  // namespace mirant
