/*
 * Provides the shared base of the tester dialogs and the memory statistics group that polls
 * through one of them. The constructor wires three single-shot timers whose intervals are copied
 * from the terminal's timings. The check timer ends the busy hold and reports a missing reply. The
 * write timer sends "gow" and starts the refresh timer, which gives back the hold and resends the
 * refresh query. Load, ShowBusy, RestoreBusy, the destructor and done share the `busy_` flag, so
 * each SetBusy(true) the dialog sends is matched by at most one SetBusy(false).
 */
#include "tester_dialog.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"
#include "platform/captions/caption_translator.h"

namespace mirant {

// `timings_` is a copy, so later changes to the terminal's timings do not reach an open dialog.
// `refreshQuery_` starts equal to the loading query until a subclass calls SetRefreshQuery.
TesterDialog::TesterDialog(frmTerminal& terminal, const QString& name, const QString& caption,
                           const QStringList& query, CheckTimer check)
    : QDialog(&terminal),
      terminal_(terminal),
      module_(terminal.module()),
      timings_(terminal.dialogTimings()),
      query_(query),
      refreshQuery_(query),
      check_(check) {
  setObjectName(name);
  setWindowTitle(caption);
  // A fixed border without minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  menuBar = new QMenuBar(this);
  // Keeps the bar drawn inside the dialog instead of handing it to a platform-wide menu bar.
  menuBar->setNativeMenuBar(false);
  mnuBeenden = AddAction(menuBar, "mnuBeenden", "&Beenden!");
  // Closing through reject goes through done, which stops the timers and gives back the busy hold.
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);

  // Single-shot timers fire once per start, so the write cycle is a chain of one "gow" and one
  // refresh, not a repeating poll.
  for (QTimer* timer : {&TimerCheckKito, &TimerWrite, &TimerRefresh}) timer->setSingleShot(true);
  TimerCheckKito.setInterval(timings_.checkMs);
  TimerWrite.setInterval(timings_.writeMs);
  TimerRefresh.setInterval(timings_.refreshMs);
  connect(&TimerCheckKito, &QTimer::timeout, this, &TesterDialog::OnCheckKito);
  // The refresh starts only after "gow" is sent, so the query follows the write by `refreshMs`.
  connect(&TimerWrite, &QTimer::timeout, this, [this] {
    module_.SendCommand("gow");
    TimerRefresh.start();
  });
  // RestoreBusy does nothing unless this dialog holds the pointer, so a refresh without a prior
  // ShowBusy leaves the terminal's busy state alone.
  connect(&TimerRefresh, &QTimer::timeout, this, [this] {
    RestoreBusy();
    for (const QString& command : refreshQuery_) module_.SendCommand(command);
  });
}

// Gives back a hold that is still open if the dialog is destroyed without passing through done.
TesterDialog::~TesterDialog() {
  RestoreBusy();
}

// Registering under an existing name replaces the earlier entry in `menus`.
QAction* TesterDialog::AddAction(QMenuBar* bar, const QString& name, const QString& caption) {
  QAction* action = bar->addAction(caption);
  action->setObjectName(name);
  menus[name] = action;
  return action;
}

QAction* TesterDialog::AddAction(QMenu* menu, const QString& name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  menus[name] = action;
  return action;
}

// The menu is stored by its menu action, so a whole menu can be looked up and enabled or disabled
// like any single entry.
QMenu* TesterDialog::AddMenu(const QString& name, const QString& caption) {
  QMenu* menu = menuBar->addMenu(caption);
  menu->setObjectName(name);
  menus[name] = menu->menuAction();
  return menu;
}

void TesterDialog::Load() {
  BeforeQuery();
  // The flag is cleared before the commands go out, so only a reply to this query can set it
  // before the check runs.
  module_.state.bReplyReceived = false;
  for (const QString& command : query_) module_.SendCommand(command);
  if (check_ == CheckTimer::MainWindow) {
    // The main window's timer gives back the pointer it finds; a running one
    // already has a pointer to give back.
    if (!module_.TimerCheckKito.isActive()) terminal_.SetBusy(true);
    module_.StartCheckKito();
  } else {
    // The hold taken here is released in OnCheckKito when the dialog's own timer fires.
    ShowBusy();
    TimerCheckKito.start();
  }
  TranslateCaptions();
}

void TesterDialog::TranslateCaptions() {
  kito::TranslateCaptions(this, terminal_.dictionary());
}

void TesterDialog::OnCheckKito() {
  TimerCheckKito.stop();
  RestoreBusy();
  // With no reply since Load cleared the flag, the module reports that no tester answered.
  if (!module_.state.bReplyReceived) module_.ShowNoTester();
  // Only this mode clears the flag after checking, so a later check cannot count a reply that
  // arrived for this query; `Own` leaves it set.
  if (check_ == CheckTimer::OwnClearingFlag) module_.state.bReplyReceived = false;
}

void TesterDialog::ShowBusy() {
  // Repeated calls do not stack: the terminal sees one SetBusy(true) per hold.
  if (busy_) return;
  busy_ = true;
  terminal_.SetBusy(true);
}

void TesterDialog::RestoreBusy() {
  if (!busy_) return;
  busy_ = false;
  terminal_.SetBusy(false);
}

// QTimer::start restarts a running timer, so a second accept delays the cycle. With the default
// 1000 ms intervals, "gow" goes out 1 s after the call and the query 2 s after.
void TesterDialog::StartWriteCycle() {
  TimerWrite.start();
}

bool TesterDialog::SendAll(const QStringList& commands) {
  for (const QString& command : commands) {
    // Every command is checked before any is sent, so a bad one in the middle never leaves the
    // first ones sent alone. For example, with {"a", bad, "c"} only the bad one reaches
    // SendCommand, and the call returns false.
    if (!Mirant::IsCommandText(command)) {
      module_.SendCommand(command);  // refused and reported
      return false;
    }
  }
  for (const QString& command : commands) module_.SendCommand(command);
  return true;
}

void TesterDialog::ClearMonitor() {
  // Runs the main window's own clear action by its name, so both paths clear the monitor the same
  // way.
  terminal_.menus["mnuBufferLoeschen"]->trigger();
}

void TesterDialog::done(int result) {
  // Stops the timers first, so no refresh can send a query or touch the busy state after the
  // dialog has closed.
  for (QTimer* timer : {&TimerCheckKito, &TimerWrite, &TimerRefresh}) timer->stop();
  RestoreBusy();
  QDialog::done(result);
}

// Each helper gives the widget to `parent`, which owns it; the name lets translation and lookup
// find it.
QCheckBox* NamedCheck(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QRadioButton* NamedOption(QWidget* parent, const QString& name, const QString& caption) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  return option;
}

QGroupBox* NamedFrame(QWidget* parent, const QString& name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  return frame;
}

QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QLineEdit* NamedBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  return box;
}

// Row 0 has the check box in column 0 and the seven headings in columns 1 to 7. Each bank uses row
// i + 1, and the sum row comes after them. With eight banks, the sum row is row 9.
MemoryStatistics::MemoryStatistics(TesterDialog& dialog, int memory, QWidget* parent)
    : QGroupBox("Statistik", parent), dialog_(dialog), memory_(memory) {
  setObjectName("FrameStatistik");
  auto* grid = new QGridLayout(this);
  CheckSpeicherKonrolle = NamedCheck(this, "CheckSpeicherKonrolle", QString());
  grid->addWidget(CheckSpeicherKonrolle, 0, 0);
  const char* columns[] = {"LabelTotal", "LabelBusy", "LabelFree", "LabelZyk",
                           "LabelWrite", "LabelRead", "LabelBegin"};
  const char* captions[] = {"Total :", "Busy :", "Free :", "Zyk :", "Write :", "Read :", "Begin :"};
  for (int c = 0; c < 7; ++c) grid->addWidget(NamedLabel(this, columns[c], captions[c]), 0, c + 1);
  // The boxes only show polled values, so they are read-only and capped at 90 pixels.
  auto box = [this](const QString& name) {
    QLineEdit* b = NamedBox(this, name);
    b->setReadOnly(true);
    b->setMaximumWidth(90);
    return b;
  };
  for (int i = 0; i < kStatisticsRows; ++i) {
    const QString n = QString::number(i);
    LabelBank[i] = NamedLabel(this, "LabelBank" + n, "Bank" + n + " :");
    TextTSBank[i] = box("TextTSBank" + n);
    TextBelegt[i] = box("TextBelegt" + n);
    TextFSBank[i] = box("TextFSBank" + n);
    TextPasses[i] = box("TextPasses" + n);
    TextWrite[i] = box("TextWrite" + n);
    TextRead[i] = box("TextRead" + n);
    TextFe[i] = box("TextFe" + n);
    // The bank label fills column 0, and the seven boxes fill columns 1 to 7 under their headings.
    int c = 0;
    grid->addWidget(LabelBank[i], i + 1, c++);
    for (QLineEdit* b : {TextTSBank[i], TextBelegt[i], TextFSBank[i], TextPasses[i], TextWrite[i],
                         TextRead[i], TextFe[i]}) {
      grid->addWidget(b, i + 1, c++);
    }
  }
  const int sum = kStatisticsRows + 1;
  LabelGesTSFS = NamedLabel(this, "LabelGesTSFS", "Summe:");
  TextTS = box("TextTS");
  TextBS = box("TextBS");
  TextFS = box("TextFS");
  TextWritePointer = box("TextWritePointer");
  TextReadPointer = box("TextReadPointer");
  grid->addWidget(LabelGesTSFS, sum, 0);
  grid->addWidget(TextTS, sum, 1);
  grid->addWidget(TextBS, sum, 2);
  grid->addWidget(TextFS, sum, 3);
  // Each pointer box shares one cell with its "%" label. Columns 5 and 6 of the sum row are used
  // this way, which leaves column 4 empty.
  auto withPercent = [this, grid, sum](QLineEdit* b, int column, const QString& labelName) {
    auto* row = new QHBoxLayout;
    row->addWidget(b);
    row->addWidget(NamedLabel(this, labelName, "%"));
    grid->addLayout(row, sum, column);
  };
  withPercent(TextWritePointer, 5, "LabelWritePercent");
  withPercent(TextReadPointer, 6, "LabelReadPercent");

  // Unlike the dialog's timers, this one repeats every `statistikMs` while it runs.
  TimerStatistik.setInterval(dialog_.timings().statistikMs);
  connect(&TimerStatistik, &QTimer::timeout, this, &MemoryStatistics::Tick);
  connect(CheckSpeicherKonrolle, &QCheckBox::toggled, this, &MemoryStatistics::Switch);
}

// Turning the box off only stops the poll.
void MemoryStatistics::Switch(bool on) {
  if (!on) {
    TimerStatistik.stop();
    return;
  }
  // Turning it on asks for both records at once; the hold is given back by the first Tick.
  dialog_.ShowBusy();
  const QString m = QString::number(memory_);
  dialog_.module().SendCommand("gota" + m);
  dialog_.module().SendCommand("gotb" + m);
  TimerStatistik.start();
}

void MemoryStatistics::Tick() {
  // Shows what the replies received so far have put into the module state, computed into display
  // texts.
  const StatisticsView v = ComputeStatistics(dialog_.module().state);
  TextReadPointer->setText(v.readPercent);
  TextWritePointer->setText(v.writePercent);
  for (int i = 0; i < kStatisticsRows; ++i) {
    const StatisticsRow& r = v.rows[i];
    TextTSBank[i]->setText(r.total);
    TextBelegt[i]->setText(r.busy);
    TextFSBank[i]->setText(r.free);
    TextPasses[i]->setText(r.passes);
    TextWrite[i]->setText(r.write);
    TextRead[i]->setText(r.read);
    TextFe[i]->setText(r.begin);
  }
  TextTS->setText(v.totalSize);
  TextBS->setText(v.busySize);
  TextFS->setText(v.freeSize);
  // Only the "gota" record is asked for again, so the next tick shows a fresh value.
  dialog_.module().SendCommand("gota" + QString::number(memory_));
  // Only the first tick after Switch finds a hold to give back; later ticks do nothing here.
  dialog_.RestoreBusy();
}

}  // namespace mirant
