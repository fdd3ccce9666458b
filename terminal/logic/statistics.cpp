// The statistics run: counting a trace per direction into the vocabulary
// rows, the lists and the TEI tree.

#include "statistics.h"

#include <tabrix.h>

#include <algorithm>

#include "mirant.h"
#include "reference_views.h"
#include "vocabulary.h"

namespace mirant {

namespace {

// Direction markers in the units. RaiseCount matches TE->NT exactly, while IncludeDSS1Item matches
// NT->TE exactly.
constexpr const char* kT2N = "TE->NT";
constexpr const char* kN2T = "NT->TE";

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The row a value counts on: the collection's row of the value, or its
// fallback row for a value outside the table. The fallback row is the
// collection's own, so each run's reset reaches it too.
template <class Collection>
auto CountedRow(const Collection& collection, qint16 value) -> decltype(collection->Item(1)) {
  // A missing collection gives a null row, and every caller then skips the value.
  if (!collection) return nullptr;
  auto row = collection->ItemByNumber(value);
  if (!row || IsFallbackRow(*row)) row = collection->Item(tabrix::kFallbackKey);
  return row;
}

// Only an exact "TE->NT" raises the TE->NT count; any other direction text raises the NT->TE
// count.
template <class Row>
void RaiseCount(Row& row, const QString& direction) {
  if (direction == QLatin1StringView(kT2N)) {
    ++row.lngAnzahlT2N;
  } else {
    ++row.lngAnzahlN2T;
  }
}

template <class Collection>
void ResetCounts(const Collection& collection) {
  if (!collection) return;
  for (const auto& row : *collection) {
    row->lngAnzahlT2N = 0;
    row->lngAnzahlN2T = 0;
  }
}

// The number column of a row: none for the fallback row, which stands for
// every value outside the table.
template <class Row>
QString HexText(const Row& row) {
  return IsFallbackRow(row) ? QString() : Q(row.strHex);
}

// Puts two spaces before the count: ("Layer 2", 5) gives "Layer 2  (5)".
QString CountLabel(const QString& name, qint32 count) {
  return name + "  (" + QString::number(count) + ")";
}

// The item a child's label names: the text before its first "(", trimmed;
// null when the "(" is missing or comes first (the walk stops there).
QString ItemOfLabel(const QString& label) {
  const qsizetype open = label.indexOf('(');
  // "SETUP  (1)" gives "SETUP". In "(x)  (1)" the "(" is at 0, and with no "(" at all indexOf
  // gives -1; both cases give null.
  if (open < 1) return QString();
  return label.left(open).trimmed();
}

}  // namespace

// --- changes

void StatisticsChangeLog::Clear() {
  // Marks the log as cleared with nothing shown, so the next Take reports a full rebuild.
  cleared_ = true;
  shown_ = 0;
  rewritten_.Clear();
}

void StatisticsChangeLog::Rewritten(int at) {
  // Only positions already shown at the last Take are recorded, because later positions are
  // reported as added anyway. After Take(5), Rewritten(2) is kept and Rewritten(6) is dropped.
  if (at < shown_) rewritten_.Mark(at);
}

// Reports whether a Clear happened, how many entries had been shown and which were rewritten, then
// treats `size` entries as shown. Passing anything other than the current size misjudges later
// rewrites.
StatisticsChanges StatisticsChangeLog::Take(int size) {
  StatisticsChanges changes{cleared_, shown_, rewritten_.Take()};
  cleared_ = false;
  shown_ = size;
  return changes;
}

// --- lists

void StatisticsList::Clear() {
  rows_.clear();
  counts_.clear();
  unwritten_.Clear();
  byKey_.clear();
  changes_.Clear();
}

// Pads the sub-items so both count columns exist, then writes the counts at countColumn_-1 and
// countColumn_. With countColumn_ 2 the row reads [hex, TE->NT, NT->TE]; with 1 it reads [TE->NT,
// NT->TE]. `key` must be non-negative, and several rows may share a key.
void StatisticsList::Add(int key, StatisticsListRow row, qint32 t2n, qint32 n2t) {
  while (row.subItems.size() < countColumn_ + 1) row.subItems << QString();
  row.subItems[countColumn_ - 1] = QString::number(t2n);
  row.subItems[countColumn_] = QString::number(n2t);
  if (static_cast<std::size_t>(key) >= byKey_.size())
    byKey_.resize(static_cast<std::size_t>(key) + 1);
  byKey_[static_cast<std::size_t>(key)].push_back(static_cast<int>(rows_.size()));
  rows_.push_back(std::move(row));
  counts_.push_back({t2n, n2t});
  unwritten_.Added();
  changes_.Added();
}

// Updates only the stored numbers of every row under `key` and marks them; their text waits for
// WriteCounts. An unknown or negative key is ignored.
void StatisticsList::Recount(int key, qint32 t2n, qint32 n2t) {
  if (key < 0 || static_cast<std::size_t>(key) >= byKey_.size()) return;
  for (int at : byKey_[static_cast<std::size_t>(key)]) {
    Counts& counts = counts_[static_cast<std::size_t>(at)];
    counts.t2n = t2n;
    counts.n2t = n2t;
    unwritten_.Mark(at);
    changes_.Rewritten(at);
  }
}

// The only place where deferred counts become text, so anything that reads sub-items must call it
// first, as ShownOrder does.
void StatisticsList::WriteCounts() const {
  for (int at : unwritten_.Take()) {
    const Counts& counts = counts_[static_cast<std::size_t>(at)];
    StatisticsListRow& row = rows_[static_cast<std::size_t>(at)];
    row.subItems[countColumn_ - 1] = QString::number(counts.t2n);
    row.subItems[countColumn_] = QString::number(counts.n2t);
  }
}

// Sorts indices rather than rows, and stably by the column's value, so equal entries keep their
// insertion order.
std::vector<int> StatisticsList::ShownOrder(int column) const {
  WriteCounts();
  std::vector<int> order(rows_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [this, column](int a, int b) {
    return rows_[static_cast<std::size_t>(a)].Column(column) <
           rows_[static_cast<std::size_t>(b)].Column(column);
  });
  return order;
}

// --- TEI tree

namespace {

// Indexed by TeiTree::Layer; EnsureTei searches for these names inside child labels.
const char* const kLayerNames[TeiTree::LayerCount] = {"TEI-Management", "Layer 2", "Layer 3"};

}  // namespace

void TeiTree::Clear() {
  nodes_.clear();
  unwritten_.Clear();
  roots_.clear();
  teiIndex_.clear();
  layerIndexes_.clear();
  changes_.Clear();
}

// 5 gives "H05, D005", 127 gives "H7F, D127 Broadcast-TEI" and -1 gives "HFFFF, D-001".
QString TeiTree::TeiLabel(qint16 tei) {
  const QString decimal = tei < 0 ? "-" + QString("%1").arg(-tei, 3, 10, QChar('0'))
                                  : QString("%1").arg(tei, 3, 10, QChar('0'));
  QString label = StatisticsRun::Dez2Hex(tei) + ", D" + decimal;
  if (tei == 127) label += " Broadcast-TEI";
  return label;
}

// Nodes are only appended until Clear, so the returned index stays valid as a node id. A negative
// parent makes the node a root.
int TeiTree::Add(int parent, const QString& name, const QString& label, qint32 tag,
                 const QString& image) {
  StatisticsNode node;
  node.name = name;
  node.label = label;
  node.tag = tag;
  node.image = image;
  node.parent = parent;
  const int at = static_cast<int>(nodes_.size());
  nodes_.push_back(std::move(node));
  unwritten_.Added();
  changes_.Added();
  if (parent < 0) {
    roots_.push_back(at);
  } else {
    nodes_[static_cast<std::size_t>(parent)].children.push_back(at);
  }
  return at;
}

// The tag doubles as the count, and the label catches up in WriteLabels.
void TeiTree::Raise(int node) {
  ++nodes_[static_cast<std::size_t>(node)].tag;
  unwritten_.Mark(node);
  changes_.Rewritten(node);
}

// Rebuilds each raised node's label from its name and tag, so "Layer 3" with tag 4 becomes "Layer
// 3  (4)".
void TeiTree::WriteLabels() const {
  for (int at : unwritten_.Take()) {
    StatisticsNode& node = nodes_[static_cast<std::size_t>(at)];
    node.label = CountLabel(node.name, node.tag);
  }
}

// The root's tag is the TEI itself, and only TEI 127 gets a TEI-Management child.
void TeiTree::EnsureTei(qint16 tei) {
  if (teiIndex_.contains(tei)) return;
  TeiNodes entry;
  entry.root = Add(-1, TeiLabel(tei), TeiLabel(tei), tei, "closed");
  if (tei == 127) Add(entry.root, "TEI-Management", "TEI-Management (0)", 0, "closed");
  Add(entry.root, "Layer 2", "Layer 2  (0)", 0, "closed");
  Add(entry.root, "Layer 3", "Layer 3  (0)", 0, "closed");
  // A layer's node: the first child whose label names the layer, else the
  // last one. The names are in the labels whatever the counts, so this holds
  // for the whole run.
  const std::vector<int>& layers = nodes_[static_cast<std::size_t>(entry.root)].children;
  // For any other TEI the children are [Layer 2, Layer 3]. TEI-Management matches no label and
  // falls back to Layer 3, so both layers share that node and, through the reuse below, one
  // LayerIndex; management items are then counted under Layer 3.
  for (int layer = 0; layer < LayerCount; ++layer) {
    int node = layers.back();
    for (int child : layers) {
      if (nodes_[static_cast<std::size_t>(child)].label.contains(kLayerNames[layer])) {
        node = child;
        break;
      }
    }
    entry.layerNode[static_cast<std::size_t>(layer)] = node;
    int index = -1;
    for (int other = 0; other < layer; ++other) {
      if (entry.layerNode[static_cast<std::size_t>(other)] == node) {
        index = entry.layerIndex[static_cast<std::size_t>(other)];
      }
    }
    if (index < 0) {
      index = static_cast<int>(layerIndexes_.size());
      layerIndexes_.emplace_back();
    }
    entry.layerIndex[static_cast<std::size_t>(layer)] = index;
  }
  teiIndex_.insert(tei, entry);
}

// An unknown TEI is ignored, so RegistTei must run first. The layer node is raised before the item
// is looked up, even when the item is then dropped.
void TeiTree::Include(bool n2t, qint16 tei, Layer layer, int itemKey, const QString& item) {
  const auto root = teiIndex_.constFind(tei);
  if (root == teiIndex_.constEnd()) return;
  const int layerNode = root->layerNode[static_cast<std::size_t>(layer)];
  Raise(layerNode);
  LayerIndex& index = layerIndexes_[static_cast<std::size_t>(root->layerIndex[layer])];
  const auto key = static_cast<std::size_t>(itemKey);
  if (key >= index.byKey.size()) index.byKey.resize(key + 1, 0);
  // 0 means not yet resolved; any other value is the item's child position plus one.
  int& known = index.byKey[key];
  if (known == 0) {
    const int match = index.items.value(item, -1);
    // Walking the children from the first, a label without a "(" after its
    // first character ends the walk before a later match.
    if (index.stopAt >= 0 && (match < 0 || index.stopAt < match)) return;
    if (match >= 0) known = match + 1;
  }
  if (known > 0) {
    const int itemNode =
        nodes_[static_cast<std::size_t>(layerNode)].children[static_cast<std::size_t>(known - 1)];
    Raise(itemNode);
    // The item's first child is NT->TE and its second is TE->NT, the order in which they are added
    // below.
    Raise(nodes_[static_cast<std::size_t>(itemNode)].children[n2t ? 0 : 1]);
    return;
  }
  const int position =
      static_cast<int>(nodes_[static_cast<std::size_t>(layerNode)].children.size());
  const QString label = CountLabel(item, 1);
  const int itemNode = Add(layerNode, item, label, 1, "closed");
  // The new item starts at 1. Only the child for its direction shows a count; the other keeps its
  // bare name and tag 0.
  Add(itemNode, kN2T, n2t ? CountLabel(kN2T, 1) : QString(kN2T), n2t ? 1 : 0, QString());
  Add(itemNode, kT2N, n2t ? QString(kT2N) : CountLabel(kT2N, 1), n2t ? 0 : 1, QString());
  // The new item is not cached in byKey here. The next sighting finds its position through `items`
  // by name and caches it then, and only the first position per name is kept.
  const QString itemOfLabel = ItemOfLabel(label);
  if (itemOfLabel.isNull()) {
    if (index.stopAt < 0) index.stopAt = position;
  } else if (!index.items.contains(itemOfLabel)) {
    index.items.insert(itemOfLabel, position);
  }
}

// --- the run

StatisticsRun::StatisticsRun(Mirant& mirant, TerminalHost& host, FilterDecoder& decoder)
    : lists{StatisticsList(2), StatisticsList(2), StatisticsList(2), StatisticsList(2),
            StatisticsList(1)},
      mirant_(mirant),
      host_(host),
      decoder_(decoder) {}

// Does nothing while no callback is set.
void StatisticsRun::Refresh() {
  if (onRefresh) onRefresh();
}

// The counts live on the shared vocabulary rows, so without this reset a run would add to the
// previous one. Labels restart too, so their keys match the cleared lists and tree.
void StatisticsRun::Reset() {
  tree.Clear();
  labels_.clear();
  for (auto& list : lists) list.Clear();
  const VocabularyCollections& v = Dekoder::Vocabulary();
  ResetCounts(v.colL1Events);
  ResetCounts(v.colFrmTyp);
  ResetCounts(v.colCauses);
  ResetCounts(v.colMsg);
  ResetCounts(v.colIE);
  ResetCounts(v.colL2MsgTyp);
}

StatisticsRun::Outcome StatisticsRun::BuildStatistik(UnitSource& source, LongRunYield& yield) {
  mirant_.bCancel = false;
  // Read once per run, so changing the setting during a run takes effect only at the next build.
  hexMode_ = mirant_.state.StatistikHex == 1;
  Reset();
  Refresh();
  // Each yield shows progress and refreshes. The callback is removed after the run because it
  // captures `source` by reference.
  yield.onYield = [this, &source] {
    source.ShowProgress(mirant_);
    Refresh();
  };
  const Outcome outcome =
      RunUnits(source, yield, [this](const QString& unit) { HandleUnit(unit); });
  yield.onYield = nullptr;
  Refresh();
  ShowRunEnd(mirant_, host_, source, outcome);
  source.ShowEnd(mirant_);
  // Cleared again so a cancel made during this run does not carry into the next one.
  mirant_.bCancel = false;
  return outcome;
}

namespace {

// The TEI after "tei:" in a layer-3 unit: hexadecimal, 16 bits.
qint16 TeiOfText(const QString& text) {
  // Parsed as hexadecimal and reinterpreted as 16 bits: "7F" gives 127 and "FFFF" gives -1.
  // Anything above FFFF fails the unit.
  bool ok = false;
  const uint value = text.toUInt(&ok, 16);
  if (!ok || value > 0xFFFF) throw StatisticsFailure("TEI text not hexadecimal");
  return static_cast<qint16>(static_cast<quint16>(value));
}

}  // namespace

void StatisticsRun::HandleUnit(const QString& unit) {
  qint32 position = 0;
  const QString direction = Mirant::FindDirection(unit, position);
  if (direction.isEmpty()) return;
  const QString layer = Mirant::FindLayer(unit);
  const qint32 hexAt = Mirant::FindHexMarker(unit);
  const bool hex = hexAt > 0;
  // Layer-1 units count in both modes; otherwise hex mode counts the units
  // with a hex part, bit by bit, and text mode those without, from their
  // text notation.
  if (layer != "L1" && hex != hexMode_) return;
  // The hex text starts at index hexAt + 3: with hexAt 10 it is unit.mid(13). A line end is
  // appended before decoding.
  const QString input = hex ? unit.mid(hexAt - 1 + 4) + "\r\n" : unit;
  if (layer == "L1") {
    RegistL1Event(input, direction);
    return;
  }
  qint16 tei = 0;
  // Only hex units are used on this layer. One frame yields the layer-2 data and, for SAPI 0 with
  // a read header, also the layer-3 message, elements and cause.
  if (layer == "L-") {
    if (!hex) return;
    frame_ = decoder_.DecodeHex(input, direction, "L-");
    if (!frame_.hasAddress) throw StatisticsFailure("frame without address field");
    tei = frame_.tei;
    RegistTei(tei);
    RegistTM(true, direction, tei);
    RegistFrameTyp(true, direction, tei);
    if (frame_.sapi == 0 && frame_.headerRead) {
      RegistMsg(true, direction, tei);
      RegistIe(true, direction);
      RegistCause(true, direction);
    }
  } else if (layer == "L2") {
    if (hex) {
      frame_ = decoder_.DecodeHex(input, direction, "L2");
      if (!frame_.hasAddress) throw StatisticsFailure("frame without address field");
      tei = frame_.tei;
    } else {
      l2_ = L2Values();
      decoder_.ExpandL2(input, l2_);
      tei = l2_.tei;
    }
    // RegistTei comes before anything that adds to the tree, because Include ignores TEIs it has
    // not seen.
    RegistTei(tei);
    RegistFrameTyp(hex, direction, tei);
    RegistTM(hex, direction, tei);
  } else {
    QString teiText;
    // Without a "tei:" marker the unit counts under TEI 0.
    if (Dekoder::TextBetween(unit, "tei:", " ", teiText)) tei = TeiOfText(teiText);
    if (hex) {
      frame_ = decoder_.DecodeHex(input, direction, "L3");
    } else {
      decoder_.ExpandL3(input, l3_);
    }
    RegistTei(tei);
    RegistMsg(hex, direction, tei);
    RegistIe(hex, direction);
    RegistCause(hex, direction);
  }
}

// Interns a text: each distinct text gets the next key (0, 1, 2 and so on), and the keys are
// shared by all lists and by the tree's per-layer caches.
const StatisticsRun::Label& StatisticsRun::LabelOf(const std::string& text) {
  const auto found = labels_.find(text);
  if (found != labels_.end()) return found->second;
  const int key = static_cast<int>(labels_.size());
  return labels_.emplace(text, Label{key, Q(text)}).first->second;
}

void StatisticsRun::RegistTei(qint16 nTei) {
  tree.EnsureTei(nTei);
}

// In hex mode the frame needs a read header, otherwise the unit fails. The list receives the
// vocabulary row's running totals, not an increment.
void StatisticsRun::RegistMsg(bool hex, const QString& strDir, qint16 nTei) {
  qint16 value = 0;
  if (hex) {
    if (!frame_.headerRead) throw StatisticsFailure("frame without message header");
    value = frame_.msgNr;
  } else {
    value = l3_.msgNr;
  }
  const auto row = CountedRow(Dekoder::Vocabulary().colMsg, value);
  if (!row) return;
  RaiseCount(*row, strDir);
  const Label& name = LabelOf(row->strName);
  lists[Msg].Count(name.key, row->lngAnzahlT2N, row->lngAnzahlN2T, [&] {
    return StatisticsListRow{name.text, {HexText(*row)}, {}, IsFallbackRow(*row)};
  });
  IncludeDSS1Item(strDir, nTei, TeiTree::Layer3, row->strName);
}

// Every element is counted, so an element that appears twice in a message counts twice.
void StatisticsRun::RegistIe(bool hex, const QString& strDir) {
  if (hex && !frame_.hasElements) throw StatisticsFailure("frame without element list");
  const auto& collection = Dekoder::Vocabulary().colIE;
  for (const ElementValue& element : hex ? frame_.elements : l3_.elements) {
    const auto row = CountedRow(collection, element.id);
    if (!row) continue;
    RaiseCount(*row, strDir);
    const Label& name = LabelOf(row->strName);
    lists[Ie].Count(name.key, row->lngAnzahlT2N, row->lngAnzahlN2T, [&] {
      return StatisticsListRow{name.text, {HexText(*row)}, {}, IsFallbackRow(*row)};
    });
  }
}

// Only the first element with id 8 is counted, and its value must have been decoded or the unit
// fails. The row's marker is "plus" for a regular cause and "minus" otherwise.
void StatisticsRun::RegistCause(bool hex, const QString& strDir) {
  if (hex && !frame_.hasElements) throw StatisticsFailure("frame without element list");
  const auto& elements = hex ? frame_.elements : l3_.elements;
  const auto cause = std::find_if(elements.begin(), elements.end(),
                                  [](const ElementValue& e) { return e.id == 8; });
  if (cause == elements.end()) return;
  if (!cause->value) throw StatisticsFailure("cause value not decoded");
  const auto row = CountedRow(Dekoder::Vocabulary().colCauses, *cause->value);
  if (!row) return;
  RaiseCount(*row, strDir);
  const Label& name = LabelOf(row->strName);
  lists[Cause].Count(name.key, row->lngAnzahlT2N, row->lngAnzahlN2T, [&] {
    return StatisticsListRow{
        name.text, {HexText(*row)}, row->bRegular ? "plus" : "minus", IsFallbackRow(*row)};
  });
}

void StatisticsRun::RegistFrameTyp(bool hex, const QString& strDir, qint16 nTei) {
  qint16 value = 0;
  if (hex) {
    if (!frame_.hasControl) throw StatisticsFailure("frame without control field");
    value = frame_.frameTyp;
  } else {
    value = l2_.frameTyp;
  }
  const auto row = CountedRow(Dekoder::Vocabulary().colFrmTyp, value);
  if (!row) return;
  RaiseCount(*row, strDir);
  // The list's key is the abbreviation.
  const Label& abbreviation = LabelOf(row->strShort);
  // Frame types that share an abbreviation share one list key, and the tree also files the item by
  // its abbreviation.
  lists[L2].Count(abbreviation.key, row->lngAnzahlT2N, row->lngAnzahlN2T, [&] {
    return StatisticsListRow{Q(row->strName), {abbreviation.text}, {}, IsFallbackRow(*row)};
  });
  IncludeDSS1Item(strDir, nTei, TeiTree::Layer2, row->strShort);
}

// Feeds only the tree: there is no vocabulary count and no list. Unknown values and the fallback
// row are skipped.
void StatisticsRun::RegistTM(bool hex, const QString& strDir, qint16 nTei) {
  qint16 value = 0;
  if (hex) {
    if (!frame_.hasControl) throw StatisticsFailure("frame without control field");
    value = frame_.l2MsgTyp;
  } else {
    value = l2_.msgTyp;
  }
  const auto& collection = Dekoder::Vocabulary().colL2MsgTyp;
  if (!collection) return;
  const auto row = collection->ItemByNumber(value);
  if (!row || IsFallbackRow(*row)) return;
  IncludeDSS1Item(strDir, nTei, TeiTree::TeiManagement, row->strName);
}

void StatisticsRun::RegistL1Event(const QString& strLine, const QString& strDir) {
  qint16 event = 0;
  // Counts only a known event name that stands as a whole token; otherwise the line is ignored.
  if (ResearchIfL1EventExitsInFrame(strLine, event) == 0) return;
  const auto row = CountedRow(Dekoder::Vocabulary().colL1Events, event);
  if (!row) return;
  RaiseCount(*row, strDir);
  const Label& name = LabelOf(row->strName);
  lists[L1].Count(name.key, row->lngAnzahlT2N, row->lngAnzahlN2T, [&] {
    return StatisticsListRow{name.text, {}, {}, IsFallbackRow(*row)};
  });
}

void StatisticsRun::IncludeDSS1Item(const QString& strDir, qint16 nTei, TeiTree::Layer strId,
                                    const std::string& strItem) {
  const Label& item = LabelOf(strItem);
  // True only for an exact "NT->TE", so any other direction text is filed under TE->NT here.
  tree.Include(strDir == QLatin1StringView(kN2T), nTei, strId, item.key, item.text);
}

// Events are tried in collection order, so the first matching row wins, not the name that comes
// earliest in the text. Returns the 1-based position capped at 32767, or 0: "x ACT" with "ACT" at
// index 2 returns 3.
qint16 StatisticsRun::ResearchIfL1EventExitsInFrame(const QString& strFrame, qint16& nL1Event) {
  // Reset first, so a miss leaves 0.
  nL1Event = 0;
  const auto& events = Dekoder::Vocabulary().colL1Events;
  if (!events) return 0;
  for (const auto& row : *events) {
    if (!row || IsFallbackRow(*row)) continue;
    const QString name = Q(row->strName);
    const qsizetype at = strFrame.indexOf(name);
    if (at < 0) continue;
    QString rest = strFrame.mid(at);
    // A name inside a longer token names no event.
    if (Dekoder::TakeToken(rest, " ") == name) {
      nL1Event = row->intNr;
      return static_cast<qint16>(std::min<qsizetype>(at + 1, 32767));
    }
  }
  return 0;
}

// Uses at least two digits from 0 to 15: 5 gives "H05", 16 gives "H10" and 31 gives "H1F".
// Negative values use their 16-bit pattern, so -1 gives "HFFFF".
QString StatisticsRun::Dez2Hex(qint16 nVal) {
  const QString digits = QString::number(static_cast<quint16>(nVal), 16).toUpper();
  return nVal > 15 || nVal < 0 ? "H" + digits : "H0" + digits;
}

// --- double-click and report

namespace statistics {

QString SearchText(StatisticsRun::List list, const StatisticsListRow& row) {
  // The fallback row stands for many values, so it has no search text.
  if (row.fallback) return QString();
  switch (list) {
    case StatisticsRun::Msg:
    case StatisticsRun::L1:
      return row.text;
    case StatisticsRun::L2:
      return row.subItems.value(0);
    case StatisticsRun::Cause:
      // Uses the hex cell without its first character: "H10" gives "cause[cv=10".
      return "cause[cv=" + row.subItems.value(0).mid(1);
    case StatisticsRun::Ie: {
      // Turns the hex cell back into an id, then takes that element's abbreviation from the
      // default interface.
      const qint16 id = views::HexCellValue(row.subItems.value(0));
      return Q(tabrix::DefaultInterface().GetIE(id)->strShort);
    }
    default:
      return QString();
  }
}

namespace {

constexpr const char* kEnd = "\r\n";

// Pads to 13 characters without cutting longer names, so "Nr" becomes "Nr" followed by eleven
// spaces, then ": ".
QString Label(const QString& name) {
  return name.leftJustified(13, ' ') + ": ";
}

// "(H8,D8)" for the hex text "H08"; empty for a row without one.
QString NumberOf(const StatisticsListRow& row) {
  const QString hex = row.subItems.value(0);
  if (row.fallback || hex.isEmpty()) return QString();
  return Dekoder::FormatHexDec(views::HexCellValue(hex));
}

QString NumberedEntries(const QString& title, const std::vector<StatisticsListRow>& rows) {
  QString out;
  for (const StatisticsListRow& row : rows) {
    // The counts come from sub-items 1 and 2, which is the layout of lists whose count column is
    // 2.
    out += Label(title) + row.text + kEnd;
    out += Label("Nr") + NumberOf(row) + kEnd;
    out += Label("TE->NT") + row.subItems.value(1) + kEnd;
    out += Label("NT->TE") + row.subItems.value(2) + kEnd;
    out += kEnd;
  }
  return out;
}

QString CountedEntries(const QString& title, const std::vector<StatisticsListRow>& rows,
                       int countColumn) {
  QString out;
  for (const StatisticsListRow& row : rows) {
    out += Label(title) + row.text + kEnd;
    // For frame-type rows, the abbreviation in sub-item 0 is not printed.
    out += Label("TE->NT") + row.subItems.value(countColumn - 1) + kEnd;
    out += Label("NT->TE") + row.subItems.value(countColumn) + kEnd;
    out += kEnd;
  }
  return out;
}

}  // namespace

// Rows are printed as given, so the caller chooses their order and must pass rows whose counts
// have been written. The element section follows the messages after a blank gap, with no heading
// of its own.
QString StatisticsReport(
    const QString& date,
    const std::array<std::vector<StatisticsListRow>, StatisticsRun::ListCount>& rows) {
  const QString gap = QString(kEnd) + kEnd;
  QString out = Mirant::BuildReportHeader("Statistics", date);
  out += QString("Messages:") + kEnd + NumberedEntries("Message type", rows[StatisticsRun::Msg]);
  out += gap + NumberedEntries("Info element", rows[StatisticsRun::Ie]);
  out += gap + "Causes:" + kEnd + NumberedEntries("Cause", rows[StatisticsRun::Cause]);
  out += gap + "Layer 2 Frame types :" + kEnd +
         CountedEntries("Frame type", rows[StatisticsRun::L2], 2);
  out += gap + "Layer 1 Events :" + kEnd + CountedEntries("Events", rows[StatisticsRun::L1], 1);
  return out;
}

}  // namespace statistics

}  // namespace mirant
