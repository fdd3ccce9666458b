#pragma once
// The program's shared state: one record for the whole run (the program owns
// one; tests make their own), zero or empty at start.

#include <QString>
#include <QtGlobal>

#include "logic/report_header.h"

namespace zolvar {

struct Global {
  // Shell.
  QString MsgTitle;           // title of every message box but the standard error box
  QString ErrorText;          // text of the last standard error box
  QString VersionText;        // shown by the about box
  QString PreselectedPrefix;  // "Einstellungen"/"Preselected"
  QString UnitPrice;          // "Einstellungen"/"PreisProEinheit", decimal comma
  QString Currency;           // "Einstellungen"/"Waehrung"
  QString CalendarTarget;     // which date box the date picker fills

  // Section "Database".
  qint16 DbMode = 0;
  QString OdbcDsn;
  QString OdbcDatabase;
  QString OdbcUid;
  QString OdbcPwd;
  QString OdbcLoginTimeOut;

  // Section "Modem".
  QString ConnectTimeoutIndex;
  QString PickUpCommand;
  QString HangUpCommand;
  QString InitCommand;
  QString DialMode;
  QString EscapeSequence;
  QString RemoteNumber;
  QString RemotePassword;

  // Serial and modem run state.
  bool RemoteSession = false;
  bool ModemConnected = false;
  qint32 ConnectElapsedMs = 0;
  bool AutoAnswer = false;
  bool LocalEcho = false;

  // The tester's serial number from the last "#SerNr:" unit (0 before the
  // first); not known after a "#SerNr:" unit that could not be read.
  qint32 TesterSerial = 0;
  bool TesterSerialKnown = true;

  // The report module: the header record of the evaluations.
  GenReportState GenReport;
};

}  // namespace zolvar
