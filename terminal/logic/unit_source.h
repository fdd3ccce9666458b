#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <stdexcept>

#include "file_reading.h"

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
  // Shows the end of the walk: the status bar's end state and what was
  // skipped on the way.
  virtual void ShowEnd(Mirant& mirant) const = 0;
};

class UnitSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
// than the bound is cut and counted, and the end of the walk notes the cuts.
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
  qint64 Position() const { return consumed_; }
  const CutLines& Cut() const { return limit_.Cut(); }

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

}  // namespace mirant
