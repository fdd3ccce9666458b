/*
 * Keeps a table that pairs each colour sample with its dialog frame, option, button, caption and a
 * pointer to the TerminalState field it edits. TakeColours copies those fields, the background and
 * the font into a ColourChoice. AcceptColours writes a choice back into the record and then
 * applies the background and font to the monitor. Both walk kColourSamples by index, so
 * ColourChoice::colours[i] belongs to kColourSamples[i].
 */
#include "colours.h"

namespace mirant {

namespace {
constexpr const char* kL1 = "FrameL1";
constexpr const char* kL2 = "FrameL2";
constexpr const char* kL3 = "FrameL3";
}  // namespace

// The row order fixes the index into ColourChoice::colours. Reordering rows moves colours between
// fields in both directions at once, so already stored choices would map differently. Rows that
// share a frame constant are grouped under that frame.
const std::array<ColourSample, kColourSampleCount> kColourSamples = {{
    {kL1, "OptionL1Color", "ButtonL1Color", "L1", &TerminalState::L1Color},
    {kL2, "OptionL2Text", "ButtonL2Text", "Text", &TerminalState::L2TextColor},
    {kL2, "OptionL2Hex", "ButtonL2Hex", "Hex", &TerminalState::L2HexColor},
    {kL2, "OptionL2Vertikal", "ButtonL2Vertikal", "Text Vertikal", &TerminalState::L2VertikalColor},
    {kL2, "OptionL2Bit", "ButtonL2Bit", "Bit", &TerminalState::L2BitColor},
    {kL3, "OptionL3Text", "ButtonL3Text", "Text", &TerminalState::L3TextColor},
    {kL3, "OptionL3Hex", "ButtonL3Hex", "Hex", &TerminalState::L3HexColor},
    {kL3, "OptionL3Vertikal", "ButtonL3Vertikal", "Text Vertikal", &TerminalState::L3VertikalColor},
    {kL3, "OptionL3Bit", "ButtonL3Bit", "Bit", &TerminalState::L3BitColor},
    {kL3, "OptionL3Irregulaer", "ButtonOptionL3Irregulaer", "Irregulaer",
     &TerminalState::L3IrregColor},
    {"FrameRest", "OptionRestColor", "ButtonRestColor", "Rest", &TerminalState::RestColor},
    {"FrameRoh", "OptionRohHex", "ButtonRohHex", "Hex", &TerminalState::RowHexColor},
}};

ColourChoice TakeColours(const TerminalState& state) {
  ColourChoice c;
  // Reads each field through its member pointer, for example row 4 reads state.L2BitColor into
  // colours[4].
  for (int i = 0; i < kColourSampleCount; ++i) c.colours[i] = state.*kColourSamples[i].field;
  c.back = state.BackColor;
  c.fontName = state.MoreFontName;
  c.fontBold = state.MoreFontBold;
  c.fontItalic = state.MoreFontItalic;
  c.fontSize = state.MoreFontSize;
  return c;
}

// The record takes the whole choice first, and the host is then fed from the record, so the
// monitor shows exactly what was stored.
void AcceptColours(const ColourChoice& choice, TerminalState& state, TerminalHost& host) {
  state.BackColor = choice.back;
  state.MoreFontName = choice.fontName;
  state.MoreFontBold = choice.fontBold;
  state.MoreFontSize = choice.fontSize;
  state.MoreFontItalic = choice.fontItalic;
  for (int i = 0; i < kColourSampleCount; ++i) state.*kColourSamples[i].field = choice.colours[i];
  host.SetMonitorBackColour(state.BackColor);
  FontBox& box = host.MonitorBox();
  box.SetFontName(state.MoreFontName);
  box.SetFontBold(state.MoreFontBold);
  box.SetFontItalic(state.MoreFontItalic);
  box.SetFontSize(state.MoreFontSize);
}

}  // namespace mirant
