#pragma once
// Opens the criteria dialog from the main window's menus: modally with the
// menu's caption suffix for an evaluation, modeless for the deletion of call
// records. A shown deletion dialog is brought to the front by its menu
// again; an evaluation menu meanwhile opens a dialog of its own.

#include <QObject>
#include <QPointer>
#include <functional>

#include "windows/frm_auswertung.h"

class QAction;

namespace zolvar {

class frmMain;

class EvaluationDialogs : public QObject {
  Q_OBJECT

 public:
  EvaluationDialogs(frmMain& main, frmAuswertung::Parts parts);

  // The deletion dialog while it is shown, and the evaluation dialog while
  // it is open.
  frmAuswertung* DeletionDialog() const { return deletion_; }
  frmAuswertung* EvaluationDialog() const { return evaluation_; }

 private:
  void Open(QAction* entry);

  frmMain& main_;
  frmAuswertung::Parts parts_;
  QPointer<frmAuswertung> deletion_;
  QPointer<frmAuswertung> evaluation_;
};

}  // namespace zolvar
