#pragma once
// The date picker of the criteria dialog: fills the date box that
// Global::CalendarTarget names ("DATUMVON", "DATUMBIS").

#include <QDialog>

#include "logic/global.h"

class QCalendarWidget;
class QPushButton;

namespace zolvar {

class frmAuswertung;

class frmCalendar : public QDialog {
  Q_OBJECT

 public:
  frmCalendar(Global& g, frmAuswertung& owner);

  QCalendarWidget* Calendar;
  QPushButton* cmdUebernehmen;
  QPushButton* cmdAbbrechen;

 private:
  void OnUebernehmen();

  Global& g_;
  frmAuswertung& owner_;
};

}  // namespace zolvar
