#pragma once

// The main window the terminal's window benchmarks feed: made once, shown
// offscreen, its port pointing nowhere so that nothing is opened; and the
// watch on how long the window could not answer.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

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

// The longest time the event loop could not answer while the watch runs:
// the longest gap between two ticks of a 10 ms timer, in milliseconds.
class StallWatch {
 public:
  StallWatch() {
    clock_.start();
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      const qint64 now = clock_.elapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    tick_.start(10);
  }
  // Stops the watch; the gap up to now counts too.
  double Stop() {
    tick_.stop();
    return static_cast<double>(std::max(longest_, clock_.elapsed() - last_));
  }

 private:
  QElapsedTimer clock_;
  QTimer tick_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

}  // namespace kito::bench
