#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace mirant {

class Mirant;

// A trace cut into units: the text of each line before its first end marker.
// The offline filter and the statistics walk one of these.
class UnitSource {
 public:
  virtual ~UnitSource() = default;
  // The next unit; false at the end. Throws UnitSourceError on a read error.
  virtual bool Next(QString& unit) = 0;
  // Shows how far the walk got in the status bar.
  virtual void ShowProgress(Mirant& mirant) const = 0;
  // Shows the end state of the status bar.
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
  MonitorTextSource(const QString& text, const QString& endMarker)
      : text_(text), marker_(endMarker) {}
  bool Next(QString& unit) override;
  void ShowProgress(Mirant& mirant) const override;
  void ShowEnd(Mirant& mirant) const override;
  qsizetype Remaining() const { return text_.size() - pos_; }

 private:
  const QString& text_;
  QString marker_;
  qsizetype pos_ = 0;
};

// A trace file read line by line (a line ends at CR LF, CR or LF). A line
// without end marker is skipped; text after the first marker is ignored. The
// bytes are read as Latin-1, as the recording writes them.
class FileUnitSource : public UnitSource {
 public:
  FileUnitSource(QIODevice& device, qint64 total, const QString& endMarker)
      : device_(device), total_(total), marker_(endMarker) {}
  bool Next(QString& unit) override;
  void ShowProgress(Mirant& mirant) const override;
  void ShowEnd(Mirant& mirant) const override;
  qint64 Position() const { return consumed_; }

 private:
  bool NextLine(QByteArray& line);
  QIODevice& device_;
  qint64 total_;
  QString marker_;
  QByteArray buffer_;
  qsizetype at_ = 0;
  qint64 consumed_ = 0;
  bool skipLf_ = false;
  bool eof_ = false;
};

}  // namespace mirant
