#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "filter_decoder.h"
#include "long_run.h"
#include "unit_source.h"

// The statistics: what a recorded trace contains, counted per direction
// ("TE->NT", "NT->TE"). The counts live on the rows of the terminal's
// vocabulary collections; the five lists and the TEI tree below are what the
// statistics window shows, kept here so that the window only puts them on
// screen.

namespace mirant {

class Mirant;
class TerminalHost;

// One row of a statistics list: its text, its sub-items and its small icon.
struct StatisticsListRow {
  QString text{};
  QStringList subItems{};
  QString icon{};
  // The row of values outside the vocabulary's table (no number to show or
  // to search for).
  bool fallback = false;
  // The sub-item (counted from 1) or the text (0) that identifies the row.
  QString Column(int column) const { return column == 0 ? text : subItems.value(column - 1); }
};

// What changed in a list or the tree since the window last took the
// changes: everything was cleared, entries from `firstNew` on are new, the
// entries in `changed` (older ones) were rewritten.
struct StatisticsChanges {
  bool cleared = false;
  int firstNew = 0;
  std::vector<int> changed;
};

// Entries of a list or the tree, each listed once however often it is
// marked, until the list is taken.
class MarkedEntries {
 public:
  void Clear() {
    listed_.clear();
    marked_.clear();
  }
  // A new entry at the end, not marked.
  void Added() { marked_.push_back(false); }
  void Mark(int at) {
    if (marked_[static_cast<std::size_t>(at)]) return;
    marked_[static_cast<std::size_t>(at)] = true;
    listed_.push_back(at);
  }
  // The marked entries in the order of their first mark; none is marked after.
  std::vector<int> Take() {
    std::vector<int> listed = std::move(listed_);
    listed_.clear();
    for (int at : listed) marked_[static_cast<std::size_t>(at)] = false;
    return listed;
  }

 private:
  std::vector<int> listed_;
  std::vector<bool> marked_;
};

// Keeps those changes between two takes; each rewritten entry is listed once.
class StatisticsChangeLog {
 public:
  void Clear();
  // A new entry at the end.
  void Added() { rewritten_.Added(); }
  // The entry at `at` was rewritten; only one the window shows counts.
  void Rewritten(int at);
  // The changes so far; the window now shows `size` entries.
  StatisticsChanges Take(int size);

 private:
  bool cleared_ = false;
  int shown_ = 0;
  MarkedEntries rewritten_;
};

// A list of the statistics window: one row per distinct value, in the order
// of first occurrence. Rows are found by the number of their key (the row
// text, or sub-item 1 in the frame-type list): equal key texts, equal
// numbers. The counts are kept as numbers and written into the rows' texts
// only when the rows are read, once however often they were counted in
// between. The window takes the changes in batches.
class StatisticsList {
 public:
  // countColumn: the sub-item (from 1) that holds the "TE->NT" count;
  // "NT->TE" follows it.
  explicit StatisticsList(int countColumn) : countColumn_(countColumn) {}

  const std::vector<StatisticsListRow>& Rows() const {
    WriteCounts();
    return rows_;
  }
  // The position (from 1) at which the next new row goes.
  qint16 InsertIndex() const { return static_cast<qint16>(rows_.size() + 1); }
  int CountColumn() const { return countColumn_; }
  void Clear();
  // Counts of a value's row changed: its first occurrence inserts the row
  // that `makeRow()` gives, any later one rewrites the counts of every row
  // with the same key.
  template <class MakeRow>
  void Count(int key, qint32 t2n, qint32 n2t, MakeRow&& makeRow) {
    if ((t2n == 1 && n2t == 0) || (t2n == 0 && n2t == 1)) {
      Add(key, makeRow(), t2n, n2t);
    } else {
      Recount(key, t2n, n2t);
    }
  }

  // The rows' positions (from 0) in the order a list sorted ascending by the
  // text of `column` shows them.
  std::vector<int> ShownOrder(int column) const;

  using Changes = StatisticsChanges;
  Changes TakeChanges() {
    WriteCounts();
    return changes_.Take(static_cast<int>(rows_.size()));
  }

 private:
  void Add(int key, StatisticsListRow row, qint32 t2n, qint32 n2t);
  void Recount(int key, qint32 t2n, qint32 n2t);
  // Writes the counts of the rows counted since the last write into their
  // texts.
  void WriteCounts() const;

  int countColumn_;
  mutable std::vector<StatisticsListRow> rows_;
  struct Counts {
    qint32 t2n = 0;
    qint32 n2t = 0;
  };
  std::vector<Counts> counts_;
  mutable MarkedEntries unwritten_;      // rows counted since their texts were written
  std::vector<std::vector<int>> byKey_;  // the rows of each key
  StatisticsChangeLog changes_;
};

// A node of the TEI tree.
struct StatisticsNode {
  QString name;    // the label without a count
  QString label;   // what the node shows
  qint32 tag = 0;  // the TEI of a root, else the count
  QString image;   // "closed", or empty for a direction node
  int parent = -1;
  std::vector<int> children;
};

// The TEI tree: TEI > layer ("TEI-Management", "Layer 2", "Layer 3") > item
// > direction ("NT->TE", "TE->NT"). Nodes are kept in the order they were
// made (a parent before its children); roots, layer nodes and items are
// found through indexes, items by the number of their text. Counts are kept
// as numbers and written into the labels only when the nodes are read.
class TeiTree {
 public:
  enum Layer { TeiManagement, Layer2, Layer3, LayerCount };

  const std::vector<StatisticsNode>& Nodes() const {
    WriteLabels();
    return nodes_;
  }
  const std::vector<int>& Roots() const { return roots_; }
  void Clear();
  // The root of the TEI, made with its layer nodes when missing.
  void EnsureTei(qint16 tei);
  // One item counted under the TEI's layer node named (or contained in the
  // label) `layer`; nothing when the TEI has no node. `itemKey` numbers the
  // item's text `item`: equal texts, equal numbers.
  void Include(bool n2t, qint16 tei, Layer layer, int itemKey, const QString& item);
  // The label of a root ("H40, D064", "H7F, D127 Broadcast-TEI").
  static QString TeiLabel(qint16 tei);

  using Changes = StatisticsChanges;
  Changes TakeChanges() {
    WriteLabels();
    return changes_.Take(static_cast<int>(nodes_.size()));
  }

 private:
  int Add(int parent, const QString& name, const QString& label, qint32 tag, const QString& image);
  void Raise(int node);
  void WriteLabels() const;
  // What finding an item in a layer node's children needs: the first child
  // by the item text before its "(", and the first child whose label has no
  // "(" after its first character (the walk stops there). `byKey` keeps what
  // was found for an item's number (the child's position + 1): a match stays
  // the first one, and a stop comes only after the children there are.
  struct LayerIndex {
    QHash<QString, int> items;
    int stopAt = -1;
    std::vector<int> byKey;
  };
  // A TEI's root and, for each layer name, its layer node and that node's
  // index (two names may share the last node).
  struct TeiNodes {
    int root = -1;
    std::array<int, LayerCount> layerNode{};
    std::array<int, LayerCount> layerIndex{};
  };
  mutable std::vector<StatisticsNode> nodes_;
  // Raised nodes whose label is not written yet.
  mutable MarkedEntries unwritten_;
  std::vector<int> roots_;
  QHash<qint16, TeiNodes> teiIndex_;
  std::vector<LayerIndex> layerIndexes_;
  StatisticsChangeLog changes_;
};

// A unit the run cannot count: the run ends.
class StatisticsFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One statistics run over a unit source, and the counting procedures.
class StatisticsRun {
 public:
  enum List { Msg, Ie, Cause, L2, L1, ListCount };
  using Outcome = LongRunOutcome;

  StatisticsRun(Mirant& mirant, TerminalHost& host, FilterDecoder& decoder);

  // lvMsgStatistik, lvIeStatistik, lvCauseStatistik, lvL2, lvL1.
  std::array<StatisticsList, ListCount> lists;
  TeiTree tree;
  // Called at each yield and at the end of a run: the window shows what
  // changed (the lists' and the tree's changes).
  std::function<void()> onRefresh;

  // One run: the counts of the six collections, the lists and the tree start
  // afresh; the hex mode is the setting `StatistikHex` at the start. A unit
  // that cannot be counted ends the run with "Fehler in der Dekodierung";
  // what was counted stays.
  Outcome BuildStatistik(UnitSource& source, LongRunYield& yield);
  // Empties the lists and the tree and sets every count of the six
  // collections to 0.
  void Reset();
  // One unit (the text before its end marker). Throws StatisticsFailure.
  void HandleUnit(const QString& unit);
  // The mode HandleUnit counts in; each run takes it from the setting.
  void SetHexMode(bool on) { hexMode_ = on; }

  // The counting procedures. `hex` says whether the frame was decoded from
  // its hex part (else from its text notation); they count what was decoded
  // last.
  void RegistTei(qint16 nTei);
  void RegistMsg(bool hex, const QString& strDir, qint16 nTei);
  void RegistIe(bool hex, const QString& strDir);
  void RegistCause(bool hex, const QString& strDir);
  void RegistFrameTyp(bool hex, const QString& strDir, qint16 nTei);
  void RegistTM(bool hex, const QString& strDir, qint16 nTei);
  void RegistL1Event(const QString& strLine, const QString& strDir);
  void IncludeDSS1Item(const QString& strDir, qint16 nTei, TeiTree::Layer strId,
                       const std::string& strItem);
  // The position (from 1) of the layer-1 event named in the line as a whole
  // token, 0 when none; nL1Event gets its number.
  static qint16 ResearchIfL1EventExitsInFrame(const QString& strFrame, qint16& nL1Event);
  static QString Dez2Hex(qint16 nVal);

 private:
  void Refresh();
  // A vocabulary text (UTF-8) as the lists and the tree show it and its
  // number, both made at its first count in a run.
  struct Label {
    int key = 0;
    QString text;
  };
  const Label& LabelOf(const std::string& text);
  std::unordered_map<std::string, Label> labels_;
  bool hexMode_ = false;
  Mirant& mirant_;
  TerminalHost& host_;
  FilterDecoder& decoder_;
  FrameValues frame_;
  L2Values l2_;
  L3Values l3_;
};

namespace statistics {

// The text a double-click on a row searches in the monitor; empty when the
// row has nothing to search for (a fallback row).
QString SearchText(StatisticsRun::List list, const StatisticsListRow& row);

// The report file's text: the header dated `date`, then the five lists'
// rows, each in the order given (the order the lists show).
QString StatisticsReport(
    const QString& date,
    const std::array<std::vector<StatisticsListRow>, StatisticsRun::ListCount>& rows);

}  // namespace statistics

}  // namespace mirant
