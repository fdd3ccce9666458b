/*
 * Tests the cause-table logic: marking regular causes from the recorded list, building the accept
 * command and its record, and the printable report. Each case builds a fresh five-row table from
 * Causes(), so marks never carry from one case to the next.
 */
#include <gtest/gtest.h>

#include "causes.h"
#include "fakes.h"

namespace mirant::testing {
namespace {

// A small cause table: 16, 17, 31 and 1 and the fallback row.
CauseCollection Causes() {
  CauseCollection causes;
  auto add = [&](int nr, const char* hex, const char* name, const char* shortName) {
    auto row = std::make_shared<tabrix::ClsCauseList>();
    row->intNr = static_cast<std::int16_t>(nr);
    row->strHex = hex;
    row->strName = name;
    row->strShort = shortName;
    row->strClass = "Normal";
    row->strDescription = std::string("Meaning of ") + name;
    // The fallback row gets an empty key and the others their decimal value as text, so Item("1")
    // finds the row for cause 1.
    causes.Add(row, nr < 0 ? std::string() : std::to_string(nr));
  };
  add(1, "H01", "Unallocated number", "UNN");
  add(16, "H10", "Normal call clearing", "NCC");
  add(17, "H11", "User busy", "UBU");
  add(31, "H1F", "Normal, unspecified", "NUN");
  add(-1, "H??", "Unknown", "ERROR");
  return causes;
}

// Walks the rows by their 1-based position, so the values come back in insertion order (1, 16, 17,
// 31, then the fallback), not sorted.
std::vector<int> Regular(const CauseCollection& causes) {
  std::vector<int> values;
  for (std::size_t i = 1; i <= causes.Count(); ++i)
    if (causes.Item(static_cast<int>(i))->bRegular)
      values.push_back(causes.Item(static_cast<int>(i))->intNr);
  return values;
}

TEST(Causes, MarkRegularCausesFromTheRecord) {
  struct Case {
    const char* what;
    std::vector<int> record;
    std::vector<int> marked;
  } cases[] = {
      {"16, 17, 31", {16, 17, 31}, {16, 17, 31}},
      {"an unknown 200 passed over", {200, 17}, {17}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CauseCollection causes = Causes();
    // A mark on a cause that is absent from the record must be cleared, so a leftover mark on 1
    // would show up in the result.
    causes.Item("1")->bRegular = true;  // an old mark goes
    TerminalState s;
    // 200 has no row in the table, so only 17 can be marked in that case.
    s.nRegCauseCnt = static_cast<int>(c.record.size());
    for (std::size_t i = 0; i < c.record.size(); ++i) s.nRegCause[i] = c.record[i];
    MarkRegularCauses(causes, s);
    EXPECT_EQ(Regular(causes), c.marked);
  }
}

TEST(Causes, AcceptSendsTheFirstTenPlusRowsInListOrder) {
  std::vector<CauseMark> twelve;
  for (int v = 1; v <= 12; ++v) twelve.push_back({v, true});
  struct Case {
    const char* what;
    std::vector<CauseMark> rows;
    QString command;
    int count;
  } cases[] = {
      {"twelve marked", twelve, "gocl10:1,2,3,4,5,6,7,8,9,10", 10},
      {"none marked", {{16, false}, {17, false}}, "gocl0:", 0},
      {"sorted by Dez", {{1, false}, {16, true}, {17, true}, {31, true}}, "gocl3:16,17,31", 3},
      {"the order the list shows, not the values' order",
       {{31, true}, {16, true}, {17, true}},
       "gocl3:31,16,17",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;
    // Starts at 4 so that every case, the "none" case included, shows the count being overwritten
    // (to 10, 0 or 3).
    s.nRegCauseCnt = 4;
    EXPECT_EQ(AcceptRegularCauses(c.rows, s), c.command);
    EXPECT_EQ(s.nRegCauseCnt, c.count);
    // In both three-marked cases the first marked row is the third from the end: rows[1] = 16 in
    // the sorted case and rows[0] = 31 in the list-order case.
    if (c.count == 3) {
      EXPECT_EQ(s.nRegCause[0], c.rows[c.rows.size() - 3].value);
    }
  }
}

TEST(Causes, ReportHeaderAndBlocks) {
  const QString report =
      CauseReport(Causes(), {"Causes", "Short        : ", "Class        : ", "Meaning      : "});
  // The report starts with a fixed header, then one block per cause.
  EXPECT_TRUE(report.startsWith("Content:\tCauses\r\nDate:\t\t18.01.1999\r\n\r\n"));
  EXPECT_TRUE(
      report.contains("Nr           : 016(H10)\r\n"
                      "Name         : Normal call clearing\r\n"
                      "Short        : NCC\r\n"
                      "Class        : Normal\r\n"
                      "Meaning      : Meaning of Normal call clearing\r\n\r\n\r\n"));
  EXPECT_TRUE(report.contains("Nr           : 001(H01)"));
  // Four blocks, not five: the fallback row is left out of the report.
  EXPECT_FALSE(report.contains("ERROR"));
  EXPECT_EQ(report.count("Nr           : "), 4);
  // Values are padded to three digits (16 gives "016") but never cut, as 1234 shows.
  EXPECT_EQ(CauseDez(1234), "1234");
}

}  // namespace
}  // namespace mirant::testing
