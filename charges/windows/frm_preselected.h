#pragma once
// The preselected network provider: the provider in use, and the grid of
// providers from which one is dragged onto the provider box.

#include <QDialog>
#include <QList>

#include "logic/preselection.h"
#include "windows/message_boxes.h"

class QAction;
class QLineEdit;
class QTableWidget;

namespace zolvar {

class frmPreselected : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    Rdozugriff& db;
    MessageBoxes& boxes;
    QString programFolder;  // where "icons" lies
  };
  frmPreselected(Parts parts, QWidget* owner);

  // Fills ProviderTable from the providers and sets up the grid's columns.
  void LoadProviderGrid();

  // The grid's rows: Nr, name, prefix (Null as empty text), by name.
  QList<ProviderRow> ProviderTable;
  int ProviderCount = 0;

  QLineEdit* txtPreselected;
  QLineEdit* txtProviderVorwahl;
  QTableWidget* DBProvider;
  QAction* mnuBeenden;

  // The drag's data format: the dragged grid row.
  static const QString kDragFormat;

  // Grid and drop target hand their events here.
  void StartDrag();
  void ProviderDropped();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowError(const ErrorInfo& e);

  Parts p_;
  Preselection logic_;
};

}  // namespace zolvar
