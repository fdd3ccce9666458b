/*
 * Cuts units from one growing buffer with a front index start_, so a taken unit is not removed
 * from the text one at a time. Next picks the unit kind from the front character, uses ReadBlock
 * for "@" blocks and Find for LF and ":" searches, and hands each length to Take or Drop. Drop and
 * EndLastLine move start_ and shift lfFrom_ and colonFrom_ with every change to the buffer, so the
 * remembered search positions stay true.
 */
#include "logic/receive_framer.h"

#include <algorithm>

namespace zolvar {

// Example: "@in#3#abc\r\n" at start 0 ends the direction at index 3 and the digits at index 5, so
// n is 3 and length is 5+1-0+3+2 = 11, the whole text. An empty direction is accepted.
ReceiveFramer::Header ReceiveFramer::ReadBlock(qsizetype& length) const {
  const qsizetype size = buffer_.size();
  qsizetype i = start_ + 1;
  // Direction, up to the first "#".
  for (;; ++i) {
    if (i == size) return Header::kIncomplete;
    const QChar c = buffer_[i];
    if (c == u'#') break;
    if (c == u'\n' || i - (start_ + 1) == kLongestDirection) return Header::kMalformed;
  }
  // Length, up to the second "#".
  qsizetype n = 0;
  qsizetype digits = 0;
  for (++i;; ++i) {
    if (i == size) return Header::kIncomplete;
    const QChar c = buffer_[i];
    if (c == u'#') break;
    if (c < u'0' || c > u'9') return Header::kMalformed;
    n = n * 10 + (c.unicode() - u'0');
    ++digits;
    // The check after each digit keeps n from growing past 1024, so it cannot overflow; leading
    // zeros are accepted.
    if (n > kLongestBlock) return Header::kMalformed;
  }
  // "@in##" has no digits and counts as malformed, not as a zero-length block.
  if (digits == 0) return Header::kMalformed;
  length = i + 1 - start_ + n + 2;
  return size - start_ >= length ? Header::kComplete : Header::kIncomplete;
}

qsizetype ReceiveFramer::Find(char16_t c, qsizetype& from) {
  // A miss sets `from` to the buffer end, so the next search begins at the text appended since.
  from = std::max(from, start_);
  const qsizetype at = buffer_.indexOf(QChar(c), from);
  from = at < 0 ? buffer_.size() : at;
  return at;
}

void ReceiveFramer::Drop(qsizetype length) {
  start_ += length;
  // Cut text is dropped in large steps, so many short units in one long
  // buffer do not move it again and again.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = lfFrom_ = colonFrom_ = 0;
  } else if (start_ >= 4096 && start_ * 2 >= buffer_.size()) {
    buffer_.remove(0, start_);
    lfFrom_ = std::max<qsizetype>(0, lfFrom_ - start_);
    colonFrom_ = std::max<qsizetype>(0, colonFrom_ - start_);
    start_ = 0;
  }
}

QString ReceiveFramer::Take(qsizetype length) {
  QString unit = buffer_.mid(start_, length);
  Drop(length);
  return unit;
}

void ReceiveFramer::DropOverlong(qsizetype length) {
  Drop(length);
  // The note is given only here; the rest of the unit, dropped later while dropping_ is set, goes
  // through Drop, so the note comes once per unit.
  if (dropNote_) dropNote_();
}

void ReceiveFramer::Append(const QString& text) {
  if (!skipToLineEnd_) {
    buffer_ += text;
    return;
  }
  const qsizetype lf = text.indexOf(u'\n');
  // A piece without LF is dropped whole, and the skip stays on for the next piece.
  if (lf < 0) return;
  skipToLineEnd_ = false;
  buffer_ += QStringView(text).mid(lf + 1);
}

void ReceiveFramer::Clear() {
  buffer_.clear();
  start_ = lfFrom_ = colonFrom_ = 0;
  dropping_ = false;
  skipToLineEnd_ = false;
}

QString ReceiveFramer::EndLastLine() {
  // The cut never reaches back before start_, so text already taken is not touched.
  const qsizetype from = std::max(start_, buffer_.lastIndexOf(u'\n') + 1);
  if (from == buffer_.size()) return {};
  QString dropped = buffer_.mid(from);
  buffer_.truncate(from);
  lfFrom_ = std::min(lfFrom_, from);
  colonFrom_ = std::min(colonFrom_, from);
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = lfFrom_ = colonFrom_ = 0;
  }
  // The skip is set only when something was dropped now, since an empty rest returned earlier.
  skipToLineEnd_ = true;
  return dropped;
}

std::optional<QString> ReceiveFramer::Next() {
  while (start_ < buffer_.size()) {
    const qsizetype lf = Find(u'\n', lfFrom_);
    if (dropping_) {
      // The rest of an over-long unit goes up to and including its LF.
      if (lf < 0) {
        Drop(buffer_.size() - start_);
        return std::nullopt;
      }
      Drop(lf + 1 - start_);
      dropping_ = false;
      continue;
    }
    const QChar front = buffer_[start_];
    qsizetype length = 0;  // of the unit at the front; 0 while it is incomplete
    bool malformed = false;
    if (front == u'@') {
      const Header header = ReadBlock(length);
      // An incomplete block is far shorter than the longest unit.
      if (header == Header::kIncomplete) return std::nullopt;
      if (header == Header::kMalformed) {
        malformed = true;  // dropped up to its LF, no unit
        length = 0;
      }
    } else if (front == u'$') {
      const qsizetype colon = Find(u':', colonFrom_);
      if (colon >= 0 && (lf < 0 || colon < lf)) length = colon + 1 - start_;
    }
    if (length == 0 && lf >= 0) length = lf + 1 - start_;
    if (length == 0) {
      // With no LF yet, more than kLongestUnit characters waiting are dropped now, and dropping_
      // makes the rest go up to its LF.
      if (buffer_.size() - start_ > kLongestUnit) {
        DropOverlong(buffer_.size() - start_);
        dropping_ = true;
      }
      return std::nullopt;
    }
    if (length > kLongestUnit) {
      DropOverlong(length);
      continue;
    }
    // A malformed header with no LF yet has length 0 and waits above like any line.
    if (malformed) {
      Drop(length);
      continue;
    }
    return Take(length);
  }
  return std::nullopt;
}

}  // namespace zolvar
