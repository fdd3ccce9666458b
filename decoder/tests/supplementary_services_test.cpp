// The arguments and results of the local operations: the dispatch by
// operation value, the closed user group call, the conference operations with
// the conference decoder kept across frames, and the Q.931 elements embedded
// in an argument.

#include <cstdint>
#include <memory>
#include <string>

#include "element_run.h"
#include "services/cls_conf.h"
#include "services/cls_facility_ie.h"

using orvin::ClsConf;
using orvin::ClsFacilityIE;

namespace {

// The profile octet 91 as the Facility decoder lists it.
constexpr const char* kProfileLines =
    " 91   1-------       ExtensionBit          : no extension\r\n"
    "      -00-----       Spare\r\n"
    "      ---10001       ServiceDiscriminator  : supplementary service applications\r\n";

// A tag octet 02 (INTEGER) read with a key of the given name, and a short
// length of 1.
std::string IntegerHead(const std::string& name) {
  // Tag 02 is listed as class 00 (universal), form 0 (primitive) and code 00010 (INTEGER), with
  // the given name in parentheses. It is followed by a short length of 1.
  return " 02   00------       TagClass              : universal\r\n"
         "      --0-----       TagForm               : primitive\r\n"
         "      ---00010       TagCode               : INTEGER (" +
         name +
         ")\r\n"
         " 01   0-------       FormatLength          : short\r\n"
         "      -0000001       Length                : 1\r\n";
}

// The lines of a one-octet invoke identifier 05 and of an invoke's local
// operation value, after the component's tag and length.
std::string InvokeHead(const std::string& operationLine) {
  // The invoke identifier 05 is shown in hex and decimal as "(H5,D5)". The operation number's head
  // follows, then the caller's value line.
  return IntegerHead("InvokeIdentifier") +
         " 05   00000101       InvokeIdentifier      : (H5,D5)\r\n" +
         IntegerHead("OperationNumber") + operationLine;
}

// This text has no line end, because the decoder may append a name before the CR LF. The result
// frame test shows this with " (BeginConf)".
constexpr const char* kSequence30 =
    " 30   00------       TagClass              : universal\r\n"
    "      --1-----       TagForm               : constructor\r\n"
    "      ---10000       TagCode               : SEQUENCE";

// Lists a context-specific constructor tag. For example, A1 gives code 00001, InvokeComponent, and
// A2 gives code 00010, ReturnResultComponent.
std::string ComponentTag(const char* hex, const char* bits, const char* name) {
  return std::string(" ") + hex +
         "   10------       TagClass              : context specific\r\n"
         "      --1-----       TagForm               : constructor\r\n"
         "      ---" +
         bits + "       TagCode               : " + name + "\r\n";
}

// The bits argument is the low seven bits as text. For example, ShortLength("0F", "0001111", 15)
// lists the length octet 0F as 15.
std::string ShortLength(const char* hex, const char* bits, int value) {
  return std::string(" ") + hex + "   0-------       FormatLength          : short\r\n" +
         "      -" + bits + "       Length                : " + std::to_string(value) + "\r\n";
}

// The layer-3 one-line text as the terminal joins it.
std::string Layer3Summary(const orvin::ClsBinaryInterface& entry) {
  // With no header the summary starts empty, and each element's text is appended in order.
  std::string out = entry.header ? entry.header->strTextOut : "";
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strTextOut;
  return out;
}

// The frames of the end-to-end tests.
constexpr const char* kCugCallFrame =
    "08 01 05 62 1C 12 91 A1 0F 02 01 07 02 01 02 30 07 01 01 FF 02 02 00 05";
constexpr const char* kBeginConfInvokeFrame =
    "08 01 05 62 1C 0C 91 A1 09 02 01 05 02 01 28 02 01 05";
constexpr const char* kBeginConfResultFrame =
    "08 01 85 62 1C 13 91 A2 10 02 01 05 30 0B 02 01 28 30 06 02 01 0C 02 01 03";

}  // namespace

// ---- closed user group call ---------------------------------------------------

TEST_F(DecoderTest, CugCallArgument) {
  // BOOLEAN tag 01 with a short length of 1.
  const std::string flagLines =
      " 01   00------       TagClass              : universal\r\n"
      "      --0-----       TagForm               : primitive\r\n"
      "      ---00001       TagCode               : BOOLEAN (OARequested)\r\n" +
      ShortLength("01", "0000001", 1);
  const std::string indexHead =
      " 02   00------       TagClass              : universal\r\n"
      "      --0-----       TagForm               : primitive\r\n"
      "      ---00010       TagCode               : INTEGER (CGUIndex)\r\n";
  // The index is the intCUGIndex expected afterwards. It stays 0 when no index is read.
  struct Case {
    const char* octets;
    std::int16_t result;
    const char* summary;
    std::string listing;
    std::int32_t index;
  };
  // With a SEQUENCE length of 3 only the flag fits, so there is no index token. A value of 00
  // reads as not requested.
  const Case cases[] = {
      {"30 03 01 01 00", 0, "[OAReq=notRequested]",
       std::string(kSequence30) + "\r\n" + ShortLength("03", "0000011", 3) + flagLines +
           " 00   00000000       OARequested           : not requested\r\n",
       0},
      {"30 07 01 01 FF 02 02 00 05", 0, "[OAReq=requested][CGUIndex=5]",
       std::string(kSequence30) + "\r\n" + ShortLength("07", "0000111", 7) + flagLines +
           " FF   11111111       OARequested           : requested\r\n" + indexHead +
           ShortLength("02", "0000010", 2) +
           " 00   00000000       CGUIndex              : (H5,D5)\r\n"
           " 05   00000101       (CGUIndex)            \r\n",
       5},
      // An index of one octet is read as one octet.
      {"30 06 01 01 FF 02 01 05", 0, "[OAReq=requested][CGUIndex=5]",
       std::string(kSequence30) + "\r\n" + ShortLength("06", "0000110", 6) + flagLines +
           " FF   11111111       OARequested           : requested\r\n" + indexHead +
           ShortLength("01", "0000001", 1) +
           " 05   00000101       CGUIndex              : (H5,D5)\r\n",
       5},
      // An index is signed as encoded: 80 05 is -32763.
      {"30 07 01 01 01 02 02 80 05", 0, "[OAReq=requested][CGUIndex=FFFF8005]",
       std::string(kSequence30) + "\r\n" + ShortLength("07", "0000111", 7) + flagLines +
           " 01   00000001       OARequested           : requested\r\n" + indexHead +
           ShortLength("02", "0000010", 2) +
           " 80   10000000       CGUIndex              : (HFFFF8005,D-32763)\r\n"
           " 05   00000101       (CGUIndex)            \r\n",
       -32763},
      {"30 03 01 01", -1, "",
       std::string(kSequence30) + "\r\n" + ShortLength("03", "0000011", 3) + flagLines, 0},
      {"30", -1, "", std::string(kSequence30) + "\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsFacilityIE facility;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    // The octets are passed by reference. The listing and summary are appended to.
    EXPECT_EQ(facility.DecodeCUGCall(octets, listing, summary), c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(listing, c.listing);
    EXPECT_EQ(facility.intCUGIndex, c.index);
  }
}

// ---- the dispatch -------------------------------------------------------------

TEST_F(DecoderTest, OperationDispatchHandsTheArgumentOn) {
  struct Case {
    const char* octets;
    const char* summary;
    const char* rest;
  };
  // Each case is the profile 91, an invoke A1 with its length, invoke identifier 05, an operation
  // value, and then the argument.
  const Case cases[] = {
      // A closed user group call goes on with its argument.
      {"91 A1 0B 02 01 05 02 01 02 30 03 01 01 00",
       "fac{Inv,invId=05,opNr=2(cugCall) [OAReq=notRequested]} ", ""},
      // No decoder for 14: its argument stays, its SEQUENCE tag is taken for
      // a component of kind 16 and the token stays open.
      {"91 A1 0B 02 01 05 02 01 0E 30 03 01 01 00", "fac{Inv,invId=05,opNr=E(CallReroute) ",
       "03 01 01 00"},
      // A diversion operation goes on with its argument.
      {"91 A1 10 02 01 05 02 01 08 30 08 0A 01 01 0A 01 01 05 00",
       "fac{Inv,invId=05,opNr=8(DeactivationDiversion) [proc=cfb] [basicSer=speech] "
       "[serUsrNr=allNumbers]} ",
       ""},
      // Advice of charge goes on with its argument too.
      {"91 A1 08 02 01 05 02 01 22 81 00",
       "fac{Inv,invId=05,opNr=22(AOCDChargingUnit) [ci=freeOfCharge]} ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    // This RunElement form creates the Facility decoder itself.
    const ElementRun run = RunElement<ClsFacilityIE>(c.octets, "fac");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(run.rest, Octets(c.rest));
  }
}

// A reject's problem value is written in hex like every number of the
// one-line text.
TEST_F(DecoderTest, RejectProblemValueInHex) {
  // Reject A4 of length 6: invoke identifier 06, then problem 80 01 10. The value 0x10 (16)
  // appears as "Nr=10".
  const ElementRun run = RunElement<ClsFacilityIE>("91 A4 06 02 01 06 80 01 10", "fac");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.summary, "fac{Rej,invId=06,problem=general,Nr=10} ");
}

// ---- embedded Q.931 elements --------------------------------------------------

TEST_F(DecoderTest, EmbeddedBearerAndHighLayerCompatibility) {
  // Application tag 40 holds 9 octets, the bearer capability 04 03 80 90 A2 and the high layer
  // compatibility 7D 02 91 81. The trailing 30 lies outside that length and must stay in the
  // octets.
  ClsFacilityIE facility;
  auto octets = Octets("40 09 04 03 80 90 A2 7D 02 91 81 30");
  std::string listing;
  // The summary starts as "x" so that the expected text shows the tokens are appended. The two
  // spaces between them come from the trailing space of bc[...] and the leading space of " hlc".
  std::string summary = "x";
  EXPECT_EQ(facility.DecodeQ931Informationselement(octets, listing, summary), 0);
  EXPECT_EQ(listing,
            " 40   01------       TagClass              : application\r\n"
            "      --0-----       TagForm               : primitive\r\n"
            "      ---00000       TagCode               : Q931InfElement\r\n" +
                ShortLength("09", "0001001", 9) +
                " 04   00000100       Q931InfElement        : BearerCapability\r\n" +
                ShortLength("03", "0000011", 3) +
                " 80   1-------       ExtensionBit          : no extension\r\n"
                "      -00-----       CodingStandard        : CCITT\r\n"
                "      ---00000       InfoTransferCapability: speech\r\n"
                " 90   1-------       ExtensionBit          : no extension\r\n"
                "      -00-----       InfoTransferMode      : circuit mode\r\n"
                "      ---10000       InfoTransferRate      : 64 kbit/s\r\n"
                " A2   1-------       ExtensionBit          : no extension\r\n"
                "      -01-----       LayerIdentification   : Layer 1 Identifier\r\n"
                "      ---00010       UserInfoLayer1Protocol: G.711[10]µ-law\r\n"
                " 7D   01111101       Q931InfElement        : HighLayerCompatibility\r\n" +
                ShortLength("02", "0000010", 2) +
                " 91   1-------       ExtensionBit          : no extension\r\n"
                "      -00-----       CodingStandard        : CCITT\r\n"
                "      ---100--       Interpretation        : use first one\r\n"
                "      ------01       PresentationMethod    : High layer protocol profile \r\n"
                " 81   1-------       ExtensionBit          : no extension\r\n"
                "      -0000001       HLCCharacteristicsID  : Telephony\r\n");
  EXPECT_EQ(summary, "x bc[itc=0(speech),itr=10]  hlc[hlci=1] ");
  EXPECT_EQ(octets, Octets("30"));  // the element goes on after the embedded octets
  // The field holds the identifier read last, 7D and not 04.
  EXPECT_EQ(facility.intQ931Informationselement, 0x7D);
  ASSERT_TRUE(facility.objBC);
  EXPECT_EQ(facility.objBC->m_intTransferRate, 0x10);
  ASSERT_TRUE(facility.objHLC);
  EXPECT_EQ(facility.objHLC->m_intHLCI, 1);
  // No low layer compatibility was embedded, so that decoder stays absent.
  EXPECT_FALSE(facility.objLLC);
}

TEST_F(DecoderTest, EmbeddedElementEnds) {
  struct Case {
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    const char* rest;
    std::int16_t identifier;  // intQ931Informationselement afterwards
  };
  // Each case fixes the result, summary, listing line count and leftover octets after one call,
  // and the last identifier read.
  const Case cases[] = {
      // A cause is stepped over octet by octet: its length 04 is then read as
      // a bearer capability.
      {"40 06 08 04 03 80 90 A2", 0, "x bc[itc=0(speech),itr=10] ", 17, "", 4},
      {"40 02 08 02 AA", 0, "x", 5, "AA", 2},
      {"40 06 7C 04 88 90 21 42", 0, "x llc[itc=8] ", 20, "", 0x7C},
      // Cuts take what remains: the embedded octets, then the contents.
      {"40 09 04 03 80 90", 0, "x bc[itc=0(speech),itr=10] ", 14, "", 4},
      {"40 09 04 09 80 90", 0, "x bc[itc=0(speech),itr=10] ", 14, "", 4},
      // " hlc" comes before its identifier line and stays without a length.
      {"40 01 7D", -1, "x hlc", 6, "", 0x7D},
      {"40 01 04", -1, "x", 6, "", 4},
      {"40 02 7D 00", 0, "x hlc", 8, "", 0x7D},
      {"40", -1, "x", 3, "", 0},
      {"", -1, "x", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsFacilityIE facility;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary = "x";
    EXPECT_EQ(facility.DecodeQ931Informationselement(octets, listing, summary), c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(LineCount(listing), c.lines);
    EXPECT_EQ(octets, Octets(c.rest));
    EXPECT_EQ(facility.intQ931Informationselement, c.identifier);
  }

  // A bearer capability of one octet: what was listed before stays, its
  // error text and dump follow, and the operation ends with -1.
  ClsFacilityIE facility;
  // The embedded length 3 covers 04 01 80. A bearer capability of one octet is too short, so the
  // decode fails after those three octets, leaving the high layer compatibility unread.
  auto octets = Octets("40 03 04 01 80 7D 02 91 81");
  std::string listing = "earlier\r\n";
  std::string summary = "x";
  EXPECT_EQ(facility.DecodeQ931Informationselement(octets, listing, summary), -1);
  // The earlier listing is kept and the new lines follow it.
  EXPECT_TRUE(listing.starts_with("earlier\r\n 40   01------"));
  EXPECT_TRUE(listing.ends_with(
      " 04   00000100       Q931InfElement        : BearerCapability\r\n" +
      ShortLength("01", "0000001", 1) +
      "decoding error:[5.0] unexpectet length of the bearer capability contents ((H1,D1))\r\n"
      " 80   10000000       (not decoded)\r\n"))
      << listing;
  // The bc token is started but gets no bracketed values.
  EXPECT_EQ(summary, "x bc");
  EXPECT_EQ(octets, Octets("7D 02 91 81"));
}

TEST_F(DecoderTest, EveryPrefixOfEmbeddedElementsDecodes) {
  // The third string uses a long-form length, 81 04, where 81 means one length octet follows and
  // the length is 04. Every prefix of each string must give 0 or -1 and a listing that is either
  // empty or ends in CR LF.
  for (const char* hex : {"40 09 04 03 80 90 A2 7D 02 91 81", "40 0A 08 04 03 80 90 A2 7C 02 88 90",
                          "40 81 04 04 01 80 7D"}) {
    const auto full = Octets(hex);
    for (std::size_t n = 0; n <= full.size(); ++n) {
      SCOPED_TRACE(std::string(hex) + " prefix " + std::to_string(n));
      ClsFacilityIE facility;
      auto octets = full.substr(0, n);
      std::string listing;
      std::string summary = "x";
      const std::int16_t result = facility.DecodeQ931Informationselement(octets, listing, summary);
      EXPECT_TRUE(result == 0 || result == -1) << result;
      EXPECT_TRUE(listing.empty() || listing.ends_with("\r\n"));
    }
  }
}

// ---- conference -----------------------------------------------------------------

TEST_F(DecoderTest, ConferenceMembers) {
  // Each case names the conference member to call. The operation is passed to begin and add
  // conference: the cases treat 1 as an invoke argument and 0 as a result, while with 2 no octet
  // is read.
  enum Member { kBegin, kAdd, kSplit, kConferenceId, kPartyId };
  struct Case {
    Member member;
    std::int16_t operation;  // nOperation of begin and add conference
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    const char* rest;
    // When lastLine is set, the listing must end with it.
    const char* lastLine = nullptr;
  };
  const Case cases[] = {
      // Begin conference: the invoke's size is optional and has no token.
      {kBegin, 1, "", 0, "", 0, ""},
      {kBegin, 1, "02 01 05", 0, "", 6, "", " 05   00000101       ConfSize              : 5\r\n"},
      // A following component's tag and length are read as the size's head,
      // its three octets as the size.
      {kBegin, 1, "A2 03 02 01 05", 0, "", 7, "",
       " 02   00000010       ConfSize              : 131333\r\n"
       " 01   00000001       (ConfSize)            \r\n"
       " 05   00000101       (ConfSize)            \r\n"},
      {kBegin, 1, "02 01", 1, "", 5, ""},
      // Its result: the party identifier only when the SEQUENCE is longer
      // than the conference identifier's three octets.
      {kBegin, 0, "30 03 02 01 07", 0, "[confId=7] ", 11, "",
       " 07   00000111       ConferenceId          : 7\r\n"},
      {kBegin, 0, "30 03 02 01 07 02 01 02", 0, "[confId=7] ", 11, "02 01 02"},
      {kBegin, 0, "30 06 02 01 07 02 01 02", 0, "[confId=7] [partyId=2]", 17, "",
       " 02   00000010       PartyId               : 2\r\n"},
      {kBegin, 0, "30 81 06 02 01 07 02 01 02", 0, "[confId=7] [partyId=2]", 17, ""},
      {kBegin, 0, "30 06 02 01", -1, "", 10, ""},
      {kBegin, 0, "30", -1, "", 3, ""},
      {kBegin, 2, "02 01 05", 0, "", 0, "02 01 05"},
      // Add conference: the conference identifier, its result the party.
      {kAdd, 1, "02 01 07", 0, "[confId=7] ", 6, ""},
      {kAdd, 0, "02 01 02", 0, "[partyId=2]", 6, ""},
      {kAdd, 1, "02 01", 0, "", 5, ""},
      {kAdd, 1, "", -1, "", 0, ""},
      {kAdd, 2, "02 01 07", 0, "", 0, "02 01 07"},
      // Identifiers are decimal in the listing and hex in the tokens.
      {kConferenceId, 0, "02 01 0C", 0, "[confId=C] ", 6, "",
       " 0C   00001100       ConferenceId          : 12\r\n"},
      {kPartyId, 0, "02 01 12", 0, "[partyId=12]", 6, "",
       " 12   00010010       PartyId               : 18\r\n"},
      {kPartyId, 0, "02 01", 1, "", 5, ""},
      {kPartyId, 0, "02", -1, "", 3, ""},
      // Split conference: the missing conference identifier value is not
      // passed on; the party identifier's tag read then fails.
      {kSplit, 0, "30 06 02 01 0C 02 01 03", 0, "[confId=C] [partyId=3]", 17, ""},
      {kSplit, 0, "30 06 02 01", -1, "", 10, ""},
      {kSplit, 0, "", -1, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    ClsConf conf;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    std::int16_t result = 0;
    // Only the member named by the case is called, on a new conference decoder.
    switch (c.member) {
      case kBegin:
        result = conf.DecodeBeginConference(octets, listing, c.operation, summary);
        break;
      case kAdd:
        result = conf.DecodeAddConference(octets, listing, c.operation, summary);
        break;
      case kSplit:
        result = conf.DecodeSplitConference(octets, listing, summary);
        break;
      case kConferenceId:
        result = conf.DecodeConferenceId(octets, listing, summary);
        break;
      case kPartyId:
        result = conf.DecodePartyId(octets, listing, summary);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(LineCount(listing), c.lines) << listing;
    EXPECT_EQ(octets, Octets(c.rest));
    if (c.lastLine != nullptr) {
      EXPECT_TRUE(listing.ends_with(c.lastLine)) << listing;
    }
  }
}

TEST_F(DecoderTest, ConferenceOperationsAndTheKeptDecoder) {
  // kept refers to the thread state's conference decoder, so it shows each replacement as it
  // happens.
  auto& kept = orvin::State().glob_objConf;
  struct Case {
    const char* octets;
    const char* summary;
    bool invoke;  // an invoke replaces the kept decoder, a result uses it
  };
  // The operation values 28 to 2E are begin, add, split, drop, isolate and reattach conference,
  // and party disconnect. Results show the invoke identifier as 5, while invokes show it as 05.
  const Case cases[] = {
      {"91 A1 06 02 01 05 02 01 28", "fac{Inv,invId=05,opNr=28(BeginConf)} ", true},
      {"91 A1 09 02 01 05 02 01 29 02 01 07", "fac{Inv,invId=05,opNr=29(AddConf) [confId=7]} ",
       true},
      {"91 A2 0D 02 01 05 30 08 02 01 28 30 03 02 01 07",
       "fac{Res,invId=5,opNr=28(BeginConf) [confId=7]} ", false},
      {"91 A2 0B 02 01 05 30 06 02 01 29 02 01 02",
       "fac{Res,invId=5,opNr=29(AddConf) [partyId=2]} ", false},
      {"91 A1 0E 02 01 05 02 01 2A 30 06 02 01 0C 02 01 03",
       "fac{Inv,invId=05,opNr=2A(SplitConf) [confId=C] [partyId=3]} ", true},
      {"91 A1 09 02 01 05 02 01 2B 02 01 02", "fac{Inv,invId=05,opNr=2B(DropConf) [partyId=2]} ",
       true},
      {"91 A1 09 02 01 05 02 01 2C 02 01 02", "fac{Inv,invId=05,opNr=2C(IsolateConf) [partyId=2]} ",
       true},
      {"91 A1 09 02 01 05 02 01 2D 02 01 02",
       "fac{Inv,invId=05,opNr=2D(ReattachConf) [partyId=2]} ", true},
      {"91 A1 09 02 01 05 02 01 2E 02 01 02", "fac{Inv,invId=05,opNr=2E(PartyDisc) [partyId=2]} ",
       true},
  };
  // A result before any conference invoke gets a new decoder, kept as an
  // invoke's would be.
  ASSERT_FALSE(kept);
  // A result run while no conference decoder is kept must still decode, and must leave one kept.
  const ElementRun first =
      RunElement<ClsFacilityIE>("91 A2 0B 02 01 05 30 06 02 01 29 02 01 02", "fac");
  EXPECT_EQ(first.summary, "fac{Res,invId=5,opNr=29(AddConf) [partyId=2]} ");
  ASSERT_TRUE(kept);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    // The pointer is copied before the run so the test can tell whether the run installed a new
    // decoder or kept the same one.
    const std::shared_ptr<ClsConf> before = kept;
    const ElementRun run = RunElement<ClsFacilityIE>(c.octets, "fac");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_TRUE(run.rest.empty());
    ASSERT_TRUE(kept);
    // A pointer that differs from the one before means the run installed a new decoder. That is
    // expected for invokes only.
    EXPECT_EQ(kept != before, c.invoke);
  }

  // The thread reset drops the kept decoder.
  orvin::ResetThreadState();
  EXPECT_FALSE(orvin::State().glob_objConf);
}

// ---- whole frames -----------------------------------------------------------------

TEST_F(DecoderTest, CugCallFacilityEndToEnd) {
  // The element's length 12 in hex is 18 octets, and the elements are counted from Item(1).
  auto& entry = Decode(kCugCallFrame, "TE->NT", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 1u);
  // The header lines come apart from the binary text. The contents are listed from the profile
  // octet 91 on.
  const auto& ie = *entry.ColIe->Item(1);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 12   00010010       Length                : 18\r\n");
  EXPECT_EQ(ie.m_strBinOut,
            kProfileLines + ComponentTag("A1", "00001", "InvokeComponent") +
                ShortLength("0F", "0001111", 15) + IntegerHead("InvokeIdentifier") +
                " 07   00000111       InvokeIdentifier      : (H7,D7)\r\n" +
                IntegerHead("OperationNumber") +
                " 02   00000010       Operation value       : CUGCall(H2,D2)\r\n" + kSequence30 +
                "\r\n" + ShortLength("07", "0000111", 7) +
                " 01   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00001       TagCode               : BOOLEAN (OARequested)\r\n" +
                ShortLength("01", "0000001", 1) +
                " FF   11111111       OARequested           : requested\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (CGUIndex)\r\n" +
                ShortLength("02", "0000010", 2) +
                " 00   00000000       CGUIndex              : (H5,D5)\r\n"
                " 05   00000101       (CGUIndex)            \r\n");
  // The message header gives "pd:DSS1 cr:05 Facility", and the facility token follows it.
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:05 Facility fac{Inv,invId=07,opNr=2(cugCall) "
            "[OAReq=requested][CGUIndex=5]} ");
  // The element's decoder object can be read back as the Facility decoder, which holds the index
  // 5.
  auto facility = ie.ObjAs<ClsFacilityIE>();
  ASSERT_TRUE(facility);
  EXPECT_EQ(facility->intCUGIndex, 5);
}

TEST_F(DecoderTest, ConferenceResultInTheFrameAfterItsInvoke) {
  // The invoke frame keeps a conference decoder in the thread state, and the next frame's result
  // is decoded with it.
  auto& invoke = Decode(kBeginConfInvokeFrame, "TE->NT", "L3");
  ASSERT_TRUE(invoke.ColIe);
  EXPECT_EQ(invoke.ColIe->Item(1)->m_strBinOut,
            kProfileLines + ComponentTag("A1", "00001", "InvokeComponent") +
                ShortLength("09", "0001001", 9) +
                InvokeHead(" 28   00101000       Operation value       : BeginCONF(H28,D40)\r\n") +
                IntegerHead("ConfSize") + " 05   00000101       ConfSize              : 5\r\n");
  EXPECT_EQ(Layer3Summary(invoke), "pd:DSS1 cr:05 Facility fac{Inv,invId=05,opNr=28(BeginConf)} ");
  const std::shared_ptr<ClsConf> kept = orvin::State().glob_objConf;
  ASSERT_TRUE(kept);

  // In this frame the call reference octet is 85, shown as cr:85. The result's SEQUENCE line is
  // followed by " (BeginConf)" before its line end.
  auto& result = Decode(kBeginConfResultFrame, "NT->TE", "L3");
  ASSERT_TRUE(result.ColIe);
  EXPECT_EQ(result.ColIe->Item(1)->m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 13   00010011       Length                : 19\r\n");
  EXPECT_EQ(result.ColIe->Item(1)->m_strBinOut,
            kProfileLines + ComponentTag("A2", "00010", "ReturnResultComponent") +
                ShortLength("10", "0010000", 16) + IntegerHead("InvokeIdentifier") +
                " 05   00000101       InvokeIdentifier      : (H5,D5)\r\n" + kSequence30 + "\r\n" +
                ShortLength("0B", "0001011", 11) + IntegerHead("OperationNumber") +
                " 28   00101000       Operation value       : BeginCONF(H28,D40)\r\n" +
                kSequence30 + " (BeginConf)\r\n" + ShortLength("06", "0000110", 6) +
                IntegerHead("ConferenceId") +
                " 0C   00001100       ConferenceId          : 12\r\n" + IntegerHead("PartyId") +
                " 03   00000011       PartyId               : 3\r\n");
  EXPECT_EQ(Layer3Summary(result),
            "pd:DSS1 cr:85 Facility fac{Res,invId=5,opNr=28(BeginConf) [confId=C] [partyId=3]} ");
  // The result ran on the invoke's decoder, which outlived its frame.
  EXPECT_EQ(orvin::State().glob_objConf, kept);
}

TEST_F(DecoderTest, EveryPrefixOfTheOperationTestContentsDecodes) {
  // The third and fifth contents hold a second component behind the first, so some prefixes cut
  // inside the second one.
  const char* const contents[] = {
      "91 A1 0F 02 01 07 02 01 02 30 07 01 01 FF 02 02 80 05",
      "91 A1 0B 02 01 05 02 01 0E 30 03 01 01 00",
      "91 A1 09 02 01 05 02 01 28 02 01 05 A2 0B 02 01 05 30 06 02 01 29 02 01 02",
      "91 A2 10 02 01 05 30 0B 02 01 28 30 06 02 01 0C 02 01 03",
      "91 A1 0E 02 01 05 02 01 2A 30 06 02 01 0C 02 01 03 A1 06 02 01 05 02 01 2E",
  };
  for (const char* hex : contents) {
    // Every prefix under element 1C must give 0 or -1, a listing that is empty or ends in CR LF,
    // and a summary that starts with "kw". rfind("kw", 0) == 0 tests for that start.
    ForEveryPrefix(hex, {0x1C}, [](const ElementRun& run, std::size_t, int) {
      EXPECT_TRUE(run.result == 0 || run.result == -1) << run.result;
      EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
      EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
    });
  }
}
