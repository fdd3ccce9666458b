#include "logic/receive_framer.h"

namespace zolvar {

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
    if (n > kLongestBlock) return Header::kMalformed;
  }
  if (digits == 0) return Header::kMalformed;
  length = i + 1 - start_ + n + 2;
  return size - start_ >= length ? Header::kComplete : Header::kIncomplete;
}

QString ReceiveFramer::Take(qsizetype length) {
  QString unit = buffer_.mid(start_, length);
  start_ += length;
  // Cut text is dropped in large steps, so many short units in one long
  // buffer do not move it again and again.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ >= 4096 && start_ * 2 >= buffer_.size()) {
    buffer_.remove(0, start_);
    start_ = 0;
  }
  return unit;
}

std::optional<QString> ReceiveFramer::Next() {
  while (start_ < buffer_.size()) {
    const QChar front = buffer_[start_];
    const qsizetype lf = buffer_.indexOf(u'\n', start_);
    if (front == u'@') {
      qsizetype length = 0;
      switch (ReadBlock(length)) {
        case Header::kComplete:
          return Take(length);
        case Header::kIncomplete:
          return std::nullopt;
        case Header::kMalformed:
          if (lf < 0) return std::nullopt;
          Take(lf + 1 - start_);  // dropped: no unit
          continue;
      }
    }
    if (front == u'$') {
      const qsizetype colon = buffer_.indexOf(u':', start_);
      if (colon >= 0 && (lf < 0 || colon < lf)) return Take(colon + 1 - start_);
    }
    if (lf < 0) return std::nullopt;
    return Take(lf + 1 - start_);
  }
  return std::nullopt;
}

}  // namespace zolvar
