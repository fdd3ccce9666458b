// The progress indicator, notification indicator, call state and
// network-specific facilities decoders.

#include "elements/progress_notification.h"
#include "element_run.h"

using orvin::ClsCallState;
using orvin::ClsNotificationIndicator;
using orvin::ClsNSFacilities;
using orvin::ClsProgressIndicator;

// ---- progress indicator ----------------------------------------------------

TEST_F(DecoderTest, ProgressInBandInformation) {
  // Octet 3 is 0x80: bit 8 ends it, coding standard 00 is CCITT and location 0000 is User. Octet 4
  // is 0x88, with bit 8 set and description 0001000 = 8.
  ClsProgressIndicator progress;
  const ElementRun run = RunElement(progress, "80 88", "progInd");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 80   1-------       ExtensionBit          : no extension\r\n"
            "      -00-----       CodingStandard        : CCITT\r\n"
            "      ---0----       Spare\r\n"
            "      ----0000       Location              : User\r\n"
            " 88   1-------       ExtensionBit          : no extension\r\n"
            "      -0001000       Progress description  : In-band information or an "
            "appropriate pattern is now available.\r\n");
  // Only the description reaches the summary, printed in decimal. Location and coding standard
  // appear in the listing alone.
  EXPECT_EQ(run.summary, "progInd[pd=8] ");
  EXPECT_EQ(progress.m_intProgressDescription, 8);
}

TEST_F(DecoderTest, ProgressDescriptions) {
  struct Case {
    const char* octets;
    const char* summary;
    const char* line;
  };
  // The description goes to the summary in decimal.
  const Case cases[] = {
      {"82 81", "progInd[pd=1] ",
       "      -0000001       Progress description  : Call is not end-to-end ISDN; further "
       "call progress info. may be available in-band\r\n"},
      {"82 82", "progInd[pd=2] ",
       "      -0000010       Progress description  : Destination address is non ISDN\r\n"},
      {"82 83", "progInd[pd=3] ",
       "      -0000011       Progress description  : Origination address is non ISDN\r\n"},
      {"82 84", "progInd[pd=4] ",
       "      -0000100       Progress description  : Call has returned to the ISDN\r\n"},
      {"82 85", "progInd[pd=5] ",
       "      -0000101       Progress description  : Interworking has occurred and has "
       "resulted in a telecommunication service change\r\n"},
      {"82 88", "progInd[pd=8] ",
       "      -0001000       Progress description  : In-band information or an appropriate "
       "pattern is now available.\r\n"},
      {"82 90", "progInd[pd=16] ",
       "      -0010000       Progress description  : Unknown progress description\r\n"},
  };
  // All cases share octet 3 0x82. 0x90 gives description 16, which has no row and reads "Unknown
  // progress description" while the result is still 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsProgressIndicator progress;
    const ElementRun run = RunElement(progress, c.octets, "progInd");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_NE(run.listing.find(c.line), std::string::npos) << run.listing;
    // Location is the low nibble of octet 3: 0x82 & 0x0F = 2.
    EXPECT_EQ(progress.m_intLocation, 2);
  }
}

TEST_F(DecoderTest, ProgressEnds) {
  const ElementRun empty = RunElement<ClsProgressIndicator>("", "progInd");
  EXPECT_EQ(empty.result, 1);
  EXPECT_EQ(empty.listing, "");
  // An octet 3 without octet 4 keeps its four listing lines (extension, coding standard, spare,
  // location) and returns 2, with the bare keyword as summary. With no octets at all the result is
  // 1 and nothing is listed.
  const ElementRun cut = RunElement<ClsProgressIndicator>("80", "progInd");
  EXPECT_EQ(cut.result, 2);
  EXPECT_EQ(LineCount(cut.listing), 4);
  EXPECT_EQ(cut.summary, "progInd");
}

// ---- notification indicator ------------------------------------------------

TEST_F(DecoderTest, NotificationUserSuspended) {
  ClsNotificationIndicator notification;
  // Description 0x80 & 0x7F = 0 is followed in the summary by its short name in parentheses.
  const ElementRun run = RunElement(notification, "80", "notInd");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 80   1-------       ExtensionBit          : no extension\r\n"
            "      -0000000       Notification description: User suspended\r\n");
  EXPECT_EQ(run.summary, "notInd[nd=0(userSuspended)] ");
  EXPECT_EQ(notification.m_intND, 0);

  // The summary number here is hex: 0xF9 & 0x7F = 0x79 is printed "79". Progress descriptions, by
  // contrast, are printed in decimal, as with 0x10 shown as 16.
  const ElementRun hold = RunElement<ClsNotificationIndicator>("F9", "notInd");
  EXPECT_EQ(hold.summary, "notInd[nd=79(remHold)] ");
}

TEST_F(DecoderTest, NotificationWithoutRowWritesNothing) {
  ClsNotificationIndicator notification;
  // Description 5 has no row. The decoder still stores it in m_intND, but it lists nothing,
  // returns 1 and gives only the keyword. That is the same result code as an empty element.
  const ElementRun run = RunElement(notification, "85", "notInd");
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.listing, "");
  EXPECT_EQ(run.summary, "notInd");
  EXPECT_EQ(notification.m_intND, 5);
  EXPECT_EQ(RunElement<ClsNotificationIndicator>("", "notInd").result, 1);
}

// ---- call state ------------------------------------------------------------

TEST_F(DecoderTest, CallStateActiveByDirection) {
  // Direction picks the side: TE->NT names user states with a U prefix and NT->TE names network
  // states with an N prefix. The value is 0x0A & 0x3F = 10 either way.
  Direction("TE->NT");
  ClsCallState user;
  const ElementRun fromUser = RunElement(user, "0A", "callState");
  EXPECT_EQ(fromUser.result, 0);
  EXPECT_EQ(fromUser.listing,
            " 0A   00------       CodingStandard        : CCITT\r\n"
            "      --001010       Call state value      : U10 - Active\r\n");
  // The summary prints the state in hex, so 10 appears as "A" and 22 as "16".
  EXPECT_EQ(fromUser.summary, "callState[csv=A] ");
  EXPECT_EQ(user.m_intCodingStand, 0);
  EXPECT_EQ(user.m_intUserState, 10);

  Direction("NT->TE");
  const ElementRun fromNetwork = RunElement<ClsCallState>("0A", "callState");
  EXPECT_EQ(fromNetwork.listing,
            " 0A   00------       CodingStandard        : CCITT\r\n"
            "      --001010       Call state value      : N10 - Active\r\n");
  EXPECT_EQ(fromNetwork.summary, "callState[csv=A] ");
}

TEST_F(DecoderTest, CallStateTexts) {
  struct Case {
    const char* direction;
    const char* octets;
    const char* listing;
    const char* summary;
  };
  const Case cases[] = {
      {"NT->TE", "16",
       " 16   00------       CodingStandard        : CCITT\r\n"
       "      --010110       Call state value      : N22 - Call Abort\r\n",
       "callState[csv=16] "},
      // Call abort exists only on the network side.
      {"TE->NT", "16",
       " 16   00------       CodingStandard        : CCITT\r\n"
       "      --010110       error\r\n",
       "callState[csv=16] "},
      {"TE->NT", "3D",
       " 3D   00------       CodingStandard        : CCITT\r\n"
       "      --111101       GlobInterfaceStateVal : Restart Request\r\n",
       "callState[csv=3D] "},
      {"NT->TE", "3E",
       " 3E   00------       CodingStandard        : CCITT\r\n"
       "      --111110       GlobInterfaceStateVal : Restart\r\n",
       "callState[csv=3E] "},
      {"TE->NT", "00",
       " 00   00------       CodingStandard        : CCITT\r\n"
       "      --000000       Call state value      : Null\r\n",
       "callState[csv=0] "},
      {"TE->NT", "4A",
       " 4A   01------       CodingStandard        : ISO/IEC standard\r\n"
       "      --001010       Call state value      : U10 - Active\r\n",
       "callState[csv=A] "},
      {"NT->TE", "8A",
       " 8A   10------       CodingStandard        : National standard\r\n"
       "      --001010       Call state value      : N10 - Active\r\n",
       "callState[csv=A] "},
      {"NT->TE", "CA",
       " CA   11------       CodingStandard        : Stand. definition for the nw present on "
       "the nw side of the interface\r\n"
       "      --001010       Call state value      : N10 - Active\r\n",
       "callState[csv=A] "},
      {"TE->NT", "05",
       " 05   00------       CodingStandard        : CCITT\r\n"
       "      --000101       Call state value      : UUnknown user state\r\n",
       "callState[csv=5] "},
  };
  // Direction is shared state read during the decode, so it is set again for each case. The coding
  // standard (bits 8-7, e.g. 0x4A → 01) never changes the state text. 0x3D and 0x3E take the
  // GlobInterfaceStateVal label, and 0 reads "Null" with no side prefix. A user value without a
  // row gets the fallback text after the U prefix.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.direction) + " " + c.octets);
    Direction(c.direction);
    const ElementRun run = RunElement<ClsCallState>(c.octets, "callState");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.listing, c.listing);
    EXPECT_EQ(run.summary, c.summary);
  }
  // An empty element gives result 1.
  EXPECT_EQ(RunElement<ClsCallState>("", "callState").result, 1);
}

// ---- network-specific facilities -------------------------------------------

TEST_F(DecoderTest, NetworkFacilitiesWithCarrierIdentification) {
  ClsNSFacilities nsf;
  // 0x03 is the length of the network identification: octet 3.1 (0xA1) plus two characters. 0xA1
  // carries type 010 (national) and plan 0001. 0x5A after the characters is the facility
  // specification, 90, and 0x99 is left over.
  const ElementRun run = RunElement(nsf, "03 A1 41 42 5A 99", "nsf");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            " 03   00000011       LengtOfNetworkId      : 3\r\n"
            " A1   1-------       ExtensionBit          : no extension\r\n"
            "      -010----       TypeOfNetworkId       : national network identification\r\n"
            "      ----0001       NetworkIdPlan         : carrier Identification Code\r\n"
            " 41   0-------       Spare\r\n"
            "      -1000001       NetworkIdentification : A\r\n"
            " 42   0-------       Spare\r\n"
            "      -1000010       NetworkIdentification : B\r\n"
            " 5A   01011010       NetworkIdFacilitySpec : 90\r\n");
  // No tag, but the blank that keeps the next element's keyword apart.
  EXPECT_EQ(run.summary, "nsf");
  EXPECT_EQ(run.rest, Octets("99"));
  // The type is stored unshifted: 0xA1 & 0x70 = 0x20 = 32.
  EXPECT_EQ(nsf.m_intNetworkIdent, 32);
  EXPECT_EQ(nsf.m_intNetworkPlan, 1);
  EXPECT_EQ(nsf.m_intNetworkIdentFacilitySpec, 90);
  EXPECT_EQ(nsf.m_strNetworkIdentification, "AB");  // the octets after 3.1 less the last two
}

TEST_F(DecoderTest, NetworkFacilitiesEnds) {
  struct Case {
    const char* octets;
    std::int16_t result;
    int lines;
    const char* identification;
    const char* rest;
  };
  // With "03 A1 41 42 5A" the listing shows both characters but only "A" is stored, because the
  // stored identification stops two octets before the input's end. "00 12 34" lists only the
  // length, returns 0 and leaves 12 34 as the rest.
  const Case cases[] = {
      {"", 1, 0, "", ""},
      {"00 12 34", 0, 1, "", "12 34"},  // no identification: the rest is left alone
      {"03", 2, 1, "", ""},
      {"03 A1 41 42 5A", 0, 9, "A", ""},
      {"05 A1 41 42", 3, 8, "", ""},  // the third character is missing
      {"03 A1 41", 2, 6, "", ""},     // the second character is missing
      {"03 A1 41 42", 2, 8, "", ""},  // the facility specification is missing
      // Fewer than two octets after octet 3.1: an empty identification.
      {"01 A1 5A", 0, 5, "", ""},
      {"01 A1", 2, 4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsNSFacilities nsf;
    const ElementRun run = RunElement(nsf, c.octets, "nsf");
    EXPECT_EQ(run.result, c.result);
    // Each run lists one line for the length, three for octet 3.1, two per character and one for
    // the facility specification. For the full case that is 1 + 3 + 4 + 1 = 9.
    EXPECT_EQ(LineCount(run.listing), c.lines);
    EXPECT_EQ(nsf.m_strNetworkIdentification, c.identification);
    EXPECT_EQ(run.rest, Octets(c.rest));
    // The summary is the bare keyword in every case, complete or cut.
    EXPECT_EQ(run.summary, "nsf");
  }
}

TEST_F(DecoderTest, NetworkFacilitiesTexts) {
  struct Case {
    const char* octets;
    const char* line;
  };
  // 0x80 gives type 000 and plan 0000, and 0xB3 gives 011 and 0011. 0xC2's type 100 and plan 0010
  // read "Decoding error". The last octet of each case is the facility specification.
  const Case cases[] = {
      {"01 80 00", "      -000----       TypeOfNetworkId       : user specified\r\n"},
      {"01 B3 00",
       "      -011----       TypeOfNetworkId       : international network "
       "identification\r\n"},
      {"01 B3 00",
       "      ----0011       NetworkIdPlan         : data network identification "
       "code\r\n"},
      {"01 C2 00", "      -100----       TypeOfNetworkId       : Decoding error\r\n"},
      {"01 C2 00", "      ----0010       NetworkIdPlan         : Decoding error\r\n"},
      {"01 80 00", "      ----0000       NetworkIdPlan         : unknown\r\n"},
      // Characters keep the listing intact: a control octet shows as ".".
      {"02 A1 0D 00", "      -0001101       NetworkIdentification : .\r\n"},
      {"02 A1 C4 00",
       " C4   1-------       Spare\r\n"
       "      -1000100       NetworkIdentification : \xC3\x84\r\n"},
  };
  // In the listing's text, control octet 0x0D shows as "." and 0xC4 is written as its Latin-1
  // character in UTF-8. The bit column keeps only bits 7-1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<ClsNSFacilities>(c.octets, "nsf");
    EXPECT_EQ(run.result, 0);
    EXPECT_NE(run.listing.find(c.line), std::string::npos) << run.listing;
  }
}
