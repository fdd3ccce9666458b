#pragma once
// The help window: the program's help text, closed with Escape or its
// button like the other windows. It stays loaded once opened.

#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace zolvar {

class frmHilfe : public QDialog {
  Q_OBJECT

 public:
  explicit frmHilfe(QWidget* owner);

  // Shows the help file and brings the window up.
  void Open(const QString& helpFile);

  QTextBrowser* txtHilfe;
  QPushButton* cmdSchliessen;
};

}  // namespace zolvar
