/*
 * Keeps one lazily opened dictionary and language per thread, shared by every ClsTranslate there;
 * TS answers from it, else returns the key and records it as missing.
 */
#include "service/cls_translate.h"

#include "service/module_state.h"

namespace tabrix {

namespace {

TranslateState& Opened() {
  TranslateState& t = State().translate;
  // Set before opening, so a failed open is never retried on this thread and the folder current at
  // first use stays.
  if (!t.opened) {
    t.opened = true;
    const std::string folder = DictionaryFolder();
    t.dictionary = OpenDictionaryCached(folder, "Tabrix", t.error);
    t.path = folder + "/Tabrix.trl";
  }
  return t;
}

}  // namespace

ClsTranslate::ClsTranslate() {
  Opened();
}

void ClsTranslate::SetLanguageEnglish() {
  Opened().language = Dictionary::kEnglish;
}
void ClsTranslate::SetLanguageGerman() {
  Opened().language = Dictionary::kGerman;
}

std::string ClsTranslate::TS(const std::string& strId) const {
  try {
    TranslateState& t = Opened();
    if (t.dictionary) {
      if (const std::string* text = t.dictionary->Text(strId, t.language)) return *text;
    }
    // Reached both when the key lacks a text and when no dictionary was opened.
    t.missing.insert(strId);
  } catch (...) {
    // Out of memory while recording: the key itself still answers.
  }
  return strId;
}

int ClsTranslate::Language() const {
  return Opened().language;
}
std::string ClsTranslate::DictionaryPath() const {
  return Opened().path;
}
std::string ClsTranslate::DictionaryError() const {
  return Opened().error;
}

std::set<std::string> MissingKeys() {
  return State().translate.missing;
}

}  // namespace tabrix
