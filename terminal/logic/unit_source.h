#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <stdexcept>
#include <utility>

#include "file_reading.h"
#include "trace_files.h"

namespace mirant {

class Mirant;

// A trace cut into units: the text of each line before its first end marker.
// The offline filter and the statistics walk one of these.
class UnitSource {
 public:
  virtual ~UnitSource() = default;
  enum class Step {
    Unit,     // the next unit was taken
    Pending,  // a long stretch held no unit yet: ask again after a turn
    End,      // no unit left
  };
  // The next unit. A long stretch without one gives way (Pending) after
  // kStretchBytes, so that the caller can let the events run and see a
  // cancel. Throws UnitSourceError on a read error.
  virtual Step Next(QString& unit) = 0;
  // Shows how far the walk got in the status bar.
  virtual void ShowProgress(Mirant& mirant) const = 0;
  // Shows the end of the walk: the monitor's own byte count in the status
  // bar.
  virtual void ShowEnd(Mirant& mirant) const = 0;
  // A file's units: a run over it that finds no trace line says so.
  virtual bool FromFile() const { return false; }
  // The lines cut at the bound so far.
  virtual CutLines Cut() const { return {}; }
  // The file's path, which its messages name; empty for the monitor.
  QString path;
  // Set by the run that walks the source: why it could not be read to its
  // end (empty when it could), and whether a unit of a trace line came.
  Reason readError;
  bool traceLineSeen = false;
};

class UnitSourceError : public std::runtime_error {
 public:
  explicit UnitSourceError(Reason why)
      : std::runtime_error("trace file not read"), reason(std::move(why)) {}
  Reason reason;
};

// The monitor text copied once; walked by offset, never copied per unit. A
// last part without end marker is no unit.
class MonitorTextSource : public UnitSource {
 public:
  MonitorTextSource(const QString& text, const QString& endMarker, qint64 stretch = kStretchBytes)
      : text_(text), marker_(endMarker), stretch_(std::max<qint64>(stretch, 1)) {}
  Step Next(QString& unit) override;
  void ShowProgress(Mirant& mirant) const override;
  void ShowEnd(Mirant& mirant) const override;
  qsizetype Remaining() const { return text_.size() - pos_; }

 private:
  const QString& text_;
  QString marker_;
  qint64 stretch_;
  qsizetype pos_ = 0;
  qsizetype searched_ = 0;  // no marker starts in [pos_, searched_)
};

// How a file source reads: tests and the fuzzer make them small.
struct FileReadBounds {
  qint64 piece = kReadPieceBytes;
  qsizetype line = kMaxLineLength;
  qint64 stretch = kStretchBytes;
};

// A trace file read line by line (a line ends at CR LF, CR or LF), no more
// than `total` bytes (its size when it was opened). A line without end
// marker is skipped; text after the first marker is ignored; a line longer
// than the bound is cut and counted.
// The bytes are read as Latin-1, as the recording writes them.
class FileUnitSource : public UnitSource {
 public:
  FileUnitSource(QIODevice& device, qint64 total, const QString& endMarker,
                 FileReadBounds bounds = {})
      : reader_(device, total, bounds.piece),
        total_(total),
        marker_(endMarker.toLatin1()),
        limit_(bounds.line),
        stretch_(std::max<qint64>(bounds.stretch, 1)) {}
  Step Next(QString& unit) override;
  void ShowProgress(Mirant& mirant) const override;
  void ShowEnd(Mirant& mirant) const override;
  bool FromFile() const override { return true; }
  qint64 Position() const { return consumed_; }
  CutLines Cut() const override { return limit_.Cut(); }

 private:
  bool ScanLine();
  bool TakeUnit(QString& unit);
  PieceReader reader_;
  qint64 total_;
  QByteArray marker_;
  LineLimit limit_;
  qint64 stretch_;
  QByteArray buffer_;
  qsizetype at_ = 0;
  QByteArray line_;
  qint64 consumed_ = 0;
  bool skipLf_ = false;
};

// A saved rich-text monitor read as the text it shows, its lines cut into
// units as a plain file's lines are. The file is read in pieces and taken
// apart as it comes; a malformed file is a read error (UnitSourceError).
class RichTextUnitSource : public UnitSource {
 public:
  RichTextUnitSource(QIODevice& device, qint64 total, const QString& endMarker,
                     FileReadBounds bounds = {})
      : reader_(device, total, bounds.piece),
        total_(total),
        marker_(endMarker),
        stretch_(std::max<qint64>(bounds.stretch, 1)),
        rtf_(total) {}
  Step Next(QString& unit) override;
  void ShowProgress(Mirant& mirant) const override;
  void ShowEnd(Mirant& mirant) const override;
  bool FromFile() const override { return true; }
  CutLines Cut() const override { return rtf_.Cut(); }

 private:
  bool TakeUnit(QStringView line, QString& unit) const;
  PieceReader reader_;
  qint64 total_;
  QString marker_;
  qint64 stretch_;
  RtfStream rtf_;
  QString text_;            // text read and not yet cut into lines
  qsizetype at_ = 0;        // where text_'s next line starts
  qsizetype searched_ = 0;  // no line end in text_ before this
  bool ended_ = false;
};

// Opens a file run's source over `file` (open, `size` bytes) at `path`: a
// rich-text file, named as "Trace &laden" names it, is read as its text.
std::unique_ptr<UnitSource> FileRunSource(QIODevice& file, qint64 size, const QString& path,
                                          const QString& endMarker);

}  // namespace mirant
