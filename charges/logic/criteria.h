#pragma once
// The evaluation criteria turned into SQL: each criterion is a fragment of
// SQL text with "?" placeholders and the values bound to them, so that no
// box text ever becomes part of a statement. A fragment is empty or begins
// with " AND (" and closes every parenthesis it opens; readers put the four
// criteria, in the order date, charges, duration, connection types, directly
// behind a key test inside that test's parentheses:
//   "(InternNr = ?" + Criteria() + ")"

#include <QString>
#include <QVariantList>
#include <array>

#include "db/rdozugriff.h"
#include "logic/report_header.h"
#include "logic/shared_routines.h"

namespace zolvar {

struct SqlFragment {
  QString sql;
  QVariantList values;  // one per "?" of `sql`, in order

  bool isEmpty() const { return sql.isEmpty(); }
  void clear() {
    sql.clear();
    values.clear();
  }
  SqlFragment& operator+=(const SqlFragment& other) {
    sql += other.sql;
    values += other.values;
    return *this;
  }
};

// The public selection and criteria strings of the criteria dialog, as the
// deletion and the result window read them.
//
// The selection strings by mode (written by BuildSelection; <keys> are the
// chosen rows' keys as integer literals, in one IN list of any length):
//   "NEBENSTELLE"  SQL_NEBENSTELLEN  " WHERE tblNst.Nr IN (<keys>)", a clause
//                                    behind a query on tblNst.
//   "ABTEILUNG", "PROJEKT", "FILIALE"
//                  SQL_NEBENSTELLEN  " WHERE tblNst.Nr IN (SELECT <link>.NstNr
//                                    FROM <link> WHERE <link>.<group column>
//                                    IN (<keys>))": the extensions linked to
//                                    the chosen groups, behind a query on tblNst.
//                  SQL_ABTEILUNGEN   "SELECT Nr, Kuerzel, Name FROM <group table>
//                                    WHERE <group table>.Nr IN (<keys>) ORDER BY
//                                    COALESCE(Name, ''), Nr": the chosen groups
//                                    in the order of the result tree.
//   "EXTERN"       SQL_NEBENSTELLEN  " WHERE tblInput.Nr IN (<keys>)", a clause
//                                    behind a query on tblInput: the chosen
//                                    call records, each standing for its
//                                    external number.
//   "PROVIDER"     SQL_NEBENSTELLEN  a whole query, column 0 the chosen prefixes
//                                    that occur in tblInput, in their order;
//                                    the prefixes are bound ("IN (?, ?)").
// SQL_ABTEILUNGEN is written in the group modes only.
struct EvaluationSql {
  SqlFragment SQL_NEBENSTELLEN;
  SqlFragment SQL_DATUM;
  SqlFragment SQL_GEBUEHREN;
  SqlFragment SQL_DAUER;
  SqlFragment SQL_VERBINDUNGSART;
  SqlFragment SQL_ABTEILUNGEN;

  // The four criteria joined in the order readers put them.
  SqlFragment Criteria() const {
    SqlFragment all = SQL_DATUM;
    all += SQL_GEBUEHREN;
    all += SQL_DAUER;
    all += SQL_VERBINDUNGSART;
    return all;
  }
};

// The criteria boxes of the dialog.
struct CriteriaBoxes {
  QString txtDatumVon;
  QString txtDatumBis;
  bool chkDatum = false;  // checked: a range; unchecked: the one day of txtDatumVon
  QString txtGebuehrenMin;
  QString txtGebuehrenMax;
  bool chkGebuehren = false;
  QString txtDauerMin;
  QString txtDauerMax;
  bool chkDauer = false;
  std::array<bool, 4> chkVerbindungsart{};  // index = connection type (tblStatus.Nr)
};

// Builds the four criteria from the boxes and copies the criteria texts into
// the header, with what each criterion selects in words. Dates are half-open ranges of whole days
// on DatumZeit, charges are compared as units at `unitPrice`, durations in seconds. An empty
// minimum duration box is filled with "00:00:00" when the maximum does not
// apply (the header keeps the box as typed). Ends at the first failing step
// (a date or duration that reads none, a bad price, a charge too large, a
// database error) with its error; what was written before stays.
[[nodiscard]] ErrorInfo SetKriterien(CriteriaBoxes& boxes, const QString& unitPrice, Rdozugriff& db,
                                     EvaluationSql& sql, ReportHeader& header);

}  // namespace zolvar
