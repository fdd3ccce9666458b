// The vertical panes, the monitor's mouse and keys and the insert menus,
// offscreen.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/settings/settings_store.h"
#include "windows/frm_terminal.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace mirant {
namespace {

class VerticalPanes : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    kito::SettingsStore("Mirant").Save("Properties", "LineNumbers", "0");
    // Lines arrive unexpanded, whatever earlier tests stored.
    for (const char* key : {"DekodeL2Vertikal", "DekodeL3Vertikal", "DekodeRohVertikal"}) {
      kito::SettingsStore("Mirant").Save("Properties", key, "0");
    }
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    window = std::make_unique<frmTerminal>(options);
    // Set by the first activation, which would open the port.
    window->module().EndMarker = ";";
    window->resize(900, 500);
  }
  void TearDown() override {
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
    kito::SettingsStore("Mirant").Save("Properties", "LineNumbers", "1");
  }

  // Puts the caret at the start of the monitor's line and releases a button there.
  void Click(int line, Qt::MouseButton button) {
    window->monitorDocument().Flush();
    QTextCursor cursor(window->rtfTerm->document()->findBlockByNumber(line));
    window->rtfTerm->setTextCursor(cursor);
    const QPoint at = window->rtfTerm->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mouseRelease(window->rtfTerm->viewport(), button, {}, at);
  }
  QString Line(int line) const {
    return window->rtfTerm->document()->findBlockByNumber(line).text();
  }
  QMenu* Menu(const char* name) const { return window->findChild<QMenu*>(name); }

  QStringList boxes;
  std::unique_ptr<frmTerminal> window;
};

const QByteArray kTrace =
    "TE->NT L2 hex: 00 81 7F\r\n"
    "NT->TE hex: 02 81 02 02 08 01 81 01 1E 02 82 88\r\n"
    "NT->TE L1 Activated\r\n";

TEST_F(VerticalPanes, PanesComeAndGoWithTheMenu) {
  window->show();
  QAction* menu = window->menus["mnuDekodeVertikal"];
  QAction* button = window->buttons["DekodeVertikal"];
  ASSERT_TRUE(menu->isEnabled());
  EXPECT_FALSE(menu->isChecked());
  EXPECT_FALSE(window->TextExtendet->isVisible());
  menu->trigger();
  EXPECT_TRUE(window->TextExtendet->isVisible());
  EXPECT_TRUE(window->TextDes->isVisible());
  EXPECT_TRUE(button->isChecked());
  // Side by side, the monitor first.
  EXPECT_LT(window->rtfTerm->x(), window->TextExtendet->x());
  EXPECT_LT(window->TextExtendet->x(), window->TextDes->x());
  // "&Vertikale Dekodierung beenden" of the pane's menu hides them again.
  window->menus["mnuDisableVerticalDecoding"]->trigger();
  EXPECT_FALSE(menu->isChecked());
  EXPECT_FALSE(button->isChecked());
  EXPECT_FALSE(window->TextExtendet->isVisible());
  EXPECT_FALSE(window->TextDes->isVisible());
  // And the toolbar twin.
  button->trigger();
  EXPECT_TRUE(menu->isChecked());
  EXPECT_TRUE(window->TextExtendet->isVisible());
  window->hide();
}

// The listing's lines are columns: its pane widens towards its longest
// line, taking the room from the description pane down to a tenth of the
// width; the monitor keeps its half.
TEST_F(VerticalPanes, TheListingPaneWidensAtTheDescriptionsCost) {
  window->module().bFirstActivate = false;  // no port to open
  window->resize(1200, 500);
  window->show();
  window->menus["mnuDekodeVertikal"]->trigger();
  window->module().ReceiveData(kTrace);
  QCoreApplication::processEvents();
  const QList<int> before = window->splitClient->sizes();
  ASSERT_EQ(before.size(), 3);
  Click(1, Qt::LeftButton);
  QCoreApplication::processEvents();
  const QList<int> after = window->splitClient->sizes();
  const int total = after[0] + after[1] + after[2];
  EXPECT_EQ(after[0], before[0]);
  EXPECT_GT(after[1], before[1]);
  EXPECT_EQ(after[2], total / 10);
  window->hide();
}

TEST_F(VerticalPanes, ClickOnAHexLineFillsThePaneAndTheRightButtonOffersInserts) {
  window->show();
  window->menus["mnuDekodeVertikal"]->trigger();
  window->module().ReceiveData(kTrace);
  Click(0, Qt::LeftButton);
  EXPECT_TRUE(window->TextExtendet->toPlainText().startsWith("Layer 2: Q.921 TE->NT"));
  EXPECT_EQ(window->module().lngInsertAfterUnit, Line(0).size() + 1);
  EXPECT_FALSE(Menu("TermInsert")->isVisible());
  // The right button on a line without "hex:" decodes but offers nothing.
  Click(2, Qt::RightButton);
  EXPECT_EQ(window->TextExtendet->toPlainText(), "");
  EXPECT_FALSE(Menu("TermInsert")->isVisible());

  Click(1, Qt::RightButton);
  EXPECT_TRUE(window->TextExtendet->toPlainText().startsWith("Layer 2: Q.921 NT->TE"));
  ASSERT_TRUE(Menu("TermInsert")->isVisible());
  Menu("TermInsert")->hide();
  // Text level: both lines after the clicked unit, in their colours.
  window->menus["mnuDecodeText"]->trigger();
  EXPECT_EQ(Line(2), "NT->TE L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=01 n(r)=01;");
  EXPECT_EQ(Line(3), "NT->TE L3 Alerting progInd[pd=8];");
  EXPECT_EQ(Line(4), "NT->TE L1 Activated;");
  const QTextBlock third = window->rtfTerm->document()->findBlockByNumber(3);
  EXPECT_EQ(third.begin().fragment().charFormat().foreground().color(),
            ToQColor(window->module().state.L3TextColor));
  // The clipboard holds the last inserted text.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "NT->TE L3 Alerting progInd[pd=8];\r\n");

  // Bit level of the same unit: the listings go in before the text lines.
  window->menus["mnuDecodeBit"]->trigger();
  EXPECT_EQ(Line(2), "Layer 2: Q.921 NT->TE (Network to User)");
  EXPECT_TRUE(window->rtfTerm->toPlainText().contains(";\nNT->TE L2 cmd"))
      << window->rtfTerm->toPlainText().toStdString();
  EXPECT_TRUE(boxes.isEmpty());
  window->hide();
}

TEST_F(VerticalPanes, MergeAndFunctionKeys) {
  window->module().ReceiveData("TE->NT L3 tei:40 Setup\r\n00 81 7F\r\n");
  Click(0, Qt::LeftButton);
  const QString listing = window->TextExtendet->toPlainText();
  ASSERT_TRUE(listing.startsWith("Layer 3: Q.931 TE->NT")) << listing.toStdString();
  // The arrow keys decode the line that then holds the caret.
  window->module().state.SelectMod = 0;
  Click(0, Qt::LeftButton);
  QTest::keyClick(window->rtfTerm, Qt::Key_Down);
  EXPECT_EQ(window->module().lngClickedLineStart,
            window->rtfTerm->document()->findBlockByNumber(1).position());
  EXPECT_EQ(window->TextExtendet->toPlainText(), "");  // no direction
  QTest::keyClick(window->rtfTerm, Qt::Key_Up);
  EXPECT_EQ(window->module().lngClickedLineStart, 0);
  EXPECT_EQ(window->TextExtendet->toPlainText(), listing);
  window->menus["mnuIncludeToTrace"]->trigger();
  EXPECT_EQ(Line(1), "Layer 3: Q.931 TE->NT (User to Network)");
  EXPECT_TRUE(window->rtfTerm->toPlainText().endsWith(listing + "00 81 7F;\n"))
      << window->rtfTerm->toPlainText().toStdString();

  // A line of octets gets its direction and "hex:": F1 before its first
  // character, F2 after it.
  const int octets = window->rtfTerm->document()->blockCount() - 2;
  Click(octets, Qt::LeftButton);
  // The byte count is taken as the key is released, before the insert.
  const QString count = QString::number(window->rtfTerm->toPlainText().trimmed().size()) + " Bytes";
  QTest::keyClick(window->rtfTerm, Qt::Key_F1);
  EXPECT_EQ(Line(octets), "NT->TE hex:00 81 7F;");
  EXPECT_EQ(window->panels["BytesCount"]->text(), count);
  QTest::keyClick(window->rtfTerm, Qt::Key_F2);
  EXPECT_EQ(Line(octets), "NTE->NT hex:T->TE hex:00 81 7F;");
}

// A click or an arrow key selects the whole unit; the monitor keeps its
// sideways position, so the unit's start (number, time, direction) stays in
// view however long the line.
TEST_F(VerticalPanes, LongLineClickedOrArrowedOntoKeepsItsStartInView) {
  window->resize(500, 400);
  window->show();
  window->module().state.SelectMod = 1;
  const QByteArray octets = QByteArray("00 ").repeated(150);
  window->module().ReceiveData("NT->TE L1 Activated\r\nTE->NT L2 hex: " + octets +
                               "\r\nNT->TE L2 hex: " + octets + "\r\n");
  QScrollBar* sideways = window->rtfTerm->horizontalScrollBar();
  Click(1, Qt::LeftButton);
  ASSERT_GT(sideways->maximum(), 0);
  EXPECT_TRUE(window->rtfTerm->textCursor().selectedText().startsWith("TE->NT L2 hex"));
  EXPECT_EQ(sideways->value(), 0);
  QTest::keyClick(window->rtfTerm, Qt::Key_Down);
  EXPECT_TRUE(window->rtfTerm->textCursor().selectedText().startsWith("NT->TE L2 hex"));
  EXPECT_EQ(sideways->value(), 0);
  // Where the user scrolled to stays, too: a click in view of the line.
  sideways->setValue(40);
  QTextCursor line(window->rtfTerm->document()->findBlockByNumber(1));
  const QPoint at(60, window->rtfTerm->cursorRect(line).center().y());
  window->rtfTerm->setTextCursor(window->rtfTerm->cursorForPosition(at));
  ASSERT_EQ(sideways->value(), 40);
  QTest::mouseRelease(window->rtfTerm->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(window->rtfTerm->textCursor().selectedText().startsWith("TE->NT L2 hex"));
  EXPECT_EQ(sideways->value(), 40);
  window->hide();
}

}  // namespace
}  // namespace mirant
