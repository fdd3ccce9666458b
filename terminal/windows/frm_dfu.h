#pragma once

#include <QButtonGroup>
#include <QTabWidget>
#include <array>

#include "dfu.h"
#include "tester_dialog.h"

namespace mirant {

// "Datenfernuebertragung": the tester's modem and its automatic remote
// transfer (sent to the tester and stored), the PC's own modem (stored only)
// and the journal of the tester's last transfer.
class frmDfu : public TesterDialog {
  Q_OBJECT

 public:
  explicit frmDfu(frmTerminal& terminal);

  QAction* mnuAkzeptieren;
  QTabWidget* SSTabDfu;

  // Tab 0, "Parameter Kito-S0".
  QGroupBox* FrameKitoModem;
  QLineEdit* TextRemoteNumber;
  QRadioButton* OptionMFV;
  QRadioButton* OptionIV;
  QLineEdit *TextOnhookString, *TextOffhookString, *TextInitString;
  QLineEdit *TextKitoDatToCmd, *TextOffhookSeconds, *TextAnzahlRufzeichen;
  QGroupBox* FrameUrsache;
  // The trigger options by the value of `KitoAutoUrsache`, 0 to 4.
  std::array<QRadioButton*, 5> triggerOptions;
  QRadioButton *OptionKeinAutomatik, *OptionZeitpunkt, *OptionProtSpeicherOverround,
      *OptionConSpeicherOverround, *OptionIrregularCauses;
  QLabel* LabelZeipunkt;
  QLineEdit* TextStunde;
  QLabel* LabelH;
  QLineEdit* TextMinute;
  QLabel* LabelIregularAnzahl;
  QLineEdit* TextIregularCount;
  QGroupBox* FrameArt;
  QCheckBox *CheckProtokollStack, *CheckEinzelverbindungen;
  QGroupBox* FrameDanach;
  QCheckBox *CheckDeleteEinzelverbindungen, *CheckDeleteProtokol, *CheckTerminate,
      *CheckAufzeichnungFortsetzen;
  QLineEdit* TextTryCount;
  QLineEdit* TextPassword;

  // Tab 1, "Parameter PC".
  QGroupBox* FramePCModem;
  QRadioButton* OptionPCMFV;
  QRadioButton* OptionPCIV;
  QLineEdit *TextPCRemoteNummer, *TextPCOnhookString, *TextPCOffhookString, *TextDatToCmd,
      *TextPCInitString, *TextPCOffhookTimeout, *TextPCAnzahlRufzeichen;
  QPushButton* ButtonInitModem;

  // Tab 2, "Journal".
  QLabel* LabelJournal;
  QLineEdit *TextAnfang, *TextEnde, *TextAnzahl, *TextErfolgreich;

  // The "Modem" reply, from the record.
  void DfuHandler();
  // The "ResultDfu" reply: the journal, and the automatic-transfer controls
  // unlocked when the tester offers it.
  void DfuResultHandler();
  // Selects the trigger option of a value (none outside 0 to 4) with its
  // extra controls, and takes the value into the record.
  void SelectTrigger(int value);
  // The selected trigger option, -1 for none.
  int SelectedTrigger() const;
  // "&Akzeptieren" on the tab shown.
  void Accept();
  void AcceptKito();
  void AcceptPc();
  // "Modem Initialisieren".
  void InitModem();
  void TabChanged(int tab);

 protected:
  void BeforeQuery() override;

 private:
  void OnCheckKito();
  void ShowExtras(int trigger);
  void ShowKitoTexts();
  void ShowPcTab();
  DfuControls KitoControls() const;
  void WarnNotStored(const QStringList& failed);
  QList<QWidget*> AutomaticControls() const;

  QButtonGroup* dialGroup_;
  QButtonGroup* triggerGroup_;
  QButtonGroup* pcDialGroup_;
};

}  // namespace mirant
