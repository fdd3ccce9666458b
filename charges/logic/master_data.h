#pragma once
// Master data of the charge database: extensions, departments, projects,
// branches and network providers. The editor window shows the rows this class
// reads and applies the replies it gives; every reply says what the window
// does next (reload, a message, a box to focus or to fill, a question).
// All box texts reach the database as bound values.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "db/rdozugriff.h"
#include "logic/global.h"
#include "logic/settings_access.h"

namespace zolvar {

enum class MasterKind { kNone, kExtension, kDepartment, kProject, kBranch, kProvider };

// The kind a mode word names ("NEBENSTELLE", "ABTEILUNG", "PROJEKT",
// "FILIALE", "PROVIDER"); kNone for any other word.
MasterKind MasterKindFromModeWord(const QString& word);

struct MasterColumn {
  QString header;
  int widthTwips;
};

struct MasterBox {
  QString name;   // object name of the box
  QString label;  // caption of its label
  int column;     // list sub-item it shows
  enum class Filter { kNone, kShortName, kDigits, kPassword } filter;
};

struct MasterKindInfo {
  MasterKind kind;
  QString modeWord;
  QString table;
  QString frameName;
  QString frameCaption;
  QString captionSuffix;
  QList<MasterColumn> columns;  // column 0 is the hidden Nr
  QList<MasterBox> boxes;
};

// Everything the window needs to lay out one kind; nullptr for kNone.
const MasterKindInfo* InfoOf(MasterKind kind);

// The stored extension number "9999" stands for a number with "."; lists
// and boxes show it as "....".
inline const QString kDottedNumber = QStringLiteral("9999");
inline const QString kDottedNumberShown = QStringLiteral("....");

// The fixed text the list shows in place of a branch password.
inline const QString kPasswordMask = QStringLiteral("********");

// One list row: texts[0] is the Nr, texts[i] sub-item i as a box receives it
// (the stored password, "...." for "9999", empty for Null).
struct MasterRow {
  QStringList texts;
  QString Nr() const { return texts.value(0); }
};

// Box texts by box object name; a missing box reads as empty.
using MasterBoxes = QMap<QString, QString>;

// What the window does after an operation.
struct MasterReply {
  bool reload = false;    // read the list anew and show the record again
  QString message;        // a message with an OK button, when not empty
  bool errorBox = false;  // the standard error box with `error`
  DbError error;
  QString focus;         // box to put the focus into
  MasterBoxes setBoxes;  // boxes to fill (an emptied box gets "")
  QString question;      // deletion: a Yes/No question; only Yes goes on
};

class MasterData {
 public:
  MasterData(Rdozugriff& db, Global& g, SettingsAccess& store) : db_(db), g_(g), store_(store) {}

  // The rows of a kind ordered by name. On an error the rows read so far
  // stay in `rows`.
  [[nodiscard]] DbError LoadRows(MasterKind kind, QList<MasterRow>& rows);

  // Is there a row whose column equals `value` exactly (case and blanks
  // count, a number column as its decimal text, Null never)? Mode 2 looks for
  // the name among the other records than `selectedNr`.
  enum class DuplicateTest {
    kExtensionNumber,
    kDepartmentName,
    kProjectName,
    kBranchSerial,
    kProviderNumber,
    kCallRecordSerial
  };
  [[nodiscard]] DbError IsDuplicate(DuplicateTest test, const QString& value, int mode,
                                    qint32 selectedNr, bool& hit);

  // Stores a new record from the boxes. reload is set when it was stored.
  MasterReply InsertRecord(MasterKind kind, const MasterBoxes& boxes);

  // Changes the record `selectedNr` to the boxes. reload is set when the
  // list must be read again (the record then shows as stored).
  MasterReply Change(MasterKind kind, qint32 selectedNr, const MasterBoxes& boxes);

  // First step of a deletion: a refusal (message or error box), or the
  // question to ask. On Yes the window calls Delete.
  MasterReply CheckDelete(MasterKind kind, qint32 selectedNr);
  // Deletes the record and its links in one transaction; reload is set when
  // it is gone.
  MasterReply Delete(MasterKind kind, qint32 selectedNr);

 private:
  MasterReply StoreFailure(MasterKind kind, const DbError& e, const QString& focus);
  [[nodiscard]] DbError AddBranchNames(QList<MasterRow>& rows);

  Rdozugriff& db_;
  Global& g_;
  SettingsAccess& store_;
};

}  // namespace zolvar
