#pragma once

#include <QTabWidget>

#include "tester_dialog.h"

namespace mirant {

// Recording and playback in the tester: which layers it records, the
// recorder's and the playback's commands, the read pointer and the memory
// statistics of the protocol memory.
class frmAnalyse : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmAnalyse(frmTerminal& terminal);

  QTabWidget* SSTab1;
  QGroupBox* FrameAufzeichnung;
  QCheckBox *CheckL1, *CheckL2, *CheckL3;
  QPushButton* ButtonAkzeptieren;
  QPushButton* ButtonGeheNach;
  QLabel* LabelLeseZeiger;
  QLineEdit* TextLeseZeiger;
  QLabel* LabelPercent;
  MemoryStatistics* FrameStatistik;

  // Shows the "Analyse" reply from the record.
  void AnalyseHandler();
  // The playback position as the played-back lines report it.
  void ShowReadPercent(int percent);
  void Accept();
  void GoToPosition();
  void TabChanged(int tab);

 protected:
  void BeforeQuery() override;

 private:
  void Apply(const AnalyseView& view);
};

}  // namespace mirant
