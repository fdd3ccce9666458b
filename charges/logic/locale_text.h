#pragma once
// Numbers, money, dates and durations as the program's German dialogs show
// and read them: money "##,##0.00" ("0,00", "1.234,50"), dates "dd.MM.yyyy"
// (typed "d.M.yy" too), durations "hh:mm:ss". Money is computed exactly from
// the decimal texts, never through floating point.

#include <QDate>
#include <QString>
#include <optional>

#include "logic/shared_routines.h"

namespace zolvar {

// Makes the C library read the local time zone once per run: with TZ unset
// it reads /etc/localtime again (a file status call at least) for every
// local date-time made, one or two per listed call or stored record. TZ set
// to that same file is read once and kept. A TZ the user set stays as it is.
// Call it first thing in main, before any thread runs.
void CacheLocalTimeZone();

// Classic error numbers of arithmetic on box texts.
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrDivisionByZero = 11;

// A decimal number read from its text: mantissa / 10^scale.
struct Decimal {
  qint64 mantissa = 0;
  int scale = 0;
};

enum class DecimalRead { kOk, kNoNumber, kTooLarge };

// Reads "1.234,50", "0,12", "12", ",5", "-3": an optional sign, digits with
// "." between groups of the whole part, at most one ",". At most 18 digits.
DecimalRead ParseDecimal(const QString& text, Decimal& out);

// The text reformatted as money, "##,##0.00" (rounded half up); nullopt when
// it reads no number. Works on the digits, so any length is formatted.
std::optional<QString> FormatMoneyText(const QString& text);

// The charge of `units` at `price` per unit, exact, rounded half up to
// hundredths, as money ("3,00" for 25 at 0,12; "0,38" for 3 at 0,125).
QString ChargeText(qint64 units, const Decimal& price);

// The charge units of an amount: the smallest whole number not below
// amount / price. An empty amount counts 0. Errors: a price or amount that
// reads no number (13), a price of 0 (11), a number too large (6).
ErrorInfo ChargeUnits(const QString& amountText, const QString& priceText, qint64& units);

// A date box's text: day.month.year with one or two digits for day and month
// and a two- or four-digit year (70..99 are 19yy, 00..69 are 20yy).
std::optional<QDate> ParseGermanDate(const QString& text);
QString FormatGermanDate(const QDate& date);

// A duration box's text, "h:m:s" or "h:m", in seconds; minutes and seconds
// below 60.
std::optional<qint64> ParseDuration(const QString& text);
// Seconds as "hh:mm:ss"; hours go on past 24 ("27:03:10").
QString FormatDuration(qint64 seconds);

}  // namespace zolvar
