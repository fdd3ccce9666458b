#pragma once
// The assignment window: on the left the departments or projects with their
// extensions, on the right the extensions that may still be assigned. An
// extension is dragged from the list onto a group to assign it; the Delete
// key on an extension node removes its assignment. The mode is the main
// window's mode word, read again by every handler; the work is done by
// Assignment, this window mirrors its tree and list.

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <array>
#include <functional>

#include "db/rdozugriff.h"
#include "logic/assignment.h"
#include "logic/global.h"
#include "windows/message_boxes.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvar {

class frmMain;

// The MIME type of an extension dragged out of the list: its Nr in decimal.
inline const QString kExtensionMimeType = QStringLiteral("application/x-zolvar-extension");

class frmZuordnung : public QDialog {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    Rdozugriff& db;
    MessageBoxes& boxes;
    AssignmentState& state;        // lives as long as the program
    std::function<QString()> tag;  // the main window's mode word
    QString programFolder;         // where "icons" lies
  };

  explicit frmZuordnung(Parts parts, QWidget* parent = nullptr);
  ~frmZuordnung() override;

  void InitLstVwNebenstellen();
  void GetNebenstellen();
  void LoadTvwZuordnung();
  // Lays out tree, grip, list and titles for a splitter position in twips;
  // the position is limited to the window and written back.
  void SizeControls(float& position);

  Assignment& Logic() { return logic_; }
  // The tree item of a node; nullptr when it is not in the tree.
  QTreeWidgetItem* ItemOf(int nodeIndex) const { return items_.value(nodeIndex); }
  // The node of a tree item; 0 for none.
  static int NodeOf(const QTreeWidgetItem* item);
  // What a drag of the list's current row carries; nullptr when the list is
  // empty or no row is current. The caller owns it.
  QMimeData* ListDragData() const;
  // The item under the drop highlight; nullptr when none.
  QTreeWidgetItem* DropHighlight() const { return items_.value(highlight_); }

  QWidget* picTitles;
  std::array<QLabel*, 2> lblTitle;
  QTreeWidget* tvwZuordnung;
  QTreeWidget* LstVwNebenstellen;
  QLabel* imgSplitter;
  QFrame* picSplitter;
  QGroupBox* frmInfoAbteilung;
  QGroupBox* frmInfoProjekt;
  QAction* mnuBeenden;
  QMap<QString, QIcon> imlSmallIcons;  // "closed", "open", "telefon", "lt"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class AssignmentTree;
  friend class ExtensionList;

  void TreeDragEnter(QDragEnterEvent* e);
  void TreeDragMove(QDragMoveEvent* e);
  void TreeDragLeave();
  void TreeDrop(QDropEvent* e);
  void TreeDeleteKey();
  void StartListDrag();
  void NodeClick(QTreeWidgetItem* item);
  void Expanded(QTreeWidgetItem* item, bool open);
  void ColumnClick(int column);
  void FillList();
  QTreeWidgetItem* MakeItem(const AssignNode& node);
  void SetHighlight(int nodeIndex);
  void Apply(const AssignReply& reply);
  void ShowErrorBox(const DbError& e);
  int TwipsWidth() const;

  Parts p_;
  Assignment logic_;
  QWidget* body_;
  QHash<int, QTreeWidgetItem*> items_;
  int highlight_ = 0;
  int sortColumn_ = -1;
  int barLeftTwips_ = 0;
};

// Lets the main window's "&Zuordnung" entries open the window modally. The
// window's state is kept here for the whole run.
void RegisterZuordnung(frmMain& main, Global& g, Rdozugriff& db, MessageBoxes& boxes);

}  // namespace zolvar
