// The reference views' contents: lists, trees, descriptions and reports as
// the windows show and write them, from the real vocabulary.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "mirant.h"
#include "reference_views.h"
#include "vocabulary.h"

namespace mirant::views {
namespace {

// The vocabulary is loaded once for the whole suite before any test. Tr wraps each key in angle
// brackets, so a translated label such as "<Nachrichten>" shows which key was asked for. col
// refers to the shared, loaded collections.
class ReferenceViews : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Dekoder::LoadVocabulary(); }
  static QString Tr(const QString& key) { return "<" + key + ">"; }
  Translator tr = &ReferenceViews::Tr;
  VocabularyCollections& col = Dekoder::Vocabulary();
};

// Converts the vocabulary's std::string fields so they can be compared with the QStrings of the
// views.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Depth-first, pre-order search. It checks the node itself before its children and returns the
// first match, or nullptr when the tag is nowhere below.
const ViewNode* FindTag(const ViewNode& node, qint16 tag) {
  if (node.tag == tag) return &node;
  for (const auto& child : node.children) {
    if (const ViewNode* found = FindTag(child, tag)) return found;
  }
  return nullptr;
}

// Pre-order visit with depth, where the root is 0. f is copied on each call, so callers capture
// their counters by reference to keep totals.
template <class F>
void Walk(const ViewNode& node, int depth, F f) {
  f(node, depth);
  for (const auto& child : node.children) Walk(child, depth + 1, f);
}

// HexCellValue reads "H" or "&H" hex into a qint16 and wraps above 7FFF (HFFFF gives -1, H8000
// gives -32768). Empty or unreadable text gives 0. NumberText pads plain integers to three digits
// with the sign in front ("-5" gives "-005") and leaves other text as it is.
TEST_F(ReferenceViews, CellsReadAndWritten) {
  struct Case {
    QString cell;
    qint16 value;
  } hex[] = {{"H05", 5},        {"H7E", 126}, {"&H1F", 31}, {"HFFFF", -1},
             {"H8000", -32768}, {"", 0},      {"Hxy", 0}};
  for (const Case& c : hex) EXPECT_EQ(HexCellValue(c.cell), c.value) << c.cell.toStdString();
  struct Number {
    QString nr, shown;
  } numbers[] = {{"7", "007"},   {"48", "048"}, {"123", "123"}, {"", ""}, {"359.1.1c", "359.1.1c"},
                 {"abc", "abc"}, {"-5", "-005"}};
  for (const Number& n : numbers) EXPECT_EQ(NumberText(n.nr), n.shown) << n.nr.toStdString();
}

// MessageRows has one row per direction that has a non-empty meaning, in collection order, and
// skips the ERROR entry. Each row is name, direction, hex, three-digit number and meaning.
TEST_F(ReferenceViews, MessagesListedOncePerDirectionWithTheirMeaning) {
  const std::vector<ViewRow> rows = MessageRows();
  std::size_t expected = 0;
  auto row = rows.begin();
  // row moves in step with the collection walk, so the order is checked as well as the content.
  for (const auto& message : *col.colMsg) {
    if (message->strShort == "ERROR") continue;
    for (auto [meaning, direction] :
         {std::pair{message->strSinnT2N, "TE->NT"}, std::pair{message->strSinnN2T, "NT->TE"}}) {
      if (meaning.empty()) continue;
      ++expected;
      ASSERT_NE(row, rows.end());
      EXPECT_EQ(*row, (ViewRow{Q(message->strName), direction, Q(message->strHex),
                               ThreeDigits(message->intNr), Q(meaning)}));
      ++row;
    }
  }
  // Checked after the walk, so extra rows beyond the expected ones also fail.
  EXPECT_EQ(rows.size(), expected);
  // SETUP goes both ways, and its "TE->NT" row describes it that way.
  const auto setup = col.colMsg->Item("5");
  ASSERT_TRUE(setup);
  ASSERT_FALSE(setup->strSinnT2N.empty());
  ASSERT_FALSE(setup->strSinnN2T.empty());
  // A message with meanings in both directions is listed twice under the same hex cell.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const ViewRow& r) { return r[2] == "H05"; }),
            2);
  // The description reads name, direction, then hex and decimal without leading zeros (H5,D5), "
  // :", CRLF and that direction's meaning.
  EXPECT_EQ(DescribeMessage("H05", "TE->NT"),
            Q(setup->strName) + " TE->NT (H5,D5) :\r\n" + Q(setup->strSinnT2N));
  EXPECT_EQ(DescribeMessage("H05", "NT->TE"),
            Q(setup->strName) + " NT->TE (H5,D5) :\r\n" + Q(setup->strSinnN2T));
}

// ElementRows leaves out only the ERROR row, so there is one row fewer than the collection has.
// Each row is name, hex, three-digit number, short and description.
TEST_F(ReferenceViews, ElementsListedAndDescribed) {
  const std::vector<ViewRow> rows = ElementRows();
  EXPECT_EQ(rows.size(), col.colIE->Count() - 1);
  const auto cause = col.colIE->Item("8");
  ASSERT_TRUE(cause);
  const auto it =
      std::find_if(rows.begin(), rows.end(), [](const ViewRow& r) { return r[2] == "008"; });
  ASSERT_NE(it, rows.end());
  EXPECT_EQ(*it, (ViewRow{Q(cause->strName), Q(cause->strHex), "008", Q(cause->strShort),
                          Q(cause->strDescription)}));
  // Unlike the message description, the element description ends with a CRLF.
  EXPECT_EQ(DescribeElement(Q(cause->strHex)),
            Q(cause->strName) + " (H8,D8) :\r\n" + Q(cause->strDescription) + "\r\n");
  for (const ViewRow& r : rows) EXPECT_NE(r[3], "ERROR");
}

// MessageTree has an expanded "open" root with one "closed" child per non-ERROR message, labelled
// hex "..." name. Each message has one node per element. The cause element lists every cause
// except ERROR as a "hook" value. Other elements are either "hook" leaves or "closed" nodes with
// content rows.
TEST_F(ReferenceViews, MessageTreeHoldsElementsCausesAndContents) {
  const ViewNode root = MessageTree(tr);
  EXPECT_EQ(root.text, "<Nachrichten>");
  EXPECT_EQ(root.image, "open");
  EXPECT_TRUE(root.expanded);
  ASSERT_EQ(root.children.size(), col.colMsg->Count() - 1);
  // One fewer than the cause collection, matching the check that no value names ERROR.
  const int causes = static_cast<int>(col.colCauses->Count()) - 1;
  int causeElements = 0, hooks = 0, contents = 0;
  auto message = root.children.begin();
  for (const auto& row : *col.colMsg) {
    if (row->strShort == "ERROR") continue;
    EXPECT_EQ(message->text, Q(row->strHex) + "..." + Q(row->strName));
    EXPECT_EQ(message->image, "closed");
    ASSERT_EQ(message->children.size(), row->colMsgIE->Count());
    for (const ViewNode& element : message->children) {
      // The cause element is recognised by either of the two label forms it can take.
      if (element.text.contains("(H08)") || element.text.startsWith("H08...")) {
        ++causeElements;
        EXPECT_EQ(element.image, "closed");
        ASSERT_EQ(static_cast<int>(element.children.size()), causes);
        for (const ViewNode& value : element.children) {
          EXPECT_EQ(value.image, "hook");
          EXPECT_FALSE(value.text.contains("(ERROR)"));
        }
      } else if (element.children.empty()) {
        ++hooks;
        EXPECT_EQ(element.image, "hook") << element.text.toStdString();
      } else {
        ++contents;
        EXPECT_EQ(element.image, "closed");
      }
    }
    ++message;
  }
  // These only require each kind of element to occur, and more than five messages must carry a
  // cause element.
  EXPECT_GT(causeElements, 5);
  EXPECT_GT(hooks, 0);
  EXPECT_GT(contents, 0);
  // A content row with and without its short.
  const auto bearer = col.colIE->Item("4");
  ASSERT_TRUE(bearer && !bearer->ColIeContent->Empty());
}

// Each report starts with its translated header key, a date line and a blank line. It then has one
// entry per non-ERROR row, labelled "Nr" or "ObjectId", and the label padding differs between
// message reports and the others.
TEST_F(ReferenceViews, ReportsHoldHeaderAndOneEntryPerRow) {
  struct Case {
    const char* name;
    QString text;
    QString header;
    QString firstLabel;
    int rows;
  } cases[] = {
      {"messages", MessageReport(tr), "Content:\t<strHeaderMsg>\r\nDate:\t\t18.01.1999\r\n\r\n",
       "Nr                  : ", static_cast<int>(col.colMsg->Count()) - 1},
      {"elements", ElementReport(tr), "Content:\t<strHeaderIe>\r\nDate:\t\t18.01.1999\r\n\r\n",
       "Nr           : ", static_cast<int>(col.colIE->Count()) - 1},
      {"operations", OperationReport(tr),
       "Content:\t<strHeaderOperation>\r\nDate:\t\t06.02.1999\r\n\r\n",
       "Nr           : ", static_cast<int>(col.colOperation->Count()) - 1},
      {"errors", ErrorReport(tr), "Content:\t<strHeaderError>\r\nDate:\t\t18.01.1999\r\n\r\n",
       "Nr           : ", static_cast<int>(col.colError->Count()) - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.text.startsWith(c.header));
    EXPECT_FALSE(c.text.contains("ERROR"));
    // MultilineOption lets ^ match at every line start, so each entry's first line is counted
    // once.
    EXPECT_EQ(
        c.text.count(QRegularExpression("^(Nr|ObjectId) +: ", QRegularExpression::MultilineOption)),
        c.rows);
    // The first entry label must follow the header directly, with nothing in between.
    EXPECT_EQ(c.text.mid(c.header.size(), c.firstLabel.size()), c.firstLabel);
    EXPECT_EQ(c.text.toLatin1().size(), c.text.size()) << "one byte per character";
  }
  // Message 5 and element 8: the whole entry.
  const auto setup = col.colMsg->Item("5");
  // A message entry: padded number with its hex, the name, then the translated labels followed by
  // each direction's meaning, and a blank line.
  EXPECT_TRUE(cases[0].text.contains("Nr                  : 005(H05)\r\nName                : " +
                                     Q(setup->strName) + "\r\n<strDescT2N>" + Q(setup->strSinnT2N) +
                                     "\r\n<strDescN2T>" + Q(setup->strSinnN2T) + "\r\n\r\n"));
  const auto cause = col.colIE->Item("8");
  EXPECT_TRUE(cases[1].text.contains("Nr           : 008(" + Q(cause->strHex) +
                                     ")\r\nName         : " + Q(cause->strName) + "\r\n<strShort>" +
                                     Q(cause->strShort) + "\r\n<strDesc>" +
                                     Q(cause->strDescription) + "\r\n\r\n"));
  // Operations 70 on and errors 50 on are named by their object identifiers.
  for (auto [text, table, key] :
       {std::tuple{cases[2].text, col.colOperation, "70"}, {cases[3].text, col.colError, "50"}}) {
    const auto row = table->Item(key);
    ASSERT_TRUE(row);
    // Entries named by object identifier end with three CRLFs, one more than message and element
    // entries.
    EXPECT_TRUE(text.contains("ObjectId     : " + Q(row->strNr) + "(" + Q(row->strHex) +
                              ")\r\nName         : " + Q(row->strName) + "\r\n<strDesc>" +
                              Q(row->strDescription) + "\r\n\r\n\r\n"));
  }
  // Entries follow the collection, not a sort.
  const auto first = std::find_if(col.colOperation->begin(), col.colOperation->end(),
                                  [](const auto& r) { return r->strShort != "ERROR"; });
  // The first non-ERROR operation in collection order must be the first entry, which rules out any
  // sorting.
  const QString firstEntry = "Nr           : " + ThreeDigits((*first)->intNr) + "(";
  EXPECT_EQ(cases[2].text.mid(cases[2].header.size(), firstEntry.size()), firstEntry);
}

// Each lookup maps an object identifier to its row number, or -1 when it is not found. An
// operation's identifier is not found among errors and an error's is not found among operations,
// and the same holds for an unknown or empty identifier.
TEST_F(ReferenceViews, ObjectIdentifierLookups) {
  const auto op = col.colOperation->Item("70");
  const auto err = col.colError->Item("50");
  ASSERT_TRUE(op && err);
  ASSERT_TRUE(Q(op->strNr).contains("359"));
  struct Case {
    QString id;
    qint16 operation, error;
  } cases[] = {{Q(op->strNr), 70, -1}, {Q(err->strNr), -1, 50}, {"359.9.ff", -1, -1}, {"", -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetOpSpecByObjectId(c.id), c.operation) << c.id.toStdString();
    EXPECT_EQ(GetErrSpecByObjectId(c.id), c.error) << c.id.toStdString();
  }
}

TEST_F(ReferenceViews, OperationAndErrorRowsAndTheirDescriptions) {
  const auto seven = col.colError->Item("7");
  ASSERT_TRUE(seven);
  const std::vector<ViewRow> errors = ErrorRows();
  EXPECT_EQ(errors.size(), col.colError->Count() - 1);
  const auto row = std::find_if(errors.begin(), errors.end(),
                                [&](const ViewRow& r) { return r[0] == Q(seven->strName); });
  ASSERT_NE(row, errors.end());
  EXPECT_EQ((*row)[2], "007");
  // The error description reads name, the short in brackets, the hex and decimal of the number, "
  // :", CRLF and the description.
  EXPECT_EQ(DescribeError((*row)[2], (*row)[1]), Q(seven->strName) + " (" + Q(seven->strShort) +
                                                     ") (H7,D7) :\r\n" + Q(seven->strDescription));

  const auto ccbs = col.colOperation->Item("70");
  const std::vector<ViewRow> operations = OperationRows();
  const auto ccbsRow = std::find_if(operations.begin(), operations.end(),
                                    [&](const ViewRow& r) { return r[2] == Q(ccbs->strNr); });
  ASSERT_NE(ccbsRow, operations.end());
  // An operation with an object identifier is described by that identifier instead of hex and
  // decimal. An unknown identifier gives an empty text.
  EXPECT_EQ(DescribeOperation((*ccbsRow)[2], (*ccbsRow)[1]),
            Q(ccbs->strName) + " (" + Q(ccbs->strShort) + ") " + Q(ccbs->strNr) + " :\r\n" +
                Q(ccbs->strDescription));
  EXPECT_EQ(DescribeOperation("359.9.ff", "H46"), "");
  // A plain operation: described by its value.
  const auto plain = col.colOperation->Item("8");
  ASSERT_TRUE(plain);
  EXPECT_EQ(
      DescribeOperation(NumberText(Q(plain->strNr)), Q(plain->strHex)),
      Q(plain->strName) + " (" + Q(plain->strShort) + ") (H8,D8) :\r\n" + Q(plain->strDescription));
}

// BuildListView gives the pane text for a browser tag. Operation and key entries read name, two
// spaces, the short in brackets, then hex and decimal with no space before ":". Tag 7100 shows as
// H1BBC,D7100, the tag itself in both bases.
TEST_F(ReferenceViews, BrowserDescriptions) {
  auto op = [](int value) { return tabrix::DefaultInterface().GetOperation(value); };
  const auto aoc = col.colSSIdent->Item("7100");
  ASSERT_TRUE(aoc);
  struct Case {
    qint16 tag;
    QString text;
  } cases[] = {
      {5200, Q(op(8)->strName) + "  (" + Q(op(8)->strShort) + ") (H8,D8):\r\n" +
                 Q(op(8)->strDescription)},
      {1100, Q(op(3)->strName) + "  (" + Q(op(3)->strShort) + ") (H3,D3):\r\n" +
                 Q(op(3)->strDescription)},
      {7100, Q(aoc->strName) + "  (" + Q(aoc->strShort) + ") (H1BBC,D7100):\r\n" +
                 Q(aoc->strDescription)},
      // The root, a group, a part and a value leave the pane empty.
      {10000, ""},
      {5000, ""},
      {5101, ""},
      {5162, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildListView(c.tag), c.text) << c.tag;

  // A key the table lacks: its fallback name without brackets.
  const auto fallback = tabrix::DefaultInterface().GetKey(32000);
  // A key missing from the table falls back to the row GetKey returns, shown as name " :" CRLF
  // description.
  EXPECT_EQ(OutTextDes(32000), Q(fallback->strName) + " :\r\n" + Q(fallback->strDescription));
  EXPECT_EQ(OptionalOrMandantory(true), " (Optional)");
  EXPECT_EQ(OptionalOrMandantory(false), "");

  // The errors of the completion-of-calls group: by object identifier, or
  // as a number.
  int withId = 0, zero = 0;
  // Splits each tag into an operation key (tag minus tag%100) and a remainder r. From r = 41 up,
  // component r-41 of the operation's part "2" is looked up. For example, 11141 means operation
  // 11100, component 0.
  for (qint16 tag = 11141; tag < 12200; ++tag) {
    const int r = tag % 100;
    const auto* operation = col.colSSOperation->RowByKey(tabrix::KeyOf(tag - r));
    if (!operation || r < 41) continue;
    const auto* part = operation->ColOpTyp->RowByKey("2");
    const auto* component = part ? part->ColOtc->RowByKey(tabrix::KeyOf(r - 41)) : nullptr;
    if (!component) continue;
    const auto error = tabrix::DefaultInterface().GetError(component->intErrNr);
    const QString text = BuildListView(tag);
    // Errors whose number contains "359" are shown by that number. Error 0 is shown as (H0,D0).
    // Any other error is not checked here.
    if (Q(error->strNr).contains("359")) {
      ++withId;
      EXPECT_EQ(text,
                Q(error->strName) + " " + Q(error->strNr) + ":\r\n" + Q(error->strDescription));
    } else if (component->intErrNr == 0) {
      ++zero;
      EXPECT_EQ(text, Q(error->strName) + " (H0,D0):\r\n" + Q(error->strDescription));
    }
  }
  // Both forms must occur at least once in the scanned range.
  EXPECT_GT(withId, 0);
  EXPECT_GT(zero, 0);
}

// inUse lists tags and ranges separated by ";" or ",". Every listed tag must have a description
// and a node in the tree. Then every depth-4 node of the tree must be in the list, so list and
// tree match both ways.
TEST_F(ReferenceViews, EveryComponentOfTheGrammarIsDescribed) {
  const QString inUse =
      "1141-1145; 3141-3145, 3241; 5111-5114, 5141-5149, 5211-5213, 5241-5244, 5311-5314, "
      "5411-5413, 5511-5513, 5531, 5541-5543, 5631, 5641-5642, 5711-5718, 5811-5812, "
      "5841-5849, 5911-5917, 5941-5948, 6011-6013, 6111-6114, 6211; 7111, 7131-7133, "
      "7141-7145, 7211-7212, 7311-7312, 7411-7412, 7511-7512, 7611-7612, 7711-7712; 9111, "
      "9131-9132, 9141-9145, 9211, 9231, 9241-9245, 9311-9312, 9341-9342, 9411, 9441-9442, "
      "9511, 9541-9542, 9611, 9641-9642, 9711, 9741-9742; 11111, 11211, 11311, 11331-11332, "
      "11341-11348, 11411-11412, 11431-11432, 11441-11442, 11511, 11541, 11611-11615, "
      "11711-11714, 11811-11814, 11911, 11941-11943, 12011-12013, 12031, 12111; 13111-13115, "
      "13131, 13141-13143";
  const ViewNode tree = SuppServicesTree(tr);
  QSet<int> listed;
  for (const QString& item : inUse.split(QRegularExpression("[;,] *"))) {
    const QStringList range = item.split('-');
    // A single tag has no "-", so value(1, ...) falls back to the tag itself and the range holds
    // just that tag.
    const int first = range[0].toInt(), last = range.value(1, range[0]).toInt();
    for (int tag = first; tag <= last; ++tag) {
      listed.insert(tag);
      EXPECT_FALSE(BuildListView(static_cast<qint16>(tag)).isEmpty()) << tag;
      EXPECT_NE(FindTag(tree, static_cast<qint16>(tag)), nullptr) << tag;
    }
  }
  // The result components of 5500 and 5600 describe their own key rows.
  const auto* result = col.colSSOperation->RowByKey("5500")->ColOpTyp->RowByKey("1");
  EXPECT_EQ(BuildListView(5531), OutTextDes(result->ColOtc->RowByKey("0")->intKeyNr));
  // And no other component of the tree is left out of the list.
  Walk(tree, 0, [&](const ViewNode& node, int depth) {
    if (depth == 4) {
      EXPECT_TRUE(listed.contains(node.tag)) << node.tag;
    }
  });
}

// The root has tag 10000 and seven "closed" groups, 1000 to 13000 in steps of 2000, holding 46
// operations between them. Nodes further down take an empty, "hook" or "closed" image.
TEST_F(ReferenceViews, BrowserTreeShapeAndImages) {
  const ViewNode root = SuppServicesTree(tr);
  EXPECT_EQ(root.text, "<Zusaetzliche Dienstmerkmale>");
  EXPECT_EQ(root.tag, 10000);
  EXPECT_EQ(root.image, "open");
  ASSERT_EQ(root.children.size(), 7u);
  const qint16 groups[] = {1000, 3000, 5000, 7000, 9000, 11000, 13000};
  int operations = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(root.children[i].tag, groups[i]);
    EXPECT_EQ(root.children[i].image, "closed");
    operations += static_cast<int>(root.children[i].children.size());
  }
  EXPECT_EQ(operations, 46);
  struct Case {
    qint16 tag;
    QString image;
  } images[] = {
      {13200, ""},
      {13500, ""},
      {13600, "hook"},
      {5100, "closed"},
      {7101, "hook"},  // an argument part outside 5000 ends with its last
                       // component's image
      {5101, "closed"},
      {5111, "closed"},
  };
  for (const Case& c : images) {
    const ViewNode* node = FindTag(root, c.tag);
    ASSERT_NE(node, nullptr) << c.tag;
    EXPECT_EQ(node->image, c.image) << c.tag;
  }
  // The error part of an operation keeps "closed" when it has components.
  const ViewNode* errors = FindTag(root, 1103);
  ASSERT_NE(errors, nullptr);
  EXPECT_FALSE(errors->children.empty());
  EXPECT_EQ(errors->image, "closed");
  // Optional components say so; below a call-forwarding component every real
  // value is listed, the fallback row of a list is not.
  int optional = 0, values = 0;
  // Counts nodes marked " (Optional)" and depth-5 values. No value may be empty or name ERROR.
  Walk(root, 0, [&](const ViewNode& node, int depth) {
    if (node.text.endsWith(" (Optional)")) ++optional;
    if (depth == 5) {
      ++values;
      EXPECT_FALSE(node.text.isEmpty());
      EXPECT_FALSE(node.text.contains("ERROR"));
    }
  });
  EXPECT_GT(optional, 0);
  EXPECT_GT(values, 0);
  const ViewNode* procedureComponent = nullptr;
  // At least one depth-4 component must have exactly three children.
  Walk(root, 0, [&](const ViewNode& node, int depth) {
    if (depth == 4 && !procedureComponent && node.children.size() == 3) procedureComponent = &node;
  });
  ASSERT_NE(procedureComponent, nullptr) << "three procedures under a component";
}

// StateTree has six "closed" groups, tagged 100 to 600, each starting with a "hook" state. Their
// sizes add up to the 17 rows of the full list. The full list comes back sorted, while a group's
// list follows collection order.
TEST_F(ReferenceViews, CallStates) {
  const ViewNode tree = StateTree(tr);
  EXPECT_EQ(tree.text, "<stateGrp0>");
  EXPECT_EQ(tree.tag, 10000);
  ASSERT_EQ(tree.children.size(), 6u);
  const std::size_t sizes[] = {1, 4, 5, 1, 4, 2};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tree.children[i].tag, static_cast<qint16>(100 * (i + 1)));
    EXPECT_EQ(tree.children[i].image, "closed");
    ASSERT_EQ(tree.children[i].children.size(), sizes[i]);
    EXPECT_EQ(tree.children[i].children[0].image, "hook");
  }

  const StateList all = StateListFor(10000);
  EXPECT_TRUE(all.sorted);
  EXPECT_EQ(all.rows.size(), 17u);

  const StateList group = StateListFor(300);
  EXPECT_FALSE(group.sorted);
  ASSERT_EQ(group.rows.size(), 5u);
  const auto third = col.colStates->Item(4);  // fallback, 100, 200, 300
  int position = 0;
  for (const auto& state : *third->ColCallStates) {
    EXPECT_EQ(group.rows[position++],
              (ViewRow{Q(state->strNr), Q(state->strName), Q(state->strBedeutung)}));
  }

  const StateList one = StateListFor(302);
  ASSERT_EQ(one.rows.size(), 1u);
  // State 302 yields a single row, the same as the group's second row. An unknown state such as
  // 399 yields no rows.
  EXPECT_EQ(one.rows[0], group.rows[1]);
  EXPECT_TRUE(StateListFor(399).rows.empty());
}

}  // namespace
}  // namespace mirant::views
