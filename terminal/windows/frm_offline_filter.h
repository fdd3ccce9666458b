#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "offline_filter.h"

namespace kito {
class TranslationDictionary;
}

namespace mirant {

class Mirant;
class TerminalHost;

// The offline filter's window: per layer what takes part, and six lists of
// values whose marks mirror the vocabulary rows' filter flags. Its menus run
// the filter over the monitor text copied at activation or over a file.
class frmOfflineFilter : public QDialog {
  Q_OBJECT

 public:
  enum List { Msg, Ie, Cont, L2, TM, Tei, ListCount };

  frmOfflineFilter(Mirant& module, TerminalHost& host,
                   const kito::TranslationDictionary& dictionary, QString monitorText,
                   QWidget* parent);

  QTabWidget* SSOffline;
  std::array<QTreeWidget*, ListCount> lists{};
  std::array<QLabel*, ListCount> labels{};
  QAction* mnuBeenden;
  QAction* mnuAccept;
  QAction* mnuCalculFromMonitor;
  QAction* mnuCalculFromFile;
  QAction* mnuAbbruch;
  qint16 nContIeNr = 8;
  // A run is in progress.
  bool running = false;

  // The list's marks (true: "checked").
  ListMarks Marks() const;
  // Fills the lists and sets the first tab's controls.
  void Activate();
  // An element chosen in the element list: its contents.
  void ShowContents(qint16 ieNr);
  void ToggleRemembered(List list);
  void SetAll(List list, bool on);
  void CalculFromMonitor();
  void CalculFromFile();
  // The tab now shown takes its controls' values from the settings.
  void ShowTab(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QVBoxLayout* LayerModes(int tab, const QString& layer, int& mode, int& vertical, int& n2t,
                          int& t2n);
  void BuildLayer3(QWidget* tab);
  void BuildLayer2(QWidget* tab);
  void BuildLayer1(QWidget* tab);
  QWidget* ListBox(List list, const QString& name, const QString& all, const QString& none);
  void WidenLists();
  void Fill(List list);
  void AddItem(List list, const QString& name, const QString& hex, bool on);
  void SetMark(QTreeWidgetItem* item, bool on);
  void Recount(List list);
  QCheckBox* Check(int tab, const QString& name, const QString& caption, int& field);
  QRadioButton* Option(int tab, const QString& name, const QString& caption, int& field, int value);
  void Run(UnitSource& source);
  void StopRun();

  Mirant& module_;
  TerminalHost& host_;
  const kito::TranslationDictionary& dictionary_;
  QString strMonitorText_;
  std::array<QTreeWidgetItem*, ListCount> remembered_{};
  QFile traceFile_;
  // What sets each tab's controls from the settings.
  std::array<std::vector<std::function<void()>>, 3> tabSetters_;
};

}  // namespace mirant
