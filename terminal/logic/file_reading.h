#pragma once

// Reading the terminal's trace files without trusting them: only a regular
// file is opened (a device, a FIFO or a folder has no end, or blocks), no
// more is read than the file held when it was opened (so a growing file
// ends too), reads go in pieces, and a line is kept to a bound: the
// tester's lines are a few kilobytes at most, so memory follows the line,
// never the file.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace mirant {

// The longest line a reader keeps, in bytes (one byte per character); the
// rest of a longer line is skipped and counted.
inline constexpr qsizetype kMaxLineLength = 1024 * 1024;
// Bytes a reader asks of a file at once.
inline constexpr qint64 kReadPieceBytes = 64 * 1024;
// Bytes a long run looks through for its next unit before it gives the
// events a turn and looks for a cancel.
inline constexpr qint64 kStretchBytes = 256 * 1024;

// Why a file could not be read. The readers know no language: a reason of
// ours is a key of the terminal's dictionary with the texts for its places
// "%1", "%2", ..., said in the user's language where it is shown
// (Mirant::ReasonText); the system's own message is kept as it stands.
struct Reason {
  Reason() = default;
  explicit Reason(QString dictionaryKey, QStringList placeTexts = {})
      : key(std::move(dictionaryKey)), args(std::move(placeTexts)) {}
  static Reason System(QString text) {
    Reason reason;
    reason.system = std::move(text);
    return reason;
  }
  bool IsEmpty() const { return key.isEmpty() && system.isEmpty(); }
  bool operator==(const Reason& other) const = default;

  QString key;
  QStringList args;
  QString system;
};

// Lines cut at the bound and what was skipped of them.
struct CutLines {
  qint64 lines = 0;
  qint64 skipped = 0;
  bool Any() const { return lines > 0; }
};

// Why a file was not opened for reading.
enum class FileRefusal { None, System, Folder, Device, Fifo, Socket };

struct OpenedFile {
  FileRefusal refusal = FileRefusal::None;
  QString systemText;  // the system's message when refusal is System
  qint64 size = 0;     // the file's size when it was opened
};

// Opens `path` for reading into `file` when it is a regular file. It is
// opened without waiting (a FIFO without a writer would block the window for
// good) and its type is checked on the open file, so nothing can change
// between the check and the reads.
OpenedFile OpenRegularFile(QFile& file, const QString& path);

// Keeps the lines of a byte stream within a bound; counts what it cuts.
class LineLimit {
 public:
  explicit LineLimit(qsizetype limit = kMaxLineLength) : limit_(limit) {}
  // Appends `piece` of a stream whose lines end at CR or LF (both kept) to
  // `out`, without what a line holds beyond the bound.
  void Append(QByteArrayView piece, QByteArray& out);
  // Appends `part`, more of the current line, as far as the bound allows.
  void AppendPart(QByteArrayView part, QByteArray& out);
  // The current line ended.
  void EndLine() {
    length_ = 0;
    cutting_ = false;
  }
  const CutLines& Cut() const { return cut_; }

 private:
  qsizetype limit_;
  qsizetype length_ = 0;
  bool cutting_ = false;
  CutLines cut_;
};

// Reads a device in pieces, no more than `total` bytes in all.
class PieceReader {
 public:
  PieceReader(QIODevice& device, qint64 total, qint64 piece = kReadPieceBytes)
      : device_(device), total_(total), piece_(std::max<qint64>(piece, 1)) {}
  // The next piece; false at the end (`total` bytes read, or the file ended
  // sooner) or when a read failed (Error() then says why).
  bool Next(QByteArray& piece);
  const Reason& Error() const { return error_; }
  qint64 Done() const { return done_; }

 private:
  QIODevice& device_;
  qint64 total_;
  qint64 piece_;
  qint64 done_ = 0;
  Reason error_;
};

}  // namespace mirant
