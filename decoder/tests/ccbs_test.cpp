// The CCBS operations (completion of calls to busy subscriber): their object
// identifiers in invokes, results and global errors, the argument decoders
// one by one, and whole frames through the frame decoder.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "asn_lines.h"
#include "core/module_state.h"
#include "element_run.h"
#include "services/cls_ccbs.h"
#include "services/cls_facility_ie.h"

using orvin::clsCCBS_PMP;
using orvin::clsCCBS_T;
using orvin::ClsFacilityIE;

namespace {

using namespace orvin_test::asn_lines;

// Expected lines of an unknown party number under context tag 0x80: its tag, its length, then one
// line per digit showing the digit as its character. "123" stands for the octets 31 32 33.
std::string UnknownNumber(const std::string& digits) {
  std::string out =
      Tag(0x80, "PartyNumber (UnknownPartyNumber)") + Len(static_cast<int>(digits.size()));
  for (char c : digits) out += Whole(static_cast<unsigned char>(c), "Number digit", {c});
  return out;
}

// Expected lines of the 0x91 octet that opens each Facility element's contents, followed by the
// component's tag line, named after the component, and its length.
std::string ProfileAndComponent(int tag, const char* component, int length) {
  return " 91   1-------       ExtensionBit          : no extension\r\n"
         "      -00-----       Spare\r\n"
         "      ---10001       ServiceDiscriminator  : supplementary service applications\r\n" +
         Tag(tag, component) + Len(length);
}

// The invoke identifier 05 of a component.
std::string InvokeId() {
  return Tag(0x02, "INTEGER (InvokeIdentifier)") + Len(1) + Whole(5, "InvokeIdentifier", "(H5,D5)");
}

// The four prefix octets 04 00 82 67.
std::string Prefix() {
  // Only the first octet's line names the service; the other three name the document alone.
  return Whole(0x04, "Operation and errors", "ETS 300 359 (CCBS)") +
         Whole(0x00, "Operation and errors", "(ETS 300 359)") +
         Whole(0x82, "Operation and errors", "(ETS 300 359)") +
         Whole(0x67, "Operation and errors", "(ETS 300 359)");
}

// An object identifier's tag read with the key `key`, its length 6 and the
// prefix.
std::string Identifier(const std::string& key) {
  // The key depends on the component: "OperationNumber" in invokes and results, "ErrorValue" in
  // errors. The length line always expects 6, the length the decoder goes by.
  return Tag(0x06, "OBJECT IDENTIFIER (" + key + ")") + Len(6) + Prefix();
}

// The identifier and length lines of a Facility element.
std::string ElementHeader(int length) {
  // The element's header in the HeaderLine layout. The length is shown in hex, in eight bits
  // through std::bitset and in decimal, so 0x11 gives 11, 00010001 and 17.
  return " 1C   00011100    InfoElement              : Facility\r\n"
         " " +
         Hex(length) + "   " + std::bitset<8>(length).to_string() +
         "       Length                : " + std::to_string(length) + "\r\n";
}

std::string ReferencePoint(int point) {
  // Only points 1 and 2 occur here: 1 is listed as the S and T reference point, any other value as
  // the T one.
  return Whole(point, "CCBS supl. service",
               point == 1 ? "S and T reference point" : "T reference point");
}

// A head of a context tag without a tag-number line and its short length.
std::string ContextHead(int tag, int length) {
  return Tag(tag) + Len(length);
}

// The header's summary followed by each element's summary in order; a missing header adds nothing.
std::string Layer3Summary(const orvin::ClsBinaryInterface& entry) {
  std::string out = entry.header ? entry.header->strTextOut : "";
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strTextOut;
  return out;
}

// The embedded bearer capability 04 02 80 90 of the test arguments.
constexpr const char* kEmbeddedBc = "40 04 04 02 80 90";

// The frames of the end-to-end tests.
constexpr const char* kRequestInvokeFrame =
    "08 01 05 62 1C 11 91 A1 0E 02 01 05 06 06 04 00 82 67 01 02 80 01 05";
constexpr const char* kRequestResultFrame =
    "08 01 85 62 1C 18 91 A2 15 02 01 05 30 10 06 06 04 00 82 67 01 02 30 06 0A 01 01 02 01 03";
constexpr const char* kEraseFrame =
    "08 01 05 62 1C 26 91 A1 23 02 01 05 06 06 04 00 82 67 01 05 30 16 0A 01 00 02 01 07 30 05 "
    "80 03 31 32 33 40 04 04 02 80 90 0A 01 03";
constexpr const char* kTRequestFrame =
    "08 01 05 62 1C 20 91 A1 1D 02 01 05 06 06 04 00 82 67 02 01 30 10 30 05 80 03 31 32 33 40 "
    "04 04 02 80 90 81 01 FF";
constexpr const char* kGlobalErrorFrame =
    "08 01 85 62 1C 0E 91 A3 0B 02 01 05 06 06 04 00 82 67 02 14";

}  // namespace

// ---- object identifiers ----------------------------------------------------------

TEST_F(DecoderTest, CcbsComponentsThroughTheElement) {
  // rest and end default to empty, and an empty end matches any listing.
  struct Case {
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    const char* rest = "";
    std::string end = "";  // the listing's end
  };
  // Tracing the first row: 91, then invoke A1 of length 0E and invoke id 02 01 05, then 06 with
  // length 07. Six octets are read anyway: the prefix 04 00 82 67, reference point 01 and
  // operation 02, CCBSRequest. Its argument 80 01 05 is call linkage 5. ObjId in the summary is
  // the point and operation, 359.1.2.
  const Case cases[] = {
      // The identifier's length is listed, never used: 7 and 5 read as 6.
      {"91 A1 0E 02 01 05 06 07 04 00 82 67 01 02 80 01 05", 0,
       "fac{Inv,invId=05,ObjId=359.1.2(CCBSRequest)[CallLinkId=5]} ", 30, "",
       Len(7) + Prefix() + ReferencePoint(1) + Whole(2, "ObjectIdentifier", "CCBSRequest") +
           ContextHead(0x80, 1) + Whole(5, "CallLinkageID", "5")},
      {"91 A1 0E 02 01 05 06 05 04 00 82 67 01 02 80 01 05", 0,
       "fac{Inv,invId=05,ObjId=359.1.2(CCBSRequest)[CallLinkId=5]} ", 30, "",
       Len(5) + Prefix() + ReferencePoint(1) + Whole(2, "ObjectIdentifier", "CCBSRequest") +
           ContextHead(0x80, 1) + Whole(5, "CallLinkageID", "5")},
      // CallInfoRetain alone closes its operation with a blank.
      {"91 A1 0E 02 01 05 06 06 04 00 82 67 01 01 80 01 05", 0,
       "fac{Inv,invId=05,ObjId=359.1.1(CallInfoRetain) [CallLinkId=5]} ", 30, "",
       Whole(1, "ObjectIdentifier", "CallInfoRetain") + ContextHead(0x80, 1) +
           Whole(5, "CallLinkageID", "5")},
      // Reference point 3: no line, the operation octet stays.
      {"91 A1 0B 02 01 05 06 06 04 00 82 67 03 02", 0, "fac{Inv,invId=05} ", 23, "02",
       Whole(0x67, "Operation and errors", "(ETS 300 359)")},
      // S and T operation 12: the reference point's line only.
      {"91 A1 0B 02 01 05 06 06 04 00 82 67 01 0C", 0, "fac{Inv,invId=05} ", 24, "",
       ReferencePoint(1)},
      // T operation 5 is named by a key of its own.
      {"91 A1 0B 02 01 05 06 06 04 00 82 67 02 05", 0,
       "fac{Inv,invId=05,ObjId=359.2.5(CCBS-T-RemUserFree)} ", 25, "",
       ReferencePoint(2) + Whole(5, "Object Identifier", "CCBS-T-RemoteUserFree")},
      {"91 A1 0B 02 01 05 06 06 04 00 82 67 02 03", 0,
       "fac{Inv,invId=05,ObjId=359.2.3(CCBS-T-Suspend)} ", 25, "",
       Whole(3, "Object Identifier", "CCBS-T-Suspend")},
      // The element ends after the reference point.
      {"91 A1 0A 02 01 05 06 06 04 00 82 67 01", -1, "fac{Inv,invId=05} ", 24, "",
       ReferencePoint(1)},
      {"91 A1 08 02 01 05 06 06 04 00 82", -1, "fac{Inv,invId=05} ", 22},
      // A CCBSStopAlerting result: the reference point's line only.
      {"91 A2 0D 02 01 05 30 09 06 06 04 00 82 67 01 0B", 0, "fac{Res,invId=5} ", 29, "",
       ReferencePoint(1)},
      // A CCBS-T-Call result: no operation line, still the retention flag.
      {"91 A2 10 02 01 05 30 0C 06 06 04 00 82 67 02 02 81 01 00", 0,
       "fac{Res,invId=5[retentionSup=false]} ", 35, "",
       ReferencePoint(2) + Tag(0x81, "RetentionSupported") + Len(1) +
           Whole(0, "RetentionSupported", "FALSE")},
      {"91 A2 10 02 01 05 30 0C 06 06 04 00 82 67 02 01 01 01 FF", 0,
       "fac{Res,invId=5,ObjId=359.2.1(CCBS-T-Request)[retentionSup=true]} ", 36, "",
       Whole(1, "ObjectIdentifier", "CCBS-T-Request") + Tag(0x01, "BOOLEAN (RetentionSupported)") +
           Len(1) + Whole(0xFF, "RetentionSupported", "TRUE")},
      {"91 A2 0D 02 01 05 30 09 06 06 04 00 82 67 02 01", -1,
       "fac{Res,invId=5,ObjId=359.2.1(CCBS-T-Request)} ", 30},
      // The status request's result: free or busy, the BOOLEAN's head read
      // as the result's.
      {"91 A2 10 02 01 05 30 0B 06 06 04 00 82 67 01 08 01 01 FF", 0,
       "fac{Res,invId=5,ObjId=359.1.8(CCBSStatRequest)[status=free]} ", 36, "",
       Whole(8, "ObjectIdentifier", "CCBSStatusRequest") + Tag(0x01, "BOOLEAN") + Len(1) +
           Whole(0xFF, "CCBSStatusRequest", "free = TRUE")},
      {"91 A2 10 02 01 05 30 0B 06 06 04 00 82 67 01 08 01 01 00", 0,
       "fac{Res,invId=5,ObjId=359.1.8(CCBSStatRequest)[status=busy]} ", 36, "",
       Whole(0, "CCBSStatusRequest", "busy = FALSE")},
      {"91 A2 0F 02 01 05 30 0A 06 06 04 00 82 67 01 08 01 01", -1,
       "fac{Res,invId=5,ObjId=359.1.8(CCBSStatRequest)} ", 35},
      // A CCBSRequest result, then a further component read as one.
      {"91 A2 15 02 01 05 30 10 06 06 04 00 82 67 01 02 30 06 0A 01 00 02 01 09 A1 0B 02 01 06 "
       "06 06 04 00 82 67 01 0C",
       0,
       "fac{Res,invId=5,ObjId=359.1.2(CCBSRequest)[recMode=globRecall] [ccbsRef=9]Inv,invId=06} ",
       68, "", ReferencePoint(1)},
      // An interrogation result: the call details' head, their contents
      // left, so that the component loop meets their SEQUENCE.
      {"91 A2 1E 02 01 05 30 19 06 06 04 00 82 67 01 04 30 0F 0A 01 01 30 0A 30 08 30 06 80 01 "
       "31 02 01 01",
       0, "fac{Res,invId=5,ObjId=359.1.4(CCBSInterrogate)[recMode=specRecall] ", 49,
       "08 30 06 80 01 31 02 01 01",
       Whole(1, "RecallMode", "specificRecall") + Tag(0x30, "SEQUENCE (CallDetails)") + Len(10) +
           Tag(0x30, "SEQUENCE")},
      // A recall mode outside its table: no line, no token, the reference
      // still read.
      {"91 A2 15 02 01 05 30 10 06 06 04 00 82 67 01 02 30 06 0A 01 02 02 01 09", 0,
       "fac{Res,invId=5,ObjId=359.1.2(CCBSRequest)[ccbsRef=9]} ", 46, "",
       Tag(0x0A, "ENUMERATED (RecallMode)") + Len(1) + Tag(0x02, "INTEGER (CCBSReference)") +
           Len(1) + Whole(9, "CCBSReference", "9")},
      // Global errors: found at their reference point, else "Decoding error".
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 01 1A", 0, "fac{Err,invId=5,ObjId=359.1.1a} ", 25, "",
       ReferencePoint(1) + Whole(0x1A, "ErrorValue", "outgoingCCBSQueueFull(H1A,D26)")},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 02 15", 0, "fac{Err,invId=5,ObjId=359.2.15} ", 25, "",
       Whole(0x15, "ErrorValue", "shortTermDenial(H15,D21)")},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 01 05", -1, "fac{Err,invId=5,ObjId=359.1.5} ", 25, "",
       ReferencePoint(1) + Whole(5, "ErrorValue", "Decoding error")},
      // A bare code is not taken for the local error of that number.
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 03 14", -1, "fac{Err,invId=5,ObjId=14} ", 24, "",
       Whole(0x67, "Operation and errors", "(ETS 300 359)") +
           Whole(0x14, "ErrorValue", "Decoding error")},
      {"91 A3 0B 02 01 05 06 06 04 00 82 67 03 20", -1, "fac{Err,invId=5,ObjId=20} ", 24},
      {"91 A3 0A 02 01 05 06 06 04 00 82 67 01", -1, "fac{Err,invId=5} ", 24, "",
       ReferencePoint(1)},
      {"91 A3 07 02 01 05 06 06 04 00", -1, "fac{Err,invId=5} ", 21},
  };
  // Each row runs a new Facility decoder over the contents, under the keyword "fac".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<ClsFacilityIE>(c.octets, "fac");
    // -1 comes from contents that end before the decode is done, and from error codes not found at
    // their reference point. Such rows still list what was read.
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(LineCount(run.listing), c.lines) << run.listing;
    // Most rows leave nothing. The reference-point-3 row leaves the operation octet 02, and the
    // interrogation row leaves the call details' contents for the component loop.
    EXPECT_EQ(run.rest, Octets(c.rest));
    EXPECT_TRUE(run.listing.ends_with(c.end)) << run.listing;
  }
}

// The object decoders are called here one step at a time, on a single ClsFacilityIE.
TEST_F(DecoderTest, CcbsObjectMembersOnTheirOwn) {
  ClsFacilityIE facility;
  std::string listing;
  std::string summary;
  // Reference point 3 is kept, whatever it is.
  auto octets = Octets("03 02");
  // Reference point 3 is stored in intObjectOperation and its octet taken, with no line. The
  // operation octet 02 is left for the next step.
  EXPECT_EQ(facility.DecodeObjectOperation(octets, listing, summary), 0);
  EXPECT_EQ(facility.intObjectOperation, 3);
  EXPECT_EQ(octets, Octets("02"));
  EXPECT_EQ(listing, "");
  // A prefix cut short.
  octets = Octets("06 04 00");
  // A cut-short identifier fails with -1 after four lines.
  EXPECT_EQ(facility.DecodeObject(octets, listing, summary), -1);
  EXPECT_EQ(LineCount(listing), 4);
  // Nothing is read after a result.
  listing.clear();
  octets = Octets("01 0B 05");
  // After a result's reference point and operation nothing more is read: "01 0B 05" leaves 05 and
  // lists only the reference point.
  EXPECT_EQ(facility.DecodeObjectReturnResult(octets, listing, summary), 0);
  EXPECT_EQ(listing, ReferencePoint(1));
  EXPECT_EQ(octets, Octets("05"));
  // With point 7 only the point's octet is taken and 05 stays; no summary is written. listing is
  // not cleared first, so it is not checked here.
  octets = Octets("07 05");
  EXPECT_EQ(facility.DecodeObjectReturnResult(octets, listing, summary), 0);
  EXPECT_EQ(octets, Octets("05"));
  EXPECT_EQ(summary, "");
}

// Every CCBS operation gets new decoder objects, kept in the calling
// thread's module state only.
TEST_F(DecoderTest, CcbsDecodersAreNewForEveryOperation) {
  // The module state is the calling thread's own.
  auto& state = orvin::State();
  // An invoke at point 1, operation 2, sets glob_objCCBS_PMP and leaves glob_objCCBS_T empty.
  RunElement<ClsFacilityIE>("91 A1 0E 02 01 05 06 06 04 00 82 67 01 02 80 01 05", "fac");
  const std::shared_ptr<clsCCBS_PMP> first = state.glob_objCCBS_PMP;
  ASSERT_TRUE(first);
  EXPECT_FALSE(state.glob_objCCBS_T);
  RunElement<ClsFacilityIE>("91 A1 0E 02 01 05 06 06 04 00 82 67 01 03 80 01 05", "fac");
  // A second point-1 invoke, operation 3, puts a new object in place of the first.
  EXPECT_NE(state.glob_objCCBS_PMP, first);
  // A point-2 invoke, operation 1, sets glob_objCCBS_T.
  RunElement<ClsFacilityIE>(
      "91 A1 1D 02 01 05 06 06 04 00 82 67 02 01 30 10 30 05 80 03 31 32 33 40 04 04 02 80 90 81 "
      "01 FF",
      "fac");
  EXPECT_TRUE(state.glob_objCCBS_T);
  // A frame does not drop them; another thread never sees them.
  Decode("08 01 05 62", "TE->NT", "L3");
  EXPECT_TRUE(state.glob_objCCBS_PMP);
  bool emptyThere = false;
  // A new thread's module state holds neither object.
  std::thread([&emptyThere] {
    emptyThere = !orvin::State().glob_objCCBS_PMP && !orvin::State().glob_objCCBS_T;
  }).join();
  EXPECT_TRUE(emptyThere);
}

// ---- argument decoders ------------------------------------------------------------

TEST_F(DecoderTest, CcbsArgumentDecoders) {
  // Member selects the clsCCBS_PMP decoder method that a row calls.
  enum Member {
    kCallLinkage,
    kReference,
    kRecallMode,
    kEraseReason,
    kCallDetails,
    kRequest,
    kDeactivate,
    kStopAlerting,
    kStatusRequest,
    kBFree,
    kRemoteUserFree,
    kErase,
    kInterrogate,
  };
  struct Case {
    Member member;
    std::string octets;
    std::int16_t result;
    const char* summary;
    // Rows with 0 are the ones with an embedded bearer capability, whose line count is left
    // unchecked.
    int lines;  // 0: not counted
    const char* rest = "";
    std::string end = "";  // the listing's end
  };
  // A SEQUENCE of five octets holding the unknown party number 123.
  const std::string addressOfB = "30 05 80 03 31 32 33";
  // Each part appends its summary token in order, so the composite arguments chain recall mode,
  // reference, the address of B and the embedded bearer capability. An enumerated value without a
  // row (recall mode 2, erase reason 4) fails with -1 after its head. The failed value's octet is
  // taken and what follows stays.
  const Case cases[] = {
      {kCallLinkage, "80 01 05", 0, "[CallLinkId=5]", 5, "",
       ContextHead(0x80, 1) + Whole(5, "CallLinkageID", "5")},
      // A value as long as its length, with its sign: 05 06 is 1286, C8 is
      // -56 (200 is 00 C8).
      {kCallLinkage, "80 02 05 06", 0, "[CallLinkId=1286]", 6, "",
       Whole(5, "CallLinkageID", "1286") + Line("06", "00000110", "(CallLinkageID)", "")},
      {kCallLinkage, "80 01 C8", 0, "[CallLinkId=-56]", 5, "", Whole(200, "CallLinkageID", "-56")},
      {kCallLinkage, "80 01", -1, "", 4},
      {kCallLinkage, "", -1, "", 0},
      {kReference, "02 01 0C", 0, "[ccbsRef=12]", 6, "", Whole(12, "CCBSReference", "12")},
      {kRecallMode, "0A 01 01", 0, "[recMode=specRecall] ", 6, "",
       Tag(0x0A, "ENUMERATED (RecallMode)") + Len(1) + Whole(1, "RecallMode", "specificRecall")},
      {kRecallMode, "0A 01 00", 0, "[recMode=globRecall] ", 6, "",
       Whole(0, "RecallMode", "globalRecall")},
      // Outside the table: -1 after the head, the octet taken.
      {kRecallMode, "0A 01 02 09", -1, "", 5, "09"},
      {kEraseReason, "0A 01 03", 0, "[eraseReason=3] ", 6, "",
       Whole(3, "EraseReason", "basic call failed")},
      {kEraseReason, "0A 01 04", -1, "", 5},
      // Call details: the head only.
      {kCallDetails, "30 05 30 03 02 01 01", 0, "", 5, "30 03 02 01 01",
       Tag(0x30, "SEQUENCE (CallDetails)") + Len(5)},
      {kRequest, "80 01 05", 0, "[CallLinkId=5]", 5},
      {kDeactivate, "02 01 03", 0, "[ccbsRef=3]", 6},
      {kStopAlerting, "30 03 02 01 03", 0, "[ccbsRef=3]", 11, "",
       Tag(0x30, "SEQUENCE") + Len(3) + Tag(0x02, "INTEGER (CCBSReference)") + Len(1) +
           Whole(3, "CCBSReference", "3")},
      {kStatusRequest, "30 0E 0A 01 00 02 01 03 " + std::string(kEmbeddedBc), 0,
       "[recMode=globRecall] [ccbsRef=3] bc[itc=0(speech),itr=10] ", 0},
      {kBFree, "30 15 0A 01 01 02 01 03 " + addressOfB + " " + kEmbeddedBc, 0,
       "[recMode=specRecall] [ccbsRef=3][adrOfB=123]  bc[itc=0(speech),itr=10] ", 0},
      // Its SEQUENCE under a label of its own.
      {kRemoteUserFree, "30 15 0A 01 01 02 01 03 " + addressOfB + " " + kEmbeddedBc, 0,
       "[recMode=specRecall] [ccbsRef=3][adrOfB=123]  bc[itc=0(speech),itr=10] ", 0},
      {kRemoteUserFree, "30 00", -1, "", 5, "",
       Tag(0x30, "SEQUENCE (CCBSRemoteUserFree)") + Len(0)},
      {kErase, "30 18 0A 01 00 02 01 07 " + addressOfB + " " + kEmbeddedBc + " 0A 01 03", 0,
       "[recMode=globRecall] [ccbsRef=7][adrOfB=123]  bc[itc=0(speech),itr=10] [eraseReason=3] ", 0,
       "", Whole(3, "EraseReason", "basic call failed")},
      // A failing part ends the argument; the rest stays.
      {kErase, "30 18 0A 01 05 02 01 07", -1, "", 10, "02 01 07"},
      // Interrogation: both parts, the party number only, and an empty
      // SEQUENCE at the end of the element.
      {kInterrogate, "30 08 02 01 07 80 03 31 32 33", 0, "[ccbsRef=7][partyNumOfA=123] ", 19, "",
       Whole(7, "CCBSReference", "7") + Tag(0x80, "PartyNumber (UnknownPartyNumber)") + Len(3) +
           Whole(0x31, "Number digit", "1") + Whole(0x32, "Number digit", "2") +
           Whole(0x33, "Number digit", "3")},
      {kInterrogate, "30 05 80 03 31 32 33", 0, "[partyNumOfA=123] ", 13, "",
       Tag(0x30, "SEQUENCE") + Len(5) + UnknownNumber("123")},
      {kInterrogate, "30 03 02 01 07", 0, "[ccbsRef=7]", 11},
      {kInterrogate, "30 00", -1, "", 5},
      // Neither part: the octet stays.
      {kInterrogate, "30 02 05 00", 0, "", 5, "05 00"},
      {kInterrogate, "30 03 02 01", -1, "", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    // A new decoder and a new buffer for each row, so no state carries from one row to the next.
    clsCCBS_PMP pmp;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    std::int16_t result = 0;
    // Each method takes octets from the front of the same buffer, appends lines to listing and
    // tokens to summary, and returns 0 or -1.
    switch (c.member) {
      case kCallLinkage:
        result = pmp.DecodeCallLinkageID(octets, listing, summary);
        break;
      case kReference:
        result = pmp.DecodeCCBSReference(octets, listing, summary);
        break;
      case kRecallMode:
        result = pmp.DecodeCCBSRecallMode(octets, listing, summary);
        break;
      case kEraseReason:
        result = pmp.DecodeEraseReason(octets, listing, summary);
        break;
      case kCallDetails:
        result = pmp.DecodeCallDetails(octets, listing, summary);
        break;
      case kRequest:
        result = pmp.DecodeCCBSRequest(octets, listing, summary);
        break;
      case kDeactivate:
        result = pmp.DecodeCCBSDeactivate(octets, listing, summary);
        break;
      case kStopAlerting:
        result = pmp.DecodeCCBSStopAlerting(octets, listing, summary);
        break;
      case kStatusRequest:
        result = pmp.DecodeCCBSStatusRequest(octets, listing, summary);
        break;
      case kBFree:
        result = pmp.DecodeCCBSBFree(octets, listing, summary);
        break;
      case kRemoteUserFree:
        result = pmp.DecodeCCBSRemoteUserFree(octets, listing, summary);
        break;
      case kErase:
        result = pmp.DecodeCCBSErase(octets, listing, summary);
        break;
      case kInterrogate:
        result = pmp.DecodeCCBSInterrogate(octets, listing, summary);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(summary, c.summary);
    if (c.lines > 0) {
      EXPECT_EQ(LineCount(listing), c.lines) << listing;
    }
    // The octets left must match the row's rest exactly.
    EXPECT_EQ(octets, Octets(c.rest));
    EXPECT_TRUE(listing.ends_with(c.end)) << listing;
  }
}

// The T request argument is a SEQUENCE of 0x10 octets. It holds the destination address 123 and
// the embedded bearer capability, then optional tagged parts.
TEST_F(DecoderTest, CcbsTRequestArgument) {
  // head ends with a blank so that further hex can be appended to it.
  const std::string head = "30 10 30 05 80 03 31 32 33 " + std::string(kEmbeddedBc) + " ";
  const std::string retention =
      Tag(0x81, "RetentionSupported") + Len(1) + Whole(0xFF, "RetentionSupported", "TRUE");
  const std::string originating =
      Tag(0x30, "SEQUENCE (OrginatingAddress)") + Len(5) + UnknownNumber("456");
  struct Case {
    std::string octets;
    std::int16_t result;
    const char* summary;
    std::string end;  // the listing's end
    const char* rest = "";
  };
  // The last two rows cut the argument. The head alone fails with -1 after the bearer capability.
  // A cut inside the destination address leaves the summary with the digit read so far,
  // "[destAdr=1", unclosed.
  const Case cases[] = {
      // Retention TRUE, then the element ends: -1, nothing taken back.
      {head + "81 01 FF", -1, "[destAdr=123]  bc[itc=0(speech),itr=10] [retentionSup=true] ",
       retention},
      {head + "81 01 FF 82 01 00 30 05 80 03 34 35 36", 0,
       "[destAdr=123]  bc[itc=0(speech),itr=10] [retentionSup=true] [origAdr=456] ",
       retention + Tag(0x82, "PresentAllowedInd") + Len(1) +
           Whole(0, "PresentAllowedInd", "FALSE") + originating},
      // Without the retention element, the presentation indicator is read
      // as it.
      {head + "82 01 FF 30 05 80 03 34 35 36", 0,
       "[destAdr=123]  bc[itc=0(speech),itr=10] [retentionSup=true] [origAdr=456] ",
       Tag(0x82, "RetentionSupported") + Len(1) + Whole(0xFF, "RetentionSupported", "TRUE") +
           originating},
      // A tag number 0 is not a flag: the originating address follows.
      {head + "A0 05 80 03 34 35 36", 0, "[destAdr=123]  bc[itc=0(speech),itr=10] [origAdr=456] ",
       Tag(0xA0) + Len(5) + UnknownNumber("456")},
      {head, -1, "[destAdr=123]  bc[itc=0(speech),itr=10] ", ""},
      {"30 10 30 05 80 03 31", -1, "[destAdr=1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    // A new clsCCBS_T for each row.
    clsCCBS_T t;
    auto octets = Octets(c.octets);
    std::string listing;
    std::string summary;
    EXPECT_EQ(t.DecodeCCBSTRequest(octets, listing, summary), c.result);
    EXPECT_EQ(summary, c.summary);
    EXPECT_EQ(octets, Octets(c.rest));
    EXPECT_TRUE(listing.ends_with(c.end)) << listing;
  }
}

// ---- whole frames ---------------------------------------------------------------------

TEST_F(DecoderTest, CcbsFramesEndToEnd) {
  struct Case {
    const char* frame;
    const char* direction;
    int length;  // the element's
    std::string listing;
    const char* summary;
    int objectOperation;  // the reference point an invoke keeps
  };
  // Only the invoke keeps its reference point. The result and error rows expect 0 even though both
  // read a reference point.
  const Case cases[] = {
      {kRequestInvokeFrame, "TE->NT", 0x11,
       ProfileAndComponent(0xA1, "InvokeComponent", 14) + InvokeId() +
           Identifier("OperationNumber") + ReferencePoint(1) +
           Whole(2, "ObjectIdentifier", "CCBSRequest") + ContextHead(0x80, 1) +
           Whole(5, "CallLinkageID", "5"),
       "pd:DSS1 cr:05 Facility fac{Inv,invId=05,ObjId=359.1.2(CCBSRequest)[CallLinkId=5]} ", 1},
      {kRequestResultFrame, "NT->TE", 0x18,
       ProfileAndComponent(0xA2, "ReturnResultComponent", 0x15) + InvokeId() +
           Tag(0x30, "SEQUENCE") + Len(0x10) + Identifier("OperationNumber") + ReferencePoint(1) +
           Whole(2, "ObjectIdentifier", "CCBSRequest") + Tag(0x30, "SEQUENCE") + Len(6) +
           Tag(0x0A, "ENUMERATED (RecallMode)") + Len(1) +
           Whole(1, "RecallMode", "specificRecall") + Tag(0x02, "INTEGER (CCBSReference)") +
           Len(1) + Whole(3, "CCBSReference", "3"),
       "pd:DSS1 cr:85 Facility fac{Res,invId=5,ObjId=359.1.2(CCBSRequest)[recMode=specRecall] "
       "[ccbsRef=3]} ",
       0},
      {kGlobalErrorFrame, "NT->TE", 0x0E,
       ProfileAndComponent(0xA3, "ReturnErrorComponent", 0x0B) + InvokeId() +
           Identifier("ErrorValue") + ReferencePoint(2) +
           Whole(0x14, "ErrorValue", "longTermDenial(H14,D20)"),
       "pd:DSS1 cr:85 Facility fac{Err,invId=5,ObjId=359.2.14} ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // "L3": these frames start directly with the layer-3 header.
    auto& entry = Decode(c.frame, c.direction, "L3");
    ASSERT_TRUE(entry.ColIe);
    // Each frame holds exactly one element, the Facility.
    ASSERT_EQ(entry.ColIe->Count(), 1u);
    const auto& ie = *entry.ColIe->Item(1);
    // The element header is built from the row's length, for example 0x11 for the request invoke.
    EXPECT_EQ(ie.m_strHeader, ElementHeader(c.length));
    EXPECT_EQ(ie.m_strBinOut, c.listing);
    // The frame summary is "pd:DSS1", the call reference and the message name, followed by the
    // element's tokens.
    EXPECT_EQ(Layer3Summary(entry), c.summary);
    auto facility = ie.ObjAs<ClsFacilityIE>();
    ASSERT_TRUE(facility);
    // ObjAs gives the element's decoder as a ClsFacilityIE; its intObjectOperation must match the
    // row.
    EXPECT_EQ(facility->intObjectOperation, c.objectOperation);
  }
}

// The arguments with embedded elements, whole frames: the bearer
// capability's own lines between the argument's.
TEST_F(DecoderTest, CcbsFramesWithEmbeddedElementsEndToEnd) {
  // The embedded bearer capability as the element decoder lists it in a
  // frame of its own.
  auto& setup = Decode("08 01 05 05 04 02 80 90", "TE->NT", "L3");
  ASSERT_TRUE(setup.ColIe);
  const std::string bc = setup.ColIe->Item(1)->m_strBinOut;
  // Tag 40 Q931InfElement with length 4, then the identifier 04 named BearerCapability with length
  // 2, then the bearer capability's own lines.
  const std::string embedded = Tag(0x40, "Q931InfElement") + Len(4) +
                               Whole(4, "Q931InfElement", "BearerCapability") + Len(2) + bc;

  // CCBSErase, at reference point 1 with operation 5. Its argument lists recall mode, reference,
  // B's address, the embedded element and the erase reason, in frame order.
  auto& erase = Decode(kEraseFrame, "TE->NT", "L3");
  ASSERT_TRUE(erase.ColIe);
  EXPECT_EQ(erase.ColIe->Item(1)->m_strBinOut,
            ProfileAndComponent(0xA1, "InvokeComponent", 0x23) + InvokeId() +
                Identifier("OperationNumber") + ReferencePoint(1) +
                Whole(5, "ObjectIdentifier", "CCBSErase") + Tag(0x30, "SEQUENCE") + Len(0x16) +
                Tag(0x0A, "ENUMERATED (RecallMode)") + Len(1) +
                Whole(0, "RecallMode", "globalRecall") + Tag(0x02, "INTEGER (CCBSReference)") +
                Len(1) + Whole(7, "CCBSReference", "7") + Tag(0x30, "SEQUENCE") + Len(5) +
                UnknownNumber("123") + embedded + Tag(0x0A, "ENUMERATED (EraseReason)") + Len(1) +
                Whole(3, "EraseReason", "basic call failed"));
  // The embedded element's summary sits between the address and the erase reason, with the blanks
  // each token brings.
  EXPECT_EQ(Layer3Summary(erase),
            "pd:DSS1 cr:05 Facility fac{Inv,invId=05,ObjId=359.1.5(CCBSErase)[recMode=globRecall] "
            "[ccbsRef=7][adrOfB=123]  bc[itc=0(speech),itr=10] [eraseReason=3]} ");

  // The T request at point 2, operation 1: its argument ends with retention TRUE after the
  // embedded element, and so does the expected listing.
  auto& request = Decode(kTRequestFrame, "TE->NT", "L3");
  ASSERT_TRUE(request.ColIe);
  EXPECT_EQ(request.ColIe->Item(1)->m_strBinOut,
            ProfileAndComponent(0xA1, "InvokeComponent", 0x1D) + InvokeId() +
                Identifier("OperationNumber") + ReferencePoint(2) +
                Whole(1, "Object Identifier", "CCBS-T-Request") + Tag(0x30, "SEQUENCE") +
                Len(0x10) + Tag(0x30, "SEQUENCE") + Len(5) + UnknownNumber("123") + embedded +
                Tag(0x81, "RetentionSupported") + Len(1) +
                Whole(0xFF, "RetentionSupported", "TRUE"));
  EXPECT_EQ(Layer3Summary(request),
            "pd:DSS1 cr:05 Facility fac{Inv,invId=05,ObjId=359.2.1(CCBS-T-Request)[destAdr=123]  "
            "bc[itc=0(speech),itr=10] [retentionSup=true]} ");
}

// Every leading part of each frame's element contents is run as a Facility element, and only 0 or
// -1 may come back.
TEST_F(DecoderTest, EveryPrefixOfTheCcbsTestContentsDecodes) {
  for (const char* frame :
       {kRequestInvokeFrame, kRequestResultFrame, kEraseFrame, kTRequestFrame, kGlobalErrorFrame}) {
    // The element's contents: after the header and the element's identifier
    // and length.
    const std::string hex = std::string(frame).substr(18);
    // Every part is run with identifier 0x1C; the part's size is not used by these checks.
    ForEveryPrefix(hex, {0x1C}, [](const ElementRun& run, std::size_t, int) {
      EXPECT_TRUE(run.result == 0 || run.result == -1) << run.result;
      EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
      EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
    });
  }
}
