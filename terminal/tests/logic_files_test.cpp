// The terminal's files: recording, saved monitor, report files.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fakes.h"
#include "trace_generator.h"

namespace mirant::testing {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE inside a void helper returns only from this helper when the open fails, so the
// calling test keeps running and later fails on the file's contents.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Each test gets a fresh temporary folder and a fresh Rig; Path places every file inside that
// folder, so files from one test never meet another.
class Files : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
  Rig rig;
};

TEST_F(Files, ReportHeaderBytes) {
  // The header uses a tab after "Content:", two tabs after "Date:", CR LF line ends, and an empty
  // line that ends it.
  EXPECT_EQ(Mirant::BuildReportHeader("Ursachen", "14.12.26"),
            "Content:\tUrsachen\r\nDate:\t\t14.12.26\r\n\r\n");

  // A report replaces an old file only when complete, one byte per character.
  const QString path = Path("report.txt");
  WriteAll(path, "old");
  rig.host.chosenFiles = {path};
  std::unique_ptr<ReportFile> report;
  ASSERT_TRUE(rig.m.OpenOutputFile(report));
  EXPECT_EQ(rig.host.dialogTitles, QStringList{"Ausgabedatei öffnen"});
  report->Write(Mirant::BuildReportHeader("Grüße", "1.1.27") + "Zeile\r\n");
  // After Write, the chosen file still holds "old", so the report's text reaches that path only at
  // Close.
  EXPECT_EQ(ReadAll(path), "old");
  // Close reports success with an empty string.
  EXPECT_EQ(report->Close(), "");
  // "ü" and "ß" arrive as the single bytes FC and DF. The literal is split after "\xDF" because a
  // hex escape would otherwise swallow the hex digit "e" that follows.
  EXPECT_EQ(ReadAll(path),
            "Content:\tGr\xFC\xDF"
            "e\r\nDate:\t\t1.1.27\r\n\r\nZeile\r\n");
}

TEST_F(Files, OverwriteQuestionFlow) {
  const QString existing = Path("existing.txt");
  const QString other = Path("other.txt");
  WriteAll(existing, "old contents");
  // questions counts message boxes and dialogs counts file dialogs. Cancel opens the dialog again,
  // while No gives up without one. For "cancel, then another name": existing is chosen, one
  // question is answered Cancel, and the second dialog yields other, which does not exist, so 1
  // question and 2 dialogs.
  struct Case {
    const char* name;
    QStringList chosen;
    std::vector<Answer> answers;
    QString expected;  // the path taken, empty when given up
    int questions;
    int dialogs;
  } cases[] = {
      {"new file", {other}, {}, other, 0, 1},
      {"yes", {existing}, {Answer::Yes}, existing, 1, 1},
      {"no", {existing}, {Answer::No}, QString(), 1, 1},
      {"cancel, then another name", {existing, other}, {Answer::Cancel}, other, 1, 2},
      {"cancel, then the dialog cancelled", {existing}, {Answer::Cancel}, QString(), 1, 2},
      {"dialog cancelled", {}, {}, QString(), 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own FakeHost and Mirant, so the counts start at zero, while the rig's
    // monitor, port and store are shared.
    FakeHost host;
    host.chosenFiles = c.chosen;
    host.answers = c.answers;
    Mirant m{host, rig.monitor, rig.port, rig.store};
    EXPECT_EQ(m.ChooseFileToWrite(Mirant::FileDialog::Recording), c.expected);
    EXPECT_EQ(static_cast<int>(host.messages.size()), c.questions);
    EXPECT_EQ(host.dialogTitles.size(), c.dialogs);
    if (c.questions > 0) {
      EXPECT_EQ(host.messages[0].text,
                "Soll die existierende Datei - " + existing + " - ueberschrieben werden?");
    }
    // The old contents stay even after Yes: choosing a path never touches the file itself.
    EXPECT_EQ(ReadAll(existing), "old contents");  // nothing is deleted by the answer
  }

  // A name that cannot be opened as a file (a folder): shown, nothing open,
  // nothing changed.
  const QString locked = Path("locked.txt");
  // A folder under a file's name passes the dialog and the overwrite question (answered Yes), but
  // cannot be opened for writing.
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked.txt"));
  rig.host.chosenFiles = {locked};
  rig.host.answers = {Answer::Yes};
  rig.m.ToggleRecording();
  EXPECT_FALSE(rig.m.RecordFileNo);
  EXPECT_FALSE(rig.host.recordingShown);
  EXPECT_EQ(rig.host.caption, "Mirant");
  // Message 0 is the overwrite question, and message 1 is the failure.
  ASSERT_EQ(rig.host.messages.size(), 2u);
  EXPECT_EQ(rig.host.messages[1].icon, BoxIcon::Warning);
  // Our sentence first, then the name and the system's reason.
  EXPECT_TRUE(rig.host.messages[1].text.startsWith("DateiNichtGeoeffnet\n" + locked + "\n"));
  EXPECT_TRUE(QFileInfo(locked).isDir());
  std::unique_ptr<ReportFile> report;
  // A parent folder that does not exist makes OpenOutputFile return false and leaves report empty.
  rig.host.chosenFiles = {Path("no/such/folder.txt")};
  EXPECT_FALSE(rig.m.OpenOutputFile(report));
  EXPECT_FALSE(report);
  EXPECT_EQ(rig.host.messages.back().icon, BoxIcon::Warning);
  EXPECT_TRUE(rig.host.messages.back().text.startsWith("DateiNichtGeoeffnet\n"));
}

TEST_F(Files, RecordingHoldsTheProcessedUnitsByteForByte) {
  const QString path = Path("trace.txt");
  // The old text is longer than what follows; ReadAll equalling expected proves the file was cut,
  // not overwritten in place.
  WriteAll(path, "an older and longer recording that must go");
  rig.host.chosenFiles = {path};
  // Line numbers are switched on to show that they reach the monitor only. MonL2 is set, and the
  // expected recording carries the L2 line.
  rig.m.state.LineNumbers = 1;
  rig.m.state.MonL2 = 1;
  rig.m.ToggleRecording();
  ASSERT_TRUE(rig.m.RecordFileNo);
  EXPECT_TRUE(rig.host.recordingShown);
  EXPECT_EQ(rig.host.caption, "Mirant - trace.txt");

  // The version line starting with "~" never reaches the recording. A trailing space before CR LF
  // on a trace line becomes ";". RING, the empty line, the raw FC DF A4 bytes and the unterminated
  // "$password:" pass through unchanged.
  rig.m.ReceiveData(
      "~Kito-S0 Ver:2.1j\r\n"
      "14.12.26 10:00:01 NT->TE L1 Aktiviert \r\n"
      "TE->NT L2 hex: 00 81 7F\r\n"
      "NT->TE L3 tei:40 pd:DSS1 cr:81 Setup! \r\n"
      "NT->TE hex: 02 81 01 01\r\n"
      "RING\r\n"
      "\r\n"
      "Gr\xFC\xDF"
      "e \xA4\r\n"
      "$password:");
  const QByteArray expected =
      "14.12.26 10:00:01 NT->TE L1 Aktiviert;\r\n"
      "TE->NT L2 hex: 00 81 7F;\r\n"
      "NT->TE L3 tei:40 pd:DSS1 cr:81 Setup!;\r\n"
      "NT->TE hex: 02 81 01 01;\r\n"
      "RING\r\n"
      "\r\n"
      "Gr\xFC\xDF"
      "e \xA4\r\n"
      "$password:";
  EXPECT_EQ(ReadAll(path), expected);
  EXPECT_TRUE(rig.monitor.Text().contains("0000001 14.12.26"));  // numbered only in the monitor
  // The caption's count is the number of bytes written so far, here the full size of expected.
  EXPECT_EQ(rig.host.caption, "Mirant - trace.txt " + QString::number(expected.size()) + " bytes");

  // Off: what has gathered is written, the file is closed and the caption
  // is the title again.
  rig.m.DispatchLine("NO CARRIER\r\n");
  rig.m.ToggleRecording();
  EXPECT_FALSE(rig.m.RecordFileNo);
  EXPECT_FALSE(rig.host.recordingShown);
  EXPECT_EQ(rig.host.caption, "Mirant");
  rig.m.ReceiveData("TE->NT L1 Deaktiviert\r\n");
  EXPECT_EQ(ReadAll(path), expected + "NO CARRIER\r\n");
}

// A device that fails a given number of writes.
class FailingDevice : public QBuffer {
 public:
  explicit FailingDevice(int failures) : failures_(failures) {
    setBuffer(&data);
    open(QIODevice::WriteOnly);
  }
  QByteArray data;

 protected:
  qint64 writeData(const char* bytes, qint64 length) override {
    if (failures_ > 0) {
      --failures_;
      setErrorString("No space left on device");
      return -1;
    }
    return QBuffer::writeData(bytes, length);
  }

 private:
  int failures_;
};

TEST_F(Files, FailedWriteAsksRetryOrCancel) {
  // Retry: the same units are written again, once.
  {
    // With one failure and one Retry, the message shows the device's reason and the units land
    // exactly once. The 28 bytes are 22 for "NT->TE L1 Aktiviert;\r\n" plus 6 for "RING\r\n".
    Rig r;
    auto device = std::make_unique<FailingDevice>(1);
    FailingDevice* seen = device.get();
    // The RecordingFile is given the failing device directly, with no dialog, so no dialog title
    // is recorded.
    r.m.RecordFileNo = std::make_unique<RecordingFile>();
    ASSERT_EQ(r.m.RecordFileNo->Open(std::move(device), "full.txt"), "");
    r.host.retries = {true};
    r.m.ReceiveData("NT->TE L1 Aktiviert\r\nRING\r\n");
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].icon, BoxIcon::Critical);
    EXPECT_TRUE(r.host.messages[0].text.contains("No space left on device"));
    EXPECT_EQ(seen->data, "NT->TE L1 Aktiviert;\r\nRING\r\n");
    EXPECT_EQ(r.host.caption, "Mirant - full.txt 28 bytes");
  }
  // Cancel: the file is closed, the caption is the title, the menu stays
  // checked, so its next use only removes the check.
  {
    Rig r;
    r.host.chosenFiles = {Path("a.txt")};
    r.m.ToggleRecording();
    // Five failures are queued, but the single Cancel answer means only one question is asked.
    auto device = std::make_unique<FailingDevice>(5);
    r.m.RecordFileNo->Open(std::move(device), "full.txt");
    r.host.retries = {false};
    r.m.ReceiveData("NT->TE L1 Aktiviert\r\n");
    EXPECT_FALSE(r.m.RecordFileNo);
    EXPECT_EQ(r.host.caption, "Mirant");
    EXPECT_TRUE(r.host.recordingShown);
    r.m.ToggleRecording();
    EXPECT_FALSE(r.host.recordingShown);
    // The dialog count stays at the one from the first toggle.
    EXPECT_EQ(r.host.dialogTitles.size(), 1);  // no dialog: only the check went
    EXPECT_EQ(r.host.messages.size(), 1u);
  }
}

// Builds one line per colour field of the state, each varied by XOR with its index times 0x010203
// (index 2 gives 0x020406). It then adds lines made of RTF syntax characters, Latin-1 letters, the
// euro sign, a tab and an empty line in colour 0.
std::vector<TextRun> EveryColourMonitor(const TerminalState& s) {
  std::vector<TextRun> runs;
  const Colour colours[] = {s.L1Color,    s.L2TextColor,  s.L2HexColor, s.L2VertikalColor,
                            s.L2BitColor, s.L3TextColor,  s.L3HexColor, s.L3VertikalColor,
                            s.L3BitColor, s.L3IrregColor, s.RowHexColor};
  int i = 0;
  for (const Colour c : colours) {
    AppendRun(runs, c ^ static_cast<Colour>(i * 0x010203),
              QString("0000%1 NT->TE L%2 line;\n").arg(i).arg(i % 3 + 1));
    ++i;
  }
  AppendRun(runs, 0x123456, "x\n");
  AppendRun(runs, 0x00FF00, "\\ { } {\\rtf1 \\par} \\'41\n");
  AppendRun(runs, 0xFF0000, QString::fromUtf8("Grüße ÄÖÜ äöü ß € \t tab\n"));
  AppendRun(runs, 0, "\n");
  return runs;
}

TEST_F(Files, RichTextRoundTrip) {
  const std::vector<TextRun> runs = EveryColourMonitor(rig.m.state);
  const QByteArray rtf = WriteRtf(runs, MonitorFont{"DejaVu Sans Mono", 9.5f, true, false});
  // Text is text only: no line can open a group or a control word.
  EXPECT_TRUE(rtf.contains("\\\\ \\{ \\} \\{\\\\rtf1 \\\\par\\} \\\\'41\\par"));
  EXPECT_TRUE(rtf.contains("Gr\\'fc\\'dfe"));
  EXPECT_TRUE(rtf.contains("\\u8364?"));
  for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  const RtfContent back = ReadRtf(rtf);
  ASSERT_TRUE(back.error.IsEmpty());
  EXPECT_EQ(back.runs, runs);
  EXPECT_EQ(back.font.name, "DejaVu Sans Mono");
  EXPECT_EQ(back.font.size, 9.5f);
  EXPECT_TRUE(back.font.bold);
  EXPECT_FALSE(back.font.italic);

  // Saved and loaded through the menus: colours back, nothing decoded.
  rig.Open();
  for (const auto& run : runs) {
    rig.monitor.SetColour(run.colour);
    rig.monitor.Insert(run.text);
  }
  const QString path = Path("monitor.rtf");
  // Two entries are queued: one for the save dialog and one for the load dialog.
  rig.host.chosenFiles = {path, path};
  rig.m.SaveMonitor();
  EXPECT_EQ(ReadAll(path).left(5), "{\\rtf");
  rig.m.LoadTrace();
  EXPECT_EQ(rig.monitor.Runs(), runs);
  // A successful load leaves the port closed, whereas failed loads below leave it open.
  // loadingCalls records the loading state switching on and then off.
  EXPECT_FALSE(rig.port.open);
  EXPECT_EQ(rig.host.loadingCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(rig.host.panels["BytesCount"], QString::number(rig.monitor.Length()) + " Bytes");
  EXPECT_TRUE(rig.host.messages.empty());
}

// The run whose text says red is expected as 0x0000FF and the blue one as 0xFF0000.
TEST_F(Files, WordProcessorRichText) {
  const RtfContent content = ReadRtf(QByteArray::fromStdString(kito::tracegen::WordProcessorRtf()));
  ASSERT_TRUE(content.error.IsEmpty());
  const std::vector<TextRun> expected = {
      {0, "plain "},
      {0x0000FF, QString::fromUtf8("red bold\nnext\tä€€ß")},
      {0xFF0000, "blue"},
      {0, QString::fromUtf8("\u00A0x\nafter\n")},
  };
  EXPECT_EQ(content.runs, expected);
  EXPECT_EQ(content.font.name, "Arial");
  EXPECT_EQ(content.font.size, 10.0f);
}

TEST_F(Files, MalformedFilesAreLoadErrorsThatChangeNothing) {
  rig.Open();
  rig.monitor.Insert("kept;\r\n");
  // Every case must give exactly one Warning that names the file, and must leave the monitor text
  // and the open port as they were.
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* file;
  } cases[] = {
      {"unreadable", "", "missing/none.txt"},
      {"unbalanced, open", "{\\rtf1 text", "a.rtf"},
      {"unbalanced, closed", "{\\rtf1 text}}", "b.rtf"},
      {"nested past the bound", "{\\rtf1 " + QByteArray(kRtfMaxDepth + 1, '{'), "c.rtf"},
      {"huge \\bin", "{\\rtf1 \\bin999999999 ab}", "d.rtf"},
      {"negative \\bin", "{\\rtf1 \\bin-1 ab}", "e.rtf"},
      {"\\u above the range", "{\\rtf1 \\u65536?}", "f.rtf"},
      {"\\u below the range", "{\\rtf1 \\u-32769?}", "g.rtf"},
      {"cut control word", "{\\rtf1 text\\pa", "h.rtf"},
      {"cut \\'", "{\\rtf1 text\\'e", "i.rtf"},
      {"overlong number", "{\\rtf1 \\cf12345678901 x}", "j.rtf"},
      {"not rich text", "plain text", "k.rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.host.messages.clear();
    const QString path = Path(c.file);
    // An empty byte string writes nothing, so the "unreadable" case points into a folder that does
    // not exist.
    if (!c.bytes.isEmpty()) WriteAll(path, c.bytes);
    rig.host.chosenFiles = {path};
    rig.m.LoadTrace();
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Warning);
    EXPECT_TRUE(rig.host.messages[0].text.startsWith("TraceNichtGeladen\n" + path));
    EXPECT_EQ(rig.monitor.Text(), "kept;\r\n");
    EXPECT_TRUE(rig.port.open);
  }
  // Within the bounds the same shapes load.
  EXPECT_TRUE(
      ReadRtf("{\\rtf1 " + QByteArray(kRtfMaxDepth - 1, '{') + "x" + QByteArray(kRtfMaxDepth, '}'))
          .error.IsEmpty());
  EXPECT_EQ(ReadRtf("{\\rtf1 \\bin2 ab\\u65535?\\u-32768?}").runs,
            (std::vector<TextRun>{{0, QString(QChar(0xFFFF)) + QChar(0x8000)}}));
}

TEST_F(Files, RichTextReadInPiecesReadsAsAWhole) {
  // Every place a piece can end: inside a control word, its number, a
  // "\'xx", a "\binN" and its data, between a group and the file's end.
  const QByteArray files[] = {
      WriteRtf(EveryColourMonitor(rig.m.state), MonitorFont{"Arial", 10.5f, false, true}),
      QByteArray::fromStdString(kito::tracegen::WordProcessorRtf()),
      "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf1 a\\bin3 {}x\\'e4\\u-4000?\\uc0\\u66 b}\r\n ",
      // A second colour table: the text before it keeps its colour.
      "{\\rtf1{\\colortbl;\\red1;}\\cf1 a{\\colortbl;\\red2;}b}",
      "{\\rtf1 \\bin5 abc}",
      "{\\rtf1 text\\pa",
      "{\\rtf1 x}} ",
      "{\\rtf1 x} y",
      "{\\rt",
  };
  // Each file is fed in slices of 1, 2, 3 and 5 bytes, taking runs after every slice. The result,
  // or the error, must match reading the file whole.
  for (const QByteArray& file : files) {
    const RtfContent whole = ReadRtf(file);
    for (const qsizetype piece : {1, 2, 3, 5}) {
      SCOPED_TRACE(file.left(40).toStdString() + ", pieces of " + std::to_string(piece));
      RtfStream stream(file.size());
      bool read = true;
      std::vector<TextRun> runs;
      // The loop stops at the first Feed that reports failure, and Finish is then skipped.
      for (qsizetype at = 0; read && at < file.size(); at += piece) {
        read = stream.Feed(QByteArrayView(file).sliced(at, std::min(piece, file.size() - at)));
        for (const auto& run : stream.TakeRuns()) AppendRun(runs, run.colour, run.text);
      }
      if (read) read = stream.Finish();
      // A default Reason is the error expected when every step succeeds.
      EXPECT_EQ(read ? Reason() : stream.Error(), whole.error);
      // After a failure only the error is compared; partial runs are not.
      if (!read) continue;
      for (const auto& run : stream.TakeRuns()) AppendRun(runs, run.colour, run.text);
      EXPECT_EQ(runs, whole.runs);
      EXPECT_EQ(stream.Font().name, whole.font.name);
      EXPECT_EQ(stream.Font().size, whole.font.size);
    }
  }
  // The "a" before the second colour table keeps the first table's colour 1, and the "b" after it
  // takes 2.
  EXPECT_EQ(ReadRtf(files[3]).runs, (std::vector<TextRun>{{1, "a"}, {2, "b"}}));
}

TEST_F(Files, PlainMonitorAndCapitalRtf) {
  // The RING and Latin-1 lines get ";" in the saved monitor as well, and the line number is saved
  // along with the text.
  rig.m.state.LineNumbers = 1;
  rig.m.ReceiveData(
      "NT->TE L1 Aktiviert \r\nRING\r\nGr\xFC\xDF"
      "e\r\n");
  // The parameter request those lines started waits for no reply here (the
  // load lets the events run while it reads).
  rig.m.TimerCheckKito.stop();
  // The upper-case ".RTF" name is saved as plain text too, byte for byte the same as plain.txt.
  for (const char* name : {"plain.txt", "TRACE.RTF"}) {
    SCOPED_TRACE(name);
    const QString path = Path(name);
    rig.host.chosenFiles = {path};
    rig.m.SaveMonitor();
    EXPECT_EQ(ReadAll(path),
              "0000001 NT->TE L1 Aktiviert;\r\nRING;\r\nGr\xFC\xDF"
              "e;\r\n");
  }
  // Loaded back as plain text in one colour; CR LF cut between two pieces
  // still makes one line end.
  rig.m.loadChunk = 7;
  rig.host.chosenFiles = {Path("TRACE.RTF")};
  rig.m.LoadTrace();
  QString text = rig.monitor.Text();
  text.remove('\r');
  EXPECT_EQ(text, QString::fromLatin1("0000001 NT->TE L1 Aktiviert;\nRING;\nGr\xFC\xDF"
                                      "e;\n"));
  // Plain text loads in RestColor only.
  for (const auto& piece : rig.monitor.pieces) EXPECT_EQ(piece.colour, rig.m.state.RestColor);
  EXPECT_TRUE(rig.host.messages.empty());
}

TEST_F(Files, FailedSaveIsShown) {
  rig.m.ReceiveData("RING\r\n");
  rig.host.chosenFiles = {Path("no/such/folder/monitor.txt")};
  rig.m.SaveMonitor();
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_EQ(rig.host.messages[0].icon, BoxIcon::Warning);
  EXPECT_TRUE(rig.host.messages[0].text.startsWith("MonitorNichtGespeichert\n"));
}

TEST_F(Files, DialogTitlesAndFilters) {
  // Each "|"-separated description and pattern pair becomes one ";;"-joined entry, and "*.*"
  // becomes "*".
  EXPECT_EQ(Mirant::QtFilter("Rich Text Format (*.rtf)|*.rtf|Text Dateien (*.txt)|*.txt|"
                             "Alle Dateien (*.*)|*.*"),
            "Rich Text Format (*.rtf);;Text Dateien (*.txt);;Alle Dateien (*)");
  // No files are queued, so each dialog is cancelled; that shows no message and only records the
  // titles.
  rig.m.LoadTrace();
  rig.m.SaveMonitor();
  rig.m.ToggleRecording();
  EXPECT_EQ(rig.host.dialogTitles,
            (QStringList{"Trace laden", "Monitor speichern", "Aufzeichnungsdatei öffnen"}));
  EXPECT_TRUE(rig.host.messages.empty());
}

TEST_F(Files, GeneratedTraceLoadsAsWritten) {
  const auto trace = kito::tracegen::GenerateTrace({.lines = 3000, .seed = 7});
  ASSERT_EQ(trace.lines, 3000u);
  const QByteArray recording = QByteArray::fromStdString(trace.recording);
  // Every one of the 3000 lines ends in ";\r\n", and no other newline occurs.
  EXPECT_EQ(recording.count(";\r\n"), 3000);
  EXPECT_EQ(recording.count('\n'), 3000);
  for (const char* part : {"NT->TE", "TE->NT", " L1 ", " L2 hex:", " L3 tei:", "% ", "!;"}) {
    EXPECT_TRUE(recording.contains(part)) << part;
  }
  const QString plain = Path("gen.txt");
  const QString rich = Path("gen.rtf");
  ASSERT_TRUE(kito::tracegen::WriteFile(plain.toStdString(), trace.recording));
  ASSERT_TRUE(kito::tracegen::WriteFile(rich.toStdString(), kito::tracegen::MonitorRtf(trace)));
  ASSERT_TRUE(rig.m.LoadTraceFile(plain));
  QString text;
  // The plain load is compared as text with CR removed; the rich load must match the runs, colours
  // included.
  for (const auto& run : trace.monitor) text += run.text;
  QString loaded = rig.monitor.Text();
  loaded.remove('\r');
  EXPECT_EQ(loaded, text);
  ASSERT_TRUE(rig.m.LoadTraceFile(rich));
  EXPECT_EQ(rig.monitor.Runs(), trace.monitor);
  EXPECT_TRUE(rig.host.messages.empty());
}

TEST_F(Files, ACancelledLoadLeavesTheMonitorAsItWas) {
  QByteArray lines;
  std::vector<TextRun> runs;
  // Each file is 400 lines, 8800 bytes for the text file. With loadChunk 500, that takes many
  // reads, each updating BytesCount.
  for (int i = 0; i < 400; ++i) {
    lines += "NT->TE L1 Aktiviert;\r\n";
    AppendRun(runs, i % 2 ? 0x0000FF : 0x00FF00, "TE->NT L1 Deaktiviert;\n");
  }
  WriteAll(Path("trace.txt"), lines);
  WriteAll(Path("trace.rtf"), WriteRtf(runs, MonitorFont{}));
  // Cancelled at the first look, while the file is read, or once the
  // emptied monitor shows a part of the trace.
  enum class When { Reading, Showing };
  const QString names[] = {"trace.txt", "trace.rtf"};
  for (const QString& name : names) {
    for (const When when : {When::Reading, When::Showing}) {
      SCOPED_TRACE(name.toStdString() + (when == When::Reading ? ", reading" : ", showing"));
      Rig r;
      r.m.loadChunk = 500;
      r.Open();
      r.monitor.SetColour(0x123456);
      r.monitor.Insert("kept;\r\n");
      r.monitor.SetColour(0x654321);
      r.monitor.Insert("NT->TE L1 also kept;\r\n");
      const std::vector<TextRun> before = r.monitor.Runs();
      int looks = 0;
      // Reading cancels at the first BytesCount update. Showing cancels once the monitor holds
      // "ktiviert", which occurs in both files' lines but in neither kept line.
      r.host.onPanel = [&](const QString& key) {
        if (key != "BytesCount") return;
        const bool showing = r.monitor.Text().contains("ktiviert");
        if (when == When::Reading ? ++looks == 1 : showing) r.m.bCancel = true;
      };
      r.host.chosenFiles = {Path(name)};
      r.m.LoadTrace();
      r.host.onPanel = nullptr;
      // After a cancel, the kept runs with their colours return exactly, the port stays open, and
      // no message is shown.
      EXPECT_EQ(r.monitor.Runs(), before);
      EXPECT_TRUE(r.port.open);
      EXPECT_TRUE(r.host.messages.empty());
      EXPECT_EQ(r.host.loadingCalls, (std::vector<bool>{true, false}));
      EXPECT_EQ(r.host.panels["BytesCount"], QString::number(r.monitor.Length()) + " Bytes");
      // The cancel is spent: the next load runs to its end.
      EXPECT_FALSE(r.m.bCancel);
      // bCancel was reset by the cancelled load, so this load reads all 400 lines.
      EXPECT_TRUE(r.m.LoadTraceFile(Path(name)));
      EXPECT_EQ(r.monitor.Text().count('\n'), 400);
    }
  }
}

}  // namespace
}  // namespace mirant::testing
