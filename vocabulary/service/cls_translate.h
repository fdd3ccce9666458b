#pragma once

#include <set>
#include <string>

namespace tabrix {

// The text lookup of the vocabulary. Every ClsTranslate of a thread drives the
// thread's one dictionary and current language: a language chosen through any
// of them holds for every text looked up afterwards through any of them.
class ClsTranslate {
 public:
  // Opens the thread's dictionary on first use ("Multilng/Tabrix.*" next to
  // the library). A dictionary that cannot be opened is recorded once, can be
  // queried through DictionaryError(), and lookups go on.
  ClsTranslate();

  void SetLanguageEnglish();
  void SetLanguageGerman();

  // The text of a key in the current language; the key itself when the
  // dictionary lacks it. Never throws.
  std::string TS(const std::string& strId) const;

  // 1 German (the language before any choice), 2 English.
  int Language() const;
  // The ".trl" file the thread reads, and why it could not be read (empty
  // when it was read completely).
  std::string DictionaryPath() const;
  std::string DictionaryError() const;
};

// The folder "Multilng" next to the loaded library, or the folder set through
// SetDictionaryFolder.
std::string DictionaryFolder();
// Points the library at another dictionary folder (empty: back to the
// default). Threads that open their dictionary afterwards use it.
void SetDictionaryFolder(const std::string& folder);

// Keys that TS was asked for on this thread and that the dictionary lacks, in
// the language current at the time, since the last reset.
std::set<std::string> MissingKeys();

// Drops every table, the text lookup and its language of the calling thread,
// as if the thread had never used the library. For tests.
void ResetThreadState();

}  // namespace tabrix
