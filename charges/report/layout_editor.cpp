/*
 * Shows a ReportLayout in an editable dialog and builds a new one from its widgets on request. The
 * constructor copies each layout value into a widget: combo boxes for paper and orientation, spin
 * boxes for margins and font sizes, plain-text edits for header and footer lines, and a table with
 * one row per column. Layout() reads those widgets back into a fresh ReportLayout; nothing is
 * saved here, and Speichern only accepts the dialog. The field list fills each column's field box,
 * and double-clicking a variable inserts it as {Name} into the header lines.
 */
#include "report/layout_editor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zolvar {

namespace {

// The order matches the indices AlignIndex returns and AlignOf takes: 0 left, 1 centre, 2 right.
const QStringList kAlignTexts{"links", "mitte", "rechts"};

int AlignIndex(Qt::Alignment a) {
  // Right wins over centre, as in the layout file's AlignWord.
  if (a & Qt::AlignRight) return 2;
  if (a & Qt::AlignHCenter) return 1;
  return 0;
}

Qt::Alignment AlignOf(int index) {
  return index == 2 ? Qt::AlignRight : index == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// One decimal; the callers' ranges match ReadLayout's bounds (margins 0–100, fonts 4–72, widths
// 1–1000).
QDoubleSpinBox* Spin(double low, double high, double value, QWidget* parent) {
  auto* s = new QDoubleSpinBox(parent);
  s->setRange(low, high);
  s->setDecimals(1);
  s->setValue(value);
  return s;
}

// Tabs and line breaks would break the file's line.
QString OneLine(const QTableWidgetItem* item) {
  // A cell that was never given an item reads as empty text.
  QString text = item ? item->text() : QString();
  // E.g. "a\tb" becomes "a b", since WriteLayout separates column fields with tabs and ends each
  // entry with a newline.
  return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QStringList Lines(const QPlainTextEdit* edit) {
  QString text = edit->toPlainText();
  // An empty editor gives no lines rather than one empty line; "A\n" still gives "A" and an empty
  // line.
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

}  // namespace

LayoutEditor::LayoutEditor(const ReportLayout& l, const QStringList& fields,
                           const LayoutPainter::Values& variables, QWidget* parent)
    : QDialog(parent), fields_(fields) {
  setObjectName("LayoutEditor");
  auto* top = new QVBoxLayout(this);

  auto* page = new QGroupBox("Seite", this);
  auto* pageForm = new QFormLayout(page);
  cboPapier = new QComboBox(page);
  cboPapier->addItems(LayoutPageSizes());
  // A size missing from LayoutPageSizes leaves the non-editable box on its first entry.
  cboPapier->setCurrentText(l.pageSize);
  cboAusrichtung = new QComboBox(page);
  cboAusrichtung->addItems({"Hochformat", "Querformat"});
  cboAusrichtung->setCurrentIndex(l.landscape ? 1 : 0);
  pageForm->addRow("Papier:", cboPapier);
  pageForm->addRow("Ausrichtung:", cboAusrichtung);
  auto* margins = new QHBoxLayout;
  // Left, top, right, bottom: the order Layout() reads spnRand back in.
  const double m[] = {l.marginLeft, l.marginTop, l.marginRight, l.marginBottom};
  const char* names[] = {"links", "oben", "rechts", "unten"};
  for (int i = 0; i < 4; ++i) {
    spnRand[i] = Spin(0, 100, m[i], page);
    margins->addWidget(new QLabel(names[i], page));
    margins->addWidget(spnRand[i]);
  }
  pageForm->addRow("Ränder (mm):", margins);
  txtSchrift = new QLineEdit(l.fontFamily, page);
  spnGroesse = Spin(4, 72, l.fontSize, page);
  spnKopfGroesse = Spin(4, 72, l.headerFontSize, page);
  auto* font = new QHBoxLayout;
  font->addWidget(txtSchrift, 1);
  font->addWidget(new QLabel("Tabelle", page));
  font->addWidget(spnGroesse);
  font->addWidget(new QLabel("Kopf", page));
  font->addWidget(spnKopfGroesse);
  pageForm->addRow("Schrift:", font);
  top->addWidget(page);

  auto* lines = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->addWidget(
      new QLabel("Kopfzeilen ({Variable}, {Seite}, {Seiten}; mit \"?\" am Anfang nur gedruckt, "
                 "wenn eine Variable der Zeile Text hat):",
                 this));
  txtKopf = new QPlainTextEdit(l.header.join(QLatin1Char('\n')), this);
  texts->addWidget(txtKopf);
  texts->addWidget(new QLabel("Fußzeilen:", this));
  txtFuss = new QPlainTextEdit(l.footer.join(QLatin1Char('\n')), this);
  texts->addWidget(txtFuss);
  lines->addLayout(texts, 2);
  auto* vars = new QVBoxLayout;
  vars->addWidget(new QLabel("Variablen (Doppelklick fügt ein):", this));
  lstVariablen = new QListWidget(this);
  // Only each variable's name is listed, followed by the page number and page count.
  for (const auto& v : variables) lstVariablen->addItem(v.first);
  lstVariablen->addItem(kPageVariable);
  lstVariablen->addItem(kPagesVariable);
  // Insertion happens only in the header edit, at its cursor.
  connect(lstVariablen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    txtKopf->insertPlainText(QStringLiteral("{%1}").arg(item->text()));
  });
  vars->addWidget(lstVariablen);
  lines->addLayout(vars, 1);
  top->addLayout(lines);

  top->addWidget(new QLabel("Spalten:", this));
  // Columns 0, 2 and 3 get cell widgets and columns 1 and 4 get items; Layout() reads them back by
  // that split.
  tblSpalten = new QTableWidget(0, 5, this);
  tblSpalten->setHorizontalHeaderLabels(
      {"Feld", "Titel", "Breite (mm)", "Ausrichtung", "Schlusszeile ({Variable})"});
  tblSpalten->horizontalHeader()->setStretchLastSection(true);
  for (const LayoutColumn& c : l.columns) AddColumnRow(c);
  top->addWidget(tblSpalten);
  auto* columnButtons = new QHBoxLayout;
  cmdNeueSpalte = new QPushButton("&Neue Spalte", this);
  cmdSpalteEntfernen = new QPushButton("Spalte &entfernen", this);
  columnButtons->addWidget(cmdNeueSpalte);
  columnButtons->addWidget(cmdSpalteEntfernen);
  columnButtons->addStretch();
  top->addLayout(columnButtons);
  connect(cmdNeueSpalte, &QPushButton::clicked, this, [this] {
    // A new column takes the first field as both field and title, or empty text when there are no
    // fields.
    const QString field = fields_.isEmpty() ? QString() : fields_.first();
    AddColumnRow({field, field, 25, Qt::AlignLeft, {}});
  });
  connect(cmdSpalteEntfernen, &QPushButton::clicked, this, [this] {
    // currentRow is −1 when no row is selected, and then nothing is removed.
    if (tblSpalten->currentRow() >= 0) tblSpalten->removeRow(tblSpalten->currentRow());
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdSpeichern = new QPushButton("&Speichern", this);
  cmdAbbrechen = new QPushButton("&Abbrechen", this);
  buttons->addWidget(cmdSpeichern);
  buttons->addWidget(cmdAbbrechen);
  top->addLayout(buttons);
  connect(cmdSpeichern, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
  resize(760, 640);
}

void LayoutEditor::AddColumnRow(const LayoutColumn& c) {
  const int row = tblSpalten->rowCount();
  tblSpalten->insertRow(row);
  // A field that is not in the list is appended so a loaded column keeps it; the box itself cannot
  // be edited.
  auto* field = new QComboBox(tblSpalten);
  field->setEditable(false);
  field->addItems(fields_);
  if (!fields_.contains(c.field)) field->addItem(c.field);
  field->setCurrentText(c.field);
  tblSpalten->setCellWidget(row, 0, field);
  tblSpalten->setItem(row, 1, new QTableWidgetItem(c.title));
  auto* width = Spin(1, 1000, c.widthMm, tblSpalten);
  tblSpalten->setCellWidget(row, 2, width);
  auto* align = new QComboBox(tblSpalten);
  align->addItems(kAlignTexts);
  align->setCurrentIndex(AlignIndex(c.align));
  tblSpalten->setCellWidget(row, 3, align);
  tblSpalten->setItem(row, 4, new QTableWidgetItem(c.total));
}

ReportLayout LayoutEditor::Layout() const {
  ReportLayout l;
  l.pageSize = cboPapier->currentText();
  l.landscape = cboAusrichtung->currentIndex() == 1;
  l.marginLeft = spnRand[0]->value();
  l.marginTop = spnRand[1]->value();
  l.marginRight = spnRand[2]->value();
  l.marginBottom = spnRand[3]->value();
  // An empty or blank name falls back to the ReportLayout default, since ReadLayout would refuse
  // an empty family.
  l.fontFamily = txtSchrift->text().trimmed().isEmpty() ? QStringLiteral("DejaVu Sans")
                                                        : txtSchrift->text().trimmed();
  l.fontSize = spnGroesse->value();
  l.headerFontSize = spnKopfGroesse->value();
  l.header = Lines(txtKopf);
  l.footer = Lines(txtFuss);
  for (int r = 0; r < tblSpalten->rowCount(); ++r) {
    // The casts rely on AddColumnRow having placed a combo box, a spin box and a combo box in
    // columns 0, 2 and 3.
    const auto* field = static_cast<QComboBox*>(tblSpalten->cellWidget(r, 0));
    const QTableWidgetItem* title = tblSpalten->item(r, 1);
    const auto* width = static_cast<QDoubleSpinBox*>(tblSpalten->cellWidget(r, 2));
    const auto* align = static_cast<QComboBox*>(tblSpalten->cellWidget(r, 3));
    const QTableWidgetItem* total = tblSpalten->item(r, 4);
    l.columns.push_back({field->currentText(), OneLine(title), width->value(),
                         AlignOf(align->currentIndex()), OneLine(total)});
  }
  return l;
}

}  // namespace zolvar
