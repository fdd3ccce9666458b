// A read-out end to end: the tester simulator (and its modem) on a
// pseudo-terminal, the program's serial link, dispatcher and record intake
// into an SQLite database; whether the tester deleted its records is read
// from the simulator.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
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

// The user takes a while over the error box: the rest of the read-out
// arrives while it is open and waits in the port until the box is answered.
void AnswerTheBoxLate(RecordingHost& host, kitosim::Simulator& simulator) {
  host.onErrorBox = [&simulator] {
    EXPECT_TRUE(WaitUntil([&] { return !simulator.OutputPending(); }));
    QEventLoop moment;
    QTimer::singleShot(300, &moment, &QEventLoop::quit);
    moment.exec();
  };
}

constexpr std::size_t kRecords = 12;

class IntakeEndToEnd : public ::testing::Test {
 protected:
  // `databaseFile`: the SQLite file somewhere else than the fresh one.
  void Start(bool modem, const QString& databaseFile = {}) {
    fresh_ = std::make_unique<FreshDatabase>(Backend::kSqlite);
    connect_ = databaseFile.isEmpty()
                   ? fresh_->connect
                   : QStringLiteral("DSN=%1;UID=;PWD=;DATABASE=%2;").arg(fresh_->dsn, databaseFile);
    const DbError e = db_.OpenDatabase(fresh_->dsn, connect_);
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
  void CutRecordWhileTheBoxIsOpen(bool modem);
  void CommitsFailThenTheNextReadOutStoresAll(const std::function<void()>& mend);
  void RecordsStop(bool modem);
  void NextTesterAfterARest(bool strayByte);

  // A local read-out to its "#Stop".
  void ReadOut() {
    port_.writes.clear();
    linkHost_.statuses.clear();
    link_.LocalReadOut();
    // A database held by another program makes a record wait a while.
    // Every end text closes with the counts.
    ASSERT_TRUE(WaitUntil(
        [&] { return linkHost_.LastStatus().contains(QStringLiteral("Gebührendatensätze: ")); },
        60000));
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
  QString connect_;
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
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 12 gespeichert, "
            "0 bereits vorhanden, 0 abgewiesen.");
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));

  // The same records again (the tester did not get to delete them): nothing new.
  simulator_->tester().SetRecords(records_);
  ReadOut();
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 0 gespeichert, "
            "12 bereits vorhanden, 0 abgewiesen.");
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
            "Die Übertragung ist beendet. 1 Gebührendatensatz wurde nicht gespeichert und "
            "bleibt im Kito. Gebührendatensätze: 11 gespeichert, 0 bereits vorhanden, "
            "1 abgewiesen.");
  EXPECT_EQ(linkHost_.errors.size(), 1);

  simulator_->tester().SetRecords(records_);
  ReadOut();
  EXPECT_EQ(intake_.Stored(), 1);
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_EQ(Distinct(), int(kRecords));
  EXPECT_TRUE(Deleted());
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));
}

// Record 5 loses its second half and its line end, so record 6 joins its
// line; 7 to 12 and "#Stop" come while the box is open. Once it is answered
// the read-out ends as without the bad line.
void IntakeEndToEnd::CutRecordWhileTheBoxIsOpen(bool modem) {
  Start(modem);
  simulator_->SetCutRecord(5);
  simulator_->SetPauseAfter(6, 500);
  AnswerTheBoxLate(linkHost_, *simulator_);
  if (modem) {
    DialToHangUp();
    EXPECT_EQ(port_.writes.mid(port_.writes.size() - 2), QStringList({"+++", "atH0\r\n"}));
  } else {
    ReadOut();
  }
  EXPECT_EQ(linkHost_.errors.size(), 1);
  EXPECT_EQ(Stored(), int(kRecords) - 2);
  EXPECT_EQ(Distinct(), int(kRecords) - 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblInput WHERE DatensatzNr IN ('5', '6')"), 0);
  EXPECT_FALSE(Deleted());
  EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
  EXPECT_TRUE(link_.ReceiveBuffer().isEmpty()) << "nothing left behind in the buffer";
}

TEST_F(IntakeEndToEnd, ACutRecordWhileTheBoxIsOpenLocally) {
  CutRecordWhileTheBoxIsOpen(false);
}

TEST_F(IntakeEndToEnd, ACutRecordWhileTheBoxIsOpenOverTheModem) {
  CutRecordWhileTheBoxIsOpen(true);
}

TEST_F(IntakeEndToEnd, GarbageAndAMalformedRecordBetweenRecordsLeaveTheRestStored) {
  Start(false);
  auto records = records_;
  records[5].fields[3] = "12.03.01-25:61:00";
  simulator_->tester().SetRecords(records);
  simulator_->SetGarbageAfter(3);
  simulator_->SetPauseAfter(6, 500);
  AnswerTheBoxLate(linkHost_, *simulator_);
  ReadOut();
  EXPECT_EQ(linkHost_.errors.size(), 1);
  EXPECT_EQ(Stored(), int(kRecords) - 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblInput WHERE DatensatzNr = '6'"), 0);
  EXPECT_FALSE(Deleted());
  EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
}

TEST_F(IntakeEndToEnd, TheEndTextCountsStoredAlreadyPresentAndRefusedRecords) {
  Start(false);
  auto records = records_;
  records.insert(records.begin() + 6, records_[3]);  // sent twice
  records[9].fields[1].insert(1, 1, '\x1B');         // damaged on the line
  simulator_->tester().SetRecords(records);
  ReadOut();
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist beendet. 1 Gebührendatensatz wurde nicht gespeichert und "
            "bleibt im Kito. Gebührendatensätze: 11 gespeichert, 1 bereits vorhanden, "
            "1 abgewiesen.");
  EXPECT_FALSE(Deleted());
}

bool StartsWithTheDatabaseText(const QString& status) {
  return status.startsWith(
      "12 Gebührendatensätze konnten nicht in der Datenbank gespeichert werden und bleiben im "
      "Kito. Die Datenbank meldet: ");
}

TEST_F(IntakeEndToEnd, ADatabaseLockedForTheWholeReadOutIsNamedAndNothingIsConfirmed) {
  Start(false);
  // Another program holds a write transaction the whole time.
  Rdozugriff other;
  ASSERT_TRUE(other.OpenDatabase(fresh_->dsn, connect_).ok());
  ASSERT_TRUE(other.BeginTrans().ok());
  ASSERT_TRUE(other.Execute("INSERT INTO tblFiliale (Name, Seriennummer) VALUES ('x', 1)").ok());
  ReadOut();
  EXPECT_TRUE(StartsWithTheDatabaseText(linkHost_.LastStatus())) << linkHost_.LastStatus();
  EXPECT_TRUE(linkHost_.LastStatus().contains("locked")) << "the database's own message";
  EXPECT_TRUE(linkHost_.LastStatus().endsWith(
      "Gebührendatensätze: 0 gespeichert, 0 bereits vorhanden, 12 abgewiesen."));
  EXPECT_FALSE(linkHost_.LastStatus().contains(kNoTesterText));
  ASSERT_EQ(linkHost_.errors.size(), 1);
  EXPECT_FALSE(Deleted());

  // Let go: nothing of the read-out turns up later.
  ASSERT_TRUE(other.RollbackTrans().ok());
  QEventLoop moment;
  QTimer::singleShot(3 * CallRecordIntake::kCommitDelayMs, &moment, &QEventLoop::quit);
  moment.exec();
  EXPECT_EQ(Stored(), 0);
  ReadOut();
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_TRUE(Deleted());
}

// A small file system of the test's own, in a mount namespace of its own
// (the calling thread's): root only.
class SmallFileSystem {
 public:
  SmallFileSystem() {
    if (::geteuid() != 0 || !dir_.isValid() || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return;
    }
    mounted_ = ::mount("kito-test", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                       "size=512k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  // Fills what is left with one file.
  void Fill() {
    QFile filler(FilePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  void Free() { ASSERT_TRUE(QFile::remove(FilePath("filler"))); }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

// Every commit of a read-out fails: it stores and confirms nothing, and
// once the database takes commits again the next read-out stores all.
void IntakeEndToEnd::CommitsFailThenTheNextReadOutStoresAll(const std::function<void()>& mend) {
  ReadOut();
  EXPECT_TRUE(StartsWithTheDatabaseText(linkHost_.LastStatus())) << linkHost_.LastStatus();
  EXPECT_TRUE(linkHost_.LastStatus().endsWith(
      "Gebührendatensätze: 0 gespeichert, 0 bereits vorhanden, 12 abgewiesen."));
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(Deleted());

  mend();
  linkHost_.errors.clear();
  ReadOut();
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 12 gespeichert, "
            "0 bereits vorhanden, 0 abgewiesen.");
  EXPECT_TRUE(linkHost_.errors.isEmpty()) << linkHost_.errors.join('\n');
  EXPECT_EQ(Stored(), int(kRecords));
  EXPECT_TRUE(Deleted());
  // And the next transaction commits too.
  ASSERT_TRUE(WaitUntil([&] { return simulator_->tester().RecordCount() == 0; }));
  simulator_->tester().SetRecords(records_);
  ReadOut();
  EXPECT_EQ(intake_.FoundStored(), int(kRecords));
}

TEST_F(IntakeEndToEnd, AFullDiskStoresAndConfirmsNothingAndTheNextReadOutStoresAll) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system (needs root and mount namespaces)";
  Start(false, disk.FilePath("Comport.mdb"));
  disk.Fill();
  CommitsFailThenTheNextReadOutStoresAll([&] { disk.Free(); });
}

TEST_F(IntakeEndToEnd, RefusedCommitsStoreAndConfirmNothingAndTheNextReadOutStoresAll) {
  Start(false);
  db_.FailCommitsForTesting("database or disk is full");
  CommitsFailThenTheNextReadOutStoresAll([&] { db_.FailCommitsForTesting({}); });
}

TEST_F(IntakeEndToEnd, ARemoteTesterSilentAfterConnectIsHungUp) {
  Start(true);
  simulator_->modem()->SetSilentAfterConnect(true);
  DialToHangUp();
  EXPECT_TRUE(linkHost_.statuses.contains(
      "Die Gegenstelle hat sich nach dem Verbindungsaufbau nicht gemeldet. Die Verbindung wird "
      "beendet."))
      << linkHost_.statuses.join('\n');
  EXPECT_EQ(port_.writes, QStringList({"atdt0301234\r\n", "+++", "atH0\r\n"}));
}

const QString kStoppedSending = QStringLiteral(
    "Der Kito sendet nicht mehr. Die Übertragung ist abgebrochen worden; die "
    "Gebührendatensätze bleiben im Kito.");

void IntakeEndToEnd::RecordsStop(bool modem) {
  Start(modem);
  link_.SetReadOutSilence(1500);
  simulator_->SetPauseAfter(3, 600000);  // longer than the test
  if (modem) {
    DialToHangUp();
    EXPECT_EQ(port_.writes.mid(port_.writes.size() - 2), QStringList({"+++", "atH0\r\n"}));
  } else {
    port_.writes.clear();
    link_.LocalReadOut();
    ASSERT_TRUE(WaitUntil([&] { return linkHost_.LastStatus() == kStoppedSending; }, 30000))
        << linkHost_.LastStatus();
  }
  EXPECT_TRUE(linkHost_.statuses.contains(kStoppedSending));
  EXPECT_FALSE(Deleted());
  EXPECT_EQ(Stored(), 3);
  EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
}

TEST_F(IntakeEndToEnd, ALocalReadOutWhoseRecordsStopIsEndedAndNothingConfirmed) {
  RecordsStop(false);
}

TEST_F(IntakeEndToEnd, ARemoteReadOutWhoseRecordsStopIsHungUpAndNothingConfirmed) {
  RecordsStop(true);
}

// A remote tester breaks off inside a record and goes quiet: the half line
// is the end of that read-out, not the start of a unit that the modem's
// answers to the hang-up would complete into a cut record.
TEST_F(IntakeEndToEnd, ARemoteReadOutBrokenOffInARecordEndsWithoutACutRecord) {
  Start(true);
  link_.SetReadOutSilence(1500);
  simulator_->SetBreakOffRecord(5);
  DialToHangUp();
  EXPECT_TRUE(linkHost_.statuses.contains(kStoppedSending)) << linkHost_.statuses.join('\n');
  EXPECT_TRUE(linkHost_.errors.isEmpty()) << linkHost_.errors.join('\n');
  EXPECT_EQ(Stored(), 4);
  EXPECT_FALSE(Deleted());
}

// The user hangs up a remote read-out that broke off inside a record: the
// half line ends there, and the modem's answers to the escape and the
// hang-up do not complete it into a record, wherever the cut lies. The
// record stays in the tester.
TEST_F(IntakeEndToEnd, AHangUpAfterARemoteReadOutBrokeOffInARecordLeavesNoCutRecord) {
  Start(true);
  const std::string fifth = records_[4].HashLine();
  const struct {
    const char* name;
    std::size_t keep;  // bytes of the fifth record sent
  } cuts[] = {
      {"after its first \"#\"", 1},
      {"inside its date", fifth.size() / 2},
      {"before its line end", fifth.size()},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const QString half = QString::fromStdString(fifth.substr(0, cut.keep));
    simulator_->SetBreakOffRecord(5, int(cut.keep));
    linkHost_.errors.clear();
    port_.writes.clear();
    link_.Dial();
    ASSERT_TRUE(WaitUntil([&] { return link_.ReceiveBuffer() == half; }));
    link_.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return !g_.RemoteSession && port_.writes.contains("atH0\r\n"); }));
    EXPECT_EQ(port_.writes.mid(port_.writes.size() - 2), QStringList({"+++", "atH0\r\n"}));
    EXPECT_TRUE(linkHost_.errors.isEmpty()) << linkHost_.errors.join('\n');
    EXPECT_EQ(Stored(), 4);
    EXPECT_FALSE(Deleted());
    EXPECT_EQ(simulator_->tester().RecordCount(), kRecords);
    // The modem's last "OK" was read as a line of its own.
    ASSERT_TRUE(WaitUntil([&] { return linkHost_.debug.endsWith("OK\r\n"); }));
    EXPECT_EQ(link_.ReceiveBuffer(), "");
  }
}

// Read-out 1 leaves something behind in the receive buffer: half a record
// and then silence, or a stray byte after the answer to "gota1". Read-out 2
// comes from another tester: its records go under its serial number only.
void IntakeEndToEnd::NextTesterAfterARest(bool strayByte) {
  Start(false);
  link_.SetReadOutSilence(1500);
  if (strayByte) {
    simulator_->SetStrayAfterAnswer(true);
    ReadOut();
    ASSERT_TRUE(WaitUntil([&] { return link_.ReceiveBuffer() == QString(QChar(0xFF)); }));
  } else {
    simulator_->SetBreakOffRecord(5);
    link_.LocalReadOut();
    ASSERT_TRUE(WaitUntil([&] { return linkHost_.LastStatus() == kStoppedSending; }, 30000))
        << linkHost_.LastStatus();
    ASSERT_FALSE(link_.ReceiveBuffer().isEmpty()) << "half a record left";
    EXPECT_FALSE(Deleted());
  }
  const int first = Stored();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblInput WHERE SerienNr = 4711"), first);

  simulator_->SetBreakOffRecord(0);
  simulator_->tester().SetSerial("4712");
  simulator_->tester().SetRecords(
      kitosim::MakeRecords(kRecords, 8, {true, true, true, true}, ClockStart()));
  ReadOut();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblInput WHERE SerienNr = 4712"), int(kRecords));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM tblInput WHERE SerienNr = 4711"), first);
  EXPECT_EQ(Stored(), first + int(kRecords));
  EXPECT_TRUE(Deleted()) << "confirmed once stored under its own tester";
  EXPECT_EQ(linkHost_.LastStatus(),
            "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 12 gespeichert, "
            "0 bereits vorhanden, 0 abgewiesen.");
  EXPECT_TRUE(linkHost_.errors.isEmpty()) << linkHost_.errors.join('\n');
}

TEST_F(IntakeEndToEnd, HalfARecordLeftBehindLeavesTheNextTestersSerialNumberInForce) {
  NextTesterAfterARest(false);
}

TEST_F(IntakeEndToEnd, AStrayByteLeftBehindLeavesTheNextTestersSerialNumberInForce) {
  NextTesterAfterARest(true);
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
