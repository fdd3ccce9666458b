/*
 * Builds the on-screen copy of the tester's two-line display and four keys. A key sends its
 * command through the module as soon as the mouse goes down, then shows itself pressed; the
 * single-shot reset timer clears that look after resetMs. The constructor starts the key emulation
 * on the module, and done sends "gotc0" only once, however the dialog closes.
 */
#include "frm_kito.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "mirant.h"
#include "platform/captions/caption_translator.h"

namespace mirant {

namespace {

// A read-only display line of at most 20 characters in a bold fixed-pitch font, at least as wide
// as 22 'W's so a full line fits with room for the frame.
QLineEdit* DisplayLine(const QString& name, QWidget* parent) {
  auto* line = new QLineEdit(" ", parent);
  line->setObjectName(name);
  line->setMaxLength(20);
  line->setReadOnly(true);
  QFont font("Courier");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(9.6);
  font.setBold(true);
  line->setFont(font);
  const QFontMetrics metrics(font);
  line->setMinimumWidth(metrics.horizontalAdvance(QString(22, u'W')));
  return line;
}

}  // namespace

frmKito::frmKito(Mirant& module, const kito::TranslationDictionary& dictionary, int resetMs,
                 QWidget* parent)
    : QDialog(parent), module_(module) {
  setObjectName("frmKito");
  setWindowTitle("Kito-S0 Emulation");
  TextFirstLine = DisplayLine("TextFirstLine", this);
  TextSecondLine = DisplayLine("TextSecondLine", this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(TextFirstLine, 0, 0);
  layout->addWidget(TextSecondLine, 1, 0);
  auto* keys = new QHBoxLayout;
  const char* captions[] = {"Links", "Ok", "Rechts", "Esc"};
  const char* commands[] = {"gotl", "goto", "gotr", "gotx"};
  for (int i = 0; i < 4; ++i) {
    auto* key = new QPushButton(captions[i], this);
    key->setObjectName("OptionTaste" + QString::number(i));
    // Checkable so the pressed state can show; only ShowPressed, ReleaseAll and the clicked
    // handler decide the check.
    key->setCheckable(true);
    // With autoDefault off no key becomes the dialog's default button, so Enter does not press
    // one.
    key->setAutoDefault(false);
    OptionTaste[i] = key;
    keys->addWidget(key);
    // The key goes to the tester when the mouse goes down, once.
    connect(key, &QPushButton::pressed, this, [this, i, command = QString(commands[i])] {
      // Each lambda holds its own command, e.g. key 2 sends "gotr".
      module_.SendCommand(command);
      ShowPressed(i);
    });
    // A release would toggle the check: what shows is ours.
    connect(key, &QPushButton::clicked, this,
            [this, i] { OptionTaste[i]->setChecked(pressed_ == i); });
  }
  layout->addLayout(keys, 2, 0);

  TimerReset.setSingleShot(true);
  TimerReset.setInterval(resetMs);
  connect(&TimerReset, &QTimer::timeout, this, &frmKito::ReleaseAll);

  module_.StartKeyEmulation();
  kito::TranslateCaptions(this, dictionary);
}

void frmKito::ShowPressed(int index) {
  pressed_ = index;
  for (int i = 0; i < 4; ++i) OptionTaste[i]->setChecked(i == index);
  // Restarting the timer on every press keeps the latest key shown for the full interval.
  TimerReset.start();
}

int frmKito::PressedKey() const {
  return pressed_;
}

void frmKito::ReleaseAll() {
  TimerReset.stop();
  pressed_ = -1;
  for (auto* key : OptionTaste) key->setChecked(false);
}

void frmKito::done(int result) {
  // However the window closes, the tester leaves the emulation.
  if (!ended_) {
    // Set before sending, so a second call to done does not send "gotc0" again.
    ended_ = true;
    module_.SendCommand("gotc0");
  }
  QDialog::done(result);
}

}  // namespace mirant
