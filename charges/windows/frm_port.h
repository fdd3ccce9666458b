#pragma once
// The port dialog: port number and speed of the serial link.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace zolvar {

class PortControl;
class TesterLink;

class frmPort : public QDialog {
  Q_OBJECT

 public:
  frmPort(TesterLink& link, const PortControl& port, QWidget* owner);

  QComboBox* cboPort;
  QComboBox* cboBaud;
  QLabel* lblPort;
  QLabel* lblBaud;
  QPushButton* cmdUebernehmen;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnApply();

  TesterLink& link_;
};

}  // namespace zolvar
