// Time-budgeted yielding of the long runs.

#include "long_run.h"

#include "mirant.h"

namespace mirant {

LongRunYield::LongRunYield(Mirant& mirant, int budgetMs) : mirant_(mirant), budgetMs_(budgetMs) {}

void LongRunYield::YieldNow() {
  if (onYield) onYield();
  Mirant::YieldEvents(1);
  clock_.restart();
}

bool LongRunYield::YieldAndCheckCancel() {
  // The first check of a run lets the events run at once.
  if (!clock_.isValid() || clock_.elapsed() >= budgetMs_) YieldNow();
  if (!mirant_.bCancel) return false;
  mirant_.bCancel = false;
  return true;
}

}  // namespace mirant
