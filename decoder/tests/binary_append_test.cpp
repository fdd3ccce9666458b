// The in-place builders of Binary give exactly what their string-returning
// counterparts give, for the octets and masks the decoders use and for the
// odd values that take the general road.

#include <random>
#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace B = orvin::Binary;

namespace {

// Characters counted one byte at a time.
std::size_t NaiveCount(const std::string& text) {
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so each multi-byte character counts once. For
  // example, the two bytes of "ä" count as 1.
  std::size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

// Random texts of 0 to 29 pieces mix one-, two-, three- and four-byte characters. The fixed seed
// makes each run repeat the same texts.
TEST_F(DecoderTest, CharacterCountOfAnyLengthAndMix) {
  const std::vector<std::string> pieces = {"a", "ä", "€", "x", "ß", " ", "\xF0\x9F\x98\x80"};
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    SCOPED_TRACE(text);
    // PadRight pads to 24 characters, not bytes. For example, "ä" alone (2 bytes, 1 character)
    // grows by 23 spaces to 25 bytes, and texts of 24 or more characters stay as they are.
    EXPECT_EQ(B::CharacterCount(text), NaiveCount(text));
    EXPECT_EQ(B::PadRight(text, 24).size(),
              text.size() + (NaiveCount(text) < 24 ? 24 - NaiveCount(text) : 0));
  }
}

// All 65536 octet and mask pairs are checked. A position shows the octet's bit where the mask bit
// is set, and '-' elsewhere. ASSERT stops at the first mismatch so that one fault cannot flood the
// output.
TEST_F(DecoderTest, BitColumnsOfEveryOctetAndMask) {
  // Every octet with every one-octet mask, against the bits worked out here.
  for (int octet = 0; octet < 256; ++octet)
    for (int mask = 0; mask < 256; ++mask) {
      std::string expected(8, '-');
      for (int i = 0; i < 8; ++i)
        if ((mask >> (7 - i)) & 1) expected[i] = ((octet >> (7 - i)) & 1) ? '1' : '0';
      const std::string maskText = B::HexByte(mask);
      ASSERT_EQ(B::BitPattern(octet, maskText), expected) << octet << " " << maskText;
    }
  // Masks written with one digit, lower case or leading zeros count the same.
  EXPECT_EQ(B::BitPattern(0xA5, "f"), "----0101");
  // "0f0" is read as 0xF0, so only the upper half of 0xA5 shows.
  EXPECT_EQ(B::BitPattern(0xA5, "0f0"), "1010----");
  EXPECT_EQ(B::BitPattern(0xA5, "000000FF"), "10100101");
}

// Each appender writes after an existing "x". This proves that it appends to the string and does
// not replace it.
TEST_F(DecoderTest, AppendersMatchTheirStringCounterparts) {
  struct Case {
    int octet;
    const char* mask;
  };
  // Octets and masks beyond one octet, negative, empty or not hex take the
  // general road; their columns must still come out the same.
  const Case cases[] = {{0x00, "FF"},  {0x81, "7F"},  {0xFF, "80"},   {0x05, "1"},   {0x7F, "EC"},
                        {0x100, "FF"}, {0x1FF, "FF"}, {-1, "FF"},     {0x80, "100"}, {0x80, ""},
                        {0x80, "G"},   {0x80, " F"},  {0x12345, "F"}, {0xA5, "0A5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.octet) + " " + c.mask);
    for (bool showHex : {true, false}) {
      std::string out = "x";
      B::AppendOctetColumn(out, c.octet, c.mask, showHex);
      EXPECT_EQ(out, "x" + B::OctetColumn(c.octet, c.mask, showHex));
      // The octet column is the hex padded to five characters, then the bits. Without hex it
      // starts with five spaces.
      EXPECT_EQ(
          B::OctetColumn(c.octet, c.mask, showHex),
          B::PadRight(showHex ? B::HexByte(c.octet) : "", 5) + B::BitPattern(c.octet, c.mask));

      out = "x";
      // The text is given in pieces that are joined in order: ": ", "a", "b" give ": ab".
      B::AppendElementField(out, c.octet, c.mask, showHex, "Länge", {": ", "a", "b"});
      EXPECT_EQ(out,
                "x" + B::ElementLine(B::OctetColumn(c.octet, c.mask, showHex), "Länge", ": ab"));

      out.clear();
      B::AppendElementText(out, c.octet, c.mask, showHex, {"Spare"});
      // An element text line is one space, the column padded to 20, the text, then CR LF.
      EXPECT_EQ(out, " " + B::PadRight(B::OctetColumn(c.octet, c.mask, showHex), 20) + "Spare\r\n");

      out.clear();
      // This appender takes showHex before the mask, unlike the others.
      B::AppendLayer2Field(out, c.octet, showHex, c.mask, 15, {": v"});
      EXPECT_EQ(out, B::Layer2Line(showHex ? B::HexByte(c.octet) : "",
                                   B::BitPattern(c.octet, c.mask), B::KeyName(15), ": v"));

      out.clear();
      B::AppendHeaderField(out, c.octet, c.mask, showHex, 47, {": ", "Setup"});
      EXPECT_EQ(out,
                B::HeaderLine(B::OctetColumn(c.octet, c.mask, showHex), B::KeyName(47), ": Setup"));
    }
    std::string out;
    // An undecoded octet always shows its hex and all eight bits (mask "FF"), whatever case is
    // being run.
    B::AppendUndecodedOctetLine(out, c.octet);
    EXPECT_EQ(out, " " + B::PadRight(B::HexByte(c.octet), 5) +
                       B::PadRight(B::BitPattern(c.octet, "FF"), 15) + "(not decoded)\r\n");
  }

  // The returned flag must equal the `more` flag that ExtensionBitLine reports for the same octet,
  // including octets beyond one byte and negative ones.
  for (int octet : {0x00, 0x7F, 0x80, 0x1FF, -3}) {
    SCOPED_TRACE(octet);
    std::string labelPart, hexPart;
    bool more = false;
    B::ExtensionBitLine(octet, labelPart, hexPart, more);
    std::string out;
    EXPECT_EQ(B::AppendExtensionLine(out, octet), more);
    EXPECT_EQ(out, " " + B::PadRight(hexPart, 20) + labelPart + "\r\n");
    EXPECT_EQ(std::string(B::OctetCharPart(octet)), B::OctetChar(octet));
  }

  // Values outside 16 or 32 bits are narrowed before the call. For example, 4294967295 becomes -1
  // in both widths, so each pair is compared on the same wrapped value.
  for (std::int64_t value : {0LL, 5LL, 255LL, 256LL, 32767LL, -1LL, -32768LL, 4294967295LL}) {
    SCOPED_TRACE(value);
    const auto v16 = static_cast<std::int16_t>(value);
    const auto v32 = static_cast<std::int32_t>(value);
    EXPECT_EQ(std::string(B::HexDecPart(v16)), B::HexDecText(v16));
    EXPECT_EQ(std::string(B::HexDecLongPart(v32)), B::HexDecTextLong(v32));
    EXPECT_EQ(std::string(B::HexDigitsPart(value)), B::HexDigits(value));
    EXPECT_EQ(std::string(B::HexBytePart(v32)), B::HexByte(v32));
    EXPECT_EQ(std::string(B::DecimalPart(value)), std::to_string(value));
  }
}
