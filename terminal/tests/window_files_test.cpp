// The main window's file menus: recording state and caption, loading.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/settings/settings_store.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

class FileMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    frmTerminal::fileDialogHook = [this](const QString& title, const QString& filter) {
      titles << title;
      filters << filter;
      return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    frmTerminal::answerHook = [](const QString&, BoxIcon) { return Answer::Yes; };
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    kito::SettingsStore("Mirant").Save("Properties", "LineNumbers", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    window = std::make_unique<frmTerminal>(options);
    // Set by the first activation, which would open the port.
    window->module().EndMarker = ";";
  }
  void TearDown() override {
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
    frmTerminal::fileDialogHook = nullptr;
    frmTerminal::answerHook = nullptr;
  }

  QTemporaryDir dir;
  QStringList boxes, titles, filters, chosen;
  std::unique_ptr<frmTerminal> window;
};

TEST_F(FileMenus, RecordingMenuButtonAndCaptionFollowTheRecording) {
  QAction* menu = window->menus["mnuRecordingInFile"];
  QAction* button = window->buttons["StartStopRecordToFile"];
  ASSERT_TRUE(menu->isEnabled());
  ASSERT_TRUE(button->isEnabled());
  const QString path = dir.filePath("rec.txt");

  // On through the toolbar twin.
  chosen = {path};
  button->trigger();
  EXPECT_EQ(titles, QStringList{"Aufzeichnungsdatei öffnen"});
  EXPECT_EQ(filters, QStringList{"Text Dateien (*.txt);;Alle Dateien (*)"});
  EXPECT_TRUE(menu->isChecked());
  EXPECT_TRUE(button->isChecked());
  EXPECT_EQ(window->windowTitle(), "Mirant - rec.txt");

  // A written unit: the caption gives the file's length.
  window->module().ReceiveData("NT->TE L1 Aktiviert\r\n");
  EXPECT_EQ(window->windowTitle(), "Mirant - rec.txt 22 bytes");
  // A language switch keeps the caption.
  window->menus["mnuEnglish"]->trigger();
  EXPECT_EQ(window->windowTitle(), "Mirant - rec.txt 22 bytes");
  window->menus["mnuGerman"]->trigger();

  // Off through the menu.
  menu->trigger();
  EXPECT_FALSE(menu->isChecked());
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(window->windowTitle(), "Mirant");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "NT->TE L1 Aktiviert;\r\n");

  // A cancelled dialog leaves both released.
  button->trigger();
  EXPECT_FALSE(menu->isChecked());
  EXPECT_FALSE(button->isChecked());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(FileMenus, PortAndFileMenusAreOffWhileATraceLoads) {
  const QString path = dir.filePath("big.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 2000; ++i) file.write("NT->TE L1 Aktiviert;\r\n");
  }
  const QStringList names = {"mnuLoadTrace", "mnuSaveMonitorToFile", "mnuRecordingInFile",
                             "mnuPortAktiv", "mnuPortParameter"};
  const QStringList buttonNames = {"LoadFileToMonitor", "SaveMonitorToFile",
                                   "StartStopRecordToFile", "PortState", "PortParameter"};
  window->module().loadChunk = 1000;
  int looks = 0;
  int enabledSeen = 0;
  QStringList progress;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    ++looks;
    for (const auto& n : names) enabledSeen += window->menus[n]->isEnabled() ? 1 : 0;
    for (const auto& n : buttonNames) enabledSeen += window->buttons[n]->isEnabled() ? 1 : 0;
    progress << window->panels["BytesCount"]->text();
  });
  watcher.start(0);
  chosen = {path};
  window->menus["mnuLoadTrace"]->trigger();
  watcher.stop();
  EXPECT_GT(looks, 5);
  EXPECT_EQ(enabledSeen, 0);
  EXPECT_FALSE(progress.filter("44000 Bytes (").isEmpty()) << progress.join("|").toStdString();
  for (const auto& n : names) EXPECT_TRUE(window->menus[n]->isEnabled()) << n.toStdString();
  for (const auto& n : buttonNames) EXPECT_TRUE(window->buttons[n]->isEnabled()) << n.toStdString();
  window->monitorDocument().Flush();
  EXPECT_EQ(window->panels["BytesCount"]->text(), "42000 Bytes");
  EXPECT_EQ(window->monitorDocument().Text().count('\n'), 2000);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(FileMenus, ALoadStopsAtItsCancelMenuAndTheMonitorStaysAsItWas) {
  const QString path = dir.filePath("big.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 2000; ++i) file.write("NT->TE L1 Aktiviert;\r\n");
  }
  MonitorDocument& monitor = window->monitorDocument();
  monitor.SetColour(0x0000FF);
  monitor.Insert("kept;\r\n");
  const std::vector<TextRun> before = monitor.Runs();
  QAction* cancel = window->menus["mnuAbbruch"];
  EXPECT_FALSE(cancel->isVisible());
  window->module().loadChunk = 1000;
  bool shownDuringLoad = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    shownDuringLoad = shownDuringLoad || cancel->isVisible();
    if (cancel->isVisible() && monitor.Text().contains("Aktiviert")) cancel->trigger();
  });
  watcher.start(0);
  chosen = {path};
  window->menus["mnuLoadTrace"]->trigger();
  watcher.stop();
  EXPECT_TRUE(shownDuringLoad);
  EXPECT_FALSE(cancel->isVisible());
  EXPECT_EQ(monitor.Runs(), before);
  EXPECT_TRUE(window->menus["mnuLoadTrace"]->isEnabled());
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

TEST_F(FileMenus, ALineThatChangesColourAtEveryCharacterIsWrittenWhole) {
  // The editor lays a line out anew whenever text is added to it: a line
  // written in parts costs its length once per part, and a long line of
  // single-character runs then takes time that grows with its square.
  std::vector<TextRun> runs;
  for (int line = 0; line < 4; ++line) {
    for (int i = 0; i < 3000; ++i) {
      AppendRun(runs, i % 2 ? 0xFF0000 : 0x0000FF, QString(QChar('a' + i % 26)));
    }
    AppendRun(runs, 0xFF0000, "\n");
  }
  const QString path = dir.filePath("colours.rtf");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteRtf(runs, MonitorFont{}));
  }
  window->module().loadChunk = 1000;
  int flushes = 0;
  QStringList cut;
  QObject::connect(&window->monitorDocument(), &MonitorDocument::Flushed, [&] {
    ++flushes;
    const QString text = window->rtfTerm->toPlainText();
    if (!text.endsWith('\n')) cut << text.right(20);
  });
  chosen = {path};
  window->menus["mnuLoadTrace"]->trigger();
  window->monitorDocument().Flush();
  EXPECT_GT(flushes, 1);
  EXPECT_TRUE(cut.isEmpty()) << cut.join("|").toStdString();
  EXPECT_EQ(window->monitorDocument().Runs(), runs);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
}

// A menu's work that fails is shown in a box; the window goes on and the
// menu works again.
TEST_F(FileMenus, AMenusFailureIsShownAndTheWindowGoesOn) {
  struct Case {
    std::function<void()> fail;
    QString shown;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, "Für diese Datei reicht der Arbeitsspeicher nicht."},
      {[] { throw std::runtime_error("no room on the disk"); }, "no room on the disk"},
  };
  for (const Case& c : cases) {
    frmTerminal::fileDialogHook = [&c](const QString&, const QString&) -> QString {
      c.fail();
      return {};
    };
    boxes.clear();
    window->menus["mnuSaveMonitorToFile"]->trigger();
    EXPECT_EQ(boxes, QStringList{c.shown});
  }
  const QString path = dir.filePath("monitor.txt");
  frmTerminal::fileDialogHook = [&path](const QString&, const QString&) { return path; };
  window->menus["mnuSaveMonitorToFile"]->trigger();
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
}  // namespace mirant
