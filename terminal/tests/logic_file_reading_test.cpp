// Reading trace files that are hostile or merely odd: only what can end is
// opened, a line is bounded, a long stretch without a unit gives way.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "fakes.h"
#include "long_run.h"
#include "peak_heap.h"
#include "statistics.h"
#include "trace_generator.h"
#include "vocabulary.h"

namespace mirant::testing {
namespace {

// Every unit of a source, asking again while it gives way.
QStringList Units(UnitSource& source, int* pending = nullptr) {
  QStringList units;
  QString unit;
  for (;;) {
    const UnitSource::Step step = source.Next(unit);
    if (step == UnitSource::Step::End) return units;
    if (step == UnitSource::Step::Unit) units << unit;
    if (step == UnitSource::Step::Pending && pending) ++*pending;
  }
}

void Write(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(kito::tracegen::WriteFile(path.toStdString(), bytes.toStdString()));
}

// A statistics run over a trace file, opened as the window opens it.
struct FileStatistics {
  explicit FileStatistics(Rig& r) : rig(r) { Dekoder::LoadVocabulary(); }
  // The run's outcome; `peak` gets the most heap it held.
  StatisticsRun::Outcome Over(const QString& path, std::int64_t* peak = nullptr) {
    QFile file;
    qint64 size = 0;
    if (!rig.m.OpenRunFile(file, path, size)) return StatisticsRun::Outcome::Failed;
    FileUnitSource source(file, size, ";");
    LongRunYield yield(rig.m);
    if (peak) kito::testing::PeakHeap::Start();
    const StatisticsRun::Outcome outcome = run.BuildStatistik(source, yield);
    if (peak) *peak = kito::testing::PeakHeap::Stop();
    return outcome;
  }
  QStringList L1Counts() const { return run.lists[StatisticsRun::L1].Rows().at(0).subItems; }
  Rig& rig;
  OrvinFilterDecoder decoder;
  StatisticsRun run{rig.m, rig.host, decoder};
};

TEST(FileReading, OnlyRegularFilesAreOpenedAndOthersRefusedWithAMessage) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString regular = dir.filePath("trace.txt");
  Write(regular, "NT->TE L1 Activated;\r\n");
  struct Case {
    const char* what;
    QString path;
    FileRefusal refusal;
    QString why;  // the end of the message
  } cases[] = {
      {"an endless device", "/dev/zero", FileRefusal::Device, "KeineDateiGeraet"},
      // Opened as it stands, a FIFO without a writer would wait for good.
      {"a FIFO without a writer", fifo, FileRefusal::Fifo, "KeineDateiFifo"},
      {"a folder", dir.path(), FileRefusal::Folder, "KeineDateiOrdner"},
      {"a missing file", dir.filePath("missing.txt"), FileRefusal::System, qt_error_string(ENOENT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile file;
    const OpenedFile opened = OpenRegularFile(file, c.path);
    EXPECT_EQ(opened.refusal, c.refusal);
    EXPECT_FALSE(file.isOpen());

    // "Trace &laden": the monitor and the port stay as they were.
    Rig rig;
    rig.Open();
    rig.monitor.Insert("kept;\r\n");
    EXPECT_FALSE(rig.m.LoadTraceFile(c.path));
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0].text, "TraceNichtGeladen\n" + c.path + "\n" + c.why);
    EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Warning);
    EXPECT_EQ(rig.monitor.Text(), "kept;\r\n");
    EXPECT_TRUE(rig.port.open);

    // The file runs of the offline filter and the statistics.
    qint64 size = -1;
    EXPECT_FALSE(rig.m.OpenRunFile(file, c.path, size));
    ASSERT_EQ(rig.host.messages.size(), 2u);
    EXPECT_EQ(rig.host.messages[1].text, "TraceNichtGelesen\n" + c.path + "\n" + c.why);
  }
  QFile file;
  const OpenedFile opened = OpenRegularFile(file, regular);
  EXPECT_EQ(opened.refusal, FileRefusal::None);
  EXPECT_EQ(opened.size, 22);
  EXPECT_EQ(file.readAll(), "NT->TE L1 Activated;\r\n");
}

TEST(FileReading, ReadsNoMoreThanTheSizeAtOpening) {
  // A file that grows while it is read (a recording still running) ends at
  // the size it had when it was opened.
  QByteArray bytes = "a;\r\nb;\r\nc;\r\n";
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  FileUnitSource source(device, 8, ";", {.piece = 3});
  EXPECT_EQ(Units(source), (QStringList{"a", "b"}));
  EXPECT_EQ(source.Position(), 8);
}

TEST(FileReading, LinesAreCutAtTheBoundAndCounted) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList units;
    qint64 cutLines;
    qint64 skipped;
  } cases[] = {
      {"within the bound", "abcd;\r\nx;", {"abcd", "x"}, 0, 0},
      {"marker past the bound: no unit", "abcdef;\r\nx;\r\n", {"x"}, 1, 2},
      {"marker within the bound", "ab;cdefgh\ry;\n", {"ab", "y"}, 1, 4},
      {"a cut last line without line end", "x;\nab;cdefgh", {"x", "ab"}, 1, 4},
      {"two cut lines", "abcdefg\r\nabcde;\r\n", {}, 2, 3},
  };
  for (const auto& c : cases) {
    // Pieces of every small size: a line end cut between two pieces is one
    // line end.
    for (const qint64 piece : {1, 2, 3, 64}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      QByteArray bytes = c.bytes;
      QBuffer device(&bytes);
      device.open(QIODevice::ReadOnly);
      FileUnitSource source(device, bytes.size(), ";", {.piece = piece, .line = 5, .stretch = 2});
      EXPECT_EQ(Units(source), c.units);
      EXPECT_EQ(source.Position(), bytes.size());
      EXPECT_EQ(source.Cut().lines, c.cutLines);
      EXPECT_EQ(source.Cut().skipped, c.skipped);

      // "Trace &laden" keeps the same lines with their line ends.
      LineLimit limit(5);
      QByteArray kept;
      for (qsizetype at = 0; at < bytes.size(); at += piece) {
        limit.Append(QByteArrayView(bytes).sliced(at, std::min<qint64>(piece, bytes.size() - at)),
                     kept);
      }
      EXPECT_EQ(limit.Cut().lines, c.cutLines);
      EXPECT_EQ(limit.Cut().skipped, c.skipped);
      EXPECT_EQ(kept.size(), bytes.size() - c.skipped);
    }
  }
}

TEST(FileReading, TheNoteAfterARunAndALoadNamesTheCutLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("long.txt");
  const QByteArray longLine = "NT->TE L1 Activated;" + QByteArray(kMaxLineLength, 'x');
  Write(path, longLine + "\r\nTE->NT L1 Activated;\r\n");
  Rig rig;
  ASSERT_TRUE(rig.m.LoadTraceFile(path));
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Information);
  QString text = rig.monitor.Text();
  text.remove('\r');
  EXPECT_EQ(text, QString::fromLatin1(longLine.left(kMaxLineLength)) + "\nTE->NT L1 Activated;\n");

  // A statistics run counts both units and notes the cut after the run.
  FileStatistics statistics(rig);
  EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Completed);
  EXPECT_EQ(statistics.L1Counts(), (QStringList{"1", "1"}));
  ASSERT_EQ(rig.host.messages.size(), 2u);
  EXPECT_EQ(rig.host.messages[1].icon, BoxIcon::Information);
}

TEST(FileReading, ALongStretchWithoutAUnitGivesWayAndSeesACancel) {
  const QByteArray stretch(3 * kStretchBytes, 'x');
  const QByteArray bytes = "NT->TE L1 a;\r\n" + stretch + "\r\n" + stretch + "\r\nNT->TE L1 b;\r\n";
  const QString text = QString::fromLatin1(bytes);
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "file" : "monitor text");
    QByteArray fileBytes = bytes;
    QBuffer device(&fileBytes);
    device.open(QIODevice::ReadOnly);
    auto source = [&]() -> std::unique_ptr<UnitSource> {
      if (fromFile) return std::make_unique<FileUnitSource>(device, bytes.size(), ";");
      return std::make_unique<MonitorTextSource>(text, ";");
    };
    {
      auto walk = source();
      int pending = 0;
      const QStringList units = Units(*walk, &pending);
      ASSERT_EQ(units.size(), 2);
      EXPECT_EQ(units[0], "NT->TE L1 a");
      EXPECT_TRUE(units[1].endsWith("NT->TE L1 b"));
      EXPECT_GE(pending, 5);
    }
    device.seek(0);
    auto walk = source();
    Rig rig;
    // The events run at every look; the cancel comes during the stretch.
    LongRunYield yield(rig.m, 0);
    QStringList handled;
    int looksAfterA = 0;
    yield.onYield = [&] {
      if (handled.size() == 1 && ++looksAfterA == 3) rig.m.bCancel = true;
    };
    EXPECT_EQ(RunUnits(*walk, yield, [&](const QString& unit) { handled << unit; }),
              LongRunOutcome::Cancelled);
    EXPECT_EQ(handled, QStringList{"NT->TE L1 a"});
  }
}

TEST(FileReading, MemoryFollowsTheLineNotTheFile) {
  if (!kito::testing::PeakHeap::Available()) GTEST_SKIP() << "the heap is counted under ASan";
  QTemporaryDir dir;
  // A big file written a MiB at a time: its size.
  auto write = [](const QString& path, const QByteArray& head, char fill, int mebibytes,
                  const QByteArray& tail) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return qint64(0);
    file.write(head);
    const QByteArray block(1024 * 1024, fill);
    for (int i = 0; i < mebibytes; ++i) file.write(block);
    file.write(tail);
    return file.size();
  };
  // 100 MB in one line, with a unit at its start, and a unit after it.
  const QString oneLine = dir.filePath("one-line.txt");
  ASSERT_GT(write(oneLine, "NT->TE L1 Activated;", 'x', 100, "\r\nTE->NT L1 Activated;\r\n"), 0);
  // A colour table of 64 MB of ";".
  const QString colours = dir.filePath("colours.rtf");
  const qint64 colourFile = write(colours, "{\\rtf1{\\colortbl", ';', 64, "}x}");
  ASSERT_GT(colourFile, 0);
  constexpr std::int64_t kLineBound = 16 * 1024 * 1024;

  Rig rig;
  {
    FileStatistics statistics(rig);
    std::int64_t peak = 0;
    EXPECT_EQ(statistics.Over(oneLine, &peak), StatisticsRun::Outcome::Completed);
    EXPECT_LT(peak, kLineBound) << "statistics run";
    EXPECT_EQ(statistics.L1Counts(), (QStringList{"1", "1"}));
  }
  {
    kito::testing::PeakHeap::Start();
    EXPECT_TRUE(rig.m.LoadTraceFile(oneLine));
    EXPECT_LT(kito::testing::PeakHeap::Stop(), kLineBound) << "Trace laden, plain text";
  }
  {
    // The file is read whole, no more: the table is refused at its 4,097th
    // colour.
    rig.host.messages.clear();
    kito::testing::PeakHeap::Start();
    EXPECT_FALSE(rig.m.LoadTraceFile(colours));
    EXPECT_LT(kito::testing::PeakHeap::Stop(), colourFile + 4 * 1024 * 1024)
        << "Trace laden, rich text";
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_TRUE(rig.host.messages[0].text.endsWith("colour table longer than 4096 colours"));
  }
}

}  // namespace
}  // namespace mirant::testing
