// The octet, number, bit and listing functions of the module Binary.

#include <string>

#include "decoder_fixture.h"

namespace B = orvin::Binary;

// HexTextToOctets reads pairs of hex digits in either case and skips the separators between pairs,
// here blanks, dashes and commas. The buffer starts as "untouched" so that a failed call can be
// seen to leave it alone.
TEST_F(DecoderTest, HexTextToOctetsKeepsOnlyHexDigits) {
  orvin::OctetBuffer buffer = "untouched";
  EXPECT_TRUE(B::HexTextToOctets("02 01 7f", buffer));
  EXPECT_EQ(buffer, std::string("\x02\x01\x7F", 3));

  // Octets above 0x7F come back unchanged.
  EXPECT_TRUE(B::HexTextToOctets("FF-80,00", buffer));
  // The target is a std::int16_t, and 0xFF comes back as 255 rather than -1, so TakeOctet yields
  // the octet unsigned.
  std::int16_t octet = 0;
  ASSERT_TRUE(B::TakeOctet(buffer, octet));
  EXPECT_EQ(octet, 255);
  ASSERT_TRUE(B::TakeOctet(buffer, octet));
  // The second call returns the next octet, 0x80 as 128, so each call removes from the front the
  // octet it returns.
  EXPECT_EQ(octet, 128);

  // Each of these fails: no digits at all, blanks only, letters outside the hex digits, an odd
  // count of digits ("02 1" leaves a lone 1), and digits led by other text.
  for (const char* bad : {"", "  ", "xyz", "02 1", "hex: 02"}) {
    SCOPED_TRACE(bad);
    buffer = "untouched";
    EXPECT_FALSE(B::HexTextToOctets(bad, buffer));
    // A failing parse writes nothing, so the caller's buffer keeps its earlier contents.
    EXPECT_EQ(buffer, "untouched");
  }
}

// TakeOctet moves the first octet into the target and returns true. On an empty buffer it returns
// false and leaves the target as it was, so the 0x41 from the first call is still there
// afterwards.
TEST_F(DecoderTest, TakeOctetStopsAtTheEnd) {
  orvin::OctetBuffer buffer = "\x41";
  int octet = 7;
  EXPECT_TRUE(B::TakeOctet(buffer, octet));
  EXPECT_EQ(octet, 0x41);
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(B::TakeOctet(buffer, octet));
  EXPECT_EQ(octet, 0x41);
  EXPECT_TRUE(buffer.empty());
  // OctetAt reads by index without removing anything. 0xFE comes back as 254, and an index past
  // the last octet (here 1 in a one-octet buffer) gives -1.
  EXPECT_EQ(B::OctetAt(std::string("\xFE", 1), 0), 0xFE);
  EXPECT_EQ(B::OctetAt(std::string("\xFE", 1), 1), -1);
}

// Copies and parts share their octets: a change to one buffer, or reading on
// from it, never shows in another.
TEST_F(DecoderTest, OctetBufferCopiesStayApart) {
  // whole and middle are taken from frame before frame is changed, and they are checked again at
  // the end.
  orvin::OctetBuffer frame = Octets("01 02 03 04 05 06");
  const orvin::OctetBuffer whole = frame;
  const orvin::OctetBuffer middle = frame.substr(2, 2);
  int octet = 0;
  // Taking the first octet leaves 02 03 04 05 06 in frame; indexing and substr then count from the
  // new front.
  ASSERT_TRUE(B::TakeOctet(frame, octet));
  EXPECT_EQ(frame, std::string("\x02\x03\x04\x05\x06"));
  EXPECT_EQ(frame[0], '\x02');
  EXPECT_EQ(frame.substr(1, 2), std::string("\x03\x04"));
  // A start of 9 in a five-octet buffer yields an empty buffer.
  EXPECT_EQ(frame.substr(9), "");

  // changed starts as a copy of the shortened frame, 02 03 04 05 06. erase(1, 2) drops 03 04, and
  // the chars added with += and push_back give 02 05 06 41 42.
  orvin::OctetBuffer changed = frame;
  changed.erase(1, 2);
  changed += 'A';
  changed.push_back('B');
  EXPECT_EQ(changed, std::string("\x02\x05\x06"
                                 "AB"));
  changed.erase(0, 1);
  EXPECT_EQ(changed, std::string("\x05\x06"
                                 "AB"));
  // Appending a view of the buffer to itself gives its four octets twice, eight in all.
  changed.append(changed.view());
  EXPECT_EQ(changed, std::string("\x05\x06"
                                 "AB\x05\x06"
                                 "AB"));
  // A parse into frame replaces all its contents, leaving the single octet 0xFF.
  ASSERT_TRUE(B::HexTextToOctets("FF", frame));
  EXPECT_EQ(frame, "\xFF");

  // Neither the copy taken before the changes nor the two-octet part 03 04 shows any of the takes,
  // erases, appends or the parse made on frame and changed.
  EXPECT_EQ(whole, std::string("\x01\x02\x03\x04\x05\x06"));
  EXPECT_EQ(middle, std::string("\x03\x04"));
  EXPECT_EQ(std::string(middle) + "x", std::string("\x03\x04x"));
}

// Elements a client keeps from one frame keep their octets while the
// thread's frame buffer takes the next frames.
TEST_F(DecoderTest, KeptElementsKeepTheirOctets) {
  // After the four header octets the frame holds two elements. The first is 78 with length 2 and
  // contents 41 42. The second is 7E with length 9 but only the octet 01 left, so its listing
  // shows the length octet 09 as not decoded.
  auto& entry = Decode("08 01 05 05 78 02 41 42 7E 09 01", "TE->NT", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 2);
  // The element handles are copied out of the collection and kept while the next frames are
  // decoded.
  const auto transit = *entry.ColIe->begin();
  const auto failed = *(entry.ColIe->begin() + 1);
  const std::string dump = failed->m_strBinOut;
  EXPECT_NE(dump.find(" 09   00001001       (not decoded)"), std::string::npos);
  // Two frames of the same shape but with 00 and FF contents pass through the thread's frame
  // buffer. The kept elements must show none of those octets.
  Decode("08 01 05 05 78 02 00 00 7E 09 00", "TE->NT", "L3");
  Decode("08 01 05 05 78 02 FF FF 7E 09 FF", "TE->NT", "L3");
  // The octets 41 42 of the first frame still read "AB".
  EXPECT_EQ(transit->m_strLineIE, "AB");
  // Running the error handler of the kept element again yields the dump saved before the two later
  // frames, so the octets it lists were not replaced.
  failed->ErrorHandler();
  EXPECT_EQ(failed->m_strBinOut, dump);
}

// HexByte pads to two upper-case digits but keeps longer values whole, so 256 gives "100". -1
// gives its 16-bit pattern FFFF with a 0 in front.
TEST_F(DecoderTest, NumberTexts) {
  EXPECT_EQ(B::HexByte(5), "05");
  EXPECT_EQ(B::HexByte(0), "00");
  EXPECT_EQ(B::HexByte(0x1C), "1C");
  EXPECT_EQ(B::HexByte(255), "FF");
  EXPECT_EQ(B::HexByte(256), "100");
  EXPECT_EQ(B::HexByte(0x1FF), "1FF");
  EXPECT_EQ(B::HexByte(-1), "0FFFF");

  // HexDecText writes the hex without padding and then the decimal, so 28 is (H1C,D28). Negative
  // values show 16 bits in hex, so -1 is HFFFF. The Long form shows 32 bits, HFFFFFFFF.
  EXPECT_EQ(B::HexDecText(28), "(H1C,D28)");
  EXPECT_EQ(B::HexDecText(0), "(H0,D0)");
  EXPECT_EQ(B::HexDecText(-1), "(HFFFF,D-1)");
  EXPECT_EQ(B::HexDecTextLong(32769), "(H8001,D32769)");
  EXPECT_EQ(B::HexDecTextLong(-1), "(HFFFFFFFF,D-1)");

  // HexDigits gives the hex digits alone, with no padding and no brackets.
  EXPECT_EQ(B::HexDigits(0), "0");
  EXPECT_EQ(B::HexDigits(0x8001), "8001");
  EXPECT_EQ(B::HexDigits(1), "1");
}

// ConvertBase trims blanks and drops leading zeros when the bases differ. It returns an empty text
// on any failure: a digit outside the source base, a base outside 2 to 36, no digits, or a value
// above fourteen decimal digits.
TEST_F(DecoderTest, ConvertBase) {
  struct Case {
    const char* text;
    int from;
    int to;
    const char* result;
  };
  // Worked values: "zz" in base 36 is 35 × 36 + 35 = 1295. Eleven F digits are 17592186044415,
  // fourteen decimal digits, and are still accepted. Twelve F digits are 281474976710655, fifteen
  // decimal digits, and fail. "12" fails in base 2 because 2 is no binary digit.
  const Case cases[] = {
      {"A5", 16, 2, "10100101"},
      {"a5", 16, 2, "10100101"},
      {"0", 16, 2, "0"},
      {"000", 16, 2, "0"},
      {"ff", 16, 10, "255"},
      {"64", 10, 2, "1000000"},
      {"255", 10, 16, "FF"},
      {"zz", 36, 10, "1295"},
      {" 7F ", 16, 16, "7F"},
      {"007f", 16, 16, "007f"},  // equal bases: the trimmed text as it stands
      {"G", 16, 2, ""},
      {"12", 2, 10, ""},
      {"1", 1, 10, ""},
      {"1", 10, 37, ""},
      {"", 16, 2, ""},
      {"   ", 16, 2, ""},
      {"FFFFFFFFFFFF", 16, 2, ""},  // beyond 14 decimal digits
      {"FFFFFFFFFFF", 16, 10, "17592186044415"},
      {"FFFFFFFF", 16, 2, "11111111111111111111111111111111"},
  };
  for (const Case& c : cases) {
    // The trace names the text and both bases, so a failing row can be found.
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
    EXPECT_EQ(B::ConvertBase(c.text, c.from, c.to), c.result);
  }
}

// BitPattern writes the eight bits of a hex value under a hex mask. A bit under a 1 in the mask
// shows as 0 or 1, and any other bit as a dash, so "A5" under F0 keeps only the top nibble 1010.
TEST_F(DecoderTest, BitPattern) {
  EXPECT_EQ(B::BitPattern("A5", "F0"), "1010----");
  EXPECT_EQ(B::BitPattern("a5", "ff"), "10100101");
  EXPECT_EQ(B::BitPattern("A5", "01"), "-------1");
  // A leading &H is accepted, so "&H0A" and "0A" give the same pattern.
  EXPECT_EQ(B::BitPattern("&H0A", "0F"), "----1010");
  EXPECT_EQ(B::BitPattern("0A", "0F"), "----1010");
  // A single digit is a whole value: 2 under mask 2 sets only bit 1, the seventh character.
  EXPECT_EQ(B::BitPattern("2", "2"), "------1-");
  EXPECT_EQ(B::BitPattern("1FF", "FF"), "11111111");  // only the first eight digits count
  // Text that is no hex number counts as the value 0, so every bit under the mask shows 0.
  EXPECT_EQ(B::BitPattern("ZZ", "FF"), "00000000");   // not a hex number: no bits
  // The integer overload takes the value directly: 0x81 under mask 80 shows only its top bit, 1.
  EXPECT_EQ(B::BitPattern(0, "01"), "-------0");
  EXPECT_EQ(B::BitPattern(0x81, "80"), "1-------");
}

// PadRight fills with blanks up to the width, counted in characters. Text already at or over the
// width is returned unchanged, and that includes width 0.
TEST_F(DecoderTest, PadRightNeverCuts) {
  EXPECT_EQ(B::PadRight("Length", 22), "Length                ");
  const std::string longLabel(30, 'x');
  EXPECT_EQ(B::PadRight(longLabel, 22), longLabel);
  EXPECT_EQ(B::PadRight("", 3), "   ");
  EXPECT_EQ(B::PadRight("abc", 0), "abc");
  // Characters, not bytes: "ä" is two bytes of UTF-8 but one column.
  EXPECT_EQ(B::PadRight("Länge", 7), "Länge  ");
  // PadRightInPlace pads the string it is given and also returns it, so both the result and text
  // read "ab  ".
  std::string text = "ab";
  EXPECT_EQ(B::PadRightInPlace(text, 4), "ab  ");
  EXPECT_EQ(text, "ab  ");
}

// LayerHeaderLine names Q.921 for "L2" and Q.931 otherwise, and adds the side taken from the
// direction text. X31HeaderLine does the same for X.31 at layer 3.
TEST_F(DecoderTest, HeaderLines) {
  EXPECT_EQ(B::LayerHeaderLine("L2", "TE->NT"), "Layer 2: Q.921 TE->NT (User to Network)");
  EXPECT_EQ(B::LayerHeaderLine("L3", "NT->TE"), "Layer 3: Q.931 NT->TE (Network to User)");
  // Anything but "L2" is layer 3; only exactly "TE->NT" is the user side.
  EXPECT_EQ(B::LayerHeaderLine("L-", "TE->NT"), "Layer 3: Q.931 TE->NT (User to Network)");
  // The direction is compared exactly, case included, so "te->nt" is taken as Network to User.
  EXPECT_EQ(B::LayerHeaderLine("L2", "te->nt"), "Layer 2: Q.921 te->nt (Network to User)");
  EXPECT_EQ(B::X31HeaderLine("TE->NT"), "Layer 3: X.31 TE->NT (User to Network)");
  EXPECT_EQ(B::X31HeaderLine("NT->TE"), "Layer 3: X.31 NT->TE (Network to User)");
}

// Every field line has the octet's hex at index 1, its bit pattern at index 6, and the label at
// index 21 (18 for layer-2 and header lines). The value text always starts at index 43, and the
// line ends with CR LF.
TEST_F(DecoderTest, FieldLineFamiliesPutTheValueAtColumn46) {
  // OctetColumn(0x81, "7F") hides the top bit under the mask, giving "-0000001". ElementLine pads
  // the label to 22 characters.
  const std::string element = B::ElementLine(B::OctetColumn(0x81, "7F"), "Label", ": v");
  EXPECT_EQ(element, " 81   -0000001       Label                 : v\r\n");
  EXPECT_EQ(element.find(": v"), 43u);  // the value text at character 46
  EXPECT_EQ(element.find("Label"), 21u);

  // Layer2Line takes the hex and the bits already as text. Its label starts at index 18 and is
  // padded to 25 characters, so the value still lands at 43.
  const std::string layer2 = B::Layer2Line("02", "000000--", "SAPI", ": v");
  EXPECT_EQ(layer2, " 02   000000--    SAPI                     : v\r\n");
  EXPECT_EQ(layer2.find(": v"), 43u);

  // HeaderLine uses the same label start and width as the layer-2 line.
  const std::string header = B::HeaderLine(B::OctetColumn(8, "FF"), "ProtocolDiscriminator", ": v");
  EXPECT_EQ(header, " 08   00001000    ProtocolDiscriminator    : v\r\n");
  EXPECT_EQ(header.find(": v"), 43u);

  // With false as the third argument the hex is left blank, for a further line about the same
  // octet.
  EXPECT_EQ(B::OctetColumn(0x80, "80", false), "     1-------");
  // An undecoded octet shows all eight bits and "(not decoded)" in the label column, at index 21.
  EXPECT_EQ(B::UndecodedOctetLine(0xA5), " A5   10100101       (not decoded)\r\n");
  EXPECT_EQ(B::UndecodedOctetLine(0xA5).find("(not decoded)"), 21u);
  // ErrorDump appends one undecoded line per octet to the given text, in order. 0xFF is listed as
  // FF and 11111111, so octets are taken unsigned.
  EXPECT_EQ(B::ErrorDump("err\r\n", std::string("\x01\xFF", 2)),
            "err\r\n"
            " 01   00000001       (not decoded)\r\n"
            " FF   11111111       (not decoded)\r\n");

  // A label longer than its column pushes the value to the right.
  EXPECT_EQ(B::ElementLine("", std::string(24, 'L'), ": v"),
            "                     " + std::string(24, 'L') + ": v\r\n");
}

// ExtensionBitLine overwrites label and hex and sets more from bit 8. A set bit marks the last
// octet (more false, "no extension"); a clear bit means another octet follows.
TEST_F(DecoderTest, ExtensionBitLine) {
  std::string label;
  std::string hex;
  bool more = true;
  B::ExtensionBitLine(0x81, label, hex, more);
  EXPECT_FALSE(more);
  EXPECT_EQ(label, "ExtensionBit          : no extension");
  EXPECT_EQ(hex, "81   1-------");
  B::ExtensionBitLine(0x01, label, hex, more);
  EXPECT_TRUE(more);
  EXPECT_EQ(label, "ExtensionBit          : with extension");
  EXPECT_EQ(hex, "01   0-------");
  B::ExtensionBitLine(0x180, label, hex, more);  // only the low eight bits count
  EXPECT_FALSE(more);
  EXPECT_EQ(hex, "80   1-------");
}

// TeiActionIndicatorText picks its text from the message type and the range the Ai value falls in;
// an empty text means that pair has none.
TEST_F(DecoderTest, TeiActionIndicatorTexts) {
  // Per message type: the text for Ai 0..63, 64..126 and 127.
  struct Case {
    int type;
    const char* low;
    const char* high;
    const char* all;
  };
  // Types 0 and 8 have no text at all, and any Ai outside 0..127 (128 and -1 are checked for every
  // type) gives an empty text. Type 1 has a text for 127 only, and type 2 for 64..126 only.
  const Case cases[] = {
      {1, "", "", "Any TEI value acceptable"},
      {2, "", "Assigned TEI value", ""},
      {3, "", "Denied TEI value", "No TEI value available"},
      {4, "TEI value to be checked", "TEI value to be checked", "Check all TEI values"},
      {5, "TEI value in use", "TEI value in use", ""},
      {6, "TEI value to be removed", "TEI value to be removed",
       "Request for removal of all TEI values"},
      {7, "TEI value to be checked", "TEI value to be checked", ""},
      {0, "", "", ""},
      {8, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 0), c.low);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 63), c.low);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 64), c.high);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 126), c.high);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 127), c.all);
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, 128), "");
    EXPECT_EQ(B::TeiActionIndicatorText(c.type, -1), "");
  }
}

// OctetChar writes printable ASCII as it is. Control octets, 0x7F, and 0x85 and 0x9F from above it
// become a dot. The higher octets checked here become their Latin-1 characters in UTF-8, so 0xA0
// becomes the two bytes C2 A0.
TEST_F(DecoderTest, OctetsWrittenAsCharacters) {
  EXPECT_EQ(B::OctetChar('A'), "A");
  EXPECT_EQ(B::OctetChar(0x0D), ".");
  EXPECT_EQ(B::OctetChar(0x0A), ".");
  EXPECT_EQ(B::OctetChar(0x7F), ".");
  EXPECT_EQ(B::OctetChar(0x85), ".");  // NEL would break a line in some viewers
  EXPECT_EQ(B::OctetChar(0x9F), ".");
  EXPECT_EQ(B::OctetChar(0xE4), "ä");
  EXPECT_EQ(B::OctetChar(0xA0), "\xC2\xA0");
  // OctetsAsText joins the per-octet texts, so CR and LF become dots and never break a listing
  // line.
  EXPECT_EQ(B::OctetsAsText(std::string("12\r\n\xDF", 5)), "12..ß");
}

// GetErrorNrByObjId looks the identifier text up in the loaded error table. The last part may
// carry hex letters in either case. An empty, unknown or malformed identifier gives -1.
TEST_F(DecoderTest, ErrorNumberByObjectIdentifier) {
  EXPECT_EQ(B::GetErrorNrByObjId("359.1.1a"), 56);
  EXPECT_EQ(B::GetErrorNrByObjId("359.1.1A"), 56);
  EXPECT_EQ(B::GetErrorNrByObjId("359.1.14"), 50);
  EXPECT_EQ(B::GetErrorNrByObjId("359.2.14"), 59);
  EXPECT_EQ(B::GetErrorNrByObjId(""), -1);
  EXPECT_EQ(B::GetErrorNrByObjId("359.9.99"), -1);
  EXPECT_EQ(B::GetErrorNrByObjId("ERROR"), -1);

  // The library keeps the table it loaded; a client's reload does not touch it.
  const auto kept = orvin::State().glob_colError;
  ASSERT_TRUE(kept);
  tabrix::DefaultInterface().LoadError();
  // The pointer is the same after the reload, so LoadError on the client interface leaves the
  // module state's table in place.
  EXPECT_EQ(orvin::State().glob_colError, kept);
}

// ResetSharedDecoders drops the module state's facility decoder. Decoding a frame does so too, so
// no facility object carries from one frame into the next.
TEST_F(DecoderTest, SharedFacilityDecoderIsDroppedPerFrame) {
  auto& state = orvin::State();
  state.glob_objFacilityIE = std::make_shared<orvin::ClsFacilityIE>();
  B::ResetSharedDecoders();
  EXPECT_FALSE(state.glob_objFacilityIE);

  state.glob_objFacilityIE = std::make_shared<orvin::ClsFacilityIE>();
  // "08 01 05 05" is a header alone with no elements, yet the frame decode still drops the
  // facility decoder.
  Decode("08 01 05 05", "TE->NT", "L3");
  EXPECT_FALSE(state.glob_objFacilityIE);
}
