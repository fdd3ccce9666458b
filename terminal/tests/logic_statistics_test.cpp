// The statistics run: small traces in hex and text mode against the counts on
// the vocabulary rows, the list rows and the TEI tree; the report's bytes and
// the double-click search texts.

#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>

#include "fakes.h"
#include "statistics.h"
#include "vocabulary.h"

namespace mirant::testing {
namespace {

// A text-notation unit from TE to NT. It counts only when StatistikHex is 0. In the hex-mode case
// below it leaves no row, and in text mode it gives "Setup|H05|1|0" plus the four kSetupElements
// rows.
const QString kSetupText =
    "TE->NT L3 tei:40 pd:DSS1 cr:01 Setup 301234567->40987654 "
    "bc[itc=0(speech),itr=10] chi[ics=3(any)]";
const QString kAlertText = "NT->TE L3 tei:40 pd:DSS1 cr:81 Alerting";
// A hex unit, so it is the mirror of kSetupText: it counts only in hex mode and is left out in
// text mode.
const QString kDiscHex = "NT->TE L3 tei:40 hex: 08 01 81 45 08 02 80 90";  // cause 16
// A layer-1 unit without "hex:". It counts in both modes.
const QString kL1Activated = "NT->TE L1 Activated";
// The elements of kSetupText (the numbers are elements too).
const QStringList kSetupElements = {"CallingPartyNumber|H6C|1|0", "CalledPartyNumber|H70|1|0",
                                    "BearerCapability|H04|1|0", "ChannelIdentification|H18|1|0"};

// Every test builds its own Fixture so that list rows start empty. The constructor loads the
// vocabulary before any run, because the message, element and cause rows are looked up there. It
// also hooks onRefresh so a test can check that the run asked for redraws.
struct Fixture {
  Rig r;
  OrvinFilterDecoder decoder;
  StatisticsRun run{r.m, r.host, decoder};
  int refreshes = 0;
  Fixture() {
    Dekoder::LoadVocabulary();
    run.onRefresh = [this] { ++refreshes; };
  }
  // StatistikHex is set before the run because the run reads the mode from the state, not from an
  // argument. The source cuts the text at ";", the same end marker Trace appends.
  StatisticsRun::Outcome RunOver(const QString& text, bool hex) {
    r.m.state.StatistikHex = hex ? 1 : 0;
    MonitorTextSource source(text, ";");
    LongRunYield yield(r.m);
    return run.BuildStatistik(source, yield);
  }
  // The rows of a list in the order of first occurrence: text, sub-items.
  QStringList Rows(StatisticsRun::List list) const {
    // Each row is joined as text, then sub-items. For messages that gives "Setup|H05|1|0": number,
    // TE->NT count, NT->TE count, the order the report prints them in. Layer-1 rows have no
    // number, as in "Activated|1|1".
    QStringList rows;
    for (const auto& row : run.lists[list].Rows()) {
      rows << (QStringList{row.text} + row.subItems).join("|");
    }
    return rows;
  }
  // The tree, one line a node, indented by level.
  QStringList Tree() const {
    QStringList lines;
    const auto& nodes = run.tree.Nodes();
    // std::function rather than auto, so the lambda can call itself for the children. Two spaces
    // per level give "    Setup  (2)" at depth 2.
    std::function<void(int, int)> walk = [&](int node, int depth) {
      lines << QString(depth * 2, ' ') + nodes[static_cast<std::size_t>(node)].label;
      for (int child : nodes[static_cast<std::size_t>(node)].children) walk(child, depth + 1);
    };
    // Roots are walked in the order Roots() gives, and each subtree depth-first.
    for (int root : run.tree.Roots()) walk(root, 0);
    return lines;
  }
};

// Each unit gets the ";" end marker and CR LF, as in a monitor text; {"a", "b"} gives
// "a;\r\nb;\r\n".
QString Trace(const QStringList& units) {
  QString t;
  for (const auto& u : units) t += u + ";\r\n";
  return t;
}

// One trace per case, in hex or text mode, checked against all five lists. A unit outside the mode
// is skipped without failing the run.
TEST(Statistics, ListRowsByTraceAndMode) {
  struct Case {
    const char* what;
    bool hex;
    QString trace;
    QStringList msg, ie, cause, l2, l1;
  } cases[] = {
      {"no end marker at all",
       false,
       "TE->NT L3 tei:40 Setup\r\nNT->TE L1 Activated",
       {},
       {},
       {},
       {},
       {}},
      {"units without direction, not even layer 1",
       false,
       Trace({"L1 Activated", "L3 tei:40 Setup", "L2 frmTyp=RR"}),
       {},
       {},
       {},
       {},
       {}},
      {"hex mode: the text unit is left out, layer 1 counts",
       true,
       Trace({kSetupText, kL1Activated, kDiscHex}),
       {"Disconnect|H45|0|1"},
       {"Cause|H08|0|1"},
       {"Normal call clearing|H10|0|1"},
       {},
       {"Activated|0|1"}},
      {"text mode: the hex unit is left out, layer 1 counts with and without hex",
       false,
       Trace({kSetupText, kDiscHex, kL1Activated, "TE->NT L1 hex: Activated"}),
       {"Setup|H05|1|0"},
       kSetupElements,
       {},
       {},
       {"Activated|1|1"}},
      {"raw frames count in hex mode only, with and without a layer-3 part",
       true,
       Trace({"TE->NT hex: 00 81 00 00 08 01 01 05 04 03 80 90 A3", "NT->TE hex: 00 81 01 02",
              "TE->NT hex: 40 81 00 10 01 0B"}),
       {"Setup|H05|1|0"},
       {"BearerCapability|H04|1|0"},
       {},
       {"I (Information)|I|2|0", "RR (Receive ready)|RR|0|1"},
       {}},
      {"raw frames in text mode are left out",
       false,
       Trace({"TE->NT hex: 00 81 00 00 08 01 01 05 04 03 80 90 A3", "TE->NT raw text"}),
       {},
       {},
       {},
       {},
       {}},
      {"two causes count the first, the same element twice counts twice",
       true,
       Trace({"NT->TE L3 hex: 08 01 81 45 08 02 80 90 08 02 80 91"}),
       {"Disconnect|H45|0|1"},
       {"Cause|H08|0|2"},
       {"Normal call clearing|H10|0|1"},
       {},
       {}},
      {"the same in text notation",
       false,
       Trace({"NT->TE L3 tei:40 Disconnect cause[cv=10(normCallClear)!] cause[cv=11(userBusy)!]"}),
       {"Disconnect|H45|0|1"},
       {"Cause|H08|0|2"},
       {"Normal call clearing|H10|0|1"},
       {},
       {}},
      {"an unreadable layer-2 text is frame type 0",
       false,
       Trace({"TE->NT L2 something else"}),
       {},
       {},
       {},
       {"I (Information)|I|1|0"},
       {}},
      {"an unknown message in text: the fallback row, no elements of the unit before",
       false,
       Trace({kSetupText, "TE->NT L3 tei:40 NoSuchMessage bc[itc=0]",
              "NT->TE L3 tei:40 Disconnect cause[cv=10(normCallClear)!]",
              "NT->TE L3 tei:40 NoSuchMessage"}),
       {"Setup|H05|1|0", "Unknown Message||1|1", "Disconnect|H45|0|1"},
       kSetupElements + QStringList{"Cause|H08|0|1"},
       {"Normal call clearing|H10|0|1"},
       {},
       {}},
      {"layer-1 names: a whole token only, case counts",
       false,
       Trace({"NT->TE L1 PendingDeactivation", "NT->TE L1 Activatedx", "NT->TE L1 activated",
              "TE->NT L1 ActivationRequest", "NT->TE L1 xDeactivated"}),
       {},
       {},
       {},
       {},
       {"PendingDeactivation|0|1", "ActivationRequest|1|0", "Deactivated|0|1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh Fixture per case, so counts from the case before cannot show up.
    Fixture f;
    // Even traces that count nothing complete. The first case has no ";" at all, so no unit is
    // ever handed out.
    EXPECT_EQ(f.RunOver(c.trace, c.hex), StatisticsRun::Outcome::Completed);
    EXPECT_EQ(f.Rows(StatisticsRun::Msg), c.msg);
    EXPECT_EQ(f.Rows(StatisticsRun::Ie), c.ie);
    EXPECT_EQ(f.Rows(StatisticsRun::Cause), c.cause);
    EXPECT_EQ(f.Rows(StatisticsRun::L2), c.l2);
    EXPECT_EQ(f.Rows(StatisticsRun::L1), c.l1);
    // No trace here is a decoding failure, so the host gets no message; compare
    // FailuresEndTheRunAndKeepTheCounts, where exactly one appears.
    EXPECT_TRUE(f.r.host.messages.empty());
  }
}

// The tree has one root per TEI, with Layer 2 and Layer 3 under it, plus TEI-Management for TEI
// 127, then message or frame nodes, then both direction leaves. A count in parentheses appears
// only when it is above zero, so an unused direction shows as a bare "NT->TE". A layer-3 unit
// without "tei:" lands under "H00, D000".
TEST(Statistics, TeiTreeLabels) {
  struct Case {
    const char* what;
    bool hex;
    QStringList units;
    QStringList tree;
  } cases[] = {
      {"layer 3 with and without tei:",
       false,
       {"TE->NT L3 tei:40 Setup", "NT->TE L3 Alerting", "NT->TE L3 tei:40 Setup"},
       {"H40, D064", "  Layer 2  (0)", "  Layer 3  (2)", "    Setup  (2)", "      NT->TE  (1)",
        "      TE->NT  (1)", "H00, D000", "  Layer 2  (0)", "  Layer 3  (1)", "    Alerting  (1)",
        "      NT->TE  (1)", "      TE->NT"}},
      {"TEI management on SAPI 63, raw and as a layer-2 unit",
       true,
       {"TE->NT hex: FC FF 03 0F 12 34 01 FF", "NT->TE L2 hex: FE FF 03 0F 12 34 02 85",
        "TE->NT L2 hex: 00 81 7F"},
       {"H7F, D127 Broadcast-TEI", "  TEI-Management  (2)", "    Identity request  (1)",
        "      NT->TE", "      TE->NT  (1)", "    Identity assigned  (1)", "      NT->TE  (1)",
        "      TE->NT", "  Layer 2  (2)", "    UI  (2)", "      NT->TE  (1)", "      TE->NT  (1)",
        "  Layer 3  (0)", "H40, D064", "  Layer 2  (1)", "    SABME  (1)", "      NT->TE",
        "      TE->NT  (1)", "  Layer 3  (0)"}},
      {"TEI management in text notation",
       false,
       {"TE->NT L2 cmd sapi=3F tei=7F frmGrp=uFrm frmTyp=UI teiMgm refNr=5A3C mt=IdRequest ai=7F"},
       {"H7F, D127 Broadcast-TEI", "  TEI-Management  (1)", "    Identity request  (1)",
        "      NT->TE", "      TE->NT  (1)", "  Layer 2  (1)", "    UI  (1)", "      NT->TE",
        "      TE->NT  (1)", "  Layer 3  (0)"}},
      {"an unreadable layer-2 text under TEI 0",
       false,
       {"NT->TE L2 ?"},
       {"H00, D000", "  Layer 2  (1)", "    I  (1)", "      NT->TE  (1)", "      TE->NT",
        "  Layer 3  (0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    EXPECT_EQ(f.RunOver(Trace(c.units), c.hex), StatisticsRun::Outcome::Completed);
    EXPECT_EQ(f.Tree(), c.tree);
    // Roots carry their TEI, the others their count.
    EXPECT_EQ(f.run.tree.Nodes()[static_cast<std::size_t>(f.run.tree.Roots()[0])].image, "closed");
  }
}

// The first occurrence of a message appends a row, and later ones only rewrite its counts.
// TakeChanges reports what happened since the last take. After Reset it reports cleared with
// firstNew 0. After two more Alerting units nothing is new (firstNew 1 equals the row count), and
// only row 0 is listed as changed.
TEST(Statistics, FirstOccurrenceInsertsLaterOnesRewrite) {
  Fixture f;
  f.r.m.state.StatistikHex = 0;
  // Reset is called by hand because HandleUnit is used here without BuildStatistik. It is what
  // makes the first TakeChanges report cleared.
  f.run.Reset();
  f.run.HandleUnit(kAlertText);
  EXPECT_EQ(f.Rows(StatisticsRun::Msg), QStringList{"Alerting|H01|0|1"});
  EXPECT_EQ(f.run.lists[StatisticsRun::Msg].InsertIndex(), 2);
  auto changes = f.run.lists[StatisticsRun::Msg].TakeChanges();
  EXPECT_TRUE(changes.cleared);
  EXPECT_EQ(changes.firstNew, 0);
  f.run.HandleUnit("TE->NT L3 tei:40 Alerting");
  f.run.HandleUnit("TE->NT L3 tei:40 Alerting");
  EXPECT_EQ(f.Rows(StatisticsRun::Msg), QStringList{"Alerting|H01|2|1"});
  changes = f.run.lists[StatisticsRun::Msg].TakeChanges();
  EXPECT_FALSE(changes.cleared);
  EXPECT_EQ(changes.firstNew, 1);
  EXPECT_EQ(changes.changed, std::vector<int>{0});
  // The counts are also kept on the vocabulary row numbered 1 (Alerting): two TE->NT and one
  // NT->TE from the three units above.
  const auto row = Dekoder::Vocabulary().colMsg->ItemByNumber(1);
  EXPECT_EQ(row->lngAnzahlT2N, 2);
  EXPECT_EQ(row->lngAnzahlN2T, 1);

  // The next run starts every count afresh, the fallback rows' too.
  f.RunOver(Trace({"TE->NT L3 NoSuchMessage", kAlertText}), false);
  EXPECT_EQ(row->lngAnzahlT2N, 0);
  EXPECT_EQ(row->lngAnzahlN2T, 1);
  f.RunOver(Trace({"TE->NT L3 NoSuchMessage"}), false);
  // An unknown message name gets the "Unknown Message" row with an empty number, marked fallback.
  // Alerting was not seen this time, so its vocabulary count is back to 0.
  EXPECT_EQ(f.Rows(StatisticsRun::Msg), QStringList{"Unknown Message||1|0"});
  EXPECT_TRUE(f.run.lists[StatisticsRun::Msg].Rows()[0].fallback);
  EXPECT_EQ(row->lngAnzahlN2T, 0);
  // Two runs were made above, and the test requires at least two refresh calls across them.
  EXPECT_GE(f.refreshes, 2);
}

// In each case the Alerting unit before the bad one is counted, and the layer-1 unit after it
// never is: the run stops at the failure, keeps what it counted, and shows one message. A unit
// whose message row was already counted before the failure keeps that row, as the last two cases
// show.
TEST(Statistics, FailuresEndTheRunAndKeepTheCounts) {
  struct Case {
    const char* what;
    bool hex;
    QString unit;
    QStringList msg;  // after the Alerting counted before
  } cases[] = {
      {"odd hex digits", true, "TE->NT L2 hex: 00 81 7", {"Alerting|H01|0|1"}},
      {"address field too short", true, "TE->NT hex: 00", {"Alerting|H01|0|1"}},
      {"TEI text not hexadecimal", true, "TE->NT L3 tei:zz hex: 08 01 01 01", {"Alerting|H01|0|1"}},
      {"a header that does not decode counts, then fails",
       true,
       "TE->NT L3 hex: 08 01 01 7A",
       {"Alerting|H01|0|1", "Unknown Message||1|0"}},
      {"a cause cut short",
       true,
       "TE->NT L3 hex: 08 01 01 45 08 01",
       {"Alerting|H01|0|1", "Disconnect|H45|1|0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // The failing unit sits between a counted unit and a layer-1 unit. The empty L1 list
    // afterwards proves the run did not go past the failure.
    const QString text = Trace({"NT->TE L3 hex: 08 01 81 01", c.unit, "NT->TE L1 Activated"});
    EXPECT_EQ(f.RunOver(text, c.hex), StatisticsRun::Outcome::Failed);
    ASSERT_EQ(f.r.host.messages.size(), 1u);
    EXPECT_EQ(f.r.host.messages[0].text, "Fehler in der Dekodierung");
    EXPECT_EQ(f.Rows(StatisticsRun::Msg), c.msg);
    EXPECT_TRUE(f.Rows(StatisticsRun::L1).isEmpty());
    // A failure must not leave the cancel flag set for the next run.
    EXPECT_FALSE(f.r.m.bCancel);
  }
}

// Hands out units and asks for a cancel after the second.
class CancellingSource : public UnitSource {
 public:
  CancellingSource(UnitSource& inner, Mirant& m) : inner_(inner), m_(m) {}
  Step Next(QString& unit) override {
    // n_ counts the calls, so ++n_ == 2 holds exactly on the second one.
    if (++n_ == 2) m_.bCancel = true;
    return inner_.Next(unit);
  }
  // Progress and end display go straight to the wrapped source.
  void ShowProgress(Mirant& m) const override { inner_.ShowProgress(m); }
  void ShowEnd(Mirant& m) const override { inner_.ShowEnd(m); }

 private:
  UnitSource& inner_;
  Mirant& m_;
  int n_ = 0;
};

// In the file below, line one gives only the NT->TE Alerting, since the Setup after the first ";"
// is dropped. Line two has no ";" and is skipped. Lines three and four give Activated once per
// direction, ending in CR and LF. Line five adds a TE->NT Alerting. That yields "Alerting|H01|1|1"
// and "Activated|1|1".
TEST(Statistics, FileRunLinesAndCancel) {
  // Lines end at CR LF, LF or CR; only the text before the first ";" counts,
  // a line without one is skipped.
  QByteArray bytes =
      "NT->TE L3 tei:40 Alerting; TE->NT L3 tei:40 Setup;\r\n"
      "TE->NT L3 tei:40 Connect\r\n"
      "TE->NT L1 Activated;\r"
      "NT->TE L1 Activated;\n"
      "TE->NT L3 tei:40 Alerting;\r\n";
  {
    Fixture f;
    f.r.m.state.StatistikHex = 0;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    FileUnitSource source(file, bytes.size(), ";");
    LongRunYield yield(f.r.m);
    EXPECT_EQ(f.run.BuildStatistik(source, yield), StatisticsRun::Outcome::Completed);
    EXPECT_EQ(f.Rows(StatisticsRun::Msg), QStringList{"Alerting|H01|1|1"});
    EXPECT_EQ(f.Rows(StatisticsRun::L1), QStringList{"Activated|1|1"});
    // The end shows the monitor's bytes, not the file's.
    EXPECT_EQ(f.r.host.panels["BytesCount"], QString("%1 Bytes").arg(f.r.monitor.Length()));
  }
  {
    Fixture f;
    f.r.m.state.StatistikHex = 0;
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    FileUnitSource inner(file, bytes.size(), ";");
    // The first Next yields line one's Alerting (NT->TE). The second skips the Connect line,
    // yields line three's TE->NT Activated and raises the cancel. That explains "Alerting|H01|0|1"
    // and "Activated|1|0".
    CancellingSource source(inner, f.r.m);
    LongRunYield yield(f.r.m);
    EXPECT_EQ(f.run.BuildStatistik(source, yield), StatisticsRun::Outcome::Cancelled);
    // The unit handed out with the request still counts.
    EXPECT_EQ(f.Rows(StatisticsRun::Msg), QStringList{"Alerting|H01|0|1"});
    EXPECT_EQ(f.Rows(StatisticsRun::L1), QStringList{"Activated|1|0"});
    // The run clears the cancel flag when it stops, and a cancel is not reported as an error.
    EXPECT_FALSE(f.r.m.bCancel);
    EXPECT_TRUE(f.r.host.messages.empty());
  }
}

// With all lists empty, the report is the header and the section titles with their blank lines.
// Each filled row becomes a block of label lines and counts. The number is printed as (H..,D..)
// without padding, so "H08" becomes "(H8,D8)" and H45 gives D69. Layer-1 blocks have no "Nr" line,
// and info elements follow the messages inside the "Messages:" section.
TEST(Statistics, ReportBytes) {
  const QString header = "Content:\tStatistics\r\nDate:\t\t14.12.2026\r\n\r\n";
  const QString empty = header +
                        "Messages:\r\n\r\n\r\n\r\n\r\nCauses:\r\n\r\n\r\n"
                        "Layer 2 Frame types :\r\n\r\n\r\nLayer 1 Events :\r\n";
  Fixture f;
  // Default-constructed, one empty vector per list, which must give the empty report.
  std::array<std::vector<StatisticsListRow>, StatisticsRun::ListCount> rows;
  EXPECT_EQ(statistics::StatisticsReport("14.12.2026", rows), empty);

  f.RunOver(
      Trace({kDiscHex, "TE->NT L3 hex: 08 01 01 7B", "TE->NT L2 hex: 00 81 7F", kL1Activated}),
      true);
  // Rows are copied in the order ShownOrder(0) gives, the order the report is expected to list
  // them in.
  for (int list = 0; list < StatisticsRun::ListCount; ++list) {
    for (int at : f.run.lists[list].ShownOrder(0))
      rows[list].push_back(f.run.lists[list].Rows()[at]);
  }
  const QString report = statistics::StatisticsReport("14.12.2026", rows);
  EXPECT_EQ(report, header +
                        "Messages:\r\n"
                        "Message type : Disconnect\r\nNr           : (H45,D69)\r\n"
                        "TE->NT       : 0\r\nNT->TE       : 1\r\n\r\n"
                        "Message type : Information\r\nNr           : (H7B,D123)\r\n"
                        "TE->NT       : 1\r\nNT->TE       : 0\r\n\r\n"
                        "\r\n\r\n"
                        "Info element : Cause\r\nNr           : (H8,D8)\r\n"
                        "TE->NT       : 0\r\nNT->TE       : 1\r\n\r\n"
                        "\r\n\r\nCauses:\r\n"
                        "Cause        : Normal call clearing\r\nNr           : (H10,D16)\r\n"
                        "TE->NT       : 0\r\nNT->TE       : 1\r\n\r\n"
                        "\r\n\r\nLayer 2 Frame types :\r\n"
                        "Frame type   : SABME (Set asynchronous balanced mode extended)\r\n"
                        "TE->NT       : 1\r\nNT->TE       : 0\r\n\r\n"
                        "\r\n\r\nLayer 1 Events :\r\n"
                        "Events       : Activated\r\nTE->NT       : 0\r\nNT->TE       : 1\r\n\r\n");
  // A fallback row's number stays empty.
  f.RunOver(Trace({"TE->NT L3 Nonsense"}), false);
  // All lists are emptied so that only the one fallback message row goes into the report.
  rows = {};
  rows[StatisticsRun::Msg] = f.run.lists[StatisticsRun::Msg].Rows();
  EXPECT_TRUE(statistics::StatisticsReport("x", rows).contains(
      "Message type : Unknown Message\r\nNr           : \r\n"));
}

// What a double click searches for depends on the list. Messages and layer 1 use the row text.
// Layer 2 uses the first sub-item ("RR"). Causes use "cause[cv=" plus the number without its "H"
// ("H10" gives "cause[cv=10"). Elements use the vocabulary's short name. Fallback rows give an
// empty search.
TEST(Statistics, DoubleClickSearchTexts) {
  Dekoder::LoadVocabulary();
  // The short name for element 8 is read from the interface instead of being written here. The
  // assert keeps the last-but-two case from passing against an empty string.
  const QString causeShort = QString::fromStdString(tabrix::DefaultInterface().GetIE(8)->strShort);
  ASSERT_FALSE(causeShort.isEmpty());
  struct Case {
    StatisticsRun::List list;
    StatisticsListRow row;
    QString search;
  } cases[] = {
      {StatisticsRun::Msg, {"Setup", {"H05", "1", "0"}}, "Setup"},
      {StatisticsRun::L1, {"Activated", {"0", "1"}}, "Activated"},
      {StatisticsRun::L2, {"RR (Receive ready)", {"RR", "1", "0"}}, "RR"},
      {StatisticsRun::Cause, {"Normal call clearing", {"H10", "1", "0"}}, "cause[cv=10"},
      {StatisticsRun::Ie, {"Cause", {"H08", "1", "0"}}, causeShort},
      {StatisticsRun::Ie, {"Unknown information element", {"", "1", "0"}, {}, true}, ""},
      {StatisticsRun::Cause, {"Unknown Cause value", {"", "1", "0"}, {}, true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.text.toStdString());
    EXPECT_EQ(statistics::SearchText(c.list, c.row), c.search);
  }
}

// Count's third argument is the count written into the row: after n runs to 10, row A's third
// sub-item reads "10". Column 3 is sorted as text, so "10" comes before "9" and A before B, while
// numerically B would lead.
TEST(Statistics, SortedAsTextAndHexNames) {
  StatisticsList list(2);
  const StatisticsListRow a{"A", {"H01"}}, b{"B", {"H02"}};
  const auto rowA = [&] { return a; };
  const auto rowB = [&] { return b; };
  list.Count(0, 0, 1, rowA);
  for (int n = 2; n <= 10; ++n) list.Count(0, 0, n, rowA);
  list.Count(1, 0, 1, rowB);
  for (int n = 2; n <= 9; ++n) list.Count(1, 0, n, rowB);
  EXPECT_EQ(list.ShownOrder(3), (std::vector<int>{0, 1}));  // "10" before "9"
  EXPECT_EQ(list.ShownOrder(0), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.Rows()[0].subItems[2], "10");
  // The "H" prefix is followed by at least two uppercase hex digits, and wider values are not cut
  // off: 300 gives "H12C".
  for (auto [value, text] : std::vector<std::pair<qint16, QString>>{
           {0, "H00"}, {15, "H0F"}, {16, "H10"}, {127, "H7F"}, {300, "H12C"}}) {
    EXPECT_EQ(StatisticsRun::Dez2Hex(value), text);
  }
  // A TEI label is the hex form with two digits and the decimal form with three. 127 also gets "
  // Broadcast-TEI".
  EXPECT_EQ(TeiTree::TeiLabel(64), "H40, D064");
  EXPECT_EQ(TeiTree::TeiLabel(127), "H7F, D127 Broadcast-TEI");
}

}  // namespace
}  // namespace mirant::testing
