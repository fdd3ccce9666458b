// Reading trace files that are hostile or merely odd: only what can end is
// opened, a line is bounded, a long stretch without a unit gives way.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "fakes.h"
#include "long_run.h"
#include "offline_filter.h"
#include "peak_heap.h"
#include "statistics.h"
#include "trace_generator.h"
#include "vocabulary.h"

namespace mirant::testing {
namespace {

// Every unit of a source, asking again while it gives way.
QStringList Units(UnitSource& source, int* pending = nullptr) {
  // Asks the source until it reports End. It collects each Unit and, when a counter is passed,
  // counts each Pending step; a UnitSourceError thrown by Next passes through to the caller.
  QStringList units;
  QString unit;
  for (;;) {
    const UnitSource::Step step = source.Next(unit);
    if (step == UnitSource::Step::End) return units;
    if (step == UnitSource::Step::Unit) units << unit;
    if (step == UnitSource::Step::Pending && pending) ++*pending;
  }
}

// Writes through the trace generator's writer and fails the test if the write fails.
void Write(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(kito::tracegen::WriteFile(path.toStdString(), bytes.toStdString()));
}

// A long run over a trace file, opened as the windows open it: `walk` is the
// run's walk over the file's units. `peak` gets the most heap the walk held.
template <class Walk>
LongRunOutcome OverFile(Rig& rig, const QString& path, std::int64_t* peak, Walk&& walk) {
  // A refused file ends as Failed before the walk runs, and peak is left untouched; otherwise the
  // peak covers the walk alone, not the opening.
  QFile file;
  qint64 size = 0;
  if (!rig.m.OpenRunFile(file, path, size)) return LongRunOutcome::Failed;
  // Units are split at ';', as in the saved monitor.
  const auto source = FileRunSource(file, size, path, ";");
  LongRunYield yield(rig.m);
  if (peak) kito::testing::PeakHeap::Start();
  const LongRunOutcome outcome = walk(*source, yield);
  if (peak) *peak = kito::testing::PeakHeap::Stop();
  return outcome;
}

// A statistics run over a trace file.
struct FileStatistics {
  // Loads the vocabulary before any run goes over a file.
  explicit FileStatistics(Rig& r) : rig(r) { Dekoder::LoadVocabulary(); }
  // The run's outcome; `peak` gets the most heap it held.
  StatisticsRun::Outcome Over(const QString& path, std::int64_t* peak = nullptr) {
    return OverFile(rig, path, peak, [this](UnitSource& source, LongRunYield& yield) {
      return run.BuildStatistik(source, yield);
    });
  }
  // The sub-items of the first row of the L1 list, which are the counts the tests compare.
  QStringList L1Counts() const { return run.lists[StatisticsRun::L1].Rows().at(0).subItems; }
  // rig is declared before decoder and run, and run is initialised from both, so this member order
  // matters.
  Rig& rig;
  OrvinFilterDecoder decoder;
  StatisticsRun run{rig.m, rig.host, decoder};
};

// An offline filter run over a trace file, everything selected.
struct FileFilter {
  explicit FileFilter(Rig& r) : rig(r) { Dekoder::LoadVocabulary(); }
  OfflineFilterRun::Outcome Over(const QString& path, std::int64_t* peak = nullptr) {
    return OverFile(rig, path, peak, [this](UnitSource& source, LongRunYield& yield) {
      return run.CalculOffline(source, MarksFromVocabulary(8), yield);
    });
  }
  Rig& rig;
  OrvinFilterDecoder decoder;
  OfflineFilterRun run{rig.m, rig.host, decoder};
};

// Each refused path is checked at three levels. OpenRegularFile returns the refusal and leaves the
// file closed. LoadTraceFile shows one warning and leaves the monitor and port alone. OpenRunFile
// adds a second message with the run's prefix.
TEST(FileReading, OnlyRegularFilesAreOpenedAndOthersRefusedWithAMessage) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("fifo");
  // The FIFO gets owner read and write permissions and no writer.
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
    // The message is the load's key, the path and the reason, one per line.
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
  // 22 bytes: 20 characters up to and including the ';', plus CR and LF; the file then reads back
  // from its start.
  EXPECT_EQ(opened.size, 22);
  EXPECT_EQ(file.readAll(), "NT->TE L1 Activated;\r\n");
}

TEST(FileReading, ReadsNoMoreThanTheSizeAtOpening) {
  // A file that grows while it is read (a recording still running) ends at
  // the size it had when it was opened.
  QByteArray bytes = "a;\r\nb;\r\nc;\r\n";
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  // Only 8 of the 12 bytes are given as the size. "a;\r\nb;\r\n" fits and c never comes, even in
  // 3-byte pieces.
  FileUnitSource source(device, 8, ";", {.piece = 3});
  EXPECT_EQ(Units(source), (QStringList{"a", "b"}));
  EXPECT_EQ(source.Position(), 8);
}

// A line bound of 5 keeps the first five characters of a line and skips the rest up to its line
// end. A line yields a unit only if its ';' lies in the kept part. "abcdef;" keeps "abcde", skips
// "f;" (2) and yields nothing. "ab;cdefgh" keeps "ab;cd", skips 4 and still yields "ab". A lone CR
// ends a line, and a last line without a line end is still read.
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
      // The options are the same for every piece size, so the counts must not depend on where the
      // pieces split.
      FileUnitSource source(device, bytes.size(), ";", {.piece = piece, .line = 5, .stretch = 2});
      EXPECT_EQ(Units(source), c.units);
      // The position reaches the end even when the tail of a line was skipped.
      EXPECT_EQ(source.Position(), bytes.size());
      EXPECT_EQ(source.Cut().lines, c.cutLines);
      EXPECT_EQ(source.Cut().skipped, c.skipped);

      // "Trace &laden" keeps the same lines with their line ends.
      LineLimit limit(5);
      QByteArray kept;
      // Feeds the load's LineLimit the same pieces. It keeps line ends, so what it keeps plus what
      // it skips is the file's size.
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
  // One line longer than the bound, with its unit's ';' inside the bound, then a short line.
  const QByteArray longLine = "NT->TE L1 Activated;" + QByteArray(kMaxLineLength, 'x');
  Write(path, longLine + "\r\nTE->NT L1 Activated;\r\n");
  Rig rig;
  ASSERT_TRUE(rig.m.LoadTraceFile(path));
  ASSERT_EQ(rig.host.messages.size(), 1u);
  // The load succeeds and adds one information note that ends with the path.
  EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Information);
  EXPECT_TRUE(rig.host.messages[0].text.endsWith("\n" + path));
  QString text = rig.monitor.Text();
  text.remove('\r');
  // CR is removed so only the kept characters are compared: the first kMaxLineLength characters of
  // the long line, then the short line.
  EXPECT_EQ(text, QString::fromLatin1(longLine.left(kMaxLineLength)) + "\nTE->NT L1 Activated;\n");

  // A statistics run counts both units and notes the cut after the run.
  FileStatistics statistics(rig);
  EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Completed);
  // The first line's ';' lies within the bound, so both units are counted.
  EXPECT_EQ(statistics.L1Counts(), (QStringList{"1", "1"}));
  ASSERT_EQ(rig.host.messages.size(), 2u);
  EXPECT_EQ(rig.host.messages[1].icon, BoxIcon::Information);
  EXPECT_TRUE(rig.host.messages[1].text.endsWith("\n" + path));
}

TEST(FileReading, ALongStretchWithoutAUnitGivesWayAndSeesACancel) {
  // Three times kStretchBytes without a ';', used twice between the two units.
  const QByteArray stretch(3 * kStretchBytes, 'x');
  const QByteArray bytes = "NT->TE L1 a;\r\n" + stretch + "\r\n" + stretch + "\r\nNT->TE L1 b;\r\n";
  const QString text = QString::fromLatin1(bytes);
  for (const bool fromFile : {true, false}) {
    SCOPED_TRACE(fromFile ? "file" : "monitor text");
    QByteArray fileBytes = bytes;
    QBuffer device(&fileBytes);
    device.open(QIODevice::ReadOnly);
    auto source = [&]() -> std::unique_ptr<UnitSource> {
      // The same bytes, read once through a file source and once through a monitor-text source.
      if (fromFile) return std::make_unique<FileUnitSource>(device, bytes.size(), ";");
      return std::make_unique<MonitorTextSource>(text, ";");
    };
    {
      auto walk = source();
      int pending = 0;
      // The sources give way at least five times across the stretches before the second unit.
      const QStringList units = Units(*walk, &pending);
      ASSERT_EQ(units.size(), 2);
      EXPECT_EQ(units[0], "NT->TE L1 a");
      // Only the end of the second unit is checked.
      EXPECT_TRUE(units[1].endsWith("NT->TE L1 b"));
      EXPECT_GE(pending, 5);
    }
    // Rewinds the buffer for the second walk over it.
    device.seek(0);
    auto walk = source();
    Rig rig;
    // The events run at every look; the cancel comes during the stretch.
    LongRunYield yield(rig.m, 0);
    QStringList handled;
    int looksAfterA = 0;
    yield.onYield = [&] {
      // After the first unit, the third look sets bCancel, which falls within the stretch, so the
      // second unit is never handled.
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
    // Returns 0 when the file cannot be opened, and the size checks catch that.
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
  // 16 MiB, far below the 100 MiB line, so a run that held the line whole would fail.
  constexpr std::int64_t kLineBound = 16 * 1024 * 1024;

  Rig rig;
  {
    FileStatistics statistics(rig);
    std::int64_t peak = 0;
    EXPECT_EQ(statistics.Over(oneLine, &peak), StatisticsRun::Outcome::Completed);
    // The run stays below the bound despite the 100 MiB line and still counts both units.
    EXPECT_LT(peak, kLineBound) << "statistics run";
    EXPECT_EQ(statistics.L1Counts(), (QStringList{"1", "1"}));
  }
  {
    kito::testing::PeakHeap::Start();
    EXPECT_TRUE(rig.m.LoadTraceFile(oneLine));
    // Loading the same file as plain text stays under the bound as well.
    EXPECT_LT(kito::testing::PeakHeap::Stop(), kLineBound) << "Trace laden, plain text";
  }
  {
    // The file is read whole, no more: the table is refused at its 4,097th
    // colour.
    rig.host.messages.clear();
    kito::testing::PeakHeap::Start();
    EXPECT_FALSE(rig.m.LoadTraceFile(colours));
    // The allowance is the file's 64 MiB of ';' plus 4 MiB.
    EXPECT_LT(kito::testing::PeakHeap::Stop(), colourFile + 4 * 1024 * 1024)
        << "Trace laden, rich text";
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_TRUE(rig.host.messages[0].text.endsWith("RtfFarbtabelleZuLang"));
  }
}

TEST(FileReading, ARichTextLoadHoldsNoCopyOfTheTraceBesideTheMonitor) {
  if (!kito::testing::PeakHeap::Available()) GTEST_SKIP() << "the heap is counted under ASan";
  QTemporaryDir dir;
  // 20000 generated lines with a fixed seed, so the trace is the same on every run.
  const auto trace = kito::tracegen::GenerateTrace({.lines = 20000, .seed = 3});
  const QString path = dir.filePath("monitor.rtf");
  ASSERT_TRUE(kito::tracegen::WriteFile(path.toStdString(), kito::tracegen::MonitorRtf(trace)));
  qsizetype characters = 0;
  // The characters are counted only for the failure message.
  for (const auto& run : trace.monitor) characters += run.text.size();
  Rig rig;
  kito::testing::PeakHeap::Start();
  ASSERT_TRUE(rig.m.LoadTraceFile(path));
  const std::int64_t peak = kito::testing::PeakHeap::Stop();
  // Beyond what the monitor keeps, a piece of the file and its text; the
  // trace's text held whole beside the monitor would be two bytes a
  // character.
  EXPECT_LT(peak - kito::testing::PeakHeap::Held(), 1024 * 1024)
      << "the text is " << characters * 2 << " bytes";
  // The monitor's runs equal the generated ones, so the memory bound is not met by losing content.
  EXPECT_EQ(rig.monitor.Runs(), trace.monitor);
}

TEST(FileReading, HugeSparseRichTextEndsWithAMessageInLittleMemory) {
  if (!kito::testing::PeakHeap::Available()) GTEST_SKIP() << "the heap is counted under ASan";
  QTemporaryDir dir;
  constexpr std::int64_t kBound = 4 * 1024 * 1024;
  // 1 TiB and 4 GiB, both larger than 32 bits can count.
  for (const qint64 size : {qint64(1) << 40, qint64(4) << 30}) {
    SCOPED_TRACE(size);
    // Sparse: no disk is used.
    const QString path = dir.filePath(QString("huge-%1.rtf").arg(size));
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      // ftruncate extends the empty file with zero bytes, so it does not begin with "{\rtf", hence
      // RtfKeinRichText below.
      ASSERT_EQ(::ftruncate(file.handle(), size), 0);
    }
    Rig rig;
    rig.Open();
    rig.monitor.Insert("kept;\r\n");
    // The path the fake host offers when LoadTrace asks for a file.
    rig.host.chosenFiles = {path};
    kito::testing::PeakHeap::Start();
    rig.m.LoadTrace();
    EXPECT_LT(kito::testing::PeakHeap::Stop(), kBound) << "Trace laden";
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0].text, "TraceNichtGeladen\n" + path + "\nRtfKeinRichText");
    EXPECT_EQ(rig.monitor.Text(), "kept;\r\n");
    EXPECT_TRUE(rig.port.open);

    std::int64_t peak = 0;
    FileStatistics statistics(rig);
    // Both runs fail within the same bound, and the monitor keeps its text.
    EXPECT_EQ(statistics.Over(path, &peak), StatisticsRun::Outcome::Failed);
    EXPECT_LT(peak, kBound) << "statistics";
    FileFilter filter(rig);
    EXPECT_EQ(filter.Over(path, &peak), OfflineFilterRun::Outcome::Failed);
    EXPECT_LT(peak, kBound) << "offline filter";
    EXPECT_EQ(rig.monitor.Text(), "kept;\r\n");
    // One message from the load and one from each run, the runs with the read prefix.
    ASSERT_EQ(rig.host.messages.size(), 3u);
    for (const std::size_t run : {1u, 2u}) {
      EXPECT_EQ(rig.host.messages[run].text, "TraceNichtGelesen\n" + path + "\nRtfKeinRichText");
      EXPECT_EQ(rig.host.messages[run].icon, BoxIcon::Warning);
    }
  }
}

// The terminal's own dictionary, as the program reads it.
std::shared_ptr<const tabrix::Dictionary> TerminalDictionary() {
  // Opens the dictionary from the source tree. A non-empty error string fails the test, and the
  // pointer is returned either way.
  std::string error;
  auto dictionary = tabrix::Dictionary::Open(MIRANT_SOURCE_DIR "/dictionary", "Mirant", error);
  EXPECT_EQ(error, "");
  return dictionary;
}

TEST(FileReading, WhyARichTextFileIsNotReadIsToldInTheChosenLanguageWithThePath) {
  QTemporaryDir dir;
  const auto dictionary = TerminalDictionary();
  struct Case {
    const char* name;
    QByteArray bytes;
    QString german;
    QString english;
  } cases[] = {
      {"not.rtf", "plain text",
       QString::fromUtf8("Das ist keine Rich-Text-Datei: sie beginnt nicht mit „{\\rtf“."),
       "This is not a rich-text file: it does not begin with \"{\\rtf\"."},
      {"open.rtf", "{\\rtf1 text",
       QString::fromUtf8(
           "Die Gruppen des Rich Texts sind nicht ausgeglichen: eine „{“ ohne ihre „}“, "
           "oder nach dem Ende des Dokuments folgt noch etwas."),
       "The rich text's groups are unbalanced: a \"{\" without its \"}\", or something follows "
       "the end of the document."},
      {"deep.rtf", "{\\rtf1 " + QByteArray(kRtfMaxDepth + 1, '{'),
       "Die Gruppen des Rich Texts sind tiefer als 200 Ebenen verschachtelt.",
       "The rich text's groups are nested more than 200 levels deep."},
      {"cut.rtf", "{\\rtf1 text\\pa",
       QString::fromUtf8("Die Datei endet mitten im Steuerwort „\\pa“."),
       "The file ends in the middle of the control word \"\\pa\"."},
      {"minus.rtf", "{\\rtf1 \\cf- x}", QString::fromUtf8("Nach „\\cf-“ fehlt die Zahl."),
       "The number after \"\\cf-\" is missing."},
      {"code.rtf", "{\\rtf1 \\'zz}",
       QString::fromUtf8("„\\'zz“ ist kein Zeichencode: nach „\\'“ müssen zwei Hexadezimalziffern "
                         "folgen."),
       "\"\\'zz\" is no character code: \"\\'\" must be followed by two hexadecimal digits."},
      {"word.rtf", "{\\rtf1 \\" + QByteArray(40, 'a') + " x}",
       QString::fromUtf8("Ein Steuerwort ist länger als 32 Buchstaben."),
       "A control word is longer than 32 letters."},
      {"number.rtf", "{\\rtf1 \\cf12345678901 x}",
       QString::fromUtf8("Die Zahl nach „\\cf“ hat mehr als 10 Ziffern."),
       "The number after \"\\cf\" has more than 10 digits."},
      {"bin.rtf", "{\\rtf1 \\bin999999999 ab}",
       QString::fromUtf8("Nach „\\bin“ fehlt eine gültige Länge, oder seine Daten reichen über das "
                         "Ende der Datei hinaus."),
       "The length after \"\\bin\" is missing or invalid, or its data reach past the end of the "
       "file."},
      {"u.rtf", "{\\rtf1 \\u65536?}",
       QString::fromUtf8("Der Wert von „\\u65536“ liegt nicht zwischen -32768 und 65535."),
       "The value of \"\\u65536\" is not between -32768 and 65535."},
      {"colours.rtf", "{\\rtf1{\\colortbl" + QByteArray(kRtfMaxColours + 2, ';') + "}x}",
       "Die Farbtabelle hat mehr als 4096 Farben.", "The colour table has more than 4096 colours."},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(c.name);
    Write(path, c.bytes);
    // Language 1 gives the German texts and 2 the English ones.
    for (const int language : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + (language == 1 ? ", German" : ", English"));
      const QString why = language == 1 ? c.german : c.english;
      Rig rig;
      // With the real dictionary, the host gives translated texts instead of keys.
      rig.host.dictionary = dictionary;
      rig.host.language = language;
      EXPECT_FALSE(rig.m.LoadTraceFile(path));
      FileStatistics statistics(rig);
      EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Failed);
      FileFilter filter(rig);
      EXPECT_EQ(filter.Over(path), OfflineFilterRun::Outcome::Failed);
      QStringList said;
      for (const auto& message : rig.host.messages) said << message.text;
      // Three messages in order: the load's, which says the monitor is unchanged, then the same
      // read message from the statistics run and the filter run.
      const QStringList expected =
          language == 1
              ? QStringList{QString::fromUtf8("Die Datei wurde nicht geladen, der Monitor ist "
                                              "unverändert:\n") +
                                path + "\n" + why,
                            "Die Trace-Datei kann nicht gelesen werden:\n" + path + "\n" + why,
                            "Die Trace-Datei kann nicht gelesen werden:\n" + path + "\n" + why}
              : QStringList{
                    "The file was not loaded; the monitor is unchanged:\n" + path + "\n" + why,
                    "The trace file cannot be read:\n" + path + "\n" + why,
                    "The trace file cannot be read:\n" + path + "\n" + why};
      EXPECT_EQ(said, expected);
    }
  }
}

TEST(FileReading, ARunThatFailsSaysOnlyThatItFailedAndWhy) {
  // A line cut at the bound, and then the file turns out malformed: the
  // cut is no news beside the failure.
  QTemporaryDir dir;
  const QString path = dir.filePath("cut-then-open.rtf");
  // No closing brace, so the file ends with unbalanced groups after the cut line.
  Write(path, "{\\rtf1 NT->TE L1 Activated;\\par " + QByteArray(kMaxLineLength + 10, 'x') +
                  "\\par TE->NT L1 Activated;\\par ");
  Rig rig;
  FileStatistics statistics(rig);
  EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Failed);
  FileFilter filter(rig);
  EXPECT_EQ(filter.Over(path), OfflineFilterRun::Outcome::Failed);
  QStringList said;
  for (const auto& message : rig.host.messages) said << message.text;
  const QString failed = "TraceNichtGelesen\n" + path + "\nRtfGruppenUnausgeglichen";
  // Each run reports only its failure; the cut line adds no note.
  EXPECT_EQ(said, (QStringList{failed, failed}));

  // Read to its end, the same lines are noted, with the path.
  Write(path, "{\\rtf1 NT->TE L1 Activated;\\par " + QByteArray(kMaxLineLength + 10, 'x') +
                  "\\par TE->NT L1 Activated;\\par }");
  rig.host.messages.clear();
  // With the closing brace, the statistics run completes and notes the cut line once, as
  // information.
  EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Completed);
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Information);
  EXPECT_TRUE(rig.host.messages[0].text.endsWith("\n" + path));
}

// Runs over files with no unit carrying a direction complete, and each run adds one information
// note; a single trace line among the frames removes the notes.
TEST(FileReading, ARunOverAFileWithoutTraceLinesSaysSo) {
  QTemporaryDir dir;
  const QByteArray hexFrames = "02 01 ff 03 08 01 01 05\r\n00 81 7f\r\n";
  struct Case {
    const char* what;
    const char* name;
    QByteArray bytes;
    bool traceLines;
  } cases[] = {
      {"hex frames", "frames.txt", hexFrames, false},
      {"units without a direction mark", "replies.txt", "RING;\r\nOK;\r\n", false},
      {"an empty file", "empty.txt", "", false},
      {"hex frames as rich text", "frames.rtf",
       WriteRtf({TextRun{0, QString::fromLatin1(hexFrames).remove('\r')}}, MonitorFont{}), false},
      {"one trace line among frames", "mixed.txt", hexFrames + "NT->TE L1 Activated;\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath(c.name);
    Write(path, c.bytes);
    Rig rig;
    FileStatistics statistics(rig);
    EXPECT_EQ(statistics.Over(path), StatisticsRun::Outcome::Completed);
    FileFilter filter(rig);
    EXPECT_EQ(filter.Over(path), OfflineFilterRun::Outcome::Completed);
    QStringList said;
    for (const auto& message : rig.host.messages) {
      said << message.text;
      EXPECT_EQ(message.icon, BoxIcon::Information);
    }
    const QStringList none;
    // One note from the statistics run, then one from the filter run.
    const QStringList twice = {"KeineTraceZeilen\n" + path, "KeineTraceZeilen\n" + path};
    EXPECT_EQ(said, c.traceLines ? none : twice);
  }
  // The monitor is no file: a run over it says nothing of the kind.
  Rig rig;
  Dekoder::LoadVocabulary();
  OrvinFilterDecoder decoder;
  // Over the monitor's text the same run stays silent, even with no trace line in it.
  StatisticsRun run{rig.m, rig.host, decoder};
  const QString text = "RING;\r\n";
  MonitorTextSource source(text, ";");
  LongRunYield yield(rig.m);
  EXPECT_EQ(run.BuildStatistik(source, yield), StatisticsRun::Outcome::Completed);
  EXPECT_TRUE(rig.host.messages.empty());
}

TEST(FileReading, ARichTextFileIsReadAsTheTextItShows) {
  // A saved monitor: colours, line numbers, a unit that lies across pieces.
  std::vector<TextRun> runs;
  // The saved monitor's line number stays in the unit's text.
  AppendRun(runs, 0x0000FF, "0000001 NT->TE L1 Activated;\n");
  AppendRun(runs, 0x00FF00, "TE->NT L3 tei:40 Setup");
  // Colours change within the second unit, which spans two runs. The backslash is text, so the ';'
  // after it ends the unit, and the listing line without ';' yields no unit.
  AppendRun(runs, 0xFF0000, " bc[itc=0] {x}\\;\n  listing without marker\n");
  // Characters outside Latin-1, such as €, come back unchanged.
  AppendRun(runs, 0x0000FF, QString::fromUtf8("NT->TE L1 Grüße €;"));
  const QByteArray rtf = WriteRtf(runs, MonitorFont{"Courier New", 9, false, false});
  const QStringList units = {"0000001 NT->TE L1 Activated",
                             "TE->NT L3 tei:40 Setup bc[itc=0] {x}\\",
                             QString::fromUtf8("NT->TE L1 Grüße €")};
  for (const qint64 piece : {1, 2, 7, 64 * 1024}) {
    SCOPED_TRACE(piece);
    QByteArray bytes = rtf;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // With a stretch of 3, the source gives way in one-byte pieces, which the pending check
    // confirms.
    RichTextUnitSource source(device, bytes.size(), ";", {.piece = piece, .stretch = 3});
    int pending = 0;
    EXPECT_EQ(Units(source, &pending), units);
    if (piece == 1) {
      EXPECT_GT(pending, 0);
    }
  }
  // What a run reads of a malformed file is a read error, with its text.
  QByteArray bytes = rtf.left(rtf.size() - 3);
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  RichTextUnitSource source(device, bytes.size(), ";");
  // Units lets the error thrown by the source pass through, so the throw is seen here.
  EXPECT_THROW(Units(source), UnitSourceError);
}

}  // namespace
}  // namespace mirant::testing
