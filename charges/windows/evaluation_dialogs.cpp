/*
 * Registers an opener with the main window for the criteria dialog, which opens in whatever mode
 * the menu has set. Deletion uses a single modeless dialog that is reused while it lives. An
 * evaluation runs a fresh modal dialog on the stack.
 */
#include "windows/evaluation_dialogs.h"

#include <QAction>
#include <QProgressBar>

#include "logic/evaluation_run.h"
#include "windows/frm_main.h"

namespace zolvar {

EvaluationDialogs::EvaluationDialogs(frmMain& main, frmAuswertung::Parts parts)
    : QObject(&main), main_(main), parts_(std::move(parts)) {
  main_.SetDialogOpener("frmAuswertung", [this](QAction* entry) { Open(entry); });
}

void EvaluationDialogs::Open(QAction* entry) {
  // The menu has set the mode word.
  const QString mode = main_.Tag();
  if (mode == kModeLoeschen) {
    main_.ProgressBar->setVisible(false);
    if (deletion_) {
      deletion_->show();
      deletion_->raise();
      deletion_->activateWindow();
      return;
    }
    deletion_ = new frmAuswertung(parts_, mode, &main_);
    deletion_->setAttribute(Qt::WA_DeleteOnClose);
    // Escape ends the dialog without a close: it goes all the same.
    connect(deletion_, &QDialog::finished, deletion_, &QObject::deleteLater);
    deletion_->Load();
    CenterForm(deletion_, &main_);
    deletion_->show();
    return;
  }

  frmAuswertung dialog(parts_, mode, &main_);
  // The QPointer clears when the stack dialog is destroyed at the end of Open, so
  // EvaluationDialog() returns it only during exec.
  evaluation_ = &dialog;
  dialog.Load();
  dialog.setWindowTitle(dialog.windowTitle() + entry->property("captionSuffix").toString());
  CenterForm(&dialog, &main_);
  dialog.exec();
}

}  // namespace zolvar
