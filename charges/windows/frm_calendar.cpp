/*
 * Shows a calendar that starts on the day in the date box g_.CalendarTarget picks in the owning
 * criteria dialog, and writes the chosen day back into that same box. TargetBox maps the two
 * target words to the owner's two date boxes. For any other word it yields null: then nothing is
 * read or written, but the dialog still opens and closes as usual.
 */
#include "windows/frm_calendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "logic/locale_text.h"
#include "windows/frm_auswertung.h"

namespace zolvar {

namespace {

QLineEdit* TargetBox(const QString& target, frmAuswertung& owner) {
  if (target == QLatin1String("DATUMVON")) return owner.txtDatumVon;
  if (target == QLatin1String("DATUMBIS")) return owner.txtDatumBis;
  return nullptr;
}

}  // namespace

frmCalendar::frmCalendar(Global& g, frmAuswertung& owner) : QDialog(&owner), g_(g), owner_(owner) {
  setObjectName("frmCalendar");
  setWindowTitle("Kalender");
  // A fixed dialog without control box.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::CustomizeWindowHint);

  Calendar = new QCalendarWidget(this);
  Calendar->setObjectName("Calendar");
  Calendar->setGridVisible(true);
  cmdUebernehmen = new QPushButton("&Übernehmen", this);
  cmdUebernehmen->setObjectName("cmdUebernehmen");
  cmdUebernehmen->setDefault(true);
  cmdAbbrechen = new QPushButton("&Abbrechen", this);
  cmdAbbrechen->setObjectName("cmdAbbrechen");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdUebernehmen);
  buttons->addWidget(cmdAbbrechen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Calendar);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdUebernehmen, &QPushButton::clicked, this, &frmCalendar::OnUebernehmen);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  // The calendar takes Return (and a double click) for itself: it means the
  // day is chosen.
  connect(Calendar, &QCalendarWidget::activated, cmdUebernehmen, &QPushButton::click);

  // Today is the start for an empty box, for a text that does not parse as a German date, and for
  // an unknown target.
  QDate start = QDate::currentDate();
  if (QLineEdit* box = TargetBox(g_.CalendarTarget, owner_)) {
    if (const std::optional<QDate> date = ParseGermanDate(box->text())) start = *date;
  }
  Calendar->setSelectedDate(start);

  // The layout has a fixed size constraint, so adjustSize settles the final size first and the
  // centring then works with the real size.
  adjustSize();
  CenterForm(this, &owner_);
}

void frmCalendar::OnUebernehmen() {
  // A date the picker writes is always valid: the box's mark stays.
  if (QLineEdit* box = TargetBox(g_.CalendarTarget, owner_)) {
    box->setText(FormatGermanDate(Calendar->selectedDate()));
  }
  // Accepting with an unknown target closes the dialog without writing anything.
  accept();
}

}  // namespace zolvar
