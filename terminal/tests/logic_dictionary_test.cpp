/*
 * Cross-checks the dictionary file against the sources. Every row that is not blank and not a
 * comment must split on tabs into a key, a German text and an English text, and no key may repeat.
 * The quoted first argument of each Translate, fail or Reason call in the logic and windows
 * sources must be one of those keys.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Returns an empty string when the file cannot be opened, and the emptiness check on the
// dictionary turns that into a failure.
QString ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Every key of the terminal's dictionary has a German and an English text,
// once; every key the logic looks up is there.
TEST(Dictionary, EveryKeyHasBothTextsAndEveryLookedUpKeyExists) {
  const QString source = MIRANT_SOURCE_DIR;
  const QString trl = ReadFile(source + "/dictionary/Mirant.trl");
  ASSERT_FALSE(trl.isEmpty());
  QSet<QString> keys;
  int line = 0;
  for (const QString& row : trl.split('\n')) {
    // The counter goes up before blank and comment rows are skipped, so the reported numbers stay
    // equal to the file's line numbers.
    ++line;
    if (row.isEmpty() || row.startsWith('#')) continue;
    const QStringList fields = row.split('\t');
    // ASSERT ends the test at the first row with the wrong field count, before fields[1] or
    // fields[2] are read.
    ASSERT_EQ(fields.size(), 3) << "line " << line;
    EXPECT_FALSE(fields[0].isEmpty()) << "line " << line;
    EXPECT_FALSE(fields[1].trimmed().isEmpty()) << fields[0].toStdString() << ": no German";
    EXPECT_FALSE(fields[2].trimmed().isEmpty()) << fields[0].toStdString() << ": no English";
    EXPECT_FALSE(keys.contains(fields[0])) << fields[0].toStdString() << ": twice";
    keys.insert(fields[0]);
  }

  // Captures the text between the quotes of the first string literal; keys built at run time or
  // passed in variables are not seen.
  const QRegularExpression lookup(R"re((?:Translate|fail|Reason)\("([^"]+)")re");
  int found = 0;
  for (const QString& folder : {QString("/logic"), QString("/windows")}) {
    const QDir dir(source + folder);
    for (const QString& name : dir.entryList({"*.cpp"})) {
      const QString text = ReadFile(dir.filePath(name));
      auto it = lookup.globalMatch(text);
      while (it.hasNext()) {
        const QString key = it.next().captured(1);
        ++found;
        EXPECT_TRUE(keys.contains(key)) << name.toStdString() << ": " << key.toStdString();
      }
    }
  }
  // Stops the scan from passing with no matches, for instance after a folder or a call name
  // changes.
  EXPECT_GT(found, 15);
}

}  // namespace
