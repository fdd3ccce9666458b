#pragma once
// The client area of a window that places its controls itself (a splitter
// between tree and list): its first size is the design's, and the window lays
// the controls out again whenever the area is resized.

#include <QSize>
#include <QWidget>

namespace zolvar {

class DesignArea : public QWidget {
 public:
  DesignArea(QSize design, QSize smallest, QWidget* parent) : QWidget(parent), design_(design) {
    setMinimumSize(smallest);
  }
  QSize sizeHint() const override { return design_; }

 private:
  QSize design_;
};

}  // namespace zolvar
