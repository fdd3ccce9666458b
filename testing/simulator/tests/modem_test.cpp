// The modem line: dialling, the tester's password prompt, escape, hang-up,
// and a tester that calls.

#include <gtest/gtest.h>

#include "harness.h"
#include "reply_parser.h"

namespace kitosim::testing {
namespace {

// Options for a tester reached through the modem, holding `records` records; the read-out counts
// below rely on the default of two.
SimulatorOptions ModemLine(int records = 2) {
  SimulatorOptions options;
  options.modem = true;
  options.modemTiming = {100, 20, 300, 50};
  options.tester.records = MakeRecords(records, 3, {true, true, true, true}, TestClockStart());
  return options;
}

// Compares whole units, so the text must match a unit exactly as Harness cuts it, such as
// "$password:" ending at its colon.
bool Has(const std::vector<std::string>& units, const std::string& unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// Dials and gives the password; returns the units up to "welcome".
std::vector<std::string> Connect(Harness& h, const std::string& dial = "ATDT0301234\r",
                                 const std::string& password = "pelro\r\n") {
  // Run(200) gives the modem time to answer the dial and show the password prompt before the
  // password is sent.
  auto units = h.Send(dial);
  auto more = h.Run(200);
  units.insert(units.end(), more.begin(), more.end());
  more = h.Send(password);
  units.insert(units.end(), more.begin(), more.end());
  return units;
}

TEST(ModemLine, DialPromptPasswordWelcomeReadOutEscapeHangUp) {
  Harness h(ModemLine());
  // With no connection the tester is not reached; at most the echo of the command comes back.
  EXPECT_TRUE(h.Send("gotg\r\n").size() <= 1) << "no tester before the connection";
  auto units = Connect(h, "atdp0301234\r\n");
  EXPECT_EQ(units.front(), "atdp0301234\r\n") << "echo is on at start";
  EXPECT_TRUE(Has(units, "CONNECT 9600\r\n"));
  EXPECT_TRUE(Has(units, "$password:"));
  EXPECT_EQ(units.back(), "welcome\r\n");
  // With two records the read-out is five units: #Start at index 1, #Stop at index 4, and both
  // records between them.
  units = h.Send("gove0\r\ngovi\r\n");
  ASSERT_EQ(units.size(), 5u);
  EXPECT_EQ(units[1], "#Start\r\n");
  EXPECT_EQ(units[4], "#Stop\r\n");
  // Escape: "+++" and a second of silence.
  EXPECT_TRUE(h.Send("+++").empty());
  // The OK comes from this run of silence, not from the "+++" itself.
  units = h.Run(60);
  EXPECT_TRUE(Has(units, "OK\r\n"));
  EXPECT_TRUE(h.Send("gotg\r\n").size() <= 1) << "command mode: the tester is not reached";
  units = h.Send("ath0\r\n");
  EXPECT_TRUE(Has(units, "OK\r\n"));
  // Line down: a new dial is needed.
  units = Connect(h, "ATE0\r");
  EXPECT_FALSE(Has(units, "welcome\r\n"));
}

TEST(ModemLine, PlusSignsInsideDataAreData) {
  Harness h(ModemLine());
  Connect(h);
  // Two plus signs are no escape; they stay in the data and are prefixed to the next command.
  h.Send("++");
  auto units = h.Send("gotg\r\n");
  EXPECT_EQ(units, (std::vector<std::string>{"ERR\r\n"})) << "the tester got \"++gotg\"";
  units = h.Send("gotg\r\n");
  EXPECT_EQ(units, (std::vector<std::string>{"~Kito-S0 Ver:2.1j\r\n"}));
}

TEST(ModemLine, PasswordSetByCommandIsTheOneThePromptWants) {
  Harness h(ModemLine());
  Connect(h);
  // Sets the tester's password to "sesam", then escapes so that the hang-up reaches the modem.
  h.Send("godhsesam\r\n+++");
  h.Run(60);
  h.Send("ATH\r");
  // The old password is now refused: the tester says bye and the line drops.
  auto units = Connect(h, "ATD123\r", "pelro\r");
  EXPECT_TRUE(Has(units, "bye\r\n"));
  EXPECT_TRUE(Has(units, "NO CARRIER\r\n"));
  units = Connect(h, "ATD123\r", "sesam\r");
  EXPECT_EQ(units.back(), "welcome\r\n");
}

TEST(ModemLine, TesterCallsUntilAnsweredByAtaOrAth1) {
  for (const char* answer : {"ata\r\n", "atH1\r\n"}) {
    SCOPED_TRACE(answer);
    Harness h(ModemLine());
    h.Send("ATE0\r");
    // Starts an incoming call at the harness's time; three RINGs arrive within the 650 ms that
    // nobody answers.
    h.sim().Ring(h.now());
    auto units = h.Run(650);
    EXPECT_EQ(std::count(units.begin(), units.end(), "RING\r\n"), 3);
    units = Connect(h, answer);
    EXPECT_TRUE(Has(units, "CONNECT 9600\r\n"));
    EXPECT_EQ(units.back(), "welcome\r\n");
    EXPECT_TRUE(h.Run(1000).empty()) << "no more rings";
  }
}

TEST(ModemLine, AnsweringWithoutACallGetsNoCarrier) {
  Harness h(ModemLine());
  // The modem stays in command mode after the failed answer, since ATZ still gets OK.
  EXPECT_TRUE(Has(h.Send("ATA\r"), "NO CARRIER\r\n"));
  EXPECT_TRUE(Has(h.Send("ATZ\r"), "OK\r\n"));
}

TEST(ModemLine, NoCarrierAfterSomeRecords) {
  Harness h(ModemLine(5));
  // The line drops after the second of the five records.
  h.sim().SetNoCarrierAfter(2);
  Connect(h);
  const auto units = h.Send("govi\r\n");
  ASSERT_EQ(units.size(), 6u);  // serial, start, two records, the framing CR LF, NO CARRIER
  // Index 3 is the second record, which must still parse as a complete hash line.
  EXPECT_TRUE(CallRecord::FromHashLine(units[3]));
  EXPECT_EQ(units[5], "NO CARRIER\r\n");
  EXPECT_TRUE(h.Send("gotg\r\n").size() <= 1);
}

TEST(ModemLine, FaultsOfTheCall) {
  {
    Harness h(ModemLine());
    h.sim().modem()->SetNoDialtone(true);
    EXPECT_TRUE(Has(h.Send("ATDT1\r"), "NO DIALTONE\r\n"));
  }
  {
    Harness h(ModemLine());
    h.sim().modem()->SetRejectPassword(true);
    const auto units = Connect(h);
    EXPECT_TRUE(Has(units, "bye\r\n"));
    EXPECT_EQ(units.back(), "NO CARRIER\r\n");
  }
  {
    Harness h(ModemLine());
    // Connect and prompt come as one write, which Harness would cut into units, so the test steps
    // the simulator itself every 10 ms and keeps the raw writes.
    h.sim().modem()->SetPromptWithConnect(true);
    h.Send("ATE0\rATDT1\r");
    std::vector<std::string> writes;
    for (int t = 0; t < 300; t += 10) {
      h.sim().Advance(t);
      for (auto& w : h.sim().TakeOutput(t)) writes.push_back(w);
    }
    EXPECT_TRUE(Has(writes, "\r\nCONNECT 9600\r\n$password:")) << "one write";
  }
}

TEST(ModemLine, TranscriptMasksThePassword) {
  Harness h(ModemLine());
  std::string transcript;
  h.sim().SetLog([&transcript](const std::string& line) { transcript += line + "\n"; });
  Connect(h);
  h.Send("godhsesam\r\ngod?\r\n");
  EXPECT_EQ(transcript.find("pelro"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("sesam"), std::string::npos) << transcript;
  // Both ways the password travels are masked: typed at the prompt it shows on the PC's line, set
  // by command it shows as the tester's field.
  EXPECT_NE(transcript.find("PC> *****"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Passwort=*****"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace kitosim::testing
