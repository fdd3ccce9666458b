#pragma once
// Message boxes of the picture and report tools: each text goes to the
// standard error, counted, and nothing waits for a user.

#include <QString>
#include <cstdio>

#include "windows/message_boxes.h"

namespace zolvar {

class ErrorBoxes : public MessageBoxes {
 public:
  void Show(QWidget*, const QString&, const QString& text, Icon) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    ++shown;
  }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int shown = 0;
};

}  // namespace zolvar
