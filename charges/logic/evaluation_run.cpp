#include "logic/evaluation_run.h"

#include <QRegularExpression>

#include "logic/locale_text.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");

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

// first + key, then further + key for each further key.
ErrorInfo Chain(const QStringList& keys, const QString& first, const QString& further,
                SqlFragment& out) {
  for (qsizetype i = 0; i < keys.size(); ++i) {
    qlonglong key = 0;
    if (ErrorInfo e = NumericKey(keys[i], key); !e.ok()) return e;
    out.sql += (i == 0 ? first : further) + QStringLiteral(" = ?");
    out.values << key;
  }
  return {};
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
    selection.sql = QStringLiteral(
        " SELECT tblInput.PreselectedProvider FROM tblInput "
        "GROUP BY tblInput.PreselectedProvider");
    for (qsizetype i = 0; i < keys.size(); ++i) {
      selection.sql += i == 0 ? QStringLiteral(" HAVING (tblInput.PreselectedProvider = ?)")
                              : QStringLiteral(" OR (tblInput.PreselectedProvider = ?)");
      selection.values << keys[i];
    }
    selection.sql += QStringLiteral(" ORDER BY tblInput.PreselectedProvider");
    sql.SQL_NEBENSTELLEN = selection;
    return {};
  }
  if (mode == kModeExtern) {
    if (ErrorInfo e = Chain(keys, " WHERE tblInput.Nr", " OR tblInput.Nr", selection); !e.ok()) {
      return e;
    }
    sql.SQL_NEBENSTELLEN = selection;
    return {};
  }

  struct Group {
    const char* mode;
    const char* link;   // the link column the further keys are compared with
    const char* table;  // the group table
  };
  static const Group groups[] = {
      {"ABTEILUNG", "tblNst2NstAbteilung.NstAbteilungNr", "tblAbteilung"},
      {"PROJEKT", "tblNst2NstProjekt.NstProjektNr", "tblProjekt"},
      {"FILIALE", "tblNst2NstFiliale.NstFilialenNr", "tblFiliale"},
  };
  for (const Group& g : groups) {
    if (mode != QLatin1String(g.mode)) continue;
    // The extension clause of a group evaluation mixes two tables as it
    // always did; readers of the group modes take SQL_ABTEILUNGEN.
    if (ErrorInfo e =
            Chain(keys, QStringLiteral(" WHERE tblNst.Nr"),
                  QStringLiteral(" OR ") + QLatin1String(g.link) + QLatin1Char(' '), selection);
        !e.ok()) {
      return e;
    }
    SqlFragment groupsQuery{
        QStringLiteral("SELECT Nr, Kuerzel, Name FROM %1 WHERE").arg(QLatin1String(g.table)), {}};
    const QString column = QLatin1String(g.table) + QStringLiteral(".Nr");
    if (ErrorInfo e =
            Chain(keys, QStringLiteral(" ") + column, QStringLiteral(" OR ") + column, groupsQuery);
        !e.ok()) {
      return e;
    }
    groupsQuery.sql += QStringLiteral(" ORDER BY Nr");
    sql.SQL_NEBENSTELLEN = selection;
    sql.SQL_ABTEILUNGEN = groupsQuery;
    return {};
  }

  if (ErrorInfo e = Chain(keys, " WHERE tblNst.Nr", " OR tblNst.Nr", selection); !e.ok()) {
    return e;
  }
  sql.SQL_NEBENSTELLEN = selection;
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

  // The numbers of the chosen extensions; every term of the condition would
  // carry the same criteria, so they are tested once behind the list.
  QVariantList numbers;
  for (const QString& key : extensionKeys) {
    qlonglong nr = 0;
    if (ErrorInfo e = NumericKey(key, nr); !e.ok()) return fail(e);
    QVariant number;
    ResultSet rs;
    if (DbError e = db.OpenQuery("SELECT Rufnummer FROM tblNst WHERE Nr = ?", {nr}, rs); !e.ok()) {
      return fail(e);
    }
    if (rs.AtEnd()) {
      return fail({kErrDatabase, kSource,
                   QStringLiteral("Die Nebenstelle %1 gibt es nicht mehr.").arg(key)});
    }
    numbers << rs.Value(0).toString();
    rs.Close();
  }
  if (numbers.isEmpty()) return DeletionResult::kNothingFound;

  QStringList marks(numbers.size(), QStringLiteral("?"));
  SqlFragment where{QStringLiteral("(InternNr IN (%1)").arg(marks.join(QStringLiteral(", "))),
                    numbers};
  where += sql.Criteria();
  where.sql += QLatin1Char(')');

  qint64 total = 0;
  {
    ResultSet rs;
    if (DbError e =
            db.OpenQuery("SELECT COUNT(Nr) FROM tblInput WHERE " + where.sql, where.values, rs);
        !e.ok()) {
      return fail(e);
    }
    if (!rs.AtEnd()) total = rs.Value(0).toLongLong();
    rs.Close();
  }
  if (total == 0) return DeletionResult::kNothingFound;

  // The keys first: no row is deleted under a result set still being read.
  QList<qlonglong> keys;
  keys.reserve(total);
  if (ErrorInfo e =
          ForEachRow(db, "SELECT Nr FROM tblInput WHERE " + where.sql + " ORDER BY Nr",
                     where.values, [&](const ResultSet& rs) { keys << rs.Value(0).toLongLong(); });
      !e.ok()) {
    return fail(e);
  }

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
  DeletionProgress progress(total);
  for (qlonglong key : keys) {
    host.SetProgress(progress.Next());
    if (DbError e = db.Execute(QStringLiteral("DELETE FROM tblInput WHERE Nr = ?"), {key});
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
