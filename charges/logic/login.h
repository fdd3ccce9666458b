#pragma once
// The login dialog's logic: logging in, setting the first password and
// changing it, told apart by the mode word. The dialog shows what a reaction
// asks for; tests drive the logic alone.

#include <QList>
#include <QString>
#include <functional>

#include "logic/global.h"
#include "logic/settings_access.h"
#include "logic/shared_routines.h"

namespace zolvar {

inline const QString kModeBegin = QStringLiteral("BEGIN");
inline const QString kModeFirstPassword = QStringLiteral("AENDERN_1");
inline const QString kModeChange = QStringLiteral("AENDERN");

enum class LoginMode { kBegin, kFirstPassword, kChange };
// The mode of a mode word; any other word counts as a login.
LoginMode LoginModeFromTag(const QString& tag);

enum class LoginField { kNone, kUserName, kPassword, kConfirmation };
enum class MessageIcon { kExclamation, kStop };

struct LoginMessage {
  QString text;
  MessageIcon icon = MessageIcon::kExclamation;
  bool operator==(const LoginMessage&) const = default;
};

enum class LoginOutcome {
  kStay,        // the dialog stays open
  kLoggedIn,    // boxes disabled, the dialog closes for good
  kHide,        // the dialog is hidden and may be shown again
  kEndProgram,  // the program ends
};

struct LoginReaction {
  QList<LoginMessage> messages;  // shown one after another, each with OK
  LoginField focus = LoginField::kNone;
  bool selectAll = false;
  bool trimBoxes = false;  // the name and password boxes take their trimmed text
  bool clearPassword = false;
  bool clearConfirmation = false;
  LoginOutcome outcome = LoginOutcome::kStay;
  ErrorInfo error;  // shown in the standard error box (the store refused a write)
};

// The user name of the session, trimmed; empty when the system has none.
QString SystemLogonName();

class LoginLogic {
 public:
  struct Boxes {
    QString user;
    QString password;
    QString confirmation;
  };

  LoginLogic(SettingsAccess& store, Global& g,
             std::function<QString()> logonName = &SystemLogonName);

  // The name box's text when the dialog is loaded in `mode`.
  QString InitialUserName(LoginMode mode) const;
  // The confirmation box and its label are shown in the two password modes.
  static bool ConfirmationVisible(LoginMode mode) { return mode != LoginMode::kBegin; }

  LoginReaction OnOk(LoginMode mode, const Boxes& boxes);
  LoginReaction OnCancel(LoginMode mode) const;

  // True when the stored user is `user` and the stored password `password`
  // (both compared trimmed). A password still stored as text is replaced by
  // its hash on a match.
  bool CheckLogin(const QString& user, const QString& password);

  int FailedAttempts() const { return failedAttempts_; }

 private:
  bool PasswordMatches(const QString& typed, bool upgradeText);
  ErrorInfo StoreLogin(const QString& user, const QString& password);

  SettingsAccess& store_;
  Global& g_;
  std::function<QString()> logonName_;
  qint16 failedAttempts_ = 0;
};

}  // namespace zolvar
