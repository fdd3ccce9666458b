// The bearer capability decoder.

#include "elements/bearer_capability.h"
#include "element_run.h"

using orvin::ClsBearerCapability;

// Octet 3 is 0x80: extension bit 1, coding standard 00 and capability 00000 (speech). Octet 4 is
// 0x90: mode 00 and rate 0x90 & 0x1F = 16. Octet 5 is 0xA3: layer identification 01 and layer-1
// protocol 3.
TEST_F(DecoderTest, BearerCapabilitySpeechAtSixtyFourKbitALaw) {
  ClsBearerCapability bc;
  const ElementRun run = RunElement(bc, "80 90 A3", "bc");
  EXPECT_EQ(run.result, 4);  // the layer-3 octet is missing
  EXPECT_EQ(run.listing,
            " 80   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---00000       InfoTransferCapability: speech\r\n"
            " 90   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       InfoTransferMode      : circuit mode\r\n"
            "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
            " A3   1-------       ExtensionBit          : no extension\r\n"
            "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
            "      ---00011       UserInfoLayer1Protocol: G.711 A-law\r\n");
  // The capability is shown in decimal with its short name. The rate shows as 10, which is the
  // stored 16 written in hex.
  EXPECT_EQ(run.summary, "bc[itc=0(speech),itr=10] ");
  EXPECT_EQ(bc.m_intIeLen, 3);
  EXPECT_EQ(bc.m_intCodingStand, 0);
  EXPECT_EQ(bc.m_intITC, 0);
  EXPECT_EQ(bc.m_intTransferMode, 0);
  // The rate is kept as the low five bits of octet 4, so 0x90 gives 16 and not the table's 64
  // kbit/s text.
  EXPECT_EQ(bc.m_intTransferRate, 16);
  // The layer identification is kept as its masked bits left in place: 0xA3 & 0x60 = 0x20 = 32. It
  // is not shifted down to 1, which is why layers 2 and 3 appear as 64 and 96 below.
  EXPECT_EQ(bc.m_intLayerID, 32);
  EXPECT_EQ(bc.m_intUserInfoLayer1, 3);
  EXPECT_EQ(bc.m_intUserInfoLayer3, 0);
  EXPECT_EQ(bc.m_intUserRate, 0);
}

// Octet 5 is 0x21. Its extension bit is 0 and its protocol is 1 (rate adaption), so octet 5a
// (0x8F) follows, then the layer-3 octet 0xC2. The trailing 0x77 is never touched.
TEST_F(DecoderTest, BearerCapabilityUnrestrictedDigitalWithRateAdaption) {
  ClsBearerCapability bc;
  const ElementRun run = RunElement(bc, "88 90 21 8F C2 77", "bc");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 88   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---01000       InfoTransferCapability: unrestricted digital information\r\n"
            " 90   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       InfoTransferMode      : circuit mode\r\n"
            "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
            " 21   0-------       ExtensionBit          : with extension\r\n"
            "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
            "      ---00001       UserInfoLayer1Protocol: CCITT standardized rate adaption V.110 "
            "and X30\r\n"
            " 8F   1-------       ExtensionBit          : no extension\r\n"
            "      -0------       Synchr./Asynchronous  : Synchronous data\r\n"
            "      --0-----       Negotiation           : In-band negotiation not possible\r\n"
            "      ---01111       User Rate             : 56 kbit/s Recommendation V.6\r\n"
            " C2   1-------       ExtensionBit          : no extension\r\n"
            "      -10-----       LayerIdentification   : Layer 3 Identifier\r\n"
            "      ---00010       UserInfoLayer3Protocol: Recommendation Q.931 (I.451)\r\n");
  EXPECT_EQ(run.summary, "bc[itc=8(unresDg),itr=10] ");
  EXPECT_EQ(run.rest, Octets("77"));  // after the layer-3 octet nothing is read
  EXPECT_EQ(bc.m_intITC, 8);
  EXPECT_EQ(bc.m_intUserInfoLayer1, 1);
  // The synchronous/asynchronous flag of 0x8F is bit 6, which is 0. The user rate is 0x8F & 0x1F =
  // 15.
  EXPECT_EQ(bc.m_intSynchAsynchronData, 0);
  EXPECT_EQ(bc.m_intNegotiation, 0);
  EXPECT_EQ(bc.m_intUserRate, 15);
  EXPECT_EQ(bc.m_intUserInfoLayer3, 2);
}

// Octet 5a follows from the capability and the layer-1 protocol, never from
// the extension bit of octet 5; whatever comes next is the layer-3 octet.
TEST_F(DecoderTest, BearerCapabilityOctetWalk) {
  // Each case expects a result code, a listing line count and the stored fields. The stored fields
  // are raw masked values, as in the tests above.
  struct Case {
    const char* octets;
    std::int16_t result;
    int lines;
    std::int16_t layerId, layer1, layer2, layer3, userRate, asynch;
  };
  // Each octet normally takes three listing lines, and octet 5a takes four. For example, "88 90 28
  // C8 C2" gives 3+3+3+4+3 = 16 lines. In that case 0xC8 gives a user rate of 8 and an
  // asynchronous flag of 0xC8 & 0x40 = 64, then 0xC2 is read as the layer-3 octet even though 0xC8
  // has its extension bit set. Cut cases return 3, 4 or 5, depending on the octet that was due.
  const Case cases[] = {
      {"88 90", 3, 6, 0, 0, 0, 0, 0, 0},
      {"88 90 21", 5, 9, 32, 1, 0, 0, 0, 0},          // 5a due, missing
      {"88 90 21 8F", 4, 13, 32, 1, 0, 0, 15, 0},     // layer-3 octet missing
      {"88 90 28 C8 C2", 0, 16, 32, 8, 0, 2, 8, 64},  // V.120, asynchronous
      {"90 90 A3 8F", 4, 13, 32, 3, 0, 0, 15, 0},     // 3.1 kHz audio, G.711: 5a read
      {"90 90 A2 81 C6", 0, 16, 32, 2, 0, 6, 1, 0},   // 3.1 kHz audio, mu-law
      {"88 90 A3 B2", 0, 12, 32, 3, 0, 18, 0, 0},     // protocol 3 does not rate-adapt
      {"80 90 A1 B2", 0, 12, 32, 1, 0, 18, 0, 0},     // speech never rate-adapts
      {"88 90 E2", 4, 8, 96, 0, 0, 0, 0, 0},          // octet 5 names layer 3: no protocol
      {"88 90 C2 E6", 0, 12, 64, 0, 2, 6, 0, 0},      // octet 5 names layer 2
      {"88 90 86", 4, 8, 0, 0, 0, 0, 0, 0},           // no layer: decoding error line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsBearerCapability bc;
    const ElementRun run = RunElement(bc, c.octets, "bc");
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(LineCount(run.listing), c.lines);
    // Every case has its octets used up, the cut ones included, so nothing is ever left in the
    // contents.
    EXPECT_TRUE(run.rest.empty());
    EXPECT_EQ(bc.m_intLayerID, c.layerId);
    EXPECT_EQ(bc.m_intUserInfoLayer1, c.layer1);
    EXPECT_EQ(bc.m_intUserInfoLayer2, c.layer2);
    EXPECT_EQ(bc.m_intUserInfoLayer3, c.layer3);
    EXPECT_EQ(bc.m_intUserRate, c.userRate);
    EXPECT_EQ(bc.m_intSynchAsynchronData, c.asynch);
  }
}

// Layer 2 is named by 0xC2 & 0x60 = 0x40, and its protocol is 2. Layer identification 00 in 0x86
// has no name, so a decoding-error text takes the place of the protocol line.
TEST_F(DecoderTest, BearerCapabilityLayerIdentificationLines) {
  const ElementRun layer2 = RunElement<ClsBearerCapability>("88 90 C2", "bc");
  EXPECT_NE(
      layer2.listing.find(" C2   1-------       ExtensionBit          : no extension\r\n"
                          "      -10-----       LayerIdentification   : Layer 2 Identifier\r\n"
                          "      ---00010       UserInfoLayer2Protocol: Recommendation "
                          "Q.921 (I.441) [3]\r\n"),
      std::string::npos);
  const ElementRun none = RunElement<ClsBearerCapability>("88 90 86", "bc");
  EXPECT_NE(none.listing.find(" 86   1-------       ExtensionBit          : no extension\r\n"
                              "      -00-----       LayerIdentification   : Decoding error\r\n"),
            std::string::npos);
  // Two octets of three lines each, plus only the extension and error lines for 0x86, make 8
  // lines.
  EXPECT_EQ(LineCount(none.listing), 8);
}

// Capability 1 has no row in the table. The line says it is unknown and the summary writes ERROR
// beside the number. The missing octet 5 still gives result 3, as for "88 90".
TEST_F(DecoderTest, BearerCapabilityValueWithoutRow) {
  const ElementRun run = RunElement<ClsBearerCapability>("81 90", "bc");
  EXPECT_EQ(run.result, 3);
  EXPECT_NE(run.listing.find("      ---00001       InfoTransferCapability: Unknown information "
                             "transfer capability\r\n"),
            std::string::npos);
  EXPECT_EQ(run.summary, "bc[itc=1(ERROR),itr=10] ");
}

// Contents too short for octets 3 and 4 give -1. The error line shows the length in hex and
// decimal, and each octet present is dumped as not decoded. The summary keeps only the keyword.
TEST_F(DecoderTest, BearerCapabilityCutContents) {
  ClsBearerCapability one;
  const ElementRun cut = RunElement(one, "88", "bc");
  EXPECT_EQ(cut.result, -1);
  EXPECT_EQ(cut.listing,
            "decoding error:[5.0] unexpectet length of the bearer capability contents "
            "((H1,D1))\r\n"
            " 88   10001000       (not decoded)\r\n");
  EXPECT_EQ(cut.summary, "bc");
  // The length is stored before the check fails, but no field is decoded.
  EXPECT_EQ(one.m_intIeLen, 1);
  EXPECT_EQ(one.m_intITC, 0);

  // Empty contents write the error line with (H0,D0) and no dump lines.
  const ElementRun empty = RunElement<ClsBearerCapability>("", "bc");
  EXPECT_EQ(empty.result, -1);
  EXPECT_EQ(empty.listing,
            "decoding error:[5.0] unexpectet length of the bearer capability contents "
            "((H0,D0))\r\n");
  EXPECT_EQ(empty.summary, "bc");
}

// A supplementary-service argument that embeds a cut bearer capability keeps
// the lines it wrote before: the error dump is appended to its listing.
TEST_F(DecoderTest, BearerCapabilityErrorKeepsTheCallersListing) {
  // Decode is called directly so that the listing can start with lines from another decoder, as
  // when the contents sit inside a Facility argument.
  ClsBearerCapability bc;
  const std::string before = " A1   10100001       Invoke component\r\n";
  std::string listing = before;
  std::string summary = "fac{CFU bc";
  orvin::OctetBuffer contents = Octets("90");
  EXPECT_EQ(bc.Decode(contents, listing, summary), -1);
  EXPECT_EQ(listing, before +
                         "decoding error:[5.0] unexpectet length of the bearer capability "
                         "contents ((H1,D1))\r\n"
                         " 90   10010000       (not decoded)\r\n");
  // On failure the caller's summary text stays exactly as it was.
  EXPECT_EQ(summary, "fac{CFU bc");
}
