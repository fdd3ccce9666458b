// The field explanation over listings of decoded frames.

#include <gtest/gtest.h>
#include <orvin.h>

#include "explain.h"
#include "fakes.h"
#include "vocabulary.h"

namespace mirant::testing {
namespace {

// The key's name from the default interface, used to build label lines by hand.
QString Name(qint16 key) {
  return QString::fromStdString(tabrix::DefaultInterface().GetKey(key)->strName);
}
// The key's description passed through FromDecoder, which is the text a plain key field is
// expected to explain to.
QString KeyText(qint16 key) {
  return Dekoder::FromDecoder(tabrix::DefaultInterface().GetKey(key)->strDescription);
}

// The first listing line whose label resolves to the key, and its element.
struct Clicked {
  QString line;
  // Stays -1, with an empty line, when no label resolves to the key.
  qint16 element = -1;
};
// Walks the listing one line at a time, with CR removed. A line with a colon names its key in the
// text before the first colon. On a match, the element is counted by CountKeyOccurrences up to the
// end of that line, as a click would count it. The last line is checked even without a line end,
// because end falls back to the listing's size.
Clicked FindLine(const QString& listing, qint16 key) {
  qsizetype start = 0;
  while (start < listing.size()) {
    qsizetype end = listing.indexOf('\n', start);
    if (end < 0) end = listing.size();
    const QString line = listing.mid(start, end - start).remove('\r');
    QString rest = line.trimmed();
    if (line.contains(':') && Dekoder::FindKeyNumber(Dekoder::TakeToken(rest, ":")) == key) {
      return {line, Dekoder::CountKeyOccurrences(listing, static_cast<qint32>(end))};
    }
    start = end + 1;
  }
  return {};
}

QString Text(const PaneText& pane, Colour* first = nullptr) {
  // The colour is written only for a non-empty pane, so callers preset a value no check expects
  // and an empty pane fails the colour check.
  if (first && !pane.empty()) *first = pane.front().colour;
  return PaneString(pane);
}

class Explain : public ::testing::Test {
 protected:
  // Each test loads the vocabulary first, because names, key numbers and explanations come from
  // it.
  void SetUp() override { Dekoder::LoadVocabulary(); }
  // Decodes the frame as a clicked hex line does and returns its listing.
  static QString HexListing(const QString& hex, const QString& direction) {
    Dekoder::DecodeHex(hex, direction, "L-");
    // Makes the hex decoder the source ExplainField reads from; the text-decoder tests set this
    // back to false.
    Dekoder::DecodedFromHex() = true;
    QString layer2, layer3;
    // The layer 2 lines come before the layer 3 lines in the returned listing.
    Dekoder::RenderBitLines(layer2, layer3);
    return layer2 + layer3;
  }
};

// FindKeyNumber ignores case and surrounding spaces and also takes a label whose last word is a
// key's name, so "  xx SaPi  " gives 14. A label naming no key, or an empty label, gives 0.
TEST_F(Explain, KeySearchTakesTheFirstRowWhoseNameEndsTheLabel) {
  struct Case {
    QString label;
    qint16 key;
  } cases[] = {
      {"  Command/Response ", 13}, {"c/r", 12},          {"sapi", 14}, {"SAPI", 14},
      {"  xx SaPi  ", 14},         {"nothing known", 0}, {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Dekoder::FindKeyNumber(c.label), c.key) << c.label.toStdString();
}

TEST_F(Explain, FieldsOfAHexDecodedFrame) {
  // SABME from TEI 0, then a DISCONNECT with cause 16 towards the terminal.
  const QString sabme = HexListing("00 01 7F", "TE->NT");
  Colour colour = 1;
  // The frame-type line carries one of two keys, so the second is tried when the first is absent.
  Clicked type = FindLine(sabme, 20);
  if (type.line.isEmpty()) type = FindLine(sabme, 21);
  ASSERT_FALSE(type.line.isEmpty()) << sabme.toStdString();
  const auto frameType = tabrix::DefaultInterface().GetFrmTyp(111);
  ASSERT_TRUE(frameType);
  const QString typeText = Text(Dekoder::ExplainField(type.line, type.element), &colour);
  EXPECT_EQ(colour, 0xFF0000u);
  // Headings give the number twice, H with hex digits and D with decimal: 0x1B is 27.
  EXPECT_TRUE(typeText.contains(Dekoder::FromDecoder(frameType->strName) + " (H1B,D27):\n" +
                                Dekoder::FromDecoder(frameType->strDescription)))
      << typeText.toStdString();
  // The same key line explains only for some values: this value gives an empty pane, while the
  // next gives the key text.
  EXPECT_TRUE(Dekoder::ExplainField(Name(40) + ": nothing else", 0).empty());
  EXPECT_EQ(Text(Dekoder::ExplainField(Name(40) + ": Q.931 TE->NT", 0)), KeyText(40));
  // Without a colon the line is not a label, however it ends.
  EXPECT_TRUE(Dekoder::ExplainField("no colon " + Name(13), 0).empty());

  const QString disconnect = HexListing("02 81 02 02 08 01 81 45 08 02 80 90", "NT->TE");
  // The message line carries one of two keys, and the first one present is taken.
  const Clicked message =
      FindLine(disconnect, 47).line.isEmpty() ? FindLine(disconnect, 46) : FindLine(disconnect, 47);
  ASSERT_FALSE(message.line.isEmpty()) << disconnect.toStdString();
  // The message line lies above the first element, so its count is 0.
  EXPECT_EQ(message.element, 0);
  const auto msg = tabrix::DefaultInterface().GetMsg(0x45);
  // For an NT->TE frame the text ends with the NT->TE meaning; 0x45 is 69.
  EXPECT_TRUE(Text(Dekoder::ExplainField(message.line, 0))
                  .endsWith(Dekoder::FromDecoder(msg->strName) + " (H45,D69) NT->TE:\n" +
                            Dekoder::FromDecoder(msg->strSinnN2T)));
  // Element fields above the first element show nothing; its heading is 1.
  EXPECT_TRUE(Dekoder::ExplainField(Name(48) + ": x", 0).empty());
  // The count reaches 1 at the first element's heading, which explains with its element number, 8
  // in both hex and decimal.
  const Clicked heading = FindLine(disconnect, 48);
  EXPECT_EQ(heading.element, 1);
  EXPECT_TRUE(Text(Dekoder::ExplainField(heading.line, 1)).contains("(H8,D8):"));
  const Clicked cause = FindLine(disconnect, 52);
  ASSERT_FALSE(cause.line.isEmpty()) << disconnect.toStdString();
  const auto normal = tabrix::DefaultInterface().GetCause(16);
  // The cause field explains from the cause table; 0x10 is 16.
  EXPECT_EQ(Text(Dekoder::ExplainField(cause.line, cause.element), &colour),
            Dekoder::FromDecoder(normal->strName) + " (H10,D16):\n" +
                Dekoder::FromDecoder(normal->strDescription));
  // Beyond the element list: the key text, then nothing.
  EXPECT_EQ(Text(Dekoder::ExplainField(heading.line, 5)), KeyText(48));
  EXPECT_TRUE(Dekoder::ExplainField(cause.line, 5).empty());
}

TEST_F(Explain, CauseAndCallStatesFromTheTextDecoder) {
  // The text decoder's listing of a Disconnect. The cause value 10 is read as hex, which matches
  // the cause 16 expected below.
  const QString listing =
      Dekoder::ExpandL3("NT->TE L3 pd:DSS1 cr:85 Disconnect cause[cv=10(normCallClear)!] ");
  // ExplainField now reads the text decoder's results.
  Dekoder::DecodedFromHex() = false;
  const Clicked cause = FindLine(listing, 52);
  ASSERT_EQ(cause.element, 1) << listing.toStdString();
  const auto normal = tabrix::DefaultInterface().GetCause(16);
  EXPECT_EQ(Text(Dekoder::ExplainField(cause.line, cause.element)),
            Dekoder::FromDecoder(normal->strName) + " (H10,D16):\n" +
                Dekoder::FromDecoder(normal->strDescription));

  // The call-state field is explained from the shared DSS1 layer-3 header, whose states the test
  // writes directly. FindCallState finds state 10 but not 99, and the expected text is state 10's
  // number and meaning.
  auto& header = *orvin::DefaultDSS1L3().objDSS1L3Header;
  header.m_intState = 10;
  header.m_intNextState = 99;
  const auto active = Dekoder::FindCallState(10);
  ASSERT_TRUE(active);
  EXPECT_FALSE(Dekoder::FindCallState(99));
  EXPECT_EQ(Text(Dekoder::ExplainField(Name(49) + ": x", 0)),
            Dekoder::FromDecoder(active->strNr) + ": " +
                Dekoder::FromDecoder(active->strBedeutung) + "\n");
}

TEST_F(Explain, LayerTwoFieldsAndTeiManagement) {
  const QString sabme = HexListing("00 01 7F", "TE->NT");
  // Keys missing from this listing are skipped; those present explain to their key text.
  for (const qint16 key : {14, 15, 12, 13}) {
    const Clicked field = FindLine(sabme, key);
    if (field.line.isEmpty()) continue;
    EXPECT_EQ(Text(Dekoder::ExplainField(field.line, field.element)), KeyText(key)) << key;
  }
  Clicked group = FindLine(sabme, 19);
  if (group.line.isEmpty()) group = FindLine(sabme, 18);
  ASSERT_FALSE(group.line.isEmpty()) << sabme.toStdString();
  const auto uFormat = tabrix::DefaultInterface().GetFrmGrp(3);
  // The frame-group line ends with the group's name after a line break; 3 is the same in hex and
  // decimal.
  EXPECT_TRUE(Text(Dekoder::ExplainField(group.line, 0))
                  .endsWith("\n" + Dekoder::FromDecoder(uFormat->strName) + " (H3,D3):\n" +
                            Dekoder::FromDecoder(uFormat->strDescription)));

  // An identity request on SAPI 63.
  const QString request = HexListing("FC FF 03 0F 12 34 01 FF", "TE->NT");
  Clicked type = FindLine(request, 33);
  if (type.line.isEmpty()) type = FindLine(request, 32);
  ASSERT_FALSE(type.line.isEmpty()) << request.toStdString();
  const auto idRequest = tabrix::DefaultInterface().GetL2MsgTyp(1);
  EXPECT_TRUE(Text(Dekoder::ExplainField(type.line, 0))
                  .endsWith(Dekoder::FromDecoder(idRequest->strName) + " (H1,D1):\n" +
                            Dekoder::FromDecoder(idRequest->strDescription)));
}

TEST_F(Explain, HeaderOperationAndErrorFromTheTextDecoder) {
  QString listing = Dekoder::ExpandL3(
      "NT->TE L3 pd:DSS1 cr:85 Facility fac{Res,invId=5,opNr=28(BeginConf) [confId=C] "
      "[partyId=3]} ");
  Dekoder::DecodedFromHex() = false;
  const Clicked disc = FindLine(listing, 41);
  ASSERT_FALSE(disc.line.isEmpty()) << listing.toStdString();
  // The header field of a facility message explains to its key text.
  EXPECT_EQ(Text(Dekoder::ExplainField(disc.line, 0)), KeyText(41));
  const Clicked message = FindLine(listing, 46);
  ASSERT_FALSE(message.line.isEmpty());
  const auto facility = tabrix::DefaultInterface().GetMsg(0x62);
  // 0x62 is 98.
  EXPECT_TRUE(Text(Dekoder::ExplainField(message.line, 0))
                  .endsWith("(H62,D98) NT->TE:\n" + Dekoder::FromDecoder(facility->strSinnN2T)));
  // Above the first element the operation shows only its key text.
  EXPECT_EQ(Text(Dekoder::ExplainField(Name(81) + ": 28", 0)), KeyText(81));
  // The operation value is read from element 1 as the decoder stored it, not written out, so the
  // expected text follows the decoder.
  const qint16 value = orvin::DefaultDSS1L3().colDSS1Ie->Item(1)->m_intVal1;
  ASSERT_GT(value, 0);
  const auto operation = tabrix::DefaultInterface().GetOperation(value);
  ASSERT_TRUE(operation);
  // At element 1 the operation field shows the operation's name and FormatHexDec of its value. The
  // field with key 82 shows the same operation with its strNr in parentheses after two spaces.
  EXPECT_TRUE(Text(Dekoder::ExplainField(Name(81) + ": 28", 1))
                  .endsWith(Dekoder::FromDecoder(operation->strName) + " " +
                            Dekoder::FormatHexDec(value) + ":\n" +
                            Dekoder::FromDecoder(operation->strDescription)));
  EXPECT_TRUE(Text(Dekoder::ExplainField(Name(82) + ": x", 1))
                  .endsWith(Dekoder::FromDecoder(operation->strName) + "  (" +
                            Dekoder::FromDecoder(operation->strNr) + "):\n" +
                            Dekoder::FromDecoder(operation->strDescription)));

  // errNr=A gives "(HA,D10)", since 0xA is 10, while an object identifier gives only a number in
  // parentheses.
  struct Case {
    const char* facility;
    QString number;
  } cases[] = {
      {"fac{Err,invId=2C,errNr=A}", "(HA,D10):"},
      {"fac{Err,invId=2C,ObjId=359.1.1a}", "(56):"},
  };
  for (const auto& c : cases) {
    listing = Dekoder::ExpandL3(QString("NT->TE L3 pd:DSS1 cr:85 Facility ") + c.facility + " ");
    const Clicked error = FindLine(listing, 149);
    ASSERT_FALSE(error.line.isEmpty()) << listing.toStdString();
    // Read anew for each case, after that case's expansion.
    const auto* element = orvin::DefaultDSS1L3().colDSS1Ie->Item(1).get();
    ASSERT_NE(element, nullptr);
    const auto row = tabrix::DefaultInterface().GetError(element->m_intVal1);
    ASSERT_TRUE(row);
    EXPECT_EQ(Text(Dekoder::ExplainField(error.line, error.element)),
              Dekoder::FromDecoder(row->strName) + " " + c.number + "\n" +
                  Dekoder::FromDecoder(row->strDescription))
        << c.facility;
  }
}

}  // namespace
}  // namespace mirant::testing
