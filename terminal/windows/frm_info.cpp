/*
 * Builds the about dialog: a white, fixed-size window with the module's version text in a bold
 * header one and a half times the default size, two text lines, and a standard icon on each side.
 * The dialog filters its own picture labels' events, so releasing the mouse on either picture
 * closes it; every other event goes on to the normal handling. Captions go through
 * kito::TranslateCaptions last, once every named widget exists.
 */
#include "frm_info.h"

#include <QEvent>
#include <QGridLayout>
#include <QStyle>

#include "frm_terminal.h"
#include "platform/captions/caption_translator.h"

namespace mirant {

frmInfo::frmInfo(frmTerminal& terminal)
    : QDialog(&terminal, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint) {
  setObjectName("frmInfo");
  setWindowTitle("Info");
  setAutoFillBackground(true);
  // The palette is copied, changed and set back with auto-fill on, so the background paints white
  // instead of the style's window colour.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto label = [this](const QString& name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    return l;
  };
  LabelHeader1 = label("LabelHeader1", "   Mirant Version " + terminal.module().VersionText);
  QFont header = LabelHeader1->font();
  header.setBold(true);
  // Scales whatever size the default font has, e.g. 8 pt becomes 12 pt.
  header.setPointSizeF(header.pointSizeF() * 1.5);
  LabelHeader1->setFont(header);
  Label1 = label("Label1", "Protokollterminal fuer den Kito-S0 Tester");
  Label2 = label("Label2", "Ein Klick auf ein Bild schliesst dieses Fenster.");
  Image1 = label("Image1", QString());
  Image2 = label("Image2", QString());
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
  Image2->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
  for (QLabel* image : {Image1, Image2}) {
    image->setCursor(Qt::PointingHandCursor);
    // Installing the dialog as filter is what lets eventFilter below see the pictures' clicks.
    image->installEventFilter(this);
  }

  auto* layout = new QGridLayout(this);
  // Each picture spans all three rows in its own column, and the texts stack in the middle column.
  layout->addWidget(Image1, 0, 0, 3, 1);
  layout->addWidget(LabelHeader1, 0, 1);
  layout->addWidget(Label1, 1, 1);
  layout->addWidget(Label2, 2, 1);
  layout->addWidget(Image2, 0, 2, 3, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  kito::TranslateCaptions(this, terminal.dictionary());
}

bool frmInfo::eventFilter(QObject* watched, QEvent* e) {
  // The release closes the window, so the click is complete first; returning true keeps the event
  // from the label.
  if ((watched == Image1 || watched == Image2) && e->type() == QEvent::MouseButtonRelease) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace mirant
