/*
 * Turns the criteria dialog's boxes into four SQL fragments with bound values, plus the words the
 * report header prints for each. SetKriterien runs date, charges, duration and connection types in
 * that order; each step writes its fragment into EvaluationSql and its words into the header. The
 * first failing step returns its error, and whatever earlier steps wrote stays. Box texts are
 * parsed by the shared German date, duration and money readers, and a parse failure becomes a
 * type-mismatch error that names the text.
 */
#include "logic/criteria.h"

#include <QDateTime>

#include "logic/locale_text.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");

// Midnight at the start of `day`. Every date bound is such a midnight, so the ranges are half-open
// on DatumZeit.
QDateTime DayStart(const QDate& day) {
  return QDateTime(day, QTime(0, 0));
}

ErrorInfo ReadDate(const QString& text, QDate& out) {
  const std::optional<QDate> date = ParseGermanDate(text);
  if (!date) {
    return {kErrTypeMismatch, kSource,
            QStringLiteral("Typen unverträglich: \"%1\" ist kein Datum").arg(text)};
  }
  out = *date;
  return {};
}

ErrorInfo ReadDuration(const QString& text, qint64& seconds) {
  const std::optional<qint64> value = ParseDuration(text);
  if (!value) {
    return {kErrTypeMismatch, kSource,
            QStringLiteral("Typen unverträglich: \"%1\" ist keine Dauer").arg(text)};
  }
  seconds = *value;
  return {};
}

bool IsBlank(const QString& text) {
  return text.trimmed().isEmpty();
}

// A range as a header prints it: "a bis b", or an open one "ab a" / "bis b".
QString RangeText(const QString& from, const QString& to) {
  if (to.isNull()) return QStringLiteral("ab %1").arg(from);
  if (from.isNull()) return QStringLiteral("bis %1").arg(to);
  return QStringLiteral("%1 bis %2").arg(from, to);
}

// Calls on a day or in a range of whole days: from the first day's midnight
// up to, not including, the midnight after the last day.
ErrorInfo DateCondition(const CriteriaBoxes& boxes, SqlFragment& out, QString& words) {
  const bool hasFrom = !IsBlank(boxes.txtDatumVon);
  const bool hasTo = !IsBlank(boxes.txtDatumBis);
  QDate from;
  QDate to;
  if (hasFrom) {
    if (ErrorInfo e = ReadDate(boxes.txtDatumVon, from); !e.ok()) return e;
  }
  // Unchecked means a single day, and txtDatumBis is never read. For example, "03.05.2024" binds
  // 03.05. 00:00 and 04.05. 00:00, so every call of that day matches and none of the next.
  if (!boxes.chkDatum) {
    if (hasFrom) {
      out = {QStringLiteral(" AND (DatumZeit >= ? AND DatumZeit < ?)"),
             {DayStart(from), DayStart(from.addDays(1))}};
      words = FormatGermanDate(from);
    }
    return {};
  }
  if (hasTo) {
    if (ErrorInfo e = ReadDate(boxes.txtDatumBis, to); !e.ok()) return e;
  }
  // With both date boxes blank, `out` and `words` are left untouched; SetKriterien clears them
  // beforehand.
  if (hasFrom && hasTo) {
    out = {QStringLiteral(" AND (DatumZeit >= ? AND DatumZeit < ?)"),
           {DayStart(from), DayStart(to.addDays(1))}};
  } else if (hasFrom) {
    out = {QStringLiteral(" AND (DatumZeit >= ?)"), {DayStart(from)}};
  } else if (hasTo) {
    // An upper end alone still takes in the whole last day: "bis 31.12." binds the following
    // midnight with "<".
    out = {QStringLiteral(" AND (DatumZeit < ?)"), {DayStart(to.addDays(1))}};
  }
  if (hasFrom || hasTo) {
    words = RangeText(hasFrom ? FormatGermanDate(from) : QString(),
                      hasTo ? FormatGermanDate(to) : QString());
  }
  return {};
}

// A charge box as money; an empty box counts 0.
QString MoneyWords(const QString& box) {
  // If the money formatter rejects the box, the header shows the text as typed.
  return FormatMoneyText(IsBlank(box) ? QStringLiteral("0") : box).value_or(box);
}

ErrorInfo ChargeCondition(const CriteriaBoxes& boxes, const QString& unitPrice, SqlFragment& out,
                          QString& words) {
  qint64 lowest = 0;
  // The minimum always applies, so even an unchecked charge box adds an "Einheit >= ?" condition.
  if (ErrorInfo e = ChargeUnits(boxes.txtGebuehrenMin, unitPrice, lowest); !e.ok()) return e;
  if (!boxes.chkGebuehren) {
    out = {QStringLiteral(" AND (Einheit >= ?)"), {lowest}};
    words = RangeText(MoneyWords(boxes.txtGebuehrenMin), {});
    return {};
  }
  // An empty maximum box counts 0, as every empty charge box does.
  qint64 highest = 0;
  if (ErrorInfo e = ChargeUnits(boxes.txtGebuehrenMax, unitPrice, highest); !e.ok()) return e;
  out = {QStringLiteral(" AND (Einheit >= ? AND Einheit <= ?)"), {lowest, highest}};
  words = RangeText(MoneyWords(boxes.txtGebuehrenMin), MoneyWords(boxes.txtGebuehrenMax));
  return {};
}

ErrorInfo DurationCondition(CriteriaBoxes& boxes, SqlFragment& out, QString& words) {
  out.clear();
  if (!boxes.chkDauer) {
    // This writes back into the boxes. The header copied the blank text earlier, so it keeps the
    // box as typed.
    if (IsBlank(boxes.txtDauerMin)) boxes.txtDauerMin = QStringLiteral("00:00:00");
    qint64 shortest = 0;
    if (ErrorInfo e = ReadDuration(boxes.txtDauerMin, shortest); !e.ok()) return e;
    // A minimum of zero seconds selects every call, so no condition is added.
    if (shortest != 0) {
      out = {QStringLiteral(" AND (Dauer >= ?)"), {shortest}};
      words = RangeText(FormatDuration(shortest), {});
    }
    return {};
  }
  // A range only with a maximum; the minimum must then read as a duration.
  if (IsBlank(boxes.txtDauerMax)) return {};
  qint64 shortest = 0;
  qint64 longest = 0;
  if (ErrorInfo e = ReadDuration(boxes.txtDauerMin, shortest); !e.ok()) return e;
  if (ErrorInfo e = ReadDuration(boxes.txtDauerMax, longest); !e.ok()) return e;
  out = {QStringLiteral(" AND (Dauer >= ? AND Dauer <= ?)"), {shortest, longest}};
  words = RangeText(FormatDuration(shortest), FormatDuration(longest));
  return {};
}

// The chosen types in the words the result window shows in its column "Art",
// read from the same column of tblStatus.
ErrorInfo TypeCondition(const CriteriaBoxes& boxes, Rdozugriff& db, SqlFragment& out,
                        QString& words) {
  out.clear();
  words.clear();
  QStringList texts;
  QVariantList types;
  // The index is the connection type. If types 0 and 2 are checked, the fragment is " AND (Status
  // IN (?, ?))" with the values 0 and 2.
  for (int type = 0; type < int(boxes.chkVerbindungsart.size()); ++type) {
    if (!boxes.chkVerbindungsart[size_t(type)]) continue;
    types << type;
    ResultSet rs;
    if (DbError e =
            db.OpenQuery(QStringLiteral("SELECT Status FROM tblStatus WHERE Nr = ?"), {type}, rs);
        !e.ok()) {
      return e;
    }
    // A type missing in tblStatus still counts; it only has no words.
    if (!rs.AtEnd()) {
      texts << rs.Value(0).toString();
      // The words are rebuilt after each found text, so they end as the full comma-separated list.
      words = texts.join(QStringLiteral(", "));
    }
    rs.Close();
  }
  if (types.isEmpty()) return {};
  // One "?" per chosen type, so the placeholders match the bound values.
  QStringList marks(types.size(), QStringLiteral("?"));
  out = {QStringLiteral(" AND (Status IN (%1))").arg(marks.join(QStringLiteral(", "))), types};
  return {};
}

}  // namespace

ErrorInfo SetKriterien(CriteriaBoxes& boxes, const QString& unitPrice, Rdozugriff& db,
                       EvaluationSql& sql, ReportHeader& header) {
  // DateCondition writes nothing when no date is given, so the old fragment must be cleared here.
  // Each header text is copied before its condition runs, so it stays even when that step fails.
  sql.SQL_DATUM.clear();
  header.DatumBegin = boxes.txtDatumVon;
  header.DatumEnd = boxes.txtDatumBis;
  header.Zeitraum.clear();
  if (ErrorInfo e = DateCondition(boxes, sql.SQL_DATUM, header.Zeitraum); !e.ok()) return e;

  header.GebuehrBegin = boxes.txtGebuehrenMin;
  header.GebuehrEnd = boxes.txtGebuehrenMax;
  header.Gebuehren.clear();
  if (ErrorInfo e = ChargeCondition(boxes, unitPrice, sql.SQL_GEBUEHREN, header.Gebuehren);
      !e.ok()) {
    return e;
  }

  header.DauerBegin = boxes.txtDauerMin;
  header.DauerEnd = boxes.txtDauerMax;
  header.Dauer.clear();
  if (ErrorInfo e = DurationCondition(boxes, sql.SQL_DAUER, header.Dauer); !e.ok()) return e;

  // The type step runs last because it is the only one that queries the database.
  return TypeCondition(boxes, db, sql.SQL_VERBINDUNGSART, header.VerbindungsArt);
}

}  // namespace zolvar
