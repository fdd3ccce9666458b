#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

// A translation dictionary: the folder "Multilng" with "<Name>.trl" (one key a
// line: key, German text, English text, tab-separated, with the escapes
// backslash-t, backslash-n and a doubled backslash), "<Name>.lng" (the language list) and
// "<Name>.loc" (the format version). Standard C++ only, so that the programs can read their own
// dictionaries with the same reader.
class Dictionary {
 public:
  static constexpr int kGerman = 1;
  static constexpr int kEnglish = 2;

  // Reads the three files of `name` in `folder`. Never throws: on a problem
  // the returned dictionary holds what could be read and `error` says what
  // went wrong (empty when all is well).
  static std::shared_ptr<const Dictionary> Open(const std::string& folder, const std::string& name,
                                                std::string& error);

  // The text of a key in a language (1 or 2), or null when the key or the
  // language is unknown.
  const std::string* Text(std::string_view key, int language) const;

  std::size_t Size() const { return texts_.size(); }
  const std::vector<int>& Languages() const { return languages_; }
  const std::string& TrlPath() const { return trl_path_; }

  // Parses the text of a ".trl" file into this dictionary; returns the first
  // problem found ("line N: ..."), empty when none.
  std::string ParseTrl(std::string_view text);

 private:
  std::unordered_map<std::string, std::vector<std::string>> texts_;  // key -> {German, English}
  std::vector<int> languages_;
  std::string trl_path_;
};

// The process-wide cache of opened dictionaries, so that every thread (and
// every reset in tests) reads a file only once.
std::shared_ptr<const Dictionary> OpenDictionaryCached(const std::string& folder,
                                                       const std::string& name, std::string& error);

}  // namespace tabrix
