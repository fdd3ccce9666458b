// The offline filter's window (offscreen): lists, marks, counts, settings
// controls, menus during and after a run, captions in both languages.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/settings/settings_store.h"
#include "vocabulary.h"
#include "windows/frm_offline_filter.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

// Each test gets a German terminal whose message boxes are recorded into boxes and answered with
// false, so no box blocks the test.
class OfflineFilterWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    // Language "1" is saved before the terminal is built. The first captions checked below are the
    // German ones.
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    window = std::make_unique<frmTerminal>(options);
    // The traces in these tests end each unit with ";", matching this marker.
    window->module().EndMarker = ";";
  }
  void TearDown() override {
    // The window is destroyed while the hook is still set, so any box raised during teardown is
    // still recorded.
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
  }
  // Each call builds a new filter window on the same module, terminal and dictionary. Marks kept
  // in the vocabulary carry over between windows. With no monitor text, the copy to run on is
  // empty.
  std::unique_ptr<frmOfflineFilter> Open(const QString& monitorText = {}) {
    return std::make_unique<frmOfflineFilter>(window->module(), *window, window->dictionary(),
                                              monitorText, window.get());
  }
  static QString Label(frmOfflineFilter& f, frmOfflineFilter::List list) {
    return f.labels[list]->text();
  }
  // Builds the expected "checked/total" label text. For 128 items this gives "128/128" when all
  // are checked, or "0/128".
  static QString Count(frmOfflineFilter& f, frmOfflineFilter::List list, bool all) {
    const int n = f.lists[list]->topLevelItemCount();
    return QString("%1/%2").arg(all ? n : 0).arg(n);
  }

  QStringList boxes;
  std::unique_ptr<frmTerminal> window;
};

TEST_F(OfflineFilterWindow, FirstOpeningEverythingChecked) {
  auto f = Open();
  // On the first opening every list has items, and each label shows all of them checked.
  for (int list = 0; list < frmOfflineFilter::ListCount; ++list) {
    const auto l = static_cast<frmOfflineFilter::List>(list);
    EXPECT_GT(f->lists[l]->topLevelItemCount(), 0) << list;
    EXPECT_EQ(Label(*f, l), Count(*f, l, true)) << list;
  }
  EXPECT_EQ(f->lists[frmOfflineFilter::Cont]->headerItem()->text(0), "Cause");
  // The TEI list has 128 entries.
  EXPECT_EQ(f->lists[frmOfflineFilter::Tei]->topLevelItemCount(), 128);
  EXPECT_EQ(f->SSOffline->count(), 3);
  EXPECT_EQ(f->SSOffline->tabText(0), "Schicht 3");
  // Each control is looked up by its objectName.
  for (const char* name : {"ListMsg", "ListIe", "ListCont", "ListL2", "ListTM", "ListTEI",
                           "ButtonTMNonel", "LabelTei", "CheckRohN2T_1", "OptionL1Aktiv"}) {
    EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;
  }
  // Abbruch is shown only during a run.
  EXPECT_FALSE(f->mnuAbbruch->isVisible());
}

// At its opening size each list shows its numbers beside the names without
// scrolling sideways, and the window stays on the screen.
TEST_F(OfflineFilterWindow, ListsShowTheirNumbersAndTheWindowFitsTheScreen) {
  auto f = Open();
  f->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
  // The whole frame, including the title bar, must fit the screen's available area. On failure the
  // window's size is printed.
  EXPECT_TRUE(f->screen()->availableGeometry().contains(f->frameGeometry()))
      << f->width() << "x" << f->height();
  for (int tab = 0; tab < f->SSOffline->count(); ++tab) {
    f->SSOffline->setCurrentIndex(tab);
    // Lets the new tab's layout settle before any section is measured.
    QCoreApplication::processEvents();
    for (QTreeWidget* list : f->lists) {
      // Lists on the tabs not shown are hidden and skipped.
      if (!list->isVisible()) continue;
      const QHeaderView* header = list->header();
      const int last = header->count() - 1;
      // The last column must end inside the viewport. If it reached past it, the list would need a
      // sideways scroll.
      EXPECT_LE(header->sectionViewportPosition(last) + header->sectionSize(last),
                list->viewport()->width())
          << list->objectName().toStdString();
    }
  }
}

TEST_F(OfflineFilterWindow, MarksLiveInTheVocabularyUntilALanguageSwitch) {
  {
    auto f = Open();
    // Before any click, a double-click toggles the last item added.
    f->ToggleRemembered(frmOfflineFilter::Msg);
    const int n = f->lists[frmOfflineFilter::Msg]->topLevelItemCount();
    EXPECT_EQ(Label(*f, frmOfflineFilter::Msg), QString("%1/%2").arg(n - 1).arg(n));
    f->SetAll(frmOfflineFilter::Tei, false);
    EXPECT_EQ(Label(*f, frmOfflineFilter::Tei), "0/128");
  }
  {
    // A second window reads the marks left by the first, since they are kept in the vocabulary and
    // not in the window.
    auto f = Open();
    const int n = f->lists[frmOfflineFilter::Msg]->topLevelItemCount();
    EXPECT_EQ(Label(*f, frmOfflineFilter::Msg), QString("%1/%2").arg(n - 1).arg(n));
    EXPECT_EQ(Label(*f, frmOfflineFilter::Tei), "0/128");
    // With every TEI unchecked, the filter built from the marks reports bTeiNone.
    EXPECT_TRUE(InitFilter(f->Marks()).bTeiNone);
  }
  // A language switch resets the marks, so the TEI list comes back with all 128 checked.
  window->SelectEnglish();
  auto f = Open();
  EXPECT_EQ(Label(*f, frmOfflineFilter::Tei), "128/128");
  EXPECT_EQ(f->windowTitle(), "Offline filter");
  EXPECT_EQ(f->SSOffline->tabText(1), "Layer 2");
  EXPECT_EQ(f->findChild<QPushButton*>("ButtonMsgNone")->text(), "None");
  window->SelectGerman();
}

TEST_F(OfflineFilterWindow, ElementWithoutContents) {
  auto f = Open();
  // Element 40 has no contents. The list stays empty and its header changes from "Cause" to "IE".
  f->ShowContents(40);
  EXPECT_EQ(f->lists[frmOfflineFilter::Cont]->topLevelItemCount(), 0);
  EXPECT_EQ(Label(*f, frmOfflineFilter::Cont), "0/0");
  EXPECT_EQ(f->lists[frmOfflineFilter::Cont]->headerItem()->text(0), "IE");
  // Setting all and toggling on an empty list leave the label at "0/0", as there is no item to
  // change.
  f->SetAll(frmOfflineFilter::Cont, false);
  f->ToggleRemembered(frmOfflineFilter::Cont);
  EXPECT_EQ(Label(*f, frmOfflineFilter::Cont), "0/0");
  // An element with contents fills the list with every item checked.
  f->ShowContents(4);
  EXPECT_EQ(Label(*f, frmOfflineFilter::Cont), Count(*f, frmOfflineFilter::Cont, true));
}

TEST_F(OfflineFilterWindow, SettingsControls) {
  TerminalState& s = window->module().state;
  // Both values are outside what a check box shows. The window must read them and, for L2N2T,
  // write 0 back on opening.
  s.OfflineL2N2T = 2;
  s.OfflineRohT2N = 1;
  auto f = Open();
  f->SSOffline->setCurrentIndex(1);
  EXPECT_FALSE(f->findChild<QCheckBox*>("CheckL2N2T")->isChecked());
  // Opening the tab alone turned the value 2 into 0 in the state.
  EXPECT_EQ(s.OfflineL2N2T, 0);
  f->findChild<QCheckBox*>("CheckRohT2N_1")->click();
  EXPECT_EQ(s.OfflineRohT2N, 0);
  f->SSOffline->setCurrentIndex(0);
  // CheckRohT2N_0 on the first tab shows the same state that CheckRohT2N_1 changed.
  EXPECT_FALSE(f->findChild<QCheckBox*>("CheckRohT2N_0")->isChecked());
  f->findChild<QRadioButton*>("OptionL3MitInterpreter")->click();
  // The radio button writes its own value, 2, into OfflineL3.
  EXPECT_EQ(s.OfflineL3, 2);
}

TEST_F(OfflineFilterWindow, MenusDuringAndAfterARun) {
  QString trace;
  // 20001 units are enough that the run yields to the event loop before reaching the final "last"
  // unit.
  for (int i = 0; i < 20000; ++i) trace += "NT->TE L1 Activated;\n";
  trace += "NT->TE L1 last;\n";
  auto f = Open(trace);
  bool abortShown = false, acceptHidden = false;
  // Cancel from the event loop once the run yields to it.
  QTimer::singleShot(0, f.get(), [&] {
    abortShown = f->mnuAbbruch->isVisible();
    acceptHidden = !f->mnuAccept->isVisible() && !f->mnuBeenden->isVisible();
    f->mnuAbbruch->trigger();
  });
  f->show();
  // trigger() returns only after the run has stopped, so every expectation below sees the state
  // after the cancelled run.
  f->mnuCalculFromMonitor->trigger();
  EXPECT_TRUE(abortShown);
  EXPECT_TRUE(acceptHidden);
  EXPECT_FALSE(f->mnuAbbruch->isVisible());
  EXPECT_TRUE(f->mnuAccept->isVisible());
  window->monitorDocument().Flush();
  const QString shown = window->rtfTerm->toPlainText();
  // The run was cancelled before the final unit, so "last" never reached the monitor.
  EXPECT_FALSE(shown.contains("last"));
  // A second run from the same copy runs to the end.
  f->mnuCalculFromMonitor->trigger();
  window->monitorDocument().Flush();
  EXPECT_TRUE(window->rtfTerm->toPlainText().contains("last"));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(OfflineFilterWindow, AFileRunReadsOnlyAFileThatEnds) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  // A FIFO with no writer is a file that never ends.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString trace = dir.filePath("trace.txt");
  {
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("NT->TE L1 Activated;\r\n");
  }
  // The dialog hook hands out these paths in order, one per trigger, and then returns an empty
  // string.
  QStringList chosen{fifo, dir.path(), trace};
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) {
    return chosen.isEmpty() ? QString() : chosen.takeFirst();
  };
  auto f = Open();
  // A FIFO without a writer and a folder: refused at once, with a message.
  f->mnuCalculFromFile->trigger();
  f->mnuCalculFromFile->trigger();
  ASSERT_EQ(boxes.size(), 2);
  // The FIFO is refused before any read, which would block without a writer. The message names the
  // path and the reason.
  EXPECT_TRUE(boxes[0].startsWith("Die Trace-Datei kann nicht gelesen werden:\n" + fifo +
                                  "\nDas ist eine FIFO"))
      << boxes[0].toStdString();
  EXPECT_TRUE(boxes[1].endsWith("Das ist ein Ordner, keine Datei.")) << boxes[1].toStdString();
  // The third path is an ordinary file. It is read with no new message, and its unit shows in the
  // monitor.
  f->mnuCalculFromFile->trigger();
  EXPECT_EQ(boxes.size(), 2);
  window->monitorDocument().Flush();
  EXPECT_TRUE(window->rtfTerm->toPlainText().contains("NT->TE L1 Activated;"));
  frmTerminal::fileDialogHook = nullptr;
}

}  // namespace
}  // namespace mirant
