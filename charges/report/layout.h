#pragma once
// Report layouts: a small versioned text format of our own. A layout sets the
// page, margins and fonts, header and footer lines (with variables written as
// {Name}, the page number as {Seite} and the page count as {Seiten}; a line
// that begins with "?" is left out while its variables are all empty) and the
// table's columns, each bound to a field and with an optional cell in the
// closing line after the last row (the totals). Layout files come from
// outside: reading refuses anything broken, cut or oversized with a message
// and never trusts a size it reads. Files of the first version, which had no
// closing line, read as they were.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "logic/report_header.h"

namespace zolvar {

struct LayoutColumn {
  QString field;
  QString title;
  double widthMm = 25;
  Qt::Alignment align = Qt::AlignLeft;
  QString total;  // its cell in the closing line, with {Name} variables; empty for none

  bool operator==(const LayoutColumn& o) const {
    return field == o.field && title == o.title && widthMm == o.widthMm && align == o.align &&
           total == o.total;
  }
};

struct ReportLayout {
  QString pageSize = QStringLiteral("A4");  // A4, A3, A5, Letter, Legal
  bool landscape = false;
  double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;  // mm
  QString fontFamily = QStringLiteral("DejaVu Sans");
  double fontSize = 9;         // table and footer
  double headerFontSize = 10;  // header lines
  QStringList header;
  QStringList footer;
  std::vector<LayoutColumn> columns;

  bool operator==(const ReportLayout&) const = default;
};

// The page sizes a layout may name.
const QStringList& LayoutPageSizes();

inline const QString kPageVariable = QStringLiteral("Seite");
inline const QString kPagesVariable = QStringLiteral("Seiten");

// Whether the layout prints a closing line after the last row.
bool HasClosingLine(const ReportLayout& layout);

struct StartingColumn {
  QString field;
  ReportColumnHint hint;
};
// A new layout: every field a column as wide as its widest text, the given
// header lines above the table, "Seite x von y" below it and the columns'
// totals after the last row. The font is made smaller, and the page turned,
// only when the columns would not fit otherwise.
ReportLayout StartingLayout(const std::vector<StartingColumn>& columns, const QStringList& header);

QString WriteLayout(const ReportLayout& layout);
// The layout, or nothing with `error` set ("Zeile 3: ...").
std::optional<ReportLayout> ReadLayout(const QByteArray& text, QString& error);

bool SaveLayoutFile(const QString& path, const ReportLayout& layout, QString& error);
std::optional<ReportLayout> LoadLayoutFile(const QString& path, QString& error);

using VariableLookup = std::function<std::optional<QString>(const QString&)>;
// A line with its {Name} variables replaced; unknown names stay as written.
// `anyText`, when given, tells whether a variable gave more than blanks.
QString ExpandLine(const QString& line, const VariableLookup& value, bool* anyText = nullptr);
// A header or footer line as printed, or nothing for a "?" line whose
// variables are all empty.
std::optional<QString> PrintedLine(const QString& line, const VariableLookup& value);

}  // namespace zolvar
