#pragma once
// The menu entries of the modem settings, the unit price, the preselected
// provider and the about box.

#include <QString>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/port_control.h"
#include "logic/settings_access.h"
#include "windows/message_boxes.h"

namespace zolvar {

class frmMain;
class TesterLink;

struct SettingsDialogParts {
  frmMain& main;
  Global& g;
  SettingsAccess& store;
  Rdozugriff& db;
  TesterLink& link;
  const PortControl& port;
  MessageBoxes& boxes;
  QString programFolder;  // where "icons" lies
};

// Enables "&Modem Einstellungen", "&Einheit und Währung" and
// "&Preselected Netzanbieter" (modal) and "&Info" (modeless, one at a time).
void RegisterSettingsDialogs(const SettingsDialogParts& parts);

}  // namespace zolvar
