// Layer-3 text lines expanded by ClsDSS1L3 and ClsDSS1L3Header.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

class TextLayer3Test : public DecoderTest {
 protected:
  // Expands a line through the default object; the listing, or "<kept>" when
  // the listing argument was not written.
  static std::string Expand(std::string line) {
    std::string listing = "<kept>";
    orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
    EXPECT_EQ(line.back(), '\r');
    return listing;
  }

  static std::vector<int> Numbers() {
    std::vector<int> numbers;
    for (const auto& ie : *orvin::DefaultDSS1L3().colDSS1Ie) numbers.push_back(ie->m_intNr);
    return numbers;
  }
};

TEST_F(TextLayer3Test, SetupLine) {
  auto& l3 = orvin::DefaultDSS1L3();
  EXPECT_EQ(Expand("13.12.99 08:15:02 TE->NT L3 pd:DSS1 tei:40 U00->U01 cr:01 Setup "
                   "bc[itc=0(speech),itr=10] sendComp"),
            Lines({
                "Layer 3: Q.931 TE->NT (User to Network)",
                " ProtocolDisc   : DSS1 (H8,D8)",
                " CallReference  : (H1,D1)",
                " UserState      : Null(T00) -> Ruf eingeleitet(T01)",
                " MessageType    : Setup (H5,D5)",
                " InfoElement    : -BearerCapability (H4,D4)",
                "                     InfoTransferCapability: speech (H0,D0)",
                "                     InfoTransferRate: 64 kbit/s (H10,D16)",
                " InfoElement    :  SendingComplete (HA1,D161)",
            }));
  EXPECT_EQ(l3.strDateTime, "13.12.99 08:15:02");
  EXPECT_EQ(l3.strDirection, "TE->NT");
  EXPECT_EQ(l3.intDirection, 1);
  EXPECT_EQ(l3.strLayerNr, "L3");
  EXPECT_EQ(l3.strTei, "40");
  EXPECT_EQ(l3.strIe, "");
  const auto& header = *l3.objDSS1L3Header;
  EXPECT_EQ(header.m_strPD, "DSS1");
  EXPECT_EQ(header.m_strCR, "01");
  EXPECT_EQ(header.m_strPS, "U00->U01");
  EXPECT_EQ(header.m_intState, 0);
  EXPECT_EQ(header.m_intNextState, 1);
  EXPECT_EQ(header.m_intMsgNr, 5);
  EXPECT_EQ(header.m_strMsg, "Setup");
  ASSERT_EQ(Numbers(), (std::vector<int>{4, 0xA1}));
  EXPECT_EQ(l3.colDSS1Ie->Item(1)->m_strItem, "bc[itc=0(speech),itr=10]");
  EXPECT_EQ(l3.colDSS1Ie->Item(2)->m_strItem, "sendComp\r");
  EXPECT_EQ(l3.colDSS1Ie->Item(1)->m_intVal1, 0);
  EXPECT_EQ(l3.colDSS1Ie->Item(1)->m_intVal2, 16);
}

TEST_F(TextLayer3Test, HeaderCases) {
  struct Case {
    std::string line;
    bool expands;
    int message;                     // m_intMsgNr afterwards
    std::vector<std::string> shows;  // lines the listing holds
  };
  const std::vector<Case> cases = {
      // The message name as the last token: header lines, no elements.
      {"NT->TE L3 pd:DSS1 cr:81 Disconnect",
       true,
       0x45,
       {" MessageType    : Disconnect (H45,D69)"}},
      // "Setup" inside "SetupAcknowledge" does not count.
      {"NT->TE L3 cr:81 SetupAcknowledge chi[ics=1(b1)]", true, 0x0D, {}},
      // Only whole tokens count: "Information" inside "UserInformation" neither.
      {"TE->NT L3 cr:1 UserInformation usrUsr[ia5=x]", true, 0x20, {}},
      {"NT->TE L3 cr:dy Information", true, 0x7B, {" CallReference  : dummy"}},
      // The last header token ends at a CR, as the token reader cuts it.
      {"NT->TE L3 cr:81 Alerting\r signal[sig=1]",
       true,
       1,
       {" InfoElement    : -Signal (H34,D52)"}},
      {"NT->TE L3 cr:8001 Alerting", true, 1, {" CallReference  : (H8001,D32769)"}},
      {"NT->TE L3 tei:7F U08->U10 Connect",
       true,
       7,
       {" UserState      : Verbindungsanforderung(T08) -> Aktiv(T10)"}},
      // Keywords may come in any order and more than once; the last one holds.
      {"NT->TE L3 cr:1 cr:2 pd:DSS1 Alerting", true, 1, {" CallReference  : (H2,D2)"}},
      {"NT->TE L3 PD:DSS1 cr:81 Alerting", false, 1, {}},
      {"NT->TE l3 pd:DSS1 cr:81 Alerting", false, 1, {}},
      {"NT->TE L3 pd:dss1 cr:81 Alerting", false, 1, {}},
      {"NT->TE L3 pd:DSS cr:81 Alerting", false, 1, {}},
      {"NT->TE L3 tei:12345 Alerting", false, 1, {}},
      {"NT->TE L3 tei: Alerting", false, 1, {}},
      {"NT->TE L3 cr:123456789 Alerting", false, 1, {}},
      {"NT->TE L3 cr:xy Alerting", false, 1, {}},
      {"NT->TE L3 U0->U1x Alerting", false, 1, {}},
      {"NT->TE L3 Ua1->U01 Alerting", false, 1, {}},
      {"NT->TE L3 bogus Alerting", false, 1, {}},
      {"NT->TE L3 pd:DSS1 cr:81 NoSuchMessage", false, 0, {}},
      {"NT->TE pd:DSS1 L3 Alerting", false, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string listing = Expand(c.line);
    EXPECT_EQ(listing != "<kept>", c.expands);
    EXPECT_EQ(orvin::DefaultDSS1L3().objDSS1L3Header->m_intMsgNr, c.message);
    for (const auto& line : c.shows)
      EXPECT_NE(listing.find(line + "\r\n"), std::string::npos) << listing;
  }
}

TEST_F(TextLayer3Test, ElementParts) {
  struct Case {
    std::string elements;  // the element part of a Setup line
    bool expands;
    std::vector<int> numbers;        // colDSS1Ie afterwards
    std::vector<std::string> items;  // their m_strItem (before the first Dekode only)
  };
  const std::vector<Case> cases = {
      {"bc[itc=0(speech),itr=10] 0301->0302 sendComp",
       true,
       {4, 0x6C, 0x70, 0xA1},
       {"bc[itc=0(speech),itr=10]", "[ia5=0301]", "[ia5=0302]", "sendComp\r"}},
      {"1.2->0302", true, {0x70}, {"[ia5=0302]"}},
      {".....->.....", true, {}, {}},
      {"->123", true, {0x6C, 0x70}, {"[ia5=]", "[ia5=123]"}},
      // A bare mnemonic followed by a blank takes the rest of the part; the
      // loop goes on after it.
      {"md usrUsr[ia5=x]", true, {0xA0, 0x7E}, {"usrUsr[ia5=x]", "usrUsr[ia5=x]"}},
      {"fac{x} sendComp", true, {0x1C, 0xA1}, {"fac{x}", "sendComp\r"}},
      // An unclosed bracket: no element at all.
      {"bc[itc=0(speech),itr=10] chi[ics=1(b1)", false, {}, {}},
      // An unknown mnemonic in the middle: the elements before it stay, unexpanded.
      {"chi[ics=1(b1)] bogus[x=1] sendComp", false, {0x18}, {"chi[ics=1(b1)]"}},
      {"chi[ics=1(b1)] Chi[ics=1(b1)]", false, {0x18}, {"chi[ics=1(b1)]"}},
      {"segMsgbc[itc=0(speech),itr=10]", false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elements);
    const std::string listing = Expand("TE->NT L3 cr:05 Setup " + c.elements);
    EXPECT_EQ(listing != "<kept>", c.expands);
    EXPECT_EQ(Numbers(), c.numbers);
    if (!c.expands) {
      const auto& col = *orvin::DefaultDSS1L3().colDSS1Ie;
      for (std::size_t i = 0; i < c.items.size() && i < col.Count(); ++i) {
        EXPECT_EQ(col.Item(static_cast<int>(i) + 1)->m_strItem, c.items[i]);
        EXPECT_EQ(col.Item(static_cast<int>(i) + 1)->m_strHeader, "");
      }
    }
  }
  // Items as cut, before expansion.
  orvin::ClsDSS1L3 l3;
  l3.strIe = "bc[itc=0(speech),itr=10] 0301->0302 md sendComp\r";
  ASSERT_TRUE(l3.ParseIE());
  ASSERT_EQ(l3.colDSS1Ie->Count(), 5u);
  EXPECT_EQ(l3.colDSS1Ie->Item(1)->m_strItem, "bc[itc=0(speech),itr=10]");
  EXPECT_EQ(l3.colDSS1Ie->Item(2)->m_strItem, "[ia5=0301]");
  EXPECT_EQ(l3.colDSS1Ie->Item(3)->m_strItem, "[ia5=0302]");
  EXPECT_EQ(l3.colDSS1Ie->Item(4)->m_strItem, "sendComp\r");
  EXPECT_EQ(l3.colDSS1Ie->Item(5)->m_strItem, "sendComp\r");
  EXPECT_EQ(l3.strIe, "");
  // Without a closing delimiter the walk stops at the end of the text.
  l3.strIe = "sendComp";
  EXPECT_FALSE(l3.ParseIE());
  EXPECT_EQ(l3.strIe, "sendComp");
  l3.strIe = "   ";
  EXPECT_TRUE(l3.ParseIE());
  EXPECT_EQ(l3.colDSS1Ie->Count(), 0u);
}

TEST_F(TextLayer3Test, NotExpandedElementGivesABlankLine) {
  const std::string listing =
      Expand("NT->TE L3 cr:81 Disconnect cause[cv=81(x)!] nsf[x=1] fac{Inv,invId=1}");
  EXPECT_NE(listing.find(" MessageType    : Disconnect (H45,D69)\r\n \r\n \r\n \r\n"),
            std::string::npos)
      << listing;
}

TEST_F(TextLayer3Test, StateAfterFailures) {
  auto& l3 = orvin::DefaultDSS1L3();
  ASSERT_NE(Expand("12.01.02 11:12:13 NT->TE L3 tei:40 cr:81 Disconnect cause[cv=10(x)]"),
            "<kept>");
  ASSERT_EQ(l3.colDSS1Ie->Count(), 1u);
  const auto kept = l3.colDSS1Ie;

  // Element part rejected: header complete, elements before the rejected one.
  EXPECT_EQ(Expand("TE->NT L3 tei:41 cr:1 Setup bc[itc=0(x),itr=10] bogus sendComp"), "<kept>");
  EXPECT_EQ(l3.strLayerNr, "L3");
  EXPECT_EQ(l3.strTei, "41");
  EXPECT_EQ(l3.strIe, "bogus sendComp\r");
  EXPECT_EQ(l3.objDSS1L3Header->m_strMsgOut, "MessageType    : Setup (H5,D5)");
  ASSERT_EQ(l3.colDSS1Ie->Count(), 1u);
  EXPECT_EQ(l3.colDSS1Ie->Item(1)->m_strHeader, "");
  EXPECT_EQ(kept->Count(), 1u);  // the collection of the line before is untouched
  EXPECT_EQ(kept->Item(1)->m_intVal1, 16);

  // Header rejected: the element part unparsed, the TEI not taken over.
  EXPECT_EQ(Expand("NT->TE L3 tei:42 PD:DSS1 Alerting chi[ics=1(b1)]"), "<kept>");
  EXPECT_EQ(l3.strTei, "");
  EXPECT_EQ(l3.strIe, "chi[ics=1(b1)]\r");
  EXPECT_EQ(l3.objDSS1L3Header->m_strTei, "42");
  EXPECT_EQ(l3.objDSS1L3Header->m_intMsgNr, 1);
  EXPECT_EQ(l3.colDSS1Ie->Count(), 0u);

  // No direction mark: collection empty, header reset, the rest as before.
  EXPECT_EQ(Expand("L3 cr:81 Alerting"), "<kept>");
  EXPECT_EQ(l3.strFrame, "L3 cr:81 Alerting\r");
  EXPECT_EQ(l3.strDirection, "");
  EXPECT_EQ(l3.intDirection, 0);
  EXPECT_EQ(l3.strDirOut, "Layer 3: Q.931 NT->TE (Network to User)");
  EXPECT_EQ(l3.strLayerNr, "L3");
  EXPECT_EQ(l3.strIe, "");
  EXPECT_EQ(l3.colDSS1Ie->Count(), 0u);
  EXPECT_EQ(l3.objDSS1L3Header->m_intMsgNr, 0);
  EXPECT_EQ(l3.objDSS1L3Header->m_strTei, "");
}

TEST_F(TextLayer3Test, HeaderObjectOfAClient) {
  orvin::ClsDSS1L3Header header;
  std::string text = "  L3 pd:DSS1 cr:05 Setup  bc[itc=0(x),itr=10] \r";
  std::string elements = "<kept>";
  EXPECT_TRUE(header.CheckL3FrameHeader(text, elements));
  EXPECT_EQ(text, "L3 pd:DSS1 cr:05 Setup  bc[itc=0(x),itr=10] \r");
  EXPECT_EQ(elements, "bc[itc=0(x),itr=10] \r");
  EXPECT_EQ(header.m_strCR, "05");

  // Without an element part the argument is not written.
  text = "L3 cr:05 Setup\r";
  elements = "<kept>";
  EXPECT_TRUE(header.CheckL3FrameHeader(text, elements));
  EXPECT_EQ(elements, "<kept>");
  EXPECT_EQ(header.ResearchIfMsgExitsInFrame("L3 SetupAcknowledge"), 4);
  EXPECT_EQ(header.m_strMsg, "SetupAcknowledge");
  EXPECT_EQ(header.ResearchIfMsgExitsInFrame("L3 Setupx"), 0);

  orvin::ClsDSS1L3 l3;
  EXPECT_EQ(l3.CountChar("a[b]c[", '['), 2);
  EXPECT_EQ(l3.GetIeSpecByAbbrevation("cause"), 8);
  EXPECT_EQ(l3.GetIeSpecByAbbrevation("Cause"), -1);
  EXPECT_EQ(l3.GetIeSpecByAbbrevation("ERROR"), -1);
}

}  // namespace
