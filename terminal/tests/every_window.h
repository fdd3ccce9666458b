// What the tests that go through every window of the terminal share: the
// windows by the menu that opens them, and a fixture that opens one, lets a
// test look at it and closes it with Escape.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "windows/frm_terminal.h"

namespace mirant::test {

using kito::test::WaitUntil;

// The windows, by the menu that opens them.
inline const char* const kWindowMenus[] = {"mnuOnlineFilter",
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
inline QString PathOf(const QObject* object, const QObject* top) {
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

// The letter that Alt reaches in `text`: the one after a single "&" ("&&"
// stands for the sign itself), lower case; none when the text has none.
inline QChar LetterOf(const QString& text) {
  static const QRegularExpression single("(?:^|[^&])(?:&&)*&([^&])");
  const QRegularExpressionMatch m = single.match(text);
  return m.hasMatch() ? m.captured(1).at(0).toLower() : QChar();
}

class EveryWindow : public ::testing::Test {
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

}  // namespace mirant::test
