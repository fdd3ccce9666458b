// Takes the picture of the main window after a modem read-out, for the
// accounting program's manual: the program's own window, link and record
// intake on a fresh SQLite database, the tester simulator with a modem on a
// pseudo-terminal, "&Debug" on, "&Starten", and the window once the modem
// has hung up. Fails when the counts are not in the status panel then.
// Usage: zolvar_render_readout WINDOW-PNG

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "db/odbc_config.h"
#include "error_boxes.h"
#include "logic/call_record_intake.h"
#include "logic/platform_adapters.h"
#include "logic/settings_loaders.h"
#include "pty_host.h"
#include "windows/frm_main.h"
#include "windows/main_window_link.h"

namespace {

using namespace zolvar;

int Fail(const QString& what) {
  std::fprintf(stderr, "zolvar_render_readout: %s\n", what.toUtf8().constData());
  return 1;
}

QAction* Entry(QWidget& window, const QString& text) {
  for (QAction* a : window.findChildren<QAction*>()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return Fail("no temporary folder");
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
  qputenv("ODBCINI", home.filePath("odbc.ini").toLocal8Bit());
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  if (argc != 2) return Fail("usage: zolvar_render_readout WINDOW-PNG"), 2;

  kitosim::SimulatorOptions options;
  options.modem = true;
  options.modemTiming = {1000, 300, 3000, 1000};
  options.tester.serial = "4712";
  options.tester.records =
      kitosim::MakeRecords(25, 2, {true, true, true, true},
                           std::chrono::sys_seconds{std::chrono::seconds{1'000'000'000}});
  kitosim::Simulator simulator(std::move(options), 0);
  kitosim::PtyHost host(simulator);
  QString error;
  if (!host.Start(home.filePath("ttyModem"), &error)) return Fail(error);

  kito::SettingsStore store(kApplicationTitle);
  StoreSettings settings(store);
  if (!store.Save("Ports", "COM1", home.filePath("ttyModem"))) return Fail(store.LastError());
  kito::SerialLink link(store);
  SerialPortControl port(link);
  Rdozugriff db;
  const QString dsn = QStringLiteral("KitoReadOutPicture");
  const QString file = home.filePath("Comport.mdb");
  if (!RegisterSqliteDataSource(dsn, file).ok() ||
      !db.OpenDatabase(dsn, QStringLiteral("DSN=%1;UID=;PWD=;DATABASE=%2;").arg(dsn, file)).ok()) {
    return Fail("cannot open the database");
  }

  Global g;
  g.MsgTitle = kApplicationTitle;
  g.LocalEcho = true;
  // The remote tester's number and password as the modem dialog keeps them,
  // the other modem settings their defaults.
  if (!settings.Save("Modem", "Gegenstelle", "0407777") ||
      !settings.Save("Modem", "Passwort", "pelro") || !LoadModemSettings(settings, g).ok()) {
    return Fail("cannot keep the modem settings");
  }
  ErrorBoxes boxes;
  frmMain window({g, settings, db, port, boxes, home.path(), home.path()});
  CallRecordIntake records(db, g);
  MainWindowLink side({window, g, settings, port, boxes, records});
  records.SetHost(&side);
  QObject::connect(&link, &kito::SerialLink::Received, &side.Link(), &TesterLink::ReceiveBytes);
  window.resize(1400, 420);
  window.show();
  side.Link().OpenPort();
  if (!port.IsOpen()) return Fail("the port does not open: " + port.LastError());

  Entry(window, "&Debug")->trigger();
  window.SetTag("FERN");
  Entry(window, "&Starten")->trigger();
  // Dial, transfer, escape after 3 s and the hang-up 5 s later.
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  } while ((g.RemoteSession || !window.StatusText().contains("Durch Auflegen")) &&
           waited.elapsed() < 60000);
  QApplication::processEvents();
  const QString status = window.StatusText();
  std::printf("%s\n", status.toUtf8().constData());
  if (!status.contains("Gebührendatensätze: 25 gespeichert")) {
    return Fail("no counts after the hang-up: " + status);
  }
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) return Fail("cannot write the picture");
  port.Close();
  return 0;
}
