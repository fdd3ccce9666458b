/*
 * Builds a fixed-size two-tab dialog for the tester's single-connection records: capture settings
 * (four connection kinds, output format, price per unit, currency) and a memory statistics panel.
 * EinzelverbindungHandler fills the first tab from the record after NormaliseConnection. Accept
 * turns the current controls into commands and sends them only if all can be sent, then shows busy
 * and starts the write cycle. The edit menu clears the monitor, deletes all records after
 * confirmation, or asks for all to be output. TabChanged makes the settings and the statistics
 * panel usable only on their own tab.
 */
#include "frm_einzel_verbindungen.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "mirant.h"

namespace mirant {

frmEinzelVerbindungen::frmEinzelVerbindungen(frmTerminal& terminal)
    : TesterDialog(terminal, "frmEinzelVerbindungen", "Einzelverbindungen", {"gov?"},
                   CheckTimer::MainWindow) {
  mnuAccept = AddAction(menuBar, "mnuAccept", "&Akzeptieren!");
  QMenu* edit = AddMenu("mnuBearbeiten", "Bearbei&ten");
  QAction* clear = AddAction(edit, "mnuBufferLoeschen", "&Monitor loeschen");
  QAction* deleteAll = AddAction(edit, "mnuAlleEvLoeschen", "Alle Einzelverbindungen &loeschen");
  QAction* outputAll = AddAction(edit, "mnuAlleEvAusgeben", "Alle Einzelverbindungen &ausgeben");
  connect(mnuAccept, &QAction::triggered, this, &frmEinzelVerbindungen::Accept);
  connect(clear, &QAction::triggered, this, &TesterDialog::ClearMonitor);
  connect(deleteAll, &QAction::triggered, this, &frmEinzelVerbindungen::DeleteAll);
  // Output-all sends its single command without asking, unlike delete-all.
  connect(outputAll, &QAction::triggered, this, [this] { module().SendCommand("govi"); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  layout->addWidget(SSTab1);

  auto* first = new QWidget(SSTab1);
  auto* firstLayout = new QVBoxLayout(first);
  FrameEinzelVerbindungen =
      NamedFrame(first, "FrameEinzelVerbindungen", "Einzelverbindungen Erfassungsparameter");
  auto* kinds = new QVBoxLayout(FrameEinzelVerbindungen);
  const char* kindCaptions[] = {"Kommend unbeantwortet", "Kommend beantwortet",
                                "Gehend unbeantwortet", "Gehend beantwortet"};
  for (int i = 0; i < 4; ++i) {
    CheckErfassung[i] =
        NamedCheck(FrameEinzelVerbindungen, "CheckErfassung" + QString::number(i), kindCaptions[i]);
    kinds->addWidget(CheckErfassung[i]);
  }
  firstLayout->addWidget(FrameEinzelVerbindungen);
  FrameOutMod = NamedFrame(first, "FrameOutMod", "Einzelverbindungen Ausgabeformat");
  auto* formats = new QVBoxLayout(FrameOutMod);
  OptionOutMod[0] = NamedOption(FrameOutMod, "OptionOutMod0", "Hash separiert");
  OptionOutMod[1] = NamedOption(FrameOutMod, "OptionOutMod1", "Klartext");
  // The group only keeps the two formats exclusive; Values and EinzelverbindungHandler use the
  // buttons themselves.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* option : OptionOutMod) {
    group->addButton(option);
    formats->addWidget(option);
  }
  firstLayout->addWidget(FrameOutMod);
  auto* texts = new QGridLayout;
  TextPreisProEinheit = NamedBox(first, "TextPreisProEinheit");
  TextCurrency = NamedBox(first, "TextCurrency");
  texts->addWidget(NamedLabel(first, "LabelPreisProEinheit", "Preis pro Einheit :"), 0, 0);
  texts->addWidget(TextPreisProEinheit, 0, 1);
  texts->addWidget(NamedLabel(first, "LabelWaehrung", "Waehrung:"), 1, 0);
  texts->addWidget(TextCurrency, 1, 1);
  firstLayout->addLayout(texts);
  firstLayout->addStretch();
  SSTab1->addTab(first, "&Erfassung");

  auto* second = new QWidget(SSTab1);
  auto* secondLayout = new QVBoxLayout(second);
  FrameStatistik = new MemoryStatistics(*this, 1, second);
  secondLayout->addWidget(FrameStatistik);
  SSTab1->addTab(second, "&Statistik");
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Connected after both tabs exist: adding the first tab already emits currentChanged, and
  // TabChanged would then reach FrameStatistik before it was created.
  connect(SSTab1, &QTabWidget::currentChanged, this, &frmEinzelVerbindungen::TabChanged);
}

void frmEinzelVerbindungen::BeforeQuery() {
  // The statistics stay disabled until TabChanged shows their tab.
  FrameStatistik->setEnabled(false);
}

ConnectionValues frmEinzelVerbindungen::Values() const {
  ConnectionValues v;
  for (int i = 0; i < 4; ++i) v.erfassung[i] = CheckErfassung[i]->isChecked();
  // 0 for hash separated, 1 for plain text, -1 when neither option is checked.
  v.outMod = OptionOutMod[0]->isChecked() ? 0 : OptionOutMod[1]->isChecked() ? 1 : -1;
  v.currency = TextCurrency->text();
  v.price = TextPreisProEinheit->text();
  return v;
}

void frmEinzelVerbindungen::EinzelverbindungHandler() {
  const ConnectionValues v = NormaliseConnection(module().state);
  for (int i = 0; i < 4; ++i) CheckErfassung[i]->setChecked(v.erfassung[i]);
  // Indexes the two-element array directly, so v.outMod has to be 0 or 1 here.
  OptionOutMod[v.outMod]->setChecked(true);
  TextCurrency->setText(v.currency);
  TextPreisProEinheit->setText(v.price);
}

void frmEinzelVerbindungen::Accept() {
  // A currency or price the tester cannot take stops the whole accept: no
  // half of the settings goes out.
  if (!SendAll(ConnectionAcceptCommands(Values()))) return;
  ShowBusy();
  StartWriteCycle();
}

// Nothing is sent unless the user answers yes; then the two commands go out in this order.
void frmEinzelVerbindungen::DeleteAll() {
  if (!terminal().AskYesNo(
          module().Translate("Wollen Sie wirklich alle Einzelverbindungen löschen?"),
          module().AppTitle)) {
    return;
  }
  module().SendCommand("govh");
  module().SendCommand("gota1");
}

// Tab 0 enables the capture controls and accept and disables the statistics; any other tab does
// the reverse.
void frmEinzelVerbindungen::TabChanged(int tab) {
  const bool first = tab == 0;
  for (QWidget* w : std::initializer_list<QWidget*>{FrameEinzelVerbindungen, FrameOutMod,
                                                    TextPreisProEinheit, TextCurrency}) {
    w->setEnabled(first);
  }
  mnuAccept->setEnabled(first);
  FrameStatistik->setEnabled(!first);
}

}  // namespace mirant
