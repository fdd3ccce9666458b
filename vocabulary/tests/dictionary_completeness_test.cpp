#include "all_tables.h"
#include "vocabulary_fixture.h"

namespace tabrix {
namespace {

// Every text key that a table asks for must have its text in both languages.
class DictionaryCompleteness : public VocabularyTest, public ::testing::WithParamInterface<int> {};

TEST_P(DictionaryCompleteness, EveryTableFindsAllItsTexts) {
  ClsTranslate translate;
  ASSERT_EQ(translate.DictionaryError(), "");
  if (GetParam() == 2) translate.SetLanguageEnglish();
  LoadEveryTable(vocab());
  const auto missing = MissingKeys();
  std::string list;
  for (const auto& key : missing) list += " " + key;
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without text:" << list;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DictionaryCompleteness, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "German" : "English"; });

}  // namespace
}  // namespace tabrix
