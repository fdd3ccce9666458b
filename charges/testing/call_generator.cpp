/*
 * Fills an empty database with generated master data and call records. Branches, departments,
 * extensions with their branch and department links, and providers go in row by row, and each new
 * record number is read back by a column the generator filled with a unique value. Calls then go
 * into tblInput in multi-row statements, their fields drawn from an mt19937 seeded by the plan, so
 * the same plan gives the same rows. Calls are spaced evenly over the plan's days and committed
 * every kRowsPerTransaction calls, with the progress callback after each commit.
 */
#include "testing/call_generator.h"

#include <random>

namespace zolvar {

namespace {

// A full statement binds 50 × 10 = 500 values; its placeholder text is built once and reused.
constexpr int kRowsPerStatement = 50;  // 10 values a row
// A multiple of kRowsPerStatement, so the batch is always flushed just before a commit and no
// buffered rows spill into the next transaction.
constexpr qint64 kRowsPerTransaction = 20000;

// Runs the insert, then takes Nr from the first row of a select keyed by the caller's unique value
// (serial, name or number), closing the result before returning.
DbError InsertNr(Rdozugriff& db, const QString& insert, const QVariantList& values,
                 const QString& select, const QVariant& key, qlonglong& nr) {
  if (DbError e = db.Execute(insert, values); !e.ok()) return e;
  ResultSet rs;
  if (DbError e = db.OpenQuery(select, {key}, rs); !e.ok()) return e;
  nr = rs.Value(0).toLongLong();
  rs.Close();
  return {};
}

// Days are widened to 64 bits before multiplying; e.g. 3*365 days give 94,608,000 s.
qint64 SpanSeconds(const CallGeneratorPlan& plan) {
  return qint64(plan.days) * 86400;
}

// Multiplies before dividing to keep precision; e.g. 1000 calls over 1095 days put call 1 at
// 94,608 s. Zero or negative call counts give 0 rather than dividing by zero.
qint64 Offset(const CallGeneratorPlan& plan, qint64 index) {
  // Evenly spread; every call a second of its own.
  return plan.calls <= 0 ? 0 : index * SpanSeconds(plan) / plan.calls;
}

}  // namespace

// Whole days of the offset; e.g. 94,608 s is day 1, so first plus one day.
QDate GeneratedCallDay(const CallGeneratorPlan& plan, qint64 index) {
  return plan.first.addDays(Offset(plan, index) / 86400);
}

// out is reset first, and out.calls is set only after the last commit.
DbError GenerateCalls(Rdozugriff& db, const CallGeneratorPlan& plan, GeneratedData& out,
                      const std::function<void(qint64)>& progress) {
  out = {};
  if (DbError e = db.BeginTrans(); !e.ok()) return e;
  // Rolls back the open transaction, ignoring its own result, and passes the first error on.
  const auto fail = [&db](const DbError& e) {
    (void)db.RollbackTrans();
    return e;
  };
  QList<int> serials;
  for (int b = 0; b < plan.branches; ++b) {
    // Serials 1001 upward key the read-back of Nr and become each call's SerienNr.
    const int serial = 1001 + b;
    qlonglong nr = 0;
    if (DbError e = InsertNr(
            db, "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES (?, ?, ?)",
            {QStringLiteral("F%1").arg(b), QStringLiteral("Filiale %1").arg(b + 1), serial},
            "SELECT Nr FROM tblFiliale WHERE Seriennummer = ?", serial, nr);
        !e.ok()) {
      return fail(e);
    }
    out.branchNrs << nr;
    serials << serial;
  }
  for (int d = 0; d < plan.departments; ++d) {
    // Names are numbered from 1 with two padded digits, e.g. "Abteilung 01"; they key the
    // read-back, so they must stay unique.
    const QString name = QStringLiteral("Abteilung %1").arg(d + 1, 2, 10, QLatin1Char('0'));
    qlonglong nr = 0;
    if (DbError e = InsertNr(db, "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES (?, ?)",
                             {QStringLiteral("A%1").arg(d), name},
                             "SELECT Nr FROM tblAbteilung WHERE Name = ?", name, nr);
        !e.ok()) {
      return fail(e);
    }
    out.departmentNrs << nr;
  }
  for (int x = 0; x < plan.extensions; ++x) {
    // The number keys the read-back and later fills each call's InternNr.
    const QString number = QString::number(1000 + x);
    qlonglong nr = 0;
    if (DbError e = InsertNr(
            db, "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (?, ?, ?)",
            {QStringLiteral("N%1").arg(x), QStringLiteral("Nebenstelle %1").arg(number), number},
            "SELECT Nr FROM tblNst WHERE Rufnummer = ?", number, nr);
        !e.ok()) {
      return fail(e);
    }
    out.extensionNrs << nr;
    out.extensionNumbers << number;
    for (int b = 0; b < plan.branches; ++b) {
      // Unshared, extension x goes only to branch x % branches, e.g. extension 7 of 3 branches to
      // branch 1; shared, to every branch.
      if (!plan.sharedExtensions && b != x % plan.branches) continue;
      if (DbError e =
              db.Execute("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)",
                         {out.branchNrs[b], nr});
          !e.ok()) {
        return fail(e);
      }
    }
    // Departments are assigned round robin; the guard keeps x % 0 from happening.
    if (plan.departments > 0) {
      if (DbError e =
              db.Execute("INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (?, ?)",
                         {out.departmentNrs[x % plan.departments], nr});
          !e.ok()) {
        return fail(e);
      }
    }
  }
  for (int p = 0; p < plan.providers; ++p) {
    // e.g. p = 0 gives "01010".
    const QString prefix = QString::number(1010 + p).rightJustified(5, QLatin1Char('0'));
    if (DbError e = db.Execute(
            "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES (?, ?, ?)",
            {QStringLiteral("P%1").arg(p), QStringLiteral("Netzanbieter %1").arg(p + 1), prefix});
        !e.ok()) {
      return fail(e);
    }
    out.providerPrefixes << prefix;
  }

  // The standard fixes mt19937's sequence, so only the draw order decides the rows. pick(n) yields
  // 0..n-1, and n ≤ 0 yields 0 while still consuming a draw.
  std::mt19937 random(plan.seed);
  const auto pick = [&random](int n) { return int(random() % quint32(qMax(1, n))); };
  const QDateTime start(plan.first, QTime(0, 0));
  QString rowsSql;
  for (int r = 0; r < kRowsPerStatement; ++r) {
    rowsSql += (r == 0 ? QString() : QStringLiteral(", ")) +
               QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  }
  const QString head = QStringLiteral(
      "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
      "Dienstmerkmal, SerienNr, PreselectedProvider) VALUES ");
  QVariantList values;
  qint64 inStatement = 0;
  // A short final batch gets a placeholder list matching its value count. The buffer is cleared
  // even when the statement fails.
  const auto flush = [&]() -> DbError {
    if (inStatement == 0) return {};
    QString sql = head + rowsSql;
    if (inStatement < kRowsPerStatement) {
      sql = head;
      for (qint64 r = 0; r < inStatement; ++r) {
        sql += (r == 0 ? QString() : QStringLiteral(", ")) +
               QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      }
    }
    DbError e = db.Execute(sql, values);
    values.clear();
    inStatement = 0;
    return e;
  };
  // Durations run 5..1804 s; units are seconds / 90 plus 0..2, e.g. 200 s with an extra 1 gives 3.
  for (qint64 i = 0; i < plan.calls; ++i) {
    const int extension = pick(plan.extensions);
    const int seconds = 5 + pick(1800);
    const qint64 units = seconds / 90 + pick(3);
    const QDateTime when = start.addSecs(Offset(plan, i));
    // The chained << draws left to right: number, status, serial, provider. Unshared serials
    // follow extension % branches, matching the branch links.
    values << QString::number(i + 1)
           << QStringLiteral("030%1").arg(7000000 + pick(plan.externalNumbers))
           << (plan.extensions > 0 ? out.extensionNumbers[extension] : QStringLiteral("1000"))
           << SqlDateTimeText(when) << seconds << units << pick(4) << QStringLiteral("0")
           << (serials.isEmpty()       ? 0
               : plan.sharedExtensions ? serials[pick(plan.branches)]
                                       : serials[extension % serials.size()])
           << (plan.providers > 0 ? QVariant(out.providerPrefixes[pick(plan.providers)])
                                  : QVariant());
    out.units += units;
    out.seconds += seconds;
    if (++inStatement == kRowsPerStatement) {
      if (DbError e = flush(); !e.ok()) return fail(e);
    }
    // Progress reports the calls committed so far.
    if ((i + 1) % kRowsPerTransaction == 0) {
      if (DbError e = db.CommitTrans(); !e.ok()) return e;
      if (progress) progress(i + 1);
      if (DbError e = db.BeginTrans(); !e.ok()) return e;
    }
  }
  if (DbError e = flush(); !e.ok()) return fail(e);
  if (DbError e = db.CommitTrans(); !e.ok()) return e;
  out.calls = plan.calls;
  // When the count is a multiple of kRowsPerTransaction, the total is reported twice.
  if (progress) progress(plan.calls);
  return {};
}

}  // namespace zolvar
