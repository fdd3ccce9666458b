#pragma once
// The charge database's ten tables, created by the program in a database
// that lacks them, in the dialect of the connected database.

#include <QStringList>

#include "db/db_error.h"
#include "db/rdozugriff.h"

namespace zolvar {

// Work done once on a database (a repair of what an older version left) is
// recorded by its name in a table of its own beside the ten, so that no
// start does it again; a version that does not know the table ignores it.
inline const QString kMaintenanceTable = QStringLiteral("tblWartung");

// The names of the program's tables in creation order.
const QStringList& SchemaTableNames();

// The statements that create the tables, indexes and the rows of tblStatus.
QStringList SchemaStatements(Dialect dialect);

// The number of characters a text column of the schema takes (its declared
// VARCHAR size); 0 for a column that is not a sized text column or not in
// the schema. Only PostgreSQL enforces the size; writers check it
// themselves, so that both databases give the same answer.
int TextColumnSize(const QString& table, const QString& column);

// Creates whatever tables of the schema the database lacks, in one
// transaction; a database that has them all is left as it is.
DbError EnsureSchema(Rdozugriff& db);

// Whether the work of that name is recorded as done in the database.
DbError MaintenanceDone(Rdozugriff& db, const QString& work, bool& done);
// Records the work as done, with the table when it is missing; inside the
// transaction of the work itself, so that both last or neither.
DbError RecordMaintenance(Rdozugriff& db, const QString& work);

}  // namespace zolvar
