#pragma once
// The start-up's settings: sections "Database", "Einstellungen", "Properties"
// and "Modem". An empty value is replaced by its default, which is written
// back; a stored value is used as it is.

#include <QString>

#include "logic/global.h"
#include "logic/port_control.h"
#include "logic/settings_access.h"
#include "logic/shared_routines.h"

namespace zolvar {

inline const QString kDefaultDsn = QStringLiteral("KitoS0");
inline const QString kDefaultDatabaseFile = QStringLiteral("Comport.mdb");

// "$XDG_DATA_HOME/Kito/Zolvar" (or its default under the home folder).
QString DataFolder();

[[nodiscard]] ErrorInfo LoadDatabaseSettings(SettingsAccess& store, Global& g,
                                             const QString& dataFolder);
[[nodiscard]] ErrorInfo LoadAccountSettings(SettingsAccess& store, Global& g);
[[nodiscard]] ErrorInfo LoadModemSettings(SettingsAccess& store, Global& g);
// Sets the stored port number, settings string and handshaking on the port
// and writes back what the port then holds. A value the port refuses is an
// error (nothing after it is set).
[[nodiscard]] ErrorInfo LoadSerialSettings(SettingsAccess& store, Global& g, PortControl& port);

// "Serielle Schnittstellenparameter:<settings> COM<n>".
QString PortStatusText(const PortControl& port);

}  // namespace zolvar
