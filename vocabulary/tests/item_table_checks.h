#pragma once

// Checks that the tests of the item tables (ClsItemList rows with a fallback
// row numbered -1) share: the layout of a whole table, named lookups and the
// order of the value rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tabrix.h"

namespace tabrix {

using ItemLoader = CollectionPtr<ClsItemList> (clsInterface::*)();
using ItemGetter = std::shared_ptr<ClsItemList> (clsInterface::*)(std::int16_t);

// One item table and what its layout check expects of it.
struct ItemTableCase {
  const char* table;
  ItemLoader load;
  ItemGetter get;
  std::size_t values;  // rows besides the fallback row
  const char* fallbackName;
  bool described = false;  // value rows may carry a description
};

// The fallback row first, also under "ERROR", numbered -1 with the mnemonic
// "ERROR" and no description, answering the lookups of -1 and of the values
// in `absent`; then every value row under the decimal text of its number and
// found by the table's lookup, with a name, its hex text, the offline filter
// set, no mnemonic "ERROR", no number text or class, no counts, not regular,
// and no description unless the table gives descriptions.
inline void ExpectItemTableLayout(clsInterface& vocab, const ItemTableCase& t,
                                  const std::vector<std::int16_t>& absent) {
  SCOPED_TRACE(t.table);
  auto table = (vocab.*t.load)();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Count(), t.values + 1);

  auto fallback = table->Item(1);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback, table->Item("ERROR"));
  EXPECT_EQ(fallback->strName, t.fallbackName);
  EXPECT_EQ(fallback->strShort, "ERROR");
  EXPECT_EQ(fallback->intNr, -1);
  EXPECT_EQ(fallback->strHex, "H0FFFF");
  EXPECT_EQ(fallback->strDescription, "");
  // A value that no row has, even the fallback's own number, is unknown.
  EXPECT_EQ((vocab.*t.get)(-1), fallback);
  for (auto value : absent) EXPECT_EQ((vocab.*t.get)(value), fallback) << value;

  for (int position = 1; position <= static_cast<int>(table->Count()); ++position) {
    auto row = table->Item(position);
    SCOPED_TRACE(row->intNr);
    EXPECT_EQ(row->strHex, Inteface::HexText(row->intNr));
    EXPECT_TRUE(row->bOfflineFilter);
    EXPECT_EQ(row->strNr, "");
    EXPECT_EQ(row->strClass, "");
    EXPECT_EQ(row->lngAnzahlT2N, 0);
    EXPECT_EQ(row->lngAnzahlN2T, 0);
    EXPECT_FALSE(row->bRegular);
    if (position == 1) continue;
    // A decoder takes the row's value as the key it looked up.
    EXPECT_EQ(table->Item(KeyOf(row->intNr)), row);
    EXPECT_EQ((vocab.*t.get)(row->intNr), row);
    EXPECT_NE(row->strShort, "ERROR");
    EXPECT_NE(row->strName, "");
    if (!t.described) {
      EXPECT_EQ(row->strDescription, "");
    }
  }
}

// One lookup and the row it must find; hex, when given, is its strHex.
struct LookupCase {
  ItemGetter get;
  std::int16_t value;
  const char* name;
  const char* shortText;
  const char* hex = nullptr;
};

// Each lookup finds a row with the given texts: the row of the value, or for
// shortText "ERROR" the fallback row.
inline void ExpectLookups(clsInterface& vocab, std::span<const LookupCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto row = (vocab.*c.get)(c.value);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->intNr, std::string(c.shortText) == "ERROR" ? -1 : c.value) << c.name;
    EXPECT_EQ(row->strName, c.name);
    EXPECT_EQ(row->strShort, c.shortText);
    if (c.hex != nullptr) {
      EXPECT_EQ(row->strHex, c.hex);
    }
  }
}

// The numbers of the value rows in table order.
inline std::vector<int> ValuesInOrder(const CollectionPtr<ClsItemList>& table) {
  std::vector<int> values;
  for (const auto& row : *table)
    if (row->strShort != "ERROR") values.push_back(row->intNr);
  return values;
}

}  // namespace tabrix
