// The terminal's files: rich-text writer and reader, plain monitor, recording
// and report files.

#include "trace_files.h"

#include <QFileInfo>
#include <cctype>
#include <cmath>

namespace mirant {

// Joins text to the last run when the colours match, so red "ab" then red "c" make one run "abc".
// Empty text adds nothing, so no run is ever empty.
void AppendRun(std::vector<TextRun>& runs, Colour colour, const QString& text) {
  if (text.isEmpty()) return;
  if (!runs.empty() && runs.back().colour == colour) {
    runs.back().text += text;
  } else {
    runs.push_back({colour, text});
  }
}

// ---------------------------------------------------------------- rich text

namespace {

void AppendEscaped(QByteArray& out, const QString& text) {
  static const char kHex[] = "0123456789abcdef";
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\n') {
      out += "\\par\n";
    } else if (c == '\t') {
      out += "\\tab ";
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c >= 0xA0 && c <= 0xFF) {
      // The same character in Latin-1 and in the Windows code page.
      out += "\\'";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      // Controls, the range where the code pages differ, and the rest of
      // Unicode: the character's number, with "?" for readers without it.
      out += "\\u";
      out += QByteArray::number(static_cast<int>(static_cast<qint16>(c)));
      out += '?';
    }
  }
}

// A ';' ends a font-table entry, and the reader stops the name at the first one, so it is removed
// from the name.
QByteArray FontNameText(const QString& name) {
  QByteArray out;
  QString clean = name;
  clean.remove(';');
  AppendEscaped(out, clean);
  return out;
}

}  // namespace

// Colours are numbered in order of first appearance, starting at 1, because entry 0 of the table
// is the automatic colour written as the leading ";". Runs red, blue, red give the table [red,
// blue] and the indices 1, 2, 1. The search is linear over the distinct colours.
QByteArray WriteRtf(const std::vector<TextRun>& runs, const MonitorFont& font) {
  std::vector<Colour> table;
  std::vector<int> index(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::size_t at = 0;
    while (at < table.size() && table[at] != runs[i].colour) ++at;
    if (at == table.size()) table.push_back(runs[i].colour);
    index[i] = static_cast<int>(at) + 1;
  }
  // Only a capacity hint: 256 bytes of header, the text plus 8 per run, then an eighth more for
  // escapes.
  qint64 size = 256;
  for (const auto& run : runs) size += run.text.size() + 8;
  QByteArray out;
  out.reserve(size + size / 8);
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  out += FontNameText(font.name.isEmpty() ? QString("Courier New") : font.name);
  out += ";}}\n{\\colortbl ;";
  // Red sits in the low byte, so 0xFF0000 is written as `\red0\green0\blue255`.
  for (const Colour c : table) {
    out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" +
           QByteArray::number((c >> 8) & 0xFF) + "\\blue" + QByteArray::number((c >> 16) & 0xFF) +
           ";";
  }
  out += "}\n\\pard\\plain\\f0";
  // Rich text counts font sizes in half points, so 10.5 is written as `\fs21`.
  if (font.size > 0) out += "\\fs" + QByteArray::number(std::lround(font.size * 2));
  if (font.bold) out += "\\b";
  if (font.italic) out += "\\i";
  out += ' ';
  // Starting at -1 makes the first run always get its `\cf`; after that `\cf` is written only when
  // the index changes.
  int current = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (index[i] != current) {
      current = index[i];
      out += "\\cf" + QByteArray::number(current) + ' ';
    }
    AppendEscaped(out, runs[i].text);
  }
  out += "}\n";
  return out;
}

namespace {

// Characters 0x80 to 0x9F of the Windows code page that rich text names.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// What text inside the current group feeds: the document, nothing, the font name, or colour-table
// entries.
enum class Destination { Text, Skip, FontTable, ColourTable };

struct GroupState {
  Destination destination = Destination::Text;
  int colour = 0;
  int uc = 1;
  bool bold = false;
  bool italic = false;
  int fs = 0;
};

// Control words that open a group whose text is not part of the document.
bool IsSkippedDestination(QByteArrayView word) {
  static const char* const kSkipped[] = {"stylesheet",   "info",       "pict",
                                         "object",       "header",     "footer",
                                         "headerl",      "headerr",    "headerf",
                                         "footerl",      "footerr",    "footerf",
                                         "fldinst",      "listtable",  "listoverridetable",
                                         "revtbl",       "rsidtbl",    "generator",
                                         "xmlnstbl",     "themedata",  "colorschememapping",
                                         "latentstyles", "datastore",  "filetbl",
                                         "footnote",     "annotation", "nonshppict",
                                         "shp"};
  for (const char* s : kSkipped) {
    if (word == s) return true;
  }
  return false;
}

// Gives -1 for any byte that is not a hex digit, including '\0'.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The reader works on a window of the file: the piece just given, behind
// what was left of the piece before (a control word cut by the piece's end,
// at most a few dozen bytes). A token is taken only when it is complete; one
// that the window cuts waits for the next piece.
class RtfStream::Reader {
 public:
  // `total` is the whole file's size and bounds `\bin`. With `keepText` false no text is gathered,
  // but cut lines, the font and all errors are still found.
  Reader(qint64 total, bool keepText) : total_(total), keepText_(keepText) {}

  // The window is the piece itself when nothing was carried, otherwise the carry with the piece
  // appended. The piece need live only for this call, because `Keep` copies what is left.
  bool Feed(QByteArrayView piece, bool last) {
    if (!error_.IsEmpty()) return false;
    if (!carry_.isEmpty()) {
      carry_.append(piece);
      window_ = carry_;
    } else {
      window_ = piece;
    }
    data_ = window_.constData();
    size_ = window_.size();
    last_ = last;
    qsizetype i = 0;
    // Waits for five bytes before checking the header, unless this is the last piece. A file under
    // five bytes then fails the check.
    if (!started_) {
      if (size_ < 5 && !last) {
        Keep(0);
        return true;
      }
      if (!QByteArrayView(data_, std::min<qsizetype>(size_, 5)).startsWith("{\\rtf")) {
        error_ = Reason("RtfKeinRichText");
        return false;
      }
      started_ = true;
    }
    // What is left of a \bin's data.
    const qint64 skip = std::min<qint64>(binLeft_, size_);
    binLeft_ -= skip;
    i = skip;
    Reason error = Parse(i);
    // Only consumed bytes advance `base_`; the kept bytes are counted when the next window
    // consumes them, so `base_` stays the file offset of the window's start.
    base_ += i;
    if (!error.IsEmpty()) {
      error_ = error;
      return false;
    }
    Keep(i);
    // At the end a failure raised inside `Character` comes first, then open groups or a missing
    // outer group; only a clean end flushes the last text.
    if (last) {
      if (!failure_.IsEmpty())
        error_ = failure_;
      else if (depth_ != 0 || !ended_)
        error_ = Reason("RtfGruppenUnausgeglichen");
      if (!error_.IsEmpty()) return false;
      FlushText();
    }
    return true;
  }

  const Reason& Error() const { return error_; }

  // Pending text is flushed first. The reader's runs are left empty, so a second call gives only
  // text gathered since.
  std::vector<TextRun> TakeRuns() {
    FlushText();
    std::vector<TextRun> runs = std::move(runs_);
    runs_.clear();
    return runs;
  }

  // The name comes from the first font-table entry, and the size and style from what was set
  // before the first character of text; `\fs21` gives 10.5. A size of 0 means none was seen.
  MonitorFont Font() const {
    MonitorFont font;
    font.name = fontName_.trimmed();
    font.size = firstFs_ > 0 ? static_cast<float>(firstFs_) / 2 : 0;
    font.bold = firstBold_;
    font.italic = firstItalic_;
    return font;
  }

  const CutLines& Cut() const { return cut_; }

 private:
  // Keeps the window from `at` on for the next piece.
  void Keep(qsizetype at) {
    // A copy, because `data_` may point into the caller's piece, which the reader does not own.
    QByteArray rest(data_ + at, size_ - at);
    carry_ = std::move(rest);
  }

  // Parses the window from `i`; stops at its end or before a token that it
  // cuts (`i` then points at that token).
  Reason Parse(qsizetype& i) {
    while (i < size_) {
      if (!failure_.IsEmpty()) return failure_;
      const char c = data_[i];
      if (ended_) {
        // After the document's group only blanks and line ends may follow.
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != '\0') {
          return Reason("RtfGruppenUnausgeglichen");
        }
        ++i;
        continue;
      }
      if (c == '{') {
        if (depth_ >= kRtfMaxDepth) {
          return Reason("RtfZuTiefVerschachtelt", {QString::number(kRtfMaxDepth)});
        }
        // The current state is pushed so the matching '}' can restore it. `groupStart_` marks that
        // the next control word is the group's first, the only place a destination such as
        // `\fonttbl` or `\*` counts.
        stack_.push_back(state_);
        ++depth_;
        groupStart_ = true;
        ++i;
        continue;
      }
      if (c == '}') {
        if (depth_ == 0) return Reason("RtfGruppenUnausgeglichen");
        // The colour is restored through `SetColourIndex`, so text gathered under the inner colour
        // is flushed before it changes.
        SetColourIndex(stack_.back().colour);
        state_ = stack_.back();
        stack_.pop_back();
        --depth_;
        groupStart_ = false;
        ++i;
        // Depth back at 0 closes the document; from then on only blanks may follow.
        if (depth_ == 0) ended_ = true;
        continue;
      }
      if (c == '\\') {
        const qsizetype at = i;
        const bool first = groupStart_;
        Reason error = Control(i);
        if (!error.IsEmpty()) return error;
        // The control word is read again from its backslash at the start of the next window, with
        // `groupStart_` as it was before it.
        if (cut_token_) {
          // Waits for the next piece, as it was.
          cut_token_ = false;
          groupStart_ = first;
          i = at;
          return Reason();
        }
        continue;
      }
      groupStart_ = false;
      ++i;
      // Bare CR and LF carry no text in rich text. Any other byte outside every group is an error.
      if (c == '\r' || c == '\n') continue;
      if (depth_ == 0) return Reason("RtfTextAusserhalb");
      // A raw byte is taken as its Latin-1 code; unlike `\'hh`, 0x80 to 0x9F are not mapped
      // through the table.
      Character(static_cast<unsigned char>(c));
    }
    if (!failure_.IsEmpty()) return failure_;
    return Reason();
  }

  // The text of the window from `at` to `to` (a control word).
  QString Quoted(qsizetype at, qsizetype to) const {
    // Clamped to the window's end, because the word may be cut by it.
    return QString::fromLatin1(data_ + at, std::min(to, size_) - at);
  }

  // A control word at `at` cut by the window's end: an error at the file's
  // end, otherwise it waits for the next piece.
  Reason Cut(qsizetype at) {
    if (last_) return Reason("RtfEndeImSteuerwort", {Quoted(at, size_)});
    cut_token_ = true;
    return Reason();
  }

  // One control word or symbol at data_[i] ("\").
  Reason Control(qsizetype& i) {
    // Taken before it is cleared, since only the word right after '{' may set a destination.
    const bool first = groupStart_;
    groupStart_ = false;
    if (i + 1 >= size_) return Cut(i);
    const char next = data_[i + 1];
    if (!std::isalpha(static_cast<unsigned char>(next))) {
      // `\'hh` needs four bytes: the backslash, the quote and two digits. Fewer wait for the next
      // piece.
      if (next == '\'' && i + 4 > size_) return Cut(i);
      i += 2;
      switch (next) {
        case '\\':
        case '{':
        case '}':
          Character(static_cast<unsigned char>(next));
          return Reason();
        case '\'': {
          const int high = HexDigit(data_[i]);
          const int low = HexDigit(data_[i + 1]);
          if (high < 0 || low < 0) return Reason("RtfZeichencodeFalsch", {Quoted(i - 2, i + 2)});
          i += 2;
          if (skipCount_ > 0) {
            --skipCount_;
            return Reason();
          }
          const int code = high * 16 + low;
          // `\'e9` gives U+00E9, while `\'80` gives the table's first entry.
          Character(code >= 0x80 && code < 0xA0 ? kWindows1252[code - 0x80]
                                                : static_cast<char16_t>(code));
          return Reason();
        }
        case '*':
          // `\*` marks the group as skipped only as its first word, as in `{\*\generator …}`.
          if (first) state_.destination = Destination::Skip;
          return Reason();
        case '~':
          Character(0xA0);
          return Reason();
        case '_':
          Character('-');
          return Reason();
        case '\r':
        case '\n':
          Character('\n');
          return Reason();
        default:
          return Reason();  // "\-", "\:", "\|" and the like
      }
    }
    // Up to 32 letters are read; a 33rd letter is an error.
    qsizetype j = i + 1;
    while (j < size_ && std::isalpha(static_cast<unsigned char>(data_[j]))) {
      if (j - i > kMaxWord) return Reason("RtfSteuerwortZuLang", {QString::number(kMaxWord)});
      ++j;
    }
    const QByteArrayView word(data_ + i + 1, j - i - 1);
    bool hasNumber = false;
    bool negative = false;
    qint64 number = 0;
    if (j < size_ && data_[j] == '-') {
      negative = true;
      ++j;
    }
    const qsizetype digitsStart = j;
    // Up to 10 digits are read, which always fits in 64 bits; an 11th digit is an error.
    while (j < size_ && data_[j] >= '0' && data_[j] <= '9') {
      if (j - digitsStart >= kMaxDigits) {
        return Reason("RtfZahlZuLang",
                      {Quoted(i, i + 1 + word.size()), QString::number(kMaxDigits)});
      }
      number = number * 10 + (data_[j] - '0');
      ++j;
    }
    // A word or number touching the window's end may go on in the next piece, so it waits even
    // when complete; in the last piece this is an error.
    if (j >= size_) return Cut(i);
    hasNumber = j > digitsStart;
    if (negative && !hasNumber) return Reason("RtfZahlFehlt", {Quoted(i, j)});
    if (negative) number = -number;
    // A single space after a control word is its delimiter and is not text.
    if (data_[j] == ' ') ++j;
    i = j;
    return Word(word, hasNumber, number, first, i);
  }

  Reason Word(QByteArrayView word, bool hasNumber, qint64 n, bool first, qsizetype& i) {
    // `base_ + i` is the file offset just after the word, so the count may not pass the file's
    // end. In a 1000-byte file, `\bin150` ending at offset 900 fails.
    if (word == "bin") {
      // The data may reach into later pieces; the file's size bounds it.
      if (!hasNumber || n < 0 || n > total_ - (base_ + i)) return Reason("RtfBinZuLang");
      const qint64 here = std::min<qint64>(n, size_ - i);
      i += here;
      binLeft_ = n - here;
      return Reason();
    }
    // Negative values are signed 16-bit codes, so -3 gives U+FFFD. Then `uc` fallback characters
    // are dropped.
    if (word == "u") {
      if (!hasNumber || n < -32768 || n > 65535) {
        return Reason("RtfUnicodeAusserhalb", {hasNumber ? QString::number(n) : QString()});
      }
      Character(static_cast<char16_t>(n < 0 ? n + 65536 : n));
      skipCount_ = state_.uc;
      return Reason();
    }
    if (word == "uc") {
      if (hasNumber && n >= 0 && n <= 16) state_.uc = static_cast<int>(n);
      return Reason();
    }
    if (first) {
      if (word == "fonttbl") {
        state_.destination = Destination::FontTable;
        return Reason();
      }
      if (word == "colortbl") {
        // Text before a new table keeps the colour the old one gave it.
        FlushText();
        state_.destination = Destination::ColourTable;
        // This also drops the automatic entry 0. The table's own leading ';' adds back an entry
        // whose red is -1, which `ColourOf` reads as automatic.
        colours_.clear();
        entry_ = Entry{};
        return Reason();
      }
      if (IsSkippedDestination(word)) {
        state_.destination = Destination::Skip;
        return Reason();
      }
    }
    // In the table a colour word without a number sets its part to 0.
    if (state_.destination == Destination::ColourTable) {
      if (word == "red") entry_.red = static_cast<int>(n);
      if (word == "green") entry_.green = static_cast<int>(n);
      if (word == "blue") entry_.blue = static_cast<int>(n);
      return Reason();
    }
    if (state_.destination != Destination::Text) return Reason();
    skipCount_ = 0;
    // `\b` and `\b1` turn bold on; `\b0` turns it off.
    const bool on = !hasNumber || n != 0;
    if (word == "par" || word == "line") {
      Character('\n');
    } else if (word == "tab") {
      Character('\t');
    } else if (word == "cf") {
      SetColourIndex(hasNumber ? static_cast<int>(n) : 0);
    } else if (word == "b") {
      state_.bold = on;
      // Only values set before the first text character reach `Font()`.
      if (!seenText_) firstBold_ = on;
    } else if (word == "i") {
      state_.italic = on;
      if (!seenText_) firstItalic_ = on;
    } else if (word == "fs") {
      // `\fs` without a number means 24 half points, that is 12 points.
      state_.fs = hasNumber ? static_cast<int>(n) : 24;
      if (!seenText_) firstFs_ = state_.fs;
    } else if (word == "plain") {
      state_.bold = state_.italic = false;
      state_.fs = 24;
      SetColourIndex(0);
    } else if (word == "emdash") {
      Character(0x2014);
    } else if (word == "endash") {
      Character(0x2013);
    } else if (word == "bullet") {
      Character(0x2022);
    } else if (word == "lquote") {
      Character(0x2018);
    } else if (word == "rquote") {
      Character(0x2019);
    } else if (word == "ldblquote") {
      Character(0x201C);
    } else if (word == "rdblquote") {
      Character(0x201D);
    }
    return Reason();
  }
  // Flushing before the change keeps each run to one colour.
  void SetColourIndex(int index) {
    if (index == state_.colour) return;
    FlushText();
    state_.colour = index;
  }

  void Character(char16_t c) {
    // Fallback characters are dropped in every destination, not only in text.
    if (skipCount_ > 0) {
      --skipCount_;
      return;
    }
    switch (state_.destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        // Only the first font's name is kept, up to its ';' and at most 256 characters.
        if (!fontDone_) {
          if (c == ';') {
            fontDone_ = true;
          } else if (fontName_.size() < kMaxFontName) {
            fontName_ += QChar(c);
          }
        }
        return;
      case Destination::ColourTable:
        if (c == ';') {
          // Entry 0 is the automatic colour.
          if (colours_.size() > static_cast<std::size_t>(kRtfMaxColours)) {
            failure_ = Reason("RtfFarbtabelleZuLang", {QString::number(kRtfMaxColours)});
            return;
          }
          colours_.push_back(entry_);
          entry_ = Entry{};
        }
        return;
      case Destination::Text:
        seenText_ = true;
        // A line keeps at most `kMaxLineLength` characters. Every later character is counted in
        // `skipped`, and each overlong line is counted once in `lines`, whether or not text is
        // kept.
        if (c == '\n') {
          lineLength_ = 0;
          lineCut_ = false;
        } else if (lineLength_ < kMaxLineLength) {
          ++lineLength_;
        } else {
          if (!lineCut_) ++cut_.lines;
          lineCut_ = true;
          ++cut_.skipped;
          return;
        }
        if (keepText_) text_ += QChar(c);
        return;
    }
  }

  // An index outside the table, or an entry with no `\red`, gives black. The parts are masked to a
  // byte, so `\red300` gives 44.
  Colour ColourOf(int index) const {
    // Index 0 is the reader's automatic colour, black.
    if (index <= 0 || index >= static_cast<int>(colours_.size())) return 0;
    const Entry& e = colours_[index];
    if (e.red < 0) return 0;
    return static_cast<Colour>(e.red & 0xFF) | (static_cast<Colour>(e.green & 0xFF) << 8) |
           (static_cast<Colour>(e.blue & 0xFF) << 16);
  }

  // Uses the current colour, so it has to run before the colour changes.
  void FlushText() {
    if (text_.isEmpty()) return;
    AppendRun(runs_, ColourOf(state_.colour), text_);
    text_.clear();
  }

  // `red` of -1 marks an entry with no colour words, the automatic colour.
  struct Entry {
    int red = -1;
    int green = 0;
    int blue = 0;
  };

  qint64 total_;
  bool keepText_;
  qint64 base_ = 0;  // the file's offset of the window's first byte
  QByteArray carry_;
  QByteArrayView window_;
  const char* data_ = nullptr;
  qsizetype size_ = 0;
  bool last_ = false;
  bool started_ = false;
  bool ended_ = false;
  bool cut_token_ = false;
  // Bytes of a `\bin`'s data still to be skipped at the start of later pieces.
  qint64 binLeft_ = 0;
  Reason error_;
  // A control word of more letters, or a number of more digits, is no
  // rich text's.
  static constexpr qsizetype kMaxWord = 32;
  static constexpr qsizetype kMaxDigits = 10;
  // A font name longer than this is no font's name; the rest is dropped.
  static constexpr qsizetype kMaxFontName = 256;
  // Always equal to the size of `stack_`.
  int depth_ = 0;
  bool groupStart_ = false;
  // An error raised in `Character`, which cannot return one; `Parse` and the final check pick it
  // up.
  Reason failure_;
  qsizetype lineLength_ = 0;
  bool lineCut_ = false;
  CutLines cut_;
  int skipCount_ = 0;
  GroupState state_;
  std::vector<GroupState> stack_;
  // Starts with the automatic entry, so `\cf` before any table gives black.
  std::vector<Entry> colours_{Entry{}};
  Entry entry_;
  QString fontName_;
  bool fontDone_ = false;
  bool seenText_ = false;
  int firstFs_ = 0;
  bool firstBold_ = false;
  bool firstItalic_ = false;
  QString text_;
  std::vector<TextRun> runs_;
};

// Pieces are fed in file order, and `Finish` is called once after the last.
RtfStream::RtfStream(qint64 total, bool keepText)
    : reader_(std::make_unique<Reader>(total, keepText)) {}
RtfStream::~RtfStream() = default;
bool RtfStream::Feed(QByteArrayView piece) {
  return reader_->Feed(piece, false);
}
bool RtfStream::Finish() {
  return reader_->Feed({}, true);
}
const Reason& RtfStream::Error() const {
  return reader_->Error();
}
std::vector<TextRun> RtfStream::TakeRuns() {
  return reader_->TakeRuns();
}
MonitorFont RtfStream::Font() const {
  return reader_->Font();
}
const CutLines& RtfStream::Cut() const {
  return reader_->Cut();
}

// Feeds the bytes in `kRtfYieldBytes` slices and calls `yield` between them, not before the first.
// It stops at the first failure; on error only `error` is set.
RtfContent ReadRtf(const QByteArray& bytes, const std::function<void()>& yield) {
  RtfContent content;
  RtfStream stream(bytes.size());
  bool read = true;
  for (qsizetype at = 0; read && at < bytes.size(); at += kRtfYieldBytes) {
    if (at > 0 && yield) yield();
    read =
        stream.Feed(QByteArrayView(bytes).sliced(at, std::min(kRtfYieldBytes, bytes.size() - at)));
  }
  if (read) read = stream.Finish();
  if (!read) {
    content.error = stream.Error();
    return content;
  }
  content.runs = stream.TakeRuns();
  content.font = stream.Font();
  content.cut = stream.Cut();
  return content;
}

// ---------------------------------------------------------------- plain text

QByteArray PlainMonitorBytes(const QString& text) {
  QByteArray out;
  // Line ends are written as CR LF. A character above 0xFF becomes '?', and any other is written
  // as its Latin-1 byte, so "ä\n" gives 0xE4 0x0D 0x0A.
  out.reserve(text.size() + text.size() / 16);
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    if (c == '\n') {
      out += "\r\n";
    } else if (c == '\r') {
      continue;  // the editor keeps no CR; a line end is written once
    } else {
      out += c <= 0xFF ? static_cast<char>(c) : '?';
    }
  }
  return out;
}

// ---------------------------------------------------------------- recording

QString RecordingFile::Open(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  // An existing file is truncated; `Unbuffered` passes each `Flush` write on without a Qt buffer.
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return file->errorString();
  }
  return Open(std::move(file), QFileInfo(path).fileName());
}

QString RecordingFile::Open(std::unique_ptr<QIODevice> device, const QString& title) {
  // Any earlier device and its unflushed text are dropped first. A device already open is used as
  // it is; a failed open leaves no device.
  Close();
  device_ = std::move(device);
  if (!device_->isOpen() && !device_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const QString error = device_->errorString();
    device_.reset();
    return error;
  }
  title_ = title;
  written_ = 0;
  return QString();
}

void RecordingFile::Append(const QString& unit) {
  // Text is only buffered, as Latin-1, until `Flush`; without an open device it is dropped.
  if (device_) buffer_ += unit.toLatin1();
}

QString RecordingFile::Flush() {
  if (!device_) return QString();
  // Partial writes loop until all is written. On an error the unwritten rest stays buffered for a
  // later `Flush`.
  while (!buffer_.isEmpty()) {
    const qint64 n = device_->write(buffer_);
    if (n <= 0) {
      const QString error = device_->errorString();
      return error.isEmpty() ? QString("write failed") : error;
    }
    written_ += n;
    buffer_.remove(0, n);
  }
  return QString();
}

void RecordingFile::Close() {
  // Text appended since the last `Flush` is dropped, not written.
  if (device_) device_->close();
  device_.reset();
  buffer_.clear();
}

// ---------------------------------------------------------------- report

QString ReportFile::Open(const QString& path) {
  // Writes go to a temporary file; the target is replaced only when `Close` commits, and a failed
  // write shows up as a failed commit.
  file_ = std::make_unique<QSaveFile>(path);
  if (!file_->open(QIODevice::WriteOnly)) {
    const QString error = file_->errorString();
    file_.reset();
    return error;
  }
  return QString();
}

void ReportFile::Write(const QString& text) {
  if (file_) file_->write(text.toLatin1());
}

QString ReportFile::Close() {
  if (!file_) return QString();
  QString error;
  if (!file_->commit()) error = file_->errorString();
  file_.reset();
  return error;
}

QString SaveFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A short write cancels, so the target file stays as it was.
  if (file.write(bytes) != bytes.size()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace mirant
