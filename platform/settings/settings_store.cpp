/*
 * Implements the per-user INI store. Each call opens a fresh QSettings for the organisation and
 * application, so only the name and the last error are kept between calls. Save creates the
 * folder, restricts it to the owner, writes and syncs the value, then restricts the file itself.
 */
#include "platform/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace kito {

namespace {

const char kOrganisation[] = "Kito";

// INI format in user scope fixes the file path from the organisation and application names, so
// every call here reaches the same file.
QSettings OpenSettings(const QString& application) {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, application);
}

// Owner only: the file may hold passwords the tester must receive.
bool KeepPrivate(const QString& file, QString& error) {
  const QString folder = QFileInfo(file).absolutePath();
  if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    error = QStringLiteral("cannot restrict the folder %1 to its owner").arg(folder);
    return false;
  }
  if (!QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner)) {
    error = QStringLiteral("cannot restrict %1 to its owner").arg(file);
    return false;
  }
  return true;
}

}  // namespace

SettingsStore::SettingsStore(const QString& application) : application_(application) {}

QString SettingsStore::FilePath() const {
  return OpenSettings(application_).fileName();
}

QString SettingsStore::Get(const QString& section, const QString& key) const {
  QSettings settings = OpenSettings(application_);
  settings.beginGroup(section);
  const QVariant value = settings.value(key);
  // A hand-edited value with unquoted commas, such as a,b, comes back as a two-item list and is
  // joined back to "a,b".
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

bool SettingsStore::Save(const QString& section, const QString& key, const QString& text) {
  last_error_.clear();
  QSettings settings = OpenSettings(application_);
  const QString file = settings.fileName();
  // The folder is made owner-only before the first write, so the file is
  // never readable by others, not even while QSettings replaces it.
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(folder)) {
    last_error_ = QStringLiteral("cannot create the folder %1").arg(folder);
    return false;
  }
  if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    last_error_ = QStringLiteral("cannot restrict the folder %1 to its owner").arg(folder);
    return false;
  }
  settings.beginGroup(section);
  settings.setValue(key, text);
  settings.endGroup();
  // sync writes the value through at once, so status() reports this write and the file exists
  // before KeepPrivate sets its permissions.
  settings.sync();
  if (settings.status() != QSettings::NoError) {
    last_error_ = QStringLiteral("cannot write %1").arg(file);
    return false;
  }
  // The file's mode is set only after the write, because QSettings may create or replace the file
  // during sync.
  return KeepPrivate(file, last_error_);
}

}  // namespace kito
