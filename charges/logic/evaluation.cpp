#include "logic/evaluation.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");
const QString kIdSuffix = QStringLiteral(" ID");

QString WithoutId(const QString& key) {
  return key.endsWith(kIdSuffix) ? key.chopped(kIdSuffix.size()) : key;
}

QString ExtensionShown(const QString& number) {
  return number == QLatin1String("9999") ? QStringLiteral("....") : number;
}

SqlFragment operator+(SqlFragment a, const SqlFragment& b) {
  a += b;
  return a;
}

SqlFragment Text(const QString& sql, const QVariantList& values = {}) {
  return {sql, values};
}

// Reads every row of a query into memory first, so that the loads it drives
// run their own queries on a connection without an open cursor.
ErrorInfo AllRows(Rdozugriff& db, const SqlFragment& query, int columns,
                  QList<QVariantList>& rows) {
  ResultSet rs;
  if (DbError e = db.OpenQuery(query.sql, query.values, rs); !e.ok()) return e;
  while (!rs.AtEnd()) {
    QVariantList row;
    for (int c = 0; c < columns; ++c) row << rs.Value(c);
    rows << row;
    if (DbError e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  return {};
}

QString TextOf(const QVariant& v) {
  return v.isNull() ? QString() : v.toString();
}

// The order of the extension nodes in the result tree: by name (none counts
// as empty), number and record. The run over every chosen extension lists
// them block by block in this order, so the list follows the tree.
const QString kExtensionOrder =
    QStringLiteral("COALESCE(tblNst.Name, ''), tblNst.Rufnummer, tblNst.Nr");

// The call query of a run over many chosen rows: the six columns of tblInput
// from `from` under `condition`, block by block as `blocks` orders them, each
// block by date.
SqlFragment BlockCallQuery(const QString& from, const SqlFragment& condition,
                           const QString& blocks) {
  return Text(QStringLiteral("SELECT tblInput.InternNr, tblInput.ExternNr, tblInput.DatumZeit, "
                             "tblInput.Dauer, tblInput.Einheit, tblInput.Status FROM %1 WHERE ")
                  .arg(from)) +
         condition +
         Text(QStringLiteral(" ORDER BY %1, tblInput.DatumZeit, tblInput.InternNr").arg(blocks));
}

}  // namespace

std::optional<ModeTexts> ModeTextsFor(const QString& mode) {
  struct Row {
    const char* mode;
    ModeTexts texts;
  };
  static const Row rows[] = {
      {"NEBENSTELLE",
       {"Nebenstelle", "Nebenstellen", "Nebenstelle", "Auswertung nach Nebenstellen",
        "Nebenstellen"}},
      {"ABTEILUNG",
       {"Abteilung", "Abteilungen", "Abteilungen", "Auswertung nach Abteilungen", "Abteilungen"}},
      {"PROJEKT", {"Projekt", "Projekte", "Projekte", "Auswertung nach Projekte", "Projekte"}},
      {"FILIALE", {"Filiale", "Filiale", "Filiale", "Auswertung nach Filialen", "Filialen"}},
      {"EXTERN",
       {"Externe Nummer", "Externe Nummern", "Extern", "Auswertung nach externen Nummern",
        "Externe Nummern"}},
      {"PROVIDER",
       {"Provider", "Netzanbieter", "Netzanbieter", "Auswertung nach Netzanbietern",
        "Netzanbieter"}},
  };
  for (const Row& r : rows) {
    if (mode == QLatin1String(r.mode)) return r.texts;
  }
  return std::nullopt;
}

qlonglong LeadingNumber(const QString& key) {
  qlonglong n = 0;
  for (QChar c : key) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    if (n > (std::numeric_limits<qlonglong>::max() - 9) / 10) break;
    n = n * 10 + (c.unicode() - '0');
  }
  return n;
}

Evaluation::Evaluation(Parts parts, const QString& mode, const EvaluationSql& sql,
                       const QString& unitPrice, const QString& currency)
    : p_(std::move(parts)), mode_(mode), sql_(sql), priceText_(unitPrice), currency_(currency) {
  Decimal price;
  if (ParseDecimal(unitPrice, price) == DecimalRead::kOk) {
    price_ = price;
    p_.list.SetPrice(price);
  }
}

bool Evaluation::Fail(const ErrorInfo& error) {
  // The error box does not come behind the progress box, which holds back
  // the user's input: the box goes, and comes again if the loads after the
  // failure take long.
  if (progress_.shown) {
    p_.host->CloseProgress();
    progress_.shown = false;
    progress_.start = p_.host->NowMs();
  }
  if (p_.showError) p_.showError(error);
  return false;
}

void Evaluation::SetPanels(const StatusPanels& panels) {
  panels_ = panels;
  if (p_.panelsChanged) p_.panelsChanged(panels_);
}

void Evaluation::SelectionTotals(const std::vector<qsizetype>& places) {
  qint64 units = 0;
  qint64 seconds = 0;
  for (qsizetype place : places) {
    const CallRow& row = p_.list.Row(place);
    units += row.units;
    seconds += row.seconds;
  }
  SetPanels(SelectionPanels(qint64(places.size()), units, seconds, p_.list.Price(), currency_));
}

SqlFragment Evaluation::CallQuery(const SqlFragment& condition) {
  return Text(QStringLiteral(
             "SELECT InternNr, ExternNr, DatumZeit, Dauer, Einheit, Status FROM tblInput WHERE ")) +
         condition + Text(QStringLiteral(" ORDER BY DatumZeit, InternNr"));
}

void Evaluation::LoadCondition(const SqlFragment& keyTest, RunningTotals& totals) {
  // The criteria stand inside the key test's parentheses.
  LoadGespraeche(CallQuery(keyTest + sql_.Criteria() + Text(QStringLiteral(")"))), totals);
}

// The blocks of a load in the tree's order: each extension number's blocks,
// in a branch evaluation by the tester that delivered the call.
struct Evaluation::Blocks {
  bool byTester = false;
  bool byExtern = false;  // the blocks are the external numbers' (else the extensions')
  struct Number {
    std::vector<quint32> blocks;
    std::vector<std::pair<qint64, std::vector<quint32>>> bySerial;

    const std::vector<quint32>* Of(bool byTester, qint64 serial) const {
      if (!byTester) return &blocks;
      for (const auto& [s, b] : bySerial) {
        if (s == serial) return &b;
      }
      return nullptr;
    }
  };
  std::unordered_map<std::string, Number> of;  // by the number's UTF-8 bytes
};

void Evaluation::LoadNebenstelle(const QString& number, RunningTotals& totals) {
  if (number == QLatin1String("0")) {
    // Every extension of the selection at once: the same calls as one key
    // test per extension joined by OR, each with the criteria. A number is
    // one extension's (Rufnummer is unique). A selection without extensions
    // lists nothing.
    LoadNumberBlocks(
        QStringLiteral("InternNr"),
        Text(QStringLiteral("SELECT tblNst.Rufnummer FROM tblNst")) + sql_.SQL_NEBENSTELLEN,
        kExtensionOrder, totals);
    return;
  }
  LoadCondition(Text(QStringLiteral("(InternNr = ?"), {number}), totals);
}

void Evaluation::LoadExternNr(const QString& key, RunningTotals& totals) {
  LoadCondition(Text(QStringLiteral("(ExternNr = ?"), {WithoutId(key)}), totals);
}

void Evaluation::LoadProvider(const QString& key, RunningTotals& totals) {
  LoadCondition(Text(QStringLiteral("(PreselectedProvider = ?"), {WithoutId(key)}), totals);
}

// One load sequence at a time: the window's load or a node click. At its end
// the progress box is closed.
class Evaluation::Sequence {
 public:
  explicit Sequence(Evaluation& e) : e_(e), active_(!e.loading_) {
    if (!active_) return;
    e_.loading_ = true;
    e_.progress_ = {};
    if (e_.p_.host) e_.progress_.start = e_.p_.host->NowMs();
  }
  ~Sequence() {
    if (!active_) return;
    if (e_.progress_.shown) e_.p_.host->CloseProgress();
    e_.progress_ = {};
    e_.loading_ = false;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  bool active() const { return active_; }

 private:
  Evaluation& e_;
  bool active_;
};

void Evaluation::BeginLoad() {
  progress_.read = 0;
  progress_.first = -1;
  Tick();
}

void Evaluation::CallRead(const QDateTime& when) {
  if (++progress_.read == 1 && when.isValid()) progress_.first = when.toSecsSinceEpoch();
  // The clock is read every few calls only.
  if (progress_.read % 64 == 0) Tick(when);
}

void Evaluation::Tick(const QDateTime& when) {
  LoadHost* host = p_.host;
  if (!host || !loading_) return;
  Progress& pr = progress_;
  const qint64 now = host->NowMs();
  if (!pr.shown) {
    if (now - pr.start < kProgressAfterMs) return;
    pr.shown = true;
    host->ShowProgress();
    pr.lastRepaint = now - kRepaintEveryMs;  // painted at once
  }
  // The measure's end, once a sequence shows the box: the last call within
  // the dates chosen (an index look-up). A failure leaves the bar at 0.
  if (!pr.lastRead) {
    pr.lastRead = true;
    QList<QVariantList> rows;
    if (AllRows(p_.db,
                Text(QStringLiteral(
                    "SELECT MAX(DatumZeit) FROM tblInput WHERE DatumZeit IS NOT NULL")) +
                    sql_.SQL_DATUM,
                1, rows)
            .ok() &&
        !rows.isEmpty()) {
      const QDateTime last = DateTimeFromColumn(rows.front()[0]);
      if (last.isValid()) pr.last = last.toSecsSinceEpoch();
    }
  }
  if (when.isValid() && pr.first >= 0 && pr.last > pr.first) {
    // A sequence of several loads shows the furthest one.
    const qint64 at = std::clamp<qint64>(when.toSecsSinceEpoch(), pr.first, pr.last);
    const int percent = int((at - pr.first) * 100 / (pr.last - pr.first));
    if (percent > pr.percent) {
      pr.percent = percent;
      host->SetProgress(percent);
    }
  }
  if (now - pr.lastRepaint >= kRepaintEveryMs) {
    pr.lastRepaint = now;
    host->Repaint();
  }
}

void Evaluation::LoadGespraeche(const SqlFragment& statement, RunningTotals& totals) {
  ReadCalls(statement, nullptr, totals);
}

void Evaluation::ReadCalls(const SqlFragment& statement, const Blocks* blocks,
                           RunningTotals& totals) {
  if (!price_) {
    Fail({kErrTypeMismatch, kSource,
          QStringLiteral("Typen unverträglich: Preis pro Einheit \"%1\"").arg(priceText_)});
    return;
  }
  QList<QVariantList> types;
  if (ErrorInfo e =
          AllRows(p_.db, Text(QStringLiteral("SELECT Nr, Status FROM tblStatus")), 2, types);
      !e.ok()) {
    Fail(e);
    return;
  }
  QList<QPair<qint64, QString>> texts;
  for (const QVariantList& t : types) texts << qMakePair(t[0].toLongLong(), TextOf(t[1]));
  p_.list.SetStatusTexts(texts);

  BeginLoad();
  using Kind = BoundRows::Kind;
  std::vector<Kind> kinds{Kind::kText,    Kind::kText,    Kind::kDateTime,
                          Kind::kInteger, Kind::kInteger, Kind::kInteger};
  if (blocks) kinds.push_back(Kind::kInteger);  // the tester's serial number
  BoundRows rs;
  if (DbError e = p_.db.OpenBoundQuery(statement.sql, statement.values, kinds, rs); !e.ok()) {
    Fail(e);
    return;
  }
  Tick();
  // The rows of a group load come by date; they are put block by block at
  // the end, also when a failure ends the load (the rows listed stay).
  const qsizetype first = p_.list.size();
  std::vector<quint32> blockOfRow;
  const auto ordered = qScopeGuard([&] {
    if (blocks) p_.list.OrderByBlocks(first, blockOfRow);
  });
  // A group load finds a call's blocks through its number's place in the
  // list's pool: one look-up per number, not per call.
  static const std::vector<quint32> kOnce{0};
  constexpr const Blocks::Number* kUnknown = nullptr;
  static const Blocks::Number kNone;
  std::vector<const Blocks::Number*> numberAt;
  CallValues call;
  while (!rs.AtEnd()) {
    call.when = rs.DateTime(2);
    call.seconds = rs.Integer(3);
    call.units = rs.Integer(4);
    call.statusNull = rs.IsNull(5);
    call.status = rs.Integer(5);
    std::string_view internBytes, externBytes;
    quint32 internNr = 0;
    quint32 externNr = 0;
    if (rs.Utf8(0, internBytes) && rs.Utf8(1, externBytes)) {
      internNr = p_.list.Pool(internBytes);
      externNr = p_.list.Pool(externBytes);
    } else {
      internNr = p_.list.Pool(rs.Text(0));
      externNr = p_.list.Pool(rs.Text(1));
    }
    const std::vector<quint32>* in = &kOnce;
    if (blocks) {
      const quint32 key = blocks->byExtern ? externNr : internNr;
      if (numberAt.size() <= key) numberAt.resize(key + 1, kUnknown);
      if (numberAt[key] == kUnknown) {
        const auto found = blocks->of.find(p_.list.PoolText(key).toStdString());
        numberAt[key] = found == blocks->of.end() ? &kNone : &found->second;
      }
      in = rs.IsNull(6) && blocks->byTester ? nullptr
                                            : numberAt[key]->Of(blocks->byTester, rs.Integer(6));
    }
    for (std::size_t i = 0; in && i < in->size(); ++i) {
      p_.list.Append(call, internNr, externNr);
      if (blocks) blockOfRow.push_back((*in)[i]);
      totals.units += call.units;
      totals.seconds += call.seconds;
      totals.durationSet = true;
    }
    CallRead(call.when);
    if (DbError e = rs.MoveNext(); !e.ok()) {
      Fail(e);
      return;
    }
  }
  rs.Close();
  Tick(call.when);
  SetPanels(LoadPanels(p_.list.size(), totals, *price_, currency_));
}

std::optional<Evaluation::Group> Evaluation::GroupOfMode() const {
  if (mode_ == QLatin1String("ABTEILUNG")) {
    return Group{"tblAbteilung", "tblNst2NstAbteilung", "NstAbteilungNr", {}};
  }
  if (mode_ == QLatin1String("PROJEKT")) {
    return Group{"tblProjekt", "tblNst2NstProjekt", "NstProjektNr", {}};
  }
  if (mode_ == QLatin1String("FILIALE")) {
    // An extension number is used in several branches: a branch's calls are
    // those its tester delivered.
    return Group{"tblFiliale", "tblNst2NstFiliale", "NstFilialenNr",
                 " AND SerienNr = (SELECT Seriennummer FROM tblFiliale WHERE Nr = ?)"};
  }
  return std::nullopt;
}

SqlFragment Evaluation::ChosenGroups() const {
  // Read from the selection as it stands, whatever its form.
  return Text(QStringLiteral(" IN (SELECT chosen.Nr FROM (")) + sql_.SQL_ABTEILUNGEN +
         Text(QStringLiteral(") AS chosen)"));
}

SqlFragment Evaluation::OneGroup(qlonglong groupNr) {
  return Text(QStringLiteral(" = ?"), {groupNr});
}

SqlFragment Evaluation::GroupTreeQuery(const Group& group, const SqlFragment& which) const {
  const QString serial = group.ownCalls.isEmpty() ? QStringLiteral("NULL")
                                                  : group.table + QStringLiteral(".Seriennummer");
  return Text(QStringLiteral("SELECT %1.Nr, %1.Name, tblNst.Nr, tblNst.Name, tblNst.Rufnummer, %4 "
                             "FROM %1 LEFT JOIN (%2 JOIN tblNst ON tblNst.Nr = %2.NstNr) "
                             "ON %2.%3 = %1.Nr WHERE %1.Nr")
                  .arg(group.table, group.link, group.linkGroup, serial)) +
         which +
         Text(QStringLiteral(" ORDER BY COALESCE(%1.Name, ''), %1.Nr, COALESCE(tblNst.Name, ''), "
                             "tblNst.Rufnummer, tblNst.Nr")
                  .arg(group.table));
}

void Evaluation::LoadGroupCalls(const Group& group, const SqlFragment& which,
                                RunningTotals& totals) {
  // The blocks first: the tree's extensions of the groups, in its order.
  QList<QVariantList> members;
  if (ErrorInfo e = AllRows(p_.db, GroupTreeQuery(group, which), 6, members); !e.ok()) {
    Fail(e);
    return;
  }
  Blocks blocks;
  blocks.byTester = !group.ownCalls.isEmpty();
  quint32 block = 0;
  for (const QVariantList& m : members) {
    if (m[2].isNull()) continue;  // a group without extensions
    Blocks::Number& number = blocks.of[TextOf(m[4]).toStdString()];
    if (!blocks.byTester) {
      number.blocks.push_back(block);
    } else if (!m[5].isNull()) {  // a branch without a serial number has no calls
      const qint64 serial = m[5].toLongLong();
      auto at = std::find_if(number.bySerial.begin(), number.bySerial.end(),
                             [&](const auto& s) { return s.first == serial; });
      if (at == number.bySerial.end()) at = number.bySerial.insert(at, {serial, {}});
      at->second.push_back(block);
    }
    ++block;
  }
  if (block == 0) return;  // no extension: nothing is loaded

  // Then every call of those extensions at once, by date; each is listed in
  // every block of its extension (a branch's block: if its tester delivered
  // it), and the blocks put in order. The same rows as a load per group and
  // extension, at the cost of the calls they list.
  const SqlFragment numbers =
      blocks.byTester
          ? Text(QStringLiteral("(SELECT DISTINCT %1.Seriennummer AS Serie, tblNst.Rufnummer AS "
                                "Nummer FROM %1, %2, tblNst WHERE %2.%3 = %1.Nr AND "
                                "tblNst.Nr = %2.NstNr AND %1.Nr")
                     .arg(group.table, group.link, group.linkGroup)) +
                which + Text(QStringLiteral(") chosenNst"))
          : Text(QStringLiteral("(SELECT DISTINCT tblNst.Rufnummer AS Nummer FROM %1, tblNst "
                                "WHERE tblNst.Nr = %1.NstNr AND %1.%2")
                     .arg(group.link, group.linkGroup)) +
                which + Text(QStringLiteral(") chosenNst"));
  // Few numbers (a tenth of the links or fewer) are looked up one by one,
  // many read along the dates: SQLite keeps the table left of a CROSS JOIN
  // outermost (PostgreSQL plans it by its statistics either way).
  QList<QVariantList> links;
  if (ErrorInfo e =
          AllRows(p_.db, Text(QStringLiteral("SELECT COUNT(*) FROM ") + group.link), 1, links);
      !e.ok()) {
    Fail(e);
    return;
  }
  const bool few = !links.isEmpty() && qint64(block) * 10 <= links.front()[0].toLongLong();
  const SqlFragment from =
      Text(QStringLiteral(" FROM ")) +
      (few ? numbers + Text(QStringLiteral(" CROSS JOIN tblInput"))
           : Text(QStringLiteral("tblInput CROSS JOIN ")) + numbers) +
      Text(QStringLiteral(" WHERE (tblInput.InternNr = chosenNst.Nummer")) +
      Text(blocks.byTester ? QStringLiteral(" AND tblInput.SerienNr = chosenNst.Serie")
                           : QString()) +
      sql_.Criteria() + Text(QStringLiteral(")"));
  ReadCalls(Text(QStringLiteral("SELECT tblInput.InternNr, tblInput.ExternNr, tblInput.DatumZeit, "
                                "tblInput.Dauer, tblInput.Einheit, tblInput.Status, "
                                "tblInput.SerienNr")) +
                from + Text(QStringLiteral(" ORDER BY tblInput.DatumZeit, tblInput.InternNr")),
            &blocks, totals);
}

void Evaluation::LoadGroup(qlonglong groupNr, RunningTotals& totals) {
  if (const std::optional<Group> group = GroupOfMode()) {
    LoadGroupCalls(*group, OneGroup(groupNr), totals);
  }
}

void Evaluation::LoadGroupExtension(const Group& group, const QString& number,
                                    const QVariant& groupNr, RunningTotals& totals) {
  if (group.ownCalls.isEmpty()) return LoadNebenstelle(number, totals);
  LoadCondition(Text(QStringLiteral("(InternNr = ?") + group.ownCalls, {number, groupNr}), totals);
}

void Evaluation::LoadGroups(RunningTotals& totals) {
  if (const std::optional<Group> group = GroupOfMode()) {
    LoadGroupCalls(*group, ChosenGroups(), totals);
  }
}

void Evaluation::LoadNumberBlocks(const QString& column, const SqlFragment& chosen,
                                  const QString& order, RunningTotals& totals) {
  // The calls come by date, as the index of dates gives them, and are put
  // number by number in the tree's order in memory: ordering a million rows
  // by the extension's name (or by the number) in SQL made the database sort
  // them (on disk for SQLite), twice the cost of the read.
  QList<QVariantList> numbers;
  if (ErrorInfo e = AllRows(p_.db, chosen + Text(QStringLiteral(" ORDER BY ") + order), 1, numbers);
      !e.ok()) {
    Fail(e);
    return;
  }
  Blocks blocks;
  blocks.byExtern = column == QLatin1String("ExternNr");
  quint32 block = 0;
  for (const QVariantList& n : numbers) {
    Blocks::Number& number = blocks.of[TextOf(n[0]).toStdString()];
    if (number.blocks.empty()) number.blocks.push_back(block++);
  }
  ReadCalls(Text(QStringLiteral("SELECT InternNr, ExternNr, DatumZeit, Dauer, Einheit, Status, "
                                "SerienNr FROM tblInput WHERE (%1 IN (")
                     .arg(column)) +
                chosen + Text(QStringLiteral(")")) + sql_.Criteria() +
                Text(QStringLiteral(") ORDER BY DatumZeit, InternNr")),
            &blocks, totals);
}

void Evaluation::LoadExternNumbers(RunningTotals& totals) {
  // Every chosen number in one query: a firm chooses thousands at once.
  LoadNumberBlocks(
      QStringLiteral("ExternNr"),
      Text(QStringLiteral("SELECT tblInput.ExternNr FROM tblInput")) + sql_.SQL_NEBENSTELLEN,
      QStringLiteral("tblInput.ExternNr"), totals);
}

void Evaluation::LoadProviders(RunningTotals& totals) {
  // Every chosen prefix in one query, prefix by prefix as the tree lists them.
  LoadGespraeche(BlockCallQuery(QStringLiteral("tblInput"),
                                Text(QStringLiteral("(tblInput.PreselectedProvider IN (")) +
                                    sql_.SQL_NEBENSTELLEN + Text(QStringLiteral(")")) +
                                    sql_.Criteria() + Text(QStringLiteral(")")),
                                QStringLiteral("tblInput.PreselectedProvider")),
                 totals);
}

void Evaluation::LoadMode(RunningTotals& totals) {
  const Sequence sequence(*this);
  if (sequence.active()) LoadModeCalls(totals);
}

void Evaluation::LoadModeCalls(RunningTotals& totals) {
  if (mode_ == QLatin1String("NEBENSTELLE")) {
    LoadNebenstelle(QStringLiteral("0"), totals);
  } else if (GroupOfMode()) {
    LoadGroups(totals);
  } else if (mode_ == QLatin1String("EXTERN")) {
    LoadExternNumbers(totals);
  } else if (mode_ == QLatin1String("PROVIDER")) {
    LoadProviders(totals);
  }
}

std::optional<QString> Evaluation::FindNstNummer(const QVariant& nr, ErrorInfo& error) {
  QList<QVariantList> rows;
  error = AllRows(p_.db, Text(QStringLiteral("SELECT Rufnummer FROM tblNst WHERE Nr = ?"), {nr}), 1,
                  rows);
  if (!error.ok() || rows.isEmpty()) return std::nullopt;
  return TextOf(rows.front()[0]);
}

QString Evaluation::Get_NstNummer(const QVariant& nr) {
  ErrorInfo error;
  const std::optional<QString> number = FindNstNummer(nr, error);
  if (!error.ok()) Fail(error);
  return number.value_or(QStringLiteral("0"));
}

QString Evaluation::GetKeyNstNummer(const QString& key) {
  const QStringList parts = key.split(QLatin1Char('\''));
  const QString nr = parts.size() > 1 ? parts[1] : QString();
  return Get_NstNummer(LeadingNumber(nr));
}

bool Evaluation::LoadTvwErgebnis(TreeNode& root) {
  QSet<QString> keys;
  const auto add = [&](QList<TreeNode>& into, TreeNode node) {
    if (keys.contains(node.key)) {
      return Fail(
          {kErrKeyNotUnique, kSource,
           QStringLiteral("Schlüssel ist nicht eindeutig in Auflistung: %1").arg(node.key)});
    }
    keys.insert(node.key);
    into << node;
    return true;
  };
  const auto rows = [&](const SqlFragment& query, int columns, QList<QVariantList>& out) {
    if (ErrorInfo e = AllRows(p_.db, query, columns, out); !e.ok()) return Fail(e);
    return true;
  };

  if (mode_ == QLatin1String("NEBENSTELLE")) {
    QList<QVariantList> nst;
    if (!rows(Text(QStringLiteral("SELECT tblNst.Name, tblNst.Rufnummer FROM tblNst")) +
                  sql_.SQL_NEBENSTELLEN + Text(QStringLiteral(" ORDER BY ") + kExtensionOrder),
              2, nst)) {
      return false;
    }
    for (const QVariantList& r : nst) {
      const QString number = TextOf(r[1]);
      if (!add(root.children, {number + kIdSuffix,
                               TextOf(r[0]) + QStringLiteral("  ") + ExtensionShown(number),
                               QStringLiteral("telefon"),
                               kTagExtension,
                               {}})) {
        return false;
      }
    }
    return true;
  }
  if (const std::optional<Group> group = GroupOfMode()) {
    // Groups by name, each with its extensions by name and number: the
    // order in which the loads list their calls.
    QList<QVariantList> members;
    if (!rows(GroupTreeQuery(*group, ChosenGroups()), 6, members)) return false;
    QVariant groupNr;
    for (const QVariantList& m : members) {
      if (root.children.isEmpty() || m[0] != groupNr) {
        groupNr = m[0];
        if (!add(root.children, {groupNr.toString() + kIdSuffix,
                                 TextOf(m[1]),
                                 QStringLiteral("closed"),
                                 group->table,
                                 {}})) {
          return false;
        }
      }
      if (m[2].isNull()) continue;  // a group without extensions
      const QString key = QStringLiteral("'%1','%2'").arg(m[2].toString(), groupNr.toString());
      if (!add(root.children.back().children,
               {key,
                TextOf(m[3]) + QStringLiteral(", ") + ExtensionShown(TextOf(m[4])),
                QStringLiteral("telefon"),
                group->table + "Nst",
                {}})) {
        return false;
      }
    }
    return true;
  }
  if (mode_ == QLatin1String("EXTERN")) {
    QList<QVariantList> numbers;
    if (!rows(Text(QStringLiteral("SELECT ExternNr FROM tblInput")) + sql_.SQL_NEBENSTELLEN +
                  Text(QStringLiteral(" ORDER BY tblInput.ExternNr")),
              1, numbers)) {
      return false;
    }
    for (const QVariantList& n : numbers) {
      const QString number = TextOf(n[0]);
      if (!add(root.children,
               {number + kIdSuffix, number, QStringLiteral("telefon"), kTagExtension, {}})) {
        return false;
      }
    }
    return true;
  }
  if (mode_ == QLatin1String("PROVIDER")) {
    // The chosen prefixes that name a provider, in the order of the run's
    // list; a prefix without a provider gets no node, its calls are listed
    // all the same.
    QList<QVariantList> providers;
    if (!rows(Text(QStringLiteral("SELECT tblProvider.Nummer, tblProvider.Name FROM tblProvider "
                                  "WHERE tblProvider.Nummer IN (")) +
                  sql_.SQL_NEBENSTELLEN + Text(QStringLiteral(") ORDER BY tblProvider.Nummer")),
              2, providers)) {
      return false;
    }
    for (const QVariantList& p : providers) {
      if (!add(root.children, {TextOf(p[0]) + kIdSuffix,
                               TextOf(p[1]),
                               QStringLiteral("telefon"),
                               kTagExtension,
                               {}})) {
        return false;
      }
    }
    return true;
  }
  return true;
}

void Evaluation::NodeClick(const QString& tag, const QString& key) {
  const Sequence sequence(*this);
  if (!sequence.active()) return;
  p_.list.Clear();
  RunningTotals totals;
  const std::optional<ModeTexts> texts = ModeTextsFor(mode_);
  const std::optional<Group> group = GroupOfMode();
  if (texts && tag == texts->RootTag) {
    LoadModeCalls(totals);
  } else if (tag == kTagExtension) {
    // The stored text of the number, not the value of its digits: "0123"
    // is an extension of its own.
    if (mode_ == QLatin1String("NEBENSTELLE")) {
      LoadNebenstelle(WithoutId(key), totals);
    } else if (mode_ == QLatin1String("EXTERN")) {
      LoadExternNr(key, totals);
    } else if (mode_ == QLatin1String("PROVIDER")) {
      LoadProvider(key, totals);
    }
  } else if (group && tag == group->table + "Nst") {
    // 'extension Nr','group Nr'
    const QStringList parts = key.split(QLatin1Char('\''));
    ErrorInfo error;
    const std::optional<QString> number =
        FindNstNummer(LeadingNumber(parts.size() > 1 ? parts[1] : QString()), error);
    if (!error.ok()) {
      Fail(error);
    } else if (number) {
      LoadGroupExtension(*group, *number, LeadingNumber(parts.size() > 3 ? parts[3] : QString()),
                         totals);
    }
  } else if (group && tag == group->table) {
    LoadGroup(LeadingNumber(key), totals);
  }
  if (panels_.Dauer.isEmpty() || panels_.Dauer == QLatin1String("Dauer: ")) {
    panels_.Dauer = QStringLiteral("Dauer: 00:00:00");
    SetPanels(panels_);
  }
}

}  // namespace zolvar
