#pragma once

// The modem dialog's logic: the "Modem" reply made sound and the tester
// tab's accept as a list of stored keys and commands.

#include <QString>
#include <vector>

#include "terminal_state.h"

namespace mirant {

// The tester tab as its controls show it.
struct DfuControls {
  QString remoteNumber;
  bool pulse = false;
  QString stunde;
  QString minute;
  QString onhook;
  QString offhook;
  QString initString;
  QString password;
  int trigger = -1;  // the selected trigger option, -1 for none
  bool protDaten = false;
  bool connDaten = false;
  bool deleteProt = false;
  bool deleteConn = false;
  QString irregularCount;
  QString tryCount;
  QString datToCmd;
  QString offhookSeconds;
  bool terminate = false;
  QString rufzeichen;
  bool fortsetzen = false;
};

// One setting of the accept: stored under `key` in "DataTransfer" with
// `value`, and sent as `command`.
struct DfuStep {
  QString key;
  QString value;
  QString command;
  bool operator==(const DfuStep&) const = default;
};

// Flags of the "Modem" reply outside 0 and 1: the transfer and delete flags
// become 0, "Verbindung beenden" and "Protokollaufzeichnung fortsetzen" 1.
void NormaliseModem(TerminalState& state);

// The dial method of the "Modem" reply: "MFV" is tone (0), anything else pulse (1).
int DialMethodFromReply(const QString& text);

// The twenty settings in the order they are sent, the record updated as it
// goes; a numeric box that does not hold a 16-bit number gets the record's
// value back and that value is stored and sent.
std::vector<DfuStep> DfuAcceptSteps(DfuControls& controls, TerminalState& state);

// The PC tab as its controls show it.
struct DfuPcControls {
  bool pulse = false;
  QString remoteNumber;
  QString onhook;
  QString offhook;
  QString initString;
  QString datToCmd;
  QString rufzeichen;
  QString offhookSeconds;
};

// The PC tab's accept: the settings to store, in order, with no command.
// A number beyond 16 bits stops it there: `overflow` holds that text, and
// the fields after it keep their values.
struct DfuPcAccept {
  std::vector<DfuStep> steps;
  QString overflow;
};
DfuPcAccept DfuPcAcceptSteps(DfuPcControls& controls, TerminalState& state);

}  // namespace mirant
