#pragma once

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <functional>

#include "unit_source.h"

namespace mirant {

class Mirant;
class TerminalHost;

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

// A unit of a trace line of the tester: one with a direction mark.
bool IsTraceUnit(const QString& unit);

// Hands the units of `source` one by one to `handle`, letting the events run
// between them and within a long stretch without a unit, until the source
// ends or the user cancels. A failure the run detects (a unit it cannot
// evaluate, a read error) is thrown, ends the walk and is reported as Failed;
// what was handled before it stays handled. Why the file could not be read
// is kept in the source's `readError`.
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
          if (!source.traceLineSeen) source.traceLineSeen = IsTraceUnit(unit);
          handle(unit);
          break;
        case UnitSource::Step::Pending:
          break;
      }
    }
  } catch (const UnitSourceError& failure) {
    source.readError = failure.reason;
    return LongRunOutcome::Failed;
  } catch (const std::exception&) {
    return LongRunOutcome::Failed;
  }
}

// The messages at the end of a run: a unit that could not be evaluated or a
// file that could not be read, and nothing more; else the lines of the file
// that were cut, and a file that held no trace line.
void ShowRunEnd(Mirant& mirant, TerminalHost& host, const UnitSource& source,
                LongRunOutcome outcome);

}  // namespace mirant
