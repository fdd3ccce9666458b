// The low-layer and high-layer compatibility decoders.

#include "elements/compatibility.h"
#include "element_run.h"

using orvin::ClsHighLayerCompatibility;
using orvin::ClsLowLayerCompatibility;

// ---- low-layer compatibility -----------------------------------------------

TEST_F(DecoderTest, LowLayerCompatibilityWithNegotiationOctet) {
  // Octet 0x08 has bit 8 clear, so 0xC0 is read as octet 3a; the remaining octets are 0x90 for
  // octet 4, 0x21 for layer 1 and 0xC2 for layer 3.
  ClsLowLayerCompatibility llc;
  const ElementRun run = RunElement(llc, "08 C0 90 21 C2", "llc");
  EXPECT_EQ(run.result, 0);
  // Octet 3a has only its negotiation line, without hex.
  EXPECT_EQ(run.listing,
            " 08   0-------       ExtensionBit          : with extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---01000       InfoTransferCapability: unrestricted digital information\r\n"
            "      -1------       Negotiation           : Unknown negotiation\r\n"
            " 90   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       InfoTransferMode      : circuit mode\r\n"
            "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
            " 21   0-------       ExtensionBit          : with extension\r\n"
            "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
            "      ---00001       UserInfoLayer1Protocol: CCITT standardized rate adaption V.110 "
            "and X30\r\n"
            " C2   1-------       ExtensionBit          : no extension\r\n"
            "      -10-----       LayerIdentification   : Layer 3 Identifier\r\n"
            "      ---00010       UserInfoLayer3Protocol: Recommendation Q.931 (I.451)\r\n");
  // The summary carries the transfer capability 01000 as decimal 8.
  EXPECT_EQ(run.summary, "llc[itc=8] ");
  // Values are stored masked, not shifted: negotiation bit 0x40 gives 64, rate bits 10000 give 16,
  // and layer bits 01 at position 0x20 give 32.
  EXPECT_EQ(llc.m_intNegotiation, 64);
  EXPECT_EQ(llc.m_intTransferRate, 16);
  EXPECT_EQ(llc.m_intLayerID, 32);
  // The layer-1 protocol 00001 and the layer-3 protocol 00010 keep only their low five bits,
  // giving 1 and 2.
  EXPECT_EQ(llc.m_intUserInfoLayer1, 1);
  EXPECT_EQ(llc.m_intUserInfoLayer3, 2);
}

TEST_F(DecoderTest, LowLayerCompatibilityEnds) {
  // Each missing octet has its own result code: 1 for an empty element, 2 when octet 3a or 4 is
  // absent, 3 when octet 5 is absent and 4 when the layer-3 octet is absent; even after 0xA3 with
  // bit 8 set, the next octet is still taken as the layer-3 octet.
  const EndCase cases[] = {
      {"", 1, "llc", 0, ""},
      {"88", 2, "llc[itc=8] ", 3, ""},
      {"08", 2, "llc[itc=8] ", 3, ""},        // octet 3a missing
      {"08 80", 2, "llc[itc=8] ", 4, ""},     // octet 4 missing
      {"88 90", 3, "llc[itc=8] ", 6, ""},     // octet 5 missing
      {"88 90 21", 4, "llc[itc=8] ", 9, ""},  // no octet 5a here, the layer-3 octet missing
      {"88 90 21 8F C2", 0, "llc[itc=8] ", 12, "C2"},  // 8F is the layer-3 octet
      {"80 90 A3 C2", 0, "llc[itc=0] ", 12, ""},
  };
  ExpectEnds<ClsLowLayerCompatibility>(cases, "llc");
  // After a layer-1 octet with bit 8 clear, 0x8F is taken as the layer-3 octet, so layer 3 reads
  // 15 and 0xC2 is left over; user rate and synchronous/asynchronous stay 0 because no octet 5a is
  // decoded.
  ClsLowLayerCompatibility llc;
  RunElement(llc, "88 90 21 8F C2", "llc");
  EXPECT_EQ(llc.m_intUserInfoLayer3, 15);
  EXPECT_EQ(llc.m_intUserRate, 0);
  EXPECT_EQ(llc.m_intSynchAsynchronData, 0);
}

// ---- high-layer compatibility ----------------------------------------------

TEST_F(DecoderTest, HighLayerCompatibilityTelephony) {
  // 0x91 splits into coding standard 00, interpretation 100 and presentation 01; 0x81 is octet 4
  // with bit 8 set, so the element ends there.
  ClsHighLayerCompatibility hlc;
  const ElementRun run = RunElement(hlc, "91 81", "hlc");
  EXPECT_EQ(run.result, 0);
  // The presentation text ends with a space before CR LF, and exact comparisons must keep it.
  EXPECT_EQ(run.listing,
            " 91   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---100--       Interpretation        : use first one\r\n"
            "      ------01       PresentationMethod    : High layer protocol profile \r\n"
            " 81   1-------       ExtensionBit          : no extension\r\n"
            "      -0000001       HLCCharacteristicsID  : Telephony\r\n");
  EXPECT_EQ(run.summary, "hlc[hlci=1] ");
  EXPECT_EQ(hlc.m_intHLCI, 1);
  EXPECT_EQ(hlc.m_intCodingstandard, 0);
  // Interpretation keeps its masked value 0x10, which reads as 16.
  EXPECT_EQ(hlc.m_intInterpretation, 16);
  EXPECT_EQ(hlc.m_intPresentation, 1);
}

TEST_F(DecoderTest, HighLayerCompatibilityExtendedIdentification) {
  ClsHighLayerCompatibility hlc;
  // 0x5E has bit 8 clear, so 0x81 follows as octet 4a and is listed as the extended
  // identification.
  const ElementRun run = RunElement(hlc, "91 5E 81", "hlc");
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.listing.find(" 5E   0-------       ExtensionBit          : with extension\r\n"
                             "      -1011110       HLCCharacteristicsID  : Reserved for "
                             "maintenence\r\n"
                             " 81   1-------       ExtensionBit          : no extension\r\n"
                             "      -0000001       ExtendedHLCCharactID  : telephony\r\n"),
            std::string::npos);
  EXPECT_EQ(run.summary, "hlc[hlci=5E] ");  // the summary keeps octet 4's value
  // The field ends as octet 4a's value 1, replacing the 0x5E read from octet 4.
  EXPECT_EQ(hlc.m_intHLCI, 1);
}

TEST_F(DecoderTest, HighLayerCompatibilityEnds) {
  // Result 1 means an empty element, 2 means octet 4 is missing after the four lines of octet 3,
  // and 3 means an expected octet 4a is missing.
  const EndCase cases[] = {
      {"", 1, "hlc", 0},
      {"91", 2, "hlc", 4},
      {"91 DF", 3, "hlc[hlci=5F] ", 6},     // management: octet 4a due despite bit 8
      {"91 DE 81", 0, "hlc[hlci=5E] ", 8},  // maintenance likewise
      {"91 01 81", 0, "hlc[hlci=1] ", 8},   // bit 8 clear: octet 4a
      {"91 01", 3, "hlc[hlci=1] ", 6},
  };
  ExpectEnds<ClsHighLayerCompatibility>(cases, "hlc");
}

TEST_F(DecoderTest, HighLayerCompatibilityTexts) {
  struct Case {
    const char* octets;
    const char* line;
  };
  // Each case checks one text lookup: unknown identifiers print as reserved or decoding error,
  // extended identifiers use their own lower-case table, and coding standard 01 prints as ISO/IEC.
  const Case cases[] = {
      {"91 84", "      -0000100       HLCCharacteristicsID  : Facsimile Group 2/3 \r\n"},
      {"91 A8",
       "      -0101000       HLCCharacteristicsID  : Teletex service, basic  and processable "
       "mode of operation \r\n"},
      {"91 E5",
       "      -1100101       HLCCharacteristicsID  : Reserved for audio visual services\r\n"},
      {"91 F5", "      -1110101       HLCCharacteristicsID  : Decoding error\r\n"},
      {"91 FF", "      -1111111       HLCCharacteristicsID  : Reserved\r\n"},
      {"91 01 E0", "      -1100000       ExtendedHLCCharactID  : not available for assignment\r\n"},
      {"91 01 DE", "      -1011110       ExtendedHLCCharactID  : unknown\r\n"},
      {"91 01 EF",
       "      -1101111       ExtendedHLCCharactID  : reserved for audio visual services\r\n"},
      {"91 01 84", "      -0000100       ExtendedHLCCharactID  : facsimile Group 2/3 \r\n"},
      // Presentation looks at bit 1 alone; interpretation 0 is not known.
      {"93 81", "      ------11       PresentationMethod    : High layer protocol profile \r\n"},
      {"92 81", "      ------10       PresentationMethod    : Decoding error\r\n"},
      {"81 81", "      ---000--       Interpretation        : Decoding error\r\n"},
      {"B1 81", "      -01-----       CodingStandard        : ISO/IEC\r\n"},
  };
  // Only the zero result and the presence of the one expected line are checked; the rest of each
  // listing is not compared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<ClsHighLayerCompatibility>(c.octets, "hlc");
    EXPECT_EQ(run.result, 0);
    EXPECT_NE(run.listing.find(c.line), std::string::npos) << run.listing;
  }
}
