// Every window the main window opens, offscreen and without a tester: Escape
// closes it the way its "&Beenden!" or cancel entry does, and its captions
// follow the language switch.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "every_window.h"

namespace mirant {
namespace {

using test::kWindowMenus;
using test::PathOf;
using test::WaitUntil;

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

class EscapeCloses : public test::EveryWindow {};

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
