/*
 * Builds the modem settings dialog at fixed pixel positions, fills it from Global and hands the
 * edited values to ModemSettings. Loading happens in the constructor. The station list is read
 * through settings_, and the initial choice from InitialSelection goes through ChooseStation so
 * the number and password boxes follow it. The time-out and dial mode buttons are checked only for
 * recognised stored values. The accept button gathers every box into a ModemValues, and
 * settings_.Accept answers with a refusal, an error or success; only success closes the dialog.
 */
#include "windows/frm_dfu.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "logic/port_control.h"
#include "logic/tester_link.h"

namespace zolvar {

// settings_ is built from p_'s references, which works because p_ is declared before settings_ and
// so is initialised first.
frmDfu::frmDfu(Parts parts, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      p_(parts),
      settings_({p_.g, p_.store, p_.db, p_.link}) {
  setObjectName("frmDfu");
  setWindowTitle(QStringLiteral("Modemeinstellungen"));
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(this);
  mnuBeenden = bar->addAction(QStringLiteral("&Beenden"));
  mnuBeenden->setObjectName("mnuBeenden");
  connect(mnuBeenden, &QAction::triggered, this, &QDialog::reject);
  outer->setMenuBar(bar);
  auto* body = new QWidget(this);
  // Wider than the original layout: today's fonts need the room.
  body->setFixedSize(430, 344);
  outer->addWidget(body);

  FramePCModem = new QGroupBox(QStringLiteral("KitoS0 - Modemparameter "), body);
  FramePCModem->setObjectName("FramePCModem");
  FramePCModem->setGeometry(8, 4, 414, 160);
  // Each row is a label at x 10, an optional read-only, unfocusable, frameless "at" prefix painted
  // in the window colour so it reads as plain text, and the editable box at x 284. Only the box is
  // returned. A null atName leaves the prefix out, as for the escape row.
  auto addRow = [this](int y, const QString& label, const char* name, const char* atName) {
    auto* l = new QLabel(label, FramePCModem);
    l->setGeometry(10, y, 250, 22);
    if (atName != nullptr) {
      auto* at = new QLineEdit(QStringLiteral("at"), FramePCModem);
      at->setObjectName(atName);
      at->setReadOnly(true);
      at->setFocusPolicy(Qt::NoFocus);
      at->setFrame(false);
      QPalette flat = at->palette();
      flat.setColor(QPalette::Base, flat.color(QPalette::Window));
      at->setPalette(flat);
      at->setGeometry(264, y, 20, 22);
    }
    auto* box = new QLineEdit(FramePCModem);
    box->setObjectName(name);
    box->setGeometry(284, y, 120, 22);
    return box;
  };
  TextPCOnhookString =
      addRow(20, QStringLiteral("Modem Abheben-Zeichenfolge :"), "TextPCOnhookString", "TextAT_5");
  TextPCOffhookString = addRow(46, QStringLiteral("Modem Auflegen-Zeichenfolge :"),
                               "TextPCOffhookString", "TextAT_4");
  TextPCInitString = addRow(72, QStringLiteral("Modem Initialisierung-Zeichenfolge :"),
                            "TextPCInitString", "TextAT_3");
  TextDatToCmd =
      addRow(98, QStringLiteral("Übergang Datenmodus zu Befehlsmodus:"), "TextDatToCmd", nullptr);
  OptionPCIV = new QRadioButton(QStringLiteral("Impulswahl"), FramePCModem);
  OptionPCIV->setObjectName("OptionPCIV");
  OptionPCIV->setGeometry(10, 128, 150, 22);
  OptionPCMFV = new QRadioButton(QStringLiteral("Tonwahl"), FramePCModem);
  OptionPCMFV->setObjectName("OptionPCMFV");
  OptionPCMFV->setGeometry(210, 128, 150, 22);

  auto* frameTime = new QGroupBox(QStringLiteral("Verbindungsaufbau"), body);
  frameTime->setObjectName("FrameVerbindungsaufbau");
  frameTime->setGeometry(8, 168, 414, 50);
  const char* times[] = {"45 Sekunden", "60 Sekunden", "75 Sekunden"};
  // Button i stands for the stored time-out index: 0 is 45, 1 is 60 and 2 is 75 seconds. The
  // loading below and OnAccept both rely on this order.
  for (int i = 0; i < 3; ++i) {
    OptVerbindungsdauer[i] = new QRadioButton(QString::fromUtf8(times[i]), frameTime);
    OptVerbindungsdauer[i]->setObjectName(QStringLiteral("OptVerbindungsdauer_%1").arg(i));
    OptVerbindungsdauer[i]->setGeometry(10 + 134 * i, 20, 130, 22);
  }

  auto* frameRemote = new QGroupBox(QStringLiteral("Gegenstelle"), body);
  frameRemote->setObjectName("FrameGegenstelle");
  frameRemote->setGeometry(8, 222, 414, 80);
  auto* lblNumber = new QLabel(QStringLiteral("Anschlußnummer der Gegenstelle:"), frameRemote);
  lblNumber->setGeometry(10, 20, 230, 22);
  // The accepted number lies under the list; the list shows it.
  TextPCRemoteNummer = new QLineEdit(frameRemote);
  TextPCRemoteNummer->setObjectName("TextPCRemoteNummer");
  TextPCRemoteNummer->setGeometry(244, 20, 160, 22);
  TextPCRemoteNummer->setReadOnly(true);
  cboGegenstelle = new QComboBox(frameRemote);
  cboGegenstelle->setObjectName("cboGegenstelle");
  cboGegenstelle->setGeometry(244, 20, 160, 22);
  // raise() puts the list over the read-only number box, which has the same geometry.
  // ChooseStation keeps the hidden box in step with the chosen entry.
  cboGegenstelle->raise();
  auto* lblPassword = new QLabel(QStringLiteral("Passwort der Gegenstelle:"), frameRemote);
  lblPassword->setGeometry(10, 48, 230, 22);
  txtPasswort = new QLineEdit(frameRemote);
  txtPasswort->setObjectName("txtPasswort");
  txtPasswort->setGeometry(244, 48, 160, 22);
  // The password comes from the chosen branch only, and it is not shown.
  txtPasswort->setReadOnly(true);
  txtPasswort->setEchoMode(QLineEdit::Password);

  ButtonInitModem = new QPushButton(QStringLiteral("Modem Initialisieren"), body);
  ButtonInitModem->setObjectName("ButtonInitModem");
  ButtonInitModem->setGeometry(8, 310, 180, 26);
  // Auto-default is off so that Return keeps going to the accept button even while this button has
  // the focus.
  ButtonInitModem->setAutoDefault(false);
  ButtonPcAccept = new QPushButton(QStringLiteral("&Übernehmen"), body);
  ButtonPcAccept->setObjectName("ButtonPcAccept");
  ButtonPcAccept->setGeometry(242, 310, 180, 26);
  ButtonPcAccept->setDefault(true);  // Return accepts
  connect(ButtonInitModem, &QPushButton::clicked, this, &frmDfu::OnInitModem);
  connect(ButtonPcAccept, &QPushButton::clicked, this, &frmDfu::OnAccept);
  connect(cboGegenstelle, &QComboBox::activated, this, &frmDfu::ChooseStation);
  setFixedSize(sizeHint());

  // Loading.
  LoadCboGegenstelle();
  // With no initial selection the list shows no entry, and the number and password boxes stay
  // empty.
  if (const std::optional<int> index = settings_.InitialSelection(stations_)) {
    cboGegenstelle->setCurrentIndex(*index);
    ChooseStation(*index);
  } else {
    cboGegenstelle->setCurrentIndex(-1);
  }
  bool ok = false;
  // A stored value that is not a number from 0 to 2 leaves all three buttons unchecked. OnAccept
  // then assigns no timeoutIndex.
  const int timeout = p_.g.ConnectTimeoutIndex.toInt(&ok);
  if (ok && timeout >= 0 && timeout <= 2) OptVerbindungsdauer[timeout]->setChecked(true);
  TextPCOnhookString->setText(p_.g.PickUpCommand);
  TextPCOffhookString->setText(p_.g.HangUpCommand);
  TextPCInitString->setText(p_.g.InitCommand);
  TextDatToCmd->setText(p_.g.EscapeSequence);
  // The init string is taken once, here, so the init button sends what was stored and not an edit
  // that has not been accepted yet.
  initAtOpening_ = p_.g.InitCommand;
  // Any other dial mode leaves both buttons unchecked, and OnAccept then passes pulse as false.
  if (p_.g.DialMode == QStringLiteral("dt")) OptionPCMFV->setChecked(true);
  if (p_.g.DialMode == QStringLiteral("dp")) OptionPCIV->setChecked(true);
}

void frmDfu::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterForm(this, parentWidget());
}

void frmDfu::LoadCboGegenstelle() {
  // The list is filled from whatever stations_ holds after LoadStations, even when it failed, and
  // the error box comes only after that. Combo entry i matches stations_[i].
  const ErrorInfo e = settings_.LoadStations(stations_);
  cboGegenstelle->clear();
  for (const RemoteStation& s : stations_) {
    cboGegenstelle->addItem(
        s.name.isEmpty() ? s.number : s.number + QStringLiteral("  –  ") + s.name, s.nr);
  }
  if (!e.ok()) {
    p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, e), MessageBoxes::Icon::kNone);
  }
}

void frmDfu::ChooseStation(int index) {
  // An index outside the list, such as -1 when nothing is chosen, changes nothing.
  if (index < 0 || index >= cboGegenstelle->count()) return;
  QString password;
  // The password is looked up by the station's nr kept as item data, not by list position. On an
  // error both boxes keep their previous text.
  if (ErrorInfo e = settings_.PasswordOf(cboGegenstelle->itemData(index).toInt(), password);
      !e.ok()) {
    p_.boxes.Show(this, kErrorBoxTitle, StandardErrorText(p_.g, e), MessageBoxes::Icon::kNone);
    return;
  }
  txtPasswort->setText(password);
  TextPCRemoteNummer->setText(index < stations_.size() ? stations_[index].number : QString());
}

void frmDfu::Warn(const QString& text) {
  p_.boxes.Show(this, p_.g.MsgTitle, text, MessageBoxes::Icon::kExclamation);
}

void frmDfu::OnInitModem() {
  if (!p_.port.IsOpen()) {
    Warn(kPortNotOpenText);
    return;
  }
  if (!IsSendableText(initAtOpening_)) {
    Warn(
        QStringLiteral("Die Initialisierung-Zeichenfolge enthält Steuerzeichen oder Zeichen, "
                       "die nicht an das Modem gesendet werden können. Es wird nichts gesendet."));
    return;
  }
  // The "at" shown in front of the boxes is only a label, so it is prefixed here to the string
  // that is sent.
  p_.link.SendCommand(QStringLiteral("at") + initAtOpening_);
}

void frmDfu::OnAccept() {
  ModemValues v;
  v.pickUp = TextPCOnhookString->text();
  v.hangUp = TextPCOffhookString->text();
  v.init = TextPCInitString->text();
  v.escape = TextDatToCmd->text();
  v.pulse = OptionPCIV->isChecked();
  // The first checked button gives the index. When none is checked, timeoutIndex keeps whatever
  // ModemValues starts with.
  for (int i = 0; i < 3; ++i) {
    if (OptVerbindungsdauer[i]->isChecked()) {
      v.timeoutIndex = i;
      break;
    }
  }
  v.remoteNumber = TextPCRemoteNummer->text();
  v.password = txtPasswort->text();
  const ModemAcceptResult result = settings_.Accept(v);
  // A non-empty refusal is shown as a warning before the error is looked at. Either one keeps the
  // dialog open for another try.
  if (!result.refusal.isEmpty()) {
    Warn(result.refusal);
    return;
  }
  if (!result.error.ok()) {
    p_.boxes.Show(this, kApplicationTitle, result.error.description,
                  MessageBoxes::Icon::kExclamation);
    return;
  }
  accept();
}

}  // namespace zolvar
