#pragma once
// The start-up sequence of the main window: settings, database, login, port.

#include <QString>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/port_control.h"
#include "logic/settings_access.h"

namespace zolvar {

inline const QString kPortWarning =
    QStringLiteral("Serielle Schnittstelle belegt oder nicht vorhanden.");

// What the start-up asks of the main window.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  // The standard error box with g.ErrorText.
  virtual void ShowErrorBox(const QString& text) = 0;
  virtual void SetStatusText(const QString& text) = 0;
  // A warning with an exclamation icon under g.MsgTitle.
  virtual void ShowWarning(const QString& text) = 0;
  // Shows the login dialog modally in the mode of the mode word; false when
  // the login ended the program.
  virtual bool ShowLogin() = 0;
};

struct StartupParts {
  Global& g;
  SettingsAccess& store;
  Rdozugriff& db;
  PortControl& port;
  QString& modeWord;  // frmMain.Tag
  QString dataFolder;
};

// Runs the start-up steps in order: database settings, connection, account
// settings, serial and modem settings, login, port. A failing step is
// reported in the standard error box and ends the settings steps; the login
// comes anyway, and the port opens after it only when all steps before ran.
// A failed connection is reported and start-up goes on. False when the login
// ended the program.
bool RunInit(StartupParts& parts, StartupHost& host);

// Opens the port when it is closed and writes its status text; a port that
// does not open gives the warning.
void OpenPort(PortControl& port, StartupHost& host);

}  // namespace zolvar
