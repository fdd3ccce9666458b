#pragma once
// The main window: start-up, menus with their mode words, status bar,
// progress bar, debug box and the connection timers.

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/login.h"
#include "logic/port_control.h"
#include "logic/settings_access.h"
#include "logic/startup.h"
#include "windows/message_boxes.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;
class QTimer;

namespace zolvar {

class frmHilfe;
class frmLogin;

class frmMain : public QMainWindow, public StartupHost {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    Rdozugriff& db;
    PortControl& port;
    MessageBoxes& boxes;
    QString dataFolder;
    QString programFolder;  // where "help" lies
  };

  explicit frmMain(Parts parts, QWidget* parent = nullptr);
  ~frmMain() override;

  // Loading the window: help file, version, title, debug box, start-up.
  // False when the login ended the program.
  bool Load();
  // The start-up sequence; false when the login ended the program.
  bool Init();

  // The mode word.
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& word) { tag_ = word; }

  // A later dialog registers how it opens; its menu entries are enabled
  // then. The menu has set the mode word before it calls the opener.
  void SetDialogOpener(const QString& dialog, std::function<void(QAction*)> opener);

  // What "&Beenden" does after a Yes (tests replace the program's end).
  void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

  QLabel* StatusPanel(const QString& key) const { return panels_.value(key); }
  QString HelpFile() const { return helpFile_; }
  frmLogin* LoginDialog() const { return login_.get(); }
  frmHilfe* HelpWindow() const { return help_; }
  // What the status panel shows, whole (the panel may wrap it).
  QString StatusText() const;

  // The debug box keeps this many of its last lines.
  static constexpr int kDebugLines = 5000;

  // StartupHost.
  void ShowErrorBox(const QString& text) override;
  void SetStatusText(const QString& text) override;
  void ShowWarning(const QString& text) override;
  bool ShowLogin() override;

  QStatusBar* sbrStatus;
  QProgressBar* ProgressBar;
  QGroupBox* FrameDebug;
  QPlainTextEdit* TextMore;
  QTimer* TimerVerbindungsaufbau;
  QTimer* TimerUebergangDatBef;
  QTimer* TimerAuflegen;
  QTimer* TimerModemInit;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildMenus();
  QAction* AddEntry(QMenu* menu, const QString& caption, const QString& modeWord,
                    const QString& dialog, const QString& captionSuffix = QString());
  void OnDialogEntry(QAction* action);
  void OnExit();
  void OnChangePassword();
  void OnDebug(bool checked);
  void OnHelp();
  void PlaceProgressBar();
  void UpdateClock();
  void FitStatusPanel();
  frmLogin* EnsureLogin();

  Parts p_;
  QString tag_;
  QString helpFile_;
  LoginLogic loginLogic_;
  std::unique_ptr<frmLogin> login_;
  frmHilfe* help_ = nullptr;
  QMap<QString, QLabel*> panels_;
  QMap<QString, std::function<void(QAction*)>> openers_;
  QList<QAction*> dialogEntries_;
  std::function<void()> quit_;
  QTimer* clock_;
};

}  // namespace zolvar
