// The modem settings and the preselected provider without their windows, on
// both databases: the remote-station list and its password, accepting the
// modem values, the stored preselection and the provider grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "link_fakes.h"
#include "logic/modem_settings.h"
#include "logic/preselection.h"
#include "logic/settings_loaders.h"
#include "platform/testing/qt_printers.h"
#include "test_backends.h"

namespace zolvar::test {
namespace {

// Keeps the order in which keys are written, next to the port's events.
class LoggedSettings : public MemorySettings {
 public:
  // Records "save section/key" in the list it shares with the port, so a test can check writes and
  // port events in one sequence.
  explicit LoggedSettings(QStringList* events) : events_(events) {}
  bool Save(const QString& section, const QString& key, const QString& text) override {
    // Compares only the key part. A key equal to failAt returns false before logging or storing,
    // so a failed write leaves neither an event nor a value.
    if (failAt == key) return false;
    events_->append("save " + section + "/" + key);
    return MemorySettings::Save(section, key, text);
  }
  // Always the same text, whatever failed.
  QString LastError() const override { return "disk full"; }
  QString failAt;

 private:
  QStringList* events_;
};

// Runs every test once per backend. Each run gets its own fresh database, so rows seeded in one
// test never reach another.
class SettingsDialogsTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // Runs before the database is created, so an unavailable backend is handled before anything is
    // opened.
    ZOLVAR_REQUIRE_BACKEND(GetParam());
    fresh_ = std::make_unique<FreshDatabase>(GetParam());
    const DbError e = db_.OpenDatabase(fresh_->dsn, fresh_->connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    // Puts the modem globals to their defaults for each test.
    DefaultModem(g_);
  }

  // Stops the test at the first statement that fails, naming the SQL and the database's error.
  void Seed(const QStringList& statements) {
    for (const QString& sql : statements) {
      const DbError e = db_.Execute(sql);
      ASSERT_TRUE(e.ok()) << sql.toStdString() << ": " << e.description.toStdString();
    }
  }

  std::unique_ptr<FreshDatabase> fresh_;
  Rdozugriff db_;
  Global g_;
  QStringList events_;
  // Declared after events_ because it keeps that list's address. Members are built in declaration
  // order.
  LoggedSettings store_{&events_};
  RecordingPort port_{&events_};
  RecordingHost host_;
  RecordingSink sink_;
  Timers timers_;
  // Declared last because it holds references to g_, store_, port_, host_, sink_ and the link
  // timers. Moved above them, it would bind to objects not yet constructed.
  TesterLink link_{{g_, store_, port_, host_, sink_, timers_.Link()}};
};

// Three branches: one with a number and a password, one with a NULL number, and one with a NULL
// password.
const QStringList kBranches = {
    "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
    "VALUES ('B', 'Berlin', 1, '0301234', 'geheimB')",
    "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
    "VALUES ('O', 'Ohne Nummer', 2, NULL, 'x')",
    "INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
    "VALUES ('H', 'Hamburg', 3, '0407777', NULL)",
};

// The branch with a NULL number ('O') is left out. The list holds the empty entry plus Berlin and
// Hamburg.
TEST_P(SettingsDialogsTest, RemoteStationListSkipsBranchesWithoutNumber) {
  Seed(kBranches);
  ModemSettings modem({g_, store_, db_, link_});
  QList<RemoteStation> list;
  ASSERT_TRUE(modem.LoadStations(list).ok());
  QStringList shown;
  for (const RemoteStation& s : list) {
    shown << s.number + "=" + QString::number(s.nr) + " " + s.name;
  }
  // Sorting removes the backend's row order from the comparison. The empty entry's text "=-1 "
  // then sorts last.
  shown.sort();  // the database's own order
  // Each number comes with its branch's name, which the list shows beside it.
  EXPECT_EQ(shown, QStringList({"0301234=1 Berlin", "0407777=3 Hamburg", "=-1 "}));
  // Whatever order the database returns, the empty entry with nr -1 must come first.
  EXPECT_EQ(list.first().nr, -1);
}

TEST_P(SettingsDialogsTest, WithoutConnectionTheListHoldsTheEmptyEntry) {
  // Never opened, so any query on it fails.
  Rdozugriff closed;
  ModemSettings modem({g_, store_, closed, link_});
  QList<RemoteStation> list;
  // Loading reports the failure but still leaves the empty entry in the list.
  EXPECT_FALSE(modem.LoadStations(list).ok());
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].nr, -1);
  QString password = "old";
  // The old value "old" is overwritten with an empty string, without touching the closed database.
  EXPECT_TRUE(modem.PasswordOf(-1, password).ok());  // the empty entry asks nothing
  EXPECT_EQ(password, "");
}

// One pass through the modem dialog's logic: the stored values, what the user picks and types, and
// the outcome expected.
struct ModemCase {
  const char* name;
  QString storedStation;  // "Modem/Gegenstelle" when the dialog opens
  QString storedTimeout;  // "Modem/Verbindungsaufbau"
  QString choose;         // a list entry the user clicks (null: none)
  // Index into the loaded list that the initial selection should return, or none when the stored
  // number matches no entry.
  std::optional<int> selected;
  QString number;    // TextPCRemoteNummer after loading and choosing
  QString password;  // txtPasswort
  // Changes typed before accepting.
  QString typedNumber;  // replaces the number when not null
  QString typedInit;
  QString typedEscape;
  // For example, 2 stores "2", and -1 keeps the stored "7".
  int timeoutIndex;  // the option selected on accepting, -1 none
  // True when Accept must refuse the typed values and change nothing.
  bool refused;
};

// The refused cases put a command separator, a line end, or a control character (CR, ESC) into the
// number, init or escape fields.
const ModemCase kModemCases[] = {
    {"NoStoredStation", "", "0", {}, 0, "", "", {}, {}, {}, 0, false},
    {"StationGone", "0999", "0", {}, std::nullopt, "", "", {}, {}, {}, 0, false},
    {"StoredStationGetsItsPassword",
     "0301234",
     "1",
     {},
     1,
     "0301234",
     "geheimB",
     {},
     {},
     {},
     1,
     false},
    {"ChoosingFillsThePassword", "", "0", "0301234", 0, "0301234", "geheimB", {}, {}, {}, 2, false},
    {"NullPasswordIsEmpty", "0301234", "0", "0407777", 1, "0407777", "", {}, {}, {}, 0, false},
    {"NewEscape", "", "0", {}, 0, "", "", {}, {}, "~~~", 0, false},
    {"TimeoutOutsideTheOptionsStays", "", "7", {}, 0, "", "", {}, {}, {}, -1, false},
    {"NumberWithCommandRefused",
     "0301234",
     "0",
     {},
     1,
     "0301234",
     "geheimB",
     "0301;H0",
     {},
     {},
     0,
     true},
    {"NumberWithLineEndRefused", "", "0", {}, 0, "", "", "030\r\nATH", {}, {}, 0, true},
    {"InitWithControlCharacterRefused", "", "0", {}, 0, "", "", {}, "E0\rZ", {}, 0, true},
    {"EscapeWithControlCharacterRefused", "", "0", {}, 0, "", "", {}, {}, "+\x1b+", 0, true},
};

TEST_P(SettingsDialogsTest, ModemDialog) {
  Seed(kBranches);
  // The cases share the seeded branches, but the store, globals and port are reset for each case,
  // so none depends on an earlier one.
  for (const ModemCase& c : kModemCases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    store_.values.clear();
    store_.values["Modem/Gegenstelle"] = c.storedStation;
    store_.values["Modem/Passwort"] = "stored-old";
    store_.values["Modem/Verbindungsaufbau"] = c.storedTimeout;
    store_.values["Modem/UebergangDatBef"] = "+++";
    // Clears the values left by the previous case's Accept.
    DefaultModem(g_);
    // Done after DefaultModem so the global timeout matches what this case stored.
    g_.ConnectTimeoutIndex = c.storedTimeout;
    // Accept closes and reopens the port. A refused case must leave it open, so it has to be open
    // first.
    link_.OpenPort();
    ModemSettings modem({g_, store_, db_, link_});

    // Loading, then the user's choice, as the dialog does.
    QList<RemoteStation> list;
    ASSERT_TRUE(modem.LoadStations(list).ok());
    const std::optional<int> selected = modem.InitialSelection(list);
    // After loading, the stored station is in the global even when no entry matches it:
    // StationGone leaves "0999" there.
    EXPECT_EQ(g_.RemoteNumber, c.storedStation);
    ASSERT_EQ(selected.has_value(), c.selected.has_value());
    QString number;
    QString password;
    // Does what a click on an entry does: the password comes from the branch's nr, the number from
    // the entry. An ASSERT failing here returns only from the lambda, not from the test.
    auto choose = [&](int index) {
      ASSERT_TRUE(modem.PasswordOf(list[index].nr, password).ok());
      number = list[index].number;
    };
    if (selected) {
      EXPECT_EQ(list[*selected].number, c.storedStation);
      choose(*selected);
    }
    // Runs after the initial selection, so a choice replaces both the stored station's number and
    // its password.
    if (!c.choose.isNull()) {
      const auto at = std::find_if(list.begin(), list.end(),
                                   [&](const RemoteStation& s) { return s.number == c.choose; });
      ASSERT_NE(at, list.end());
      choose(int(at - list.begin()));
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(password, c.password);

    // The fifth field false selects tone dialling, which the globals show as "dt".
    ModemValues v{g_.PickUpCommand, g_.HangUpCommand, g_.InitCommand, g_.EscapeSequence, false,
                  c.timeoutIndex,   number,           password};
    if (!c.typedNumber.isNull()) v.remoteNumber = c.typedNumber;
    if (!c.typedInit.isNull()) v.init = c.typedInit;
    if (!c.typedEscape.isNull()) v.escape = c.typedEscape;
    // Snapshots for the refused cases, which must leave globals and store as they were.
    const Global before = g_;
    const auto storedBefore = store_.values;
    events_.clear();
    const ModemAcceptResult result = modem.Accept(v);
    // A refusal is not an error: error stays ok and refusal carries the message.
    EXPECT_TRUE(result.error.ok());
    if (c.refused) {
      EXPECT_FALSE(result.refusal.isEmpty());
      // A refused Accept writes no key and does not close the port.
      EXPECT_TRUE(events_.isEmpty()) << events_.join(", ").toStdString();
      EXPECT_EQ(store_.values, storedBefore);
      EXPECT_EQ(g_.RemoteNumber, before.RemoteNumber);
      EXPECT_EQ(g_.InitCommand, before.InitCommand);
      EXPECT_EQ(g_.EscapeSequence, before.EscapeSequence);
      EXPECT_TRUE(port_.IsOpen());
      continue;
    }
    ASSERT_TRUE(result.done()) << result.refusal.toStdString();
    EXPECT_EQ(store_.values["Modem/Gegenstelle"], c.number);
    EXPECT_EQ(store_.values["Modem/Passwort"], c.password);
    EXPECT_EQ(g_.RemoteNumber, c.number);
    EXPECT_EQ(g_.RemotePassword, c.password);
    EXPECT_EQ(g_.DialMode, "dt");
    // Worked case: TimeoutOutsideTheOptionsStays passes -1, so "7" is expected in both the store
    // and the globals.
    const QString timeout = c.timeoutIndex >= 0 ? QString::number(c.timeoutIndex) : c.storedTimeout;
    EXPECT_EQ(store_.values["Modem/Verbindungsaufbau"], timeout);
    EXPECT_EQ(g_.ConnectTimeoutIndex, timeout);
    // The escape is in use at once and never stored: a restart reads the
    // stored one.
    EXPECT_EQ(g_.EscapeSequence, v.escape);
    EXPECT_EQ(store_.values["Modem/UebergangDatBef"], "+++");
    // A freshly loaded Global stands in for the next start, reading only what is in the store.
    Global restarted;
    ASSERT_TRUE(LoadModemSettings(store_, restarted).ok());
    EXPECT_EQ(restarted.EscapeSequence, "+++");
    EXPECT_EQ(restarted.RemoteNumber, c.number);
  }
}

// events_ gathers both store writes and port events, so their relative order can be checked.
TEST_P(SettingsDialogsTest, AcceptingWritesBetweenClosingAndReopeningThePort) {
  link_.OpenPort();
  ModemSettings modem({g_, store_, db_, link_});
  events_.clear();
  // The fifth field true selects pulse dialling, stored and held as "dp".
  ModemValues v{"H1", "H0", "E0X0&K0", "+++", true, 2, "0301234", "geheimB"};
  ASSERT_TRUE(modem.Accept(v).done());
  EXPECT_EQ(events_,
            QStringList({"close port", "save Modem/Abheben", "save Modem/Auflegen",
                         "save Modem/InitModem", "save Modem/Wahlart", "save Modem/Gegenstelle",
                         "save Modem/Passwort", "save Modem/Verbindungsaufbau", "open port"}));
  EXPECT_EQ(store_.values["Modem/Wahlart"], "dp");
  EXPECT_EQ(g_.DialMode, "dp");

  // A write that fails ends accepting there: what came before stays, the
  // port is not opened again.
  events_.clear();
  // Abheben, Auflegen, InitModem and Wahlart are written again before the failing Gegenstelle key.
  store_.failAt = "Gegenstelle";
  v.remoteNumber = "0407777";
  const ModemAcceptResult failed = modem.Accept(v);
  EXPECT_FALSE(failed.error.ok());
  EXPECT_TRUE(failed.error.description.contains("Modem/Gegenstelle"));
  EXPECT_FALSE(events_.contains("open port"));
  // The global already holds the new number while the store keeps the previous one.
  EXPECT_EQ(g_.RemoteNumber, "0407777");
  EXPECT_EQ(store_.values["Modem/Gegenstelle"], "0301234");
}

// One stored preselection, what FindPreselected leaves in the global, and the name and prefix it
// returns.
struct PreselectionCase {
  const char* name;
  bool emptyTable;
  QString stored;  // g.PreselectedPrefix when the window opens
  QString heldAfter;
  QString name_;
  QString prefix;
};

// Where the stored value has apostrophes, the text after the first one is kept, up to the next one
// if there is one. For example, "0'1 OR '1'='1" holds "1 OR ", which matches no provider.
// EmptyTable stays last because it deletes the rows the others need.
const PreselectionCase kPreselectionCases[] = {
    {"BetweenApostrophes", false, "'01033'", "01033", "Telekom", "01033"},
    {"OneApostrophe", false, "x'01070", "01070", "Arcor", "01070"},
    {"UnknownPrefix", false, "09999", "09999", "", ""},
    {"NullNameShownEmpty", false, "01099", "01099", "", "01099"},
    {"EmptyPrefixFindsNoNullPrefix", false, "", "", "", ""},
    {"QuoteInPrefixStaysData", false, "0'1 OR '1'='1", "1 OR ", "", ""},
    {"EmptyTable", true, "01033", "01033", "", ""},
};

TEST_P(SettingsDialogsTest, PreselectedProvider) {
  Seed({"INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('T', 'Telekom', '01033')",
        "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('A', 'Arcor', '01070')",
        "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('O', 'Ohne Vorwahl', NULL)",
        "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('N', NULL, '01099')"});
  for (const PreselectionCase& c : kPreselectionCases) {
    SCOPED_TRACE(c.name);
    // Deletes every provider for this and any later case.
    if (c.emptyTable) Seed({"DELETE FROM tblProvider"});
    g_.PreselectedPrefix = c.stored;
    Preselection p(db_, g_, store_);
    // Starting at "x" shows that a failed lookup overwrites both outputs with empty text.
    QString name = "x";
    QString prefix = "x";
    ASSERT_TRUE(p.FindPreselected(name, prefix).ok());
    EXPECT_EQ(g_.PreselectedPrefix, c.heldAfter);
    EXPECT_EQ(name, c.name_);
    EXPECT_EQ(prefix, c.prefix);

    QList<ProviderRow> rows;
    ASSERT_TRUE(p.LoadProviders(rows).ok());
    // No rows is not an error.
    if (c.emptyTable) {
      EXPECT_TRUE(rows.isEmpty());
      continue;
    }
    // By name; where a Null name sorts is the database's choice.
    QStringList named;
    for (const ProviderRow& r : rows) {
      // Skips the row with a NULL name, whose position varies by backend. rows.size() still counts
      // it.
      if (!r.name.isEmpty()) named << r.name + "|" + r.prefix;
    }
    EXPECT_EQ(rows.size(), 4);
    // The NULL prefix of "Ohne Vorwahl" comes back as empty text.
    EXPECT_EQ(named, QStringList({"Arcor|01070", "Ohne Vorwahl|", "Telekom|01033"}));
  }
}

TEST_P(SettingsDialogsTest, ChoosingAProviderStoresItsPrefixAtOnce) {
  Preselection p(db_, g_, store_);
  // The store and the global change at once, without any accept step.
  ASSERT_TRUE(p.Choose({1, "Arcor", "01070"}).ok());
  EXPECT_EQ(store_.values["Einstellungen/Preselected"], "01070");
  EXPECT_EQ(g_.PreselectedPrefix, "01070");

  // A provider without a prefix stores an empty one; the next start puts
  // the default back.
  ASSERT_TRUE(p.Choose({2, "Ohne Vorwahl", ""}).ok());
  EXPECT_EQ(store_.values["Einstellungen/Preselected"], "");
  EXPECT_EQ(g_.PreselectedPrefix, "");
  Global restarted;
  // An empty stored prefix is replaced on loading by the default "01033".
  ASSERT_TRUE(LoadAccountSettings(store_, restarted).ok());
  EXPECT_EQ(restarted.PreselectedPrefix, "01033");

  store_.failAt = "Preselected";
  // With the save failing, the global keeps the previous empty prefix.
  EXPECT_FALSE(p.Choose({1, "Arcor", "01070"}).ok());
  EXPECT_EQ(g_.PreselectedPrefix, "");
}

TEST(UnitPrice, StoredAsTyped) {
  QStringList events;
  LoggedSettings store(&events);
  Global g;
  // Each string literal converts to QString. No format is checked: an empty string and "1,,2" are
  // stored as given.
  for (const QString price : {"0,12", "", "1,,2"}) {
    ASSERT_TRUE(StoreUnitPrice(store, g, price, "EUR").ok());
    EXPECT_EQ(store.values["Einstellungen/PreisProEinheit"], price);
    EXPECT_EQ(g.UnitPrice, price);
    EXPECT_EQ(g.Currency, "EUR");
  }
  // The price key is written before the currency key. So the price is taken, and the failing
  // currency write leaves the currency at "EUR".
  store.failAt = "Waehrung";
  EXPECT_FALSE(StoreUnitPrice(store, g, "0,20", "DM").ok());
  EXPECT_EQ(g.UnitPrice, "0,20");
  EXPECT_EQ(g.Currency, "EUR");
}

// BackendName gives each instantiation its readable test name suffix.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsDialogsTest,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgreSql),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace zolvar::test
