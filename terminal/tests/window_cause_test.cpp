// The cause window: offscreen without a tester and end to end against the
// tester simulator on a pseudo-terminal in this process.

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "simulated_tester.h"
#include "windows/frm_cause.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// Opens the cause dialog through the main window's menu and reads back which rows carry the plus
// mark.
class CauseWindow : public SimulatedTesterTest {
 protected:
  void StartWithTester() {
    StartSimulator();
    OpenWindow(Options());
  }
  // qobject_cast gives null if the opened dialog is not a frmCause; every test asserts against
  // that.
  frmCause* Open() {
    window->menus["mnuCause"]->trigger();
    return qobject_cast<frmCause*>(window->openTesterDialog());
  }
  // Collects the number in column 2 of every plus-marked row, in list order; the column holds it
  // zero-padded, so "016" becomes 16.
  std::vector<int> Plus(frmCause* d) const {
    std::vector<int> values;
    for (int i = 0; i < d->ListViewCause->topLevelItemCount(); ++i) {
      QTreeWidgetItem* row = d->ListViewCause->topLevelItem(i);
      if (d->MarkOf(row) == frmCause::Mark::Plus) values.push_back(row->text(2).toInt());
    }
    return values;
  }
};

// With no simulator the port stays closed, so the marks come from the regular causes held in the
// PC's state: 16 and 31 end up plus, 200 is not among the plus rows, and 17 is minus.
TEST_F(CauseWindow, WithoutATesterShowsTheRegularCausesThePcHoldsAndWritesTheReport) {
  window = std::make_unique<frmTerminal>(Options());
  m().state.nRegCauseCnt = 3;
  m().state.nRegCause = {16, 200, 31};
  frmCause* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(m().state.bCauseOpen);
  EXPECT_EQ(d->windowTitle(), "Gruende fuer den Abbau einer Verbindung");
  for (const char* name :
       {"splitCause", "ListViewCause", "TextDes", "mnuBeenden", "mnuAkzeptieren", "mnuAusgabe"})
    EXPECT_NE(d->findChild<QObject*>(name), nullptr) << name;
  ASSERT_GT(d->ListViewCause->topLevelItemCount(), 20);
  EXPECT_EQ(d->MarkOf(d->RowOf(16)), frmCause::Mark::None);  // no marks before the check
  // Marks are set only once the dialog's check has run, hence the wait after the immediate None.
  ASSERT_TRUE(WaitUntil([&] { return d->MarkOf(d->RowOf(16)) != frmCause::Mark::None; }));
  EXPECT_EQ(Plus(d), (std::vector<int>{16, 31}));
  EXPECT_EQ(d->MarkOf(d->RowOf(17)), frmCause::Mark::Minus);
  EXPECT_EQ(d->RowOf(16)->text(1), "H10");
  EXPECT_EQ(d->RowOf(16)->text(2), "016");

  // A click shows the cause; a double-click toggles the mark.
  emit d->ListViewCause->itemClicked(d->RowOf(16), 0);
  EXPECT_TRUE(d->TextDes->toPlainText().contains("(H10,D16) :"))
      << d->TextDes->toPlainText().toStdString();
  emit d->ListViewCause->itemDoubleClicked(d->RowOf(16), 0);
  EXPECT_EQ(d->MarkOf(d->RowOf(16)), frmCause::Mark::Minus);

  // Accept with the port closed: the warning, nothing changes.
  boxes.clear();
  // With the port closed, accept only raises one warning through the message box hook; the count
  // of regular causes stays 3.
  d->menus["mnuAkzeptieren"]->trigger();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(m().state.nRegCauseCnt, 3);

  QTemporaryDir dir;
  const QString path = dir.filePath("causes.txt");
  // The file dialog hook returns a path in the temporary folder, so the report is written with no
  // dialog shown.
  frmTerminal::fileDialogHook = [&](const QString&, const QString&) { return path; };
  d->menus["mnuAusgabe"]->trigger();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray report = file.readAll();
  EXPECT_TRUE(report.startsWith(
      "Content:\tGruende fuer den Abbau einer Verbindung\r\nDate:\t\t18.01.1999"));
  EXPECT_TRUE(report.contains("\r\nNr           : 016(H10)\r\nName         : "));
  EXPECT_FALSE(report.contains("ERROR"));

  // QPointer becomes null once the dialog is deleted, so the wait shows that closing destroys it,
  // and that closing also clears bCauseOpen.
  QPointer<TesterDialog> gone = d;
  d->mnuBeenden->trigger();
  ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  EXPECT_FALSE(m().state.bCauseOpen);
}

// Opening asks the tester with goc? once. Accept sends the plus values in ascending order, as
// gocl3:16,17,31, although they were marked 31, 17, 16. A gow and a second goc? follow, and that
// reply redraws the marks.
TEST_F(CauseWindow, AcceptAgainstTheTester) {
  StartWithTester();
  frmCause* d = Open();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> goc?") == 1; }));
  // The tester holds none yet: every row "minus".
  ASSERT_TRUE(WaitUntil([&] { return d->MarkOf(d->RowOf(16)) == frmCause::Mark::Minus; }));
  for (int value : {31, 17, 16}) d->SetMark(d->RowOf(value), frmCause::Mark::Plus);
  d->menus["mnuAkzeptieren"]->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gocl3:16,17,31") == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return Count("PC> gow") >= 1 && Count("PC> goc?") == 2; }));
  // The tester's reply marks the list as it now holds it.
  ASSERT_TRUE(WaitUntil([&] { return Plus(d) == std::vector<int>{16, 17, 31}; }));
  EXPECT_EQ(m().state.nRegCauseCnt, 3);
  EXPECT_FALSE(d->HoldsBusy());
  d->mnuBeenden->trigger();
}

// After mnuEnglish the dialog's title and menu captions come up in English.
TEST_F(CauseWindow, CaptionsInEnglish) {
  window = std::make_unique<frmTerminal>(Options());
  window->menus["mnuEnglish"]->trigger();
  frmCause* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Causes for clearing a connection");
  EXPECT_EQ(d->menus["mnuAusgabe"]->text(), "&Output!");
  d->mnuBeenden->trigger();
}

}  // namespace
}  // namespace mirant
