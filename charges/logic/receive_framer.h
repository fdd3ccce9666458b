#pragma once
// Cuts what the tester and the modem send into units, always at the front of
// the received text, one at a time:
// - "@" begins a frame block: "@", a direction of at most 8 characters
//   without "#" or LF, "#", decimal digits N (at most 1024), "#", then N
//   characters and 2 more (the line end), taken whole whatever they hold. A
//   front "@" that is no such header is dropped up to and including the next
//   LF, and cutting goes on behind it.
// - "$" followed by a ":" before any LF is a prompt up to and including that
//   ":" (the remote tester's "$password:").
// - Anything else is a line up to and including its LF (a CR before it
//   stays in the unit).
// An incomplete unit at the front waits for more text; nothing behind it is
// cut meanwhile. Text is bytes, one character each (Latin-1).

#include <QString>
#include <optional>

namespace zolvar {

class ReceiveFramer {
 public:
  // The longest frame a block may announce; no D-channel frame comes near.
  static constexpr qsizetype kLongestBlock = 1024;
  static constexpr qsizetype kLongestDirection = 8;

  void Append(const QString& text) { buffer_ += text; }
  // The next complete unit, removed from the buffer; nothing when the front
  // is incomplete.
  std::optional<QString> Next();
  // Received text not yet cut.
  QString Buffer() const { return buffer_.mid(start_); }

 private:
  enum class Header { kIncomplete, kMalformed, kComplete };
  Header ReadBlock(qsizetype& length) const;
  QString Take(qsizetype length);

  QString buffer_;
  qsizetype start_ = 0;  // what lies before has been cut
};

}  // namespace zolvar
