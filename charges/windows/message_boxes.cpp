/*
 * Shows the program's boxes through QMessageBox: each call maps the program's icon onto Qt's, sets
 * the text as plain text and turns the pressed button into the interface's answer. Show, AskYesNo
 * and AskSaveDiscardStay wait in the box's own event loop. Open shows an application-modal box,
 * returns at once and runs `closed` when the box finishes.
 */
#include "windows/message_boxes.h"

#include <QMessageBox>
#include <QWidget>

#include "logic/shared_routines.h"

namespace zolvar {

namespace {

QMessageBox::Icon QtIcon(MessageBoxes::Icon icon) {
  QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
  // kNone keeps NoIcon.
  switch (icon) {
    case MessageBoxes::Icon::kNone:
      break;
    case MessageBoxes::Icon::kExclamation:
      qtIcon = QMessageBox::Warning;
      break;
    case MessageBoxes::Icon::kStop:
      qtIcon = QMessageBox::Critical;
      break;
    case MessageBoxes::Icon::kInformation:
      qtIcon = QMessageBox::Information;
      break;
  }
  return qtIcon;
}

}  // namespace

void QtMessageBoxes::Show(QWidget* parent, const QString& title, const QString& text, Icon icon) {
  QMessageBox box(QtIcon(icon), title, text, QMessageBox::Ok, parent);
  // Plain text, so that characters in a message are never read as rich-text markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void QtMessageBoxes::Open(QWidget* parent, const QString& title, const QString& text, Icon icon,
                          std::function<void()> closed) {
  auto* box = new QMessageBox(QtIcon(icon), title, text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  // The box lives on the heap past this call; on finished it is deleted once control is back in
  // the event loop, and then `closed` runs.
  QObject::connect(box, &QMessageBox::finished, box, [box, closed = std::move(closed)] {
    box->deleteLater();
    if (closed) closed();
  });
  box->show();
}

bool QtMessageBoxes::AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

MessageBoxes::SaveAnswer QtMessageBoxes::AskSaveDiscardStay(QWidget* parent, const QString& title,
                                                            const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setTextFormat(Qt::PlainText);
  // Enter saves; Escape or closing the box gives Cancel, which, like any result other than Save or
  // Discard, maps to kStay.
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::kSave;
    case QMessageBox::Discard:
      return SaveAnswer::kDiscard;
    default:
      return SaveAnswer::kStay;
  }
}

void CenterForm(QWidget* a, const QWidget* b) {
  if (a == nullptr || b == nullptr) return;
  a->move(CenteredTopLeft(a->frameGeometry(), b->frameGeometry()));
}

}  // namespace zolvar
