// The login dialog's logic over its three modes.

#include <gtest/gtest.h>

#include "fakes.h"
#include "logic/login.h"
#include "logic/password_hash.h"

namespace zolvar::test {
namespace {

// Tests LoginLogic's OnOk, OnCancel, CheckLogin and InitialUserName against an in-memory settings
// store. Each test checks the returned LoginReaction and the values left under "Login/Benutzer"
// and "Login/Passwort". A table covers the three modes; separate tests cover the failed-attempt
// counter, cancel, replacing a plain-text password with its hash, the initial user name and a
// refused write. StoredGeheim hashes "geheim" once into a function-local static, so every case
// seeds the same hash without hashing again.
const QString& StoredGeheim() {
  static const QString hash = HashPassword("geheim");
  return hash;
}

// One row of the table: a single OnOk call in one mode, the reaction it must return, and the user
// and password the store must hold afterwards.
struct OkCase {
  const char* name;
  LoginMode mode;
  bool anna_stored;  // "anna" / "geheim" stored before
  // The three text boxes in order: user name, password, and a third that is the confirmation in
  // kFirstPassword and the new password in kChange; kBegin rows leave it empty.
  LoginLogic::Boxes boxes;
  QList<LoginMessage> messages;
  // The field the dialog should move to; kNone when no field is named.
  LoginField focus;
  LoginOutcome outcome;
  const char* stored_user;      // afterwards
  const char* stored_password;  // the password the stored hash verifies, "" none
};

// The rows show that names and passwords are trimmed both for checking and for storing. " anna "
// with " geheim " logs in, and "otto " with new password " neu" stores "otto" and a hash of "neu".
// The comparison is case sensitive, so "Geheim" is refused.
TEST(Login, OkOverTheThreeModes) {
  using enum LoginMode;
  using F = LoginField;
  using O = LoginOutcome;
  // Shared by several rows, so that a changed text has to be changed in only one place.
  const LoginMessage askUser{"Geben Sie bitte zuerst Ihre Benutzerkennung ein."};
  const LoginMessage askPassword{"Geben Sie bitte Ihr Passwort ein."};
  const LoginMessage wrong{"Das von Ihnen eingegebene Kennwort ist falsch."};
  const OkCase cases[] = {
      {"login: no name",
       kBegin,
       true,
       {"", "geheim", ""},
       {askUser},
       F::kUserName,
       O::kStay,
       "anna",
       "geheim"},
      {"login: blank name",
       kBegin,
       true,
       {"  ", "geheim", ""},
       {askUser},
       F::kUserName,
       O::kStay,
       "anna",
       "geheim"},
      {"login: no password",
       kBegin,
       true,
       {"anna", "", ""},
       {askPassword},
       F::kPassword,
       O::kStay,
       "anna",
       "geheim"},
      {"login: right, blanks around",
       kBegin,
       true,
       {" anna ", " geheim ", ""},
       {},
       F::kNone,
       O::kLoggedIn,
       "anna",
       "geheim"},
      {"login: wrong password",
       kBegin,
       true,
       {"anna", "Geheim", ""},
       {wrong},
       F::kPassword,
       O::kStay,
       "anna",
       "geheim"},
      {"login: other user",
       kBegin,
       true,
       {"otto", "geheim", ""},
       {wrong},
       F::kPassword,
       O::kStay,
       "anna",
       "geheim"},
      {"first: no confirmation",
       kFirstPassword,
       false,
       {"anna", "geheim", ""},
       {{"Bestätigen Sie bitte Ihr Passwort."}},
       F::kUserName,
       O::kStay,
       "",
       ""},
      {"first: mismatch",
       kFirstPassword,
       false,
       {"anna", "geheim", "geheim2"},
       {{"Das von Ihnen eingegebene Passwort und die Bestätigung stimmen nicht überein."}},
       F::kNone,
       O::kStay,
       "",
       ""},
      {"first: stored trimmed",
       kFirstPassword,
       false,
       {" anna ", " geheim ", "geheim"},
       {},
       F::kNone,
       O::kHide,
       "anna",
       "geheim"},
      {"change: no new password",
       kChange,
       true,
       {"anna", "geheim", ""},
       {{"Geben Sie bitte Ihr neues Passwort ein."}},
       F::kConfirmation,
       O::kStay,
       "anna",
       "geheim"},
      {"change: wrong old password",
       kChange,
       true,
       {"anna", "falsch", "neu"},
       {{"Ihr Passwort ist nicht korrekt."}},
       F::kNone,
       O::kStay,
       "anna",
       "geheim"},
      {"change: renames the user",
       kChange,
       true,
       {"otto ", "geheim", " neu"},
       {},
       F::kNone,
       O::kHide,
       "otto",
       "neu"},
  };
  for (const OkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh store and Global per row, so no row sees another's stored values or failed attempts.
    MemorySettings store;
    // First-password rows start from an empty store; the other rows start with anna and the hash
    // of "geheim".
    if (c.anna_stored) {
      store.values["Login/Benutzer"] = "anna";
      store.values["Login/Passwort"] = StoredGeheim();
    }
    Global g;
    // The callback supplies the logon name that InitialUserName can offer; it is fixed here so the
    // result does not depend on the machine.
    LoginLogic login(store, g, [] { return QString("logon"); });
    const LoginReaction r = login.OnOk(c.mode, c.boxes);
    EXPECT_EQ(r.messages, c.messages);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_TRUE(r.error.ok());
    EXPECT_EQ(store.values.value("Login/Benutzer"), c.stored_user);
    const QString stored = store.values.value("Login/Passwort");
    // A leading zero character means the row expects no password. Otherwise the stored value must
    // be a hash that verifies the expected text, since the store never holds the password itself.
    if (*c.stored_password == 0) {
      EXPECT_TRUE(stored.isEmpty());
    } else {
      EXPECT_TRUE(LooksLikePasswordHash(stored)) << stored.toStdString();
      EXPECT_TRUE(VerifyPasswordHash(stored, c.stored_password));
    }
  }
}

TEST(Login, ThirdWrongPasswordEndsTheProgram) {
  MemorySettings store;
  store.values["Login/Benutzer"] = "anna";
  store.values["Login/Passwort"] = StoredGeheim();
  Global g;
  LoginLogic login(store, g);
  // The first two wrong passwords keep the dialog open and clear the password box, and the counter
  // follows the attempt number, 1 then 2.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const LoginReaction r = login.OnOk(LoginMode::kBegin, {"anna", "nein", ""});
    EXPECT_EQ(r.outcome, LoginOutcome::kStay);
    EXPECT_TRUE(r.clearPassword);
    EXPECT_EQ(login.FailedAttempts(), attempt);
  }
  // Errors of the other modes do not count.
  (void)login.OnOk(LoginMode::kChange, {"anna", "nein", "neu"});
  EXPECT_EQ(login.FailedAttempts(), 2);
  // The third wrong kBegin password ends the program with two boxes: the usual wrong-password
  // text, then a stop box.
  const LoginReaction r = login.OnOk(LoginMode::kBegin, {"anna", "nein", ""});
  EXPECT_EQ(r.outcome, LoginOutcome::kEndProgram);
  EXPECT_EQ(r.messages,
            QList<LoginMessage>(
                {{"Das von Ihnen eingegebene Kennwort ist falsch."},
                 {"Sie haben keine gültige Zugangsberechtigung für Zolvar.", MessageIcon::kStop}}));
}

TEST(Login, CancelEndsTheProgramOnlyAtStartUp) {
  MemorySettings store;
  Global g;
  LoginLogic login(store, g);
  EXPECT_EQ(login.OnCancel(LoginMode::kBegin).outcome, LoginOutcome::kEndProgram);
  EXPECT_EQ(login.OnCancel(LoginMode::kFirstPassword).outcome, LoginOutcome::kEndProgram);
  EXPECT_EQ(login.OnCancel(LoginMode::kChange).outcome, LoginOutcome::kHide);
  // Cancel never writes to the store, whatever the mode.
  EXPECT_TRUE(store.values.isEmpty());
}

// A password stored as plain text is left as it is after a wrong try. A right try rewrites it as a
// hash, and later checks pass against that hash. Typing text that begins like a hash does not log
// in.
TEST(Login, PasswordStoredAsTextIsReplacedByItsHashOnAMatch) {
  MemorySettings store;
  store.values["Login/Benutzer"] = "anna";
  store.values["Login/Passwort"] = "geheim";
  Global g;
  LoginLogic login(store, g);
  EXPECT_FALSE(login.CheckLogin("anna", "nein"));
  EXPECT_EQ(store.values["Login/Passwort"], "geheim");
  EXPECT_TRUE(login.CheckLogin("anna", "geheim"));
  EXPECT_TRUE(LooksLikePasswordHash(store.values["Login/Passwort"]));
  EXPECT_TRUE(login.CheckLogin("anna", "geheim"));
  EXPECT_FALSE(login.CheckLogin("anna", "$argon2"));
}

TEST(Login, InitialUserNameByMode) {
  MemorySettings store;
  Global g;
  LoginLogic login(store, g, [] { return QString("logon"); });
  // With no user stored, every mode offers the name from the callback.
  for (LoginMode m : {LoginMode::kBegin, LoginMode::kFirstPassword, LoginMode::kChange}) {
    EXPECT_EQ(login.InitialUserName(m), "logon");
  }
  store.values["Login/Benutzer"] = "anna";
  EXPECT_EQ(login.InitialUserName(LoginMode::kBegin), "anna");
  // Once a user is stored, kBegin and kChange offer it, while kFirstPassword leaves the box empty.
  EXPECT_EQ(login.InitialUserName(LoginMode::kFirstPassword), "");
  EXPECT_EQ(login.InitialUserName(LoginMode::kChange), "anna");
  EXPECT_FALSE(SystemLogonName().isEmpty());
}

TEST(Login, RefusedWriteIsAnErrorAndTheDialogStays) {
  MemorySettings store;
  // The store refuses to write, so saving the first password fails: OnOk reports kErrFileAccess
  // and the dialog stays open.
  store.refuseWrites = true;
  Global g;
  LoginLogic login(store, g);
  const LoginReaction r = login.OnOk(LoginMode::kFirstPassword, {"anna", "geheim", "geheim"});
  EXPECT_EQ(r.error.number, kErrFileAccess);
  EXPECT_EQ(r.outcome, LoginOutcome::kStay);
}

}  // namespace
}  // namespace zolvar::test
