#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <functional>
#include <optional>

#include "colours.h"

namespace mirant {

class frmTerminal;

// "Einstellung der Farben": the monitor's twelve text colours, its background
// and its font, each shown on a sample.
class frmColors : public QDialog {
  Q_OBJECT

 public:
  explicit frmColors(frmTerminal& terminal);

  // Tests answer the colour and font dialogs here; the colour one returns the
  // colour it was given when cancelled, the font one nothing.
  static std::function<QColor(const QColor& initial)> colourDialogHook;
  static std::function<std::optional<QFont>(const QFont& initial)> fontDialogHook;

  // The samples as they stand (not yet accepted).
  const ColourChoice& choice() const { return choice_; }

  // The "..." button of sample i, "&Hintergrundfarbe", "&Schriftart", "&Akzeptieren!".
  void ChooseColour(int sample);
  void ChooseBackground();
  void ChooseFont();
  void Accept();

  QMenuBar* menuBar;
  QMap<QString, QAction*> menus;
  QPushButton* samples[kColourSampleCount];

 private:
  void PaintSamples();
  QFont SampleFont() const;

  frmTerminal& terminal_;
  ColourChoice choice_;
};

}  // namespace mirant
