/*
 * Tests SettingsStore and the store_text conversions. Values are saved through a store and read
 * back by a separate probe program, because the writing process could answer from QSettings'
 * cache. The probe prints each value as hex, so blanks and empty texts survive the pipe. Other
 * tests check where the file lives, its owner-only permissions after each write, that hand-written
 * values with bare commas read literally, and that an unwritable file is reported. The last test
 * covers the integer, boolean and single-precision text forms, the latter under German and US
 * locales.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/settings/settings_store.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/qt_test_env.h"

namespace kito {
namespace {

// The stored texts of `keys`, read by a process of its own (this one may
// answer from QSettings' cache).
QStringList ReadInFreshProcess(const QString& application, const QString& section,
                               const QStringList& keys) {
  QProcess probe;
  probe.start(KITO_SETTINGS_PROBE, QStringList{application, section} + keys);
  // On timeout or a nonzero exit the list is empty, which the callers' size or equality checks
  // then reject.
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return {};
  QStringList texts;
  const QList<QByteArray> lines = probe.readAllStandardOutput().split('\n');
  // The probe ends every line with a newline, so split yields one trailing empty element; stopping
  // at keys.size() drops it.
  for (int i = 0; i < keys.size() && i < lines.size(); ++i)
    texts << QString::fromUtf8(QByteArray::fromHex(lines[i]));
  return texts;
}

// Permission bits including setuid, setgid and sticky, or 0 when stat fails, so a missing path
// fails any mode check.
mode_t Mode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

TEST(SettingsStoreTest, StoredFormsComeBackUnchangedInAFreshProcess) {
  // Texts QSettings could alter if handed over carelessly: surrounding blanks, empty text, commas,
  // '=', ';' and '#', quotes, a leading @Variant form, backslashes and non-ASCII letters.
  std::vector<std::pair<QString, QString>> stored = {
      {"Settings", "9600,n,8,1"},
      {"PreisProEinheit", "0,12"},
      {"InitModem", "E0X0&K0"},
      {"UebergangDatBef", "+++"},
      {"KitoPwd", " pelro "},
      {"Gegenstelle", ""},
      {"Umlaute", QString::fromUtf8("€ äöüß")},
      {"Separators", "a=b;c#d"},
      {"Quoted", "\"x\""},
      {"Negative", "-1"},
      {"L3TextColor", "16711680"},
      {"MoreFontBold", "True"},
      {"AtSign", "@Variant(x)"},
      {"Backslash", "C:\\Kito\\"},
  };
  for (int i = 0; i < 10; ++i)
    stored.emplace_back(QString("nRegCause%1").arg(i), QString::number(16 + i));

  SettingsStore store("RoundTrip");
  QStringList keys;
  for (const auto& [key, text] : stored) {
    ASSERT_TRUE(store.Save("Properties", key, text)) << store.LastError();
    keys << key;
  }
  // Never saved, so the probe's last line must come back as empty text.
  keys << "NeverStored";

  const QStringList read = ReadInFreshProcess("RoundTrip", "Properties", keys);
  ASSERT_EQ(read.size(), keys.size());
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(read[i], stored[i].second) << "key " << stored[i].first;
  EXPECT_EQ(read.last(), "");
  EXPECT_EQ(store.Get("Properties", "KitoPwd"), " pelro ");
  EXPECT_EQ(store.Get("Properties", "NeverStored"), "");
  EXPECT_EQ(store.Get("Other", "Settings"), "");
}

TEST(SettingsStoreTest, LivesUnderXdgConfigHomeOwnerOnlyAfterEveryWrite) {
  SettingsStore store("Private");
  // The file is expected under the test's config home, in a Kito folder named after the
  // application.
  const QString file = test::ConfigHome() + "/Kito/Private.ini";
  EXPECT_EQ(QFileInfo(store.FilePath()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());

  ASSERT_TRUE(store.Save("DataTransfer", "KitoPwd", "pelro")) << store.LastError();
  ASSERT_TRUE(QFile::exists(file));
  // Owner read/write for the file and owner-only access to its folder.
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Mode(QFileInfo(file).absolutePath()), 0700u);

  // QSettings writes a new file and renames it over the old one; the new
  // file must not keep the default mode.
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
  // Both are loosened so that the next Save has to tighten them again, not merely leave them as
  // they were.
  ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), 0755), 0);
  ASSERT_TRUE(store.Save("DataTransfer", "KitoPwd", "other")) << store.LastError();
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Mode(QFileInfo(file).absolutePath()), 0700u);
  EXPECT_EQ(ReadInFreshProcess("Private", "DataTransfer", {"KitoPwd"}), QStringList{"other"});
}

TEST(SettingsStoreTest, HandEditedValuesWithUnquotedCommasReadAsWritten) {
  ASSERT_TRUE(QDir().mkpath(test::ConfigHome() + "/Kito"));
  QFile file(test::ConfigHome() + "/Kito/HandEdited.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Written by hand because QSettings would read bare commas as a string list; the store must
  // still return the text as written.
  file.write(
      "[Properties]\n"
      "Settings=9600,n,8,1\n"
      "CommPort=2\n"
      "[Einstellungen]\n"
      "PreisProEinheit=0,12\n"
      "[Ports]\n"
      "COM2=/dev/ttyUSB0\n");
  file.close();

  EXPECT_EQ(ReadInFreshProcess("HandEdited", "Properties", {"Settings", "CommPort"}),
            (QStringList{"9600,n,8,1", "2"}));
  EXPECT_EQ(ReadInFreshProcess("HandEdited", "Einstellungen", {"PreisProEinheit"}),
            QStringList{"0,12"});
  const SettingsStore store("HandEdited");
  EXPECT_EQ(store.Get("Properties", "Settings"), "9600,n,8,1");
  EXPECT_EQ(store.Get("Ports", "COM2"), "/dev/ttyUSB0");
}

TEST(SettingsStoreTest, AFileThatCannotBeWrittenIsReported) {
  // A folder where the file should be: nothing can replace it.
  ASSERT_TRUE(QDir().mkpath(test::ConfigHome() + "/Kito/Blocked.ini"));
  SettingsStore store("Blocked");
  // The error has to name the file, so the reader knows which path failed.
  EXPECT_FALSE(store.Save("Properties", "Language", "2"));
  EXPECT_TRUE(store.LastError().contains("Blocked.ini")) << store.LastError();
}

// The text forms, each read under both locales where a locale matters.
TEST(StoreTextTest, Forms) {
  const QLocale german(QLocale::German, QLocale::Germany);
  const QLocale english(QLocale::English, QLocale::UnitedStates);

  struct IntCase {
    const char* text;
    std::optional<qint16> int16;
    std::optional<qint32> int32;
  };
  // 32768 is one past the 16-bit maximum, so only ToInt32 takes it; 2147483648 is one past the
  // 32-bit maximum and fails both. Blanks around the number and a leading plus are accepted, but
  // decimals and empty text are not.
  const IntCase ints[] = {
      {"0", 0, 0},
      {"-1", -1, -1},
      {"32767", 32767, 32767},
      {"32768", std::nullopt, 32768},
      {"-32769", std::nullopt, -32769},
      {"16711680", std::nullopt, 16711680},
      {"2147483648", std::nullopt, std::nullopt},
      {" 12 ", 12, 12},
      {"+7", 7, 7},
      {"abc", std::nullopt, std::nullopt},
      {"12.5", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    QString error;
    EXPECT_EQ(store_text::ToInt16(c.text, &error), c.int16);
    // The error text is checked only where the 16-bit conversion fails.
    if (!c.int16) {
      EXPECT_TRUE(error.contains("16-bit")) << error;
    }
    EXPECT_EQ(store_text::ToInt32(c.text), c.int32);
  }
  EXPECT_EQ(store_text::FromInt(-32768), "-32768");
  EXPECT_EQ(store_text::FromInt(16711680), "16711680");

  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  // Case-insensitive True and False, or any integer where nonzero such as -1 means true; "1.0" is
  // refused.
  const BoolCase bools[] = {
      {"True", true}, {"false", false}, {"TRUE", true}, {"0", false}, {"-1", true},
      {"1", true},    {"000", false},   {"abc", {}},    {"", {}},     {"1.0", {}},
  };
  for (const BoolCase& c : bools) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(store_text::ToBool(c.text), c.value);
  }
  EXPECT_EQ(store_text::FromBool(true), "True");
  EXPECT_EQ(store_text::FromBool(false), "False");

  struct SingleCase {
    const char* text;
    std::optional<float> value;  // under either locale
  };
  // Comma or point is taken as the decimal mark under both locales, so "1.234" is 1.234 and not a
  // German grouping, while "1,2,3" is refused.
  const SingleCase singles[] = {
      {"12,5", 12.5f},   {"12.5", 12.5f}, {"8", 8.0f}, {"-0,75", -0.75f},
      {"1.234", 1.234f}, {"abc", {}},     {"", {}},    {"1,2,3", {}},
  };
  for (const SingleCase& c : singles) {
    for (const QLocale& locale : {german, english}) {
      SCOPED_TRACE(std::string(c.text) + " under " + locale.name().toStdString());
      EXPECT_EQ(store_text::ToSingle(c.text, locale), c.value);
    }
  }
  // Output uses the locale's decimal mark and no grouping, as "1234,5" shows.
  EXPECT_EQ(store_text::FromSingle(12.5f, german), "12,5");
  EXPECT_EQ(store_text::FromSingle(12.5f, english), "12.5");
  EXPECT_EQ(store_text::FromSingle(1234.5f, german), "1234,5");
  EXPECT_EQ(store_text::FromSingle(0.1f, english), "0.1");
  // What is written under one locale loads under the other.
  for (float value : {9.75f, 1000.25f, 0.1f, 6500.0f}) {
    EXPECT_EQ(store_text::ToSingle(store_text::FromSingle(value, german), english), value);
    EXPECT_EQ(store_text::ToSingle(store_text::FromSingle(value, english), german), value);
  }
}

}  // namespace
}  // namespace kito
