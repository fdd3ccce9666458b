#pragma once

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>

#include "unit_source.h"

namespace mirant {

class Mirant;

// Lets the program's events run during a long run (offline filter,
// statistics) without paying for it after every unit: events run once per
// time budget, and the cancel request is looked at before every unit and
// after every stretch of input without one.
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

enum class LongRunOutcome { Completed, Cancelled, Failed };

// Hands the units of `source` one by one to `handle`, letting the events run
// between them and within a long stretch without a unit, until the source
// ends or the user cancels. A failure the run detects (a unit it cannot
// evaluate, a read error) is thrown, ends the walk and is reported as Failed;
// what was handled before it stays handled.
template <class Handle>
LongRunOutcome RunUnits(UnitSource& source, LongRunYield& yield, Handle&& handle) {
  try {
    QString unit;
    for (;;) {
      if (yield.YieldAndCheckCancel()) return LongRunOutcome::Cancelled;
      switch (source.Next(unit)) {
        case UnitSource::Step::End:
          return LongRunOutcome::Completed;
        case UnitSource::Step::Unit:
          handle(unit);
          break;
        case UnitSource::Step::Pending:
          break;
      }
    }
  } catch (const std::exception&) {
    return LongRunOutcome::Failed;
  }
}

}  // namespace mirant
