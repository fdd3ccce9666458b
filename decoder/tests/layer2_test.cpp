// The LAPD address and control field decoders, with TEI management.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

using orvin::Binary::UndecodedOctetLine;

}  // namespace

// ---- address field ---------------------------------------------------------

TEST_F(DecoderTest, AddressOnSapi0FromTheNetwork) {
  // Direction sets the text that the address and control decoders compare.
  Direction("NT->TE");
  orvin::clsAdress a;
  // Worked: 02 gives SAPI 0 (bits 8..3), C/R 1 and extension 0. 81 gives TEI 0x81>>1 = 64 and
  // extension 1. The third octet, 01, is left for the control field.
  auto frame = Octets("02 81 01");
  ASSERT_EQ(a.Decode(frame), 0);
  EXPECT_EQ(frame, Octets("01"));
  EXPECT_EQ(a.m_intSapi, 0);
  EXPECT_EQ(a.m_intCR, 1);
  EXPECT_EQ(a.m_intTEI, 64);
  EXPECT_EQ(a.m_strBinOut,
            "Layer 2: Q.921 NT->TE (Network to User)\r\n"
            " 02   000000--    SAPI                     : Call control procedures (H0,D0)\r\n"
            "      ------1-    Command/Response         : Command\r\n"
            "      -------0    ExtensionBit             : with extension\r\n"
            " 81   1000000-    TEI                      : (H40,D64)\r\n"
            "      -------1    ExtensionBit             : no extension\r\n");
  EXPECT_EQ(a.m_strTextOut, "cmd sapi=00 tei=40");
}

// From NT->TE, C/R 1 is a command and 0 a response; from TE->NT it is the reverse. Any text other
// than exactly "TE->NT", even an empty one, is treated as the network side. FC FF gives SAPI 0x3F
// and TEI 0x7F, and 40 01 gives SAPI 0x40>>2 = 0x10 and TEI 0.
TEST_F(DecoderTest, AddressCommandOrResponseFollowsTheDirection) {
  struct Case {
    const char* octets;
    const char* direction;
    const char* summary;
  };
  const Case cases[] = {
      {"02 81", "NT->TE", "cmd sapi=00 tei=40"},
      {"02 81", "TE->NT", "rsp sapi=00 tei=40"},
      {"00 81", "TE->NT", "cmd sapi=00 tei=40"},
      {"00 81", "NT->TE", "rsp sapi=00 tei=40"},
      // Only exactly "TE->NT" is the user side.
      {"02 81", "te->nt", "cmd sapi=00 tei=40"},
      {"02 81", "", "cmd sapi=00 tei=40"},
      {"FC FF", "TE->NT", "cmd sapi=3F tei=7F"},
      {"40 01", "TE->NT", "cmd sapi=10 tei=00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.octets) + " " + c.direction);
    Direction(c.direction);
    orvin::clsAdress a;
    auto frame = Octets(c.octets);
    ASSERT_EQ(a.Decode(frame), 0);
    EXPECT_EQ(a.m_strTextOut, c.summary);
    // Decode takes exactly two octets.
    EXPECT_TRUE(frame.empty());
  }
}

// 03 ends with extension bit 1 and 80 with 0, the opposite of a valid address. Both are only
// listed, and TEI is still 0x80>>1 = 64.
TEST_F(DecoderTest, AddressExtensionBitsAreShownNotChecked) {
  Direction("TE->NT");
  orvin::clsAdress a;
  auto frame = Octets("03 80");
  ASSERT_EQ(a.Decode(frame), 0);
  EXPECT_NE(a.m_strBinOut.find("------1-    Command/Response         : Response\r\n"
                               "      -------1    ExtensionBit             : no extension\r\n"),
            std::string::npos);
  EXPECT_NE(a.m_strBinOut.find("-------0    ExtensionBit             : with extension\r\n"),
            std::string::npos);
  EXPECT_EQ(a.m_intTEI, 64);
}

// A short address returns -1, keeps the frame and writes no summary. ErrorHandler adds the
// direction line, the error and a dump of the octets present. With an empty buffer there are no
// dump lines.
TEST_F(DecoderTest, AddressTooShort) {
  Direction("TE->NT");
  orvin::clsAdress a;
  auto frame = Octets("02");
  ASSERT_EQ(a.Decode(frame), -1);
  EXPECT_EQ(frame, Octets("02"));
  EXPECT_TRUE(a.m_strTextOut.empty());
  a.ErrorHandler();
  EXPECT_EQ(a.m_strBinOut,
            "Layer 2: Q.921 TE->NT (User to Network)\r\n"
            "decoding error:[1.0] adress field too short \r\n"
            " 02   00000010       (not decoded)\r\n");

  orvin::clsAdress empty;
  orvin::OctetBuffer none;
  ASSERT_EQ(empty.Decode(none), -1);
  empty.ErrorHandler();
  EXPECT_EQ(empty.m_strBinOut,
            "Layer 2: Q.921 TE->NT (User to Network)\r\n"
            "decoding error:[1.0] adress field too short \r\n");
}

// ---- control field ---------------------------------------------------------

TEST_F(DecoderTest, TeiIdentityRequest) {
  // Worked TEI identity request: FC FF is SAPI 63 and TEI 127, 03 is UI, 0F the management entity,
  // 12 34 the reference, 01 the message type, and FF gives Ai 0xFF>>1 = 127 with E bit 1. No
  // layer-3 or X.31 part is made for this frame.
  auto& e = Decode("FC FF 03 0F 12 34 01 FF", "TE->NT", "L-");
  ASSERT_TRUE(e.Adress && e.Control);
  EXPECT_FALSE(e.header);
  EXPECT_FALSE(e.ColIe);
  EXPECT_FALSE(e.headerX31);
  const auto& c = *e.Control;
  // Format 3 is the unnumbered group, and frame type 3 is the control octet 0x03 with its P bit
  // (0x10) clear, so PF is 0.
  EXPECT_EQ(c.m_intFrameFormat, 3);
  EXPECT_EQ(c.m_intFrameTyp, 3);
  EXPECT_EQ(c.m_intTeiID, 15);
  // The first reference octet is shifted up 8 bits (0x1200) and the second is added (0x34), giving
  // 0x1234 = 4660. The listing shows that value on the first reference line only.
  EXPECT_EQ(c.m_lngRefNr1, 0x1200);
  EXPECT_EQ(c.m_lngRefNr2, 0x34);
  EXPECT_EQ(c.m_lngRefNr, 0x1234);
  EXPECT_EQ(c.m_intL2MsgTyp, 1);
  EXPECT_EQ(c.m_intActionIndicator, 127);
  EXPECT_EQ(c.m_intE, 1);
  EXPECT_EQ(c.m_intPF, 0);
  EXPECT_EQ(
      Listing(e),
      "Layer 2: Q.921 TE->NT (User to Network)\r\n"
      " FC   111111--    SAPI                     : Layer 2 management procedures (H3F,D63)\r\n"
      "      ------0-    Command/Response         : Command\r\n"
      "      -------0    ExtensionBit             : with extension\r\n"
      " FF   1111111-    TEI                      : (H7F,D127)\r\n"
      "      -------1    ExtensionBit             : no extension\r\n"
      " 03   000-00--    FrameType                : UI (Unnumbered information)\r\n"
      "      ---0----    Poll-Bit                 : 0\r\n"
      "      ------11    FrameGroup               : U (Unnumbered format)\r\n"
      " 0F   00001111    ManagementEntityIdent    : (HF,D15)\r\n"
      " 12   00010010    ReferenceNumber (Ri)     : (H1234,D4660)\r\n"
      " 34   00110100    ReferenceNumber (Ri)     \r\n"
      " 01   00000001    MessageType (MT)         : Identity request (user to network)\r\n"
      " FF   1111111-    ActionIndicator (Ai)     : (H7F,D127) (Any TEI value acceptable)\r\n"
      "      -------1    E-Bit                    : 1\r\n");
  EXPECT_EQ(e.Adress->m_strTextOut, "cmd sapi=3F tei=7F");
  // The reference is written as four hex digits and Ai as two.
  EXPECT_EQ(c.m_strTextOut, "frmGrp=uFrm frmTyp=UI teiMgm refNr=1234 mt=IdRequest ai=7F ");
}

// Message types 2, 4, 5 and 3 are checked with their Ai text. 0x81>>1 = 64, and 0x14>>1 = 10 is
// shown with empty parentheses. Control octet 13 has the P bit set, so the check request from
// NT->TE ends with "pol".
TEST_F(DecoderTest, TeiManagementMessagesAndTheirDirections) {
  struct Case {
    const char* frame;
    const char* mtLine;
    const char* aiLine;
    const char* summaryTail;
  };
  const Case cases[] = {
      {"FE FF 03 0F 12 34 02 81",
       " 02   00000010    MessageType (MT)         : Identity assigned (network to user)\r\n",
       " 81   1000000-    ActionIndicator (Ai)     : (H40,D64) (Assigned TEI value)\r\n",
       "mt=IdAssigned ai=40 "},
      {"FE FF 13 0F 00 00 04 FF",
       " 04   00000100    MessageType (MT)         : Identity check request (network to user) \r\n",
       " FF   1111111-    ActionIndicator (Ai)     : (H7F,D127) (Check all TEI values)\r\n",
       "mt=IdCheckRequest ai=7F pol "},
      {"FC FF 03 0F 00 00 05 81",
       " 05   00000101    MessageType (MT)         : Identity check response (user to network) "
       "\r\n",
       " 81   1000000-    ActionIndicator (Ai)     : (H40,D64) (TEI value in use)\r\n",
       "mt=IdCheckResponse ai=40 "},
      {"FE FF 03 0F 00 00 03 14",
       " 03   00000011    MessageType (MT)         : Identity denied (network to user)\r\n",
       " 14   0001010-    ActionIndicator (Ai)     : (HA,D10) ()\r\n", "mt=IdDenied ai=0A "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    auto& e = Decode(c.frame, "NT->TE", "L2");
    ASSERT_TRUE(e.Control);
    const std::string& listing = e.Control->m_strBinOut;
    EXPECT_NE(listing.find(c.mtLine), std::string::npos) << listing;
    EXPECT_NE(listing.find(c.aiLine), std::string::npos) << listing;
    const std::string& summary = e.Control->m_strTextOut;
    // Only the end of the summary is compared; the preceding tokens are covered by
    // TeiIdentityRequest.
    EXPECT_EQ(summary.substr(summary.size() - std::string(c.summaryTail).size()), c.summaryTail);
  }
}

// Worked: 01 is an S frame of type RR. 0B gives N(R) 0x0B>>1 = 5 and P/F 1. Address 02 01 gives
// TEI 0.
TEST_F(DecoderTest, ReceiveReadyWithPoll) {
  auto& e = Decode("02 01 01 0B", "NT->TE", "L2");
  ASSERT_TRUE(e.Control);
  EXPECT_EQ(e.Control->m_intFrameFormat, 1);
  EXPECT_EQ(e.Control->m_intFrameTyp, 1);
  EXPECT_EQ(e.Control->m_intNr, 5);
  EXPECT_EQ(e.Control->m_intPF, 1);
  EXPECT_EQ(e.Control->m_strBinOut,
            " 01   000000--    FrameType                : RR (Receive ready)\r\n"
            "      ------01    FrameGroup               : S (Supervisory format)\r\n"
            " 0B   0000101-    ReceiveSequenceNr n(r)   : (H5,D5)\r\n"
            "      -------1    Pol/Final-Bit            : 1\r\n");
  EXPECT_EQ(e.Adress->m_strTextOut, "cmd sapi=00 tei=00");
  EXPECT_EQ(e.Control->m_strTextOut, "frmGrp=sFrm frmTyp=RR n(r)=05 pol ");

  // The same bit from the terminal is the final bit; an inexact direction
  // text gives no P/F token at all.
  EXPECT_EQ(Decode("00 01 01 0B", "TE->NT", "L2").Control->m_strTextOut,
            "frmGrp=sFrm frmTyp=RR n(r)=05 fin ");
  // The control decoder appends "pol" only for exactly "NT->TE" and "fin" only for exactly
  // "TE->NT". Any other direction text gets neither token.
  EXPECT_EQ(Decode("00 01 01 0B", "nt->te", "L2").Control->m_strTextOut,
            "frmGrp=sFrm frmTyp=RR n(r)=05 ");
  // Control octet 05 is RNR and 09 is REJ. Second octet 0A has P/F 0, so no token follows N(R).
  EXPECT_EQ(Decode("00 01 05 0A", "TE->NT", "L2").Control->m_strTextOut,
            "frmGrp=sFrm frmTyp=RNR n(r)=05 ");
  EXPECT_EQ(Decode("00 01 09 0A", "TE->NT", "L2").Control->m_strTextOut,
            "frmGrp=sFrm frmTyp=REJ n(r)=05 ");
}

TEST_F(DecoderTest, InformationFrame) {
  auto& e = Decode("00 81 04 06 08 01 05 05", "TE->NT", "L2");
  ASSERT_TRUE(e.Control);
  EXPECT_FALSE(e.header);  // "L2" leaves layer 3 undecoded
  EXPECT_FALSE(e.ColIe);
  const auto& c = *e.Control;
  EXPECT_EQ(c.m_intFrameFormat, 0);
  EXPECT_EQ(c.m_intFrameTyp, 0);
  EXPECT_EQ(c.m_intNS, 2);
  EXPECT_EQ(c.m_intNr, 3);
  EXPECT_EQ(c.m_intPF, 0);
  EXPECT_EQ(c.m_strBinOut,
            " 04   0000010-    SendSequenceNr n(s)      : (H2,D2)\r\n"
            "      -------0    FrameGroup               : I (Information transfer format)\r\n"
            " 06   0000011-    ReceiveSequenceNr n(r)   : (H3,D3)\r\n"
            "      -------0    Pol/Final-Bit            : 0\r\n");
  EXPECT_EQ(c.m_strTextOut, "frmGrp=iFrm frmTyp=I n(s)=02 n(r)=03 ");

  // 00 01: N(S) 0, N(R) 0 with the poll bit.
  auto& p = Decode("02 81 00 01", "NT->TE", "L2");
  // The P bit in 01 comes from NT->TE, so the token is "pol".
  EXPECT_EQ(p.Control->m_strTextOut, "frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00 pol ");
  EXPECT_EQ(p.Control->m_intPF, 1);
}

// The expected frame type is the control octet with P/F bit 0x10 cleared: 7F to 6F, 73 to 63, 53
// to 43 and 97 to 87. 0F and AF already have it clear. With the same direction and address, SABME
// and DISC label the bit Poll, while UA, DM, FRMR and XID label it Final.
TEST_F(DecoderTest, UnnumberedFrames) {
  struct Case {
    const char* frame;
    int frameType;
    int pf;
    const char* pfLine;
    const char* summary;
  };
  const Case cases[] = {
      {"02 81 7F", 0x6F, 1, "      ---1----    Poll-Bit                 : 1\r\n",
       "frmGrp=uFrm frmTyp=SABME pol "},
      {"02 81 73", 0x63, 1, "      ---1----    Final-Bit                : 1\r\n",
       "frmGrp=uFrm frmTyp=UA fin "},
      {"02 81 0F", 0x0F, 0, "      ---0----    Final-Bit                : 0\r\n",
       "frmGrp=uFrm frmTyp=DM "},
      {"02 81 53", 0x43, 1, "      ---1----    Poll-Bit                 : 1\r\n",
       "frmGrp=uFrm frmTyp=DISC pol "},
      {"02 81 97", 0x87, 1, "      ---1----    Final-Bit                : 1\r\n",
       "frmGrp=uFrm frmTyp=FRMR fin "},
      {"02 81 AF", 0xAF, 0, "      ---0----    Final-Bit                : 0\r\n",
       "frmGrp=uFrm frmTyp=XID "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    auto& e = Decode(c.frame, "NT->TE", "L2");
    ASSERT_TRUE(e.Control);
    EXPECT_EQ(e.Control->m_intFrameFormat, 3);
    EXPECT_EQ(e.Control->m_intFrameTyp, c.frameType);
    EXPECT_EQ(e.Control->m_intPF, c.pf);
    EXPECT_NE(e.Control->m_strBinOut.find(c.pfLine), std::string::npos) << e.Control->m_strBinOut;
    EXPECT_EQ(e.Control->m_strTextOut, c.summary);
  }

  // SABME lists its type bits around the P bit.
  EXPECT_EQ(Decode("02 81 7F", "NT->TE", "L2").Control->m_strBinOut,
            " 7F   011-11--    FrameType                : SABME (Set asynchronous balanced mode "
            "extended)\r\n"
            "      ---1----    Poll-Bit                 : 1\r\n"
            "      ------11    FrameGroup               : U (Unnumbered format)\r\n");
}

// The control decoder is run alone with SAPI set by hand. For UI it returns 3, the unnumbered
// format number, and on SAPI 0 it leaves the layer-3 octets after the control octet. On SAPI 63,
// UI with the P bit (13) is still read as TEI management and takes the six octets.
TEST_F(DecoderTest, UiFrameLeavesItsPayload) {
  orvin::ClsControl c;
  Direction("TE->NT");
  c.m_intSapi = 0;
  auto rest = Octets("03 08 01 05 05");
  EXPECT_EQ(c.Dekode(rest, "L-"), 3);
  EXPECT_EQ(rest, Octets("08 01 05 05"));
  // UI with the P bit on SAPI 63 is TEI management as well.
  orvin::ClsControl tei;
  tei.m_intSapi = 63;
  auto frame = Octets("13 0F 00 01 01 FF");
  EXPECT_EQ(tei.Dekode(frame, "L-"), 3);
  EXPECT_TRUE(frame.empty());
  EXPECT_EQ(tei.m_intL2MsgTyp, 1);
  EXPECT_EQ(tei.m_strTextOut, "frmGrp=uFrm frmTyp=UI teiMgm refNr=0001 mt=IdRequest ai=7F pol ");
}

TEST_F(DecoderTest, ControlFieldErrorsWithTheirDumps) {
  struct Case {
    const char* frame;
    const char* error;
    std::vector<int> dump;
  };
  const Case cases[] = {
      {"02 81", "decoding error:[2.0] control field too short ", {}},
      {"02 81 01", "decoding error:[2.1] s-frame too short ", {0x01}},
      {"02 81 0D 00", "decoding error:[2.2] unexpected s-frame type ", {0x0D, 0x00}},
      {"FE FF 03 0F 00 01 01",
       "decoding error:[2.3] incorrect tei-management field length ",
       {0x03, 0x0F, 0x00, 0x01, 0x01}},
      {"FE FF 03 0F 00 01 01 FF 00",
       "decoding error:[2.3] incorrect tei-management field length ",
       {0x03, 0x0F, 0x00, 0x01, 0x01, 0xFF, 0x00}},
      {"FE FF 03 0E 00 01 01 FF",
       "decoding error:[2.4] tei-management entity (0x0f) expected ",
       {0x03, 0x0E, 0x00, 0x01, 0x01, 0xFF}},
      {"FE FF 03 0F 00 01 00 FF",
       "decoding error:[2.5] unexpected tei-management message ",
       {0x03, 0x0F, 0x00, 0x01, 0x00, 0xFF}},
      {"FE FF 03 0F 00 01 08 FF",
       "decoding error:[2.5] unexpected tei-management message ",
       {0x03, 0x0F, 0x00, 0x01, 0x08, 0xFF}},
      {"02 81 E3", "decoding error:[2.6] unexpected u-frame type ", {0xE3}},
      {"02 81 00", "decoding error:[2.7] i-frame too short ", {0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    auto& e = Decode(c.frame, "NT->TE", "L-");
    ASSERT_TRUE(e.Adress && e.Control);
    EXPECT_FALSE(e.header);
    EXPECT_FALSE(e.ColIe);
    std::string expected = std::string(c.error) + "\r\n";
    for (int o : c.dump) expected += UndecodedOctetLine(o);
    EXPECT_EQ(e.Control->m_strBinOut, expected);
    // After an error the summary stays empty, while the address listing is unchanged.
    EXPECT_TRUE(e.Control->m_strTextOut.empty());
    // The address part is unaffected.
    EXPECT_EQ(e.Adress->m_strBinOut.rfind("Layer 2: Q.921 NT->TE (Network to User)\r\n", 0), 0u);
  }

  // A literal dump, so that the undecoded-octet line is pinned down as well.
  EXPECT_EQ(Decode("02 81 0D 00", "NT->TE", "L-").Control->m_strBinOut,
            "decoding error:[2.2] unexpected s-frame type \r\n"
            " 0D   00001101       (not decoded)\r\n"
            " 00   00000000       (not decoded)\r\n");
}

// Values set before an error remain. The S frame keeps format 1 although its type is rejected, and
// the TEI management frame keeps entity, reference and message type 8, while Ai, read after the
// message type, stays 0.
TEST_F(DecoderTest, ControlFieldKeepsWhatItSetBeforeAnError) {
  auto& s = Decode("02 81 0D 00", "NT->TE", "L2");
  EXPECT_EQ(s.Control->m_intFrameFormat, 1);

  auto& t = Decode("FE FF 03 0F 12 34 08 FF", "NT->TE", "L2");
  const auto& c = *t.Control;
  EXPECT_EQ(c.m_intTeiID, 15);
  EXPECT_EQ(c.m_lngRefNr, 0x1234);
  EXPECT_EQ(c.m_intL2MsgTyp, 8);
  EXPECT_EQ(c.m_intActionIndicator, 0);
}
