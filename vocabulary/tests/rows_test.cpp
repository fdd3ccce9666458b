/*
 * Checks the pieces the vocabulary tables are built from: the hex text of 16-bit values, the
 * Inteface builders that fill an ItemRow or SSIdentRow from arguments given in differing orders,
 * ClsItemList::Copy, and KeyedCollection with its one-based positions, string keys and
 * insertion-order walk.
 */
#include <gtest/gtest.h>

#include "tabrix.h"

namespace tabrix {
namespace {

TEST(HexText, FollowsThePrefixRule) {
  // The cases trace the rule: 15 is padded to "H0F", 255 needs no pad, 4096 grows to four digits,
  // and a negative value appears as its 16-bit two's complement with a leading 0, so -1 becomes
  // FFFF and then "H0FFFF".
  const std::pair<std::int16_t, const char*> cases[] = {
      {0, "H00"},     {4, "H04"},         {15, "H0F"},      {16, "H10"},
      {112, "H70"},   {255, "HFF"},       {256, "H100"},    {4096, "H1000"},
      {-1, "H0FFFF"}, {-32768, "H08000"}, {32767, "H7FFF"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(Inteface::HexText(value), text) << value;
}

TEST(Builders, TakeTheirArgumentsInTheirOwnOrder) {
  ItemRow row;
  // The fallback row: value -1 gives hex "H0FFFF", the empty last argument leaves strNr and
  // strClass empty, and plain items start selected in the offline filter.
  Inteface::NewItem(row, -1, "Unknown", "ERROR", "");
  EXPECT_EQ(row->intNr, -1);
  EXPECT_EQ(row->strHex, "H0FFFF");
  EXPECT_EQ(row->strShort, "ERROR");
  EXPECT_TRUE(row->bOfflineFilter);
  EXPECT_EQ(row->strNr, "");
  EXPECT_EQ(row->strClass, "");

  // An empty number text makes the builder write the decimal value, "7", while a given text such
  // as "359.1.14" is kept as it stands.
  Inteface::NewItemNr(row, 7, "name", "", "short", "descr");
  EXPECT_EQ(row->strNr, "7");
  EXPECT_EQ(row->strShort, "short");
  EXPECT_EQ(row->strDescription, "descr");
  Inteface::NewItemNr(row, 7, "name", "359.1.14", "short", "descr");
  EXPECT_EQ(row->strNr, "359.1.14");

  // Short before the number text here, hex text last.
  Inteface::NewItemNrHex(row, 20, "name", "short", "", "descr", "H99");
  EXPECT_EQ(row->strShort, "short");
  EXPECT_EQ(row->strNr, "20");
  EXPECT_EQ(row->strHex, "H99");
  EXPECT_TRUE(row->bOfflineFilter);

  // Class rows take the short last, keep the number text as given and are
  // not selected in the filter.
  Inteface::NewClassItem(row, 5, "name", "class", "5", "descr", "short");
  EXPECT_EQ(row->strClass, "class");
  EXPECT_EQ(row->strNr, "5");
  EXPECT_EQ(row->strHex, "H05");
  EXPECT_EQ(row->strShort, "short");
  EXPECT_EQ(row->strDescription, "descr");
  EXPECT_FALSE(row->bOfflineFilter);
  Inteface::NewClassItem(row, 5, "name", "class", "", "descr", "short");
  EXPECT_EQ(row->strNr, "");
  Inteface::NewClassItemHex(row, 70, "name", "class", "359.1.2", "descr", "short", "H01");
  EXPECT_EQ(row->strHex, "H01");
  EXPECT_EQ(row->strNr, "359.1.2");

  SSIdentRow ident;
  Inteface::NewSSIdent(ident, 1100, "MCID request", "MCID", "descr");
  EXPECT_EQ(ident->intTagNr, 1100);
  EXPECT_EQ(ident->strShort, "MCID");
  EXPECT_EQ(ident->strDescription, "descr");
  EXPECT_EQ(ident->strNr, "");
}

TEST(Builders, EachCallMakesANewRow) {
  ItemRow first, second;
  Inteface::NewItem(first, 1, "a", "a", "");
  // second shares first's row until the builder runs, so the builder must put a new row into
  // second rather than overwrite the shared one, or first would show value 2.
  second = first;
  Inteface::NewItem(second, 2, "b", "b", "");
  EXPECT_NE(first, second);
  EXPECT_EQ(first->intNr, 1);
}

TEST(ClsItemList, CopyTakesAllFieldsCountersAndFlags) {
  ClsItemList source;
  source.intNr = 9;
  source.strName = "n";
  source.lngAnzahlT2N = 3;
  source.lngAnzahlN2T = 4;
  source.bRegular = true;
  source.bOfflineFilter = true;
  ClsItemList target;
  // Copy must carry both counters and both flags as well as the number and name.
  target.Copy(source);
  EXPECT_EQ(target.intNr, 9);
  EXPECT_EQ(target.strName, "n");
  EXPECT_EQ(target.lngAnzahlT2N, 3);
  EXPECT_EQ(target.lngAnzahlN2T, 4);
  EXPECT_TRUE(target.bRegular);
  EXPECT_TRUE(target.bOfflineFilter);
}

TEST(KeyedCollection, KeepsOrderPositionsKeysAndKeylessRows) {
  KeyedCollection<int> c;
  EXPECT_TRUE(c.Add(std::make_shared<int>(10), "ERROR"));
  EXPECT_TRUE(c.Add(std::make_shared<int>(20)));
  EXPECT_TRUE(c.Add(std::make_shared<int>(30), "-5"));
  // The duplicate Add returns false and stores nothing, so the count stays at three.
  EXPECT_FALSE(c.Add(std::make_shared<int>(40), "-5"));  // a key answers to one row only
  ASSERT_EQ(c.Count(), 3u);
  EXPECT_EQ(*c.Item(1), 10);
  EXPECT_EQ(*c.Item(2), 20);
  EXPECT_EQ(*c.Item("-5"), 30);
  // Positions run from 1 to Count(), so 0 and 4 give nullptr, as does a key that was never given;
  // the keyless row 20 is reached only by position or by the walk.
  EXPECT_EQ(c.Item(0), nullptr);
  EXPECT_EQ(c.Item(4), nullptr);
  EXPECT_EQ(c.Item("20"), nullptr);
  std::vector<int> walked;
  for (const auto& row : c) walked.push_back(*row);
  EXPECT_EQ(walked, (std::vector<int>{10, 20, 30}));
}

}  // namespace
}  // namespace tabrix
