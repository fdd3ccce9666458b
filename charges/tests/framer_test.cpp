// Cutting received text into units.

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "logic/receive_framer.h"
#include "platform/testing/qt_printers.h"

namespace zolvar::test {
namespace {

// Appends each event in turn and drains every complete unit after each one, as between serial
// reads. Whatever is still incomplete stays in the framer's buffer for the caller to inspect.
QStringList Feed(ReceiveFramer& framer, const QStringList& events) {
  QStringList units;
  for (const QString& e : events) {
    framer.Append(e);
    while (auto unit = framer.Next()) units << *unit;
  }
  return units;
}

// A complete record whose time of day holds ':' characters; the case that puts a prompt behind it
// checks that those colons do not end a "$" prompt.
const QString kRecord = "#17#0301234#21#01.02.03-12:34:56#00:01:00#2#3#1#\r\n";

struct Case {
  const char* name;
  QStringList events;
  QStringList units;
  QString left;  // what stays in the buffer
};

TEST(ReceiveFramer, CutsUnitsAtTheFront) {
  // One octet more than a block may carry: "length over 1024" is dropped, while kilo.left(1024)
  // passes whole.
  const QString kilo(1025, 'x');
  // Two characters less than kLongestUnit plus CRLF gives a line exactly kLongestUnit long, the
  // longest still passed whole.
  const QString longLine = QString(ReceiveFramer::kLongestUnit - 2, 'a') + "\r\n";
  // Each case is the events fed, the units expected in order and the buffer left. A plain unit
  // ends at LF. A "$" unit ends at its first ':' unless an LF comes first. An "@" block with a
  // direction of up to 8 characters and a length from 0 to 1024 runs that many octets past its
  // second '#', LFs included, then CRLF. A malformed header is dropped up to its LF.
  const Case cases[] = {
      {"line in two events", {"#Sta", "rt\r\n"}, {"#Start\r\n"}, ""},
      {"two lines in one event", {"a\r\nb\r\n"}, {"a\r\n", "b\r\n"}, ""},
      {"line waits for its LF", {"#Stop\r"}, {}, "#Stop\r"},
      {"prompt after CONNECT in one event",
       {"\r\nCONNECT 9600\r\n$password:"},
       {"\r\n", "CONNECT 9600\r\n", "$password:"},
       ""},
      {"prompt then a line in one event",
       {"$password:welcome\r\n"},
       {"$password:", "welcome\r\n"},
       ""},
      {"a \"$\" with LF before any colon is a line",
       {"$abc\r\nx:y\r\n"},
       {"$abc\r\n", "x:y\r\n"},
       ""},
      {"prompt waits for its colon", {"$pass"}, {}, "$pass"},
      {"record with its time of day while a prompt waits behind",
       {kRecord + "$password:"},
       {kRecord, "$password:"},
       ""},
      {"block whole", {"@NT->TE#3#abc\r\n"}, {"@NT->TE#3#abc\r\n"}, ""},
      {"block with LF among its octets",
       {"@TE->NT#4#a\nb\n\r\nnext\r\n"},
       {"@TE->NT#4#a\nb\n\r\n", "next\r\n"},
       ""},
      {"partial block waits, lines behind it too",
       {"@d#3#ab", "c\r\nline\r\n"},
       {"@d#3#abc\r\n", "line\r\n"},
       ""},
      {"partial block keeps what follows", {"@d#3#ab"}, {}, "@d#3#ab"},
      {"block after a line", {"rec\r\n@d#1#x\r\n"}, {"rec\r\n", "@d#1#x\r\n"}, ""},
      {"record before a block is not swallowed",
       {kRecord + "@d#1#x\r\n"},
       {kRecord, "@d#1#x\r\n"},
       ""},
      {"direction of 8", {"@12345678#1#x\r\n"}, {"@12345678#1#x\r\n"}, ""},
      {"empty direction", {"@#1#x\r\n"}, {"@#1#x\r\n"}, ""},
      {"length no number", {"@1#x3#abc\r\nnext\r\n"}, {"next\r\n"}, ""},
      {"length empty", {"@d##abc\r\nnext\r\n"}, {"next\r\n"}, ""},
      {"direction over 8", {"@123456789#3#abc\r\nnext\r\n"}, {"next\r\n"}, ""},
      {"LF in the direction", {"@d\r\nnext\r\n"}, {"next\r\n"}, ""},
      {"length over 1024", {"@d#1025#" + kilo + "\r\nnext\r\n"}, {"next\r\n"}, ""},
      {"length 1024",
       {"@d#1024#" + kilo.left(1024) + "\r\n"},
       {"@d#1024#" + kilo.left(1024) + "\r\n"},
       ""},
      {"malformed header waits for its LF", {"@d#x", "yz\r\n#Start\r\n"}, {"#Start\r\n"}, ""},
      {"the longest line, beyond 16 bits", {longLine}, {longLine}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh framer per case, so no buffer or drop carries over between cases.
    ReceiveFramer framer;
    EXPECT_EQ(Feed(framer, c.events), c.units);
    EXPECT_EQ(framer.Buffer(), c.left);
  }
}

struct OverlongCase {
  const char* name;
  QStringList events;
  QStringList units;
  int notes;
};

TEST(ReceiveFramer, AUnitLongerThanAnyOfTheTesterIsDroppedAndCuttingGoesOn) {
  const qsizetype longest = ReceiveFramer::kLongestUnit;
  const QString chunk(4096, 'x');
  QStringList pieces;  // far longer than any unit, without LF
  // 100 chunks of 4096 characters, 409600 in all, with no LF among them.
  for (int i = 0; i < 100; ++i) pieces << chunk;
  // Each overlong unit is dropped up to its LF with exactly one note, and cutting resumes right
  // after it.
  const OverlongCase cases[] = {
      {"in pieces, its LF much later", pieces + QStringList{"yz\r\n#Start\r\n"}, {"#Start\r\n"}, 1},
      {"whole in one event", {QString(longest - 1, 'a') + "\r\n#Stop\r\n"}, {"#Stop\r\n"}, 1},
      {"a prompt that never finds its colon",
       {"$" + QString(longest, 'p'), "p:q\r\n#Start\r\n"},
       {"#Start\r\n"},
       1},
      {"a malformed block header without LF",
       {"@d#x" + QString(longest, 'z'), "\n#Start\r\n"},
       {"#Start\r\n"},
       1},
      {"two of them, two notes",
       {QString(longest + 1, 'a') + "\n", "#Start\r\n" + QString(longest + 1, 'b'), "\n"},
       {"#Start\r\n"},
       2},
  };
  for (const OverlongCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiveFramer framer;
    int notes = 0;
    // Counts the drop notes; the case table fixes how many there must be.
    framer.SetDropNote([&notes] { ++notes; });
    QStringList units;
    qsizetype largest = 0;
    for (const QString& e : c.events) {
      framer.Append(e);
      while (auto unit = framer.Next()) units << *unit;
      // Sampled after every event, so the framer must shed overlong text as it arrives rather than
      // hold it until its LF.
      largest = std::max(largest, framer.Buffer().size());
    }
    EXPECT_LE(largest, longest);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(framer.Buffer(), "");
  }

  // A new read-out ends a drop under way.
  ReceiveFramer framer;
  // An overlong line with no LF leaves the framer dropping until the next LF; Clear has to end
  // that, or "#Start" would be swallowed.
  EXPECT_EQ(Feed(framer, {QString(longest + 1, 'a')}), QStringList());
  framer.Clear();
  EXPECT_EQ(Feed(framer, {"#Start\r\n"}), QStringList({"#Start\r\n"}));
}

// A local read-out and a remote transfer as the line carries them.
QString Transcript() {
  QString t;
  t += "#SerNr:4711\r\n#Start\r\n" + kRecord;
  // A block of 5 octets holding control characters, an LF and an '@'; only its length field keeps
  // them together as one unit.
  t += "@NT->TE#5#\x02\x01\n\x7f@\r\n";
  t += "#18#012345#2.#02.03.04-05:06:07#00:00:10#0#1#1#\r\n#Stop\r\n";
  // The modem's answers and a prompt answered on the same line: "$password:" and "welcome\r\n"
  // must come out as two units.
  t += "atdt0301234\r\n\r\nCONNECT 9600\r\n$password:welcome\r\n";
  t += "#SerNr:12\r\n#Start\r\n" + kRecord + "#Stop\r\nOK\r\n\r\nNO CARRIER\r\n#EMPTY\r\n";
  return t;
}

// A line ended where it stands: its text so far goes, and so does what
// arrives next up to its LF; lines complete before it are still cut.
TEST(ReceiveFramer, EndingTheLastLineDropsItAndItsRest) {
  ReceiveFramer framer;
  framer.Append("#1#\r\n#2#ab");
  EXPECT_EQ(framer.EndLastLine(), "#2#ab");
  // The "#1#" line was complete before the end and still comes out. "cd#ef\r\n" is dropped as the
  // rest of the ended line, then "OK" is cut as usual.
  EXPECT_EQ(Feed(framer, {"cd#", "ef\r\nOK\r\n"}), QStringList({"#1#\r\n", "OK\r\n"}));
  // Nothing half: nothing goes.
  EXPECT_EQ(framer.EndLastLine(), "");
  EXPECT_EQ(Feed(framer, {"#3#\r\n"}), QStringList({"#3#\r\n"}));
  // A new read-out forgets what was still to go.
  framer.Append("#4");
  EXPECT_EQ(framer.EndLastLine(), "#4");
  framer.Clear();
  // Without the Clear, "#5#\r\n" would be taken for the rest of "#4" and dropped.
  EXPECT_EQ(Feed(framer, {"#5#\r\n"}), QStringList({"#5#\r\n"}));
}

TEST(ReceiveFramer, AnySplitGivesTheSameUnits) {
  const QString t = Transcript();
  ReceiveFramer whole;
  const QStringList expected = Feed(whole, {t});
  // Joined back, the units give the transcript exactly, so cutting loses or doubles no character.
  ASSERT_EQ(expected.size(), 19);
  EXPECT_EQ(expected.join(""), t);
  // Every split point from 0 to t.size(), both empty pieces included, must give the units of the
  // whole.
  for (qsizetype i = 0; i <= t.size(); ++i) {
    ReceiveFramer framer;
    ASSERT_EQ(Feed(framer, {t.left(i), t.mid(i)}), expected) << "split at " << i;
  }
  QStringList bytes;
  // One character per event, the finest split there is.
  for (const QChar c : t) bytes << QString(c);
  ReceiveFramer framer;
  EXPECT_EQ(Feed(framer, bytes), expected);
}

TEST(ReceiveFramer, RandomBytesNeitherHangNorPileUp) {
  // A fixed seed makes the noise, and so any failure, repeatable.
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> chunk(1, 4096);
  ReceiveFramer framer;
  qsizetype fed = 0;
  qsizetype largest = 0;
  // About 1 MiB of random characters 0 to 255, in events of 1 to 4096, drained after each.
  while (fed < 1024 * 1024) {
    QString event;
    const int n = chunk(random);
    for (int i = 0; i < n; ++i) event += QChar(byte(random));
    fed += n;
    framer.Append(event);
    while (framer.Next()) {
    }
    largest = std::max(largest, framer.Buffer().size());
  }
  EXPECT_LT(largest, 16 * 1024);
  // A line of blanks ends whatever the noise left open; then a clean
  // transfer arrives whole.
  const QString clean = Transcript();
  ReceiveFramer reference;
  const QStringList expected = Feed(reference, {clean});
  // 1100 blanks are more than the 1024 octets a block may still be waiting for, and the LF then
  // ends any open line, so the transcript starts on a unit boundary.
  const QStringList units = Feed(framer, {QString(1100, ' ') + "\n", clean});
  ASSERT_GE(units.size(), expected.size());
  // The noise may give extra units in front; only the last ones must match the reference.
  EXPECT_EQ(units.mid(units.size() - expected.size()), expected);
  EXPECT_EQ(framer.Buffer(), "");
}

}  // namespace
}  // namespace zolvar::test
