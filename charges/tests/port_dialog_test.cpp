// The port dialog offscreen, with the tester simulator on a pseudo-terminal
// as COM1.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "link_fakes.h"
#include "logic/platform_adapters.h"
#include "logic/startup.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "pty_host.h"
#include "windows/frm_port.h"

namespace zolvar::test {
namespace {

using kito::test::WaitUntil;

class PortDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    kitosim::SimulatorOptions options;
    // The simulator stands in for the tester; host_ exposes it on a pseudo-terminal so the serial
    // link talks to it as to a real device.
    simulator_ = std::make_unique<kitosim::Simulator>(std::move(options), 0);
    host_ = std::make_unique<kitosim::PtyHost>(*simulator_);
    ASSERT_TRUE(dir_.isValid());
    QString error;
    // Start creates the terminal link at dir_/ttyKito; on failure `error` carries the reason,
    // printed with the assertion.
    ASSERT_TRUE(host_->Start(dir_.filePath("ttyKito"), &error)) << error.toStdString();
    // COM1 maps to the simulator's terminal and COM5 to a path that never exists, giving one port
    // that opens and one that fails.
    ASSERT_TRUE(devices_.Save("Ports", "COM1", dir_.filePath("ttyKito")));
    ASSERT_TRUE(devices_.Save("Ports", "COM5", dir_.filePath("missing")));
    // Blanks the saved port number and settings so the link opens on its defaults; the tests then
    // expect port 1 at 9600,n,8,1.
    for (const char* key : {"CommPort", "Settings"}) devices_.Save("Properties", key, "");
    // Bytes read from the serial device are handed to the tester link, so replies from the
    // simulator reach linkHost_.
    QObject::connect(&serial_, &kito::SerialLink::Received, &link_, &TesterLink::ReceiveBytes);
    g_.MsgTitle = "Zolvar";
    link_.OpenPort();
    ASSERT_TRUE(port_.IsOpen()) << port_.LastError().toStdString();
  }
  // Closes the serial link before the members are destroyed in reverse order, so link_, port_ and
  // serial_ go away with the device already shut.
  void TearDown() override { serial_.Close(); }

  QTemporaryDir dir_;
  std::unique_ptr<kitosim::Simulator> simulator_;
  std::unique_ptr<kitosim::PtyHost> host_;
  // Members are built in declaration order: store_, serial_, port_ and link_ all take references
  // to earlier members, so devices_ must stay declared above them.
  kito::SettingsStore devices_{"ZolvarPortDialog"};
  StoreSettings store_{devices_};
  kito::SerialLink serial_{devices_};
  // Wraps serial_ and records each string written to the tester in `writes`, which the tests
  // compare against the expected commands.
  TappedPort port_{serial_};
  Global g_;
  RecordingHost linkHost_;
  RecordingSink sink_;
  Timers timers_;
  // The link gets the global state, the settings, the tapped port, the recording host, the sink
  // and the link timers, so everything it reports lands in linkHost_.
  TesterLink link_{{g_, store_, port_, linkHost_, sink_, timers_.Link()}};
};

// With the link closed, the port is set to 3 at 19200 so the dialog's starting selection can be
// checked against those values.
TEST_F(PortDialog, ListsSelectionAndLabels) {
  serial_.Close();
  ASSERT_TRUE(port_.SetPortNumber(3));
  ASSERT_TRUE(port_.SetSettings("19200,n,8,1"));
  frmPort dialog(link_, port_, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Serielle Schnittstelle");
  // Sixteen entries, Com1 at index 0 through Com16 at index 15.
  ASSERT_EQ(dialog.cboPort->count(), 16);
  // Each number names the device it opens; those that exist are marked.
  EXPECT_EQ(dialog.cboPort->itemText(0), "Com1  –  " + dir_.filePath("ttyKito") + "  ✓");
  // COM5's device does not exist, so it gets no check mark and carries a foreground colour, while
  // the existing COM1 has none.
  EXPECT_EQ(dialog.cboPort->itemText(4), "Com5  –  " + dir_.filePath("missing"));
  EXPECT_TRUE(dialog.cboPort->itemData(4, Qt::ForegroundRole).isValid());
  EXPECT_FALSE(dialog.cboPort->itemData(0, Qt::ForegroundRole).isValid());
  // Unsaved numbers fall back to /dev/ttyS with the number minus one: Com16 gives ttyS15 and Com3
  // gives ttyS2.
  EXPECT_TRUE(dialog.cboPort->itemText(15).startsWith("Com16  –  /dev/ttyS15"));
  EXPECT_TRUE(dialog.cboPort->currentText().startsWith("Com3  –  /dev/ttyS2"));
  // Only two speeds are offered, 9600 first, and the current one follows the port's settings.
  ASSERT_EQ(dialog.cboBaud->count(), 2);
  EXPECT_EQ(dialog.cboBaud->itemText(0), "9600");
  EXPECT_EQ(dialog.cboBaud->currentText(), "19200");
  EXPECT_EQ(dialog.lblPort->text(), "Serielle Portnummer:");
  EXPECT_EQ(dialog.lblBaud->text(), "Baudrate:");
  EXPECT_EQ(dialog.cmdUebernehmen->text(), "Übernehmen");
  EXPECT_TRUE(dialog.cmdUebernehmen->isDefault());
  // Shown first, so that triggering the Beenden action has a visible window to hide.
  dialog.show();
  auto* close = dialog.findChild<QAction*>("mnuBeenden");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "&Beenden");
  close->trigger();
  EXPECT_FALSE(dialog.isVisible());
}

// The tester is told the new speed in a command sent at the old speed, and only then does the PC
// side switch.
TEST_F(PortDialog, NewSpeedIsToldAtTheOldOneThenThePcFollows) {
  frmPort dialog(link_, port_, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.cboBaud->currentText(), "9600");
  // Index 1 is 19200, the second of the two speeds.
  dialog.cboBaud->setCurrentIndex(1);
  dialog.cmdUebernehmen->click();
  // The simulated tester hears a command only at its own speed.
  EXPECT_TRUE(WaitUntil([&] { return simulator_->Baud() == 19200; }));
  // Exactly one write: the speed command, with no retries or extra commands.
  EXPECT_EQ(port_.writes, QStringList({"godu1\r\n"}));
  EXPECT_EQ(port_.Settings(), "19200,n,8,1");
  EXPECT_EQ(devices_.Get("Properties", "Settings"), "19200,n,8,1");
  EXPECT_EQ(linkHost_.LastStatus(), "Serielle Schnittstellenparameter:19200,n,8,1 COM1");
  EXPECT_TRUE(dialog.isVisible());
  // A query sent after the switch is answered, so both sides now agree on 19200.
  link_.SendCommand("gotg");
  EXPECT_TRUE(WaitUntil([&] { return linkHost_.debug.contains("~Kito-S0 Ver:2.1j\r\n"); }));
  EXPECT_TRUE(linkHost_.warnings.isEmpty());
  EXPECT_TRUE(linkHost_.errors.isEmpty());
}

// COM5's device is missing, so opening it fails: one warning, neither property saved, and no speed
// command sent to the tester.
TEST_F(PortDialog, PortThatDoesNotOpenSavesNothing) {
  frmPort dialog(link_, port_, nullptr);
  dialog.show();
  dialog.cboPort->setCurrentIndex(4);
  dialog.cboBaud->setCurrentIndex(1);
  dialog.cmdUebernehmen->click();
  EXPECT_EQ(linkHost_.warnings, QStringList({kPortWarning}));
  EXPECT_EQ(devices_.Get("Properties", "CommPort"), "");
  EXPECT_EQ(devices_.Get("Properties", "Settings"), "");
  EXPECT_TRUE(port_.writes.isEmpty());
  // The old port stays in use.
  EXPECT_EQ(port_.PortNumber(), 1);
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_EQ(port_.Settings(), "9600,n,8,1");
}

}  // namespace
}  // namespace zolvar::test
