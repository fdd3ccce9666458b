#include "monitor_document.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mirant {

namespace {
// Enough text to write at once rather than wait for the timer.
constexpr qint64 kFlushAt = 64 * 1024;
}  // namespace

QColor ToQColor(Colour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour FromQColor(const QColor& colour) {
  return static_cast<Colour>(colour.red()) | (static_cast<Colour>(colour.green()) << 8) |
         (static_cast<Colour>(colour.blue()) << 16);
}

MonitorDocument::MonitorDocument(QPlainTextEdit& edit, int flushMs) : edit_(edit) {
  edit_.setUndoRedoEnabled(false);
  timer_.setSingleShot(true);
  timer_.setInterval(flushMs);
  connect(&timer_, &QTimer::timeout, this, &MonitorDocument::Flush);
}

void MonitorDocument::Insert(const QString& text) {
  // The editor ends a line with one character: a CR before the LF goes.
  QString line = text;
  line.replace("\r\n", "\n");
  line.remove('\r');
  if (line.isEmpty()) return;
  if (!pending_.empty() && pending_.back().colour == colour_) {
    pending_.back().text += line;
  } else {
    pending_.push_back({colour_, line});
  }
  pendingLength_ += line.size();
  // Much gathered is written at a line end: the editor lays a line out anew
  // whenever more is added to it, so a long line written in parts would be
  // laid out once per part.
  if (pendingLength_ >= kFlushAt && line.endsWith('\n')) {
    Flush();
  } else if (!timer_.isActive()) {
    timer_.start();
  }
}

void MonitorDocument::Flush() {
  timer_.stop();
  if (pending_.empty()) return;
  QTextCursor cursor(edit_.document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  for (const auto& piece : pending_) {
    QTextCharFormat format;
    format.setForeground(ToQColor(piece.colour));
    cursor.insertText(piece.text, format);
  }
  cursor.endEditBlock();
  pending_.clear();
  pendingLength_ = 0;
  edit_.moveCursor(QTextCursor::End);
  edit_.ensureCursorVisible();
  emit Flushed();
}

qint64 MonitorDocument::Length() const {
  return edit_.document()->characterCount() - 1 + pendingLength_;
}

QString MonitorDocument::Text() const {
  const_cast<MonitorDocument*>(this)->Flush();
  return edit_.toPlainText();
}

std::vector<TextRun> MonitorDocument::Runs() const {
  const_cast<MonitorDocument*>(this)->Flush();
  std::vector<TextRun> runs;
  Colour colour = 0;
  bool firstBlock = true;
  for (QTextBlock block = edit_.document()->firstBlock(); block.isValid(); block = block.next()) {
    // A line end takes the colour of the text before it.
    if (!firstBlock) AppendRun(runs, colour, "\n");
    firstBlock = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      colour = FromQColor(fragment.charFormat().foreground().color());
      AppendRun(runs, colour, fragment.text());
    }
  }
  return runs;
}

void MonitorDocument::Clear() {
  timer_.stop();
  pending_.clear();
  pendingLength_ = 0;
  edit_.clear();
}

void WidgetFontBox::SetFontName(const QString& name) {
  QFont font = widget_->font();
  font.setFamily(name);
  widget_->setFont(font);
}

void WidgetFontBox::SetFontBold(bool bold) {
  QFont font = widget_->font();
  font.setBold(bold);
  widget_->setFont(font);
}

void WidgetFontBox::SetFontItalic(bool italic) {
  QFont font = widget_->font();
  font.setItalic(italic);
  widget_->setFont(font);
}

void WidgetFontBox::SetFontSize(float size) {
  if (size <= 0) return;
  QFont font = widget_->font();
  font.setPointSizeF(size);
  widget_->setFont(font);
}

void WidgetFontBox::SetTextColour(Colour colour) {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Text, ToQColor(colour));
  widget_->setPalette(palette);
}

}  // namespace mirant
