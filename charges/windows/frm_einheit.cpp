/*
 * Shows the unit price and currency from Global in two boxes and stores them through
 * StoreUnitPrice when the user accepts. An event filter on the price box lets only digits and the
 * comma be typed, and lets keys that insert nothing pass. The currency box takes any text. A store
 * error shows the standard error box and leaves the dialog open with the typed values.
 */
#include "windows/frm_einheit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "logic/preselection.h"

namespace zolvar {

frmEinheit::frmEinheit(Global& g, SettingsAccess& store, MessageBoxes& boxes, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      g_(g),
      store_(store),
      boxes_(boxes) {
  setObjectName("frmEinheit");
  setWindowTitle(QStringLiteral("Einheit und Währung"));
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction(QStringLiteral("&Beenden"));
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);
  auto* body = new QWidget(this);
  outer->addWidget(body);
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(8, 8, 8, 6);

  auto* lblPrice = new QLabel(QStringLiteral("Preis pro Einheit:"), body);
  txtEinheit = new QLineEdit(body);
  txtEinheit->setObjectName("txtEinheit");
  // Without this filter the price box would take any typed character; eventFilter tells it apart
  // from other objects by comparing watched with txtEinheit.
  txtEinheit->installEventFilter(this);
  auto* lblCurrency = new QLabel(QStringLiteral("Währung:"), body);
  txtWaehrung = new QLineEdit(body);
  txtWaehrung->setObjectName("txtWaehrung");
  ButtonPcAccept = new QPushButton(QStringLiteral("&Übernehmen"), body);
  ButtonPcAccept->setObjectName("ButtonPcAccept");
  ButtonPcAccept->setDefault(true);  // Return accepts
  grid->addWidget(lblPrice, 0, 0);
  grid->addWidget(txtEinheit, 0, 1);
  grid->addWidget(lblCurrency, 1, 0);
  grid->addWidget(txtWaehrung, 1, 1);
  grid->addWidget(ButtonPcAccept, 2, 0, 1, 2, Qt::AlignHCenter);
  connect(ButtonPcAccept, &QPushButton::clicked, this, &frmEinheit::OnAccept);
  // With the fixed size constraint the window takes exactly the size its layout needs, which
  // matches the fixed-size dialog flag.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  txtEinheit->setText(g_.UnitPrice);
  txtWaehrung->setText(g_.Currency);
}

void frmEinheit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterForm(this, parentWidget());
}

bool frmEinheit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtEinheit && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Pasting would bring in any text; the price takes digits, the comma
    // and Backspace. Control keys that insert nothing (Tab, cursor keys,
    // copy, select all) keep their use.
    if (key->matches(QKeySequence::Paste)) return true;
    const QString text = key->text();
    // Texts below 0x20, and DEL, come from keys such as Backspace, Return, Tab or Ctrl
    // combinations. Returning false lets them through, so Backspace still deletes and Return
    // reaches the default button.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
      return false;
    }
    const QChar c = text.at(0);
    // Only the first character decides: a key that types "5" or "," passes, and one that types "a"
    // or "." is swallowed.
    return !((c >= u'0' && c <= u'9') || c == u',');
  }
  return QDialog::eventFilter(watched, event);
}

void frmEinheit::OnAccept() {
  // Both texts go to StoreUnitPrice exactly as they were typed.
  if (ErrorInfo e = StoreUnitPrice(store_, g_, txtEinheit->text(), txtWaehrung->text()); !e.ok()) {
    boxes_.Show(this, kErrorBoxTitle, StandardErrorText(g_, e), MessageBoxes::Icon::kNone);
    return;
  }
  accept();
}

}  // namespace zolvar
