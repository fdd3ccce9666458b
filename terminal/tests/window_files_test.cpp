// The main window's file menus: recording state and caption, loading.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/settings/settings_store.h"
#include "windows/frm_offline_filter.h"
#include "windows/frm_statistik.h"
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

// A trace file past 4 GiB (sparse: it costs no disk): its size and what is
// left of it show in the byte panel as they are, at the load and at the
// statistics' and the offline filter's runs over it; once a run that does not
// load the file into the monitor ends, the panel shows the monitor's own size
// again. Each is cancelled once a rest has shown.
TEST_F(FileMenus, SizesPastFourGiBShowInTheBytePanel) {
  const QString path = dir.filePath("huge.txt");
  const qint64 size = (qint64{4} << 30) + 3;
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 100; ++i) file.write("NT->TE L1 Aktiviert;\r\n");
    ASSERT_TRUE(file.resize(size));
  }
  struct Case {
    const char* what;
    std::function<void()> run;     // starts the run over the file
    std::function<void()> cancel;  // while it runs
  };
  std::unique_ptr<frmStatistik> statistics;
  std::unique_ptr<frmOfflineFilter> filter;
  const Case cases[] = {
      {"load", [&] { window->menus["mnuLoadTrace"]->trigger(); },
       [&] { window->menus["mnuAbbruch"]->trigger(); }},
      {"statistics",
       [&] {
         statistics = std::make_unique<frmStatistik>(*window, window.get());
         statistics->show();
         statistics->mnuStatistikDatei->trigger();
       },
       [&] { statistics->mnuAbbruch->trigger(); }},
      {"offline filter",
       [&] {
         filter = std::make_unique<frmOfflineFilter>(window->module(), *window,
                                                     window->dictionary(), QString(), window.get());
         filter->show();
         filter->mnuCalculFromFile->trigger();
       },
       [&] { filter->mnuAbbruch->trigger(); }},
  };
  const QRegularExpression progressForm("^(\\d+) Bytes \\((\\d+) Bytes\\)$");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window->module().ClearMonitor();
    window->monitorDocument().Insert("kept;\r\n");
    QStringList progress;  // the panel's texts with a rest
    bool restSeen = false;
    int looks = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      const QString text = window->panels["BytesCount"]->text();
      const auto match = progressForm.match(text);
      if (match.hasMatch()) {
        progress << text;
        restSeen = restSeen || (match.captured(1) == QString::number(size) &&
                                match.captured(2).toLongLong() < size);
      }
      // Stopped at the first rest below the size, and soon in any case: the
      // 4 GiB are not read.
      if (restSeen || ++looks > 50) c.cancel();
    });
    watcher.start(0);
    chosen = {path};
    c.run();
    watcher.stop();
    const std::string shown = progress.mid(0, 3).join("|").toStdString();
    EXPECT_TRUE(restSeen) << shown;
    // Whenever a rest shows, the size beside it is the file's.
    QStringList sizes;
    for (const QString& text : progress) sizes << progressForm.match(text).captured(1);
    sizes.removeDuplicates();
    EXPECT_EQ(sizes.join(",").toStdString(), std::to_string(size)) << shown;
    window->monitorDocument().Flush();
    EXPECT_EQ(window->panels["BytesCount"]->text().toStdString(),
              std::to_string(window->monitorDocument().Length()) + " Bytes");
  }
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
