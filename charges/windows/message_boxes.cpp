#include "windows/message_boxes.h"

#include <QMessageBox>
#include <QWidget>

#include "logic/shared_routines.h"

namespace zolvar {

void QtMessageBoxes::Show(QWidget* parent, const QString& title, const QString& text, Icon icon) {
  QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
  switch (icon) {
    case Icon::kNone:
      break;
    case Icon::kExclamation:
      qtIcon = QMessageBox::Warning;
      break;
    case Icon::kStop:
      qtIcon = QMessageBox::Critical;
      break;
    case Icon::kInformation:
      qtIcon = QMessageBox::Information;
      break;
  }
  QMessageBox box(qtIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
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
