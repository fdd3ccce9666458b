// Decoding again a unit of the monitor, and the texts the insert menus put
// after it.

#include "mirant.h"
#include "vertical.h"

namespace mirant {

// Finds the line that holds the caret, takes the unit from that line's start up to the next
// EndMarker, and remembers where the line starts and where inserts go. It then decodes the unit
// and shows it in the vertical pane. It returns -1 when nothing is decoded, 1 for L1, 3 or 5 for
// L2 or L3 expanded from text, 2 or 4 for L2 or L3 decoded from hex, and 0 for other hex units.
int Mirant::GetTraceLine(const QString& text, qint32 caret, std::optional<Selection>& select) {
  select.reset();
  if (TrimBlanks(text).isEmpty()) return -1;
  host_.ClearPanes();
  caret = std::clamp<qint32>(caret, 0, static_cast<qint32>(text.size()));
  const qint32 lineStart =
      caret == 0 ? 0 : static_cast<qint32>(text.lastIndexOf('\n', caret - 1) + 1);
  lngClickedLineStart = lineStart;
  if (EndMarker.isEmpty()) return -1;
  const qsizetype marker = text.indexOf(EndMarker, lineStart);
  if (marker < 0) return -1;
  // Points one character past the marker, past the single character that ends the monitor line.
  lngInsertAfterUnit = static_cast<qint32>(marker + EndMarker.size() + 1);
  if (state.SelectMod == 1) {
    // The selection runs from the line start to the end of the marker.
    select = Selection{lineStart, static_cast<qint32>(marker + EndMarker.size() - lineStart)};
  }
  // The monitor ends a line with one character; the decoders expect CR LF.
  QString unit = text.mid(lineStart, marker - lineStart);
  unit.replace('\n', "\r\n");
  qint32 position = 0;
  const QString direction = FindDirection(unit, position);
  if (direction.isEmpty()) return -1;
  const QString layer = FindLayer(unit);
  const qint32 hexAt = FindHexMarker(unit);
  const TerminalState& s = state;
  try {
    auto decodeHex = [&] {
      Dekoder::DecodedFromHex() = true;
      // The octets start three characters after the hex marker, and CR LF is added as the
      // decoder's line end.
      Dekoder::DecodeHex(unit.mid(hexAt + 3) + "\r\n", direction, layer);
      host_.ShowVerticalPane(Dekoder::ShowBitLevelInPane(s));
    };
    if (layer == "L1") return 1;
    // When hexAt is 0, the L2 and L3 units are expanded from their text instead of being decoded
    // from hex.
    if (layer == "L2" && hexAt == 0) {
      Dekoder::DecodedFromHex() = false;
      lngMergeColor = s.L2VertikalColor;
      host_.ShowVerticalPane({{s.L2BitColor, Dekoder::ExpandL2(unit) + "\r\n"}});
      return 3;
    }
    if (layer == "L3" && hexAt == 0) {
      Dekoder::DecodedFromHex() = false;
      lngMergeColor = s.L3VertikalColor;
      host_.ShowVerticalPane({{s.L3VertikalColor, Dekoder::ExpandL3(unit) + "\r\n"}});
      return 5;
    }
    if (layer == "L2") {
      lngMergeColor = s.L2BitColor;
      decodeHex();
      return 2;
    }
    if (layer == "L3") {
      lngMergeColor = s.L3BitColor;
      decodeHex();
      return 4;
    }
    // Other layers are decoded only when the hex marker lies past the start of the unit; otherwise
    // the function returns -1.
    if (hexAt > 0) {
      decodeHex();
      return 0;
    }
  } catch (const std::exception& failure) {
    // Shown as the dispatcher shows a failure; nothing else ends.
    host_.ShowMessage(
        Translate("Fehler in der Dekodierung") + "\n" + QString::fromUtf8(failure.what()), AppTitle,
        BoxIcon::Critical);
  }
  return -1;
}

PaneText Mirant::TextLevelInserts() const {
  QString layer2, layer3;
  Dekoder::RenderTextLines(state, layer2, layer3);
  PaneText inserts;
  const QString first = TerminateLine(layer2 + "\r\n");
  const QString second = TerminateLine(layer3 + "\r\n");
  if (!first.isEmpty()) inserts.push_back({state.L2TextColor, first});
  if (!second.isEmpty()) inserts.push_back({state.L3TextColor, second});
  return inserts;
}

PaneText Mirant::BitLevelInserts() const {
  QString layer2, layer3;
  Dekoder::RenderBitLines(layer2, layer3);
  PaneText inserts;
  const QString first = TerminateLine(layer2);
  if (!first.isEmpty()) inserts.push_back({state.L2BitColor, first});
  if (!layer3.isEmpty()) inserts.push_back({state.L3BitColor, TerminateLine(layer3)});
  return inserts;
}

}  // namespace mirant
