// The X.31 packet decoder: packets carried in I frames on SAPI 16.

#include <string>

#include "decoder_fixture.h"

namespace {

// Fills text with blanks on the right up to width; longer text stays whole and is never cut.
std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// A listing line: a blank, the hex filled to 5, the bits filled to 12, the
// label filled to 25 and the value.
std::string L(const std::string& hex, const std::string& bits, const std::string& label,
              const std::string& value) {
  // A label of exactly 25 characters, such as LogicalChannelGroupNumber, leaves no blank before
  // the value, so the value's own ": " is what separates them; values are not padded here, and
  // callers pad them where needed.
  return " " + Pad(hex, 5) + Pad(bits, 12) + Pad(label, 25) + value + "\r\n";
}

// A line of the columns alone.
std::string Columns(const std::string& hex, const std::string& bits) {
  // The padding blanks of both columns stay in front of the CRLF, as in lines the decoder prints
  // without label.
  return " " + Pad(hex, 5) + Pad(bits, 12) + "\r\n";
}

// The listing from the first line after `lines` lines on.
std::string After(const std::string& listing, int lines) {
  std::size_t at = 0;
  for (int i = 0; i < lines && at != std::string::npos; ++i) {
    at = listing.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return at == std::string::npos ? std::string() : listing.substr(at);
}

int Occurrences(const std::string& text, const std::string& part) {
  // Each search restarts one character after the last hit, so overlapping hits count too; callers
  // compare counts of "\r" or "\n" with counts of "\r\n" to show every CR and LF belongs to a
  // pair.
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Octets 1 and 2 of most packets below (modulo 8, LCGN 0, LCN 1): header line
// and five field lines, before the packet type.
constexpr int kHeadLines = 6;

// Octet 1 0x10 gives bit 8 = 0 under the bit name passed in, D bit 0, modulo bits 01 and LCGN
// 0000; octet 2 0x01 gives LCN 1. Any direction text other than "TE->NT" is labelled network to
// user. Modulo8 is padded to 25, the width after which the Modulo128 line places its code.
std::string Head(const std::string& direction, const std::string& bit) {
  return "Layer 3: X.31 " + direction +
         (direction == "TE->NT" ? " (User to Network)\r\n" : " (Network to User)\r\n") +
         L("10", "0-------", bit, ": 0") + L("", "-0------", "D-Bit", ": 0") +
         L("", "--01----", "Modulo", ": " + Pad("Modulo8", 25)) +
         L("", "----0000", "LogicalChannelGroupNumber", ": (H0,D0)") +
         L("01", "00000001", "LogicalChannelNumber", ": (H1,D1)");
}

std::string Tokens(const std::string& direction, const std::string& bit) {
  // The token line built from the same two octets; the packet name follows after a blank.
  return direction + " X.31 " + bit + ":0 D-Bit:0 Mod8 LCGN:0 LCN:1";
}

class X31Test : public DecoderTest {
 protected:
  // The packet result of an I frame on SAPI 16 carrying `packet`.
  static orvin::ClsHeaderX31 Packet(const std::string& packet, const std::string& direction,
                                    const std::string& layer = "L-") {
    // The four octets before the packet form the frame named above; the entry must carry only an
    // X.31 result, no Q.931 header and no element collection.
    auto& entry = Decode("40 81 00 00 " + packet, direction, layer);
    EXPECT_FALSE(entry.header || entry.ColIe);
    // A missing result is reported and a default object returned, so the caller's checks fail
    // without dereferencing a null result.
    if (!entry.headerX31) {
      ADD_FAILURE() << "no packet result for " << packet;
      return {};
    }
    return *entry.headerX31;
  }
};

}  // namespace

// ---- Header -------------------------------------------------------------------

TEST_F(X31Test, CallRequestHeaderFromTheUser) {
  // Type 0x0B from the user side is CallRequest; modulo bits 01 are stored as 1 and the type as
  // 11.
  const auto p = Packet("10 01 0B", "TE->NT");
  EXPECT_EQ(p.strAusgabe,
            Head("TE->NT", "A-Bit") + L("0B", "00001011", "PacketType", ": CallRequest"));
  EXPECT_EQ(p.strVerline, Tokens("TE->NT", "A-Bit") + " CallRequest");
  EXPECT_EQ(p.intQBit, 0);
  EXPECT_FALSE(p.bFlagA);
  EXPECT_EQ(p.intModulo, 1);
  EXPECT_EQ(p.intLCGN, 0);
  EXPECT_EQ(p.intLCN, 1);
  EXPECT_EQ(p.intPacketType, 11);
}

TEST_F(X31Test, ModuloCodes) {
  struct Case {
    const char* octet1;
    std::string line;
    const char* token;
  };
  // Bits 6-5 of octet 1: 0x10 gives 01, 0x20 gives 10 with its code (H2,D2) after the padded name,
  // 0x30 and 0x00 give 11 and 00.
  const Case cases[] = {
      {"10", L("", "--01----", "Modulo", ": " + Pad("Modulo8", 25)), " Mod8"},
      {"20", L("", "--10----", "Modulo", ": " + Pad("Modulo128", 25) + ": (H2,D2)"), " Mod128"},
      // No numbering format: the columns alone, no token.
      {"30", Columns("", "--11----"), ""},
      {"00", Columns("", "--00----"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octet1);
    const auto p = Packet(std::string(c.octet1) + " 01 0B", "TE->NT");
    // Skipping three lines (header, bit 8, D bit) lands on the modulo line; only its start is
    // compared because the lines after it differ.
    EXPECT_EQ(After(p.strAusgabe, 3).substr(0, c.line.size()), c.line);
    EXPECT_EQ(p.strVerline,
              std::string("TE->NT X.31 A-Bit:0 D-Bit:0") + c.token + " LCGN:0 LCN:1 CallRequest");
  }
}

TEST_F(X31Test, BitEightIsTheABitOfControlPacketsAndTheQBitOfData) {
  struct Case {
    const char* packet;
    const char* token;
    bool flagA;
  };
  // Octet 3 decides how bit 8 reads: an odd type such as 0x0B is a control packet and bit 8 is the
  // A bit, an even one such as 0x00 marks data and bit 8 is the Q bit. intQBit holds bit 8 either
  // way, expected as 0 for "10" and 1 for "90"; bFlagA is set only for the A bit of a control
  // packet.
  const Case cases[] = {
      {"10 01 0B", "A-Bit:0", false},
      {"90 01 0B", "A-Bit:1", true},
      {"90 01 00", "Q-Bit:1", false},  // data packet: octet 3 even
      // Packets too short to have a packet type read as data.
      {"90", "Q-Bit:1", false},
      {"90 01", "Q-Bit:1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    const auto p = Packet(c.packet, "TE->NT");
    // rfind at position 0 checks only that the token line begins with these tokens.
    EXPECT_EQ(p.strVerline.rfind(std::string("TE->NT X.31 ") + c.token + " D-Bit:0", 0), 0u);
    EXPECT_EQ(p.bFlagA, c.flagA);
    EXPECT_EQ(p.intQBit, 1 - (c.packet[0] == '1'));
  }
}

TEST_F(X31Test, PacketsOfOneAndTwoOctets) {
  // Octet 0x17 is 0001 0111: bit 8 = 0, D bit 0, modulo 01, LCGN 0111 = 7; with no packet type bit
  // 8 is labelled Q-Bit, and one octet ends both the listing and the tokens before any LCN.
  const std::string head = "Layer 3: X.31 TE->NT (User to Network)\r\n" +
                           L("17", "0-------", "Q-Bit", ": 0") + L("", "-0------", "D-Bit", ": 0") +
                           L("", "--01----", "Modulo", ": " + Pad("Modulo8", 25)) +
                           L("", "----0111", "LogicalChannelGroupNumber", ": (H7,D7)");
  auto p = Packet("17", "TE->NT");
  EXPECT_EQ(p.strAusgabe, head);
  EXPECT_EQ(p.strVerline, "TE->NT X.31 Q-Bit:0 D-Bit:0 Mod8 LCGN:7");
  EXPECT_EQ(p.intLCGN, 7);

  // The second octet adds only the LCN line; 0xFB reads as 251 here rather than as a packet type,
  // and the type stays 0.
  p = Packet("17 FB", "TE->NT");
  EXPECT_EQ(p.strAusgabe, head + L("FB", "11111011", "LogicalChannelNumber", ": (HFB,D251)"));
  EXPECT_EQ(p.strVerline, "TE->NT X.31 Q-Bit:0 D-Bit:0 Mod8 LCGN:7 LCN:251");
  EXPECT_EQ(p.intPacketType, 0);
}

TEST_F(X31Test, RestartPacketsHaveNoLogicalChannel) {
  // Type 0xFB from the user is RestartRequest; the low half of octet 1 and all of octet 2 are
  // listed as Spare, and the tokens keep LCGN:0 but drop LCN, which stays 0.
  auto p = Packet("10 00 FB", "TE->NT");
  EXPECT_EQ(p.strAusgabe, "Layer 3: X.31 TE->NT (User to Network)\r\n" +
                              L("10", "0-------", "A-Bit", ": 0") +
                              L("", "-0------", "D-Bit", ": 0") +
                              L("", "--01----", "Modulo", ": " + Pad("Modulo8", 25)) +
                              L("", "----0000", "Spare", "") + L("00", "00000000", "Spare", "") +
                              L("FB", "11111011", "PacketType", ": RestartRequest"));
  EXPECT_EQ(p.strVerline, "TE->NT X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 RestartRequest");
  EXPECT_EQ(p.intLCN, 0);

  p = Packet("10 07 FF", "NT->TE");
  // The five skipped lines are header, A bit, D bit, modulo and the spare half octet, so the
  // comparison starts at octet 2, which is spare even when nonzero (07).
  EXPECT_EQ(After(p.strAusgabe, 5),
            L("07", "00000111", "Spare", "") +
                L("FF", "11111111", "PacketType", ": DCE-RestartConfirmation"));
  EXPECT_EQ(p.strVerline, "NT->TE X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 DCE-RestartConfirmation");
  EXPECT_EQ(p.intLCN, 0);
}

TEST_F(X31Test, DirectionTextThatIsNeitherMark) {
  // Not the network's mark: the packet counts as coming from the DTE, while
  // the header line names the network side.
  const auto p = Packet("10 01 0B", "te->nt");
  EXPECT_EQ(p.strAusgabe.substr(0, p.strAusgabe.find("\r\n")),
            "Layer 3: X.31 te->nt (Network to User)");
  EXPECT_EQ(p.strVerline, Tokens("te->nt", "A-Bit") + " CallRequest");
  // The same type octet from the network is named IncomingCall.
  EXPECT_EQ(Packet("10 01 0B", "NT->TE").strVerline, Tokens("NT->TE", "A-Bit") + " IncomingCall");
}

TEST_F(X31Test, FramesOtherThanIFramesOnSapi16) {
  // An S frame with octets after its control field: listed, not decoded.
  auto& s = Decode("40 81 01 0B 12 34", "TE->NT", "L-");
  ASSERT_TRUE(s.headerX31);
  // Each extra octet becomes a "Not decoded" line with its hex and decimal value, and no token
  // text is built.
  EXPECT_EQ(s.headerX31->strAusgabe, L("12", "00010010", "Not decoded", ": (H12,D18)") +
                                         L("34", "00110100", "Not decoded", ": (H34,D52)"));
  EXPECT_EQ(s.headerX31->strVerline, "");
  // An I frame without information field has no packet.
  EXPECT_FALSE(Decode("40 81 00 00", "TE->NT", "L-").headerX31);
  EXPECT_FALSE(Decode("40 81 00 00", "TE->NT", "L2").headerX31);
}

// ---- Packet types ---------------------------------------------------------------

TEST_F(X31Test, PacketNamesByTypeAndDirection) {
  struct Case {
    const char* type;
    const char* fromDte;
    const char* fromDce;
    const char* tokens;  // after the name
  };
  const Case cases[] = {
      {"0B", "CallRequest", "IncomingCall", ""},
      {"0F", "CallAccepted", "CallConnected", ""},
      {"13", "ClearRequest", "ClearIndication", ""},
      {"17", "DTE-ClearConfirmation", "DCE-ClearConfirmation", ""},
      {"1B", "ResetRequest", "ResetIndication", ""},
      {"1F", "ResetConfirmation", "DCE-ResetConfirmation", ""},
      {"23", "DTE-Interrupt", "DCE-Interrupt", ""},
      {"27", "DTE-InterruptConfirmation", "DCE-InterruptConfirmation", ""},
      {"F1", "DiagnosticCode", "DiagnosticCode", ""},
      {"FF", "DTE-RestartConfirmation", "DCE-RestartConfirmation", ""},
      {"A1", "DTE-ReceiveReady", "DCE-ReceiveReady", " PacketReceiveNumber:5"},
      {"A5", "DTE-ReceiveNotReady", "DCE-ReceiveNotReady", " PacketReceiveNumber:5"},
      {"29", "Reject", "Reject", ""},
  };
  for (const Case& c : cases) {
    // Each type is tried from both sides: TE->NT expects the DTE name, NT->TE the DCE name, and
    // types with one name (F1, 29) show it both ways.
    for (const std::string direction : {"TE->NT", "NT->TE"}) {
      SCOPED_TRACE(std::string(c.type) + " " + direction);
      const std::string name = direction == "TE->NT" ? c.fromDte : c.fromDce;
      const auto p = Packet(std::string("10 01 ") + c.type, direction);
      // FF is a restart type, so its token line has no LCN; substr(6) drops the six characters of
      // "TE->NT" so the direction under test can go in front.
      const std::string head = std::string(c.type) == "FF"
                                   ? "TE->NT X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0"
                                   : Tokens("TE->NT", "A-Bit");
      EXPECT_EQ(p.strVerline, direction + head.substr(6) + " " + name + c.tokens);
      // The name must appear on exactly one PacketType line.
      EXPECT_EQ(Occurrences(p.strAusgabe, Pad("PacketType", 25) + ": " + name + "\r\n"), 1);
    }
  }
}

TEST_F(X31Test, DataPacketModulo8) {
  // Octet 3 0x52 is 010 1 001 0: N(R) 2, M bit 1, N(S) 1 and bit 1 = 0 for data. Each later octet
  // is a Data line whose bracket holds the hex without a leading zero, so 0x0A shows (A).
  const auto p = Packet("10 01 52 41 0A", "TE->NT");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines),
            L("52", "010-----", "PacketReceiveNumber", ": (H2,D2)") +
                L("", "---1----", "MoreDataBit", ": 1") +
                L("", "----001-", "PacketSendNumber", ": (H1,D1)") +
                L("", "-------0", "PacketType", ": DataPacket") +
                L("41", "01000001", "Data", ": A (41)") + L("0A", "00001010", "Data", ": 0A (A)"));
  EXPECT_EQ(p.strVerline,
            Tokens("TE->NT", "Q-Bit") + " DataPacket N(R):2 M-Bit:1 N(S):1 Data[...]");
  EXPECT_EQ(p.intEmpfangsFolgeNr, 2);
  EXPECT_EQ(p.intMoreDataBit, 1);
  EXPECT_EQ(p.intSendeFolgeNr, 1);
}

TEST_F(X31Test, DataPacketModulo128) {
  // With modulo 128 each sequence number takes seven bits: 0x52 gives N(S) 0101001 = 41 and data
  // bit 0, 0x41 gives N(R) 0100000 = 32 and M bit 1. The tokens follow octet order, N(S) before
  // N(R), the reverse of modulo 8.
  const auto p = Packet("20 01 52 41 0A", "NT->TE");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines),
            L("52", "0101001-", "PacketSendNumber", ": (H29,D41)") +
                L("", "-------0", "PacketType", ": DataPacket") +
                L("41", "0100000-", "PacketReceiveNumber", ": (H20,D32)") +
                L("", "-------1", "MoreDataBit", ": 1") + L("0A", "00001010", "Data", ": 0A (A)"));
  EXPECT_EQ(p.strVerline,
            "NT->TE X.31 Q-Bit:0 D-Bit:0 Mod128 LCGN:0 LCN:1 DataPacket N(S):41 N(R):32 Data[...]");
  EXPECT_EQ(p.intSendeFolgeNr, 41);
  EXPECT_EQ(p.intEmpfangsFolgeNr, 32);
  EXPECT_EQ(p.intMoreDataBit, 1);
}

TEST_F(X31Test, DataWithoutNumberingFormatListsNothing) {
  for (const char* octet1 : {"00", "30"}) {
    SCOPED_TRACE(octet1);
    // For 0x00 and 0x30 nothing is listed after the head, and the tokens carry neither a modulo
    // token nor sequence numbers or data.
    const auto p = Packet(std::string(octet1) + " 01 52 41 0A", "TE->NT");
    EXPECT_EQ(After(p.strAusgabe, kHeadLines), "");
    EXPECT_EQ(p.strVerline, "TE->NT X.31 Q-Bit:0 D-Bit:0 LCGN:0 LCN:1 DataPacket");
  }
}

TEST_F(X31Test, OctetsShownAsCharactersCannotBreakALine) {
  auto p = Packet("10 01 00 00 0D 7F 85 E4", "TE->NT");
  // Skipping four more lines passes the split of octet 3; 0x0D, 0x7F and 0x85 show as a dot and
  // 0xE4 as two-byte UTF-8 text, so no raw control octet reaches the listing.
  EXPECT_EQ(After(p.strAusgabe, kHeadLines + 4),
            L("00", "00000000", "Data", ": 00 (0)") + L("0D", "00001101", "Data", ": . (D)") +
                L("7F", "01111111", "Data", ": . (7F)") + L("85", "10000101", "Data", ": . (85)") +
                L("E4", "11100100", "Data", ": \xC3\xA4 (E4)"));

  // A clear confirmation from the DTE carries nothing: the rest is user data.
  p = Packet("10 01 17 0A 41", "TE->NT");
  // A UserData line pads the (H..,D..) pair to 12 and then shows the character in brackets; 0x0A
  // shows its hex there instead.
  EXPECT_EQ(After(p.strAusgabe, kHeadLines + 1),
            L("0A", "00001010", "UserData", ": " + Pad("(HA,D10)", 12) + " (0A)") +
                L("41", "01000001", "UserData", ": " + Pad("(H41,D65)", 12) + " (A)"));
  EXPECT_EQ(p.strVerline, Tokens("TE->NT", "A-Bit") + " DTE-ClearConfirmation UserData[...]");
}

TEST_F(X31Test, ClearConfirmationFromTheNetworkCarriesAddresses) {
  // From the network 0x17 is followed by an address block: 0x11 gives calling and called lengths
  // of one digit, 0x23 the called digit 2 and the calling digit 3, and 00 the facility length; the
  // token reads calling->called.
  const auto p = Packet("10 01 17 11 23 00", "NT->TE");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines + 1),
            L("11", "0001----", "CallingAddrLen", ": 1 digits") +
                L("", "----0001", "CalledAddrLen", ": 1 digits") +
                L("23", "0010----", "CalledAddrNumber", ": 2") +
                L("", "----0011", "CallingAddrNumber", ": 3") +
                L("00", "00000000", "FacilityLength", ": (H0,D0)"));
  EXPECT_EQ(p.strVerline, Tokens("NT->TE", "A-Bit") + " DCE-ClearConfirmation 3->2");
}

TEST_F(X31Test, ReceiveReadyAndReject) {
  // In modulo 8, bits 8-6 of 0xA1 (101) are the receive number 5 and bits 4-1 the type.
  auto p = Packet("10 01 A1", "NT->TE");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines),
            L("A1", "101-----", "PacketReceiveNumber", ": (H5,D5)") +
                L("", "----0001", "PacketType", ": DCE-ReceiveReady"));
  EXPECT_EQ(p.intEmpfangsFolgeNr, 5);

  // In modulo 128, octet 3 (0x01) is the type alone, and octet 4 0x11 holds N(R) 0001000 = 8 in
  // bits 8-2 and a spare bit 1.
  p = Packet("20 01 01 11", "TE->NT");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines),
            L("01", "00000001", "PacketType", ": DTE-ReceiveReady") +
                L("11", "0001000-", "PacketReceiveNumber", ": (H8,D8)") +
                L("", "-------1", "Spare", ": "));
  EXPECT_EQ(
      p.strVerline,
      "TE->NT X.31 A-Bit:0 D-Bit:0 Mod128 LCGN:0 LCN:1 DTE-ReceiveReady PacketReceiveNumber:8");
  EXPECT_EQ(p.intEmpfangsFolgeNr, 8);

  // Without a numbering format only the name.
  p = Packet("00 01 A5", "TE->NT");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines), "");
  EXPECT_EQ(p.strVerline, "TE->NT X.31 A-Bit:0 D-Bit:0 LCGN:0 LCN:1 DTE-ReceiveNotReady");

  // A reject's P(R) is not decoded.
  p = Packet("10 01 69", "TE->NT");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines), L("69", "01101001", "PacketType", ": Reject"));
  EXPECT_EQ(p.intEmpfangsFolgeNr, 0);
}

TEST_F(X31Test, InterruptAndRegistration) {
  // An interrupt lists its following octet as Data, as a data packet does.
  auto p = Packet("10 01 23 41", "TE->NT");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines), L("23", "00100011", "PacketType", ": DTE-Interrupt") +
                                                 L("41", "01000001", "Data", ": A (41)"));
  EXPECT_EQ(p.strVerline, Tokens("TE->NT", "A-Bit") + " DTE-Interrupt Data[...]");

  // Registration packets are not named; their octets are user data.
  for (const char* type : {"F3", "F7"}) {
    SCOPED_TRACE(type);
    p = Packet(std::string("10 01 ") + type + " 12", "NT->TE");
    EXPECT_EQ(After(p.strAusgabe, kHeadLines),
              L("12", "00010010", "UserData", ": " + Pad("(H12,D18)", 12) + " (.)"));
    EXPECT_EQ(p.strVerline, Tokens("NT->TE", "A-Bit") + " UserData[...]");
  }
}

TEST_F(X31Test, ClearAndResetCauses) {
  struct Case {
    const char* packet;
    const char* direction;
    std::string lines;  // after the packet type line
    const char* tokens;
  };
  // The line for a zero diagnostic octet, reused wherever a cause is followed by a diagnostic.
  const std::string diag0 = L("00", "00000000", "DiagnosticCode", ": No additional Information");
  const Case cases[] = {
      // Bit 8: originated by the DTE.
      {"13 83", "TE->NT", L("83", "10000011", "ClearingCause", ": DTE orginated"),
       " ClearRequest[ClearingCause(DTE-Orginated)]"},
      {"13 83", "NT->TE", L("83", "10000011", "ClearingCause", ": DTE-Orginated"),
       " ClearIndication[ClearingCause(DTE-Orginated)]"},
      // A clear request names the cause in full, a clear indication by its
      // short; then the diagnostic and the addresses.
      {"13 01 00 00 00", "TE->NT",
       L("01", "00000001", "ClearingCause", ": Number busy") + diag0 +
           L("00", "0000----", "CallingAddrLen", ": 0 digits") +
           L("", "----0000", "CalledAddrLen", ": 0 digits") +
           L("00", "00000000", "FacilityLength", ": (H0,D0)"),
       " ClearRequest[ClearingCause(Number busy)] DiagCode[NoAdditionalInfo] .....->....."},
      {"13 01", "NT->TE", L("01", "00000001", "ClearingCause", ": Number busy"),
       " ClearIndication[ClearingCause(numBusy)]"},
      {"13 0D", "NT->TE", L("0D", "00001101", "ClearingCause", ": Unknown Clearing Cause"),
       " ClearIndication[ClearingCause(ERROR)]"},
      // Reset packets name the cause by its short in both directions.
      {"1B 05 00", "TE->NT",
       L("05", "00000101", "ResettingCause", ": Local procedure error") + diag0,
       " ResetRequest[ResettingCause(LocProErr)] DiagCode[NoAdditionalInfo]"},
      {"1B 05 00", "NT->TE",
       L("05", "00000101", "ResettingCause", ": Local procedure error") + diag0,
       " ResetIndication[ResettingCause(LocProErr)] DiagCode[NoAdditionalInfo]"},
      {"1B 80", "NT->TE", L("80", "10000000", "ResettingCause", ": DTE orginated"),
       " ResetIndication[ResettingCause(DTE-Orginated)]"},
      // Reset confirmations carry nothing.
      {"1F 41", "TE->NT", L("41", "01000001", "UserData", ": " + Pad("(H41,D65)", 12) + " (A)"),
       " ResetConfirmation UserData[...]"},
      {"1F", "NT->TE", "", " DCE-ResetConfirmation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.packet) + " " + c.direction);
    const auto p = Packet(std::string("10 01 ") + c.packet, c.direction);
    // Skipping the packet type line compares cause, diagnostic and address lines; a packet that
    // ends early, such as "13 01", lists only the octets present.
    EXPECT_EQ(After(p.strAusgabe, kHeadLines + 1), c.lines);
    EXPECT_EQ(p.strVerline, Tokens(c.direction, "A-Bit") + c.tokens);
  }
  // The stored cause keeps the whole octet, bit 8 included: 0x83 stays 0x83.
  EXPECT_EQ(Packet("10 01 13 83 26", "TE->NT").intClearingCause, 0x83);
  EXPECT_EQ(Packet("10 01 1B 07", "TE->NT").intResettingCause, 7);
}

TEST_F(X31Test, RestartCauses) {
  // A cause without a name shows its hex alone; the diagnostic still follows.
  auto p = Packet("10 00 FB 7F 90", "NT->TE");
  // The unnamed cause 0x7F gets a Columns line with an empty bits column and gives no cause token.
  EXPECT_EQ(After(p.strAusgabe, kHeadLines + 1),
            Columns("7F", "") + L("90", "10010000", "DiagnosticCode",
                                  ": Reserved for network specific diagnostic information"));
  EXPECT_EQ(p.strVerline,
            "NT->TE X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 RestartIndication "
            "DiagCode[ReservedForNWSpecDiagInfo]");
  EXPECT_EQ(p.intRestartCause, 0x7F);

  // A named cause, 0x07, gives a listing line and a bracketed token after the packet name.
  p = Packet("10 00 FB 07", "NT->TE");
  EXPECT_EQ(After(p.strAusgabe, kHeadLines + 1),
            L("07", "00000111", "RestartCause", ": Network Up"));
  EXPECT_EQ(p.strVerline,
            "NT->TE X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 RestartIndication[RestartCause(NetworkUp)]");
}

TEST_F(X31Test, DiagnosticPacket) {
  // After type F1 the first octet is the diagnostic code and every later octet an explanation
  // line; octet 2 (00) is read as LCN:0 here, not as spare.
  const auto p = Packet("10 00 F1 26 01 02 FF", "NT->TE");
  const std::string x = "Diagnostic explanation";
  EXPECT_EQ(After(p.strAusgabe, kHeadLines),
            L("F1", "11110001", "PacketType", ": DiagnosticCode") +
                L("26", "00100110", "DiagnosticCode", ": Packet too short") +
                L("01", "00000001", x, ": (H1,D1)") + L("02", "00000010", x, ": (H2,D2)") +
                L("FF", "11111111", x, ": (HFF,D255)"));
  EXPECT_EQ(p.strVerline,
            "NT->TE X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 LCN:0 DiagnosticCode DiagCode[PackToShort]");
  EXPECT_EQ(p.intDiagnostics, 0x26);
}

// ---- Addresses, facilities, diagnostics ---------------------------------------

TEST_F(X31Test, AddressesWithOneLengthOctet) {
  struct Case {
    const char* octets;
    std::string lines;  // after the two length lines
    const char* token;
  };
  // Build one digit line of the called or of the calling address.
  const auto called = [](const char* hex, const char* bits, const char* digit) {
    return L(hex, bits, "CalledAddrNumber", std::string(": ") + digit);
  };
  const auto calling = [](const char* hex, const char* bits, const char* digit) {
    return L(hex, bits, "CallingAddrNumber", std::string(": ") + digit);
  };
  // In "44 12 34 56 78" both lengths are 4: called digits 1234 come first, then calling digits
  // 5678, and the token shows calling->called.
  const Case cases[] = {
      {"44 12 34 56 78",
       called("12", "0001----", "1") + called("", "----0010", "2") + called("34", "0011----", "3") +
           called("", "----0100", "4") + calling("56", "0101----", "5") +
           calling("", "----0110", "6") + calling("78", "0111----", "7") +
           calling("", "----1000", "8"),
       " 5678->1234"},
      // The called address ends in the middle of an octet; the calling one
      // begins in its other half.
      {"33 12 34 56",
       called("12", "0001----", "1") + called("", "----0010", "2") + called("34", "0011----", "3") +
           calling("", "----0100", "4") + calling("56", "0101----", "5") +
           calling("", "----0110", "6"),
       " 456->123"},
      {"23 12 34 56",
       called("12", "0001----", "1") + called("", "----0010", "2") + called("34", "0011----", "3") +
           calling("", "----0100", "4") + calling("56", "0101----", "5") +
           L("", "----0110", "Spare", ": "),
       " 45->123"},
      // A pending semi-octet is dropped when no calling digit follows.
      {"01 70", called("70", "0111----", "7"), " .....->7"},
      {"21 12 30",
       called("12", "0001----", "1") + calling("", "----0010", "2") +
           calling("30", "0011----", "3") + L("", "----0000", "Spare", ": "),
       " 23->1"},
      {"00", "", " .....->....."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    orvin::ClsHeaderX31 x;
    // DecodeAddress takes the address octets off buffer and returns what remains; the trailing AA
    // shows that nothing after the address block is consumed. Two lines are skipped for the
    // lengths in octet 1, calling in the high half and called in the low half.
    auto buffer = Octets(std::string(c.octets) + " AA");
    EXPECT_EQ(x.DecodeAddress(buffer), Octets("AA"));
    EXPECT_EQ(buffer, Octets("AA"));
    EXPECT_EQ(After(x.strAusgabe, 2), c.lines);
    EXPECT_EQ(x.strVerline, c.token);
  }

  // 0x35 asks for 3 calling and 5 called digits, eight half-octets, but only three octets follow:
  // the listing stops after called digits 1 to 5 and calling digit 6, and both lengths are still
  // stored.
  orvin::ClsHeaderX31 x;
  auto buffer = Octets("35 12 34 56");
  x.DecodeAddress(buffer);
  EXPECT_EQ(x.strAusgabe, L("35", "0011----", "CallingAddrLen", ": 3 digits") +
                              L("", "----0101", "CalledAddrLen", ": 5 digits") +
                              called("12", "0001----", "1") + called("", "----0010", "2") +
                              called("34", "0011----", "3") + called("", "----0100", "4") +
                              called("56", "0101----", "5") + calling("", "----0110", "6"));
  EXPECT_EQ(x.intCallAddrLng, 3);
  EXPECT_EQ(x.intCalledAddrLng, 5);
}

TEST_F(X31Test, AddressesWithALengthOctetEach) {
  // With intQBit 1 and bFlagA set, each address has its own length octet, counted in half-octets
  // that include the type of address and numbering plan: called length 3 is TOA, NPI and digit 5;
  // calling length 4 is TOA, NPI, 6 and 7, and the low half of 0x70 is dropped.
  orvin::ClsHeaderX31 x;
  x.intQBit = 1;
  x.bFlagA = true;
  auto buffer = Octets("03 04 11 51 36 70 AA");
  EXPECT_EQ(x.DecodeAddress(buffer), Octets("AA"));
  EXPECT_EQ(x.strAusgabe,
            L("03", "00000011", "CalledAddrLen", ": 3 digits") +
                L("04", "00000100", "CallingAddrLen", ": 4 digits") +
                L("11", "0001----", "TypeOfAddress", ": International number") +
                L("", "----0001", "NumberingPlanIDSubfield", ": Rec. E.164 (digital)") +
                L("51", "0101----", "CalledAddrNumber", ": 5") +
                // The low half of 51 is the calling address's type of address.
                L("01", "----0001", "TypeOfAddress", ": International number") +
                L("36", "0011----", "NumberingPlanIDSubfield", ": Rec. X.121") +
                L("", "----0110", "CallingAddrNumber", ": 6") +
                L("70", "0111----", "CallingAddrNumber", ": 7"));
  // strTOA, strNPI and their bit patterns hold the calling address's values, the last ones
  // decoded.
  EXPECT_EQ(x.strVerline, " 67->5");
  EXPECT_EQ(x.strTOA, "International number");
  EXPECT_EQ(x.strByteTOA, "----0001");
  EXPECT_EQ(x.strNPI, "Rec. X.121");
  EXPECT_EQ(x.strByteNPI, "0011----");

  // Bit 8 set but not read as the A bit: nothing is decoded.
  orvin::ClsHeaderX31 q;
  q.intQBit = 1;
  buffer = Octets("44 12");
  // The buffer comes back whole, and the token line still gets the empty address marks.
  EXPECT_EQ(q.DecodeAddress(buffer), Octets("44 12"));
  EXPECT_EQ(q.strAusgabe, "");
  EXPECT_EQ(q.strVerline, " .....->.....");
}

TEST_F(X31Test, Facilities) {
  struct Case {
    const char* octets;
    std::string lines;  // after the length line
    const char* token;
    const char* rest;
  };
  const auto facility = [](const char* hex, const char* bits, const std::string& name) {
    return L(hex, bits, "Facility", ": " + name);
  };
  const std::string throughput = "Basic throughput class negotiation ";
  // DecodeFacility reads the length octet, lists codes and their parameters within that length and
  // returns the octets after it; one line is skipped for the length. In the tokens throughput
  // classes name the calling DTE first, packet sizes the called DTE first.
  const Case cases[] = {
      {"02 02 AA",
       facility("02", "00000010", throughput) +
           L("AA", "1010----", "BasicTroughputClass", ": CalledDTE = 9600 bit/s") +
           L("", "----1010", "BasicTroughputClass", ": CallingDTE = 9600 bit/s"),
       " Facility[ BasicTroughputClass(ClgDTE=9600 bit/s)(CldDTE=9600 bit/s)]", ""},
      {"03 42 08 07",
       facility("42", "01000010", "Packet size") +
           L("08", "00001000", "Packet size", ": CalledDTE = 256") +
           L("07", "00000111", "Packet size", ": CallingDTE = 128"),
       " Facility[ PacketSize(CldDTE=256)(ClgDTE=128)]", ""},
      // A code the vocabulary lacks, before any known one: named as the marker.
      {"02 01 05", L("01", "00000001", "Marker", "") + L("05", "00000101", "Marker", ""),
       " Facility[ Marker Marker]", ""},
      // Parameters that equal known codes stay parameters of their facility.
      {"06 42 08 08 43 02 02",
       facility("42", "01000010", "Packet size") +
           L("08", "00001000", "Packet size", ": CalledDTE = 256") +
           L("08", "00001000", "Packet size", ": CallingDTE = 256") +
           facility("43", "01000011", "Window size") + L("02", "00000010", "WindowSize", "") +
           L("02", "00000010", "WindowSize", ""),
       " Facility[ PacketSize(CldDTE=256)(ClgDTE=256) WindowSize WindowSize WindowSize]", ""},
      // Class D: a length octet and that many parameters.
      {"07 C6 03 02 42 43 02 33",
       facility("C6", "11000110", "NUI Selection") + L("03", "00000011", "NUI", "") +
           L("02", "00000010", "NUI", "") + L("42", "01000010", "NUI", "") +
           L("43", "01000011", "NUI", "") + facility("02", "00000010", throughput) +
           L("33", "0011----", "BasicTroughputClass", ": CalledDTE = 75 bit/s") +
           L("", "----0011", "BasicTroughputClass", ": CallingDTE = 75 bit/s"),
       " Facility[ NUI NUI NUI NUI NUI BasicTroughputClass(ClgDTE=75 bit/s)(CldDTE=75 bit/s)]", ""},
      // Nothing is taken beyond the facility length.
      {"01 02 AA", facility("02", "00000010", throughput), " Facility[ BasicTroughputClass]", "AA"},
      {"02 42 08 07",
       facility("42", "01000010", "Packet size") +
           L("08", "00001000", "Packet size", ": CalledDTE = 256"),
       " Facility[ PacketSize(CldDTE=256)]", "07"},
      {"02 C6 05 31 32",
       facility("C6", "11000110", "NUI Selection") + L("05", "00000101", "NUI", ""),
       " Facility[ NUI NUI]", "31 32"},
      {"00 02", "", "", "02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    orvin::ClsHeaderX31 x;
    auto buffer = Octets(c.octets);
    // For "02 C6 05 31 32" the length 2 covers only the code and its own length octet, so 31 32
    // come back unread; with length 00 nothing is listed, no token is built and 02 stays.
    EXPECT_EQ(x.DecodeFacility(buffer), Octets(c.rest));
    EXPECT_EQ(After(x.strAusgabe, 1), c.lines);
    EXPECT_EQ(x.strVerline, c.token);
  }
}

TEST_F(X31Test, ThroughputClassesByDirection) {
  // Bits 8-5 give the class of data from the called DTE, bits 4-1 from the
  // calling DTE.
  orvin::ClsHeaderX31 x;
  auto buffer = Octets("02 02 3F");
  x.DecodeFacility(buffer);
  EXPECT_EQ(x.intThroughClassCldDTE, 3);
  EXPECT_EQ(x.intThroughClassClgDTE, 15);
  // The class 15 name comes from the vocabulary, so its text is not fixed here.
  const std::string class15 = orvin::Vocab().GetThroughputClassFacility(15)->strName;
  EXPECT_EQ(After(x.strAusgabe, 2),
            L("3F", "0011----", "BasicTroughputClass", ": CalledDTE = 75 bit/s") +
                L("", "----1111", "BasicTroughputClass", ": CallingDTE = " + class15));
  EXPECT_EQ(x.strVerline,
            " Facility[ BasicTroughputClass(ClgDTE=" + class15 + ")(CldDTE=75 bit/s)]");
}

TEST_F(X31Test, DiagnosticCodes) {
  struct Case {
    int code;
    const char* value;
    const char* token;
  };
  const Case cases[] = {
      {0x26, ": Packet too short", "[PackToShort]"},
      {0x2F, ": Packet not allowed", "[PacketNotAllowed]"},  // no row: its group
      {0x10, ": Packet type invalid ", "[PacketTypeInvalid]"},
      {0x7A, ": Maintenance action", "[mainAct]"},
      {0x65, ": Not assigned", "[NotAssigned]"},
      {0x90, ": Reserved for network specific diagnostic information",
       "[ReservedForNWSpecDiagInfo]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    orvin::ClsHeaderX31 x;
    // DecodeDiagnostics reads intDiagnostics and writes one DiagnosticCode line and a bracketed
    // token; HexByte and BitPattern with mask "FF" build the expected columns.
    x.intDiagnostics = static_cast<std::int16_t>(c.code);
    x.DecodeDiagnostics();
    EXPECT_EQ(x.strAusgabe, L(orvin::Binary::HexByte(c.code),
                              orvin::Binary::BitPattern(c.code, "FF"), "DiagnosticCode", c.value));
    EXPECT_EQ(x.strVerline, std::string(" DiagCode") + c.token);
  }
}

// ---- Whole frames -----------------------------------------------------------

TEST_F(X31Test, WholeFramesAtLayerTwoAndRaw) {
  struct Case {
    const char* packet;
    const char* direction;
    const char* tokens;
  };
  const Case cases[] = {
      {"10 01 0B 44 12 34 56 78 03 42 08 07 41", "TE->NT",
       "TE->NT X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 LCN:1 CallRequest 5678->1234 "
       "Facility[ PacketSize(CldDTE=256)(ClgDTE=128)] UserData[...]"},
      {"10 01 52 41 0A", "NT->TE",
       "NT->TE X.31 Q-Bit:0 D-Bit:0 Mod8 LCGN:0 LCN:1 DataPacket N(R):2 M-Bit:1 N(S):1 Data[...]"},
      {"10 01 13 09 41 00 00", "NT->TE",
       "NT->TE X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 LCN:1 ClearIndication"
       "[ClearingCause(outOfOrder)] DiagCode[FacCodNotAllowed] .....->....."},
      // Cut inside the calling address: the listing ends there, no address token.
      {"10 01 0B 44 12 34 56", "TE->NT",
       "TE->NT X.31 A-Bit:0 D-Bit:0 Mod8 LCGN:0 LCN:1 CallRequest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packet);
    // Each packet is decoded as a raw frame ("L-") and at layer 2, and both must give the same
    // listing and tokens.
    const auto raw = Packet(c.packet, c.direction, "L-");
    const auto l2 = Packet(c.packet, c.direction, "L2");
    EXPECT_EQ(raw.strVerline, c.tokens);
    EXPECT_EQ(l2.strVerline, raw.strVerline);
    EXPECT_EQ(l2.strAusgabe, raw.strAusgabe);
  }
  const auto cut = Packet("10 01 0B 44 12 34 56", "TE->NT");
  // The skipped lines are the head, the type line, the two length lines and called digits 1 and 2;
  // the listing then ends after calling digit 6, since 7 and 8 never arrive.
  EXPECT_EQ(After(cut.strAusgabe, kHeadLines + 5),
            L("34", "0011----", "CalledAddrNumber", ": 3") +
                L("", "----0100", "CalledAddrNumber", ": 4") +
                L("56", "0101----", "CallingAddrNumber", ": 5") +
                L("", "----0110", "CallingAddrNumber", ": 6"));
}

TEST_F(X31Test, EveryPrefixOfEveryPacket) {
  const char* const packets[] = {
      "10 01 0B 44 12 34 56 78 03 42 08 07 41",
      "90 01 0B 03 04 11 51 36 70 07 C6 03 02 42 43 02 33 41",
      "10 01 0B 23 12 34 56 06 42 08 08 43 02 02",
      "10 01 0B 21 12 30 01 02 41",
      "20 01 52 41 0A",
      "10 01 13 01 26 33 12 34 56 02 02 3F",
      "10 01 17 11 23 00",
      "10 01 1B 05 00",
      "10 00 FB 7F 90",
      "10 00 F1 26 01 02 FF",
      "20 01 01 11",
      "10 01 23 41",
      "10 01 F3 12",
  };
  for (const char* packet : packets) {
    const auto full = Octets(packet);
    // Prefixes start at one octet, because a frame with no packet octet has no packet result and
    // Packet would report it.
    for (std::size_t n = 1; n <= full.size(); ++n) {
      std::string prefix;
      for (std::size_t i = 0; i < n; ++i)
        prefix += orvin::Binary::HexByte(static_cast<unsigned char>(full[i])) + " ";
      for (const char* direction : {"TE->NT", "NT->TE"}) {
        SCOPED_TRACE(prefix + direction);
        const auto p = Packet(prefix, direction);
        // However the packet is cut, the listing starts with its header line and ends with CRLF,
        // every CR and LF come as a pair, and the token line holds neither.
        EXPECT_EQ(p.strAusgabe.rfind(std::string("Layer 3: X.31 ") + direction, 0), 0u);
        EXPECT_EQ(p.strVerline.rfind(std::string(direction) + " X.31 ", 0), 0u);
        EXPECT_EQ(p.strAusgabe.substr(p.strAusgabe.size() - 2), "\r\n");
        EXPECT_EQ(Occurrences(p.strAusgabe, "\r"), Occurrences(p.strAusgabe, "\r\n"));
        EXPECT_EQ(Occurrences(p.strAusgabe, "\n"), Occurrences(p.strAusgabe, "\r\n"));
        EXPECT_EQ(p.strVerline.find_first_of("\r\n"), std::string::npos);
      }
    }
  }
}
