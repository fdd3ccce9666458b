#pragma once
// The criteria dialog of the evaluations and of the deletion of call
// records: the selection list, the date, charge, duration and connection
// type criteria, and the run behind its button. It keeps the mode word it
// was opened with, so a modeless deletion dialog stays a deletion dialog
// whatever the main window's mode word becomes meanwhile.

#include <QDialog>
#include <array>
#include <functional>

#include "db/rdozugriff.h"
#include "logic/criteria.h"
#include "logic/global.h"
#include "windows/message_boxes.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zolvar {

class frmAuswertung : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    Rdozugriff& db;
    MessageBoxes& boxes;
    // Shows the result window over this dialog after an evaluation run has
    // written the selection strings; without it the run ends there.
    std::function<void(frmAuswertung&)> openResult;
  };

  frmAuswertung(Parts parts, const QString& mode, QWidget* parent = nullptr);
  ~frmAuswertung() override;

  // Loading the window: the caption of a deletion dialog, the defaults of
  // the criteria and the selection list.
  void Load();
  void InitKriterien();
  void InitColumns();
  void LoadLstView();
  // The criteria into the SQL fragments and the report header; false after
  // the standard error box.
  bool SetKriterien();

  // The run behind the button (its click).
  void Ausfuehren();
  bool RunUnderWay() const { return running_; }
  // Escape: as "&Beenden", but not while a deletion waits.
  void reject() override;

  const QString& Mode() const { return mode_; }
  // The selection and criteria strings of the last run, for the result window.
  const EvaluationSql& Sql() const { return sql_; }

  // The keys (first, hidden column) of the selected rows, in list order.
  QStringList SelectedKeys() const;

  // The waits around a deletion (tests shorten them).
  void SetWait(std::function<void(float)> wait) { wait_ = std::move(wait); }

  QGroupBox* frmDatum;
  QPushButton* cmdDatumVon;
  QLineEdit* txtDatumVon;
  QCheckBox* chkDatum;
  QPushButton* cmdDatumBis;
  QLineEdit* txtDatumBis;
  QGroupBox* frmGebuehren;
  QLineEdit* txtGebuehrenMin;
  QCheckBox* chkGebuehren;
  QLineEdit* txtGebuehrenMax;
  QGroupBox* frmDauer;
  QLineEdit* txtDauerMin;
  QCheckBox* chkDauer;
  QLineEdit* txtDauerMax;
  QGroupBox* frmVerbindungsart;
  std::array<QCheckBox*, 4> chkVerbindungsart;
  QTreeWidget* LstView;
  QPushButton* cmdAusfuehren;
  QLabel* lblKeineDaten;  // shown while there are no call records
  QAction* mnuBeenden;

  // The marks of the date boxes ("FALSE" after a text that was no date was
  // emptied on leaving the box).
  static QString Mark(const QLineEdit* box);
  static void SetMark(QLineEdit* box, const QString& mark);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class DeletionBox;

  void BuildControls();
  void OpenWideEnoughForTheList();
  void ShowError(const ErrorInfo& error);
  void ShowInformation(const QString& text);
  bool FillDatesFromRecords();
  void SetBoxActive(QLineEdit* box, bool active);
  void OnDatumClicked(bool checked);
  void OnGebuehrenClicked(bool checked);
  void OnDauerClicked(bool checked);
  void OnDateButton(bool to);
  void OnHeaderClicked(int column);
  bool AcceptsKey(QLineEdit* box, const QString& text) const;
  void LeaveBox(QLineEdit* box);
  void Delete(const QStringList& keys);

  Parts p_;
  QString mode_;
  EvaluationSql sql_;
  bool running_ = false;
  bool placed_ = false;  // kept on the screen when first shown
  int sortColumn_ = -1;
  std::function<void(float)> wait_;
};

}  // namespace zolvar
