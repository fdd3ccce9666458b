// The offline filter's run and its tests of a unit.

#include "offline_filter.h"

#include <tabrix.h>

#include "mirant.h"
#include "vocabulary.h"

namespace mirant {

namespace {

// Fills marks with each row's bOfflineFilter flag in order, skipping null and fallback rows, so a
// mark's index is the row's place among listed rows only. A null collection leaves marks empty.
template <class Collection>
void MarksOf(const Collection& collection, std::vector<bool>& marks) {
  marks.clear();
  if (!collection) return;
  for (const auto& row : *collection) {
    if (row && !IsFallbackRow(*row)) marks.push_back(row->bOfflineFilter);
  }
}

// A lookup counts as known only when it returns a row that is not the fallback row, so a fallback
// answer for an unlisted value reads as unknown.
template <class Row>
bool IsKnown(const std::shared_ptr<Row>& row) {
  return row && !IsFallbackRow(*row);
}

// Returns false when the collection is null or holds no row with that number; otherwise the row's
// own bOfflineFilter flag decides.
template <class Collection>
bool RowSelected(const Collection& collection, qint16 value) {
  if (!collection) return false;
  const auto row = collection->ItemByNumber(value);
  return row && row->bOfflineFilter;
}

}  // namespace

// Every flag starts at its "nothing seen" value. Each checked mark clears its list's None flag,
// and each unchecked mark clears its All flag. For msg marks {true, false}, both bMsgAll and
// bMsgNone end false, while an empty list keeps both true. The content list tracks only All, and
// the layer-2 message-type list tracks All plus bTMSome, which any checked mark sets.
SelectionSummary InitFilter(const ListMarks& marks) {
  SelectionSummary s;
  for (bool m : marks.msg) (m ? s.bMsgNone : s.bMsgAll) = false;
  for (bool m : marks.ie) (m ? s.bIeNone : s.bIeAll) = false;
  for (bool m : marks.cont) s.bContAll = s.bContAll && m;
  for (bool m : marks.l2) (m ? s.bL2None : s.bL2All) = false;
  for (bool m : marks.tm) {
    if (m)
      s.bTMSome = true;
    else
      s.bTMAll = false;
  }
  for (bool m : marks.tei) (m ? s.bTeiNone : s.bTeiAll) = false;
  return s;
}

// The content marks come from whatever collection VisitContentCollection hands the visitor for
// contIeNr. If the visitor is not called they stay empty, which leaves bContAll true.
ListMarks MarksFromVocabulary(qint16 contIeNr) {
  const VocabularyCollections& v = Dekoder::Vocabulary();
  ListMarks marks;
  MarksOf(v.colMsg, marks.msg);
  MarksOf(v.colIE, marks.ie);
  VisitContentCollection(v, contIeNr,
                         [&marks](const auto& collection) { MarksOf(collection, marks.cont); });
  MarksOf(v.colFrmTyp, marks.l2);
  MarksOf(v.colL2MsgTyp, marks.tm);
  MarksOf(v.colTei, marks.tei);
  return marks;
}

namespace selection {

// Looks the value up through the tabrix default interface rather than the vocabulary collections;
// the value is known exactly when IsKnown accepts the returned row.
bool Known(Table table, qint16 value) {
  tabrix::clsInterface& lib = tabrix::DefaultInterface();
  switch (table) {
    case Table::Msg:
      return IsKnown(lib.GetMsg(value));
    case Table::Ie:
      return IsKnown(lib.GetIE(value));
    case Table::FrmTyp:
      return IsKnown(lib.GetFrmTyp(value));
    case Table::L2MsgTyp:
      return IsKnown(lib.GetL2MsgTyp(value));
    case Table::Tei:
      return IsKnown(lib.GetTei(value));
  }
  // Reached only for a Table value outside the listed enumerators.
  return false;
}

// Reads the selection flag from the vocabulary collections, the same rows that MarksFromVocabulary
// lists.
bool Selected(Table table, qint16 value) {
  const VocabularyCollections& v = Dekoder::Vocabulary();
  switch (table) {
    case Table::Msg:
      return RowSelected(v.colMsg, value);
    case Table::Ie:
      return RowSelected(v.colIE, value);
    case Table::FrmTyp:
      return RowSelected(v.colFrmTyp, value);
    case Table::L2MsgTyp:
      return RowSelected(v.colL2MsgTyp, value);
    case Table::Tei:
      return RowSelected(v.colTei, value);
  }
  return false;
}

// Only the five element numbers below have content lookups; for any other ie, every value is
// unknown.
bool ContentKnown(qint16 ie, qint16 value) {
  tabrix::clsInterface& lib = tabrix::DefaultInterface();
  switch (ie) {
    case 4:
      return IsKnown(lib.GetITC(value));
    case 8:
      return IsKnown(lib.GetCause(value));
    case 24:
      return IsKnown(lib.GetInfoChannelSelection(value));
    case 30:
      return IsKnown(lib.GetProgressDescription(value));
    case 39:
      return IsKnown(lib.GetNotificationDescription(value));
    default:
      return false;
  }
}

// Stays false if the visitor is never called for ie.
bool ContentSelected(qint16 ie, qint16 value) {
  bool selected = false;
  VisitContentCollection(Dekoder::Vocabulary(), ie, [&](const auto& collection) {
    selected = RowSelected(collection, value);
  });
  return selected;
}

}  // namespace selection

using selection::Table;

OfflineFilterRun::Outcome OfflineFilterRun::CalculOffline(UnitSource& source,
                                                          const ListMarks& marks,
                                                          LongRunYield& yield) {
  // The summary must be rebuilt from the marks before RunUnits hands over the first unit, since
  // every layer test reads it.
  summary = InitFilter(marks);
  mirant_.bCancel = false;
  // The monitor is emptied for the result once the source gives its first
  // unit: a file that cannot be read at all leaves it as it was.
  bool cleared = false;
  auto clear = [this, &cleared] {
    if (!cleared) mirant_.ClearMonitor();
    cleared = true;
  };
  yield.onYield = [this, &source] { source.ShowProgress(mirant_); };
  const Outcome outcome = RunUnits(source, yield, [this, &clear](const QString& unit) {
    clear();
    HandleUnit(unit);
  });
  // Also empties the monitor for a source that gave no unit, unless the run failed with a read
  // error, so an unreadable file keeps the old content.
  if (outcome != Outcome::Failed || source.readError.IsEmpty()) clear();
  ShowRunEnd(mirant_, host_, source, outcome);
  // The hook captured source by reference; dropping it keeps a later yield from calling into a
  // source that may no longer exist.
  yield.onYield = nullptr;
  source.ShowEnd(mirant_);
  host_.ShowVerticalPane({});
  return outcome;
}

// Adds the end marker and CRLF to each shown unit, since HandleUnit receives units without them.
void OfflineFilterRun::ShowUnit(Colour colour, const QString& unit) {
  mirant_.AppendRequested(colour, unit + mirant_.EndMarker + "\r\n", true);
}

void OfflineFilterRun::ShowListing(Colour colour, const QString& listing) {
  mirant_.AppendRequested(colour, mirant_.TerminateLine(listing), false);
}

void OfflineFilterRun::HandleUnit(QString unit) {
  const TerminalState& s = mirant_.state;
  qint32 position = 0;
  if (s.SuppressProcent == 1) {
    // Only a "%" before the direction mark ends a progress prefix; one in a
    // display text belongs to the unit.
    const qsizetype percent = unit.indexOf('%');
    Mirant::FindDirection(unit, position);
    // Example: with "%" at index 2 and the direction mark at 10, the unit becomes its text from
    // index 4, dropping the digits, the "%" and the character after it. The percent + 3 bound
    // keeps at least two characters.
    if (percent >= 0 && position > 0 && percent < position - 1 && percent + 3 < unit.size()) {
      unit = unit.mid(percent + 2);
    }
  }
  const QString layer = Mirant::FindLayer(unit);
  const bool irregular = unit.contains('!');
  const QString direction = Mirant::FindDirection(unit, position);
  // A unit without a direction mark is dropped, whatever its layer.
  if (direction.isEmpty()) return;
  const qint32 hexAt = Mirant::FindHexMarker(unit);
  const bool hex = hexAt > 0;
  // The hex text starts three characters after hexAt and gets CRLF appended. hex is false when
  // FindHexMarker returns 0 or less.
  const QString hexText = hex ? unit.mid(hexAt - 1 + 4) + "\r\n" : QString();
  const bool n2t = direction == "NT->TE";
  // Uses the NT->TE setting for "NT->TE" and the TE->NT setting for any other direction; a nonzero
  // setting allows the unit.
  auto allowed = [n2t](int fieldN2T, int fieldT2N) { return (n2t ? fieldN2T : fieldT2N) != 0; };

  // Layer 1 also needs OfflineL1 to be nonzero and is shown without tests or listing. Units of any
  // other layer reach Raw only with a hex part and are dropped otherwise.
  if (layer == "L1") {
    if (s.OfflineL1 != 0 && allowed(s.OfflineL1N2T, s.OfflineL1T2N)) ShowUnit(s.L1Color, unit);
  } else if (layer == "L2") {
    if (allowed(s.OfflineL2N2T, s.OfflineL2T2N)) Layer2(unit, direction, hex, hexText);
  } else if (layer == "L3") {
    if (allowed(s.OfflineL3N2T, s.OfflineL3T2N)) Layer3(unit, direction, hex, hexText, irregular);
  } else if (hex) {
    Raw(unit, direction, hexText);
  }
}

void OfflineFilterRun::Layer2(const QString& unit, const QString& direction, bool hex,
                              const QString& hexText) {
  const TerminalState& s = mirant_.state;
  const SelectionSummary& f = summary;
  // OfflineL2 1 keeps hex units, 2 keeps text units and 3 keeps both; 0 or any other value keeps
  // neither.
  const bool wantHex = s.OfflineL2 == 1 || s.OfflineL2 == 3;
  const bool wantText = s.OfflineL2 == 2 || s.OfflineL2 == 3;
  const bool listing = s.OfflineL2Vertikal == 1;
  if (!hex) {
    // A text unit is dropped outright when no frame type or no TEI is checked.
    if (!wantText || f.bL2None || f.bTeiNone) return;
    QString expansion;
    // Expansion is skipped only when every frame type and every TEI is checked and no listing is
    // wanted. The message-type list is not consulted for text units.
    if (!f.bTeiAll || !f.bL2All || listing) {
      L2Values v;
      expansion = decoder_.ExpandL2(unit, v);
      if (FilterL2(v.frameTyp, v.msgTyp, v.tei) != 1) return;
    }
    ShowUnit(s.L2TextColor, unit);
    if (listing) ShowListing(s.L2VertikalColor, expansion);
    return;
  }
  // A hex unit needs some TEI checked, and either some frame type or some layer-2 message type
  // checked.
  if (!wantHex || f.bTeiNone || (f.bL2None && !f.bTMSome)) return;
  if (!f.bTeiAll || !f.bL2All || !f.bTMAll || listing) {
    const FrameValues frame = decoder_.DecodeHex(hexText, direction, "L2");
    if (!frame.hasAddress || !frame.hasControl) {
      // The FilterFailure ends the whole run, not just this unit.
      throw FilterFailure("layer-2 frame without address or control field");
    }
    if (FilterL2(frame.frameTyp, frame.l2MsgTyp, frame.tei) != 1) return;
  }
  ShowUnit(s.L2HexColor, unit);
  if (listing) {
    QString l2, l3;
    // RenderBitLines works from the frame that DecodeHex just decoded, since a listing always
    // forces the decode above. Only the layer-2 line is shown here.
    decoder_.RenderBitLines(l2, l3);
    ShowListing(s.L2BitColor, l2);
  }
}

// Text that is not hex passes, so a malformed TEI never filters a unit out; a parsed TEI must be
// both known and selected. For example, "7F" is tested as 127.
bool OfflineFilterRun::TeiTextPasses(const QString& teiText) const {
  bool ok = false;
  const int n = teiText.toInt(&ok, 16);
  if (!ok) return true;
  const qint16 tei = static_cast<qint16>(n);
  // "10000" parses as 65536 and fails here; the cast above it does not affect that outcome.
  if (n < -32768 || n > 32767) return false;
  return selection::Known(Table::Tei, tei) && selection::Selected(Table::Tei, tei);
}

void OfflineFilterRun::Layer3(const QString& unit, const QString& direction, bool hex,
                              const QString& hexText, bool irregular) {
  const TerminalState& s = mirant_.state;
  const SelectionSummary& f = summary;
  const bool wantHex = s.OfflineL3 == 1 || s.OfflineL3 == 3;
  const bool wantText = s.OfflineL3 == 2 || s.OfflineL3 == 3;
  const bool listing = s.OfflineL3Vertikal == 1;
  const bool allSelected = f.bMsgAll && f.bIeAll && f.bContAll;
  if (!hex) {
    if (!wantText || f.bMsgNone) return;
    QString expansion;
    L3Values v;
    // When all TEIs and all message, element and content lists are checked and no listing is
    // wanted, v stays empty. FilterL3Text then returns 1 at its first test, so the empty values
    // are never read.
    if (!(f.bTeiAll && allSelected) || listing) {
      expansion = decoder_.ExpandL3(unit, v);
      // The TEI test runs only when the expansion found TEI text.
      if (!f.bTeiAll && !v.tei.isEmpty() && !TeiTextPasses(v.tei)) return;
    }
    if (FilterL3Text(v) != 1) return;
    ShowUnit(irregular ? s.L3IrregColor : s.L3TextColor, unit);
    if (listing) ShowListing(s.L3VertikalColor, expansion);
    return;
  }
  if (!wantHex || f.bMsgNone) return;
  if (!f.bTeiAll) {
    QString teiText;
    // The hex unit's TEI is taken from the unit text between "tei:" and the next blank; a unit
    // without that text skips the test.
    if (Dekoder::TextBetween(unit, "tei:", " ", teiText) && !TeiTextPasses(teiText)) return;
  }
  FrameValues frame;
  // The frame is decoded only when some list is not fully checked or a listing is wanted.
  // Otherwise it stays default and is never read.
  if (!allSelected || listing) {
    frame = decoder_.DecodeHex(hexText, direction, "L3");
    if (FilterL3Hex(frame) != 1) return;
  }
  ShowUnit(s.L3HexColor, unit);
  if (listing) {
    QString l2, l3;
    decoder_.RenderBitLines(l2, l3);
    ShowListing(s.L3BitColor, l3);
  }
}

// Handles hex units whose layer is none of L1, L2 or L3, applying the layer-2 tests and then the
// layer-3 tests to one frame.
void OfflineFilterRun::Raw(const QString& unit, const QString& direction, const QString& hexText) {
  const TerminalState& s = mirant_.state;
  const SelectionSummary& f = summary;
  if (f.bTeiNone || (f.bL2None && !f.bTMSome)) return;
  if ((direction == "NT->TE" ? s.OfflineRohN2T : s.OfflineRohT2N) == 0) return;
  if (s.OfflineL2 == 0 && s.OfflineL3 == 0) return;
  const FrameValues frame = decoder_.DecodeHex(hexText, direction, "L-");
  // Unlike in Layer2, a frame without address or control field is dropped here rather than ending
  // the run.
  if (!frame.hasAddress || !frame.hasControl) return;
  if (FilterL2(frame.frameTyp, frame.l2MsgTyp, frame.tei) != 1) return;
  // The layer-3 tests apply only to frames with sapi 0 and a message header; any other frame
  // passes on the layer-2 result alone.
  if (frame.sapi == 0 && frame.hasHeader && FilterL3Hex(frame) != 1) return;
  ShowUnit(s.RowHexColor, unit);
  QString text2, text3, bit2, bit3;
  // Text lines are rendered when either layer level is above 1. Each is shown only when its own
  // layer's level is above 1 and it is not empty.
  if (s.OfflineL2 > 1 || s.OfflineL3 > 1) decoder_.RenderTextLines(s, text2, text3);
  if (s.OfflineRohVertikal == 1) decoder_.RenderBitLines(bit2, bit3);
  if (s.OfflineL2 > 1 && !text2.isEmpty()) ShowListing(s.L2TextColor, text2 + "\r\n");
  if (s.OfflineRohVertikal == 1) ShowListing(s.L2BitColor, bit2);
  if (s.OfflineL3 > 1 && !text3.isEmpty()) ShowListing(s.L3TextColor, text3 + "\r\n");
  if (s.OfflineRohVertikal == 1) ShowListing(s.L3BitColor, bit3);
}

// Returns 1 to pass and 0 to reject. Each of the three tests is skipped when its list is fully
// checked, and an unknown value never rejects.
int OfflineFilterRun::FilterL2(qint16 frameTyp, qint16 msgTyp, qint16 tei) const {
  const SelectionSummary& f = summary;
  // Example: a known but unchecked frame type with msgTyp 3, while some message type is checked,
  // does not reject here; it goes on to the message-type test.
  if (!f.bL2All && selection::Known(Table::FrmTyp, frameTyp) &&
      !selection::Selected(Table::FrmTyp, frameTyp) && !(msgTyp != 0 && f.bTMSome)) {
    return 0;
  }
  if (!f.bTeiAll && selection::Known(Table::Tei, tei) && !selection::Selected(Table::Tei, tei)) {
    return 0;
  }
  // A message type of 0 or below is never tested.
  if (!f.bTMAll && msgTyp > 0 && selection::Known(Table::L2MsgTyp, msgTyp) &&
      !selection::Selected(Table::L2MsgTyp, msgTyp)) {
    return 0;
  }
  return 1;
}

int OfflineFilterRun::FilterL3Text(const L3Values& v) const {
  const SelectionSummary& f = summary;
  // Fully checked message, element and content lists pass every unit without reading v.
  if (f.bMsgAll && f.bIeAll && f.bContAll) return 1;
  if (selection::Known(Table::Msg, v.msgNr) && !selection::Selected(Table::Msg, v.msgNr)) return 0;
  if (f.bIeAll && f.bContAll) return 1;
  // With no element checked, a message without elements passes. Otherwise the unit passes only if
  // some element passes CheckIe, and an element without a value is tested as 0.
  if (f.bIeNone && v.elements.empty()) return 1;
  for (const ElementValue& e : v.elements) {
    if (CheckIe(e.id, e.value.value_or(0)) == 1) return 1;
  }
  return 0;
}

// Runs in the same order as FilterL3Text, but throws FilterFailure when a test needs the header or
// the element list and the frame lacks it.
int OfflineFilterRun::FilterL3Hex(const FrameValues& frame) const {
  const SelectionSummary& f = summary;
  if (f.bMsgAll && f.bIeAll && f.bContAll) return 1;
  if (!frame.hasHeader) throw FilterFailure("frame without message header");
  if (selection::Known(Table::Msg, frame.msgNr) && !selection::Selected(Table::Msg, frame.msgNr)) {
    return 0;
  }
  if (f.bIeAll && f.bContAll) return 1;
  if (!frame.hasElements) throw FilterFailure("frame without element list");
  if (f.bIeNone && frame.elements.empty()) return 1;
  for (const ElementValue& e : frame.elements) {
    if (CheckIeBin(e) == 1) return 1;
  }
  return 0;
}

// An element passes only when it is known and selected. A content element also needs its value
// known and selected within that element's content list.
int OfflineFilterRun::CheckIe(qint16 ieNr, qint16 val1) const {
  if (!selection::Known(Table::Ie, ieNr)) return 0;
  if (!selection::Selected(Table::Ie, ieNr)) return 0;
  if (IsContentElement(ieNr)) {
    if (!selection::ContentKnown(ieNr, val1)) return 0;
    return selection::ContentSelected(ieNr, val1) ? 1 : 0;
  }
  return 1;
}

// Runs the same tests as CheckIe on a decoded element, but a content element without a decoded
// value throws instead of being tested as 0.
int OfflineFilterRun::CheckIeBin(const ElementValue& e) const {
  if (!selection::Known(Table::Ie, e.id)) return 0;
  if (!selection::Selected(Table::Ie, e.id)) return 0;
  if (IsContentElement(e.id)) {
    if (!e.value) throw FilterFailure("element value not decoded");
    if (!selection::ContentKnown(e.id, *e.value)) return 0;
    return selection::ContentSelected(e.id, *e.value) ? 1 : 0;
  }
  return 1;
}

}  // namespace mirant
