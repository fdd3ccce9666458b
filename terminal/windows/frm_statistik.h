#pragma once

#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "statistics.h"

namespace mirant {

class frmTerminal;

// The statistics window: a run over the monitor or a trace file counts what
// the trace holds per direction; six tabs show the lists and the TEI tree; a
// double-click finds a list's item in the monitor; the results go to a
// report file.
class frmStatistik : public QDialog {
  Q_OBJECT

 public:
  frmStatistik(frmTerminal& terminal, QWidget* parent);
  ~frmStatistik() override;

  QTabWidget* SSTabStatistik;
  QTreeWidget* lvMsgStatistik;
  QTreeWidget* lvIeStatistik;
  QTreeWidget* lvCauseStatistik;
  QTreeWidget* lvL2;
  QTreeWidget* lvL1;
  QTreeWidget* tvTei;
  QAction* mnuBeenden;
  QAction* mnuBerechnen;
  QAction* mnuStatistikMonitor;
  QAction* mnuStatistikDatei;
  QAction* mnuHex;
  QAction* mnuAusgeben;
  QAction* mnuAbbruch;
  // The row last clicked in each list since the last run (objSelMsg,
  // objSelIe, objSelCause, objSelL2, objSelL1).
  std::array<QTreeWidgetItem*, StatisticsRun::ListCount> objSel{};
  // A run is in progress.
  bool running = false;

  QTreeWidget* List(StatisticsRun::List list) const { return lists_[list]; }
  const StatisticsRun& Results() const { return run_; }

  void StatistikMonitor();
  void StatistikDatei();
  void ToggleHex();
  // The double-click: finds the clicked row's item in the monitor and puts
  // the search text into the command box.
  void FindInMonitor(StatisticsRun::List list);
  void Ausgeben();
  // The rows of a list in the order it shows them.
  std::vector<StatisticsListRow> ShownRows(StatisticsRun::List list) const;
  // The window's smallest size in pixels (5000 twips each way).
  QSize MinimumSize() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QTreeWidget* MakeList(const QString& name, const QStringList& columns, QWidget* page);
  void Run(UnitSource& source);
  void ShowChanges();
  void ShowListChanges(StatisticsRun::List list);
  void ShowTreeChanges();
  void StopRun();

  frmTerminal& terminal_;
  OrvinFilterDecoder decoder_;
  StatisticsRun run_;
  std::array<QTreeWidget*, StatisticsRun::ListCount> lists_{};
  // The items shown for the lists' rows and the tree's nodes, by position.
  std::array<std::vector<QTreeWidgetItem*>, StatisticsRun::ListCount> rowItems_;
  std::vector<QTreeWidgetItem*> nodeItems_;
  QFile traceFile_;
  // The monitor copied at the start of a monitor run.
  QString monitorCopy_;
};

}  // namespace mirant
