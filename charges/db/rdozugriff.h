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
#include <optional>
#include <string_view>
#include <vector>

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

// A long reading query's rows read into buffers bound to its columns: one
// fetch per row and no value object per column, for the call lists of an
// evaluation. Each column is read as the kind given when it is opened; a
// value reads as what ResultSet::Value would have turned into the same kind.
class BoundRows {
 public:
  enum class Kind { kText, kInteger, kDateTime };

  BoundRows();
  ~BoundRows();
  BoundRows(const BoundRows&) = delete;
  BoundRows& operator=(const BoundRows&) = delete;

  bool AtEnd() const { return atEnd_; }
  [[nodiscard]] DbError MoveNext();
  bool IsNull(int column) const;
  // A null QString for Null.
  QString Text(int column) const;
  // A text column's UTF-8 bytes as read, valid until the next MoveNext; false
  // where the value is Null or not at hand as bytes (then read Text).
  bool Utf8(int column, std::string_view& bytes) const;
  // 0 for Null.
  qint64 Integer(int column) const;
  // An invalid QDateTime for Null.
  QDateTime DateTime(int column) const;
  void Close();

 private:
  friend class Rdozugriff;
  struct Column;
  // Runs `sql` on the connection `dbc` and binds the columns; none when a
  // column's type does not read as its kind the way the general path reads it.
  std::optional<DbError> OpenDirect(void* dbc, const QString& sql);
  DbError DirectError() const;

  std::vector<Kind> kinds_;
  std::vector<Column> columns_;
  void* statement_ = nullptr;  // the ODBC statement read directly; none when rows_ reads
  ResultSet rows_;             // the general path (other databases)
  QString password_;           // only to keep it out of error texts
  bool atEnd_ = true;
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

  // A connection the database server ended (a server restart) stays broken:
  // where the user starts new work (a read-out, an evaluation) it is tried
  // with a trivial query and, when it is gone, opened again as OpenDatabase
  // opened it. A transaction of the lost connection is lost with it: its
  // CommitTrans fails. Returns the error of a reopening that failed; a
  // connection that was never open is left to its statements' errors.
  [[nodiscard]] DbError ReopenIfLost();
  // Counts the openings of the connection: statements prepared on an earlier
  // one are gone.
  int Openings() const { return openings_; }

  // Test seam: while `description` is set, every CommitTrans fails with it,
  // as a commit the database refused (a full disk) that leaves the driver in
  // its transaction; an empty one ends that. The program never calls it.
  void FailCommitsForTesting(const QString& description) { failCommits_ = description; }
  // Test seam: every statement the connection is given to run (a query, an
  // action query, a statement to prepare) is handed to `trace` first, as
  // written; an empty function ends that. The program never calls it.
  void TraceStatementsForTesting(std::function<void(const QString&)> trace) {
    trace_ = std::move(trace);
  }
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
  // The same read into bound buffers, column by column as `kinds` says.
  [[nodiscard]] DbError OpenBoundQuery(const QString& sql, const QVariantList& values,
                                       std::vector<BoundRows::Kind> kinds, BoundRows& out);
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

  // Inside a transaction, until it ends: a statement that waits for a lock
  // another program holds fails as busy after kBusyStepMs, as every
  // statement on SQLite does (there the connect string says so already).
  [[nodiscard]] DbError LimitLockWait();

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
  DbError Connect();
  // The trivial query failed because the connection is gone.
  bool ConnectionLost();
  // Puts a long query's values into the scratch table; the statement that
  // reads them from there, and in `release` what drops them again. None when
  // the query cannot take that path.
  std::optional<QString> ScratchBound(const QString& sql, const QVariantList& values,
                                      std::function<void()>& release);
  DbError StatementError(const QSqlQuery& query) const;

  QString connectionName_;
  qint64 boundSets_ = 0;  // sets of values handed to long queries so far
  QString password_;      // only to keep it out of error texts
  bool open_ = false;
  QString dsn_;      // as OpenDatabase was given them, to reopen a lost connection
  QString connect_;  // (holds the password, which is kept anyway)
  int openings_ = 0;
  bool inTransaction_ = false;    // begun and not yet committed or rolled back
  bool transactionLost_ = false;  // it was open on a connection that was lost
  QString failCommits_;
  std::function<void(const QString&)> trace_;
  std::function<void()> beforeBeginTrans_;
  Dialect dialect_ = Dialect::kUnknown;
};

}  // namespace zolvar
