// The keyed collection's lookup by number answers exactly as the lookup by the
// number's key text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "service/keyed_collection.h"

namespace tabrix {
namespace {

struct Row {
  std::string name;
};

TEST(KeyedCollection, LookupByNumberMatchesLookupByKeyText) {
  // Numbered keys close together, far apart (beyond the array span, both
  // directions) and negative; texts that only look like numbers; a fallback.
  const std::vector<std::string> keys = {"5",     "0",      "127",    "-5",
                                         "300",   "-40000", "100000", "4200",
                                         "-4200", "007",    "+3",     " 1",
                                         "2 ",    "0x4",    "-0",     "1e3",
                                         "ERROR", "",       "12a",    "99999999999999999999",
                                         "4101",  "-96",    "6",      "9"};
  KeyedCollection<Row> table;
  for (const auto& key : keys) table.Add(std::make_shared<Row>(Row{"row " + key}), key);
  // The duplicate of a numbered key is refused and leaves the first row.
  EXPECT_FALSE(table.Add(std::make_shared<Row>(Row{"second 5"}), "5"));

  std::vector<long> numbers = {-100001, -100000, -40000, -4200, 100000, 100001, 4200, 4101};
  for (long n = -5000; n <= 5000; ++n) numbers.push_back(n);
  for (long n : numbers) {
    SCOPED_TRACE(n);
    EXPECT_EQ(table.ItemByNumber(n), table.Item(KeyOf(n)));
  }
  ASSERT_NE(table.ItemByNumber(5), nullptr);
  EXPECT_EQ(table.ItemByNumber(5)->name, "row 5");
  EXPECT_EQ(table.ItemByNumber(-40000)->name, "row -40000");
  EXPECT_EQ(table.ItemByNumber(7), nullptr);  // only "007", which is not KeyOf(7)
  EXPECT_EQ(table.Item(std::string_view("ERROR"))->name, "row ERROR");
  EXPECT_TRUE(table.Contains("007"));
}

TEST(KeyedCollection, EmptyCollectionAndRowsWithoutKey) {
  KeyedCollection<Row> table;
  EXPECT_EQ(table.ItemByNumber(0), nullptr);
  table.Add(std::make_shared<Row>(Row{"no key"}));
  EXPECT_EQ(table.ItemByNumber(0), nullptr);
  EXPECT_EQ(table.Item(1)->name, "no key");
}

}  // namespace
}  // namespace tabrix
