#pragma once

#include <QDialog>
#include <QLabel>

namespace mirant {

class frmTerminal;

// The about box: the program's name and version and two pictures; a click on
// either picture closes it.
class frmInfo : public QDialog {
  Q_OBJECT

 public:
  explicit frmInfo(frmTerminal& terminal);

  QLabel* LabelHeader1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Image1;
  QLabel* Image2;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace mirant
