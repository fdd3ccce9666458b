#pragma once

#include <QElapsedTimer>
#include <functional>

namespace mirant {

class Mirant;

// Lets the program's events run during a long run (offline filter,
// statistics) without paying for it after every unit: events run once per
// time budget, and the cancel request is looked at before every unit.
class LongRunYield {
 public:
  explicit LongRunYield(Mirant& mirant, int budgetMs = 25);
  // Called just before the events run (a progress display, for instance).
  // The events run at the first check and then once per budget.
  std::function<void()> onYield;
  // True when the user asked to cancel (the request is then cleared).
  bool YieldAndCheckCancel();
  // Lets the events run now.
  void YieldNow();

 private:
  Mirant& mirant_;
  int budgetMs_;
  QElapsedTimer clock_;
};

}  // namespace mirant
