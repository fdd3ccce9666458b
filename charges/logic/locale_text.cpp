/*
 * Reads, formats and computes with the German decimal, money, date and duration texts of the
 * dialogs. Decimal text is first split by ReadDigits into sign, whole digits and fraction digits.
 * ParseDecimal then turns those digits into a Decimal, and FormatMoneyText rounds and groups them
 * as money. ChargeText and ChargeUnits multiply or divide Decimal mantissas in a 128-bit integer,
 * so money never passes through floating point. Dates and durations are read and written
 * separately with Qt's QDate, a regular expression and digit checks.
 */
#include "logic/locale_text.h"

#include <QRegularExpression>
#include <limits>

namespace zolvar {

namespace {

// __extension__ keeps pedantic builds from warning about the compiler's 128-bit integer type.
__extension__ typedef __int128 Int128;

const QString kSource = QStringLiteral("Zolvar");

// The digits of a decimal text, before and after the comma.
struct Digits {
  bool negative = false;
  QString whole;
  QString fraction;
};

bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A "." before the comma is skipped, so "1.2.3" reads as 123. A second comma, or a "." after the
// comma, makes the text no number. A lone sign has no digits and also gives nullopt.
std::optional<Digits> ReadDigits(const QString& text) {
  const QString t = text.trimmed();
  Digits d;
  qsizetype i = 0;
  if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
    d.negative = t[i] == QLatin1Char('-');
    ++i;
  }
  bool comma = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (IsAsciiDigit(c)) {
      (comma ? d.fraction : d.whole) += c;
    } else if (c == QLatin1Char('.') && !comma) {
      // a thousands separator of the whole part
    } else if (c == QLatin1Char(',') && !comma) {
      comma = true;
    } else {
      return std::nullopt;
    }
  }
  if (d.whole.isEmpty() && d.fraction.isEmpty()) return std::nullopt;
  return d;
}

QString WithoutLeadingZeros(const QString& digits) {
  qsizetype i = 0;
  while (i < digits.size() && digits[i] == QLatin1Char('0')) ++i;
  return digits.mid(i);
}

// Adds one to a string of decimal digits.
QString Increment(QString digits) {
  // Works from the last digit, turning 9s into 0s until a digit can be raised. "0999" becomes
  // "1000", and "999" runs off the front and becomes "1000" through the prepended 1.
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] == QLatin1Char('9')) {
      digits[i] = QLatin1Char('0');
    } else {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
  }
  return QLatin1Char('1') + digits;
}

// "##,##0.00": whole part grouped by "." in threes, two decimals after ",",
// rounded half away from zero.
QString FormatMoneyDigits(const Digits& d) {
  // The three zeros appended let the first two fraction digits be the cents and the third decide
  // the rounding. For 0,125 that gives number "012" and fraction[2] '5', which becomes "013" and
  // then "0,13".
  const QString fraction = d.fraction + QStringLiteral("000");
  QString number = d.whole + fraction.left(2);
  if (fraction[2] >= QLatin1Char('5')) number = Increment(number);
  while (number.size() < 3) number.prepend(QLatin1Char('0'));
  QString whole = WithoutLeadingZeros(number.left(number.size() - 2));
  const QString cents = number.right(2);
  // A value that rounds to 0,00, such as "-0,001", loses its minus sign.
  const bool zero = whole.isEmpty() && cents == QStringLiteral("00");
  if (whole.isEmpty()) whole = QStringLiteral("0");
  // Dots go in from the right every three digits: "1234567" becomes "1.234.567".
  for (qsizetype pos = whole.size() - 3; pos > 0; pos -= 3) whole.insert(pos, QLatin1Char('.'));
  return (d.negative && !zero ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + cents;
}

Int128 Pow10(int n) {
  Int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

QString Int128Digits(Int128 v) {
  if (v == 0) return QStringLiteral("0");
  QString s;
  while (v > 0) {
    s.prepend(QChar(char16_t(u'0' + int(v % 10))));
    v /= 10;
  }
  return s;
}

// The switch returns for the first two cases; kTooLarge breaks out to the overflow error after it.
ErrorInfo ReadNumber(const QString& text, const QString& what, Decimal& out) {
  switch (ParseDecimal(text, out)) {
    case DecimalRead::kOk:
      return {};
    case DecimalRead::kNoNumber:
      return {kErrTypeMismatch, kSource,
              QStringLiteral("Typen unverträglich: %1 \"%2\"").arg(what, text)};
    case DecimalRead::kTooLarge:
      break;
  }
  return {kErrOverflow, kSource, QStringLiteral("Überlauf: %1 \"%2\"").arg(what, text)};
}

}  // namespace

void CacheLocalTimeZone() {
  if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
}

DecimalRead ParseDecimal(const QString& text, Decimal& out) {
  const std::optional<Digits> d = ReadDigits(text);
  if (!d) return DecimalRead::kNoNumber;
  QString fraction = d->fraction;
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // Trailing fraction zeros are dropped first, so "3,00" becomes mantissa 3, scale 0, and
  // "1.234,50" becomes 12345, scale 1.
  const QString digits = WithoutLeadingZeros(d->whole + fraction);
  // Eighteen significant digits always fit a qint64 mantissa, and a scale of at most 18 keeps
  // Pow10 within the 128-bit range.
  if (digits.size() > 18 || fraction.size() > 18) return DecimalRead::kTooLarge;
  qint64 mantissa = digits.isEmpty() ? 0 : digits.toLongLong();
  out = {d->negative ? -mantissa : mantissa, int(fraction.size())};
  return DecimalRead::kOk;
}

std::optional<QString> FormatMoneyText(const QString& text) {
  const std::optional<Digits> d = ReadDigits(text);
  if (!d) return std::nullopt;
  return FormatMoneyDigits(*d);
}

QString ChargeText(qint64 units, const Decimal& price) {
  // For 3 units at 0,125 (mantissa 125, scale 3), value is 375. It is padded to "0375", split into
  // whole "0" and fraction "375", and formatted as "0,38".
  const Int128 value = Int128(units) * Int128(price.mantissa);
  Digits d;
  d.negative = value < 0;
  QString digits = Int128Digits(value < 0 ? -value : value);
  while (digits.size() <= price.scale) digits.prepend(QLatin1Char('0'));
  d.whole = digits.left(digits.size() - price.scale);
  d.fraction = digits.right(price.scale);
  return FormatMoneyDigits(d);
}

ErrorInfo ChargeUnits(const QString& amountText, const QString& priceText, qint64& units) {
  Decimal price;
  if (ErrorInfo e = ReadNumber(priceText, QStringLiteral("Preis pro Einheit"), price); !e.ok()) {
    return e;
  }
  Decimal amount;
  // A blank amount keeps the zero Decimal, so it gives 0 units.
  if (!amountText.trimmed().isEmpty()) {
    if (ErrorInfo e = ReadNumber(amountText, QStringLiteral("Gebühren"), amount); !e.ok()) {
      return e;
    }
  }
  if (price.mantissa == 0) {
    return {kErrDivisionByZero, kSource,
            QStringLiteral("Division durch Null: Preis pro Einheit \"%1\"").arg(priceText)};
  }
  // amount / price with both brought to one scale; at most 36 digits each.
  const Int128 n = Int128(amount.mantissa) * Pow10(price.scale);
  const Int128 d = Int128(price.mantissa) * Pow10(amount.scale);
  Int128 q = n / d;
  const Int128 r = n % d;
  // Division truncates toward zero. When the remainder has the divisor's sign, the true quotient
  // lies above q, so q is raised. For amount 1 and price 0,3: 10 / 3 gives q 3, r 1, so 4 units.
  // For -10 / 3, r is -1, and -3 is already the ceiling.
  if (r != 0 && ((r > 0) == (d > 0))) ++q;  // round up to the next whole unit
  if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min()) {
    return {kErrOverflow, kSource, QStringLiteral("Überlauf: Gebühren \"%1\"").arg(amountText)};
  }
  units = qint64(q);
  return {};
}

std::optional<QDate> ParseGermanDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{2}|\d{4})$)"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  int year = m.captured(3).toInt();
  // "5.3.24" gives 2024 and "5.3.85" gives 1985. Four-digit years are taken as written.
  if (m.captured(3).size() == 2) year += year >= 70 ? 1900 : 2000;
  // QDate rejects impossible days such as 31.2., which then yields nullopt.
  const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString FormatGermanDate(const QDate& date) {
  return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<qint64> ParseDuration(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char(':'));
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  qint64 values[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& p = parts[i];
    // Hours may have up to six digits; minutes and seconds up to two, each at most 59. "1:5" gives
    // 1*3600 + 5*60 = 3900.
    if (p.isEmpty() || p.size() > (i == 0 ? 6 : 2)) return std::nullopt;
    for (QChar c : p) {
      if (!IsAsciiDigit(c)) return std::nullopt;
    }
    values[i] = p.toLongLong();
    if (i > 0 && values[i] > 59) return std::nullopt;
  }
  return values[0] * 3600 + values[1] * 60 + values[2];
}

QString FormatDuration(qint64 seconds) {
  const bool negative = seconds < 0;
  // Negating through quint64 also handles the smallest qint64. Hours are padded to two digits but
  // not cut, so 97390 gives "27:03:10".
  const quint64 s = negative ? quint64(0) - quint64(seconds) : quint64(seconds);
  return QStringLiteral("%1%2:%3:%4")
      .arg(negative ? QStringLiteral("-") : QString())
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zolvar
