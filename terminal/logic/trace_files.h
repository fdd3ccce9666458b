#pragma once

// The terminal's files: the recording of processed units, the saved monitor
// (plain text or rich text with its colours) and the report files of the
// views. Every file holds the tester's text one byte per character
// (Latin-1), so what the tester sent comes back byte for byte.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "file_reading.h"
#include "terminal_state.h"

namespace mirant {

// A stretch of monitor text in one colour; lines end with a single LF, as in
// the monitor's editor.
struct TextRun {
  Colour colour = 0;
  QString text;
  bool operator==(const TextRun& other) const = default;
};

// Appends a piece to a list of runs, joining it to the last run of the same
// colour.
void AppendRun(std::vector<TextRun>& runs, Colour colour, const QString& text);

struct MonitorFont {
  QString name;
  float size = 0;  // points; 0 leaves the reader's default
  bool bold = false;
  bool italic = false;
};

// --- rich text

// A saved monitor is rich text when its name says so, in lower case only.
inline bool IsRichTextName(const QString& path) {
  return path.contains(".rtf", Qt::CaseSensitive);
}

// The monitor as rich text: a colour table, one `\cf` per colour change, the
// font, one `\par` per line end. The text is only ever text: `\`, `{` and `}`
// are escaped and every character beyond ASCII is written as a code, so a
// received line can add no formatting or structure to the file.
QByteArray WriteRtf(const std::vector<TextRun>& runs, const MonitorFont& font);

struct RtfContent {
  std::vector<TextRun> runs;
  MonitorFont font;
  Reason error;  // empty when the file was read
  CutLines cut;  // text lines longer than kMaxLineLength characters
};

// Rich text read a piece at a time, so that memory follows the text read,
// never the file. The pieces may cut the file anywhere.
class RtfStream {
 public:
  // `total`: the file's size (a `\binN` may not reach beyond it). A stream
  // that keeps no text only checks the file (and counts the cut lines).
  explicit RtfStream(qint64 total, bool keepText = true);
  ~RtfStream();
  // The next piece; false once the file is found malformed (Error()).
  bool Feed(QByteArrayView piece);
  // The file ended; false when it is malformed.
  bool Finish();
  const Reason& Error() const;
  // The text read so far in runs, handed over: the reader keeps none of it.
  std::vector<TextRun> TakeRuns();
  MonitorFont Font() const;
  const CutLines& Cut() const;

  class Reader;

 private:
  std::unique_ptr<Reader> reader_;
};

// Reads what WriteRtf writes and the plain rich text of a word processor:
// colour table, `\cf`, `\b`, `\i`, `\fs`, `\par`, `\line`, `\tab`, `\'xx`,
// `\uN` (with `\uc`); groups and control words it does not know are skipped.
// A malformed file (unbalanced groups, nesting deeper than kRtfMaxDepth, a
// `\binN` longer than the file, a `\uN` out of range, a cut control word, a
// colour table of more than kRtfMaxColours colours) is an error and gives no
// runs. A text line keeps its first kMaxLineLength characters; the rest is
// skipped and counted.
// `yield` is called after every kRtfYieldBytes read, so a caller can keep
// its window answering while a long file is read.
RtfContent ReadRtf(const QByteArray& bytes, const std::function<void()>& yield = {});
inline constexpr qsizetype kRtfYieldBytes = 256 * 1024;
inline constexpr int kRtfMaxDepth = 200;
// The monitor writes a dozen colours; a table far beyond that is no monitor
// and would cost memory per entry.
inline constexpr int kRtfMaxColours = 4096;

// --- plain text

// The monitor's text with every line end as CR LF, one byte per character
// (characters beyond Latin-1, which no tester sends, become "?").
QByteArray PlainMonitorBytes(const QString& text);

// --- recording

// The open recording. Units gather in a buffer that Flush writes; a write that
// fails keeps what was not written for a retry.
class RecordingFile {
 public:
  // Opens the file anew, truncating it; a file that cannot be opened stays as
  // it was. The error text, empty when opened.
  QString Open(const QString& path);
  // The same over any device (tests give one that fails).
  QString Open(std::unique_ptr<QIODevice> device, const QString& title);

  void Append(const QString& unit);
  // Writes the buffer; the error text, empty when all was written.
  QString Flush();
  bool HasPending() const { return !buffer_.isEmpty(); }
  qint64 PendingBytes() const { return buffer_.size(); }
  // Bytes in the file.
  qint64 Length() const { return written_; }
  // The file's name without its folder.
  QString Title() const { return title_; }
  void Close();

 private:
  std::unique_ptr<QIODevice> device_;
  QByteArray buffer_;
  qint64 written_ = 0;
  QString title_;
};

// --- report

// A report file: replaces an existing file only when it is complete.
class ReportFile {
 public:
  QString Open(const QString& path);
  // Appends text, one byte per character.
  void Write(const QString& text);
  // Ends the report; the error text, empty when the file is in place.
  QString Close();

 private:
  std::unique_ptr<QSaveFile> file_;
};

// Writes bytes to a path, replacing an existing file only once all is
// written. The error text, empty when done.
QString SaveFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace mirant
