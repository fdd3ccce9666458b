/*
 * Builds and edits the assignment of extensions to departments or projects. It reads the
 * extensions that can still be assigned and the tree of groups with their members, then answers
 * clicks, drops and the Delete key with replies that the window carries out. Nodes are kept in a
 * map keyed by an index that counts up from 1; parent indexes link them into a tree, and Children
 * sorts them when asked. The shared AssignmentState keeps the last clicked group, extension node
 * and key between calls, so a click must come first before a drop or Delete can act on that node.
 * Every operation reads the mode again, so the link table and the column follow the main window's
 * current word.
 */
#include "logic/assignment.h"

#include <algorithm>

#include "logic/master_data.h"

namespace zolvar {

namespace {

const QString kClosed = QStringLiteral("closed");
const QString kTelefon = QStringLiteral("telefon");

// A Null column becomes an empty string rather than whatever toString would give for it.
QString TextOf(const QVariant& v) {
  return v.isNull() ? QString() : v.toString();
}

// Only the stored dotted number is replaced by its shown form; every other number passes through
// unchanged.
QString ShownNumber(const QVariant& v) {
  const QString number = TextOf(v);
  return number == kDottedNumber ? kDottedNumberShown : number;
}

// Hands each row to `take` in result order. It stops at the first error from opening or moving,
// still closes the result set and returns that error, so the rows already handed over stay with
// the caller.
DbError ReadExtensions(Rdozugriff& db, const QString& sql, const QVariantList& values,
                       const std::function<void(const ExtensionRow&)>& take) {
  ResultSet rs;
  DbError e = db.OpenQuery(sql, values, rs);
  while (e.ok() && !rs.AtEnd()) {
    take({rs.Value(0).toInt(), TextOf(rs.Value(1)), ShownNumber(rs.Value(2))});
    e = rs.MoveNext();
  }
  rs.Close();
  return e;
}

}  // namespace

AssignMode AssignModeFromWord(const QString& word) {
  if (word == QLatin1String("ABTEILUNG")) return AssignMode::kDepartment;
  if (word == QLatin1String("PROJEKT")) return AssignMode::kProject;
  return AssignMode::kNone;
}

Assignment::Assignment(Rdozugriff& db, AssignmentState& state, std::function<QString()> tag)
    : db_(db), state_(state), tag_(std::move(tag)) {}

AssignMode Assignment::Mode() const {
  // Without a tag callback the mode is kNone, and both loaders then return success with nothing
  // loaded.
  return AssignModeFromWord(tag_ ? tag_() : QString());
}

// Every mode except project uses the department table, kNone included; the loaders return early on
// kNone before building any SQL.
QString Assignment::LinkTable() const {
  return Mode() == AssignMode::kProject ? QStringLiteral("tblNst2NstProjekt")
                                        : QStringLiteral("tblNst2NstAbteilung");
}

QString Assignment::GroupColumn() const {
  return Mode() == AssignMode::kProject ? QStringLiteral("NstProjektNr")
                                        : QStringLiteral("NstAbteilungNr");
}

QString Assignment::RootText() const {
  switch (Mode()) {
    case AssignMode::kDepartment:
      return QStringLiteral("Abteilungen");
    case AssignMode::kProject:
      return QStringLiteral("Projekte");
    case AssignMode::kNone:
      break;
  }
  return {};
}

QString Assignment::GroupTag() const {
  return RootText();
}

QString Assignment::TreeTitle() const {
  switch (Mode()) {
    case AssignMode::kDepartment:
      return QStringLiteral("Abteilungen - Nebenstellen");
    case AssignMode::kProject:
      return QStringLiteral("Projekte - Nebenstellen");
    case AssignMode::kNone:
      break;
  }
  return {};
}

// Department mode hides an extension that has any link row. Project mode hides only link rows of
// CurrentGroupNr. For example, extension 7 linked to project 3 is hidden while CurrentGroupNr is 3
// and listed while it is 5. The list is cleared first, so kNone leaves it empty.
DbError Assignment::GetNebenstellen() {
  list_.clear();
  const AssignMode mode = Mode();
  if (mode == AssignMode::kNone) return {};
  // An extension with a department is never offered again; one in the
  // current project is not offered for that project.
  QString sql = QStringLiteral(
                    "SELECT n.Nr, n.Name, n.Rufnummer FROM tblNst n WHERE NOT EXISTS "
                    "(SELECT 1 FROM %1 l WHERE l.NstNr = n.Nr")
                    .arg(LinkTable());
  QVariantList values;
  if (mode == AssignMode::kProject) {
    sql += QStringLiteral(" AND l.NstProjektNr = ?");
    values << state_.CurrentGroupNr;
  }
  sql += QStringLiteral(") ORDER BY n.Name, n.Nr");
  return ReadExtensions(db_, sql, values, [this](const ExtensionRow& r) { list_ << r; });
}

// nextIndex_ only grows and is not reset by LoadTvwZuordnung or DeleteKey, so an index is never
// handed out twice. lastCreated_ marks the newest node, which Drop compares against.
int Assignment::AddNode(AssignNode node) {
  node.index = nextIndex_++;
  nodes_.insert(node.index, node);
  lastCreated_ = node.index;
  return node.index;
}

const AssignNode* Assignment::Node(int index) const {
  const auto it = nodes_.constFind(index);
  return it == nodes_.cend() ? nullptr : &it.value();
}

// Scans every node on each call. Passing 0 returns the root, because the root's parent is 0. The
// stable sort keeps creation order among texts that are equal when case is ignored.
QList<int> Assignment::Children(int index) const {
  QList<int> children;
  for (const AssignNode& n : nodes_) {
    if (n.parent == index && n.index != index) children << n.index;
  }
  std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
    return nodes_.constFind(a)->text.compare(nodes_.constFind(b)->text, Qt::CaseInsensitive) < 0;
  });
  return children;
}

// The group result set is read to the end and closed before any member query runs, so only one
// result set is open at a time.
DbError Assignment::LoadTvwZuordnung() {
  nodes_.clear();
  root_ = 0;
  const AssignMode mode = Mode();
  if (mode == AssignMode::kNone) return {};
  AssignNode root;
  root.kind = AssignNode::Kind::kRoot;
  root.tag = kRootTag;
  root.text = RootText();
  root.image = kClosed;
  root_ = AddNode(root);

  const QString groupTable =
      mode == AssignMode::kProject ? QStringLiteral("tblProjekt") : QStringLiteral("tblAbteilung");
  QList<QPair<qint32, QString>> groups;
  {
    ResultSet rs;
    DbError e = db_.OpenQuery(QStringLiteral("SELECT Nr, Name FROM %1 ORDER BY Nr").arg(groupTable),
                              {}, rs);
    while (e.ok() && !rs.AtEnd()) {
      groups.append({rs.Value(0).toInt(), TextOf(rs.Value(1))});
      e = rs.MoveNext();
    }
    rs.Close();
    if (!e.ok()) return e;
  }
  const QString members = QStringLiteral(
                              "SELECT n.Nr, n.Name, n.Rufnummer FROM tblNst n, %1 l "
                              "WHERE l.NstNr = n.Nr AND l.%2 = ? ORDER BY n.Name, n.Nr")
                              .arg(LinkTable(), GroupColumn());
  for (const auto& [nr, name] : groups) {
    AssignNode group;
    group.kind = AssignNode::Kind::kGroup;
    group.parent = root_;
    // Group 12 gets the key "12 ID"; extension 7 under it gets "'7','12'", the form DeleteKey
    // later compares.
    group.key = QStringLiteral("%1 ID").arg(nr);
    group.tag = GroupTag();
    group.text = name;
    group.image = kClosed;
    group.groupNr = nr;
    const int groupIndex = AddNode(group);
    const DbError e = ReadExtensions(db_, members, {nr}, [&, nr = nr](const ExtensionRow& r) {
      AssignNode child;
      child.kind = AssignNode::Kind::kExtension;
      child.parent = groupIndex;
      child.key = QStringLiteral("'%1','%2'").arg(r.nr).arg(nr);
      child.tag = kChildTag;
      child.text = r.name + QStringLiteral(", ") + r.number;
      child.image = kTelefon;
      child.groupNr = nr;
      child.extensionNr = r.nr;
      AddNode(child);
    });
    if (!e.ok()) return e;
  }
  return {};
}

// An unknown index returns an empty reply and leaves the state alone. A root click relists. A
// group click selects that group and clears ChildNodeKey, so Delete does nothing until an
// extension is clicked, and then relists. In project mode that relist excludes the group's
// members. An extension click only remembers the node for DeleteKey.
AssignReply Assignment::ClickNode(int index) {
  AssignReply reply;
  const AssignNode* node = Node(index);
  if (!node) return reply;
  bool relist = node->kind == AssignNode::Kind::kRoot;
  state_.ClickedNodeTag = node->tag;
  if (node->kind == AssignNode::Kind::kGroup) {
    state_.CurrentGroupNr = node->groupNr;
    state_.ChildNodeKey.clear();
    relist = true;
  } else if (node->kind == AssignNode::Kind::kExtension) {
    state_.ChildNodeIndex = index;
    state_.ChildNodeKey = node->key;
  }
  if (relist) {
    reply.listChanged = true;
    reply.error = GetNebenstellen();
    reply.errorBox = !reply.error.ok();
  }
  return reply;
}

// The highlight's node and group number are stored before anything else, with 0 for a non-group
// target. A drop on the root, or of an extension missing from the list, writes nothing but still
// reaches the highlight check at the end.
AssignReply Assignment::Drop(int highlighted, qint32 extensionNr) {
  AssignReply reply;
  const AssignNode* target = Node(highlighted);
  if (!target) return reply;
  state_.GroupNodeIndex = highlighted;
  state_.CurrentGroupNr = target->kind == AssignNode::Kind::kGroup ? target->groupNr : 0;

  const auto row = std::find_if(list_.cbegin(), list_.cend(),
                                [&](const ExtensionRow& r) { return r.nr == extensionNr; });
  if (target->kind != AssignNode::Kind::kRoot && row != list_.cend()) {
    // An extension node stands for its group.
    if (target->kind == AssignNode::Kind::kExtension) {
      if (const AssignNode* group = Node(target->parent)) {
        state_.GroupNodeIndex = group->index;
        state_.CurrentGroupNr = group->groupNr;
      }
    }
    const ExtensionRow dropped = *row;
    const qint32 groupNr = state_.CurrentGroupNr;
    // In project mode the list excludes only the project last clicked. Dropping onto another
    // project that already holds the extension can therefore end in the duplicate-key case.
    const DbError e = db_.Execute(
        QStringLiteral("INSERT INTO %1 (%2, NstNr) VALUES (?, ?)").arg(LinkTable(), GroupColumn()),
        {groupNr, dropped.nr});
    if (e.isDuplicateKey()) {
      // The drop ends here: no node, the list and the highlight stay.
      reply.message = QStringLiteral("Diese Nebenstelle ist bereits ") + target->text +
                      QStringLiteral(" zugeordnet.");
      return reply;
    }
    if (!e.ok()) {
      reply.errorBox = true;
      reply.error = e;
      return reply;
    }
    AssignNode child;
    child.kind = AssignNode::Kind::kExtension;
    child.parent = state_.GroupNodeIndex;
    child.key = QStringLiteral("'%1','%2'").arg(dropped.nr).arg(groupNr);
    child.tag = kChildTag;
    child.text = dropped.name + QStringLiteral(", ") + dropped.number;
    child.image = kTelefon;
    child.groupNr = groupNr;
    child.extensionNr = dropped.nr;
    const QString targetText = target->text;  // AddNode may move the map's nodes
    reply.addedNode = AddNode(child);
    reply.listChanged = true;
    reply.error = GetNebenstellen();
    reply.errorBox = !reply.error.ok();
    // The newest node is the extension just added, so the highlight stays only when its "name,
    // number" text happens to equal the target's text.
    const AssignNode* last = Node(lastCreated_);
    if (!(last && last->text == targetText)) {
      reply.clearHighlight = true;
      state_.Dragging = false;
    }
    return reply;
  }
  // Here lastCreated_ may date from an earlier load or drop, and may no longer exist.
  const AssignNode* last = Node(lastCreated_);
  if (!(last && last->text == target->text)) {
    reply.clearHighlight = true;
    state_.Dragging = false;
  }
  return reply;
}

// Acts only after a click on an extension node. On a database error the node stays in the tree and
// the key is kept. After success the key is cleared, so a second Delete does nothing until another
// click.
AssignReply Assignment::DeleteKey(int selected) {
  AssignReply reply;
  if (state_.ClickedNodeTag != kChildTag || state_.ChildNodeKey.isEmpty()) return reply;
  // The remembered node must be the one selected in this tree: the state
  // outlives the window, and an old key must not remove another node.
  const AssignNode* node = Node(state_.ChildNodeIndex);
  if (selected != state_.ChildNodeIndex || !node || node->kind != AssignNode::Kind::kExtension ||
      node->key != state_.ChildNodeKey) {
    return reply;
  }
  const DbError e = db_.Execute(
      QStringLiteral("DELETE FROM %1 WHERE NstNr = ? AND %2 = ?").arg(LinkTable(), GroupColumn()),
      {node->extensionNr, node->groupNr});
  if (!e.ok()) {
    reply.errorBox = true;
    reply.error = e;
    return reply;
  }
  reply.listChanged = true;
  reply.error = GetNebenstellen();
  reply.errorBox = !reply.error.ok();
  reply.removedNode = node->index;
  nodes_.remove(reply.removedNode);
  state_.ChildNodeKey.clear();
  return reply;
}

// With margin 500, gripLeft 1000, pointerX 200 and window 6000, the result is 1200. In an 800-wide
// window, min gives 300 and max then raises it to 500.
int SplitterBarLeft(int gripLeft, int pointerX, int windowWidth) {
  // Upper limit first: in a window narrower than both margins the bar stays
  // at the left one.
  return std::max(kSplitterMargin, std::min(gripLeft + pointerX, windowWidth - kSplitterMargin));
}

// A negative window width counts as 0. For window 5000 and position 1200: tree and grip 1200, list
// at 1240 and 3660 wide (5000 − 1340), second title at 1280 and 3620 wide.
SplitterLayout SplitterLayoutFor(double& position, int windowWidth) {
  const double width = std::max(0, windowWidth);
  if (!(position >= 0)) position = 0;  // also NaN
  if (position > width) position = width;
  SplitterLayout l;
  l.treeWidth = static_cast<int>(position);
  l.gripLeft = l.treeWidth;
  l.listLeft = l.treeWidth + 40;
  l.listWidth = std::max(0, static_cast<int>(width) - (l.treeWidth + 140));
  l.title0Width = l.treeWidth;
  l.title1Left = l.listLeft + 40;
  l.title1Width = std::max(0, l.listWidth - 40);
  return l;
}

}  // namespace zolvar
