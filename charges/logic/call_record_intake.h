#pragma once
// The call-record intake: each record line of the tester is parsed, stored
// once under the tester's branch with its extension, and the extension's
// records get their network provider. A transfer ("#Start" to "#Stop") lets
// the tester delete its records only when every one of them is safely in the
// database.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "db/rdozugriff.h"
#include "logic/call_record_sink.h"
#include "logic/global.h"
#include "logic/tester_link.h"

namespace zolvar {

// One record line, its fields converted to what the columns hold.
struct CallRecordFields {
  QString number;     // the tester's number of the record
  QString external;   // never null: calls without a number carry ''
  QString extension;  // "9999" when the tester could not tell it
  QDateTime start;
  qint32 seconds = 0;
  qint32 units = 0;
  qint32 status = 0;
  QString service;
};

// Reads "#f0#f1#…#f7#" (text after the ninth "#" ignored). A line that is
// short of fields, a field holding a control character (0x00-0x1F, 0x7F),
// a text field longer than its column, or a field the database could not
// take as it is meant (date, time, duration "h:mm:ss", whole numbers), is an
// error naming it. Bytes 0x80-0xFF are Latin-1 letters and kept as they are.
ErrorInfo ParseCallRecord(const QString& unit, CallRecordFields& out);

class CallRecordIntake : public CallRecordSink {
 public:
  CallRecordIntake(Rdozugriff& db, Global& g);
  ~CallRecordIntake() override;

  // Where the status text and the errors after the first of a transfer go;
  // set once the window side exists. Without one they are dropped.
  void SetHost(LinkHost* host) { host_ = host; }

  // CallRecordSink.
  void SerialNumber(std::optional<qint32> serial) override;
  void TransferStarted() override;
  ErrorInfo Store(const QString& unit) override;
  void RecordCut() override { ++failed_; }
  bool TransferComplete() override;
  // The status text after "#Stop", with this transfer's counts: records
  // stored, already present, refused.
  QString EndText(bool complete) const override;

  // This transfer's tally.
  int Stored() const { return stored_; }
  int FoundStored() const { return found_; }
  int Failed() const { return failed_; }

  // Commits what is stored so far. Records share one transaction for about
  // kCommitDelayMs at most: the commit runs from the event loop, between
  // receive events, and at "#Stop"; one disk flush serves many records.
  // A failed commit has rolled back: its records count as not stored.
  ErrorInfo Commit();
  static constexpr int kCommitDelayMs = 200;
  // How long a record waits, once per transfer, for a database another
  // program holds, and how often it tries again meanwhile.
  static constexpr int kLockWaitMs = 5000;
  static constexpr int kLockRetryMs = 100;

 private:
  enum class Outcome { kStored, kFound };
  ErrorInfo StoreInSavepoint(const CallRecordFields& r, Outcome& outcome);
  ErrorInfo StoreRecord(const CallRecordFields& r, Outcome& outcome);
  void AbandonTransaction();
  void TransactionLost();
  ErrorInfo Prepared();
  ErrorInfo Failure(const ErrorInfo& error);
  ErrorInfo DatabaseFailure(const ErrorInfo& error);
  void NoteDatabaseError(const ErrorInfo& error);
  void ScheduleCommit();

  Rdozugriff& db_;
  Global& g_;
  LinkHost* host_ = nullptr;

  bool serialKnown_ = true;
  int stored_ = 0;
  int found_ = 0;
  int failed_ = 0;
  int uncommitted_ = 0;  // records stored in the open transaction
  bool inTransaction_ = false;
  bool reportedError_ = false;  // the transfer's first error had its box
  bool storing_ = false;        // a record is under way
  QString dbError_;             // the database's first complaint in this transfer
  ErrorInfo reopenError_;       // why a lost connection could not be opened again

  struct Statements;
  std::unique_ptr<Statements> st_;
  int preparedOn_ = 0;  // the connection's opening the statements belong to
  QTimer commitTimer_;
  QElapsedTimer sinceCommit_;
};

}  // namespace zolvar
