#pragma once

#include <QComboBox>
#include <QDialog>

namespace kito {
class TranslationDictionary;
}

namespace mirant {

class Mirant;

// The port dialog: port number and speed; "&Akzeptieren" switches the tester
// and the port, "&Beenden!" closes.
class frmPort : public QDialog {
  Q_OBJECT

 public:
  frmPort(Mirant& module, const kito::TranslationDictionary& dictionary, QWidget* parent);

  QComboBox* cboPort;
  QComboBox* cboBaud;
  QAction* mnuAkzeptieren;
  QAction* mnuBeenden;
  // Accepted at least once while shown.
  bool accepted = false;

  void Accept();

 private:
  Mirant& module_;
};

}  // namespace mirant
