#pragma once
// Report layouts: a small versioned text format of our own. A layout sets the
// page, margins and fonts, header and footer lines (with variables written as
// {Name} and the page number as {Seite}) and the table's columns, each bound
// to a field. Layout files come from outside: reading refuses anything broken,
// cut or oversized with a message and never trusts a size it reads.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zolvar {

struct LayoutColumn {
  QString field;
  QString title;
  double widthMm = 25;
  Qt::Alignment align = Qt::AlignLeft;

  bool operator==(const LayoutColumn& o) const {
    return field == o.field && title == o.title && widthMm == o.widthMm && align == o.align;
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

// A new layout: every field a column, the header variables above the table,
// the page number below it.
ReportLayout DefaultLayout(const QStringList& fields, const QStringList& headerVariables);

QString WriteLayout(const ReportLayout& layout);
// The layout, or nothing with `error` set ("Zeile 3: ...").
std::optional<ReportLayout> ReadLayout(const QByteArray& text, QString& error);

bool SaveLayoutFile(const QString& path, const ReportLayout& layout, QString& error);
std::optional<ReportLayout> LoadLayoutFile(const QString& path, QString& error);

// A line with its {Name} variables replaced; unknown names stay as written.
QString ExpandLine(const QString& line,
                   const std::function<std::optional<QString>(const QString&)>& value);

}  // namespace zolvar
