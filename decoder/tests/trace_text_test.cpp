// The trace-line text functions of the module Binary.

#include <string>

#include "decoder_fixture.h"

namespace B = orvin::Binary;

// FindDirection matches either mark regardless of case, returns it in upper case and sets the
// position to the one-based index where the mark begins; position starts at -5 to show that each
// call overwrites it, with 0 when no mark is found.
TEST_F(DecoderTest, FindDirection) {
  std::int32_t position = -5;
  // "nt->te" begins at zero-based index 6 of "12:00 nt->te L3 x", reported as 7.
  EXPECT_EQ(B::FindDirection("12:00 nt->te L3 x", position), "NT->TE");
  EXPECT_EQ(position, 7);
  // "NT->TE" wins wherever it stands.
  EXPECT_EQ(B::FindDirection("TE->NT ... NT->TE", position), "NT->TE");
  // Position 12 is where the later mark starts; the "TE->NT" at position 1 is passed over.
  EXPECT_EQ(position, 12);
  EXPECT_EQ(B::FindDirection("Te->nT L2", position), "TE->NT");
  EXPECT_EQ(position, 1);
  EXPECT_EQ(B::FindDirection("no mark", position), "");
  EXPECT_EQ(position, 0);
}

// SplitTraceLine takes the one-based mark position that FindDirection gives, returns the timestamp
// before the mark when it has the expected shape, and puts the text after the mark and its blank
// into rest. In the first call "13.12.99 " and "08:15:02 " take 18 characters, so the mark begins
// at 19.
TEST_F(DecoderTest, SplitTraceLine) {
  std::string rest;
  EXPECT_EQ(B::SplitTraceLine("13.12.99 08:15:02 NT->TE L3 pd:DSS1", 19, rest),
            "13.12.99 08:15:02");
  EXPECT_EQ(rest, "L3 pd:DSS1");
  EXPECT_EQ(B::SplitTraceLine("NT->TE L2 sapi=00", 1, rest), "");
  EXPECT_EQ(rest, "L2 sapi=00");
  // A "." too early, a ":" too early, or too few characters: no timestamp.
  EXPECT_EQ(B::SplitTraceLine("1.12.99 08:15:02 NT->TE L3", 18, rest), "");
  EXPECT_EQ(B::SplitTraceLine("13.12 08:1 NT->TE L3", 12, rest), "");
  EXPECT_EQ(B::SplitTraceLine("13.12.99 08:15 NT->TE L3", 16, rest), "");
  // rest is filled even when the timestamp is refused: for "13.12.99 08:15 NT->TE L3" position 16
  // still leads to "L3".
  EXPECT_EQ(rest, "L3");
  // The mark at the very end, or a position outside the line.
  EXPECT_EQ(B::SplitTraceLine("x NT->TE", 3, rest), "");
  // With nothing after the mark, rest is emptied.
  EXPECT_EQ(rest, "");
  EXPECT_EQ(B::SplitTraceLine("NT->TE", 0, rest), "");
  EXPECT_EQ(B::SplitTraceLine("NT->TE", 99, rest), "");
}

// NextToken skips leading blanks, returns the text up to the separator and leaves in text what
// follows it; a CR also ends a token, which is why "tei=7F\r" yields "tei=7F" and empties text.
TEST_F(DecoderTest, NextToken) {
  std::string text = "  sapi=00 tei=7F\r";
  EXPECT_EQ(B::NextToken(text, " "), "sapi=00");
  EXPECT_EQ(text, "tei=7F\r");
  EXPECT_EQ(B::NextToken(text, " "), "tei=7F");
  EXPECT_EQ(text, "");
  EXPECT_EQ(B::NextToken(text, " "), "");
  EXPECT_EQ(text, "");

  // Without separator and CR the whole text comes back and stays.
  text = " last ";
  // Leading and trailing blanks are still trimmed from what stays: " last " becomes "last".
  EXPECT_EQ(B::NextToken(text, ","), "last");
  EXPECT_EQ(text, "last");
  EXPECT_EQ(B::NextToken(text, ""), "last");
}

// TakeKeywordText finds the keyword without regard to case, returns the text up to the terminator
// and leaves in source what follows that terminator.
TEST_F(DecoderTest, KeywordTexts) {
  std::string source = "invId=05,opNr=7,";
  std::string value;
  EXPECT_TRUE(B::TakeKeywordText(source, "invId=", ",", value));
  EXPECT_EQ(value, "05");
  EXPECT_EQ(source, "opNr=7,");

  // The cut follows the first terminator anywhere in the source.
  source = "invId=05,opNr=7,";
  EXPECT_TRUE(B::TakeKeywordText(source, "OPNR=", ",", value));
  EXPECT_EQ(value, "7");
  EXPECT_EQ(source, "opNr=7,");

  // Without a terminator behind the keyword the value is the rest and the
  // source stays.
  source = "a=1 b=2";
  EXPECT_TRUE(B::TakeKeywordText(source, "b=", ",", value));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(source, "a=1 b=2");
  // An empty terminator takes everything after the keyword, blanks included.
  EXPECT_TRUE(B::TakeKeywordText(source, "a=", "", value));
  EXPECT_EQ(value, "1 b=2");
  value = "kept";
  // A missing keyword returns false and leaves the output untouched.
  EXPECT_FALSE(B::TakeKeywordText(source, "c=", ",", value));
  EXPECT_EQ(value, "kept");

  // FindKeywordText reads the same way but leaves its source alone; the keyword match ignores case
  // here too, and a missing terminator again yields the rest.
  EXPECT_TRUE(B::FindKeywordText("sapi=3f tei=7F", "TEI=", " ", value));
  EXPECT_EQ(value, "7F");
  EXPECT_TRUE(B::FindKeywordText("sapi=3f tei=7F", "sapi=", "]", value));
  EXPECT_EQ(value, "3f tei=7F");
  EXPECT_FALSE(B::FindKeywordText("sapi=3f", "tei=", " ", value));
}

// FindKeywordHex parses the value as hex into 16 bits, so "FFFF" reads as -1, and "0001F" shows
// that leading zeros do not count against the width.
TEST_F(DecoderTest, KeywordHexValues) {
  std::int16_t value = 99;
  EXPECT_TRUE(B::FindKeywordHex("sapi=3f tei=7F", "sapi=", " ", value));
  EXPECT_EQ(value, 63);
  EXPECT_TRUE(B::FindKeywordHex("cr=FFFF", "cr=", "", value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(B::FindKeywordHex("cr=0001F", "cr=", "", value));  // leading zeros are fine
  EXPECT_EQ(value, 0x1F);

  value = 99;
  // Unlike the text functions, a hex value needs its terminator; a non-hex digit, a blank before
  // the digits, an empty value, a missing keyword or a value over 16 bits (0x12345) all return
  // false and keep value at 99.
  for (const char* text :
       {"sapi=zz tei=7F", "sapi= 3f tei=7F", "sapi=3f", "sapi= tei=7F", "tei=7F", "sapi=12345 x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(B::FindKeywordHex(text, "sapi=", " ", value));
    EXPECT_EQ(value, 99);
  }
  EXPECT_FALSE(B::FindKeywordHex("sapi=3f tei=7F", "sapi=", "]", value));

  // The 32-bit form keeps the same rules: "FFFFFFFF" reads as -1, while nine digits or an empty
  // value fail and leave the variable at 7.
  std::int32_t longValue = 7;
  EXPECT_TRUE(B::FindKeywordHexLong("ref=8001,", "REF=", ",", longValue));
  EXPECT_EQ(longValue, 0x8001);
  EXPECT_TRUE(B::FindKeywordHexLong("ref=FFFFFFFF", "ref=", "", longValue));
  EXPECT_EQ(longValue, -1);
  longValue = 7;
  EXPECT_FALSE(B::FindKeywordHexLong("ref=123456789", "ref=", "", longValue));
  EXPECT_FALSE(B::FindKeywordHexLong("ref=", "ref=", "", longValue));
  EXPECT_EQ(longValue, 7);
}

TEST_F(DecoderTest, L3HeaderKeywords) {
  // The table is filled in search order pd:, tei:, ->, cr:, and FindL3HeaderKeyword returns the
  // index of the first entry whose keyword occurs in the token.
  B::InitL3HeaderKeywords();
  const auto& table = orvin::State().glob_L3HeaderKeywords;
  EXPECT_EQ(table[0].strKeyword, "pd:");
  EXPECT_EQ(table[1].strKeyword, "tei:");
  EXPECT_EQ(table[2].strKeyword, "->");
  EXPECT_EQ(table[3].strKeyword, "cr:");

  // Each entry examined gets the one-based position of its keyword in the token, or 0 when absent;
  // "X1->X2" holds "->" at index 2, stored as 3.
  EXPECT_EQ(B::FindL3HeaderKeyword("cr:05"), 3);
  EXPECT_EQ(table[3].intPosition, 1);
  EXPECT_EQ(B::FindL3HeaderKeyword("X1->X2"), 2);
  EXPECT_EQ(table[2].intPosition, 3);
  EXPECT_EQ(table[3].intPosition, 1);  // entries after the found one keep their positions
  EXPECT_EQ(B::FindL3HeaderKeyword("pd:DSS1"), 0);
  EXPECT_EQ(B::FindL3HeaderKeyword("Setup"), -1);
  // The match is case-sensitive; after these failed searches entry 0 holds position 0 again.
  EXPECT_EQ(B::FindL3HeaderKeyword("PD:DSS1"), -1);
  EXPECT_EQ(table[0].intPosition, 0);
}

// Numbers without a state, -1 among them, give an empty name; known numbers give the translation
// of "stateShortU" followed by the number.
TEST_F(DecoderTest, CallStateName) {
  EXPECT_EQ(B::CallStateName(12345), "");
  EXPECT_EQ(B::CallStateName(-1), "");  // the fallback group holds no states
  const std::string active = tabrix::ClsTranslate().TS("stateShortU10");
  // Comparing with the key shows a translation exists, so the equality below compares real text.
  EXPECT_NE(active, "stateShortU10");
  EXPECT_EQ(B::CallStateName(10), active);
  EXPECT_EQ(B::CallStateName(25), tabrix::ClsTranslate().TS("stateShortU25"));
  // Loading the states again keeps the same collection object in glob_colStates.
  const auto kept = orvin::State().glob_colStates;
  ASSERT_TRUE(kept);
  tabrix::DefaultInterface().LoadStates();
  EXPECT_EQ(orvin::State().glob_colStates, kept);
}
