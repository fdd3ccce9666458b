/*
 * Login dialog that leaves every decision to LoginLogic. It collects the three boxes and passes
 * them, with the mode parsed from the mode word, to LoginLogic::OnOk or OnCancel. Apply then
 * carries out the returned LoginReaction: it trims or clears boxes, shows messages and any error,
 * moves the focus and records the outcome, and finally stays open, accepts or closes. The mode
 * word is held by reference, so Mode() reads the owner's current word on each call.
 */
#include "windows/frm_login.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "logic/shared_routines.h"

namespace zolvar {

frmLogin::frmLogin(LoginLogic& logic, Global& g, const QString& modeWord, MessageBoxes& boxes,
                   QWidget* parent)
    : QDialog(parent), logic_(logic), g_(g), modeWord_(modeWord), boxes_(boxes) {
  setObjectName("frmLogin");
  setWindowTitle("Login");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

  // The three arrays run in parallel by index: 0 is the user name, 1 the password and 2 the
  // confirmation. The loop writes each new box into its member pointer through boxesOut.
  const char* names[] = {"txtBenutzerName", "txtPassword", "txtBestaetigung"};
  const char* labels[] = {"&Benutzername:", "&Passwort:", "B&estätigung:"};
  QLineEdit** boxesOut[] = {&txtBenutzerName, &txtPassword, &txtBestaetigung};
  auto* grid = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(names[i]);
    edit->setMaxLength(255);
    // Both the password box and the confirmation box hide what is typed.
    if (i > 0) edit->setEchoMode(QLineEdit::Password);
    *boxesOut[i] = edit;
    lblLabels[i] = new QLabel(QString::fromUtf8(labels[i]), this);
    lblLabels[i]->setObjectName(QStringLiteral("lblLabels%1").arg(i));
    lblLabels[i]->setBuddy(edit);
    grid->addWidget(lblLabels[i], i, 0);
    grid->addWidget(edit, i, 1);
  }
  // Hidden until Load decides from the mode whether the confirmation is needed.
  txtBestaetigung->setVisible(false);
  lblLabels[2]->setVisible(false);

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdCancel = new QPushButton("&Abbrechen", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, &frmLogin::OnOk);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::reject);

  // Load runs once the boxes exist. adjustSize must come before centring so that frameGeometry has
  // its final size; without a primary screen the dialog is not moved.
  Load();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    adjustSize();
    move(CenteredTopLeft(frameGeometry(), screen->availableGeometry()));
  }
}

void frmLogin::Load() {
  const LoginMode mode = Mode();
  txtBenutzerName->setText(logic_.InitialUserName(mode));
  const bool third = LoginLogic::ConfirmationVisible(mode);
  txtBestaetigung->setVisible(third);
  lblLabels[2]->setVisible(third);
}

void frmLogin::PrepareChange() {
  txtBestaetigung->clear();
  txtPassword->clear();
  lblLabels[1]->setText("altes Passwort:");
  lblLabels[2]->setText("neues Passwort:");
  // The dialog may have been loaded for the first password, or for the
  // change before: the third box is shown either way.
  txtBestaetigung->setVisible(true);
  lblLabels[2]->setVisible(true);
}

void frmLogin::OnOk() {
  const LoginMode mode = Mode();
  const bool checking = mode == LoginMode::kBegin;
  // Only the start-up login shows the wait cursor, and it is restored before Apply so that message
  // boxes do not carry it.
  if (checking) QApplication::setOverrideCursor(Qt::WaitCursor);
  const LoginReaction r =
      logic_.OnOk(mode, {txtBenutzerName->text(), txtPassword->text(), txtBestaetigung->text()});
  if (checking) QApplication::restoreOverrideCursor();
  Apply(r);
}

// Esc, the close button and Abbrechen all end up here. The logic decides whether the dialog
// closes, so this override does not close it by itself.
void frmLogin::reject() {
  Apply(logic_.OnCancel(Mode()));
}

void frmLogin::Apply(const LoginReaction& r) {
  if (r.trimBoxes) {
    txtBenutzerName->setText(txtBenutzerName->text().trimmed());
    txtPassword->setText(txtPassword->text().trimmed());
  }
  if (r.clearPassword) txtPassword->clear();
  if (r.clearConfirmation) txtBestaetigung->clear();
  for (const LoginMessage& m : r.messages) {
    boxes_.Show(this, g_.MsgTitle, m.text,
                m.icon == MessageIcon::kStop ? MessageBoxes::Icon::kStop
                                             : MessageBoxes::Icon::kExclamation);
  }
  if (!r.error.ok()) {
    boxes_.Show(this, kErrorBoxTitle, StandardErrorText(g_, r.error), MessageBoxes::Icon::kNone);
  }
  QLineEdit* focus = nullptr;
  switch (r.focus) {
    case LoginField::kNone:
      break;
    case LoginField::kUserName:
      focus = txtBenutzerName;
      break;
    case LoginField::kPassword:
      focus = txtPassword;
      break;
    case LoginField::kConfirmation:
      focus = txtBestaetigung;
      break;
  }
  if (focus) {
    focus->setFocus();
    if (r.selectAll) focus->selectAll();
  }
  // Stored before the dialog closes, so Outcome() gives the result after exec returns.
  outcome_ = r.outcome;
  switch (r.outcome) {
    case LoginOutcome::kStay:
      break;
    case LoginOutcome::kLoggedIn:
      txtBenutzerName->setEnabled(false);
      txtPassword->setEnabled(false);
      accept();
      break;
    case LoginOutcome::kHide:
    case LoginOutcome::kEndProgram:
      // The base reject closes the dialog; calling the overridden reject here would ask the logic
      // again.
      QDialog::reject();
      break;
  }
}

}  // namespace zolvar
