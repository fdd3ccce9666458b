// The unit sources of the long runs.

#include "unit_source.h"

#include "mirant.h"

namespace mirant {

namespace {
constexpr qint64 kReadPiece = 64 * 1024;

qint32 Clamp32(qint64 value) {
  return static_cast<qint32>(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}
}  // namespace

bool MonitorTextSource::Next(QString& unit) {
  if (marker_.isEmpty()) return false;
  const qsizetype found = text_.indexOf(marker_, pos_);
  if (found < 0) {
    pos_ = text_.size();
    return false;
  }
  unit = text_.mid(pos_, found - pos_);
  qsizetype next = found + marker_.size();
  // The line end after the marker: CR LF, LF or CR (the editor keeps one character).
  if (next < text_.size() && text_[next] == '\r') ++next;
  if (next < text_.size() && text_[next] == '\n') ++next;
  pos_ = next;
  return true;
}

void MonitorTextSource::ShowProgress(Mirant& mirant) const {
  mirant.ShowByteCount(Clamp32(Remaining()));
}

void MonitorTextSource::ShowEnd(Mirant& mirant) const {
  mirant.ShowByteCount(0);
}

bool FileUnitSource::NextLine(QByteArray& line) {
  line.clear();
  for (;;) {
    if (at_ >= buffer_.size()) {
      if (eof_) return !line.isEmpty();
      buffer_ = device_.read(kReadPiece);
      at_ = 0;
      if (buffer_.isEmpty()) {
        if (device_.atEnd() || !device_.isReadable()) {
          eof_ = true;
          return !line.isEmpty();
        }
        throw UnitSourceError(device_.errorString().toStdString());
      }
    }
    if (skipLf_) {
      skipLf_ = false;
      if (buffer_[at_] == '\n') {
        ++at_;
        ++consumed_;
        continue;
      }
    }
    const char* data = buffer_.constData();
    qsizetype end = at_;
    while (end < buffer_.size() && data[end] != '\r' && data[end] != '\n') ++end;
    line.append(data + at_, end - at_);
    consumed_ += end - at_;
    if (end == buffer_.size()) {
      at_ = end;
      continue;
    }
    skipLf_ = data[end] == '\r';
    at_ = end + 1;
    ++consumed_;
    return true;
  }
}

bool FileUnitSource::Next(QString& unit) {
  QByteArray line;
  const QByteArray marker = marker_.toLatin1();
  while (NextLine(line)) {
    if (marker.isEmpty()) continue;
    const qsizetype found = line.indexOf(marker);
    if (found < 0) continue;
    unit = QString::fromLatin1(line.constData(), found);
    return true;
  }
  return false;
}

void FileUnitSource::ShowProgress(Mirant& mirant) const {
  mirant.ShowRemainingBytes(Clamp32(total_), Clamp32(consumed_));
}

void FileUnitSource::ShowEnd(Mirant& mirant) const {
  mirant.ShowRemainingBytes(Clamp32(total_), Clamp32(total_));
}

}  // namespace mirant
