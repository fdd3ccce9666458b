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

void Mirant::ShowByteCount(qint32 extra) {
  QString text = QString::number(monitor_.Length()) + " Bytes";
  if (extra > 0) text += " (" + QString::number(extra) + " Bytes)";
  host_.SetPanel("BytesCount", text);
}

void Mirant::ShowRemainingBytes(qint32 total, qint32 done) {
  QString text = QString::number(total) + " Bytes";
  if (total - done > 0) text += " (" + QString::number(total - done) + " Bytes)";
  host_.SetPanel("BytesCount", text);
}

QString Mirant::FindDirection(const QString& line, qint32& position) {
  for (const char* mark : {"NT->TE", "TE->NT"}) {
    const qsizetype at = line.indexOf(mark, 0, Qt::CaseInsensitive);
    if (at >= 0) {
      position = static_cast<qint32>(at + 1);
      return mark;
    }
  }
  position = 0;
  return QString();
}

QString Mirant::FindLayer(const QString& line) {
  for (const char* tag : {"L3", "L2", "L1"}) {
    if (line.contains(tag, Qt::CaseInsensitive)) return tag;
  }
  return "L-";
}

qint32 Mirant::FindHexMarker(const QString& line) {
  return static_cast<qint32>(line.indexOf("hex:", 0, Qt::CaseInsensitive) + 1);
}

namespace Dekoder {

bool TextBetween(const QString& text, const QString& start, const QString& end, QString& result) {
  const qsizetype at = text.indexOf(start, 0, Qt::CaseInsensitive);
  if (at < 0) return false;
  const QString rest = text.mid(at + start.size());
  const qsizetype stop = end.isEmpty() ? -1 : rest.indexOf(end, 0, Qt::CaseInsensitive);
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
