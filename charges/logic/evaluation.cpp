#include "logic/evaluation.h"

#include <QSet>
#include <limits>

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

void Evaluation::LoadNebenstelle(const QString& number, RunningTotals& totals) {
  if (number == QLatin1String("0")) {
    // Every extension of the selection in one query: the same calls as one
    // key test per extension joined by OR, each with the criteria, block by
    // block in the tree's order. The join to tblNst only reads the
    // extension's name for that order: a number is one extension's, and
    // within a block InternNr is its number, so (name, InternNr, date) is
    // the tree's (name, number, Nr) followed by the date. (With the chosen
    // keys on the joined table instead, SQLite tests every key anew for
    // every call.) A selection without extensions lists nothing.
    LoadGespraeche(
        BlockCallQuery(QStringLiteral("tblInput, tblNst nst"),
                       Text(QStringLiteral("(tblInput.InternNr = nst.Rufnummer AND "
                                           "tblInput.InternNr IN (SELECT tblNst.Rufnummer FROM "
                                           "tblNst")) +
                           sql_.SQL_NEBENSTELLEN + Text(QStringLiteral(")")) + sql_.Criteria() +
                           Text(QStringLiteral(")")),
                       QStringLiteral("COALESCE(nst.Name, ''), tblInput.InternNr")),
        totals);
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

void Evaluation::LoadGespraeche(const SqlFragment& statement, RunningTotals& totals) {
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

  using Kind = BoundRows::Kind;
  BoundRows rs;
  if (DbError e = p_.db.OpenBoundQuery(statement.sql, statement.values,
                                       {Kind::kText, Kind::kText, Kind::kDateTime, Kind::kInteger,
                                        Kind::kInteger, Kind::kInteger},
                                       rs);
      !e.ok()) {
    Fail(e);
    return;
  }
  CallValues call;
  while (!rs.AtEnd()) {
    call.when = rs.DateTime(2);
    call.seconds = rs.Integer(3);
    call.units = rs.Integer(4);
    call.statusNull = rs.IsNull(5);
    call.status = rs.Integer(5);
    std::string_view internNr, externNr;
    if (rs.Utf8(0, internNr) && rs.Utf8(1, externNr)) {
      p_.list.Append(call, internNr, externNr);
    } else {
      call.internNr = rs.Text(0);
      call.externNr = rs.Text(1);
      p_.list.Append(call);
    }
    totals.units += call.units;
    totals.seconds += call.seconds;
    totals.durationSet = true;
    if (DbError e = rs.MoveNext(); !e.ok()) {
      Fail(e);
      return;
    }
  }
  rs.Close();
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

void Evaluation::LoadGroup(qlonglong groupNr, RunningTotals& totals) {
  const std::optional<Group> group = GroupOfMode();
  if (!group) return;
  // The group's extensions by their record; a link whose extension is gone
  // lists nothing.
  QList<QVariantList> numbers;
  if (ErrorInfo e = AllRows(p_.db,
                            Text(QStringLiteral("SELECT tblNst.Rufnummer FROM %1, tblNst "
                                                "WHERE %1.NstNr = tblNst.Nr AND %1.%2 = ? "
                                                "ORDER BY %1.NstNr")
                                     .arg(group->link, group->linkGroup),
                                 {groupNr}),
                            1, numbers);
      !e.ok()) {
    Fail(e);
    return;
  }
  for (const QVariantList& n : numbers) LoadGroupExtension(*group, TextOf(n[0]), groupNr, totals);
}

void Evaluation::LoadGroupExtension(const Group& group, const QString& number,
                                    const QVariant& groupNr, RunningTotals& totals) {
  if (group.ownCalls.isEmpty()) return LoadNebenstelle(number, totals);
  LoadCondition(Text(QStringLiteral("(InternNr = ?") + group.ownCalls, {number, groupNr}), totals);
}

void Evaluation::LoadGroups(RunningTotals& totals) {
  QList<QVariantList> groups;
  if (ErrorInfo e = AllRows(p_.db, sql_.SQL_ABTEILUNGEN, 1, groups); !e.ok()) {
    Fail(e);
    return;
  }
  for (const QVariantList& g : groups) LoadGroup(g[0].toLongLong(), totals);
}

void Evaluation::LoadExternNumbers(RunningTotals& totals) {
  // Every chosen number in one query: thousands of them are chosen at once.
  // Number by number, as the tree lists them.
  LoadGespraeche(
      BlockCallQuery(
          QStringLiteral("tblInput"),
          Text(QStringLiteral("(tblInput.ExternNr IN (SELECT tblInput.ExternNr FROM tblInput")) +
              sql_.SQL_NEBENSTELLEN + Text(QStringLiteral(")")) + sql_.Criteria() +
              Text(QStringLiteral(")")),
          QStringLiteral("tblInput.ExternNr")),
      totals);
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
    QList<QVariantList> groups;
    if (!rows(sql_.SQL_ABTEILUNGEN, 3, groups)) return false;
    for (const QVariantList& g : groups) {
      const QString groupNr = g[0].toString();
      if (!add(root.children,
               {groupNr + kIdSuffix, TextOf(g[2]), QStringLiteral("closed"), group->table, {}})) {
        return false;
      }
      TreeNode& groupNode = root.children.back();
      QList<QVariantList> members;
      if (!rows(Text(QStringLiteral("SELECT tblNst.Nr, tblNst.Name, tblNst.Rufnummer "
                                    "FROM tblNst, %1 WHERE %1.NstNr = tblNst.Nr AND %1.%2 = ? "
                                    "ORDER BY tblNst.Nr")
                         .arg(group->link, group->linkGroup),
                     {g[0]}),
                3, members)) {
        return false;
      }
      for (const QVariantList& m : members) {
        const QString key = QStringLiteral("'%1','%2'").arg(m[0].toString(), groupNr);
        if (!add(groupNode.children,
                 {key,
                  TextOf(m[1]) + QStringLiteral(", ") + ExtensionShown(TextOf(m[2])),
                  QStringLiteral("telefon"),
                  group->table + "Nst",
                  {}})) {
          return false;
        }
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
  p_.list.Clear();
  RunningTotals totals;
  const std::optional<ModeTexts> texts = ModeTextsFor(mode_);
  const std::optional<Group> group = GroupOfMode();
  if (texts && tag == texts->RootTag) {
    LoadMode(totals);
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
