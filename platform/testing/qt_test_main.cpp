// The main of GoogleTest programs that need a Qt application object:
// QApplication when built with KITO_TEST_WIDGETS, QCoreApplication otherwise.
//
// Before the application starts it points XDG_CONFIG_HOME at a fresh
// temporary folder (QSettings reads it once per process), so no test reads or
// writes the user's own settings, and it chooses the offscreen platform when
// none is set, so that test discovery at build time needs no display either.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "platform/testing/qt_test_env.h"

#ifdef KITO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include "lsan_suppressions.inc"

// LeakSanitizer asks the program for suppressions at start-up; these name
// only Qt's and the system's libraries (platform/testing/lsan.supp).
extern "C" const char* __lsan_default_suppressions() {
  return kLsanSuppressions;
}

namespace {
QString g_config_home;
}

namespace kito::test {
const QString& ConfigHome() {
  return g_config_home;
}
}  // namespace kito::test

int main(int argc, char** argv) {
  QTemporaryDir config_home(QDir::tempPath() + QStringLiteral("/kito-test-config-XXXXXX"));
  if (!config_home.isValid()) return 2;
  g_config_home = config_home.path();
  ::setenv("XDG_CONFIG_HOME", config_home.path().toLocal8Bit().constData(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("XDG_RUNTIME_DIR", config_home.path().toLocal8Bit().constData(), 0);

  ::testing::InitGoogleTest(&argc, argv);
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
