/*
 * Builds the fixed-size three-tab remote-transfer dialog: the tester's modem with its
 * automatic-transfer trigger, the PC's modem, and a read-only journal. Replies arrive through
 * DfuHandler and DfuResultHandler, and each TimerCheckKito timeout through OnCheckKito; all three
 * read module().state and fill the controls. BeforeQuery resets the controls and locks the
 * automatic-transfer controls by setting DfuAutoAvailable to 0, and only a result reply with that
 * flag at 1 unlocks them. Accept acts by the tab shown: AcceptKito checks every command against a
 * copy of the record before it stores and sends anything, while AcceptPc only stores. TabChanged
 * enables only the shown tab's editable controls.
 */
#include "frm_dfu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"

namespace mirant {

namespace {

// Keeps a control's room in the layout while it is hidden, so the fixed-size
// window does not jump as the trigger options change.
template <typename W>
W* Steady(W* widget) {
  QSizePolicy policy = widget->sizePolicy();
  // sizePolicy() returns a copy, so the changed policy only takes effect once it is set back on
  // the widget.
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  return widget;
}

// Returns a named box with a fixed width: 60 pixels unless given, 36 for the hour and minute
// boxes.
QLineEdit* NumberBox(QWidget* parent, const QString& name, int width = 60) {
  QLineEdit* box = NamedBox(parent, name);
  box->setFixedWidth(width);
  return box;
}

// Checks one button of an exclusive group, or none.
void CheckOnly(QButtonGroup* group, QAbstractButton* button) {
  if (button) {
    button->setChecked(true);
    return;
  }
  // An exclusive Qt group will not let its last checked button be unchecked, so exclusivity is
  // lifted while every button is cleared and then restored.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

frmDfu::frmDfu(frmTerminal& terminal)
    : TesterDialog(terminal, "frmDfu", "Datenfernuebertragung", {"god?", "gotd"}, CheckTimer::Own) {
  // After an accept only the settings are asked again.
  SetRefreshQuery({"god?"});
  // The accept action sits on the menu bar; TabChanged hides it on the journal tab, where nothing
  // can be accepted.
  mnuAkzeptieren = AddAction(menuBar, "mnuAkzeptieren", "&Akzeptieren");
  connect(mnuAkzeptieren, &QAction::triggered, this, &frmDfu::Accept);
  // After the shared check (busy pointer back, "no tester" when silent).
  connect(&TimerCheckKito, &QTimer::timeout, this, &frmDfu::OnCheckKito);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  SSTabDfu = new QTabWidget(this);
  SSTabDfu->setObjectName("SSTabDfu");
  layout->addWidget(SSTabDfu);

  // --- Tab 0: the tester's modem and its automatic transfer.
  auto* kito = new QWidget(SSTabDfu);
  auto* kitoLayout = new QHBoxLayout(kito);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  kitoLayout->addLayout(left);
  kitoLayout->addLayout(right);

  FrameKitoModem = NamedFrame(kito, "FrameKitoModem", "Modemparameter am Kito");
  auto* modem = new QGridLayout(FrameKitoModem);
  TextRemoteNumber = NamedBox(FrameKitoModem, "TextRemoteNumber");
  OptionMFV = NamedOption(FrameKitoModem, "OptionMFV", "Tonwahl");
  OptionIV = NamedOption(FrameKitoModem, "OptionIV", "Pulswahl");
  // Keeps tone and pulse dialling exclusive; ShowKitoTexts checks pulse when KitoWV is 1 and tone
  // for any other value.
  dialGroup_ = new QButtonGroup(this);
  dialGroup_->addButton(OptionMFV);
  dialGroup_->addButton(OptionIV);
  TextOnhookString = NamedBox(FrameKitoModem, "TextOnhookString");
  TextOffhookString = NamedBox(FrameKitoModem, "TextOffhookString");
  TextInitString = NamedBox(FrameKitoModem, "TextInitString");
  TextKitoDatToCmd = NamedBox(FrameKitoModem, "TextKitoDatToCmd");
  TextOffhookSeconds = NumberBox(FrameKitoModem, "TextOffhookSeconds");
  TextAnzahlRufzeichen = NumberBox(FrameKitoModem, "TextAnzahlRufzeichen");
  // A single row counter runs down the grid, and each row++ advances only after a field is placed,
  // so its label shares the row: remote number 0, dial 1, the three strings 2 to 4, DatToCmd 5,
  // seconds 6, rings 7.
  int row = 0;
  modem->addWidget(NamedLabel(FrameKitoModem, "LabelRemoteNumber", "Nummer der Gegenstelle:"), row,
                   0);
  // Fields span columns 1 and 2 so the modem strings can put "at" in column 1 and their box in
  // column 2.
  modem->addWidget(TextRemoteNumber, row++, 1, 1, 2);
  auto* dial = new QHBoxLayout;
  dial->addWidget(OptionMFV);
  dial->addWidget(OptionIV);
  dial->addStretch();
  modem->addLayout(dial, row++, 1, 1, 2);
  // The three modem strings follow "at" on the modem's line.
  const struct {
    const char* label;
    const char* caption;
    QLineEdit* box;
  } strings[] = {
      {"LabelOnhookString", "Modem Abheben-Zeichenfolge :", TextOnhookString},
      {"LabelOffhookString", "Modem Auflegen-Zeichenfolge :", TextOffhookString},
      {"LabelInitString", "Modem Initialisierung-Zeichenfolge :", TextInitString},
  };
  for (const auto& s : strings) {
    modem->addWidget(NamedLabel(FrameKitoModem, s.label, s.caption), row, 0);
    modem->addWidget(new QLabel("at", FrameKitoModem), row, 1);
    modem->addWidget(s.box, row++, 2);
  }
  modem->addWidget(
      NamedLabel(FrameKitoModem, "LabelKitoDatToCmd", "Uebergang Datenmodus zu Befehlsmodus:"), row,
      0);
  modem->addWidget(TextKitoDatToCmd, row++, 1, 1, 2);
  modem->addWidget(
      NamedLabel(FrameKitoModem, "LabelOffhookSeconds", "Sekunden Verbindungsaufbauphase:"), row,
      0);
  modem->addWidget(TextOffhookSeconds, row++, 1, 1, 2);
  modem->addWidget(NamedLabel(FrameKitoModem, "LabelAnzahlRufzeichen",
                              "Anzahl der Rufzeichen fuer das Abheben:"),
                   row, 0);
  modem->addWidget(TextAnzahlRufzeichen, row++, 1, 1, 2);
  left->addWidget(FrameKitoModem);

  // The try count and password sit outside the modem frame, so TabChanged and AutomaticControls
  // have to switch them on their own.
  auto* below = new QGridLayout;
  TextTryCount = NumberBox(kito, "TextTryCount");
  TextPassword = NamedBox(kito, "TextPassword");
  // The tester's access password is never shown in clear.
  TextPassword->setEchoMode(QLineEdit::Password);
  below->addWidget(
      NamedLabel(kito, "LabelTryCount", "Anzahl der Uebertragungsversuche (im Besetztfall):"), 0,
      0);
  below->addWidget(TextTryCount, 0, 1);
  below->addWidget(NamedLabel(kito, "LabelPassword", "Password :"), 1, 0);
  below->addWidget(TextPassword, 1, 1);
  left->addLayout(below);
  left->addStretch();

  FrameUrsache = NamedFrame(kito, "FrameUrsache", "Ursache der automatischen Datenuebertragung");
  auto* trigger = new QGridLayout(FrameUrsache);
  OptionKeinAutomatik =
      NamedOption(FrameUrsache, "OptionKeinAutomatik", "Keine automatische Uebertragung");
  OptionZeitpunkt = NamedOption(FrameUrsache, "OptionZeitpunkt", "Eingestellter Zeitpunkt");
  OptionProtSpeicherOverround = NamedOption(
      FrameUrsache, "OptionProtSpeicherOverround",
      "Aufgebrauchter Protokollspeicher (Prot.-Speicher wird nach Uebertragung geloescht )");
  OptionConSpeicherOverround = NamedOption(
      FrameUrsache, "OptionConSpeicherOverround",
      "Aufgebrauchte Einzelverbindungen (EV-Speicher wird nach Uebertragung geloescht)");
  OptionIrregularCauses =
      NamedOption(FrameUrsache, "OptionIrregularCauses", "Auftreten von irregulaeren Causes");
  // The array index is the trigger value, and each button's id in the group is that same index, so
  // checkedId() returns the value directly.
  triggerOptions = {OptionKeinAutomatik, OptionZeitpunkt, OptionProtSpeicherOverround,
                    OptionConSpeicherOverround, OptionIrregularCauses};
  triggerGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    triggerGroup_->addButton(triggerOptions[i], i);
    // clicked fires only on a user click, not on setChecked, so programmatic checks never reach
    // SelectTrigger; a user click writes the new trigger into the record at once.
    connect(triggerOptions[i], &QAbstractButton::clicked, this, [this, i] { SelectTrigger(i); });
  }
  // ShowExtras toggles these extra controls, and keeping their room stops the frame from resizing
  // each time.
  LabelZeipunkt = Steady(NamedLabel(FrameUrsache, "LabelZeipunkt", "Zeitpunkt :"));
  TextStunde = Steady(NumberBox(FrameUrsache, "TextStunde", 36));
  LabelH = Steady(NamedLabel(FrameUrsache, "LabelH", ":"));
  TextMinute = Steady(NumberBox(FrameUrsache, "TextMinute", 36));
  LabelIregularAnzahl = Steady(NamedLabel(FrameUrsache, "LabelIregularAnzahl", "Anzahl :"));
  TextIregularCount = Steady(NumberBox(FrameUrsache, "TextIregularCount"));
  auto* time = new QHBoxLayout;
  time->addWidget(LabelZeipunkt);
  time->addWidget(TextStunde);
  time->addWidget(LabelH);
  time->addWidget(TextMinute);
  time->addStretch();
  auto* count = new QHBoxLayout;
  count->addWidget(LabelIregularAnzahl);
  count->addWidget(TextIregularCount);
  count->addStretch();
  // Options take column 0; only the set-time row (1) and the irregular-causes row (4) carry extras
  // in column 1, so the other rows span both columns.
  trigger->addWidget(OptionKeinAutomatik, 0, 0, 1, 2);
  trigger->addWidget(OptionZeitpunkt, 1, 0);
  trigger->addLayout(time, 1, 1);
  trigger->addWidget(OptionProtSpeicherOverround, 2, 0, 1, 2);
  trigger->addWidget(OptionConSpeicherOverround, 3, 0, 1, 2);
  trigger->addWidget(OptionIrregularCauses, 4, 0);
  trigger->addLayout(count, 4, 1);
  right->addWidget(FrameUrsache);

  auto* frames = new QHBoxLayout;
  FrameArt = NamedFrame(kito, "FrameArt", "Art der Uebertragungsdaten");
  auto* art = new QVBoxLayout(FrameArt);
  CheckProtokollStack = NamedCheck(FrameArt, "CheckProtokollStack", "Protokoll");
  CheckEinzelverbindungen = NamedCheck(FrameArt, "CheckEinzelverbindungen", "Einzelverbindungen");
  art->addWidget(CheckProtokollStack);
  art->addWidget(CheckEinzelverbindungen);
  art->addStretch();
  FrameDanach = NamedFrame(kito, "FrameDanach", "Nach erfolgreicher Uebertragung");
  auto* danach = new QVBoxLayout(FrameDanach);
  CheckDeleteEinzelverbindungen =
      NamedCheck(FrameDanach, "CheckDeleteEinzelverbindungen", "Einzelverbindungsdaten loeschen");
  CheckDeleteProtokol = NamedCheck(FrameDanach, "CheckDeleteProtokol", "Protokolldaten loeschen");
  CheckTerminate = NamedCheck(FrameDanach, "CheckTerminate", "Verbindung beenden");
  CheckAufzeichnungFortsetzen =
      NamedCheck(FrameDanach, "CheckAufzeichnungFortsetzen", "Protokollaufzeichnung fortsetzen");
  for (QCheckBox* box : {CheckDeleteEinzelverbindungen, CheckDeleteProtokol, CheckTerminate,
                         CheckAufzeichnungFortsetzen})
    danach->addWidget(box);
  frames->addWidget(FrameArt);
  frames->addWidget(FrameDanach);
  right->addLayout(frames);
  right->addStretch();
  // Accept and TabChanged test tab indexes 0, 1 and 2, so the order of addTab calls is part of
  // their contract.
  SSTabDfu->addTab(kito, "Parameter Kito-S0");

  // --- Tab 1: the PC's modem.
  auto* pc = new QWidget(SSTabDfu);
  auto* pcLayout = new QVBoxLayout(pc);
  FramePCModem = NamedFrame(pc, "FramePCModem", "Modemparameter am PC");
  auto* pcGrid = new QGridLayout(FramePCModem);
  OptionPCMFV = NamedOption(FramePCModem, "OptionPCMFV", "Tonwahl");
  OptionPCIV = NamedOption(FramePCModem, "OptionPCIV", "Pulswahl");
  pcDialGroup_ = new QButtonGroup(this);
  pcDialGroup_->addButton(OptionPCMFV);
  pcDialGroup_->addButton(OptionPCIV);
  TextPCRemoteNummer = NamedBox(FramePCModem, "TextPCRemoteNummer");
  TextPCOnhookString = NamedBox(FramePCModem, "TextPCOnhookString");
  TextPCOffhookString = NamedBox(FramePCModem, "TextPCOffhookString");
  TextDatToCmd = NamedBox(FramePCModem, "TextDatToCmd");
  TextPCInitString = NamedBox(FramePCModem, "TextPCInitString");
  TextPCOffhookTimeout = NumberBox(FramePCModem, "TextPCOffhookTimeout");
  TextPCAnzahlRufzeichen = NumberBox(FramePCModem, "TextPCAnzahlRufzeichen");
  row = 0;
  pcGrid->addWidget(NamedLabel(FramePCModem, "LabelPCRemoteNummer", "Nummer der Gegenstelle:"), row,
                    0);
  pcGrid->addWidget(TextPCRemoteNummer, row++, 1, 1, 2);
  auto* pcDial = new QHBoxLayout;
  pcDial->addWidget(OptionPCMFV);
  pcDial->addWidget(OptionPCIV);
  pcDial->addStretch();
  pcGrid->addLayout(pcDial, row++, 1, 1, 2);
  // Only rows flagged `at` get the "at" label in column 1; the others span columns 1 and 2.
  // DatToCmd comes before the init string here, unlike on tab 0.
  const struct {
    const char* label;
    const char* caption;
    QLineEdit* box;
    bool at;
  } pcRows[] = {
      {"LabelPCOnhookString", "Modem Abheben-Zeichenfolge :", TextPCOnhookString, true},
      {"LabelPCOffhookString", "Modem Auflegen-Zeichenfolge :", TextPCOffhookString, true},
      {"LabelDatToCmd", "Uebergang Datenmodus zu Befehlsmodus:", TextDatToCmd, false},
      {"LabelPCInitString", "Modem Initialisierung-Zeichenfolge :", TextPCInitString, true},
      {"LabelPCOffhookTimeout", "Sekunden Verbindungsaufbauphase:", TextPCOffhookTimeout, false},
      {"LabelPCAnzahlRufzeichen", "Anzahl der Rufzeichen fuer das Abheben:", TextPCAnzahlRufzeichen,
       false},
  };
  for (const auto& r : pcRows) {
    pcGrid->addWidget(NamedLabel(FramePCModem, r.label, r.caption), row, 0);
    if (r.at) {
      pcGrid->addWidget(new QLabel("at", FramePCModem), row, 1);
      pcGrid->addWidget(r.box, row++, 2);
    } else {
      pcGrid->addWidget(r.box, row++, 1, 1, 2);
    }
  }
  // The boxes keep their own width; the room left over goes to the right.
  pcGrid->setColumnStretch(3, 1);
  pcLayout->addWidget(FramePCModem);
  // The button sits outside FramePCModem, so disabling that frame in BeforeQuery or TabChanged
  // leaves it usable.
  ButtonInitModem = new QPushButton("Modem Initialisieren", pc);
  ButtonInitModem->setObjectName("ButtonInitModem");
  connect(ButtonInitModem, &QPushButton::clicked, this, &frmDfu::InitModem);
  auto* button = new QHBoxLayout;
  button->addWidget(ButtonInitModem);
  button->addStretch();
  pcLayout->addLayout(button);
  pcLayout->addStretch();
  SSTabDfu->addTab(pc, "Parameter PC");

  // --- Tab 2: the journal of the tester's last transfer.
  auto* journal = new QWidget(SSTabDfu);
  auto* journalLayout = new QGridLayout(journal);
  LabelJournal = NamedLabel(journal, "LabelJournal", "Journaleintrag");
  QFont bold = LabelJournal->font();
  bold.setBold(true);
  LabelJournal->setFont(bold);
  journalLayout->addWidget(LabelJournal, 0, 0, 1, 2);
  // `field` points at the member itself, so the loop both creates each journal box and stores it
  // in the dialog's field.
  const struct {
    const char* label;
    const char* caption;
    const char* box;
    QLineEdit** field;
  } journalRows[] = {
      {"LabelAnfang", "Zeitpunkt fuer den Anfang des Uebertragungsversuches:", "TextAnfang",
       &TextAnfang},
      {"LabelEnde", "Zeitpunkt fuer das Ende des Uebertragungsversuches:", "TextEnde", &TextEnde},
      {"LabelAnzahl", "Anzahl der Uebertragungsversuche:", "TextAnzahl", &TextAnzahl},
      {"LabelErfolgreich", "Uebertragungsversuch Erfolgreich ? :", "TextErfolgreich",
       &TextErfolgreich},
  };
  row = 1;
  for (const auto& r : journalRows) {
    *r.field = NamedBox(journal, r.box);
    (*r.field)->setReadOnly(true);
    journalLayout->addWidget(NamedLabel(journal, r.label, r.caption), row, 0);
    journalLayout->addWidget(*r.field, row++, 1);
  }
  // The stretch row after the last entry (row 5) pushes the rows to the top, and the column 2
  // stretch takes the spare width.
  journalLayout->setRowStretch(row, 1);
  journalLayout->setColumnStretch(2, 1);
  SSTabDfu->addTab(journal, "Journal");

  // The window follows the layout's size hint; together with Steady this keeps it from changing
  // size as the trigger extras appear and disappear.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Connected only after all tabs exist: adding the first tab already emits currentChanged, and
  // TabChanged would then touch FramePCModem before it was created.
  connect(SSTabDfu, &QTabWidget::currentChanged, this, &frmDfu::TabChanged);
}

// These four are always locked and unlocked together; TextTryCount is listed because it sits
// outside the three frames.
QList<QWidget*> frmDfu::AutomaticControls() const {
  return {FrameUrsache, FrameArt, FrameDanach, TextTryCount};
}

// Runs before the queries go out; with DfuAutoAvailable at 0 the automatic controls stay locked
// until a result reply sets it to 1.
void frmDfu::BeforeQuery() {
  FramePCModem->setEnabled(false);
  module().state.DfuAutoAvailable = 0;
  // The design's selection: the record keeps its trigger.
  OptionKeinAutomatik->setChecked(true);
  // Hides both extra rows to match the option just checked, without calling SelectTrigger and so
  // without writing a trigger into the record.
  ShowExtras(0);
  for (QWidget* w : AutomaticControls()) w->setEnabled(false);
  TextTryCount->clear();
}

// Trigger 1 (set time) shows the hour and minute row, 4 (irregular causes) shows the count row,
// and any other value, -1 included, hides both.
void frmDfu::ShowExtras(int trigger) {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelZeipunkt, TextStunde, LabelH, TextMinute})
    w->setVisible(trigger == 1);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelIregularAnzahl, TextIregularCount})
    w->setVisible(trigger == 4);
}

// Out-of-range values, such as -1 or 5, clear the group and hide the extras without touching the
// record. In range, the record takes the value, and for 4 the count box is refilled from
// KitoAnzahlIrregCause, replacing anything typed there.
void frmDfu::SelectTrigger(int value) {
  if (value < 0 || value >= static_cast<int>(triggerOptions.size())) {
    CheckOnly(triggerGroup_, nullptr);
    ShowExtras(-1);
    return;
  }
  CheckOnly(triggerGroup_, triggerOptions[value]);
  ShowExtras(value);
  TerminalState& s = module().state;
  s.KitoAutoUrsache = value;
  if (value == 4) TextIregularCount->setText(QString::number(s.KitoAnzahlIrregCause));
}

// Qt returns -1 when no button is checked; otherwise the ids 0 to 4 set at construction.
int frmDfu::SelectedTrigger() const {
  return triggerGroup_->checkedId();
}

// Fills the tab 0 fields that come straight from the record; the numeric ones are set by the
// callers. Each flag shows as checked only when its value is exactly 1.
void frmDfu::ShowKitoTexts() {
  const TerminalState& s = module().state;
  TextRemoteNumber->setText(s.KitoRemoteNumber);
  CheckOnly(dialGroup_, s.KitoWV == 1 ? OptionIV : OptionMFV);
  CheckProtokollStack->setChecked(s.KitoProtDaten == 1);
  CheckEinzelverbindungen->setChecked(s.KitoConnDaten == 1);
  CheckDeleteProtokol->setChecked(s.KitoDeleteProtDaten == 1);
  CheckDeleteEinzelverbindungen->setChecked(s.KitoDeleteConnDaten == 1);
  CheckTerminate->setChecked(s.TerminateAfterSend == 1);
  CheckAufzeichnungFortsetzen->setChecked(s.AufzeichnungFortsetzen == 1);
  TextMinute->setText(s.KitoMinute);
  TextStunde->setText(s.KitoStunde);
  TextOnhookString->setText(s.KitoOnhook);
  TextOffhookString->setText(s.KitoOffhook);
  TextInitString->setText(s.KitoInitString);
  TextPassword->setText(s.KitoPwd);
}

// The record goes through NormaliseModem before any control reads it. SelectTrigger then writes
// the same trigger back into the record.
void frmDfu::DfuHandler() {
  TerminalState& s = module().state;
  NormaliseModem(s);
  ShowKitoTexts();
  TextAnzahlRufzeichen->setText(QString::number(s.AnzahlRufzeichen));
  SelectTrigger(s.KitoAutoUrsache);
  TextTryCount->setText(QString::number(s.KitoTryCount));
  TextKitoDatToCmd->setText(s.KitoDatToCmd);
  TextOffhookSeconds->setText(QString::number(s.OffhookSeconds));
}

// Only unlocks, and regardless of the tab shown; locking is left to BeforeQuery and TabChanged.
void frmDfu::DfuResultHandler() {
  const TerminalState& s = module().state;
  TextAnfang->setText(s.DfuStart);
  TextEnde->setText(s.DfuEnd);
  TextAnzahl->setText(QString::number(s.DfuAttempts));
  TextErfolgreich->setText(module().Translate(s.DfuSuccess == 1 ? "Ja" : "Nein"));
  if (s.DfuAutoAvailable == 1)
    for (QWidget* w : AutomaticControls()) w->setEnabled(true);
}

// On a reply, tab 0 was already filled by DfuHandler, so only the PC tab, the trigger and the
// numeric boxes are refreshed here; the extras are hidden first and SelectTrigger then shows those
// of the stored trigger.
void frmDfu::OnCheckKito() {
  TerminalState& s = module().state;
  // A silent tester: its tab shows what the record holds.
  if (!s.bReplyReceived) {
    NormaliseModem(s);
    ShowKitoTexts();
  }
  ShowPcTab();
  ShowExtras(-1);
  SelectTrigger(s.KitoAutoUrsache);
  TextTryCount->setText(QString::number(s.KitoTryCount));
  TextKitoDatToCmd->setText(s.KitoDatToCmd);
  TextOffhookSeconds->setText(QString::number(s.OffhookSeconds));
  TextAnzahlRufzeichen->setText(QString::number(s.AnzahlRufzeichen));
}

// Shows the PC's stored modem settings; PCWV 1 selects pulse, and any other value selects tone.
void frmDfu::ShowPcTab() {
  const TerminalState& s = module().state;
  TextPCRemoteNummer->setText(s.PCRemoteNumber);
  CheckOnly(pcDialGroup_, s.PCWV == 1 ? OptionPCIV : OptionPCMFV);
  TextPCOnhookString->setText(s.PCOnhook);
  TextPCOffhookString->setText(s.PCOffhook);
  TextPCInitString->setText(s.PCInitString);
  TextDatToCmd->setText(s.PCDatToCmd);
  TextPCAnzahlRufzeichen->setText(QString::number(s.PCAnzahlRufzeichen));
  TextPCOffhookTimeout->setText(QString::number(s.PCOffhookSeconds));
}

// Tab 0 enables the tester's modem and password, and the automatic controls only while
// DfuAutoAvailable is 1. Tab 1 enables the PC frame, and tab 2 disables both and hides accept.
// Going from 0 to 2 and back locks the automatic controls, then unlocks them only if the flag is
// still 1.
void frmDfu::TabChanged(int tab) {
  FrameKitoModem->setEnabled(tab == 0);
  TextPassword->setEnabled(tab == 0);
  if (tab != 0) {
    for (QWidget* w : AutomaticControls()) w->setEnabled(false);
  } else if (module().state.DfuAutoAvailable == 1) {
    for (QWidget* w : AutomaticControls()) w->setEnabled(true);
  }
  FramePCModem->setEnabled(tab == 1);
  mnuAkzeptieren->setVisible(tab != 2);
}

// On the journal tab nothing happens.
void frmDfu::Accept() {
  if (SSTabDfu->currentIndex() == 0) {
    AcceptKito();
  } else if (SSTabDfu->currentIndex() == 1) {
    AcceptPc();
  }
}

// Takes the raw texts and states of tab 0; the trigger is -1 when no option is checked.
DfuControls frmDfu::KitoControls() const {
  DfuControls c;
  c.remoteNumber = TextRemoteNumber->text();
  c.pulse = OptionIV->isChecked();
  c.stunde = TextStunde->text();
  c.minute = TextMinute->text();
  c.onhook = TextOnhookString->text();
  c.offhook = TextOffhookString->text();
  c.initString = TextInitString->text();
  c.password = TextPassword->text();
  c.trigger = SelectedTrigger();
  c.protDaten = CheckProtokollStack->isChecked();
  c.connDaten = CheckEinzelverbindungen->isChecked();
  c.deleteProt = CheckDeleteProtokol->isChecked();
  c.deleteConn = CheckDeleteEinzelverbindungen->isChecked();
  c.irregularCount = TextIregularCount->text();
  c.tryCount = TextTryCount->text();
  c.datToCmd = TextKitoDatToCmd->text();
  c.offhookSeconds = TextOffhookSeconds->text();
  c.terminate = CheckTerminate->isChecked();
  c.rufzeichen = TextAnzahlRufzeichen->text();
  c.fortsetzen = CheckAufzeichnungFortsetzen->isChecked();
  return c;
}

void frmDfu::AcceptKito() {
  Mirant& m = module();
  DfuControls c = KitoControls();
  // The settings are taken into a copy of the record first: one the tester
  // cannot take stops the whole accept before anything is stored or sent, so
  // the record, the store and the tester stay alike.
  TerminalState updated = m.state;
  // DfuAcceptSteps builds the key, value and command of each step and writes the new settings into
  // `updated`, not into the live record.
  const std::vector<DfuStep> steps = DfuAcceptSteps(c, updated);
  // Every command is checked before any is sent; the first one that fails IsCommandText ends the
  // accept with m.state, the store and the tester untouched.
  for (const DfuStep& step : steps) {
    if (!Mirant::IsCommandText(step.command)) {
      m.SendCommand(step.command);  // refused and reported
      return;
    }
  }
  ShowBusy();
  // The copy becomes the record only after every command has passed.
  m.state = updated;
  TextIregularCount->setText(c.irregularCount);
  TextTryCount->setText(c.tryCount);
  TextOffhookSeconds->setText(c.offhookSeconds);
  TextAnzahlRufzeichen->setText(c.rufzeichen);
  QStringList failed;
  // For each step the key is stored and its command then sent. A storage error is collected, but
  // the command still goes out, so the tester gets every step even when some keys were not saved.
  for (const DfuStep& step : steps) {
    const QString error = m.SaveDataTransfer(step.key, step.value);
    if (!error.isEmpty()) failed << step.key + ": " + error;
    m.SendCommand(step.command);
  }
  // The write cycle starts after all commands are sent, and the storage failures are reported once
  // at the end.
  StartWriteCycle();
  WarnNotStored(failed);
}

// Nothing is sent to the tester: the PC's settings are only stored, from steps built against the
// current record.
void frmDfu::AcceptPc() {
  Mirant& m = module();
  DfuPcControls c;
  c.pulse = OptionPCIV->isChecked();
  c.remoteNumber = TextPCRemoteNummer->text();
  c.onhook = TextPCOnhookString->text();
  c.offhook = TextPCOffhookString->text();
  c.initString = TextPCInitString->text();
  c.datToCmd = TextDatToCmd->text();
  c.rufzeichen = TextPCAnzahlRufzeichen->text();
  c.offhookSeconds = TextPCOffhookTimeout->text();
  const DfuPcAccept accept = DfuPcAcceptSteps(c, m.state);
  TextPCAnzahlRufzeichen->setText(c.rufzeichen);
  TextPCOffhookTimeout->setText(c.offhookSeconds);
  QStringList failed;
  for (const DfuStep& step : accept.steps) {
    const QString error = m.SaveDataTransfer(step.key, step.value);
    if (!error.isEmpty()) failed << step.key + ": " + error;
  }
  // A non-empty `overflow` names the value that overflowed; the warning comes after the steps were
  // stored and does not undo them.
  if (!accept.overflow.isEmpty()) {
    terminal().ShowMessage(m.Translate("ZahlUeberlauf").arg(accept.overflow), m.AppTitle,
                           BoxIcon::Warning);
  }
  WarnNotStored(failed);
}

// Shows one warning, the translated heading followed by a "key: error" line for each failure;
// shows nothing for an empty list.
void frmDfu::WarnNotStored(const QStringList& failed) {
  if (failed.isEmpty()) return;
  Mirant& m = module();
  terminal().ShowMessage(m.Translate("EinstellungenNichtGespeichert") + "\n" + failed.join("\n"),
                         m.AppTitle, BoxIcon::Warning);
}

// Refuses with a warning when the port is closed; otherwise sends "at" followed by the stored init
// string.
void frmDfu::InitModem() {
  Mirant& m = module();
  if (!m.PortIsOpen()) {
    terminal().ShowMessage(m.Translate("Der Kommunikationsport ist nicht offen"), m.AppTitle,
                           BoxIcon::Warning);
    return;
  }
  // The stored string: what the box shows counts only once accepted.
  m.SendCommand("at" + m.state.PCInitString);
}

}  // namespace mirant
