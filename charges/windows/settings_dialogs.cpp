/*
 * Hangs four openers on the main window's menu entries. Three of them build their dialog anew on
 * each choice and run it modally; the about box stays alive between choices.
 */
#include "windows/settings_dialogs.h"

#include <QPointer>
#include <memory>

#include "windows/frm_dfu.h"
#include "windows/frm_einheit.h"
#include "windows/frm_info.h"
#include "windows/frm_main.h"
#include "windows/frm_preselected.h"

namespace zolvar {

void RegisterSettingsDialogs(const SettingsDialogParts& parts) {
  // The lambdas keep this copy; its references still name the caller's objects, which must outlive
  // the main window's openers.
  const SettingsDialogParts p = parts;
  frmMain& main = p.main;
  main.SetDialogOpener(QStringLiteral("frmDfu"), [p](QAction*) {
    frmDfu dialog({p.g, p.store, p.db, p.link, p.port, p.boxes}, &p.main);
    dialog.exec();
  });
  main.SetDialogOpener(QStringLiteral("frmEinheit"), [p](QAction*) {
    frmEinheit dialog(p.g, p.store, p.boxes, &p.main);
    dialog.exec();
  });
  main.SetDialogOpener(QStringLiteral("frmPreselected"), [p](QAction*) {
    frmPreselected dialog({p.g, p.store, p.db, p.boxes, p.programFolder}, &p.main);
    dialog.exec();
  });
  // The about box is modeless; a second choice brings the open one forward.
  auto info = std::make_shared<QPointer<frmInfo>>();
  main.SetDialogOpener(QStringLiteral("frmInfo"), [p, info](QAction*) {
    // The QPointer turns null once the about box is destroyed, and then a new one is made.
    if (info->isNull()) *info = new frmInfo(p.g, &p.main);
    (*info)->show();
    (*info)->raise();
    (*info)->activateWindow();
  });
}

}  // namespace zolvar
