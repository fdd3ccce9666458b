#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "terminal_state.h"

// What the long runs (offline filter, statistics) need of the decoders, as
// plain values. The runs reach the decoders only through FilterDecoder, so a
// test can count or replace the calls.

namespace mirant {

// One information element of a unit: its identifier and, for the elements
// that carry a tested value (4, 8, 24, 30, 39), that value; none when the
// value could not be decoded.
struct ElementValue {
  qint16 id = 0;
  std::optional<qint16> value;
};

// The values a layer-2 text line gives.
struct L2Values {
  qint16 frameTyp = 0;
  qint16 msgTyp = 0;
  qint16 tei = 0;
};

// The values a layer-3 text line gives. A line whose header was not
// recognised gives message 0, no TEI and no elements.
struct L3Values {
  qint16 msgNr = 0;
  QString tei;
  std::vector<ElementValue> elements;
};

// The values of a decoded frame.
struct FrameValues {
  bool hasAddress = false;
  bool hasControl = false;
  qint16 sapi = 0;
  qint16 tei = 0;
  qint16 frameTyp = 0;
  qint16 l2MsgTyp = 0;
  bool hasHeader = false;  // a message header was decoded
  // A message header was read, decoded or not; msgNr is the type it read.
  bool headerRead = false;
  qint16 msgNr = 0;
  bool hasElements = false;
  std::vector<ElementValue> elements;
};

class FilterDecoder {
 public:
  virtual ~FilterDecoder() = default;
  // The listing of a layer-2 text line (empty when not expanded).
  virtual QString ExpandL2(const QString& unit, L2Values& values) = 0;
  virtual QString ExpandL3(const QString& unit, L3Values& values) = 0;
  // Decodes a hex text ("L2", "L3" or "L-"); the renderers then work on it.
  virtual FrameValues DecodeHex(const QString& hex, const QString& direction,
                                const QString& layer) = 0;
  virtual void RenderBitLines(QString& layer2, QString& layer3) = 0;
  virtual void RenderTextLines(const TerminalState& state, QString& layer2, QString& layer3) = 0;
};

// The decoder library's own objects.
class OrvinFilterDecoder : public FilterDecoder {
 public:
  // Whether ExpandL2 and ExpandL3 return the listing (a run that counts
  // only needs the values).
  bool listings = true;
  QString ExpandL2(const QString& unit, L2Values& values) override;
  QString ExpandL3(const QString& unit, L3Values& values) override;
  FrameValues DecodeHex(const QString& hex, const QString& direction,
                        const QString& layer) override;
  void RenderBitLines(QString& layer2, QString& layer3) override;
  void RenderTextLines(const TerminalState& state, QString& layer2, QString& layer3) override;
};

// The elements whose value has a second level of selection.
bool IsContentElement(qint16 id);

}  // namespace mirant
