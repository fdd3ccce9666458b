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
// cut meanwhile. A unit longer than any the tester sends (kLongestUnit) is
// dropped, up to and including its LF however late that comes, and the
// drop is told once. Text is bytes, one character each (Latin-1).

#include <QString>
#include <functional>
#include <optional>

namespace zolvar {

class ReceiveFramer {
 public:
  // The longest frame a block may announce; no D-channel frame comes near.
  static constexpr qsizetype kLongestBlock = 1024;
  static constexpr qsizetype kLongestDirection = 8;
  // The longest unit taken; a call record or a frame block is far shorter.
  static constexpr qsizetype kLongestUnit = 64 * 1024;

  void Append(const QString& text);
  // The next complete unit, removed from the buffer; nothing when the front
  // is incomplete.
  std::optional<QString> Next();
  // Received text not yet cut.
  QString Buffer() const { return buffer_.mid(start_); }
  // Forgets the received text not yet cut (a new read-out begins).
  void Clear();
  // Ends the last line where it stands: the text received after its last
  // line feed is dropped, and so is the text that arrives next up to and
  // including its first line feed (the rest of that line, or the line end
  // that another sender puts before its own line). Returns what was
  // dropped now; nothing is dropped later when that is empty.
  QString EndLastLine();
  // Told, from within Next(), when an over-long unit begins to be dropped.
  void SetDropNote(std::function<void()> note) { dropNote_ = std::move(note); }

 private:
  enum class Header { kIncomplete, kMalformed, kComplete };
  Header ReadBlock(qsizetype& length) const;
  // The first `c` at or after the front; `from` remembers how far the text
  // is known to hold none, so that a long unit arriving in pieces is
  // searched once, not again from its front at every piece.
  qsizetype Find(char16_t c, qsizetype& from);
  QString Take(qsizetype length);
  void Drop(qsizetype length);
  void DropOverlong(qsizetype length);

  QString buffer_;
  qsizetype start_ = 0;         // what lies before has been cut
  qsizetype lfFrom_ = 0;        // no LF in [start_, lfFrom_)
  qsizetype colonFrom_ = 0;     // no ":" in [start_, colonFrom_)
  bool dropping_ = false;       // the front is the rest of an over-long unit
  bool skipToLineEnd_ = false;  // what arrives next up to its LF is dropped
  std::function<void()> dropNote_;
};

}  // namespace zolvar
