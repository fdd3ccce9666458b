/*
 * Decides the reactions of the login dialog without any widgets. It reads the user name and
 * password kept under the "Login" settings section through SettingsAccess. Each OnOk or OnCancel
 * call returns a LoginReaction, which tells the dialog what messages to show, which box to focus
 * or clear, and whether to log in, hide or end the program. Stored passwords are hashes; a stored
 * plain-text password is still accepted and is replaced by its hash after a successful sign-in.
 * failedAttempts_ carries the count of wrong passwords from one OnOk call to the next.
 */
#include "logic/login.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "logic/password_hash.h"

namespace zolvar {

namespace {

const QString kSection = QStringLiteral("Login");
const QString kUserKey = QStringLiteral("Benutzer");
const QString kPasswordKey = QStringLiteral("Passwort");

const QString kAskUser = QStringLiteral("Geben Sie bitte zuerst Ihre Benutzerkennung ein.");
const QString kAskPassword = QStringLiteral("Geben Sie bitte Ihr Passwort ein.");
const QString kWrongPassword = QStringLiteral("Das von Ihnen eingegebene Kennwort ist falsch.");
const QString kNoAccess = QStringLiteral("Sie haben keine gültige Zugangsberechtigung für Zolvar.");
const QString kAskConfirmation = QStringLiteral("Bestätigen Sie bitte Ihr Passwort.");
const QString kMismatch =
    QStringLiteral("Das von Ihnen eingegebene Passwort und die Bestätigung stimmen nicht überein.");
const QString kAskNewPassword = QStringLiteral("Geben Sie bitte Ihr neues Passwort ein.");
const QString kOldPasswordWrong = QStringLiteral("Ihr Passwort ist nicht korrekt.");

// Reaching this many wrong passwords in kBegin mode ends the program.
constexpr int kMaxAttempts = 3;

// A reaction with one exclamation message that moves focus to the given box and selects its text.
LoginReaction Ask(const QString& text, LoginField focus) {
  LoginReaction r;
  r.messages = {{text, MessageIcon::kExclamation}};
  r.focus = focus;
  r.selectAll = true;
  return r;
}

}  // namespace

// Any other tag, including an empty one, selects kBegin.
LoginMode LoginModeFromTag(const QString& tag) {
  if (tag == kModeFirstPassword) return LoginMode::kFirstPassword;
  if (tag == kModeChange) return LoginMode::kChange;
  return LoginMode::kBegin;
}

// The name of the effective user, looked up with the reentrant getpwuid_r and a 16 KiB buffer.
// When that lookup fails it falls back to the USER environment variable. Either way the name is
// cut to 255 characters and trimmed.
QString SystemLogonName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name) {
    return QString::fromLocal8Bit(found->pw_name).left(255).trimmed();
  }
  return qEnvironmentVariable("USER").left(255).trimmed();
}

LoginLogic::LoginLogic(SettingsAccess& store, Global& g, std::function<QString()> logonName)
    : store_(store), g_(g), logonName_(std::move(logonName)) {}

QString LoginLogic::InitialUserName(LoginMode mode) const {
  const QString stored = store_.Get(kSection, kUserKey);
  switch (mode) {
    case LoginMode::kBegin:
    case LoginMode::kChange:
      return stored.isEmpty() ? logonName_() : stored;
    case LoginMode::kFirstPassword:
      // With a user already stored, first-password mode starts with an empty name box; only
      // without one is the logon name offered.
      return stored.isEmpty() ? logonName_() : QString();
  }
  return {};
}

// Returns false when no password is stored. upgradeText is false in kChange, where StoreLogin
// replaces the password right after. A hash that cannot be made leaves the text stored but still
// counts as a match.
bool LoginLogic::PasswordMatches(const QString& typed, bool upgradeText) {
  const QString stored = store_.Get(kSection, kPasswordKey);
  if (stored.isEmpty()) return false;
  if (LooksLikePasswordHash(stored)) return VerifyPasswordHash(stored, typed);
  // A password from before hashing: compared as text once, then replaced.
  if (stored.trimmed() != typed) return false;
  if (upgradeText) {
    const QString hash = HashPassword(typed);
    if (!hash.isEmpty()) store_.Save(kSection, kPasswordKey, hash);
  }
  return true;
}

bool LoginLogic::CheckLogin(const QString& user, const QString& password) {
  if (store_.Get(kSection, kUserKey).trimmed() != user.trimmed()) return false;
  return PasswordMatches(password.trimmed(), true);
}

ErrorInfo LoginLogic::StoreLogin(const QString& user, const QString& password) {
  const QString hash = HashPassword(password);
  if (hash.isEmpty()) {
    return {kErrFileAccess, kApplicationTitle,
            QStringLiteral("Das Passwort konnte nicht verschlüsselt werden.")};
  }
  // Saves the password hash before the user name and stops at the first key that cannot be saved.
  for (const auto& [key, value] : {std::pair{kPasswordKey, hash}, std::pair{kUserKey, user}}) {
    if (!store_.Save(kSection, key, value)) {
      return {kErrFileAccess, kApplicationTitle,
              QStringLiteral("Die Einstellung \"%1/%2\" konnte nicht gespeichert werden: %3")
                  .arg(kSection, key, store_.LastError())};
    }
  }
  return {};
}

LoginReaction LoginLogic::OnOk(LoginMode mode, const Boxes& boxes) {
  // Names and passwords count without leading and trailing blanks, typed and
  // stored alike, so a blank typed by chance never locks anybody out.
  const QString user = boxes.user.trimmed();
  const QString password = boxes.password.trimmed();
  const QString confirmation = boxes.confirmation.trimmed();
  if (user.isEmpty()) return Ask(kAskUser, LoginField::kUserName);
  if (password.isEmpty()) return Ask(kAskPassword, LoginField::kPassword);

  switch (mode) {
    case LoginMode::kBegin: {
      LoginReaction r;
      // trimBoxes is set for a correct and a wrong sign-in alike.
      r.trimBoxes = true;
      if (CheckLogin(user, password)) {
        r.outcome = LoginOutcome::kLoggedIn;
        return r;
      }
      r.messages = {{kWrongPassword, MessageIcon::kExclamation}};
      ++failedAttempts_;
      r.clearPassword = true;
      r.focus = LoginField::kPassword;
      if (failedAttempts_ >= kMaxAttempts) {
        r.messages.append({kNoAccess, MessageIcon::kStop});
        r.outcome = LoginOutcome::kEndProgram;
      }
      return r;
    }
    case LoginMode::kFirstPassword: {
      if (confirmation.isEmpty()) return Ask(kAskConfirmation, LoginField::kUserName);
      // A mismatch shows only the message; no box is focused or cleared.
      if (password != confirmation) {
        LoginReaction r;
        r.messages = {{kMismatch, MessageIcon::kExclamation}};
        return r;
      }
      LoginReaction r;
      r.error = StoreLogin(user, password);
      if (!r.error.ok()) return r;
      r.clearPassword = true;
      r.clearConfirmation = true;
      r.outcome = LoginOutcome::kHide;
      return r;
    }
    case LoginMode::kChange: {
      // In change mode the password box holds the current password, checked against the stored
      // one, and the confirmation box holds the new password that is stored.
      if (confirmation.isEmpty()) return Ask(kAskNewPassword, LoginField::kConfirmation);
      if (!PasswordMatches(password, false)) {
        LoginReaction r;
        r.messages = {{kOldPasswordWrong, MessageIcon::kExclamation}};
        return r;
      }
      LoginReaction r;
      r.error = StoreLogin(user, confirmation);
      if (r.error.ok()) r.outcome = LoginOutcome::kHide;
      return r;
    }
  }
  return {};
}

LoginReaction LoginLogic::OnCancel(LoginMode mode) const {
  LoginReaction r;
  // Cancelling a password change only hides the dialog; cancelling the sign-in or the first
  // password ends the program.
  r.outcome = mode == LoginMode::kChange ? LoginOutcome::kHide : LoginOutcome::kEndProgram;
  return r;
}

}  // namespace zolvar
