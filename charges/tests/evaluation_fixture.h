#pragma once
// A database with call records and master data for the evaluation tests.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <optional>

#include "db/rdozugriff.h"
#include "test_backends.h"

namespace zolvar::test {

class EvaluationDatabase {
 public:
  explicit EvaluationDatabase(Backend backend) : fresh_(backend) {
    const DbError e = db.OpenDatabase(fresh_.dsn, fresh_.connect);
    EXPECT_TRUE(e.ok()) << e.description.toStdString();
  }

  void Exec(const QString& sql, const QVariantList& values = {}) {
    const DbError e = db.Execute(sql, values);
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
  }

  // Every row of a query, its columns joined by "|" ("<null>" for Null).
  QStringList Rows(const QString& sql, const QVariantList& values = {}) {
    ResultSet rs;
    const DbError e = db.OpenQuery(sql, values, rs);
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) {
        const QVariant v = rs.Value(i);
        cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      }
      rows << cols.join(QLatin1Char('|'));
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    rs.Close();
    return rows;
  }

  struct Call {
    QString tag;  // stored as DatensatzNr, to name the record in expectations
    QString intern = QStringLiteral("21");
    QDateTime when = QDateTime(QDate(1999, 3, 5), QTime(12, 0));
    int seconds = 60;
    qint64 units = 1;
    int status = 3;
    QString externNr = QStringLiteral("0301234");
    QVariant provider;  // Null until tagged
    // The tester that delivered it (a branch's Seriennummer); unset, a
    // number of its own that no branch has.
    std::optional<int> serial;
  };
  void InsertCall(const Call& c) {
    static int unique = 1000000;
    Exec(QStringLiteral("INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, "
                        "Einheit, Status, Dienstmerkmal, SerienNr, PreselectedProvider) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {c.tag, c.externNr, c.intern, c.when, c.seconds, c.units, c.status, QStringLiteral("0"),
          c.serial.value_or(++unique), c.provider});
  }

  // An extension linked to a branch; returns its Nr.
  qlonglong AddExtension(const QString& name, const QString& number, qlonglong branch) {
    Exec("INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (?, ?, ?)", {"K", name, number});
    const qlonglong nr =
        Rows("SELECT Nr FROM tblNst WHERE Rufnummer = ?", {number}).value(0).toLongLong();
    if (branch > 0) {
      Exec("INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (?, ?)", {branch, nr});
    }
    return nr;
  }
  qlonglong AddBranch(const QString& name, int serial) {
    Exec("INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES (?, ?, ?)",
         {"F", name, serial});
    return Rows("SELECT Nr FROM tblFiliale WHERE Seriennummer = ?", {serial}).value(0).toLongLong();
  }

  const FreshDatabase& fresh() const { return fresh_; }

 private:
  FreshDatabase fresh_;  // outlives the connection

 public:
  Rdozugriff db;
};

}  // namespace zolvar::test
