/*
 * Builds the fixed-size, non-modal Info box: white with bold blue text, a small painted icon, two
 * header lines, a painted picture of a tester on its bus and a line beneath it. Both pictures are
 * drawn with QPainter at run time. The box deletes itself when closed, centres itself over its
 * parent each time it is shown, and any mouse press on it closes it.
 */
#include "windows/frm_info.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "windows/message_boxes.h"

namespace zolvar {

namespace {

// Converts twips to pixels at 15 twips per pixel with integer division; 4908 twips give 327
// pixels.
constexpr int Twips(int twips) {
  return twips / 15;
}

// The tester on its S0 bus: a grey box with a display, two jacks and the
// bus line, drawn at the picture's size.
QPixmap TesterPicture(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = size.width();
  const int h = size.height();
  // The bus.
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), 3));
  p.drawLine(4, h - 12, w - 4, h - 12);
  // Short ticks rise from the bus every 48 pixels, starting at x 24 and stopping before the right
  // edge.
  for (int x = 24; x < w; x += 48) p.drawLine(x, h - 12, x, h - 20);
  // The tester.
  const QRect box(w / 2 - 60, 6, 120, h - 34);
  QLinearGradient shade(box.topLeft(), box.bottomLeft());
  shade.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
  shade.setColorAt(1, QColor(0xA0, 0xA0, 0xA0));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(shade);
  p.drawRoundedRect(box, 6, 6);
  // The display fills the upper half of the box inside a 10-pixel margin; its text is a third of
  // the display's height, but at least 6 pixels.
  const QRect display(box.left() + 10, box.top() + 8, box.width() - 20, box.height() / 2 - 6);
  p.setBrush(QColor(0x40, 0x70, 0x40));
  p.drawRect(display);
  p.setPen(QColor(0xC0, 0xFF, 0xC0));
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setPixelSize(qMax(6, display.height() / 3));
  p.setFont(mono);
  p.drawText(display, Qt::AlignCenter, QStringLiteral("S0  D-Kanal"));
  p.setPen(Qt::black);
  p.setBrush(QColor(0x30, 0x30, 0x30));
  // Two jacks sit at the box's lower left and lower right corners.
  p.drawRect(box.left() + 14, box.bottom() - 14, 18, 10);
  p.drawRect(box.right() - 32, box.bottom() - 14, 18, 10);
  // The cable to the bus.
  p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
  p.drawLine(box.center().x(), box.bottom(), box.center().x(), h - 12);
  return pixmap;
}

QPixmap SmallIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setBrush(QColor(0x00, 0x00, 0x80));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(1, 1, 14, 14, 3, 3);
  p.setPen(Qt::white);
  QFont f(QStringLiteral("Sans"));
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("Z"));
  return pixmap;
}

}  // namespace

frmInfo::frmInfo(const Global& g, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName("frmInfo");
  setWindowTitle(QStringLiteral("Info"));
  setModal(false);
  // Closing deletes the box, so each opening needs a new instance.
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::blue);
  setPalette(white);
  setAutoFillBackground(true);
  QFont small(QStringLiteral("Sans Serif"));
  small.setStyleHint(QFont::SansSerif);
  small.setPointSizeF(7.8);
  small.setBold(true);
  setFont(small);
  // 4908 by 2736 twips come to 327 by 182 pixels.
  setFixedSize(Twips(4908), Twips(2736));

  QFont large = small;
  large.setPointSize(12);
  // The width is read after setFixedSize, so every line spans the final width and centres its
  // text.
  const int w = width();
  auto line = [&](const char* name, const QString& text, int y, int h) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setFont(large);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, y, w, h);
    return label;
  };
  imgIcon = new QLabel(this);
  imgIcon->setObjectName("imgIcon");
  imgIcon->setPixmap(SmallIcon());
  imgIcon->setGeometry(6, 6, 16, 16);
  lblHeader1 = line("lblHeader1", QStringLiteral("   Zolvar Version ") + g.VersionText, 4, 22);
  lblHeader2 = line("lblHeader2", QStringLiteral("Gebührenabrechnung"), 26, 22);
  // 2952 by 1236 twips give 196 by 82 pixels; the picture starts at y 52, and the last line starts
  // 4 pixels below it, at 56 + 82 = 138.
  const QSize pictureSize(Twips(2952), Twips(1236));
  imgPicture = new QLabel(this);
  imgPicture->setObjectName("imgPicture");
  imgPicture->setPixmap(TesterPicture(pictureSize));
  imgPicture->setGeometry((w - pictureSize.width()) / 2, 52, pictureSize.width(),
                          pictureSize.height());
  lblAddress = line("lblAddress", QStringLiteral("Kito-Projekt · ISDN-Tester"),
                    56 + pictureSize.height(), 24);
}

void frmInfo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring runs after the base showEvent, on every show.
  CenterForm(this, parentWidget());
}

void frmInfo::mousePressEvent(QMouseEvent* event) {
  Q_UNUSED(event);
  // Any mouse press closes the box, and with WA_DeleteOnClose that also deletes it.
  close();
}

}  // namespace zolvar
