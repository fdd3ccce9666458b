#pragma once

#include <QString>
#include <memory>

namespace tabrix {
class Dictionary;
}

namespace kito {

// A program's own dictionary: "Multilng/<Name>.trl", ".lng" and ".loc" below a
// folder, read by the vocabulary library's reader, and a current language
// (1 German, 2 English). A key the dictionary lacks reads as the key itself.
class TranslationDictionary {
 public:
  static constexpr int kGerman = 1;
  static constexpr int kEnglish = 2;

  TranslationDictionary();
  ~TranslationDictionary();

  // Reads "<folder>/Multilng/<name>.*"; `folder` defaults to the program's
  // folder. False, with Error(), when a file could not be read completely;
  // whatever could be read is used all the same, and Text() goes on
  // answering.
  bool Open(const QString& name, const QString& folder = QString());
  // What went wrong in the last Open; empty when it read everything.
  const QString& Error() const { return error_; }
  // The ".trl" file of the last Open.
  const QString& TrlPath() const { return trl_path_; }

  // 1 or 2; any other value is refused and the language stays. Initially 1.
  bool SetLanguage(int language);
  int Language() const { return language_; }

  // The text of `key` in the current language, or the key itself when the
  // dictionary has no text for it.
  QString Text(const QString& key) const;
  // True and `text` set when the dictionary has a text for `key` in the
  // current language.
  bool Find(const QString& key, QString& text) const;

 private:
  std::shared_ptr<const tabrix::Dictionary> dictionary_;
  QString error_;
  QString trl_path_;
  int language_ = kGerman;
};

}  // namespace kito
