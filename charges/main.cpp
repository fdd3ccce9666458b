// Zolvar, the call-charge accounting program.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include "db/rdozugriff.h"
#include "logic/call_record_intake.h"
#include "logic/global.h"
#include "logic/locale_text.h"
#include "logic/platform_adapters.h"
#include "logic/settings_loaders.h"
#include "windows/evaluation_dialogs.h"
#include "windows/frm_ergebnis.h"
#include "windows/frm_main.h"
#include "windows/frm_stammdaten.h"
#include "windows/frm_zuordnung.h"
#include "windows/main_window_link.h"
#include "windows/message_boxes.h"
#include "windows/settings_dialogs.h"

// Builds the whole program in main and runs it. The settings store feeds both the stored settings
// and the serial link, and the port control wraps that link. The database, the shared Global, the
// message boxes and these pieces are handed to the main window, the call-record intake and the
// window's link side. The registration calls then hook the Stammdaten, Zuordnung and settings
// dialogs into the window, and the evaluation dialogs open a result window for the criteria
// chosen. Every object lives on main's stack, so it outlasts the event loop; the window's Load
// runs before that loop and may end the program first.
int main(int argc, char** argv) {
  zolvar::CacheLocalTimeZone();
  QApplication app(argc, argv);
  QApplication::setApplicationName(zolvar::kApplicationTitle);

  // Money, dates and Qt's own buttons in German, whatever the system's locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The translator must stay alive while it is installed; as a local of main it lasts until
  // app.exec returns.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_de"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  kito::SettingsStore store(zolvar::kApplicationTitle);
  zolvar::StoreSettings settings(store);
  kito::SerialLink link(store);
  zolvar::SerialPortControl port(link);
  zolvar::Global g;
  zolvar::Rdozugriff db;
  zolvar::QtMessageBoxes boxes;

  zolvar::frmMain window(
      {g, settings, db, port, boxes, zolvar::DataFolder(), QCoreApplication::applicationDirPath()});
  // The intake needs the database and Global, and the link side needs the intake, so the host is
  // set only once both exist.
  zolvar::CallRecordIntake records(db, g);
  zolvar::MainWindowLink linkSide({window, g, settings, port, boxes, records});
  records.SetHost(&linkSide);
  // Bytes the serial link receives go straight to the link side's tester link.
  QObject::connect(&link, &kito::SerialLink::Received, &linkSide.Link(),
                   &zolvar::TesterLink::ReceiveBytes);
  zolvar::RegisterStammdaten(window, g, settings, db, boxes);
  zolvar::RegisterZuordnung(window, g, db, boxes);
  zolvar::RegisterSettingsDialogs({window, g, settings, db, linkSide.Link(), port, boxes,
                                   QCoreApplication::applicationDirPath()});
  // Without a window manager "maximised" means nothing: the window takes the
  // screen's size itself.
  zolvar::EvaluationDialogs evaluation(
      window, {g, db, boxes, [&](zolvar::frmAuswertung& criteria) {
                 // The lambda captures settings by reference; main's locals outlive every call
                 // made from the event loop.
                 zolvar::ShowResultWindow({g, db, boxes, &settings}, criteria);
               }});
  // A platform without a primary screen keeps the window's own geometry.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.setGeometry(screen->availableGeometry());
  }
  window.showMaximized();
  // Load runs before the event loop; false means the program ends with status 0 and never starts
  // the loop.
  if (!window.Load()) return 0;  // the login ended the program
  return app.exec();
}
