#pragma once

#include <QTabWidget>
#include <array>

#include "tester_dialog.h"

namespace mirant {

// Which calls the tester keeps as call records, their output format, the
// currency and price per charge unit, and the call-record memory's statistics.
class frmEinzelVerbindungen : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmEinzelVerbindungen(frmTerminal& terminal);

  QTabWidget* SSTab1;
  QGroupBox* FrameEinzelVerbindungen;
  std::array<QCheckBox*, 4> CheckErfassung;
  QGroupBox* FrameOutMod;
  std::array<QRadioButton*, 2> OptionOutMod;
  QLineEdit* TextPreisProEinheit;
  QLineEdit* TextCurrency;
  MemoryStatistics* FrameStatistik;
  QAction* mnuAccept;

  // Shows the "Connection" reply from the record.
  void EinzelverbindungHandler();
  void Accept();
  void DeleteAll();
  void TabChanged(int tab);
  ConnectionValues Values() const;

 protected:
  void BeforeQuery() override;
};

}  // namespace mirant
