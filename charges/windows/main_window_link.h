#pragma once
// The main window's side of the tester link: its status panel, progress
// bar, debug box, check marks and message boxes for the link, the menu
// entries that dial, hang up, read out and open the port dialog, and the
// keys typed into the debug box.

#include <QList>
#include <QObject>
#include <memory>

#include "logic/tester_link.h"
#include "windows/message_boxes.h"

class QAction;

namespace zolvar {

class frmMain;

class MainWindowLink : public QObject, public LinkHost {
  Q_OBJECT

 public:
  struct Parts {
    frmMain& window;
    Global& g;
    SettingsAccess& store;
    PortControl& port;
    MessageBoxes& boxes;
    CallRecordSink& sink;
  };

  explicit MainWindowLink(Parts parts);
  ~MainWindowLink() override;

  TesterLink& Link() { return *link_; }
  // The port dialog, modal.
  void ShowPortDialog();

  // LinkHost.
  void SetStatusText(const QString& text) override;
  QString StatusText() const override;
  void ShowWarning(const QString& text) override;
  void ShowErrorBox(const QString& text) override;
  void AppendDebugText(const QString& text) override;
  void ClearDebugText() override;
  bool DebugOn() const override;
  bool DeleteAfterTransfer() const override;
  void SetProgress(int value, int maximum) override;
  void SetProgressVisible(bool visible) override;
  bool ProgressVisible() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Box {
    QString title;
    QString text;
    MessageBoxes::Icon icon;
  };
  void ShowBox(Box box);
  void OpenNextBox();

  Parts p_;
  std::unique_ptr<TesterLink> link_;
  QAction* debug_;
  QAction* deleteAfter_;
  QList<Box> boxes_;  // waiting while one is open
  bool boxOpen_ = false;
  bool opening_ = false;  // OpenNextBox() under way
};

}  // namespace zolvar
