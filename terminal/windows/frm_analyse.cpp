/*
 * Builds the tester's recording and playback dialog on TesterDialog. The menu bar carries a
 * monitor-clear action and recorder and playback actions that send commands; one tab holds the
 * layer checkboxes and the read-pointer controls, the other the memory statistics. BeforeQuery
 * hides the pointer controls and disables the statistics until a reply arrives. AnalyseHandler
 * then copies the layer flags and read percent from the module state and applies the view that
 * AnalyseViewFor picks. The read percent is always written to both TextLeseZeiger and the
 * statistics' TextReadPointer, so the two fields show the same number.
 */
#include "frm_analyse.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"

namespace mirant {

frmAnalyse::frmAnalyse(frmTerminal& terminal)
    : TesterDialog(terminal, "frmAnalyse", "Aufzeichnung und Wiedergabe von Protokolldaten",
                   {"goa?"}, CheckTimer::OwnClearingFlag) {
  QAction* clear = AddAction(menuBar, "mnuBufferLoeschen", "&Monitor loeschen");
  connect(clear, &QAction::triggered, this, &TesterDialog::ClearMonitor);
  QMenu* recorder = AddMenu("mnuAufzeichnung", "&Aufzeichnung");
  AddAction(recorder, "mnuAufzeichnungStoppen", "Aufzeichnung &stoppen");
  AddAction(recorder, "mnuAufzeichnungStarten", "Aufzeichnung s&tarten");
  AddAction(recorder, "mnuAufzeichnungFortsetzen", "Aufzeichnung &fortsetzen");
  AddAction(recorder, "mnuAufzeichnungInitialisieren", "Aufzeichnung &initialisieren");
  QMenu* playback = AddMenu("mnuWiedergabe", "&Wiedergabe");
  AddAction(playback, "mnuWiedergabeStoppen", "Wiedergabe &stoppen");
  AddAction(playback, "mnuWiedergabeStarten", "Wiedergabe s&tarten");
  AddAction(playback, "mnuWiedergabeFortsetzen", "Wiedergabe &fortsetzen");
  // Walks every action and menu registered so far. A name for which RecorderCommand yields an
  // empty string gets no sending slot. The lambda captures its own command by value, so each
  // action sends only its own string.
  for (const QString& name : menus.keys()) {
    const QString command = RecorderCommand(name);
    if (command.isEmpty()) continue;
    connect(menus[name], &QAction::triggered, this,
            [this, command] { module().SendCommand(command); });
  }

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  layout->addWidget(SSTab1);

  auto* first = new QWidget(SSTab1);
  auto* firstLayout = new QVBoxLayout(first);
  FrameAufzeichnung = NamedFrame(first, "FrameAufzeichnung", "Aufzeichnung");
  auto* frameLayout = new QVBoxLayout(FrameAufzeichnung);
  CheckL1 = NamedCheck(FrameAufzeichnung, "CheckL1", "Aufzeichnung von Schicht 1 Elementen");
  CheckL2 = NamedCheck(FrameAufzeichnung, "CheckL2", "Aufzeichnung von Schicht 2 Elementen");
  CheckL3 = NamedCheck(FrameAufzeichnung, "CheckL3", "Aufzeichnung von Schicht 3 Elementen");
  for (auto* c : {CheckL1, CheckL2, CheckL3}) frameLayout->addWidget(c);
  firstLayout->addWidget(FrameAufzeichnung);
  auto* buttons = new QHBoxLayout;
  ButtonAkzeptieren = new QPushButton("&Akzeptieren", first);
  ButtonAkzeptieren->setObjectName("ButtonAkzeptieren");
  // With auto-default off, pressing Enter in the dialog does not press this button on its own; the
  // same holds for ButtonGeheNach.
  ButtonAkzeptieren->setAutoDefault(false);
  buttons->addWidget(ButtonAkzeptieren);
  buttons->addStretch();
  ButtonGeheNach = new QPushButton("Gehe zu Position", first);
  ButtonGeheNach->setObjectName("ButtonGeheNach");
  ButtonGeheNach->setAutoDefault(false);
  LabelLeseZeiger = NamedLabel(first, "LabelLeseZeiger", "Lesezeiger :");
  TextLeseZeiger = NamedBox(first, "TextLeseZeiger");
  TextLeseZeiger->setMaximumWidth(60);
  LabelPercent = NamedLabel(first, "LabelPercent", "%");
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonGeheNach, LabelLeseZeiger, TextLeseZeiger,
                                                    LabelPercent}) {
    buttons->addWidget(w);
  }
  firstLayout->addLayout(buttons);
  firstLayout->addStretch();
  SSTab1->addTab(first, "Aufzeichnung && Wiedergabe");

  auto* second = new QWidget(SSTab1);
  auto* secondLayout = new QVBoxLayout(second);
  FrameStatistik = new MemoryStatistics(*this, 0, second);
  secondLayout->addWidget(FrameStatistik);
  SSTab1->addTab(second, "Statistik");
  // With a fixed-size constraint the dialog always takes its layout's size hint, so hiding or
  // showing the pointer controls in Apply resizes the window and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(ButtonAkzeptieren, &QPushButton::clicked, this, &frmAnalyse::Accept);
  connect(ButtonGeheNach, &QPushButton::clicked, this, &frmAnalyse::GoToPosition);
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmAnalyse::TabChanged);
}

// The pointer controls stay hidden until AnalyseHandler applies a view that shows them.
void frmAnalyse::BeforeQuery() {
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonGeheNach, LabelLeseZeiger, TextLeseZeiger,
                                                    LabelPercent}) {
    w->setVisible(false);
  }
  FrameStatistik->setEnabled(false);
}

void frmAnalyse::AnalyseHandler() {
  TerminalState& s = module().state;
  NormaliseAnalyse(s);
  // A checkbox is ticked only when the flag is exactly 1; any other value leaves it unticked.
  CheckL1->setChecked(s.RecordL1 == 1);
  CheckL2->setChecked(s.RecordL2 == 1);
  CheckL3->setChecked(s.RecordL3 == 1);
  TextLeseZeiger->setText(QString::number(s.ReadPercent));
  FrameStatistik->TextReadPointer->setText(QString::number(s.ReadPercent));
  // When AnalyseViewFor returns nothing, the menus and pointer controls keep their current
  // visibility, which after BeforeQuery means the pointer controls stay hidden.
  if (const auto view = AnalyseViewFor(s.AnalyseMode, s.ReadPercent)) Apply(*view);
  RestoreBusy();
}

void frmAnalyse::Apply(const AnalyseView& v) {
  menus["mnuAufzeichnung"]->setVisible(v.aufzeichnung);
  menus["mnuAufzeichnungStoppen"]->setVisible(v.aufzeichnungStoppen);
  menus["mnuAufzeichnungStarten"]->setVisible(v.aufzeichnungStarten);
  menus["mnuAufzeichnungFortsetzen"]->setVisible(v.aufzeichnungFortsetzen);
  menus["mnuAufzeichnungInitialisieren"]->setVisible(v.aufzeichnungInitialisieren);
  menus["mnuWiedergabe"]->setVisible(v.wiedergabe);
  menus["mnuWiedergabeStoppen"]->setVisible(v.wiedergabeStoppen);
  menus["mnuWiedergabeStarten"]->setVisible(v.wiedergabeStarten);
  menus["mnuWiedergabeFortsetzen"]->setVisible(v.wiedergabeFortsetzen);
  ButtonGeheNach->setVisible(v.geheNach);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelLeseZeiger, TextLeseZeiger, LabelPercent})
    w->setVisible(v.leseZeiger);
}

void frmAnalyse::ShowReadPercent(int percent) {
  TextLeseZeiger->setText(QString::number(percent));
  FrameStatistik->TextReadPointer->setText(QString::number(percent));
  // repaint draws at once instead of queuing an update, so the new percent shows without waiting
  // for the event loop.
  TextLeseZeiger->repaint();
  FrameStatistik->TextReadPointer->repaint();
}

void frmAnalyse::Accept() {
  ShowBusy();
  // The three commands come from the ticked state of the boxes at the moment of the click, not
  // from the module state.
  SendAll(AnalyseAcceptCommands(CheckL1->isChecked(), CheckL2->isChecked(), CheckL3->isChecked()));
  StartWriteCycle();
}

void frmAnalyse::GoToPosition() {
  const auto position = ParsePosition(TextLeseZeiger->text());
  // On text that ParsePosition rejects, only a warning is shown: nothing is sent and the busy
  // pointer is not set.
  if (!position) {
    terminal().ShowMessage(module().Translate("Erwartet wird eine Zahl zwischen 0 und 100."),
                           module().AppTitle, BoxIcon::Warning);
    return;
  }
  // The number that was checked, not the text as typed: the tester reads a
  // whole percentage only.
  module().SendCommand("goas" + QString::number(*position));
  ShowBusy();
}

// Index 0 enables the recording controls and disables the statistics; any other index does the
// reverse. LabelLeseZeiger and LabelPercent are never disabled here.
void frmAnalyse::TabChanged(int tab) {
  const bool first = tab == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{FrameAufzeichnung, ButtonAkzeptieren,
                                                    ButtonGeheNach, TextLeseZeiger}) {
    w->setEnabled(first);
  }
  FrameStatistik->setEnabled(!first);
}

}  // namespace mirant
