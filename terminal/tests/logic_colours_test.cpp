/*
 * Tests colour handling: TakeColours reads the state into a ColourChoice and AcceptColours writes
 * a choice back and applies the background and monitor font through the host. Tests compare whole
 * choices, so any field a sample fails to carry shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "colours.h"
#include "fakes.h"

namespace mirant::testing {
namespace {

TEST(Colours, TheTwelveSamplesMapOneToOneOntoTheRecord) {
  // Every sample edits its own field: giving each a distinct colour and
  // reading the record back shows no two samples share or swap a field.
  TerminalState s;
  ColourChoice c = TakeColours(s);
  // Sample i gets the grey 0x010101 × (i + 1): sample 0 is 0x010101, sample 4 is 0x050505, and
  // sample 11 is 0x0C0C0C.
  for (int i = 0; i < kColourSampleCount; ++i) c.colours[i] = 0x010101u * (i + 1);
  FakeHost host;
  AcceptColours(c, s, host);
  EXPECT_EQ(TakeColours(s), c);
  // The distinct greys pin the fields: L1 is sample 0, L2 bits sample 4, L3 irregular sample 9,
  // rest sample 10, row hex sample 11.
  EXPECT_EQ(s.L1Color, 0x010101u);
  EXPECT_EQ(s.L2BitColor, 0x050505u);
  EXPECT_EQ(s.L3IrregColor, 0x0A0A0Au);
  EXPECT_EQ(s.RestColor, 0x0B0B0Bu);
  EXPECT_EQ(s.RowHexColor, 0x0C0C0Cu);
}

TEST(Colours, AcceptChangesWhatWasChangedAndAppliesBackgroundAndFont) {
  struct Case {
    const char* what;
    std::function<void(ColourChoice&)> change;
    std::function<void(TerminalState&)> expected;
    Colour monitorBack;
    QString monitorFont;
  } cases[] = {
      {"only the layer-2 bit colour", [](ColourChoice& c) { c.colours[4] = 0x123456; },
       [](TerminalState& s) { s.L2BitColor = 0x123456; }, 0xFFFFFF, "Courier"},
      {"a new background", [](ColourChoice& c) { c.back = 0x00FFFF; },
       [](TerminalState& s) { s.BackColor = 0x00FFFF; }, 0x00FFFF, "Courier"},
      {"a new font",
       [](ColourChoice& c) {
         c.fontName = "Mono";
         c.fontBold = true;
         c.fontSize = 12.5f;
       },
       [](TerminalState& s) {
         s.MoreFontName = "Mono";
         s.MoreFontBold = true;
         s.MoreFontSize = 12.5f;
       },
       0xFFFFFF, "Mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;
    // Both states start with the same font, so the only difference between them is the case's own
    // change.
    s.MoreFontName = "Courier";
    s.MoreFontSize = 10;
    FakeHost host;
    ColourChoice choice = TakeColours(s);
    c.change(choice);
    AcceptColours(choice, s, host);
    TerminalState expected;
    expected.MoreFontName = "Courier";
    expected.MoreFontSize = 10;
    // The expected state gets the same change directly, which shows AcceptColours alters nothing
    // else.
    c.expected(expected);
    EXPECT_EQ(TakeColours(s), TakeColours(expected));
    // The host must follow the state: the monitor background and font box reflect what was
    // accepted.
    EXPECT_EQ(host.back, c.monitorBack);
    EXPECT_EQ(host.monitorBox.name, c.monitorFont);
    EXPECT_EQ(host.monitorBox.size, expected.MoreFontSize);
    EXPECT_EQ(host.monitorBox.bold, expected.MoreFontBold);
  }
}

}  // namespace
}  // namespace mirant::testing
