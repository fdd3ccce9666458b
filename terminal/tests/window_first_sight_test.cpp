// What a user sees of the terminal's windows as they open, in both
// languages: the main window's toolbar whole on a first start, lists and
// trees whose columns can all be read without scrolling sideways, and
// keyboard letters that reach one entry.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include "every_window.h"
#include "windows/frm_statistik.h"

namespace mirant {
namespace {

using test::kWindowMenus;
using test::LetterOf;
using test::WaitUntil;

// --- the main window's first size

TEST(FirstStart, ToolbarAndCommandBoxShowWithoutOverflow) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1280, 800))
      << "the window tests run on a 1280x800 screen (the offscreen platform's configfile)";
  frmTerminal::messageBoxHook = [](const QString&, BoxIcon) { return false; };
  struct Case {
    const char* what;
    QString storedWidth;  // empty: nothing stored
    bool wholeToolbar;
    int width;  // 0: any that fits the screen
  };
  const Case cases[] = {
      {"first start", "", true, 0},
      // A stored placement is taken as it is, even when narrower.
      {"stored", "6500", false, 433},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QSettings ini(kito::SettingsStore("Mirant").FilePath(), QSettings::IniFormat);
      for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        ini.remove(QString("Properties/") + key);
      if (!c.storedWidth.isEmpty()) {
        ini.setValue("Properties/MainWidth", c.storedWidth);
        ini.setValue("Properties/MainHeight", c.storedWidth);
      }
    }
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    frmTerminal w(options);
    w.module().bFirstActivate = false;  // no port to open
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    if (c.width != 0) {
      EXPECT_EQ(w.width(), c.width);
    }
    EXPECT_TRUE(screen.contains(w.geometry())) << w.width() << "x" << w.height();
    const auto* overflow = w.tbrMain->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_EQ(overflow && overflow->isVisible(), !c.wholeToolbar);
    EXPECT_EQ(w.TextExp->isVisible(), c.wholeToolbar);
    if (c.wholeToolbar) {
      for (QAction* action : w.tbrMain->actions()) {
        if (action->isSeparator()) continue;
        EXPECT_TRUE(w.tbrMain->widgetForAction(action)->isVisible())
            << action->objectName().toStdString();
      }
    }
    w.hide();
  }
  frmTerminal::messageBoxHook = nullptr;
}

// --- texts in lists and trees

// What a user cannot read of `view` at its size: a column that reaches out of
// the visible part of the list (reading it would take scrolling sideways), a
// header label its column cuts, and a cell its column cuts unless hovering
// over it shows the whole text (the description column elides). Empty when
// everything can be read.
QStringList Unreadable(QTreeView* view) {
  QStringList cut;
  QStyle* style = view->style();
  QAbstractItemModel* model = view->model();
  QHeaderView* header = view->header();
  QWidget* viewport = view->viewport();
  const auto where = [&](int column, const QString& text) {
    return view->objectName() + "[" + QString::number(column) + "] \"" + text + "\"";
  };
  for (int column = 0; column < model->columnCount(); ++column) {
    if (view->isColumnHidden(column)) continue;
    const QString caption =
        header->isHidden() ? QString() : model->headerData(column, Qt::Horizontal).toString();
    const int left = header->sectionViewportPosition(column);
    const int right = left + header->sectionSize(column);
    if (left < 0 || right > viewport->width()) {
      cut << where(column, caption) + " at " + QString::number(left) + ".." +
                 QString::number(right) + " of " + QString::number(viewport->width());
    }
    if (header->isHidden()) continue;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.rect = QRect(0, 0, header->sectionSize(column), header->height());
    opt.section = column;
    opt.text = caption;
    opt.state |= QStyle::State_Horizontal;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column) {
      opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                              ? QStyleOptionHeader::SortDown
                              : QStyleOptionHeader::SortUp;
    }
    const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
    if (header->fontMetrics().horizontalAdvance(opt.text) > label.width())
      cut << where(column, opt.text) + " header";
  }
  const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int iconSide = view->iconSize().isValid()
                           ? view->iconSize().width()
                           : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
  // The tool tip that hovering over the cell shows.
  const auto tip = [&](const QModelIndex& index) {
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
      for (int column = 0; column < model->columnCount(parent); ++column) {
        if (view->isColumnHidden(column)) continue;
        const QModelIndex index = model->index(row, column, parent);
        QStyleOptionViewItem opt;
        opt.initFrom(view);
        opt.rect = view->visualRect(index);
        opt.text = index.data().toString();
        opt.features |= QStyleOptionViewItem::HasDisplay;
        const QVariant font = index.data(Qt::FontRole);
        opt.font = font.isValid() ? font.value<QFont>() : view->font();
        opt.fontMetrics = QFontMetrics(opt.font);
        const auto icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
          opt.features |= QStyleOptionViewItem::HasDecoration;
          opt.icon = icon;
          opt.decorationSize = QSize(iconSide, iconSide);
        }
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
        if (opt.fontMetrics.horizontalAdvance(opt.text) > text.width() - 2 * textMargin &&
            tip(index) != opt.text)
          cut << where(column, opt.text) + " in " + QString::number(opt.rect.width());
      }
      rows(model->index(row, 0, parent));
    }
  };
  rows(QModelIndex());
  QToolTip::hideText();
  return cut;
}

// Opens every node, one by one as a user would, so that the fitting sees them.
void OpenEveryNode(QTreeWidget* tree) {
  std::function<void(QTreeWidgetItem*)> open = [&](QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      item->child(i)->setExpanded(true);
      open(item->child(i));
    }
  };
  open(tree->invisibleRootItem());
}

// Every list and tree of `window`, tab by tab: what cannot be read at its
// opening size.
QStringList UnreadableInWindow(QWidget* window) {
  QStringList cut;
  const auto look = [&] {
    QCoreApplication::processEvents();
    for (auto* tree : window->findChildren<QTreeWidget*>()) {
      if (!tree->isVisible()) continue;
      OpenEveryNode(tree);
      QCoreApplication::processEvents();
      cut << Unreadable(tree);
    }
  };
  look();
  for (auto* tabs : window->findChildren<QTabWidget*>()) {
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      look();
    }
    tabs->setCurrentIndex(shown);
  }
  cut.removeDuplicates();
  return cut;
}

class FirstSight : public test::EveryWindow {};

TEST_F(FirstSight, EveryWindowOnTheScreenAndEveryColumnReadableWithoutScrolling) {
  // Something to count for the statistics, a long cause name among it.
  window->module().EndMarker = ";";
  window->monitorDocument().Insert(
      "NT->TE L3 tei:40 Setup;\n"
      "TE->NT L3 tei:40 Disconnect cause[cv=10(normCallClear)!];\n"
      "NT->TE L3 tei:40 Release cause[cv=2C(requestedCircuitChannelNotAvailable)];\n"
      "TE->NT L2 cmd sapi=00 tei=40 frmGrp=sFrm frmTyp=RR n(r)=01;\n"
      "NT->TE L1 Activated;\n");
  window->monitorDocument().Flush();
  for (const char* language : {"mnuGerman", "mnuEnglish"}) {
    window->menus[language]->trigger();
    for (const char* menu : kWindowMenus) {
      QStringList cut;
      OpenAndEscape(menu, [&](QWidget* w) {
        // A window may open wider for its lists, but not beyond the screen.
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
            << language << " " << menu << " " << w->width() << "x" << w->height();
        if (auto* statistics = qobject_cast<frmStatistik*>(w)) statistics->StatistikMonitor();
        // Marks and rows may still arrive from the window's own timers; the
        // columns follow them once the event loop has turned.
        WaitUntil(
            [&] {
              cut = UnreadableInWindow(w);
              return cut.isEmpty();
            },
            3000);
      });
      EXPECT_TRUE(cut.isEmpty()) << language << " " << menu << ":\n"
                                 << cut.join("\n").toStdString();
      ASSERT_TRUE(WaitUntil([&] { return !window->module().TimerCheckKito.isActive(); }));
    }
  }
}

// --- keyboard letters

// Clashes that the design's own captions bring: both entries keep the
// captions they were given. (window, first caption, second caption)
const char* const kGivenClashes[][3] = {
    // The recorder's menu and the button that sends the recording switches.
    {"frmAnalyse", "&Aufzeichnung", "&Akzeptieren"},
};

bool Given(const QString& window, const QString& a, const QString& b) {
  for (const auto& given : kGivenClashes) {
    if (window != given[0]) continue;
    if ((a == given[1] && b == given[2]) || (a == given[2] && b == given[1])) return true;
  }
  return false;
}

// The texts that Alt and a letter reach in `window`, by the group within
// which a letter must be unique: the menu bar with the window's controls,
// each tab page adding its own; and each menu.
QMap<QString, QStringList> LetterGroups(QWidget* window) {
  QMap<QString, QStringList> groups;
  QStringList top;
  if (auto* bar = window->findChild<QMenuBar*>()) {
    for (QAction* action : bar->actions())
      if (!action->isSeparator()) top << action->text();
  }
  const auto controlText = [](QWidget* w) -> QString {
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(b))
      return b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable()) return g->title();
    return {};
  };
  // The tab page a control sits on; none for the window's own.
  const auto pageOf = [window](QWidget* w) -> QWidget* {
    for (QWidget* p = w; p && p != window; p = p->parentWidget()) {
      if (auto* tabs = qobject_cast<QTabWidget*>(
              p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
          tabs && tabs->indexOf(p) >= 0)
        return p;
    }
    return nullptr;
  };
  QMap<QWidget*, QStringList> pages;
  QMap<QWidget*, QString> pageNames;
  for (auto* tabs : window->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      top << tabs->tabText(i);
      pages[tabs->widget(i)];
      pageNames[tabs->widget(i)] = "tab \"" + tabs->tabText(i) + "\"";
    }
  }
  for (auto* w : window->findChildren<QWidget*>()) {
    const QString text = controlText(w);
    if (text.isEmpty()) continue;
    if (QWidget* page = pageOf(w))
      pages[page] << text;
    else
      top << text;
  }
  groups["window"] = top;
  for (auto it = pages.begin(); it != pages.end(); ++it)
    groups[pageNames[it.key()]] = top + it.value();
  for (auto* menu : window->findChildren<QMenu*>()) {
    QStringList entries;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) entries << action->text();
    groups["menu " + menu->title()] = entries;
  }
  return groups;
}

QStringList Clashes(QWidget* window) {
  QStringList clashes;
  const QMap<QString, QStringList> groups = LetterGroups(window);
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    QMap<QChar, QString> taken;
    for (const QString& text : group.value()) {
      const QChar letter = LetterOf(text);
      if (letter.isNull()) continue;
      if (taken.contains(letter) && taken[letter] != text &&
          !Given(window->objectName(), taken[letter], text)) {
        clashes << window->objectName() + " " + group.key() + ": \"" + taken[letter] + "\" and \"" +
                       text + "\"";
      }
      taken.insert(letter, text);
    }
  }
  clashes.removeDuplicates();
  return clashes;
}

TEST_F(FirstSight, NoTwoEntriesOfAMenuOrDialogShareALetter) {
  for (const char* language : {"mnuGerman", "mnuEnglish"}) {
    window->menus[language]->trigger();
    for (const char* menu : kWindowMenus) {
      QStringList clashes;
      OpenAndEscape(menu, [&](QWidget* w) { clashes = Clashes(w); });
      EXPECT_TRUE(clashes.isEmpty()) << language << ":\n" << clashes.join("\n").toStdString();
      ASSERT_TRUE(WaitUntil([&] { return !window->module().TimerCheckKito.isActive(); }));
    }
  }
}

}  // namespace
}  // namespace mirant
