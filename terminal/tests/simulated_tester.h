#pragma once

// The fixture of the window tests that drive the terminal against the tester
// simulator on a pseudo-terminal in this process: the settings every test
// starts from, the simulator's line as port 1, its transcript, and the
// message boxes the window would have shown.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <iostream>
#include <memory>

#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "pty_host.h"
#include "simulator.h"
#include "windows/frm_terminal.h"

#include <fcntl.h>
#include <unistd.h>

namespace mirant {

class SimulatedTesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return answerYes;
    };
    // What earlier tests of this program may have left in the store.
    Store("Properties", "Settings", "9600,n,8,1");
    Store("Properties", "Language", "1");
    Store("Properties", "CommPort", "1");
  }
  void TearDown() override {
    if (HasFailure()) {
      for (const auto& line : log.mid(0, 80)) std::cerr << "  log: " << line.toStdString() << "\n";
    }
    window.reset();
    if (farEnd >= 0) ::close(farEnd);
    farEnd = -1;
    host.reset();
    frmTerminal::messageBoxHook = nullptr;
    frmTerminal::fileDialogHook = nullptr;
  }

  static void Store(const QString& section, const QString& key, const QString& value) {
    kito::SettingsStore("Mirant").Save(section, key, value);
  }
  static QString Stored(const QString& section, const QString& key) {
    return kito::SettingsStore("Mirant").Get(section, key);
  }

  // The terminal's options with short timers, so that tests wait on
  // conditions for milliseconds, not seconds.
  static TerminalOptions Options() {
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    options.timings = Timings{300, 300, 1000, 200};
    options.dialogTimings = TesterDialogTimings{300, 60, 60, 80, 1, 200};
    return options;
  }

  // Starts the simulator on a new pseudo-terminal and makes its line port 1.
  // The line is held open like a cable: a port closed and reopened within
  // milliseconds would otherwise look to the host like a program that went
  // away, and what was sent meanwhile would be dropped.
  void StartSimulator(const kitosim::SimulatorOptions& options = {}) {
    simulator = std::make_unique<kitosim::Simulator>(options, 0);
    simulator->SetLog([this](const std::string& line) { log << QString::fromStdString(line); });
    host = std::make_unique<kitosim::PtyHost>(*simulator);
    QString error;
    ASSERT_TRUE(host->Start(QString(), &error)) << error.toStdString();
    Store("Ports", "COM1", host->SlaveName());
    farEnd = ::open(host->SlaveName().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(farEnd, 0);
    host->Pump();
  }

  // Opens the port of a new window and waits until the tester has answered
  // and the check timer is done.
  void OpenWindow(const TerminalOptions& options) {
    window = std::make_unique<frmTerminal>(options);
    window->OnActivate();
    ASSERT_TRUE(kito::test::WaitUntil([&] { return m().state.bReplyReceived; }));
    ASSERT_TRUE(kito::test::WaitUntil([&] { return !m().TimerCheckKito.isActive(); }));
  }

  // How often the simulator's transcript holds `line`.
  int Count(const QString& line) const { return static_cast<int>(log.count(line)); }
  Mirant& m() { return window->module(); }

  QStringList boxes;
  bool answerYes = false;  // what a question box answers
  QStringList log;
  int farEnd = -1;
  std::unique_ptr<kitosim::Simulator> simulator;
  std::unique_ptr<kitosim::PtyHost> host;
  std::unique_ptr<frmTerminal> window;
};

}  // namespace mirant
