// Drives the decode-frames tool on a small input.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `tool` is the start of the command: the tool, with variables set before it.
ToolRun RunTool(const std::string& input, const std::string& arguments = {},
                const std::string& tool = std::string("\"") + DECODE_FRAMES_TOOL + "\"") {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("decode-frames-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "in.txt", std::ios::binary) << input; }
  const std::string command = tool + " " + arguments + " < \"" + (dir / "in.txt").string() +
                              "\" > \"" + (dir / "out.txt").string() + "\" 2> \"" +
                              (dir / "err.txt").string() + "\"";
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(dir / "out.txt");
  run.err = ReadFile(dir / "err.txt");
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace

TEST(DecodeFramesTool, PrintsListingAndSummaryPerFrame) {
  const ToolRun run = RunTool(
      "# a comment, then an empty line\n"
      "\n"
      "TE->NT L3 08 01 05 05 A1 78 02 01 02\n"
      "NT->TE L2 02010 10B\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Layer 3: Q.931 TE->NT (User to Network)\r\n"
            " 08   00001000    ProtocolDiscriminator    : DSS1 (H8,D8)\r\n"
            " 01   00000001    LengthOfTheCallRef       : 1\r\n"
            " 05   0-------    CallRefFlag              : Orgination Side\r\n"
            "      -0000101    CallReference            : (H5,D5)\r\n"
            " 05   00000101    MessageType              : Setup\r\n"
            " A1   10100001    InfoElement              : SendingComplete\r\n"
            " 78   01111000    InfoElement              : TransitNetworkSelection\r\n"
            " 02   00000010       Length                : 2\r\n"
            "TE->NT L3 pd:DSS1 cr:05 Setup .....->..... sendComp trNetworkSel \r\n"
            "\r\n"
            "Layer 2: Q.921 NT->TE (Network to User)\r\n"
            " 02   000000--    SAPI                     : Call control procedures (H0,D0)\r\n"
            "      ------1-    Command/Response         : Command\r\n"
            "      -------0    ExtensionBit             : with extension\r\n"
            " 01   0000000-    TEI                      : (H0,D0)\r\n"
            "      -------1    ExtensionBit             : no extension\r\n"
            " 01   000000--    FrameType                : RR (Receive ready)\r\n"
            "      ------01    FrameGroup               : S (Supervisory format)\r\n"
            " 0B   0000101-    ReceiveSequenceNr n(r)   : (H5,D5)\r\n"
            "      -------1    Pol/Final-Bit            : 1\r\n"
            "NT->TE L2 cmd sapi=00 tei=00 frmGrp=sFrm frmTyp=RR n(r)=05 pol\r\n"
            "\r\n");
}

TEST(DecodeFramesTool, WholeFrameGivesBothSummaryLines) {
  const ToolRun run = RunTool("TE->NT L- 00 81 00 00 08 01 05 05 A1\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string tail =
      "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00\r\n"
      "TE->NT L3 tei:40 pd:DSS1 cr:05 Setup .....->..... sendComp \r\n"
      "\r\n";
  ASSERT_GE(run.out.size(), tail.size());
  EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
}

TEST(DecodeFramesTool, ReportsUnreadableLinesAndGoesOn) {
  const ToolRun run = RunTool(
      "XX->YY L2 02 01\n"
      "TE->NT L1 02 01\n"
      "TE->NT L2 0 2 1\n"
      "TE->NT L2 02 zz\n"
      "TE->NT L2\n"
      "FC FF 03\n"
      "TE->NT L2 FC FF 03 0F 12 34 01 FF\n");
  EXPECT_EQ(run.status, 1);
  for (const char* expected : {"line 1: direction", "line 2: layer", "line 3: odd number",
                               "line 4: not a hex digit", "line 5: no octets", "line 6: "}) {
    EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
  }
  // The readable line after them is decoded.
  EXPECT_NE(run.out.find("TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1234 "
                         "mt=IdRequest ai=7F\r\n"),
            std::string::npos)
      << run.out;
}

// The help tells the exit status as the tool gives it: a frame whose listing
// ends in a decoding-error line is decoded (0); an unreadable line gives 1.
TEST(DecodeFramesTool, HelpStatesTheExitStatusTheToolGives) {
  const ToolRun help = RunTool("", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Exit status: 0 every line read and decoded (a frame whose listing "
                          "holds a\n  decoding-error line counts as decoded); 1 some line"),
            std::string::npos)
      << help.out;

  // An element whose length runs past the message: a decoding-error line.
  const ToolRun decodingError = RunTool("TE->NT L3 08 01 05 05 1C 09 91\n");
  EXPECT_NE(decodingError.out.find("decoding error"), std::string::npos) << decodingError.out;
  EXPECT_EQ(decodingError.status, 0) << decodingError.err;
  EXPECT_EQ(RunTool("TE->NT L3 08 01 05 05 1C 09 91\nTE->NT L3 0\n").status, 1);
}

namespace {

// A line that runs out of memory, the line after it, and what the output of
// the line after it holds (null: nothing is printed).
struct OutOfMemoryCase {
  const char* arguments;
  std::string input;
  const char* next;
};

// Runs the tool on the case with a copy that runs out of memory once it holds
// 48 MiB: the first line is reported and skipped, the next one done.
void ExpectReportedAndSkipped(const OutOfMemoryCase& c) {
  SCOPED_TRACE(std::string(c.arguments) + " " + c.input.substr(0, 34));
  const ToolRun run =
      RunTool(c.input, c.arguments,
              std::string("KITO_ALLOCATION_CAP_MB=48 \"") + DECODE_FRAMES_CAPPED_TOOL + "\"");
  EXPECT_EQ(run.status, 1) << run.err.substr(0, 2000);
  EXPECT_NE(run.err.find("decode-frames: line 1: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("out of memory"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("line 2"), std::string::npos) << run.err;
  if (c.next) {
    EXPECT_NE(run.out.find(c.next), std::string::npos) << run.out.substr(0, 2000);
  }
}

}  // namespace

// A line whose decode runs out of memory is reported and skipped, and the
// next line is decoded: the report itself needs no memory.
TEST(DecodeFramesTool, RunningOutOfMemoryReportsTheLineAndGoesOn) {
  // A SETUP with two million Sending-complete elements.
  std::string frame = "TE->NT L3 08 01 05 05";
  for (int i = 0; i < 2'000'000; ++i) frame += " A1";
  const OutOfMemoryCase cases[] = {
      {"", frame + "\nTE->NT L3 08 01 05 07\n", "TE->NT L3 pd:DSS1 cr:05 Connect"},
      {"--quiet", frame + "\nTE->NT L3 08 01 05 07\n", nullptr},
  };
  for (const OutOfMemoryCase& c : cases) ExpectReportedAndSkipped(c);
}

// The same for a text line, whether the line itself takes the memory or its
// expansion does (which the text decoder would otherwise take for a line it
// cannot expand, or for one with elements missing), printed or not.
TEST(DecodeFramesTool, TextRunningOutOfMemoryReportsTheLineAndGoesOn) {
  // The text of a SETUP with one and a half million Sending-complete elements
  // (13.5 MB), and of a DISCONNECT with 100,000 causes (3 MB).
  std::string setupText = "TE->NT L3 pd:DSS1 cr:05 Setup";
  for (int i = 0; i < 1'500'000; ++i) setupText += " sendComp";
  std::string causesText = "TE->NT L3 pd:DSS1 cr:05 Disconnect";
  for (int i = 0; i < 100'000; ++i) causesText += " cause[cv=10(normCallClear)!]";
  const std::string connect = "\nNT->TE L3 pd:DSS1 cr:81 Connect\n";
  const OutOfMemoryCase cases[] = {
      {"--text", setupText + connect, "MessageType    : Connect"},
      {"--text", causesText + connect, "MessageType    : Connect"},
      {"--quiet --text", causesText + connect, nullptr},
  };
  for (const OutOfMemoryCase& c : cases) ExpectReportedAndSkipped(c);
}

TEST(DecodeFramesTool, QuietPrintsNothing) {
  const ToolRun run = RunTool("TE->NT L- 02 01 01 0B\nTE->NT L3 08 01 05 05\n", "--quiet");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(RunTool("", "--bogus").status, 2);
}

namespace {

// Runs the tool through the shell with the redirections given; its standard
// error comes back.
ToolRun RunShell(const std::string& redirections) {
  const auto err =
      std::filesystem::temp_directory_path() /
      ("decode-frames-test-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".err");
  const std::string command = std::string("\"") + DECODE_FRAMES_TOOL + "\" " + redirections +
                              " 2> \"" + err.string() + "\"";
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = ReadFile(err);
  std::filesystem::remove(err);
  return run;
}

}  // namespace

TEST(DecodeFramesTool, InputAndOutputErrorsEndTheRun) {
  struct Case {
    std::string redirections;
    const char* message;
  };
  const auto input = std::filesystem::temp_directory_path() / "decode-frames-test-io.txt";
  { std::ofstream(input, std::ios::binary) << "TE->NT L3 08 01 05 05\n"; }
  const std::string frame = "< \"" + input.string() + "\"";
  const Case cases[] = {
      {"< /dev/null > /dev/full", nullptr},  // nothing to write: no error
      {frame + " > /dev/full", "cannot write the output: "},
      {frame + " >&-", "cannot write the output: "},
      {"< / > /dev/null", "cannot read the input: "},
      {"<&- > /dev/null", "cannot read the input: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirections);
    const ToolRun run = RunShell(c.redirections);
    if (!c.message) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  std::filesystem::remove(input);
}

TEST(DecodeFramesTool, BadLinesAreEchoedShortAndEscaped) {
  using namespace std::string_literals;
  std::string input = "TE->NT L3 08 01 \x1B[31m\x00\r\xC3\x00"s;
  input += std::string(10'000'000, 'A') + "\n";
  input += "\xC3\x1B]0;x\x07 L3 08\n";
  input += "TE->NT\tL3\t08 01 05 05\n";  // tabs between the fields
  input += "TE->NT L3 " + std::string((std::size_t{16} << 20) + 10, '0') + "\n";
  input += "TE->NT L3 08 01 05 07\n";
  const ToolRun run = RunTool(input);
  EXPECT_EQ(run.status, 1);
  EXPECT_LT(run.err.size(), 600u) << run.err.substr(0, 600);
  for (const char* expected :
       {"line 1: not a hex digit: '\\x1B': TE->NT L3 08 01 \\x1B[31m\\x00\\x0D\\xC3\\x00AAA",
        "line 2: direction must be TE->NT or NT->TE, not \"\\xC3\\x1B]0;x\\x07\"",
        "line 4: line longer than 16777216 characters: TE->NT L3 000"}) {
    EXPECT_NE(run.err.find(expected), std::string::npos) << expected << "\n" << run.err;
  }
  for (char c : run.err) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (u >= 0x20 && u < 0x7F)) << static_cast<int>(u);
  }
  EXPECT_EQ(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Setup"), std::string::npos);
  EXPECT_NE(run.out.find("TE->NT L3 pd:DSS1 cr:05 Connect"), std::string::npos);
}
