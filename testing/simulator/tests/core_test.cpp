// The tester's commands and answers, without a device.

#include <gtest/gtest.h>

#include <numeric>

#include "harness.h"
#include "reply_parser.h"

namespace kitosim::testing {
namespace {

// An unparsed unit becomes a one-element vector naming it, so a failing comparison shows the raw
// text.
std::vector<std::string> Values(const std::string& unit) {
  const auto reply = ParseReply(unit, ReplyKeywords());
  return reply ? reply->values : std::vector<std::string>{"(no reply: " + unit + ")"};
}

// An empty keyword means the unit did not parse as a reply.
std::string Keyword(const std::string& unit) {
  const auto reply = ParseReply(unit, ReplyKeywords());
  return reply ? reply->keyword : "";
}

// One reply to one command.
std::string Ask(Harness& h, const std::string& command) {
  // Anything other than exactly one unit comes back as a count text, so the comparison fails and
  // shows the count.
  const auto units = h.Send(command + "\r\n");
  return units.size() == 1 ? units[0] : "(" + std::to_string(units.size()) + " units)";
}

// Checks the factory state of a fresh tester against the kSettings defaults and the fixed replies.
TEST(TesterCommands, QueriesAnswerWithTheirFieldsInOrder) {
  struct Case {
    const char* command;
    const char* keyword;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"gom?", "Monitor", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
      {"goa?", "Analyse", {"0", "0", "0", "0", "0", "0"}},
      {"gov?", "Connection", {"1", "1", "1", "1", "0", "DM", "12"}},
      {"god?", "Modem", {"",  "MFV", "0", "0",  "a", "h0",  "e0x0", "pelro", "0", "1",
                         "1", "0",   "0", "10", "0", "+++", "40",   "1",     "3", "1"}},
      {"gotd", "ResultDfu", {"12.03.01-02:00", "12.03.01-02:03", "1", "1", "1"}},
      {"gox?", "ProtConn", {"1"}},
      {"goc?", "Cause", {"0"}},
      {"gotb0", "Memory", {"8192", "24576", "32768", "32768"}},
      {"gotb1", "Memory", {"4096", "28672", "32768"}},
      {"gota0", "Statistik", {"8192", "8192", "8192", "3", "0", "0", "0", "0", "0", "0", "0"}},
  };
  Harness h;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string unit = Ask(h, c.command);
    EXPECT_EQ(Keyword(unit), c.keyword) << unit;
    EXPECT_EQ(Values(unit), c.values);
    EXPECT_EQ(unit.substr(unit.size() - 2), "\r\n");
  }
  EXPECT_EQ(Ask(h, "gotg"), "~Kito-S0 Ver:2.1j\r\n");
}

// Each case runs on a fresh Harness, so earlier settings cannot leak into the reported field.
TEST(TesterCommands, EachSettingIsKeptAsSentAndReportedByItsQuery) {
  struct Case {
    const char* set;
    const char* query;
    std::size_t field;
    const char* reported;
  };
  const Case cases[] = {
      {"goma1", "gom?", 0, "1"},           {"gomb3", "gom?", 1, "3"},
      {"gomc7", "gom?", 2, "7"},  // beyond the range: kept, so odd values can be reported
      {"gomd1", "gom?", 3, "1"},           {"gome1", "gom?", 4, "1"},
      {"gomf1", "gom?", 5, "1"},           {"gomg2", "gom?", 6, "2"},
      {"gomh1", "gom?", 7, "1"},           {"gomi1", "gom?", 8, "1"},
      {"gomj1", "gom?", 9, "1"},           {"goaa1", "goa?", 0, "1"},
      {"goab2", "goa?", 1, "2"},           {"goac1", "goa?", 2, "1"},
      {"gova0", "gov?", 0, "0"},           {"govb0", "gov?", 1, "0"},
      {"govc3", "gov?", 2, "3"},           {"govd0", "gov?", 3, "0"},
      {"gove1", "gov?", 4, "1"},           {"govfEUR", "gov?", 5, "EUR"},
      {"govg-5", "gov?", 6, "-5"},         {"goda0301234567", "god?", 0, "0301234567"},
      {"godb1", "god?", 1, "IWV"},         {"godc23", "god?", 2, "23"},
      {"godd45", "god?", 3, "45"},         {"godeH1", "god?", 4, "H1"},
      {"godfH0", "god?", 5, "H0"},         {"godgE0X0&K0", "god?", 6, "E0X0&K0"},
      {"godhgeheim", "god?", 7, "geheim"}, {"godi7", "god?", 8, "7"},
      {"godj0", "god?", 9, "0"},           {"godk0", "god?", 10, "0"},
      {"godl1", "god?", 11, "1"},          {"godm1", "god?", 12, "1"},
      {"godn5", "god?", 13, "5"},          {"godo2", "god?", 14, "2"},
      {"godp###", "god?", 15, "###"},      {"godq60", "god?", 16, "60"},
      {"godr5", "god?", 17, "5"},          {"gods9", "god?", 18, "9"},
      {"godt0", "god?", 19, "0"},          {"gox0", "gox?", 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    Harness h;
    // Settings are silent, so any output here would be an error or a stray reply.
    EXPECT_TRUE(h.Send(std::string(c.set) + "\r\n").empty()) << "a setting answers nothing";
    const auto values = Values(Ask(h, c.query));
    ASSERT_GT(values.size(), c.field);
    EXPECT_EQ(values[c.field], c.reported);
  }
}

// Causes are reported in the order sent after the count, and "gocl0:" empties the list.
TEST(TesterCommands, RegularCausesAreSetAndReported) {
  Harness h;
  EXPECT_TRUE(h.Send("gocl3:16,17,31\r\n").empty());
  EXPECT_EQ(Values(Ask(h, "goc?")), (std::vector<std::string>{"3", "16", "17", "31"}));
  EXPECT_TRUE(h.Send("gocl0:\r\n").empty());
  EXPECT_EQ(Values(Ask(h, "goc?")), (std::vector<std::string>{"0"}));
}

TEST(TesterCommands, FactoryResetRestoresSettingsAndSpeed) {
  Harness h;
  // Three commands arrive in one piece and are executed in order.
  h.Send("gomb3\r\ngodhgeheim\r\ngodu1\r\n");
  EXPECT_EQ(h.sim().Baud(), 19200);
  // "gorf" restores the speed, the "gomb" monitor setting and the password from the options.
  h.Send("gorf\r\n");
  EXPECT_EQ(h.sim().Baud(), 9600);
  EXPECT_EQ(Values(Ask(h, "gom?"))[1], "0");
  EXPECT_EQ(Values(Ask(h, "god?"))[7], "pelro");
  h.Send("godu1\r\n");
  h.Send("gox1\r\n");  // the memory use goes with 9600 baud
  EXPECT_EQ(h.sim().Baud(), 9600);
}

// Each case must be answered with exactly one ERR unit and nothing else.
TEST(TesterCommands, WhatItCannotTakeIsAnsweredWithErr) {
  const char* const cases[] = {
      "hello",
      "go",
      "gomb",
      "gomb1x",
      "gombx",
      "govg12,50",
      "govfD*M",
      "godh*",
      "gotg1",
      "gota2",
      "gotb",
      "godu2",
      "gotf12.03.01",
      "gotf32.01.01-10:00",
      "gotf12.03.01-25:00",
      "gox",
      "goxa",
      "gocl3",
      "gocl3:16,x",
      "goasx",
      "goak1",
      "gotc5",
      "GOTG",
      "gotl1",
  };
  for (const char* command : cases) {
    SCOPED_TRACE(command);
    Harness h;
    EXPECT_EQ(Ask(h, command), "ERR\r\n");
  }
}

// CR alone, LF alone and CR LF each end a command, even when sent one byte at a time. The empty
// line between CR and LF adds nothing, so exactly three units arrive.
TEST(TesterCommands, CommandsMayComeOneCharacterAtATimeWithAnyLineEnd) {
  Harness h;
  std::vector<std::string> units;
  for (char c : std::string("gom?\rgov?\ngotg\r\n")) {
    auto some = h.Send(std::string(1, c));
    units.insert(units.end(), some.begin(), some.end());
  }
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(Keyword(units[0]), "Monitor");
  EXPECT_EQ(Keyword(units[1]), "Connection");
  EXPECT_EQ(units[2], "~Kito-S0 Ver:2.1j\r\n");
}

// The frame's own CR and LF octets are counted by the length byte and do not end the command.
TEST(TesterCommands, BinaryFrameHoldingCrAndLfJoinsTheTrace) {
  Harness h;
  h.Send("gomi1\r\n");  // raw mode: one line per frame
  const std::string frame("\x02\x0D\x0A\x0A\x0D", 5);
  // Direction byte 1 shows as NT->TE, and the trailing CR LF is swallowed without a reply.
  auto units = h.Send(std::string("#\x01", 2) + static_cast<char>(frame.size()) + frame + "\r\n");
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0], "NT->TE hex: 02 0D 0A 0A 0D\r\n");
  // The string length is given because of the embedded zero byte. Direction 0 shows as TE->NT, and
  // "gotg" after the frame's line end is read as an ordinary command.
  units = h.Send(std::string("#\x00\x01\x7F\r\ngotg\r\n", 11));
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], "TE->NT hex: 7F\r\n");
  EXPECT_EQ(units[1], "~Kito-S0 Ver:2.1j\r\n");
}

// Read-out framing: serial line, "#Start", one line per record, then "#Stop", or "#EMPTY" after
// "govh" clears the records.
TEST(TesterCommands, ReadOutSendsSerialRecordsAndItsEnd) {
  SimulatorOptions options;
  options.tester.serial = "10017";
  options.tester.records = MakeRecords(3, 7, {true, true, true, true}, TestClockStart());
  Harness h(options);
  auto units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 6u);
  EXPECT_EQ(units[0], "#SerNr:10017\r\n");
  EXPECT_EQ(units[1], "#Start\r\n");
  for (int i = 2; i < 5; ++i) {
    // Record lines parse back, and their first field counts 1, 2, 3.
    const auto record = CallRecord::FromHashLine(units[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(record) << units[static_cast<std::size_t>(i)];
    EXPECT_EQ(record->fields[0], std::to_string(i - 1));
  }
  EXPECT_EQ(units[5], "#Stop\r\n");

  // With "gove1" the records go out as plain lines starting with "Nr 1".
  h.Send("gove1\r\n");
  units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 6u);
  EXPECT_EQ(units[2].rfind("Nr 1  ", 0), 0u) << units[2];

  h.Send("govh\r\n");
  units = h.Send("govi\r\n");
  EXPECT_EQ(units, (std::vector<std::string>{"#SerNr:10017\r\n", "#Start\r\n", "#EMPTY\r\n"}));
}

// The expectations here: two records come at once, nothing arrives within 799 ms, and at 800 ms
// the rest comes, with the first half of the cut third record run into the fourth on one line.
TEST(TesterReplies, ReadOutPausesAfterARecordAndCutsOne) {
  SimulatorOptions options;
  options.tester.records = MakeRecords(4, 7, {true, true, true, true}, TestClockStart());
  Harness h(options);
  h.sim().SetPauseAfter(2, 800);
  h.sim().SetCutRecord(3);
  auto units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 4u) << "serial, start and two records before the pause";
  EXPECT_TRUE(h.Run(799).empty());
  units = h.Run(1);
  // The cut third record and the fourth share one line.
  ASSERT_EQ(units.size(), 2u);
  const std::string third = options.tester.records[2].HashLine() + "\r\n";
  EXPECT_EQ(units[0],
            third.substr(0, third.size() / 2) + options.tester.records[3].HashLine() + "\r\n");
  EXPECT_EQ(units[1], "#Stop\r\n");
}

// After a break-off, nothing more of that read-out arrives, and the half record is left over in
// h.Rest().
TEST(TesterReplies, ReadOutBreaksOffInARecordAndTheNextOneIsWhole) {
  SimulatorOptions options;
  options.tester.records = MakeRecords(4, 7, {true, true, true, true}, TestClockStart());
  Harness h(options);
  h.sim().SetBreakOffRecord(3);
  auto units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 4u) << "serial, start and two records";
  EXPECT_TRUE(h.Run(10000).empty()) << "nothing more of that read-out";
  const std::string third = options.tester.records[2].HashLine() + "\r\n";
  const std::string half = third.substr(0, third.size() / 2);
  EXPECT_EQ(h.Rest(), half);

  // The next read-out, from another tester, comes whole (behind the rest).
  h.sim().SetBreakOffRecord(0);
  h.sim().tester().SetSerial("4712");
  units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 7u);
  // The left-over half is prepended to the first unit of the next read-out.
  EXPECT_EQ(units[0], half + "#SerNr:4712\r\n");
  EXPECT_EQ(units[6], "#Stop\r\n");

  // Cut where the test says: the whole record but its line end.
  const std::string first = options.tester.records[0].HashLine();
  // With an explicit length, the break-off cuts the first record just before its CR LF.
  h.sim().SetBreakOffRecord(1, int(first.size()));
  units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 2u) << "serial and start";
  EXPECT_TRUE(h.Run(10000).empty());
  EXPECT_EQ(h.Rest(), first);
}

// The terminal's memory statistics (free room per bank from the pointers)
// must come out at what the tester holds.
TEST(TesterCommands, StatisticsAgreeWithWhatIsStored) {
  struct Case {
    int records;
    const char* memoryUse;
  };
  // The cases cover empty memory, bank 0 only, a spill into the second bank (900 records, 28800
  // bytes), a full single bank (memory use "0") and a wrapped memory (2500 records).
  for (const Case c : {Case{0, "1"}, Case{25, "1"}, Case{900, "1"}, Case{900, "0"}, Case{1000, "1"},
                       Case{2500, "1"}}) {
    SCOPED_TRACE(std::to_string(c.records) + " records, memory use " + c.memoryUse);
    SimulatorOptions options;
    options.tester.records = MakeRecords(c.records, 1, {true, true, true, true}, TestClockStart());
    Harness h(options);
    h.Send(std::string("gox") + c.memoryUse + "\r\n");
    std::vector<long long> memory, stats;
    for (const auto& v : Values(Ask(h, "gotb1"))) memory.push_back(std::stoll(v));
    for (const auto& v : Values(Ask(h, "gota1"))) stats.push_back(std::stoll(v));
    ASSERT_EQ(stats.size(), 11u);
    // "gotb1" gives the base first and the bank sizes after it, and their count must match
    // "Baenke".
    const long long base = memory[0];
    const std::vector<long long> sizes(memory.begin() + 1, memory.end());
    ASSERT_EQ(static_cast<long long>(sizes.size()), stats[3]);
    const long long writeAddress = stats[0], writeBank = stats[5], passes = stats[7];
    const long long total = std::accumulate(sizes.begin(), sizes.end(), 0LL);
    long long free = 0;
    for (long long bank = 0; bank < static_cast<long long>(sizes.size()); ++bank) {
      const long long size = sizes[static_cast<std::size_t>(bank)];
      // After a wrap every bank counts as full. Banks before the write bank are full, banks after
      // it are free, and the write bank is free from the write address to its window's end. For
      // example, 900 records with memory use "1" leave 32768 + 256 - 384 = 32640 free, so 28800
      // are used.
      if (passes > 0 || bank < writeBank) continue;
      if (bank > writeBank)
        free += size;
      else
        free += bank == 0 ? base + size - writeAddress : size + 256 - writeAddress;
    }
    // 32 bytes per record, as the tester counts them. The used room is capped at the total once
    // the memory has wrapped.
    const long long stored = c.records * 32LL;
    EXPECT_EQ(total - free, stored >= total ? total : stored);
    EXPECT_EQ(passes, stored / total);
  }
}

// Keys are silent until "gotc1". Each key then gives its echo plus two display lines padded to 20
// characters.
TEST(TesterCommands, KeyEmulationEchoesKeysAndShowsTwoLines) {
  Harness h;
  EXPECT_TRUE(h.Send("gotr\r\n").empty()) << "keys do nothing before the emulation starts";
  auto units = h.Send("gotc1\r\n");
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], "*FL*Kito-S0 Ver:2.1j    \r\n");
  EXPECT_EQ(Keyword(units[1]), "SL");
  units = h.Send("gotr\r\n");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0], "*tR\r\n");
  EXPECT_EQ(units[1], "*FL*Monitor             \r\n");
  units = h.Send("goto\r\n");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0], "*tO\r\n");
  // "goto" on the Monitor entry shows the L1 to L3 settings, all 0 from the factory.
  EXPECT_EQ(units[2], "*SL*L1 0 L2 0 L3 0      \r\n");
  EXPECT_EQ(h.Send("gotl\r\n")[0], "*tL\r\n");
  EXPECT_EQ(h.Send("gotx\r\n")[0], "*tX\r\n");
  // Switching off sends nothing, and keys are silent again afterwards.
  EXPECT_TRUE(h.Send("gotc0\r\n").empty());
  EXPECT_TRUE(h.Send("gotl\r\n").empty());
}

// With timestamp and raw mode on, a frame's trace line carries the clock time set by "gotf".
TEST(TesterCommands, ClockSetByCommandStampsTheTrace) {
  Harness h;
  h.Send("gotf24.12.26-18:30\r\ngomd1\r\ngomi1\r\n");
  const auto units = h.Send(std::string("#\x01\x01\x7F\r\n", 6));
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0], "24.12.26 18:30:00 NT->TE hex: 7F\r\n");
}

// The corpus is one call of two frames, sent every 10 ms with layer 2 shown, and "goab1" makes the
// layer-2 frames recorded.
TEST(TesterRecorder, RecordsThenPlaysBackWithProgress) {
  SimulatorOptions options;
  options.tester.corpus =
      ParseCorpus("# --- one\nTE->NT L- 00 81 7F\nNT->TE L- 00 81 73\n", "inline");
  options.tester.playTrace = true;
  options.tester.unitInterval = 10;
  options.tester.monitor.l2 = 1;
  Harness h(options);
  h.Send("goab1\r\n");
  auto units = h.Send("goak\r\n");
  ASSERT_EQ(units.size(), 1u);
  // Every recorder command is answered with the Analyse reply, whose fourth value is the mode.
  EXPECT_EQ(Values(units[0])[3], "1") << "recording";
  h.Run(200);  // several rounds of the two frames
  EXPECT_EQ(Values(h.Send("goam\r\n").at(0))[3], "2");
  // Stopping the bus leaves playback as the only source of trace units.
  h.sim().tester().SetTracePlaying(false, h.now());
  EXPECT_EQ(Values(h.Send("goao\r\n").at(0))[3], "3");
  units = h.Run(10000);
  ASSERT_GE(units.size(), 4u);
  // Playback units carry the progress prefix, starting at "00% ".
  EXPECT_EQ(units[0], "00% TE->NT L2 hex: 00 81 7F\r\n");
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    EXPECT_EQ(units[i][2], '%') << units[i];
    EXPECT_NE(units[i].find(" L2 hex: 00 81 "), std::string::npos) << units[i];
  }
  // The end of the playback is reported.
  EXPECT_EQ(Keyword(units.back()), "Analyse");
  EXPECT_EQ(Values(units.back())[3], "2");
  // The final unit reports mode 2 (stopped) with the read position at 100.
  EXPECT_EQ(Values(units.back())[4], "100");
  // Position and initialisation answer with the new state.
  EXPECT_EQ(Values(h.Send("goas50\r\n").at(0))[4], "50");
  // Initialising clears the recording and mode, leaving only the goab setting at 1.
  EXPECT_EQ(Values(h.Send("goan\r\n").at(0)),
            (std::vector<std::string>{"0", "1", "0", "0", "0", "0"}));
}

// The delay holds both replies back, and they then come whole and in the order asked.
TEST(TesterReplies, ReplyDelayKeepsOrderAndUnitsWhole) {
  Harness h;
  h.sim().SetReplyDelay(500);
  EXPECT_TRUE(h.Send("gotg\r\ngom?\r\n").empty());
  const auto units = h.Run(500);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0], "~Kito-S0 Ver:2.1j\r\n");
  EXPECT_EQ(Keyword(units[1]), "Monitor");
}

}  // namespace
}  // namespace kitosim::testing

namespace kitosim::testing {
namespace {

// The accounting program reacts to these words wherever they stand, and the
// splitters to "$": no answer of the tester may hold them.
TEST(TesterReplies, NoAnswerHoldsASignalWord) {
  SimulatorOptions options;
  options.tester.records = MakeRecords(30, 4, {true, true, true, true}, TestClockStart());
  Harness h(options);
  std::vector<std::string> units;
  // All of these commands are valid, so an "ERR" in any unit means one was rejected. The key walk
  // visits every menu entry with and without its value.
  for (const char* command :
       {"gotg",  "gom?",  "goa?",  "gov?", "god?",  "gotd", "gox?",  "goc?", "gota0",
        "gota1", "gotb0", "gotb1", "govi", "gove1", "govi", "gotc1", "gotr", "goto",
        "gotr",  "goto",  "gotr",  "goto", "gotr",  "goto", "gotr",  "goto", "gotl",
        "gotx",  "goak",  "goam",  "goao", "goap",  "goas5"}) {
    auto some = h.Send(std::string(command) + "\r\n");
    units.insert(units.end(), some.begin(), some.end());
  }
  // More than 90 units are expected, so the check covers read-outs in both formats as well as the
  // short replies.
  EXPECT_GT(units.size(), 90u);
  for (const auto& unit : units)
    for (const char* word : {"$", "ERR", "err", "RING", "CONNECT", "bye", "welcome"})
      EXPECT_EQ(unit.find(word), std::string::npos) << word << " in " << unit;
}

}  // namespace
}  // namespace kitosim::testing
