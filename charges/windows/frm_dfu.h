#pragma once
// The modem settings dialog: the modem's AT strings, the escape, tone or
// pulse dialling, the connect time-out and the remote station with its
// tester password.

#include <QDialog>
#include <QList>

#include "logic/modem_settings.h"
#include "windows/message_boxes.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zolvar {

class PortControl;

class frmDfu : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    Rdozugriff& db;
    TesterLink& link;
    const PortControl& port;
    MessageBoxes& boxes;
  };
  frmDfu(Parts parts, QWidget* owner);

  // Fills the remote-station list from the branches (empty entry first).
  void LoadCboGegenstelle();

  QGroupBox* FramePCModem;
  QLineEdit* TextPCOnhookString;
  QLineEdit* TextPCOffhookString;
  QLineEdit* TextPCInitString;
  QLineEdit* TextDatToCmd;
  QRadioButton* OptionPCIV;
  QRadioButton* OptionPCMFV;
  QRadioButton* OptVerbindungsdauer[3];
  QComboBox* cboGegenstelle;
  QLineEdit* TextPCRemoteNummer;
  QLineEdit* txtPasswort;
  QPushButton* ButtonInitModem;
  QPushButton* ButtonPcAccept;
  QAction* mnuBeenden;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseStation(int index);
  void OnInitModem();
  void OnAccept();
  void Warn(const QString& text);

  Parts p_;
  ModemSettings settings_;
  QList<RemoteStation> stations_;
  QString initAtOpening_;  // "Modem Initialisieren" sends this one
};

}  // namespace zolvar
