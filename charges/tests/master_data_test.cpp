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

class MasterDataTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    Fresh();
  }

  // An empty database of the backend, so that counters start at 1.
  void Fresh() {
    data_.reset();
    db_.reset();
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    db_ = std::make_unique<Rdozugriff>();
    const DbError e = db_->OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    data_ = std::make_unique<MasterData>(*db_, g_, store_);
  }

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
    EXPECT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    QStringList rows;
    while (!rs.AtEnd()) {
      QStringList cols;
      for (int i = 0; i < rs.ColumnCount(); ++i) {
        const QVariant v = rs.Value(i);
        cols << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      }
      rows << cols.join(QLatin1Char('|'));
      EXPECT_TRUE(rs.MoveNext().ok());
    }
    return rows;
  }

  // What a kind's table holds, ordered by Nr.
  QStringList Stored(K kind) {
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
    QStringList parts;
    for (const char* t : {"tblNst", "tblAbteilung", "tblProjekt", "tblFiliale", "tblProvider",
                          "tblNst2NstAbteilung", "tblNst2NstProjekt", "tblNst2NstFiliale"}) {
      parts << Rows(QStringLiteral("SELECT COUNT(*) FROM ") + t).value(0);
    }
    return parts.join(' ');
  }

  static QString BoxesText(const MasterBoxes& boxes) {
    QStringList parts;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) parts << it.key() + "=" + it.value();
    return parts.join(';');
  }

  std::unique_ptr<FreshDatabase> fresh_;
  std::unique_ptr<Rdozugriff> db_;
  Global g_;
  MemorySettings store_;
  std::unique_ptr<MasterData> data_;
};

const QString kInput = QStringLiteral(
    "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, Status, "
    "Dienstmerkmal, SerienNr, PreselectedProvider) VALUES ");

TEST_P(MasterDataTest, ListRowsOfEveryKind) {
  Seed(
      {"INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
       "VALUES ('NORD', 'Hamburg', 123, '040', 'geheim')",
       "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer) VALUES (NULL, 'Kiel', NULL)",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (NULL, 'Berta', '9999')",
       "INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('C', NULL, '23')",
       // Anna is linked to both branches: the first one counts.
       "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (2, 1)",
       "INSERT INTO tblNst2NstFiliale (NstFilialenNr, NstNr) VALUES (1, 1)",
       "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('V', 'Vertrieb')",
       "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES (NULL, 'Einkauf')",
       "INSERT INTO tblProjekt (Kuerzel, Name) VALUES ('P', 'Umzug')",
       "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Tele', '01033')"});
  const struct {
    K kind;
    QStringList rows;
  } cases[] = {
      // Ordered by name; a Null name only on its own row, so both databases agree.
      {K::kExtension, {"1|A|Anna|21|Hamburg", "2||Berta|....|", "3|C||23|"}},
      {K::kDepartment, {"2||Einkauf", "1|V|Vertrieb"}},
      {K::kProject, {"1|P|Umzug"}},
      {K::kBranch, {"1|NORD|Hamburg|123|040|geheim", "2||Kiel|||"}},
      {K::kProvider, {"1|T|Tele|01033"}},
  };
  for (const auto& c : cases) {
    QList<MasterRow> rows;
    ASSERT_TRUE(data_->LoadRows(c.kind, rows).ok());
    QStringList texts;
    for (const MasterRow& r : rows) texts << r.texts.join('|');
    if (c.kind == K::kExtension) {
      // Null is sorted first by one database and last by the other.
      texts.sort();
    }
    QStringList expected = c.rows;
    if (c.kind == K::kExtension) expected.sort();
    EXPECT_EQ(texts, expected) << InfoOf(c.kind)->modeWord.toStdString();
  }
}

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
  const QString anna = "1|A|Anna|21", vertrieb = "1|V|Vertrieb", umzug = "1|U|Umzug",
                hamm = "1|H|Hamm|123|<null>|<null>", tele = "1|T|Tele|01033";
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
    Fresh();
    Seed(c.seed);
    const MasterReply r = data_->InsertRecord(c.kind, c.boxes);
    EXPECT_FALSE(r.errorBox) << r.error.description.toStdString();
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_EQ(BoxesText(r.setBoxes), c.setBoxes);
    EXPECT_EQ(r.reload, c.reload);
    EXPECT_EQ(Stored(c.kind), c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, MasterDataTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
