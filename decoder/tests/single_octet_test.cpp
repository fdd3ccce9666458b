// The decoders of segmented message, restart indicator, signal, congestion
// level and repeat indicator.

#include "elements/single_octet.h"

#include <algorithm>
#include <string>

#include "element_run.h"

namespace {

using SingleOctetTest = DecoderTest;

}  // namespace

// ---- segmented message -------------------------------------------------------

TEST_F(SingleOctetTest, SegmentedMessageFirstSegmentOfASetup) {
  // In "83 05", octet 3 has bit 8 set (first segment) and 0000011 (3 segments remaining) in its
  // low seven bits. In octet 4, bit 8 is spare and the low seven bits, 5, name the message type
  // Setup.
  orvin::ClsSegmentedMessage d;
  const ElementRun run = RunElement(d, "83 05", "segMsg");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.rest.empty());
  // The label of the number of segments is longer than its column.
  EXPECT_EQ(run.listing,
            " 83   1-------       FirstSegmentIndicator : First segment of segmented message\r\n"
            "      -0000011       NumberOfSegmentRemaining: 3\r\n"
            " 05   0-------       Spare\r\n"
            "      -0000101       MessageType           : Setup\r\n");
  // A segmented message adds no bracketed token, so the summary is the keyword alone.
  EXPECT_EQ(run.summary, "segMsg");
  // The indicator is kept as the masked bit in place, 0x80 = 128, not as 1.
  EXPECT_EQ(d.m_intFirstSegInd, 128);
  EXPECT_EQ(d.m_intNumOfSegRemaining, 3);
  EXPECT_EQ(d.m_intSegMesType, 5);
}

TEST_F(SingleOctetTest, SegmentedMessageLaterSegmentsAndRefusedTypes) {
  orvin::ClsSegmentedMessage later;
  // In "01 FB", octet 3 has bit 8 clear, so this is a later segment. Octet 4 has its spare bit
  // set, yet the type is still read from the low seven bits only: FB & 7F = 7B, which is
  // Information.
  const ElementRun a = RunElement(later, "01 FB", "segMsg");
  EXPECT_EQ(a.result, 0);
  EXPECT_NE(a.listing.find(": Subseqement segment to first segment\r\n"
                           "      -0000001       NumberOfSegmentRemaining: 1\r\n"
                           " FB   1-------       Spare\r\n"
                           "      -1111011       MessageType           : Information\r\n"),
            std::string::npos);
  EXPECT_EQ(later.m_intFirstSegInd, 0);
  EXPECT_EQ(later.m_intSegMesType, 0x7B);

  // A type outside the message table: the "Spare" line of octet 4 is the last.
  orvin::ClsSegmentedMessage refused;
  // For an unnamed type the result is 2 and the listing ends at the Spare line, but the type value
  // is still stored.
  const ElementRun b = RunElement(refused, "01 7C", "segMsg");
  EXPECT_EQ(b.result, 2);
  EXPECT_TRUE(b.listing.ends_with(" 7C   0-------       Spare\r\n"));
  EXPECT_EQ(refused.m_intSegMesType, 0x7C);

  // Octet 4 missing.
  orvin::ClsSegmentedMessage cut;
  // Without octet 4 the result is 2, and only the two lines of octet 3 are listed.
  const ElementRun c = RunElement(cut, "80", "segMsg");
  EXPECT_EQ(c.result, 2);
  EXPECT_EQ(c.listing,
            " 80   1-------       FirstSegmentIndicator : First segment of segmented message\r\n"
            "      -0000000       NumberOfSegmentRemaining: 0\r\n");
  EXPECT_EQ(c.summary, "segMsg");
}

TEST_F(SingleOctetTest, SegmentedMessageNamesExactlyTheMessageTableTypes) {
  // The types expected to be named, 35 in all.
  const int known[] = {0x01, 0x02, 0x03, 0x05, 0x07, 0x0D, 0x0F, 0x20, 0x21, 0x22, 0x24, 0x25,
                       0x26, 0x28, 0x2D, 0x2E, 0x30, 0x31, 0x33, 0x37, 0x40, 0x43, 0x45, 0x46,
                       0x4D, 0x4E, 0x5A, 0x60, 0x62, 0x64, 0x6E, 0x75, 0x79, 0x7B, 0x7D};
  int named = 0;
  // Every seven-bit type from 0 to 0x7F is tried behind octet 3 = 01. Each must give result 0
  // exactly when it is in the table. The count of named types cross-checks the table's length.
  for (int type = 0; type < 0x80; ++type) {
    orvin::ClsSegmentedMessage d;
    // Brace initialisation builds a two-octet string even for type 0, whose second octet is NUL,
    // so no hex parsing is involved.
    const std::int16_t result =
        RunOctets(d, std::string{'\x01', static_cast<char>(type)}, "segMsg").result;
    if (result == 0) ++named;
    EXPECT_EQ(result == 0, std::find(std::begin(known), std::end(known), type) != std::end(known))
        << type;
  }
  EXPECT_EQ(named, 35);
}

// ---- restart indicator -----------------------------------------------------

TEST_F(SingleOctetTest, RestartIndicator) {
  orvin::ClsRestartIndicator d;
  // In 87, bit 8 is the extension bit, bits 7 to 4 are spare, and bits 3 to 1 give class 111 = 7.
  // The summary token ends with a space.
  const ElementRun run = RunElement(d, "87", "resInd");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 87   1-------       ExtensionBit          : no extension\r\n"
            "      -0000---       Spare\r\n"
            "      -----111       Class                 : All interfaces\r\n");
  EXPECT_EQ(run.summary, "resInd[cl=7] ");
  EXPECT_EQ(d.m_intClass, 7);

  // The class is taken from the low three bits whatever the other bits are. 82 gives class 2 and
  // 7D gives class 5 even though its bit 8 is clear. Both are unnamed classes and are listed as
  // "Decoding error".
  const struct {
    const char* octet;
    const char* text;
    const char* summary;
  } cases[] = {
      {"80", ": Indicated channels", "resInd[cl=0] "},
      {"86", ": Single interface", "resInd[cl=6] "},
      {"82", ": Decoding error", "resInd[cl=2] "},
      {"7D", ": Decoding error", "resInd[cl=5] "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.octet);
    orvin::ClsRestartIndicator r;
    const ElementRun o = RunElement(r, c.octet, "resInd");
    // Only the class line, which is the last line, is compared.
    EXPECT_TRUE(o.listing.ends_with(std::string("Class                 ") + c.text + "\r\n"));
    EXPECT_EQ(o.summary, c.summary);
  }
}

// ---- signal --------------------------------------------------------------------

TEST_F(SingleOctetTest, Signal) {
  // The value line is labelled with the name of the signal element itself.
  const std::string label = "Signal                ";
  orvin::ClsSignal d;
  // The whole octet is the signal value, so the value line's bit column covers all eight bits,
  // unlike the extension-bit line before it.
  const ElementRun run = RunElement(d, "01", "signal");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 01   0-------       ExtensionBit          : with extension\r\n"
            "      00000001       " +
                label + ": Ring back tone on\r\n");
  EXPECT_EQ(run.summary, "signal[sig=1] ");
  EXPECT_EQ(d.m_intSignal, 1);

  orvin::ClsSignal off;
  const ElementRun o = RunElement(off, "4F", "signal");
  EXPECT_TRUE(o.listing.ends_with("      01001111       " + label + ": Alerting off\r\n"));
  // The summary shows the value in hex: 4F, not 79.
  EXPECT_EQ(o.summary, "signal[sig=4F] ");

  orvin::ClsSignal unknown;
  // C0 has bit 8 set, so it is listed as "no extension". The stored value still keeps that bit:
  // 0xC0 = 192, not 0x40.
  const ElementRun u = RunElement(unknown, "C0", "signal");
  EXPECT_TRUE(u.listing.starts_with(" C0   1-------       ExtensionBit          : no extension"));
  EXPECT_TRUE(u.listing.ends_with(": Unknown signal\r\n"));
  EXPECT_EQ(u.summary, "signal[sig=C0] ");
  EXPECT_EQ(unknown.m_intSignal, 0xC0);
}

// ---- congestion level and repeat indicator -------------------------------------

TEST_F(SingleOctetTest, CongestionLevelTakesTheElementOctet) {
  // The identifier octet itself carries the level in its low four bits. B0 gives 0, BF gives 15,
  // and B5 gives 5, which is unnamed and listed as "Decoding error". The listing is a single line
  // with no octet column, and the summary has no token.
  const struct {
    const char* octet;
    const char* line;
    std::int16_t level;
  } cases[] = {
      {"B0", "      ----0000       CongestionLevel       : Receiver ready\r\n", 0},
      {"BF", "      ----1111       CongestionLevel       : Receiver not ready\r\n", 15},
      {"B5", "      ----0101       CongestionLevel       : Decoding error\r\n", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.octet);
    orvin::ClsCongestionLevel d;
    const ElementRun run = RunElement(d, c.octet, "congLev");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.listing, c.line);
    EXPECT_EQ(run.summary, "congLev");
    EXPECT_EQ(d.intCongestionLevel, c.level);
  }
}

// As with the congestion level, the value is the identifier octet's low four bits. Here, though,
// the one line starts with the octet's hex. 2 is named, while 0 and 15 both read "Reserved".
TEST_F(SingleOctetTest, RepeatIndicatorTakesTheElementOctet) {
  const struct {
    const char* octet;
    const char* line;
    std::int16_t indication;
  } cases[] = {
      {"D2",
       " D2   ----0010       RepeatIndication      : Prioritized list for selecting one "
       "possibility\r\n",
       2},
      {"D0", " D0   ----0000       RepeatIndication      : Reserved\r\n", 0},
      {"DF", " DF   ----1111       RepeatIndication      : Reserved\r\n", 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.octet);
    orvin::ClsRepeatIndicator d;
    const ElementRun run = RunElement(d, c.octet, "repInd");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.listing, c.line);
    EXPECT_EQ(run.summary, "repInd");
    EXPECT_EQ(d.m_intRepeatIndication, c.indication);
  }
}

// ---- all five -------------------------------------------------------------------

TEST_F(SingleOctetTest, EmptyContentsGiveOne) {
  // The five identifiers are matched to their classes by the CreatesA checks below. Empty contents
  // must give result 1, no listing, and a summary that is the keyword alone.
  for (int id : {0x00, 0x79, 0x34, 0xB0, 0xD0}) {
    SCOPED_TRACE(id);
    auto d = orvin::CreateIeDecoder(id);
    ASSERT_TRUE(d);
    const ElementRun run = RunOctets(*d, "", "kw");
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.listing, "");
    EXPECT_EQ(run.summary, "kw");
  }
  EXPECT_TRUE(CreatesA<orvin::ClsSegmentedMessage>(0x00));
  EXPECT_TRUE(CreatesA<orvin::ClsRestartIndicator>(0x79));
  EXPECT_TRUE(CreatesA<orvin::ClsSignal>(0x34));
  EXPECT_TRUE(CreatesA<orvin::ClsCongestionLevel>(0xB0));
  EXPECT_TRUE(CreatesA<orvin::ClsRepeatIndicator>(0xD0));
}

TEST_F(SingleOctetTest, EveryPrefixDecodes) {
  // Each prefix of "83 05 FF 00" is run through each of the five decoders. Every result must be 0,
  // 1 or 2. The callback does not use the prefix length or the identifier.
  ForEveryPrefix("83 05 FF 00", {0x00, 0x79, 0x34, 0xB0, 0xD0},
                 [](const ElementRun& run, std::size_t, int) {
                   EXPECT_GE(run.result, 0);
                   EXPECT_LE(run.result, 2);
                 });
}
