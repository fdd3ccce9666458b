// Text lines cut anywhere, holding control characters, or very long: they
// expand or fail silently, never throwing, under the sanitizers.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

const std::vector<std::string> kLines = {
    "12.03.01 10:15:22 TE->NT L2 cmd sapi=0 tei=40 frmGrp=iFrm frmTyp=I n(s)=5 n(r)=3 pol",
    "NT->TE L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=5A3C mt=IdAssigned ai=42",
    "TE->NT L2 rsp sapi=0 tei=40 frmGrp=sFrm frmTyp=RR n(r)=2 pol fin",
    "13.12.99 08:15:02 TE->NT L3 pd:DSS1 tei:40 U00->U01 cr:01 Setup bc[itc=0(speech),itr=10] "
    "0301->0302 chi[ics=1(b1)] sendComp",
    "NT->TE L3 tei:40 pd:DSS1 cr:81 Status cause[cv=1E(respToStatEnq)!] callState[csv=A] "
    "display[ia5=Hallo Welt] md usrUsr[ia5=x] fac{Inv,invId=1} progInd[pd=8] notInd[nd=1(x)]",
    "NT->TE L3 cr:dy Information keypad[ia5=*1] callId[ci=12] dateTime[dt=14.11.24-14:30] "
    "hlc[hlci=1] llc[itc=8] resInd[cl=6] signal[sig=4] chi[slotNr=3] conNum[ia5=1]",
};

class TextRobustnessTest : public DecoderTest {
 protected:
  static void ExpandBoth(const std::string& text) {
    std::string line = text;
    std::string listing;
    orvin::DefaultDSS1L2().DekodeVertikalL2(line, listing);
    line = text;
    orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
  }
};

TEST_F(TextRobustnessTest, EveryPrefixOfEveryLine) {
  for (const auto& line : kLines)
    for (std::size_t size = 0; size <= line.size(); ++size) ExpandBoth(line.substr(0, size));
}

TEST_F(TextRobustnessTest, ControlCharactersAnywhere) {
  for (const auto& line : kLines)
    for (std::size_t at = 0; at < line.size(); at += 3)
      for (const char c : {'\0', '\r', '\n', '\t', '\x7F', '\xFF'}) {
        std::string changed = line;
        changed[at] = c;
        ExpandBoth(changed);
        ExpandBoth(line.substr(0, at) + c + line.substr(at));
      }
}

// A listing line can never be split by a text of the line: every line of it
// is a header line, a field line or an indented content line.
TEST_F(TextRobustnessTest, NoForgedListingLines) {
  std::string line =
      "NT->TE L3 cr:81 Information display[ia5=a\r\nLayer 3: Q.931 forged\nb] "
      "usrUsr[ia5=\x1B"
      "c\x07]";
  std::string listing;
  orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
  ASSERT_FALSE(listing.empty());
  std::size_t start = 0;
  int headers = 0;
  for (auto end = listing.find("\r\n"); end != std::string::npos;
       start = end + 2, end = listing.find("\r\n", start)) {
    const std::string one = listing.substr(start, end - start);
    EXPECT_EQ(one.find_first_of("\r\n\x1B"), std::string::npos) << one;
    headers += one.rfind("Layer", 0) == 0;
  }
  EXPECT_EQ(start, listing.size());
  EXPECT_EQ(headers, 1);
}

// 100,000 elements on one line: bare mnemonics each take the rest of the
// line as their text, yet the line is read once, not once per element.
TEST_F(TextRobustnessTest, LongLineOfBareMnemonics) {
  constexpr int kCount = 100000;
  std::string line = "NT->TE L3 cr:81 Information";
  for (int i = 0; i < kCount; ++i) line += i % 2 ? " sendComp" : " display";
  line += " display[ia5=" + std::string(1000, 'x') + "] cause cause[cv=" + std::string(5000, '0') +
          "10(x)]";
  std::string listing;
  auto& l3 = orvin::DefaultDSS1L3();
  l3.DekodeVertikalL3(line, listing);
  ASSERT_FALSE(listing.empty());
  ASSERT_EQ(l3.colDSS1Ie->Count(), static_cast<std::size_t>(kCount + 3));

  // A bare display finds the text of the bracketed one further on, cut to the
  // limit for texts found beyond an element's own token; the bracketed one
  // shows its own text whole.
  const auto& first = *l3.colDSS1Ie->Item(1);
  EXPECT_EQ(first.m_intNr, 0x28);
  EXPECT_EQ(first.m_strCont, std::string(21, ' ') + "Display information(IA5Characters): " +
                                 std::string(orvin::kBorrowedTextLimit, 'x'));
  EXPECT_EQ(first.m_strItem.View().substr(0, 16), "sendCompdisplays");
  const auto& own = *l3.colDSS1Ie->Item(kCount + 1);
  EXPECT_EQ(own.m_strCont.size(), 21 + 36 + 1000u);
  // The cause value behind 5,000 leading zeros, read by both cause elements.
  EXPECT_EQ(l3.colDSS1Ie->Item(kCount + 2)->m_intVal1, 16);
  EXPECT_EQ(l3.colDSS1Ie->Item(kCount + 3)->m_intVal1, 16);
  EXPECT_LT(listing.size(), std::size_t{400} * kCount);
}

TEST_F(TextRobustnessTest, LongHeader) {
  std::string line = "NT->TE L3";
  for (int i = 0; i < 50000; ++i) line += " cr:1 pd:DSS1";
  line += " Alerting";
  std::string listing;
  orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
  EXPECT_NE(listing.find(" MessageType    : Alerting (H1,D1)\r\n"), std::string::npos);
}

}  // namespace
