// A read-out end to end: the tester simulator (and its modem) on a
// pseudo-terminal, the program's serial link, dispatcher and record intake
// into an SQLite database; whether the tester deleted its records is read
// from the simulator.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "link_fakes.h"
#include "logic/call_record_intake.h"
#include "logic/platform_adapters.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "pty_host.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

using kito::test::WaitUntil;

std::chrono::sys_seconds ClockStart() {
  using namespace std::chrono;
  return sys_days{year(2001) / March / 12} + hours(10);
}

class TappedPort : public SerialPortControl {
 public:
  using SerialPortControl::SerialPortControl;
  bool Write(const QByteArray& bytes) override {
    writes << QString::fromLatin1(bytes);
    return SerialPortControl::Write(bytes);
  }
  QStringList writes;
};

constexpr std::size_t kRecords = 12;

class IntakeEndToEnd : public ::testing::Test {
 protected:
  void Start(bool modem) {
    fresh_ = std::make_unique<FreshDatabase>(Backend::kSqlite);
    const DbError e = db_.OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    intake_.SetHost(&linkHost_);

    kitosim::SimulatorOptions options;
    options.modem = modem;
    options.clockStart = ClockStart();
    options.modemTiming = {50, 20, 100, 50};
    records_ = kitosim::MakeRecords(kRecords, 7, {true, true, true, true}, ClockStart());
    options.tester.records = records_;
    simulator_ = std::make_unique<kitosim::Simulator>(std::move(options), 0);
    host_ = std::make_unique<kitosim::PtyHost>(*simulator_);
    ASSERT_TRUE(dir_.isValid());
    QString error;
    ASSERT_TRUE(host_->Start(dir_.filePath("ttyKito"), &error)) << error.toStdString();
    ASSERT_TRUE(devices_.Save("Ports", "COM1", dir_.filePath("ttyKito")));
    QObject::connect(&serial_, &kito::SerialLink::Received, &link_, &TesterLink::ReceiveBytes);
    DefaultModem(g_);
    g_.MsgTitle = "Zolvar";
    g_.PreselectedPrefix = "01019";
    timers_.SetIntervals(20, 30, 150);
    linkHost_.deleteAfter = true;
    link_.OpenPort();
    ASSERT_TRUE(port_.IsOpen()) << port_.LastError().toStdString();
  }
  void TearDown() override {
    timers_.connect.stop();
    timers_.escape.stop();
    timers_.hangUp.stop();
    serial_.Close();
  }

  int Count(const QString& sql) {
    ResultSet rs;
    const DbError e = db_.OpenQuery(sql, {}, rs);
    EXPECT_TRUE(e.ok()) << e.description.toStdString();
    return rs.AtEnd() ? -1 : rs.Value(0).toInt();
  }
  int Stored() { return Count("SELECT COUNT(*) FROM tblInput"); }
  // Every record stored exactly once, none twice.
  int Distinct() {
    return Count("SELECT COUNT(*) FROM (SELECT DISTINCT DatensatzNr, SerienNr FROM tblInput) AS d");
  }
  bool Deleted() { return port_.writes.contains("govh\r\n"); }

  // A local read-out to its "#Stop".
  void ReadOut() {
    port_.writes.clear();
    linkHost_.statuses.clear();
    link_.LocalReadOut();
    ASSERT_TRUE(
        WaitUntil([&] { return linkHost_.LastStatus().startsWith("Die Übertragung ist"); }));
  }
  // A dial to the hang-up.
  void DialToHangUp() {
    port_.writes.clear();
    linkHost_.statuses.clear();
    link_.Dial();
    ASSERT_TRUE(WaitUntil([&] { return !g_.RemoteSession && port_.writes.contains("atH0\r\n"); }));
  }

  QTemporaryDir dir_;
  std::unique_ptr<FreshDatabase> fresh_;
  Rdozugriff db_;
  std::vector<kitosim::CallRecord> records_;
  std::unique_ptr<kitosim::Simulator> simulator_;
  std::unique_ptr<kitosim::PtyHost> host_;
  kito::SettingsStore devices_{"ZolvarIntakeEndToEnd"};
  kito::SerialLink serial_{devices_};
  TappedPort port_{serial_};
  Global g_;
  MemorySettings store_;
  RecordingHost linkHost_;
  CallRecordIntake intake_{db_, g_};
  Timers timers_;
  TesterLink link_{{g_, store_, port_, linkHost_, intake_, timers_.Link()}};
};

TEST_F(IntakeEndToEnd, LocalReadOutStoresEachRecordOnceAndEmptiesTheTester) {
  Start(false);
  ReadOut();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(Distinct(), int(kRecords));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblFiliale WHERE Seriennummer = 4711"), 1);
  EXPECT_EQ(port_.writes, QStringList({"gove0\r\n", "govi\r\n", "govh\r\n", "gota1\r\n"}));
  EXPECT_EQ(linkHost_.LastStatus(), "Die Übertragung ist erfolgreich beendet worden.");
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));

  // The same records again (the tester did not get to delete them): nothing new.
  simulator_->tester().SetRecords(records_);
  ReadOut();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(intake_.FoundStored(), int(kRecords));
  EXPECT_TRUE(Deleted());
  EXPECT_TRUE(linkHost_.errors.isEmpty());
}

TEST_F(IntakeEndToEnd, ModemReadOutTakesOverTheSerialAndEmptiesTheTester) {
  Start(true);
  ASSERT_TRUE(db_.Execute("INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES "
                          "('Nord', 0, 'pelro')")
                  .ok());
  DialToHangUp();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblFiliale"), 1);
  EXPECT_EQ(Count("SELECT Seriennummer FROM tblFiliale WHERE Name = 'Nord'"), 4711);
  EXPECT_EQ(port_.writes, QStringList({"atdt0301234\r\n", "pelro\r\n", "gove0\r\n", "govi\r\n",
                                       "govh\r\n", "gota1\r\n", "+++", "atH0\r\n"}));
  EXPECT_EQ(simulator_->tester().RecordCount(), 0u);

  simulator_->tester().SetRecords(records_);
  DialToHangUp();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_TRUE(Deleted());
}

TEST_F(IntakeEndToEnd, ACutRecordKeepsEverythingInTheTesterUntilAMendedReadOut) {
  Start(false);
  auto cut = records_;
  cut[4].fields = {cut[4].fields[0], cut[4].fields[1], cut[4].fields[2], "12.03.0", "", "", "", ""};
  simulator_->tester().SetRecords(cut);
  ReadOut();
  EXPECT_EQ(Stored(), int(kRecords) - 1);
  EXPECT_FALSE(Deleted());
  EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist beendet. 1 Gebührendatensätze wurden nicht gespeichert und "
            "bleiben im Kito.");
  EXPECT_EQ(linkHost_.errors.size(), 1);

  simulator_->tester().SetRecords(records_);
  ReadOut();
  EXPECT_EQ(intake_.Stored(), 1);
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(Distinct(), int(kRecords));
  EXPECT_TRUE(Deleted());
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));
}

TEST_F(IntakeEndToEnd, ARecordSentTwiceInOneTransferIsStoredOnce) {
  Start(false);
  auto twice = records_;
  twice.insert(twice.begin() + 6, records_[3]);
  simulator_->tester().SetRecords(twice);
  ReadOut();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(intake_.FoundStored(), 1);
  EXPECT_TRUE(Deleted());
}

TEST_F(IntakeEndToEnd, CarrierLostMidTransferKeepsWhatCameAndTheRedialStoresTheRest) {
  Start(true);
  simulator_->SetNoCarrierAfter(3);
  DialToHangUp();
  EXPECT_FALSE(Deleted());
  const int first = Stored();
  EXPECT_GT(first, 0);
  EXPECT_LT(first, int(kRecords));
  EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
  // Committed without a "#Stop": another connection sees them.
  Rdozugriff other;
  ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, fresh_->connect).ok());
  EXPECT_TRUE(WaitUntil([&] {
    ResultSet rs;
    return other.OpenQuery("SELECT COUNT(*) FROM tblInput", {}, rs).ok() &&
           rs.Value(0).toInt() == first;
  }));

  simulator_->SetNoCarrierAfter(-1);
  DialToHangUp();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(Distinct(), int(kRecords));
  EXPECT_EQ(intake_.FoundStored(), first);
  EXPECT_TRUE(Deleted());
  EXPECT_EQ(simulator_->tester().RecordCount(), 0u);
}

}  // namespace
}  // namespace zolvar::test
