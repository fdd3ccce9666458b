/*
 * Builds the progress dialog. It holds a hidden status frame with a wait label, a status label, a
 * sunken rule and a bar counting from 0 to 100, stacked top to bottom inside the dialog. A run
 * shows frmStatus, sets the labels' texts and steps Progress.
 */
#include "windows/frm_splash.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zolvar {

frmSplash::frmSplash(QWidget* owner) : QDialog(owner) {
  setObjectName("frmSplash");
  setWindowTitle("Info");
  // Fixed, without control box: it closes when the deletion is done.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::CustomizeWindowHint);

  frmStatus = new QFrame(this);
  frmStatus->setObjectName("frmStatus");
  frmStatus->setFrameShape(QFrame::NoFrame);
  lblBitteWarten = new QLabel("Bitte warten...", frmStatus);
  lblLesenLoeschen = new QLabel("Die Gebührendatensätze werden gelesen.", frmStatus);
  lblLesenLoeschen->setObjectName("lblLesenLoeschen");
  auto* line = new QFrame(frmStatus);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  Progress = new QProgressBar(frmStatus);
  Progress->setObjectName("Progress");
  // The bar is a percentage: callers step it between 0 and 100.
  Progress->setRange(0, 100);
  Progress->setValue(0);

  auto* inner = new QVBoxLayout(frmStatus);
  inner->addWidget(lblBitteWarten);
  inner->addWidget(lblLesenLoeschen);
  inner->addWidget(line);
  inner->addWidget(Progress);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frmStatus);
  frmStatus->setVisible(false);
  setMinimumWidth(320);
}

}  // namespace zolvar
