#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "tester_dialogs.h"

namespace mirant {

class frmTerminal;
class Mirant;

// The intervals of the tester dialogs' timers; tests make them short.
struct TesterDialogTimings {
  int checkMs = 1000;      // a dialog's own reply check
  int writeMs = 1000;      // accept to "gow"
  int refreshMs = 1000;    // "gow" to the query again
  int statistikMs = 2500;  // the memory statistics poll
  int pauseMs = 20;        // between the monitor-output commands
  int causeCheckMs = 500;  // the cause window's reply check
};

// What every tester dialog shares. The main window opens it modally with its
// open flag set (frmTerminal::OpenTesterDialog), which runs Load: the reply
// flag cleared, the group query sent, the busy pointer shown until the check
// timer (the dialog's own or the main window's) fires, the captions
// translated. An accept sends its commands and calls StartWriteCycle: "gow"
// when `TimerWrite` fires, the query again when `TimerRefresh` fires. The
// timers die with the dialog; closing restores the busy pointer it holds.
class TesterDialog : public QDialog {
  Q_OBJECT

 public:
  enum class CheckTimer {
    MainWindow,       // the main window's `TimerCheckKito`
    Own,              // the dialog's `TimerCheckKito`
    OwnClearingFlag,  // the same, clearing the reply flag after its check
  };

  TesterDialog(frmTerminal& terminal, const QString& name, const QString& caption,
               const QStringList& query, CheckTimer check);
  ~TesterDialog() override;

  QMenuBar* menuBar;
  QAction* mnuBeenden;
  // Menu entries and menus by their names (a menu by its menu action).
  QMap<QString, QAction*> menus;
  QTimer TimerCheckKito;
  QTimer TimerWrite;
  QTimer TimerRefresh;

  Mirant& module() { return module_; }
  frmTerminal& terminal() { return terminal_; }
  const TesterDialogTimings& timings() const { return timings_; }

  // The dialog's loading, run once it is shown.
  void Load();
  // Translates the captions into the terminal's current language.
  void TranslateCaptions();
  // The busy pointer held by the dialog: at most once, given back by
  // RestoreBusy, by `TimerRefresh` and by closing.
  void ShowBusy();
  void RestoreBusy();
  bool HoldsBusy() const { return busy_; }
  // After an accept's commands: "gow", then the query.
  void StartWriteCycle();
  // Sends each command; when one of them cannot go to the tester, it is
  // reported and none is sent. False then.
  bool SendAll(const QStringList& commands);
  // The main window's "&Monitor loeschen".
  void ClearMonitor();

 protected:
  QAction* AddAction(QMenuBar* bar, const QString& name, const QString& caption);
  QAction* AddAction(QMenu* menu, const QString& name, const QString& caption);
  QMenu* AddMenu(const QString& name, const QString& caption);
  // Hook for a dialog's own steps before the query goes out.
  virtual void BeforeQuery() {}
  // What `TimerRefresh` asks when it differs from the query at loading.
  void SetRefreshQuery(const QStringList& commands) { refreshQuery_ = commands; }
  void done(int result) override;

 private:
  void OnCheckKito();

  frmTerminal& terminal_;
  Mirant& module_;
  TesterDialogTimings timings_;
  QStringList query_;  // the group query, one command or more
  QStringList refreshQuery_;
  CheckTimer check_;
  bool busy_ = false;
};

// Named controls, made the same way in every dialog.
QCheckBox* NamedCheck(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* NamedOption(QWidget* parent, const QString& name, const QString& caption);
QGroupBox* NamedFrame(QWidget* parent, const QString& name, const QString& caption);
QLabel* NamedLabel(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* NamedBox(QWidget* parent, const QString& name);

// The memory statistics tab: a grid of eight bank rows and a sum row, polled
// while its check box is set. Memory 0 is the protocol memory, 1 the
// call-record memory.
class MemoryStatistics : public QGroupBox {
  Q_OBJECT

 public:
  MemoryStatistics(TesterDialog& dialog, int memory, QWidget* parent);

  QCheckBox* CheckSpeicherKonrolle;
  std::array<QLabel*, kStatisticsRows> LabelBank;
  std::array<QLineEdit*, kStatisticsRows> TextTSBank, TextBelegt, TextFSBank, TextPasses, TextWrite,
      TextRead, TextFe;
  QLabel* LabelGesTSFS;
  QLineEdit *TextTS, *TextBS, *TextFS, *TextWritePointer, *TextReadPointer;
  QTimer TimerStatistik;

  // One tick: shows what the record holds, then asks again.
  void Tick();

 private:
  void Switch(bool on);

  TesterDialog& dialog_;
  int memory_;
};

}  // namespace mirant
