/*
 * Backs the modem settings dialog with reads from the branch table and the "Modem" settings
 * section, and with writes of accepted values into Global and the store. LoadStations builds the
 * list that InitialSelection picks an index from, and PasswordOf fills the password for the entry
 * the user picks. Accept runs Check before it touches any state. It then sets the globals, closes
 * the link's port, and writes the keys one after another. The port is opened again only after the
 * last key is written.
 */
#include "logic/modem_settings.h"

#include "logic/tester_link.h"

namespace zolvar {

namespace {

// Every key this file reads or writes lives in this one section.
const QString kSection = QStringLiteral("Modem");

QString TextOf(const QVariant& value) {
  return value.isNull() ? QString() : value.toString();
}

}  // namespace

ErrorInfo ModemSettings::LoadStations(QList<RemoteStation>& out) {
  out.clear();
  // The empty entry is appended before the query, so index 0 exists even when the query fails or
  // finds no branch.
  out.append({QString(), -1, QString()});
  ResultSet rs;
  if (ErrorInfo e =
          p_.db.OpenQuery(QStringLiteral("SELECT Nr, Telefonnummer, Name FROM tblFiliale"), {}, rs);
      !e.ok()) {
    return e;
  }
  while (!rs.AtEnd()) {
    const QVariant number = rs.Value(1);
    // Branches without a phone number are skipped, so a list index does not match a record
    // position; each entry carries its own Nr for PasswordOf.
    if (!number.isNull())
      out.append({number.toString(), rs.Value(0).toInt(), rs.Value(2).toString()});
    if (ErrorInfo e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  return {};
}

std::optional<int> ModemSettings::InitialSelection(const QList<RemoteStation>& stations) {
  // The stored number goes into g.RemoteNumber before the search, so the global holds it even when
  // the result is nullopt.
  p_.g.RemoteNumber = p_.store.Get(kSection, QStringLiteral("Gegenstelle"));
  if (p_.g.RemoteNumber.isEmpty()) {
    if (stations.isEmpty()) return std::nullopt;
    return 0;
  }
  for (int i = 0; i < stations.size(); ++i) {
    // The first exact match wins: two branches with the same number select the earlier one in list
    // order.
    if (stations[i].number == p_.g.RemoteNumber) return i;
  }
  return std::nullopt;
}

ErrorInfo ModemSettings::PasswordOf(qint32 nr, QString& password) {
  password.clear();
  // Counters start at 1: the empty entry has no branch to ask for.
  if (nr < 0) return {};
  ResultSet rs;
  if (ErrorInfo e =
          p_.db.OpenQuery(QStringLiteral("SELECT Passwort FROM tblFiliale WHERE Nr = ?"), {nr}, rs);
      !e.ok()) {
    return e;
  }
  // A Nr with no row leaves the password empty, the same as a Null password.
  if (!rs.AtEnd()) password = TextOf(rs.Value(0));
  rs.Close();
  return {};
}

QString ModemSettings::Check(const ModemValues& v) {
  // The remote number is tested first, so its message is the one shown when several boxes are bad.
  if (!IsDialNumber(v.remoteNumber)) {
    return QStringLiteral(
        "Die Anschlußnummer der Gegenstelle darf nur Ziffern und die Wählzeichen * # + , W P T ! "
        "enthalten. Es wurde nichts geändert.");
  }
  // The entries hold references to the values' strings. Their order decides which label the
  // message names: the first unsendable one.
  const struct {
    const QString& text;
    const char* label;
  } strings[] = {
      {v.pickUp, "Modem Abheben-Zeichenfolge"},
      {v.hangUp, "Modem Auflegen-Zeichenfolge"},
      {v.init, "Modem Initialisierung-Zeichenfolge"},
      {v.escape, "Übergang Datenmodus zu Befehlsmodus"},
  };
  for (const auto& s : strings) {
    if (!IsSendableText(s.text)) {
      return QStringLiteral(
                 "Die Eingabe \"%1\" enthält Steuerzeichen oder Zeichen, die nicht an das Modem "
                 "gesendet werden können. Es wurde nichts geändert.")
          .arg(QString::fromUtf8(s.label));
    }
  }
  return {};
}

ModemAcceptResult ModemSettings::Accept(const ModemValues& v) {
  // The refusal returns before any global or key changes, which is what the message's "nothing was
  // changed" relies on.
  if (QString refusal = Check(v); !refusal.isEmpty()) return {refusal, {}};

  Global& g = p_.g;
  g.PickUpCommand = v.pickUp;
  g.HangUpCommand = v.hangUp;
  g.InitCommand = v.init;
  g.RemotePassword = v.password;
  g.RemoteNumber = v.remoteNumber;
  g.EscapeSequence = v.escape;
  // With no option selected (-1), neither the global nor the stored "Verbindungsaufbau" changes.
  if (v.timeoutIndex >= 0) g.ConnectTimeoutIndex = QString::number(v.timeoutIndex);
  g.DialMode = v.pulse ? QStringLiteral("dp") : QStringLiteral("dt");

  p_.link.ClosePort();

  // The escape sequence has no key here, so it is kept in memory only. The password is stored as
  // typed.
  QList<std::pair<QString, QString>> keys = {
      {QStringLiteral("Abheben"), v.pickUp},           {QStringLiteral("Auflegen"), v.hangUp},
      {QStringLiteral("InitModem"), v.init},           {QStringLiteral("Wahlart"), g.DialMode},
      {QStringLiteral("Gegenstelle"), v.remoteNumber}, {QStringLiteral("Passwort"), v.password},
  };
  if (v.timeoutIndex >= 0) {
    keys.append({QStringLiteral("Verbindungsaufbau"), QString::number(v.timeoutIndex)});
  }
  for (const auto& [key, text] : keys) {
    // Keys are saved in list order, and the first failure returns at once. Keys written before it
    // stay written, and the globals already hold the new values.
    if (!p_.store.Save(kSection, key, text)) {
      return {{},
              {kErrFileAccess, kApplicationTitle,
               QStringLiteral("Die Einstellung \"%1/%2\" konnte nicht gespeichert werden: %3")
                   .arg(kSection, key, p_.store.LastError())}};
    }
  }

  p_.link.OpenPort();
  return {};
}

}  // namespace zolvar
