// The main window's side of the tester dialogs: the menus that open them and
// the replies handed to the open one.

#include <QScreen>
#include <algorithm>

#include "frm_analyse.h"
#include "frm_cause.h"
#include "frm_colors.h"
#include "frm_dfu.h"
#include "frm_einzel_verbindungen.h"
#include "frm_info.h"
#include "frm_online_filter.h"
#include "frm_prot_conn_mod.h"
#include "frm_terminal.h"
#include "view_widgets.h"

namespace mirant {

namespace {

// Centred on `owner`, kept on its screen: a small main window near the
// screen's edge would otherwise push a large dialog off it.
void Centre(QWidget* dialog, const QWidget* owner) {
  QPoint at = owner->frameGeometry().center() - dialog->rect().center();
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - dialog->width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - dialog->height())));
  }
  dialog->move(at);
}

}  // namespace

TesterDialog* frmTerminal::OpenTesterDialog(TesterDialog* dialog, bool TerminalState::*flag) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  Mirant& m = *module_;
  connect(dialog, &QDialog::finished, this, [this, &m, flag, dialog] {
    m.state.*flag = false;
    if (openDialog_ == dialog) openDialog_ = nullptr;
  });
  openDialog_ = dialog;
  m.state.*flag = true;
  // Modal without a nested event loop: the receive handler keeps running.
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->adjustSize();
  Centre(dialog, this);
  dialog->show();
  dialog->Load();
  // Filled and translated, a dialog may ask for more than Qt's first size,
  // which is at most two thirds of the screen: it gets it as far as the
  // screen allows.
  const QSize wanted =
      dialog->size().expandedTo(dialog->sizeHint().boundedTo(view_widgets::RoomOnScreen(this)));
  if (wanted != dialog->size()) {
    dialog->resize(wanted);
    Centre(dialog, this);
  }
  return dialog;
}

void frmTerminal::WireTesterDialogs() {
  auto on = [this](const QString& name, auto open) {
    OnMenu(name, [this, open] {
      // One tester dialog at a time.
      if (openDialog_) return;
      open();
    });
  };
  on("mnuOnlineFilter",
     [this] { OpenTesterDialog(new frmOnlineFilter(*this), &TerminalState::bOnlineFilterOpen); });
  on("mnuAufzeichnungUndWidergabe",
     [this] { OpenTesterDialog(new frmAnalyse(*this), &TerminalState::bAnalyseOpen); });
  on("mnuEinzelverbindungen", [this] {
    OpenTesterDialog(new frmEinzelVerbindungen(*this), &TerminalState::bEinzelVerbindungenOpen);
  });
  on("mnuAdditionalMemory",
     [this] { OpenTesterDialog(new frmProtConnMod(*this), &TerminalState::bProtConnModOpen); });
  on("mnuCause", [this] { OpenTesterDialog(new frmCause(*this), &TerminalState::bCauseOpen); });
  on("mnuDatenFernUebertragung",
     [this] { OpenTesterDialog(new frmDfu(*this), &TerminalState::bDfuOpen); });

  // The colours dialog and the about box do not talk to the tester: modal,
  // centred, made afresh each time.
  auto modal = [this](const QString& name, auto make) {
    OnMenu(name, [this, make] {
      QDialog* dialog = make();
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      dialog->setWindowModality(Qt::ApplicationModal);
      dialog->adjustSize();
      Centre(dialog, this);
      dialog->show();
    });
  };
  modal("mnuFarbenUndSchrftArt", [this] { return new frmColors(*this); });
  modal("mnuInfo", [this] { return new frmInfo(*this); });
}

void frmTerminal::AnalyseHandler() {
  if (auto* d = qobject_cast<frmAnalyse*>(openDialog_.data())) d->AnalyseHandler();
}

void frmTerminal::MonitorHandler() {
  if (auto* d = qobject_cast<frmOnlineFilter*>(openDialog_.data())) d->MonitorHandler();
}

void frmTerminal::EinzelverbindungHandler() {
  if (auto* d = qobject_cast<frmEinzelVerbindungen*>(openDialog_.data()))
    d->EinzelverbindungHandler();
}

void frmTerminal::ProtConnModHandler() {
  if (auto* d = qobject_cast<frmProtConnMod*>(openDialog_.data())) d->ProtConnModHandler();
}

void frmTerminal::MarkRegularCauses() {
  if (auto* d = qobject_cast<frmCause*>(openDialog_.data())) d->MarkRegularCauses();
}

void frmTerminal::DfuHandler() {
  if (auto* d = qobject_cast<frmDfu*>(openDialog_.data())) d->DfuHandler();
}

void frmTerminal::DfuResultHandler() {
  if (auto* d = qobject_cast<frmDfu*>(openDialog_.data())) d->DfuResultHandler();
}

void frmTerminal::ShowReadPercent(int percent) {
  if (auto* d = qobject_cast<frmAnalyse*>(openDialog_.data())) d->ShowReadPercent(percent);
}

}  // namespace mirant
