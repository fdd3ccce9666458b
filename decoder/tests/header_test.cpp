// The Q.931 message header decoder.

#include <algorithm>
#include <iterator>
#include <string>

#include "decoder_fixture.h"

// A one-octet call reference without the flag, followed by two octets that belong to later
// elements.
TEST_F(DecoderTest, SetupHeaderWithOneOctetCallReference) {
  Direction("TE->NT");
  orvin::ClsHeader h;
  auto frame = Octets("08 01 05 05 A1 A0");
  // The return equals the octets left after the header: 2 here, and 0 in the tests where the
  // message type is the last octet.
  ASSERT_EQ(h.Decode(frame), 2);
  EXPECT_EQ(frame, Octets("A1 A0"));
  EXPECT_EQ(h.m_intProtDisc, 8);
  EXPECT_EQ(h.m_intLenOFCallRef, 1);
  EXPECT_EQ(h.m_intCallRefFlag, 0);
  EXPECT_EQ(h.m_lngCallRef, 5);
  EXPECT_EQ(h.m_lngCallRefWithDirBit, 5);
  EXPECT_EQ(h.m_intMsgNr, 5);
  // The message type is also stored in the shared state for the decoders that follow.
  EXPECT_EQ(orvin::State().glob_intMsgType, 5);
  // The heading takes its direction from Direction; the call reference line splits the flag bit
  // from the value.
  EXPECT_EQ(h.strBinOut,
            "Layer 3: Q.931 TE->NT (User to Network)\r\n"
            " 08   00001000    ProtocolDiscriminator    : DSS1 (H8,D8)\r\n"
            " 01   00000001    LengthOfTheCallRef       : 1\r\n"
            " 05   0-------    CallRefFlag              : Orgination Side\r\n"
            "      -0000101    CallReference            : (H5,D5)\r\n"
            " 05   00000101    MessageType              : Setup\r\n");
  EXPECT_EQ(h.strTextOut, "pd:DSS1 cr:05 Setup ");
  EXPECT_EQ(h.m_strVerPDiscriminator, "pd:DSS1");
  EXPECT_EQ(h.m_strVerCallRef, "cr:05");
}

TEST_F(DecoderTest, HeaderWithTheFlagAndNothingAfter) {
  Direction("NT->TE");
  orvin::ClsHeader h;
  auto frame = Octets("08 01 85 07");
  ASSERT_EQ(h.Decode(frame), 0);
  EXPECT_TRUE(frame.empty());
  // 128 is the top bit of 0x85: the flag is kept apart from the reference 5, and the reference
  // with its flag is 0x85.
  EXPECT_EQ(h.m_intCallRefFlag, 128);
  EXPECT_EQ(h.m_lngCallRef, 5);
  EXPECT_EQ(h.m_lngCallRefWithDirBit, 0x85);
  EXPECT_EQ(h.m_strVerCallRef, "cr:85");
  EXPECT_NE(h.strBinOut.find(" 85   1-------    CallRefFlag              : Destination Side\r\n"),
            std::string::npos);
  EXPECT_EQ(h.strTextOut, "pd:DSS1 cr:85 Connect ");
}

TEST_F(DecoderTest, HeaderWithTwoOctetCallReference) {
  Direction("NT->TE");
  orvin::ClsHeader h;
  auto frame = Octets("08 02 80 01 45");
  ASSERT_EQ(h.Decode(frame), 0);
  EXPECT_EQ(h.m_lngCallRef, 1);
  // The flag is the top bit of the first octet, 0x80; the reference is 0x0001 without it and
  // 0x8001 with it.
  EXPECT_EQ(h.m_lngCallRefWithDirBit, 0x8001);
  EXPECT_EQ(h.m_intCallRefFlag, 128);
  EXPECT_EQ(h.strBinOut,
            "Layer 3: Q.931 NT->TE (Network to User)\r\n"
            " 08   00001000    ProtocolDiscriminator    : DSS1 (H8,D8)\r\n"
            " 02   00000010    LengthOfTheCallRef       : 2\r\n"
            " 80   1-------    CallRefFlag              : Destination Side\r\n"
            "      -0000000    CallReference            : (H1,D1)\r\n"
            " 01   00000001    (CallReference)\r\n"
            " 45   01000101    MessageType              : Disconnect\r\n");
  EXPECT_EQ(h.strTextOut, "pd:DSS1 cr:8001 Disconnect ");

  // The two-octet token has no leading zeros, unlike the one-octet one.
  orvin::ClsHeader low;
  auto lowFrame = Octets("08 02 00 01 45");
  ASSERT_EQ(low.Decode(lowFrame), 0);
  // The two-octet token drops leading zeros, cr:1, while a one-octet token keeps two digits,
  // cr:05.
  EXPECT_EQ(low.m_strVerCallRef, "cr:1");
  EXPECT_NE(low.strBinOut.find("CallReference            : (H1,D1)\r\n"), std::string::npos);

  orvin::ClsHeader big;
  auto bigFrame = Octets("08 02 7F FF 45");
  ASSERT_EQ(big.Decode(bigFrame), 0);
  // 0x7FFF is the largest two-octet reference without the flag bit.
  EXPECT_EQ(big.m_lngCallRef, 0x7FFF);
  EXPECT_EQ(big.m_strVerCallRef, "cr:7FFF");
  EXPECT_NE(big.strBinOut.find("CallReference            : (H7FFF,D32767)\r\n"), std::string::npos);
}

TEST_F(DecoderTest, HeaderWithTheDummyCallReference) {
  Direction("NT->TE");
  orvin::ClsHeader h;
  // Length 0 means no reference octets: the type 45 follows straight away and the token is cr:dy.
  auto frame = Octets("08 00 45");
  ASSERT_EQ(h.Decode(frame), 0);
  EXPECT_EQ(h.strBinOut,
            "Layer 3: Q.931 NT->TE (Network to User)\r\n"
            " 08   00001000    ProtocolDiscriminator    : DSS1 (H8,D8)\r\n"
            " 00   00000000    LengthOfTheCallRef       : 0 (Dummy Call Reference)\r\n"
            " 45   01000101    MessageType              : Disconnect\r\n");
  EXPECT_EQ(h.m_strVerCallRef, "cr:dy");
  EXPECT_EQ(h.strTextOut, "pd:DSS1 cr:dy Disconnect ");
}

TEST_F(DecoderTest, HeaderWithAnUnknownMessageType) {
  Direction("TE->NT");
  orvin::ClsHeader h;
  auto frame = Octets("08 01 05 7A");
  // An unknown type fails without taking any octet, yet the type number is already stored and the
  // text holds the pd and cr tokens.
  ASSERT_EQ(h.Decode(frame), -1);
  EXPECT_EQ(frame, Octets("08 01 05 7A"));  // nothing taken
  EXPECT_EQ(h.m_intMsgNr, 0x7A);
  EXPECT_EQ(orvin::State().glob_intMsgType, 0x7A);
  EXPECT_EQ(h.strTextOut, "pd:DSS1 cr:05 ");
  // ErrorHandler writes the error line and lists every octet of the frame as not decoded.
  h.ErrorHandler();
  EXPECT_EQ(h.strBinOut,
            "Layer 3: Q.931 TE->NT (User to Network)\r\n"
            "decoding error:[3.5] unexpected q.931-message \r\n"
            " 08   00001000       (not decoded)\r\n"
            " 01   00000001       (not decoded)\r\n"
            " 05   00000101       (not decoded)\r\n"
            " 7A   01111010       (not decoded)\r\n");
}

TEST_F(DecoderTest, HeaderAcceptsExactlyTheDss1MessageTypes) {
  // The 35 types the header accepts; every other value from 0 to 255 must fail.
  const int accepted[] = {0x01, 0x02, 0x03, 0x05, 0x07, 0x0D, 0x0F, 0x20, 0x21, 0x22, 0x24, 0x25,
                          0x26, 0x28, 0x2D, 0x2E, 0x30, 0x31, 0x33, 0x37, 0x40, 0x43, 0x45, 0x46,
                          0x4D, 0x4E, 0x5A, 0x60, 0x62, 0x64, 0x6E, 0x75, 0x79, 0x7B, 0x7D};
  for (int mt = 0; mt <= 0xFF; ++mt) {
    SCOPED_TRACE(mt);
    orvin::ClsHeader h;
    // A header with a one-octet reference, followed by each type value in turn.
    orvin::OctetBuffer frame = Octets("08 01 05") + static_cast<char>(mt);
    const bool known =
        std::find(std::begin(accepted), std::end(accepted), mt) != std::end(accepted);
    EXPECT_EQ(h.Decode(frame), known ? 0 : -1);
    if (known) {
      // Every accepted type has its name in the message table.
      EXPECT_EQ(h.strTextOut.find("Unknown Message"), std::string::npos);
    }
  }
}

TEST_F(DecoderTest, HeaderErrors) {
  struct Case {
    const char* octets;
    const char* error;
    int protDisc;
    int length;
  };
  // Every row fails with -1 and keeps the frame whole. The stored fields show how far the header
  // got: nothing for a header under three octets, 9 for an unknown discriminator, and the length
  // read when the reference octets are short or the length is not accepted, as with 3 and 17.
  const Case cases[] = {
      {"08 01", "decoding error:[3.0] message header too short ", 0, 0},
      {"", "decoding error:[3.0] message header too short ", 0, 0},
      {"09 01 05", "decoding error:[3.1] unknown protocol discriminator ", 9, 0},
      {"08 01 05", "decoding error:[3.2] message header to short (call reference lenght = 1) ", 8,
       1},
      {"08 02 00 01", "decoding error:[3.3] message header to short (call reference lenght = 2) ",
       8, 2},
      {"08 03 00 00 00 05", "decoding error:[3.4] unexpected call reference length ", 8, 3},
      {"08 11 05 05", "decoding error:[3.4] unexpected call reference length ", 8, 17},
      {"08 01 05 FF", "decoding error:[3.5] unexpected q.931-message ", 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    Direction("NT->TE");
    orvin::ClsHeader h;
    const auto original = Octets(c.octets);
    auto frame = original;
    ASSERT_EQ(h.Decode(frame), -1);
    EXPECT_EQ(frame, original);
    EXPECT_EQ(h.m_intProtDisc, c.protDisc);
    EXPECT_EQ(h.m_intLenOFCallRef, c.length);
    h.ErrorHandler();
    // The expected text is the heading, the error line, then a dump of the original octets.
    EXPECT_EQ(h.strBinOut, "Layer 3: Q.931 NT->TE (Network to User)\r\n" + std::string(c.error) +
                               "\r\n" + orvin::Binary::ErrorDump("", original));
  }
}
