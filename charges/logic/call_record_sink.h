#pragma once
// Where the dispatcher hands the tester's call-record units: the record
// intake stores them, tests record them.

#include <QString>
#include <optional>

#include "logic/shared_routines.h"

namespace zolvar {

class CallRecordSink {
 public:
  virtual ~CallRecordSink() = default;
  // A "#SerNr:" unit: the tester's serial number (also in g.TesterSerial),
  // or nothing when the unit could not be read; 0 when a read-out begins.
  // While it is unknown no record may be stored: they would land under
  // another tester.
  virtual void SerialNumber(std::optional<qint32> serial) = 0;
  // "#Start": a transfer begins.
  virtual void TransferStarted() = 0;
  // One call-record unit, "#" and eight fields each followed by "#", line
  // end included. An error is shown in the standard error box; the unit is
  // lost and the transfer goes on.
  virtual ErrorInfo Store(const QString& unit) = 0;
  // A record unit was cut off on our side (the line hung up in the middle
  // of it): it is not stored and counts as refused, so that the tester
  // keeps it.
  virtual void RecordCut() = 0;
  // "#Stop": true when every record of this transfer is stored (or was
  // stored before), so that the tester may delete them.
  virtual bool TransferComplete() = 0;
  // The status text after "#Stop", `complete` as TransferComplete said.
  virtual QString EndText(bool complete) const {
    return complete ? QStringLiteral("Die Übertragung ist erfolgreich beendet worden.")
                    : QStringLiteral(
                          "Die Übertragung ist beendet; nicht alle Gebührendatensätze wurden "
                          "gespeichert.");
  }
};

}  // namespace zolvar
