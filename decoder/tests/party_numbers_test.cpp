// The party number decoders: called, calling, connected and redirecting
// (redirection) numbers.

#include "elements/party_numbers.h"

#include <string>

#include "element_run.h"

namespace {

using orvin::Binary::UndecodedOctetLine;

// Message type codes that are written into the shared decoder state before a run. kSetup is the
// same 05 that ends the header "08 01 05 05" in the frame test. The summary form of the called and
// calling numbers is chosen from this value.
constexpr std::int16_t kSetup = 0x05;
constexpr std::int16_t kFacility = 0x62;
constexpr std::int16_t kInformation = 0x7B;

class PartyNumberTest : public DecoderTest {
 protected:
  // Writes glob_intMsgType in the process-wide orvin::State(). It holds for every decode that
  // follows until it is set again, so tests that expect a given summary form call this first.
  static void MessageType(std::int16_t type) { orvin::State().glob_intMsgType = type; }
};

}  // namespace

TEST_F(PartyNumberTest, CalledNumberInSetupListsEachDigitOnTwoLines) {
  MessageType(kSetup);
  orvin::ClsCalledPartyNumber d;
  // RunElement gives back the result code, the octets left over, the listing and the summary.
  // Octet 0x81 has bit 8 set, which ends octet 3, with type 000 and plan 0001. 0x33 and 0x34 are
  // the digits '3' and '4', and each is listed as a Spare bit-8 line plus a 7-bit digit line.
  const ElementRun run = RunElement(d, "81 33 34", "cldPN");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.rest.empty());
  EXPECT_EQ(run.listing,
            " 81   1-------       ExtensionBit          : no extension\r\n"
            "      -000----       TypeOfNumber          : unknown\r\n"
            "      ----0001       NumberingPlan         : ISDN/Telephony numbering plan\r\n"
            " 33   0-------       Spare\r\n"
            "      -0110011       NumberDigits          : 3\r\n"
            " 34   0-------       Spare\r\n"
            "      -0110100       NumberDigits          : 4\r\n");
  // Outside Information and Facility the keyword is dropped.
  EXPECT_EQ(run.summary, "34 ");
  EXPECT_EQ(d.m_strCalledPartyNumber, "34");
  // The type of number is stored as octet 3 masked with 0x70 and not shifted. Here 0x81 & 0x70 =
  // 0, while the 0x21 test below gives 32. The plan is the low nibble, 1.
  EXPECT_EQ(d.m_intTypOfNum, 0);
  EXPECT_EQ(d.m_intNumPlan, 1);
  EXPECT_EQ(d.m_intIeLen, 0);
}

TEST_F(PartyNumberTest, CallingNumberWithOctet3a) {
  MessageType(kSetup);
  orvin::ClsCallingPartyNumber d;
  const ElementRun run = RunElement(d, "01 80 35 36", "clgPN");
  EXPECT_EQ(run.result, 0);
  // Octet 0x01 has bit 8 clear, so 0x80 is octet 3a: bits 7-6 hold the presentation indicator (00)
  // and bits 2-1 the screening indicator (00). In this listing each digit's hex label sits on its
  // NumberDigits line, after the Spare line, unlike the called number layout above.
  EXPECT_EQ(run.listing,
            " 01   0-------       ExtensionBit          : with extension\r\n"
            "      -000----       TypeOfNumber          : unknown\r\n"
            "      ----0001       NumberingPlan         : ISDN/Telephony numbering plan\r\n"
            " 80   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       PresentationIndicator : presentation allowed\r\n"
            "      ---000--       Spare\r\n"
            "      ------00       ScreeningIndicator    : user provided, not screened\r\n"
            "      0-------       Spare\r\n"
            " 35   -0110101       NumberDigits          : 5\r\n"
            "      0-------       Spare\r\n"
            " 36   -0110110       NumberDigits          : 6\r\n");
  EXPECT_EQ(run.summary, "56 ");
  EXPECT_EQ(d.m_strCallingPartyNumber, "56");
  EXPECT_EQ(d.m_intPresentInd, 0);
  EXPECT_EQ(d.m_intSreenInd, 0);
}

TEST_F(PartyNumberTest, CalledNumberTakesNoOctet3a) {
  MessageType(kSetup);
  orvin::ClsCalledPartyNumber d;
  const ElementRun run = RunElement(d, "21 B3", "cldPN");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(
      run.listing.starts_with(" 21   0-------       ExtensionBit          : with extension"));
  // The octet after octet 3 is the first digit even with bit 8 of octet 3 at 0.
  EXPECT_NE(run.listing.find(" B3   1-------       Spare\r\n"
                             "      -0110011       NumberDigits          : \xC2\xB3\r\n"),
            std::string::npos);
  // 0x21 & 0x70 = 0x20 = 32, kept unshifted.
  EXPECT_EQ(d.m_intTypOfNum, 32);
  // The stored string keeps bit 8 of the digit. The listing's bit column shows only bits 7-1, but
  // its text is the whole octet read as Latin-1 and written in UTF-8.
  EXPECT_EQ(d.m_strCalledPartyNumber, "\xB3");
}

TEST_F(PartyNumberTest, SummaryFormDependsOnTheMessage) {
  struct Case {
    std::int16_t messageType;
    const char* called;
    const char* calling;
  };
  // Setup and the unlisted 0x45 give bare digits for both numbers. Information gives the keyword
  // form for both, and Facility gives it for the called number only.
  const Case cases[] = {
      {kSetup, "34 ", "34 "},
      {kInformation, "cldPN[ia5=34] ", "clgPN[ia5=34] "},
      {kFacility, "cldPN[ia5=34] ", "34 "},
      {0x45, "34 ", "34 "},
  };
  // Fresh decoder objects in each round keep one message type's fields from reaching the next.
  // SCOPED_TRACE labels a failure with the message type.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messageType);
    MessageType(c.messageType);
    orvin::ClsCalledPartyNumber called;
    EXPECT_EQ(RunElement(called, "81 33 34", "cldPN").summary, c.called);
    orvin::ClsCallingPartyNumber calling;
    EXPECT_EQ(RunElement(calling, "81 33 34", "clgPN").summary, c.calling);
  }
  // The connected and redirecting numbers always keep their keyword.
  MessageType(kSetup);
  orvin::ClsConnectedNumber connected;
  EXPECT_EQ(RunElement(connected, "81 35", "conNum").summary, "conNum[ia5=5] ");
  EXPECT_EQ(connected.m_strConnectedPN, "5");
  orvin::ClsConnectedNumber noDigits;
  // A lone octet 3 with bit 8 set still gives the full keyword form, with nothing between "ia5="
  // and the bracket.
  EXPECT_EQ(RunElement(noDigits, "81", "conNum").summary, "conNum[ia5=] ");
  orvin::ClsRedirectingNumber redirection;
  EXPECT_EQ(RunElement(redirection, "81 39", "redirectionNum").summary, "redirectionNum[ia5=9] ");
}

TEST_F(PartyNumberTest, RedirectingNumberWithOctets3aAnd3b) {
  MessageType(kSetup);
  orvin::ClsRedirectingNumber d;
  // 0x00 and 0x21 both have bit 8 clear, so three header octets are read: 3, 3a and 3b (0x8F, bit
  // 8 set). Only 0x37 is left as a digit, and its line is labelled RedirectingNumber rather than
  // NumberDigits.
  const ElementRun run = RunElement(d, "00 21 8F 37", "redirectingNum");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 00   0-------       ExtensionBit          : with extension\r\n"
            "      -000----       TypeOfNumber          : unknown\r\n"
            "      ----0000       NumberingPlan         : unknown\r\n"
            " 21   0-------       ExtensionBit          : with extension\r\n"
            "      -01-----       PresentationIndicator : Presentation restricted\r\n"
            "      ---000--       Spare\r\n"
            "      ------01       ScreeningIndicator    : user provided, verified and passed\r\n"
            " 8F   1-------       ExtensionBit          : no extension\r\n"
            "      -000----       Spare\r\n"
            "      ----1111       ReasonForRedirection  : Call forwarding unconditional or "
            "systematic call direction\r\n"
            "      0-------       Spare\r\n"
            " 37   -0110111       RedirectingNumber     : 7\r\n");
  EXPECT_EQ(run.summary, "redirectingNum[ia5=7] ");
  // Presentation is stored unshifted: 0x21 & 0x60 = 0x20 = 32. Screening is bits 2-1, giving 1,
  // and the reason is the low nibble of 0x8F, giving 15.
  EXPECT_EQ(d.intPresentInd, 32);
  EXPECT_EQ(d.intSreenInd, 1);
  EXPECT_EQ(d.intReasonDirection, 15);
  EXPECT_EQ(d.strRedirectingNumber, "7");
}

TEST_F(PartyNumberTest, ReasonForRedirectionTexts) {
  const struct {
    const char* octet3b;
    const char* text;
  } cases[] = {
      {"80", ": unknown"},
      {"81", ": Call forwarding busy ore called DTE busy"},
      {"82", ": Call forwarding no reply"},
      {"83", ": Decoding error"},
      {"84", ": Call deflection"},
      {"89", ": all DTE out of order"},
      {"8A", ": Call forwarding by the called DTE"},
      {"8E", ": Decoding error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.octet3b);
    orvin::ClsRedirectingNumber d;
    // Two leading octets with bit 8 clear put the case octet in the octet 3b position, and its low
    // nibble picks the text. 0x83 and 0x8E read "Decoding error".
    const ElementRun run = RunElement(d, std::string("00 00 ") + c.octet3b, "redirectingNum");
    EXPECT_EQ(run.result, 0);
    EXPECT_NE(run.listing.find(std::string("ReasonForRedirection  ") + c.text + "\r\n"),
              std::string::npos);
  }
}

TEST_F(PartyNumberTest, ValuesOutsideTheTablesAreNamedByTheFallbackRow) {
  orvin::ClsCallingPartyNumber d;
  // For 0x5A the type is 0x5A & 0x70 = 0x50 = 80 and the plan is 0xA = 10, and neither is in the
  // tables. Bit 8 is clear and no octet 3a follows, hence result 2.
  const ElementRun run = RunElement(d, "5A", "clgPN");
  EXPECT_EQ(run.result, 2);
  EXPECT_NE(run.listing.find("TypeOfNumber          : Unknown type of number\r\n"),
            std::string::npos);
  EXPECT_NE(run.listing.find("NumberingPlan         : Unknown numbering plan\r\n"),
            std::string::npos);
  EXPECT_EQ(d.m_intTypOfNum, 80);
  EXPECT_EQ(d.m_intNumPlan, 10);
}

TEST_F(PartyNumberTest, CutElementsKeepTheirLinesAndTheKeyword) {
  MessageType(kInformation);
  orvin::ClsCallingPartyNumber calling;
  // With only octet 3, whose bit 8 is clear, the decoder lists what it read and returns 2. It
  // leaves the bare keyword as the summary even though Information would otherwise give the
  // bracket form.
  const ElementRun run = RunElement(calling, "01", "clgPN");
  EXPECT_EQ(run.result, 2);
  EXPECT_EQ(run.listing,
            " 01   0-------       ExtensionBit          : with extension\r\n"
            "      -000----       TypeOfNumber          : unknown\r\n"
            "      ----0001       NumberingPlan         : ISDN/Telephony numbering plan\r\n");
  EXPECT_EQ(run.summary, "clgPN");
  EXPECT_EQ(calling.m_intNumPlan, 1);
  EXPECT_EQ(calling.m_strCallingPartyNumber, "");

  struct Case {
    const char* octets;
    std::int16_t called, calling, connected, redirecting;
  };
  // The expected codes are 1 for no octets and 2 where octet 3 asks for a missing octet 3a. They
  // are 3 where the redirecting number's 3a (0x00, bit 8 clear) asks for a missing 3b. The called
  // number takes no 3a, so "01" and "01 00" are complete for it, with 00 read as a digit.
  const Case cases[] = {
      {"", 1, 1, 1, 1},
      {"01", 0, 2, 2, 2},
      {"01 00", 0, 0, 0, 3},
      {"01 80", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const struct {
      int element;
      const char* keyword;
      std::int16_t result;
    } runs[] = {{0x70, "cldPN", c.called},
                {0x6C, "clgPN", c.calling},
                {0x4C, "conNum", c.connected},
                {0x74, "redirectingNum", c.redirecting}};
    for (const auto& r : runs) {
      SCOPED_TRACE(std::string(c.octets) + " " + r.keyword);
      // CreateIeDecoder builds a new decoder for the element code. A null one ends the whole test
      // through ASSERT_TRUE.
      auto d = orvin::CreateIeDecoder(r.element);
      ASSERT_TRUE(d);
      const ElementRun run = RunElement(*d, c.octets, r.keyword);
      EXPECT_EQ(run.result, r.result);
      // A cut element keeps its keyword as the whole summary.
      if (r.result != 0) {
        EXPECT_EQ(run.summary, r.keyword);
      }
      if (r.result == 1) {
        EXPECT_EQ(run.listing, "");
      }
    }
  }
  orvin::ClsRedirectingNumber cut3b;
  // 0xA3 is octet 3a with bit 8 set, so no 3b is read. Presentation is 0xA3 & 0x60 = 32, screening
  // is 3, and the reason stays 0.
  RunElement(cut3b, "01 A3", "redirectingNum");
  EXPECT_EQ(cut3b.intPresentInd, 32);
  EXPECT_EQ(cut3b.intSreenInd, 3);
  EXPECT_EQ(cut3b.intReasonDirection, 0);
  EXPECT_EQ(cut3b.strRedirectingNumber, "");
}

TEST_F(PartyNumberTest, ErrorHandlerDumpsTheContentsOfTheLastDecode) {
  orvin::ClsCalledPartyNumber d;
  RunElement(d, "81 33", "cldPN");
  std::string listing = "whatever was there\r\n";
  // ErrorHandler overwrites the string it is given rather than appending to it. The old text is
  // gone, and each octet of the last decode gets one "(not decoded)" line showing its hex and all
  // eight bits.
  d.ErrorHandler(listing);
  EXPECT_EQ(listing, UndecodedOctetLine(0x81) + UndecodedOctetLine(0x33));
  EXPECT_EQ(listing,
            " 81   10000001       (not decoded)\r\n"
            " 33   00110011       (not decoded)\r\n");
}

TEST_F(PartyNumberTest, LongNumbersAndOddOctetsAreListedInFull) {
  MessageType(kInformation);
  // 254 digits: more than any fixed digit table would hold.
  std::string digits;
  for (int i = 0; i < 254; ++i) digits += static_cast<char>('0' + i % 10);
  orvin::ClsCalledPartyNumber d;
  const ElementRun number = RunOctets(d, "\x81" + digits, "cldPN");
  EXPECT_EQ(number.result, 0);
  EXPECT_EQ(d.m_strCalledPartyNumber, digits);
  EXPECT_EQ(number.summary, "cldPN[ia5=" + digits + "] ");
  // Three lines for octet 3 plus two per digit: 3 + 508 = 511.
  EXPECT_EQ(LineCount(number.listing), 3 + 2 * 254);

  // Control characters and Latin-1 octets: raw in the field, printable in
  // the listing and the summary.
  orvin::ClsConnectedNumber c;
  // 0x0A and 0x7F are control octets and show as ".". 0xE4 is shown as its Latin-1 character in
  // UTF-8. The stored number keeps all three raw bytes.
  const ElementRun run = RunElement(c, "81 0A E4 7F", "conNum");
  EXPECT_EQ(c.m_strConnectedPN, "\x0A\xE4\x7F");
  EXPECT_EQ(run.summary, "conNum[ia5=.\xC3\xA4.] ");
  EXPECT_NE(run.listing.find("NumberDigits          : .\r\n"), std::string::npos);
  EXPECT_NE(run.listing.find("NumberDigits          : \xC3\xA4\r\n"), std::string::npos);
  // The first line feed in the listing follows a carriage return, so the raw 0x0A never splits a
  // listing line.
  EXPECT_EQ(run.listing.find('\n'), run.listing.find("\r\n") + 1);
}

TEST_F(PartyNumberTest, EveryPrefixDecodes) {
  MessageType(kInformation);
  const std::string elements[] = {"81 33 34", "01 80 35 36", "00 21 8F 37", "81 0A E4 7F"};
  for (const std::string& hex : elements)
    ForEveryPrefix(hex, {0x70, 0x6C, 0x4C, 0x74}, [](const ElementRun& run, std::size_t, int) {
      EXPECT_GE(run.result, 0);
      EXPECT_LE(run.result, 3);
      EXPECT_EQ(run.result == 0, run.rest.empty() && run.summary.starts_with("kw[ia5="));
    });
}

TEST_F(PartyNumberTest, RegisteredForTheirElements) {
  EXPECT_TRUE(CreatesA<orvin::ClsCalledPartyNumber>(0x70));
  EXPECT_TRUE(CreatesA<orvin::ClsCallingPartyNumber>(0x6C));
  EXPECT_TRUE(CreatesA<orvin::ClsConnectedNumber>(0x4C));
  EXPECT_TRUE(CreatesA<orvin::ClsRedirectingNumber>(0x74));
  // Both 0x74 and 0x76 build the redirecting number decoder. In the summaries above, only the
  // keyword passed at decode time tells them apart.
  EXPECT_TRUE(CreatesA<orvin::ClsRedirectingNumber>(0x76));
  // A new object for every element.
  EXPECT_NE(orvin::CreateIeDecoder(0x70), orvin::CreateIeDecoder(0x70));
}
