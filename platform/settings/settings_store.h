#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace kito {

// The per-user settings of one program: an INI file
// "$XDG_CONFIG_HOME/Kito/<application>.ini" (QSettings, user scope), one group
// per section, every value kept as text.
//
// The file holds passwords the tester must receive, so its folder is kept
// 0700 and the file 0600 after every write.
//
// QSettings reads XDG_CONFIG_HOME once per process and may answer later reads
// from its cache: a program sees its own writes at once, another process sees
// them when it starts.
class SettingsStore {
 public:
  // `application` is the program title ("Mirant", "Zolvar").
  explicit SettingsStore(const QString& application);

  const QString& Application() const { return application_; }
  // The INI file the store reads and writes.
  QString FilePath() const;

  // The stored text, empty when the key is missing. A hand-edited value with
  // unquoted commas (which QSettings reads as a list) is joined with ",".
  QString Get(const QString& section, const QString& key) const;

  // Writes the text through to the file at once. False, with LastError(),
  // when the file could not be written.
  bool Save(const QString& section, const QString& key, const QString& text);

  // Why the last Save failed; empty after a Save that succeeded.
  const QString& LastError() const { return last_error_; }

 private:
  QString application_;
  QString last_error_;
};

// The text forms of values in the store. Each parser gives nothing for text
// that is not of its form and then, when `error` is given, says why. Callers
// treat an empty text as "keep the default" before they parse.
namespace store_text {

// Decimal text with an optional sign and blanks around it; the value must fit
// the type.
std::optional<qint16> ToInt16(const QString& text, QString* error = nullptr);
std::optional<qint32> ToInt32(const QString& text, QString* error = nullptr);
QString FromInt(qint64 value);

// "True"/"False" in any letter case, or a decimal whole number (0 false,
// anything else true, as -1 is written by the programs' boolean fields).
std::optional<bool> ToBool(const QString& text, QString* error = nullptr);
// "True" or "False".
QString FromBool(bool value);

// A single-precision number. Read in `locale` first; when that fails, a plain
// number with "." or "," as the decimal separator and no grouping is taken,
// so that a value written under another locale still loads.
std::optional<float> ToSingle(const QString& text, const QLocale& locale = QLocale(),
                              QString* error = nullptr);
// Written in `locale`, without grouping, to seven significant digits.
QString FromSingle(float value, const QLocale& locale = QLocale());

}  // namespace store_text

}  // namespace kito
