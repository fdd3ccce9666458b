/*
 * Edits the five master-data lists (extensions, departments, projects, branches and providers) for
 * a dialog that picks one by its mode word. A static table describes each kind's grid columns and
 * edit boxes. LoadRows fills the grid with every column read as text. InsertRecord, Change,
 * CheckDelete and Delete validate the box texts or a record number against the database, write
 * through db_, and return a MasterReply that tells the dialog what to do next: show a message and
 * focus a box, ask a question, show the standard error box, set box texts, or reload the grid.
 * IsDuplicate runs before most writes, and StoreFailure or the inline checks turn a duplicate-key
 * refusal from the store into the kind's own message.
 */
#include "logic/master_data.h"

#include <QHash>

#include "logic/shared_routines.h"

namespace zolvar {

namespace {

// Source named in the type-mismatch error box that SerialRefused builds.
const QString kSource = QStringLiteral("Stammdaten");

// Box names.
const QString kNstShort = QStringLiteral("txtKuerzelNebenstelle");
const QString kNstName = QStringLiteral("txtBezeichnungNebenstelle");
const QString kNstNumber = QStringLiteral("txtNummerNebenstelle");
const QString kDepShort = QStringLiteral("txtKuerzelAbteilung");
const QString kDepName = QStringLiteral("txtBezeichnungAbteilung");
const QString kProShort = QStringLiteral("txtKuerzelProjekt");
const QString kProName = QStringLiteral("txtBezeichnungProjekt");
const QString kBraShort = QStringLiteral("txtKuerzelFiliale");
const QString kBraName = QStringLiteral("txtBezeichnungFiliale");
const QString kBraSerial = QStringLiteral("txtSeriennummer");
const QString kBraPhone = QStringLiteral("txtTelefon");
const QString kBraPassword = QStringLiteral("txtPasswort");
const QString kPrvShort = QStringLiteral("txtKuerzelProvider");
const QString kPrvName = QStringLiteral("txtBezeichnungProvider");
const QString kPrvNumber = QStringLiteral("txtNummerProvider");

using F = MasterBox::Filter;

// Built once, on the first call, as a function-local static, so the pointers InfoOf returns stay
// valid for the whole run. Each entry pairs a kind with its mode word and further texts, then
// lists its grid columns as header and width, then its boxes. The first grid column has no header
// and width 0, and it lines up with Nr at index 0 of the rows LoadRows reads. The number after a
// box's label is the index of its column in those rows: for extensions, Kuerzel is 1, Name is 2
// and Rufnummer is 3.
const QList<MasterKindInfo>& Kinds() {
  static const QList<MasterKindInfo> kinds = {
      {MasterKind::kExtension,
       "NEBENSTELLE",
       "tblNst",
       "FrameNebenstellen",
       "Nebenstellen",
       " - Nebenstellen",
       {{"", 0}, {"Kürzel", 500}, {"Bezeichnung", 1250}, {"Nummer", 1250}, {"Filiale", 1550}},
       {{kNstShort, "Kürzel", 1, F::kShortName},
        {kNstName, "Bezeichnung", 2, F::kNone},
        {kNstNumber, "Nummer", 3, F::kDigits}}},
      {MasterKind::kDepartment,
       "ABTEILUNG",
       "tblAbteilung",
       "FrameAbteilungen",
       "Abteilungen",
       " - Abteilungen",
       {{"", 0}, {"Kürzel", 700}, {"Abteilung", 4000}},
       {{kDepShort, "Kürzel", 1, F::kShortName}, {kDepName, "Bezeichnung", 2, F::kNone}}},
      {MasterKind::kProject,
       "PROJEKT",
       "tblProjekt",
       "FrameProjekte",
       "Projekte",
       " - Projekte",
       {{"", 0}, {"Kürzel", 700}, {"Projekt", 4000}},
       {{kProShort, "Kürzel", 1, F::kShortName}, {kProName, "Bezeichnung", 2, F::kNone}}},
      {MasterKind::kBranch,
       "FILIALE",
       "tblFiliale",
       "FrameFilialen",
       "Filiale",
       " - Filialen",
       {{"", 0},
        {"Kürzel", 500},
        {"Filiale", 900},
        {"Serien.-Nr", 900},
        {"Telefon.-Nr", 900},
        {"Passwort", 900}},
       {{kBraShort, "Kürzel", 1, F::kShortName},
        {kBraName, "Bezeichnung", 2, F::kNone},
        {kBraSerial, "Seriennummer", 3, F::kDigits},
        {kBraPhone, "Telefon", 4, F::kDigits},
        {kBraPassword, "Passwort", 5, F::kPassword}}},
      {MasterKind::kProvider,
       "PROVIDER",
       "tblProvider",
       "FrameProvider",
       "Netzanbieter",
       " - Netzanbieter",
       {{"", 0}, {"Kürzel", 700}, {"Netzanbieter", 1850}, {"Vorwahl", 1850}},
       {{kPrvShort, "Kürzel", 1, F::kShortName},
        {kPrvName, "Bezeichnung", 2, F::kNone},
        {kPrvNumber, "Vorwahl", 3, F::kDigits}}},
  };
  return kinds;
}

// A box's text, never Null: an empty box is stored as the empty text.
QString BoxText(const MasterBoxes& b, const QString& box) {
  // QStringLiteral("") is non-null and QString() is null; isEmpty treats them the same, but isNull
  // tells them apart.
  const QString text = b.value(box);
  return text.isNull() ? QStringLiteral("") : text;
}

// Every cell LoadRows reads goes through this, so a Null cell and an empty one both show as empty
// text in the grid.
QString TextOf(const QVariant& v) {
  return v.isNull() ? QString() : v.toString();
}

// Null for an empty short name where the record keeps none.
QVariant NullWhen(bool empty, const QString& text) {
  // Change uses this only for the short names of branches and providers. A default QVariant is
  // Null.
  return empty ? QVariant() : QVariant(text);
}

// Used when a duplicate test hits or the store refuses a write with a duplicate key. Extensions
// and providers share the default number message, and the branch message speaks of the serial
// number.
QString DuplicateMessage(MasterKind kind) {
  switch (kind) {
    case MasterKind::kDepartment:
      return QStringLiteral("Diese Abteilung existiert bereits.");
    case MasterKind::kProject:
      return QStringLiteral("Dieses Projekt existiert bereits.");
    case MasterKind::kBranch:
      return QStringLiteral("Es existiert eine Filiale mit dieser Seriennummer.");
    default:
      return QStringLiteral("Diese Nummer existiert bereits.");
  }
}

// The focus defaults to null text, as in the delete refusals, which name no box.
MasterReply Message(const QString& text, const QString& focus = QString()) {
  MasterReply r;
  r.message = text;
  r.focus = focus;
  return r;
}

// Asks the dialog for the standard error box with e; there is no message and no reload.
MasterReply ErrorBox(const DbError& e) {
  MasterReply r;
  r.errorBox = true;
  r.error = e;
  return r;
}

// Change starts its replies with this, so the grid is reread even when a message is added later.
MasterReply Reload() {
  MasterReply r;
  r.reload = true;
  return r;
}

// A serial number from its box: digits only, at most the 32-bit column's
// largest value. Leading zeros count for nothing.
enum class SerialCheck { kOk, kTooBig, kNotANumber };
// The value is kept in 64 bits and checked after each digit, so it cannot overflow; at most it
// reaches the limit times 10 plus 9 before the check. For example, "00042" gives 42 and kOk,
// "2147483648" passes the limit on its last digit and gives kTooBig, and "12a", "" or " 5" give
// kNotANumber. Only ASCII digits count, and a sign is not a number. out is written only on kOk.
SerialCheck ParseSerial(const QString& text, qint32& out) {
  if (text.isEmpty()) return SerialCheck::kNotANumber;
  qint64 value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return SerialCheck::kNotANumber;
    value = value * 10 + (c.unicode() - '0');
    if (value > 2147483647) return SerialCheck::kTooBig;
  }
  out = qint32(value);
  return SerialCheck::kOk;
}

// A value that is too large gets a message and the serial box's focus. Anything that is not a
// number gets the error box with the type-mismatch code instead.
MasterReply SerialRefused(SerialCheck check) {
  if (check == SerialCheck::kTooBig) {
    return Message(QStringLiteral("Die Seriennummer ist zu groß."), kBraSerial);
  }
  return ErrorBox({kErrTypeMismatch, kSource, QStringLiteral("Typen unverträglich")});
}

}  // namespace

// Linear search of Kinds in table order. A word that belongs to no entry gives kNone.
MasterKind MasterKindFromModeWord(const QString& word) {
  for (const MasterKindInfo& k : Kinds()) {
    if (k.modeWord == word) return k.kind;
  }
  return MasterKind::kNone;
}

// Points into the static table. No entry has kNone, so that kind gives nullptr.
const MasterKindInfo* InfoOf(MasterKind kind) {
  for (const MasterKindInfo& k : Kinds()) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// rows is cleared first. If a read fails halfway, rows keeps what was read so far and the error is
// returned. Each row's texts follow the SELECT's column order, so texts[0] is Nr. Ordering by Name
// and then Nr keeps equal names in a fixed order. kNone returns a default DbError without any
// query.
DbError MasterData::LoadRows(MasterKind kind, QList<MasterRow>& rows) {
  rows.clear();
  QString sql;
  switch (kind) {
    case MasterKind::kExtension:
      // Its branches are added below: an extension number is used in every
      // branch whose tester reports it.
      sql = QStringLiteral("SELECT Nr, Kuerzel, Name, Rufnummer FROM tblNst ORDER BY Name, Nr");
      break;
    case MasterKind::kDepartment:
      sql = QStringLiteral("SELECT Nr, Kuerzel, Name FROM tblAbteilung ORDER BY Name, Nr");
      break;
    case MasterKind::kProject:
      sql = QStringLiteral("SELECT Nr, Kuerzel, Name FROM tblProjekt ORDER BY Name, Nr");
      break;
    case MasterKind::kBranch:
      sql = QStringLiteral(
          "SELECT Nr, Kuerzel, Name, Seriennummer, Telefonnummer, Passwort FROM tblFiliale "
          "ORDER BY Name, Nr");
      break;
    case MasterKind::kProvider:
      sql = QStringLiteral("SELECT Nr, Kuerzel, Name, Nummer FROM tblProvider ORDER BY Name, Nr");
      break;
    case MasterKind::kNone:
      return {};
  }
  ResultSet rs;
  if (DbError e = db_.OpenQuery(sql, {}, rs); !e.ok()) return e;
  while (!rs.AtEnd()) {
    MasterRow row;
    // Every column is stored as text, whatever its type in the table.
    for (int i = 0; i < rs.ColumnCount(); ++i) row.texts << TextOf(rs.Value(i));
    if (kind == MasterKind::kExtension) {
      // Column 3 is Rufnummer. The stored kDottedNumber is shown as kDottedNumberShown, and Change
      // maps it back. The added fifth text, at index 4, lines up with the Filiale grid column and
      // is filled by AddBranchNames.
      if (row.texts[3] == kDottedNumber) row.texts[3] = kDottedNumberShown;
      row.texts << QString();  // its branches
    }
    rows << row;
    if (DbError e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  // Only extension rows cost the second query.
  return kind == MasterKind::kExtension ? AddBranchNames(rows) : DbError{};
}

// Every branch an extension is linked to, by the branches' order of entry.
DbError MasterData::AddBranchNames(QList<MasterRow>& rows) {
  QHash<QString, QStringList> names;
  ResultSet rs;
  if (DbError e = db_.OpenQuery(
          QStringLiteral("SELECT l.NstNr, f.Name FROM tblNst2NstFiliale l "
                         "INNER JOIN tblFiliale f ON f.Nr = l.NstFilialenNr ORDER BY f.Nr"),
          {}, rs);
      !e.ok()) {
    return e;
  }
  while (!rs.AtEnd()) {
    names[TextOf(rs.Value(0))] << TextOf(rs.Value(1));
    if (DbError e = rs.MoveNext(); !e.ok()) return e;
  }
  rs.Close();
  for (MasterRow& row : rows) row.texts[4] = names.value(row.Nr()).join(QStringLiteral(", "));
  return {};
}

DbError MasterData::IsDuplicate(DuplicateTest test, const QString& value, int mode,
                                qint32 selectedNr, bool& hit) {
  // Set first, so a failed query leaves it false.
  hit = false;
  struct Target {
    const char* table;
    const char* column;
    bool number;
  };
  // Only fixed literals from the switch go into the SQL text; the typed value is always bound as a
  // parameter.
  Target t{};
  switch (test) {
    case DuplicateTest::kExtensionNumber:
      t = {"tblNst", "Rufnummer", false};
      break;
    case DuplicateTest::kDepartmentName:
      t = {"tblAbteilung", "Name", false};
      break;
    case DuplicateTest::kProjectName:
      t = {"tblProjekt", "Name", false};
      break;
    case DuplicateTest::kBranchSerial:
      t = {"tblFiliale", "Seriennummer", true};
      break;
    case DuplicateTest::kProviderNumber:
      t = {"tblProvider", "Nummer", false};
      break;
    case DuplicateTest::kCallRecordSerial:
      t = {"tblInput", "SerienNr", true};
      break;
  }
  // A number column compares as its decimal text, so a typed 0123 is not a
  // stored 123; Null equals nothing.
  const QString column = t.number ? QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(t.column)
                                  : QString::fromLatin1(t.column);
  QString sql = QStringLiteral("SELECT Nr FROM %1 WHERE %2 = ?").arg(t.table, column);
  QVariantList values{value};
  // Mode 2 leaves out the record being changed. For example, renaming department 4 adds "Nr <> 4",
  // so record 4's own name is not a hit. Any other mode checks every row, and selectedNr is then
  // ignored.
  if (mode == 2) {
    sql += QStringLiteral(" AND Nr <> ?");
    values << selectedNr;
  }
  ResultSet rs;
  if (DbError e = db_.OpenQuery(sql, values, rs); !e.ok()) return e;
  // A single row is enough; the count is not needed.
  hit = !rs.AtEnd();
  rs.Close();
  return {};
}

// A duplicate-key refusal becomes the kind's duplicate message with focus on the given box. Any
// other error becomes the error box. Only InsertRecord uses this.
MasterReply MasterData::StoreFailure(MasterKind kind, const DbError& e, const QString& focus) {
  if (e.isDuplicateKey()) return Message(DuplicateMessage(kind), focus);
  return ErrorBox(e);
}

// Checks the kind's one required box, builds the INSERT and executes it. On success reload is set,
// and any box texts set along the way are kept. The other boxes are stored as typed, with empty
// ones as empty text rather than Null. kNone returns an empty reply and writes nothing.
MasterReply MasterData::InsertRecord(MasterKind kind, const MasterBoxes& boxes) {
  const MasterBoxes& b = boxes;
  auto text = [&](const QString& box) { return BoxText(b, box); };
  // Shared with the lambda below by reference; its value is reset on each IsDuplicate call.
  bool hit = false;
  // A required box and its duplicate test, with the messages of the kind.
  auto required = [&](const QString& box, const QString& emptyText, DuplicateTest test,
                      const QString& duplicateText, bool clearWhenEmpty,
                      MasterReply& reply) -> bool {
    const QString value = text(box);
    if (value.isEmpty()) {
      reply = Message(emptyText, box);
      if (clearWhenEmpty) reply.setBoxes[box] = QString();
      return false;
    }
    // A branch passes only its serial box to the lambda, so the parse applies to that box alone.
    if (kind == MasterKind::kBranch) {
      qint32 serial = 0;
      if (SerialCheck c = ParseSerial(value, serial); c != SerialCheck::kOk) {
        reply = SerialRefused(c);
        return false;
      }
    }
    if (DbError e = IsDuplicate(test, value, 1, 0, hit); !e.ok()) {
      reply = ErrorBox(e);
      return false;
    }
    if (hit) {
      reply = Message(duplicateText, box);
      reply.setBoxes[box] = QString();
      return false;
    }
    return true;
  };

  MasterReply reply;
  QString sql;
  QVariantList values;
  QString focus;
  switch (kind) {
    case MasterKind::kExtension:
      if (!required(kNstNumber, QStringLiteral("Geben Sie bitte eine Nummer ein."),
                    DuplicateTest::kExtensionNumber,
                    QStringLiteral("Diese Nummer existiert bereits."), false, reply)) {
        return reply;
      }
      sql = QStringLiteral("INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES (?, ?, ?)");
      values = {text(kNstShort), text(kNstName), text(kNstNumber)};
      focus = kNstNumber;
      break;
    case MasterKind::kDepartment:
      if (!required(kDepName, QStringLiteral("Geben Sie bitte eine Abteilung ein."),
                    DuplicateTest::kDepartmentName,
                    QStringLiteral("Diese Abteilung existiert bereits."), false, reply)) {
        return reply;
      }
      sql = QStringLiteral("INSERT INTO tblAbteilung (Kuerzel, Name) VALUES (?, ?)");
      values = {text(kDepShort), text(kDepName)};
      focus = kDepName;
      break;
    case MasterKind::kProject:
      if (!required(kProName, QStringLiteral("Geben Sie bitte die Projektbezeichnung ein."),
                    DuplicateTest::kProjectName,
                    QStringLiteral("Dieses Projekt existiert bereits."), true, reply)) {
        return reply;
      }
      sql = QStringLiteral("INSERT INTO tblProjekt (Kuerzel, Name) VALUES (?, ?)");
      values = {text(kProShort), text(kProName)};
      focus = kProName;
      break;
    case MasterKind::kBranch: {
      if (!required(kBraSerial, QStringLiteral("Geben Sie die Seriennummer ein."),
                    DuplicateTest::kBranchSerial,
                    QStringLiteral("Diese Filiale existiert bereits."), false, reply)) {
        return reply;
      }
      // The lambda has already accepted this text, so the parse succeeds and its result can be
      // ignored. For example, "0123" is stored as the number 123.
      qint32 serial = 0;
      (void)ParseSerial(text(kBraSerial), serial);
      QString name = text(kBraName);
      // An empty name is stored as a fixed placeholder, and the box gets the same text so that it
      // shows what was stored.
      if (name.isEmpty()) {
        name = QStringLiteral("unbekannt");
        reply.setBoxes[kBraName] = name;
      }
      sql = QStringLiteral(
          "INSERT INTO tblFiliale (Kuerzel, Name, Telefonnummer, Passwort, Seriennummer) "
          "VALUES (?, ?, ?, ?, ?)");
      // The serial is bound as a number; all the other values are bound as text.
      values = {text(kBraShort), name, text(kBraPhone), text(kBraPassword), serial};
      focus = kBraSerial;
      break;
    }
    case MasterKind::kProvider:
      if (!required(kPrvNumber, QStringLiteral("Geben Sie bitte eine Nummer ein."),
                    DuplicateTest::kProviderNumber,
                    QStringLiteral("Diese Nummer existiert bereits."), false, reply)) {
        return reply;
      }
      sql = QStringLiteral("INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES (?, ?, ?)");
      values = {text(kPrvShort), text(kPrvName), text(kPrvNumber)};
      focus = kPrvNumber;
      break;
    case MasterKind::kNone:
      return reply;
  }
  // On a refusal from the store, the box texts set so far, such as the placeholder name, still
  // reach the dialog through the failure reply.
  if (DbError e = db_.Execute(sql, values); !e.ok()) {
    MasterReply failed = StoreFailure(kind, e, focus);
    failed.setBoxes.insert(reply.setBoxes);
    return failed;
  }
  reply.reload = true;
  return reply;
}

// Updates record nr according to its kind. Most paths return a Reload reply with a message added
// when part of the change was refused. Early refusals return a message without reload. kNone
// returns an empty reply.
MasterReply MasterData::Change(MasterKind kind, qint32 nr, const MasterBoxes& b) {
  auto text = [&](const QString& box) { return BoxText(b, box); };
  switch (kind) {
    case MasterKind::kExtension: {
      if (text(kNstNumber).isEmpty()) {
        return Message(QStringLiteral("Geben Sie bitte eine Nummer ein."), kNstName);
      }
      // "...." is only how "9999" is shown.
      QString number = text(kNstNumber);
      if (number == kDottedNumberShown) number = kDottedNumber;

      // Returns rows only when the extension is linked to a branch. The joined Rufnummer is its
      // currently stored number, and it is used only in the linked case.
      ResultSet link;
      if (DbError e = db_.OpenQuery(
              QStringLiteral("SELECT l.NstNr, n.Rufnummer FROM tblNst2NstFiliale l "
                             "INNER JOIN tblNst n ON l.NstNr = n.Nr WHERE l.NstNr = ?"),
              {nr}, link);
          !e.ok()) {
        return ErrorBox(e);
      }
      const bool linked = !link.AtEnd();
      const QString stored = TextOf(link.Value(1));
      link.Close();

      MasterReply reply = Reload();
      // An unlinked extension can change its number. A duplicate-key refusal still reloads, and
      // adds the message with focus on the number box.
      if (!linked) {
        if (DbError e =
                db_.Execute(QStringLiteral("UPDATE tblNst SET Kuerzel = ?, Name = ?, Rufnummer = ? "
                                           "WHERE Nr = ?"),
                            {text(kNstShort), text(kNstName), number, nr});
            !e.ok()) {
          if (!e.isDuplicateKey()) return ErrorBox(e);
          reply.message = DuplicateMessage(kind);
          reply.focus = kNstNumber;
        }
        return reply;
      }
      // A linked extension keeps its number: its branch's call records carry it.
      if (DbError e =
              db_.Execute(QStringLiteral("UPDATE tblNst SET Kuerzel = ?, Name = ? WHERE Nr = ?"),
                          {text(kNstShort), text(kNstName), nr});
          !e.ok()) {
        // A refusal here only sets the message; the number message below can replace it.
        if (!e.isDuplicateKey()) return ErrorBox(e);
        reply.message = DuplicateMessage(kind);
      }
      // For example, if the stored number is "21" and "22" was typed, the short name and the name
      // are saved, the user is told, and the box goes back to "21". A stored kDottedNumber goes
      // back as kDottedNumberShown, as in LoadRows.
      if (number != stored) {
        reply.message = QStringLiteral(
            "Diese Nebenstelle ist einer Filiale zugeordnet. Die Nebenstellennumer kann nicht "
            "geändert werden.");
        reply.setBoxes[kNstNumber] = stored == kDottedNumber ? kDottedNumberShown : stored;
      }
      return reply;
    }

    // Departments and projects share one path: the name is required, the duplicate test leaves out
    // nr, a hit clears the name box, and only then does the update run.
    case MasterKind::kDepartment:
    case MasterKind::kProject: {
      const bool dep = kind == MasterKind::kDepartment;
      const QString nameBox = dep ? kDepName : kProName;
      const QString name = text(nameBox);
      if (name.isEmpty()) {
        return Message(dep ? QStringLiteral("Geben Sie bitte eine Abteilung ein.")
                           : QStringLiteral("Geben Sie bitte ein Projekt ein."),
                       nameBox);
      }
      bool hit = false;
      if (DbError e = IsDuplicate(
              dep ? DuplicateTest::kDepartmentName : DuplicateTest::kProjectName, name, 2, nr, hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        MasterReply r = Message(DuplicateMessage(kind), nameBox);
        r.setBoxes[nameBox] = QString();
        return r;
      }
      const QString sql = dep ? QStringLiteral(
                                    "UPDATE tblAbteilung SET Kuerzel = ?, Name = ? "
                                    "WHERE Nr = ?")
                              : QStringLiteral(
                                    "UPDATE tblProjekt SET Kuerzel = ?, Name = ? "
                                    "WHERE Nr = ?");
      MasterReply reply = Reload();
      if (DbError e = db_.Execute(sql, {text(dep ? kDepShort : kProShort), name, nr}); !e.ok()) {
        // A duplicate-key refusal from the store gets the same message as a test hit, but the
        // reload still happens.
        if (!e.isDuplicateKey()) return ErrorBox(e);
        reply.message = DuplicateMessage(kind);
        reply.focus = nameBox;
      }
      return reply;
    }

    // The stored serial is read first, because it decides whether a change of serial is allowed.
    case MasterKind::kBranch: {
      ResultSet rs;
      if (DbError e = db_.OpenQuery(
              QStringLiteral("SELECT Seriennummer FROM tblFiliale WHERE Nr = ?"), {nr}, rs);
          !e.ok()) {
        return ErrorBox(e);
      }
      const QString storedSerial = TextOf(rs.Value(0));
      rs.Close();

      const QString serialText = text(kBraSerial);
      // This test comes before the empty check, so an empty box skips it and reaches the empty
      // message below.
      if (serialText != storedSerial && !serialText.isEmpty()) {
        // The call records of this tester carry the old serial number.
        bool hit = false;
        // Mode 1 ignores nr; the test asks whether any call record carries the stored serial. For
        // example, if the stored serial is 1001, 1002 was typed, and tblInput holds records with
        // SerienNr 1001, the change is refused and the box goes back to "1001".
        if (DbError e = IsDuplicate(DuplicateTest::kCallRecordSerial, storedSerial, 1, nr, hit);
            !e.ok()) {
          return ErrorBox(e);
        }
        if (hit) {
          MasterReply r = Message(QStringLiteral("Zu dieser Filiale existieren "
                                                 "Gebühreninformationen. Diese Seriennummer darf "
                                                 "nicht geändert werden."),
                                  kBraSerial);
          r.setBoxes[kBraSerial] = storedSerial;
          return r;
        }
      }
      if (serialText.isEmpty()) {
        return Message(QStringLiteral("Geben Sie bitte die Seriennummer ein."), kBraSerial);
      }
      qint32 serial = 0;
      // The serial is parsed only after it passes the call-record and empty checks.
      if (SerialCheck c = ParseSerial(serialText, serial); c != SerialCheck::kOk) {
        return SerialRefused(c);
      }
      const QString shortName = text(kBraShort);
      MasterReply reply = Reload();
      if (DbError e = db_.Execute(
              QStringLiteral("UPDATE tblFiliale SET Kuerzel = ?, Name = ?, Seriennummer = ?, "
                             "Telefonnummer = ?, Passwort = ? WHERE Nr = ?"),
              {NullWhen(shortName.trimmed().isEmpty(), shortName), text(kBraName), serial,
               text(kBraPhone), text(kBraPassword), nr});
          !e.ok()) {
        if (!e.isDuplicateKey()) return ErrorBox(e);
        reply.message = DuplicateMessage(kind);
        reply.focus = kBraSerial;
      }
      return reply;
    }

    case MasterKind::kProvider: {
      // The number box must not be empty. Uniqueness is left to the store, and there is no test
      // beforehand.
      const QString prefix = text(kPrvNumber);
      if (prefix.isEmpty()) {
        return Message(QStringLiteral("Geben Sie bitte eine Nummer ein."), kPrvNumber);
      }
      const QString shortName = text(kPrvShort);
      MasterReply reply = Reload();
      DbError e = db_.Execute(
          QStringLiteral("UPDATE tblProvider SET Kuerzel = ?, Name = ?, Nummer = ? WHERE Nr = ?"),
          {NullWhen(shortName.isEmpty(), shortName), text(kPrvName), prefix, nr});
      if (e.ok()) return reply;
      if (!e.isDuplicateKey()) return ErrorBox(e);
      // The prefix belongs to another provider: short name and name are
      // stored all the same, the old prefix stays, and the user is told.
      if (DbError again = db_.Execute(
              QStringLiteral("UPDATE tblProvider SET Kuerzel = ?, Name = ? WHERE Nr = ?"),
              {shortName, text(kPrvName), nr});
          !again.ok()) {
        return ErrorBox(again);
      }
      reply.message = DuplicateMessage(kind);
      reply.focus = kPrvNumber;
      return reply;
    }

    case MasterKind::kNone:
      break;
  }
  return {};
}

// Deletes nothing. It returns a refusal message when call records or, for a branch, linked
// extensions depend on the record. Otherwise it returns a question for the dialog to confirm
// before Delete is called. Blocking checks run before the checks that only change the wording of
// the question.
MasterReply MasterData::CheckDelete(MasterKind kind, qint32 nr) {
  // Binds nr as the only parameter and sets hit on any row. hit is reset first, so a failed query
  // leaves it false.
  auto exists = [&](const QString& sql, bool& hit) -> DbError {
    hit = false;
    ResultSet rs;
    if (DbError e = db_.OpenQuery(sql, {nr}, rs); !e.ok()) return e;
    hit = !rs.AtEnd();
    rs.Close();
    return {};
  };
  auto ask = [](const QString& text) {
    MasterReply r;
    r.question = text;
    return r;
  };
  bool hit = false;
  switch (kind) {
    case MasterKind::kExtension:
      // The stored number of the record, not the box: the box may show
      // "...." or a number typed over.
      if (DbError e = exists(QStringLiteral("SELECT i.Nr FROM tblInput i WHERE i.InternNr = "
                                            "(SELECT n.Rufnummer FROM tblNst n WHERE n.Nr = ?)"),
                             hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      // The refusal names no box, so no focus changes.
      if (hit) {
        return Message(
            QStringLiteral("Zu dieser Nummer gibt es Gebühreninformationen. Diese "
                           "Nebenstelle kann nicht gelöscht werden."));
      }
      // Department links are checked before project links, so an extension linked to both gets the
      // department question.
      if (DbError e = exists(
              QStringLiteral("SELECT NstAbteilungNr FROM tblNst2NstAbteilung WHERE NstNr = ?"),
              hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        return ask(QStringLiteral(
            "Möchten Sie die Nebenstelle löschen, obwohl diese einer Abteilung zugeordnet ist?"));
      }
      if (DbError e = exists(
              QStringLiteral("SELECT NstProjektNr FROM tblNst2NstProjekt WHERE NstNr = ?"), hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        return ask(QStringLiteral(
            "Möchten Sie die Nebenstelle löschen, obwohl diese einem Projekt zugeordnet ist?"));
      }
      return ask(QStringLiteral("Möchten Sie diese Nebenstelle wirklich löschen?"));

    case MasterKind::kDepartment:
      if (DbError e = exists(QStringLiteral("SELECT NstNr FROM tblNst2NstAbteilung WHERE "
                                            "NstAbteilungNr = ?"),
                             hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      return ask(hit ? QStringLiteral("Möchten Sie die Abteilung löschen, obwohl dieser Abteilung "
                                      "Nebenstellen zugeordnet sind?")
                     : QStringLiteral("Möchten Sie diese Abteilung wirklich löschen?"));

    case MasterKind::kProject:
      if (DbError e = exists(
              QStringLiteral("SELECT NstNr FROM tblNst2NstProjekt WHERE NstProjektNr = ?"), hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      return ask(hit ? QStringLiteral("Möchten Sie dieses Projekt löschen, obwohl diesem Projekt "
                                      "Nebenstellen zugeordnet sind?")
                     : QStringLiteral("Möchten Sie dieses Projekt wirklich löschen?"));

    // Call records that carry the branch's serial number refuse the deletion. After that, linked
    // extensions refuse it too; they are not merely warned about.
    case MasterKind::kBranch:
      if (DbError e =
              exists(QStringLiteral("SELECT i.Nr FROM tblInput i WHERE i.SerienNr = "
                                    "(SELECT f.Seriennummer FROM tblFiliale f WHERE f.Nr = ?)"),
                     hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        return Message(
            QStringLiteral("Zu dieser Filiale gibt es Gebühreninformationen. Diese "
                           "Filiale kann nicht gelöscht werden."));
      }
      if (DbError e = exists(QStringLiteral("SELECT NstFilialenNr FROM tblNst2NstFiliale WHERE "
                                            "NstFilialenNr = ?"),
                             hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        return Message(
            QStringLiteral("Dieser Filiale sind Nebenstellen zugeordet, deshalb kann "
                           "sie nicht gelöscht werden."));
      }
      return ask(QStringLiteral("Möchten Sie diese Filiale wirklich löschen?"));

    case MasterKind::kProvider:
      // Call records whose PreselectedProvider equals the provider's Nummer refuse the deletion.
      if (DbError e =
              exists(QStringLiteral("SELECT i.Nr FROM tblInput i WHERE i.PreselectedProvider = "
                                    "(SELECT p.Nummer FROM tblProvider p WHERE p.Nr = ?)"),
                     hit);
          !e.ok()) {
        return ErrorBox(e);
      }
      if (hit) {
        return Message(
            QStringLiteral("Zu diesem Netzanbieter existieren Gebühreninformationen. "
                           "Dieser Netzanbieter kann nicht gelöscht werden."));
      }
      return ask(QStringLiteral("Möchten Sie diesen Neztanbieter wirklich löschen?"));

    case MasterKind::kNone:
      break;
  }
  return {};
}

// Each kind's statements remove the link rows first and the record last, all with nr bound, inside
// one transaction. Providers have no refusal text, so a refusal reported as a duplicate key
// returns an empty reply for them.
MasterReply MasterData::Delete(MasterKind kind, qint32 nr) {
  QStringList statements;
  QString refused;
  switch (kind) {
    case MasterKind::kExtension:
      statements = {"DELETE FROM tblNst2NstAbteilung WHERE NstNr = ?",
                    "DELETE FROM tblNst2NstFiliale WHERE NstNr = ?",
                    "DELETE FROM tblNst2NstProjekt WHERE NstNr = ?",
                    "DELETE FROM tblNst WHERE Nr = ?"};
      refused = QStringLiteral(
          "Sie können diese Nebenstelle nicht löschen, denn sie enthält bereits Datensätze.");
      break;
    case MasterKind::kDepartment:
      statements = {"DELETE FROM tblNst2NstAbteilung WHERE NstAbteilungNr = ?",
                    "DELETE FROM tblAbteilung WHERE Nr = ?"};
      refused = QStringLiteral("Sie können diese Abteilung nicht löschen.");
      break;
    case MasterKind::kProject:
      statements = {"DELETE FROM tblNst2NstProjekt WHERE NstProjektNr = ?",
                    "DELETE FROM tblProjekt WHERE Nr = ?"};
      refused = QStringLiteral("Sie können dieses Projekt nicht löschen.");
      break;
    case MasterKind::kBranch:
      statements = {"DELETE FROM tblFiliale WHERE Nr = ?"};
      refused = QStringLiteral("Sie können diese Filiale nicht löschen.");
      break;
    case MasterKind::kProvider:
      statements = {"DELETE FROM tblProvider WHERE Nr = ?"};
      break;
    case MasterKind::kNone:
      return {};
  }

  // Is this the branch whose password the program answers to a remote
  // tester? Read before the row is gone; a Null password is nobody's.
  bool remoteBranch = false;
  if (kind == MasterKind::kBranch) {
    ResultSet rs;
    if (DbError e =
            db_.OpenQuery(QStringLiteral("SELECT Passwort FROM tblFiliale WHERE Nr = ?"), {nr}, rs);
        !e.ok()) {
      return ErrorBox(e);
    }
    const QVariant stored = rs.Value(0);
    // True only when the row exists, its password is not Null, and it equals the text saved under
    // "Modem" and "Passwort".
    remoteBranch = !rs.AtEnd() && !stored.isNull() &&
                   stored.toString() == store_.Get(QStringLiteral("Modem"), "Passwort");
    rs.Close();
  }

  // The rollback's own result is dropped, so the reported error is the one that failed. A
  // duplicate-key error gives the kind's refusal text; any other error gives the error box.
  auto failed = [&](const DbError& e) {
    (void)db_.RollbackTrans();
    if (!e.isDuplicateKey()) return ErrorBox(e);
    return refused.isEmpty() ? MasterReply{} : Message(refused);
  };
  if (DbError e = db_.BeginTrans(); !e.ok()) return ErrorBox(e);
  for (const QString& sql : statements) {
    // The first failing statement stops the loop, and the rollback undoes the ones before it.
    if (DbError e = db_.Execute(sql, {nr}); !e.ok()) return failed(e);
  }
  if (DbError e = db_.CommitTrans(); !e.ok()) return failed(e);

  MasterReply reply = Reload();
  // This runs only after a successful commit, so a failed deletion leaves the remote settings
  // alone.
  if (remoteBranch) {
    // No password to answer and no number to dial until the user sets new ones.
    g_.RemotePassword.clear();
    g_.RemoteNumber.clear();
    // Both keys are saved empty. A failed save sets the error box but neither stops the loop nor
    // drops the reload. When both saves fail, the later LastError is the one shown.
    for (const char* key : {"Passwort", "Gegenstelle"}) {
      if (!store_.Save(QStringLiteral("Modem"), QString::fromLatin1(key), QString())) {
        reply.errorBox = true;
        reply.error = {kErrFileAccess, kApplicationTitle, store_.LastError()};
      }
    }
  }
  return reply;
}

}  // namespace zolvar
