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
[[nodiscard]] ErrorInfo OpenChargeDatabase(const Global& g, Rdozugriff& db,
                                           const QString& dataFolder);

}  // namespace zolvar
