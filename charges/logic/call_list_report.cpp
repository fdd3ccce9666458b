/*
 * Supplies the report layer with per-column layout hints and the closing-line totals for the call
 * list table. ColumnHint gives each column its caption, a widest sample text for sizing, right
 * alignment for numeric columns, and a totals text whose {name} placeholders are filled from
 * Variables.
 */
#include "logic/call_list_report.h"

namespace zolvar {

namespace {

// The widest number of units a call record carries (five digits).
constexpr qint64 kWidestUnits = 99999;

}  // namespace

ReportColumnHint CallListReportTable::ColumnHint(int column) const {
  ReportColumnHint hint;
  // An out-of-range column gets a default hint, with no caption or sample.
  if (column < 0 || column >= ColumnCount()) return hint;
  hint.caption = CallColumns()[size_t(column)].header;
  const auto variable = [](const QString& name) { return QStringLiteral("{%1}").arg(name); };
  switch (column) {
    case kColNebenstelle:
      hint.widest = {QStringLiteral("8888888888")};
      hint.total = QStringLiteral("Gesamt: %1 Verbindungen").arg(variable(kTotalCountVariable));
      break;
    case kColExtNummer:
      hint.widest = {QString(20, QLatin1Char('8'))};
      break;
    case kColDatum:
      hint.widest = {QStringLiteral("88.88.8888")};
      break;
    case kColZeit:
      hint.widest = {QStringLiteral("88:88")};
      break;
    case kColDauer:
      hint.widest = {QStringLiteral("88:88:88")};
      hint.alignRight = true;
      hint.total = variable(kTotalDurationVariable);
      break;
    case kColEinheit:
      hint.widest = {QString::number(kWidestUnits)};
      hint.alignRight = true;
      hint.total = variable(kTotalUnitsVariable);
      break;
    case kColGebuehren:
      // A blank currency leaves the caption unchanged; " EUR " becomes "<caption> (EUR)".
      if (!currency_.trimmed().isEmpty()) {
        hint.caption = QStringLiteral("%1 (%2)").arg(hint.caption, currency_.trimmed());
      }
      // Sized by the charge for 99999 units at the list's price.
      hint.widest = {ChargeText(kWidestUnits, list_.Price())};
      hint.alignRight = true;
      hint.total = variable(kTotalChargesVariable);
      break;
    case kColArt:
      hint.widest = list_.StatusTexts();
      break;
    default:
      break;
  }
  return hint;
}

QList<QPair<QString, QString>> CallListReportTable::Variables() const {
  const RunningTotals totals = TotalsOf(list_);
  // The duration total is empty when no call set a duration.
  return {{kTotalCountVariable, QString::number(list_.size())},
          {kTotalDurationVariable, totals.durationSet ? FormatDuration(totals.seconds) : QString()},
          {kTotalUnitsVariable, QString::number(totals.units)},
          {kTotalChargesVariable, ChargeText(totals.units, list_.Price())}};
}

}  // namespace zolvar
