#pragma once
// Data sources through unixODBC's installer API: what driver a DSN names, and
// the registration of the embedded SQLite data source for the current user.

#include <QString>

#include "db/db_error.h"

namespace zolvar {

// The value of one key of a data source's entry (user entries first, then
// system ones); empty when the DSN or the key is missing.
QString DataSourceValue(const QString& dsn, const QString& key);

// True when the DSN exists (its entry names a driver).
bool DataSourceExists(const QString& dsn);

// True when the DSN's driver is an SQLite driver.
bool DataSourceIsSqlite(const QString& dsn);

// Registers `dsn` for the current user on the SQLite 3 driver with the given
// database file and stepwise fetching (rows are streamed, not buffered).
// The user's ODBC file is created 0600 (by every function here) and, when
// looser, restricted to its owner before it is written.
DbError RegisterSqliteDataSource(const QString& dsn, const QString& databaseFile);

}  // namespace zolvar
