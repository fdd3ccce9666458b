/*
 * Parses and formats the text forms of stored values. The integer and boolean parsers share one
 * whole-number pattern. The integer parser checks that pattern, reads the trimmed text as a 64-bit
 * value and range-checks it against the target type. The float parser tries the caller's locale
 * without grouping, then a plain-digit fallback.
 */
#include <QRegularExpression>
#include <limits>

#include "platform/settings/settings_store.h"

namespace kito::store_text {

namespace {

// An optional sign and decimal digits, blanks around allowed.
const QRegularExpression& WholeNumber() {
  static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)(\\d+)\\s*$"));
  return pattern;
}

template <typename T>
std::optional<T> ToInt(const QString& text, QString* error, const char* type) {
  const auto match = WholeNumber().match(text);
  bool ok = false;
  qlonglong value = 0;
  // A text too large for qlonglong leaves ok false. "70000" parses, but it is over qint16's 32767,
  // so ToInt16 gives nothing and sets the error.
  if (match.hasMatch()) value = text.trimmed().toLongLong(&ok, 10);
  if (ok && value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
    return static_cast<T>(value);
  if (error) {
    *error = QStringLiteral("\"%1\" is no %2 whole number (%3 to %4)")
                 .arg(text, QLatin1String(type))
                 .arg(std::numeric_limits<T>::min())
                 .arg(std::numeric_limits<T>::max());
  }
  return std::nullopt;
}

}  // namespace

std::optional<qint16> ToInt16(const QString& text, QString* error) {
  return ToInt<qint16>(text, error, "16-bit");
}

std::optional<qint32> ToInt32(const QString& text, QString* error) {
  return ToInt<qint32>(text, error, "32-bit");
}

QString FromInt(qint64 value) {
  return QString::number(value);
}

std::optional<bool> ToBool(const QString& text, QString* error) {
  const QString trimmed = text.trimmed();
  if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  const auto match = WholeNumber().match(text);
  if (match.hasMatch()) {
    // Any length: only whether it is zero counts.
    const QString digits = match.captured(2);
    // "000" has three zeros in three digits, so it reads as false. "-1" has a non-zero digit, so
    // it reads as true. The sign is not looked at.
    return digits.count(u'0') != digits.size();
  }
  if (error) *error = QStringLiteral("\"%1\" is neither True, False nor a whole number").arg(text);
  return std::nullopt;
}

QString FromBool(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<float> ToSingle(const QString& text, const QLocale& locale, QString* error) {
  const QString trimmed = text.trimmed();
  // Values are written without grouping; refusing it here keeps "1.5" from
  // reading as 15 under a locale that groups with ".".
  QLocale strict = locale;
  strict.setNumberOptions(strict.numberOptions() | QLocale::RejectGroupSeparator);
  bool ok = false;
  float value = strict.toFloat(trimmed, &ok);
  if (ok) return value;

  // The fallback takes a sign, digits and at most one "." or "," separator, such as "1,5" or ".5".
  // Once "," is replaced by ".", the C locale reads it, so "1,5" becomes 1.5 under any locale.
  static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
  if (plain.match(trimmed).hasMatch()) {
    QString c = trimmed;
    c.replace(u',', u'.');
    value = QLocale::c().toFloat(c, &ok);
    if (ok) return value;
  }
  if (error) *error = QStringLiteral("\"%1\" is no number").arg(text);
  return std::nullopt;
}

QString FromSingle(float value, const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
  // 'g' with precision 7 gives seven significant digits. Group separators are left out so that
  // ToSingle's strict read, which refuses grouping, takes the text back.
  return plain.toString(value, 'g', 7);
}

}  // namespace kito::store_text
