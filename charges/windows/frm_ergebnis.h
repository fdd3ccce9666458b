#pragma once
// The result window of an evaluation: the tree of what was evaluated on the
// left, the calls on the right, the totals in the status bar. Opened modally
// over the criteria dialog after a run; its load does all the work.

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <array>
#include <functional>
#include <memory>

#include "db/rdozugriff.h"
#include "logic/call_list.h"
#include "logic/evaluation.h"
#include "logic/global.h"
#include "logic/settings_access.h"
#include "report/report_engine.h"
#include "windows/message_boxes.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvar {

class frmAuswertung;

// The call list as a table for the list view: cells are formatted from the
// compact rows when they are shown.
class CallListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CallListModel(CallList& list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Around a load sequence: the rows change wholesale.
  void BeginLoad();
  void EndLoad();
  // Sorts ascending by a column (a header click).
  void SortBy(int column);
  // Right for the numeric columns, else left.
  static Qt::Alignment Alignment(int column);

 private:
  CallList& list_;
};

class frmErgebnis : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    Rdozugriff& db;
    MessageBoxes& boxes;
    // "Login"/"Benutzer" for the report's editor; the window's place and
    // size the user gave it, section "Ergebnis".
    SettingsAccess* store = nullptr;
    ReportEngine* engine = nullptr;  // else the window's own engine on Qt PrintSupport
    QString reportFolder = {};       // else the data folder's "Report"
    // The clock, in milliseconds, that decides when a long load shows its
    // progress box; else a steady clock. Tests drive it.
    std::function<qint64()> clock = {};
  };

  frmErgebnis(Parts parts, const QString& mode, const EvaluationSql& sql,
              QWidget* parent = nullptr);
  ~frmErgebnis() override;

  // Loading the window: header fields, root and titles by mode, the calls
  // with their totals, the tree.
  void Load();
  void InitLstVwErgebnis();
  void LoadTvwErgebnis();

  // Where the window opens on a screen's available area: where the user
  // left it last, else at a size that shows every column whole, centred
  // over `over`; within the area either way.
  void Place(const QRect& available, const QWidget* over);
  QSize OpeningSize() const;

  // A click on a node of the tree, and on the list. A click while a load
  // runs is ignored.
  void NodeClicked(QTreeWidgetItem* node);
  void ListClicked();

  // Lays out tree, list, titles and grip for a splitter position in twips;
  // the position is kept between 1500 and the window's width less 1500.
  void SizeControls(float& position);
  // The bar while the grip is dragged: pressed, moved by x twips, released.
  void SplitterDown();
  void SplitterMove(int xTwips);
  void SplitterUp();
  bool SplitterMoving() const { return splitterMoving_; }
  int ScaleWidthTwips() const;

  // The node's key and tag.
  static QString NodeKey(const QTreeWidgetItem* node);
  static QString NodeTag(const QTreeWidgetItem* node);
  static QString NodeImage(const QTreeWidgetItem* node);

  const QString& Mode() const { return mode_; }
  CallList& List() { return list_; }
  Evaluation& Evaluator() { return *evaluation_; }
  QString PanelText(const QString& key) const;

  QWidget* picTitles;
  std::array<QLabel*, 2> lblTitle;
  QTreeWidget* tvwErgebnis;
  QTableView* lstVwErgebnis;
  QLabel* imgSplitter;
  QWidget* picSplitter;
  QStatusBar* sbrStatus;
  QAction* mnuBeenden;
  QMenu* mnuReport;  // "&Ausgabe": the report output
  QAction* mnuReportEditor;
  QAction* mnuReportDrucker;
  QAction* mnuReportVorschau;
  QAction* mnuKommentar;

  // The report output: the user name and the table over the list as it
  // stands; the menu's editor, print (mode 1) and preview (mode 0).
  void FillReportTable();
  void ReportEditor();
  void ReportPrint(int mode);
  ReportEngine& Engine();
  QString ReportFolder() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  void ShowError(const ErrorInfo& error);
  void FitColumns();
  void ShowPanels(const StatusPanels& panels);
  void AddNodes(QTreeWidgetItem* parent, const QList<TreeNode>& nodes);
  void SetNodeImage(QTreeWidgetItem* node, const QString& image);
  void Expanded(QTreeWidgetItem* node, bool expanded);

  class ProgressBox;

  Parts p_;
  QString mode_;
  EvaluationSql sql_;
  CallList list_;
  std::unique_ptr<ProgressBox> progress_;
  std::unique_ptr<Evaluation> evaluation_;
  std::unique_ptr<ReportEngine> ownEngine_;
  CallListModel* model_;
  QWidget* client_;
  std::array<QLabel*, 4> panels_;
  QHash<QString, QIcon> images_;
  bool splitterMoving_ = false;
  int gripPressX_ = 0;
};

// Shows the result window of the criteria dialog's last run, modally.
void ShowResultWindow(frmErgebnis::Parts parts, frmAuswertung& criteria);

}  // namespace zolvar
