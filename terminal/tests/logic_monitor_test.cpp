/*
 * Checks Mirant's line helpers and monitor output: TerminateLine's marker, the static searches for
 * direction, layer and hex marker, Dekoder's text helpers, and how AppendColoured numbers, colours
 * and counts pieces. The searches are compared with QString::indexOf under Qt::CaseInsensitive, so
 * they must fold case the same way.
 */
#include <gtest/gtest.h>

#include "fakes.h"

namespace mirant::testing {
namespace {

// Inputs of two characters or fewer come back empty; a CRLF line gets ";" before its CRLF with one
// trailing space dropped, so two spaces leave one; a line without CRLF passes unchanged.
TEST(TerminateLine, EndsUnitsWithTheMarker) {
  Rig r;
  struct Case {
    QString in, out;
  } cases[] = {
      {"", ""},
      {"\r\n", ""},
      {"ab", ""},
      {"abc\r\n", "abc;\r\n"},
      {"abc \r\n", "abc;\r\n"},
      {"abc  \r\n", "abc ;\r\n"},
      {"abc", "abc"},
      {"abc\n", "abc\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(r.m.TerminateLine(c.in), c.out) << c.in.toStdString();
}

// The direction comes back upper-case with its 1-based position, NT->TE winning when both stand in
// the line, so "TE->NT NT->TE" gives 8.
TEST(LineFunctions, Direction) {
  struct Case {
    QString line, direction;
    qint32 position;
  } cases[] = {
      {"L3 NT->TE hex: 02", "NT->TE", 4},
      {"te->nt L2", "TE->NT", 1},
      {"TE->NT NT->TE", "NT->TE", 8},
      {"RING", "", 0},
  };
  for (const auto& c : cases) {
    // Starting at -5 shows the position is written even when nothing is found.
    qint32 position = -5;
    EXPECT_EQ(Mirant::FindDirection(c.line, position), c.direction);
    EXPECT_EQ(position, c.position);
  }
}

TEST(LineFunctions, LayerAndHexMarker) {
  // L3 is looked for before L2 and L1, in any case and inside words, and "L-" means none;
  // FindHexMarker is 1-based with 0 for none, so "HEX:" at index 7 gives 8.
  EXPECT_EQ(Mirant::FindLayer("NT->TE L2 xl3y"), "L3");  // also inside a word
  EXPECT_EQ(Mirant::FindLayer("NT->TE l2 UI"), "L2");
  EXPECT_EQ(Mirant::FindLayer("NT->TE L1 Activated"), "L1");
  EXPECT_EQ(Mirant::FindLayer("NT->TE hex: 02"), "L-");
  EXPECT_EQ(Mirant::FindHexMarker("NT->TE HEX: 02"), 8);
  EXPECT_EQ(Mirant::FindHexMarker("NT->TE 02"), 0);
}

// The searches fold case as Qt's case-insensitive search does, also where
// a character outside ASCII stands in the line or the needle.
TEST(LineFunctions, SearchesFoldCaseAsQtDoes) {
  // Lines with letters outside ASCII, an empty line and a one-letter line shorter than every
  // needle.
  const QString lines[] = {
      "nt->te l3 TEI:7f HeX: 08",
      QString::fromUtf8("TE\u2010>NT L\u00B3 h\u00C9x: t\u0130i:40 hex"),
      QString::fromUtf8("\u212Aito \u017Fer:1 Kito ser:2"),
      "",
      "h",
  };
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    qint32 position = 0;
    const QString direction = Mirant::FindDirection(line, position);
    const qsizetype n2t = line.indexOf("NT->TE", 0, Qt::CaseInsensitive);
    const qsizetype t2n = line.indexOf("TE->NT", 0, Qt::CaseInsensitive);
    // indexOf gives -1 when absent, so adding 1 yields the same 0 the helpers return.
    EXPECT_EQ(position, n2t >= 0 ? n2t + 1 : t2n >= 0 ? t2n + 1 : 0);
    EXPECT_EQ(direction, n2t >= 0 ? "NT->TE" : t2n >= 0 ? "TE->NT" : "");
    EXPECT_EQ(Mirant::FindHexMarker(line), line.indexOf("hex:", 0, Qt::CaseInsensitive) + 1);
    for (const char* needle : {"tei:", "kito ", "ser:", "Ser:", "x"}) {
      QString out;
      const qsizetype at = line.indexOf(needle, 0, Qt::CaseInsensitive);
      // TextBetween succeeds exactly when the needle is found and yields the text after it up to
      // the first space.
      EXPECT_EQ(Dekoder::TextBetween(line, needle, " ", out), at >= 0) << needle;
      if (at >= 0) {
        EXPECT_EQ(out, line.mid(at + qstrlen(needle)).section(' ', 0, 0)) << needle;
      }
    }
  }
}

TEST(LineFunctions, TextBetweenAndTakeToken) {
  // A failed search must leave the out value untouched.
  QString out = "kept";
  EXPECT_FALSE(Dekoder::TextBetween("abc", "Ver:", " ", out));
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(Dekoder::TextBetween("~Kito VER:2.1j x", "Ver:", " ", out));
  EXPECT_EQ(out, "2.1j");
  // Without the end separator the rest of the line is taken; an empty separator does the same.
  EXPECT_TRUE(Dekoder::TextBetween("~Kito Ver:2.1j", "Ver:", " ", out));
  EXPECT_EQ(out, "2.1j");
  EXPECT_TRUE(Dekoder::TextBetween("a[b]c", "[", "", out));
  EXPECT_EQ(out, "b]c");

  // TakeToken trims, cuts at the separator in any case and leaves the trimmed rest; a line break
  // also ends the token and empties the rest, while a text with neither keeps its trimmed content
  // as both token and rest.
  struct Case {
    QString text, separator, token, rest;
  } cases[] = {
      {"", " ", "", ""},
      {"  one two  three ", " ", "one", "two  three"},
      {"one\r\ntwo", ",", "one", ""},
      {"  single  ", ",", "single", "single"},
      {"aXb", "x", "a", "b"},
  };
  for (const auto& c : cases) {
    QString text = c.text;
    EXPECT_EQ(Dekoder::TakeToken(text, c.separator), c.token) << c.text.toStdString();
    EXPECT_EQ(text, c.rest) << c.text.toStdString();
  }
}

TEST(LineFunctions, TimestampAndFormatHexDec) {
  const QString line = "14.12.26 09:10:11 NT->TE L3 tei:41 Setup";
  qint32 position = 0;
  Mirant::FindDirection(line, position);
  QString rest;
  // The timestamp is the "dd.mm.yy hh:mm:ss" before the direction and the rest starts after the
  // direction's space; a one-digit day gives no timestamp.
  EXPECT_EQ(Dekoder::TimestampBeforeDirection(line, position, rest), "14.12.26 09:10:11");
  EXPECT_EQ(rest, "L3 tei:41 Setup");
  const QString oneDigitDay = "4.12.26 09:10:11 NT->TE L3";
  Mirant::FindDirection(oneDigitDay, position);
  EXPECT_EQ(Dekoder::TimestampBeforeDirection(oneDigitDay, position, rest), "");

  EXPECT_EQ(Dekoder::FormatHexDec(31), "(H1F,D31)");
  // Negative values show as 16-bit hex.
  EXPECT_EQ(Dekoder::FormatHexDec(-1), "(HFFFF,D-1)");
  EXPECT_EQ(Dekoder::FormatHexDec(0), "(H0,D0)");
}

// Numbered pieces get a seven-digit counter from 1 unless their first word is already a number,
// and a timestamp does not count as one; the panel shows the shown length.
TEST(Monitor, Numbering) {
  struct Case {
    const char* what;
    int lineNumbers;
    bool numbered;
    QString text;
    QString shown;
  } cases[] = {
      {"numbered", 1, true, "NT->TE L1 x;\r\n", "0000001 NT->TE L1 x;\r\n"},
      {"not asked", 1, false, "RING\r\n", "RING\r\n"},
      {"numbering off", 0, true, "NT->TE L1 x;\r\n", "NT->TE L1 x;\r\n"},
      {"first word a number", 1, true, "0000042 NT->TE L1 x;\r\n", "0000042 NT->TE L1 x;\r\n"},
      {"timestamp is no number", 1, true, "14.12.26 09:10:11 NT->TE L1;\r\n",
       "0000001 14.12.26 09:10:11 NT->TE L1;\r\n"},
  };
  for (const auto& c : cases) {
    Rig r;
    r.m.state.LineNumbers = c.lineNumbers;
    r.m.AppendColoured(255, c.text, c.numbered);
    ASSERT_EQ(r.monitor.pieces.size(), 1u) << c.what;
    EXPECT_EQ(r.monitor.pieces[0].text, c.shown) << c.what;
    EXPECT_EQ(r.monitor.pieces[0].colour, 255u) << c.what;
    EXPECT_EQ(r.host.panels["BytesCount"], QString::number(c.shown.size()) + " Bytes") << c.what;
  }
}

// Clearing empties the panes and the count but not the counter; suppression stops pieces and
// counting but still sets the colour and lets plain echoes through.
TEST(Monitor, CountingGoesOnAfterClearingAndStopsWhileSuppressed) {
  Rig r;
  r.m.AppendColoured(0, "NT->TE L1 a;\r\n", true);
  r.m.ClearMonitor();
  EXPECT_EQ(r.host.panels["BytesCount"], "0 Bytes");
  EXPECT_TRUE(r.host.handlerCalls.contains("ClearPanes"));
  r.m.AppendColoured(0, "NT->TE L1 b;\r\n", true);
  EXPECT_EQ(r.monitor.Text(), "0000002 NT->TE L1 b;\r\n");

  r.m.ToggleOutputSuppressed();
  r.m.AppendColoured(7, "NT->TE L1 c;\r\n", true);
  EXPECT_EQ(r.m.LineCounter, 2);
  EXPECT_EQ(r.monitor.colour, 7u);          // the colour is set all the same
  r.m.AppendPlain("Mirant->sio:gotg\r\n");  // echoes still show
  EXPECT_EQ(r.monitor.Text(), "0000002 NT->TE L1 b;\r\nMirant->sio:gotg\r\n");

  r.m.ResetLineCounter();
  r.m.ToggleOutputSuppressed();
  r.m.AppendColoured(0, "NT->TE L1 d;\r\n", true);
  EXPECT_TRUE(r.monitor.pieces.back().text.startsWith("0000001 "));
}

TEST(Monitor, ByteCounts) {
  Rig r;
  r.m.AppendPlain("12345");
  // Zero shows only the monitor length; any other count is added in parentheses.
  r.m.ShowByteCount(0);
  EXPECT_EQ(r.host.panels["BytesCount"], "5 Bytes");
  r.m.ShowByteCount(7);
  EXPECT_EQ(r.host.panels["BytesCount"], "5 Bytes (7 Bytes)");
  // Shows the total and what remains, 100 - 40 = 60; when nothing remains the parentheses go.
  r.m.ShowRemainingBytes(100, 40);
  EXPECT_EQ(r.host.panels["BytesCount"], "100 Bytes (60 Bytes)");
  r.m.ShowRemainingBytes(100, 100);
  EXPECT_EQ(r.host.panels["BytesCount"], "100 Bytes");
}

}  // namespace
}  // namespace mirant::testing
