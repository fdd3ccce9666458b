#include "logic/call_record_intake.h"

#include <QDate>
#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "db/schema.h"
#include "logic/shared_routines.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");
const QString kSavepoint = QStringLiteral("callrecord");

bool IsControl(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

ErrorInfo Unreadable(const QString& what, const QString& unit) {
  QString line = unit;
  while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
  // A line far longer than any record would not fit a box.
  constexpr qsizetype kShown = 200;
  if (line.size() > kShown) line = line.left(kShown) + QStringLiteral("...");
  // Shown in a box and the debug box: a control character as ".".
  for (QChar& c : line) {
    if (IsControl(c)) c = u'.';
  }
  return {kErrTypeMismatch, kSource,
          QStringLiteral("Typen unverträglich: %1 im Gebührendatensatz \"%2\"").arg(what, line)};
}

bool AllDigits(const QString& text, int minLength, int maxLength) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// "dd.mm.yy-hh:mm:ss": day before the first ".", month up to the second, year
// up to the "-", the time after it. Two-digit years 70..99 are 19yy, the rest
// 20yy.
std::optional<QDateTime> StartOf(const QString& text) {
  const qsizetype dot1 = text.indexOf(u'.');
  const qsizetype dot2 = dot1 < 0 ? -1 : text.indexOf(u'.', dot1 + 1);
  const qsizetype dash = dot2 < 0 ? -1 : text.indexOf(u'-', dot2 + 1);
  if (dash < 0) return std::nullopt;
  const QString day = text.left(dot1);
  const QString month = text.mid(dot1 + 1, dot2 - dot1 - 1);
  const QString year = text.mid(dot2 + 1, dash - dot2 - 1);
  const QStringList time = text.mid(dash + 1).split(u':');
  if (!AllDigits(day, 1, 2) || !AllDigits(month, 1, 2) || !AllDigits(year, 2, 2)) {
    return std::nullopt;
  }
  if (time.size() != 3 || !AllDigits(time[0], 1, 2) || !AllDigits(time[1], 2, 2) ||
      !AllDigits(time[2], 2, 2)) {
    return std::nullopt;
  }
  int y = year.toInt();
  y += y >= 70 ? 1900 : 2000;
  const QDate date(y, month.toInt(), day.toInt());
  const QTime clock(time[0].toInt(), time[1].toInt(), time[2].toInt());
  if (!date.isValid() || !clock.isValid()) return std::nullopt;
  return QDateTime(date, clock);
}

// "h:mm:ss" as seconds.
std::optional<qint32> SecondsOf(const QString& text) {
  const QStringList parts = text.split(u':');
  if (parts.size() != 3 || !AllDigits(parts[0], 1, 5) || !AllDigits(parts[1], 2, 2) ||
      !AllDigits(parts[2], 2, 2)) {
    return std::nullopt;
  }
  const int minutes = parts[1].toInt();
  const int seconds = parts[2].toInt();
  if (minutes > 59 || seconds > 59) return std::nullopt;
  return parts[0].toInt() * 3600 + minutes * 60 + seconds;
}

std::optional<qint32> WholeNumber(const QString& text) {
  bool ok = false;
  const qint32 n = text.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return n;
}

// The most characters the columns a text field is stored in take: its
// column of tblInput, and for the extension number also tblNst's; 0 for the
// fields stored as numbers or a date. Read from the schema once per run.
int MaxFieldLength(int field) {
  static const int sizes[8] = {
      TextColumnSize(QStringLiteral("tblInput"), QStringLiteral("DatensatzNr")),
      TextColumnSize(QStringLiteral("tblInput"), QStringLiteral("ExternNr")),
      std::min(TextColumnSize(QStringLiteral("tblInput"), QStringLiteral("InternNr")),
               TextColumnSize(QStringLiteral("tblNst"), QStringLiteral("Rufnummer"))),
      0,
      0,
      0,
      0,
      TextColumnSize(QStringLiteral("tblInput"), QStringLiteral("Dienstmerkmal")),
  };
  return sizes[field];
}

// A field as a bound text that is never Null (Qt binds a null QString as
// Null, which no comparison finds again).
QString Text(const QString& field) {
  return field.isNull() ? QStringLiteral("") : field;
}

}  // namespace

ErrorInfo ParseCallRecord(const QString& unit, CallRecordFields& out) {
  QString fields[8];
  qsizetype start = 1;
  for (QString& field : fields) {
    const qsizetype hash = unit.indexOf(u'#', start);
    if (hash < 0) return Unreadable(QStringLiteral("weniger als neun \"#\""), unit);
    field = unit.mid(start, hash - start);
    start = hash + 1;
  }
  // A control character is no part of anything the tester writes: the line
  // was damaged on its way, and stored it would be a changed value.
  static const char* const kFieldNames[] = {"DatensatzNr", "ExternNr", "InternNr", "DatumZeit",
                                            "Dauer",       "Einheit",  "Status",   "Dienstmerkmal"};
  for (int i = 0; i < 8; ++i) {
    for (const QChar c : fields[i]) {
      if (IsControl(c)) {
        return Unreadable(QStringLiteral("Steuerzeichen 0x%1 im Feld %2")
                              .arg(c.unicode(), 2, 16, QChar(u'0'))
                              .arg(QLatin1String(kFieldNames[i])),
                          unit);
      }
    }
  }
  // A text longer than its column is no value the tester keeps either; and
  // only some databases would refuse it.
  for (int i = 0; i < 8; ++i) {
    const int size = MaxFieldLength(i);
    if (size > 0 && fields[i].size() > size) {
      return Unreadable(QStringLiteral("Feld %1 mit %2 Zeichen (höchstens %3)")
                            .arg(QLatin1String(kFieldNames[i]))
                            .arg(fields[i].size())
                            .arg(size),
                        unit);
    }
  }
  if (!fields[3].contains(u'.') || !fields[3].contains(u'-')) {
    return Unreadable(QStringLiteral("Datum und Uhrzeit \"%1\"").arg(fields[3]), unit);
  }
  const auto when = StartOf(fields[3]);
  if (!when) return Unreadable(QStringLiteral("Datum und Uhrzeit \"%1\"").arg(fields[3]), unit);
  const auto seconds = SecondsOf(fields[4]);
  if (!seconds) return Unreadable(QStringLiteral("Dauer \"%1\"").arg(fields[4]), unit);
  const auto units = WholeNumber(fields[5]);
  if (!units) return Unreadable(QStringLiteral("Einheiten \"%1\"").arg(fields[5]), unit);
  const auto status = WholeNumber(fields[6]);
  if (!status) return Unreadable(QStringLiteral("Status \"%1\"").arg(fields[6]), unit);

  out.number = Text(fields[0]);
  out.external = Text(fields[1]);
  out.extension = fields[2].contains(u'.') ? QStringLiteral("9999") : Text(fields[2]);
  out.start = *when;
  out.seconds = *seconds;
  out.units = *units;
  out.status = *status;
  out.service = Text(fields[7]);
  return {};
}

// Prepared once for the run's connection, run for every record.
struct CallRecordIntake::Statements {
  ResultSet duplicate;
  ResultSet branchesByPassword;
  ResultSet takeOver;
  ResultSet branchBySerial;
  ResultSet newBranch;
  ResultSet extensionAndLink;
  ResultSet newExtension;
  ResultSet newLink;
  ResultSet insert;
  ResultSet tagCallByCall;
  ResultSet tagPreselected;
};

CallRecordIntake::CallRecordIntake(Rdozugriff& db, Global& g) : db_(db), g_(g) {
  commitTimer_.setSingleShot(true);
  QObject::connect(&commitTimer_, &QTimer::timeout, [this] {
    // Never in the middle of a record (it may be waiting for a lock).
    if (storing_) return ScheduleCommit();
    if (const ErrorInfo e = Commit(); !e.ok() && host_) {
      host_->AppendDebugText(StandardErrorText(g_, e) + QStringLiteral("\r\n"));
    }
  });
  sinceCommit_.start();
  // Anyone else's transaction starts after ours is committed.
  db_.SetBeforeBeginTrans([this] {
    if (inTransaction_) (void)Commit();
  });
}

CallRecordIntake::~CallRecordIntake() {
  db_.SetBeforeBeginTrans({});
  // What is stored stays stored.
  if (inTransaction_) (void)Commit();
}

void CallRecordIntake::SerialNumber(std::optional<qint32> serial) {
  serialKnown_ = serial.has_value();
  // The unreadable serial number had its box; the records it holds back go
  // to the debug box.
  if (!serialKnown_) reportedError_ = true;
}

void CallRecordIntake::TransferStarted() {
  // A database server restarted since the last read-out ended our
  // connection; this read-out works on a new one (or names why not).
  reopenError_ = db_.ReopenIfLost();
  stored_ = found_ = failed_ = 0;
  dbError_.clear();
  reportedError_ = !serialKnown_;
}

ErrorInfo CallRecordIntake::Prepared() {
  if (st_ && preparedOn_ == db_.Openings()) return {};
  if (st_) {
    // The connection was opened again: the statements and the transaction
    // of the old one are gone.
    st_.reset();
    if (inTransaction_) TransactionLost();
  }
  auto st = std::make_unique<Statements>();
  const struct {
    ResultSet* statement;
    const char* sql;
  } list[] = {
      {&st->duplicate,
       "SELECT Nr FROM tblInput WHERE ExternNr = ? AND InternNr = ? AND DatumZeit = ? "
       "AND Dauer = ? AND SerienNr = ?"},
      {&st->branchesByPassword,
       "SELECT Nr, Seriennummer FROM tblFiliale WHERE Passwort = ? ORDER BY Nr"},
      {&st->takeOver, "UPDATE tblFiliale SET Seriennummer = ? WHERE Nr = ? AND Seriennummer = 0"},
      {&st->branchBySerial, "SELECT Nr FROM tblFiliale WHERE Seriennummer = ? ORDER BY Nr"},
      {&st->newBranch, "INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('unbekannt', ?)"},
      // The extension with the number, and its link to the tester's branch
      // (Null when there is none).
      {&st->extensionAndLink,
       "SELECT tblNst.Nr, tblNst2NstFiliale.NstNr FROM tblNst LEFT JOIN tblNst2NstFiliale "
       "ON tblNst2NstFiliale.NstNr = tblNst.Nr AND tblNst2NstFiliale.NstFilialenNr = ? "
       "WHERE tblNst.Rufnummer = ? ORDER BY tblNst.Nr"},
      {&st->newExtension, "INSERT INTO tblNst (Name, Rufnummer) VALUES ('unbekannt', ?)"},
      {&st->newLink, "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)"},
      {&st->insert,
       "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, "
       "Status, Dienstmerkmal, SerienNr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"},
      // A call-by-call prefix in front of the external number names the
      // provider; every other call went through the preselected one.
      {&st->tagCallByCall,
       "UPDATE tblInput SET PreselectedProvider = SUBSTR(ExternNr, 1, 5) WHERE InternNr = ? "
       "AND PreselectedProvider IS NULL AND SUBSTR(ExternNr, 1, 3) = '010'"},
      {&st->tagPreselected,
       "UPDATE tblInput SET PreselectedProvider = ? WHERE InternNr = ? "
       "AND PreselectedProvider IS NULL "
       "AND (ExternNr IS NULL OR SUBSTR(ExternNr, 1, 3) <> '010')"},
  };
  for (const auto& item : list) {
    if (ErrorInfo e = db_.Prepare(QString::fromLatin1(item.sql), *item.statement); !e.ok()) {
      return e;
    }
  }
  st_ = std::move(st);
  preparedOn_ = db_.Openings();
  return {};
}

ErrorInfo CallRecordIntake::StoreRecord(const CallRecordFields& r, Outcome& outcome) {
  Statements& s = *st_;
  const qint32 serial = g_.TesterSerial;

  ErrorInfo e = db_.Rerun(s.duplicate, {r.external, r.extension, r.start, r.seconds, serial});
  if (!e.ok()) return e;
  const bool duplicate = !s.duplicate.AtEnd();
  s.duplicate.Finish();
  if (duplicate) {
    outcome = Outcome::kFound;
    return {};
  }

  // The branch whose password opened the connection takes the tester's
  // serial number while its own is 0: only the first such branch, and only
  // when no branch holds that serial number yet.
  if (g_.RemoteSession && serial != 0) {
    e = db_.Rerun(s.branchesByPassword, {Text(g_.RemotePassword)});
    if (!e.ok()) return e;
    const bool found = !s.branchesByPassword.AtEnd();
    const QVariant nr = s.branchesByPassword.Value(0);
    const QVariant stored = s.branchesByPassword.Value(1);
    s.branchesByPassword.Finish();
    if (found && !stored.isNull() && stored.toLongLong() == 0) {
      e = db_.Rerun(s.branchBySerial, {serial});
      if (!e.ok()) return e;
      const bool taken = !s.branchBySerial.AtEnd();
      s.branchBySerial.Finish();
      if (!taken) {
        e = db_.Rerun(s.takeOver, {serial, nr.toLongLong()});
        if (!e.ok()) return e;
      }
    }
  }

  e = db_.Rerun(s.branchBySerial, {serial});
  if (!e.ok()) return e;
  bool haveBranch = !s.branchBySerial.AtEnd();
  qint64 branch = s.branchBySerial.Value(0).toLongLong();
  s.branchBySerial.Finish();
  if (!haveBranch) {
    e = db_.Rerun(s.newBranch, {serial});
    if (!e.ok()) return e;
    e = db_.Rerun(s.branchBySerial, {serial});
    if (!e.ok()) return e;
    haveBranch = !s.branchBySerial.AtEnd();
    branch = s.branchBySerial.Value(0).toLongLong();
    s.branchBySerial.Finish();
  }

  // The extension is linked to the branch of every tester that reports it:
  // testers in different branches use the same extension numbers, and a
  // branch's calls are found through its links.
  e = db_.Rerun(s.extensionAndLink, {branch, r.extension});
  if (!e.ok()) return e;
  bool haveExtension = !s.extensionAndLink.AtEnd();
  qint64 extension = s.extensionAndLink.Value(0).toLongLong();
  bool linked = !s.extensionAndLink.Value(1).isNull();
  s.extensionAndLink.Finish();
  if (!haveExtension) {
    e = db_.Rerun(s.newExtension, {r.extension});
    if (!e.ok()) return e;
    e = db_.Rerun(s.extensionAndLink, {branch, r.extension});
    if (!e.ok()) return e;
    haveExtension = !s.extensionAndLink.AtEnd();
    extension = s.extensionAndLink.Value(0).toLongLong();
    linked = !s.extensionAndLink.Value(1).isNull();
    s.extensionAndLink.Finish();
  }
  if (haveBranch && haveExtension && !linked) {
    e = db_.Rerun(s.newLink, {branch, extension});
    if (!e.ok()) return e;
  }

  e = db_.Rerun(s.insert, {r.number, r.external, r.extension, r.start, r.seconds, r.units, r.status,
                           r.service, serial});
  if (e.isDuplicateKey()) {
    outcome = Outcome::kFound;  // stored before, the unique rule knows it
    return e;                   // the caller undoes this record's steps
  }
  if (!e.ok()) return e;

  e = db_.Rerun(s.tagCallByCall, {r.extension});
  if (!e.ok()) return e;
  e = db_.Rerun(s.tagPreselected, {Text(g_.PreselectedPrefix), r.extension});
  if (!e.ok()) return e;
  outcome = Outcome::kStored;
  return {};
}

ErrorInfo CallRecordIntake::Store(const QString& unit) {
  if (host_)
    host_->SetStatusText(QStringLiteral("Bitte Warten!!  Gebührensätze werden übertragen."));
  if (!serialKnown_) {
    return Failure({kErrTypeMismatch, kSource,
                    QStringLiteral("Die Seriennummer des Kito ist nicht bekannt; der "
                                   "Gebührendatensatz wird nicht gespeichert.")});
  }
  CallRecordFields record;
  if (ErrorInfo e = ParseCallRecord(unit, record); !e.ok()) return Failure(e);
  if (!db_.IsOpen() && !reopenError_.ok()) return DatabaseFailure(reopenError_);
  if (ErrorInfo e = Prepared(); !e.ok()) return DatabaseFailure(e);

  // Another program holding the database gets a bounded while to let go,
  // once per transfer; the window works meanwhile. Text received meanwhile
  // waits in the receive buffer, and the commit timer waits for the record.
  Outcome outcome = Outcome::kStored;
  ErrorInfo e;
  storing_ = true;
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    outcome = Outcome::kStored;
    e = StoreInSavepoint(record, outcome);
    if (!e.busy || !dbError_.isEmpty() || waited.elapsed() >= kLockWaitMs) break;
    // The other program may be waiting for our read lock to commit: ours
    // ends before we wait for theirs.
    if (inTransaction_) (void)Commit();
    QEventLoop pause;
    QTimer::singleShot(kLockRetryMs, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
  }
  storing_ = false;

  // Only the record's own insert refused as a duplicate means "stored before".
  if (e.isDuplicateKey() && outcome == Outcome::kFound) {
    ++found_;
  } else if (!e.ok()) {
    return DatabaseFailure(e);
  } else if (outcome == Outcome::kFound) {
    ++found_;
  } else {
    ++stored_;
    ++uncommitted_;
  }
  ScheduleCommit();
  return {};
}

// The intake's transaction, all in one place: the read-out's records share
// one transaction, committed now and then (Commit); each record lies in a
// savepoint of it, so that a failing record takes its branch, extension and
// link along and leaves the others. When the transaction itself cannot be
// trusted any more, it goes as a whole and its records count as not stored.
ErrorInfo CallRecordIntake::StoreInSavepoint(const CallRecordFields& r, Outcome& outcome) {
  if (!inTransaction_) {
    if (ErrorInfo e = db_.BeginTrans(); !e.ok()) {
      (void)db_.RollbackTrans();
      return e;
    }
    inTransaction_ = true;
  }
  if (ErrorInfo e = db_.Savepoint(kSavepoint); !e.ok()) {
    AbandonTransaction();
    return e;
  }
  const ErrorInfo e = StoreRecord(r, outcome);
  const ErrorInfo undo = e.ok() ? ErrorInfo{} : db_.RollbackToSavepoint(kSavepoint);
  const ErrorInfo release = undo.ok() ? db_.ReleaseSavepoint(kSavepoint) : undo;
  if (!release.ok()) {
    // A duplicate may have been this transaction's own row, gone with it.
    AbandonTransaction();
    return e.ok() || e.isDuplicateKey() ? release : e;
  }
  return e;
}

void CallRecordIntake::AbandonTransaction() {
  (void)db_.RollbackTrans();
  TransactionLost();
}

void CallRecordIntake::TransactionLost() {
  inTransaction_ = false;
  failed_ += uncommitted_;
  stored_ -= uncommitted_;
  uncommitted_ = 0;
}

ErrorInfo CallRecordIntake::Commit() {
  commitTimer_.stop();
  if (!inTransaction_) return {};
  sinceCommit_.restart();
  const ErrorInfo e = db_.CommitTrans();  // rolled back when it fails
  if (!e.ok()) {
    TransactionLost();
    NoteDatabaseError(e);
    return e;
  }
  inTransaction_ = false;
  uncommitted_ = 0;
  return {};
}

void CallRecordIntake::NoteDatabaseError(const ErrorInfo& error) {
  if (dbError_.isEmpty()) dbError_ = error.description.simplified();
}

ErrorInfo CallRecordIntake::DatabaseFailure(const ErrorInfo& error) {
  NoteDatabaseError(error);
  return Failure(error);
}

ErrorInfo CallRecordIntake::Failure(const ErrorInfo& error) {
  ++failed_;
  // Commit what is stored before a box lets other work at the database.
  if (inTransaction_) (void)Commit();
  if (!reportedError_) {
    reportedError_ = true;
    return error;
  }
  if (host_) host_->AppendDebugText(StandardErrorText(g_, error) + QStringLiteral("\r\n"));
  return {};
}

void CallRecordIntake::ScheduleCommit() {
  if (commitTimer_.isActive() || !inTransaction_) return;
  commitTimer_.start(int(std::max<qint64>(0, kCommitDelayMs - sinceCommit_.elapsed())));
}

bool CallRecordIntake::TransferComplete() {
  if (const ErrorInfo e = Commit(); !e.ok() && host_) {
    host_->AppendDebugText(StandardErrorText(g_, e) + QStringLiteral("\r\n"));
  }
  return serialKnown_ && failed_ == 0;
}

QString CallRecordIntake::EndText(bool complete) const {
  const QString counts =
      QStringLiteral(" Gebührendatensätze: %1 gespeichert, %2 bereits vorhanden, %3 abgewiesen.")
          .arg(stored_)
          .arg(found_)
          .arg(failed_);
  if (complete) return QStringLiteral("Die Übertragung ist erfolgreich beendet worden.") + counts;
  // The headline speaks of the refused records only, in their number's
  // form: records stored after a database let go again are in the counts.
  const bool one = failed_ == 1;
  const QString refused = one ? QStringLiteral("1 Gebührendatensatz")
                              : QStringLiteral("%1 Gebührendatensätze").arg(failed_);
  const QString stay = one ? QStringLiteral("bleibt") : QStringLiteral("bleiben");
  if (!dbError_.isEmpty()) {
    return QStringLiteral(
               "%1 %2 nicht in der Datenbank gespeichert werden und %3 im Kito. Die Datenbank "
               "meldet: %4.")
               .arg(refused, one ? QStringLiteral("konnte") : QStringLiteral("konnten"), stay,
                    dbError_) +
           counts;
  }
  return QStringLiteral("Die Übertragung ist beendet. %1 %2 nicht gespeichert und %3 im Kito.")
             .arg(refused, one ? QStringLiteral("wurde") : QStringLiteral("wurden"), stay) +
         counts;
}

}  // namespace zolvar
