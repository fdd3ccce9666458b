// Renderings of decoded frames, decoding a monitor unit again, and the texts
// the insert menus put after it.

#include <gtest/gtest.h>
#include <orvin.h>

#include "fakes.h"
#include "vertical.h"

namespace mirant::testing {
namespace {

// A SETUP from TEI 64 with bearer capability, channel, both numbers, high
// layer compatibility and sending complete.
const QString kSetupAddress = "00 81 00 00 ";
// Each piece ends in a space so the pieces join into one spaced hex line; kTail has no trailing
// space, so it must come last in any concatenation.
const QString kSetupHeader = "08 01 01 05 ";
const QString kBearer = "04 03 80 90 A3 18 01 83 ";
const QString kCalling = "6C 0B 21 80 33 30 31 32 33 34 35 36 37 ";
const QString kCalled = "70 09 A1 34 30 39 38 37 36 35 34 ";
const QString kTail = "7D 02 91 81 A1";
// The element part every setup row expects after its numbers; it starts and ends with a space, so
// each expected layer-3 line keeps a trailing space after sendComp.
const QString kElements = " bc[itc=0(speech),itr=10] chi[ics=3(any)] hlc[hlci=1] sendComp ";

// Each row decodes one hex string under its layer tag, then checks both text lines that
// RenderTextLines builds from that decoding and from the monitor flags in TerminalState. The row
// with layer "L3" sets MonTei but gets no tei token.
TEST(Render, TextLinesOfDecodedFrames) {
  struct Case {
    const char* what;
    QString hex;
    QString layer;
    // Copied into TerminalState before rendering: with all three set, the layer-3 line gains
    // "tei:40 pd:DSS1 cr:01" before the message name; with all zero it gains none.
    int monTei, monCR, monProtDisc;
    // An empty expectation means that line was cleared, never left at the "old" seed.
    QString layer2, layer3;
  } cases[] = {
      {"setup, both numbers", kSetupAddress + kSetupHeader + kBearer + kCalling + kCalled + kTail,
       "L-", 0, 0, 0, "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00",
       "TE->NT L3 Setup 301234567->40987654" + kElements},
      {"setup, tei, call reference and discriminator",
       kSetupAddress + kSetupHeader + kBearer + kCalling + kCalled + kTail, "L-", 1, 1, 1,
       "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00",
       "TE->NT L3 tei:40 pd:DSS1 cr:01 Setup 301234567->40987654" + kElements},
      {"setup without called number", kSetupAddress + kSetupHeader + kBearer + kCalling + kTail,
       "L-", 0, 0, 0, "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00",
       "TE->NT L3 Setup 301234567->....." + kElements},
      {"setup without numbers", kSetupAddress + kSetupHeader + kBearer + kTail, "L-", 0, 0, 0,
       "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00",
       "TE->NT L3 Setup .....->....." + kElements},
      {"layer 3 alone: no tei token", kSetupHeader + kBearer + kTail, "L3", 1, 0, 0, "",
       "TE->NT L3 Setup .....->....." + kElements},
      {"another message: elements in order", "02 81 02 02 08 01 81 01 1E 02 82 88", "L-", 0, 0, 0,
       "TE->NT L2 rsp sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=01 n(r)=01",
       "TE->NT L3 Alerting progInd[pd=8] "},
      {"layer-2 hex line on sapi 0: no layer 3", kSetupAddress + kSetupHeader, "L2", 1, 1, 1,
       "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00", ""},
      {"sapi 63", "FC FF 03 0F 12 34 01 FF", "L-", 1, 1, 1,
       "TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1234 mt=IdRequest ai=7F",
       ""},
  };
  for (const auto& c : cases) {
    TerminalState s;
    s.MonTei = c.monTei;
    s.MonCR = c.monCR;
    s.MonProtDisc = c.monProtDisc;
    // DecodeHex returns nothing here; RenderTextLines reads what it left behind, so decoding must
    // come first, and each row's decoding replaces the previous row's.
    Dekoder::DecodeHex(c.hex, "TE->NT", c.layer);
    // Seeding both outputs with "old" shows RenderTextLines overwrites each, even with an empty
    // string, instead of appending or skipping it.
    QString layer2 = "old", layer3 = "old";
    Dekoder::RenderTextLines(s, layer2, layer3);
    EXPECT_EQ(layer2, c.layer2) << c.what;
    EXPECT_EQ(layer3, c.layer3) << c.what;
  }
}

// A frame on SAPI 16 takes the X.31 path: its layer-3 line is the decoder's own packet line, with
// no Q.931 " L3 " part, and its bit listing is headed X.31.
TEST(Render, X31PacketGivesItsOwnLineAndListing) {
  // A call request on SAPI 16.
  Dekoder::DecodeHex("42 81 00 00 10 01 0B 44 12 34 98 76 54 32 10 00", "NT->TE", "L-");
  // The parsed packet header is read from the decoder's default binary interface; the ASSERT stops
  // the test before a missing header could be dereferenced.
  const auto& packet = orvin::DefaultBinaryInterface().headerX31;
  ASSERT_TRUE(packet);
  TerminalState s;
  s.MonTei = 1;
  QString layer2, layer3;
  Dekoder::RenderTextLines(s, layer2, layer3);
  EXPECT_TRUE(layer2.startsWith("NT->TE L2 cmd sapi=10")) << layer2.toStdString();
  // Equality shows RenderTextLines passes the packet's line through FromDecoder unchanged.
  EXPECT_EQ(layer3, Dekoder::FromDecoder(packet->strVerline));
  EXPECT_FALSE(layer3.contains(" L3 "));
  Dekoder::RenderBitLines(layer2, layer3);
  EXPECT_TRUE(layer3.startsWith("Layer 3: X.31 ")) << layer3.toStdString();
}

// RenderBitLines builds one multi-line listing per layer, each line ending in CR LF, and
// ShowBitLevelInPane pairs those listings with the layer-2 and layer-3 hex colours set below.
TEST(Render, BitLinesAndPane) {
  TerminalState s;
  s.L2HexColor = 21;
  s.L3HexColor = 22;
  Dekoder::DecodeHex(kSetupAddress + kSetupHeader + kBearer + kCalling + kTail, "TE->NT", "L-");
  QString layer2, layer3;
  Dekoder::RenderBitLines(layer2, layer3);
  EXPECT_TRUE(layer2.startsWith("Layer 2: Q.921 TE->NT")) << layer2.toStdString();
  EXPECT_TRUE(layer2.endsWith("Pol/Final-Bit            : 0\r\n")) << layer2.toStdString();
  EXPECT_TRUE(layer3.startsWith("Layer 3: Q.931 TE->NT")) << layer3.toStdString();
  // Each element's identifier and length lines head its own lines.
  EXPECT_LT(layer3.indexOf(": CallingPartyNumber"), layer3.indexOf(": national number"));
  EXPECT_TRUE(layer3.endsWith(": SendingComplete\r\n"));
  // The pane holds exactly two entries, in layer order, with the same texts RenderBitLines just
  // returned.
  const PaneText pane = Dekoder::ShowBitLevelInPane(s);
  ASSERT_EQ(pane.size(), 2u);
  EXPECT_EQ(pane[0].colour, 21u);
  EXPECT_EQ(pane[0].text, layer2);
  EXPECT_EQ(pane[1].colour, 22u);
  EXPECT_EQ(pane[1].text, layer3);

  // Address and control only: no layer-3 listing at all.
  Dekoder::DecodeHex(kSetupAddress + kSetupHeader, "TE->NT", "L2");
  Dekoder::RenderBitLines(layer2, layer3);
  EXPECT_TRUE(layer2.startsWith("Layer 2: Q.921"));
  EXPECT_EQ(layer3, "");
}

// A monitor as the main window holds it: one character per line end.
const QString kMonitor =
    "0000001 TE->NT L2 hex: 00 81 7F;\n"                      // 0
    "0000002 TE->NT L3 tei:40 Setup 301234567->40987654 ;\n"  // 33
    "0000003 NT->TE L1 Activated;\n"                          // 86
    "0000004 TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol;\n"
    "0000005 NT->TE hex: 02 81 02 02 08 01 81 01 1E 02 82 88;\n"
    "RING;\n"
    "0000006 TE->NT L3 hex: 08 01 01 05\n"  // a unit over two lines
    "04 03 80 90 A3;\n"
    "0000007 TE->NT L2 no end marker yet\n";

qint32 LineStart(int line) {
  qint32 at = 0;
  for (int i = 0; i < line; ++i) at = static_cast<qint32>(kMonitor.indexOf('\n', at) + 1);
  return at;
}

// GetTraceLine takes the unit around the caret, from its line start through the next ';', and
// returns its kind. The rows show 0 for raw hex, 1 for layer 1, 2 and 3 for layer-2 hex and text,
// 4 and 5 for layer-3 hex and text, and -1 otherwise. It also records the line start, merge colour
// and insert point, and fills the host pane.
TEST(GetTraceLine, FindsClassifiesAndDecodesTheUnitAtTheCaret) {
  struct Case {
    const char* what;
    int line;    // the caret's line
    int column;  // and column
    // The kind code returned; -1 also covers a line with an end marker but no direction, as the
    // RING row shows.
    int result;
    Colour merge;  // lngMergeColor afterwards (starts at 99)
    bool fromHex;  // bDecodedFromHex afterwards (starts false)
    Colour paneColour;
    QString paneStart;
  } cases[] = {
      {"layer-2 hex", 0, 5, 2, 10, true, 3, "Layer 2: Q.921 TE->NT"},
      {"layer-3 text", 1, 40, 5, 11, false, 11, "Layer 3: Q.931 TE->NT"},
      {"layer 1", 2, 0, 1, 99, false, 0, ""},
      {"layer-2 text", 3, 60, 3, 9, false, 10, "Layer 2: Q.921 TE->NT"},
      {"raw hex", 4, 3, 0, 99, true, 3, "Layer 2: Q.921 NT->TE"},
      {"no direction", 5, 2, -1, 99, false, 0, ""},
      {"layer-3 hex over two lines", 6, 0, 4, 12, true, 6, "Layer 3: Q.931 TE->NT"},
      {"no end marker", 8, 4, -1, 99, false, 0, ""},
  };
  // Each row runs with SelectMod off and on; only whether a selection is returned depends on it.
  for (const int selectMod : {0, 1}) {
    for (const auto& c : cases) {
      // A fresh Rig per pass, so the sentinels set below (merge colour 99, insert point -5, the
      // "stale" pane) show exactly which outputs a row leaves untouched.
      Rig r;
      TerminalState& s = r.m.state;
      s.SelectMod = selectMod;
      s.L2HexColor = 3;
      s.L3HexColor = 6;
      s.L2VertikalColor = 9;
      s.L2BitColor = 10;
      s.L3VertikalColor = 11;
      s.L3BitColor = 12;
      r.m.lngMergeColor = 99;
      r.m.lngInsertAfterUnit = -5;
      Dekoder::DecodedFromHex() = false;
      r.host.pane = {{1, "stale"}};
      std::optional<Mirant::Selection> select;
      const qint32 start = LineStart(c.line);
      // The caret offset is line start plus column; for the layer-3 text row that is 33 + 40 = 73.
      EXPECT_EQ(r.m.GetTraceLine(kMonitor, start + c.column, select), c.result) << c.what;
      // Set for every row, even those returning -1.
      EXPECT_EQ(r.m.lngClickedLineStart, start) << c.what;
      EXPECT_EQ(r.m.lngMergeColor, c.merge) << c.what;
      EXPECT_EQ(Dekoder::DecodedFromHex(), c.fromHex) << c.what;
      // The unit's end marker, searched from the line start; for the two-line unit it lies on the
      // next line, and the last line has none, giving -1.
      const qsizetype marker = kMonitor.indexOf(';', start);
      if (marker < 0) {
        EXPECT_EQ(r.m.lngInsertAfterUnit, -5) << c.what;
        EXPECT_FALSE(select) << c.what;
      } else {
        // After the marker and its line end: the start of the next unit.
        EXPECT_EQ(r.m.lngInsertAfterUnit, marker + 2) << c.what;
        EXPECT_EQ(select.has_value(), selectMod == 1) << c.what;
        if (select) {
          EXPECT_EQ(select->start, start);
          // The selection runs from the line start through the ';' inclusive; for row 0 its length
          // is 31 + 1 - 0 = 32, and for the two-line unit it spans both lines.
          EXPECT_EQ(select->length, marker + 1 - start);
        }
      }
      // An empty paneStart means the pane was cleared: even the "stale" entry is gone.
      if (c.paneStart.isEmpty()) {
        EXPECT_TRUE(r.host.pane.empty()) << c.what;
      } else {
        ASSERT_FALSE(r.host.pane.empty()) << c.what;
        EXPECT_EQ(r.host.pane[0].colour, c.paneColour) << c.what;
        EXPECT_TRUE(r.host.pane[0].text.startsWith(c.paneStart))
            << c.what << ": " << r.host.pane[0].text.toStdString();
      }
    }
  }
}

// With blanks only there is no unit: -1, and the clicked line start, the pane and the host's
// ClearPanes handler are all left alone.
TEST(GetTraceLine, BlankMonitorChangesNothing) {
  Rig r;
  r.m.lngClickedLineStart = 7;
  r.host.pane = {{1, "kept"}};
  std::optional<Mirant::Selection> select;
  EXPECT_EQ(r.m.GetTraceLine("   ", 1, select), -1);
  EXPECT_EQ(r.m.lngClickedLineStart, 7);
  EXPECT_EQ(r.host.pane.size(), 1u);
  EXPECT_FALSE(r.host.handlerCalls.contains("ClearPanes"));
}

// TextLevelInserts and BitLevelInserts build the texts inserted after the clicked unit, one entry
// per layer the frame carried. Each entry ends in ";\r\n" and takes that layer's text or bit
// colour.
TEST(GetTraceLine, InsertsOfAClickedHexLine) {
  Rig r;
  TerminalState& s = r.m.state;
  s.L2TextColor = 2;
  s.L3TextColor = 4;
  s.L2BitColor = 10;
  s.L3BitColor = 12;
  std::optional<Mirant::Selection> select;
  // A layer-2 hex line decodes address and control only: one text line.
  ASSERT_EQ(r.m.GetTraceLine(kMonitor, 1, select), 2);
  PaneText text = r.m.TextLevelInserts();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].colour, 2u);
  EXPECT_EQ(text[0].text, "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol;\r\n");
  PaneText bits = r.m.BitLevelInserts();
  ASSERT_EQ(bits.size(), 1u);
  EXPECT_EQ(bits[0].colour, 10u);
  EXPECT_TRUE(bits[0].text.startsWith("Layer 2: Q.921 TE->NT"));
  EXPECT_TRUE(bits[0].text.endsWith("U (Unnumbered format);\r\n"));

  // A raw frame with a message: both lines, both listings.
  ASSERT_EQ(r.m.GetTraceLine(kMonitor, LineStart(4), select), 0);
  text = r.m.TextLevelInserts();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[1].colour, 4u);
  EXPECT_EQ(text[1].text, "NT->TE L3 Alerting progInd[pd=8];\r\n");
  bits = r.m.BitLevelInserts();
  ASSERT_EQ(bits.size(), 2u);
  EXPECT_EQ(bits[1].colour, 12u);
  EXPECT_TRUE(bits[1].text.startsWith("Layer 3: Q.931 NT->TE"));
  EXPECT_TRUE(bits[1].text.endsWith(";\r\n"));
}

}  // namespace
}  // namespace mirant::testing
