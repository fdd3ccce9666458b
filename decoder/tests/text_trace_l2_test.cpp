// Layer-2 text lines expanded by ClsDSS1L2.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

using orvin::ClsDSS1L2;

// Ends every line with "\r\n", the last one included, as the expected listing does.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

class TextLayer2Test : public DecoderTest {
 protected:
  // Expands a line through the default object; the listing, or "<kept>" when
  // the listing argument was not written.
  static std::string Expand(std::string line) {
    // The sentinel survives only if DekodeVertikalL2 never writes the listing argument, so it
    // marks a line that was not expanded.
    std::string listing = "<kept>";
    // This uses the shared default object, so its fields outlive the call and the tests read them
    // afterwards.
    orvin::DefaultDSS1L2().DekodeVertikalL2(line, listing);
    // None of the input lines ends in '\r'. This checks that the call leaves one at the end of the
    // line it was given, whether it expands or not.
    EXPECT_EQ(line.back(), '\r');
    return listing;
  }
};

// tei=40 is hex, so intTEI becomes 64. "pol" adds the Poll-Bit line, and the leading date and time
// go to strDateTime.
TEST_F(TextLayer2Test, IFrameWithPollBit) {
  auto& l2 = orvin::DefaultDSS1L2();
  EXPECT_EQ(Expand("12.03.01 10:15:22 TE->NT L2 cmd sapi=0 tei=40 frmGrp=iFrm frmTyp=I n(s)=5 "
                   "n(r)=3 pol"),
            Lines({
                "Layer 2: Q.921 TE->NT (User to Network)",
                " c/r            : Command",
                " sapi           : Service access point identifier = Call control procedures "
                "(H0,D0)",
                " tei            : Automatic TEI assignment user equipment (H40,D64)",
                " FrmGrp         : Frame group = I (Information transfer format)",
                " FrmTyp         : Frame type = I (Information)",
                " n(s)           : Send sequence number (H5,D5)",
                " n(r)           : Receive sequence number (H3,D3)",
                " Poll-Bit       : Pollbit = 1",
            }));
  EXPECT_EQ(l2.strDateTime, "12.03.01 10:15:22");
  EXPECT_EQ(l2.strDirection, "TE->NT");
  // The mark "TE->NT" sets direction 1, which gives "User to Network" in the first listing line.
  EXPECT_EQ(l2.intDirection, 1);
  EXPECT_EQ(l2.intTEI, 64);
  EXPECT_EQ(l2.intFrmGrp, 0);
  EXPECT_EQ(l2.strFrmGrp, "iFrm");
  EXPECT_EQ(l2.intFrmTypNr, 0);
  EXPECT_EQ(l2.intNvS, 5);
  EXPECT_EQ(l2.intNvR, 3);
  EXPECT_EQ(l2.strFrame, "");
  EXPECT_EQ(l2.strHeader, "");
}

// Here sapi 3F is 63, refNr 5A3C is 23100 and ai 42 is 66. The message type IdAssigned is stored
// both as number 2 and as its abbreviation.
TEST_F(TextLayer2Test, TeiManagementFrame) {
  auto& l2 = orvin::DefaultDSS1L2();
  EXPECT_EQ(Expand("NT->TE L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=5A3C "
                   "mt=IdAssigned ai=42"),
            Lines({
                "Layer 2: Q.921 NT->TE (Network to User)",
                " c/r            : Command",
                " sapi           : Service access point identifier = Layer 2 management "
                "procedures (H3F,D63)",
                " tei            : Broadcast(Group) TEI (H7F,D127)",
                " FrmGrp         : Frame group = U (Unnumbered format)",
                " FrmTyp         : Frame type = UI (Unnumbered information)",
                " TeiMgm         : Management entity identifier (HF,D15)",
                " RefNr          : Reference number(Ri) (H5A3C,D23100)",
                " mt             : Message type = Identity assigned",
                " ai             : Action indicator(Ai) (H42,D66) (Assigned TEI value)",
            }));
  // "NT->TE" gives direction 0.
  EXPECT_EQ(l2.intDirection, 0);
  EXPECT_EQ(l2.intSapi, 63);
  EXPECT_EQ(l2.intFrmGrp, 3);
  EXPECT_EQ(l2.intFrmTypNr, 3);
  EXPECT_EQ(l2.intRefNr, 0x5A3C);
  EXPECT_EQ(l2.intMsgTyp, 2);
  EXPECT_EQ(l2.strMsgTyp, "IdAssigned");
  EXPECT_EQ(l2.intAi, 0x42);
}

// Each case: the line, whether it expands, the lines it must (or must not)
// show, and fields after the call.
TEST_F(TextLayer2Test, EdgeCases) {
  struct Case {
    std::string line;
    bool expands;
    std::vector<std::string> shows;     // lines the listing holds
    std::vector<std::string> lacks;     // texts the listing must not hold
    std::int16_t tei, sapi, direction;  // fields after the call
  };
  // A valid U-frame tail, so the cases that use it differ only in mark, SAPI or TEI.
  const std::string kTrail = " frmGrp=uFrm frmTyp=UI";
  const std::vector<Case> cases = {
      {"L2 cmd sapi=0 tei=40" + kTrail, false, {}, {}, 0, 0, 1},
      {"TE->NT l2 cmd sapi=0 tei=40" + kTrail, false, {}, {}, 0, 0, 1},
      {"NT->TE L2 CMD sapi=0 tei=40" + kTrail, false, {}, {}, 0, 0, 0},
      {"TE->NT L2 cmd sapi=0 tei=7F" + kTrail,
       true,
       {" tei            : Broadcast(Group) TEI (H7F,D127)"},
       {},
       127,
       0,
       1},
      {"TE->NT L2 cmd sapi=0 tei=80" + kTrail,
       true,
       {" tei" + std::string(12, ' ') + "\r\n"},
       {},
       128,
       0,
       1},
      {"TE->NT L2 cmd sapi=0 tei=3F" + kTrail,
       true,
       {" tei            : Non-automatic TEI assignment user equipment (H3F,D63)"},
       {},
       63,
       0,
       1},
      // "tei=12345" does not fit 16 bits: read as not hexadecimal.
      {"TE->NT L2 cmd sapi=0 tei=12345" + kTrail, false, {}, {}, 0, 0, 1},
      {"TE->NT L2 cmd sapi=5 tei=40" + kTrail, false, {}, {}, 0, 5, 1},
      {"TE->NT L2 cmd sapi=10 tei=40 frmGrp=sFrm frmTyp=RR n(r)=2 pol fin",
       true,
       {" Final-Bit      : Finalbit = 1", " n(r)           : Receive state variable (H2,D2)"},
       {"Poll"},
       64,
       16,
       1},
      {"TE->NT L2 cmd sapi=0 tei=40 frmGrp=sFrm frmTyp=RR n(r)=2 pol",
       true,
       {" Poll-Bit       : Pollbit = 1"},
       {"Final"},
       64,
       0,
       1},
      {"TE->NT L2 cmd sapi=0 tei=40 frmGrp=iFrm frmTyp=I n(s)=1 n(r)=2 fin",
       true,
       {" n(r)           : Receive sequence number (H2,D2)"},
       {"Final", "Poll"},
       64,
       0,
       1},
      {"TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm mt=IdRequest ai=7F",
       false,
       {},
       {},
       127,
       63,
       1},
      {"TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1 mt=IdRequest",
       false,
       {},
       {},
       127,
       63,
       1},
      {"TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1 mt=IdBogus ai=7F",
       false,
       {},
       {},
       127,
       63,
       1},
      // Without "teiMgm" a U frame ends after its type (and poll/final bit).
      {"TE->NT L2 cmd sapi=0 tei=40 frmGrp=uFrm frmTyp=SABME pol refNr=1",
       true,
       {" Poll-Bit       : Pollbit = 1"},
       {"RefNr", "TeiMgm"},
       64,
       0,
       1},
      // The token after "pol" in a U frame is taken off whatever it is.
      {"TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1 mt=IdRequest ai=7F pol",
       true,
       {" Poll-Bit       : Pollbit = 1"},
       {"TeiMgm"},
       127,
       63,
       1},
      {"TE->NT L2 cmd sapi=0 tei=40 frmGrp=ERROR frmTyp=UI", false, {}, {}, 64, 0, 1},
      {"TE->NT L2 cmd sapi=0 tei=40 frmGrp=uFrm frmTyp=ui", false, {}, {}, 64, 0, 1},
      {"TE->NT L2 cmd sapi=zz tei=40" + kTrail, false, {}, {}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string listing = Expand(c.line);
    const auto& l2 = orvin::DefaultDSS1L2();
    // A listing that differs from "<kept>" means the line was expanded.
    EXPECT_EQ(listing != "<kept>", c.expands);
    for (const auto& line : c.shows) EXPECT_NE(listing.find(line), std::string::npos) << listing;
    for (const auto& text : c.lacks) EXPECT_EQ(listing.find(text), std::string::npos) << listing;
    // These fields are read from the shared object after each case. They show how far parsing went
    // before it stopped.
    EXPECT_EQ(l2.intTEI, c.tei);
    EXPECT_EQ(l2.intSapi, c.sapi);
    EXPECT_EQ(l2.intDirection, c.direction);
  }
}

TEST_F(TextLayer2Test, FieldsAfterAFailure) {
  auto& l2 = orvin::DefaultDSS1L2();
  // A fully expanded line first, so the test can check that its fields do not survive the next
  // call.
  Expand("TE->NT L2 cmd sapi=0 tei=40 frmGrp=iFrm frmTyp=I n(s)=5 n(r)=3");
  // A SAPI the table does not know: read, its line started, nothing beyond.
  EXPECT_EQ(Expand("NT->TE L2 rsp sapi=5 tei=40 frmGrp=iFrm frmTyp=I n(s)=5 n(r)=3"), "<kept>");
  EXPECT_EQ(l2.intSapi, 5);
  EXPECT_EQ(l2.strSapiOut, "sapi           ");
  EXPECT_EQ(l2.strCmdResOut, "c/r            : Response");
  EXPECT_EQ(l2.intTEI, 0);
  EXPECT_EQ(l2.strTeiOut, "");
  EXPECT_EQ(l2.strFrmGrp, "");
  EXPECT_EQ(l2.intNvS, 0);
  EXPECT_EQ(l2.strDirOut, "Layer 2: Q.921 NT->TE (Network to User)");

  // No mark: everything reset, the direction 1.
  EXPECT_EQ(Expand("L2 cmd sapi=0"), "<kept>");
  EXPECT_EQ(l2.strDirection, "");
  EXPECT_EQ(l2.intDirection, 1);
  EXPECT_EQ(l2.strDirOut, "");
  EXPECT_EQ(l2.intSapi, 0);
}

// A fresh object. Each lookup matches the whole value exactly and returns -1 when nothing matches.
TEST_F(TextLayer2Test, ReverseLookups) {
  ClsDSS1L2 l2;
  EXPECT_EQ(l2.GetSapiByValue(0), 0);
  EXPECT_EQ(l2.GetSapiByValue(16), 16);
  EXPECT_EQ(l2.GetSapiByValue(63), 63);
  // SAPI 5 has no row, so the lookup returns -1.
  EXPECT_EQ(l2.GetSapiByValue(5), -1);
  EXPECT_EQ(l2.GetSapiByValue(-1), -1);  // the fallback row's number is skipped
  EXPECT_EQ(l2.GetFrmGrpByAbb("sFrm"), 1);
  EXPECT_EQ(l2.GetFrmGrpByAbb("ERROR"), -1);
  EXPECT_EQ(l2.GetFrmTypByAbb("SABME"), 111);
  EXPECT_EQ(l2.GetFrmTypByAbb("XID"), 175);
  EXPECT_EQ(l2.GetFrmTypByAbb("ERROR"), -1);
  EXPECT_EQ(l2.GetL2MTSpecByAbbrevation("IdVerify"), 7);
  // Message-type abbreviations are compared with case, so the lowercase spelling is not found.
  EXPECT_EQ(l2.GetL2MTSpecByAbbrevation("idverify"), -1);
  // The tables are kept: a reload by a client does not replace them.
  const auto kept = orvin::State().glob_colFrmTyp;
  tabrix::DefaultInterface().LoadFrmTyp();
  EXPECT_EQ(l2.GetFrmTypByAbb("UA"), 99);
  EXPECT_EQ(orvin::State().glob_colFrmTyp, kept);
}

}  // namespace
