// Test main of Zolvar's tests: a Qt application object, and the settings,
// data and ODBC user files in a temporary folder of the run.

#include <gtest/gtest.h>

#ifdef ZOLVAR_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!qEnvironmentVariableIsSet("ODBCINI")) {
    qputenv("ODBCINI", home.filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
  }
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
#ifdef ZOLVAR_TEST_WIDGETS
  QApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  const QByteArray skip = qgetenv("KITO_PG_SKIP");
  if (!skip.isEmpty()) {
    std::fprintf(stderr, "#### PostgreSQL cases SKIPPED: %s\n", skip.constData());
  }
  return RUN_ALL_TESTS();
}
