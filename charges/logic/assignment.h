#pragma once
// Assignment of extensions to departments (an extension has at most one) and
// to projects (any number, each once). The window shows a tree of the groups
// with their extensions and the list of extensions that may still be
// assigned; this class holds both as plain data, reads and writes the link
// tables and says what the window changes after a drop, a click or the
// Delete key. The mode is the main window's mode word, read again by every
// operation. All values reach the database bound.

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

#include "db/rdozugriff.h"

namespace zolvar {

enum class AssignMode { kNone, kDepartment, kProject };

// "ABTEILUNG" and "PROJEKT"; kNone for any other word.
AssignMode AssignModeFromWord(const QString& word);

// The window's state. It lives as long as the program, so it carries over
// from one opening of the window to the next (and from one mode to the
// other). Record numbers are held at full width.
struct AssignmentState {
  qint32 CurrentGroupNr = 0;  // group last clicked or dropped onto
  int GroupNodeIndex = 0;     // node a dropped extension goes under
  int ChildNodeIndex = 0;     // extension node last clicked
  QString ChildNodeKey;       // its key; empty after a group click or a removal
  QString ClickedNodeTag;     // tag of the node last clicked
  bool Dragging = false;      // an extension is being dragged out of the list
  bool SplitterMoving = false;
};

// One row of the list of extensions that may be assigned.
struct ExtensionRow {
  qint32 nr = 0;
  QString name;    // empty for Null
  QString number;  // as shown: "...." for the stored "9999"
};

inline const QString kRootTag = QStringLiteral("Überschrift");
inline const QString kChildTag = QStringLiteral("Child");

struct AssignNode {
  enum class Kind { kRoot, kGroup, kExtension };
  int index = 0;  // from 1, in the order the nodes were made
  Kind kind = Kind::kRoot;
  int parent = 0;  // 0 for the root
  QString key;     // "<group> ID", "'<extension>','<group>'", empty for the root
  QString tag;     // kRootTag, "Abteilungen"/"Projekte", kChildTag
  QString text;
  QString image;  // "closed", "open", "telefon"
  qint32 groupNr = 0;
  qint32 extensionNr = 0;  // extension nodes only
};

// What the window changes after an operation.
struct AssignReply {
  int addedNode = 0;            // a node to add (under its parent)
  int removedNode = 0;          // a node to take away
  bool listChanged = false;     // List() was rebuilt
  bool clearHighlight = false;  // the drop highlight goes (Dragging is reset)
  QString message;              // under the message title, with OK
  bool errorBox = false;        // the standard error box with `error`
  DbError error;
};

class Assignment {
 public:
  Assignment(Rdozugriff& db, AssignmentState& state, std::function<QString()> tag);

  AssignMode Mode() const;
  AssignmentState& State() { return state_; }

  // Rebuilds the list of extensions that may be assigned, ordered by name:
  // in department mode those without a department, in project mode those
  // not in the project CurrentGroupNr. On an error the rows read so far stay.
  [[nodiscard]] DbError GetNebenstellen();
  const QList<ExtensionRow>& List() const { return list_; }

  // Builds the tree anew: the root, the groups, their extensions. On an
  // error the nodes made so far stay.
  [[nodiscard]] DbError LoadTvwZuordnung();
  const AssignNode* Node(int index) const;
  int RootIndex() const { return root_; }
  // Children in the tree's order: by text, ignoring case.
  QList<int> Children(int index) const;
  // The root's text, the group nodes' tag and the title over the tree.
  QString RootText() const;
  QString GroupTag() const;
  QString TreeTitle() const;

  // A click on a node (also reaching it by the arrow keys).
  AssignReply ClickNode(int index);

  // A drop of the list's extension `extensionNr` on the highlighted node
  // (0: no highlight). The extension must be in the list; a drop from an
  // empty list or on the root writes nothing.
  AssignReply Drop(int highlighted, qint32 extensionNr);

  // The Delete key in the tree with node `selected` selected: removes the
  // assignment of the extension node last clicked when that is the selected
  // one; nothing after a click on a group or the root.
  AssignReply DeleteKey(int selected);

 private:
  int AddNode(AssignNode node);
  QString LinkTable() const;
  QString GroupColumn() const;

  Rdozugriff& db_;
  AssignmentState& state_;
  std::function<QString()> tag_;
  QList<ExtensionRow> list_;
  QMap<int, AssignNode> nodes_;
  int root_ = 0;
  int nextIndex_ = 1;
  int lastCreated_ = 0;
};

// The splitter between tree and list, in twips. The bar keeps this far from
// either edge of the window.
inline constexpr int kSplitterMargin = 500;

// The bar's left while the grip is dragged with the pointer at `pointerX`
// (relative to the grip).
int SplitterBarLeft(int gripLeft, int pointerX, int windowWidth);

struct SplitterLayout {
  int treeWidth = 0;
  int gripLeft = 0;
  int listLeft = 0;
  int listWidth = 0;
  int title0Width = 0;
  int title1Left = 0;
  int title1Width = 0;
};

// Where tree, grip, list and titles go for a splitter `position`, which is
// first limited to the window (the limited value is written back). Widths
// never go below 0.
SplitterLayout SplitterLayoutFor(double& position, int windowWidth);

}  // namespace zolvar
