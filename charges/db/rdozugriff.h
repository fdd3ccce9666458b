#pragma once
// The data layer: the one ODBC connection of a run, reading queries that are
// walked forward row by row, action queries, transactions and savepoints.
// Every value reaches the database as a bound parameter ("?" in the SQL text);
// date-times always travel as ISO text through SqlDateTimeText.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "db/db_error.h"

class QSqlQuery;

namespace zolvar {

enum class Dialect { kUnknown, kSqlite, kPostgreSql };

// The one text form of a date-time bound to or compared in the database:
// "YYYY-MM-DD HH:MM:SS". Both databases order it like the time it names.
QString SqlDateTimeText(const QDateTime& when);

// A date-time read back from a column, whichever form the driver hands out
// (a timestamp or ISO text); an invalid QDateTime for Null.
QDateTime DateTimeFromColumn(const QVariant& value);

// A reading query's rows, walked forward. It stands on the first row after
// opening; AtEnd() is true at once when there is none.
class ResultSet {
 public:
  ResultSet();
  ~ResultSet();
  ResultSet(ResultSet&&) noexcept;
  ResultSet& operator=(ResultSet&&) noexcept;

  bool AtEnd() const { return atEnd_; }
  [[nodiscard]] DbError MoveNext();
  // The value of a column by its zero-based position in the select list; a
  // null QVariant for Null (and past the end).
  QVariant Value(int column) const;
  int ColumnCount() const;
  void Close();
  // Lets go of the rows but keeps a prepared statement for its next run.
  void Finish();

 private:
  friend class Rdozugriff;
  std::unique_ptr<QSqlQuery> query_;
  bool atEnd_ = true;
  // Runs once after the statement is closed (drops what it left behind).
  std::function<void()> release_;
};

class Rdozugriff {
 public:
  Rdozugriff();
  ~Rdozugriff();
  Rdozugriff(const Rdozugriff&) = delete;
  Rdozugriff& operator=(const Rdozugriff&) = delete;

  // Opens the connection with an ODBC connect string ("DSN=...;UID=...;...").
  // Once open, a second call fails: one connection per run. The password of
  // the string never appears in the error.
  [[nodiscard]] DbError OpenDatabase(const QString& dsn, const QString& connect);
  bool IsOpen() const { return open_; }
  Dialect dialect() const { return dialect_; }

  // A reading query with "?" placeholders bound to `values` in order.
  [[nodiscard]] DbError OpenQuery(const QString& sql, const QVariantList& values, ResultSet& out);
  // The same for a query that may return very many rows (a whole call list).
  // The SQLite driver keeps every fetched row of a statement with bound
  // values until the statement is closed, but walks a statement without them
  // row by row; so there the values go into a scratch table of the connection
  // first (bound, as always) and the statement reads them from it. The rows,
  // their order and the comparisons are those of OpenQuery.
  [[nodiscard]] DbError OpenLongQuery(const QString& sql, const QVariantList& values,
                                      ResultSet& out);
  // An action query (INSERT, UPDATE, DELETE, DDL) with bound values.
  [[nodiscard]] DbError Execute(const QString& sql, const QVariantList& values = {},
                                int* rowsAffected = nullptr);

  // A statement prepared once and run many times: Prepare keeps it in
  // `statement`; Rerun binds the new values and runs it. A reading query then
  // stands on its first row; an action query reports the rows it changed.
  [[nodiscard]] DbError Prepare(const QString& sql, ResultSet& statement);
  [[nodiscard]] DbError Rerun(ResultSet& statement, const QVariantList& values,
                              int* rowsAffected = nullptr);

  // Runs before every BeginTrans: a writer that keeps a transaction open
  // across events (the record intake) commits it there, so that nobody
  // else's rollback takes its rows along.
  void SetBeforeBeginTrans(std::function<void()> hook) { beforeBeginTrans_ = std::move(hook); }

  // How long one statement waits for a lock another program holds before it
  // fails as busy (DbError::busy).
  static constexpr int kBusyStepMs = 250;

  [[nodiscard]] DbError BeginTrans();
  // A failed commit has rolled back: the next transaction starts clean.
  [[nodiscard]] DbError CommitTrans();
  [[nodiscard]] DbError RollbackTrans();
  // Savepoint names are plain identifiers (letters, digits, "_").
  [[nodiscard]] DbError Savepoint(const QString& name);
  [[nodiscard]] DbError ReleaseSavepoint(const QString& name);
  [[nodiscard]] DbError RollbackToSavepoint(const QString& name);

  // Names of the database's tables as the driver reports them.
  QStringList Tables() const;

 private:
  DbError RunPlain(const QString& sql);
  DbError StatementError(const QSqlQuery& query) const;

  QString connectionName_;
  qint64 boundSets_ = 0;  // sets of values handed to long queries so far
  QString password_;      // only to keep it out of error texts
  bool open_ = false;
  std::function<void()> beforeBeginTrans_;
  Dialect dialect_ = Dialect::kUnknown;
};

}  // namespace zolvar
