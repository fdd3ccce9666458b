#pragma once
// The layout editor: page, margins, fonts, header and footer lines, and the
// table's columns of a report layout.

#include <QDialog>

#include "report/layout.h"
#include "report/qt_report_engine.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zolvar {

class LayoutEditor : public QDialog {
  Q_OBJECT

 public:
  LayoutEditor(const ReportLayout& layout, const QStringList& fields,
               const LayoutPainter::Values& variables, QWidget* parent = nullptr);

  // The layout as the controls show it.
  ReportLayout Layout() const;

  QComboBox* cboPapier;
  QComboBox* cboAusrichtung;
  QDoubleSpinBox* spnRand[4];  // left, top, right, bottom
  QLineEdit* txtSchrift;
  QDoubleSpinBox* spnGroesse;
  QDoubleSpinBox* spnKopfGroesse;
  QPlainTextEdit* txtKopf;
  QPlainTextEdit* txtFuss;
  QListWidget* lstVariablen;
  QTableWidget* tblSpalten;
  QPushButton* cmdNeueSpalte;
  QPushButton* cmdSpalteEntfernen;
  QPushButton* cmdSpeichern;
  QPushButton* cmdAbbrechen;

 private:
  void AddColumnRow(const LayoutColumn& column);
  QStringList fields_;
};

}  // namespace zolvar
