// The subaddress decoders: called party, calling party and connected
// subaddress.

#include "elements/subaddresses.h"

#include <string>

#include "element_run.h"

namespace {

using SubaddressTest = DecoderTest;

}  // namespace

TEST_F(SubaddressTest, CalledSubaddressUserSpecified) {
  // In A0, bit 8 means no extension, bits 7 to 5 are 010 (user specified), bit 4 is even, and bits
  // 3 to 1 are spare. Each information octet is listed as its character: 50 is P, 31 is 1, 32 is
  // 2.
  orvin::ClsCalledPartySubaddress d;
  const ElementRun run = RunElement(d, "A0 50 31 32", "cldPSA");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.rest.empty());
  EXPECT_EQ(run.listing,
            " A0   1-------       ExtensionBit          : no extension\r\n"
            "      -010----       TypeOfSubaddress      : user specified\r\n"
            "      ----0---       OddEvenIndicator      : Even\r\n"
            "      -----000       Spare\r\n"
            " 50   01010000       SubaddressInformation : P\r\n"
            " 31   00110001       SubaddressInformation : 1\r\n"
            " 32   00110010       SubaddressInformation : 2\r\n");
  EXPECT_EQ(run.summary, "cldPSA[ia5=P12] ");
  EXPECT_EQ(d.m_strCalledPartySubAdress, "P12");
  // The type is kept as its bits in place, 010 in bits 7 to 5 = 0x20 = 32. The odd/even flag is
  // kept the same way, 0 for even and 8 for odd.
  EXPECT_EQ(d.m_intTypSubAddress, 32);
  EXPECT_EQ(d.m_intOddEven, 0);
}

TEST_F(SubaddressTest, TheThreeDecodeAlikeAndKeepTheirOwnFields) {
  // NSAP, odd, bit 8 clear: the information still follows octet 3.
  const orvin::OctetBuffer contents = Octets("08 50 4F");
  orvin::ClsCalledPartySubaddress called;
  orvin::ClsCallingPartySubaddress calling;
  orvin::ClsConnectedSubaddress connected;
  const ElementRun a = RunOctets(called, contents, "cldPSA");
  const ElementRun b = RunOctets(calling, contents, "clgPSA");
  const ElementRun c = RunOctets(connected, contents, "conSA");
  const std::string listing =
      " 08   0-------       ExtensionBit          : with extension\r\n"
      "      -000----       TypeOfSubaddress      : NSAP\r\n"
      "      ----1---       OddEvenIndicator      : Odd\r\n"
      "      -----000       Spare\r\n"
      " 50   01010000       SubaddressInformation : P\r\n"
      " 4F   01001111       SubaddressInformation : O\r\n";
  // All three classes must list the same contents identically, while each stores the text in its
  // own field.
  for (const ElementRun* run : {&a, &b, &c}) {
    EXPECT_EQ(run->result, 0);
    EXPECT_EQ(run->listing, listing);
  }
  EXPECT_EQ(a.summary, "cldPSA[ia5=PO] ");
  EXPECT_EQ(b.summary, "clgPSA[ia5=PO] ");
  EXPECT_EQ(c.summary, "conSA[ia5=PO] ");
  EXPECT_EQ(called.m_strCalledPartySubAdress, "PO");
  EXPECT_EQ(calling.strCallingPartySubAdress, "PO");
  EXPECT_EQ(connected.m_strConnectedSubA, "PO");
  EXPECT_EQ(called.m_intTypSubAddress, 0);
  // The odd flag is bit 4 in place: 08 & 08 = 8.
  EXPECT_EQ(called.m_intOddEven, 8);
  EXPECT_EQ(connected.m_intTypeSubaddress, 0);
  EXPECT_EQ(connected.m_intOddEven, 8);
}

TEST_F(SubaddressTest, ShortAndCutContents) {
  orvin::ClsConnectedSubaddress empty;
  // Empty contents give result 1 and leave the type at 0.
  const ElementRun none = RunOctets(empty, "", "conSA");
  EXPECT_EQ(none.result, 1);
  EXPECT_EQ(none.listing, "");
  EXPECT_EQ(none.summary, "conSA");
  EXPECT_EQ(empty.m_intTypeSubaddress, 0);

  // Octet 3 alone is a whole element with empty information.
  orvin::ClsConnectedSubaddress alone;
  // D0 gives type bits 101, stored as 0x50 = 80. That type is not named, so it is listed as
  // "Unknown type of subaddress", and the token's text is empty.
  const ElementRun run = RunElement(alone, "D0", "conSA");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " D0   1-------       ExtensionBit          : no extension\r\n"
            "      -101----       TypeOfSubaddress      : Unknown type of subaddress\r\n"
            "      ----0---       OddEvenIndicator      : Even\r\n"
            "      -----000       Spare\r\n");
  EXPECT_EQ(run.summary, "conSA[ia5=] ");
  EXPECT_EQ(alone.m_intTypeSubaddress, 80);
  EXPECT_EQ(alone.m_strConnectedSubA, "");
}

TEST_F(SubaddressTest, LongInformationAndOddOctets) {
  // 254 octets of information (more than any fixed line table would hold),
  // control characters and Latin-1 among them.
  orvin::OctetBuffer information;
  // The information is the octets 0 to 253. With A0 in front the contents are 255 octets.
  for (int i = 0; i < 254; ++i) information += static_cast<char>(i);
  orvin::ClsCalledPartySubaddress d;
  const ElementRun run = RunOctets(d, "\xA0" + information, "cldPSA");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(d.m_strCalledPartySubAdress, information);
  // The summary passes the information through OctetsAsText and must contain neither CR nor LF,
  // even though octets 0D and 0A are in the information.
  EXPECT_EQ(run.summary, "cldPSA[ia5=" + orvin::Binary::OctetsAsText(information) + "] ");
  EXPECT_EQ(run.summary.find_first_of("\r\n"), std::string::npos);
  // A control octet such as 0A is shown as ".", while the Latin-1 octets E9 and FD are shown as
  // their two-byte UTF-8 forms.
  EXPECT_NE(run.listing.find(" 0A   00001010       SubaddressInformation : .\r\n"),
            std::string::npos);
  EXPECT_NE(run.listing.find(" E9   11101001       SubaddressInformation : \xC3\xA9\r\n"),
            std::string::npos);
  EXPECT_NE(run.listing.find(" FD   11111101       SubaddressInformation : \xC3\xBD\r\n"),
            std::string::npos);
}

TEST_F(SubaddressTest, EveryPrefixDecodes) {
  // Every prefix is run through each of the three decoders, including the prefixes that end in 0D
  // and FF. The empty prefix gives 1, any other gives 0, and no octets may be left over.
  ForEveryPrefix("A0 50 31 0D 32 FF", {0x71, 0x6D, 0x4D},
                 [](const ElementRun& run, std::size_t n, int) {
                   EXPECT_EQ(run.result, n == 0 ? 1 : 0);
                   EXPECT_TRUE(run.rest.empty());
                 });
}

TEST_F(SubaddressTest, RegisteredForTheirElements) {
  // Each element identifier must create its own subaddress class.
  EXPECT_TRUE(CreatesA<orvin::ClsCalledPartySubaddress>(0x71));
  EXPECT_TRUE(CreatesA<orvin::ClsCallingPartySubaddress>(0x6D));
  EXPECT_TRUE(CreatesA<orvin::ClsConnectedSubaddress>(0x4D));
}
