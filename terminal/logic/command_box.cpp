/*
 * Turns the command box text either into a plain command or, when it starts with a direction, into
 * a framed unit of hex octets written to the port.
 */
#include "mirant.h"

namespace mirant {

// Keeps only ASCII hex digits and ignores blanks and any other characters. For example, "0a 1B"
// gives the bytes 0x0A 0x1B. With no digits or an odd count it returns false and leaves bytes
// untouched.
bool Dekoder::HexTextToBytes(const QString& text, QByteArray& bytes) {
  QByteArray digits;
  for (const QChar c : text) {
    if (c.unicode() < 128 && std::isxdigit(static_cast<unsigned char>(c.unicode()))) {
      digits.append(static_cast<char>(c.unicode()));
    }
  }
  if (digits.isEmpty() || digits.size() % 2 != 0) return false;
  bytes = QByteArray::fromHex(digits);
  return true;
}

void Mirant::SendCommandBox(const QString& boxText) {
  if (!port_.IsOpen()) return;
  const QString text = TrimBlanks(boxText);
  qint32 position = 0;
  const QString direction = FindDirection(text, position);
  if (direction.isEmpty()) {
    SendCommand(text);
    return;
  }
  // Here the position is treated as one-based, so the octets start right after the direction text.
  QString octets = text.mid(position - 1 + direction.size());
  // The trace lines write "hex:" before the octets; its "e" is no digit.
  const qsizetype marker = octets.indexOf("hex:", 0, Qt::CaseInsensitive);
  if (marker >= 0) octets.remove(marker, 4);
  QByteArray bytes;
  if (!Dekoder::HexTextToBytes(octets, bytes)) return;
  // The length travels in one byte.
  if (bytes.size() > 255) {
    host_.ShowMessage(Translate("RahmenZuLang"), AppTitle, BoxIcon::Warning);
    return;
  }
  // The frame is '#', a direction byte (1 for NT->TE, else 0), a length byte, the octets, and CR
  // LF.
  QByteArray frame = "#";
  frame.append(direction == "NT->TE" ? '\x01' : '\x00');
  frame.append(static_cast<char>(bytes.size()));
  frame.append(bytes);
  frame.append("\r\n");
  port_.Write(frame);
}

}  // namespace mirant
