#pragma once

#include <QString>
#include <string>
#include <vector>

#include "terminal_state.h"

// The renderings of the frame that the decoder library decoded last, and the
// text-line expansions, as texts the monitor and the side panes take.

namespace mirant {

// One coloured piece of a side pane's text.
struct PanePiece {
  Colour colour = 0;
  QString text;
};
using PaneText = std::vector<PanePiece>;

// The whole text of a pane.
QString PaneString(const PaneText& pane);

namespace Dekoder {

// The vertical listing of the line last decoded again came from the hex
// decoder (true) or from a text-line decoder (false).
bool& DecodedFromHex();

// The one-line texts the tester would have written for the last decoded
// frame (layer 2, layer 3); empty where the frame has none.
void RenderTextLines(const TerminalState& state, QString& layer2, QString& layer3);
// The bit-level listings of the last decoded frame (layer 2, layer 3).
void RenderBitLines(QString& layer2, QString& layer3);
// What the vertical pane shows for the last decoded frame: the layer-2
// listing in `L2HexColor`, then the layer-3 listing in `L3HexColor`.
PaneText ShowBitLevelInPane(const TerminalState& state);

// The last decoded frame has a layer-3 message header.
bool FrameHasHeader();

// Runs the frame decoder on a hex text ("L2", "L3" or "L-").
void DecodeHex(const QString& hex, const QString& direction, const QString& layer);
// The text-line decoders' listings of one line; empty when the line was
// not expanded.
QString ExpandL2(const QString& line);
QString ExpandL3(const QString& line);

// The decoders speak UTF-8; the terminal's units are Latin-1 characters.
std::string ToDecoder(const QString& text);
QString FromDecoder(const std::string& text);

}  // namespace Dekoder

}  // namespace mirant
