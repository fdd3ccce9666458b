#pragma once
// The preselected network provider without its window: the stored prefix
// cleaned of apostrophes, the provider it names, the provider table of the
// grid, and a chosen provider stored at once.

#include <QList>
#include <QString>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/settings_access.h"
#include "logic/shared_routines.h"

namespace zolvar {

// One provider of the grid; a Null name or prefix is held as empty text.
struct ProviderRow {
  qint32 nr = 0;
  QString name;
  QString prefix;
};

// What follows the first apostrophe, up to the next one: a prefix stored
// between apostrophes counts without them. Text without apostrophes stays.
QString CleanPrefix(const QString& stored);

class Preselection {
 public:
  Preselection(Rdozugriff& db, Global& g, SettingsAccess& store) : db_(db), g_(g), store_(store) {}

  // Cleans g.PreselectedPrefix (the program holds it cleaned from then on)
  // and finds its provider: name and prefix, both empty when none has it.
  [[nodiscard]] ErrorInfo FindPreselected(QString& name, QString& prefix);

  // Every provider, by name. On a failure `rows` holds what was read before.
  [[nodiscard]] ErrorInfo LoadProviders(QList<ProviderRow>& rows);

  // Stores the provider's prefix as "Preselected" and reads it back into
  // g.PreselectedPrefix.
  [[nodiscard]] ErrorInfo Choose(const ProviderRow& row);

 private:
  Rdozugriff& db_;
  Global& g_;
  SettingsAccess& store_;
};

// "&Übernehmen" of the unit price: both keys of "Einstellungen" and their
// globals, the price as typed.
[[nodiscard]] ErrorInfo StoreUnitPrice(SettingsAccess& store, Global& g, const QString& price,
                                       const QString& currency);

}  // namespace zolvar
