// The decoders of display, keypad facility, date/time, call identity and
// user-user.

#include "elements/text_time_identity.h"

#include <string>

#include "element_run.h"

namespace {

using TextTimeIdentityTest = DecoderTest;

}  // namespace

// ---- display and keypad facility -------------------------------------------

TEST_F(TextTimeIdentityTest, DisplayListsEachCharacterOnTwoLines) {
  orvin::ClsDisplay d;
  // RunElement takes the content as hex text and RunOctets, used below, takes raw octets. Each
  // display octet gives two rows: the hex value with its top bit in the Spare column, then the low
  // seven bits and the character, so 0x41 is 1000001 and lists as A.
  const ElementRun run = RunElement(d, "41 42", "display");
  EXPECT_EQ(run.result, 0);
  // An empty rest means both octets were consumed.
  EXPECT_TRUE(run.rest.empty());
  EXPECT_EQ(run.listing,
            " 41   0-------        Spare               \r\n"
            "      -1000001        DisplayInformation    : A\r\n"
            " 42   0-------        Spare               \r\n"
            "      -1000010        DisplayInformation    : B\r\n");
  // The summary puts the characters in brackets after the label and ends with a blank.
  EXPECT_EQ(run.summary, "display[ia5=AB] ");
  EXPECT_EQ(d.m_strDisplay, "AB");
}

TEST_F(TextTimeIdentityTest, KeypadCharacterFollowsTheLabelDirectly) {
  orvin::ClsKeypadFacility d;
  const ElementRun run = RunElement(d, "31", "keypad");
  EXPECT_EQ(run.result, 0);
  // Unlike the display, the keypad row has no ": " before the character: 0x31 is 0110001 and lists
  // as 1.
  EXPECT_EQ(run.listing,
            " 31   0-------        Spare               \r\n"
            "      -0110001        KeyPadFacilityInfo    1\r\n");
  EXPECT_EQ(run.summary, "keypad[ia5=1] ");
  EXPECT_EQ(d.m_strKeyPadFacilityInformation, "1");
}

TEST_F(TextTimeIdentityTest, EmptyTextsAreAccepted) {
  orvin::ClsDisplay display;
  orvin::ClsKeypadFacility keypad;
  orvin::ClsCallIdentity identity;
  // Empty content still succeeds: no rows at all, and each summary holds empty brackets followed
  // by its blank.
  const ElementRun a = RunOctets(display, "", "display");
  const ElementRun b = RunOctets(keypad, "", "keypad");
  const ElementRun c = RunOctets(identity, "", "callId");
  EXPECT_EQ(a.summary, "display[ia5=] ");
  EXPECT_EQ(b.summary, "keypad[ia5=] ");
  EXPECT_EQ(c.summary, "callId[ci=] ");
  for (const ElementRun* run : {&a, &b, &c}) {
    EXPECT_EQ(run->result, 0);
    EXPECT_EQ(run->listing, "");
  }
}

TEST_F(TextTimeIdentityTest, LongTextsAndOddOctets) {
  // 255 octets: longer than any fixed line table of the display (82) or the
  // keypad (35) would hold; every one is listed.
  orvin::OctetBuffer text;
  // Every octet value from 0 to 254 once, including CR, LF and values with the top bit set.
  for (int i = 0; i < 255; ++i) text += static_cast<char>(i);
  orvin::ClsDisplay display;
  const ElementRun run = RunOctets(display, text, "display");
  EXPECT_EQ(run.result, 0);
  // The member keeps the octets unchanged, even those that are shown differently in the listing.
  EXPECT_EQ(display.m_strDisplay, text);
  EXPECT_EQ(run.summary, "display[ia5=" + orvin::Binary::OctetsAsText(text) + "] ");
  // The content holds 0x0D and 0x0A, yet the summary must stay on one line.
  EXPECT_EQ(run.summary.find_first_of("\r\n"), std::string::npos);
  // Two rows per octet: 255 octets give 510 lines.
  EXPECT_EQ(LineCount(run.listing), 2 * 255);
  // The first LF directly follows a CR, so no raw LF from the content breaks a row.
  EXPECT_EQ(run.listing.find('\n'), run.listing.find("\r\n") + 1);
  // Octet FE shows its top bit as 1 in the Spare column, then its seven bits 1111110 and a
  // two-byte text.
  EXPECT_NE(run.listing.find(" FE   1-------        Spare               \r\n"
                             "      -1111110        DisplayInformation    : \xC3\xBE\r\n"),
            std::string::npos);
  // Octet 0x0D, seven bits 0001101, is shown as "." rather than as a carriage return.
  EXPECT_NE(run.listing.find("      -0001101        DisplayInformation    : .\r\n"),
            std::string::npos);

  orvin::ClsKeypadFacility keypad;
  // The keypad gets 40 octets, more than 35.
  const ElementRun keys = RunOctets(keypad, text.substr(0, 40), "keypad");
  EXPECT_EQ(keypad.m_strKeyPadFacilityInformation, text.substr(0, 40));
  // The 40th octet, 0x27, lists as 0100111 with the apostrophe directly after the label.
  EXPECT_NE(keys.listing.find("      -0100111        KeyPadFacilityInfo    '\r\n"),
            std::string::npos);
}

// ---- date and time -----------------------------------------------------------

TEST_F(TextTimeIdentityTest, DateTimeOfFiveOctets) {
  orvin::ClsDateTime d;
  // The five octets are year, month, day, hour and minute, each a plain binary number: 0x63 is 99
  // and 0x0B is 11.
  const ElementRun run = RunElement(d, "63 0B 05 0E 1E", "dateTime");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 63   01100011       Year                  : 99\r\n"
            " 0B   00001011       Month                 : 11\r\n"
            " 05   00000101       Day                   : 5\r\n"
            " 0E   00001110       Hour                  : 14\r\n"
            " 1E   00011110       Minute                : 30\r\n");
  // The summary orders day.month.year-hour:minute and pads each to two digits, so day 5 shows as
  // 05.
  EXPECT_EQ(run.summary, "dateTime[dt=05.11.99-14:30] ");
  EXPECT_EQ(d.m_intYear, 99);
  EXPECT_EQ(d.m_intMonth, 11);
  EXPECT_EQ(d.m_intDay, 5);
  EXPECT_EQ(d.m_intHour, 14);
  EXPECT_EQ(d.m_intMinute, 30);
}

TEST_F(TextTimeIdentityTest, DateTimeSecondsAreNotTaken) {
  orvin::ClsDateTime d;
  const ElementRun run = RunElement(d, "00 01 02 03 04 3B", "dateTime");
  EXPECT_EQ(run.result, 0);
  // A sixth octet stays in rest and gets no row.
  EXPECT_EQ(run.rest, Octets("3B"));
  EXPECT_EQ(run.listing.find(" 3B "), std::string::npos);
  // 00 01 02 03 04 gives day 02, month 01, year 00 and 03:04, so a zero year still prints as 00.
  EXPECT_EQ(run.summary, "dateTime[dt=02.01.00-03:04] ");
  // Octets are plain numbers, not BCD; a large one keeps all its digits.
  orvin::ClsDateTime wide;
  // FF as year prints in full as 255, while 0C, 1F, 17 and 3B give 12, 31, 23 and 59.
  EXPECT_EQ(RunElement(wide, "FF 0C 1F 17 3B", "dateTime").summary,
            "dateTime[dt=31.12.255-23:59] ");
  EXPECT_EQ(wide.m_intYear, 255);
}

TEST_F(TextTimeIdentityTest, DateTimeCutShort) {
  orvin::ClsDateTime d;
  const ElementRun run = RunElement(d, "63 0B 05", "dateTime");
  // With only year, month and day present, the result 4 names the first missing field, the hour,
  // counting fields from 1.
  EXPECT_EQ(run.result, 4);
  EXPECT_EQ(run.listing,
            " 63   01100011       Year                  : 99\r\n"
            " 0B   00001011       Month                 : 11\r\n"
            " 05   00000101       Day                   : 5\r\n");
  // On failure the summary is the bare label, with no brackets and no blank.
  EXPECT_EQ(run.summary, "dateTime");
  EXPECT_EQ(d.m_intDay, 5);
  // Fields never reached keep 0, while those read before the failure keep their values.
  EXPECT_EQ(d.m_intHour, 0);

  const orvin::OctetBuffer full = Octets("63 0B 05 0E 1E");
  // For every cut the result is the count of octets present plus one, so 0 octets give 1 and 4
  // octets give 5.
  for (std::size_t n = 0; n < full.size(); ++n) {
    orvin::ClsDateTime cut;
    EXPECT_EQ(RunOctets(cut, full.substr(0, n), "dateTime").result, static_cast<int>(n + 1));
  }
}

// ---- call identity ---------------------------------------------------------

TEST_F(TextTimeIdentityTest, CallIdentity) {
  orvin::ClsCallIdentity d;
  // Call identity rows show all eight bits with no Spare column, and 0x0A appears as "." in both
  // the listing and the summary.
  const ElementRun run = RunElement(d, "31 0A", "callId");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 31   00110001       CallIdentity          : 1\r\n"
            " 0A   00001010       CallIdentity          : .\r\n");
  EXPECT_EQ(run.summary, "callId[ci=1.] ");
  // The member keeps the raw LF that was shown as ".".
  EXPECT_EQ(d.m_strCallIdentity, "1\n");
}

TEST_F(TextTimeIdentityTest, CallIdentityOfMoreThanTenOctetsIsRefused) {
  orvin::ClsCallIdentity ten;
  // Ten octets is the most that is accepted.
  const ElementRun a = RunOctets(ten, "0123456789", "callId");
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.summary, "callId[ci=0123456789] ");

  orvin::ClsCallIdentity eleven;
  const ElementRun b = RunOctets(eleven, "0123456789A", "callId");
  // Eleven octets are refused with result 1, no rows and a bare label, yet the member still holds
  // all eleven.
  EXPECT_EQ(b.result, 1);
  EXPECT_EQ(b.listing, "");
  EXPECT_EQ(b.summary, "callId");
  EXPECT_EQ(eleven.m_strCallIdentity, "0123456789A");
}

// ---- user-user ----------------------------------------------------------------

TEST_F(TextTimeIdentityTest, UserUserIa5) {
  orvin::ClsUserUser d;
  // The first octet is the protocol discriminator, here 4, listed by name; each further octet is a
  // UserInformation row.
  const ElementRun run = RunElement(d, "04 48 69", "usrUsr");
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.rest.empty());
  EXPECT_EQ(run.listing,
            " 04   00000100       ProtocolDisc          : IA5 characters\r\n"
            " 48   01001000       UserInformation       : H\r\n"
            " 69   01101001       UserInformation       : i\r\n");
  // No blank after the closing bracket.
  EXPECT_EQ(run.summary, "usrUsr[ia5=Hi]");
  EXPECT_EQ(d.m_intPD, 4);
}

TEST_F(TextTimeIdentityTest, UserUserWithoutInformationOrContents) {
  orvin::ClsUserUser d;
  // 0x45 alone falls in the national-use range, and the summary shows "-" for the absent text.
  const ElementRun run = RunElement(d, "45", "usrUsr");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing, " 45   01000101       ProtocolDisc          : national use\r\n");
  EXPECT_EQ(run.summary, "usrUsr[ia5=-]");

  orvin::ClsUserUser none;
  const ElementRun cut = RunOctets(none, "", "usrUsr");
  // With no octet at all there is no discriminator, and the result is 1.
  EXPECT_EQ(cut.result, 1);
  EXPECT_EQ(cut.listing, "");
  EXPECT_EQ(cut.summary, "usrUsr");
}

TEST_F(TextTimeIdentityTest, UserUserProtocolDiscriminators) {
  // The cases pair discriminators with their texts: 0x10 to 0x3F and 0x50 to 0xFE are reserved,
  // 0x40 to 0x4F are national use, and 0x05, 0x06, 0x09 to 0x0F and 0xFF are decoding errors.
  const struct {
    int pd;
    const char* text;
  } cases[] = {
      {0x00, ": user-specific protocol"},
      {0x01, ": OSI high layer protocols"},
      {0x02, ": X.244"},
      {0x03, ": system management convergence function"},
      {0x05, ": Decoding error"},
      {0x06, ": Decoding error"},
      {0x07, ": V.120 rate adoption"},
      {0x08, ": Q.931/I.451 user-network call control messages"},
      {0x09, ": Decoding error"},
      {0x0F, ": Decoding error"},
      {0x10, ": reserved for other network layer or layer 3 protocols"},
      {0x3F, ": reserved for other network layer or layer 3 protocols"},
      {0x40, ": national use"},
      {0x4F, ": national use"},
      {0x50, ": reserved for other network layer or layer 3 protocols"},
      {0xFE, ": reserved for other network layer or layer 3 protocols"},
      {0xFF, ": Decoding error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pd);
    orvin::ClsUserUser d;
    const ElementRun run = RunOctets(d, std::string(1, static_cast<char>(c.pd)), "usrUsr");
    // substr(21) skips the hex value, the binary value and their padding (3+3+8+7 characters), so
    // only the label and the text are compared.
    EXPECT_EQ(run.listing.substr(21), std::string("ProtocolDisc          ") + c.text + "\r\n");
    // The member holds the discriminator even when its text is a decoding error.
    EXPECT_EQ(d.m_intPD, c.pd);
  }
}

// ---- all five ---------------------------------------------------------------

TEST_F(TextTimeIdentityTest, EveryPrefixDecodes) {
  // The five element numbers are those checked in RegisteredForTheirElements. Only the result
  // range is checked, and 5 is the highest: the date/time result when only the minute is missing.
  ForEveryPrefix("04 63 0B 05 0E 1E 00 7F 80 FF 41 42", {0x28, 0x2C, 0x29, 0x10, 0x7E},
                 [](const ElementRun& run, std::size_t, int) {
                   EXPECT_GE(run.result, 0);
                   EXPECT_LE(run.result, 5);
                 });
}

TEST_F(TextTimeIdentityTest, RegisteredForTheirElements) {
  // CreatesA is true when the element number yields a decoder of the given class.
  EXPECT_TRUE(CreatesA<orvin::ClsDisplay>(0x28));
  EXPECT_TRUE(CreatesA<orvin::ClsKeypadFacility>(0x2C));
  EXPECT_TRUE(CreatesA<orvin::ClsDateTime>(0x29));
  EXPECT_TRUE(CreatesA<orvin::ClsCallIdentity>(0x10));
  EXPECT_TRUE(CreatesA<orvin::ClsUserUser>(0x7E));
}
