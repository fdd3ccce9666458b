// The colours dialog and the about box, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "platform/settings/settings_store.h"
#include "platform/testing/pseudo_terminal.h"
#include "windows/frm_colors.h"
#include "windows/frm_info.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

using kito::test::WaitUntil;

// The window is built without a tester, every message box answers no, and the stored port and
// language settings are reset to a fixed start. Dialogs are looked up as children of the main
// window.
class ColoursAndInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [](const QString&, BoxIcon) { return false; };
    kito::SettingsStore store("Mirant");
    store.Save("Properties", "Settings", "9600,n,8,1");
    store.Save("Properties", "Language", "1");
    store.Save("Properties", "CommPort", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    window = std::make_unique<frmTerminal>(options);
  }
  // The hooks are static, so they are cleared after every test to keep one test's answers out of
  // the next.
  void TearDown() override {
    window.reset();
    frmTerminal::messageBoxHook = nullptr;
    frmColors::colourDialogHook = nullptr;
    frmColors::fontDialogHook = nullptr;
  }

  // Triggers the menu item and looks the dialog up among the window's children; it uses EXPECT,
  // not ASSERT, so it can return null, which each caller asserts against.
  template <class Dialog>
  Dialog* Open(const QString& menu) {
    EXPECT_TRUE(window->menus[menu]->isEnabled());
    window->menus[menu]->trigger();
    auto* d = window->findChild<Dialog*>();
    EXPECT_NE(d, nullptr);
    if (d) {
      EXPECT_TRUE(d->isVisible());
    }
    return d;
  }
  // Waits until the dialog object is deleted, not merely hidden.
  void Close(QDialog* dialog) {
    QPointer<QDialog> gone = dialog;
    dialog->close();
    ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  }
  Mirant& m() { return window->module(); }

  std::unique_ptr<frmTerminal> window;
};

TEST_F(ColoursAndInfo, ColourSamplesAcceptDropAndReopen) {
  // A copy of the state from before the dialog opens, to show exactly what each accept changes.
  const TerminalState before = m().state;
  auto* d = Open<frmColors>("mnuFarbenUndSchrftArt");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Einstellung der Farben");
  for (const char* name :
       {"OptionL1Color", "ButtonL1Color", "OptionL2Bit", "ButtonL2Bit", "OptionL3Irregulaer",
        "ButtonOptionL3Irregulaer", "OptionRohHex", "ButtonRohHex", "FrameL1", "FrameRoh",
        "mnuBeenden", "mnuAccept", "mnuAuswahl", "mnuSchriftArt", "mnuHintergrundfarbe"})
    EXPECT_NE(d->findChild<QObject*>(name), nullptr) << name;
  EXPECT_TRUE(window->buttons["ColorAndFont"]->isEnabled());

  // A click on a sample leaves it unpressed.
  QTest::mouseClick(d->samples[3], Qt::LeftButton);
  for (QPushButton* sample : d->samples) EXPECT_FALSE(sample->isChecked());

  // Only the layer-2 bit colour changed, then accepted.
  frmColors::colourDialogHook = [](const QColor&) { return QColor(0x12, 0x34, 0x56); };
  d->findChild<QPushButton*>("ButtonL2Bit")->click();
  EXPECT_EQ(m().state.L2BitColor, before.L2BitColor);  // not before the accept
  d->menus["mnuAccept"]->trigger();
  EXPECT_EQ(m().state.L2BitColor, 0x563412u);
  TerminalState expected = before;
  expected.L2BitColor = 0x563412u;
  // Compared through TakeColours, the same form choice() returns, so no colour other than the
  // layer-2 bit colour has moved.
  EXPECT_EQ(TakeColours(m().state), TakeColours(expected));
  EXPECT_TRUE(d->isVisible());

  // A new background reaches the monitor at the accept.
  frmColors::colourDialogHook = [](const QColor&) { return QColor(0xFF, 0xFF, 0x00); };
  // The new background reaches the monitor only at the accept, and yellow is stored as 0x00FFFF in
  // the same byte order.
  d->menus["mnuHintergrundfarbe"]->trigger();
  EXPECT_EQ(window->MonitorBackColour(), before.BackColor);
  d->menus["mnuAccept"]->trigger();
  EXPECT_EQ(window->MonitorBackColour(), 0x00FFFFu);
  EXPECT_EQ(m().state.BackColor, 0x00FFFFu);

  // Changes after the last accept are dropped by "&Beenden!".
  frmColors::colourDialogHook = [](const QColor&) { return QColor(0, 0, 0xFF); };
  d->findChild<QPushButton*>("ButtonL1Color")->click();
  frmColors::fontDialogHook = [](const QFont& f) {
    QFont bold = f;
    bold.setBold(true);
    return std::optional<QFont>(bold);
  };
  d->menus["mnuSchriftArt"]->trigger();
  EXPECT_TRUE(d->choice().fontBold);
  QPointer<QDialog> gone = d;
  // "&Beenden!" drops the layer-1 colour and the bold font chosen after the last accept; the
  // background accepted earlier stays.
  d->menus["mnuBeenden"]->trigger();
  ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  EXPECT_EQ(m().state.L1Color, before.L1Color);
  EXPECT_FALSE(m().state.MoreFontBold);
  EXPECT_EQ(window->MonitorBackColour(), 0x00FFFFu);

  // A second opening shows the accepted values.
  auto* again = Open<frmColors>("mnuFarbenUndSchrftArt");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->choice(), TakeColours(m().state));
  EXPECT_EQ(again->choice().colours[4], 0x563412u);
  Close(again);
}

// Each pass opens a fresh about box and closes it with a click on one of the two pictures.
TEST_F(ColoursAndInfo, AboutBoxShowsTheVersionAndClosesOnAClickOnEitherPicture) {
  for (const char* picture : {"Image1", "Image2"}) {
    SCOPED_TRACE(picture);
    auto* info = Open<frmInfo>("mnuInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "Info");
    EXPECT_EQ(info->LabelHeader1->text(), "   Mirant Version 2.2e");
    auto* image = info->findChild<QLabel*>(picture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);
    QPointer<QDialog> gone = info;
    QTest::mouseClick(image, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  }
}

// Switching language changes the dialog's captions; after switching back to German, sample 9 reads
// "Irregulaer" again.
TEST_F(ColoursAndInfo, CaptionsInBothLanguages) {
  window->menus["mnuEnglish"]->trigger();
  auto* d = Open<frmColors>("mnuFarbenUndSchrftArt");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Colour settings");
  EXPECT_EQ(d->findChild<QWidget*>("FrameL2")->property("title").toString(),
            "Text colour of L2 messages");
  EXPECT_EQ(d->menus["mnuHintergrundfarbe"]->text(), "&Background colour");
  Close(d);
  window->menus["mnuGerman"]->trigger();
  d = Open<frmColors>("mnuFarbenUndSchrftArt");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->samples[9]->text(), "Irregulaer");
  Close(d);
}

}  // namespace
}  // namespace mirant
