// The bearer, compatibility, channel, cause, progress, notification, call
// state and network-facility decoders through the element framing: their
// registration, every cut of their contents, and the frames of a whole call.

#include <memory>
#include <vector>

#include "element_run.h"
#include "elements/bearer_capability.h"
#include "elements/cause.h"
#include "elements/channel_identifier.h"
#include "elements/compatibility.h"
#include "elements/progress_notification.h"

namespace {

// One test element: its identifier, and its contents in hex without the identifier and length
// octets; the identifier is handed separately to ForEveryPrefix.
struct TestElement {
  int identifier;
  const char* contents;
};

// Every element contents the tests of these decoders use, with the longest
// form of each octet walk.
const TestElement kTestElements[] = {
    {0x04, "80 90 A3"},
    {0x04, "88 90 21 8F C2 77"},
    {0x04, "88 90 28 C8 C2"},
    {0x04, "90 90 A3 8F C6"},
    {0x04, "88 90 C2 E6"},
    {0x04, "88 90 E2 C2"},
    {0x7C, "08 C0 90 21 C2"},
    {0x7C, "88 90 21 8F C2"},
    {0x7C, "88 90 C2 E6"},
    {0x7D, "91 5E 81"},
    {0x7D, "91 DF 81"},
    {0x7D, "91 01 81"},
    {0x18, "89"},
    {0x18, "C1 05"},
    {0x18, "A9 83 81"},
    {0x18, "A9 93 01 02"},
    {0x18, "E9 01 83 81"},
    {0x08, "00 80 90 2A"},
    {0x08, "82 FE 01 02 03"},
    {0x1E, "80 88"},
    {0x27, "80"},
    {0x27, "85"},
    {0x14, "16"},
    {0x20, "03 A1 41 42 5A 99"},
    {0x20,
     "1F A1 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A"
     " 5B 5C 5D 5E 5F 60"},
    {0x20, "00 12"},
};

}  // namespace

// CreatesA checks that the decoder factory yields the named class for an identifier. All nine
// decoders of these tests are covered, from 0x04 to 0x7D.
TEST_F(DecoderTest, ElementDecodersAreRegistered) {
  EXPECT_TRUE(CreatesA<orvin::ClsBearerCapability>(0x04));
  EXPECT_TRUE(CreatesA<orvin::ClsCause>(0x08));
  EXPECT_TRUE(CreatesA<orvin::ClsCallState>(0x14));
  EXPECT_TRUE(CreatesA<orvin::ClsChannelIdentifier>(0x18));
  EXPECT_TRUE(CreatesA<orvin::ClsProgressIndicator>(0x1E));
  EXPECT_TRUE(CreatesA<orvin::ClsNSFacilities>(0x20));
  EXPECT_TRUE(CreatesA<orvin::ClsNotificationIndicator>(0x27));
  EXPECT_TRUE(CreatesA<orvin::ClsLowLayerCompatibility>(0x7C));
  EXPECT_TRUE(CreatesA<orvin::ClsHighLayerCompatibility>(0x7D));
  // A new object for every element.
  EXPECT_NE(orvin::CreateIeDecoder(0x08), orvin::CreateIeDecoder(0x08));
}

// Every prefix of every test element decodes within its contents: no read
// past the end (the sanitizers watch), lines whole, -1 only for a bearer
// capability shorter than two octets.
TEST_F(DecoderTest, EveryCutOfTheTestElementsDecodes) {
  // Every cut runs once per direction; Direction sets the fixture's direction before each round of
  // runs.
  for (const auto& direction : {"TE->NT", "NT->TE"}) {
    Direction(direction);
    for (const TestElement& element : kTestElements) {
      const orvin::OctetBuffer whole = Octets(element.contents);
      // ForEveryPrefix runs the decoder on each leading part of the contents and hands the
      // callback the run, the part's size and the identifier.
      ForEveryPrefix(element.contents, {element.identifier},
                     [&](const ElementRun& run, std::size_t size, int identifier) {
                       // The octets left can never be more than the part the decoder was given.
                       ASSERT_LE(run.rest.size(), size);
                       // The rest must equal the last octets of the part, starting at size -
                       // rest.size(). The decoder only takes octets from the front and leaves the
                       // others as they were. For example, "80 90 A3" cut to two octets with one
                       // left must leave 90.
                       EXPECT_EQ(whole.substr(size - run.rest.size(), run.rest.size()), run.rest);
                       // A listing is either empty or made of whole CR LF lines, even when the
                       // contents stop inside a field.
                       EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
                       // rfind at 0 is a starts-with test: the summary must still begin with "kw",
                       // so a decoder only appends to the text before its own.
                       EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
                       // A bearer capability needs two octets, so its empty and one-octet parts
                       // must give -1. Every other cut of every element gives 0 or more.
                       if (identifier == 0x04 && size < 2) {
                         EXPECT_EQ(run.result, -1);
                       } else {
                         EXPECT_GE(run.result, 0);
                       }
                     });
    }
  }
}

// ---- a whole call through the frame decode entry ---------------------------

namespace {

// One element of a frame: its identifier, and for the elements of these
// decoders the listing and summary they write (null for other elements,
// whose decoders are not part of these tests).
struct ExpectedElement {
  // A null listing and summary mark an element that is only counted and matched by its identifier.
  int identifier;
  const char* listing;
  const char* summary;
};

// One frame of the call: a name for the trace, the direction, the whole frame in hex, and the
// elements expected, in order.
struct CallFrame {
  const char* name;
  const char* direction;
  const char* hex;
  std::vector<ExpectedElement> elements;
};

}  // namespace

// The call decodes fully only with the element table loaded. A missing row for 0x04, or the
// table's fallback key, means no rows, so the test is skipped rather than failed.
TEST_F(DecoderTest, AWholeCallDecodesEndToEnd) {
  const auto keyword = tabrix::DefaultInterface().GetIE(0x04);
  if (!keyword || keyword->strShort == tabrix::kFallbackKey)
    GTEST_SKIP() << "the information element table has no rows yet";

  // The frames of one call in order, with terminal and network taking turns. Each frame starts
  // with four octets ahead of the layer-3 part. Then come 08, a one-octet call reference (01 from
  // the terminal, 81 from the network) and the message type.
  const std::vector<CallFrame> frames = {
      {"SETUP",
       "TE->NT",
       "00 81 00 00 08 01 01 05 A1 04 03 80 90 A3 18 01 83 1E 02 81 83 20 05 03 A1 41 42 5A"
       " 70 04 81 31 32 33 7C 03 80 90 A3 7D 02 91 81",
       {{0xA1, nullptr, nullptr},
        {0x04,
         " 80   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---00000       InfoTransferCapability: speech\r\n"
         " 90   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       InfoTransferMode      : circuit mode\r\n"
         "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
         " A3   1-------       ExtensionBit          : no extension\r\n"
         "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
         "      ---00011       UserInfoLayer1Protocol: G.711 A-law\r\n",
         "bc[itc=0(speech),itr=10] "},
        {0x18,
         " 83   1-------       ExtensionBit          : no extension\r\n"
         "      -0------       InterfaceIdentPresent : interface implicity identified\r\n"
         "      --0-----       InterfaceType         : basic interface\r\n"
         "      ---0----       Spare\r\n"
         "      ----0---       Preferred/Exclusive   : indicated channel is preferred\r\n"
         "      -----0--       D-ChannelIndicator    : is not the D-channel\r\n"
         "      ------11       InfoChannelSelection  : any channel\r\n",
         "chi[ics=3(any)] "},
        {0x1E,
         " 81   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---0----       Spare\r\n"
         "      ----0001       Location              : Private network serving the local "
         "user\r\n"
         " 83   1-------       ExtensionBit          : no extension\r\n"
         "      -0000011       Progress description  : Origination address is non ISDN\r\n",
         "progInd[pd=3] "},
        {0x20,
         " 03   00000011       LengtOfNetworkId      : 3\r\n"
         " A1   1-------       ExtensionBit          : no extension\r\n"
         "      -010----       TypeOfNetworkId       : national network identification\r\n"
         "      ----0001       NetworkIdPlan         : carrier Identification Code\r\n"
         " 41   0-------       Spare\r\n"
         "      -1000001       NetworkIdentification : A\r\n"
         " 42   0-------       Spare\r\n"
         "      -1000010       NetworkIdentification : B\r\n"
         " 5A   01011010       NetworkIdFacilitySpec : 90\r\n",
         "nsf"},
        {0x70, nullptr, nullptr},
        {0x7C,
         " 80   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---00000       InfoTransferCapability: speech\r\n"
         " 90   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       InfoTransferMode      : circuit mode\r\n"
         "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
         " A3   1-------       ExtensionBit          : no extension\r\n"
         "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
         "      ---00011       UserInfoLayer1Protocol: G.711 A-law\r\n",
         "llc[itc=0] "},
        {0x7D,
         " 91   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---100--       Interpretation        : use first one\r\n"
         "      ------01       PresentationMethod    : High layer protocol profile \r\n"
         " 81   1-------       ExtensionBit          : no extension\r\n"
         "      -0000001       HLCCharacteristicsID  : Telephony\r\n",
         "hlc[hlci=1] "}}},
      {"CALL PROCEEDING",
       "NT->TE",
       "02 81 00 02 08 01 81 02 18 01 89",
       {{0x18,
         " 89   1-------       ExtensionBit          : no extension\r\n"
         "      -0------       InterfaceIdentPresent : interface implicity identified\r\n"
         "      --0-----       InterfaceType         : basic interface\r\n"
         "      ---0----       Spare\r\n"
         "      ----1---       Preferred/Exclusive   : Exclusive; only the indicated channel "
         "is acceptable\r\n"
         "      -----0--       D-ChannelIndicator    : is not the D-channel\r\n"
         "      ------01       InfoChannelSelection  : B1 channel\r\n",
         "chi[ics=1(b1)] "}}},
      {"ALERTING",
       "NT->TE",
       "02 81 02 02 08 01 81 01 1E 02 82 88",
       {{0x1E,
         " 82   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---0----       Spare\r\n"
         "      ----0010       Location              : Public network serving the local "
         "user\r\n"
         " 88   1-------       ExtensionBit          : no extension\r\n"
         "      -0001000       Progress description  : In-band information or an appropriate "
         "pattern is now available.\r\n",
         "progInd[pd=8] "}}},
      {"CONNECT", "NT->TE", "02 81 04 02 08 01 81 07 28 03 41 42 43", {{0x28, nullptr, nullptr}}},
      {"CONNECT ACKNOWLEDGE", "TE->NT", "00 81 02 06 08 01 01 0F", {}},
      {"NOTIFY",
       "NT->TE",
       "02 81 06 04 08 01 81 6E 27 01 F9",
       {{0x27,
         " F9   1-------       ExtensionBit          : no extension\r\n"
         "      -1111001       Notification description: Remote hold\r\n",
         "notInd[nd=79(remHold)] "}}},
      {"STATUS ENQUIRY", "TE->NT", "00 81 04 08 08 01 01 75", {}},
      {"STATUS",
       "NT->TE",
       "02 81 08 06 08 01 81 7D 08 02 82 9E 14 01 0A",
       {{0x08,
         " 82   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---0----       Spare\r\n"
         "      ----0010       Location              : Public network serving the local "
         "user\r\n"
         " 9E   1-------       ExtensionBit          : no extension\r\n"
         "      -001----       CauseClass            : normal event\r\n"
         "      ----1110       CauseValue            : Response to STATUS_ENQUIRY(H1E,D30)\r\n",
         "cause[cv=1E(respToStatEnq)!] "},
        {0x14,
         " 0A   00------       CodingStandard        : CCITT\r\n"
         "      --001010       Call state value      : N10 - Active\r\n",
         "callState[csv=A] "}}},
      {"DISCONNECT",
       "TE->NT",
       "00 81 06 0A 08 01 01 45 08 02 80 90",
       {{0x08,
         " 80   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       CodingStandard        : CCITT\r\n"
         "      ---0----       Spare\r\n"
         "      ----0000       Location              : User\r\n"
         " 90   1-------       ExtensionBit          : no extension\r\n"
         "      -001----       CauseClass            : normal event\r\n"
         "      ----0000       CauseValue            : Normal call clearing(H10,D16)\r\n",
         "cause[cv=10(normCallClear)!] "}}},
      {"RELEASE", "NT->TE", "02 81 0A 08 08 01 81 4D", {}},
      {"RELEASE COMPLETE", "TE->NT", "00 81 08 0A 08 01 01 5A", {}},
  };

  // Each frame is decoded on its own through the frame entry, with "L-" as the layer text.
  for (const CallFrame& frame : frames) {
    SCOPED_TRACE(frame.name);
    const auto& entry = Decode(frame.hex, frame.direction, "L-");
    ASSERT_NE(entry.header, nullptr);
    const std::string listing = Listing(entry);
    // The whole listing may not contain "decoding error" anywhere, and that includes the elements
    // whose lines are not compared.
    EXPECT_EQ(listing.find("decoding error"), std::string::npos) << listing;
    ASSERT_NE(entry.ColIe, nullptr);
    // The count includes the elements with no expected lines, such as A1, 70 and 28. Each frame's
    // elements must all be found, with none merged or split.
    ASSERT_EQ(entry.ColIe->Count(), frame.elements.size()) << listing;
    for (std::size_t i = 0; i < frame.elements.size(); ++i) {
      const ExpectedElement& expected = frame.elements[i];
      // Item counts from 1, so element i of the expectations is Item(i + 1).
      const auto& ie = entry.ColIe->Item(static_cast<int>(i) + 1);
      SCOPED_TRACE(expected.identifier);
      ASSERT_NE(ie, nullptr);
      EXPECT_EQ(ie->m_intIeNr, expected.identifier);
      EXPECT_FALSE(ie->m_strHeader.empty());
      // Every element, with decoder class or without, is in the listing.
      EXPECT_NE(listing.find(ie->m_strHeader + ie->m_strBinOut), std::string::npos);
      // Elements with null expectations stop here, after the identifier, header and listing
      // checks.
      if (!expected.listing) continue;
      EXPECT_NE(ie->m_obj, nullptr);
      EXPECT_EQ(ie->m_strBinOut, expected.listing);
      // The summaries give field values in hex. itr=10 is the low five bits 10000 of 0x90, ics=3
      // the low two bits of 0x83, and nd=79 the low seven bits of 0xF9. cv=1E is the low seven
      // bits of 0x9E, and csv=A the low six bits of 0x0A.
      EXPECT_EQ(ie->m_strTextOut, expected.summary);
      // m_strLineIE stays empty for all these decoders; for the 0x78 element of the binary tests
      // it held "AB".
      EXPECT_TRUE(ie->m_strLineIE.empty());
    }
  }
  // The terminal's reading of the last cause of the call.
  const auto& disconnect = Decode("00 81 06 0A 08 01 01 45 08 02 80 90", "TE->NT", "L-");
  ASSERT_NE(disconnect.ColIe, nullptr);
  const auto cause = disconnect.ColIe->Item(1)->ObjAs<orvin::ClsCause>();
  ASSERT_NE(cause, nullptr);
  // The value is the low seven bits of 0x90, that is 0x10 or 16, listed as Normal call clearing.
  EXPECT_EQ(cause->m_intCauseValue, 16);
}
