// The main window's side of the tester link, offscreen: its menu entries,
// the debug box, the progress bar and one message box at a time.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "link_fakes.h"
#include "logic/call_record_intake.h"
#include "platform/testing/pseudo_terminal.h"
#include "platform/testing/qt_printers.h"
#include "pty_host.h"
#include "test_backends.h"
#include "windows/frm_main.h"
#include "windows/main_window_link.h"

namespace zolvar::test {
namespace {

// Boxes that may be asked for another box while one is open.
class NestingBoxes : public MessageBoxes {
 public:
  void Show(QWidget*, const QString& title, const QString& text, Icon) override {
    ++depth;
    deepest = std::max(deepest, depth);
    shown << title + "|" + text;
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    --depth;
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  QStringList shown;
  int depth = 0;
  int deepest = 0;
  std::function<void()> whileOpen;
};

class MainWindowSide : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultModem(g_);
    g_.MsgTitle = "Zolvar";
    port_.Open();
  }
  QAction* Entry(const QString& text) {
    for (QAction* a : window_.findChildren<QAction*>()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
  void Type(const QString& text) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(window_.TextMore, &key);
  }

  Global g_;
  MemorySettings store_;
  RecordingPort port_;
  Rdozugriff db_;
  NestingBoxes boxes_;
  RecordingSink sink_;
  frmMain window_{{g_, store_, db_, port_, boxes_, QString(), QString()}};
  MainWindowLink side_{{window_, g_, store_, port_, boxes_, sink_}};
};

TEST_F(MainWindowSide, EntriesReadOutDialAndHangUp) {
  for (const char* text :
       {"&Starten", "A&uflegen", "Gebührensätze &einlesen", "&Serielle Schnittstelle"}) {
    ASSERT_NE(Entry(text), nullptr) << text;
    EXPECT_TRUE(Entry(text)->isEnabled()) << text;
  }
  Entry("Gebührensätze &einlesen")->trigger();
  EXPECT_EQ(window_.Tag(), "INTERN");
  EXPECT_EQ(port_.written, "gove0\r\ngovi\r\n");
  EXPECT_EQ(window_.StatusPanel("Settings")->text(), kNoTesterText);

  port_.written.clear();
  Entry("&Starten")->trigger();
  EXPECT_EQ(window_.Tag(), "FERN");
  EXPECT_EQ(port_.written, "atdt0301234\r\n");
  EXPECT_FALSE(window_.ProgressBar->isHidden());
  EXPECT_EQ(window_.ProgressBar->maximum(), 45000);
  EXPECT_TRUE(window_.TimerVerbindungsaufbau->isActive());
  Entry("A&uflegen")->trigger();
  EXPECT_TRUE(window_.ProgressBar->isHidden());
  EXPECT_FALSE(window_.TimerVerbindungsaufbau->isActive());
  EXPECT_TRUE(window_.TimerUebergangDatBef->isActive());
  EXPECT_EQ(window_.StatusPanel("Settings")->text(), "Die Übertragung ist unterbrochen worden.");
  window_.TimerUebergangDatBef->stop();
}

TEST_F(MainWindowSide, DebugBoxShowsUnitsAndSendsTypedKeys) {
  side_.Link().ReceiveData("<b>#Start</b>\r\n");
  EXPECT_EQ(window_.TextMore->toPlainText(), "<b>#Start</b>\n");
  window_.findChild<QAction*>("mnuDebug")->trigger();
  side_.Link().SendCommand("govi");
  EXPECT_EQ(window_.TextMore->toPlainText(), "pc->kito:govi\n");

  port_.written.clear();
  g_.LocalEcho = false;
  Type("g");
  EXPECT_EQ(port_.written, "g");
  EXPECT_EQ(window_.TextMore->toPlainText(), "pc->kito:govi\n");
  g_.LocalEcho = true;
  Type("o");
  EXPECT_EQ(port_.written, "go");
  EXPECT_TRUE(window_.TextMore->toPlainText().contains('o' + QString()));
  port_.Close();
  window_.TextMore->clear();
  Type("x");
  EXPECT_EQ(port_.written, "go");
  EXPECT_EQ(window_.TextMore->toPlainText(), "x");
}

TEST_F(MainWindowSide, DebugBoxFollowsTheNewestLineUnlessScrolledUp) {
  window_.findChild<QAction*>("mnuDebug")->trigger();
  window_.resize(600, 400);
  window_.show();
  QScrollBar* bar = window_.TextMore->verticalScrollBar();
  for (int i = 0; i < 200; ++i) side_.AppendDebugText(QStringLiteral("Zeile %1\r\n").arg(i));
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());

  // The user reads further up: the box stays there.
  bar->setValue(3);
  for (int i = 0; i < 20; ++i) side_.AppendDebugText(QStringLiteral("mehr %1\r\n").arg(i));
  EXPECT_EQ(bar->value(), 3);
  // Back at the end, it follows again.
  bar->setValue(bar->maximum());
  side_.AppendDebugText("neu\r\n");
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(MainWindowSide, OneBoxAtATime) {
  // A unit's error box is open when a timer finds the port closed.
  boxes_.whileOpen = [&] {
    port_.Close();
    side_.Link().OnEscapeTimer();
  };
  side_.Link().ReceiveData("#SerNr:x\r\n");
  EXPECT_EQ(boxes_.deepest, 1);
  ASSERT_EQ(boxes_.shown.size(), 2);
  EXPECT_TRUE(boxes_.shown[0].startsWith("Error|Error # 13"));
  EXPECT_EQ(boxes_.shown[1], "Zolvar|" + kPortNotOpenText);
}

TEST_F(MainWindowSide, DebugBoxKeepsItsLastLinesOnly) {
  const int lines = frmMain::kDebugLines + 500;
  for (int i = 1; i <= lines; ++i) side_.AppendDebugText(QStringLiteral("#%1#\r\n").arg(i));
  QPlainTextEdit* box = window_.TextMore;
  // The last line is the empty one after the last line end.
  EXPECT_LE(box->blockCount(), frmMain::kDebugLines);
  EXPECT_GE(box->blockCount(), frmMain::kDebugLines - 1);
  const QString text = box->toPlainText();
  // The oldest lines went; the rest are whole and in order.
  EXPECT_TRUE(text.startsWith(QStringLiteral("#%1#\n").arg(lines - frmMain::kDebugLines + 2)));
  EXPECT_TRUE(text.endsWith(QStringLiteral("#%1#\n").arg(lines)));
}

TEST_F(MainWindowSide, TheStatusPanelShowsALongTextWhole) {
  window_.resize(500, 300);
  window_.show();
  const QString text =
      "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 20000 gespeichert, 0 "
      "bereits vorhanden, 0 abgewiesen. Durch Auflegen wurde die Verbindung beendet.";
  side_.SetStatusText(text);
  QApplication::processEvents();
  QLabel* panel = window_.StatusPanel("Settings");
  EXPECT_EQ(panel->text(), text);
  EXPECT_TRUE(panel->toolTip().contains(text));
  // Within the window, and as high as its wrapped lines need.
  EXPECT_LE(window_.width(), 500);
  EXPECT_LE(panel->mapTo(&window_, QPoint(panel->width(), 0)).x(), window_.width());
  EXPECT_GE(panel->height(), panel->heightForWidth(panel->width()));
  EXPECT_GT(panel->height(), 2 * panel->fontMetrics().height());
}

// A modem read-out on a real database, to the hang-up: the counts stay in
// the status panel, and the result line is in the debug box too.
TEST(MainWindowReadOut, CountsStayReadableAfterTheHangUp) {
  FreshDatabase fresh(Backend::kSqlite);
  Rdozugriff db;
  ASSERT_TRUE(db.OpenDatabase(fresh.dsn, fresh.connect).ok());
  Global g;
  DefaultModem(g);
  g.MsgTitle = "Zolvar";
  MemorySettings store;
  RecordingPort port;
  NestingBoxes boxes;
  CallRecordIntake intake(db, g);
  frmMain window({g, store, db, port, boxes, QString(), QString()});
  MainWindowLink side({window, g, store, port, boxes, intake});
  intake.SetHost(&side);
  window.TimerUebergangDatBef->setInterval(10);
  window.TimerAuflegen->setInterval(10);
  port.Open();

  g.RemoteSession = true;  // dialled
  TesterLink& link = side.Link();
  link.ReceiveData("CONNECT 9600\r\n");
  link.ReceiveData("welcome\r\n");
  link.ReceiveData("#SerNr:4711\r\n#Start\r\n");
  link.ReceiveData("#1#0301#21#12.03.01-10:00:00#0:01:05#2#3#1#\r\n");
  link.ReceiveData("#2#0302#22#12.03.01-10:01:00#0:01:05#2#3#1#\r\n");
  link.ReceiveData("#Stop\r\n");
  ASSERT_TRUE(kito::test::WaitUntil([&] { return !g.RemoteSession; }));
  EXPECT_TRUE(port.written.endsWith("+++atH0\r\n"));

  const QString result =
      "Die Übertragung ist erfolgreich beendet worden. Gebührendatensätze: 2 gespeichert, 0 "
      "bereits vorhanden, 0 abgewiesen.";
  EXPECT_EQ(window.StatusPanel("Settings")->text(),
            result + " Durch Auflegen wurde die Verbindung beendet.");
  EXPECT_TRUE(window.TextMore->toPlainText().contains("#Stop\n" + result + "\n"));
  EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join('\n').toStdString();
}

// The message box that is open, if any.
QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  }
  return nullptr;
}

// The program's real port, keeping apart what went out while a message box
// was open.
class BoxWatchingPort : public TappedPort {
 public:
  using TappedPort::TappedPort;
  bool Write(const QByteArray& bytes) override {
    if (OpenBox() != nullptr) whileBoxOpen << QString::fromLatin1(bytes);
    return TappedPort::Write(bytes);
  }
  QStringList whileBoxOpen;
};

// A modem read-out with a damaged record, on the real window with its real
// boxes, over the tester simulator's modem on a pseudo-terminal: the error
// box is left open, and the read-out, the escape and the hang-up go on at
// their times meanwhile.
TEST(MainWindowReadOut, AnOpenErrorBoxHoldsUpNeitherTheReadOutNorTheHangUp) {
  using namespace std::chrono;
  const sys_seconds clock = sys_days{year(2001) / March / 12} + hours(10);
  kitosim::SimulatorOptions options;
  options.modem = true;
  options.clockStart = clock;
  options.modemTiming = {50, 20, 100, 50};
  options.tester.records = kitosim::MakeRecords(12, 7, {true, true, true, true}, clock);
  options.tester.records[5].fields[3] = "12.03.01-25:61:00";
  kitosim::Simulator simulator(std::move(options), 0);
  kitosim::PtyHost host(simulator);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  ASSERT_TRUE(host.Start(dir.filePath("ttyKito"), &error)) << error.toStdString();
  kito::SettingsStore devices("ZolvarMainWindowReadOut");
  ASSERT_TRUE(devices.Save("Ports", "COM1", dir.filePath("ttyKito")));
  kito::SerialLink serial(devices);
  BoxWatchingPort port(serial);

  FreshDatabase fresh(Backend::kSqlite);
  Rdozugriff db;
  ASSERT_TRUE(db.OpenDatabase(fresh.dsn, fresh.connect).ok());
  Global g;
  DefaultModem(g);
  g.MsgTitle = "Zolvar";
  MemorySettings store;
  QtMessageBoxes boxes;
  CallRecordIntake intake(db, g);
  frmMain window({g, store, db, port, boxes, QString(), QString()});
  MainWindowLink side({window, g, store, port, boxes, intake});
  intake.SetHost(&side);
  QObject::connect(&serial, &kito::SerialLink::Received, &side.Link(), &TesterLink::ReceiveBytes);
  // Escape and hang-up in milliseconds; the hang-up after the modem's guard
  // silence.
  window.TimerUebergangDatBef->setInterval(30);
  window.TimerAuflegen->setInterval(150);
  window.findChild<QAction*>("mnuLoeschenNachUebertragung")->trigger();
  side.Link().OpenPort();
  ASSERT_TRUE(port.IsOpen()) << port.LastError().toStdString();
  window.show();
  // Should the read-out wait for the box, it is closed after a while so
  // that the test ends (and fails).
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] {
    if (QMessageBox* box = OpenBox()) box->reject();
  });
  deadline.start(20000);

  side.Link().Dial();
  ASSERT_TRUE(kito::test::WaitUntil(
      [&] { return !g.RemoteSession && port.writes.contains("atH0\r\n"); }, 60000));
  // "#Stop" came while the box was open; the escape and the hang-up followed
  // it at their times, the box still open.
  const QString debug = window.TextMore->toPlainText();
  EXPECT_LT(debug.indexOf("#Stop\n"), debug.indexOf("pc->kito:+++\n")) << debug.toStdString();
  EXPECT_EQ(port.whileBoxOpen.mid(port.whileBoxOpen.size() - 2), QStringList({"+++", "atH0\r\n"}))
      << port.whileBoxOpen.join('|').toStdString();
  QMessageBox* box = OpenBox();
  ASSERT_NE(box, nullptr) << "the box stays until it is clicked";
  EXPECT_TRUE(box->text().contains("12.03.01-25:61:00")) << box->text().toStdString();

  box->button(QMessageBox::Ok)->click();
  ASSERT_TRUE(kito::test::WaitUntil([] { return OpenBox() == nullptr; }));
  // The counts are those of the read-out without the box; the damaged
  // record keeps all of them in the tester.
  EXPECT_EQ(window.StatusPanel("Settings")->text(),
            "Die Übertragung ist beendet. 1 Gebührendatensatz wurde nicht gespeichert und bleibt "
            "im Kito. Gebührendatensätze: 11 gespeichert, 0 bereits vorhanden, 1 abgewiesen. "
            "Durch Auflegen wurde die Verbindung beendet.");
  ResultSet rs;
  ASSERT_TRUE(db.OpenQuery("SELECT COUNT(*) FROM tblInput", {}, rs).ok());
  EXPECT_EQ(rs.Value(0).toInt(), 11);
  EXPECT_FALSE(port.writes.contains("govh\r\n"));
  EXPECT_EQ(simulator.tester().RecordCount(), 12u);
  deadline.stop();
  serial.Close();
}

}  // namespace
}  // namespace zolvar::test
