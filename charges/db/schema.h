#pragma once
// The charge database's ten tables, created by the program in a database
// that lacks them, in the dialect of the connected database.

#include <QStringList>

#include "db/db_error.h"
#include "db/rdozugriff.h"

namespace zolvar {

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

}  // namespace zolvar
