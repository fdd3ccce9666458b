#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

namespace kito {
class TranslationDictionary;
}

namespace mirant {

class Mirant;

// The tester's display and its four keys on the PC: "gotc1" starts the
// emulation when the window opens, "gotc0" ends it when it closes. A key
// sends its command when the mouse goes down on it; a press or the tester's
// echo of a key shows that key pressed until `TimerReset` fires.
class frmKito : public QDialog {
  Q_OBJECT

 public:
  frmKito(Mirant& module, const kito::TranslationDictionary& dictionary, int resetMs,
          QWidget* parent);

  QLineEdit* TextFirstLine;
  QLineEdit* TextSecondLine;
  // 0 "Links", 1 "Ok", 2 "Rechts", 3 "Esc".
  std::array<QPushButton*, 4> OptionTaste{};
  QTimer TimerReset;

  // The tester's echoes "tL", "tO", "tR", "tX".
  void LeftButtonHandler() { ShowPressed(0); }
  void OkButtonHandler() { ShowPressed(1); }
  void RightButtonHandler() { ShowPressed(2); }
  void EscButtonHandler() { ShowPressed(3); }
  // Shows key i pressed (the others released) until `TimerReset` fires.
  void ShowPressed(int index);
  // The key shown pressed, -1 none.
  int PressedKey() const;

  void done(int result) override;

 private:
  void ReleaseAll();

  Mirant& module_;
  int pressed_ = -1;
  bool ended_ = false;
};

}  // namespace mirant
