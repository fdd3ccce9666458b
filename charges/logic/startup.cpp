/*
 * Runs the main window's start-up against a StartupHost. The settings steps run in a lambda that
 * reports the first failure through StandardErrorText and stops there; only a failed database
 * opening is reported while the steps go on. Then the mode word is set for the login dialog.
 */
#include "logic/startup.h"

#include "logic/database_start.h"
#include "logic/login.h"
#include "logic/settings_loaders.h"
#include "logic/shared_routines.h"

namespace zolvar {

void OpenPort(PortControl& port, StartupHost& host) {
  if (port.IsOpen()) return;
  if (!port.Open()) {
    host.ShowWarning(kPortWarning);
    return;
  }
  host.SetStatusText(PortStatusText(port));
}

bool RunInit(StartupParts& p, StartupHost& host) {
  auto report = [&](const ErrorInfo& e) { host.ShowErrorBox(StandardErrorText(p.g, e)); };

  bool settingsRan = [&] {
    if (ErrorInfo e = LoadDatabaseSettings(p.store, p.g, p.dataFolder); !e.ok()) {
      report(e);
      return false;
    }
    if (ErrorInfo e = OpenChargeDatabase(p.g, p.db, p.dataFolder); !e.ok()) {
      report(e);  // the program runs on without a database
    }
    if (ErrorInfo e = LoadAccountSettings(p.store, p.g); !e.ok()) {
      report(e);
      return false;
    }
    if (ErrorInfo e = LoadSerialSettings(p.store, p.g, p.port); !e.ok()) {
      report(e);
      return false;
    }
    host.SetStatusText(PortStatusText(p.port));
    if (ErrorInfo e = LoadModemSettings(p.store, p.g); !e.ok()) {
      report(e);
      return false;
    }
    return true;
  }();

  p.modeWord = kModeBegin;
  // An empty stored login password selects kModeFirstPassword instead of kModeBegin.
  if (p.store.Get(QStringLiteral("Login"), QStringLiteral("Passwort")).isEmpty()) {
    p.modeWord = kModeFirstPassword;
  }
  // A login that ends the program returns before the port is touched.
  if (!host.ShowLogin()) return false;

  if (settingsRan) OpenPort(p.port, host);
  return true;
}

}  // namespace zolvar
