// Party numbers, addresses and subaddresses, and the call-diversion
// operations that carry them: the members one by one, their ends, and whole
// frames through the frame decoder.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <string>

#include "asn_lines.h"
#include "element_run.h"
#include "services/cls_facility_ie.h"

using orvin::ClsFacilityIE;

namespace {

using namespace orvin_test::asn_lines;

std::string Digits(const std::string& digits) {
  std::string out;
  for (char c : digits) out += Whole(static_cast<unsigned char>(c), "Number digit", {c});
  return out;
}

// The party number 80 03 + digits: tag, length and digits.
std::string UnknownNumber(const std::string& digits) {
  return Tag(0x80, "PartyNumber (UnknownPartyNumber)") + Len(static_cast<int>(digits.size())) +
         Digits(digits);
}

// The served-user NULL 05 00.
std::string AllNumbers() {
  return Tag(0x05, "NULL (AllNumbers) ") + Len(0);
}

std::string Enumerated(int octet, const std::string& key, const std::string& name) {
  return Tag(0x0A, "ENUMERATED (" + key + ")") + Len(1) +
         Whole(octet, key,
               name + "(H" + Hex(octet).substr(octet < 16 ? 1 : 0) + ",D" + std::to_string(octet) +
                   ")");
}

std::string ProfileAndComponent(int tag, const char* component, int length) {
  return " 91   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       Spare\r\n"
         "      ---10001       ServiceDiscriminator  : supplementary service applications\r\n" +
         Tag(tag, component) + Len(length);
}

// An INTEGER of one octet named by `key`: tag, length and the value's line.
std::string Integer(const std::string& key, const std::string& valueLine) {
  return Tag(0x02, "INTEGER (" + key + ")") + Len(1) + valueLine;
}

// The layer-3 one-line text as the terminal joins it.
std::string Layer3Summary(const orvin::ClsBinaryInterface& entry) {
  std::string out = entry.header ? entry.header->strTextOut : "";
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strTextOut;
  return out;
}

constexpr const char* kActivationFrame =
    "08 01 05 62 1C 1A 91 A1 17 02 01 05 02 01 07 30 0F 0A 01 00 0A 01 00 30 05 80 03 31 32 33 "
    "05 00";
constexpr const char* kInterrogationResultFrame =
    "08 01 85 62 1C 37 91 A2 34 02 01 05 30 2F 02 01 0B 31 2A 30 0F 05 00 0A 01 00 0A 01 00 30 "
    "05 80 03 31 32 33 30 17 A1 08 0A 01 02 12 03 34 35 36 0A 01 01 0A 01 01 30 05 80 03 37 38 "
    "39";
constexpr const char* kDivertedSetupFrame =
    "08 01 05 05 04 03 80 90 A2 1C 18 91 A1 15 02 01 09 02 01 0F 30 0D 02 01 01 0A 01 01 A1 05 "
    "80 03 31 32 33";

}  // namespace

// ---- party numbers ----------------------------------------------------------------

TEST_F(DecoderTest, PartyNumberWithServedUserKeyword) {
  ClsFacilityIE facility;
  auto octets = Octets("80 03 31 32 33 99");
  std::string listing;
  std::string summary;
  std::int16_t scratch = 0;
  EXPECT_EQ(facility.DecodePartyNumber(octets, listing, scratch, 91, summary, 91), 0);
  EXPECT_EQ(listing, UnknownNumber("123"));
  EXPECT_EQ(summary, "[serUsrNr=123] ");
  EXPECT_EQ(octets, Octets("99"));
}

TEST_F(DecoderTest, PartyNumberMembers) {
  enum Member {
    kPartyNumber,  // tag key -1, keyword key 89
    kServedUser,   // keyword key 91
    kList,
    kAddress,  // tag and keyword key 89
    kNumberScreened,
    kAddressScreened,
    kSubaddress,
  };
  struct Case {
    Member member;
    const char* octets;
    std::int16_t result;
    const char* summary;
    std::string listing;  // the whole listing, or with `lines` its end
    const char* rest;
    int lines = -1;
  };
  const Case cases[] = {
      // A public number's digits carry the caller's keyword.
      {kPartyNumber, "A1 08 0A 01 02 12 03 34 35 36", 0, "[forwToAdr=456] ",
       Tag(0xA1, "PartyNumber (PublicPartyNumber)") + Len(8) +
           Tag(0x0A, "ENUMERATED (PublicTypeOfNumber)") + Len(1) +
           Line("02", "---00010", "PublicTypeOfNumber", ": NationalNumber(H2,D2)") +
           Tag(0x12, "CHARACTER SETTING (PublicNumberDigits)") + Len(3) + Digits("456"),
       ""},
      // A private number's digits always carry the private keyword, their
      // tag named as a public number's.
      {kPartyNumber, "A5 08 0A 01 04 12 03 37 38 39", 0, "[privTypeOfNum=789] ",
       Tag(0xA5, "PartyNumber (PrivatePartyNumber)") + Len(8) +
           Tag(0x0A, "ENUMERATED (PrivateTypeOfNumber)") + Len(1) +
           Line("04", "---00100", "PrivateTypeOfNumber", ": localNumber(H4,D4)") +
           Tag(0x12, "CHARACTER SETTING (PublicNumberDigits)") + Len(3) + Digits("789"),
       ""},
      {kPartyNumber, "88 01 35", 0, "[forwToAdr=5] ",
       Tag(0x88, "PartyNumber (NationalStandardPartyNumber)") + Len(1) + Digits("5"), ""},
      // The choice by the tag number alone: a universal 03 is a data number
      // without a tag-code line.
      {kPartyNumber, "03 01 35", 0, "[forwToAdr=5] ", Tag(0x03, "BITSTRING") + Len(1) + Digits("5"),
       ""},
      // Tag number 2 (NSAP): named by the fallback, nothing more read.
      {kPartyNumber, "82 02 AA BB", 0, "", Tag(0x82, "PartyNumber (Unknown party number)"),
       "02 AA BB"},
      {kPartyNumber, "9F 01 35", 0, "", Tag(0x9F, "PartyNumber (Unknown party number)"), "01 35"},
      // A long-form length counts the digits.
      {kPartyNumber, "80 81 02 36 37", 0, "[forwToAdr=67] ",
       Tag(0x80, "PartyNumber (UnknownPartyNumber)") +
           Line("81", "10000001", "FormatLength", ": long (length is next byte)") +
           Whole(0x02, "Length", "2") + Digits("67"),
       ""},
      // Cut digits: -1, the token stays open.
      {kPartyNumber, "80 03 31", -1, "[forwToAdr=1",
       Tag(0x80, "PartyNumber (UnknownPartyNumber)") + Len(3) + Digits("1"), ""},
      {kPartyNumber, "80", -1, "[forwToAdr=", Tag(0x80, "PartyNumber (UnknownPartyNumber)"), ""},
      {kPartyNumber, "A1 08 0A 01", -1, "", "", "", 10},
      {kPartyNumber, "A5 08 0A 01 04 12", -1, "", "", "", 14},
      {kPartyNumber, "", -1, "", "", ""},
      // The served-user number: NULL for all numbers, else a party number.
      {kServedUser, "05 00 0A", 0, "[serUsrNr=allNumbers] ", AllNumbers(), "0A"},
      {kServedUser, "05", -1, "", Tag(0x05, "NULL (AllNumbers) "), ""},
      {kServedUser, "80 01 37", 0, "[serUsrNr=7] ", UnknownNumber("7"), ""},
      {kServedUser, "", -1, "", "", ""},
      // Lists of served-user numbers run to the end of the element.
      {kList, "31 00", 0, "[SerUsrNrList=Null]", Tag(0x31, "SET OF  (PartyNumber)") + Len(0), ""},
      {kList, "31 0A 80 03 31 32 33 80 03 34 35 36", 0, "[serUsrNr=123] [serUsrNr=456] ",
       Tag(0x31, "SET OF  (PartyNumber)") + Len(10) + UnknownNumber("123") + UnknownNumber("456"),
       ""},
      // Choices that read nothing after their tag still take the tag, so the
      // list ends.
      {kList, "31 04 82 02 AA BB", 0, "", Tag(0xBB, "PartyNumber (Unknown party number)"), "", 17},
      {kList, "31 05 80 03 31", -1, "[serUsrNr=1", "", "", 11},
      {kList, "31", -1, "", "", "", 3},
      // An address: a subaddress after its number stays in the buffer.
      {kAddress, "30 09 80 03 31 32 33 04 02 AB CD", 0, "[forwToAdr=123] ",
       Tag(0x30, "SEQUENCE (ForwardedToAddress)") + Len(9) + UnknownNumber("123"), "04 02 AB CD"},
      {kAddress, "30", -1, "", Tag(0x30, "SEQUENCE (ForwardedToAddress)"), ""},
      // A screened number's digits have an empty keyword.
      {kNumberScreened, "30 08 80 03 31 32 33 0A 01 03", 0, "[=123] ",
       Tag(0x30, "SEQUENCE (NumberScreened)") + Len(8) + UnknownNumber("123") +
           Tag(0x0A, "ENUMERATED (ScreeningIndicator)") + Len(1) +
           Whole(0x03, "ScreeningIndicator", "network provided"),
       ""},
      {kNumberScreened, "30 08 80 03 31 32 33 0A 01", -1, "[=123] ", "", "", 18},
      // A screened address: the subaddress in its SEQUENCE is taken with it,
      // unlisted; the element goes on after the SEQUENCE.
      {kAddressScreened, "A0 0C 80 03 31 32 33 0A 01 01 04 02 AB CD 99", 0, "[=123] ",
       Tag(0xA0, "AddressScreened") + Len(12) + UnknownNumber("123") +
           Tag(0x0A, "ENUMERATED (ScreeningIndicator)") + Len(1) +
           Whole(0x01, "ScreeningIndicator", "user provided, verified and passed"),
       "99"},
      // A SEQUENCE longer than the element: the cut takes what remains.
      {kAddressScreened, "A0 20 80 03 31 32 33 0A 01 01", 0, "[=123] ", "", "", 19},
      {kAddressScreened, "A0 05 80 03 31 32 33 0A 01 01", -1, "[=123] ", "", "0A 01 01", 13},
      // A subaddress: tag and length only, its contents stay.
      {kSubaddress, "04 02 AB CD", 0, "", Tag(0x04, "OCTETSTRING (SubaddressInformation)") + Len(2),
       "AB CD"},
      {kSubaddress, "04", 0, "", Tag(0x04, "OCTETSTRING (SubaddressInformation)"), ""},
      {kSubaddress, "", -1, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    ClsFacilityIE facility;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    std::int16_t scratch = 0;
    std::int16_t result = 0;
    switch (c.member) {
      case kPartyNumber:
        result = facility.DecodePartyNumber(octets, listing, scratch, -1, summary, 89);
        break;
      case kServedUser:
        result = facility.DecodeAsnServedUserNr(octets, listing, 91, summary);
        break;
      case kList:
        result = facility.DecodeServedUserNumberList(octets, listing, summary);
        break;
      case kAddress:
        result = facility.DecodeAsnAddress(octets, listing, 89, summary, 89);
        break;
      case kNumberScreened:
        result = facility.DecodeNumberScreened(octets, listing, summary);
        break;
      case kAddressScreened:
        result = facility.DecodeAddressScreened(octets, listing, summary);
        break;
      case kSubaddress:
        result = facility.DecodePartySubaddress(octets, listing, summary);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(summary, c.summary);
    if (c.lines < 0) {
      EXPECT_EQ(listing, c.listing);
    } else {
      EXPECT_EQ(LineCount(listing), c.lines) << listing;
      EXPECT_TRUE(listing.ends_with(c.listing)) << listing;
    }
    EXPECT_EQ(octets, Octets(c.rest));
  }
}

TEST_F(DecoderTest, ScreeningIndicatorAndPresentedChoices) {
  ClsFacilityIE screened;
  auto octets = Octets("30 08 80 03 31 32 33 0A 01 7E");
  std::string listing;
  std::string summary;
  EXPECT_EQ(screened.DecodeNumberScreened(octets, listing, summary), 0);
  EXPECT_EQ(screened.intScreeningIndicator, 2);  // the low two bits
  EXPECT_TRUE(
      listing.ends_with(Whole(0x7E, "ScreeningIndicator", "user provided, verified and failed")));

  enum Member { kUnscreened, kScreened, kAddress };
  struct Case {
    Member member;
    const char* octets;
    std::int16_t result;
    const char* summary;
    std::string end;  // the listing's end
    std::int16_t choice;
    const char* rest = "";
  };
  const Case cases[] = {
      // The unscreened number with key 110: [0] and [3] are party numbers
      // whose digits carry that key's keyword.
      {kUnscreened, "A1 05 80 03 31 32 33", 0, "[divNr=123] ",
       Tag(0xA1, "DivertingNr") + Len(5) + UnknownNumber("123"), 0},
      {kUnscreened, "A1 05 83 03 31 32 33", 0, "[divNr=123] ",
       Tag(0x83, "PartyNumber (DataPartyNumber)") + Len(3) + Digits("123"), 3},
      // The number alternatives as their wrapper tag carries them: a party
      // number inside [0] or [3], read through to its digits.
      {kUnscreened, "A1 07 A0 05 80 03 31 32 33", 0, "[divNr=123] ", UnknownNumber("123"), 0},
      {kUnscreened, "A1 0D A3 0B A1 09 0A 01 01 12 04 34 37 31 31", 0, "[divNr=4711] ",
       Digits("4711"), 3},
      {kUnscreened, "A1 02 A0 05", -1, "", "", 0},
      {kUnscreened, "A1 02 81 00", 0, "", Tag(0x81, "PresentationRestricted") + Len(0), 1},
      {kUnscreened, "A1 02 82 00", 0, "", Tag(0x82, "NumberNotAvailable") + Len(0), 2},
      {kUnscreened, "A1 02 84 00", 0, "", Tag(0xA1, "DivertingNr") + Len(2), 4, "84 00"},
      {kUnscreened, "A1 02", -1, "", Tag(0xA1, "DivertingNr") + Len(2), 0},
      {kUnscreened, "A1 02 81", -1, "", Tag(0x81, "PresentationRestricted"), 1},
      // The screened number with key 233: [0] and [3] are screened numbers,
      // their tag read as the screened number's.
      {kScreened, "A1 0A A0 08 80 03 31 32 33 0A 01 00", 0, "[=123] ",
       Tag(0xA1, "OrginalCalledNr") + Len(10) + Tag(0xA0) + Len(8) + UnknownNumber("123") +
           Tag(0x0A, "ENUMERATED (ScreeningIndicator)") + Len(1) +
           Whole(0x00, "ScreeningIndicator", "user provided, not screened"),
       0},
      {kScreened, "A1 02 82 00", 0, "", Tag(0x82, "NumberNotAvailable") + Len(0), 2},
      {kScreened, "A1 05 A3 03 80 01 35", -1, "[=5] ", Digits("5"), 3},
      // The presented address: outer tag named CallingAddress, [0] and [3]
      // screened addresses.
      {kAddress, "A0 0A A0 08 80 03 31 32 33 0A 01 03", 0, "[=123] ",
       Tag(0xA0, "CallingAddress") + Len(10) + Tag(0xA0, "AddressScreened") + Len(8) +
           UnknownNumber("123") + Tag(0x0A, "ENUMERATED (ScreeningIndicator)") + Len(1) +
           Whole(0x03, "ScreeningIndicator", "network provided"),
       0},
      {kAddress, "A0 02 81 00", 0, "", Tag(0x81, "PresentationRestricted") + Len(0), 1},
      {kAddress, "A0 00", -1, "", Tag(0xA0, "CallingAddress") + Len(0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    ClsFacilityIE facility;
    auto rest = Octets(c.octets);
    std::string lines;
    std::string tokens;
    std::int16_t result = 0;
    std::int16_t choice = 0;
    switch (c.member) {
      case kUnscreened:
        result = facility.DecodePresentedNumberUnscreened(rest, lines, 110, tokens);
        choice = facility.intPresentedNumberUnscreened;
        break;
      case kScreened:
        result = facility.DecodePresentedNumberScreened(rest, lines, 233, tokens);
        choice = facility.intPresentedNumberScreened;
        break;
      case kAddress:
        result = facility.DecodePresentedAddressScreened(rest, lines, tokens);
        choice = facility.intPresentedAddressScreened;
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(tokens, c.summary);
    EXPECT_TRUE(lines.ends_with(c.end)) << lines;
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(rest, Octets(c.rest));
  }
}

// Digits are shown as characters that cannot break a line or the token:
// control characters as ".", Latin-1 as UTF-8.
TEST_F(DecoderTest, NumberDigitsAsCharacters) {
  ClsFacilityIE facility;
  auto octets = Octets("0D 7F E9");
  std::string listing;
  std::string summary;
  std::int16_t count = 3;
  EXPECT_EQ(facility.DecodeNumberDigits(octets, count, listing, summary, 91), 0);
  EXPECT_EQ(listing, Line("0D", "00001101", "Number digit", ": .") +
                         Line("7F", "01111111", "Number digit", ": .") +
                         Line("E9", "11101001", "Number digit", ": \xC3\xA9"));
  EXPECT_EQ(summary, "[serUsrNr=..\xC3\xA9] ");
  EXPECT_EQ(count, 0xE9);  // the last digit

  // Through a whole frame: every line whole, the summary on one line.
  std::string frame = kActivationFrame;
  frame.replace(frame.find("31 32 33"), 8, "0D 7F E9");
  auto& entry = Decode(frame, "TE->NT", "L3");
  const std::string all = Listing(entry);
  EXPECT_NE(all.find(Line("E9", "11101001", "Number digit", ": \xC3\xA9")), std::string::npos);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\r') {
      EXPECT_EQ(all[i + 1], '\n') << i;
    } else if (all[i] == '\n') {
      EXPECT_EQ(all[i - 1], '\r') << i;
    }
  }
  const std::string text = Layer3Summary(entry);
  EXPECT_NE(text.find("[forwToAdr=..\xC3\xA9] "), std::string::npos) << text;
  for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

// ---- diversion values and arguments ------------------------------------------------------

TEST_F(DecoderTest, DiversionValues) {
  enum Member { kProcedure, kBasicService, kReason, kOption };
  struct Case {
    Member member;
    const char* octets;
    std::int16_t result;
    const char* summary;
    std::string listing;
    const char* rest;
    int field;  // intProcedure, intBasicService or intDiversionReason afterwards
  };
  const Case cases[] = {
      {kProcedure, "0A 01 00", 0, "[proc=cfu] ",
       Enumerated(0, "Procedure", "call forwarding unconditional"), "", 0},
      {kProcedure, "0A 01 02", 0, "[proc=cfnr] ",
       Enumerated(2, "Procedure", "call forwarding on no reply"), "", 2},
      // Unknown values show the fallback names and do not fail.
      {kProcedure, "0A 01 07", 0, "[proc=ERROR] ", Enumerated(7, "Procedure", "Unknown procedure"),
       "", 7},
      // A value as long as its length says: 01 05 is 261.
      {kProcedure, "0A 02 01 05", 0, "[proc=ERROR] ",
       Tag(0x0A, "ENUMERATED (Procedure)") + Len(2) +
           Whole(1, "Procedure", "Unknown procedure(H105,D261)") +
           Line("05", "00000101", "(Procedure)", ""),
       "", 261},
      {kProcedure, "0A 01", -1, "", Tag(0x0A, "ENUMERATED (Procedure)") + Len(1), "", 99},
      {kBasicService, "0A 01 20", 0, "[basicSer=phon3k1] ",
       Enumerated(0x20, "BasicService", "telephony3k1Hz"), "", 0x20},
      {kBasicService, "0A 01 05", 0, "[basicSer=ERROR] ",
       Enumerated(5, "BasicService", "Unknown basic service"), "", 5},
      {kReason, "0A 01 05", 0, "[divReason=5] ",
       Enumerated(5, "DiversionReason", "call deflection immediate"), "", 5},
      {kReason, "0A 01 00", 0, "[divReason=0] ", Enumerated(0, "DiversionReason", "Unknown"), "",
       0},
      // An unknown reason: its octet taken, no line, no token, -1, the last
      // known reason kept.
      {kReason, "0A 01 07 0A", -1, "", Tag(0x0A, "ENUMERATED (DiversionReason)") + Len(1), "0A",
       99},
      {kReason, "0A", -1, "", Tag(0x0A, "ENUMERATED (DiversionReason)"), "", 99},
      // The subscription option's value octet stays for the next field.
      {kOption, "0A 01 02", 0, "", Tag(0x0A, "ENUMERATED (SubscriptionOption)") + Len(1), "02", -1},
      {kOption, "0A", -1, "", Tag(0x0A, "ENUMERATED (SubscriptionOption)"), "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    ClsFacilityIE facility;
    facility.intProcedure = facility.intBasicService = facility.intDiversionReason = 99;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    std::int16_t result = 0;
    int field = -1;
    switch (c.member) {
      case kProcedure:
        result = facility.DecodeAsnProcedure(octets, listing, summary);
        field = facility.intProcedure;
        break;
      case kBasicService:
        result = facility.DecodeAsnBasicService(octets, listing, summary);
        field = facility.intBasicService;
        break;
      case kReason:
        result = facility.DecodeDiversionReason(octets, listing, summary);
        field = facility.intDiversionReason;
        break;
      case kOption:
        result = facility.DecodeSubscriptionOption(octets, listing, summary);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(listing, c.listing);
    EXPECT_EQ(octets, Octets(c.rest));
    EXPECT_EQ(field, c.field);
  }
}

TEST_F(DecoderTest, DiversionArguments) {
  enum Member {
    kActivation,
    kActivationNotification,
    kDeactivation,
    kDeactivationNotification,
    kInterrogation,
    kResultList,
    kInformation,
    kDeflection,
    kLeg1,
    kLeg2,
  };
  struct Case {
    Member member;
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    const char* rest = "";
    std::string end = "";  // the listing's end
  };
  const Case cases[] = {
      // Activation of cfu for all services to 123 for all numbers.
      {kActivation, "30 0F 0A 01 00 0A 01 00 30 05 80 03 31 32 33 05 00", 0,
       "[proc=cfu] [basicSer=allServ] [forwToAdr=123] [serUsrNr=allNumbers] ", 35},
      {kActivationNotification, "30 0F 0A 01 01 0A 01 01 30 05 80 03 31 32 33 05 00", 0,
       "[proc=cfb] [basicSer=speech] [forwToAdr=123] [serUsrNr=allNumbers] ", 35},
      // The first failing step ends the argument.
      {kActivation, "30 0F 0A 01 00 0A 01 00 30 05", -1, "[proc=cfu] [basicSer=allServ] ", 22},
      {kActivation, "30 0F 0A 01 00 0A 01 00 30 05 80 03 31 32 33", -1,
       "[proc=cfu] [basicSer=allServ] [forwToAdr=123] ", 30},
      {kDeactivation, "30 09 0A 01 02 0A 01 00 80 01 37", 0,
       "[proc=cfnr] [basicSer=allServ] [serUsrNr=7] ", 23},
      {kDeactivationNotification, "30 08 0A 01 02 0A 01 00 05 00", 0,
       "[proc=cfnr] [basicSer=allServ] [serUsrNr=allNumbers] ", 22},
      {kInterrogation, "30 08 0A 01 00 0A 01 01 05 00 A2 03", 0,
       "[proc=cfu] [basicSer=speech] [serUsrNr=allNumbers] ", 22, "A2 03"},
      {kInterrogation, "30", -1, "", 3},
      // The result list: a NULL served user is followed by the entry's
      // basic service, procedure and address.
      {kResultList, "31 11 30 0F 05 00 0A 01 00 0A 01 00 30 05 80 03 31 32 33", 0,
       "[serUsrNr=allNumbers] [basicSer=allServ] [proc=cfu] [forwToAdr=123] ", 40, "",
       Tag(0x30, "SEQUENCE") + Len(15) + AllNumbers() +
           Enumerated(0, "BasicService", "allServices") +
           Enumerated(0, "Procedure", "call forwarding unconditional") +
           Tag(0x30, "SEQUENCE (ForwardedToAddress)") + Len(5) + UnknownNumber("123")},
      {kResultList, "31 00", 0, "[IntResList=Null]", 5, "",
       Tag(0x31, "SET OF  (IntResultList)") + Len(0)},
      {kResultList, "31 11 30 0F 05 00 0A 01 00", -1, "[serUsrNr=allNumbers] [basicSer=allServ] ",
       21},
      {kResultList, "31", -1, "", 3},
      // The diversion information: reason and basic service, then the
      // optional fields by their tags.
      {kInformation, "30 06 0A 01 01 0A 01 00", 0, "[divReason=1] [basicSer=allServ] ", 17},
      // An unknown first reason ends the argument: nothing of it listed.
      {kInformation, "30 06 0A 01 07 0A 01 00", -1, "", 10, "0A 01 00"},
      {kInformation, "30 06 0A 01 01", -1, "[divReason=1] ", 11},
      // A subaddress: its tag and length listed, its contents then taken as
      // further fields (here a second subaddress head).
      {kInformation, "30 0C 0A 01 01 0A 01 00 04 02 04 00", 0, "[divReason=1] [basicSer=allServ] ",
       27, "",
       Tag(0x04, "OCTETSTRING (SubaddressInformation)") + Len(2) +
           Tag(0x04, "OCTETSTRING (SubaddressInformation)") + Len(0)},
      // A context tag above [3] ends the loop there with 0, its octets and
      // the rest unlisted.
      {kInformation, "30 0C 0A 01 01 0A 01 00 84 01 00 83 01 02", 0,
       "[divReason=1] [basicSer=allServ] ", 17, "84 01 00 83 01 02"},
      // [0] calling address, [1] original called number, [2] last diverting
      // number, [3] last diverting reason (the context tag read as the
      // reason's).
      {kInformation,
       "30 1D 0A 01 01 0A 01 00 A0 0A A0 08 80 03 31 32 33 0A 01 03 A1 02 81 00 A2 02 82 00 83 01 "
       "02",
       0, "[divReason=1] [basicSer=allServ] [=123] [divReason=2] ", 65, "",
       Tag(0xA1, "OrginalCalledNr") + Len(2) + Tag(0x81, "PresentationRestricted") + Len(0) +
           Tag(0xA2) + Len(2) + Tag(0x82, "NumberNotAvailable") + Len(0) + Tag(0x83) + Len(1) +
           Whole(2, "DiversionReason", "call forwarding busy(H2,D2)")},
      // A failing optional field ends the loop; the result stays 0.
      {kInformation, "30 0C 0A 01 01 0A 01 00 83 01 07 83 01 02", 0,
       "[divReason=1] [basicSer=allServ] ", 21, "83 01 02"},
      {kInformation, "30 0A 0A 01 01 0A 01 00 A1 05 A0 03 80", 0,
       "[divReason=1] [basicSer=allServ] [=", 29},
      // Call deflection: the address, then the presentation flag (no token).
      {kDeflection, "30 0A 30 05 80 03 31 32 33 01 01 FF", 0, "[deflectionAdr=123] ", 24, "",
       Tag(0x01, "BOOLEAN (PresentAllowDivToUser)") + Len(1) +
           Whole(0xFF, "PresentAllowDivToUser", "allowed")},
      {kDeflection, "30 0A 30 05 80 03 31 32 33 01 01 00", 0, "[deflectionAdr=123] ", 24, "",
       Whole(0x00, "PresentAllowDivToUser", "not allowed")},
      {kDeflection, "30 07 30 05 80 03 31 32 33", 0, "[deflectionAdr=123] ", 18, "",
       Tag(0x30, "SEQUENCE (DeflectionAddress)") + Len(5) + UnknownNumber("123")},
      {kDeflection, "30 0A 30 05 80 03 31 32 33 01 01", -1, "[deflectionAdr=123] ", 23},
      // Diverting-leg information 1: the subscription option's value octet
      // 02 is read as the screened number's tag, the A0 after it as a length
      // in 32 octets, which cannot be read; the number's result is not
      // looked at.
      {kLeg1, "30 0B 0A 01 01 0A 01 02 A0 03 80 01 35", 0, "[divReason=1] ", 20, "03 80 01 35",
       Tag(0x0A, "ENUMERATED (SubscriptionOption)") + Len(1) +
           Tag(0x02, "INTEGER (NumberScreened)") +
           Whole(0xA0, "Not decoded", "the rest of the element (a length in 32 octets)")},
      {kLeg1, "30 06 0A 01 07 0A 01 02", -1, "", 10, "0A 01 02"},
      {kLeg1, "30 03 0A 01 01", -1, "[divReason=1] ", 11},
      // Diverting-leg information 2: counter 1 and reason 1.
      {kLeg2, "30 0D 02 01 01 0A 01 01 A1 05 80 03 31 32 33 99", 0,
       "[divCnt=1] [divReason=1] [divNr=123] ", 30, "99",
       Tag(0x30, "SEQUENCE (DivertingLegInfo2)") + Len(13) +
           Tag(0x02, "INTEGER (DiversionCounter)") + Len(1) + Whole(1, "DiversionCounter", "1") +
           Enumerated(1, "DiversionReason", "call forwarding unconditional") +
           Tag(0xA1, "DivertingNr") + Len(5) + UnknownNumber("123")},
      // The counter in decimal on its line, in hex in its token; the
      // original called number read as a screened number.
      {kLeg2, "30 14 02 01 1A 0A 01 01 A1 02 81 00 A2 08 80 03 34 35 36 0A 01 00", 0,
       "[divCnt=1A] [divReason=1] [=456] ", 45, "", ""},
      // What the argument's fields leave of its length is dropped; the
      // element goes on after it.
      {kLeg2, "30 06 02 01 1A 0A 01 01 A1 02 81 00", 0, "[divCnt=1A] [divReason=1] ", 17,
       "A1 02 81 00",
       Whole(0x1A, "DiversionCounter", "26") +
           Enumerated(1, "DiversionReason", "call forwarding unconditional")},
      {kLeg2, "30 10 02 01 01 0A 01 01 A1 05 80 03 31 32 33 04 02 AB", 0,
       "[divCnt=1] [divReason=1] [divNr=123] ", 38, ""},
      {kLeg2, "30 06 02 01 01 0A 01 07 A1 02 81 00", -1, "[divCnt=1] ", 16, "A1 02 81 00"},
      {kLeg2, "30 03 02 01", -1, "", 10},
      {kLeg2, "30", -1, "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    ClsFacilityIE facility;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    std::int16_t result = 0;
    switch (c.member) {
      case kActivation:
        result = facility.DecodeActivationDiversion(octets, listing, summary);
        break;
      case kActivationNotification:
        result = facility.DecodeActivationStatusNotificationDiversion(octets, listing, summary);
        break;
      case kDeactivation:
        result = facility.DecodeDeactivationDiversion(octets, listing, summary);
        break;
      case kDeactivationNotification:
        result = facility.DecodeDeactivationStatusNotificationDiversion(octets, listing, summary);
        break;
      case kInterrogation:
        result = facility.DecodeInterrogationDiversion(octets, listing, summary);
        break;
      case kResultList:
        result = facility.DecodeIntResultList(octets, listing, summary);
        break;
      case kInformation:
        result = facility.DecodeDiversionInformation(octets, listing, summary);
        break;
      case kDeflection:
        result = facility.DecodeCallDeflection(octets, listing, summary);
        break;
      case kLeg1:
        result = facility.DecodeDivertingLegInformation1(octets, listing, summary);
        break;
      case kLeg2:
        result = facility.DecodeDivertingLegInformation2(octets, listing, summary);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(LineCount(listing), c.lines) << listing;
    EXPECT_EQ(octets, Octets(c.rest));
    EXPECT_TRUE(listing.ends_with(c.end)) << listing;
  }
}

// ---- the dispatch and whole frames --------------------------------------------------

TEST_F(DecoderTest, DiversionOperationsThroughTheDispatch) {
  struct Case {
    const char* octets;
    std::int16_t result;
    const char* summary;
    const char* rest = "";
  };
  const Case cases[] = {
      // A data number of no digits.
      {"91 A1 14 02 01 05 02 01 09 30 0C 0A 01 00 0A 01 01 30 02 83 00 05 00", 0,
       "fac{Inv,invId=05,opNr=9(ActivationStatusNotificationDiv) [proc=cfu] [basicSer=speech] "
       "[forwToAdr=] [serUsrNr=allNumbers]} "},
      {"91 A1 10 02 01 05 02 01 0A 30 08 0A 01 00 0A 01 00 05 00", 0,
       "fac{Inv,invId=05,opNr=A(DeactivationStatusNotificationDiv) [proc=cfu] [basicSer=allServ] "
       "[serUsrNr=allNumbers]} "},
      {"91 A1 10 02 01 05 02 01 0B 30 08 0A 01 00 0A 01 00 05 00", 0,
       "fac{Inv,invId=05,opNr=B(InterrogationDiversion) [proc=cfu] [basicSer=allServ] "
       "[serUsrNr=allNumbers]} "},
      // An unknown reason ends the diversion information; the octet after
      // it does not pass the component loop's test.
      {"91 A1 0E 02 01 05 02 01 0C 30 06 0A 01 07 0A 01 00", -1,
       "fac{Inv,invId=05,opNr=C(DivInfo)} ", "0A 01 00"},
      {"91 A1 0F 02 01 05 02 01 0D 30 07 30 05 80 03 31 32 33", 0,
       "fac{Inv,invId=05,opNr=D(CallDeflection) [deflectionAdr=123]} "},
      {"91 A1 10 02 01 05 02 01 12 30 08 0A 01 04 0A 01 00 83 00", 0,
       "fac{Inv,invId=05,opNr=12(DivLegInfo1) [divReason=4]} "},
      // The result of operation 17: the served-user numbers.
      {"91 A2 10 02 01 05 30 0B 02 01 11 31 06 80 01 31 80 01 32", 0,
       "fac{Res,invId=5,opNr=11(InterrogateServedUserNumbers) [serUsrNr=1] [serUsrNr=2]} "},
      {"91 A2 0A 02 01 05 30 05 02 01 11 31 00", 0,
       "fac{Res,invId=5,opNr=11(InterrogateServedUserNumbers) [SerUsrNrList=Null]} "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<ClsFacilityIE>(c.octets, "fac");
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(run.rest, Octets(c.rest));
  }
}

TEST_F(DecoderTest, ActivationDiversionFacilityEndToEnd) {
  auto& entry = Decode(kActivationFrame, "TE->NT", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 1u);
  const auto& ie = *entry.ColIe->Item(1);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 1A   00011010       Length                : 26\r\n");
  EXPECT_EQ(
      ie.m_strBinOut,
      ProfileAndComponent(0xA1, "InvokeComponent", 0x17) +
          Integer("InvokeIdentifier", Whole(5, "InvokeIdentifier", "(H5,D5)")) +
          Integer("OperationNumber", Whole(7, "Operation value", "ActivationDiversion(H7,D7)")) +
          Tag(0x30, "SEQUENCE") + Len(15) +
          Enumerated(0, "Procedure", "call forwarding unconditional") +
          Enumerated(0, "BasicService", "allServices") +
          Tag(0x30, "SEQUENCE (ForwardedToAddress)") + Len(5) + UnknownNumber("123") +
          AllNumbers());
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:05 Facility fac{Inv,invId=05,opNr=7(ActivationDiversion) [proc=cfu] "
            "[basicSer=allServ] [forwToAdr=123] [serUsrNr=allNumbers]} ");
  auto facility = ie.ObjAs<ClsFacilityIE>();
  ASSERT_TRUE(facility);
  EXPECT_EQ(facility->intOperation, 7);
  EXPECT_EQ(facility->intProcedure, 0);
}

TEST_F(DecoderTest, InterrogationResultFacilityEndToEnd) {
  auto& entry = Decode(kInterrogationResultFrame, "NT->TE", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 1u);
  const auto& ie = *entry.ColIe->Item(1);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 37   00110111       Length                : 55\r\n");
  EXPECT_EQ(ie.m_strBinOut,
            ProfileAndComponent(0xA2, "ReturnResultComponent", 0x34) +
                Integer("InvokeIdentifier", Whole(5, "InvokeIdentifier", "(H5,D5)")) +
                Tag(0x30, "SEQUENCE") + Len(0x2F) +
                Integer("OperationNumber",
                        Whole(11, "Operation value", "InterrogationDiversion(HB,D11)")) +
                Tag(0x31, "SET OF  (IntResultList)") + Len(0x2A) +
                // The first entry: all numbers.
                Tag(0x30, "SEQUENCE") + Len(15) + AllNumbers() +
                Enumerated(0, "BasicService", "allServices") +
                Enumerated(0, "Procedure", "call forwarding unconditional") +
                Tag(0x30, "SEQUENCE (ForwardedToAddress)") + Len(5) + UnknownNumber("123") +
                // The second: a public number.
                Tag(0x30, "SEQUENCE") + Len(0x17) + Tag(0xA1, "PartyNumber (PublicPartyNumber)") +
                Len(8) + Tag(0x0A, "ENUMERATED (PublicTypeOfNumber)") + Len(1) +
                Line("02", "---00010", "PublicTypeOfNumber", ": NationalNumber(H2,D2)") +
                Tag(0x12, "CHARACTER SETTING (PublicNumberDigits)") + Len(3) + Digits("456") +
                Enumerated(1, "BasicService", "speech") +
                Enumerated(1, "Procedure", "call forwarding on Busy") +
                Tag(0x30, "SEQUENCE (ForwardedToAddress)") + Len(5) + UnknownNumber("789"));
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:85 Facility fac{Res,invId=5,opNr=B(InterrogationDiversion) "
            "[serUsrNr=allNumbers] [basicSer=allServ] [proc=cfu] [forwToAdr=123] "
            "[serUsrNr=456] [basicSer=speech] [proc=cfb] [forwToAdr=789]} ");
}

TEST_F(DecoderTest, DivertedSetupEndToEnd) {
  auto& entry = Decode(kDivertedSetupFrame, "NT->TE", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 2u);
  const auto& ie = *entry.ColIe->Item(2);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 18   00011000       Length                : 24\r\n");
  EXPECT_EQ(ie.m_strBinOut,
            ProfileAndComponent(0xA1, "InvokeComponent", 0x15) +
                Integer("InvokeIdentifier", Whole(9, "InvokeIdentifier", "(H9,D9)")) +
                Integer("OperationNumber",
                        Whole(15, "Operation value", "divertingLegInformation2(HF,D15)")) +
                Tag(0x30, "SEQUENCE (DivertingLegInfo2)") + Len(13) +
                Tag(0x02, "INTEGER (DiversionCounter)") + Len(1) +
                Whole(1, "DiversionCounter", "1") +
                Enumerated(1, "DiversionReason", "call forwarding unconditional") +
                Tag(0xA1, "DivertingNr") + Len(5) + UnknownNumber("123"));
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:05 Setup bc[itc=0(speech),itr=10] fac{Inv,invId=09,opNr=F(DivLegInfo2) "
            "[divCnt=1] [divReason=1] [divNr=123]} ");
  EXPECT_TRUE(Listing(entry).ends_with(ie.m_strHeader + ie.m_strBinOut));
}

TEST_F(DecoderTest, EveryPrefixOfTheDiversionTestContentsDecodes) {
  const char* const contents[] = {
      "91 A1 17 02 01 05 02 01 07 30 0F 0A 01 00 0A 01 00 30 05 80 03 31 32 33 05 00",
      "91 A2 34 02 01 05 30 2F 02 01 0B 31 2A 30 0F 05 00 0A 01 00 0A 01 00 30 05 80 03 31 32 33 "
      "30 17 A1 08 0A 01 02 12 03 34 35 36 0A 01 01 0A 01 01 30 05 80 03 37 38 39",
      "91 A1 15 02 01 09 02 01 0F 30 0D 02 01 01 0A 01 01 A1 05 80 03 31 32 33",
      "91 A1 2B 02 01 05 02 01 0C 30 23 0A 01 01 0A 01 00 A0 0A A0 08 80 03 31 32 33 0A 01 03 A1 "
      "02 81 00 A2 02 82 00 83 01 02 04 02 A5 08 0A 01 04 12 03 37 38 39",
      "91 A1 13 02 01 05 02 01 12 30 0B 0A 01 01 0A 01 02 A0 03 80 01 35",
      "91 A1 12 02 01 05 02 01 0D 30 0A 30 05 80 03 31 32 33 01 01 FF",
      "91 A2 10 02 01 05 30 0B 02 01 11 31 06 80 01 31 82 01 32",
      "91 A1 16 02 01 05 02 01 0F 30 14 02 01 1A 0A 01 01 A1 02 81 00 A2 07 80 81 03 34 35 36 0A "
      "01 00",
  };
  for (const char* hex : contents) {
    ForEveryPrefix(hex, {0x1C}, [](const ElementRun& run, std::size_t, int) {
      EXPECT_TRUE(run.result == 0 || run.result == -1) << run.result;
      EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
      EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
    });
  }
}
