// Elements of layer-3 text lines expanded by ClsDSS1L3Ie.

#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

// Twenty-one blanks. Content puts them before every expected content line, to match the
// indentation Dekode writes into m_strCont.
const std::string kIndent(21, ' ');

// Holds the fields one Dekode call leaves behind, so a case can be checked by value after the
// object is gone.
struct Expanded {
  bool ok;
  std::string header;
  std::string cont;
  int val1;
  int val2;
};

// Sets the number and item on a fresh ClsDSS1L3Ie, runs Dekode with the direction and copies the
// result. Direction defaults to 1; the call-state test shows 1 gives "U10" and 0 gives "N10" for
// the same item.
Expanded Dekode(int number, const std::string& item, int direction = 1) {
  orvin::ClsDSS1L3Ie ie;
  ie.m_intNr = static_cast<std::int16_t>(number);
  ie.m_strItem = item;
  const bool ok = ie.Dekode(static_cast<std::int16_t>(direction));
  return {ok, ie.m_strHeader, ie.m_strCont, ie.m_intVal1, ie.m_intVal2};
}

std::string Content(const std::vector<std::string>& lines) {
  std::string out;
  // Puts "\r\n" only between lines, never after the last, and kIndent before each one. An empty
  // vector gives "", which is what MoreData and SendingComplete expect.
  for (const auto& line : lines) out += (out.empty() ? "" : "\r\n") + kIndent + line;
  return out;
}

class TextElementTest : public DecoderTest {};

// One typical content of every element the text notation expands.
TEST_F(TextElementTest, EveryElement) {
  // val1 and val2 default to 0, so a case that lists no value expects both fields to stay zero.
  struct Case {
    int number;
    std::string item;
    std::string header;  // after "InfoElement    : "
    std::vector<std::string> cont;
    int val1 = 0;
    int val2 = 0;
  };
  // Values are read as hexadecimal. For example, bc with itc=8 and itr=10 gives val1 8 and val2 16
  // (hex 10), and cause cv=10 gives val1 16.
  const std::vector<Case> cases = {
      {4,
       "bc[itc=8(unresDg),itr=10]",
       "-BearerCapability (H4,D4)",
       {"InfoTransferCapability: unrestricted digital information (H8,D8)",
        "InfoTransferRate: 64 kbit/s (H10,D16)"},
       8,
       16},
      {8,
       "cause[cv=10(normCallClear)!]",
       "-Cause (H8,D8)",
       {"CauseClass: Normal", "CauseValue: Normal call clearing (H10,D16)"},
       16},
      {16, "callId[ci=AB12]", "-CallIdentity (H10,D16)", {"CallIdentity: AB12"}},
      {20, "callState[csv=A]", "-CallState (H14,D20)", {"Call state value: U10 Aktiv (HA,D10)"}},
      {24,
       "chi[ics=2(b2)]",
       "-ChannelIdentification (H18,D24)",
       {"InfoChannelSelection: B2 channel (H2,D2)"},
       2},
      {24,
       "chi[slotNr=1F]",
       "-ChannelIdentification (H18,D24)",
       {"Channel number/ Slot map: (H1F,D31)"},
       31},
      {30,
       "progInd[pd=2]",
       "-ProgressIndicator (H1E,D30)",
       {"Progress description: Destination address is non ISDN (H2,D2)"},
       2},
      {39,
       "notInd[nd=1(userResumed)]",
       "-NotificationIndicator (H27,D39)",
       {"Notification description: User resumed (H1,D1)"},
       1},
      {40,
       "display[ia5=Verbunden]",
       "-Display (H28,D40)",
       {"Display information(IA5Characters): Verbunden"}},
      {41, "dateTime[dt=14.11.24-14:30]", "-DateTime (H29,D41)", {"Date/time = 14.11.24-14:30"}},
      {44,
       "keypad[ia5=*31#]",
       "-KeypadFacility (H2C,D44)",
       {"Keypad information(IA5Characters): *31#"}},
      {52, "signal[sig=1]", "-Signal (H34,D52)", {"Signal value: Ring back tone on (H1,D1)"}},
      {76,
       "conNum[ia5=40987654]",
       "-ConnectedNumber (H4C,D76)",
       {"Connected number(IA5Characters): 40987654"}},
      {77,
       "conSA[ia5=P1]",
       "-ConnectedSubaddress (H4D,D77)",
       {"Connected subaddress(IA5Characters): P1"}},
      {108,
       "[ia5=301234567]",
       "-CallingPartyNumber (H6C,D108)",
       {"Calling party number(IA5Characters): 301234567"}},
      {109,
       "clgPSA[ia5=P456]",
       "-CallingPartySubaddress (H6D,D109)",
       {"Calling party subaddress(IA5Characters): P456"}},
      {112,
       "cldPN[ia5=9876]",
       "-CalledPartyNumber (H70,D112)",
       {"Called party number(IA5Characters): 9876"}},
      {113,
       "cldPSA[ia5=P12]",
       "-CalledPartySubaddress (H71,D113)",
       {"Called party subaddress(IA5Characters):  P12"}},
      {116,
       "redirectingNum[ia5=4567]",
       "-RedirectingNumber (H74,D116)",
       {"Redirecting number(IA5Characters): 4567"}},
      {118,
       "redirectionNum[ia5=789]",
       "-RedirectionNumber (H76,D118)",
       {"Redirection number(IA5Characters): 789"}},
      {121, "resInd[cl=6]", "-RestartIndicator (H79,D121)", {"Class: Single interface (H6,D6)"}},
      {124,
       "llc[itc=10]",
       "-LowLayerCompatibility (H7C,D124)",
       {"InfoTransferCapability: 3.1 kHz audio (H10,D16)"}},
      {125,
       "hlc[hlci=1]",
       "-HighLayerCompatibility (H7D,D125)",
       {"High layer characteristics identification: Telephony (H1,D1)"}},
      {126, "usrUsr[ia5=Hallo]", "-UserUser (H7E,D126)", {"IA5Characters: Hallo"}},
      {160, "md ", " MoreData (HA0,D160)", {}},
      {161, "sendComp\r", " SendingComplete (HA1,D161)", {}},
  };
  // SCOPED_TRACE names the item, so a failure inside the shared loop points at its case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const Expanded e = Dekode(c.number, c.item);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.header, "InfoElement    : " + c.header);
    EXPECT_EQ(e.cont, Content(c.cont));
    EXPECT_EQ(e.val1, c.val1);
    EXPECT_EQ(e.val2, c.val2);
  }
}

TEST_F(TextElementTest, EdgeCases) {
  // Blanks and tabs go, also inside values.
  orvin::ClsDSS1L3Ie display;
  // This calls Dekode(0) directly rather than through the helper, so the test can also check that
  // m_strItem itself is rewritten.
  display.m_intNr = 40;
  display.m_strItem = "display[ia5=Hello \tWorld]";
  EXPECT_TRUE(display.Dekode(0));
  EXPECT_EQ(display.m_strItem, "display[ia5=HelloWorld]");
  EXPECT_EQ(display.m_strCont, kIndent + "Display information(IA5Characters): HelloWorld");

  // A valid ITC without "itr=": not expanded, yet the ITC is kept.
  Expanded e = Dekode(4, "bc[itc=8(unresDg)]");
  // The check fails once "itr=" is missing, yet val1 already holds the ITC read before that. The
  // header and content stay empty.
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.val1, 8);
  EXPECT_EQ(e.header, "");
  EXPECT_EQ(e.cont, "");

  // Limits: cause at most 80 hex, ITC at most 20 hex; 8000..FFFF read as
  // negative numbers and pass them.
  e = Dekode(8, "cause[cv=81(x)]");
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.val1, 0);
  e = Dekode(8, "cause[cv=80(x)]");
  EXPECT_TRUE(e.ok);
  EXPECT_EQ(e.val1, 128);
  e = Dekode(4, "bc[itc=21(x),itr=10]");
  EXPECT_FALSE(e.ok);
  // FFFF read into 16 bits is -1. Being negative, it passes the upper limit and is stored as -1.
  e = Dekode(30, "progInd[pd=FFFF]");
  EXPECT_TRUE(e.ok);
  EXPECT_EQ(e.val1, -1);
  e = Dekode(30, "progInd[pd=10000]");  // beyond 16 bits: not hexadecimal
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.val1, 0);
  // A hexadecimal value needs its terminator; a text runs to the end.
  EXPECT_FALSE(Dekode(8, "cause[cv=10]").ok);
  e = Dekode(126, "usrUsr[ia5=abc");
  EXPECT_TRUE(e.ok);
  EXPECT_EQ(e.cont, kIndent + "IA5Characters: abc");
  // The key is matched without regard to case ("IA5"). The text stops at the first "]", leaving
  // "a".
  EXPECT_EQ(Dekode(126, "usrUsr[IA5=a]bc]").cont, kIndent + "IA5Characters: a");

  // Channel selection 3 and 5.
  EXPECT_EQ(Dekode(24, "chi[ics=3(any)]").cont,
            kIndent + "InfoChannelSelection: Any channel (H3,D3)");
  // ICS 5 has no text, so nothing stands between the colon and "(H5,D5)". Even so, the element
  // counts as expanded.
  EXPECT_EQ(Dekode(24, "chi[ics=5(x)]").cont, kIndent + "InfoChannelSelection:  (H5,D5)");
  // "x" is not hexadecimal, so the element fails.
  EXPECT_FALSE(Dekode(24, "chi[ics=x(b1)]").ok);

  // Call state A by direction.
  EXPECT_EQ(Dekode(20, "callState[csv=A]", 0).cont,
            kIndent + "Call state value: N10 Aktiv (HA,D10)");
  EXPECT_EQ(Dekode(20, "callState[csv=A]", 1).cont,
            kIndent + "Call state value: U10 Aktiv (HA,D10)");

  // Elements without expansion: Network-specific facilities, Facility (for now).
  e = Dekode(32, "nsf[x=1]");
  EXPECT_FALSE(e.ok);
  EXPECT_EQ(e.header, "");
  EXPECT_FALSE(Dekode(28, "fac{Inv,invId=1,DivInfo}").ok);

  // A default object starts with m_intExpanded at 1. GetICS has texts for 0 and 1 but returns ""
  // for 4.
  orvin::ClsDSS1L3Ie ie;
  EXPECT_EQ(ie.m_intExpanded, 1);
  EXPECT_EQ(ie.GetICS(0), "No channel");
  EXPECT_EQ(ie.GetICS(1), "B1 channel");
  EXPECT_EQ(ie.GetICS(4), "");
  EXPECT_FALSE(ie.Dekode(0));  // no number, no text
}

// Texts copied from the line keep their characters, control characters
// shown as ".", so no listing line can be split or forged.
TEST_F(TextElementTest, ControlCharactersInTexts) {
  // Bytes above 0x7F are copied unchanged. CR, LF, DEL and 0x01 each become ".", and the blanks
  // are removed as in the display case.
  const Expanded e = Dekode(40,
                            "display[ia5=Gr\xC3\xBC\xC3\x9F"
                            "e\r\n Layer 3:\x7F\x01]");
  EXPECT_TRUE(e.ok);
  EXPECT_EQ(e.cont, kIndent +
                        "Display information(IA5Characters): Gr\xC3\xBC\xC3\x9F"
                        "e..Layer3:..");
  // A lone CR inside a call identity also becomes ".".
  EXPECT_EQ(Dekode(16, "callId[ci=a\rb]").cont, kIndent + "CallIdentity: a.b");
  EXPECT_EQ(Dekode(41, "dateTime[dt=\n]").cont, kIndent + "Date/time = .");
}

}  // namespace
