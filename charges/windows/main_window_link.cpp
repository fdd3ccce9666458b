#include "windows/main_window_link.h"

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>

#include "logic/shared_routines.h"
#include "windows/frm_main.h"
#include "windows/frm_port.h"

namespace zolvar {

MainWindowLink::MainWindowLink(Parts parts) : p_(parts) {
  frmMain& w = p_.window;
  link_ = std::make_unique<TesterLink>(
      TesterLink::Parts{p_.g,
                        p_.store,
                        p_.port,
                        *this,
                        p_.sink,
                        {w.TimerVerbindungsaufbau, w.TimerUebergangDatBef, w.TimerAuflegen}});
  debug_ = w.findChild<QAction*>(QStringLiteral("mnuDebug"));
  deleteAfter_ = w.findChild<QAction*>(QStringLiteral("mnuLoeschenNachUebertragung"));
  w.SetDialogOpener(QStringLiteral("Dial"), [this](QAction*) { link_->Dial(); });
  w.SetDialogOpener(QStringLiteral("HangUp"), [this](QAction*) { link_->HangUp(); });
  w.SetDialogOpener(QStringLiteral("ReadOut"), [this](QAction*) { link_->LocalReadOut(); });
  w.SetDialogOpener(QStringLiteral("frmPort"), [this](QAction*) { ShowPortDialog(); });
  w.TextMore->installEventFilter(this);
}

MainWindowLink::~MainWindowLink() {
  p_.window.TextMore->removeEventFilter(this);
}

void MainWindowLink::ShowPortDialog() {
  frmPort dialog(*link_, p_.port, &p_.window);
  dialog.exec();
}

void MainWindowLink::SetStatusText(const QString& text) {
  p_.window.SetStatusText(text);
}

QString MainWindowLink::StatusText() const {
  return p_.window.StatusText();
}

void MainWindowLink::ShowBox(Box box) {
  // The link's boxes hold nothing up: the read-out, its timers and the
  // hang-up of a line paid by the minute go on while one is open. One box
  // at a time; the others wait until it is closed.
  boxes_.append(std::move(box));
  OpenNextBox();
}

void MainWindowLink::OpenNextBox() {
  // A box that closes before Open() returns (no one to wait for) must not
  // open the next one from inside this loop.
  if (opening_) return;
  opening_ = true;
  while (!boxOpen_ && !boxes_.isEmpty()) {
    const Box next = boxes_.takeFirst();
    boxOpen_ = true;
    p_.boxes.Open(&p_.window, next.title, next.text, next.icon, [self = QPointer(this)] {
      if (!self) return;
      self->boxOpen_ = false;
      self->OpenNextBox();
    });
  }
  opening_ = false;
}

void MainWindowLink::ShowWarning(const QString& text) {
  ShowBox({p_.g.MsgTitle, text, MessageBoxes::Icon::kExclamation});
}

void MainWindowLink::ShowErrorBox(const QString& text) {
  ShowBox({kErrorBoxTitle, text, MessageBoxes::Icon::kNone});
}

void MainWindowLink::AppendDebugText(const QString& text) {
  // Plain text; a CR LF is one line break in the box.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  QPlainTextEdit* box = p_.window.TextMore;
  // The newest line stays in sight, unless the user has scrolled up to read.
  QScrollBar* bar = box->verticalScrollBar();
  const bool following = bar->value() >= bar->maximum();
  QTextCursor end(box->document());
  end.movePosition(QTextCursor::End);
  end.insertText(shown);
  if (following) bar->setValue(bar->maximum());
  box->viewport()->update();
}

void MainWindowLink::ClearDebugText() {
  p_.window.TextMore->clear();
}

bool MainWindowLink::DebugOn() const {
  return debug_ && debug_->isChecked();
}

bool MainWindowLink::DeleteAfterTransfer() const {
  return deleteAfter_ && deleteAfter_->isChecked();
}

void MainWindowLink::SetProgress(int value, int maximum) {
  QProgressBar* bar = p_.window.ProgressBar;
  bar->setRange(bar->minimum(), maximum);
  bar->setValue(value);
}

void MainWindowLink::SetProgressVisible(bool visible) {
  QProgressBar* bar = p_.window.ProgressBar;
  if (visible) {
    // Over the status bar, 100 twips below its top edge.
    const QRect status = p_.window.sbrStatus->geometry();
    bar->setGeometry(status.left(), status.top() + 100 / 15, status.width() / 2,
                     qMax(4, status.height() - 100 / 15));
    bar->raise();
  }
  bar->setVisible(visible);
}

bool MainWindowLink::ProgressVisible() const {
  return !p_.window.ProgressBar->isHidden();
}

bool MainWindowLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == p_.window.TextMore && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && !link_->TypedKey(key->text())) {
      p_.window.TextMore->moveCursor(QTextCursor::End);
      return true;  // sent, not shown
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zolvar
