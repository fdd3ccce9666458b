#pragma once
// The login dialog: logging in at start-up, the first password, a change of
// the password. The mode word of the main window says which.

#include <QDialog>

#include "logic/login.h"
#include "windows/message_boxes.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zolvar {

class frmLogin : public QDialog {
  Q_OBJECT

 public:
  frmLogin(LoginLogic& logic, Global& g, const QString& modeWord, MessageBoxes& boxes,
           QWidget* parent = nullptr);

  // What the dialog did when it was last closed or hidden.
  LoginOutcome Outcome() const { return outcome_; }
  // Before a change: empty password boxes, change-mode labels.
  void PrepareChange();
  int FailedAttempts() const { return logic_.FailedAttempts(); }

  QLineEdit* txtBenutzerName;
  QLineEdit* txtPassword;
  QLineEdit* txtBestaetigung;
  QLabel* lblLabels[3];
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 public slots:
  void reject() override;  // "&Abbrechen", Esc and the title bar's close

 private:
  void Load();
  void OnOk();
  void Apply(const LoginReaction& r);
  LoginMode Mode() const { return LoginModeFromTag(modeWord_); }

  LoginLogic& logic_;
  Global& g_;
  const QString& modeWord_;
  MessageBoxes& boxes_;
  LoginOutcome outcome_ = LoginOutcome::kStay;
};

}  // namespace zolvar
