#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "interfaces.h"

namespace mirant {

QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

// The monitor's editor over a plain-text widget. Pieces are collected and
// written in one edit block every few tens of milliseconds (at once when much
// has gathered, and always before the monitor is read or changed): many small
// edit blocks, not painting, are what slows the widget down.
class MonitorDocument : public QObject, public MonitorEditor {
  Q_OBJECT

 public:
  explicit MonitorDocument(QPlainTextEdit& edit, int flushMs = 30);

  void SetColour(Colour colour) override { colour_ = colour; }
  void Insert(const QString& text) override;
  qint64 Length() const override;
  QString Text() const override;
  std::vector<TextRun> Runs() const override;
  void Clear() override;

  // Writes what has gathered.
  void Flush();
  bool HasPending() const { return !pending_.empty(); }

 signals:
  void Flushed();

 private:
  struct Piece {
    Colour colour;
    QString text;
  };
  QPlainTextEdit& edit_;
  QTimer timer_;
  std::vector<Piece> pending_;
  qint64 pendingLength_ = 0;
  Colour colour_ = 0;
};

// The font of a text widget as the settings carry it.
class WidgetFontBox : public FontBox {
 public:
  void Bind(QWidget* widget) { widget_ = widget; }
  QString FontName() const override { return widget_->font().family(); }
  bool FontBold() const override { return widget_->font().bold(); }
  bool FontItalic() const override { return widget_->font().italic(); }
  float FontSize() const override { return static_cast<float>(widget_->font().pointSizeF()); }
  void SetFontName(const QString& name) override;
  void SetFontBold(bool bold) override;
  void SetFontItalic(bool italic) override;
  void SetFontSize(float size) override;
  void SetTextColour(Colour colour) override;

 private:
  QWidget* widget_ = nullptr;
};

}  // namespace mirant
