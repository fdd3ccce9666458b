#pragma once
// The master data editor: the list of one kind of master data, the boxes of
// the selected record and the buttons that add, change and delete. The kind
// is the main window's mode word, read again by every handler; the work is
// done by MasterData, this window only shows its replies.

#include <QDialog>
#include <QMap>
#include <functional>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/master_data.h"
#include "logic/settings_access.h"
#include "windows/message_boxes.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvar {

class frmMain;

class frmStammdaten : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    Rdozugriff& db;
    MessageBoxes& boxes;
    std::function<QString()> tag;  // the main window's mode word
  };

  explicit frmStammdaten(Parts parts, QWidget* parent = nullptr);
  ~frmStammdaten() override;

  void InitFrame();
  void LoadLstVwStammdaten();
  void SetText();
  // Position (from 1) of the row whose Nr is `key`; the row count plus 1
  // when there is none.
  int FindIndex(const QString& key) const;
  void InitColumns();

  // The Nr of the record SetText copied into the boxes last.
  qint32 SelectedNr = 0;

  QTreeWidget* LstVwStammdaten;
  QPushButton* cmdNeu;
  QPushButton* cmdAendern;
  QPushButton* cmdLoeschen;
  QAction* mnuBeenden;

  // A box or frame by its object name; nullptr when there is none.
  QLineEdit* Box(const QString& name) const { return boxes_.value(name); }
  QGroupBox* Frame(const QString& name) const { return frames_.value(name); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MasterKind Kind() const;
  MasterBoxes BoxTexts() const;
  void Load();
  void OnNeu();
  void OnAendern();
  // Store the boxes as a new record, or as the selected one; true when stored.
  bool Insert();
  bool Change();
  bool AddState() const;
  // The boxes differ from what the list put in (or from empty, when adding).
  bool Changed() const;
  // Before typed input would be dropped: asks to save, discard or stay.
  // False when the user stays or the save failed; after a save the row whose
  // Nr is `goTo` (if any) is selected.
  bool MayDropTyping(const QString& goTo);
  void OnLoeschen();
  void ListClick();
  void ItemClick();
  void ColumnClick(int column);
  void SelectRow(int position);  // from 1
  void BrowseState();
  // The boxes, error box and message of a reply.
  void Show(const MasterReply& reply);
  void Focus(const QString& box);
  void ShowErrorBox(const DbError& e);

  Parts p_;
  MasterData data_;
  QMap<QString, QLineEdit*> boxes_;
  QMap<QString, QGroupBox*> frames_;
  MasterBoxes shown_;  // the box texts as the list or InitFrame left them
  int sortColumn_ = -1;
  bool filling_ = false;
};

// Lets the main window's "&Stammdaten" entries open the editor modally.
void RegisterStammdaten(frmMain& main, Global& g, SettingsAccess& store, Rdozugriff& db,
                        MessageBoxes& boxes);

}  // namespace zolvar
