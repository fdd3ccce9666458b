// The Facility element: ASN.1 tag and length reading, the ROSE components and
// the local operation values, element by element and in whole frames.

#include <climits>
#include <cstdint>
#include <string>

#include "element_run.h"
#include "services/cls_facility_ie.h"

using orvin::ClsFacilityIE;

namespace {

// The profile octet 91 as Decode lists it.
constexpr const char* kProfileLines =
    " 91   1-------       ExtensionBit          : no extension\r\n"
    "      -00-----       Spare\r\n"
    "      ---10001       ServiceDiscriminator  : supplementary service applications\r\n";

// An invoke with the identifier 05 and the local operation 4 (which has no
// argument decoder), whole.
constexpr const char* kInvoke4 = "A1 06 02 01 05 02 01 04";

}  // namespace

// ---- tag and length ----------------------------------------------------------

TEST_F(DecoderTest, TagAndLengthReading) {
  // A key outside the int16_t range, so no real tag key can equal it; a row with this key goes to
  // DecodeLengthFormat instead of DecodeTag, and keys are narrowed to int16_t only on the
  // DecodeTag path.
  constexpr int kLength = INT_MIN;  // the case reads a length, not a tag
  // One row per call: the octets, the key given to DecodeTag, the expected return, the value
  // written through the reference, the expected listing and how many octets the call took.
  struct Case {
    const char* octets;
    int key;
    std::int16_t result;
    // The loop sets the value to 0x55 before each call, so an expected 0x55 means the call never
    // wrote it, as with empty input.
    std::int16_t value;  // nVal afterwards; 0x55 is the value it had
    const char* listing;
    // Defaults to one because a tag, a short length and a rejected length each take a single
    // octet; a long-form length takes its count octet plus the octets that count announces.
    std::size_t taken = 1;  // octets read
  };
  // The key only changes the TagCode wording: 02 reads as INTEGER (InvokeIdentifier) under key 80
  // but as plain INTEGER under 91, and an application tag under key 80 gets a line of blanks. In
  // the length rows, 82 says two length octets follow, so 07 01 gives 0x07 * 256 + 0x01 = 1793 and
  // three octets are taken. When those octets are missing, as in 82 07 or 81 alone, the result is
  // -1 and the value keeps the first octet.
  const Case cases[] = {
      {"02", 80, 0, 0x02,
       " 02   00------       TagClass              : universal\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00010       TagCode               : INTEGER (InvokeIdentifier)\r\n"},
      {"05", 91, 0, 0x05,
       " 05   00------       TagClass              : universal\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00101       TagCode               : NULL (AllNumbers) \r\n"},
      {"02", 91, 0, 0x02,  // only the NULL says "AllNumbers"
       " 02   00------       TagClass              : universal\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00010       TagCode               : INTEGER\r\n"},
      {"30", 150, 0, 0x30,
       " 30   00------       TagClass              : universal\r\n"
       "      --1-----       TagForm               : constructor\r\n"
       "      ---10000       TagCode               : SEQUENCE\r\n"},
      {"80", 158, 0, 0x80,
       " 80   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00000       Problem               : GeneralProblem\r\n"},
      {"84", 158, 0, 0x84,
       " 84   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00100       Problem               : Unknown problem\r\n"},
      {"40", 104, 0, 0x40,
       " 40   01------       TagClass              : application\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00000       TagCode               : Q931InfElement\r\n"},
      {"40", 80, 0, 0x40,  // an application tag of another key: a line of 21 blanks
       " 40   01------       TagClass              : application\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "                     \r\n"},
      {"81", 128, 0, 0x81,
       " 81   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00001       TagCode               : ENUMERATED (TypeOfChargingInfo)\r\n"},
      {"A1", 317, 0, 0xA1,
       " A1   10------       TagClass              : context specific\r\n"
       "      --1-----       TagForm               : constructor\r\n"
       "      ---00001       TagCode               : INTEGER  (CGUIndex)\r\n"},
      {"82", 110, 0, 0x82,
       " 82   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"
       "      ---00010       TagCode               : DivertingNr\r\n"},
      {"C5", 80, 0, 0xC5,  // private: class and form only
       " C5   11------       TagClass              : private\r\n"
       "      --0-----       TagForm               : primitive\r\n"},
      {"85", 80, 0, 0x85,  // context tag of a key without a line
       " 85   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"},
      {"9F 01", -1, 0, 0x9F,  // the high-tag-number form is one octet like any other
       " 9F   10------       TagClass              : context specific\r\n"
       "      --0-----       TagForm               : primitive\r\n"},
      {"1F", -1, -1, 0x1F,  // universal 31 has no type
       " 1F   00------       TagClass              : universal\r\n"
       "      --0-----       TagForm               : primitive\r\n"},
      {"", -1, -1, 0x55, "", 0},
      {"81 05", kLength, 0, 5,
       " 81   10000001       FormatLength          : long (length is next byte)\r\n"
       " 05   00000101       Length                : 5\r\n",
       2},
      {"81", kLength, -1, 0x81,
       " 81   10000001       FormatLength          : long (length is next byte)\r\n"},
      // The indefinite form, and a length in more than four octets, cannot
      // be read on: one line says so.
      {"80 00", kLength, -1, 0x80,
       " 80   10000000       Not decoded           : the rest of the element (indefinite "
       "length)\r\n",
       1},
      {"85 00 00 00 00 01", kLength, -1, 0x85,
       " 85   10000101       Not decoded           : the rest of the element (a length in 5 "
       "octets)\r\n",
       1},
      {"82 07 01", kLength, 0, 0x701,  // as many length octets as the first says
       " 82   10000010       FormatLength          : long (length is next 2 bytes)\r\n"
       " 07   00000111       Length                : 1793\r\n"
       " 01   00000001       (Length)              \r\n",
       3},
      {"82 07", kLength, -1, 0x82,
       " 82   10000010       FormatLength          : long (length is next 2 bytes)\r\n", 2},
      {"7F", kLength, 0, 127,
       " 7F   0-------       FormatLength          : short\r\n"
       "      -1111111       Length                : 127\r\n"},
      {"", kLength, -1, 0x55, "", 0},
  };
  // Every row starts from a new decoder and a fresh sentinel, so no state carries over from the
  // row before.
  for (const Case& c : cases) {
    // Several rows share the same octets, so the trace names the key as well.
    SCOPED_TRACE(std::string(c.octets) + " key " + std::to_string(c.key));
    ClsFacilityIE facility;
    auto octets = Octets(c.octets);
    // Readers take octets from the front of the buffer, so the count taken is the size lost during
    // the call.
    const std::size_t before = octets.size();
    std::string listing;
    std::int16_t value = 0x55;
    // The kLength marker picks the length reader; any other key is narrowed and handed to
    // DecodeTag, and in every -1 row only the class and form lines appear.
    const std::int16_t result =
        c.key == kLength
            ? facility.DecodeLengthFormat(octets, value, listing)
            : facility.DecodeTag(octets, value, listing, static_cast<std::int16_t>(c.key));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(listing, c.listing);
    // For example, 82 07 01 must lose exactly three octets, and an empty buffer none.
    EXPECT_EQ(before - octets.size(), c.taken);
  }

  // A component tag and its length, one after the other.
  ClsFacilityIE facility;
  // The tag reader and the length reader share one buffer and one listing: each takes its octets
  // from the front and appends its lines after the ones already there.
  auto octets = Octets("A1 03");
  std::string listing;
  std::int16_t value = 0;
  // Key -1 lists the class and form of A1 but writes no TagCode line.
  EXPECT_EQ(facility.DecodeTag(octets, value, listing, -1), 0);
  EXPECT_EQ(value, 0xA1);
  // The same value variable is reused: the length 3 replaces the tag 0xA1.
  EXPECT_EQ(facility.DecodeLengthFormat(octets, value, listing), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(listing,
            " A1   10------       TagClass              : context specific\r\n"
            "      --1-----       TagForm               : constructor\r\n"
            " 03   0-------       FormatLength          : short\r\n"
            "      -0000011       Length                : 3\r\n");
  // Two calls took one octet each, which empties the two-octet buffer.
  EXPECT_TRUE(octets.empty());
}

// The shared toolbox is created on the first request, reused on later ones, and dropped once a
// whole frame has been decoded.
TEST_F(DecoderTest, FacilityToolboxLivesForOneFrame) {
  auto& state = orvin::State();
  // No toolbox exists before the first request.
  EXPECT_FALSE(state.glob_objFacilityIE);
  ClsFacilityIE& toolbox = orvin::FacilityToolbox();
  // A second request returns the very same object, the one the shared state holds.
  EXPECT_EQ(&toolbox, &orvin::FacilityToolbox());
  EXPECT_EQ(state.glob_objFacilityIE.get(), &toolbox);
  // Its readers write through a caller's writer as through a string.
  std::string listing;
  {
    // The writer wraps the string, so the readers append to it through the writer; the lines are
    // counted only after the block has closed the writer.
    orvin::Binary::TextWriter out(listing);
    auto octets = Octets("02 01");
    std::int16_t value = 0;
    EXPECT_EQ(toolbox.DecodeTag(octets, value, out, 80), 0);
    EXPECT_EQ(toolbox.DecodeLengthFormat(octets, value, out), 0);
  }
  // Five lines: class, form and TagCode for 02 under key 80, then the format and length lines for
  // the short length 01.
  EXPECT_EQ(LineCount(listing), 5);
  // The frame holds only a header with the message type 0x62; decoding it still clears the toolbox
  // from the shared state.
  Decode("08 01 05 62", "TE->NT", "L3");
  EXPECT_FALSE(state.glob_objFacilityIE);
}

// ---- components ---------------------------------------------------------------

TEST_F(DecoderTest, FacilityInvokeWithLocalOperation) {
  ClsFacilityIE facility;
  // The element starts with the profile octet 91, then the whole invoke of eight octets; fac is
  // the label every summary of the run begins with.
  const ElementRun run = RunElement(facility, std::string("91 ") + kInvoke4, "fac");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.listing,
            std::string(kProfileLines) +
                " A1   10------       TagClass              : context specific\r\n"
                "      --1-----       TagForm               : constructor\r\n"
                "      ---00001       TagCode               : InvokeComponent\r\n"
                " 06   0-------       FormatLength          : short\r\n"
                "      -0000110       Length                : 6\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (InvokeIdentifier)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 05   00000101       InvokeIdentifier      : (H5,D5)\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (OperationNumber)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 04   00000100       Operation value       : Begin3PTY(H4,D4)\r\n");
  // Inv comes from the A1 tag; the invoke identifier is shown as two hex digits, the operation in
  // hex with its short name, and the group closes with a brace and a space.
  EXPECT_EQ(run.summary, "fac{Inv,invId=05,opNr=4(Beg3PTY)} ");
  // 17 is the low five bits 10001 of the profile octet 0x91.
  EXPECT_EQ(facility.intServiceDiscriminator, 17);
  // The component kind is the tag number of A1: 0xA1 AND 0x1F = 1.
  EXPECT_EQ(facility.intComponent, 1);
  EXPECT_EQ(facility.intOperation, 4);
}

TEST_F(DecoderTest, FacilityComponentEnds) {
  // The fourth value of each row equals the number of listing lines: for 91 A2 03 02 01 05 that is
  // 3 profile lines, 3 for the A2 tag, 2 for its length, 3 for the identifier tag, 2 for its
  // length and 1 for the identifier, 14 in all. The last value is the octets left unread, as in 91
  // 30 03 02 01 05, where 30 is listed as a tag and its length stays unread. Res and Err summaries
  // show the identifier unpadded (invId=5), Inv and Rej with two digits (invId=05).
  const EndCase cases[] = {
      {"", -1, "fac", 0},
      {"91", -1, "fac", 3},         // the profile alone
      {"11", -1, "fac", 3},         // any profile is listed and decoding goes on
      {"91 A5", 0, "fac{", 5, ""},  // kind 5: the token stays open
      {"91 30 03 02 01 05", 0, "fac{", 6, "03 02 01 05"},
      {"91 A2 03 02 01 05", -1, "fac{Res,invId=5} ", 14},  // no result after the identifier
      {"91 A1", -1, "fac{Inv,} ", 6},                      // length and identifier missing
      // Two invokes: the second adds only "," for its mnemonic.
      {"91 A1 06 02 01 05 02 01 04 A1 06 02 01 06 02 01 05", 0,
       "fac{Inv,invId=05,opNr=4(Beg3PTY) ,invId=06,opNr=5(End3PTY)} ", 37, ""},
      // After a whole component, a next octet AND 0xA1 of 0 ends the loop,
      // its octets unlisted; any other is read as a component tag.
      {"91 A1 06 02 01 05 02 01 04 02 01 09", 0, "fac{Inv,invId=05,opNr=4(Beg3PTY)} ", 20,
       "02 01 09"},
      {"91 A1 06 02 01 05 02 01 04 04 00", 0, "fac{Inv,invId=05,opNr=4(Beg3PTY)} ", 20, "04 00"},
      {"91 A1 06 02 01 05 02 01 04 01", -1, "fac{Inv,invId=05,opNr=4(Beg3PTY) ,} ", 24, ""},
      {"91 A1 06 02 01 05 02 01 04 81", -1, "fac{Inv,invId=05,opNr=4(Beg3PTY) ,} ", 23, ""},
      {"91 A1 06 02 01 05 02 01 04 30", 0, "fac{Inv,invId=05,opNr=4(Beg3PTY) ", 23, ""},
      // A failing component does not stop the loop.
      {"91 A1 05 02 03 01 02 03 A3 06 02 01 05 02 01 0A", 0, "fac{Inv,Err,invId=5,errNr=A} ", 30,
       ""},
      // Three identifier octets: -1, no identifier line, no "invId="; the
      // third octet is taken.
      {"91 A1 08 02 03 01 02 03 02 01 07", -1, "fac{Inv,} ", 13, "02 01 07"},
      // An invoke whose operation tag is neither INTEGER nor OBJECT
      // IDENTIFIER (a linked identifier) ends there with 0.
      {"91 A1 09 02 01 05 80 02 03 04 02 01 07", 0, "fac{Inv,invId=05} ", 16, "02 03 04 02 01 07"},
      // A return error without an error value, and with a value of neither kind.
      {"91 A3 03 02 01 05", 0, "fac{Err,invId=5} ", 14, ""},
      {"91 A3 03 02 01 05 04", 0, "fac{Err,invId=5} ", 14, "04"},
      {"91 A3 05 02 01 05 02 01", -1, "fac{Err,invId=5} ", 19, ""},
      // A reject ending after its identifier, and after its problem tag.
      {"91 A4 03 02 01 05", -1, "fac{Rej,invId=05} ", 14, ""},
      {"91 A4 04 02 01 05 81", -1, "fac{Rej,invId=05} ", 17, ""},
      {"91 A4 00", -1, "fac{Rej,} ", 8, ""},
  };
  // Every row is checked against the same fac label that opens each expected summary.
  ExpectEnds<ClsFacilityIE>(cases, "fac");
}

TEST_F(DecoderTest, FacilityInvokeIdentifiers) {
  // Two octets: both in the invoke's token, the line's value read as
  // unsigned, the second octet on a line of its own.
  ClsFacilityIE invoke;
  // The identifier length 02 makes 81 and 02 one value, 0x8102; read as unsigned it is 33026, not
  // a negative number.
  const ElementRun two = RunElement(invoke, "91 A1 07 02 02 81 02 02 01 04", "fac");
  EXPECT_EQ(two.result, 0);
  EXPECT_EQ(two.summary, "fac{Inv,invId=8102,opNr=4(Beg3PTY)} ");
  EXPECT_NE(two.listing.find("      -0000010       Length                : 2\r\n"
                             " 81   10000001       InvokeIdentifier      : (H8102,D33026)\r\n"
                             " 02   00000010       (InvokeIdentifier)\r\n"
                             " 02   00------       TagClass              : universal\r\n"),
            std::string::npos)
      << two.listing;
  // The two-octet value lands in lngInvokeIdentifier.
  EXPECT_EQ(invoke.lngInvokeIdentifier, 0x8102);

  ClsFacilityIE top;
  // FF FF, the largest two-octet value, gives 65535, so no sign is carried into the field.
  RunElement(top, "91 A1 07 02 02 FF FF 02 01 07", "fac");
  EXPECT_EQ(top.lngInvokeIdentifier, 65535);

  // A return error shows the last octet alone, in plain hex.
  ClsFacilityIE error;
  // Identifier octets 01 02 give 258 = 0x0102 in the field, yet the Err summary shows only the
  // last octet, 2.
  const ElementRun last = RunElement(error, "91 A3 07 02 02 01 02 02 01 0A", "fac");
  EXPECT_EQ(last.summary, "fac{Err,invId=2,errNr=A} ");
  EXPECT_EQ(error.lngInvokeIdentifier, 258);

  // A one-octet identifier leaves the two-octet value as it was.
  ClsFacilityIE again;
  // Preset so the check can tell whether a one-octet identifier touches the two-octet field; it
  // does not.
  again.lngInvokeIdentifier = 258;
  RunElement(again, std::string("91 ") + kInvoke4, "fac");
  EXPECT_EQ(again.lngInvokeIdentifier, 258);

  // The NULL identifier of a reject: no identifier line, "invId=" alone.
  ClsFacilityIE null;
  // 05 00 is a NULL of length zero in place of the identifier, then the problem tag 80 with the
  // one-octet value 00, which names the general problem 0.
  const ElementRun none = RunElement(null, "91 A4 05 05 00 80 01 00", "fac");
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.summary, "fac{Rej,invId=,problem=general,Nr=0} ");
  EXPECT_NE(
      none.listing.find("      ---00101       TagCode               : NULL (InvokeIdentifier)\r\n"
                        " 00   0-------       FormatLength          : short\r\n"
                        "      -0000000       Length                : 0\r\n"
                        " 80   10------       TagClass              : context specific\r\n"),
      std::string::npos)
      << none.listing;
  // 0 is the tag number of the problem tag 80.
  EXPECT_EQ(null.intProblem, 0);
}

TEST_F(DecoderTest, FacilityReturnResultErrorAndReject) {
  ClsFacilityIE result;
  // A result for invoke 5 whose SEQUENCE 30 03 holds the operation 02 01 0B.
  const ElementRun res = RunElement(result, "91 A2 08 02 01 05 30 03 02 01 0B", "fac");
  EXPECT_EQ(res.result, 0);
  EXPECT_EQ(res.summary, "fac{Res,invId=5,opNr=B(InterrogationDiversion)} ");
  EXPECT_TRUE(res.listing.ends_with(
      " 30   00------       TagClass              : universal\r\n"
      "      --1-----       TagForm               : constructor\r\n"
      "      ---10000       TagCode               : SEQUENCE\r\n"
      " 03   0-------       FormatLength          : short\r\n"
      "      -0000011       Length                : 3\r\n"
      " 02   00------       TagClass              : universal\r\n"
      "      --0-----       TagForm               : primitive\r\n"
      "      ---00010       TagCode               : INTEGER (OperationNumber)\r\n"
      " 01   0-------       FormatLength          : short\r\n"
      "      -0000001       Length                : 1\r\n"
      " 0B   00001011       Operation value       : InterrogationDiversion(HB,D11)\r\n"))
      << res.listing;
  // The operation of a result goes to intOperationReturnResult, 0x0B = 11, while intOperation
  // stays 0.
  EXPECT_EQ(result.intOperationReturnResult, 11);
  EXPECT_EQ(result.intOperation, 0);

  ClsFacilityIE error;
  // An error for invoke 5 with the error value 02 01 0A; its INTEGER tag line names the component
  // kind instead of an operation.
  const ElementRun err = RunElement(error, "91 A3 06 02 01 05 02 01 0A", "fac");
  EXPECT_EQ(err.result, 0);
  EXPECT_EQ(err.summary, "fac{Err,invId=5,errNr=A} ");
  EXPECT_TRUE(err.listing.ends_with(
      " 02   00------       TagClass              : universal\r\n"
      "      --0-----       TagForm               : primitive\r\n"
      "      ---00010       TagCode               : INTEGER (ReturnErrorComponent)\r\n"
      " 01   0-------       FormatLength          : short\r\n"
      "      -0000001       Length                : 1\r\n"
      " 0A   00001010       ErrorValue            : "
      "supplementaryServiceInteractionNotAllowed(HA,D10)\r\n"))
      << err.listing;
  EXPECT_EQ(error.intInvokeIdentifier, 2);
  // 3 is the tag number of A3.
  EXPECT_EQ(error.intComponent, 3);

  ClsFacilityIE reject;
  // Problem tag 81 selects the invoke problem table; its value 03 names resourceLimitation there.
  const ElementRun rej = RunElement(reject, "91 A4 06 02 01 05 81 01 03", "fac");
  EXPECT_EQ(rej.result, 0);
  EXPECT_EQ(rej.summary, "fac{Rej,invId=05,problem=invoke,Nr=3} ");
  EXPECT_TRUE(
      rej.listing.ends_with(" 81   10------       TagClass              : context specific\r\n"
                            "      --0-----       TagForm               : primitive\r\n"
                            "      ---00001       Problem               : InvokeProblem\r\n"
                            " 01   0-------       FormatLength          : short\r\n"
                            "      -0000001       Length                : 1\r\n"
                            " 03   00000011       Problem               : resourceLimitation\r\n"))
      << rej.listing;
  // 1 is the tag number of 81.
  EXPECT_EQ(reject.intProblem, 1);

  // A value its kind's table lacks, and a kind outside the problem table:
  // the token group, no value line.
  struct Case {
    const char* octets;
    const char* summary;
    std::int16_t problem;
  };
  // 9 is missing from the invoke table and 5 from the return-error table, so both still give a
  // token but no value line; tag 85 has kind 5, outside the problem table, so the token says ERROR
  // and intProblem is -1.
  const Case unlisted[] = {
      {"91 A4 06 02 01 05 81 01 09", "fac{Rej,invId=05,problem=invoke,Nr=9} ", 1},
      {"91 A4 06 02 01 05 83 01 05", "fac{Rej,invId=05,problem=retError,Nr=5} ", 3},
      {"91 A4 06 02 01 05 85 01 00", "fac{Rej,invId=05,problem=ERROR,Nr=0} ", -1},
  };
  for (const Case& c : unlisted) {
    SCOPED_TRACE(c.octets);
    ClsFacilityIE facility;
    const ElementRun run = RunElement(facility, c.octets, "fac");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    // The listing stops at the length line of the problem value: no line is written for an
    // unlisted value.
    EXPECT_TRUE(run.listing.ends_with("      -0000001       Length                : 1\r\n"))
        << run.listing;
    EXPECT_EQ(facility.intProblem, c.problem);
  }
}

TEST_F(DecoderTest, FacilityLocalOperationValues) {
  struct Case {
    const char* octets;
    const char* summary;
    const char* line;
    std::int16_t operation;
  };
  // 0x10 = 16 is not a known operation: the summary says ERROR and the line says Unknown
  // operation, yet intOperation still holds 16. 0x1E = 30 has an argument decoder, which reads the
  // ENUMERATED 0A 01 01 and adds the bracketed charging case. The third row gives its length in
  // long form, 81 01, before the value 0E = 14.
  const Case cases[] = {
      {"91 A1 06 02 01 05 02 01 10", "fac{Inv,invId=05,opNr=10(ERROR)} ",
       " 10   00010000       Operation value       : Unknown operation(H10,D16)\r\n", 16},
      {"91 A1 09 02 01 05 02 01 1E 0A 01 01",
       "fac{Inv,invId=05,opNr=1E(ChargingRequest) [charCase=aocd]} ",
       " 01   00000001       ChargingCase          : chargingDuringACall(H1,D1)\r\n", 30},
      {"91 A1 06 02 01 05 02 81 01 0E", "fac{Inv,invId=05,opNr=E(CallReroute)} ",
       " 0E   00001110       Operation value       : CallRerouteing(HE,D14)\r\n", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    ClsFacilityIE facility;
    const ElementRun run = RunElement(facility, c.octets, "fac");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    // Each listing ends with the last line its value produces, which for 0x1E is the argument's
    // own line.
    EXPECT_TRUE(run.listing.ends_with(c.line)) << run.listing;
    // The operation is stored whether or not its table knows it.
    EXPECT_EQ(facility.intOperation, c.operation);
  }

  // A value of two octets is read as its first; the second is read by the
  // argument decoder as the start of the argument (here its tag, whose
  // length is then missing).
  ClsFacilityIE facility;
  // DecodeOperation starts at the length octet: 02 announces two value octets, 07 is taken as the
  // operation and 01 is left for the argument decoder.
  auto octets = Octets("02 07 01");
  std::string listing;
  std::string summary;
  // The argument decoder reads 01 as a BOOLEAN tag and finds no length after it, so the call
  // returns -1.
  EXPECT_EQ(facility.DecodeOperation(octets, listing, summary), -1);
  // All three octets are consumed even though the call failed.
  EXPECT_TRUE(octets.empty());
  EXPECT_EQ(facility.intOperation, 7);
  // The token starts with a comma and ends with a space, so it can follow the identifier token
  // directly.
  EXPECT_EQ(summary, ",opNr=7(ActivationDiversion) ");
  EXPECT_TRUE(listing.ends_with(
      " 07   00000111       Operation value       : ActivationDiversion(H7,D7)\r\n"
      " 01   00------       TagClass              : universal\r\n"
      "      --0-----       TagForm               : primitive\r\n"
      "      ---00001       TagCode               : BOOLEAN\r\n"))
      << listing;

  // The length or the value missing: -1, nothing listed for the value.
  for (const char* cut : {"", "01"}) {
    SCOPED_TRACE(cut);
    ClsFacilityIE f;
    // An empty buffer lacks the length; 01 announces one value octet that is not there.
    auto rest = Octets(cut);
    std::string lines;
    std::string tokens;
    EXPECT_EQ(f.DecodeOperation(rest, lines, tokens), -1);
    // The result reader runs on whatever the operation reader left and must also return -1.
    EXPECT_EQ(f.DecodeOperationReturnResult(rest, lines, tokens), -1);
    // Neither failing reader writes a token, and the operation field stays 0.
    EXPECT_EQ(tokens, "");
    EXPECT_EQ(f.intOperation, 0);
  }
}

// ---- whole frames ---------------------------------------------------------------

namespace {

// The layer-3 one-line text as the terminal joins it: header, then every
// element's tokens.
std::string Layer3Summary(const orvin::ClsBinaryInterface& entry) {
  // The header may be absent; its text is then left out.
  std::string out = entry.header ? entry.header->strTextOut : "";
  // The element collection may be absent too; otherwise each element's tokens follow in collection
  // order.
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strTextOut;
  return out;
}

}  // namespace

TEST_F(DecoderTest, FacilityMessageEndToEnd) {
  // Header 08 01 05 62 gives call reference 05 and the message type Facility; element 1C has
  // length 0x13 = 19: the profile octet, the ten octets of the A2 component and the eight of the
  // A4 component.
  auto& entry = Decode(
      "08 01 05 62"
      " 1C 13 91"
      " A2 08 02 01 05 30 03 02 01 09"  // result of operation 9 to invoke 5
      " A4 06 02 01 06 82 01 01",       // invoke 6 rejected
      "TE->NT", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 1u);
  // The collection is indexed from 1: its only element is Item(1).
  const auto& ie = *entry.ColIe->Item(1);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 13   00010011       Length                : 19\r\n");
  // The body holds the profile lines and then each component in frame order, with no separator
  // between them.
  EXPECT_EQ(ie.m_strBinOut,
            std::string(kProfileLines) +
                " A2   10------       TagClass              : context specific\r\n"
                "      --1-----       TagForm               : constructor\r\n"
                "      ---00010       TagCode               : ReturnResultComponent\r\n"
                " 08   0-------       FormatLength          : short\r\n"
                "      -0001000       Length                : 8\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (InvokeIdentifier)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 05   00000101       InvokeIdentifier      : (H5,D5)\r\n"
                " 30   00------       TagClass              : universal\r\n"
                "      --1-----       TagForm               : constructor\r\n"
                "      ---10000       TagCode               : SEQUENCE\r\n"
                " 03   0-------       FormatLength          : short\r\n"
                "      -0000011       Length                : 3\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (OperationNumber)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 09   00001001       Operation value       : "
                "ActivationStatusNotificationDiv(H9,D9)\r\n"
                " A4   10------       TagClass              : context specific\r\n"
                "      --1-----       TagForm               : constructor\r\n"
                "      ---00100       TagCode               : RejectComponent\r\n"
                " 06   0-------       FormatLength          : short\r\n"
                "      -0000110       Length                : 6\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (InvokeIdentifier)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 06   00000110       InvokeIdentifier      : (H6,D6)\r\n"
                " 82   10------       TagClass              : context specific\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       Problem               : ReturnResultProblem\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 01   00000001       Problem               : resultResponseUnexpected\r\n");
  // Both components share one fac group: the second adds its tokens after a space, and the brace
  // closes only after the last.
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:05 Facility "
            "fac{Res,invId=5,opNr=9(ActivationStatusNotificationDiv) "
            "Rej,invId=06,problem=retResult,Nr=1} ");
  // The element keeps its decoder object; its fields hold what the last component left, A4 giving
  // intComponent 4 and its problem tag 82 giving intProblem 2, while intOperationReturnResult
  // still holds 9 from the earlier result.
  auto facility = ie.ObjAs<ClsFacilityIE>();
  ASSERT_TRUE(facility);
  EXPECT_EQ(facility->intComponent, 4);
  EXPECT_EQ(facility->intOperationReturnResult, 9);
  EXPECT_EQ(facility->intProblem, 2);
}

TEST_F(DecoderTest, DisconnectWithFacilityEndToEnd) {
  // Four octets precede the Q.931 header, whose call reference 85 carries the flag and whose
  // message type 45 is Disconnect; the cause element comes first, then the facility with length
  // 0x0A = 10.
  auto& entry = Decode(
      "02 81 00 00 08 01 85 45"
      " 08 02 80 90"                           // normal call clearing
      " 1C 0A 91 A3 07 02 02 01 2C 02 01 0A",  // error 10 to invoke 012C
      "NT->TE", "L-");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 2u);
  // The facility is the second element, after the cause.
  const auto& ie = *entry.ColIe->Item(2);
  EXPECT_EQ(ie.m_strHeader,
            " 1C   00011100    InfoElement              : Facility\r\n"
            " 0A   00001010       Length                : 10\r\n");
  // The identifier 01 2C is listed as 0x12C = 300 on the first octet's line, with 2C on a line of
  // its own.
  EXPECT_EQ(ie.m_strBinOut,
            std::string(kProfileLines) +
                " A3   10------       TagClass              : context specific\r\n"
                "      --1-----       TagForm               : constructor\r\n"
                "      ---00011       TagCode               : ReturnErrorComponent\r\n"
                " 07   0-------       FormatLength          : short\r\n"
                "      -0000111       Length                : 7\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (InvokeIdentifier)\r\n"
                " 02   0-------       FormatLength          : short\r\n"
                "      -0000010       Length                : 2\r\n"
                " 01   00000001       InvokeIdentifier      : (H12C,D300)\r\n"
                " 2C   00101100       (InvokeIdentifier)\r\n"
                " 02   00------       TagClass              : universal\r\n"
                "      --0-----       TagForm               : primitive\r\n"
                "      ---00010       TagCode               : INTEGER (ReturnErrorComponent)\r\n"
                " 01   0-------       FormatLength          : short\r\n"
                "      -0000001       Length                : 1\r\n"
                " 0A   00001010       ErrorValue            : "
                "supplementaryServiceInteractionNotAllowed(HA,D10)\r\n");
  // The element's header and body lines are the last lines of the entry's whole listing.
  EXPECT_TRUE(Listing(entry).ends_with(ie.m_strHeader + ie.m_strBinOut));
  // The Err token shows only the identifier's last octet, 2C.
  EXPECT_EQ(Layer3Summary(entry),
            "pd:DSS1 cr:85 Disconnect cause[cv=10(normCallClear)!] fac{Err,invId=2C,errNr=A} ");
}

TEST_F(DecoderTest, EveryPrefixOfTheFacilityTestContentsDecodes) {
  // The contents reach multi-octet identifiers, a NULL identifier, long-form lengths and unusual
  // tags such as 9F, 1F and C5, so the cut points fall inside many different readers.
  const char* const contents[] = {
      "91 A1 06 02 01 05 02 01 04 A1 06 02 01 06 02 01 08",
      "91 A2 08 02 01 05 30 03 02 01 09 A4 06 02 01 06 82 01 01",
      "91 A3 07 02 02 01 2C 02 01 0A A4 05 05 00 80 01 00",
      "91 A1 09 02 03 01 02 03 02 01 07 A3 06 02 01 05 06 01",
      "91 A1 07 02 82 02 81 02 02 81 01 0C 9F 1F C5 40",
  };
  for (const char* hex : contents) {
    // The callback gets the run for one prefix behind the element identifier 0x1C; its other two
    // parameters are not used.
    ForEveryPrefix(hex, {0x1C}, [](const ElementRun& run, std::size_t, int) {
      // A cut element may fail, but only with -1.
      EXPECT_TRUE(run.result == 0 || run.result == -1) << run.result;
      // Whatever was listed ends with a complete line.
      EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
      // rfind at position 0 checks that the summary begins with kw, however far decoding got.
      EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
    });
  }
}
