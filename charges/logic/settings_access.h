#pragma once
// What the program's logic needs of the settings store: text by section and
// key, written through at once. The program hands in its store; tests too.

#include <QString>

namespace zolvar {

inline const QString kApplicationTitle = QStringLiteral("Zolvar");

class SettingsAccess {
 public:
  virtual ~SettingsAccess() = default;
  // The stored text, empty when the key is missing.
  virtual QString Get(const QString& section, const QString& key) const = 0;
  // False, with LastError(), when the value could not be written.
  virtual bool Save(const QString& section, const QString& key, const QString& text) = 0;
  virtual QString LastError() const = 0;
};

}  // namespace zolvar
