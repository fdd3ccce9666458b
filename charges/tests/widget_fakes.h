#pragma once
// Stand-ins for the widget tests: message boxes that answer at once and keep
// what they showed, and a hook that acts on the next modal window.

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "windows/message_boxes.h"

namespace zolvar::test {

class ShownBoxes : public MessageBoxes {
 public:
  // What `shown` keeps of a box: the text, "title|text" or
  // "title|text|icon".
  enum class Keep { kText, kTitleText, kTitleTextIcon };
  explicit ShownBoxes(Keep keep = Keep::kTitleText) : keep_(keep) {}

  void Show(QWidget*, const QString& title, const QString& text, Icon icon) override {
    static const char* const icons[] = {"none", "exclamation", "stop", "information"};
    switch (keep_) {
      case Keep::kText:
        shown << text;
        break;
      case Keep::kTitleText:
        shown << title + "|" + text;
        break;
      case Keep::kTitleTextIcon:
        shown << title + "|" + text + "|" + icons[int(icon)];
        break;
    }
  }
  bool AskYesNo(QWidget*, const QString& title, const QString& text) override {
    asked << title + "|" + text;
    return answerYes;
  }
  SaveAnswer AskSaveDiscardStay(QWidget*, const QString& title, const QString& text) override {
    asked << title + "|" + text;
    return saveAnswer;
  }

  QStringList shown;
  QStringList asked;
  bool answerYes = false;
  SaveAnswer saveAnswer = SaveAnswer::kStay;

 private:
  Keep keep_;
};

// Runs `step` on the modal window as soon as one is shown.
inline void WhenModal(std::function<void(QWidget*)> step) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, step] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      step(modal);
    }
  });
  poll->start();
}

}  // namespace zolvar::test
