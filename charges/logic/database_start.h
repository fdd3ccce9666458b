#pragma once
// The start-up's database step: the connect string from the section
// "Database", the default data source registered when missing, the file in
// the user's data folder, the connection and its schema.

#include <QString>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/shared_routines.h"

namespace zolvar {

struct ConnectPlan {
  QString connect;       // "DSN=...;UID=...;PWD=...;" and "DATABASE=...;" when named
  QString databaseFile;  // the SQLite file the string names; empty when left out
};

// "DATABASE=" names the SQLite file only: it is left out when ODBC_DATABASE is
// empty or the data source's driver is not SQLite (psqlODBC would take it
// over the data source's own database). A relative name lies in `dataFolder`,
// never in the working folder.
ConnectPlan PlanConnection(const Global& g, const QString& dataFolder, bool dsnIsSqlite);

// Registers the default data source for the user when it is missing, then
// opens the connection. A database file is created only in the data folder;
// a missing file named elsewhere is an error.
// Then links each extension to every branch whose tester delivered calls of
// it (AddMissingBranchLinks).
[[nodiscard]] ErrorInfo OpenChargeDatabase(const Global& g, Rdozugriff& db,
                                           const QString& dataFolder);

// Links each extension to the branch of every tester whose stored calls carry
// its number, as the intake does for new calls; a database whose intake
// linked an extension only to the first branch that reported it thus counts
// every branch's calls. Runs once per database: the links and the record
// that they were made (tblWartung) are written in one transaction; a start
// that finds the record reads nothing more. When another program holds the
// database, the error is busy and names that; the next start tries again.
[[nodiscard]] ErrorInfo AddMissingBranchLinks(Rdozugriff& db);

}  // namespace zolvar
