/*
 * Reads providers from tblProvider for the preselection window and stores the chosen prefix and
 * the unit price into the section "Einstellungen". The matching globals are kept in step with the
 * store. FindPreselected cleans g.PreselectedPrefix in place before it uses the value as the query
 * parameter.
 */
#include "logic/preselection.h"

namespace zolvar {

namespace {

const QString kSection = QStringLiteral("Einstellungen");

QString TextOf(const QVariant& value) {
  return value.isNull() ? QString() : value.toString();
}

// The message takes store.LastError, so this must be called right after the Save that failed.
ErrorInfo WriteError(const SettingsAccess& store, const QString& key) {
  return {kErrFileAccess, kApplicationTitle,
          QStringLiteral("Die Einstellung \"%1/%2\" konnte nicht gespeichert werden: %3")
              .arg(kSection, key, store.LastError())};
}

}  // namespace

// Example: "'0101'" becomes "0101'" after the first cut and "0101" after the second; "'0101" gives
// "0101"; "0101" stays as it is.
QString CleanPrefix(const QString& stored) {
  QString prefix = stored;
  qsizetype at = prefix.indexOf(u'\'');
  if (at >= 0) prefix = prefix.mid(at + 1);
  at = prefix.indexOf(u'\'');
  if (at >= 0) prefix = prefix.left(at);
  return prefix;
}

ErrorInfo Preselection::FindPreselected(QString& name, QString& prefix) {
  // The cleaned text is written back before the query, so it stays cleaned even when the query
  // fails.
  g_.PreselectedPrefix = CleanPrefix(g_.PreselectedPrefix);
  name.clear();
  prefix.clear();
  ResultSet rs;
  if (ErrorInfo e =
          db_.OpenQuery(QStringLiteral("SELECT Name, Nummer FROM tblProvider WHERE Nummer = ?"),
                        {g_.PreselectedPrefix}, rs);
      !e.ok()) {
    return e;
  }
  // Only the first matching row is read: several providers with the same prefix give whichever one
  // the database returns first.
  if (!rs.AtEnd()) {
    name = TextOf(rs.Value(0));
    prefix = TextOf(rs.Value(1));
  }
  rs.Close();
  return {};
}

ErrorInfo Preselection::LoadProviders(QList<ProviderRow>& rows) {
  rows.clear();
  ResultSet rs;
  if (ErrorInfo e = db_.OpenQuery(
          QStringLiteral("SELECT Nr, Nummer, Name FROM tblProvider ORDER BY Name"), {}, rs);
      !e.ok()) {
    return e;
  }
  while (!rs.AtEnd()) {
    // The query gives Nr, Nummer, Name, and they are placed in the row's order nr, name, prefix.
    rows.append({rs.Value(0).toInt(), TextOf(rs.Value(2)), TextOf(rs.Value(1))});
    if (ErrorInfo e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  return {};
}

ErrorInfo Preselection::Choose(const ProviderRow& row) {
  const QString key = QStringLiteral("Preselected");
  if (!store_.Save(kSection, key, row.prefix)) return WriteError(store_, key);
  // The global takes what the store returns, not the row's text.
  g_.PreselectedPrefix = store_.Get(kSection, key);
  return {};
}

ErrorInfo StoreUnitPrice(SettingsAccess& store, Global& g, const QString& price,
                         const QString& currency) {
  // The price is saved and set first. If the currency save then fails, the new price stays stored
  // and in g.UnitPrice, while g.Currency keeps its old value.
  if (!store.Save(kSection, QStringLiteral("PreisProEinheit"), price)) {
    return WriteError(store, QStringLiteral("PreisProEinheit"));
  }
  g.UnitPrice = price;
  if (!store.Save(kSection, QStringLiteral("Waehrung"), currency)) {
    return WriteError(store, QStringLiteral("Waehrung"));
  }
  g.Currency = currency;
  return {};
}

}  // namespace zolvar
