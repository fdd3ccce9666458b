#pragma once
// The comment window: a short comment that the report prints.

#include <QDialog>

#include "logic/report_header.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zolvar {

class frmKommentar : public QDialog {
  Q_OBJECT

 public:
  explicit frmKommentar(ReportHeader& header, QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* txtKommentar;
  QPushButton* ButtonPcAccept;
  QAction* mnuBeenden;

 private:
  ReportHeader& header_;
};

// Shows the comment window modally, centred on its owner.
void ShowCommentWindow(ReportHeader& header, QWidget* owner);

}  // namespace zolvar
