// The offline filter's run: small traces, settings and selections against the
// units kept, with colour, line number and listing.

#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>

#include "fakes.h"
#include "offline_filter.h"
#include "vocabulary.h"

namespace mirant::testing {
namespace {

// Distinct small colours, so a kept piece's colour tells which state colour the run chose for it.
enum : Colour {
  kL1 = 1,
  kL2Text,
  kL2Hex,
  kL3Text,
  kL3Irreg,
  kL3Hex,
  kRaw,
  kL2Vert,
  kL2Bit,
  kL3Vert,
  kL3Bit
};

void Colours(TerminalState& s) {
  s.L1Color = kL1;
  s.L2TextColor = kL2Text;
  s.L2HexColor = kL2Hex;
  s.L3TextColor = kL3Text;
  s.L3IrregColor = kL3Irreg;
  s.L3HexColor = kL3Hex;
  s.RowHexColor = kRaw;
  s.L2VertikalColor = kL2Vert;
  s.L2BitColor = kL2Bit;
  s.L3VertikalColor = kL3Vert;
  s.L3BitColor = kL3Bit;
}

// The library's decoders, with every call counted.
class CountingDecoder : public OrvinFilterDecoder {
 public:
  // Every ExpandL2, ExpandL3 and DecodeHex call is counted and forwarded, its result returned
  // unchanged.
  int calls = 0;
  QString ExpandL2(const QString& u, L2Values& v) override {
    ++calls;
    return OrvinFilterDecoder::ExpandL2(u, v);
  }
  QString ExpandL3(const QString& u, L3Values& v) override {
    ++calls;
    return OrvinFilterDecoder::ExpandL3(u, v);
  }
  FrameValues DecodeHex(const QString& h, const QString& d, const QString& l) override {
    ++calls;
    return OrvinFilterDecoder::DecodeHex(h, d, l);
  }
};

const QString kL1Unit = "NT->TE L1 Activated";
const QString kUnitL2Text = "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol";
const QString kUnitL2Hex = "TE->NT L2 hex: 00 81 7F";
const QString kSetupText = "TE->NT L3 tei:40 Setup 301234567->40987654 bc[itc=0,itr=10]";
const QString kAlertText = "NT->TE L3 tei:40 Alerting";
const QString kDiscHex = "NT->TE L3 hex: 08 01 81 45 08 02 80 90";  // cause 16
const QString kRawSabme = "TE->NT hex: 00 81 7F";
const QString kRawTeiRequest = "TE->NT hex: FC FF 03 0F 12 34 01 FF";
// The decoded layer-2 line the run writes after kRawSabme; kRawTeiRequestL2 follows kRawTeiRequest
// the same way.
const QString kRawSabmeL2 = "TE->NT L2 cmd sapi=00 tei=40 frmGrp=uFrm frmTyp=SABME pol";
const QString kRawTeiRequestL2 =
    "TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=1234 mt=IdRequest ai=7F";
const QString kL2L3 = "TE->NT L2 L3 tei:40 Alerting";
const QString kRawX31 = "TE->NT hex: 40 81 00 10 01 0B";

// One Rig, one counting decoder and a run bound to both per test or case.
struct Fixture {
  Rig r;
  CountingDecoder decoder;
  OfflineFilterRun run{r.m, r.host, decoder};
  Fixture() {
    // Reloaded per Fixture; later cases expect the default selections that an earlier case
    // changed.
    Dekoder::LoadVocabulary();
    Colours(r.m.state);
    // Numbering off, so kept pieces start with the unit text itself.
    r.m.state.LineNumbers = 0;
  }
  OfflineFilterRun::Outcome RunOver(const QString& text, qint16 contIe = 8) {
    // Units are cut from the text at ";", the form Trace produces.
    MonitorTextSource source(text, ";");
    LongRunYield yield(r.m);
    // contIe goes into the marks; the default 8 is the element whose values the cause selections
    // judge.
    return run.CalculOffline(source, MarksFromVocabulary(contIe), yield);
  }
  // The units written: colour and the text's start.
  std::vector<std::pair<Colour, QString>> Kept() const {
    std::vector<std::pair<Colour, QString>> kept;
    for (const auto& p : r.monitor.pieces) kept.push_back({p.colour, p.text});
    return kept;
  }
};

QString Trace(const QStringList& units) {
  QString t;
  // Each unit ends in ";\r\n", as units stand on the monitor.
  for (const auto& u : units) t += u + ";\r\n";
  return t;
}

template <class Collection>
void SetAll(const Collection& c, bool on) {
  for (const auto& row : *c) row->bOfflineFilter = on;
}
template <class Collection>
void Set(const Collection& c, int value, bool on) {
  // Selects by the row's number, not its position.
  c->ItemByNumber(value)->bOfflineFilter = on;
}

TEST(OfflineFilter, UnitsKeptBySettingsAndSelection) {
  const QString all = Trace({kL1Unit, kUnitL2Text, kUnitL2Hex, kSetupText, kAlertText, kDiscHex,
                             kRawSabme, kRawTeiRequest, "L3 no direction Setup", kL2L3});
  struct Case {
    const char* what;
    std::function<void(TerminalState&, VocabularyCollections&)> set;
    std::vector<QString> kept;  // starts of the written pieces, in order
  } cases[] = {
      {"everything, no listing",
       [](TerminalState&, VocabularyCollections&) {},
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kSetupText, kAlertText, kDiscHex, kRawSabme, kRawSabmeL2,
        kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
      {"layer 2 hex only, layer 1 and 3 off",
       [](TerminalState& s, VocabularyCollections&) {
         // OfflineL2 of 1 keeps layer-2 hex units and raw frames but not layer-2 text, so raw
         // frames come without their decoded line; layers 1 and 3, kL2L3 included, are dropped.
         s.OfflineL1 = 0;
         s.OfflineL2 = 1;
         s.OfflineL3 = 0;
       },
       {kUnitL2Hex, kRawSabme, kRawTeiRequest}},
      {"layer 2 text only",
       [](TerminalState& s, VocabularyCollections&) { s.OfflineL2 = 2; },
       {kL1Unit, kUnitL2Text, kSetupText, kAlertText, kDiscHex, kRawSabme, kRawSabmeL2,
        kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
      {"no TE->NT at layer 3, no raw TE->NT",
       [](TerminalState& s, VocabularyCollections&) {
         // TE->NT layer-3 units and raw TE->NT frames go with their decoded lines, while TE->NT
         // layer-2 units stay.
         s.OfflineL3T2N = 0;
         s.OfflineRohT2N = 0;
       },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kAlertText, kDiscHex}},
      {"no message selected",
       [](TerminalState&, VocabularyCollections& v) { SetAll(v.colMsg, false); },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kRawSabme, kRawSabmeL2, kRawTeiRequest,
        kRawTeiRequestL2}},
      {"Setup deselected",
       [](TerminalState&, VocabularyCollections& v) { Set(v.colMsg, 5, false); },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kAlertText, kDiscHex, kRawSabme, kRawSabmeL2,
        kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
      {"no element: only messages without elements pass",
       [](TerminalState&, VocabularyCollections& v) { SetAll(v.colIE, false); },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kAlertText, kRawSabme, kRawSabmeL2, kRawTeiRequest,
        kRawTeiRequestL2, kL2L3}},
      {"all elements, cause 16 deselected: messages without elements fail",
       [](TerminalState&, VocabularyCollections& v) { Set(v.colCauses, 16, false); },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kSetupText, kRawSabme, kRawSabmeL2, kRawTeiRequest,
        kRawTeiRequestL2}},
      {"one ITC deselected, causes listed: values not looked at",
       [](TerminalState&, VocabularyCollections& v) { Set(v.colITC, 0, false); },
       {kL1Unit, kUnitL2Text, kUnitL2Hex, kSetupText, kAlertText, kDiscHex, kRawSabme, kRawSabmeL2,
        kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
      {"TEI 0x40 deselected",
       [](TerminalState&, VocabularyCollections& v) { Set(v.colTei, 0x40, false); },
       // "L2 L3" is no header the text decoder knows: no TEI, message 0.
       {kL1Unit, kDiscHex, kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
      {"no frame type, TEI management selected",
       [](TerminalState&, VocabularyCollections& v) { SetAll(v.colFrmTyp, false); },
       {kL1Unit, kSetupText, kAlertText, kDiscHex, kRawTeiRequest, kRawTeiRequestL2, kL2L3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // The vocabulary is changed in place; the next Fixture reloads it.
    c.set(f.r.m.state, Dekoder::Vocabulary());
    EXPECT_EQ(f.RunOver(all), OfflineFilterRun::Outcome::Completed);
    std::vector<QString> got;
    // chopped(3) removes the ";\r\n" each written piece ends with.
    for (const auto& [colour, text] : f.Kept()) got.push_back(text.chopped(3));
    EXPECT_EQ(got, c.kept);
    EXPECT_TRUE(f.r.host.messages.empty());
  }
}

// With numbering and all listings on: a unit already starting with a number keeps it and does not
// advance the counter, so the next unit gets 0000001; text and hex layer-2 units are followed by
// their L2Vert and L2Bit listings, a layer-3 hex unit by its L3Bit listing, and a raw frame by its
// unnumbered decoded layer-2 line and that line's listing.
TEST(OfflineFilter, ColoursNumbersAndListings) {
  Fixture f;
  TerminalState& s = f.r.m.state;
  s.LineNumbers = 1;
  s.OfflineL2Vertikal = 1;
  s.OfflineL3Vertikal = 1;
  s.OfflineRohVertikal = 1;
  // The irregular "Setup !" expands to nothing, so no listing follows it.
  f.RunOver(Trace({"0000007 " + kL1Unit, kUnitL2Text, kUnitL2Hex, "TE->NT L3 tei:40 Setup !",
                   kDiscHex, kRawSabme}));
  const auto kept = f.Kept();
  const std::vector<std::pair<Colour, QString>> want = {
      {kL1, "0000007 NT->TE L1"},        {kL2Text, "0000001 TE->NT L2"},
      {kL2Vert, "Layer 2: Q.921"},       {kL2Hex, "0000002 TE->NT L2 hex"},
      {kL2Bit, "Layer 2: Q.921"},        {kL3Irreg, "0000003 TE->NT L3"},
      {kL3Hex, "0000004 NT->TE L3 hex"}, {kL3Bit, "Layer 3: Q.931"},
      {kRaw, "0000005 TE->NT hex"},      {kL2Text, "TE->NT L2 cmd sapi=00"},
      {kL2Bit, "Layer 2: Q.921"},
  };
  ASSERT_EQ(kept.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(kept[i].first, want[i].first) << i;
    EXPECT_TRUE(kept[i].second.startsWith(want[i].second)) << i << kept[i].second.toStdString();
    EXPECT_TRUE(kept[i].second.endsWith(";\r\n")) << i;
  }
}

// With everything selected and no listing the run decides without any decoder call.
TEST(OfflineFilter, NoDecoderCallWithEverythingSelectedAndNoListing) {
  Fixture f;
  f.RunOver(Trace({kUnitL2Text, kUnitL2Hex, kSetupText, kDiscHex}));
  EXPECT_EQ(f.decoder.calls, 0);
  EXPECT_EQ(f.r.monitor.pieces.size(), 4u);
}

TEST(OfflineFilter, UnknownTeiDroppedAtLayer3ButNotAtLayer2) {
  Fixture f;
  Set(Dekoder::Vocabulary().colTei, 5, false);
  // TEI "FFF" is not in the table: both layer-3 units carrying it are dropped, text and hex alike.
  f.RunOver(Trace({"TE->NT L3 tei:FFF Alerting", "TE->NT L3 tei:FFF hex: 08 01 81 01",
                   "TE->NT L3 tei:40 Alerting"}));
  ASSERT_EQ(f.r.monitor.pieces.size(), 1u);
  EXPECT_TRUE(f.r.monitor.pieces[0].text.startsWith("TE->NT L3 tei:40"));
  // A frame whose TEI the table lacks passes FilterL2's TEI step.
  f.run.summary.bTeiAll = false;
  EXPECT_EQ(f.run.FilterL2(111, 0, 200), 1);
  EXPECT_EQ(f.run.FilterL2(111, 0, 5), 0);
}

TEST(OfflineFilter, ElementTests) {
  Fixture f;
  VocabularyCollections& v = Dekoder::Vocabulary();
  // The summary is built from the current marks so CheckIe sees the changed selections.
  f.run.summary = InitFilter(MarksFromVocabulary(8));
  Set(v.colIE, 0x1C, false);  // facility
  EXPECT_EQ(f.run.CheckIe(0x1C, 0), 0);
  // Element 0x70 is passed whatever its value; only its own mark counts.
  EXPECT_EQ(f.run.CheckIe(0x70, 12345), 1);  // not content-bearing: its mark decides
  EXPECT_EQ(f.run.CheckIe(0x7E7, 0), 0);     // unknown element
  Set(v.colCauses, 17, false);
  // For element 8 the value is checked against the causes: deselected 17 fails, 16 passes, and an
  // unknown cause fails.
  EXPECT_EQ(f.run.CheckIe(8, 17), 0);
  EXPECT_EQ(f.run.CheckIe(8, 16), 1);
  EXPECT_EQ(f.run.CheckIe(8, 127 + 1000), 0);  // unknown cause
  // An element without a value cannot be judged and throws.
  EXPECT_THROW(f.run.CheckIeBin({8, std::nullopt}), FilterFailure);
  // All elements, not all contents: a message without elements fails.
  f.run.summary.bContAll = false;
  // Message 1 without elements, when contents are not all selected.
  EXPECT_EQ(f.run.FilterL3Text({1, "", {}}), 0);
  // No element at all: it passes.
  f.run.summary.bIeAll = false;
  f.run.summary.bIeNone = true;
  f.run.summary.bContAll = true;
  EXPECT_EQ(f.run.FilterL3Text({1, "", {}}), 1);
}

// Only message 5 is selected, yet the raw X.31 frame is kept on its layer-2 values alone, until
// its TEI is deselected.
TEST(OfflineFilter, RawX31DecidedByLayer2Alone) {
  Fixture f;
  SetAll(Dekoder::Vocabulary().colMsg, false);
  Set(Dekoder::Vocabulary().colMsg, 5, true);
  f.r.m.state.OfflineL2 = 1;
  f.r.m.state.OfflineL3 = 1;
  f.RunOver(Trace({kRawX31}));
  EXPECT_EQ(f.r.monitor.pieces.size(), 1u);
  SetAll(Dekoder::Vocabulary().colTei, false);
  Set(Dekoder::Vocabulary().colTei, 1, true);
  f.RunOver(Trace({kRawX31}));  // TEI 0 deselected
  EXPECT_EQ(f.r.monitor.pieces.size(), 0u);
}

TEST(OfflineFilter, PrefixAndTextUnitWithoutHeader) {
  Fixture f;
  // A leading "12% " is stripped from the unit, while "%" elsewhere in a line stays.
  f.r.m.state.SuppressProcent = 1;
  f.RunOver(Trace({"12% TE->NT L3 tei:40 hex: 08 01 81 45", "NT->TE L1 Display 50%", "NT->TE L1 %",
                   "TE->NT L1 x%y"}));
  std::vector<QString> got;
  for (const auto& p : f.r.monitor.pieces) got.push_back(p.text);
  EXPECT_EQ(got, (std::vector<QString>{"TE->NT L3 tei:40 hex: 08 01 81 45;\r\n",
                                       "NT->TE L1 Display 50%;\r\n", "NT->TE L1 %;\r\n",
                                       "TE->NT L1 x%y;\r\n"}));
  // A text unit whose header is not recognised is message 0 without elements,
  // whatever the unit before left in the text decoder.
  CountingDecoder d;
  L3Values v;
  // The same L3Values is reused, showing that nothing of the Setup carries over to the unknown
  // header.
  d.ExpandL3(kSetupText, v);
  EXPECT_EQ(v.msgNr, 5);
  EXPECT_FALSE(v.elements.empty());
  d.ExpandL3("TE->NT L3 tei:40 NoSuchMessage bc[itc=0]", v);
  EXPECT_EQ(v.msgNr, 0);
  EXPECT_TRUE(v.elements.empty());
  EXPECT_TRUE(v.tei.isEmpty());
}

// Deselecting cause 16 forces the content test, and the cut cause element cannot be decoded: the
// run fails with one message, the first unit stays written, the third is never reached, and the
// byte panel matches the monitor length.
TEST(OfflineFilter, FailureEndsTheRunAndKeepsWhatWasWritten) {
  Fixture f;
  Set(Dekoder::Vocabulary().colCauses, 16, false);
  // A cause element cut short: its value is not decoded.
  f.r.m.state.OfflineL1 = 1;
  const auto outcome = f.RunOver(Trace({kL1Unit, "NT->TE L3 hex: 08 01 81 45 08 01", kL1Unit}));
  EXPECT_EQ(outcome, OfflineFilterRun::Outcome::Failed);
  ASSERT_EQ(f.r.host.messages.size(), 1u);
  EXPECT_EQ(f.r.host.messages[0].text, "Fehler in der Dekodierung");
  EXPECT_EQ(f.r.monitor.pieces.size(), 1u);
  EXPECT_EQ(f.r.host.panels["BytesCount"], QString("%1 Bytes").arg(f.r.monitor.Length()));
}

TEST(OfflineFilter, HeaderThatFailedToDecode) {
  Fixture f;
  Set(Dekoder::Vocabulary().colCauses, 16, false);
  // A raw SAPI-0 frame whose layer 3 is no Q.931 message: layer 2 decides.
  EXPECT_EQ(f.RunOver(Trace({"NT->TE hex: 00 81 97 00 00 02 04 01"})),
            OfflineFilterRun::Outcome::Completed);
  // An unrecognised layer 3 in a raw frame is left to layer 2; the same bytes as a layer-3 hex
  // unit fail the run.
  EXPECT_EQ(f.r.monitor.pieces.size(), 3u);  // the unit and its layer-2 and layer-3 texts
  // The same layer 3 as a layer-3 hex unit cannot be tested.
  EXPECT_EQ(f.RunOver(Trace({"NT->TE L3 hex: 00 02 04 01"})), OfflineFilterRun::Outcome::Failed);
}

TEST(OfflineFilter, LayerTwoFailureWithoutControlField) {
  Fixture f;
  // Deselecting frame type 111 forces the frame-type test, which the one-byte frame without
  // control field cannot pass.
  Set(Dekoder::Vocabulary().colFrmTyp, 111, false);
  EXPECT_EQ(f.RunOver(Trace({"TE->NT L2 hex: 00"})), OfflineFilterRun::Outcome::Failed);
}

// Each run starts from an emptied monitor but the counter goes on: the first run writes 1 and 2,
// the second 3 and 4, otherwise the text is the same, and the trailing part without marker is no
// unit either time.
TEST(OfflineFilter, TwoRunsOverTheSameCopyAgree) {
  Fixture f;
  f.r.m.state.LineNumbers = 1;
  const QString copy = Trace({kL1Unit, kSetupText}) + "TE->NT L1 no end marker";
  f.RunOver(copy);
  const QString first = f.r.monitor.Text();
  f.RunOver(copy);
  EXPECT_EQ(f.r.monitor.Text().mid(0, 8), "0000003 ");
  EXPECT_EQ(f.r.monitor.Text().mid(8), first.mid(8).replace("0000002", "0000004"));
}

// Suppressed monitor output holds back the tester's live lines, not the result
// the user asked for: the emptied monitor gets the units that passed.
TEST(OfflineFilter, ResultReachesTheMonitorWhileOutputIsSuppressed) {
  // Suppression holds back the live line and does not count it, yet the run's units reach the
  // monitor numbered from 1, and the flag is still set afterwards.
  Fixture f;
  TerminalState& s = f.r.m.state;
  s.LineNumbers = 1;
  s.OfflineL3Vertikal = 1;
  s.bOutputSuppressed = true;
  f.r.m.AppendColoured(kL1, kL1Unit + ";\r\n", true);
  EXPECT_TRUE(f.r.monitor.pieces.empty());
  f.RunOver(Trace({kL1Unit, kDiscHex}));
  const auto kept = f.Kept();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], std::make_pair(Colour(kL1), "0000001 " + kL1Unit + ";\r\n"));
  EXPECT_TRUE(kept[1].second.startsWith("0000002 " + kDiscHex));
  EXPECT_EQ(kept[2].first, Colour(kL3Bit));
  EXPECT_TRUE(s.bOutputSuppressed);
  // Live output after the run stays suppressed.
  f.r.m.AppendColoured(kL1, kL1Unit + ";\r\n", true);
  EXPECT_EQ(f.r.monitor.pieces.size(), 3u);
}

// Counts units handed out and asks for a cancel after the second.
class CancellingSource : public MonitorTextSource {
 public:
  CancellingSource(const QString& t, Mirant& m) : MonitorTextSource(t, ";"), m_(m) {}
  Step Next(QString& unit) override {
    // Sets bCancel on the second call, before that unit is handed out.
    if (++n_ == 2) m_.bCancel = true;
    return MonitorTextSource::Next(unit);
  }
  int n_ = 0;
  Mirant& m_;
};

// The unit handed out with the cancel request is still written, so two pieces remain, and bCancel
// is false afterwards.
TEST(OfflineFilter, CancelKeepsWhatWasWritten) {
  Fixture f;
  const QString text = Trace({kL1Unit, kL1Unit, kL1Unit, kL1Unit});
  CancellingSource source(text, f.r.m);
  LongRunYield yield(f.r.m);
  EXPECT_EQ(f.run.CalculOffline(source, MarksFromVocabulary(8), yield),
            OfflineFilterRun::Outcome::Cancelled);
  EXPECT_EQ(f.r.monitor.pieces.size(), 2u);
  EXPECT_FALSE(f.r.m.bCancel);
}

// The file source ends a unit at the first marker of a line and skips the rest of that line, CR
// LF, LF or CR alike; a line without marker gives nothing and a line holding only the marker gives
// an empty unit; bytes are read as Latin-1 and the position ends at the data size.
TEST(OfflineFilter, SourcesCutUnits) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList units;
  } cases[] = {
      {"CR LF, LF and CR", "a;\r\nb;\nc;\rd;", {"a", "b", "c", "d"}},
      {"no marker skipped, text after the first ignored", "x\r\na;b;c\r\n;\r\n", {"a", ""}},
      {"Latin-1", "\xe4;\r\n", {QString::fromLatin1("\xe4")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QBuffer buffer;
    buffer.setData(c.bytes);
    buffer.open(QIODevice::ReadOnly);
    FileUnitSource file(buffer, c.bytes.size(), ";");
    QStringList got;
    QString unit;
    while (file.Next(unit) == UnitSource::Step::Unit) got << unit;
    EXPECT_EQ(got, c.units);
    EXPECT_EQ(file.Position(), c.bytes.size());
  }
  // The monitor: the line end after the marker is skipped, a last part without
  // marker is no unit.
  const QString text = "a;\nb;\r\nc;d;\r\ne";
  MonitorTextSource monitor(text, ";");
  QStringList got;
  QString unit;
  while (monitor.Next(unit) == UnitSource::Step::Unit) got << unit;
  // Unlike the file source, the monitor source cuts every marker in a line, so "c;d;" gives two
  // units.
  EXPECT_EQ(got, (QStringList{"a", "b", "c", "d"}));
}

TEST(OfflineFilter, SummaryFromMarks) {
  // With no marks, "all" and "none" both hold and bTMSome is false.
  const SelectionSummary empty = InitFilter({});
  EXPECT_TRUE(empty.bMsgAll && empty.bMsgNone && empty.bTMAll && !empty.bTMSome);
  ListMarks m;
  m.msg = {true, false};
  m.tm = {false, true};
  m.cont = {false};
  // Mixed marks make a list neither all nor none; one marked tm entry sets bTMSome, and an
  // unmarked cont entry clears bContAll.
  const SelectionSummary s = InitFilter(m);
  EXPECT_FALSE(s.bMsgAll);
  EXPECT_FALSE(s.bMsgNone);
  EXPECT_FALSE(s.bTMAll);
  EXPECT_TRUE(s.bTMSome);
  EXPECT_FALSE(s.bContAll);
}

}  // namespace
}  // namespace mirant::testing
