/*
 * Reads the start-up settings of four sections from a SettingsAccess store into Global and the
 * port. Text keys go through ReadOrDefault: a non-empty stored value is taken as it is, an empty
 * one takes its fallback, which is saved back at once. Each loader stops at the first failing key
 * and returns its ErrorInfo, so targets filled before it keep their new values. Numeric texts are
 * converted with kito::store_text, and a failed conversion is a type-mismatch error.
 * LoadSerialSettings hands the values to PortControl and saves what the port then reports.
 */
#include "logic/settings_loaders.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/settings/settings_store.h"

namespace zolvar {

namespace {

const QString kSource = kApplicationTitle;

// The text takes the store's LastError, so this must be built right after the Save that failed.
ErrorInfo WriteError(const SettingsAccess& store, const QString& section, const QString& key) {
  return {kErrFileAccess, kSource,
          QStringLiteral("Die Einstellung \"%1/%2\" konnte nicht gespeichert werden: %3")
              .arg(section, key, store.LastError())};
}

// The stored text, or the default written back when the key is empty.
ErrorInfo ReadOrDefault(SettingsAccess& store, const QString& section, const QString& key,
                        const QString& fallback, QString& out) {
  out = store.Get(section, key);
  // Only an empty text counts as missing; a value of blanks is returned as stored.
  if (!out.isEmpty()) return {};
  // The fallback is in out even when the save below fails, so the caller's target holds the
  // default beside the error.
  out = fallback;
  if (!store.Save(section, key, fallback)) return WriteError(store, section, key);
  return {};
}

ErrorInfo Refused(const QString& what, const QString& value, const QString& why) {
  // The reason is added in parentheses only when there is one: "CommPort", "3" and an empty reason
  // give `Ungültiger Eigenschaftswert: CommPort "3"`.
  return {kErrInvalidPropertyValue, kSource,
          QStringLiteral("Ungültiger Eigenschaftswert: %1 \"%2\"%3")
              .arg(what, value, why.isEmpty() ? QString() : QStringLiteral(" (") + why + ")")};
}

}  // namespace

QString DataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Kito/Zolvar");
}

ErrorInfo LoadDatabaseSettings(SettingsAccess& store, Global& g, const QString& dataFolder) {
  const QString section = QStringLiteral("Database");
  QString dbMode;
  if (ErrorInfo e = ReadOrDefault(store, section, "DB_MODE", "0", dbMode); !e.ok()) return e;
  const auto mode = kito::store_text::ToInt16(dbMode);
  // A stored "abc" passes ReadOrDefault, fails here, and no ODBC key is read; g.DbMode is set only
  // after the conversion succeeds.
  if (!mode) {
    return {kErrTypeMismatch, kSource,
            QStringLiteral("Typen unverträglich: \"DB_MODE\" = \"%1\"").arg(dbMode)};
  }
  g.DbMode = *mode;
  const struct {
    const char* key;
    QString fallback;
    QString* target;
  } keys[] = {
      {"ODBC_DSN", kDefaultDsn, &g.OdbcDsn},
      {"ODBC_DATABASE", kDefaultDatabaseFile, &g.OdbcDatabase},
      // The same user name is written and used, so that a server that tells
      // letter cases apart sees one user in every run.
      {"ODBC_UID", QStringLiteral("Ro_Kito"), &g.OdbcUid},
      {"ODBC_PWD", QStringLiteral("QRX_Tulpe"), &g.OdbcPwd},
      {"ODBC_LoginTimeOut", QStringLiteral("10"), &g.OdbcLoginTimeOut},
  };
  // Keys run in array order; after a failed save, the keys behind it are neither read nor written.
  for (const auto& k : keys) {
    if (ErrorInfo e = ReadOrDefault(store, section, k.key, k.fallback, *k.target); !e.ok()) {
      return e;
    }
  }
  QString accessPath;  // only written back; nothing reads it
  // The default path is built from the given folder, e.g. "<folder>" gives "<folder>/Comport.mdb".
  return ReadOrDefault(store, section, "ACCESS_PATH", dataFolder + "/" + kDefaultDatabaseFile,
                       accessPath);
}

ErrorInfo LoadAccountSettings(SettingsAccess& store, Global& g) {
  const QString section = QStringLiteral("Einstellungen");
  if (ErrorInfo e = ReadOrDefault(store, section, "Preselected", "01033", g.PreselectedPrefix);
      !e.ok()) {
    return e;
  }
  // The price stays text with its decimal comma; nothing here parses it.
  if (ErrorInfo e = ReadOrDefault(store, section, "PreisProEinheit", "0,12", g.UnitPrice);
      !e.ok()) {
    return e;
  }
  return ReadOrDefault(store, section, "Waehrung", "DM", g.Currency);
}

ErrorInfo LoadModemSettings(SettingsAccess& store, Global& g) {
  const QString section = QStringLiteral("Modem");
  const struct {
    const char* key;
    const char* fallback;
    QString* target;
  } keys[] = {
      {"Verbindungsaufbau", "0", &g.ConnectTimeoutIndex},
      {"Abheben", "H1", &g.PickUpCommand},
      {"Auflegen", "H0", &g.HangUpCommand},
      {"InitModem", "E0X0&K0", &g.InitCommand},
      {"Wahlart", "dt", &g.DialMode},
      {"UebergangDatBef", "+++", &g.EscapeSequence},
      {"Gegenstelle", "", &g.RemoteNumber},
      {"Passwort", "", &g.RemotePassword},
  };
  // An empty fallback, as for Gegenstelle and Passwort, keeps the target empty but saves an empty
  // value on every load.
  for (const auto& k : keys) {
    if (ErrorInfo e = ReadOrDefault(store, section, k.key, k.fallback, *k.target); !e.ok()) {
      return e;
    }
  }
  return {};
}

ErrorInfo LoadSerialSettings(SettingsAccess& store, Global& g, PortControl& port) {
  const QString section = QStringLiteral("Properties");
  // Read with Get, not ReadOrDefault: an empty value gives the port "9600,n,8,1" without saving
  // here; the write-back below stores it.
  const QString settings = store.Get(section, "Settings");
  if (!port.SetSettings(settings.isEmpty() ? QStringLiteral("9600,n,8,1") : settings)) {
    // The error shows the stored text, which is empty when the port was given the default.
    return Refused(QStringLiteral("Settings"), settings, port.LastError());
  }
  const QString commPort = store.Get(section, "CommPort");
  // An empty CommPort or Handshaking leaves the port's current value.
  if (!commPort.isEmpty()) {
    const auto number = kito::store_text::ToInt16(commPort);
    if (!number) {
      return {kErrTypeMismatch, kSource,
              QStringLiteral("Typen unverträglich: \"CommPort\" = \"%1\"").arg(commPort)};
    }
    if (!port.SetPortNumber(*number)) {
      return Refused(QStringLiteral("CommPort"), commPort, port.LastError());
    }
  }
  const QString handshaking = store.Get(section, "Handshaking");
  if (!handshaking.isEmpty()) {
    const auto mode = kito::store_text::ToInt32(handshaking);
    if (!mode) {
      return {kErrTypeMismatch, kSource,
              QStringLiteral("Typen unverträglich: \"Handshaking\" = \"%1\"").arg(handshaking)};
    }
    if (!port.SetHandshaking(*mode)) {
      return Refused(QStringLiteral("Handshaking"), handshaking, port.LastError());
    }
  }
  // Values come from the port's getters, so the store gets what the port holds after setting; Echo
  // is always saved as true.
  const struct {
    const char* key;
    QString value;
  } back[] = {
      {"Echo", kito::store_text::FromBool(true)},
      {"Settings", port.Settings()},
      {"CommPort", kito::store_text::FromInt(port.PortNumber())},
      {"Handshaking", kito::store_text::FromInt(port.HandshakingMode())},
  };
  for (const auto& b : back) {
    if (!store.Save(section, b.key, b.value)) return WriteError(store, section, b.key);
  }
  // Set only after all four saves succeed.
  g.LocalEcho = true;
  return {};
}

QString PortStatusText(const PortControl& port) {
  // Settings "9600,n,8,1" on port 2 give "Serielle Schnittstellenparameter:9600,n,8,1 COM2", with
  // no blank after the colon.
  return QStringLiteral("Serielle Schnittstellenparameter:%1 COM%2")
      .arg(port.Settings())
      .arg(port.PortNumber());
}

}  // namespace zolvar
