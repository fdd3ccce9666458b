#pragma once
// The modem settings dialog without its widgets: the remote-station list
// from the branches, the password that goes with a branch, and accepting
// the values into memory and into the settings section "Modem", with the
// port closed and reopened around the write.

#include <QList>
#include <QString>
#include <optional>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/settings_access.h"
#include "logic/shared_routines.h"

namespace zolvar {

class TesterLink;

// One entry of the remote-station list: a branch's phone number, its record
// number (-1 for the empty first entry) and its name, which tells the user
// whose number it is.
struct RemoteStation {
  QString number;
  qint32 nr = -1;
  QString name;
};

// What the dialog's boxes and options hold when it accepts.
struct ModemValues {
  QString pickUp;         // TextPCOnhookString
  QString hangUp;         // TextPCOffhookString
  QString init;           // TextPCInitString
  QString escape;         // TextDatToCmd
  bool pulse = false;     // OptionPCIV selected
  int timeoutIndex = -1;  // selected OptVerbindungsdauer, -1 for none
  QString remoteNumber;   // TextPCRemoteNummer
  QString password;       // txtPasswort
};

// How accepting ended: done, refused before anything changed (a message
// for the user), or failed part way (the error; what came before stays).
struct ModemAcceptResult {
  QString refusal;
  ErrorInfo error;
  bool done() const { return refusal.isEmpty() && error.ok(); }
};

class ModemSettings {
 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    Rdozugriff& db;
    TesterLink& link;
  };
  explicit ModemSettings(Parts parts) : p_(parts) {}

  // The list: the empty entry, then every branch with a phone number in the
  // order the database returns them. On a failure `out` holds what was read
  // before it (at least the empty entry).
  [[nodiscard]] ErrorInfo LoadStations(QList<RemoteStation>& out);

  // The stored "Gegenstelle" into g.RemoteNumber, and the entry to select:
  // the first whose number equals it, the empty entry when nothing is stored,
  // none (nullopt) when the number is no longer listed.
  std::optional<int> InitialSelection(const QList<RemoteStation>& stations);

  // The branch's tester password; empty for the empty entry, a branch that
  // is gone or a Null password.
  [[nodiscard]] ErrorInfo PasswordOf(qint32 nr, QString& password);

  // The boxes' refusal text, empty when every value may reach the modem.
  static QString Check(const ModemValues& values);

  // Checks, then: the globals, the port closed, the section "Modem" written
  // (the escape stays in memory only), the port opened again.
  ModemAcceptResult Accept(const ModemValues& values);

 private:
  Parts p_;
};

}  // namespace zolvar
