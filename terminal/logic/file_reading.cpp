// Bounded reading of trace files.

#include "file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mirant {

// Each refusal closes the raw descriptor before returning, so a refused result holds no open
// handle and keeps size 0; only a success hands the descriptor to `file`.
OpenedFile OpenRegularFile(QFile& file, const QString& path) {
  OpenedFile opened;
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, O_NOCTTY keeps a terminal
  // device from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of child
  // processes.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    opened.refusal = FileRefusal::System;
    opened.systemText = qt_error_string(errno);
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.refusal = FileRefusal::System;
    opened.systemText = qt_error_string(errno);
    ::close(fd);
    return opened;
  }
  if (!S_ISREG(status.st_mode)) {
    // Any other non-regular type, such as a character or block device, is reported as Device.
    opened.refusal = S_ISDIR(status.st_mode)    ? FileRefusal::Folder
                     : S_ISFIFO(status.st_mode) ? FileRefusal::Fifo
                     : S_ISSOCK(status.st_mode) ? FileRefusal::Socket
                                                : FileRefusal::Device;
    ::close(fd);
    return opened;
  }
  // A regular file never makes a read wait, so the descriptor can stay
  // non-blocking.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    opened.refusal = FileRefusal::System;
    opened.systemText = file.errorString();
    ::close(fd);
    return opened;
  }
  // The size comes from the same fstat as the type check; a PieceReader bounded by it reads
  // nothing the file gains later.
  opened.size = status.st_size;
  return opened;
}

// With limit 10, length 8 and a 5-byte part, room is 2: two bytes are kept, length becomes 10,
// skipped grows by 3 and lines by 1. Later parts of the same line find room 0 and are only
// counted, without raising lines again until EndLine.
void LineLimit::AppendPart(QByteArrayView part, QByteArray& out) {
  const qsizetype room = limit_ - length_;
  if (part.size() <= room) {
    out.append(part);
    length_ += part.size();
    return;
  }
  out.append(part.first(room));
  length_ = limit_;
  if (!cutting_) {
    cutting_ = true;
    ++cut_.lines;
  }
  cut_.skipped += part.size() - room;
}

// Each CR or LF is kept and ends the line, so CR LF gives two line ends, the second with an empty
// part. length_ survives between calls, so a line split across pieces is bounded as one.
void LineLimit::Append(QByteArrayView piece, QByteArray& out) {
  qsizetype at = 0;
  while (at < piece.size()) {
    qsizetype end = at;
    while (end < piece.size() && piece[end] != '\r' && piece[end] != '\n') ++end;
    AppendPart(piece.sliced(at, end - at), out);
    // A piece without a final line end leaves its last line open for the next call.
    if (end == piece.size()) return;
    out.append(piece[end]);
    EndLine();
    at = end + 1;
  }
}

// Asking for at most the remaining bytes keeps the total within `total_`; done_ counts only what
// the device returned, which may be less than asked.
bool PieceReader::Next(QByteArray& piece) {
  if (done_ >= total_) return false;
  piece = device_.read(std::min(piece_, total_ - done_));
  if (piece.isEmpty()) {
    // A file that shrank ends early; a device closed meanwhile (the window
    // closed during a run) ends the reading as well.
    if (!device_.atEnd() && device_.isReadable()) {
      const QString system = device_.errorString();
      error_ = system.isEmpty() ? Reason("LesenFehlgeschlagen") : Reason::System(system);
    }
    return false;
  }
  done_ += piece.size();
  return true;
}

}  // namespace mirant
