// The statistics window (offscreen): tabs, lists and tree after a run, menus
// during and after a run, the hex mode, the double-click, the report, the
// minimum size and the captions in both languages.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/settings/settings_store.h"
#include "windows/frm_statistik.h"
#include "windows/frm_terminal.h"
#include "windows/view_widgets.h"

namespace mirant {
namespace {

// Ends every unit with ";\n" to match the ";" end marker. For example, {"A", "B"} gives
// "A;\nB;\n".
QString Trace(const QStringList& units) {
  QString t;
  for (const auto& u : units) t += u + ";\n";
  return t;
}

// The file dialog hook is set per test, and TearDown clears it along with the other two hooks.
class StatistikWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    frmTerminal::answerHook = [](const QString&, BoxIcon) { return Answer::Yes; };
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    window = std::make_unique<frmTerminal>(options);
    window->module().EndMarker = ";";
  }
  void TearDown() override {
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
    frmTerminal::answerHook = nullptr;
    frmTerminal::fileDialogHook = nullptr;
  }
  // The monitor is cleared before inserting, and the text is flushed, so a run sees exactly this
  // text and nothing from earlier.
  void Monitor(const QString& text) {
    window->module().ClearMonitor();
    window->monitorDocument().Insert(text);
    window->monitorDocument().Flush();
  }
  // Shown at once, because the tests read menu visibility and window size.
  std::unique_ptr<frmStatistik> Open() {
    auto f = std::make_unique<frmStatistik>(*window, window.get());
    f->show();
    return f;
  }
  static QStringList Column(const QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts << list->topLevelItem(i)->text(column);
    return texts;
  }

  QStringList boxes;
  std::unique_ptr<frmTerminal> window;
};

TEST_F(StatistikWindow, TabsListsAndTreeAfterARun) {
  QStringList units;
  // The units are 10 Alerting and 9 Setup from NT->TE, one TE->NT Disconnect, one L2 RR frame and
  // one L1 event, all on TEI 40.
  for (int i = 0; i < 10; ++i) units << "NT->TE L3 tei:40 Alerting";
  for (int i = 0; i < 9; ++i) units << "NT->TE L3 tei:40 Setup";
  units << "TE->NT L3 tei:40 Disconnect cause[cv=10(normCallClear)!]"
        << "TE->NT L2 cmd sapi=00 tei=40 frmGrp=sFrm frmTyp=RR n(r)=01"
        << "NT->TE L1 Activated";
  Monitor(Trace(units));
  // Hex mode off, so the lists show decimal forms.
  window->module().state.StatistikHex = 0;
  auto f = Open();
  ASSERT_EQ(f->SSTabStatistik->count(), 6);
  QStringList tabs;
  for (int i = 0; i < 6; ++i) tabs << f->SSTabStatistik->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"Nachrichten", "IE", "Cause", "Rahmentyp", "TEI", "L1"}));
  f->mnuStatistikMonitor->trigger();

  // Sorted by the first column as text at first.
  EXPECT_EQ(Column(f->lvMsgStatistik, 0), (QStringList{"Alerting", "Disconnect", "Setup"}));
  // The Disconnect went TE->NT only, so it counts 0 in this column, which holds the NT->TE counts.
  EXPECT_EQ(Column(f->lvMsgStatistik, 3), (QStringList{"10", "0", "9"}));
  EXPECT_EQ(Column(f->lvIeStatistik, 1), QStringList{"H08"});
  EXPECT_EQ(Column(f->lvCauseStatistik, 0), QStringList{"Normal call clearing"});
  // The cause row carries an icon.
  EXPECT_FALSE(f->lvCauseStatistik->topLevelItem(0)->icon(0).isNull());
  EXPECT_EQ(Column(f->lvL2, 1), QStringList{"RR"});
  EXPECT_EQ(Column(f->lvL1, 2), QStringList{"1"});
  // A click on a count column sorts its texts: "10" before "9".
  f->lvMsgStatistik->header()->sectionClicked(3);
  EXPECT_EQ(Column(f->lvMsgStatistik, 3), (QStringList{"0", "10", "9"}));
  ASSERT_EQ(f->tvTei->topLevelItemCount(), 1);
  QTreeWidgetItem* tei = f->tvTei->topLevelItem(0);
  // TEI hex 40 is decimal 64. The item stores 64 as its user data.
  EXPECT_EQ(tei->text(0), "H40, D064");
  EXPECT_EQ(tei->data(0, Qt::UserRole).toInt(), 64);
  ASSERT_EQ(tei->childCount(), 2);
  EXPECT_EQ(tei->child(0)->text(0), "Layer 2  (1)");
  // Layer 3 counts 20: 10 Alerting + 9 Setup + 1 Disconnect.
  EXPECT_EQ(tei->child(1)->text(0), "Layer 3  (20)");
  EXPECT_EQ(tei->child(1)->child(0)->text(0), "Alerting  (10)");
  EXPECT_EQ(tei->child(1)->child(0)->child(0)->text(0), "NT->TE  (10)");
  tei->setExpanded(true);
  EXPECT_EQ(view_widgets::ImageOf(tei), "open");
  tei->setExpanded(false);
  EXPECT_EQ(view_widgets::ImageOf(tei), "closed");

  // A second run starts afresh.
  Monitor(Trace({"TE->NT L1 Activated"}));
  f->mnuStatistikMonitor->trigger();
  EXPECT_EQ(f->lvMsgStatistik->topLevelItemCount(), 0);
  EXPECT_EQ(f->tvTei->topLevelItemCount(), 0);
  EXPECT_EQ(Column(f->lvL1, 1), QStringList{"1"});
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StatistikWindow, MenusDuringAndAfterARunAndTheHexMode) {
  QString trace;
  for (int i = 0; i < 20000; ++i) trace += "NT->TE L1 Activated;\n";
  Monitor(trace);
  // Hex mode 1 makes the menu open checked.
  window->module().state.StatistikHex = 1;
  auto f = Open();
  EXPECT_TRUE(f->mnuHex->isChecked());
  EXPECT_FALSE(f->mnuAbbruch->isVisible());
  bool abortShown = false, othersHidden = false;
  // Runs when the long run yields to the event loop. It records the mid-run menus, then cancels.
  QTimer::singleShot(0, f.get(), [&] {
    abortShown = f->mnuAbbruch->isVisible();
    othersHidden = !f->mnuBerechnen->isVisible() && !f->mnuBeenden->isVisible() &&
                   !f->mnuAusgeben->isVisible();
    f->mnuAbbruch->trigger();
  });
  f->mnuStatistikMonitor->trigger();
  EXPECT_TRUE(abortShown);
  EXPECT_TRUE(othersHidden);
  EXPECT_FALSE(f->mnuAbbruch->isVisible());
  EXPECT_TRUE(f->mnuBerechnen->isVisible() && f->mnuBeenden->isVisible() &&
              f->mnuAusgeben->isVisible());
  auto counted = [&] {
    return f->lvL1->topLevelItemCount() == 0 ? 0 : f->lvL1->topLevelItem(0)->text(2).toInt();
  };
  // The cancelled run stopped short of the 20000 events.
  EXPECT_LT(counted(), 20000);
  // Run again to the end.
  f->mnuStatistikMonitor->trigger();
  // Without a cancel, the run counts every event and leaves bCancel false.
  EXPECT_EQ(counted(), 20000);
  EXPECT_FALSE(window->module().bCancel);

  // Each trigger flips the mode and writes it to StatistikHex.
  f->mnuHex->trigger();
  EXPECT_EQ(window->module().state.StatistikHex, 0);
  f->mnuHex->trigger();
  EXPECT_EQ(window->module().state.StatistikHex, 1);
  f.reset();
  window->module().state.StatistikHex = 0;
  // A new window reads StatistikHex when it opens.
  EXPECT_FALSE(Open()->mnuHex->isChecked());
}

TEST_F(StatistikWindow, DoubleClickFindsTheItemAndFillsTheCommandBox) {
  Monitor(Trace({"TE->NT L1 Activated", "TE->NT L3 tei:40 Setup",
                 "NT->TE L3 tei:40 Disconnect cause[cv=10(normCallClear)!]"}));
  window->module().state.StatistikHex = 0;
  auto f = Open();
  f->mnuStatistikMonitor->trigger();
  window->TextExp->setText("before");
  // Nothing clicked since the run: nothing happens.
  f->FindInMonitor(StatisticsRun::Cause);
  EXPECT_EQ(window->TextExp->text(), "before");
  struct Case {
    StatisticsRun::List list;
    QString search;
  } cases[] = {{StatisticsRun::Cause, "cause[cv=10"},
               {StatisticsRun::Msg, "Disconnect"},
               {StatisticsRun::L1, "Activated"}};
  for (const auto& c : cases) {
    QTreeWidget* list = f->List(c.list);
    QTreeWidgetItem* item = list->topLevelItem(0);
    // The message list is sorted by name, so the row is found by its text rather than by its
    // position.
    if (c.list == StatisticsRun::Msg) item = list->findItems("Disconnect", Qt::MatchExactly)[0];
    // The click comes first, since the double-click uses the clicked item.
    emit list->itemClicked(item, 0);
    emit list->itemDoubleClicked(item, 0);
    EXPECT_EQ(window->TextExp->text(), c.search);
    // The search text is also found in the monitor and left selected.
    EXPECT_EQ(window->rtfTerm->textCursor().selectedText(), c.search);
  }
}

TEST_F(StatistikWindow, ReportFileAndFileRun) {
  QTemporaryDir dir;
  const QString trace = dir.filePath("trace.txt");
  {
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("TE->NT L3 tei:40 Setup;\r\nNT->TE L1 Activated;\r\n");
  }
  const QString report = dir.filePath("report.txt");
  // The first dialog answer is the trace for the file run, and the second is the report path.
  QStringList chosen{trace, report};
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) {
    return chosen.isEmpty() ? QString() : chosen.takeFirst();
  };
  window->module().state.StatistikHex = 0;
  auto f = Open();
  f->mnuStatistikDatei->trigger();
  EXPECT_EQ(Column(f->lvMsgStatistik, 0), QStringList{"Setup"});
  f->mnuAusgeben->trigger();
  QFile file(report);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The report's date uses the current locale's short format, so the expectation is built the same
  // way.
  const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  EXPECT_TRUE(bytes.startsWith(
      ("Content:\tStatistics\r\nDate:\t\t" + date + "\r\n\r\nMessages:\r\n").toLatin1()));
  EXPECT_TRUE(bytes.contains("Message type : Setup\r\nNr           : (H5,D5)\r\n"));
  // The report ends with the L1 event's counts, TE->NT 0 and NT->TE 1, each line ending in "\r\n".
  EXPECT_TRUE(
      bytes.endsWith("Events       : Activated\r\nTE->NT       : 0\r\n"
                     "NT->TE       : 1\r\n\r\n"));
  // A file that cannot be read, and one that has no end (a FIFO without a
  // writer): the reason, no run.
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // A missing file and a FIFO without a writer each give one message. The earlier results stay.
  chosen = QStringList{dir.filePath("missing.txt"), fifo};
  f->mnuStatistikDatei->trigger();
  f->mnuStatistikDatei->trigger();
  EXPECT_EQ(boxes.size(), 2);
  EXPECT_EQ(Column(f->lvMsgStatistik, 0), QStringList{"Setup"});
}

TEST_F(StatistikWindow, ClosingDuringAFileRunCancelsIt) {
  QTemporaryDir dir;
  const QString trace = dir.filePath("long.txt");
  {
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 20000 events, so the close arrives while the run is still going.
    for (int i = 0; i < 20000; ++i) file.write("NT->TE L1 Activated;\r\n");
  }
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) { return trace; };
  auto f = Open();
  // The close runs from the event loop while the file run yields to it.
  QTimer::singleShot(0, f.get(), [&] { f->close(); });
  f->mnuStatistikDatei->trigger();
  EXPECT_FALSE(f->isVisible());
  // Closing stops the run, and bCancel is back to false afterwards.
  EXPECT_FALSE(f->running);
  EXPECT_FALSE(window->module().bCancel);
  const int counted =
      f->lvL1->topLevelItemCount() == 0 ? 0 : f->lvL1->topLevelItem(0)->text(2).toInt();
  EXPECT_LT(counted, 20000);
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(StatistikWindow, MinimumSizeAndCaptionsInBothLanguages) {
  {
    auto f = Open();
    // Asking for a smaller size is held at the minimum.
    f->resize(10, 10);
    EXPECT_EQ(f->size(), f->MinimumSize());
    // The minimum width is 5000 twips at 1440 per inch. At 96 logical dpi this gives 5000 * 96 /
    // 1440 = 333.33, truncated to 333.
    EXPECT_EQ(f->MinimumSize().width(), static_cast<int>(5000.0 * f->logicalDpiX() / 1440.0));
    EXPECT_EQ(f->windowTitle(), "Statistik");
    // The "&" marks the menu's keyboard mnemonic.
    EXPECT_EQ(f->mnuStatistikMonitor->text(), "Statistik vom &Monitor starten");
    EXPECT_EQ(f->lvL2->headerItem()->text(1), "Abk.");
  }
  // Windows opened after the switch use the English captions, and the test switches back to German
  // at its end.
  window->SelectEnglish();
  auto f = Open();
  EXPECT_EQ(f->windowTitle(), "Statistics");
  EXPECT_EQ(f->SSTabStatistik->tabText(0), "Messages");
  EXPECT_EQ(f->lvMsgStatistik->headerItem()->text(0), "Layer 3 messages");
  EXPECT_EQ(f->lvL1->headerItem()->text(0), "Layer 1 events");
  EXPECT_EQ(f->mnuAbbruch->text(), "Ca&ncel!");
  window->SelectGerman();
}

}  // namespace
}  // namespace mirant
