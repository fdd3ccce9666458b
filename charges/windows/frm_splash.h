#pragma once
// The progress box of the deletion of call records and of the result
// window's long loads.

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

namespace zolvar {

class frmSplash : public QDialog {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* owner);

  QFrame* frmStatus;  // hidden until a run shows it
  QLabel* lblBitteWarten;
  QLabel* lblLesenLoeschen;
  QProgressBar* Progress;
};

}  // namespace zolvar
