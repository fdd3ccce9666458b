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

bool IsTraceUnit(const QString& unit) {
  qint32 position = 0;
  return !Mirant::FindDirection(unit, position).isEmpty();
}

void ShowRunEnd(Mirant& mirant, TerminalHost& host, const UnitSource& source,
                LongRunOutcome outcome) {
  // A file's messages name it.
  const QString file = source.path.isEmpty() ? QString() : "\n" + source.path;
  if (outcome == LongRunOutcome::Failed) {
    // A failed run says that it failed and why, and nothing more: a note of
    // lines it cut on the way would only hide the failure.
    host.ShowMessage(source.readError.IsEmpty() ? mirant.Translate("Fehler in der Dekodierung")
                                                : mirant.Translate("TraceNichtGelesen") + file +
                                                      "\n" + mirant.ReasonText(source.readError),
                     mirant.AppTitle, BoxIcon::Warning);
    return;
  }
  mirant.ShowCutLines(source.Cut(), source.path);
  if (outcome == LongRunOutcome::Completed && source.FromFile() && !source.traceLineSeen) {
    host.ShowMessage(mirant.Translate("KeineTraceZeilen") + file, mirant.AppTitle,
                     BoxIcon::Information);
  }
}

}  // namespace mirant
