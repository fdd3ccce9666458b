/*
 * A colour dialog that edits choice_, a copy of the terminal's colours and font taken by
 * TakeColours. Each entry of kColourSamples gets a sample button and a "..." button in the group
 * box named by its frame. Choosing a colour, background or font changes only choice_ and repaints
 * the samples. Only Accept hands choice_ to AcceptColours, so closing without it leaves the
 * terminal's settings unchanged. The static hooks, when set, replace the Qt colour and font
 * dialogs.
 */
#include "frm_colors.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "frm_terminal.h"
#include "monitor_document.h"
#include "platform/captions/caption_translator.h"

namespace mirant {

// When set, the colour hook's result is used as returned, and a font hook that returns nullopt
// acts like a cancelled dialog.
std::function<QColor(const QColor&)> frmColors::colourDialogHook;
std::function<std::optional<QFont>(const QFont&)> frmColors::fontDialogHook;

namespace {

struct Frame {
  const char* name;
  const char* caption;
};
// The order here sets the top-to-bottom order of the group boxes. Every sample's frame must be one
// of these names, since QMap::operator[] below yields a null layout for any other name.
constexpr Frame kFrames[] = {
    {"FrameL1", "Schriftfarbe L1 Nachrichten"}, {"FrameL2", "Schriftfarbe L2 Nachrichten"},
    {"FrameL3", "Schriftfarbe L3 Nachrichten"}, {"FrameRest", "Schriftfarbe restliche Ausgaben"},
    {"FrameRoh", "Schriftfarbe Rohdaten"},
};

}  // namespace

frmColors::frmColors(frmTerminal& terminal)
    : QDialog(&terminal, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      terminal_(terminal),
      choice_(TakeColours(terminal.module().state)) {
  setObjectName("frmColors");
  setWindowTitle("Einstellung der Farben");

  menuBar = new QMenuBar(this);
  menuBar->setNativeMenuBar(false);
  // The action is registered in menus under its name, which the connect lookups below depend on.
  auto action = [this](QWidget* parent, const QString& name, const QString& caption) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    parent->addAction(a);
    menus[name] = a;
    return a;
  };
  action(menuBar, "mnuBeenden", "&Beenden!");
  action(menuBar, "mnuAccept", "&Akzeptieren!");
  QMenu* auswahl = menuBar->addMenu("Aus&wahl");
  auswahl->setObjectName("mnuAuswahl");
  action(auswahl, "mnuSchriftArt", "&Schriftart");
  action(auswahl, "mnuHintergrundfarbe", "&Hintergrundfarbe");
  connect(menus["mnuBeenden"], &QAction::triggered, this, &QDialog::close);
  connect(menus["mnuAccept"], &QAction::triggered, this, &frmColors::Accept);
  connect(menus["mnuSchriftArt"], &QAction::triggered, this, &frmColors::ChooseFont);
  connect(menus["mnuHintergrundfarbe"], &QAction::triggered, this, &frmColors::ChooseBackground);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar);
  QMap<QString, QGridLayout*> grids;
  for (const Frame& f : kFrames) {
    auto* box = new QGroupBox(f.caption, this);
    box->setObjectName(f.name);
    grids[f.name] = new QGridLayout(box);
    layout->addWidget(box);
  }
  for (int i = 0; i < kColourSampleCount; ++i) {
    const ColourSample& s = kColourSamples[i];
    QGridLayout* grid = grids[s.frame];
    const int row = grid->rowCount();
    auto* sample = new QPushButton(s.caption, this);
    sample->setObjectName(s.option);
    sample->setCheckable(true);
    sample->setMinimumWidth(180);
    // A sample never stays pressed.
    connect(sample, &QPushButton::clicked, sample, [sample] { sample->setChecked(false); });
    auto* button = new QPushButton("...", this);
    button->setObjectName(s.button);
    button->setFixedWidth(32);
    connect(button, &QPushButton::clicked, this, [this, i] { ChooseColour(i); });
    grid->addWidget(sample, row, 0);
    grid->addWidget(button, row, 1);
    samples[i] = sample;
  }
  // Runs after every widget has been created, so every caption is covered.
  kito::TranslateCaptions(this, terminal_.dictionary());
  PaintSamples();
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QFont frmColors::SampleFont() const {
  // Starts from sample 0's current font, so samples must already be built. An empty name or a size
  // of 0 or less keeps that font's family or size, while bold and italic are always overwritten.
  QFont font = samples[0]->font();
  if (!choice_.fontName.isEmpty()) font.setFamily(choice_.fontName);
  font.setBold(choice_.fontBold);
  font.setItalic(choice_.fontItalic);
  if (choice_.fontSize > 0) font.setPointSizeF(choice_.fontSize);
  return font;
}

void frmColors::PaintSamples() {
  const QFont font = SampleFont();
  const QString back = ToQColor(choice_.back).name();
  for (int i = 0; i < kColourSampleCount; ++i) {
    samples[i]->setFont(font);
    // Index i of samples pairs with choice_.colours[i]; every sample shares the one background.
    samples[i]->setStyleSheet(QString("QPushButton { color: %1; background-color: %2; }")
                                  .arg(ToQColor(choice_.colours[i]).name(), back));
  }
}

namespace {
QColor AskColour(const QColor& initial, QWidget* parent) {
  if (frmColors::colourDialogHook) return frmColors::colourDialogHook(initial);
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // A cancelled dialog returns an invalid colour, so the initial colour is kept and the choice
  // stays unchanged.
  return chosen.isValid() ? chosen : initial;
}
}  // namespace

void frmColors::ChooseColour(int sample) {
  if (sample < 0 || sample >= kColourSampleCount) return;
  choice_.colours[sample] = FromQColor(AskColour(ToQColor(choice_.colours[sample]), this));
  PaintSamples();
}

void frmColors::ChooseBackground() {
  choice_.back = FromQColor(AskColour(ToQColor(choice_.back), this));
  PaintSamples();
}

void frmColors::ChooseFont() {
  const QFont initial = SampleFont();
  std::optional<QFont> chosen;
  if (fontDialogHook) {
    chosen = fontDialogHook(initial);
  } else {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, this);
    if (ok) chosen = font;
  }
  if (!chosen) return;
  choice_.fontName = chosen->family();
  choice_.fontBold = chosen->bold();
  choice_.fontItalic = chosen->italic();
  // pointSizeF is -1 for a font sized in pixels; SampleFont ignores sizes of 0 or less, so such a
  // choice keeps the current size.
  choice_.fontSize = static_cast<float>(chosen->pointSizeF());
  PaintSamples();
}

void frmColors::Accept() {
  // The dialog stays open and choice_ is kept, so further edits build on what was just accepted.
  AcceptColours(choice_, terminal_.module().state, terminal_);
}

}  // namespace mirant
