// The trace line pipeline's expansions: what the monitor gets, piece by
// piece, and what the unit becomes for the recording.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRegularExpression>

#include "fakes.h"

namespace mirant::testing {
namespace {

// Colours by class, so a piece's colour names its kind.
enum : Colour {
  // Each class gets its own colour: kL1 is 1 and every later name takes the next value. So the
  // colour a monitor piece carries tells the test which branch of the pipeline wrote it.
  kL1 = 1,
  kL2Text,
  kL2Hex,
  kL3Text,
  kL3Irreg,
  kL3Hex,
  kRaw,
  kRest,
  kL2Vert,
  kL2Bit,
  kL3Vert,
  kL3Bit,
};

// Per-case switches. monL2 and monL3 go into MonL2 and MonL3, while l2, l3 and raw go into
// DekodeL2Vertikal, DekodeL3Vertikal and DekodeRohVertikal. Every case sets all five, so the zero
// defaults only document the off state.
struct Switches {
  int monL2 = 0, monL3 = 0, l2 = 0, l3 = 0, raw = 0;
};

// One expected monitor piece. Only its colour and its opening text are checked, because the
// comparison uses startsWith and the rest of a piece's text is left free.
struct Expected {
  Colour colour;
  const char* start;  // the piece begins with this (after a line number)
};

// Gives each colour field of the state its class constant, so the colour of a piece can be matched
// against Expected. Tests that skip this call, such as the progress-prefix one, compare text only.
void Colour(TerminalState& s) {
  s.L1Color = kL1;
  s.L2TextColor = kL2Text;
  s.L2HexColor = kL2Hex;
  s.L3TextColor = kL3Text;
  s.L3IrregColor = kL3Irreg;
  s.L3HexColor = kL3Hex;
  s.RowHexColor = kRaw;
  s.RestColor = kRest;
  s.L2VertikalColor = kL2Vert;
  s.L2BitColor = kL2Bit;
  s.L3VertikalColor = kL3Vert;
  s.L3BitColor = kL3Bit;
}

// A raw hex unit shared by several cases and tests. With every switch at its highest it expands
// into seven pieces: the raw line, the layer-2 text, two layer-2 listings, the layer-3 text and
// two layer-3 listings, as the "raw, everything" case lists.
const QString kSetupRaw =
    "TE->NT hex: 00 81 00 00 08 01 01 05 04 03 80 90 A3 6C 0B 21 80 33 30 31 32 33 34 35 36 37\r\n";

// Each case sends one unit through TracePipeline on a fresh Rig. It checks the count, colour and
// opening of every monitor piece. It then checks that the unit was rewritten into those same
// pieces, joined and without the line number. For example, "raw, layer-2 text and listing"
// (monL2=2, l2=1) gives three pieces: raw, layer-2 text and the kL2Vert listing.
TEST(Pipeline, ExpansionsInTheMonitorAndTheRecording) {
  struct Case {
    const char* what;
    QString unit;
    Switches on;
    std::vector<Expected> pieces;
  } cases[] = {
      {"layer-2 text, not expanded",
       "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol\r\n",
       {3, 3, 0, 1, 1},
       {{kL2Text, "TE->NT L2 cmd"}}},
      {"layer-2 text",
       "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol\r\n",
       {0, 0, 1, 0, 0},
       {{kL2Text, "TE->NT L2 cmd"}, {kL2Vert, "Layer 2: Q.921 TE->NT"}}},
      {"layer-2 hex",
       "TE->NT L2 hex: 00 81 7F\r\n",
       {0, 0, 1, 0, 0},
       {{kL2Hex, "TE->NT L2 hex:"}, {kL2Bit, "Layer 2: Q.921 TE->NT"}}},
      {"layer-3 text",
       "TE->NT L3 tei:40 Setup 301234567->40987654 bc[itc=0,itr=10]\r\n",
       {0, 0, 0, 1, 0},
       {{kL3Text, "TE->NT L3 tei:40"}, {kL3Vert, "Layer 3: Q.931 TE->NT"}}},
      {"layer-3 irregular",
       "TE->NT L3 tei:40 Setup ! \r\n",
       {0, 0, 0, 0, 0},
       {{kL3Irreg, "TE->NT L3 tei:40 Setup !;"}}},
      {"layer-3 hex",
       "NT->TE L3 hex: 08 01 81 01 1E 02 82 88\r\n",
       {0, 0, 0, 1, 0},
       {{kL3Hex, "NT->TE L3 hex:"}, {kL3Bit, "Layer 3: Q.931 NT->TE"}}},
      {"layer-3 text without line end is written, not expanded",
       "TE->NT L3 tei:40 Setup\n",
       {0, 0, 1, 1, 1},
       {{kL3Text, "TE->NT L3 tei:40 Setup\n"}}},
      {"layer 1", "NT->TE L1 Activated\r\n", {3, 3, 1, 1, 1}, {{kL1, "NT->TE L1 Activated;"}}},
      {"hex without direction is a rest line",
       "hex: 00 81 7F\r\n",
       {3, 3, 1, 1, 1},
       {{kRest, "hex: 00 81 7F;"}}},
      {"raw, no expansion",
       "TE->NT hex: 00 81 7F\r\n",
       {0, 0, 1, 1, 0},
       {{kRaw, "TE->NT hex: 00 81 7F;"}}},
      {"raw, layer-2 text and listing",
       "TE->NT hex: 00 81 7F\r\n",
       {2, 0, 1, 0, 0},
       {{kRaw, "TE->NT hex:"},
        {kL2Text, "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol;\r\n"},
        {kL2Vert, "Layer 2: Q.921 TE->NT"}}},
      {"raw tei management: no layer-3 line",
       "TE->NT hex: FC FF 03 0F 12 34 01 FF\r\n",
       {2, 2, 0, 1, 0},
       {{kRaw, "TE->NT hex:"}, {kL2Text, "TE->NT L2 cmd sapi=3F"}}},
      {"raw, everything",
       kSetupRaw,
       {3, 3, 1, 1, 1},
       {{kRaw, "TE->NT hex:"},
        {kL2Text, "TE->NT L2 cmd sapi=00"},
        {kL2Vert, "Layer 2: Q.921 TE->NT"},
        {kL2Bit, "Layer 2: Q.921 TE->NT"},
        {kL3Text, "TE->NT L3 Setup 301234567->....."},
        {kL3Vert, "Layer 3: Q.931 TE->NT"},
        {kL3Bit, "Layer 3: Q.931 TE->NT"}}},
      {"raw, bit level only",
       kSetupRaw,
       {1, 1, 0, 0, 1},
       {{kRaw, "TE->NT hex:"}, {kL2Bit, "Layer 2: Q.921"}, {kL3Bit, "Layer 3: Q.931"}}},
  };
  // A fresh Rig per case, so the line counter, the monitor pieces and the state switches never
  // carry over between cases.
  for (const auto& c : cases) {
    Rig r;
    TerminalState& s = r.m.state;
    Colour(s);
    // With numbering on and a new Rig, the first piece starts with the seven-digit counter
    // "0000001 " that the loop strips below.
    s.LineNumbers = 1;
    s.MonL2 = c.on.monL2;
    s.MonL3 = c.on.monL3;
    s.DekodeL2Vertikal = c.on.l2;
    s.DekodeL3Vertikal = c.on.l3;
    s.DekodeRohVertikal = c.on.raw;
    // TracePipeline rewrites its argument in place for the recording, so a copy goes in and c.unit
    // stays available for the rest-line comparison.
    QString unit = c.unit;
    ASSERT_TRUE(r.m.TracePipeline(unit)) << c.what;
    // The count is asserted before indexing, so pieces[i] below stays in range. On failure the
    // whole monitor text is printed.
    ASSERT_EQ(r.monitor.pieces.size(), c.pieces.size()) << c.what << "\n"
                                                        << r.monitor.Text().toStdString();
    QString recorded;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const Piece& piece = r.monitor.pieces[i];
      QString text = piece.text;
      // Only the line itself is numbered, never what it expands into.
      if (i == 0 && c.pieces[i].colour != kRest) {
        EXPECT_TRUE(text.startsWith("0000001 ")) << c.what;
        // Drops the seven digits and the space, so the prefix check and the rebuilt recording both
        // see the bare text.
        text = text.mid(8);
      }
      EXPECT_EQ(piece.colour, c.pieces[i].colour) << c.what << " piece " << i;
      EXPECT_TRUE(text.startsWith(c.pieces[i].start))
          << c.what << " piece " << i << ": " << text.toStdString();
      // Every piece that was terminated ends with the end marker.
      if (text.endsWith("\r\n")) {
        EXPECT_TRUE(text.endsWith(";\r\n")) << c.what << " piece " << i;
      }
      // Joins the unnumbered pieces in monitor order; this is what the unit must have become.
      recorded += text;
    }
    // The recording gets the same pieces in the same order, unnumbered.
    if (c.pieces[0].colour == kRest) {
      EXPECT_EQ(unit, c.unit) << c.what;
    } else {
      EXPECT_EQ(unit, recorded) << c.what;
    }
    // None of these units may raise a message to the host.
    EXPECT_TRUE(r.host.messages.empty()) << c.what;
  }
}

// Feeds three units through ReceiveData at once (the raw setup frame, a layer-2 hex line and a
// rest line). The recording file is backed by a QBuffer, and its bytes must equal the monitor text
// once the line numbers are stripped.
TEST(Pipeline, RecordingHoldsWhatTheMonitorShowsWithoutNumbers) {
  Rig r;
  TerminalState& s = r.m.state;
  s.LineNumbers = 1;
  s.MonL2 = 3;
  s.MonL3 = 3;
  s.DekodeL2Vertikal = 1;
  s.DekodeL3Vertikal = 1;
  s.DekodeRohVertikal = 1;
  // The buffer's ownership moves into Open, so a plain pointer is kept to read the written bytes
  // afterwards.
  auto device = std::make_unique<QBuffer>();
  QBuffer* file = device.get();
  r.m.RecordFileNo = std::make_unique<RecordingFile>();
  // Open reports success with an empty string.
  ASSERT_EQ(r.m.RecordFileNo->Open(std::move(device), "rec.txt"), "");
  r.m.ReceiveData((kSetupRaw + "TE->NT L2 hex: 00 81 7F\r\nRING\r\n").toLatin1());
  QString shown = r.monitor.Text();
  // The (?m) flag makes ^ match at each line start, so every seven-digit number and its space is
  // removed.
  shown.remove(QRegularExpression("(?m)^\\d{7} "));
  // A rest line is recorded as it came.
  shown.replace("RING;", "RING");
  // The file is read back as Latin-1, one character per byte.
  EXPECT_EQ(QString::fromLatin1(file->data()), shown);
  // Pins the exact layer-2 listing of the bytes "00 81 7F". Only its last line gets the ";"
  // marker, and the rest line follows with no marker.
  EXPECT_TRUE(
      file->data().endsWith("hex: 00 81 7F;\r\nLayer 2: Q.921 TE->NT (User to Network)\r\n"
                            " 00   000000--    SAPI                     : Call control "
                            "procedures (H0,D0)\r\n"
                            "      ------0-    Command/Response         : Command\r\n"
                            "      -------0    ExtensionBit             : with extension\r\n"
                            " 81   1000000-    TEI                      : (H40,D64)\r\n"
                            "      -------1    ExtensionBit             : no extension\r\n"
                            " 7F   011-11--    FrameType                : SABME (Set "
                            "asynchronous balanced mode extended)\r\n"
                            "      ---1----    Poll-Bit                 : 1\r\n"
                            "      ------11    FrameGroup               : U (Unnumbered "
                            "format);\r\nRING\r\n"))
      << file->data().toStdString();
}

// The description pane holds only the latest expansion. A raw frame replaces it only while the
// panes are shown, and then it clears the pane first.
TEST(Pipeline, VerticalPaneShowsTheLastExpansion) {
  Rig r;
  TerminalState& s = r.m.state;
  Colour(s);
  s.DekodeL3Vertikal = 1;
  s.MonL2 = 2;
  QString unit = "TE->NT L3 tei:40 Setup\r\n";
  r.m.TracePipeline(unit);
  // A layer-3 text unit with DekodeL3Vertikal set leaves exactly one pane entry, coloured as the
  // layer-3 listing.
  ASSERT_EQ(r.host.pane.size(), 1u);
  EXPECT_EQ(r.host.pane[0].colour, kL3Vert);
  EXPECT_TRUE(r.host.pane[0].text.startsWith("Layer 3: Q.931"));
  // A raw frame writes its bit level into the pane only while the panes show.
  unit = kSetupRaw;
  r.m.TracePipeline(unit);
  EXPECT_EQ(r.host.pane[0].colour, kL3Vert);
  EXPECT_FALSE(r.host.handlerCalls.contains("ClearDescriptionPane"));
  // Once the panes are shown, the raw frame clears the pane and writes its layer-2 and layer-3 bit
  // listings. These use the hex colours kL2Hex and kL3Hex, not the bit colours the monitor uses.
  r.host.verticalShown = true;
  unit = kSetupRaw;
  r.m.TracePipeline(unit);
  ASSERT_EQ(r.host.pane.size(), 2u);
  EXPECT_EQ(r.host.pane[0].colour, kL2Hex);
  EXPECT_EQ(r.host.pane[1].colour, kL3Hex);
  EXPECT_TRUE(r.host.handlerCalls.contains("ClearDescriptionPane"));
}

// A unit whose text holds Latin-1 letters above 0x7F must keep them through the monitor line, the
// listing and the rewritten unit.
TEST(Pipeline, GermanLetterSurvivesListingMonitorAndRecording) {
  Rig r;
  r.m.state.DekodeL3Vertikal = 1;
  // As the splitter makes it: the tester's Latin-1 bytes as characters.
  QString unit = QString::fromLatin1(
      "NT->TE L3 tei:40 Information display[ia5=Gr\xFC\xDF"
      "e\xE4] \r\n");
  r.m.TracePipeline(unit);
  ASSERT_EQ(r.monitor.pieces.size(), 2u);
  EXPECT_TRUE(r.monitor.pieces[0].text.contains(QString::fromUtf8("Grüßeä];")))
      << unit.toStdString();
  EXPECT_TRUE(r.monitor.pieces[1].text.contains(QString::fromUtf8(": Grüßeä")))
      << r.monitor.pieces[1].text.toStdString();
  // The letters appear twice in the rewritten unit: once in the line and once in the listing
  // appended to it.
  EXPECT_EQ(unit.count(QString::fromUtf8("Grüßeä")), 2);
  // One byte a character, as the recording writes it.
  EXPECT_TRUE(
      unit.toLatin1().contains("Gr\xFC\xDF"
                               "e\xE4"));
}

// With SuppressProcent set, a leading "N% " is dropped only when a direction follows it. A "%"
// after the direction, or in a line with no direction, stays. Line numbers are off so Text() can
// be compared whole.
TEST(Pipeline, ProgressPrefixOnlyBeforeTheDirection) {
  struct Case {
    QString unit;
    int suppress;
    QString shown;
  } cases[] = {
      {"42% TE->NT L2 RR\r\n", 1, "TE->NT L2 RR;\r\n"},
      {"42% TE->NT L2 RR\r\n", 0, "42% TE->NT L2 RR;\r\n"},
      {"7% NT->TE L1 x\r\n", 1, "NT->TE L1 x;\r\n"},
      // A "%" after the direction belongs to the line.
      {"14.12.26 10:00:00 NT->TE L3 Info display[ia5=50% off]\r\n", 1,
       "14.12.26 10:00:00 NT->TE L3 Info display[ia5=50% off];\r\n"},
      {"42% 14.12.26 10:00:00 NT->TE L3 Info display[ia5=50% off]\r\n", 1,
       "14.12.26 10:00:00 NT->TE L3 Info display[ia5=50% off];\r\n"},
      // Without a direction a line keeps its "%".
      {"CONNECT 100%\r\n", 1, "CONNECT 100%;\r\n"},
  };
  for (const auto& c : cases) {
    Rig r;
    r.m.state.LineNumbers = 0;
    r.m.state.SuppressProcent = c.suppress;
    QString unit = c.unit;
    r.m.TracePipeline(unit);
    EXPECT_EQ(r.monitor.Text(), c.shown) << c.unit.toStdString();
  }
}

// An empty line still succeeds. It writes no monitor piece and leaves the unit as "\r\n" for the
// recording.
TEST(Pipeline, EmptyLineWritesNothingAndStaysForTheRecording) {
  Rig r;
  QString unit = "\r\n";
  EXPECT_TRUE(r.m.TracePipeline(unit));
  EXPECT_EQ(r.monitor.Text(), "");
  EXPECT_EQ(unit, "\r\n");
}

// DispatchLine takes a playback position only in AnalyseMode 3 and only from exactly two digits
// before "%". "42%" gives 42, while "7%", "100%", "ab%" and " 4%" leave the starting 5. Mode 2
// never changes it.
TEST(Pipeline, PlaybackPositionOnlyFromTwoDigits) {
  struct Case {
    QString unit;
    int percent;  // ReadPercent afterwards (starts at 5)
  } cases[] = {
      {"42% TE->NT L2 RR\r\n", 42}, {"7% TE->NT L2 RR\r\n", 5},  {"100% TE->NT L2 RR\r\n", 5},
      {"ab% TE->NT L2 RR\r\n", 5},  {" 4% TE->NT L2 RR\r\n", 5}, {"TE->NT L2 RR\r\n", 5},
  };
  for (const auto& c : cases) {
    for (const int mode : {3, 2}) {
      Rig r;
      r.m.state.bAnalyseOpen = true;
      r.m.state.AnalyseMode = mode;
      r.m.state.ReadPercent = 5;
      r.m.state.SuppressProcent = 1;
      r.m.DispatchLine(c.unit);
      // In mode 2 the expected value is always the starting 5, whatever the prefix.
      const int expected = mode == 3 ? c.percent : 5;
      EXPECT_EQ(r.m.state.ReadPercent, expected) << c.unit.toStdString();
      // The host hears of the position exactly once when the value changed, and never otherwise.
      EXPECT_EQ(r.host.readPercents.size(), expected == 5 ? 0u : 1u) << c.unit.toStdString();
      // The unit is shown whatever its prefix.
      EXPECT_TRUE(r.monitor.Text().contains("TE->NT L2 RR;")) << c.unit.toStdString();
      EXPECT_TRUE(r.host.messages.empty());
    }
  }
}

}  // namespace
}  // namespace mirant::testing
