/*
 * Tests turning hex text into bytes and the command box, which sends text commands trimmed with a
 * trailing CRLF and sends frames in a binary form. Each case uses a fresh rig with the port
 * opened, so only the case's own output is recorded.
 */
#include <gtest/gtest.h>

#include "fakes.h"

namespace mirant::testing {
namespace {

// Digits are paired in order and other characters are skipped. An odd count or no digits at all
// fails and leaves the output as it was.
TEST(HexTextToBytes, PairsTheDigitsAndSkipsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    QByteArray bytes;
  } cases[] = {
      {"02 01 7F", true, QByteArray("\x02\x01\x7f", 3)},
      {"02,01,7f", true, QByteArray("\x02\x01\x7f", 3)},
      {"aB cD xyz 0f", true, QByteArray("\xab\xcd\x0f", 3)},
      {"020", false, "untouched"},
      {"", false, "untouched"},
      {"xyz, - ", false, "untouched"},
  };
  for (const auto& c : cases) {
    // Preset, so failing cases can show the output stays untouched.
    QByteArray bytes = "untouched";
    EXPECT_EQ(Dekoder::HexTextToBytes(c.text, bytes), c.ok) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}

// A frame goes out as '#', a direction octet (1 for NT->TE, 0 for TE->NT), the octet count, the
// octets and CRLF. The E of TE is not counted as a digit: if it were, "02 01 7" would make six
// digits and send a frame.
TEST(CommandBox, SendsCommandsAsTypedAndFramesAsTheBinaryCommand) {
  const QByteArray noFrame = "nothing";
  struct Case {
    const char* what;
    QString text;
    QByteArray sent;
  } cases[] = {
      {"tester command", "  gom? ", "gom?\r\n"},
      {"frame to the terminal", "NT->TE 02 01 7F", QByteArray("#\x01\x03\x02\x01\x7f\r\n", 8)},
      {"frame to the network", "TE->NT 02 01 7F", QByteArray("#\x00\x03\x02\x01\x7f\r\n", 8)},
      {"trace notation", "TE->NT hex: 02 01 7F", QByteArray("#\x00\x03\x02\x01\x7f\r\n", 8)},
      {"five digits", "NT->TE 02 01 7", noFrame},
      {"no digits", "NT->TE", noFrame},
      {"256 octets", "NT->TE " + QString("00").repeated(256), noFrame},
  };
  for (const auto& c : cases) {
    Rig r;
    r.Open();
    r.m.SendCommandBox(c.text);
    // An empty output is replaced by noFrame, so a case can expect that nothing was sent.
    EXPECT_EQ(r.port.written.isEmpty() ? noFrame : r.port.written, c.sent) << c.what;
    EXPECT_TRUE(r.monitor.Text().isEmpty()) << c.what;  // no echo
  }
  Rig r;
  r.Open();
  r.m.SendCommandBox("NT->TE " + QString("00").repeated(255));
  // 255 octets fit: '#' 1, direction and count 2, octets 255, CRLF 2, total 260. One octet more is
  // refused with a single message.
  EXPECT_EQ(r.port.written.size(), 1 + 2 + 255 + 2);
  EXPECT_TRUE(r.host.messages.empty());
  r.m.SendCommandBox("NT->TE " + QString("00").repeated(256));
  EXPECT_EQ(r.host.messages.size(), 1u);
}

TEST(CommandBox, DoesNothingWithThePortClosed) {
  Rig r;
  r.m.SendCommandBox("gom?");
  r.m.SendCommandBox("NT->TE 02 01 7F");
  EXPECT_TRUE(r.port.written.isEmpty());
  EXPECT_TRUE(r.host.messages.empty());
}

}  // namespace
}  // namespace mirant::testing
