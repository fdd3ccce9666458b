// Round trip: the layer-2 and layer-3 one-line texts that decode-frames
// prints for the frames of the corpus are expanded again by the text-trace
// decoders, and both roads must agree on the values they read.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "orvin.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The frame lines of a corpus file, as decode-frames reads them.
std::vector<std::string> FrameLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// decode-frames' output cut into one block per frame (blocks end with an
// empty line), each block's one-line texts of layer 2 and layer 3.
struct Texts {
  std::string layer2, layer3;
};
std::vector<Texts> OneLineTexts(const std::string& output) {
  std::vector<Texts> frames(1);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      frames.emplace_back();
      continue;
    }
    if (line.rfind("TE->NT L2 ", 0) == 0 || line.rfind("NT->TE L2 ", 0) == 0)
      frames.back().layer2 = line;
    if (line.rfind("TE->NT L3 ", 0) == 0 || line.rfind("NT->TE L3 ", 0) == 0)
      frames.back().layer3 = line;
  }
  frames.pop_back();  // after the last empty line
  return frames;
}

// The element values both roads give: (identifier, main value, second value).
using Values = std::vector<std::tuple<int, int, int>>;

Values OctetValues(const orvin::ClsBinaryInterface& e) {
  Values values;
  if (!e.ColIe) return values;
  for (const auto& ie : *e.ColIe) {
    if (auto bc = ie->ObjAs<orvin::ClsBearerCapability>())
      values.emplace_back(4, bc->m_intITC, bc->m_intTransferRate);
    else if (auto cause = ie->ObjAs<orvin::ClsCause>())
      values.emplace_back(8, cause->m_intCauseValue, 0);
    else if (auto chi = ie->ObjAs<orvin::ClsChannelIdentifier>())
      values.emplace_back(
          24, chi->m_intInterfaceTyp ? chi->m_intSlotNumber : chi->m_intChannelSelection, 0);
    else if (auto progress = ie->ObjAs<orvin::ClsProgressIndicator>())
      values.emplace_back(30, progress->m_intProgressDescription, 0);
  }
  return values;
}

Values TextValues(const orvin::ClsDSS1L3& l3) {
  Values values;
  for (const auto& ie : *l3.colDSS1Ie)
    if (ie->m_intNr == 4 || ie->m_intNr == 8 || ie->m_intNr == 24 || ie->m_intNr == 30)
      values.emplace_back(ie->m_intNr, ie->m_intVal1, ie->m_intVal2);
  return values;
}

TEST(TextRoundTrip, CorpusTextsExpandAndAgree) {
  // One-line texts that are known not to come back, each with its reason.
  const std::map<std::string, std::string> kNotExpanded = {
      {"segMsg",
       "the segmented-message keyword has no closing blank and runs into the next "
       "mnemonic"},
      {"repInd",
       "the repeat-indicator keyword has no closing blank and runs into the next "
       "mnemonic"},
  };
  // A Facility token the octet road leaves open (no closing brace: a result
  // or an operation it lists without decoding, read on to the element's end)
  // is refused by the text grammar, which takes a closed fac{...} only.
  const std::string kOpenFacility = "fac{";
  const std::string kOpenFacilityReason =
      "the Facility token is left open by the octet road and the text grammar takes a closed "
      "one only";
  std::set<std::string> failedFor;
  int layer2 = 0, layer3 = 0;

  for (const char* file :
       {"calls.txt", "layer2.txt", "tei.txt", "elements.txt", "facility.txt", "x31.txt"}) {
    const std::string path = std::string(KITO_CORPUS_DIR) + "/" + file;
    const auto frames = FrameLines(path);
    const auto texts = OneLineTexts(RunCommand(std::string(DECODE_FRAMES_TOOL) + " < " + path));
    ASSERT_EQ(texts.size(), frames.size()) << file;

    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(frames[i]);
      std::istringstream parts(frames[i]);
      std::string direction, tag, hex, octet;
      parts >> direction >> tag;
      while (parts >> octet) hex += octet;
      auto& e = orvin::DefaultBinaryInterface();
      e.DecodeBinaryLine(hex, direction, tag);
      // A frame whose address, control field or header the octet road could
      // not read has a cut text.
      const auto failed = [](const std::string& listing) {
        return listing.find("decoding error:") != std::string::npos;
      };
      if (e.bDecodeFailed || (e.Control && failed(e.Control->m_strBinOut)) ||
          (e.header && failed(e.header->strBinOut)))
        continue;

      if (!texts[i].layer2.empty() && e.Adress && e.Control) {
        ++layer2;
        std::string line = texts[i].layer2;
        std::string listing;
        auto& l2 = orvin::DefaultDSS1L2();
        l2.DekodeVertikalL2(line, listing);
        EXPECT_FALSE(listing.empty()) << texts[i].layer2;
        EXPECT_EQ(l2.intSapi, e.Adress->m_intSapi);
        EXPECT_EQ(l2.intTEI, e.Adress->m_intTEI);
        EXPECT_EQ(l2.intFrmGrp, e.Control->m_intFrameFormat);
        EXPECT_EQ(l2.intFrmTypNr, e.Control->m_intFrameTyp);
        if (l2.intFrmGrp == 0) {
          EXPECT_EQ(l2.intNvS, e.Control->m_intNS);
        }
        if (l2.intFrmGrp != 3) {
          EXPECT_EQ(l2.intNvR, e.Control->m_intNr);
        }
        // The octet road writes the poll bit last; the text grammar takes the
        // token after "pol" in a U frame off whatever it is, here "teiMgm".
        const bool pollBeforeTeiMgm = texts[i].layer2.find(" pol") != std::string::npos &&
                                      texts[i].layer2.find("teiMgm") != std::string::npos;
        if (e.Control->m_intTeiID == 15 && !pollBeforeTeiMgm) {
          EXPECT_EQ(l2.intRefNr, e.Control->m_lngRefNr);
          EXPECT_EQ(l2.intMsgTyp, e.Control->m_intL2MsgTyp);
          EXPECT_EQ(l2.intAi, e.Control->m_intActionIndicator);
        }
      }

      if (!texts[i].layer3.empty() && e.header) {
        ++layer3;
        std::string line = texts[i].layer3;
        std::string listing;
        auto& l3 = orvin::DefaultDSS1L3();
        l3.DekodeVertikalL3(line, listing);
        if (listing.empty()) {
          bool named = false;
          const auto facility = texts[i].layer3.find(kOpenFacility);
          if (facility != std::string::npos &&
              texts[i].layer3.find('}', facility) == std::string::npos) {
            failedFor.insert(kOpenFacility);
            named = true;
          }
          for (const auto& [keyword, reason] : kNotExpanded)
            if (texts[i].layer3.find(keyword) != std::string::npos) {
              failedFor.insert(keyword);
              named = true;
            }
          EXPECT_TRUE(named) << "not expanded: " << texts[i].layer3;
          continue;
        }
        EXPECT_EQ(l3.objDSS1L3Header->m_intMsgNr, e.header->m_intMsgNr);
        if (e.Adress) {
          EXPECT_EQ(l3.strTei, orvin::Binary::HexDigits(e.Adress->m_intTEI));
        }
        EXPECT_EQ(TextValues(l3), OctetValues(e)) << texts[i].layer3;
      }
    }
  }
  // Every named exception still occurs (otherwise it should go from the list).
  EXPECT_EQ(failedFor.size(), kNotExpanded.size() + 1) << kOpenFacilityReason;
  EXPECT_GT(layer2, 150);
  EXPECT_GT(layer3, 100);
}

// decode-frames --text: a listing for each line, an empty line for a line
// that is not expanded.
TEST(TextRoundTrip, DecodeFramesText) {
  const std::string input =
      "TE->NT L2 cmd sapi=00 tei=40 frmGrp=sFrm frmTyp=RR n(r)=05 pol\\n"
      "NT->TE L3 tei:40 pd:DSS1 cr:81 Disconnect cause[cv=11(userBusy)!]\\n"
      "TE->NT L4 nothing\\n"
      "NT->TE l3 pd:DSS1 cr:81 Disconnect\\n";
  const std::string out =
      RunCommand("printf '" + input + "' | " + std::string(DECODE_FRAMES_TOOL) + " --text");
  EXPECT_EQ(out,
            "Layer 2: Q.921 TE->NT (User to Network)\r\n"
            " c/r            : Command\r\n"
            " sapi           : Service access point identifier = Call control procedures "
            "(H0,D0)\r\n"
            " tei            : Automatic TEI assignment user equipment (H40,D64)\r\n"
            " FrmGrp         : Frame group = S (Supervisory format)\r\n"
            " FrmTyp         : Frame type = RR (Receive ready)\r\n"
            " n(r)           : Receive state variable (H5,D5)\r\n"
            " Poll-Bit       : Pollbit = 1\r\n"
            "Layer 3: Q.931 NT->TE (Network to User)\r\n"
            " ProtocolDisc   : DSS1 (H8,D8)\r\n"
            " CallReference  : (H81,D129)\r\n"
            " MessageType    : Disconnect (H45,D69)\r\n"
            " InfoElement    : -Cause (H8,D8)\r\n"
            "                     CauseClass: Normal\r\n"
            "                     CauseValue: User busy (H11,D17)\r\n"
            "\r\n"
            "\r\n");
}

}  // namespace
