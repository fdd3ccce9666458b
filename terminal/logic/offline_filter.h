#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "filter_decoder.h"
#include "long_run.h"
#include "unit_source.h"

namespace mirant {

class Mirant;
class TerminalHost;

// The marks of the filter window's six lists (true: "checked").
struct ListMarks {
  std::vector<bool> msg, ie, cont, l2, tm, tei;
};

// Shortcuts taken from the marks at the start of a run.
struct SelectionSummary {
  bool bMsgAll = true, bMsgNone = true, bIeAll = true, bIeNone = true, bContAll = true;
  bool bL2All = true, bL2None = true, bTMAll = true, bTMSome = false;
  bool bTeiAll = true, bTeiNone = true;
};

SelectionSummary InitFilter(const ListMarks& marks);

// The lists' marks as the vocabulary rows' flags give them, with the content
// list showing the element `contIeNr` (fallback rows are never listed).
ListMarks MarksFromVocabulary(qint16 contIeNr);

// One selection flag of a vocabulary row. `Known` is false for a value the
// vocabulary does not hold.
namespace selection {
enum class Table { Msg, Ie, FrmTyp, L2MsgTyp, Tei };
bool Known(Table table, qint16 value);
bool Selected(Table table, qint16 value);
// The content values of the elements 4, 8, 24, 30 and 39.
bool ContentKnown(qint16 ie, qint16 value);
bool ContentSelected(qint16 ie, qint16 value);
}  // namespace selection

// A unit the active tests cannot evaluate: the run ends.
class FilterFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The offline filter's run: walks a unit source and writes the units that
// pass, with their listings, into the monitor through the module's monitor
// operations.
class OfflineFilterRun {
 public:
  using Outcome = LongRunOutcome;
  OfflineFilterRun(Mirant& mirant, TerminalHost& host, FilterDecoder& decoder)
      : mirant_(mirant), host_(host), decoder_(decoder) {}

  SelectionSummary summary;

  // One run; the monitor is emptied first. The summary is taken from `marks`.
  Outcome CalculOffline(UnitSource& source, const ListMarks& marks, LongRunYield& yield);

  // One unit (before its end marker). Throws FilterFailure.
  void HandleUnit(QString unit);

  int FilterL2(qint16 frameTyp, qint16 msgTyp, qint16 tei) const;
  int FilterL3Text(const L3Values& values) const;
  int FilterL3Hex(const FrameValues& frame) const;
  int CheckIe(qint16 ieNr, qint16 val1) const;
  int CheckIeBin(const ElementValue& element) const;

 private:
  void Layer2(const QString& unit, const QString& direction, bool hex, const QString& hexText);
  void Layer3(const QString& unit, const QString& direction, bool hex, const QString& hexText,
              bool irregular);
  void Raw(const QString& unit, const QString& direction, const QString& hexText);
  bool TeiTextPasses(const QString& teiText) const;
  void ShowUnit(Colour colour, const QString& unit);
  void ShowListing(Colour colour, const QString& listing);

  Mirant& mirant_;
  TerminalHost& host_;
  FilterDecoder& decoder_;
};

}  // namespace mirant
