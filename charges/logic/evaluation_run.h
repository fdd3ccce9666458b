#pragma once
// The headless side of the criteria dialog: the mode words, the selection
// list's columns and rows, the defaults read from the call records, the
// selection strings of a run and the deletion of call records.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "db/rdozugriff.h"
#include "logic/criteria.h"
#include "logic/shared_routines.h"

namespace zolvar {

inline const QString kModeNebenstelle = QStringLiteral("NEBENSTELLE");
inline const QString kModeAbteilung = QStringLiteral("ABTEILUNG");
inline const QString kModeProjekt = QStringLiteral("PROJEKT");
inline const QString kModeFiliale = QStringLiteral("FILIALE");
inline const QString kModeExtern = QStringLiteral("EXTERN");
inline const QString kModeProvider = QStringLiteral("PROVIDER");
inline const QString kModeLoeschen = QStringLiteral("LOESCHEN");

// The six modes that evaluate (and open the result window).
bool IsEvaluationMode(const QString& mode);

struct ListColumn {
  QString caption;
  int twips = 0;  // the first column, 0 wide, holds the row's key
};

// The selection list's columns for a mode; none for an unknown word.
QList<ListColumn> SelectionColumns(const QString& mode);

// The selection list's rows for a mode, each its cells, cell 0 the key: the
// extensions with call records and their branches (one row per branch link);
// departments, projects or branches by name; external numbers of the call
// records that read as numbers (an optional sign and digits), each keyed by
// one of its records; the prefixes of the call records that name a network
// provider. Rows read before a failure stay in `rows`.
[[nodiscard]] ErrorInfo LoadSelectionRows(Rdozugriff& db, const QString& mode,
                                          QList<QStringList>& rows);

// The earliest and the latest start of a stored call; nullopt when there is
// no call record. The criteria dialog's first query: a connection that the
// database server ended is opened again before it.
[[nodiscard]] ErrorInfo CallDateRange(Rdozugriff& db, std::optional<QDate>& earliest,
                                      std::optional<QDate>& latest);
// The most units and the longest duration (seconds) of a stored call.
[[nodiscard]] ErrorInfo HighestUnits(Rdozugriff& db, std::optional<qint64>& units);
[[nodiscard]] ErrorInfo LongestDuration(Rdozugriff& db, std::optional<qint64>& seconds);

// The information text of a run that finds no chosen row; empty where the
// run ends silently ("EXTERN" with an empty list).
QString NoSelectionMessage(const QString& mode, bool listEmpty);
// What the criteria window says while the database holds no call records.
QString NoCallRecordsMessage(const QString& mode);

// Writes the selection strings of a run (what each holds by mode: see
// EvaluationSql) from the keys of the chosen rows, at least one, any number.
// Numeric keys (extensions, groups, call records) must read as numbers (else
// the type mismatch, error 13) and are written as the integers read;
// provider prefixes are bound.
[[nodiscard]] ErrorInfo BuildSelection(const QString& mode, const QStringList& keys,
                                       EvaluationSql& sql);

// What the deletion shows while it works.
class DeletionHost {
 public:
  virtual ~DeletionHost() = default;
  // The progress box with the bar at 0 and the text of the deletion.
  virtual void ShowProgress() = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void CloseProgress() = 0;
  // Lets pending events run meanwhile.
  virtual void Wait(float seconds) = 0;
};

enum class DeletionResult { kDeleted, kNothingFound, kFailed };

// Deletes the call records of the chosen extensions (keys of tblNst, any
// number of them) that match the criteria of `sql`: reads their keys, shows
// the progress box, waits a second, deletes them in one transaction (all or
// nothing) in pieces of keys, the bar moving per piece, waits a second and
// closes the box. A chosen extension that is gone fails the deletion before
// anything is deleted. `error` is set on kFailed; the progress box is closed
// then too.
DeletionResult DeleteCallRecords(Rdozugriff& db, const QStringList& extensionKeys,
                                 const EvaluationSql& sql, DeletionHost& host, ErrorInfo& error,
                                 qint64* deleted = nullptr);

// The progress after `count` of `total` records: the bar rises by 10 each
// time the count passes another tenth of the total (with fewer than ten
// records by 10 a record), up to 100.
class DeletionProgress {
 public:
  explicit DeletionProgress(qint64 total) : step_(total / 10), mark_(total / 10) {}
  // Called before each record is deleted; the bar's new value.
  int Next();

 private:
  qint64 step_;
  qint64 mark_;
  qint64 counter_ = 1;
  int value_ = 0;
};

}  // namespace zolvar
