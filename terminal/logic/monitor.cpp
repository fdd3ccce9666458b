// The monitor's output operations and the text functions that classify a line.

#include "mirant.h"

namespace mirant {

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  return text.mid(begin, end - begin);
}

namespace {

// A plain run of digits. Timestamps ("14.12.26") and signed numbers are not.
bool IsPlainNumber(const QString& word) {
  if (word.isEmpty()) return false;
  for (const QChar c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Where `needle` first stands in `text`, ignoring case, as
// QString::indexOf(needle, 0, Qt::CaseInsensitive) finds it; -1 when it does
// not. For a needle of ASCII characters without "k" or "s" only ASCII letters
// fold onto its letters (the Kelvin sign folds onto "k", the long s onto
// "s"), so the needle's letters are tried in both cases and every other
// character as it is: the lines are scanned several times each, and Qt's
// folding search costs several times this one.
qsizetype IndexOfNoCase(QStringView text, QStringView needle) {
  bool plain = !needle.isEmpty();
  for (const QChar c : needle) {
    const char16_t lower = c.unicode() | 0x20;
    if (c.unicode() >= 0x80 || lower == u'k' || lower == u's') plain = false;
  }
  if (!plain) return text.indexOf(needle, 0, Qt::CaseInsensitive);
  const auto matches = [](char16_t ch, char16_t c) {
    const char16_t lower = c | 0x20;
    if (lower >= u'a' && lower <= u'z') return (ch | 0x20) == lower;
    return ch == c;
  };
  const qsizetype last = text.size() - needle.size();
  const char16_t* chars = text.utf16();
  const char16_t* wanted = needle.utf16();
  for (qsizetype at = 0; at <= last; ++at) {
    if (!matches(chars[at], wanted[0])) continue;
    qsizetype i = 1;
    while (i < needle.size() && matches(chars[at + i], wanted[i])) ++i;
    if (i == needle.size()) return at;
  }
  return -1;
}

}  // namespace

void Mirant::AppendColoured(Colour colour, const QString& text, bool numbered) {
  if (state.bOutputSuppressed) {
    monitor_.SetColour(colour);
    return;
  }
  AppendRequested(colour, text, numbered);
}

void Mirant::AppendRequested(Colour colour, const QString& text, bool numbered) {
  monitor_.SetColour(colour);
  if (text.isEmpty()) return;
  QString rest = TrimBlanks(text);
  const QString firstWord = Dekoder::TakeToken(rest, " ");
  if (state.LineNumbers == 1 && numbered && !IsPlainNumber(firstWord)) {
    ++LineCounter;
    monitor_.Insert(QString("%1 ").arg(LineCounter, 7, 10, QChar('0')) + text);
  } else {
    monitor_.Insert(text);
  }
  host_.SetPanel("BytesCount", QString::number(monitor_.Length()) + " Bytes");
}

void Mirant::AppendPlain(const QString& text) {
  monitor_.Insert(text);
}

QString Mirant::TerminateLine(const QString& text) const {
  if (text.size() <= 2) return QString();
  if (text.endsWith("\r\n")) {
    QString line = text.left(text.size() - 2);
    if (line.endsWith(' ')) line.chop(1);
    return line + EndMarker + "\r\n";
  }
  return text;
}

void Mirant::ClearMonitor() {
  monitor_.Clear();
  host_.SetPanel("BytesCount", "0 Bytes");
  host_.ClearPanes();
}

void Mirant::ShowByteCount(qint64 extra) {
  QString text = QString::number(monitor_.Length()) + " Bytes";
  if (extra > 0) text += " (" + QString::number(extra) + " Bytes)";
  host_.SetPanel("BytesCount", text);
}

void Mirant::ShowRemainingBytes(qint64 total, qint64 done) {
  QString text = QString::number(total) + " Bytes";
  if (total - done > 0) text += " (" + QString::number(total - done) + " Bytes)";
  host_.SetPanel("BytesCount", text);
}

QString Mirant::FindDirection(const QString& line, qint32& position) {
  for (const char16_t* mark : {u"NT->TE", u"TE->NT"}) {
    const qsizetype at = IndexOfNoCase(line, mark);
    if (at >= 0) {
      position = static_cast<qint32>(at + 1);
      return QString::fromUtf16(mark);
    }
  }
  position = 0;
  return QString();
}

QString Mirant::FindLayer(const QString& line) {
  for (const char16_t* tag : {u"L3", u"L2", u"L1"}) {
    if (IndexOfNoCase(line, tag) >= 0) return QString::fromUtf16(tag);
  }
  return "L-";
}

qint32 Mirant::FindHexMarker(const QString& line) {
  return static_cast<qint32>(IndexOfNoCase(line, u"hex:") + 1);
}

namespace Dekoder {

bool TextBetween(const QString& text, const QString& start, const QString& end, QString& result) {
  const qsizetype at = IndexOfNoCase(text, start);
  if (at < 0) return false;
  const QString rest = text.mid(at + start.size());
  const qsizetype stop = end.isEmpty() ? -1 : IndexOfNoCase(rest, end);
  result = stop >= 0 ? rest.left(stop) : rest;
  return true;
}

QString TakeToken(QString& text, const QString& separator) {
  if (text.isEmpty()) return QString();
  text = TrimBlanks(text);
  const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator, 0, Qt::CaseInsensitive);
  if (at >= 0) {
    const QString token = text.left(at);
    text = TrimBlanks(text.mid(at + 1));
    return token;
  }
  const qsizetype cr = text.indexOf('\r');
  if (cr >= 0) {
    const QString token = text.left(cr);
    text.clear();
    return token;
  }
  return text;
}

QString TimestampBeforeDirection(const QString& line, qint32 directionPosition, QString& rest) {
  const qsizetype mark = directionPosition - 1;
  rest = TrimBlanks(line.mid(mark + 7));
  const QString before = TrimBlanks(line.left(std::max<qsizetype>(mark, 0)));
  const qsizetype p = before.indexOf('.') + 1;
  const qsizetype q = before.indexOf(':') + 1;
  if (p > 2 && q > 11) {
    const QString stamp = before.mid(p - 3, 17);
    if (stamp.size() == 17) return stamp;
  }
  return QString();
}

QString FormatHexDec(qint16 value) {
  return "(H" + QString::number(static_cast<quint16>(value), 16).toUpper() + ",D" +
         QString::number(value) + ")";
}

}  // namespace Dekoder

}  // namespace mirant
