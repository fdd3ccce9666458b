/*
 * Runs the data layer's SQL through Qt's QODBC driver, with raw ODBC calls where Qt gives too
 * little. Rdozugriff opens a data source by its connect string, tells SQLite from PostgreSQL by
 * the DBMS name, and turns driver diagnostics into DbError numbers with the password masked.
 * ResultSet owns one forward-only QSqlQuery and an optional release callback, which Close runs
 * once after the query is finished. On SQLite, long parameter lists are written to a
 * per-connection temp table and read back through subselects, and BoundRows reads rows straight
 * from ODBC column buffers; other cases fall back to the general ResultSet path. OpenDatabase must
 * succeed before any statement, and Prepare must come before Rerun.
 */
#include "db/rdozugriff.h"

#include <sql.h>
#include <sqlext.h>

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "db/odbc_config.h"
#include "db/schema.h"

namespace zolvar {

namespace {

// The source every DbError of this file carries.
const QString kSource = QStringLiteral("rdozugriff");

// One ODBC diagnostic record: its SQLSTATE, the driver's native error code and its message.
struct DiagRecord {
  QString state;
  long native = 0;
  QString message;
};

// The raw ODBC handle inside the QVariant that Qt's driver or result hands out; null when there is
// none, so the callers skip their direct ODBC calls.
SQLHANDLE HandleOf(const QVariant& v) {
  // Qt 6 hands the handle out as a plain pointer ("void*"); older versions
  // named the type "SQLHANDLE".
  if (!v.isValid()) return nullptr;
  // Only these two type names are read as a handle; a variant of any other type would be
  // reinterpreted as the wrong thing.
  if (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0) {
    return nullptr;
  }
  return *static_cast<const SQLHANDLE*>(v.constData());
}

std::vector<DiagRecord> ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::vector<DiagRecord> records;
  if (handle == nullptr) return records;
  // Records are numbered from 1; at most 19 are read, and the loop ends at the first call that
  // fails, which is how the end of the records shows.
  for (SQLSMALLINT i = 1; i < 20; ++i) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN r =
        SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length);
    if (!SQL_SUCCEEDED(r)) break;
    records.push_back({QString::fromLatin1(reinterpret_cast<const char*>(state)), long(native),
                       QString::fromUtf8(reinterpret_cast<const char*>(message))});
  }
  return records;
}

// A uniqueness rule refused the row. Told by the SQLSTATE (class 23 except the
// integrity rules that are not about uniqueness) or, for the SQLite driver,
// which reports every constraint as HY000, by SQLite's own error code 19 and
// its fixed English text.
bool IsDuplicateKey(const std::vector<DiagRecord>& records) {
  for (const DiagRecord& r : records) {
    if (r.state.startsWith(QLatin1String("23"))) {
      // Class 23 counts as a duplicate unless it is one of these four codes: "23505" is a
      // duplicate, "23503" is not.
      static const QStringList notUnique = {"23001", "23502", "23503", "23514"};
      if (!notUnique.contains(r.state)) return true;
    }
    // SQLite's code 19 (a constraint) and 2067 (its unique variant) also cover rules that are not
    // about uniqueness, so the message text must match as well: a code 19 about a NOT NULL column
    // is not a duplicate.
    if ((r.native == 19 || r.native == 2067) &&
        r.message.contains(QLatin1String("UNIQUE constraint failed"))) {
      return true;
    }
  }
  return false;
}

// Another connection holds the lock: SQLite's BUSY (5) or LOCKED (6), which
// its driver reports as HY000 or S1000; PostgreSQL's lock_not_available.
bool IsBusy(const std::vector<DiagRecord>& records) {
  for (const DiagRecord& r : records) {
    // PostgreSQL's lock_not_available, which the lock_timeout set by LimitLockWait raises.
    if (r.state == QLatin1String("55P03")) return true;
    // Both the code and the word "locked" must appear, so an unrelated native 5 or 6 from another
    // driver does not count as busy.
    if ((r.native == 5 || r.native == 6) &&
        r.message.contains(QLatin1String("locked"), Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

QString NextConnectionName() {
  // The counter is shared by all instances, so every Rdozugriff gets its own Qt connection name:
  // "zolvar-1", "zolvar-2" and so on (fetchAndAdd returns the old value, hence the +1).
  static QAtomicInteger<int> counter;
  return QStringLiteral("zolvar-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Qt's ODBC driver puts "DSN=" before the string unless it holds "DRIVER=" or
// "SERVER=" anywhere (a password may, too); so the leading "DSN=" is taken
// off exactly when Qt would put it back.
QString ForQtDriver(const QString& connect) {
  // Example: "DSN=Foo;UID=a;PWD=b;" becomes "Foo;UID=a;PWD=b;", which Qt turns back into
  // "DSN=Foo;…"; "DSN=Foo;DRIVER=x;" is left whole.
  static const QRegularExpression leadingDsn(QStringLiteral("^\\s*DSN\\s*="),
                                             QRegularExpression::CaseInsensitiveOption);
  QString s = connect;
  s.remove(leadingDsn);
  if (s.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
      s.contains(QLatin1String("SERVER="), Qt::CaseInsensitive)) {
    // Qt adds no "DSN=" to this string, so the caller's own one has to stay.
    return connect;
  }
  return s;
}

// The value after "PWD=" up to the next ';', found at the start or after a ';': "DSN=a;PWD=s3;"
// gives "s3"; none when the key is absent.
QString PasswordOf(const QString& connect) {
  static const QRegularExpression pwd(QStringLiteral("(?:^|;)\\s*PWD\\s*=([^;]*)"),
                                      QRegularExpression::CaseInsensitiveOption);
  const auto m = pwd.match(connect);
  return m.hasMatch() ? m.captured(1) : QString();
}

QString Scrub(QString text, const QString& password) {
  // Only a non-empty password is masked, and every occurrence of it becomes "***".
  if (password.size() >= 1) text.replace(password, QStringLiteral("***"));
  return text;
}

// The SQLite driver waits 100 s by default for a lock another program holds,
// with the program frozen meanwhile; a writer that can wait longer (the record
// intake) waits in steps of kBusyStepMs and lets the window work between. A
// "Timeout" the user put in the string stays.
QString WithBusyStep(const QString& dsn, const QString& connect) {
  // Example: for an SQLite DSN, "DSN=KitoBench;UID=;PWD=" gets a ';' and then
  // "Timeout=<kBusyStepMs>;"; a non-SQLite DSN or a string that already has a Timeout goes through
  // unchanged.
  static const QRegularExpression timeout(QStringLiteral("(?:^|;)\\s*Timeout\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
  // DataSourceIsSqlite looks the DSN up in the ODBC configuration, so the driver is known before
  // the connection exists.
  if (!DataSourceIsSqlite(dsn) || timeout.match(connect).hasMatch()) return connect;
  QString s = connect;
  if (!s.isEmpty() && !s.endsWith(u';')) s += u';';
  return s + QStringLiteral("Timeout=%1;").arg(Rdozugriff::kBusyStepMs);
}

bool IsPlainIdentifier(const QString& name) {
  // A letter or underscore followed by up to 62 more, so at most 63 characters; the savepoint
  // functions splice the name straight into their statement text.
  static const QRegularExpression id(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return id.match(name).hasMatch();
}

QVariant ForBinding(const QVariant& v) {
  // Date-times are bound as "yyyy-MM-dd HH:mm:ss" text; an invalid date-time and an invalid
  // variant both become a null QString variant, so the parameter is still bound with a type.
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime when = v.toDateTime();
    return when.isValid() ? QVariant(SqlDateTimeText(when))
                          : QVariant(QMetaType::fromType<QString>());
  }
  if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
  return v;
}

// The connection's scratch table for the values of long queries: one set of
// values per query, by position. The value column has no type, so a value
// keeps the type it was bound with; read as "+Value" it has no affinity
// either and so compares like a bound parameter (a plain column of no type
// would not take a text column's affinity: 21 would not equal '21').
const QString kCreateBoundValues = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS tmpBoundValues "
    "(SetNr INTEGER NOT NULL, Pos INTEGER NOT NULL, Value, PRIMARY KEY (SetNr, Pos))");

// The statement with its n-th "?" (outside quotes) replaced by read(n); none
// when the placeholders are not exactly `count` plain "?".
std::optional<QString> ReplacePlaceholders(const QString& sql, qsizetype count,
                                           const std::function<QString(qsizetype)>& read) {
  // Scans character by character and tracks the open quote, so a '?' inside quoted text or
  // [brackets] is copied as it is. A doubled quote ('') ends the quoted part and opens it again,
  // so the text stays quoted.
  QString out;
  // Roughly 80 characters are reserved for each replacement, which is about the length of the
  // subselect that OpenLongQuery puts in.
  out.reserve(sql.size() + count * 80);
  qsizetype found = 0;
  QChar closing;  // the quote that ends the quoted text we are in
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (!closing.isNull()) {
      if (c == closing) closing = QChar();
    } else if (c == u'\'' || c == u'"' || c == u'`') {
      closing = c;
    } else if (c == u'[') {
      closing = u']';
    } else if (c == u'?') {
      // Numbered placeholders ("?1") and any '?' beyond `count` make the statement unfit; the
      // caller then runs it the ordinary way.
      if (found == count || (i + 1 < sql.size() && sql[i + 1].isDigit())) return std::nullopt;
      out += read(found++);
      continue;
    }
    out += c;
  }
  // Fewer '?' than values, or a quote that never closes, are refused as well.
  if (found != count || !closing.isNull()) return std::nullopt;
  return out;
}

}  // namespace

// The text form used for binding: seconds precision, no zone, and milliseconds dropped.
QString SqlDateTimeText(const QDateTime& when) {
  return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Accepts a native date-time or ISO text with 'T' or a space between date and time. Anything after
// 19 characters (fractions, zone) is cut off, a minutes-only form is tried next, and otherwise the
// result is invalid.
QDateTime DateTimeFromColumn(const QVariant& value) {
  if (value.isNull()) return {};
  if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
  QString text = value.toString().trimmed();
  text.replace(QLatin1Char('T'), QLatin1Char(' '));
  QDateTime when = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!when.isValid())
    when = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
  return when;
}

// ---------------------------------------------------------------------------

ResultSet::ResultSet() = default;
// Closing runs the release callback, so scratch rows leave with the result.
ResultSet::~ResultSet() {
  Close();
}
// The moved-from object is left at its end with no query or release, so its destructor neither
// finishes the query nor runs the release a second time.
ResultSet::ResultSet(ResultSet&& other) noexcept
    : query_(std::move(other.query_)),
      atEnd_(std::exchange(other.atEnd_, true)),
      release_(std::exchange(other.release_, nullptr)) {}
// Closes its own result first, so its own scratch rows are released before it takes over the
// other's.
ResultSet& ResultSet::operator=(ResultSet&& other) noexcept {
  if (this != &other) {
    Close();
    query_ = std::move(other.query_);
    atEnd_ = std::exchange(other.atEnd_, true);
    release_ = std::exchange(other.release_, nullptr);
  }
  return *this;
}

// Does nothing at the end. A failed next() sets the end; it is an error only when Qt records one,
// so running out of rows returns ok.
DbError ResultSet::MoveNext() {
  if (!query_ || atEnd_) return {};
  if (query_->next()) return {};
  atEnd_ = true;
  const QSqlError e = query_->lastError();
  if (e.isValid()) {
    return {kErrDatabase, kSource, e.text()};
  }
  return {};
}

// An invalid QVariant when there is no query or the rows are used up.
QVariant ResultSet::Value(int column) const {
  if (!query_ || atEnd_) return {};
  return query_->value(column);
}

int ResultSet::ColumnCount() const {
  if (!query_) return 0;
  return query_->record().count();
}

// The query is finished before the release runs, so the scratch rows are deleted only after the
// statement reading them is done. The release is swapped out before it is called, so it runs once.
void ResultSet::Close() {
  if (query_) query_->finish();
  query_.reset();
  atEnd_ = true;
  if (release_) std::exchange(release_, nullptr)();
}

// Unlike Close, this keeps the prepared query for Rerun and leaves the release in place.
void ResultSet::Finish() {
  if (query_) query_->finish();
  atEnd_ = true;
}

// ---------------------------------------------------------------------------

struct BoundRows::Column {
  // The driver writes the byte length or SQL_NULL_DATA here on each fetch; only one of integer,
  // stamp or text is bound, depending on the column's kind.
  SQLLEN indicator = 0;
  SQLINTEGER integer = 0;
  TIMESTAMP_STRUCT stamp{};
  std::vector<char> text;  // the bound buffer
  QString longText;        // a value that outgrew the buffer
  bool isLong = false;
};

namespace {

// Text the bound buffer takes at once; longer values are read again whole.
constexpr SQLLEN kTextBuffer = 512;

// The C type a column of this SQL type is read with by the general path, if
// it is the one of the kind; SQL_UNKNOWN_TYPE otherwise.
SQLSMALLINT ReadAs(BoundRows::Kind kind, SQLSMALLINT sqlType) {
  // Only exact matches count: kInteger on an SQL_BIGINT column gives SQL_UNKNOWN_TYPE, and
  // OpenDirect then leaves the query to the general path.
  switch (kind) {
    case BoundRows::Kind::kText:
      switch (sqlType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
          return SQL_C_CHAR;
      }
      break;
    case BoundRows::Kind::kInteger:
      // Integers as 32 bits, as the general path reads an INTEGER column.
      if (sqlType == SQL_INTEGER) return SQL_C_SLONG;
      break;
    case BoundRows::Kind::kDateTime:
      if (sqlType == SQL_TYPE_TIMESTAMP || sqlType == SQL_TIMESTAMP) return SQL_C_TIMESTAMP;
      break;
  }
  return SQL_UNKNOWN_TYPE;
}

}  // namespace

BoundRows::BoundRows() = default;
BoundRows::~BoundRows() {
  Close();
}

// nullopt means the direct read could not be set up, and the caller uses the general path. A
// DbError (ok or not) means the statement has run. statement_ is set first so that DirectError and
// Close can reach the handle.
std::optional<DbError> BoundRows::OpenDirect(void* dbc, const QString& sql) {
  SQLHANDLE stmt = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) return std::nullopt;
  statement_ = stmt;
  QByteArray text = sql.toUtf8();
  if (!SQL_SUCCEEDED(
          SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size())))) {
    // A failed execution is returned as an error rather than nullopt, so the fallback does not run
    // the statement a second time.
    return DirectError();
  }
  SQLSMALLINT count = 0;
  // The result must have exactly one column for each kind the caller gave.
  if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &count)) || count != SQLSMALLINT(kinds_.size())) {
    return std::nullopt;
  }
  columns_ = std::vector<Column>(kinds_.size());
  for (SQLUSMALLINT c = 0; c < SQLUSMALLINT(count); ++c) {
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    if (!SQL_SUCCEEDED(SQLDescribeCol(stmt, c + 1, nullptr, 0, nullptr, &sqlType, nullptr, nullptr,
                                      nullptr))) {
      return std::nullopt;
    }
    const SQLSMALLINT cType = ReadAs(kinds_[c], sqlType);
    if (cType == SQL_UNKNOWN_TYPE) return std::nullopt;
    // Only signed integer columns are bound to the 32-bit signed buffer.
    if (cType == SQL_C_SLONG) {
      SQLLEN isUnsigned = SQL_FALSE;
      if (!SQL_SUCCEEDED(
              SQLColAttribute(stmt, c + 1, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned)) ||
          isUnsigned != SQL_FALSE) {
        return std::nullopt;
      }
    }
    // columns_ was sized once before this loop and is never resized while bound, because
    // SQLBindCol keeps these addresses for every later fetch.
    Column& col = columns_[c];
    SQLPOINTER target = &col.integer;
    SQLLEN size = sizeof col.integer;
    if (cType == SQL_C_CHAR) {
      col.text.resize(std::size_t(kTextBuffer));
      target = col.text.data();
      size = kTextBuffer;
    } else if (cType == SQL_C_TIMESTAMP) {
      target = &col.stamp;
      size = sizeof col.stamp;
    }
    if (!SQL_SUCCEEDED(SQLBindCol(stmt, c + 1, cType, target, size, &col.indicator))) {
      return std::nullopt;
    }
  }
  // The first row is fetched at once, as ResultSet does, so values can be read right after the
  // open.
  atEnd_ = false;
  return MoveNext();
}

// Uses the first diagnostic record only, with the password masked, and marks the error busy when a
// lock is the cause.
DbError BoundRows::DirectError() const {
  const std::vector<DiagRecord> records = ReadDiagnostics(SQL_HANDLE_STMT, statement_);
  QString text = QStringLiteral("Die Abfrage ist fehlgeschlagen.");
  if (!records.empty()) {
    text = QStringLiteral("[%1] %2").arg(records.front().state, records.front().message.trimmed());
  }
  return {kErrDatabase, kSource, Scrub(text, password_), IsBusy(records)};
}

DbError BoundRows::MoveNext() {
  if (atEnd_) return {};
  // On the general path the rows come from rows_, and its end becomes this object's end.
  if (statement_ == nullptr) {
    DbError e = rows_.MoveNext();
    atEnd_ = rows_.AtEnd();
    return e;
  }
  const SQLRETURN r = SQLFetch(statement_);
  if (r == SQL_NO_DATA) {
    atEnd_ = true;
    return {};
  }
  if (!SQL_SUCCEEDED(r)) {
    atEnd_ = true;
    return DirectError();
  }
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    Column& col = columns_[c];
    col.isLong = false;
    // NULL values and non-text columns have nothing more to read.
    if (kinds_[c] != Kind::kText || col.indicator == SQL_NULL_DATA) continue;
    // The value fits when its length is known and below 512: 511 bytes plus the NUL fit, while 512
    // bytes would have been cut short.
    if (col.indicator != SQL_NO_TOTAL && col.indicator < kTextBuffer) continue;
    // Longer than the buffer: the whole value once more, in pieces.
    QByteArray whole;
    // A piece that is not the last gives 4095 bytes plus a NUL. For a 10,000-byte value the
    // reported lengths are 10000, 5905 and 1810, so 4095 + 4095 + 1810 bytes are appended.
    char piece[4096];
    for (;;) {
      SQLLEN length = 0;
      const SQLRETURN g =
          SQLGetData(statement_, SQLUSMALLINT(c + 1), SQL_C_CHAR, piece, sizeof piece, &length);
      if (g == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(g)) {
        atEnd_ = true;
        return DirectError();
      }
      if (length == SQL_NULL_DATA) break;
      // SQL_SUCCESS_WITH_INFO is treated as truncation, so the loop asks for another piece.
      const bool more =
          length == SQL_NO_TOTAL || length >= SQLLEN(sizeof piece) || g == SQL_SUCCESS_WITH_INFO;
      whole.append(piece, more ? qsizetype(sizeof piece - 1) : qsizetype(length));
      if (!more) break;
    }
    col.longText = QString::fromUtf8(whole);
    col.isLong = true;
  }
  return {};
}

// A column out of range, or any column after the end, counts as NULL.
bool BoundRows::IsNull(int column) const {
  if (statement_ == nullptr) return rows_.Value(column).isNull();
  if (atEnd_ || column < 0 || std::size_t(column) >= columns_.size()) return true;
  return columns_[std::size_t(column)].indicator == SQL_NULL_DATA;
}

QString BoundRows::Text(int column) const {
  if (statement_ == nullptr) {
    const QVariant v = rows_.Value(column);
    return v.isNull() ? QString() : v.toString();
  }
  if (IsNull(column)) return {};
  const Column& col = columns_[std::size_t(column)];
  if (col.isLong) return col.longText;
  // The indicator holds the byte length of the UTF-8 text the driver stored in the buffer.
  return QString::fromUtf8(col.text.data(), qsizetype(col.indicator));
}

// Gives a view into the bound buffer, which stays valid only until the next MoveNext or Close. It
// returns false on the general path and for NULL, non-text or overlong values, and the caller then
// uses Text. IsNull checks the range before kinds_ is indexed.
bool BoundRows::Utf8(int column, std::string_view& bytes) const {
  if (statement_ == nullptr || IsNull(column) || kinds_[std::size_t(column)] != Kind::kText) {
    return false;
  }
  const Column& col = columns_[std::size_t(column)];
  if (col.isLong) return false;
  bytes = std::string_view(col.text.data(), std::size_t(col.indicator));
  return true;
}

// NULL reads as 0; the direct path only ever holds 32-bit values.
qint64 BoundRows::Integer(int column) const {
  if (statement_ == nullptr) return rows_.Value(column).toLongLong();
  if (IsNull(column)) return 0;
  return columns_[std::size_t(column)].integer;
}

QDateTime BoundRows::DateTime(int column) const {
  if (statement_ == nullptr) return DateTimeFromColumn(rows_.Value(column));
  if (IsNull(column)) return {};
  // Built as the general path builds a timestamp column's value.
  const TIMESTAMP_STRUCT& t = columns_[std::size_t(column)].stamp;
  // ODBC's fraction is in nanoseconds; dividing by 1,000,000 gives milliseconds.
  return QDateTime(QDate(t.year, t.month, t.day),
                   QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
}

// The statement handle is freed before the release runs, so the scratch rows are deleted only
// after the statement reading them is closed.
void BoundRows::Close() {
  if (statement_ != nullptr) {
    SQLFreeStmt(statement_, SQL_CLOSE);
    SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    statement_ = nullptr;
  }
  columns_.clear();
  rows_.Close();
  atEnd_ = true;
  if (release_) std::exchange(release_, nullptr)();
}

// ---------------------------------------------------------------------------

Rdozugriff::Rdozugriff() : connectionName_(NextConnectionName()) {}

// The QSqlDatabase copy lives in an inner scope so that it is destroyed before removeDatabase,
// which expects no handle to the connection to be left.
Rdozugriff::~Rdozugriff() {
  if (QSqlDatabase::contains(connectionName_)) {
    {
      QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
  }
}

// A second open is refused. On failure, dsn_ and connect_ are cleared so that ReopenIfLost leaves
// the object alone.
DbError Rdozugriff::OpenDatabase(const QString& dsn, const QString& connect) {
  if (open_) {
    return {kErrConnect, kSource, QStringLiteral("Die Verbindung ist bereits geöffnet.")};
  }
  dsn_ = dsn;
  connect_ = connect;
  password_ = PasswordOf(connect);
  const DbError e = Connect();
  if (!e.ok()) {
    // Nothing to reopen later.
    dsn_.clear();
    connect_.clear();
  }
  return e;
}

// Also used to reconnect: the existing Qt connection under this object's name is reused.
DbError Rdozugriff::Connect() {
  const QString& dsn = dsn_;
  const QString& connect = connect_;
  QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                        ? QSqlDatabase::database(connectionName_, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
  if (!db.isValid()) {
    return {kErrConnect, kSource,
            QStringLiteral("Der ODBC-Treiber von Qt (QODBC) ist nicht verfügbar.")};
  }
  // Adds the busy step first, then shapes the "DSN=" for Qt.
  db.setDatabaseName(ForQtDriver(WithBusyStep(dsn, connect)));
  if (!db.open()) {
    const QString why = Scrub(db.lastError().text(), password_);
    // Cleared on failure too, so the password does not stay in the connection's settings.
    db.setDatabaseName(QString());
    return {
        kErrConnect, kSource,
        QStringLiteral("Die Datenquelle \"%1\" konnte nicht geöffnet werden: %2").arg(dsn, why)};
  }
  db.setDatabaseName(QString());  // the string holds the password; Qt does not keep it

  // Stays unknown when no handle or name is available, and then the SQLite-only paths (scratch
  // values, direct reads) are off.
  dialect_ = Dialect::kUnknown;
  if (SQLHANDLE dbc = HandleOf(db.driver()->handle())) {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, &length))) {
      const QString dbms = QString::fromLatin1(reinterpret_cast<const char*>(name));
      if (dbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)) dialect_ = Dialect::kSqlite;
      if (dbms.contains(QLatin1String("postgres"), Qt::CaseInsensitive)) {
        dialect_ = Dialect::kPostgreSql;
      }
    }
  }
  // open_ is set before EnsureSchema, because the statements it runs through this object need an
  // open connection.
  open_ = true;
  // Counts every successful connection, reconnects included.
  ++openings_;

  DbError schema = EnsureSchema(*this);
  if (!schema.ok()) {
    // When called from ReopenIfLost, dsn_ and connect_ stay, so a later call can try again.
    db.close();
    open_ = false;
    return schema;
  }
  return {};
}

// A SELECT 1 that succeeds means the connection is alive. A failed probe alone is not enough: the
// driver's dead flag or the SQLSTATE must confirm it.
bool Rdozugriff::ConnectionLost() {
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  QSqlQuery probe(db);
  if (probe.exec(QStringLiteral("SELECT 1"))) return false;
  // The driver's own verdict, or the server's word: a connection exception
  // (class 08) or a server process ended by the server (57P0x).
  if (SQLHANDLE dbc = HandleOf(db.driver()->handle())) {
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
        dead == SQL_CD_TRUE) {
      return true;
    }
  }
  std::vector<DiagRecord> records;
  if (const QSqlResult* result = probe.result()) {
    records = ReadDiagnostics(SQL_HANDLE_STMT, HandleOf(result->handle()));
  }
  return std::any_of(records.begin(), records.end(), [](const DiagRecord& r) {
    return r.state.startsWith(QLatin1String("08")) || r.state.startsWith(QLatin1String("57P0"));
  });
}

// Does nothing while the connection works. Otherwise it closes and connects again, and marks an
// open transaction as lost so that the next CommitTrans fails instead of committing half the work.
DbError Rdozugriff::ReopenIfLost() {
  // Never opened: its statements report that themselves.
  if (connect_.isEmpty()) return {};
  if (open_ && !ConnectionLost()) return {};
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    db.close();
  }
  open_ = false;
  if (inTransaction_) transactionLost_ = true;
  inTransaction_ = false;
  return Connect();
}

// Prefixes the SQLSTATE, as in "[23505] …". A duplicate key takes precedence over busy, and the
// busy flag is set only on kErrDatabase.
DbError Rdozugriff::StatementError(const QSqlQuery& query) const {
  std::vector<DiagRecord> records;
  if (const QSqlResult* result = query.result()) {
    records = ReadDiagnostics(SQL_HANDLE_STMT, HandleOf(result->handle()));
  }
  QString text = query.lastError().text().trimmed();
  if (!records.empty() && !records.front().state.isEmpty()) {
    text = QStringLiteral("[%1] %2").arg(records.front().state, text);
  }
  text = Scrub(text, password_);
  if (IsDuplicateKey(records)) return {kErrDuplicateKey, kSource, text};
  return {kErrDatabase, kSource, text, IsBusy(records)};
}

// out is closed first, so an earlier scratch set is released. The trace sees the statement even
// when there is no connection. Values are bound by position, and the first row is loaded.
DbError Rdozugriff::OpenQuery(const QString& sql, const QVariantList& values, ResultSet& out) {
  out.Close();
  if (trace_) trace_(sql);
  if (!open_) {
    return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  }
  auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName_, false));
  query->setForwardOnly(true);
  if (!query->prepare(sql)) return StatementError(*query);
  for (const QVariant& v : values) query->addBindValue(ForBinding(v));
  if (!query->exec()) return StatementError(*query);
  out.query_ = std::move(query);
  out.atEnd_ = false;
  return out.MoveNext();
}

// SQLite only, and only with values. setNr grows with every call, failed ones included, so sets
// never share a number on this connection. With three values, the three '?' become subselects for
// Pos 0, 1 and 2.
std::optional<QString> Rdozugriff::ScratchBound(const QString& sql, const QVariantList& values,
                                                std::function<void()>& release) {
  if (!open_ || dialect_ != Dialect::kSqlite || values.isEmpty()) return std::nullopt;
  const qint64 setNr = ++boundSets_;
  std::optional<QString> reading = ReplacePlaceholders(sql, values.size(), [setNr](qsizetype pos) {
    return QStringLiteral("(SELECT +Value FROM temp.tmpBoundValues WHERE SetNr = %1 AND Pos = %2)")
        .arg(setNr)
        .arg(pos);
  });
  // Statements with numbered placeholders or a count mismatch stay on the ordinary path.
  if (!reading) return std::nullopt;

  // The scratch table only saves memory: where it cannot be written, the
  // query runs as an ordinary one.
  if (!Execute(kCreateBoundValues).ok()) return std::nullopt;
  // From here on the set's rows go with the caller's result, whatever happens.
  release = [name = connectionName_, setNr] {
    if (!QSqlDatabase::contains(name)) return;
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen()) return;
    QSqlQuery drop(db);
    if (drop.prepare(QStringLiteral("DELETE FROM temp.tmpBoundValues WHERE SetNr = ?"))) {
      drop.addBindValue(setNr);
      (void)drop.exec();
    }
  };
  // 100 rows per INSERT means 300 bound parameters; 250 values are written as inserts of 100, 100
  // and 50.
  constexpr qsizetype kRowsPerInsert = 100;
  for (qsizetype first = 0; first < values.size(); first += kRowsPerInsert) {
    const qsizetype rows = std::min(kRowsPerInsert, values.size() - first);
    QString insert = QStringLiteral("INSERT INTO temp.tmpBoundValues (SetNr, Pos, Value) VALUES ");
    QVariantList bound;
    for (qsizetype i = first; i < first + rows; ++i) {
      insert += i == first ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
      bound << QVariant(setNr) << QVariant(qint64(i)) << values[i];
    }
    if (!Execute(insert, bound).ok()) {
      // On failure the release runs at once, so rows already inserted for this set are deleted.
      std::exchange(release, nullptr)();
      return std::nullopt;
    }
  }
  return reading;
}

// Falls back to OpenQuery when no scratch set was made. The release is given to out before the
// query runs, so out.Close also removes the set when the query fails.
DbError Rdozugriff::OpenLongQuery(const QString& sql, const QVariantList& values, ResultSet& out) {
  out.Close();
  std::function<void()> release;
  const std::optional<QString> reading = ScratchBound(sql, values, release);
  if (!reading) return OpenQuery(sql, values, out);
  out.release_ = std::move(release);

  if (trace_) trace_(*reading);
  auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName_, false));
  query->setForwardOnly(true);
  // Runs unprepared, because the values are already in the scratch table.
  if (!query->exec(*reading)) {
    DbError e = StatementError(*query);
    out.Close();
    return e;
  }
  out.query_ = std::move(query);
  out.atEnd_ = false;
  return out.MoveNext();
}

// On SQLite with a raw handle, the direct read is tried with the plain statement (no values) or
// its scratch form. If OpenDirect returns nullopt, Close frees the statement and deletes the set,
// and the general path may make a new set with the next number.
DbError Rdozugriff::OpenBoundQuery(const QString& sql, const QVariantList& values,
                                   std::vector<BoundRows::Kind> kinds, BoundRows& out) {
  out.Close();
  out.kinds_ = std::move(kinds);
  out.password_ = password_;
  // Read directly only from SQLite, whose driver hands out UTF-8 as stored;
  // elsewhere through the general path.
  SQLHANDLE dbc = nullptr;
  if (open_ && dialect_ == Dialect::kSqlite) {
    dbc = HandleOf(QSqlDatabase::database(connectionName_, false).driver()->handle());
  }
  std::optional<QString> reading;
  std::function<void()> release;
  if (dbc != nullptr) reading = values.isEmpty() ? sql : ScratchBound(sql, values, release);
  if (reading) {
    out.release_ = std::move(release);
    if (trace_) trace_(*reading);
    std::optional<DbError> direct = out.OpenDirect(dbc, *reading);
    if (direct) {
      if (!direct->ok()) out.Close();
      return *direct;
    }
    out.Close();
  }
  // On the general path statement_ stays null, so every BoundRows accessor reads from rows_.
  DbError e = OpenLongQuery(sql, values, out.rows_);
  out.atEnd_ = out.rows_.AtEnd();
  return e;
}

// Without values the statement runs unprepared; with values it is prepared and bound by position.
// *rowsAffected stays 0 on any failure.
DbError Rdozugriff::Execute(const QString& sql, const QVariantList& values, int* rowsAffected) {
  if (rowsAffected) *rowsAffected = 0;
  if (trace_) trace_(sql);
  if (!open_) {
    return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  }
  QSqlQuery query(QSqlDatabase::database(connectionName_, false));
  query.setForwardOnly(true);
  if (values.isEmpty()) {
    if (!query.exec(sql)) return StatementError(query);
  } else {
    if (!query.prepare(sql)) return StatementError(query);
    for (const QVariant& v : values) query.addBindValue(ForBinding(v));
    if (!query.exec()) return StatementError(query);
  }
  if (rowsAffected) *rowsAffected = query.numRowsAffected();
  return {};
}

// Leaves a prepared statement with no rows in `statement`; Rerun executes it.
DbError Rdozugriff::Prepare(const QString& sql, ResultSet& statement) {
  statement.Close();
  if (trace_) trace_(sql);
  if (!open_) {
    return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  }
  auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName_, false));
  query->setForwardOnly(true);
  if (!query->prepare(sql)) return StatementError(*query);
  statement.query_ = std::move(query);
  return {};
}

// Finish drops the previous rows but keeps the preparation. A SELECT has its first row loaded; any
// other statement reports the rows it changed.
DbError Rdozugriff::Rerun(ResultSet& statement, const QVariantList& values, int* rowsAffected) {
  if (rowsAffected) *rowsAffected = 0;
  if (!open_) {
    return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  }
  QSqlQuery* query = statement.query_.get();
  if (query == nullptr) {
    return {kErrDatabase, kSource, QStringLiteral("Die Anweisung ist nicht vorbereitet.")};
  }
  statement.Finish();
  for (int i = 0; i < values.size(); ++i) query->bindValue(i, ForBinding(values[i]));
  if (!query->exec()) return StatementError(*query);
  if (!query->isSelect()) {
    if (rowsAffected) *rowsAffected = query->numRowsAffected();
    return {};
  }
  statement.atEnd_ = false;
  return statement.MoveNext();
}

DbError Rdozugriff::RunPlain(const QString& sql) {
  return Execute(sql);
}

// Only on PostgreSQL. SET LOCAL lasts to the end of the current transaction, so it must come after
// BeginTrans.
DbError Rdozugriff::LimitLockWait() {
  if (dialect_ != Dialect::kPostgreSql) return {};
  return Execute(QStringLiteral("SET LOCAL lock_timeout = %1").arg(kBusyStepMs));
}

// The hook runs before the transaction starts, and a lost mark left by an earlier transaction is
// cleared.
DbError Rdozugriff::BeginTrans() {
  if (!open_) return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  if (beforeBeginTrans_) beforeBeginTrans_();
  transactionLost_ = false;
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (!db.transaction()) return {kErrDatabase, kSource, db.lastError().text()};
  inTransaction_ = true;
  return {};
}

DbError Rdozugriff::CommitTrans() {
  // The lost mark is consumed here, so exactly one commit fails and the next transaction starts
  // clean.
  if (std::exchange(transactionLost_, false)) {
    return {kErrDatabase, kSource,
            QStringLiteral("Die Verbindung zur Datenbank war unterbrochen; die Transaktion ist "
                           "verloren.")};
  }
  if (!open_) return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  DbError e;
  // A non-empty failCommits_ fails the commit with that text, and the rollback below then follows
  // just as it does for a real failure.
  if (!failCommits_.isEmpty()) {
    e = {kErrDatabase, kSource, failCommits_};
  } else if (db.commit()) {
    inTransaction_ = false;
    return {};
  } else {
    e = {kErrDatabase, kSource, db.lastError().text()};
  }
  // A commit that failed (a full disk, a lock) leaves the driver in its
  // transaction; nothing of it may be written later behind the caller's
  // back, and the next transaction must start clean.
  (void)RollbackTrans();
  return e;
}

// The flags are cleared even without a connection, so no transaction is counted afterwards.
DbError Rdozugriff::RollbackTrans() {
  transactionLost_ = false;
  inTransaction_ = false;
  if (!open_) return {kErrNotConnected, kSource, QStringLiteral("Keine Verbindung zur Datenbank.")};
  QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
  if (db.rollback()) return {};
  const DbError e{kErrDatabase, kSource, db.lastError().text()};
  // SQLite may already have rolled back by itself (a full disk at the
  // commit); its driver then still counts a transaction, refuses every
  // rollback, and would run the next transaction's statements each on its
  // own. One opened here lets the driver's rollback through: both sides are
  // back to no transaction.
  if (dialect_ == Dialect::kSqlite && RunPlain(QStringLiteral("BEGIN")).ok() && db.rollback()) {
    return {};
  }
  return e;
}

// The name is checked because it is spliced into the statement text; a parameter cannot stand in
// for it.
DbError Rdozugriff::Savepoint(const QString& name) {
  if (!IsPlainIdentifier(name)) {
    return {kErrDatabase, kSource, QStringLiteral("Ungültiger Name eines Sicherungspunkts.")};
  }
  return RunPlain(QStringLiteral("SAVEPOINT ") + name);
}

DbError Rdozugriff::ReleaseSavepoint(const QString& name) {
  if (!IsPlainIdentifier(name)) {
    return {kErrDatabase, kSource, QStringLiteral("Ungültiger Name eines Sicherungspunkts.")};
  }
  return RunPlain(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

DbError Rdozugriff::RollbackToSavepoint(const QString& name) {
  if (!IsPlainIdentifier(name)) {
    return {kErrDatabase, kSource, QStringLiteral("Ungültiger Name eines Sicherungspunkts.")};
  }
  return RunPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

// Empty when no connection is open.
QStringList Rdozugriff::Tables() const {
  if (!open_) return {};
  return QSqlDatabase::database(connectionName_, false).tables(QSql::Tables);
}

}  // namespace zolvar
