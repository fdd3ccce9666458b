#pragma once

class QWidget;

namespace kito {

class TranslationDictionary;

// Gives a window and its parts the captions of the dictionary's current
// language. `window` and each part are named by their object names; parts
// without an object name are left alone. Keys:
//   "<window>"                  the window title
//   "<window>.<name>"           the caption of a button, label, group box,
//                               menu (its title) or action
//   "<window>.<name>.ToolTip"   the tool tip of any named widget or action
//   "<window>.<name>.<i>"       the i-th tab of a tab widget, the i-th column
//                               header of a tree or table widget, counted
//                               from 0 as Qt counts them
// A key the dictionary lacks leaves the caption the window was designed with
// (remembered on the first pass), so switching languages back and forth never
// leaves a caption in the other language. Accelerators ("&") stay as the
// dictionary writes them. Child windows other than menus (dialogs kept by the
// window) are left to their own translation.
void TranslateCaptions(QWidget* window, const TranslationDictionary& dictionary);

}  // namespace kito
