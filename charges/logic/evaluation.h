#pragma once
// The result window's headless side: the call queries of an evaluation, the
// loads that stream their rows into the call list with running totals and
// status panels, the tree of what was evaluated and the loads behind a click
// on one of its nodes. The window and the reports drive it; tests too.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "db/rdozugriff.h"
#include "logic/call_list.h"
#include "logic/criteria.h"
#include "logic/shared_routines.h"

namespace zolvar {

// What the window writes and shows for a mode.
struct ModeTexts {
  QString AuswertungsArt;  // the report header's kind of evaluation
  QString RootText;
  QString RootTag;
  QString TitleList;  // over the list
  QString TitleTree;  // over the tree
};
std::optional<ModeTexts> ModeTextsFor(const QString& mode);

// Node tags of the tree.
inline const QString kTagExtension = QStringLiteral("tblNst");

// One node of the tree of what was evaluated.
struct TreeNode {
  QString key;  // empty for the root
  QString text;
  QString image;  // "closed", "open", "telefon"
  QString tag;
  QList<TreeNode> children;
};

// Error number of a node key that another node already has.
inline constexpr long kErrKeyNotUnique = 35602;

// What a long load shows while it runs: the window's progress box. Loads
// that take longer than kProgressAfterMs show it and let the windows repaint
// meanwhile, never the user's input. Calls come by date: the bar shows how
// far the call read last lies between the first call read and the last call
// within the dates chosen.
class LoadHost {
 public:
  virtual ~LoadHost() = default;
  // A steady clock, in milliseconds.
  virtual qint64 NowMs() = 0;
  // The box "Bitte warten...", "Die Gebührendatensätze werden gelesen.",
  // with its bar at 0.
  virtual void ShowProgress() = 0;
  // The bar, 0 to 100.
  virtual void SetProgress(int percent) = 0;
  virtual void CloseProgress() = 0;
  // Lets pending paint and timer events run; none of the user's input is
  // taken meanwhile.
  virtual void Repaint() = 0;
};
inline constexpr qint64 kProgressAfterMs = 1000;
inline constexpr qint64 kRepaintEveryMs = 100;

class Evaluation {
 public:
  struct Parts {
    Rdozugriff& db;
    CallList& list;
    // Every failure of a load or of the tree is shown in the standard error
    // box; the caller then goes on with its next step.
    std::function<void(const ErrorInfo&)> showError;
    // Called whenever the panels were written.
    std::function<void(const StatusPanels&)> panelsChanged;
    // Shows the progress of long loads; none shows nothing.
    LoadHost* host = nullptr;
  };

  // `unitPrice` is read as a decimal text ("0,12"); one that reads no number
  // makes every load fail with error 13.
  Evaluation(Parts parts, const QString& mode, const EvaluationSql& sql, const QString& unitPrice,
             const QString& currency);

  const QString& Mode() const { return mode_; }
  const StatusPanels& Panels() const { return panels_; }
  // The panels after a click on the list, from the list's selected places.
  void SelectionTotals(const std::vector<qsizetype>& places);
  void SetPanels(const StatusPanels& panels);

  // The call query: the six columns of tblInput under `condition`, by date.
  static SqlFragment CallQuery(const SqlFragment& condition);

  // The loads. Each runs its call query, appends the rows to the list, adds
  // to `totals` and writes the panels; a failure is shown and ends it.
  // One extension's number, or "0" for every extension of the selection
  // (block by block in the order of the tree's nodes).
  void LoadNebenstelle(const QString& number, RunningTotals& totals);
  // A key is the number or prefix followed by " ID".
  void LoadExternNr(const QString& key, RunningTotals& totals);
  void LoadProvider(const QString& key, RunningTotals& totals);
  void LoadGespraeche(const SqlFragment& statement, RunningTotals& totals);

  // The loads of a mode: every group of the selection with its extensions,
  // in the tree's order (groups by name, extensions by name and number),
  // each extension's calls by date; an extension in two chosen groups is
  // listed in each, a branch's extension with the calls of the branch's
  // tester only. Every chosen external number, number by number; every
  // chosen prefix, prefix by prefix (each one query, in the order of the
  // tree's nodes).
  void LoadGroups(RunningTotals& totals);
  void LoadGroup(qlonglong groupNr, RunningTotals& totals);
  void LoadExternNumbers(RunningTotals& totals);
  void LoadProviders(RunningTotals& totals);
  // What loading the window loads for the mode (nothing for another word),
  // as one load sequence; ignored while a load runs.
  void LoadMode(RunningTotals& totals);

  // The extension number of tblNst's record `nr`; "0" when there is none.
  QString Get_NstNummer(const QVariant& nr);
  // The extension number of an extension node under a group ('12','3').
  QString GetKeyNstNummer(const QString& key);

  // The tree below `root` (whose text and tag the caller set). A failure is
  // shown and ends the building; the nodes before it stay. False then.
  bool LoadTvwErgebnis(TreeNode& root);

  // A click on a node: empties the list and loads the node's calls with new
  // totals. A click while a load runs (from an event handled during it) is
  // ignored.
  void NodeClick(const QString& tag, const QString& key);
  // True while a load sequence runs (the window's load or a node click).
  bool Loading() const { return loading_; }

 private:
  struct Group {
    QString table;      // tblAbteilung, tblProjekt, tblFiliale
    QString link;       // the link table
    QString linkGroup;  // its group column
    // Narrows the calls of a group's extension to the group's own, the
    // group's Nr bound to its "?"; empty when all calls of the number count.
    QString ownCalls;
  };
  std::optional<Group> GroupOfMode() const;
  void LoadModeCalls(RunningTotals& totals);
  // Which groups a group load covers: the chosen ones, or one by its Nr. A
  // condition on a group table's Nr or a link's group column.
  SqlFragment ChosenGroups() const;
  static SqlFragment OneGroup(qlonglong groupNr);
  // The groups of `which` with their extensions in the tree's order: group
  // Nr, Name, extension Nr, Name, Rufnummer, and the branch's Seriennummer
  // (Null in the other modes); a group without extensions once, with Null
  // for its extension.
  SqlFragment GroupTreeQuery(const Group& group, const SqlFragment& which) const;
  // The calls of the groups of `which` in one query, block by block.
  void LoadGroupCalls(const Group& group, const SqlFragment& which, RunningTotals& totals);
  struct Blocks;
  void ReadCalls(const SqlFragment& statement, const Blocks* blocks, RunningTotals& totals);
  // The calls whose `column` (InternNr or ExternNr) is one of the numbers
  // `chosen` selects, within the criteria, number by number in `order`, each
  // number's calls by date.
  void LoadNumberBlocks(const QString& column, const SqlFragment& chosen, const QString& order,
                        RunningTotals& totals);

  // A load sequence (the window's load, a node click) and the loads in it:
  // the progress box once the sequence has run kProgressAfterMs.
  class Sequence;
  void BeginLoad();
  void CallRead(const QDateTime& when);
  void Tick(const QDateTime& when = {});
  bool Fail(const ErrorInfo& error);
  std::optional<QString> FindNstNummer(const QVariant& nr, ErrorInfo& error);
  void LoadCondition(const SqlFragment& keyTest, RunningTotals& totals);
  // The calls of one extension of a group: of the group alone where the
  // group owns its calls (a branch, those its tester delivered).
  void LoadGroupExtension(const Group& group, const QString& number, const QVariant& groupNr,
                          RunningTotals& totals);

  Parts p_;
  QString mode_;
  EvaluationSql sql_;
  std::optional<Decimal> price_;
  QString priceText_;
  QString currency_;
  StatusPanels panels_;

  bool loading_ = false;
  struct Progress {
    qint64 start = 0;  // of the sequence
    qint64 lastRepaint = 0;
    bool shown = false;
    int percent = 0;
    qint64 read = 0;    // calls read by the current load
    qint64 first = -1;  // the date of its first call, in seconds
    qint64 last = -1;   // of the last call within the dates chosen
    bool lastRead = false;
  } progress_;
};

// Groups of leading digits of a key as a number ("12 ID" -> 12, none -> 0).
qlonglong LeadingNumber(const QString& key);

}  // namespace zolvar
