#pragma once

#include <QDialog>
#include <QIcon>
#include <QMenuBar>
#include <QSplitter>
#include <QTextEdit>
#include <QTreeWidget>

#include "monitor_document.h"
#include "reference_views.h"

namespace kito {
class TranslationDictionary;
}

namespace mirant {

class Mirant;
class TerminalHost;

// What the reference windows share: the module for translations, the
// description font and report files; the host for the report's error; the
// dictionary for the captions.
struct ViewContext {
  Mirant& module;
  TerminalHost& host;
  const kito::TranslationDictionary& dictionary;
  views::Translator Translator() const;
};

namespace view_widgets {

// A node's tag and its image key are kept with the item.
inline constexpr int kTagRole = Qt::UserRole;
inline constexpr int kImageRole = Qt::UserRole + 1;

QIcon SmallIcon(const QString& key);
void SetImage(QTreeWidgetItem* item, const QString& key);
QString ImageOf(const QTreeWidgetItem* item);
qint16 TagOf(const QTreeWidgetItem* item);

// A tree: labels editable in place (which changes nothing but the text),
// "open" when expanded and "closed" when collapsed.
void SetUpTree(QTreeWidget* tree);
void FillTree(QTreeWidget* tree, const views::ViewNode& root);

// A list in report view: sorted ascending by the text of a clicked column,
// full-row selection from the first click on; its last column takes the
// room the others leave (see KeepColumnsFitted).
void SetUpList(QTreeWidget* list, const QStringList& columns);
void FillList(QTreeWidget* list, const std::vector<views::ViewRow>& rows);
// From now on every column of the view but `restColumn` is as wide as its
// widest text or its header, whichever is wider, so that no text is cut;
// `restColumn` (the description) takes the room the others leave in the
// visible part of the view, never less than its header, and its texts elide
// there, each cell showing its whole text in a tool tip. So nothing needs
// scrolling sideways while the view is wide enough for the other columns.
// The columns follow the view's size, its rows, its headers and the nodes
// the user opens. Calling it again only names another column to take the
// rest.
void KeepColumnsFitted(QTreeView* view, int restColumn);
// Fits the columns of a view that KeepColumnsFitted looks after at once,
// not only once the event loop turns.
void FitColumns(QTreeView* view);
// The width such a view needs to show every column whole, the description's
// texts too: the columns, the frame and a vertical scroll bar.
int ContentWidth(QTreeView* view);

// The room a window of `owner` has on the owner's screen: its available
// area less a window frame like the owner's, or, while the owner has none
// yet, like the one Qt assumes then (10 pixels a side, 40 for the title).
QSize RoomOnScreen(const QWidget* owner);

QTextEdit* MakeDescriptionPane(QWidget* parent);
void ShowDescription(QTextEdit* pane, const QString& text);

// The "&Beenden!" menu that closes a window; returns the menu bar.
QMenuBar* MakeMenuBar(QDialog* window, const QString& closeName);

// Writes a report through the terminal's file services; a failed write is
// shown.
void WriteReport(const ViewContext& context, const QString& text);

}  // namespace view_widgets
}  // namespace mirant
