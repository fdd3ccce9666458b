// Master data on both databases: the list rows, new records, changes and
// deletions of the five kinds, with the replies the editor window shows.

#include <gtest/gtest.h>

#include "fakes.h"
#include "logic/master_data.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

using K = MasterKind;

const QString kLinkedMessage = QStringLiteral(
    "Diese Nebenstelle ist einer Filiale zugeordnet. Die Nebenstellennumer kann nicht geändert "
    "werden.");

// Parameterised over Backend, so every TEST_P runs once per backend listed at the bottom. Each
// case rebuilds the database through Fresh, and the MasterData under test always works on the
// current connection together with g_ and store_.
class MasterDataTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // The backend requirement check runs before any database is made, so Fresh is never reached
    // for a backend the macro stops.
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    Fresh();
  }

  // An empty database of the backend, so that counters start at 1.
  void Fresh() {
    // Teardown runs in reverse order of construction: first the MasterData built on *db_, then the
    // connection, and only then is the old database replaced by the new one.
    data_.reset();
    db_.reset();
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    db_ = std::make_unique<Rdozugriff>();
    // On a failed open, Fresh ends here with the driver's description in the failure message, and
    // no MasterData is built.
    const DbError e = db_->OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    // MasterData takes the connection, g_ and store_. The remote-branch test inspects g_ and
    // store_ afterwards, because a deletion can change them.
    data_ = std::make_unique<MasterData>(*db_, g_, store_);
  }

  // The statements run in list order, and later ones may rely on the Nr values the earlier inserts
  // received. For example, the link rows in the Delete world name extensions 1 and 2. The first
  // failing statement ends the seeding, with the SQL and the error in the message.
  void Seed(const QStringList& statements) {
    for (const QString& sql : statements) {
      const DbError e = db_->Execute(sql);
      ASSERT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    }
  }

  // All rows of a query, columns joined by "|", Null as "<null>".
  QStringList Rows(const QString& sql) {
    ResultSet rs;
    const DbError e = db_->OpenQuery(sql, {}, rs);
    // EXPECT rather than ASSERT, because the helper returns a value. On a failed query the rows
    // read so far are still returned.
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) {
        const QVariant v = rs.Value(i);
        // This form differs from the list texts of LoadRows, which show Null as an empty field. So
        // Stored reports "1|<null>|Hamm" for a Null short name, while "2||Messe 2027" means an
        // empty string was stored.
        cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      }
      rows << cols.join(QLatin1Char('|'));
      // A failing MoveNext is reported, but the loop still ends only on AtEnd.
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }

  // What a kind's table holds, ordered by Nr.
  QStringList Stored(K kind) {
    // The column lists follow the order of the expected strings in the cases. kNone has no table,
    // so it yields an empty list.
    switch (kind) {
      case K::kExtension:
        return Rows("SELECT Nr, Kuerzel, Name, Rufnummer FROM tblNst ORDER BY Nr");
      case K::kDepartment:
        return Rows("SELECT Nr, Kuerzel, Name FROM tblAbteilung ORDER BY Nr");
      case K::kProject:
        return Rows("SELECT Nr, Kuerzel, Name FROM tblProjekt ORDER BY Nr");
      case K::kBranch:
        return Rows(
            "SELECT Nr, Kuerzel, Name, Seriennummer, Telefonnummer, Passwort FROM tblFiliale "
            "ORDER BY Nr");
      case K::kProvider:
        return Rows("SELECT Nr, Kuerzel, Name, Nummer FROM tblProvider ORDER BY Nr");
      case K::kNone:
        break;
    }
    return {};
  }

  // Row counts of every master and link table.
  QString Census() {
    // Eight counts in a fixed order: the five master tables, then the department, project and
    // branch link tables. The Delete world gives "2 2 2 2 1 1 2 2": two extensions, departments,
    // projects and branches, one provider, one department link, two project links and two branch
    // links.
    QStringList parts;
    for (const char* t : {"tblNst", "tblAbteilung", "tblProjekt", "tblFiliale", "tblProvider",
                          "tblNst2NstAbteilung", "tblNst2NstProjekt", "tblNst2NstFiliale"}) {
      // value(0) of the single COUNT row. It would be an empty string if the query returned
      // nothing.
      parts << Rows(QStringLiteral("SELECT COUNT(*) FROM ") + t).value(0);
    }
    return parts.join(' ');
  }

  // Pairs are joined in the container's own iteration order. An empty MasterBoxes gives "", and a
  // box that is set to empty shows as "name=", which the cases use for a box the editor clears.
  static QString BoxesText(const MasterBoxes& boxes) {
    QStringList parts;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) parts << it.key() + "=" + it.value();
    return parts.join(';');
  }

  std::unique_ptr<FreshDatabase> fresh_;
  std::unique_ptr<Rdozugriff> db_;
  // g_ and store_ are not replaced by Fresh, so they carry over between the cases of one test. The
  // remote-branch test sets both again in each case.
  Global g_;
  MemorySettings store_;
  // Declared after fresh_ and db_, so it is destroyed first, matching the order Fresh uses.
  std::unique_ptr<MasterData> data_;
};

// Column list for a call record; callers append one VALUES tuple. The cases rely on InternNr
// naming an extension's number, SerienNr a branch's serial and PreselectedProvider a provider's
// prefix when deciding that charge data exists.
const QString kInput = QStringLiteral(
    "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
    "Dienstmerkmal, SerienNr, PreselectedProvider) VALUES ");

// The two branch links are inserted Kiel first, yet the expected list reads "Hamburg, Kiel". The
// names therefore follow the branches' order, not the order of the link rows. Berta's 9999 is
// listed as "....".
TEST_P(MasterDataTest, ListRowsOfEveryKind) {
  Seed(
      {"INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
       "VALUES ('NORD', 'Hamburg', 123, '040', 'geheim')",
       "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES (NULL, 'Kiel', NULL)",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (NULL, 'Berta', '9999')",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('C', NULL, '23')",
       // Anna is linked to both branches: the list names them both, in
       // their order of entry.
       "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (2, 1)",
       "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)",
       "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb')",
       "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES (NULL, 'Einkauf')",
       "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('P', 'Umzug')",
       "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Tele', '01033')"});
  // Departments come back ordered by name, so Einkauf (Nr 2) precedes Vertrieb (Nr 1). Branch
  // Kiel's Null columns appear as empty fields.
  const struct {
    K kind;
    QStringList rows;
  } cases[] = {
      // Ordered by name; a Null name only on its own row, so both databases agree.
      {K::kExtension, {"1|A|Anna|21|Hamburg, Kiel", "2||Berta|....|", "3|C||23|"}},
      {K::kDepartment, {"2||Einkauf", "1|V|Vertrieb"}},
      {K::kProject, {"1|P|Umzug"}},
      {K::kBranch, {"1|NORD|Hamburg|123|040|geheim", "2||Kiel|||"}},
      {K::kProvider, {"1|T|Tele|01033"}},
  };
  for (const auto& c : cases) {
    QList<MasterRow> rows;
    // A failed load ends the test at once, since the remaining kinds use the same connection.
    ASSERT_TRUE(data_->LoadRows(c.kind, rows).ok());
    QStringList texts;
    for (const MasterRow& r : rows) texts << r.texts.join('|');
    // Only the extension list contains Null names, so only its actual and expected texts are
    // sorted before comparing.
    if (c.kind == K::kExtension) {
      // Null is sorted first by one database and last by the other.
      texts.sort();
    }
    QStringList expected = c.rows;
    if (c.kind == K::kExtension) expected.sort();
    // The kind's mode word labels a failing comparison.
    EXPECT_EQ(texts, expected) << InfoOf(c.kind)->modeWord.toStdString();
  }
}

// An empty message means no refusal. focus names the box to focus, and setBoxes is in BoxesText
// form. reload tells whether the list is read again, and stored is the table afterwards as Stored
// prints it.
struct InsertCase {
  const char* name;
  K kind;
  QStringList seed;
  MasterBoxes boxes;
  QString message;
  QString focus;
  QString setBoxes;
  bool reload;
  QStringList stored;
};

TEST_P(MasterDataTest, InsertRecord) {
  const QString nst = "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')";
  const QString dep = "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb')";
  const QString pro = "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('U', 'Umzug')";
  const QString fil =
      "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES ('H', 'Hamm', 123)";
  const QString prv =
      "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Tele', '01033')";
  // The seeded rows as Stored shows them. hamm has <null> phone and password because its seed
  // leaves those columns out.
  const QString anna = "1|A|Anna|21", vertrieb = "1|V|Vertrieb", umzug = "1|U|Umzug",
                hamm = "1|H|Hamm|123|<null>|<null>", tele = "1|T|Tele|01033";
  // Each case starts from an empty database, so a seed row is Nr 1 and a new record is Nr 2.
  // Duplicate checks compare exactly: "vertrieb" and "Vertrieb " are both stored beside
  // "Vertrieb". The serial is numeric, so 0123 collides with 123 in the database itself and gets a
  // different message. 2147483647 is accepted and 2147483648 refused. A branch without a name is
  // stored as "unbekannt" and the box is filled in. Quotes in names and passwords are stored
  // intact.
  const InsertCase cases[] = {
      {"extension without number",
       K::kExtension,
       {},
       {{"txtBezeichnungNebenstelle", "Anna"}},
       "Geben Sie bitte eine Nummer ein.",
       "txtNummerNebenstelle",
       "",
       false,
       {}},
      {"extension duplicate",
       K::kExtension,
       {nst},
       {{"txtNummerNebenstelle", "21"}},
       "Diese Nummer existiert bereits.",
       "txtNummerNebenstelle",
       "txtNummerNebenstelle=",
       false,
       {anna}},
      {"extension stored, quote and all",
       K::kExtension,
       {nst},
       {{"txtNummerNebenstelle", "22"}, {"txtBezeichnungNebenstelle", "O'Brien"}},
       "",
       "",
       "",
       true,
       {anna, "2||O'Brien|22"}},
      {"department without name",
       K::kDepartment,
       {},
       {{"txtKuerzelAbteilung", "V"}},
       "Geben Sie bitte eine Abteilung ein.",
       "txtBezeichnungAbteilung",
       "",
       false,
       {}},
      {"department duplicate",
       K::kDepartment,
       {dep},
       {{"txtBezeichnungAbteilung", "Vertrieb"}},
       "Diese Abteilung existiert bereits.",
       "txtBezeichnungAbteilung",
       "txtBezeichnungAbteilung=",
       false,
       {vertrieb}},
      {"department differing in case only",
       K::kDepartment,
       {dep},
       {{"txtBezeichnungAbteilung", "vertrieb"}},
       "",
       "",
       "",
       true,
       {vertrieb, "2||vertrieb"}},
      {"department differing by a trailing blank",
       K::kDepartment,
       {dep},
       {{"txtBezeichnungAbteilung", "Vertrieb "}},
       "",
       "",
       "",
       true,
       {vertrieb, "2||Vertrieb "}},
      {"project without name",
       K::kProject,
       {},
       {},
       "Geben Sie bitte die Projektbezeichnung ein.",
       "txtBezeichnungProjekt",
       "txtBezeichnungProjekt=",
       false,
       {}},
      {"project duplicate",
       K::kProject,
       {pro},
       {{"txtBezeichnungProjekt", "Umzug"}},
       "Dieses Projekt existiert bereits.",
       "txtBezeichnungProjekt",
       "txtBezeichnungProjekt=",
       false,
       {umzug}},
      {"project stored",
       K::kProject,
       {pro},
       {{"txtBezeichnungProjekt", "Messe"}, {"txtKuerzelProjekt", "M"}},
       "",
       "",
       "",
       true,
       {umzug, "2|M|Messe"}},
      {"branch without serial",
       K::kBranch,
       {},
       {{"txtBezeichnungFiliale", "Hamm"}},
       "Geben Sie die Seriennummer ein.",
       "txtSeriennummer",
       "",
       false,
       {}},
      {"branch duplicate",
       K::kBranch,
       {fil},
       {{"txtSeriennummer", "123"}},
       "Diese Filiale existiert bereits.",
       "txtSeriennummer",
       "txtSeriennummer=",
       false,
       {hamm}},
      {"branch 0123 beside 123, refused by the database",
       K::kBranch,
       {fil},
       {{"txtSeriennummer", "0123"}, {"txtBezeichnungFiliale", "Soest"}},
       "Es existiert eine Filiale mit dieser Seriennummer.",
       "txtSeriennummer",
       "",
       false,
       {hamm}},
      {"branch serial beyond 32 bits",
       K::kBranch,
       {},
       {{"txtSeriennummer", "2147483648"}},
       "Die Seriennummer ist zu groß.",
       "txtSeriennummer",
       "",
       false,
       {}},
      {"branch without name",
       K::kBranch,
       {},
       {{"txtSeriennummer", "2147483647"}, {"txtTelefon", "0221"}, {"txtPasswort", "g'heim"}},
       "",
       "",
       "txtBezeichnungFiliale=unbekannt",
       true,
       {"1||unbekannt|2147483647|0221|g'heim"}},
      {"provider without prefix",
       K::kProvider,
       {},
       {{"txtBezeichnungProvider", "Tele"}},
       "Geben Sie bitte eine Nummer ein.",
       "txtNummerProvider",
       "",
       false,
       {}},
      {"provider duplicate",
       K::kProvider,
       {prv},
       {{"txtNummerProvider", "01033"}},
       "Diese Nummer existiert bereits.",
       "txtNummerProvider",
       "txtNummerProvider=",
       false,
       {tele}},
      {"provider stored",
       K::kProvider,
       {prv},
       {{"txtNummerProvider", "01070"}, {"txtBezeichnungProvider", "Arcor"}},
       "",
       "",
       "",
       true,
       {tele, "2||Arcor|01070"}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh database per case, so one case's rows cannot leak into the next.
    Fresh();
    Seed(c.seed);
    const MasterReply r = data_->InsertRecord(c.kind, c.boxes);
    // In every case a refusal comes back as a message and focus. An error box would mean a
    // database failure.
    EXPECT_FALSE(r.errorBox) << r.error.description.toStdString();
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(BoxesText(r.setBoxes), c.setBoxes);
    EXPECT_EQ(r.reload, c.reload);
    // The table is checked even for refused cases, proving that nothing was written.
    EXPECT_EQ(Stored(c.kind), c.stored);
  }
}

// nr is the Nr of the record being changed; the other fields mean the same as in InsertCase.
struct ChangeCase {
  const char* name;
  K kind;
  QStringList seed;
  qint32 nr;
  MasterBoxes boxes;
  QString message;
  QString focus;
  QString setBoxes;
  bool reload;
  QStringList stored;
};

TEST_P(MasterDataTest, Change) {
  const QStringList deps = {"INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb')",
                            "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('E', 'Einkauf')"};
  const QStringList pros = {"INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('U', 'Umzug')",
                            "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('M', 'Messe')"};
  const QStringList nsts = {
      "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
      "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('P', 'Punkt', '9999')"};
  const QString linkAnna = "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)";
  const QStringList fils = {
      "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
      "VALUES ('H', 'Hamm', 123, '02381', 'pw')",
      "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES ('S', 'Soest', 456)"};
  // A call record with SerienNr 123, tying charge data to branch Hamm, whose serial is 123.
  const QString call = kInput +
                       "('1', '0221', '21', '2026-12-01 10:00:00', 60, 1, 3, '0', 123, "
                       "'01033')";
  const QStringList prvs = {
      "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Tele', '01033')",
      "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('A', 'Arcor', '01070')"};
  // Boxes holding Hamm's stored values, so a case built from it changes only the field it
  // overrides.
  const MasterBoxes hamm = {{"txtKuerzelFiliale", "H"},
                            {"txtBezeichnungFiliale", "Hamm"},
                            {"txtSeriennummer", "123"},
                            {"txtTelefon", "02381"},
                            {"txtPasswort", "pw"}};
  // Takes the boxes by value and returns a copy. with(hamm, "txtSeriennummer", "124") differs from
  // hamm only in the serial.
  auto with = [](MasterBoxes b, const QString& box, const QString& text) {
    b[box] = text;
    return b;
  };
  // Branch 2 is never changed by any branch case; its phone and password are Null because its seed
  // omits them.
  const QString soest = "2|S|Soest|456|<null>|<null>";
  // A box missing from MasterBoxes counts as empty. A project stores an empty short name as "", a
  // provider stores it as Null, and a branch turns blanks into Null while a provider keeps them.
  // Unlike insert, an extension without a number focuses the name box. A linked extension has its
  // other fields stored and its number put back. A clash with another record's number or serial
  // still reloads, and for providers the names are stored while the number stays.
  const ChangeCase cases[] = {
      {"department keeps its own name",
       K::kDepartment,
       deps,
       1,
       {{"txtKuerzelAbteilung", "VT"}, {"txtBezeichnungAbteilung", "Vertrieb"}},
       "",
       "",
       "",
       true,
       {"1|VT|Vertrieb", "2|E|Einkauf"}},
      {"department takes another's name",
       K::kDepartment,
       deps,
       1,
       {{"txtBezeichnungAbteilung", "Einkauf"}},
       "Diese Abteilung existiert bereits.",
       "txtBezeichnungAbteilung",
       "txtBezeichnungAbteilung=",
       false,
       {"1|V|Vertrieb", "2|E|Einkauf"}},
      {"department without name",
       K::kDepartment,
       deps,
       1,
       {{"txtKuerzelAbteilung", "X"}},
       "Geben Sie bitte eine Abteilung ein.",
       "txtBezeichnungAbteilung",
       "",
       false,
       {"1|V|Vertrieb", "2|E|Einkauf"}},
      {"project takes another's name",
       K::kProject,
       pros,
       2,
       {{"txtBezeichnungProjekt", "Umzug"}},
       "Dieses Projekt existiert bereits.",
       "txtBezeichnungProjekt",
       "txtBezeichnungProjekt=",
       false,
       {"1|U|Umzug", "2|M|Messe"}},
      {"project without name",
       K::kProject,
       pros,
       2,
       {},
       "Geben Sie bitte ein Projekt ein.",
       "txtBezeichnungProjekt",
       "",
       false,
       {"1|U|Umzug", "2|M|Messe"}},
      {"project renamed, short name emptied",
       K::kProject,
       pros,
       2,
       {{"txtBezeichnungProjekt", "Messe 2027"}},
       "",
       "",
       "",
       true,
       {"1|U|Umzug", "2||Messe 2027"}},
      {"extension without number focuses the name",
       K::kExtension,
       nsts,
       1,
       {{"txtBezeichnungNebenstelle", "Anna"}},
       "Geben Sie bitte eine Nummer ein.",
       "txtBezeichnungNebenstelle",
       "",
       false,
       {"1|A|Anna|21", "2|P|Punkt|9999"}},
      {"linked extension keeps its number",
       K::kExtension,
       nsts + fils + QStringList{linkAnna},
       1,
       {{"txtKuerzelNebenstelle", "AB"},
        {"txtBezeichnungNebenstelle", "Anna B."},
        {"txtNummerNebenstelle", "22"}},
       kLinkedMessage,
       "",
       "txtNummerNebenstelle=21",
       true,
       {"1|AB|Anna B.|21", "2|P|Punkt|9999"}},
      {"linked extension renamed without a word",
       K::kExtension,
       nsts + fils + QStringList{linkAnna},
       1,
       {{"txtBezeichnungNebenstelle", "Annette"}, {"txtNummerNebenstelle", "21"}},
       "",
       "",
       "",
       true,
       {"1||Annette|21", "2|P|Punkt|9999"}},
      {"\"....\" is written back as 9999",
       K::kExtension,
       nsts,
       2,
       {{"txtBezeichnungNebenstelle", "Punkt neu"}, {"txtNummerNebenstelle", "...."}},
       "",
       "",
       "",
       true,
       {"1|A|Anna|21", "2||Punkt neu|9999"}},
      {"extension takes another's number",
       K::kExtension,
       nsts,
       2,
       {{"txtBezeichnungNebenstelle", "Punkt"}, {"txtNummerNebenstelle", "21"}},
       "Diese Nummer existiert bereits.",
       "txtNummerNebenstelle",
       "",
       true,
       {"1|A|Anna|21", "2|P|Punkt|9999"}},
      {"branch serial kept while call records carry it",
       K::kBranch,
       fils + QStringList{call},
       1,
       with(hamm, "txtSeriennummer", "124"),
       "Zu dieser Filiale existieren Gebühreninformationen. Diese Seriennummer darf nicht "
       "geändert werden.",
       "txtSeriennummer",
       "txtSeriennummer=123",
       false,
       {"1|H|Hamm|123|02381|pw", soest}},
      {"branch renamed while call records exist",
       K::kBranch,
       fils + QStringList{call},
       1,
       with(hamm, "txtBezeichnungFiliale", "Hamm-Mitte"),
       "",
       "",
       "",
       true,
       {"1|H|Hamm-Mitte|123|02381|pw", soest}},
      {"branch serial changed without call records",
       K::kBranch,
       fils,
       1,
       with(hamm, "txtSeriennummer", "124"),
       "",
       "",
       "",
       true,
       {"1|H|Hamm|124|02381|pw", soest}},
      {"branch serial of another branch",
       K::kBranch,
       fils,
       1,
       with(hamm, "txtSeriennummer", "456"),
       "Es existiert eine Filiale mit dieser Seriennummer.",
       "txtSeriennummer",
       "",
       true,
       {"1|H|Hamm|123|02381|pw", soest}},
      {"branch serial beyond 32 bits",
       K::kBranch,
       fils,
       1,
       with(hamm, "txtSeriennummer", "99999999999"),
       "Die Seriennummer ist zu groß.",
       "txtSeriennummer",
       "",
       false,
       {"1|H|Hamm|123|02381|pw", soest}},
      {"branch without serial",
       K::kBranch,
       fils,
       1,
       with(hamm, "txtSeriennummer", ""),
       "Geben Sie bitte die Seriennummer ein.",
       "txtSeriennummer",
       "",
       false,
       {"1|H|Hamm|123|02381|pw", soest}},
      {"branch short name of blanks becomes Null",
       K::kBranch,
       fils,
       1,
       with(hamm, "txtKuerzelFiliale", "   "),
       "",
       "",
       "",
       true,
       {"1|<null>|Hamm|123|02381|pw", soest}},
      {"provider short name of blanks stays",
       K::kProvider,
       prvs,
       1,
       {{"txtKuerzelProvider", "   "},
        {"txtBezeichnungProvider", "Tele"},
        {"txtNummerProvider", "01033"}},
       "",
       "",
       "",
       true,
       {"1|   |Tele|01033", "2|A|Arcor|01070"}},
      {"provider empty short name becomes Null",
       K::kProvider,
       prvs,
       1,
       {{"txtBezeichnungProvider", "Tele"}, {"txtNummerProvider", "01033"}},
       "",
       "",
       "",
       true,
       {"1|<null>|Tele|01033", "2|A|Arcor|01070"}},
      {"provider prefix refused, names stored",
       K::kProvider,
       prvs,
       2,
       {{"txtKuerzelProvider", "AR"},
        {"txtBezeichnungProvider", "Arcor AG"},
        {"txtNummerProvider", "01033"}},
       "Diese Nummer existiert bereits.",
       "txtNummerProvider",
       "",
       true,
       {"1|T|Tele|01033", "2|AR|Arcor AG|01070"}},
      {"provider without prefix",
       K::kProvider,
       prvs,
       2,
       {{"txtBezeichnungProvider", "Arcor"}},
       "Geben Sie bitte eine Nummer ein.",
       "txtNummerProvider",
       "",
       false,
       {"1|T|Tele|01033", "2|A|Arcor|01070"}},
  };
  // Same checks as InsertRecord, with Change applied to record nr.
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Seed(c.seed);
    const MasterReply r = data_->Change(c.kind, c.nr, c.boxes);
    EXPECT_FALSE(r.errorBox) << r.error.description.toStdString();
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(BoxesText(r.setBoxes), c.setBoxes);
    EXPECT_EQ(r.reload, c.reload);
    EXPECT_EQ(Stored(c.kind), c.stored);
  }
}

// first is compared with question when isQuestion, otherwise with message. yes tells whether
// Delete follows the question, and census holds the eight row counts afterwards.
struct DeleteCase {
  const char* name;
  K kind;
  QStringList seed;
  qint32 nr;
  QString first;  // the refusal or the question
  bool isQuestion;
  bool yes;
  QString census;  // row counts afterwards
};

TEST_P(MasterDataTest, Delete) {
  // Two extensions (21 and the dotted 9999), a department, two projects, a
  // branch and a provider; Anna (1) is linked to all of them, Punkt (2) to
  // the branch only.
  const QStringList world = {
      "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
      "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('P', 'Punkt', '9999')",
      "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb')",
      "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('E', 'Einkauf')",
      "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('U', 'Umzug')",
      "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('M', 'Messe')",
      "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Passwort) VALUES ('H', 'Hamm', 123, "
      "'pw')",
      "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Passwort) VALUES ('S', 'Soest', 456, "
      "NULL)",
      "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Tele', '01033')",
      "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (1, 1)",
      "INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (1, 1)",
      "INSERT INTO tblNst2NstProjekt (NstProjektNr, NstNr) VALUES (2, 1)",
      "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)",
      "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 2)"};
  // The census of the untouched world. Every refusal and every "Nein" must leave it as it is.
  const QString all = "2 2 2 2 1 1 2 2";
  // %1 fills InternNr, %2 SerienNr and %3 PreselectedProvider. The fillers 9, "x" and "77" match
  // no seeded serial, prefix or extension number, so each call is tied only to the record the case
  // names.
  auto callOf = [](const char* intern, int serial, const char* provider) {
    return kInput + QStringLiteral(
                        "('1', '0221', '%1', '2026-12-01 10:00:00', 60, 1, 3, '0', "
                        "%2, '%3')")
                        .arg(intern)
                        .arg(serial)
                        .arg(provider);
  };
  // Despite the name, this inserts a third extension, Otto (Nr 3), with no links. Deleting it
  // brings the census back to all.
  const QString noLinksForAnna =
      "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('O', "
      "'Otto', '30')";
  // Traces: deleting Anna gives "1 2 2 2 1 0 0 1", dropping her department and project links and
  // keeping Punkt's branch link. Department 1 gives "2 1 2 2 1 0 2 2", project 2 "2 2 1 2 1 1 1
  // 2", and Soest, which has no links, "2 2 2 1 1 1 2 2". A department link is asked about before
  // project links. A branch with extensions is refused outright, while a department or project
  // with extensions is only asked about.
  const DeleteCase cases[] = {
      {"extension with call records", K::kExtension, world + QStringList{callOf("21", 9, "x")}, 1,
       "Zu dieser Nummer gibt es Gebühreninformationen. Diese Nebenstelle kann nicht gelöscht "
       "werden.",
       false, false, all},
      {"extension shown as \"....\" with call records", K::kExtension,
       world + QStringList{callOf("9999", 9, "x")}, 2,
       "Zu dieser Nummer gibt es Gebühreninformationen. Diese Nebenstelle kann nicht gelöscht "
       "werden.",
       false, false, all},
      {"extension with department and projects, Ja", K::kExtension, world, 1,
       "Möchten Sie die Nebenstelle löschen, obwohl diese einer Abteilung zugeordnet ist?", true,
       true, "1 2 2 2 1 0 0 1"},
      {"extension with department and projects, Nein", K::kExtension, world, 1,
       "Möchten Sie die Nebenstelle löschen, obwohl diese einer Abteilung zugeordnet ist?", true,
       false, all},
      {"extension with projects only", K::kExtension,
       world + QStringList{"DELETE FROM tblNst2NstAbteilung"}, 1,
       "Möchten Sie die Nebenstelle löschen, obwohl diese einem Projekt zugeordnet ist?", true,
       true, "1 2 2 2 1 0 0 1"},
      {"extension with a branch link only", K::kExtension, world, 2,
       "Möchten Sie diese Nebenstelle wirklich löschen?", true, true, "1 2 2 2 1 1 2 1"},
      {"extension without links", K::kExtension, world + QStringList{noLinksForAnna}, 3,
       "Möchten Sie diese Nebenstelle wirklich löschen?", true, true, all},
      {"department with extensions, Ja", K::kDepartment, world, 1,
       "Möchten Sie die Abteilung löschen, obwohl dieser Abteilung Nebenstellen zugeordnet sind?",
       true, true, "2 1 2 2 1 0 2 2"},
      {"department with extensions, Nein", K::kDepartment, world, 1,
       "Möchten Sie die Abteilung löschen, obwohl dieser Abteilung Nebenstellen zugeordnet sind?",
       true, false, all},
      {"department without extensions", K::kDepartment, world, 2,
       "Möchten Sie diese Abteilung wirklich löschen?", true, true, "2 1 2 2 1 1 2 2"},
      {"project with extensions, Ja", K::kProject, world, 2,
       "Möchten Sie dieses Projekt löschen, obwohl diesem Projekt Nebenstellen zugeordnet sind?",
       true, true, "2 2 1 2 1 1 1 2"},
      {"project with extensions, Nein", K::kProject, world, 2,
       "Möchten Sie dieses Projekt löschen, obwohl diesem Projekt Nebenstellen zugeordnet sind?",
       true, false, all},
      {"project without extensions", K::kProject,
       world + QStringList{"DELETE FROM tblNst2NstProjekt"}, 1,
       "Möchten Sie dieses Projekt wirklich löschen?", true, true, "2 2 1 2 1 1 0 2"},
      {"branch with call records", K::kBranch, world + QStringList{callOf("77", 456, "x")}, 2,
       "Zu dieser Filiale gibt es Gebühreninformationen. Diese Filiale kann nicht gelöscht "
       "werden.",
       false, false, all},
      {"branch with extensions", K::kBranch, world, 1,
       "Dieser Filiale sind Nebenstellen zugeordet, deshalb kann sie nicht gelöscht werden.", false,
       false, all},
      {"branch, Ja", K::kBranch, world, 2, "Möchten Sie diese Filiale wirklich löschen?", true,
       true, "2 2 2 1 1 1 2 2"},
      {"branch, Nein", K::kBranch, world, 2, "Möchten Sie diese Filiale wirklich löschen?", true,
       false, all},
      {"provider with call records", K::kProvider, world + QStringList{callOf("77", 9, "01033")}, 1,
       "Zu diesem Netzanbieter existieren Gebühreninformationen. Dieser Netzanbieter kann nicht "
       "gelöscht werden.",
       false, false, all},
      {"provider, Ja", K::kProvider, world, 1, "Möchten Sie diesen Neztanbieter wirklich löschen?",
       true, true, "2 2 2 2 0 1 2 2"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Seed(c.seed);
    // CheckDelete only decides between a refusal and a question. It never reloads, and by itself
    // it leaves the census unchanged.
    const MasterReply check = data_->CheckDelete(c.kind, c.nr);
    EXPECT_FALSE(check.errorBox) << check.error.description.toStdString();
    EXPECT_EQ(c.isQuestion ? check.question : check.message, c.first);
    EXPECT_EQ(check.reload, false);
    // Delete is called only on a "Ja" answer to a question. Refusals and "Nein" cases go straight
    // to the census.
    if (c.isQuestion && c.yes) {
      const MasterReply done = data_->Delete(c.kind, c.nr);
      EXPECT_FALSE(done.errorBox) << done.error.description.toStdString();
      EXPECT_TRUE(done.message.isEmpty());
      EXPECT_TRUE(done.reload);
    }
    EXPECT_EQ(Census(), c.census);
  }
}

// The branch whose password answers a remote tester takes the remote
// tester's number and password with it; a Null password is nobody's.
TEST_P(MasterDataTest, DeletingTheRemoteBranchEmptiesTheModemSettings) {
  // The stored password is compared with g_.RemotePassword. The comparison is case-sensitive ("pw"
  // against "PW"), and an empty string matches an empty setting while Null matches nothing.
  const struct {
    const char* name;
    const char* storedPassword;  // SQL literal
    QString remotePassword;
    bool emptied;
  } cases[] = {
      {"same password", "'pw'", "pw", true},
      {"other password", "'pw'", "PW", false},
      {"empty password beside an empty setting", "''", "", true},
      {"Null password beside an empty setting", "NULL", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Seed({QStringLiteral("INSERT INTO tblFiliale (Name, Seriennummer, Passwort) VALUES "
                         "('Hamm', 1, %1)")
              .arg(c.storedPassword)});
    // The settings store and g_ are both set, because the expectations below check that both are
    // emptied or both kept.
    store_.values = {{"Modem/Passwort", c.remotePassword}, {"Modem/Gegenstelle", "02381"}};
    g_.RemotePassword = c.remotePassword;
    g_.RemoteNumber = "02381";
    // Delete is called without CheckDelete; branch 1 has no links or calls.
    const MasterReply r = data_->Delete(K::kBranch, 1);
    EXPECT_TRUE(r.reload);
    EXPECT_FALSE(r.errorBox);
    // All zeros, since the only row in any table was the deleted branch.
    EXPECT_EQ(Census(), "0 0 0 0 0 0 0 0");
    // A match clears the number and the password together, both in the store and in g_.
    const QString number = c.emptied ? "" : "02381";
    EXPECT_EQ(store_.values.value("Modem/Gegenstelle"), number);
    EXPECT_EQ(g_.RemoteNumber, number);
    EXPECT_EQ(store_.values.value("Modem/Passwort"), c.emptied ? "" : c.remotePassword);
    EXPECT_EQ(g_.RemotePassword, c.emptied ? "" : c.remotePassword);
  }
}

// A deletion that fails half-way leaves the links in place.
TEST_P(MasterDataTest, FailedDeletionKeepsTheLinks) {
  // One extension with a department link and a branch link. After a full deletion the census would
  // be "0 0 0 0 0 0 0 0".
  Seed({"INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
        "INSERT INTO tblNst2NstAbteilung (NstAbteilungNr, NstNr) VALUES (1, 1)",
        "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)"});
  // A rule of the database that refuses the last statement of the deletion.
  if (GetParam() == Backend::kSqlite) {
    Seed(
        {"CREATE TRIGGER keepNst BEFORE DELETE ON tblNst BEGIN "
         "SELECT RAISE(ABORT, 'kept'); END"});
  } else {
    // The division by zero makes PostgreSQL fail the DELETE that the rule rewrites, just as
    // RAISE(ABORT) does on SQLite.
    Seed({"CREATE RULE keepNst AS ON DELETE TO tblNst DO INSTEAD SELECT 1/0"});
  }
  const MasterReply r = data_->Delete(K::kExtension, 1);
  // The failure is reported as an error box, and the list is not reloaded.
  EXPECT_TRUE(r.errorBox);
  EXPECT_FALSE(r.reload);
  // The extension and both link rows are still present, so the link deletions that ran before the
  // refused statement were undone with it.
  EXPECT_EQ(Census(), "1 0 0 0 0 1 0 1");
}

// Test names get the backend's name as a suffix; a backend refused in SetUp is stopped there.
INSTANTIATE_TEST_SUITE_P(Backends, MasterDataTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
