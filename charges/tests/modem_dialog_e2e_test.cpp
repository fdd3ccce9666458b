// The modem settings dialog against the tester simulator on a
// pseudo-terminal: the init string on the line, accepting around a closed
// and reopened port, and a dial with the newly chosen station.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "link_fakes.h"
#include "logic/platform_adapters.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "pty_host.h"
#include "test_backends.h"
#include "windows/frm_dfu.h"

namespace zolvar::test {
namespace {

using kito::test::WaitUntil;

// The program's port, keeping each write and each opening and closing.
class TappedPort : public SerialPortControl {
 public:
  using SerialPortControl::SerialPortControl;
  // Bytes are kept as Latin-1 text before they are passed on, so expectations compare strings such
  // as "atE0X0\r\n".
  bool Write(const QByteArray& bytes) override {
    writes << QString::fromLatin1(bytes);
    return SerialPortControl::Write(bytes);
  }
  // "open" is recorded before delegating, so a failed open is logged too.
  bool Open() override {
    events << "open";
    return SerialPortControl::Open();
  }
  void Close() override {
    events << "close";
    SerialPortControl::Close();
  }
  QStringList writes;
  QStringList events;
};

// Records each box as "title|text"; every yes/no question is answered no.
class ShownBoxes : public MessageBoxes {
 public:
  void Show(QWidget*, const QString& title, const QString& text, Icon) override {
    shown << title + "|" + text;
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  QStringList shown;
};

class ModemDialogOnTheLine : public ::testing::Test {
 protected:
  void SetUp() override {
    kitosim::SimulatorOptions options;
    options.modem = true;
    options.modemTiming = {50, 20, 100, 50};
    // The same password as the seeded Hamburg branch, so a dial that sends Hamburg's password is
    // accepted by the simulator.
    options.tester.password = "geheimH";
    options.tester.records = kitosim::MakeRecords(3, 7, {true, true, true, true}, {});
    simulator_ = std::make_unique<kitosim::Simulator>(std::move(options), 0);
    host_ = std::make_unique<kitosim::PtyHost>(*simulator_);
    ASSERT_TRUE(dir_.isValid());
    QString error;
    ASSERT_TRUE(host_->Start(dir_.filePath("ttyKito"), &error)) << error.toStdString();
    // Maps COM1 to the pseudo-terminal, so the serial link opens the simulator's end.
    ASSERT_TRUE(devices_.Save("Ports", "COM1", dir_.filePath("ttyKito")));
    // Bytes received on the line reach TesterLink, which is how a dial's replies are processed.
    QObject::connect(&serial_, &kito::SerialLink::Received, &link_, &TesterLink::ReceiveBytes);

    ASSERT_TRUE(db_.OpenDatabase(fresh_.dsn, fresh_.connect).ok());
    for (const char* sql :
         {"INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
          "VALUES ('B', 'Berlin', 1, '0301234', 'geheimB')",
          "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
          "VALUES ('H', 'Hamburg', 2, '0407777', 'geheimH')"}) {
      ASSERT_TRUE(db_.Execute(sql).ok()) << sql;
    }
    DefaultModem(g_);
    g_.MsgTitle = "Zolvar";
    g_.InitCommand = "E0X0";
    // Berlin's number is the starting station, which the dialog is expected to show.
    store_.values["Modem/Gegenstelle"] = "0301234";
    timers_.SetIntervals(20, 30, 150);
    link_.OpenPort();
    ASSERT_TRUE(port_.IsOpen()) << port_.LastError().toStdString();
    // The opening above is cleared, so the tests see only the dialog's own closes and opens.
    port_.events.clear();
  }
  // The timers stop before the line closes, so nothing fires against a closed port.
  void TearDown() override {
    timers_.connect.stop();
    timers_.escape.stop();
    timers_.hangUp.stop();
    serial_.Close();
  }
  std::unique_ptr<frmDfu> Open() {
    return std::make_unique<frmDfu>(frmDfu::Parts{g_, store_, db_, link_, port_, boxes_}, nullptr);
  }

  // Members are built in declaration order: serial_ needs devices_, port_ needs serial_, and link_
  // needs port_, timers_ and the recorders, so this order must be kept.
  QTemporaryDir dir_;
  std::unique_ptr<kitosim::Simulator> simulator_;
  std::unique_ptr<kitosim::PtyHost> host_;
  kito::SettingsStore devices_{"ZolvarModemDialog"};
  kito::SerialLink serial_{devices_};
  TappedPort port_{serial_};
  FreshDatabase fresh_{Backend::kSqlite};
  Rdozugriff db_;
  Global g_;
  MemorySettings store_;
  ShownBoxes boxes_;
  RecordingHost linkHost_;
  RecordingSink sink_;
  Timers timers_;
  TesterLink link_{{g_, store_, port_, linkHost_, sink_, timers_.Link()}};
};

TEST_F(ModemDialogOnTheLine, InitSendsTheStringInForceAtOpening) {
  auto w = Open();
  // The typed text is not what gets sent. The init string in force is g_.InitCommand, written with
  // an "at" prefix.
  w->TextPCInitString->setText("Z9");
  w->ButtonInitModem->click();
  EXPECT_EQ(port_.writes, QStringList({"atE0X0\r\n"}));
  // "atE0X0\r\n" is 8 bytes, so the wait ends once the simulator has read the whole init string.
  ASSERT_TRUE(WaitUntil([&] { return host_->BytesRead() >= 8; }));
  EXPECT_TRUE(boxes_.shown.isEmpty());

  // With the port closed: the warning, nothing on the line.
  link_.ClosePort();
  // The warning carries g_.MsgTitle as its title, and the write count stays at one.
  w->ButtonInitModem->click();
  EXPECT_EQ(boxes_.shown, QStringList({"Zolvar|Der Kommunikationsport ist nicht geöffnet."}));
  EXPECT_EQ(port_.writes.size(), 1);
}

TEST_F(ModemDialogOnTheLine, AcceptReopensThePortAndTheNewStationIsDialled) {
  auto w = Open();
  ASSERT_EQ(w->TextPCRemoteNummer->text(), "0301234");
  w->cboGegenstelle->setCurrentIndex(2);
  // setCurrentIndex emits no activated signal, so it is emitted by hand as a user's choice would.
  emit w->cboGegenstelle->activated(2);
  w->ButtonPcAccept->click();
  ASSERT_EQ(w->result(), QDialog::Accepted);
  // Accepting closes the port and opens it again, in that order.
  EXPECT_EQ(port_.events, QStringList({"close", "open"}));
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_TRUE(boxes_.shown.isEmpty());

  link_.Dial();
  ASSERT_TRUE(WaitUntil([&] { return !g_.RemoteSession && port_.writes.contains("atH0\r\n"); }));
  ASSERT_GE(port_.writes.size(), 2);
  // The first write dials Hamburg's number and the second sends Hamburg's password, so the newly
  // chosen station is the one in force.
  EXPECT_EQ(port_.writes[0], "atdt0407777\r\n");
  EXPECT_EQ(port_.writes[1], "geheimH\r\n");
  EXPECT_EQ(sink_.records.size(), 3);  // the tester took the password
  EXPECT_TRUE(linkHost_.statuses.contains("Verbindungsaufbau erfolgreich."));
}

}  // namespace
}  // namespace zolvar::test
