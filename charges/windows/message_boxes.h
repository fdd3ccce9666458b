#pragma once
// Message boxes of the program. Windows show them through this interface so
// that tests can answer them.

#include <QString>
#include <functional>

class QWidget;

namespace zolvar {

class MessageBoxes {
 public:
  enum class Icon { kNone, kExclamation, kStop, kInformation };
  enum class SaveAnswer { kSave, kDiscard, kStay };
  virtual ~MessageBoxes() = default;
  // A box with an OK button.
  virtual void Show(QWidget* parent, const QString& title, const QString& text, Icon icon) = 0;
  // A box with an OK button that nothing waits for: the call returns while
  // the box is still open, and `closed` runs once the user has closed it.
  // Where there is no one to wait for, the box is shown as Show() shows it
  // and `closed` runs before the call returns.
  virtual void Open(QWidget* parent, const QString& title, const QString& text, Icon icon,
                    std::function<void()> closed) {
    Show(parent, title, text, icon);
    if (closed) closed();
  }
  // A question with Yes and No; true for Yes.
  virtual bool AskYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
  // Typed input is about to be lost: save it, discard it, or stay where the
  // user was. A box that cannot ask keeps the input.
  virtual SaveAnswer AskSaveDiscardStay(QWidget* parent, const QString& title,
                                        const QString& text) {
    (void)parent, (void)title, (void)text;
    return SaveAnswer::kStay;
  }
};

// The real boxes (QMessageBox, modal).
class QtMessageBoxes : public MessageBoxes {
 public:
  void Show(QWidget* parent, const QString& title, const QString& text, Icon icon) override;
  // Modal to the user as Show()'s box is, without an event loop of its own.
  void Open(QWidget* parent, const QString& title, const QString& text, Icon icon,
            std::function<void()> closed) override;
  bool AskYesNo(QWidget* parent, const QString& title, const QString& text) override;
  SaveAnswer AskSaveDiscardStay(QWidget* parent, const QString& title,
                                const QString& text) override;
};

// Moves `a` so that its centre lies on the centre of `b`.
void CenterForm(QWidget* a, const QWidget* b);

}  // namespace zolvar
