/*
 * Tests translation: a thread-wide language setting, with 1 meaning German and 2 meaning English,
 * picks a column of a tab-separated .trl dictionary. A missing key, or an empty text, returns the
 * key itself and is added to MissingKeys. A dictionary that cannot be read or used is reported
 * through DictionaryError, yet lookups still answer. The Translation fixture writes a dictionary
 * into a fresh temporary folder and points the library at it with SetDictionaryFolder. The last
 * test parses .trl text directly through Dictionary::ParseTrl.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

namespace fs = std::filesystem;

// Writes a dictionary of its own into a fresh folder and points the library
// at it.
class Translation : public VocabularyTest {
 protected:
  // The process id together with a counter that only goes up gives each call its own folder, even
  // when test processes run side by side.
  void UseDictionary(const std::string& trl, const std::string& loc = "1\n") {
    static std::atomic<int> counter{0};
    folder_ = fs::path(::testing::TempDir()) /
              ("multilng-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder_);
    std::ofstream(folder_ / "Tabrix.trl") << trl;
    std::ofstream(folder_ / "Tabrix.lng") << "1\tDeutsch\n2\tEnglish\n";
    // The first line of the .loc file is the format version; "1" passes, and the wrong-format test
    // below writes "7".
    std::ofstream(folder_ / "Tabrix.loc") << loc;
    SetDictionaryFolder(folder_.string());
  }
  void TearDown() override {
    VocabularyTest::TearDown();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  fs::path folder_;
};

// No dictionary folder is set here, so the library uses its default location.
TEST_F(Translation, TheLibraryFindsItsDictionaryNextToItself) {
  ClsTranslate t;
  EXPECT_EQ(t.DictionaryError(), "");
  Dl_info info{};
  // dladdr on a function of the library yields the path of the shared object that holds it, and
  // the dictionary is expected in a Multilng folder next to that file.
  ASSERT_NE(dladdr(reinterpret_cast<const void*>(&Inteface::HexText), &info), 0);
  fs::path library = fs::canonical(info.dli_fname);
  EXPECT_EQ(fs::canonical(fs::path(t.DictionaryPath()).parent_path()),
            library.parent_path() / "Multilng");
  // This test program lives in another folder than the library.
  EXPECT_NE(fs::canonical("/proc/self/exe").parent_path(), library.parent_path());
}

TEST_F(Translation, LanguageIsSharedByEveryTranslatorOfTheThread) {
  UseDictionary("L2Sapi\tDienstzugangspunkt\tService access point\n");
  ClsTranslate client;
  EXPECT_EQ(client.Language(), 1);
  EXPECT_EQ(Inteface::Translate("L2Sapi"), "Dienstzugangspunkt");
  client.SetLanguageEnglish();
  EXPECT_EQ(Inteface::Translate("L2Sapi"), "Service access point");
  ClsTranslate second, third;
  // Objects created after the switch already report English, because the language belongs to the
  // thread and not to the object.
  EXPECT_EQ(second.Language(), 2);
  EXPECT_EQ(third.TS("L2Sapi"), client.TS("L2Sapi"));
  third.SetLanguageGerman();
  EXPECT_EQ(client.TS("L2Sapi"), "Dienstzugangspunkt");

  std::string otherThread;
  std::thread([&] { otherThread = ClsTranslate().TS("L2Sapi"); }).join();
  EXPECT_EQ(otherThread, "Dienstzugangspunkt");  // a new thread starts in German
}

TEST_F(Translation, BuiltRowsKeepTheLanguageOfTheirBuild) {
  UseDictionary("k\tDeutsch\tEnglish\n");
  auto german = Inteface::NewItemTable("Unknown");
  Inteface::AddItem(*german, 1, "one", "o", "k");
  // A temporary translator is enough, since it changes the language of the whole thread; the
  // German table built earlier keeps the text it was built with.
  ClsTranslate().SetLanguageEnglish();
  auto english = Inteface::NewItemTable("Unknown");
  Inteface::AddItem(*english, 1, "one", "o", "k");
  EXPECT_EQ(german->Item("1")->strDescription, "Deutsch");
  EXPECT_EQ(english->Item("1")->strDescription, "English");
}

TEST_F(Translation, AMissingKeyAnswersWithItselfAndIsRecorded) {
  UseDictionary("known\tbekannt\tknown text\nhalf\tnur deutsch\t\n");
  ClsTranslate t;
  EXPECT_EQ(t.TS("unknown"), "unknown");
  EXPECT_EQ(t.TS("known"), "bekannt");
  EXPECT_EQ(t.TS("half"), "nur deutsch");
  t.SetLanguageEnglish();
  EXPECT_EQ(t.TS("half"), "half");  // an empty text is a gap in the dictionary
  // "known" was found in both lookups, so it is not recorded; an empty text counts as missing just
  // like an absent key.
  EXPECT_EQ(MissingKeys(), (std::set<std::string>{"half", "unknown"}));
}

TEST_F(Translation, AnUnreadableDictionaryIsRecordedAndLookupsGoOn) {
  SetDictionaryFolder("/nonexistent/Multilng");
  ClsTranslate t;
  EXPECT_NE(t.DictionaryError().find("cannot read"), std::string::npos);
  EXPECT_EQ(t.TS("L2Sapi"), "L2Sapi");
  // Even with the dictionary unreadable, table lookups still return their fallback rows.
  EXPECT_EQ(DefaultInterface().GetSAPI(99)->strShort, "ERROR");
}

TEST_F(Translation, AWrongFormatVersionIsReported) {
  UseDictionary("k\tDeutsch\tEnglish\n", "7\n");
  ClsTranslate t;
  EXPECT_NE(t.DictionaryError().find("format version"), std::string::npos);
  // The version check only reports a problem; it does not throw the dictionary away.
  EXPECT_EQ(t.TS("k"), "Deutsch");  // the texts are still used
}

// A .trl that is no usable dictionary is recorded as the dictionary error,
// and lookups answer with their keys; none of them holds a lookup up.
TEST_F(Translation, AnUnusableTrlIsRecordedAndLookupsGoOnWithKeys) {
  enum class Kind { kText, kFolder, kFifo };
  struct Case {
    const char* name;
    Kind kind;
    std::string trl;
    const char* error;
  };
  const Case cases[] = {
      {"Latin-1", Kind::kText, "k\tDeutsch \xC4rger\tEnglish\n", "line 1: not UTF-8 text"},
      {"half a sequence", Kind::kText, "a\tb\tc\nk\tx\xE2\x82\tEnglish\n", "line 2: not UTF-8"},
      {"surrogate", Kind::kText, "k\t\xED\xA0\x80\tEnglish\n", "not UTF-8"},
      {"empty", Kind::kText, "", "the file is empty"},
      {"folder", Kind::kFolder, "", "not a regular file"},
      {"FIFO", Kind::kFifo, "", "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same cleared thread state that SetUp gave the first case.
    ResetThreadState();
    UseDictionary(c.trl);
    const fs::path trl = folder_ / "Tabrix.trl";
    // The file written by UseDictionary is removed, so that a folder or a FIFO can take its name.
    if (c.kind != Kind::kText) fs::remove(trl);
    if (c.kind == Kind::kFolder) fs::create_directory(trl);
    if (c.kind == Kind::kFifo) {
      ASSERT_EQ(::mkfifo(trl.c_str(), 0600), 0);
    }
    // The lookup runs on its own thread, so a read that blocks on the FIFO shows up as a timeout
    // rather than hanging the test.
    auto lookup = std::async(std::launch::async, [] {
      ClsTranslate t;
      return std::make_pair(t.DictionaryError(), t.TS("k"));
    });
    if (lookup.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      // Let the blocked reader go before failing.
      const int writer = ::open(trl.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      FAIL() << "the lookup waits on the file";
    }
    const auto [error, text] = lookup.get();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(text, "k");
    fs::remove_all(folder_);
  }
}

TEST(DictionaryFile, ParsesEscapesAndReportsBadLines) {
  Dictionary d;
  std::string problem = d.ParseTrl(
      "\xEF\xBB\xBF"
      "a\tTab\\there\tLine\\nbreak\r\n"
      "# a comment\n"
      "\n"
      "b\tback\\\\slash\tÄrger ß\n"
      "broken line without tabs\n"
      "c\tbad \\x escape\tx\n"
      "a\tagain\tagain\n");
  EXPECT_EQ(*d.Text("a", 1), "Tab\there");
  // The trailing carriage return of the CRLF line is not part of the English text, and the leading
  // bytes of the text do not end up in the first key.
  EXPECT_EQ(*d.Text("a", 2), "Line\nbreak");
  EXPECT_EQ(*d.Text("b", 1), "back\\slash");
  EXPECT_EQ(*d.Text("b", 2), "Ärger ß");
  EXPECT_EQ(d.Text("c", 1), nullptr);
  EXPECT_EQ(d.Text("a", 3), nullptr);
  EXPECT_EQ(problem.rfind("line 5:", 0), 0u) << problem;  // the first problem is kept
  EXPECT_EQ(d.Size(), 2u);
}

}  // namespace
}  // namespace tabrix
