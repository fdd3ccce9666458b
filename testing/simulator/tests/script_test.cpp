// Scripts and the call records the simulator makes.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "harness.h"
#include "script.h"

namespace kitosim::testing {
namespace {

// The comment and empty lines give no step, so nine lines give seven steps in the order of the
// rest, and steps[6] is the pause-after line.
TEST(Script, StepsAreReadOrRefusedWithTheirLine) {
  const Script script = ParseScript(
      "# faults\n"
      "wait 250\n"
      "send *Admin*a=1*b=2*c=3*d=4*e=5*Banks=4\\r\\n\n"
      "block NT->TE 08 0D 0A\n"
      "trace on\n"
      "no-carrier-after 3\n"
      "\n"
      "cut-mid\n"
      "pause-after 2 1500\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.steps.size(), 7u);
  // For pause-after, the first number goes to number and the second to pause.
  EXPECT_EQ(script.steps[6].number, 2);
  EXPECT_EQ(script.steps[6].pause, 1500);
  EXPECT_EQ(script.steps[0].number, 250);
  // The \r and \n escapes of a send line become real CR and LF characters.
  EXPECT_EQ(script.steps[1].text, "*Admin*a=1*b=2*c=3*d=4*e=5*Banks=4\r\n");
  EXPECT_EQ(script.steps[2].text, std::string("\x08\x0D\x0A"));
  // Both the NT->TE block and "trace on" set flag.
  EXPECT_TRUE(script.steps[2].flag);
  EXPECT_TRUE(script.steps[3].flag);

  for (const char* bad : {"wait", "wait -1", "send", "send \\q", "send \\x4", "block 08",
                          "block TE->NT 0", "trace maybe", "cut now", "fly", "pause-after 2",
                          "pause-after x 5", "serial", "break-off x", "stray-after-answer maybe"}) {
    SCOPED_TRACE(bad);
    const Script refused = ParseScript(std::string("wait 1\n") + bad + "\n");
    EXPECT_EQ(refused.error.rfind("script line 2:", 0), 0u) << refused.error;
    EXPECT_TRUE(refused.steps.empty());
  }
}

TEST(Script, StepsActOnTheSimulator) {
  Harness h;
  // The records step asks for its count with seed 5, all four kinds captured, and times before the
  // test clock's start.
  const auto records = [](int count) {
    return MakeRecords(count, 5, {true, true, true, true}, TestClockStart());
  };
  for (const auto& step : ParseScript("records 4\nsend *Admin*a=1*b=2*c=3*d=4*e=5*Banks=4\\r\\n\n"
                                      "garbage\nserial 4712\nbreak-off 1\nstray-after-answer on\n")
                              .steps)
    ApplyStep(step, h.sim(), h.now(), records);
  // Each as one write, as given (the garbage would spoil a cutting of units).
  const auto writes = h.sim().TakeOutput(h.now());
  // Only the send and garbage steps write now; the other steps shape later replies.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], "*Admin*a=1*b=2*c=3*d=4*e=5*Banks=4\r\n");
  EXPECT_EQ(writes[1], std::string("\0\x80\xFF$:@#\r\r\n", 10));
  EXPECT_EQ(h.sim().tester().RecordCount(), 4u);
  // A stray byte after the answer to a query; another tester, whose read-out
  // breaks off in its first record.
  h.sim().Receive("gota1\r\n", h.now());
  auto answer = h.sim().TakeOutput(h.now());
  // With stray-after-answer on, a one-octet write follows the statistics reply.
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0].rfind("*Statistik*", 0), 0u) << answer[0];
  EXPECT_EQ(answer[1], "\xFF");
  h.sim().Receive("govi\r\n", h.now());
  const auto readOut = h.sim().TakeOutput(h.now());
  // The serial step's 4712 heads the read-out.
  ASSERT_EQ(readOut.size(), 3u);
  EXPECT_EQ(readOut[0], "#SerNr:4712\r\n");
  EXPECT_EQ(readOut[2].find('\n'), std::string::npos) << "half a record, nothing after it";
}

TEST(CallRecords, MadeFromASeedInTheTestersForms) {
  const std::regex stamp(R"(\d\d\.\d\d\.\d\d-\d\d:\d\d:\d\d)");
  const std::regex duration(R"(\d\d:\d\d:\d\d)");
  const auto records = MakeRecords(40, 9, {true, true, true, true}, TestClockStart());
  ASSERT_EQ(records.size(), 40u);
  // A second run with seed 9 must give an identical record 17.
  EXPECT_EQ(MakeRecords(40, 9, {true, true, true, true}, TestClockStart())[17].HashLine(),
            records[17].HashLine())
      << "the same seed, the same records";
  // Across 40 records each form must appear at least once: a dot in field 2, field 1 starting with
  // 010, and field 1 not starting with it.
  bool dotted = false, carrier = false, plain = false;
  for (const auto& record : records) {
    SCOPED_TRACE(record.HashLine());
    EXPECT_TRUE(std::regex_match(record.fields[3], stamp));
    EXPECT_TRUE(std::regex_match(record.fields[4], duration));
    // The first 14 characters are the stamp up to the minutes, in the form ParseCommandTime reads.
    const auto start = TesterClock::ParseCommandTime(record.fields[3].substr(0, 14));
    ASSERT_TRUE(start);
    EXPECT_LT(*start, TestClockStart()) << "calls before the clock's time";
    dotted |= record.fields[2].find('.') != std::string::npos;
    (record.fields[1].rfind("010", 0) == 0 ? carrier : plain) = true;
    EXPECT_EQ(CallRecord::FromHashLine(record.HashLine())->fields, record.fields);
  }
  EXPECT_TRUE(dotted && carrier && plain);

  // Only the kinds that are captured.
  for (const std::array<bool, 4> captured : {std::array<bool, 4>{false, true, false, false},
                                             std::array<bool, 4>{true, false, false, true}}) {
    std::set<std::string> statuses;
    for (const auto& record : MakeRecords(30, 2, captured, TestClockStart()))
      statuses.insert(record.fields[6]);
    std::set<std::string> expected;
    // Field 6 holds the kind's index in decimal, so {true, false, false, true} must give exactly
    // "0" and "3".
    for (int kind = 0; kind < 4; ++kind)
      if (captured[static_cast<std::size_t>(kind)]) expected.insert(std::to_string(kind));
    EXPECT_EQ(statuses, expected);
  }
  // With no kind captured nothing is made, though five records are asked for.
  EXPECT_TRUE(MakeRecords(5, 1, {false, false, false, false}, TestClockStart()).empty());
}

}  // namespace
}  // namespace kitosim::testing
