#include "logic/evaluation_run.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "logic/locale_text.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");

// Record keys per DELETE statement.
constexpr qsizetype kDeletionPiece = 1000;

// A cell of the list: Null shows as one blank.
QString Cell(const QVariant& v) {
  return v.isNull() ? QStringLiteral(" ") : v.toString();
}

// An extension number as lists show it: "9999" stands for a number that the
// tester sent with ".".
QString ExtensionCell(const QVariant& v) {
  const QString number = v.toString();
  return number == QLatin1String("9999") ? QStringLiteral(".... ") : number;
}

bool ReadsAsNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral(R"(^[+-]?[0-9]+$)"));
  return number.match(text).hasMatch();
}

// Walks every row of a query.
template <typename Row>
ErrorInfo ForEachRow(Rdozugriff& db, const QString& sql, const QVariantList& values, Row row) {
  ResultSet rs;
  if (DbError e = db.OpenQuery(sql, values, rs); !e.ok()) return e;
  while (!rs.AtEnd()) {
    row(rs);
    if (DbError e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  return {};
}

ErrorInfo FirstValue(Rdozugriff& db, const QString& sql, QVariant& value) {
  value = QVariant();
  ResultSet rs;
  if (DbError e = db.OpenQuery(sql, {}, rs); !e.ok()) return e;
  if (!rs.AtEnd()) value = rs.Value(0);
  rs.Close();
  return {};
}

ErrorInfo NumericKey(const QString& key, qlonglong& out) {
  bool ok = false;
  out = key.trimmed().toLongLong(&ok);
  if (!ok) {
    return {kErrTypeMismatch, kSource,
            QStringLiteral("Typen unverträglich: Schlüssel \"%1\"").arg(key)};
  }
  return {};
}

// The chosen numeric keys as integer literals for one IN list:
// "12, 7, 40". A firm chooses thousands of rows at once; one comparison per
// key joined by OR grows an expression too deep for SQLite (it refuses past
// 1000 levels) and too large for PostgreSQL's just-in-time compiler (minutes
// of compiling), and bound values have their own limits (32766 on SQLite,
// 65535 on PostgreSQL). A literal list has none of these. Only integers we
// parsed ourselves are written, so no text from outside reaches the SQL; a
// key that reads as no number fails with the type mismatch.
ErrorInfo KeyLiterals(const QStringList& keys, QString& out) {
  QStringList literals;
  literals.reserve(keys.size());
  for (const QString& text : keys) {
    qlonglong key = 0;
    if (ErrorInfo e = NumericKey(text, key); !e.ok()) return e;
    literals << QString::number(key);
  }
  out = literals.join(QStringLiteral(", "));
  return {};
}

QString LiteralList(const QList<qlonglong>& keys, qsizetype from, qsizetype count) {
  QString out;
  out.reserve(count * 8);
  for (qsizetype i = from; i < from + count; ++i) {
    if (i > from) out += QStringLiteral(", ");
    out += QString::number(keys[i]);
  }
  return out;
}

}  // namespace

bool IsEvaluationMode(const QString& mode) {
  return mode == kModeNebenstelle || mode == kModeAbteilung || mode == kModeProjekt ||
         mode == kModeFiliale || mode == kModeExtern || mode == kModeProvider;
}

QList<ListColumn> SelectionColumns(const QString& mode) {
  const ListColumn key{QString(), 0};
  if (mode == kModeNebenstelle || mode == kModeLoeschen) {
    return {key, {"Nebenstelle", 800}, {"Nummer", 800}, {"Filiale", 1800}};
  }
  if (mode == kModeAbteilung) return {key, {"Abteilung", 4000}};
  if (mode == kModeProjekt) return {key, {"Projekt", 4000}};
  if (mode == kModeFiliale) return {key, {"Filiale", 1390}, {"Seriennummer", 3000}};
  if (mode == kModeExtern) return {key, {"Externe Nummer", 4000}};
  if (mode == kModeProvider) return {key, {"Netzanbieter", 4000}};
  return {};
}

ErrorInfo LoadSelectionRows(Rdozugriff& db, const QString& mode, QList<QStringList>& rows) {
  if (mode == kModeProjekt || mode == kModeAbteilung) {
    const QString table = mode == kModeProjekt ? "tblProjekt" : "tblAbteilung";
    return ForEachRow(db, QStringLiteral("SELECT Nr, Name FROM %1 ORDER BY Name, Nr").arg(table),
                      {}, [&](const ResultSet& rs) {
                        rows << QStringList{rs.Value(0).toString(), Cell(rs.Value(1))};
                      });
  }
  if (mode == kModeFiliale) {
    return ForEachRow(
        db, QStringLiteral("SELECT Nr, Name, Seriennummer FROM tblFiliale ORDER BY Name, Nr"), {},
        [&](const ResultSet& rs) {
          rows << QStringList{rs.Value(0).toString(), Cell(rs.Value(1)), Cell(rs.Value(2))};
        });
  }
  if (mode == kModeNebenstelle || mode == kModeLoeschen) {
    // Extensions with at least one call, one row each. Testers of several
    // branches link one number to each of them; a row per link would offer
    // "21 Berlin" and "21 Hamburg" as if they chose different calls, while
    // either evaluates (or deletes) every call of that number. So the row
    // names all its branches, in the order they were entered.
    return ForEachRow(
        db,
        QStringLiteral(
            "SELECT tblNst.Nr, tblNst.Name, tblNst.Rufnummer, tblFiliale.Name "
            "FROM tblFiliale, tblNst, tblNst2NstFiliale "
            "WHERE tblFiliale.Nr = tblNst2NstFiliale.NstFilialenNr "
            "AND tblNst2NstFiliale.NstNr = tblNst.Nr "
            "AND EXISTS (SELECT 1 FROM tblInput WHERE tblInput.InternNr = tblNst.Rufnummer) "
            "ORDER BY tblNst.Nr, tblFiliale.Nr"),
        {}, [&](const ResultSet& rs) {
          const QString key = rs.Value(0).toString();
          if (!rows.isEmpty() && rows.last().value(0) == key) {
            rows.last()[3] += QStringLiteral(", ") + Cell(rs.Value(3));
            return;
          }
          rows << QStringList{key, Cell(rs.Value(1)), ExtensionCell(rs.Value(2)),
                              Cell(rs.Value(3))};
        });
  }
  if (mode == kModeExtern) {
    return ForEachRow(
        db,
        QStringLiteral(
            "SELECT MIN(Nr), ExternNr FROM tblInput GROUP BY ExternNr ORDER BY ExternNr"),
        {}, [&](const ResultSet& rs) {
          const QString number = rs.Value(1).toString();
          if (ReadsAsNumber(number)) rows << QStringList{rs.Value(0).toString(), number};
        });
  }
  if (mode == kModeProvider) {
    return ForEachRow(db,
                      QStringLiteral("SELECT used.PreselectedProvider, tblProvider.Name "
                                     "FROM (SELECT PreselectedProvider FROM tblInput "
                                     "GROUP BY PreselectedProvider) used, tblProvider "
                                     "WHERE tblProvider.Nummer = used.PreselectedProvider "
                                     "ORDER BY used.PreselectedProvider"),
                      {}, [&](const ResultSet& rs) {
                        const QString prefix = rs.Value(0).toString();
                        if (ReadsAsNumber(prefix)) rows << QStringList{prefix, Cell(rs.Value(1))};
                      });
  }
  return {};
}

ErrorInfo CallDateRange(Rdozugriff& db, std::optional<QDate>& earliest,
                        std::optional<QDate>& latest) {
  earliest.reset();
  latest.reset();
  // Every evaluation and deletion starts here: a connection that a restart
  // of the database server ended is opened again.
  if (ErrorInfo e = db.ReopenIfLost(); !e.ok()) return e;
  QVariant value;
  if (ErrorInfo e = FirstValue(db, "SELECT MIN(DatumZeit) FROM tblInput", value); !e.ok()) {
    return e;
  }
  if (const QDateTime when = DateTimeFromColumn(value); when.isValid()) earliest = when.date();
  if (ErrorInfo e = FirstValue(db, "SELECT MAX(DatumZeit) FROM tblInput", value); !e.ok()) {
    return e;
  }
  if (const QDateTime when = DateTimeFromColumn(value); when.isValid()) latest = when.date();
  return {};
}

ErrorInfo HighestUnits(Rdozugriff& db, std::optional<qint64>& units) {
  units.reset();
  QVariant value;
  if (ErrorInfo e = FirstValue(db, "SELECT MAX(Einheit) FROM tblInput", value); !e.ok()) {
    return e;
  }
  if (!value.isNull()) units = value.toLongLong();
  return {};
}

ErrorInfo LongestDuration(Rdozugriff& db, std::optional<qint64>& seconds) {
  seconds.reset();
  QVariant value;
  if (ErrorInfo e = FirstValue(db, "SELECT MAX(Dauer) FROM tblInput", value); !e.ok()) return e;
  if (!value.isNull()) seconds = value.toLongLong();
  return {};
}

QString NoSelectionMessage(const QString& mode, bool listEmpty) {
  if (mode == kModeExtern) {
    return listEmpty ? QString()
                     : QStringLiteral("Wählen Sie bitte mindestens eine externe Nummer aus.");
  }
  if (mode == kModeProvider)
    return QStringLiteral("Wählen Sie bitte mindestens einen Netzanbieter aus.");
  if (mode == kModeAbteilung)
    return QStringLiteral("Wählen Sie bitte mindestens eine Abteilung aus.");
  if (mode == kModeProjekt) return QStringLiteral("Wählen Sie bitte mindestens ein Projekt aus.");
  if (mode == kModeFiliale) return QStringLiteral("Wählen Sie bitte mindestens eine Filiale aus.");
  return QStringLiteral("Wählen Sie bitte mindestens eine Nebenstelle aus.");
}

QString NoCallRecordsMessage(const QString& mode) {
  if (mode == kModeLoeschen) {
    return QStringLiteral(
        "Es sind keine Gebührendatensätze gespeichert: es gibt nichts zu löschen.");
  }
  return QStringLiteral(
      "Es sind noch keine Gebührendatensätze gespeichert: es gibt nichts auszuwerten. "
      "Lesen Sie zuerst die Gebührensätze des Kito-S0 ein.");
}

ErrorInfo BuildSelection(const QString& mode, const QStringList& keys, EvaluationSql& sql) {
  SqlFragment selection;
  if (mode == kModeProvider) {
    // Prefixes are texts: bound, one value each. Their number is bounded by
    // the provider table's, far below the limits of bound values.
    QStringList marks(keys.size(), QStringLiteral("?"));
    selection.sql = QStringLiteral(
                        " SELECT tblInput.PreselectedProvider FROM tblInput"
                        " WHERE tblInput.PreselectedProvider IN (%1)"
                        " GROUP BY tblInput.PreselectedProvider"
                        " ORDER BY tblInput.PreselectedProvider")
                        .arg(marks.join(QStringLiteral(", ")));
    for (const QString& key : keys) selection.values << key;
    sql.SQL_NEBENSTELLEN = selection;
    return {};
  }
  QString literals;
  if (ErrorInfo e = KeyLiterals(keys, literals); !e.ok()) return e;
  if (mode == kModeExtern) {
    sql.SQL_NEBENSTELLEN = {QStringLiteral(" WHERE tblInput.Nr IN (%1)").arg(literals), {}};
    return {};
  }

  struct Group {
    const char* mode;
    const char* link;    // the link table
    const char* column;  // its group column
    const char* table;   // the group table
  };
  static const Group groups[] = {
      {"ABTEILUNG", "tblNst2NstAbteilung", "NstAbteilungNr", "tblAbteilung"},
      {"PROJEKT", "tblNst2NstProjekt", "NstProjektNr", "tblProjekt"},
      {"FILIALE", "tblNst2NstFiliale", "NstFilialenNr", "tblFiliale"},
  };
  for (const Group& g : groups) {
    if (mode != QLatin1String(g.mode)) continue;
    sql.SQL_NEBENSTELLEN = {QStringLiteral(" WHERE tblNst.Nr IN (SELECT %1.NstNr FROM %1"
                                           " WHERE %1.%2 IN (%3))")
                                .arg(QLatin1String(g.link), QLatin1String(g.column), literals),
                            {}};
    // The groups in the order of the result tree: by name, then by Nr.
    sql.SQL_ABTEILUNGEN = {QStringLiteral("SELECT Nr, Kuerzel, Name FROM %1 WHERE %1.Nr IN (%2)"
                                          " ORDER BY COALESCE(%1.Name, ''), %1.Nr")
                               .arg(QLatin1String(g.table), literals),
                           {}};
    return {};
  }

  sql.SQL_NEBENSTELLEN = {QStringLiteral(" WHERE tblNst.Nr IN (%1)").arg(literals), {}};
  return {};
}

int DeletionProgress::Next() {
  if (counter_ > mark_) {
    mark_ += step_;
    if (value_ < 100) value_ += 10;
  }
  ++counter_;
  return value_;
}

DeletionResult DeleteCallRecords(Rdozugriff& db, const QStringList& extensionKeys,
                                 const EvaluationSql& sql, DeletionHost& host, ErrorInfo& error,
                                 qint64* deleted) {
  if (deleted) *deleted = 0;
  error = {};
  auto fail = [&](const ErrorInfo& e) {
    error = e;
    return DeletionResult::kFailed;
  };

  // The chosen extensions as integer literals (any number of them, see
  // KeyLiterals); one query finds the first of them, in list order, that is
  // gone.
  QList<qlonglong> chosen;
  chosen.reserve(extensionKeys.size());
  for (const QString& key : extensionKeys) {
    qlonglong nr = 0;
    if (ErrorInfo e = NumericKey(key, nr); !e.ok()) return fail(e);
    chosen << nr;
  }
  if (chosen.isEmpty()) return DeletionResult::kNothingFound;
  const QString literals = LiteralList(chosen, 0, chosen.size());
  QSet<qlonglong> present;
  if (ErrorInfo e =
          ForEachRow(db, QStringLiteral("SELECT Nr FROM tblNst WHERE Nr IN (%1)").arg(literals), {},
                     [&](const ResultSet& rs) { present.insert(rs.Value(0).toLongLong()); });
      !e.ok()) {
    return fail(e);
  }
  for (qsizetype i = 0; i < chosen.size(); ++i) {
    if (!present.contains(chosen[i])) {
      return fail({kErrDatabase, kSource,
                   QStringLiteral("Die Nebenstelle %1 gibt es nicht mehr.").arg(extensionKeys[i])});
    }
  }

  // Every term of the condition would carry the same criteria, so they are
  // tested once behind the extensions' numbers.
  SqlFragment where{
      QStringLiteral("(InternNr IN (SELECT tblNst.Rufnummer FROM tblNst WHERE tblNst.Nr IN (%1))")
          .arg(literals),
      {}};
  where += sql.Criteria();
  where.sql += QLatin1Char(')');

  // The keys first: no row is deleted under a result set still being read.
  // They also count the records (a query of their own would read them all
  // once more). Read through bound buffers: a firm deletes a million records
  // at once.
  QList<qlonglong> keys;
  {
    BoundRows rs;
    if (DbError e = db.OpenBoundQuery("SELECT Nr FROM tblInput WHERE " + where.sql + " ORDER BY Nr",
                                      where.values, {BoundRows::Kind::kInteger}, rs);
        !e.ok()) {
      return fail(e);
    }
    while (!rs.AtEnd()) {
      keys << rs.Integer(0);
      if (DbError e = rs.MoveNext(); !e.ok()) return fail(e);
    }
    rs.Close();
  }
  if (keys.isEmpty()) return DeletionResult::kNothingFound;

  host.ShowProgress();
  host.Wait(1);

  // All or nothing; the waits around it let the program's other events run,
  // the loop itself does not.
  auto abandon = [&](const ErrorInfo& e) {
    (void)db.RollbackTrans();
    host.CloseProgress();
    return fail(e);
  };
  if (DbError e = db.BeginTrans(); !e.ok()) {
    host.CloseProgress();
    return fail(e);
  }
  // In pieces of record keys, one statement each: a statement per record
  // takes minutes for a million records on PostgreSQL. A piece spans at most
  // a tenth of the records, so the bar still shows every tenth.
  DeletionProgress progress(keys.size());
  const qsizetype piece = std::clamp<qsizetype>(keys.size() / 10, 1, kDeletionPiece);
  for (qsizetype first = 0; first < keys.size(); first += piece) {
    const qsizetype count = std::min(piece, keys.size() - first);
    int value = 0;
    for (qsizetype i = 0; i < count; ++i) value = progress.Next();
    host.SetProgress(value);
    if (DbError e = db.Execute(QStringLiteral("DELETE FROM tblInput WHERE Nr IN (%1)")
                                   .arg(LiteralList(keys, first, count)));
        !e.ok()) {
      return abandon(e);
    }
  }
  if (DbError e = db.CommitTrans(); !e.ok()) return abandon(e);
  if (deleted) *deleted = keys.size();

  host.Wait(1);
  host.CloseProgress();
  return DeletionResult::kDeleted;
}

}  // namespace zolvar
