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
struct EvaluationSql {
  // The chosen rows of the selection list, by mode: a " WHERE ..." clause on
  // tblNst (extensions and the group modes) or tblInput (external numbers),
  // or in the provider mode a whole query whose column 0 is a chosen prefix.
  SqlFragment SQL_NEBENSTELLEN;
  SqlFragment SQL_DATUM;
  SqlFragment SQL_GEBUEHREN;
  SqlFragment SQL_DAUER;
  SqlFragment SQL_VERBINDUNGSART;
  // In the group modes a whole query of the chosen departments, projects or
  // branches: column 0 Nr, 1 Kuerzel, 2 Name, ordered by Nr.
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
