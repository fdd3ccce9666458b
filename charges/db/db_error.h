#pragma once
// An error of the data layer: number, source and description, the three
// parts the standard error box shows.

#include <QString>

namespace zolvar {

// Error numbers of the data layer. Writers recognise kDuplicateKey and show
// their own messages; every other number goes to the standard error box.
inline constexpr long kErrNone = 0;
inline constexpr long kErrDatabase = 40001;         // the database refused the statement
inline constexpr long kErrDuplicateKey = 40002;     // a uniqueness rule refused the row
inline constexpr long kErrConnect = 40003;          // the connection could not be opened
inline constexpr long kErrNotConnected = 40004;     // no connection is open
inline constexpr long kErrDataSourceSetup = 40005;  // the data source could not be registered

// Begins every message about a database another program holds (busy).
inline const QString kDatabaseInUse =
    QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt");

struct DbError {
  long number = kErrNone;
  QString source;
  QString description;
  // The database is held by another program (a lock it waited for in vain):
  // the same statement may succeed a moment later.
  bool busy = false;

  bool ok() const { return number == kErrNone; }
  bool isDuplicateKey() const { return number == kErrDuplicateKey; }
};

}  // namespace zolvar
