// The cause decoder.

#include "elements/cause.h"
#include "element_run.h"

using orvin::ClsCause;

// In "80 90" the first octet has bit 8 set, so no octet 3a follows; coding 00 and location 0 come
// from it. The class is kept in place, 0x90 & 0x70 = 16, and the value is 0x90 & 0x7F = 16.
// Without octet 3a the recommendation stays 0.
TEST_F(DecoderTest, CauseNormalCallClearingFromTheUser) {
  ClsCause cause;
  const ElementRun run = RunElement(cause, "80 90", "cause");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 80   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---0----       Spare\r\n"
            "      ----0000       Location              : User\r\n"
            " 90   1-------       ExtensionBit          : no extension\r\n"
            "      -001----       CauseClass            : normal event\r\n"
            "      ----0000       CauseValue            : Normal call clearing(H10,D16)\r\n");
  EXPECT_EQ(run.summary, "cause[cv=10(normCallClear)!] ");
  EXPECT_EQ(cause.m_intCodingStand, 0);
  EXPECT_EQ(cause.m_intLocation, 0);
  EXPECT_EQ(cause.m_intCauseClass, 16);
  EXPECT_EQ(cause.m_intCauseValue, 16);
  EXPECT_EQ(cause.m_intRecommendation, 0);
}

// Every octet after the cause value is listed as a diagnostic in the (H..,D..) form. All of them
// are taken, so no rest is left.
TEST_F(DecoderTest, CauseNormalCallClearingFromThePublicNetworkWithDiagnostics) {
  ClsCause cause;
  const ElementRun run = RunElement(cause, "82 90 2A 00", "cause");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 82   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---0----       Spare\r\n"
            "      ----0010       Location              : Public network serving the local "
            "user\r\n"
            " 90   1-------       ExtensionBit          : no extension\r\n"
            "      -001----       CauseClass            : normal event\r\n"
            "      ----0000       CauseValue            : Normal call clearing(H10,D16)\r\n"
            " 2A   00101010       Diagnostics           : (H2A,D42)\r\n"
            " 00   00000000       Diagnostics           : (H0,D0)\r\n");
  EXPECT_EQ(run.summary, "cause[cv=10(normCallClear)!] ");
  EXPECT_TRUE(run.rest.empty());
  EXPECT_EQ(cause.m_intLocation, 2);
}

// The result tells how far the decode got: 1 for no octets, 2 after octet 3, 3 after octet 3a, and
// 0 once the value is read. Octet 3 with bit 8 clear (00 or 02) is followed by octet 3a, so "02 84
// A2" reads recommendation 4 from 0x84 and value 0x22 from 0xA2. The summary stays "cause" until
// the value is read.
TEST_F(DecoderTest, CauseRecommendationAndEnds) {
  struct Case {
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    std::int16_t recommendation;
  };
  // Line counts add up per octet: 4 for octet 3, 2 for octet 3a and 3 for the value, so "00 80 90"
  // gives 9.
  const Case cases[] = {
      {"", 1, "cause", 0, 0},
      {"80", 2, "cause", 4, 0},
      {"00", 2, "cause", 4, 0},
      {"00 80", 3, "cause", 6, 0},  // octet 3a read, octet 4 missing
      {"00 80 90", 0, "cause[cv=10(normCallClear)!] ", 9, 0},
      {"02 84 A2", 0, "cause[cv=22(noChAvail)!] ", 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsCause cause;
    const ElementRun run = RunElement(cause, c.octets, "cause");
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(LineCount(run.listing), c.lines);
    EXPECT_EQ(cause.m_intRecommendation, c.recommendation);
  }
  // The overload that builds its own ClsCause lists 0x84 as an extension-bit line and a
  // recommendation line.
  const ElementRun x25 = RunElement<ClsCause>("02 84 A2", "cause");
  EXPECT_NE(x25.listing.find(" 84   1-------       ExtensionBit          : no extension\r\n"
                             "      -0000100       Recommendation        : X.25\r\n"),
            std::string::npos);
}

// A value with no row in the table still decodes with result 0. 0xFE gives class 0x70 = 112 and
// value 0x7E = 126, listed as unknown and summarised as ERROR.
TEST_F(DecoderTest, CauseValueWithoutRow) {
  ClsCause cause;
  const ElementRun run = RunElement(cause, "82 FE", "cause");
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.listing.find("      -111----       CauseClass            : protocol error "
                             "(interworking)\r\n"
                             "      ----1110       CauseValue            : Unknown Cause "
                             "value(H7E,D126)\r\n"),
            std::string::npos);
  EXPECT_EQ(run.summary, "cause[cv=7E(ERROR)!] ");
  EXPECT_EQ(cause.m_intCauseClass, 112);
  EXPECT_EQ(cause.m_intCauseValue, 126);
}
