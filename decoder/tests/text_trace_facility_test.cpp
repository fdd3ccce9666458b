// The Facility element of layer-3 text lines: the tester's notation of a
// ROSE component expanded by ClsDSS1L3Ie.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

// Prefixes text with the given number of blanks, the depth the decoder indents each level to.
std::string Indented(std::size_t indent, const std::string& text) {
  return std::string(indent, ' ') + text;
}
// Lines at the four depths: component, parameter, list item, item value.
std::string C(const std::string& text) {
  return Indented(21, text);
}
std::string P(const std::string& text) {
  return Indented(23, text);
}
std::string I(const std::string& text) {
  return Indented(25, text);
}
std::string V(const std::string& text) {
  return Indented(27, text);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  // Lines are separated by CRLF with none after the last, the way m_strCont ends. An empty vector
  // gives the empty string that a refused element leaves.
  for (const auto& line : lines) out += (out.empty() ? "" : "\r\n") + line;
  return out;
}

// Component, identifier and operation lines of an invoke and a result.
std::vector<std::string> Invoke(int id, const std::string& operation, int value,
                                std::vector<std::string> rest = {}) {
  // The identifier goes through HexDecTextLong and the operation value through HexDecText after
  // narrowing to 16 bits. This gives texts such as "(H5,D5)" after the labels, as in the literal
  // listings.
  std::vector<std::string> lines = {C("InvokeComponent: (H1,D1)"),
                                    C("InvokeIdentifier: " + orvin::Binary::HexDecTextLong(id)),
                                    C("OperationNumber: " + operation + " " +
                                      orvin::Binary::HexDecText(static_cast<std::int16_t>(value)))};
  // Parameter lines follow the three component lines in the order given.
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}
std::vector<std::string> Result(int id, const std::string& operation, int value,
                                std::vector<std::string> rest = {}) {
  auto lines = Invoke(id, operation, value, std::move(rest));
  // A return result differs from an invoke only in its first line; the identifier and operation
  // lines are built the same way.
  lines[0] = C("ReturnResultComponent: (H2,D2)");
  return lines;
}
// Component and identifier lines of a CCBS operation, then its own line.
std::vector<std::string> CCBS(int kind, const std::string& operation,
                              std::vector<std::string> rest = {}) {
  // The identifier line is fixed to (H5,D5), so these lines fit only items written with invId=5 or
  // invId=05.
  std::vector<std::string> lines = {
      C(kind == 1 ? "InvokeComponent: (H1,D1)" : "ReturnResultComponent: (H2,D2)"),
      C("InvokeIdentifier: (H5,D5)")};
  // An empty name leaves out the ObjectIdentifier line, for identifiers that expand without one;
  // the name is followed by a blank.
  if (!operation.empty()) lines.push_back(C("ObjectIdentifier: " + operation + " "));
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// Copies of the decoder's fields after one Dekode, so a case can compare them once the decoder is
// gone.
struct Expanded {
  bool ok;
  std::string header;
  std::string cont;
  int val1;
  std::string strVal1;
};

Expanded Dekode(const std::string& item, int val1 = 0) {
  orvin::ClsDSS1L3Ie ie;
  // Element number 28, shown in the header as (H1C,D28).
  ie.m_intNr = 28;
  // Seeds m_intVal1 so a test can tell whether Dekode stored a number before it finished or
  // failed.
  ie.m_intVal1 = static_cast<std::int16_t>(val1);
  ie.m_strItem = item;
  // The return says whether the element expanded; header and content stay empty when it did not.
  const bool ok = ie.Dekode(0);
  return {ok, ie.m_strHeader, ie.m_strCont, ie.m_intVal1, ie.m_strVal1};
}

class TextFacilityTest : public DecoderTest {};

TEST_F(TextFacilityTest, ActivationDiversionExample) {
  // OpNr is hexadecimal, and its value ends up in m_intVal1, so 7 gives 7.
  const Expanded e = Dekode(
      "fac{Inv,invId=05,OpNr=7(ActivationDiversion)[proc=cfu][basicSer=speech]"
      "[forwToAdr=1234][serUsrNr=5678]}");
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.val1, 7);
  EXPECT_EQ(e.header, "InfoElement    : -Facility (H1C,D28)");
  EXPECT_EQ(e.cont,
            "                     InvokeComponent: (H1,D1)\r\n"
            "                     InvokeIdentifier: (H5,D5)\r\n"
            "                     OperationNumber: ActivationDiversion (H7,D7)\r\n"
            "                       Procedure: call forwarding unconditional (cfu)\r\n"
            "                       BasicService: speech (speech)\r\n"
            "                       ForwardedToAddress: 1234\r\n"
            "                       ServedUserNr: 5678");
}

struct Case {
  std::string item;
  // One table row: the item text, the expected content lines, and the m_intVal1 and m_strVal1
  // expected afterwards. val1 defaults to 0, the seed Dekode is given, so 0 means no number was
  // stored.
  std::vector<std::string> lines;  // empty: not expanded
  int val1 = 0;
  std::string strVal1 = {};
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const Expanded e = Dekode(c.item);
    // An item expands exactly when lines are expected, and its header is filled exactly then too.
    EXPECT_EQ(e.ok, !c.lines.empty());
    EXPECT_EQ(e.cont, Join(c.lines));
    EXPECT_EQ(e.header.empty(), c.lines.empty());
    EXPECT_EQ(e.val1, c.val1);
    // m_strVal1 is expected empty except for errors given by object identifier.
    EXPECT_EQ(e.strVal1, c.strVal1);
  }
}

TEST_F(TextFacilityTest, InvokeOperations) {
  // The diversion items share this procedure and basic-service pair; each is listed by long name
  // with the mnemonic in parentheses.
  const std::string diversion = "[proc=cfb][basicSer=allServ]";
  const std::vector<std::string> procService = {P("Procedure: call forwarding on Busy (cfb)"),
                                                P("BasicService: allServices (allServ)")};
  // Appends b to a copy of a, keeping the order of lines.
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The text in parentheses does not pick the operation: 9(x) is still
  // ActivationStatusNotificationDiv. Values are hexadecimal, so CGUIndex=8005 shows D32773 and
  // confSize=C shows 12. After freeOfCharge, a later Units is not listed. Number 1 is stored
  // before a missing ")" refuses the item. 0 and 81 leave the seed, while FFFF is stored as -1.
  // 10, 17, 31 and 42 are stored but not expanded as invokes. A missing closing brace still
  // expands.
  Check({
      {"fac{Inv,invId=07,OpNr=2(cugCall)[OAReq=requested][CGUIndex=8005]}",
       Invoke(7, "CUGCall", 2, {P("OARequested: requested"), P("CGUIndex: (H8005,D32773)")}), 2},
      {"fac{Inv,invId=1,OpNr=9(x)" + diversion + "[forwToAdr=12][serUsrNr=34]}",
       Invoke(1, "ActivationStatusNotificationDiv", 9,
              with(procService, {P("ForwardedToAddress: 12"), P("ServedUserNr: 34")})),
       9},
      {"fac{Inv,invId=1,OpNr=A(x)" + diversion + "[serUsrNr=34]}",
       Invoke(1, "DeactivationStatusNotificationDiv", 10,
              with(procService, {P("ServedUserNr: 34")})),
       10},
      {"fac{Inv,invId=1,OpNr=D(x)[deflectionAdr=0301]}",
       Invoke(1, "CallDeflection", 13, {P("DeflectionAddress: 0301")}), 13},
      {"fac{Inv,invId=1,OpNr=F(x)[divCnt=2][divReason=1]}",
       Invoke(1, "divertingLegInformation2", 15,
              {P("DiversionCounter: (H2,D2)"),
               P("DiversionReason: call forwarding unconditional (H1,D1)")}),
       15},
      {"fac{Inv,invId=1,OpNr=1E(x)[charCase=chargingDuringACall]}",
       Invoke(1, "ChargingRequest", 30, {P("ChargingCase: chargingDuringACall")}), 30},
      {"fac{Inv,invId=1,OpNr=1F(x)[freeOfCharge]}",
       Invoke(1, "AOCSCurrency", 31, {P("Charging information: freeOfCharge")}), 31},
      {"fac{Inv,invId=1,OpNr=1F(x)}", Invoke(1, "AOCSCurrency", 31), 31},
      // Amount and units are unsigned: 8000 is 32768.
      {"fac{Inv,invId=1,OpNr=21(x)[cur=EUR,amount=8000,mul=1/100,units=A][toci=total]}",
       Invoke(1, "AOCDCurrency", 33,
              {P("Currency: EUR"), P("Amount: (H8000,D32768)"), P("Multiplier: 1/100"),
               P("Units: (HA,D10)"), P("TypeOfChargingInfo: total")}),
       33},
      // Without "units" (exactly so) the multiplier runs to "]"; the units
      // are optional.
      {"fac{Inv,invId=1,OpNr=21(x)[cur=EUR,amount=64,mul=1][toci=subTotal]}",
       Invoke(1, "AOCDCurrency", 33,
              {P("Currency: EUR"), P("Amount: (H64,D100)"), P("Multiplier: 1"),
               P("TypeOfChargingInfo: subTotal")}),
       33},
      {"fac{Inv,invId=1,OpNr=21(x)[cur=EUR,amount=64,mul=1,Units=2][toci=subTotal]}",
       Invoke(1, "AOCDCurrency", 33,
              {P("Currency: EUR"), P("Amount: (H64,D100)"), P("Multiplier: 1,Units=2"),
               P("TypeOfChargingInfo: subTotal")}),
       33},
      {"fac{Inv,invId=1,OpNr=22(x)[Units=5][toci=total]}",
       Invoke(1, "AOCDChargingUnit", 34, {P("Units: 5"), P("TypeOfChargingInfo: total")}), 34},
      {"fac{Inv,invId=1,OpNr=23(x)[cur=DM,amount=1,mul=10]}",
       Invoke(1, "AOCECurrency", 35,
              {P("Currency: DM"), P("Amount: (H1,D1)"), P("Multiplier: 10")}),
       35},
      {"fac{Inv,invId=1,OpNr=24(x)[freeOfCharge][Units=3]}",
       Invoke(1, "AOCEChargingUnit", 36, {P("Charging information: freeOfCharge")}), 36},
      {"fac{Inv,invId=1,OpNr=24(x)[Units=3]}", Invoke(1, "AOCEChargingUnit", 36, {P("Units: 3")}),
       36},
      {"fac{Inv,invId=1,OpNr=28(x)[confSize=C]}", Invoke(1, "BeginCONF", 40, {P("ConfSize: 12")}),
       40},
      {"fac{Inv,invId=1,OpNr=28(x)}", Invoke(1, "BeginCONF", 40), 40},
      {"fac{Inv,invId=1,OpNr=29(x)[confId=C]}", Invoke(1, "AddCONF", 41, {P("ConferenceId: 12")}),
       41},
      {"fac{Inv,invId=1,OpNr=2A(x)[confId=C][partyId=3]}",
       Invoke(1, "SplitCONF", 42, {P("ConferenceId: 12"), P("PartyId: 3")}), 42},
      {"fac{Inv,invId=1,OpNr=2E(x)[partyId=3]}", Invoke(1, "PartyDISC", 46, {P("PartyId: 3")}), 46},
      {"fac{Inv,invId=1,OpNr=C(DivInfo)}", Invoke(1, "DiversionInformation", 12), 12},
      {"fac{Inv,invId=1,OpNr=25(x)}", Invoke(1, "IdentificationOfCharge", 37), 37},
      // Not expanded: a missing mandatory parameter, an unknown mnemonic, a
      // bad diversion reason, a missing ")" or operation, values out of range.
      {"fac{Inv,invId=07,OpNr=2(cugCall)[OAReq=requested]}", {}, 2},
      {"fac{Inv,invId=1,OpNr=8(x)[proc=cfx][basicSer=speech][serUsrNr=1]}", {}, 8},
      {"fac{Inv,invId=1,OpNr=8(x)[proc=cfu][basicSer=Speech][serUsrNr=1]}", {}, 8},
      {"fac{Inv,invId=1,OpNr=F(x)[divCnt=2][divReason=7]}", {}, 15},
      {"fac{Inv,invId=1,OpNr=21(x)[cur=EUR,amount=1][toci=total]}", {}, 33},
      {"fac{Inv,invId=1,OpNr=2A(x)[confId=C]}", {}, 42},
      {"fac{Inv,invId=1,OpNr=1(x}", {}, 1},
      {"fac{Inv,invId=1,OpNr=0(x)}", {}},
      {"fac{Inv,invId=1,OpNr=81(x)}", {}},
      {"fac{Inv,invId=1,OpNr=FFFF(x)}", {}, -1},
      {"fac{Inv,invId=1,OpNr=10(x)}", {}, 16},
      {"fac{Inv,invId=1,OpNr=17(x)}", {}, 23},
      {"fac{Inv,invId=1,OpNr=31(x)}", {}, 49},
      {"fac{Inv,invId=1,OpNr=42(x)}", {}, 66},
      {"fac{Inv,invId=1}", {}},
      {"fac{Inv,OpNr=1(x)}", {}},
      {"fac{Inv,invId=123456789,OpNr=1(x)}", {}},
      {"fac{Inv,invId=1,OpNr=1(x)", Invoke(1, "UserUserServices", 1), 1},
  });
}

// A charging request may carry a second invoke in the same element.
TEST_F(TextFacilityTest, ChargingRequestWithASecondInvoke) {
  // The second invoke is written with lowercase opNr. m_intVal1 ends with its number, 33; when the
  // second number, 81, is refused, the first, 30, remains.
  Check({
      {"fac{Inv,invId=05,OpNr=1E(ChargingRequest)[charCase=chargingAtTheEndOfACall],"
       "invId=06,opNr=21(AOCDCurrency)[charCase=chargingDuringACall]}",
       {C("InvokeComponent: (H1,D1)"), C("InvokeIdentifier: (H5,D5)"),
        C("OperationNumber: ChargingRequest (H1E,D30)"), P("ChargingCase: chargingAtTheEndOfACall"),
        C("InvokeComponent: (H1,D1)"), C("InvokeIdentifier: (H6,D6)"),
        C("OperationNumber: AOCDCurrency (H21,D33)"), P("ChargingCase: chargingDuringACall")},
       33},
      // The second invoke needs its operation, ")" and its charging case.
      {"fac{Inv,invId=05,OpNr=1E(x)[charCase=a],invId=06,opNr=21(x)}", {}, 33},
      {"fac{Inv,invId=05,OpNr=1E(x)[charCase=a],invId=06,opNr=81(x)[charCase=b]}", {}, 30},
  });
}

TEST_F(TextFacilityTest, ReturnResults) {
  // One diversion instance at item depth; writing the bracketed text twice after B gives two
  // numbered instances.
  const std::vector<std::string> instance = {
      I("ServedUserNr: 0301"), I("BasicService: speech (speech)"),
      I("Procedure: call forwarding unconditional (cfu)"), I("ForwardedToAddress: 0302")};
  std::vector<std::string> two = {P("Instance: 1")};
  two.insert(two.end(), instance.begin(), instance.end());
  two.push_back(P("Instance: 2"));
  two.insert(two.end(), instance.begin(), instance.end());
  const std::string one = "[serUsrNr=0301][basicSer=speech][proc=cfu][forwToAdr=0302]";
  // IntResList loses its inner blank, so "3 entries" becomes "3entries". An instance without
  // forwToAdr, an InterrogateServedUserNumbers result with no parameter and a BeginConf result
  // without confId are refused. ChargingRequest, DropCONF, IdentifyConferee and UUSRequest results
  // expand with no parameters. A result for operation 7 is refused, though 7 expands as an invoke.
  // A result with only its identifier gives two lines and keeps m_intVal1 at 0; anything else
  // after the identifier refuses it.
  Check({
      {"fac{Res,invId=5,OpNr=B(x)" + one + one + "}", Result(5, "InterrogationDiversion", 11, two),
       11},
      {"fac{Res,invId=5,OpNr=B(x)[IntResList=3 entries]}",
       Result(5, "InterrogationDiversion", 11, {P("IntResultList: 3entries")}), 11},
      {"fac{Res,invId=5,OpNr=B(x)[serUsrNr=1][basicSer=speech][proc=cfu]}", {}, 11},
      {"fac{Res,invId=5,OpNr=11(x)[serUsrNr=0301][serUsrNr=0302]}",
       Result(5, "InterrogateServedUserNumbers", 17,
              {P("ServedUserNr: 0301"), P("ServedUserNr: 0302")}),
       17},
      {"fac{Res,invId=5,OpNr=11(x)[SerUsrNrList=none]}",
       Result(5, "InterrogateServedUserNumbers", 17, {P("ServedUserNumberList: none")}), 17},
      // Without "]" a consuming read cuts nothing: the line is written once.
      {"fac{Res,invId=5,OpNr=11(x)serUsrNr=12}",
       Result(5, "InterrogateServedUserNumbers", 17, {P("ServedUserNr: 12}")}), 17},
      {"fac{Res,invId=5,OpNr=11(x)}", {}, 17},
      {"fac{Res,invId=5,opNr=28(BeginConf)[confId=C][partyId=3]}",
       Result(5, "BeginCONF", 40, {P("ConferenceId: 12"), P("PartyId: 3")}), 40},
      {"fac{Res,invId=5,opNr=28(BeginConf)[confId=C]}",
       Result(5, "BeginCONF", 40, {P("ConferenceId: 12")}), 40},
      {"fac{Res,invId=5,opNr=28(BeginConf)}", {}, 40},
      {"fac{Res,invId=5,opNr=29(AddConf)[partyId=2]}", Result(5, "AddCONF", 41, {P("PartyId: 2")}),
       41},
      {"fac{Res,invId=5,opNr=1E(x)}", Result(5, "ChargingRequest", 30), 30},
      {"fac{Res,invId=5,opNr=2B(x)}", Result(5, "DropCONF", 43), 43},
      {"fac{Res,invId=5,opNr=31(x)}", Result(5, "IdentifyConferee", 49), 49},
      {"fac{Res,invId=5,opNr=42(x)}", Result(5, "UUSRequest", 66), 66},
      {"fac{Res,invId=5,opNr=7(ActivationDiversion)}", {}, 7},
      {"fac{Res,invId=5,opNr=81(x)}", {}},
      // Only the invoke identifier.
      {"fac{Res,invId=5}", {C("ReturnResultComponent: (H2,D2)"), C("InvokeIdentifier: (H5,D5)")}},
      {"fac{Res,invId=5,x}", {}},
  });
}

TEST_F(TextFacilityTest, ReturnErrorsAndRejects) {
  // Every error item here uses invId=2C, hexadecimal for 44.
  const std::vector<std::string> error = {C("ReturnErrorComponent: (H3,D3)"),
                                          C("InvokeIdentifier: (H2C,D44)")};
  // The common error lines plus one line naming the error.
  const auto with = [&](const std::string& line) {
    auto lines = error;
    lines.push_back(C(line));
    return lines;
  };
  const auto reject = [](const std::string& kind, const std::string& problem) {
    // Reject lines: the identifier fixed to (H5,D5), the problem kind, then the number line under
    // the label exactly as the decoder writes it.
    return std::vector<std::string>{C("RejectComponent: (H4,D4)"), C("InvokeIdentifier: (H5,D5)"),
                                    C("Problem: " + kind), C("PoblemNr: " + problem)};
  };
  // errNr=FFFF expands without an error-number line and leaves m_intVal1 at 0, while errNr=81 is
  // refused after storing 129. 359.1.1a, in either letter case, is error 56 and is kept in
  // m_strVal1. 359.1.5 and a bare 14 expand with no error line. Problem numbers are checked per
  // kind: invoke accepts 8 but not 9, and retError accepts 4 but not 6. The kind mnemonic is
  // case-sensitive, and an empty identifier refuses the item.
  Check({
      {"fac{Err,invId=2C,errNr=A}",
       with("Error number: supplementaryServiceInteractionNotAllowed (HA,D10)"), 10},
      {"fac{Err,invId=2C,errNr=FFFF}", error},
      {"fac{Err,invId=2C,errNr=81}", {}, 129},
      {"fac{Err,invId=2C,ObjId=359.1.1a}", with("Error number: outgoingCCBSQueueFull (H38,D56)"),
       56, "359.1.1a"},
      // Letter case is ignored in the lookup; the identifier stays as written.
      {"fac{Err,invId=2C,ObjId=359.1.1A}", with("Error number: outgoingCCBSQueueFull (H38,D56)"),
       56, "359.1.1A"},
      {"fac{Err,invId=2C,ObjId=359.1.5}", error},
      // Without its reference point an identifier is not a global error.
      {"fac{Err,invId=2C,ObjId=14}", error},
      {"fac{Err,invId=2C}", {}},
      {"fac{Rej,invId=05,problem=invoke,Nr=8}",
       reject("InvokeProblem", "Unknown invoke problem (H8,D8)")},
      {"fac{Rej,invId=05,problem=invoke,Nr=9}", {}},
      {"fac{Rej,invId=05,problem=general,Nr=2}",
       reject("GeneralProblem", "badlyStructuredComponent (H2,D2)")},
      // Kinds whose mnemonics hold "Res" and "Err".
      {"fac{Rej,invId=05,problem=retResult,Nr=2}",
       reject("ReturnResultProblem", "mistypedResult (H2,D2)")},
      {"fac{Rej,invId=05,problem=retError,Nr=4}",
       reject("ReturnErrorProblem", "mistypedParameter (H4,D4)")},
      {"fac{Rej,invId=05,problem=retError,Nr=6}", {}},
      {"fac{Rej,invId=05,problem=RetError,Nr=1}", {}},
      {"fac{Rej,invId=05,problem=general,Nr=FFFF}", {}},
      {"fac{Rej,invId=,problem=general,Nr=0}", {}},
      {"fac{x}", {}},
  });
}

TEST_F(TextFacilityTest, CCBSOperations) {
  // Lines for the ui text below: an empty Q931InfElement line, then the bearer capability and its
  // two values one level deeper.
  const std::vector<std::string> userInfo = {
      P("Q931InfElement: "), I("BearerCapability: "),
      V("InfoTransferCapability: unrestricted digital information (H8,D8)"),
      V("InfoTransferRate: 64 kbit/s (H10,D16)")};
  // Inside q931IE the bearer capability is written bc[...] with hexadecimal values, so itr=10 is
  // listed as D16.
  const std::string ui = "[q931IE=bc[itc=8(unresDg),itr=10]]";
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string link = "[callLinkId=7]";
  const std::string ref = "[ccbsRef=3]";
  // Recall mode, CCBS reference and address of B, which CCBSErase, CCBSRemoteUserFree and
  // CCBSBFree carry together.
  const std::string modeRefB = "[recMode=globRecall][ccbsRef=3][adrOfB=0301]";
  const std::vector<std::string> modeRefBLines = {P("RecallMode: globRecall"),
                                                  P("CCBSReference: 3"), P("AddressOfB: 0301")};
  const auto inv = [](const std::string& id, const std::string& rest) {
    // An invoke whose operation is an object identifier; invId=05 matches the fixed (H5,D5) line
    // built by CCBS().
    return "fac{Inv,invId=05,ObjId=" + id + "(x)" + rest + "}";
  };
  const auto res = [](const std::string& id, const std::string& rest) {
    // A return result with the same layout, written with invId=5.
    return "fac{Res,invId=5,ObjId=" + id + "(x)" + rest + "}";
  };
  // m_intVal1 comes from the identifier: 359.1.n gives 69 plus the hexadecimal n, so 359.1.a is
  // 79; 359.2.n gives 82 plus n, so 359.2.6 is 88. The nameless 359.1.c, 359.2.7 and the results
  // 359.1.b and 359.2.2 expand without an ObjectIdentifier line and keep 0. Erase reason 5,
  // CCBSBFree without adrOfB, CCBSStopAlerting without ccbsRef and a CCBSRequest result without
  // ccbsRef are refused. Without user information, a bare Q931InfElement line is still written.
  Check({
      {inv("359.1.1", link), CCBS(1, "CallInfoRetain", {P("CallLinkageID: 7")}), 70},
      {inv("359.1.2", link), CCBS(1, "CCBSRequest", {P("CallLinkageID: 7")}), 71},
      {inv("359.1.3", ref), CCBS(1, "CCBSDeactivate", {P("CCBSReference: 3")}), 72},
      {inv("359.1.4", ref + "[partyNumOfA=0301]"),
       CCBS(1, "CCBSInterrogate", {P("CCBSReference: 3"), P("PartyNumberOfA: 0301")}), 73},
      {inv("359.1.4", ""), CCBS(1, "CCBSInterrogate"), 73},
      {inv("359.1.5", modeRefB + ui + "[eraseReason=1]"),
       CCBS(1, "CCBSErase",
            with(with(modeRefBLines, userInfo), {P("EraseReason: T CCBS2 timeout (H1,D1)")})),
       74},
      {inv("359.1.5", modeRefB + ui + "[eraseReason=5]"), {}, 74},
      {inv("359.1.6", modeRefB + ui), CCBS(1, "CCBSRemoteUserFree", with(modeRefBLines, userInfo)),
       75},
      {inv("359.1.7", ref), CCBS(1, "CCBSCall", {P("CCBSReference: 3")}), 76},
      {inv("359.1.8", "[recMode=specRecall][ccbsRef=3]" + ui),
       CCBS(1, "CCBSStatusRequest",
            with({P("RecallMode: specRecall"), P("CCBSReference: 3")}, userInfo)),
       77},
      {inv("359.1.9", modeRefB + ui), CCBS(1, "CCBSBFree", with(modeRefBLines, userInfo)), 78},
      {inv("359.1.9", modeRefB), CCBS(1, "CCBSBFree", with(modeRefBLines, {P("Q931InfElement: ")})),
       78},
      {inv("359.1.9", "[recMode=globRecall][ccbsRef=3]" + ui), {}, 78},
      {inv("359.1.a", link), CCBS(1, "EraseCallLinkageID", {P("CallLinkageID: 7")}), 79},
      {inv("359.1.b", ref), CCBS(1, "CCBSStopAlerting", {P("CCBSReference: 3")}), 80},
      {inv("359.1.b", ""), {}, 80},
      {inv("359.1.c", ""), CCBS(1, "")},
      {inv("359.2.1", "[destAdr=0302]" + ui + "[retentionSup=true]"),
       CCBS(1, "CCBSTRequest",
            with(with({P("DestinationAddress: 0302")}, userInfo), {P("RetentionSupported: true")})),
       83},
      {inv("359.2.2", ""), CCBS(1, "CCBSTCall"), 84},
      {inv("359.2.6", ""), CCBS(1, "CCBSTAvailable"), 88},
      {inv("359.2.7", ""), CCBS(1, "")},
      {inv("359.3.1", ""), {}},
      {inv("359.1.100", ""), {}},  // nine characters
      {inv("359.x.2", ""), {}},    // no digit fifth
      {inv("359.1.g", ""), {}},    // not hexadecimal from the seventh
      {res("359.1.2", "[recMode=globRecall][ccbsRef=3]"),
       CCBS(2, "CCBSRequest", {P("RecallMode: globRecall"), P("CCBSReference: 3")}), 71},
      {res("359.1.2", "[recMode=globRecall]"), {}, 71},
      {res("359.1.3", ""), CCBS(2, "CCBSDeactivate"), 72},
      {res("359.1.4", "[recMode=specRecall]"),
       CCBS(2, "CCBSInterrogate", {P("RecallMode: specRecall")}), 73},
      {res("359.1.8", "[status=free]"), CCBS(2, "CCBSStatusRequest", {P("Status: free")}), 77},
      {res("359.1.b", ""), CCBS(2, "")},
      {res("359.2.1", "[retentionSup=false]"),
       CCBS(2, "CCBSTRequest", {P("RetentionSupported: false")}), 83},
      {res("359.2.2", ""), CCBS(2, "")},
      {res("359.4.2", ""), {}},
  });
}

// The bearer, high-layer and low-layer items, each read behind its own
// opening; the low-layer item leaves an empty line.
TEST_F(TextFacilityTest, UserInformation) {
  // UserInformation appends to out and returns whether every item was read.
  orvin::ClsDSS1L3Ie ie;
  std::string out;
  // The items are given as llc, bc, hlc but listed as bearer, high-layer and low-layer capability.
  // out starts with a CRLF and, after the low-layer item, ends with one.
  EXPECT_TRUE(ie.UserInformation("llc[itc=0(speech)] bc[itc=8(x),itr=10] hlc[hlci=1]", out));
  EXPECT_EQ(out,
            "\r\n" +
                Join({P("Q931InfElement: "), I("BearerCapability: "),
                      V("InfoTransferCapability: unrestricted digital information (H8,D8)"),
                      V("InfoTransferRate: 64 kbit/s (H10,D16)"), I("HighLayerCompatibility: "),
                      V("High layer characteristics identification: Telephony (H1,D1)"),
                      I("LowLayerCompatibility: "), V("InfoTransferCapability: speech (H0,D0)")}) +
                "\r\n");
  struct Bad {
    const char* text;
  };
  // Four malformed items, each refused on its own; out is cleared before each.
  for (const char* text : {"bc[itc=21(x),itr=10]", "bc[itc=8(x)]", "hlc[hlci=101]", "llc[itc=8]"}) {
    SCOPED_TRACE(text);
    out.clear();
    EXPECT_FALSE(ie.UserInformation(text, out));
  }
  out.clear();
  // Empty text is accepted and yields only the Q931InfElement line, with no CRLF after it.
  EXPECT_TRUE(ie.UserInformation("", out));
  EXPECT_EQ(out, "\r\n" + P("Q931InfElement: "));
}

// The mnemonic that comes first decides the component.
TEST_F(TextFacilityTest, ComponentDetection) {
  orvin::ClsDSS1L3Ie ie;
  std::int16_t kind = -1;
  // Rej comes first, so kind is 4 although "Res" appears later inside "retResult"; the return is
  // non-zero when a mnemonic is found.
  EXPECT_EQ(ie.ResearchIfComponentExitsInFrame("fac{Rej,invId=05,problem=retResult,Nr=2}", kind),
            5);
  EXPECT_EQ(kind, 4);
  // Inv comes before the "(Res)" written as the operation name, so kind is 1.
  EXPECT_EQ(ie.ResearchIfComponentExitsInFrame("fac{Inv,invId=1,OpNr=1(Res)}", kind), 5);
  EXPECT_EQ(kind, 1);
  // Lowercase "inv" is no mnemonic: the return is 0 and kind is reset to 0.
  EXPECT_EQ(ie.ResearchIfComponentExitsInFrame("fac{inv}", kind), 0);
  EXPECT_EQ(kind, 0);
  // The component table is loaded for each element and dropped after.
  EXPECT_TRUE(Dekode("fac{Res,invId=5}").ok);
  // After Dekode the component table in State() is released again.
  EXPECT_FALSE(orvin::State().glob_colComponent);
  // Lookups by mnemonic: retError is problem kind 3, cfnr is procedure 2, phon7k is basic service
  // 38, and unknown text gives -1.
  EXPECT_EQ(ie.GetProblemByAbb("retError"), 3);
  EXPECT_EQ(ie.GetProcedureByAbb("cfnr"), 2);
  EXPECT_EQ(ie.GetBasisServiceByAbb("phon7k"), 38);
  EXPECT_EQ(ie.GetBasisServiceByAbb("ERROR"), -1);
  // Unlike the component table, these three tables stay loaded in State() after the lookups.
  EXPECT_TRUE(orvin::State().glob_colProblem && orvin::State().glob_colProcedure &&
              orvin::State().glob_colBS);
}

// A failed element drops its lines and keeps the value set before it failed.
TEST_F(TextFacilityTest, FailureKeepsEarlierValues) {
  // OpNr=10 stores 16 over the seed 99 before the invoke is refused, and the lines are dropped.
  const Expanded e = Dekode("fac{Inv,invId=1,OpNr=10(x)}", 99);
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.val1, 16);
  EXPECT_TRUE(e.cont.empty());
  // Without an identifier no number is reached, so the seed survives.
  EXPECT_EQ(Dekode("fac{Inv}", 99).val1, 99);
}

// Through a whole line: blanks go before the notation is read, and a bare
// "fac" reads a bounded part of the rest of the line.
TEST_F(TextFacilityTest, InALine) {
  // The parameters are separated by blanks here, yet they list the same as the tight form in
  // ReturnResults.
  std::string line =
      "NT->TE L3 pd:DSS1 cr:85 Facility fac{Res,invId=5,opNr=28(BeginConf) [confId=C] "
      "[partyId=3]} ";
  std::string listing;
  auto& l3 = orvin::DefaultDSS1L3();
  l3.DekodeVertikalL3(line, listing);
  // cr:85 is hexadecimal, shown as (H85,D133), and Facility is message type 0x62.
  EXPECT_EQ(listing,
            "Layer 3: Q.931 NT->TE (Network to User)\r\n"
            " ProtocolDisc   : DSS1 (H8,D8)\r\n"
            " CallReference  : (H85,D133)\r\n"
            " MessageType    : Facility (H62,D98)\r\n"
            " InfoElement    : -Facility (H1C,D28)\r\n" +
                Join(Result(5, "BeginCONF", 40, {P("ConferenceId: 12"), P("PartyId: 3")})) +
                "\r\n");

  // Many bare mnemonics before one long list: each lists only what lies in
  // its bounded part of the rest.
  line = "NT->TE L3 cr:85 Facility";
  // Each bare fac becomes an element of its own, ahead of the full one.
  for (int i = 0; i < 2000; ++i) line += " fac";
  line += " fac{Res,invId=5,OpNr=11(x)";
  // 2000 served-user entries make 24000 characters of parameters.
  for (int i = 0; i < 2000; ++i) line += "[serUsrNr=1]";
  line += "}";
  listing.clear();
  l3.DekodeVertikalL3(line, listing);
  ASSERT_FALSE(listing.empty());
  // The 2000 bare elements plus the full one make 2001, and the last holds operation 0x11, which
  // is 17.
  EXPECT_EQ(l3.colDSS1Ie->Count(), 2001u);
  EXPECT_EQ(l3.colDSS1Ie->Item(2001)->m_intVal1, 17);
  // The listing stays under two million bytes, though each of the 2000 bare elements could read
  // into the long list.
  EXPECT_LT(listing.size(), 2u * 1000 * 1000);
}

}  // namespace

namespace {

// Every prefix of every Facility text, as an element and in a line, expands
// or fails silently; loops end.
TEST_F(TextFacilityTest, EveryPrefixOfEveryFacilityText) {
  // User information with all three items, used by both CCBS invokes below.
  const std::string ui = "[q931IE=bc[itc=8(unresDg),itr=10] hlc[hlci=1] llc[itc=0(speech)]]";
  const std::vector<std::string> items = {
      "fac{Inv,invId=05,OpNr=7(ActivationDiversion)[proc=cfu][basicSer=speech]"
      "[forwToAdr=1234][serUsrNr=5678]}",
      "fac{Inv,invId=07,opNr=2(cugCall) [OAReq=requested][CGUIndex=5]}",
      "fac{Inv,invId=05,OpNr=1E(ChargingRequest)[charCase=a],invId=06,opNr=21(x)[charCase=b]}",
      "fac{Inv,invId=1,OpNr=21(x)[cur=EUR,amount=8000,mul=1/100,units=A][toci=total]}",
      "fac{Inv,invId=1,OpNr=22(x)[chargeNotAvailable]}",
      "fac{Inv,invId=1,OpNr=F(x)[divCnt=2][divReason=1]}",
      "fac{Res,invId=5,OpNr=B(x)[serUsrNr=0301][basicSer=speech][proc=cfu][forwToAdr=0302]"
      "[serUsrNr=1][basicSer=speech][proc=cfb][forwToAdr=2]}",
      "fac{Res,invId=5,OpNr=11(x)[serUsrNr=0301][serUsrNr=0302]}",
      "fac{Res,invId=5,opNr=28(BeginConf) [confId=C] [partyId=3]}",
      "fac{Err,invId=2C,ObjId=359.1.1a}",
      "fac{Err,invId=2C,errNr=A}",
      "fac{Rej,invId=05,problem=retResult,Nr=2}",
      "fac{Inv,invId=05,ObjId=359.1.5(CCBSErase)[recMode=globRecall][ccbsRef=3][adrOfB=0301]" + ui +
          "[eraseReason=1]}",
      "fac{Inv,invId=05,ObjId=359.2.1(x)[destAdr=0302]" + ui + "[retentionSup=true]}",
      "fac{Res,invId=5,ObjId=359.1.2(CCBSRequest)[recMode=globRecall][ccbsRef=3]}",
  };
  auto& l3 = orvin::DefaultDSS1L3();
  for (const auto& item : items)
    for (std::size_t size = 0; size <= item.size(); ++size) {
      const std::string prefix = item.substr(0, size);
      // The decoder is used directly first. Its result is ignored; the call only has to return.
      Dekode(prefix);
      // Then the prefix is decoded inside a full line, with another mnemonic after it.
      std::string line = "NT->TE L3 cr:85 Facility " + prefix + " sendComp";
      std::string listing;
      l3.DekodeVertikalL3(line, listing);
      // Finally it follows a bare fac, so the bare element reads into the prefix; listing is not
      // cleared between these two calls.
      line = "NT->TE L3 cr:85 Facility fac " + prefix;
      l3.DekodeVertikalL3(line, listing);
    }
}

}  // namespace
