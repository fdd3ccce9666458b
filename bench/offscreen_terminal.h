#pragma once

// The main window the terminal's window benchmarks feed: made once, shown
// offscreen, its port pointing nowhere so that nothing is opened.

#include <QApplication>

#include "platform/settings/settings_store.h"
#include "windows/frm_terminal.h"

namespace kito::bench {

inline mirant::frmTerminal& Window() {
  static mirant::frmTerminal* window = [] {
    mirant::frmTerminal::messageBoxHook = [](const QString&, mirant::BoxIcon) { return false; };
    kito::SettingsStore store("Mirant");
    store.Save("Properties", "CommPort", "1");
    store.Save("Ports", "COM1", "/nonexistent/ttyKito");
    mirant::TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    auto* w = new mirant::frmTerminal(options);
    w->resize(900, 600);
    w->show();
    QApplication::processEvents();
    return w;
  }();
  return *window;
}

}  // namespace kito::bench
