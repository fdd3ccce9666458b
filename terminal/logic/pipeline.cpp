// The trace line pipeline: classifies a unit, writes it and its expansions
// into the monitor, and makes the unit that the recording receives.

#include "mirant.h"
#include "vertical.h"

namespace mirant {

namespace {

bool IsDigit(QChar c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void Mirant::ReadPlaybackPercent(const QString& received) {
  if (!state.bAnalyseOpen || state.AnalyseMode != 3) return;
  // The unit as received is the front of the receive buffer. Only two
  // digits before the first "%" are a position; anything else is no number
  // and leaves the last position standing.
  const qsizetype percent = received.indexOf('%');
  if (percent != 2 || !IsDigit(received[0]) || !IsDigit(received[1])) return;
  state.ReadPercent = received.left(2).toInt();
  host_.ShowReadPercent(state.ReadPercent);
}

bool Mirant::TracePipeline(QString& unit) {
  TerminalState& s = state;
  qint32 position = 0;
  if (s.SuppressProcent == 1) {
    // The playback position stands in front of the direction mark; a "%"
    // after it belongs to the line (a display text, for instance).
    const qsizetype percent = unit.indexOf('%');
    FindDirection(unit, position);
    if (percent >= 0 && position > 0 && percent < position - 1 && percent + 3 < unit.size()) {
      unit = unit.mid(percent + 2);
    }
  }
  const QString direction = FindDirection(unit, position);
  const QString layer = direction.isEmpty() ? QString("L-") : FindLayer(unit);
  const bool hex = FindHexMarker(unit) > 0;
  // The hex part runs from after "hex:" to the end marker of the terminated line.
  auto hexPart = [this](const QString& line) {
    const qsizetype at = line.indexOf("hex:", 0, Qt::CaseInsensitive) + 4;
    const qsizetype end = EndMarker.isEmpty() ? -1 : line.indexOf(EndMarker, at);
    return end >= 0 ? line.mid(at, end - at) : line.mid(at);
  };

  if (layer == "L1") {
    unit = TerminateLine(unit);
    AppendColoured(s.L1Color, unit, true);
    RequestParametersIfIdle();
    return true;
  }
  if (layer == "L2" || layer == "L3") {
    const bool layer2 = layer == "L2";
    unit = TerminateLine(unit);
    Colour colour;
    if (layer2) {
      colour = hex ? s.L2HexColor : s.L2TextColor;
    } else if (hex) {
      colour = s.L3HexColor;
    } else {
      colour = unit.contains('!') ? s.L3IrregColor : s.L3TextColor;
    }
    AppendColoured(colour, unit, true);
    if ((layer2 ? s.DekodeL2Vertikal : s.DekodeL3Vertikal) == 1) {
      QString pane;
      if (hex) {
        Dekoder::DecodeHex(hexPart(unit), direction, layer);
        const PaneText bits = Dekoder::ShowBitLevelInPane(s);
        host_.ShowVerticalPane(bits);
        pane = TerminateLine(PaneString(bits));
        AppendColoured(layer2 ? s.L2BitColor : s.L3BitColor, pane, false);
      } else {
        // A line without end marker (it came without CR) is not expanded, in
        // either layer.
        const qsizetype marker = EndMarker.isEmpty() ? -1 : unit.indexOf(EndMarker);
        const QString part = marker >= 1 ? unit.left(marker) : QString();
        const Colour expansion = layer2 ? s.L2VertikalColor : s.L3VertikalColor;
        const QString listing = part.isEmpty()
                                    ? QString()
                                    : (layer2 ? Dekoder::ExpandL2(part) : Dekoder::ExpandL3(part));
        host_.ShowVerticalPane(PaneText{{expansion, listing}});
        pane = TerminateLine(listing);
        AppendColoured(expansion, pane, false);
      }
      unit += pane;
    }
    if (layer2) RequestParametersIfIdle();
    return true;
  }
  if (!hex || direction.isEmpty()) {
    AppendColoured(s.RestColor, TerminateLine(unit), false);
    return true;
  }
  unit = TerminateLine(unit);
  if (s.DekodeRohVertikal == 1 && s.MonL2 == 0 && s.MonL3 == 0) return false;
  AppendColoured(s.RowHexColor, unit, true);
  ExpandRawFrame(unit, hexPart(unit), direction);
  RequestParametersIfIdle();
  return true;
}

void Mirant::ExpandRawFrame(QString& unit, const QString& hex, const QString& direction) {
  TerminalState& s = state;
  QString line2, line3, bits2, bits3;
  const bool textLevel = s.MonL2 > 1 || s.MonL3 > 1;
  const bool bitLevel = s.DekodeRohVertikal == 1;
  bool hasHeader = false;
  if (textLevel || bitLevel) {
    Dekoder::DecodeHex(hex, direction, "L-");
    if (host_.VerticalDecodingShown()) {
      host_.ShowVerticalPane(Dekoder::ShowBitLevelInPane(s));
      host_.ClearDescriptionPane();
    }
    if (textLevel) Dekoder::RenderTextLines(s, line2, line3);
    if (bitLevel) Dekoder::RenderBitLines(bits2, bits3);
    hasHeader = Dekoder::FrameHasHeader();
  }
  auto add = [&](Colour colour, const QString& text) {
    const QString piece = TerminateLine(text);
    AppendColoured(colour, piece, false);
    unit += piece;
  };
  if (s.MonL2 > 1) {
    add(s.L2TextColor, line2 + "\r\n");
    if (s.DekodeL2Vertikal == 1) add(s.L2VertikalColor, Dekoder::ExpandL2(line2));
  }
  if (bitLevel) add(s.L2BitColor, bits2);
  if (s.MonL3 > 1 && hasHeader) {
    add(s.L3TextColor, line3 + "\r\n");
    if (s.DekodeL3Vertikal == 1) add(s.L3VertikalColor, Dekoder::ExpandL3(line3));
  }
  if (bitLevel) add(s.L3BitColor, bits3);
}

}  // namespace mirant
