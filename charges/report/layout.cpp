/*
 * Reads, writes and creates report layouts in a line-based text format: a name-and-version line,
 * key=value entries (Papier, Ausrichtung, Raender, Schrift, Kopf, Fuss, Spalte) and a closing Ende
 * line. WriteLayout produces that format and ReadLayout parses it, checking every entry against
 * fixed bounds and naming the file line of the first error. StartingLayout measures text at 1200
 * dpi to size the columns and tries smaller fonts, then the turned page, until they fit.
 * ExpandLine and PrintedLine fill {Name} variables into header and footer lines.
 */
#include "report/layout.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace zolvar {

namespace {

const QString kMagic = QStringLiteral("Zolvar-Layout");
// Writing always uses version 2; reading accepts 1 and 2, and only 2 allows a fifth Spalte field.
constexpr int kVersion = 2;  // 2 added the closing line; 1 still reads
// 256 KiB, checked on the raw bytes before any decoding.
constexpr qint64 kMaxFileBytes = 256 * 1024;
constexpr int kMaxLineChars = 2000;
constexpr int kMaxLines = 200;  // header or footer lines
constexpr int kMaxColumns = 100;

// Right wins over centre when both flags are set; anything else is written as "links".
QString AlignWord(Qt::Alignment a) {
  if (a & Qt::AlignRight) return QStringLiteral("rechts");
  if (a & Qt::AlignHCenter) return QStringLiteral("mitte");
  return QStringLiteral("links");
}

std::optional<Qt::Alignment> AlignFrom(const QString& word) {
  if (word == QLatin1String("links")) return Qt::AlignLeft;
  if (word == QLatin1String("rechts")) return Qt::AlignRight;
  if (word == QLatin1String("mitte")) return Qt::AlignHCenter;
  return std::nullopt;
}

// Six significant digits: 12.25 gives "12.25", while 0.1234567 gives "0.123457".
QString Number(double v) {
  return QString::number(v, 'g', 6);
}

std::optional<double> ReadNumber(const QString& text, double low, double high) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  // The range test is written negated so that a NaN, for which both comparisons are false, is
  // refused too.
  if (!ok || !(v >= low && v <= high)) return std::nullopt;
  return v;
}

}  // namespace

const QStringList& LayoutPageSizes() {
  static const QStringList sizes{"A4", "A3", "A5", "Letter", "Legal"};
  return sizes;
}

bool HasClosingLine(const ReportLayout& layout) {
  // A closing line exists as soon as any column has a non-empty total.
  return std::any_of(layout.columns.begin(), layout.columns.end(),
                     [](const LayoutColumn& c) { return !c.total.isEmpty(); });
}

namespace {

// Widths in millimetres as printed: measured at the printer's resolution.
class TextWidths {
 public:
  // A 1×1 image serves only as a device carrying the resolution: round(1200 / 0.0254) = 47244 dots
  // per metre.
  TextWidths() : device_(1, 1, QImage::Format_Mono) {
    const int dotsPerMetre = int(std::lround(kDpi / 0.0254));
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
  }
  double Mm(const QString& family, double points, bool bold, const QString& text) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // The advance is in 1200-dpi pixels, so 1200 pixels give 25.4 mm.
    return QFontMetricsF(font, &device_).horizontalAdvance(text) * 25.4 / kDpi;
  }

 private:
  static constexpr double kDpi = 1200;
  QImage device_;
};

// Room beside a cell's text: the painter keeps 1 mm on either side.
constexpr double kCellPaddingMm = 3;

}  // namespace

ReportLayout StartingLayout(const std::vector<StartingColumn>& columns, const QStringList& header) {
  ReportLayout layout;
  // 12 mm side margins replace the default 15 mm.
  layout.marginLeft = layout.marginRight = 12;
  layout.header = header;
  layout.footer << QStringLiteral("Seite {%1} von {%2}").arg(kPageVariable, kPagesVariable);
  TextWidths widths;
  // From the largest font on portrait paper down; then the same turned.
  for (const bool landscape : {false, true}) {
    // Up to ten tries: five sizes in portrait, then the same five turned.
    for (const double points : {9.0, 8.5, 8.0, 7.5, 7.0}) {
      layout.landscape = landscape;
      layout.fontSize = points;
      layout.headerFontSize = points + 1;
      layout.columns.clear();
      double sum = 0;
      for (const StartingColumn& c : columns) {
        // The hint's caption is the title when set, else the field name; titles are measured bold
        // and sample texts regular.
        const QString title = c.hint.caption.isEmpty() ? c.field : c.hint.caption;
        double width = widths.Mm(layout.fontFamily, points, true, title);
        for (const QString& text : c.hint.widest) {
          width = std::max(width, widths.Mm(layout.fontFamily, points, false, text));
        }
        // E.g. a 20.3 mm text plus 3 mm is 23.3; doubled 46.6, ceiling 47, halved 23.5 mm.
        width = std::ceil((width + kCellPaddingMm) * 2) / 2;  // to half millimetres
        sum += width;
        layout.columns.push_back({c.field, title, width,
                                  c.hint.alignRight ? Qt::AlignRight : Qt::AlignLeft,
                                  c.hint.total});
      }
      // A4 widths are used whatever the page size: 190 mm of columns misses 210 − 24 = 186 in
      // portrait but fits 273 turned.
      const double paper = landscape ? 297 : 210;
      if (sum <= paper - layout.marginLeft - layout.marginRight) return layout;
    }
  }
  // The last try leaves the page turned at 7 points.
  return layout;  // wider than any A4 page: the smallest font, turned
}

QString WriteLayout(const ReportLayout& l) {
  QString out;
  out += QStringLiteral("%1 %2\n").arg(kMagic).arg(kVersion);
  out += QStringLiteral("Papier=%1\n").arg(l.pageSize);
  out += QStringLiteral("Ausrichtung=%1\n").arg(l.landscape ? "quer" : "hoch");
  out += QStringLiteral("Raender=%1;%2;%3;%4\n")
             .arg(Number(l.marginLeft), Number(l.marginTop), Number(l.marginRight),
                  Number(l.marginBottom));
  out += QStringLiteral("Schrift=%1;%2;%3\n")
             .arg(l.fontFamily, Number(l.fontSize), Number(l.headerFontSize));
  for (const QString& h : l.header) out += QStringLiteral("Kopf=%1\n").arg(h);
  for (const QString& f : l.footer) out += QStringLiteral("Fuss=%1\n").arg(f);
  for (const LayoutColumn& c : l.columns) {
    out += QStringLiteral("Spalte=%1\t%2\t%3\t%4")
               .arg(c.field, c.title, Number(c.widthMm), AlignWord(c.align));
    // A column without a total keeps four fields, which version 1 readers also accept.
    if (!c.total.isEmpty()) out += QLatin1Char('\t') + c.total;
    out += QLatin1Char('\n');
  }
  out += QStringLiteral("Ende\n");
  return out;
}

std::optional<ReportLayout> ReadLayout(const QByteArray& bytes, QString& error) {
  auto fail = [&](int line, const QString& why) {
    error = line > 0 ? QStringLiteral("Zeile %1: %2").arg(line).arg(why) : why;
    return std::nullopt;
  };
  if (bytes.size() > kMaxFileBytes) return fail(0, "Die Datei ist zu groß für ein Formular.");
  const QString text = QString::fromUtf8(bytes);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const QString first = lines.isEmpty() ? QString() : lines[0].trimmed();
  int version = 0;
  // The first line must equal "Zolvar-Layout 1" or "Zolvar-Layout 2" after trimming.
  for (int v = 1; v <= kVersion; ++v) {
    if (first == QStringLiteral("%1 %2").arg(kMagic).arg(v)) version = v;
  }
  if (version == 0) return fail(1, "Die Datei ist kein Zolvar-Formular dieser Version.");
  // Entries the file leaves out keep ReportLayout's defaults.
  ReportLayout l;
  l.header.clear();
  l.footer.clear();
  bool ended = false;
  for (int i = 1; i < lines.size(); ++i) {
    QString line = lines[i];
    // CRLF files read like LF files.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // lines[1] is the file's second line, hence the 1-based n.
    const int n = i + 1;
    // After Ende only blank lines may follow.
    if (ended) {
      if (!line.trimmed().isEmpty()) return fail(n, "Text nach dem Ende des Formulars.");
      continue;
    }
    // The length is checked before blank lines are skipped, so even a long line of spaces fails.
    if (line.size() > kMaxLineChars) return fail(n, "Die Zeile ist zu lang.");
    if (line.isEmpty()) continue;
    if (line == QLatin1String("Ende")) {
      ended = true;
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line without '=' or with an empty key is refused.
    if (eq <= 0) return fail(n, "Unbekannter Eintrag.");
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    // Papier, Ausrichtung, Raender and Schrift may repeat, each later one overwriting; Kopf, Fuss
    // and Spalte append.
    if (key == QLatin1String("Papier")) {
      if (!LayoutPageSizes().contains(value)) return fail(n, "Unbekanntes Papierformat.");
      l.pageSize = value;
    } else if (key == QLatin1String("Ausrichtung")) {
      if (value != QLatin1String("hoch") && value != QLatin1String("quer")) {
        return fail(n, "Unbekannte Ausrichtung.");
      }
      l.landscape = value == QLatin1String("quer");
    } else if (key == QLatin1String("Raender")) {
      const QStringList parts = value.split(QLatin1Char(';'));
      if (parts.size() != 4) return fail(n, "Vier Ränder erwartet.");
      double* m[] = {&l.marginLeft, &l.marginTop, &l.marginRight, &l.marginBottom};
      for (int k = 0; k < 4; ++k) {
        // One bad margin fails the whole line, and the partly filled layout is discarded.
        const auto v = ReadNumber(parts[k], 0, 100);
        if (!v) return fail(n, "Ein Rand liegt nicht zwischen 0 und 100 mm.");
        *m[k] = *v;
      }
    } else if (key == QLatin1String("Schrift")) {
      const QStringList parts = value.split(QLatin1Char(';'));
      // The font name must be non-empty and at most 100 characters.
      if (parts.size() != 3 || parts[0].trimmed().isEmpty() || parts[0].size() > 100) {
        return fail(n, "Schrift: Name und zwei Größen erwartet.");
      }
      const auto size = ReadNumber(parts[1], 4, 72);
      const auto headerSize = ReadNumber(parts[2], 4, 72);
      if (!size || !headerSize) return fail(n, "Eine Schriftgröße liegt nicht zwischen 4 und 72.");
      l.fontFamily = parts[0];
      l.fontSize = *size;
      l.headerFontSize = *headerSize;
    } else if (key == QLatin1String("Kopf") || key == QLatin1String("Fuss")) {
      QStringList& target = key == QLatin1String("Kopf") ? l.header : l.footer;
      if (target.size() >= kMaxLines) return fail(n, "Zu viele Zeilen.");
      target << value;
    } else if (key == QLatin1String("Spalte")) {
      const QStringList parts = value.split(QLatin1Char('\t'));
      if (parts.size() != 4 && !(version >= 2 && parts.size() == 5)) {
        return fail(n, "Spalte: Feld, Titel, Breite und Ausrichtung erwartet.");
      }
      if (l.columns.size() >= size_t(kMaxColumns)) return fail(n, "Zu viele Spalten.");
      const auto width = ReadNumber(parts[2], 1, 1000);
      if (!width) return fail(n, "Die Spaltenbreite liegt nicht zwischen 1 und 1000 mm.");
      const auto align = AlignFrom(parts[3]);
      if (!align) return fail(n, "Unbekannte Ausrichtung der Spalte.");
      // value(4) is empty for a four-field line, meaning no total.
      l.columns.push_back({parts[0], parts[1], *width, *align, parts.value(4)});
    } else {
      return fail(n, QStringLiteral("Unbekannter Eintrag \"%1\".").arg(key.left(40)));
    }
  }
  // A file cut before Ende is refused even if every line read so far was valid.
  if (!ended) return fail(0, "Die Datei ist unvollständig (das Ende fehlt).");
  return l;
}

bool SaveLayoutFile(const QString& path, const ReportLayout& layout, QString& error) {
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(WriteLayout(layout).toUtf8()) < 0 ||
      !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

std::optional<ReportLayout> LoadLayoutFile(const QString& path, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  // The size is checked before reading; reading one byte past the limit lets ReadLayout refuse a
  // file that grew in between.
  if (file.size() > kMaxFileBytes) {
    error = QStringLiteral("Die Datei ist zu groß für ein Formular.");
    return std::nullopt;
  }
  return ReadLayout(file.read(kMaxFileBytes + 1), error);
}

// An unclosed '{' ends substitution and the rest is copied as written: "A {x} B {y" with x = "1"
// gives "A 1 B {y".
QString ExpandLine(const QString& line, const VariableLookup& value, bool* anyText) {
  if (anyText) *anyText = false;
  QString out;
  qsizetype i = 0;
  while (i < line.size()) {
    const qsizetype open = line.indexOf(QLatin1Char('{'), i);
    if (open < 0) break;
    const qsizetype close = line.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) break;
    out += line.mid(i, open - i);
    const QString name = line.mid(open + 1, close - open - 1);
    if (auto v = value(name)) {
      out += *v;
      // Only a value with more than blanks counts, so the single trailing blank DefineVariables
      // adds still counts as empty.
      if (anyText && !v->trimmed().isEmpty()) *anyText = true;
    } else {
      out += line.mid(open, close - open + 1);
    }
    i = close + 1;
  }
  out += line.mid(i);
  return out;
}

std::optional<QString> PrintedLine(const QString& line, const VariableLookup& value) {
  // Lines without '?' always print; for the others the '?' is dropped first, and "?Kommentar:
  // {ReportKommentar}" with an empty comment prints nothing.
  if (!line.startsWith(QLatin1Char('?'))) return ExpandLine(line, value);
  bool anyText = false;
  QString text = ExpandLine(line.mid(1), value, &anyText);
  if (!anyText) return std::nullopt;
  return text;
}

}  // namespace zolvar
