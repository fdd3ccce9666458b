// Assignment of extensions to departments and projects on both databases:
// what the list offers, the tree, drops, removals and the window state.

#include <gtest/gtest.h>

#include "logic/assignment.h"
#include "platform/testing/qt_printers.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

// Extensions, departments and projects of every case. Numbers beyond 32767
// show that record numbers are held at full width.
const QStringList kSeed = {
    "INSERT INTO tblNst (Nr, Kuerzel, Name, Rufnummer) VALUES (1, 'A', 'Anna', '11'), "
    "(2, 'B', 'Bert', '9999'), (3, 'C', 'Cora', '13'), (40000, 'D', 'Dora', '14')",
    "INSERT INTO tblAbteilung (Nr, Kuerzel, Name) VALUES (1, 'EK', 'Einkauf'), "
    "(2, 'VT', 'Vertrieb')",
    "INSERT INTO tblProjekt (Nr, Kuerzel, Name) VALUES (5, 'P5', 'Alpha'), (7, 'P7', 'Beta'), "
    "(70000, 'P70', 'Gamma')",
};

// Maps each seeded extension's name to its Nr for the drop steps; Dora's 40000 exceeds 16 bits.
const QMap<QString, qint32> kExtensionNr = {{"Anna", 1}, {"Bert", 2}, {"Cora", 3}, {"Dora", 40000}};

// Runs every test on both backends. Each case opens its own database, so links never carry between
// cases.
class AssignmentTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    Fresh();
  }

  // An empty database with the seed rows.
  void Fresh() {
    // The connection is released before the previous FreshDatabase is replaced.
    db_.reset();
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    db_ = std::make_unique<Rdozugriff>();
    const DbError e = db_->OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    Seed(kSeed);
  }

  void Seed(const QStringList& statements) {
    for (const QString& sql : statements) {
      const DbError e = db_->Execute(sql);
      ASSERT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    }
  }

  // Each row becomes its columns' texts joined by '|', e.g. "7|1". A failed open or move is
  // recorded without stopping the test.
  QStringList Rows(const QString& sql) {
    ResultSet rs;
    const DbError e = db_->OpenQuery(sql, {}, rs);
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) cols << rs.Value(i).toString();
      rows << cols.join(QLatin1Char('|'));
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }

  // The links of a mode as "group|extension", ordered.
  QStringList Links(const QString& word) {
    // Sorting by group, then extension, makes the comparison with the expected list independent of
    // insert order.
    return word == "PROJEKT" ? Rows(
                                   "SELECT NstProjektNr, NstNr FROM tblNst2NstProjekt "
                                   "ORDER BY NstProjektNr, NstNr")
                             : Rows(
                                   "SELECT NstAbteilungNr, NstNr FROM tblNst2NstAbteilung "
                                   "ORDER BY NstAbteilungNr, NstNr");
  }

  // A fresh opening of the window: list and tree built anew, state kept.
  std::unique_ptr<Assignment> Open(const QString& word) {
    // The lambda reads word_ at call time. state_ belongs to the fixture, so it survives each
    // Assignment that Open creates.
    word_ = word;
    auto a = std::make_unique<Assignment>(*db_, state_, [this] { return word_; });
    EXPECT_TRUE(a->GetNebenstellen().ok());
    EXPECT_TRUE(a->LoadTvwZuordnung().ok());
    return a;
  }

  std::unique_ptr<FreshDatabase> fresh_;
  std::unique_ptr<Rdozugriff> db_;
  AssignmentState state_;
  QString word_;
};

// The list as "Name Number" texts, in its order.
QStringList Offered(const Assignment& a) {
  QStringList rows;
  for (const ExtensionRow& r : a.List()) rows << r.name + " " + r.number;
  return rows;
}

// The tree below the root as "Group[ext; ext]", in the tree's order.
QStringList Tree(const Assignment& a) {
  QStringList groups;
  // The root's children are groups; a group's children are extension nodes.
  for (int g : a.Children(a.RootIndex())) {
    QStringList children;
    for (int c : a.Children(g)) children << a.Node(c)->text;
    groups << a.Node(g)->text + "[" + children.join("; ") + "]";
  }
  return groups;
}

// "root", a group's name, or "Extension@Group" for an extension node.
int FindNode(const Assignment& a, const QString& name) {
  if (name == "root") return a.RootIndex();
  // section('@', -1) yields the text after the last '@', or the whole name when there is none;
  // "Beta" and "Anna@Beta" both select group "Beta". Extension nodes match by their "Name, "
  // prefix. A missing node fails the test and returns 0.
  const QString group = name.section('@', -1);
  for (int g : a.Children(a.RootIndex())) {
    if (a.Node(g)->text != group) continue;
    if (!name.contains('@')) return g;
    for (int c : a.Children(g)) {
      if (a.Node(c)->text.startsWith(name.section('@', 0, 0) + ", ")) return c;
    }
  }
  ADD_FAILURE() << "no node " << name.toStdString();
  return 0;
}

// One user action: a click on a node, a drop of a listed extension onto a node, or the Delete key.
struct Step {
  enum Op { kClick, kDrop, kDelete } op;
  QString node;       // clicked or dropped onto
  QString extension;  // dragged out of the list
};

// One scenario: a mode word, the link rows seeded, the steps, and the expected list, tree, stored
// links and joined messages.
struct Case {
  const char* name;
  const char* word;
  QStringList links;  // "(group, extension)" rows seeded
  std::vector<Step> steps;
  QStringList offered;
  QStringList tree;
  QStringList stored;  // links afterwards, "group|extension"
  QString message;     // the messages of all steps
};

Step Click(const QString& node) {
  return {Step::kClick, node, {}};
}
Step Drop(const QString& extension, const QString& node) {
  return {Step::kDrop, node, extension};
}
Step Delete() {
  return {Step::kDelete, {}, {}};
}

// Bert's number 9999 appears as "...." in both the list and the tree, while the stored Rufnummer
// stays "9999", as checked after each case.
const QStringList kAll = {"Anna 11", "Bert ....", "Cora 13", "Dora 14"};
const QStringList kNoDepartments = {"Einkauf[]", "Vertrieb[]"};
const QStringList kNoProjects = {"Alpha[]", "Beta[]", "Gamma[]"};

TEST_P(AssignmentTest, ListTreeDropsAndRemovalsInBothModes) {
  // In project mode, the first opening lists every extension. After a click on a project, the list
  // offers only those not linked to it, e.g. Beta (7) leaves Bert and Dora. A root drop resets the
  // group to 0, so a root click offers all.
  const Case cases[] = {
      {"no link at all offers every extension (departments)",
       "ABTEILUNG",
       {},
       {},
       kAll,
       kNoDepartments,
       {},
       {}},
      {"no link at all offers every extension (projects)",
       "PROJEKT",
       {},
       {},
       kAll,
       kNoProjects,
       {},
       {}},
      {"an extension with a department is not offered",
       "ABTEILUNG",
       {"(1, 1)"},
       {},
       {"Bert ....", "Cora 13", "Dora 14"},
       {"Einkauf[Anna, 11]", "Vertrieb[]"},
       {"1|1"},
       {}},
      {"after its removal it is offered again",
       "ABTEILUNG",
       {"(1, 1)", "(2, 3)"},
       {Click("Anna@Einkauf"), Delete()},
       {"Anna 11", "Bert ....", "Dora 14"},
       {"Einkauf[]", "Vertrieb[Cora, 13]"},
       {"2|3"},
       {}},
      {"the first opening in project mode offers every extension",
       "PROJEKT",
       {"(5, 1)", "(7, 1)", "(7, 3)"},
       {},
       kAll,
       {"Alpha[Anna, 11]", "Beta[Anna, 11; Cora, 13]", "Gamma[]"},
       {"5|1", "7|1", "7|3"},
       {}},
      {"a click on project 7 offers those without a link to it",
       "PROJEKT",
       {"(5, 1)", "(7, 1)", "(7, 3)"},
       {Click("Beta")},
       {"Bert ....", "Dora 14"},
       {"Alpha[Anna, 11]", "Beta[Anna, 11; Cora, 13]", "Gamma[]"},
       {"5|1", "7|1", "7|3"},
       {}},
      {"a drop on a department assigns",
       "ABTEILUNG",
       {},
       {Drop("Bert", "Vertrieb")},
       {"Anna 11", "Cora 13", "Dora 14"},
       {"Einkauf[]", "Vertrieb[Bert, ....]"},
       {"2|2"},
       {}},
      {"a drop on an extension node assigns to its department",
       "ABTEILUNG",
       {"(1, 3)"},
       {Drop("Bert", "Cora@Einkauf")},
       {"Anna 11", "Dora 14"},
       {"Einkauf[Bert, ....; Cora, 13]", "Vertrieb[]"},
       {"1|2", "1|3"},
       {}},
      {"a drop on an extension node assigns to its project",
       "PROJEKT",
       {"(5, 1)"},
       {Drop("Dora", "Anna@Alpha")},
       {"Bert ....", "Cora 13"},
       {"Alpha[Anna, 11; Dora, 14]", "Beta[]", "Gamma[]"},
       {"5|1", "5|40000"},
       {}},
      {"a drop on the root writes nothing",
       "ABTEILUNG",
       {},
       {Drop("Anna", "root")},
       kAll,
       kNoDepartments,
       {},
       {}},
      {"after a root drop a click on the root lists for group 0",
       "PROJEKT",
       {"(7, 1)"},
       {Click("Beta"), Drop("Bert", "root"), Click("root")},
       kAll,
       {"Alpha[]", "Beta[Anna, 11]", "Gamma[]"},
       {"7|1"},
       {}},
      {"a drop from an empty list writes nothing",
       "ABTEILUNG",
       {"(1, 1)", "(1, 2)", "(2, 3)", "(2, 40000)"},
       {Drop("Anna", "Vertrieb")},
       {},
       {"Einkauf[Anna, 11; Bert, ....]", "Vertrieb[Cora, 13; Dora, 14]"},
       {"1|1", "1|2", "2|3", "2|40000"},
       {}},
      {"a second identical assignment gives the message and no node",
       "PROJEKT",
       {"(7, 1)"},
       {Click("Alpha"), Drop("Anna", "Beta")},
       kAll,
       {"Alpha[]", "Beta[Anna, 11]", "Gamma[]"},
       {"7|1"},
       "Diese Nebenstelle ist bereits Beta zugeordnet."},
      {"a removal deletes exactly its pair",
       "PROJEKT",
       {"(5, 1)", "(7, 1)", "(7, 3)"},
       {Click("Anna@Beta"), Delete()},
       kAll,
       {"Alpha[Anna, 11]", "Beta[Cora, 13]", "Gamma[]"},
       {"5|1", "7|3"},
       {}},
      {"Delete after a click on a department does nothing",
       "ABTEILUNG",
       {"(1, 1)"},
       {Click("Anna@Einkauf"), Click("Einkauf"), Delete()},
       {"Bert ....", "Cora 13", "Dora 14"},
       {"Einkauf[Anna, 11]", "Vertrieb[]"},
       {"1|1"},
       {}},
      {"Delete after a click on the root does nothing",
       "PROJEKT",
       {"(5, 1)"},
       {Click("Anna@Alpha"), Click("root"), Delete()},
       kAll,
       {"Alpha[Anna, 11]", "Beta[]", "Gamma[]"},
       {"5|1"},
       {}},
      {"record numbers beyond 16 bits",
       "PROJEKT",
       {},
       {Drop("Dora", "Gamma"), Click("Gamma")},
       {"Anna 11", "Bert ....", "Cora 13"},
       {"Alpha[]", "Beta[]", "Gamma[Dora, 14]"},
       {"70000|40000"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // The shared state is cleared so a group clicked in one case does not steer the next.
    state_ = {};
    // Each link string is appended as a VALUES tuple, e.g. "(7, 1)" into tblNst2NstProjekt.
    const QString table = QString(c.word) == "PROJEKT"
                              ? "tblNst2NstProjekt (NstProjektNr, NstNr)"
                              : "tblNst2NstAbteilung (NstAbteilungNr, NstNr)";
    for (const QString& link : c.links) Seed({"INSERT INTO " + table + " VALUES " + link});
    auto a = Open(c.word);
    QStringList messages;
    for (const Step& s : c.steps) {
      AssignReply reply;
      switch (s.op) {
        case Step::kClick:
          reply = a->ClickNode(FindNode(*a, s.node));
          break;
        case Step::kDrop:
          // An unknown name would give Nr 0, since value() returns a default-constructed int.
          reply = a->Drop(FindNode(*a, s.node), kExtensionNr.value(s.extension));
          break;
        case Step::kDelete:  // the node last clicked is the selected one
          // Uses the remembered clicked child as the tree's selection, as the window would.
          reply = a->DeleteKey(state_.ChildNodeIndex);
          break;
      }
      // No step may raise the error box. The "already assigned" text counts as a message instead.
      EXPECT_FALSE(reply.errorBox) << reply.error.description.toStdString();
      if (!reply.message.isEmpty()) messages << reply.message;
    }
    EXPECT_EQ(Offered(*a), c.offered);
    EXPECT_EQ(Tree(*a), c.tree);
    EXPECT_EQ(Links(c.word), c.stored);
    EXPECT_EQ(messages.join("\n"), c.message);
    // Shows that no step writes to tblNst: row 2's stored number is still "9999".
    EXPECT_EQ(Rows("SELECT Rufnummer FROM tblNst WHERE Nr = 2"), QStringList{"9999"});
  }
}

TEST_P(AssignmentTest, NodesCarryKeysTagsAndImages) {
  Seed({"INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (7, 2)"});
  auto a = Open("PROJEKT");
  const AssignNode* root = a->Node(a->RootIndex());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text, "Projekte");
  EXPECT_EQ(root->tag, "Überschrift");
  const AssignNode* beta = a->Node(FindNode(*a, "Beta"));
  EXPECT_EQ(beta->key, "7 ID");
  EXPECT_EQ(beta->tag, "Projekte");
  EXPECT_EQ(beta->image, "closed");
  const AssignNode* bert = a->Node(FindNode(*a, "Bert@Beta"));
  // An extension node's key quotes the extension Nr first and the group Nr second.
  EXPECT_EQ(bert->key, "'2','7'");
  EXPECT_EQ(bert->tag, "Child");
  EXPECT_EQ(bert->image, "telefon");
  EXPECT_EQ(bert->text, "Bert, ....");

  // A dropped extension's node: extension number first, group second.
  a->ClickNode(FindNode(*a, "Alpha"));
  // The click makes Alpha (5) the current group before the drop, and addedNode returns the new
  // node's index.
  const AssignReply reply = a->Drop(FindNode(*a, "Alpha"), 3);
  const AssignNode* cora = a->Node(reply.addedNode);
  ASSERT_NE(cora, nullptr);
  EXPECT_EQ(cora->key, "'3','5'");
  EXPECT_EQ(cora->parent, FindNode(*a, "Alpha"));
  EXPECT_TRUE(reply.clearHighlight);
  EXPECT_EQ(a->TreeTitle(), "Projekte - Nebenstellen");
}

// State kept across openings must not let Delete remove a node of an earlier tree.
TEST_P(AssignmentTest, StateOutlivesTheWindowWithoutActingOnAnOldNode) {
  Seed({"INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (7, 1), (7, 3)"});
  auto first = Open("PROJEKT");
  first->ClickNode(FindNode(*first, "Cora@Beta"));
  first->ClickNode(FindNode(*first, "Beta"));
  first->ClickNode(FindNode(*first, "Anna@Beta"));
  first.reset();

  // The next opening lists for the project clicked last.
  auto second = Open("PROJEKT");
  // The last click was on an extension under Beta, yet the group stays 7 from the click before it.
  EXPECT_EQ(state_.CurrentGroupNr, 7);
  EXPECT_EQ(Offered(*second), (QStringList{"Bert ....", "Dora 14"}));
  // The remembered extension node is not selected in this tree: Delete
  // with another node selected changes nothing.
  const AssignReply reply = second->DeleteKey(second->RootIndex());
  // The root index does not match the remembered ChildNodeIndex, so nothing is removed.
  EXPECT_EQ(reply.removedNode, 0);
  EXPECT_EQ(Links("PROJEKT"), (QStringList{"7|1", "7|3"}));
}

TEST_P(AssignmentTest, AnotherFailureGivesTheErrorBoxAndNoNode) {
  auto a = Open("ABTEILUNG");
  // A rule of the database that refuses every new link.
  if (GetParam() == Backend::kSqlite) {
    Seed(
        {"CREATE TRIGGER refuseLink BEFORE INSERT ON tblNst2NstAbteilung BEGIN "
         "SELECT RAISE(ABORT, 'refused'); END"});
  } else {
    Seed({"CREATE RULE refuseLink AS ON INSERT TO tblNst2NstAbteilung DO INSTEAD SELECT 1/0"});
  }
  const AssignReply reply = a->Drop(FindNode(*a, "Einkauf"), 1);
  EXPECT_TRUE(reply.errorBox);
  EXPECT_NE(reply.error.number, kErrDuplicateKey);
  EXPECT_TRUE(reply.message.isEmpty());
  EXPECT_EQ(reply.addedNode, 0);
  EXPECT_EQ(Tree(*a), kNoDepartments);
  // The drop still makes Einkauf (1) the current group even though the insert failed.
  EXPECT_EQ(state_.CurrentGroupNr, 1);
  EXPECT_TRUE(Links("ABTEILUNG").isEmpty());
}

// Each instance is named after its backend.
INSTANTIATE_TEST_SUITE_P(Backends, AssignmentTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
