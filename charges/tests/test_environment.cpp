// Every Zolvar test program keeps the ODBC user file and the data folder in a
// temporary folder of its run (the test main does the same for the settings).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>

namespace {

class ZolvarEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("ODBCINI")) {
      qputenv("ODBCINI", home_.filePath("odbc.ini").toLocal8Bit());
    }
    qputenv("XDG_DATA_HOME", home_.filePath("data").toLocal8Bit());
    const QByteArray skip = qgetenv("KITO_PG_SKIP");
    if (!skip.isEmpty()) {
      std::fprintf(stderr, "#### PostgreSQL cases SKIPPED: %s\n", skip.constData());
    }
  }

 private:
  QTemporaryDir home_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ZolvarEnvironment);

}  // namespace
