/*
 * Builds the online filter dialog, a tester dialog whose query is "gom?": one option group per
 * layer, display switches for layers 2 and 3, and timestamp and raw-data switches. Values reads
 * the controls into an OnlineFilterValues and Show writes one back into them. The monitor reply
 * handler combines the module state with the current values through NormaliseMonitor and shows the
 * result. Accept applies the PC-side settings first, then starts the command sequence for the
 * tester, whose callback starts the write cycle.
 */
#include "frm_online_filter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"

namespace mirant {

namespace {

// Options of one layer in a group of their own, none selected at first.
template <std::size_t N>
void Group(QWidget* owner, const std::array<QRadioButton*, N>& options) {
  // Owned by `owner`, so it lives as long as the dialog; it only groups the options and checks
  // none of them.
  auto* group = new QButtonGroup(owner);
  for (QRadioButton* option : options) group->addButton(option);
}

int Selected(const auto& options) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    // Index of the first checked option; -1 when none is, as before any Show.
    if (options[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void Select(const auto& options, int index) {
  // An index outside the options, such as -1, leaves the current selection as it is.
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  options[static_cast<std::size_t>(index)]->setChecked(true);
}

}  // namespace

frmOnlineFilter::frmOnlineFilter(frmTerminal& terminal)
    : TesterDialog(terminal, "frmOnlineFilter", "Online Filter", {"gom?"}, CheckTimer::MainWindow) {
  mnuAccept = AddAction(menuBar, "mnuAccept", "&Akzeptieren!");
  connect(mnuAccept, &QAction::triggered, this, &frmOnlineFilter::Accept);

  auto* layout = new QVBoxLayout(this);
  // The menu bar from TesterDialog goes into the layout's menu-bar slot.
  layout->setMenuBar(menuBar);
  QGroupBox* filter = NamedFrame(this, "FrameSchichtenfilter", "Schichtenfilter");
  layout->addWidget(filter);
  auto* filterLayout = new QHBoxLayout(filter);

  QGroupBox* l1 = NamedFrame(filter, "FrameSchicht1", "Schicht 1");
  auto* l1Layout = new QVBoxLayout(l1);
  OptionL1Inaktiv = NamedOption(l1, "OptionL1Inaktiv", "Inaktiv");
  OptionL1Aktiv = NamedOption(l1, "OptionL1Aktiv", "Aktiv");
  // The arrays hold the options in value order, so a layer's value is the option's index: for
  // layer 2, 0 inactive, 1 hex, 2 text, 3 both.
  l1_ = {OptionL1Inaktiv, OptionL1Aktiv};
  for (auto* o : l1_) l1Layout->addWidget(o);
  l1Layout->addStretch();

  QGroupBox* l2 = NamedFrame(filter, "FrameSchicht2", "Schicht 2");
  auto* l2Layout = new QVBoxLayout(l2);
  OptionL2Inaktiv = NamedOption(l2, "OptionL2Inaktiv", "Inaktiv");
  OptionL2OhneInterpreter = NamedOption(l2, "OptionL2OhneInterpreter", "Hex");
  OptionL2MitInterpreter = NamedOption(l2, "OptionL2MitInterpreter", "Text");
  OptionL2MitUndOhneInterpreter = NamedOption(l2, "OptionL2MitUndOhneInterpreter", "Hex && Text");
  l2_ = {OptionL2Inaktiv, OptionL2OhneInterpreter, OptionL2MitInterpreter,
         OptionL2MitUndOhneInterpreter};
  for (auto* o : l2_) l2Layout->addWidget(o);
  CheckL2Vertikal = NamedCheck(l2, "CheckL2Vertikal", "Vertikal");
  l2Layout->addWidget(CheckL2Vertikal);
  l2Layout->addStretch();

  QGroupBox* l3 = NamedFrame(filter, "FrameSchicht3", "Schicht 3");
  auto* l3Layout = new QVBoxLayout(l3);
  OptionL3Inaktiv = NamedOption(l3, "OptionL3Inaktiv", "Inaktiv");
  OptionL3OhneInterpreter = NamedOption(l3, "OptionL3OhneInterpreter", "Hex");
  OptionL3MitInterpreter = NamedOption(l3, "OptionL3MitInterpreter", "Text");
  OptionL3MitUndOhneInterpreter = NamedOption(l3, "OptionL3MitUndOhneInterpreter", "Hex && Text");
  l3_ = {OptionL3Inaktiv, OptionL3OhneInterpreter, OptionL3MitInterpreter,
         OptionL3MitUndOhneInterpreter};
  for (auto* o : l3_) l3Layout->addWidget(o);
  CheckL3Vertikal = NamedCheck(l3, "CheckL3Vertikal", "Vertikal");
  CheckTei = NamedCheck(l3, "CheckTei", "TEI einblenden");
  CheckProtDisc = NamedCheck(l3, "CheckProtDisc", "Protokolldiskriminator einblenden");
  CheckCR = NamedCheck(l3, "CheckCR", "Referenznummer einblenden");
  CheckProcState = NamedCheck(l3, "CheckProcState", "Prozesszustaende einblenden");
  CheckFac = NamedCheck(l3, "CheckFac", "Facility Informationselemente einblenden");
  for (auto* c : {CheckL3Vertikal, CheckTei, CheckProtDisc, CheckCR, CheckProcState, CheckFac})
    l3Layout->addWidget(c);

  filterLayout->addWidget(l1);
  filterLayout->addWidget(l2);
  filterLayout->addWidget(l3);
  // The arrays must be filled before grouping, since Group reads them.
  Group(this, l1_);
  Group(this, l2_);
  Group(this, l3_);

  auto* bottom = new QGridLayout;
  CheckZeitStempel = NamedCheck(this, "CheckZeitStempel", "Zeitstempel einblenden");
  CheckRawMode = NamedCheck(this, "CheckRawMode", "Rohdatenmodus");
  CheckRohVertikal = NamedCheck(this, "CheckRohVertikal", "Vertikal");
  CheckSuppressProzent = NamedCheck(this, "CheckSuppressProzent", "Prozentausgabe unterdruecken");
  bottom->addWidget(CheckZeitStempel, 0, 0);
  bottom->addWidget(CheckSuppressProzent, 0, 1);
  bottom->addWidget(CheckRawMode, 1, 0);
  bottom->addWidget(CheckRohVertikal, 1, 1);
  layout->addLayout(bottom);
  // The dialog keeps the layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

OnlineFilterValues frmOnlineFilter::Values() const {
  OnlineFilterValues v;
  // A layer with no option checked comes out as -1.
  v.l1 = Selected(l1_);
  v.l2 = Selected(l2_);
  v.l3 = Selected(l3_);
  v.l2Vertikal = CheckL2Vertikal->isChecked();
  v.l3Vertikal = CheckL3Vertikal->isChecked();
  v.tei = CheckTei->isChecked();
  v.protDisc = CheckProtDisc->isChecked();
  v.cr = CheckCR->isChecked();
  v.procState = CheckProcState->isChecked();
  v.fac = CheckFac->isChecked();
  v.zeitStempel = CheckZeitStempel->isChecked();
  v.rawMode = CheckRawMode->isChecked();
  v.rohVertikal = CheckRohVertikal->isChecked();
  v.suppressProzent = CheckSuppressProzent->isChecked();
  return v;
}

void frmOnlineFilter::Show(const OnlineFilterValues& v) {
  // A layer value outside its options leaves that layer's selection unchanged, while every
  // checkbox is always set.
  Select(l1_, v.l1);
  Select(l2_, v.l2);
  Select(l3_, v.l3);
  CheckL2Vertikal->setChecked(v.l2Vertikal);
  CheckL3Vertikal->setChecked(v.l3Vertikal);
  CheckTei->setChecked(v.tei);
  CheckProtDisc->setChecked(v.protDisc);
  CheckCR->setChecked(v.cr);
  CheckProcState->setChecked(v.procState);
  CheckFac->setChecked(v.fac);
  CheckZeitStempel->setChecked(v.zeitStempel);
  CheckRawMode->setChecked(v.rawMode);
  CheckRohVertikal->setChecked(v.rohVertikal);
  CheckSuppressProzent->setChecked(v.suppressProzent);
}

void frmOnlineFilter::MonitorHandler() {
  // The controls' current values are passed in, so what NormaliseMonitor returns replaces every
  // control at once.
  Show(NormaliseMonitor(module().state, Values()));
}

void frmOnlineFilter::Accept() {
  // Shows the busy state before the settings are read and the sequence starts.
  ShowBusy();
  const OnlineFilterValues values = Values();
  // The PC's own settings hold from the next arriving line on, whether or
  // not the tester can be told.
  TakeOnlineFilterPcSettings(module().state, values);
  // The steps are built from the values read at the click, so later edits do not change what is
  // sent; StartWriteCycle runs when the sequence calls back, with timings().pauseMs as the pause.
  CommandSequence::Start(module(), OnlineFilterSteps(values), kPausedOnlineFilterSteps,
                         timings().pauseMs, this, [this] { StartWriteCycle(); });
}

}  // namespace mirant
