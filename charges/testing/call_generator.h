#pragma once
// Stored calls in bulk, for benchmarks and report tests: branches with
// extensions, departments, network providers and a chosen number of call
// records spread evenly over a span of days. The same plan always stores the
// same records.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "db/rdozugriff.h"

namespace zolvar {

struct CallGeneratorPlan {
  int branches = 10;
  int extensions = 200;        // numbers "1000", "1001", ..., spread over the branches
  int departments = 10;        // each extension in one department (round robin)
  int providers = 10;          // prefixes "01010", "01011", ...
  int externalNumbers = 5000;  // distinct numbers called
  qint64 calls = 1000;
  QDate first = QDate(2021, 1, 1);
  int days = 3 * 365;
  quint32 seed = 1;
  // Every branch's tester uses every extension number, as testers in
  // different branches do; a call comes from any branch.
  bool sharedExtensions = false;
};

// What the generator stored, for choosing a selection.
struct GeneratedData {
  QList<qlonglong> branchNrs;
  QList<qlonglong> extensionNrs;  // tblNst.Nr, in the order of the numbers
  QStringList extensionNumbers;
  QList<qlonglong> departmentNrs;
  QStringList providerPrefixes;
  qint64 calls = 0;
  qint64 units = 0;    // sum of all calls' units
  qint64 seconds = 0;  // sum of all durations
};

// Stores the plan's master data and calls into an empty database, in
// transactions of many rows each. `progress`, when given, is called with the
// number of calls stored so far.
[[nodiscard]] DbError GenerateCalls(Rdozugriff& db, const CallGeneratorPlan& plan,
                                    GeneratedData& out,
                                    const std::function<void(qint64)>& progress = {});

// The day of the plan's span on which call `index` starts.
QDate GeneratedCallDay(const CallGeneratorPlan& plan, qint64 index);

}  // namespace zolvar
