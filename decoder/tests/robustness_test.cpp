// Cut and hostile frames end in a decoding error, never in a crash or a read
// past the end (the test build runs with AddressSanitizer and UBSan).

#include <cstdint>
#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

// The frames of the other tests, as whole frames (address and control first).
const char* const kFrames[] = {
    "02 81 01 0B",
    "FC FF 03 0F 12 34 01 FF",
    "FE FF 13 0F 00 00 04 FF",
    "00 81 04 06 08 01 05 05",
    "02 81 7F",
    "02 81 0D 00",
    "FE FF 03 0E 00 01 01 FF",
    "FE FF 03 0F 00 01 08 FF",
    "02 81 E3",
    "00 81 00 02 08 02 80 01 45 08 02 80 90",
    "00 81 00 02 08 00 45",
    "02 81 00 00 08 01 05 05 04 03 80 90 A3 18 01 89 70 04 81 31 32 33",
    "02 81 00 00 08 01 05 05 A1 BF D2 00 02 81 05 78 02 01 02",
    "02 81 00 00 08 01 05 05 1C 05 91 A1 02 02 01",
    "02 81 00 00 08 01 05 05 91 08 00 08 05",
    "40 81 00 00 10 00 0B 00",
    "40 81 03 AA BB",
    "00 81 00 00 08 01 05 62 1C 13 91 A2 08 02 01 05 30 03 02 01 09 A4 06 02 01 06 82 01 01",
    "02 81 00 00 08 01 85 45 08 02 80 90 1C 0A 91 A3 07 02 02 01 2C 02 01 0A",
    "02 81 00 00 08 01 85 62 1C 12 91 A1 08 02 02 81 02 02 81 01 0C A4 05 05 00 80 01 00",
    "00 81 00 00 08 01 05 62 1C 12 91 A1 0F 02 01 07 02 01 02 30 07 01 01 FF 02 02 00 05",
    "00 81 00 00 08 01 05 62 1C 0C 91 A1 09 02 01 05 02 01 28 02 01 05",
    "02 81 00 00 08 01 85 62 1C 13 91 A2 10 02 01 05 30 0B 02 01 28 30 06 02 01 0C 02 01 03",
    "00 81 00 00 08 01 05 62 1C 1A 91 A1 17 02 01 05 02 01 07 30 0F 0A 01 00 0A 01 00 30 05 80 03 "
    "0D 7F E9 05 00",
    "02 81 00 00 08 01 85 62 1C 37 91 A2 34 02 01 05 30 2F 02 01 0B 31 2A 30 0F 05 00 0A 01 00 0A "
    "01 00 30 05 80 03 31 32 33 30 17 A1 08 0A 01 02 12 03 34 35 36 0A 01 01 0A 01 01 30 05 80 03 "
    "37 38 39",
    "02 81 00 00 08 01 05 05 04 03 80 90 A2 1C 18 91 A1 15 02 01 09 02 01 0F 30 0D 02 01 01 0A 01 "
    "01 A1 05 80 03 31 32 33",
    "02 81 00 00 08 01 85 62 1C 20 91 A1 1D 02 01 05 02 01 21 30 14 A1 0C 81 03 45 55 52 A2 05 81 "
    "01 64 82 01 01 82 01 00 83 01 00",
    "02 81 00 00 08 01 85 62 1C 18 91 A1 15 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 "
    "83 01 00",
    "02 81 00 00 08 01 85 45 08 02 80 90 1C 1F 91 A1 1C 02 01 07 02 01 23 30 14 30 12 A1 0C 81 03 "
    "45 55 52 A2 05 81 01 64 82 01 01 82 01 00",
    "02 81 00 00 08 01 85 4D 1C 1C 91 A1 19 02 01 08 02 01 24 30 11 30 0F A1 0A 30 03 02 01 12 30 "
    "03 02 01 05 82 01 00",
    "00 81 00 00 08 01 05 05 04 03 80 90 A3 1C 0C 91 A1 09 02 01 09 02 01 1E 0A 01 01",
    "02 81 00 00 08 01 85 07 1C 0D 91 A2 0A 02 01 09 30 05 02 01 1E 05 00",
    "00 81 00 00 08 01 05 62 1C 11 91 A1 0E 02 01 05 06 06 04 00 82 67 01 02 80 01 05",
    "02 81 00 00 08 01 85 62 1C 18 91 A2 15 02 01 05 30 10 06 06 04 00 82 67 01 02 30 06 0A 01 01 "
    "02 01 03",
    "00 81 00 00 08 01 05 62 1C 26 91 A1 23 02 01 05 06 06 04 00 82 67 01 05 30 16 0A 01 00 02 01 "
    "07 30 05 80 03 31 32 33 40 04 04 02 80 90 0A 01 03",
    "00 81 00 00 08 01 05 62 1C 20 91 A1 1D 02 01 05 06 06 04 00 82 67 02 01 30 10 30 05 80 03 31 "
    "32 33 40 04 04 02 80 90 81 01 FF",
    "02 81 00 00 08 01 85 62 1C 0E 91 A3 0B 02 01 05 06 06 04 00 82 67 02 14",
};

// Writes each octet as its HexByte text followed by one space, so octets 02 81 give "02 81 " and
// an empty buffer gives "". The cast to unsigned char keeps octets of 0x80 and above from being
// passed on as negative values.
std::string Hex(const orvin::OctetBuffer& octets) {
  std::string out;
  for (char c : octets) out += orvin::Binary::HexByte(static_cast<unsigned char>(c)) + " ";
  return out;
}

// Decodes the same hex text six times, once for each of the three layer names and each of the two
// directions, all through the one shared entry. After each decode it checks the listing that the
// entry's parts hold. An ASSERT failure returns only from this helper, so it skips the remaining
// combinations for that frame while the test goes on with the next frame.
void DecodeEveryWay(const std::string& hex) {
  // The entry is the one default interface, reused by every call. Its parts are read right after
  // each decode, before the next decode replaces them.
  auto& entry = orvin::DefaultBinaryInterface();
  for (const char* layer : {"L-", "L2", "L3"}) {
    for (const char* direction : {"TE->NT", "NT->TE"}) {
      entry.DecodeBinaryLine(hex, direction, layer);
      // Every listing line ends with CR LF and holds no other control character.
      std::string listing;
      // Each part can be absent after a cut frame, so each is checked before it is read. The
      // listing is joined in frame order: address, control, layer-3 header, X.31 header, then each
      // element's header and binary text.
      if (entry.Adress) listing += entry.Adress->m_strBinOut;
      if (entry.Control) listing += entry.Control->m_strBinOut;
      if (entry.header) listing += entry.header->strBinOut;
      if (entry.headerX31) listing += entry.headerX31->strAusgabe;
      if (entry.ColIe)
        for (const auto& ie : *entry.ColIe) listing += ie->m_strHeader + ie->m_strBinOut;
      // Every CR must be followed by LF, and every LF must follow a CR. Any other character must
      // be at least 0x20 and not 0x7F. Octets of 0x80 and above pass this check, so multi-byte
      // text such as "µ" is allowed.
      for (std::size_t i = 0; i < listing.size(); ++i) {
        const auto c = static_cast<unsigned char>(listing[i]);
        if (c == '\r') {
          // The bound is checked before listing[i + 1] is read, so a lone CR at the end fails the
          // test instead of reading past the string.
          ASSERT_LT(i + 1, listing.size()) << hex;
          ASSERT_EQ(listing[i + 1], '\n') << hex;
        } else if (c == '\n') {
          // Requiring i > 0 keeps listing[i - 1] from being read for an LF at the very start.
          ASSERT_GT(i, 0u) << hex;
          ASSERT_EQ(listing[i - 1], '\r') << hex;
        } else {
          ASSERT_TRUE(c >= 0x20 && c != 0x7F) << hex << " at " << i;
        }
      }
      // An empty listing is accepted. This happens when no part was produced at all.
      if (!listing.empty()) {
        ASSERT_EQ(listing.substr(listing.size() - 2), "\r\n") << hex;
      }
    }
  }
}

}  // namespace

// Every prefix of every frame is decoded, from the empty one (n = 0) up to the whole frame. For
// example, "02 81 7F" gives four prefixes, and each is decoded six ways, so that frame alone makes
// 24 decodes. SCOPED_TRACE attaches the prefix's hex text to any failure.
TEST_F(DecoderTest, EveryPrefixOfEveryTestFrameDecodes) {
  for (const char* frame : kFrames) {
    const auto octets = Octets(frame);
    for (std::size_t n = 0; n <= octets.size(); ++n) {
      SCOPED_TRACE(Hex(octets.substr(0, n)));
      DecodeEveryWay(Hex(octets.substr(0, n)));
    }
  }
}

TEST_F(DecoderTest, PseudoRandomFramesDecode) {
  // A fixed generator, so that a failure can be reproduced.
  std::uint32_t seed = 12345;
  // The lambda is a linear congruential step on a 32-bit state, where unsigned wrap-around is well
  // defined. It returns bits 16 to 30 of the new state, so each value lies in 0 to 32767, and the
  // sequence is the same on every run.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int i = 0; i < 400; ++i) {
    orvin::OctetBuffer octets;
    // The remainder by 40 gives 0 to 39 random octets.
    const int length = static_cast<int>(next() % 40);
    // Half the frames start like a layer-3 message, to get past the header.
    if (i % 2) octets = Octets("02 81 00 00 08 01 05 05");
    // Only the low eight bits of each value are kept as the octet.
    for (int j = 0; j < length; ++j) octets.push_back(static_cast<char>(next() & 0xFF));
    SCOPED_TRACE(Hex(octets));
    DecodeEveryWay(Hex(octets));
  }
}

// A client's direction text cannot break a listing line or send a terminal
// escape: its control characters are shown as ".".
TEST_F(DecoderTest, DirectionControlCharactersAreShownAsDots) {
  // "L-" gets the frame with its four address and control octets "02 81 00 00", while "L3" gets
  // the same message without them.
  for (const char* layer : {"L-", "L3"}) {
    SCOPED_TRACE(layer);
    const std::string hex =
        std::string(layer) == "L-" ? "02 81 00 00 08 01 05 05 A1 7A 01" : "08 01 05 05 A1 7A 01";
    // The direction holds CR, LF and an ESC followed by "[2J". Each of the three control
    // characters must become one dot in the listing, giving "TE->NT..." followed by "[2J".
    auto& entry = Decode(hex, "TE->NT\r\n\x1B[2J", layer);
    const std::string listing = Listing(entry);
    EXPECT_NE(listing.find("TE->NT..."
                           "[2J (Network to User)\r\n"),
              std::string::npos)
        << listing;
    // No ESC byte may reach the listing anywhere, not just on the direction line.
    EXPECT_EQ(listing.find('\x1B'), std::string::npos);
    for (std::size_t i = 0; i < listing.size(); ++i) {
      if (listing[i] == '\r') {
        EXPECT_EQ(listing[i + 1], '\n') << i;
      } else if (listing[i] == '\n') {
        EXPECT_EQ(listing[i - 1], '\r') << i;
      }
    }
    // Only the listing is escaped. The entry still stores the direction exactly as passed, control
    // characters included.
    EXPECT_EQ(entry.strMsgDir, "TE->NT\r\n\x1B[2J");  // what the client gave
  }
  // The X.31 line likewise.
  auto& x31 = Decode("40 81 00 00 10 00 0B 00", "NT->TE\n", "L-");
  ASSERT_TRUE(x31.headerX31);
  // The raw direction, with its LF, must not appear in the X.31 output text, and the verification
  // line must hold no LF at all.
  EXPECT_EQ(x31.headerX31->strAusgabe.find("NT->TE\n"), std::string::npos);
  EXPECT_EQ(x31.headerX31->strVerline.find('\n'), std::string::npos);
}
