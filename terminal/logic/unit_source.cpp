// The unit sources of the long runs.

#include "unit_source.h"

#include <QStringView>

#include "mirant.h"

namespace mirant {

UnitSource::Step MonitorTextSource::Next(QString& unit) {
  if (marker_.isEmpty()) return Step::End;
  // The search goes a stretch at a time; a marker that straddles the end of
  // a stretch is found by the next one.
  const qsizetype from = std::max(pos_, searched_);
  const qsizetype until = std::min<qint64>(text_.size(), from + stretch_ + marker_.size() - 1);
  const qsizetype found = QStringView(text_).first(until).indexOf(marker_, from);
  if (found < 0) {
    if (until == text_.size()) {
      pos_ = text_.size();
      return Step::End;
    }
    searched_ = until - (marker_.size() - 1);
    return Step::Pending;
  }
  unit = text_.mid(pos_, found - pos_);
  qsizetype next = found + marker_.size();
  // The line end after the marker: CR LF, LF or CR (the editor keeps one character).
  if (next < text_.size() && text_[next] == '\r') ++next;
  if (next < text_.size() && text_[next] == '\n') ++next;
  pos_ = next;
  return Step::Unit;
}

void MonitorTextSource::ShowProgress(Mirant& mirant) const {
  mirant.ShowByteCount(Remaining());
}

void MonitorTextSource::ShowEnd(Mirant& mirant) const {
  mirant.ShowByteCount(0);
}

bool FileUnitSource::ScanLine() {
  if (skipLf_) {
    skipLf_ = false;
    if (buffer_[at_] == '\n') {
      ++at_;
      ++consumed_;
      return false;
    }
  }
  const char* data = buffer_.constData();
  qsizetype end = at_;
  while (end < buffer_.size() && data[end] != '\r' && data[end] != '\n') ++end;
  limit_.AppendPart(QByteArrayView(data + at_, end - at_), line_);
  consumed_ += end - at_;
  if (end == buffer_.size()) {
    at_ = end;
    return false;
  }
  skipLf_ = data[end] == '\r';
  at_ = end + 1;
  ++consumed_;
  return true;
}

bool FileUnitSource::TakeUnit(QString& unit) {
  const qsizetype found = marker_.isEmpty() ? -1 : line_.indexOf(marker_);
  if (found >= 0) unit = QString::fromLatin1(line_.constData(), found);
  line_.clear();
  limit_.EndLine();
  return found >= 0;
}

UnitSource::Step FileUnitSource::Next(QString& unit) {
  const qint64 start = consumed_;
  for (;;) {
    if (at_ < buffer_.size()) {
      if (ScanLine() && TakeUnit(unit)) return Step::Unit;
      continue;
    }
    if (consumed_ - start >= stretch_) return Step::Pending;
    if (reader_.Next(buffer_)) {
      at_ = 0;
      continue;
    }
    if (!reader_.Error().IsEmpty()) throw UnitSourceError(reader_.Error());
    buffer_.clear();
    at_ = 0;
    // A last line without line end is a line too.
    if (line_.isEmpty()) return Step::End;
    if (TakeUnit(unit)) return Step::Unit;
  }
}

void FileUnitSource::ShowProgress(Mirant& mirant) const {
  mirant.ShowRemainingBytes(total_, consumed_);
}

void FileUnitSource::ShowEnd(Mirant& mirant) const {
  // The file was read, not loaded into the monitor: the panel counts the
  // monitor's bytes again, as after a run over the monitor.
  mirant.ShowByteCount(0);
}

bool RichTextUnitSource::TakeUnit(QStringView line, QString& unit) const {
  const qsizetype found = marker_.isEmpty() ? -1 : line.indexOf(marker_);
  if (found < 0) return false;
  unit = line.first(found).toString();
  return true;
}

UnitSource::Step RichTextUnitSource::Next(QString& unit) {
  const qint64 start = reader_.Done();
  for (;;) {
    const qsizetype lineEnd = text_.indexOf('\n', std::max(at_, searched_));
    if (lineEnd >= 0) {
      const bool taken = TakeUnit(QStringView(text_).sliced(at_, lineEnd - at_), unit);
      at_ = lineEnd + 1;
      if (taken) return Step::Unit;
      continue;
    }
    // What is left is the start of a line, which the reader keeps within
    // the line bound.
    text_.remove(0, at_);
    at_ = 0;
    searched_ = text_.size();
    if (ended_) {
      // A last line without line end is a line too.
      const bool taken = !text_.isEmpty() && TakeUnit(text_, unit);
      text_.clear();
      searched_ = 0;
      return taken ? Step::Unit : Step::End;
    }
    if (reader_.Done() - start >= stretch_) return Step::Pending;
    QByteArray piece;
    if (reader_.Next(piece)) {
      if (!rtf_.Feed(piece)) throw UnitSourceError(rtf_.Error());
    } else {
      if (!reader_.Error().IsEmpty()) throw UnitSourceError(reader_.Error());
      if (!rtf_.Finish()) throw UnitSourceError(rtf_.Error());
      ended_ = true;
    }
    for (const auto& run : rtf_.TakeRuns()) text_ += run.text;
  }
}

void RichTextUnitSource::ShowProgress(Mirant& mirant) const {
  mirant.ShowRemainingBytes(total_, reader_.Done());
}

void RichTextUnitSource::ShowEnd(Mirant& mirant) const {
  // The file was read, not loaded into the monitor: the panel counts the
  // monitor's bytes again, as after a run over the monitor.
  mirant.ShowByteCount(0);
}

std::unique_ptr<UnitSource> FileRunSource(QIODevice& file, qint64 size, const QString& path,
                                          const QString& endMarker) {
  std::unique_ptr<UnitSource> source;
  if (IsRichTextName(path)) {
    source = std::make_unique<RichTextUnitSource>(file, size, endMarker);
  } else {
    source = std::make_unique<FileUnitSource>(file, size, endMarker);
  }
  source->path = path;
  return source;
}

}  // namespace mirant
