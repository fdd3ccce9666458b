// Every window the main window opens, offscreen and without a tester: Escape
// closes it the way its "&Beenden!" or cancel entry does, and its captions
// follow the language switch.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// The windows, by the menu that opens them.
const char* const kWindowMenus[] = {"mnuOnlineFilter",
                                    "mnuAufzeichnungUndWidergabe",
                                    "mnuEinzelverbindungen",
                                    "mnuAdditionalMemory",
                                    "mnuDatenFernUebertragung",
                                    "mnuCause",
                                    "mnuKitoEmulation",
                                    "mnuFarbenUndSchrftArt",
                                    "mnuInfo",
                                    "mnuPortParameter",
                                    "mnuOfflineFilter",
                                    "mnuStatistik",
                                    "mnuMessages",
                                    "mnuQ931Msg",
                                    "mnuQ931IE",
                                    "mnuSupplementaryServices",
                                    "mnuOperations",
                                    "mnuErrorValues",
                                    "mnuProcessStatus"};

// Where an object sits in its window: the names (or classes and places) of
// it and its parents.
QString PathOf(const QObject* object, const QObject* top) {
  QString path;
  for (const QObject* o = object; o && o != top; o = o->parent()) {
    QString step = o->objectName();
    if (step.isEmpty() && o->parent()) {
      step = QString(o->metaObject()->className()) + "#" +
             QString::number(o->parent()->children().indexOf(const_cast<QObject*>(o)));
    }
    path = step + "/" + path;
  }
  return path;
}

// Every text a user reads in a window, by where it sits.
QMap<QString, QString> TextsOf(QWidget* window) {
  QMap<QString, QString> texts;
  texts["title"] = window->windowTitle();
  for (QObject* o : window->findChildren<QObject*>()) {
    if (o->objectName().startsWith("qt_")) continue;
    const QString at = PathOf(o, window);
    if (auto* a = qobject_cast<QAction*>(o)) {
      if (a->isSeparator() || !a->isVisible()) continue;
      // The toolbar shows pictures; its texts are the buttons' keys.
      if (!qobject_cast<QToolBar*>(a->parent())) texts[at + "text"] = a->text();
      if (a->toolTip() != QString(a->text()).remove('&')) texts[at + "tip"] = a->toolTip();
      continue;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(b)) {
      texts[at + "text"] = b->text();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) texts[at + "text"] = l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts[at + "text"] = g->title();
    if (auto* m = qobject_cast<QMenu*>(w)) texts[at + "text"] = m->title();
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) texts[at + QString::number(i)] = t->tabText(i);
    }
    if (auto* t = qobject_cast<QTreeWidget*>(w); t && !t->isHeaderHidden()) {
      for (int i = 0; i < t->columnCount(); ++i) {
        texts[at + QString::number(i)] = t->headerItem()->text(i);
      }
    }
    texts[at + "tip"] = w->toolTip();
  }
  return texts;
}

// Texts that read the same in German and English: names, units, numbers.
bool SameInBothLanguages(const QString& text) {
  static const QStringList kSame = {
      "Mirant",     "Info",    "Hex",   "Text",      "Ok",        "Esc",           "TEI",  "Nr",
      "Cause",      "Status",  "Modem", "Com1",      "Baudrate:", "Text Vertikal", "Rest", "Bit",
      "Hex & Text", "L1",      "Bytes", "...",       "TE->NT",    "NT->TE",        "IE",   "Error",
      "Operation",  "Journal", "Name",  "TEI (Hex)", "DSS1",      "0 Bytes"};
  const QString plain = QString(text).remove('&').trimmed();
  if (!plain.contains(QRegularExpression("[A-Za-z]{3}"))) return true;
  if (plain.contains(QRegularExpression("^(Mirant Version .*|Bank\\d :)$"))) return true;
  return kSame.contains(plain);
}

class EscapeCloses : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [](const QString&, BoxIcon) { return false; };
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    options.dialogTimings = {50, 50, 50, 50, 1, 50};
    // Not shown: its first activation would open the port and ask for one.
    window = std::make_unique<frmTerminal>(options);
  }
  void TearDown() override {
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
  }

  // Opens the window of `menu`, lets `inspect` look at it and presses Escape
  // where the keyboard is in it once it is up (modal windows that run their
  // own loop included). Returns the name of the window that took the key;
  // empty when none came up.
  QString OpenAndEscape(const QString& menu,
                        const std::function<void(QWidget*)>& inspect = nullptr) {
    QPointer<QWidget> shown;
    QString name;
    int tries = 0;
    std::function<void()> press = [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) {
        if (++tries < 200) QTimer::singleShot(10, press);
        return;
      }
      shown = modal;
      name = modal->objectName();
      if (inspect) inspect(modal);
      // The key goes where the keyboard is: the first control that takes it.
      QWidget* focus = modal->focusWidget();
      for (QWidget* child : modal->findChildren<QWidget*>()) {
        if (focus) break;
        if (child->isVisibleTo(modal) && (child->focusPolicy() & Qt::TabFocus)) focus = child;
      }
      QTest::keyClick(focus ? focus : modal, Qt::Key_Escape);
    };
    QTimer::singleShot(0, press);
    window->menus[menu]->trigger();
    EXPECT_TRUE(WaitUntil([&] { return !name.isEmpty() || tries >= 200; }));
    EXPECT_TRUE(WaitUntil([&] { return shown.isNull() || !shown->isVisible(); }))
        << name.toStdString();
    return name;
  }

  std::unique_ptr<frmTerminal> window;
};

TEST_F(EscapeCloses, EveryDialogAndReferenceWindow) {
  Mirant& m = window->module();
  struct Case {
    const char* menu;
    const char* window;
    // What the window's "&Beenden!" leaves behind, checked after the key.
    std::function<bool()> closedAsByItsMenu;
  };
  const auto flagCleared = [&m](bool TerminalState::*flag) {
    return [&m, flag] { return !(m.state.*flag); };
  };
  const auto always = [] { return true; };
  const Case cases[] = {
      {"mnuOnlineFilter", "frmOnlineFilter", flagCleared(&TerminalState::bOnlineFilterOpen)},
      {"mnuAufzeichnungUndWidergabe", "frmAnalyse", flagCleared(&TerminalState::bAnalyseOpen)},
      {"mnuEinzelverbindungen", "frmEinzelVerbindungen",
       flagCleared(&TerminalState::bEinzelVerbindungenOpen)},
      {"mnuAdditionalMemory", "frmProtConnMod", flagCleared(&TerminalState::bProtConnModOpen)},
      {"mnuDatenFernUebertragung", "frmDfu", flagCleared(&TerminalState::bDfuOpen)},
      {"mnuCause", "frmCause", flagCleared(&TerminalState::bCauseOpen)},
      {"mnuKitoEmulation", "frmKito", flagCleared(&TerminalState::bKitoOpen)},
      {"mnuFarbenUndSchrftArt", "frmColors", always},
      {"mnuInfo", "frmInfo", always},
      {"mnuPortParameter", "frmPort", always},
      {"mnuOfflineFilter", "frmOfflineFilter", always},
      {"mnuStatistik", "frmStatistik", always},
      {"mnuMessages", "frmMessages", always},
      {"mnuQ931Msg", "frmQ931Msg", always},
      {"mnuQ931IE", "frmQ931IE", always},
      {"mnuSupplementaryServices", "frmSuppServices", always},
      {"mnuOperations", "frmOperation", always},
      {"mnuErrorValues", "frmError", always},
      {"mnuProcessStatus", "frmProcess", always},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    EXPECT_EQ(OpenAndEscape(c.menu), c.window);
    EXPECT_TRUE(c.closedAsByItsMenu());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // A tester dialog's check timer gives its busy pointer back.
    ASSERT_TRUE(WaitUntil([&] { return !m.TimerCheckKito.isActive(); }));
  }
}

// A caption or tip of ours that reads the same in both languages was left out
// of the dictionary; names and units are the same in both.
TEST_F(EscapeCloses, CaptionsOfEveryWindowTurnWithTheLanguage) {
  QMap<QString, QMap<QString, QString>> german, english;
  for (int language : {1, 2}) {
    window->menus[language == 1 ? "mnuGerman" : "mnuEnglish"]->trigger();
    auto& texts = language == 1 ? german : english;
    texts["frmTerminal"] = TextsOf(window.get());
    for (const char* menu : kWindowMenus) {
      OpenAndEscape(menu, [&](QWidget* w) { texts[w->objectName()] = TextsOf(w); });
      ASSERT_TRUE(WaitUntil([&] { return !window->module().TimerCheckKito.isActive(); }));
    }
  }
  QStringList same;
  for (auto w = german.begin(); w != german.end(); ++w) {
    for (auto t = w.value().begin(); t != w.value().end(); ++t) {
      const QString there = english[w.key()].value(t.key());
      if (t.value() == there && !SameInBothLanguages(there)) {
        same << w.key() + "/" + t.key() + " \"" + there + "\"";
      }
    }
  }
  EXPECT_TRUE(same.isEmpty()) << same.join("\n").toStdString();
}

}  // namespace
}  // namespace mirant
