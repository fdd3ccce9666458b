#pragma once
// The about box: the program's version, a picture and where it comes from.
// A click anywhere on it closes it.

#include <QDialog>

#include "logic/global.h"

class QLabel;

namespace zolvar {

class frmInfo : public QDialog {
  Q_OBJECT

 public:
  frmInfo(const Global& g, QWidget* owner);

  QLabel* imgIcon;
  QLabel* lblHeader1;
  QLabel* lblHeader2;
  QLabel* imgPicture;
  QLabel* lblAddress;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace zolvar
