// The trace lines the tester sends for the calls of the corpus.

#include <gtest/gtest.h>

#include "harness.h"
#include "orvin.h"
#include "reply_parser.h"
#include "summary_text.h"

namespace kitosim::testing {
namespace {

// The corpus is read once, on first use, and shared by every test here. Its path comes from
// KITO_CORPUS_DIR.
const Corpus& Calls() {
  static const Corpus corpus = ReadCorpus(KITO_CORPUS_DIR "/calls.txt");
  return corpus;
}

// Every event of every call, in corpus order, with no prefix and the test clock's start as the
// time.
std::vector<std::string> AllUnits(const MonitorView& view) {
  std::vector<std::string> units;
  for (const auto& call : Calls().calls)
    for (const auto& event : call) {
      auto some = TraceUnits(event, view, TestClockStart(), "");
      units.insert(units.end(), some.begin(), some.end());
    }
  return units;
}

TEST(TraceLines, CorpusCallsAreFramedByLayer1Events) {
  ASSERT_EQ(Calls().error, "");
  ASSERT_GE(Calls().calls.size(), 2u);
  for (const auto& call : Calls().calls) {
    EXPECT_TRUE(call.front().layer1);
    EXPECT_TRUE(call.back().layer1);
  }
  // With only layer 1 shown, frames give no units, so the ends are the first call's activation
  // request and the last call's deactivation.
  MonitorView view;
  view.l1 = 1;
  const auto units = AllUnits(view);
  EXPECT_EQ(units.front(), "TE->NT L1 " + Layer1Name(2) + "\r\n");
  EXPECT_EQ(units.back(), "NT->TE L1 " + Layer1Name(0) + "\r\n");
}

TEST(TraceLines, EachFormGivesItsTraceLines) {
  // SETUP from TEI 64, call reference 1.
  TraceEvent setup;
  // Address 00 81 is SAPI 0 and TEI 0x81 >> 1 = 0x40, and 00 00 is an I-frame control. Shape
  // therefore splits 4 layer-2 octets from 9 layer-3 octets.
  setup.octets = std::string("\x00\x81\x00\x00\x08\x01\x01\x05\x04\x03\x80\x90\xA3", 13);
  struct Case {
    const char* name;
    MonitorView view;
    std::vector<std::string> units;
  };
  MonitorView hex;
  hex.l2 = 1;
  hex.l3 = 1;
  MonitorView both = hex;
  both.l2 = 3;
  both.l3 = 3;
  both.tei = 1;
  both.callRef = 1;
  both.protDisc = 1;
  both.facility = 1;
  MonitorView bare = both;
  bare.l2 = 0;
  bare.l3 = 2;
  bare.tei = 0;
  bare.callRef = 0;
  bare.protDisc = 0;
  MonitorView stamped = hex;
  stamped.timestamp = 1;
  stamped.l3 = 0;
  MonitorView raw = both;
  raw.raw = 1;
  // An empty expected unit marks a text line, checked against the decoder below. In "both" the
  // order is L2 hex, L2 text, L3 hex, L3 text.
  const Case cases[] = {
      {"hex",
       hex,
       {"TE->NT L2 hex: 00 81 00 00\r\n", "TE->NT L3 hex: 08 01 01 05 04 03 80 90 A3\r\n"}},
      {"hex and text with tokens",
       both,
       {"TE->NT L2 hex: 00 81 00 00\r\n", "",
        "TE->NT L3 tei:40 hex: 08 01 01 05 04 03 80 90 A3\r\n", ""}},
      {"text without tokens", bare, {""}},
      {"timestamp", stamped, {"12.03.01 10:15:00 TE->NT L2 hex: 00 81 00 00\r\n"}},
      {"raw", raw, {"TE->NT hex: 00 81 00 00 08 01 01 05 04 03 80 90 A3\r\n"}},
  };
  auto& decoder = orvin::DefaultBinaryInterface();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto units = TraceUnits(setup, c.view, TestClockStart(), "");
    ASSERT_EQ(units.size(), c.units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (!c.units[i].empty()) {
        EXPECT_EQ(units[i], c.units[i]);
        continue;
      }
      // A text line: the decoder's own text, tokens as switched.
      decoder.DecodeBinaryLine("00 81 00 00 08 01 01 05 04 03 80 90 A3", "TE->NT", "L-");
      std::string expected;
      // facility is 1 in both views with text lines, so true matches what TraceUnits passes.
      kito::SummaryTokens tokens{c.view.tei == 1, c.view.protDisc == 1, c.view.callRef == 1, true};
      if (units[i].find(" L2 ") != std::string::npos)
        kito::AppendLayer2Text(decoder, expected);
      else
        kito::AppendLayer3Text(decoder, expected, tokens);
      EXPECT_EQ(units[i], expected);
      const bool l3 = units[i].find(" L3 ") != std::string::npos;
      // The TEI token may show only on L3 lines, and only when switched on.
      EXPECT_EQ(units[i].find("tei:") != std::string::npos, l3 && c.view.tei == 1) << units[i];
      EXPECT_EQ(units[i].find("cr:") != std::string::npos, l3 && c.view.callRef == 1) << units[i];
      EXPECT_EQ(units[i].find("pd:") != std::string::npos, l3 && c.view.protDisc == 1) << units[i];
    }
  }
}

// Every hex part of the calls decodes, and no unit holds a text the
// programs react to wherever it stands.
TEST(TraceLines, EveryHexPartDecodesAndNoUnitHoldsASignalWord) {
  // Every switch is on, and then raw is added, so both the layered and the raw form of each frame
  // are checked.
  MonitorView view;
  view.l1 = 1;
  view.l2 = 3;
  view.l3 = 3;
  view.timestamp = 1;
  view.tei = view.callRef = view.protDisc = view.facility = 1;
  auto units = AllUnits(view);
  view.raw = 1;
  const auto raw = AllUnits(view);
  units.insert(units.end(), raw.begin(), raw.end());
  auto& decoder = orvin::DefaultBinaryInterface();
  int hexLines = 0;
  for (const auto& unit : units) {
    SCOPED_TRACE(unit);
    for (const char* word : {"$", "ERR", "err", "RING", "CONNECT", "bye", "welcome"})
      EXPECT_EQ(unit.find(word), std::string::npos) << word;
    // Every unit must end in CR LF, layer-1 and text lines included.
    ASSERT_GE(unit.size(), 2u);
    EXPECT_EQ(unit.substr(unit.size() - 2), "\r\n");
    const auto hex = unit.find("hex:");
    if (hex == std::string::npos) continue;
    ++hexLines;
    // Raw lines carry no layer tag and are decoded as a whole frame with L-. hex + 4 skips the
    // tag.
    const std::string direction = unit.find("NT->TE") != std::string::npos ? "NT->TE" : "TE->NT";
    const std::string layer = unit.find(" L3 ") != std::string::npos   ? "L3"
                              : unit.find(" L2 ") != std::string::npos ? "L2"
                                                                       : "L-";
    decoder.DecodeBinaryLine(unit.substr(hex + 4), direction, layer);
    std::string listing;
    // The binary listings of every part the decoder filled are joined; none may hold a decoding
    // error, and there must be at least one.
    if (decoder.Adress) listing += decoder.Adress->m_strBinOut;
    if (decoder.Control) listing += decoder.Control->m_strBinOut;
    if (decoder.header) listing += decoder.header->strBinOut;
    if (decoder.ColIe)
      for (const auto& ie : *decoder.ColIe) listing += ie->m_strBinOut;
    EXPECT_EQ(listing.find("decoding error"), std::string::npos) << listing;
    EXPECT_FALSE(listing.empty());
  }
  EXPECT_GT(hexLines, 100);
}

TEST(TraceLines, PlayingTraceSendsUnitsAtItsRateAndLoops) {
  SimulatorOptions options;
  options.tester.corpus = Calls();
  options.tester.playTrace = true;
  // With layer 1 on and layer 2 as hex only, each event gives exactly one unit. At one unit per
  // 100 ms, 1000 ms gives 10.
  options.tester.unitInterval = 100;
  options.tester.monitor.l1 = 1;
  options.tester.monitor.l2 = 1;
  Harness h(options);
  EXPECT_EQ(h.Run(1000).size(), 10u);
  std::size_t events = 0;
  for (const auto& call : Calls().calls) events += call.size();
  // Playback is 10 events in, so a span of as many intervals as there are events must wrap to the
  // first call to yield that many units.
  const auto units = h.Run(static_cast<Millis>(events) * 100);
  EXPECT_EQ(units.size(), events);
  // Settings change the very next units.
  h.Send("goma0\r\ngomb0\r\ngomi1\r\n");
  // After these three settings, no unit carries a layer tag.
  for (const auto& unit : h.Run(1000)) EXPECT_EQ(unit.find(" L"), std::string::npos) << unit;
  // With nothing to show, nothing is sent and nothing spins.
  h.Send("gomi0\r\n");
  EXPECT_TRUE(h.Run(1000).empty());
}

}  // namespace
}  // namespace kitosim::testing
