/*
 * Declares the modal unit price and currency dialog. Its two boxes start from Global, eventFilter
 * limits what the price box takes, and OnAccept stores both values through SettingsAccess and
 * reports failures through MessageBoxes.
 */
#pragma once
// The unit price and currency dialog.

#include <QDialog>

#include "logic/global.h"
#include "logic/settings_access.h"
#include "windows/message_boxes.h"

class QAction;
class QLineEdit;
class QPushButton;

namespace zolvar {

class frmEinheit : public QDialog {
  Q_OBJECT

 public:
  frmEinheit(Global& g, SettingsAccess& store, MessageBoxes& boxes, QWidget* owner);

  QLineEdit* txtEinheit;
  QLineEdit* txtWaehrung;
  QPushButton* ButtonPcAccept;
  QAction* mnuBeenden;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void OnAccept();

  Global& g_;
  SettingsAccess& store_;
  MessageBoxes& boxes_;
};

}  // namespace zolvar
