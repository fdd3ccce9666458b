#include "platform/captions/caption_translator.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "platform/captions/translation_dictionary.h"

namespace kito {

namespace {

// Design texts are kept on the object under these property names, taken on
// the first pass, so that a key the dictionary lacks brings them back.
constexpr char kDesignCaption[] = "_kito_design_caption";
constexpr char kDesignToolTip[] = "_kito_design_tooltip";
constexpr char kDesignItems[] = "_kito_design_items";

// The design text of `object` under `property`, remembered from `current` on
// the first pass.
QString Design(QObject* object, const char* property, const QString& current) {
  const QVariant kept = object->property(property);
  if (kept.isValid()) return kept.toString();
  object->setProperty(property, current);
  return current;
}

// The design texts of a widget's tabs or columns; tabs or columns added
// since the last pass are remembered as they are now.
QStringList DesignItems(QObject* object, const QStringList& current) {
  QStringList design = object->property(kDesignItems).toStringList();
  if (design.size() < current.size()) {
    design += current.mid(design.size());
    object->setProperty(kDesignItems, design);
  }
  return design.mid(0, current.size());
}

QString Pick(const TranslationDictionary& dictionary, const QString& key, const QString& design) {
  QString text;
  return dictionary.Find(key, text) ? text : design;
}

// The tool tip Qt derives from an action's text when none is set.
QString DerivedToolTip(QString text) {
  text.remove(QStringLiteral("..."));
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i) == u'&') text.remove(i, 1);
  }
  return text.trimmed();
}

void TranslateAction(QAction* action, const QString& key, const TranslationDictionary& dictionary) {
  // A menu's own action follows the menu's title.
  if (action->menu() && action->menu()->menuAction() == action) return;
  const QString designText = Design(action, kDesignCaption, action->text());
  QVariant keptTip = action->property(kDesignToolTip);
  if (!keptTip.isValid()) {
    // Only a tool tip set by design is kept; a derived one follows the text.
    const QString tip = action->toolTip();
    keptTip = tip == DerivedToolTip(action->text()) ? QString() : tip;
    action->setProperty(kDesignToolTip, keptTip);
  }
  action->setText(Pick(dictionary, key, designText));
  action->setToolTip(Pick(dictionary, key + QStringLiteral(".ToolTip"), keptTip.toString()));
}

void TranslateIndexed(QObject* object, const QString& key, const QStringList& current,
                      const TranslationDictionary& dictionary,
                      const std::function<void(int, const QString&)>& set) {
  const QStringList design = DesignItems(object, current);
  for (int i = 0; i < design.size(); ++i)
    set(i, Pick(dictionary, key + u'.' + QString::number(i), design.at(i)));
}

void TranslateWidget(QWidget* widget, const QString& key, const TranslationDictionary& dictionary) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(Pick(dictionary, key, Design(widget, kDesignCaption, button->text())));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(Pick(dictionary, key, Design(widget, kDesignCaption, label->text())));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(Pick(dictionary, key, Design(widget, kDesignCaption, group->title())));
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    menu->setTitle(Pick(dictionary, key, Design(widget, kDesignCaption, menu->title())));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    TranslateIndexed(widget, key, texts, dictionary, [tabs](int i, const QString& text) {
      if (i < tabs->count()) tabs->setTabText(i, text);
    });
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QTreeWidgetItem* header = tree->headerItem();
    QStringList texts;
    for (int i = 0; header && i < tree->columnCount(); ++i) texts << header->text(i);
    TranslateIndexed(widget, key, texts, dictionary, [tree](int i, const QString& text) {
      if (QTreeWidgetItem* h = tree->headerItem(); h && i < tree->columnCount())
        h->setText(i, text);
    });
  } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
    QStringList texts;
    for (int i = 0; i < table->columnCount(); ++i) {
      QTableWidgetItem* item = table->horizontalHeaderItem(i);
      texts << (item ? item->text() : QString());
    }
    TranslateIndexed(widget, key, texts, dictionary, [table](int i, const QString& text) {
      if (i >= table->columnCount()) return;
      QTableWidgetItem* item = table->horizontalHeaderItem(i);
      if (!item) {
        if (text.isEmpty()) return;
        item = new QTableWidgetItem;
        table->setHorizontalHeaderItem(i, item);
      }
      item->setText(text);
    });
  }
  widget->setToolTip(Pick(dictionary, key + QStringLiteral(".ToolTip"),
                          Design(widget, kDesignToolTip, widget->toolTip())));
}

// Whether `object` lies inside another window below `window` (a dialog the
// window keeps), which translates its own captions. Menus are popups, and
// toolbars and dock widgets may float, yet they are part of the window.
bool InOtherWindow(const QObject* object, const QWidget* window) {
  for (const QObject* o = object; o && o != window; o = o->parent()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && w->isWindow() && !qobject_cast<const QMenu*>(w) && !qobject_cast<const QToolBar*>(w) &&
        !qobject_cast<const QDockWidget*>(w))
      return true;
  }
  return false;
}

// Parts the program named; Qt's own inner widgets ("qt_…") are no captions.
bool Named(const QObject* object) {
  const QString name = object->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

}  // namespace

void TranslateCaptions(QWidget* window, const TranslationDictionary& dictionary) {
  if (!window || window->objectName().isEmpty()) return;
  const QString name = window->objectName();
  window->setWindowTitle(
      Pick(dictionary, name, Design(window, kDesignCaption, window->windowTitle())));

  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!Named(widget) || InOtherWindow(widget, window)) continue;
    TranslateWidget(widget, name + u'.' + widget->objectName(), dictionary);
  }
  for (QAction* action : window->findChildren<QAction*>()) {
    if (!Named(action) || InOtherWindow(action, window)) continue;
    TranslateAction(action, name + u'.' + action->objectName(), dictionary);
  }
}

}  // namespace kito
