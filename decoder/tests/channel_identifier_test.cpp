// The channel identification decoder, basic and primary rate.

#include "elements/channel_identifier.h"
#include "element_run.h"

using orvin::ClsChannelIdentifier;

// Octet 0x89 is 1000 1001: bit 8 ends the element, bit 6 clear picks the basic interface, bit 4
// marks the channel exclusive and the low two bits 01 select B1, so the whole element is one octet
// listed as seven bit lines.
TEST_F(DecoderTest, ChannelIdentificationBasicRateB1Exclusive) {
  ClsChannelIdentifier chi;
  const ElementRun run = RunElement(chi, "89", "chi");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 89   1-------       ExtensionBit          : no extension\r\n"
            "      -0------       InterfaceIdentPresent : interface implicity identified\r\n"
            "      --0-----       InterfaceType         : basic interface\r\n"
            "      ---0----       Spare\r\n"
            "      ----1---       Preferred/Exclusive   : Exclusive; only the indicated "
            "channel is acceptable\r\n"
            "      -----0--       D-ChannelIndicator    : is not the D-channel\r\n"
            "      ------01       InfoChannelSelection  : B1 channel\r\n");
  // The summary prints the two-bit selection with a short name, here 1 as b1.
  EXPECT_EQ(run.summary, "chi[ics=1(b1)] ");
  EXPECT_EQ(chi.m_intChannelSelection, 1);
  // Fields keep the masked bit value rather than a shifted one, so the exclusive bit 0x08 reads as
  // 8 and the clear interface-type bit as 0.
  EXPECT_EQ(chi.m_intPreferredExclusive, 8);
  EXPECT_EQ(chi.m_intInterfaceTyp, 0);
  // On the basic interface this field stays 0 even though the selection is B1, while the
  // primary-rate case below sets it to 1.
  EXPECT_EQ(chi.m_intInformationChannelSelection, 0);
}

TEST_F(DecoderTest, ChannelIdentificationBasicRateOctet3) {
  struct Case {
    const char* octets;
    const char* summary;
    const char* line;
    const char* rest;
  };
  // Each case changes bits of octet 3 against 0x89, names the one listing line that must show the
  // change, and gives the octets the decoder must leave unread.
  const Case cases[] = {
      {"80", "chi[ics=0(none)] ", "      ------00       InfoChannelSelection  : no channel\r\n",
       ""},
      {"82", "chi[ics=2(b2)] ", "      ------10       InfoChannelSelection  : B2 channel\r\n", ""},
      {"83", "chi[ics=3(any)] ", "      ------11       InfoChannelSelection  : any channel\r\n",
       ""},
      {"8C", "chi[ics=0(none)] ",
       "      -----1--       D-ChannelIndicator    : is the D-Channel\r\n", ""},
      {"81", "chi[ics=1(b1)] ",
       "      ----0---       Preferred/Exclusive   : indicated channel is preferred\r\n", ""},
      // An explicit interface identifier is not decoded; a basic interface
      // ends after octet 3 anyway.
      {"C1 05", "chi[ics=1(b1)] ",
       "      -1------       InterfaceIdentPresent : interface explicitly identified\r\n", "05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<ClsChannelIdentifier>(c.octets, "chi");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    // Every basic-rate variant yields the same seven-line listing for octet 3, whatever bits are
    // set.
    EXPECT_EQ(LineCount(run.listing), 7);
    EXPECT_NE(run.listing.find(c.line), std::string::npos) << run.listing;
    // Only the explicit-identifier case leaves an octet behind; 0x05 is handed back untouched.
    EXPECT_EQ(run.rest, Octets(c.rest));
  }
  // 0x8C sets bit 3 and bit 4, stored masked as 4 and 8; its selection bits 00 give the none
  // summary.
  ClsChannelIdentifier dChannel;
  RunElement(dChannel, "8C", "chi");
  EXPECT_EQ(dChannel.m_intChannelIndicator, 4);
  EXPECT_EQ(dChannel.m_intPreferredExclusive, 8);
}

// With 0xA9 the interface-type bit 0x20 moves decoding past octet 3 into octet 3.2, which gives
// the coding standard, number/map flag and channel type, and then octet 3.3, which gives the slot
// number.
TEST_F(DecoderTest, ChannelIdentificationPrimaryRateSlot) {
  ClsChannelIdentifier chi;
  const ElementRun run = RunElement(chi, "A9 83 81", "chi");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " A9   1-------       ExtensionBit          : no extension\r\n"
            "      -0------       InterfaceIdentPresent : interface implicity identified\r\n"
            "      --1-----       InterfaceType         : other interface e.g. primary rate\r\n"
            "      ---0----       Spare\r\n"
            "      ----1---       Preferred/Exclusive   : Exclusive; only the indicated "
            "channel is acceptable\r\n"
            "      -----0--       D-ChannelIndicator    : is not the D-channel\r\n"
            "      ------01       InfoChannelSelection  : as indicated in following octets\r\n"
            " 83   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---0----       Number/Map            : Channel is indicated by the number in "
            "the following octet\r\n"
            "      ----0011       ChannelType/MapType   : B-channel units\r\n"
            " 81   1-------       ExtensionBit          : no extension\r\n"
            "      -0000001       ChannelNumberSlotMap  : 1\r\n");
  // For primary rate the summary drops the ics field and shows only the slot number taken from the
  // last octet.
  EXPECT_EQ(run.summary, "chi[slotNr=1] ");
  // 32 is the masked interface-type bit 0x20 of 0xA9.
  EXPECT_EQ(chi.m_intInterfaceTyp, 32);
  EXPECT_EQ(chi.m_intChannelSelection, 1);
  EXPECT_EQ(chi.m_intInformationChannelSelection, 1);
  EXPECT_EQ(chi.m_intCodingstandard, 0);
  EXPECT_EQ(chi.m_intNumberMap, 0);
  EXPECT_EQ(chi.m_intChannelTypMap, 3);
  // Channel type and unit both hold the low nibble 0011 of 0x83, B-channel units.
  EXPECT_EQ(chi.m_intUnit, 3);
  EXPECT_EQ(chi.m_intSlotNumber, 1);
}

TEST_F(DecoderTest, ChannelIdentificationPrimaryRateVariants) {
  // Each entry gives the octets, the expected result, the summary, the listing line count and the
  // leftover octets; a primary-rate element cut off before its slot octet returns 1 with seven or
  // eleven lines.
  const EndCase cases[] = {
      {"", 1, "chi", 0, ""},
      {"A9", 1, "chi", 7, ""},
      {"A9 83", 1, "chi", 11, ""},
      {"A9 86 81", 0, "chi[slotNr=1] ", 12, ""},        // H0 units: no number line
      {"A9 93 01", 0, "chi[slotNr=1] ", 13, ""},        // slot map
      {"A9 83 9E 85", 0, "chi[slotNr=1E] ", 13, "85"},  // later numbers stay
      {"E9 01 83 81", 0, "chi", 7, "01 83 81"},         // explicit interface identifier
  };
  ExpectEnds<ClsChannelIdentifier>(cases, "chi");

  // With 0x93 the map bit 0x10 is set; the slot octet 0x01 still decodes to 1 and the element ends
  // with result 0, although its bit 8 is clear and its line reads with extension.
  const ElementRun map = RunElement<ClsChannelIdentifier>("A9 93 01", "chi");
  EXPECT_NE(map.listing.find("      ---1----       Number/Map            : Channel is indicated by "
                             "the slot map (Map)in the following octet(s)\r\n"),
            std::string::npos);
  EXPECT_NE(map.listing.find(" 01   0-------       ExtensionBit          : with extension\r\n"
                             "      -0000001       ChannelNumberSlotMap  : 1\r\n"),
            std::string::npos);

  // H0 units (0110) list the slot octet's extension line but no number line, which is why that
  // case counts twelve lines instead of thirteen.
  const ElementRun h0 = RunElement<ClsChannelIdentifier>("A9 86 81", "chi");
  EXPECT_NE(h0.listing.find("      ----0110       ChannelType/MapType   : H0-channel units\r\n"
                            " 81   1-------       ExtensionBit          : no extension\r\n"),
            std::string::npos);
  // 0xAA carries selection bits 10 and 0x84 carries channel type 0100; both print as reserved
  // instead of making the decode fail.
  const ElementRun reserved = RunElement<ClsChannelIdentifier>("AA 84 81", "chi");
  EXPECT_NE(reserved.listing.find("      ------10       InfoChannelSelection  : reserved\r\n"),
            std::string::npos);
  EXPECT_NE(reserved.listing.find("      ----0100       ChannelType/MapType   : reserved\r\n"),
            std::string::npos);
}
