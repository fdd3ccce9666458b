/*
 * Wraps a shared tabrix::Dictionary read from a Multilng folder and answers key lookups in the
 * current language. Find answers nothing until Open has stored a dictionary.
 */
#include "platform/captions/translation_dictionary.h"

#include <QCoreApplication>

#include "service/dictionary.h"

namespace kito {

TranslationDictionary::TranslationDictionary() = default;
TranslationDictionary::~TranslationDictionary() = default;

bool TranslationDictionary::Open(const QString& name, const QString& folder) {
  const QString base = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
  std::string error;
  // The error text, not the returned pointer, decides what Open returns, and whatever could be
  // read stays in dictionary_ for Find.
  dictionary_ = tabrix::Dictionary::Open((base + QStringLiteral("/Multilng")).toStdString(),
                                         name.toStdString(), error);
  error_ = QString::fromStdString(error);
  trl_path_ = QString::fromStdString(dictionary_->TrlPath());
  return error_.isEmpty();
}

bool TranslationDictionary::SetLanguage(int language) {
  if (language != kGerman && language != kEnglish) return false;
  language_ = language;
  return true;
}

bool TranslationDictionary::Find(const QString& key, QString& text) const {
  if (!dictionary_) return false;
  // The current language number goes straight to the reader, so Find answers in whichever of 1 or
  // 2 SetLanguage last accepted.
  const std::string* found = dictionary_->Text(key.toStdString(), language_);
  if (!found) return false;
  text = QString::fromStdString(*found);
  return true;
}

QString TranslationDictionary::Text(const QString& key) const {
  QString text;
  return Find(key, text) ? text : key;
}

}  // namespace kito
