// The master data editor, offscreen, on an SQLite database.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "fakes.h"
#include "test_backends.h"
#include "widget_fakes.h"
#include "windows/frm_main.h"
#include "windows/frm_stammdaten.h"

namespace zolvar::test {
namespace {

// Types `text` key by key, as a user would.
void Type(QWidget* w, const QString& text) {
  // Each character goes out as a press and a release with key code 0 and the character as the
  // event text. Anything on the box that filters input therefore sees one character at a time, the
  // way typing delivers it.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// Only the press is sent: a line edit deletes on the key press, so no release is needed to see the
// effect.
void Backspace(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
  QApplication::sendEvent(w, &press);
}

// The press is sent with the left button held and the release with no buttons left held. Both
// carry the same local point and its global position from mapToGlobal.
void Click(QWidget* w, QPoint at) {
  const QPointF local(at);
  const QPointF global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Each test gets a freshly made SQLite database, opened in SetUp. Open builds an editor from the
// database, the Global, the in-memory settings and the ShownBoxes recorder, which keeps what was
// shown and asked and supplies the answers.
class Stammdaten : public ::testing::Test {
 protected:
  // A failed open ends the test here, with the driver's description. The message title is what the
  // recorded texts start with, as in "Zolvar|…".
  void SetUp() override {
    const DbError e = db_.OpenDatabase(fresh_.dsn, fresh_.connect);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    g_.MsgTitle = "Zolvar";
  }

  // Stops at the first statement that fails and prints its SQL.
  void Seed(const QStringList& statements) {
    for (const QString& sql : statements) ASSERT_TRUE(db_.Execute(sql).ok()) << sql.toStdString();
  }

  // The editor reads its kind through the lambda, which returns tag_. This fixture must outlive
  // every window it opens, and a loop may call Open again for the next kind.
  std::unique_ptr<frmStammdaten> Open(const QString& word) {
    tag_ = word;
    auto w = std::make_unique<frmStammdaten>(
        frmStammdaten::Parts{g_, store_, db_, boxes_, [this] { return tag_; }});
    w->show();
    return w;
  }

  // Reads the rows in their current display order, so after a sort it gives the sorted order.
  static QStringList Column(const frmStammdaten& w, int column) {
    QStringList texts;
    for (int i = 0; i < w.LstVwStammdaten->topLevelItemCount(); ++i) {
      texts << w.LstVwStammdaten->topLevelItem(i)->text(column);
    }
    return texts;
  }

  // The add state: the first button is captioned "&Hinzufügen", and change and delete are hidden.
  // Once a record is selected, the first button reads "&Neu" again.
  static bool AddState(const frmStammdaten& w) {
    return w.cmdNeu->text() == "&Hinzufügen" && w.cmdAendern->isHidden() &&
           w.cmdLoeschen->isHidden();
  }

  FreshDatabase fresh_{Backend::kSqlite};
  Rdozugriff db_;
  Global g_;
  MemorySettings store_;
  ShownBoxes boxes_;
  QString tag_;
};

TEST_F(Stammdaten, EachKindOpensWithItsCaptionFrameAndHeadersInTheAddStateWhenEmpty) {
  const struct {
    const char* word;
    const char* caption;
    const char* frame;
    QStringList headers;
    QList<int> widths;  // the design's, in pixels of 15 twips
  } kinds[] = {
      {"NEBENSTELLE",
       "Stammdaten - Nebenstellen",
       "FrameNebenstellen",
       {"", "Kürzel", "Bezeichnung", "Nummer", "Filiale"},
       {0, 33, 83, 83, 103}},
      {"ABTEILUNG",
       "Stammdaten - Abteilungen",
       "FrameAbteilungen",
       {"", "Kürzel", "Abteilung"},
       {0, 46, 266}},
      {"PROJEKT",
       "Stammdaten - Projekte",
       "FrameProjekte",
       {"", "Kürzel", "Projekt"},
       {0, 46, 266}},
      {"FILIALE",
       "Stammdaten - Filialen",
       "FrameFilialen",
       {"", "Kürzel", "Filiale", "Serien.-Nr", "Telefon.-Nr", "Passwort"},
       {0, 33, 60, 60, 60, 60}},
      {"PROVIDER",
       "Stammdaten - Netzanbieter",
       "FrameProvider",
       {"", "Kürzel", "Netzanbieter", "Vorwahl"},
       {0, 46, 123, 123}},
  };
  // Each kind gets its own window, which is destroyed when the next Open replaces it.
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.word);
    auto w = Open(k.word);
    EXPECT_EQ(w->windowTitle(), k.caption);
    // Exactly the frame of the opened kind is visible; the other four are hidden.
    for (const char* frame : {"FrameNebenstellen", "FrameAbteilungen", "FrameProjekte",
                              "FrameFilialen", "FrameProvider"}) {
      EXPECT_EQ(w->Frame(frame)->isVisible(), QString(frame) == k.frame) << frame;
    }
    QStringList headers;
    QTreeWidget* list = w->LstVwStammdaten;
    // Column 0 is hidden and skipped for the width checks, but its empty caption still counts in
    // the header list.
    for (int i = 0; i < list->columnCount(); ++i) {
      headers << list->headerItem()->text(i);
      if (i == 0) {
        EXPECT_TRUE(list->isColumnHidden(0));
        continue;
      }
      // No caption is cut ("Kürze", "Serien.-N"), and none is narrower
      // than the design made it.
      EXPECT_GE(list->columnWidth(i), k.widths[i]) << i;
      // Strictly wider than the caption's rendered text, so the caption is not cut.
      EXPECT_GT(list->columnWidth(i),
                list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(i)))
          << i;
    }
    EXPECT_EQ(headers, k.headers);
    // All tables are empty here, so every kind opens in the add state.
    EXPECT_TRUE(AddState(*w));
  }
  // Another word shows no frame.
  auto w = Open("EXTERN");
  EXPECT_EQ(w->windowTitle(), "Stammdaten");
  // The window holds exactly five group boxes, one per kind, and all stay hidden for an unknown
  // word.
  EXPECT_EQ(w->findChildren<QGroupBox*>().size(), 5);
  for (QGroupBox* f : w->findChildren<QGroupBox*>()) EXPECT_FALSE(f->isVisible());
}

TEST_F(Stammdaten, NumberBoxesTakeDigitsAndBackspaceOnly) {
  const struct {
    const char* word;
    const char* box;
  } boxes[] = {{"NEBENSTELLE", "txtNummerNebenstelle"},
               {"PROVIDER", "txtNummerProvider"},
               {"FILIALE", "txtSeriennummer"},
               {"FILIALE", "txtTelefon"}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.box);
    auto w = Open(b.word);
    QLineEdit* box = w->Box(b.box);
    // The letter, the space, the minus and the dot are dropped, leaving "012". One backspace then
    // leaves "01".
    Type(box, "0a1 -2.");
    EXPECT_EQ(box->text(), "012");
    Backspace(box);
    EXPECT_EQ(box->text(), "01");
  }
  // The serial box has no length limit of its own; short names stop at 10.
  auto w = Open("FILIALE");
  // All 15 digits are kept.
  Type(w->Box("txtSeriennummer"), "123456789012345");
  EXPECT_EQ(w->Box("txtSeriennummer")->text(), "123456789012345");
  // Of the 12 letters, only the first 10 are kept.
  Type(w->Box("txtKuerzelFiliale"), "ABCDEFGHIJKL");
  EXPECT_EQ(w->Box("txtKuerzelFiliale")->text(), "ABCDEFGHIJ");
}

TEST_F(Stammdaten, HeaderClickSortsAsTextAndStaysOn) {
  Seed({"INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('9', 'Alpha', '01070')",
        "INSERT INTO tblProvider (Kuerzel, Name, Nummer) VALUES ('10', 'Beta', '01033')"});
  auto w = Open("PROVIDER");
  // Before any click, the rows come in insertion order.
  EXPECT_EQ(Column(*w, 1), QStringList({"9", "10"}));
  QHeaderView* header = w->LstVwStammdaten->header();
  // Clicks 5 pixels inside the left edge of the Kürzel section, at half the header's height.
  Click(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  // Text order puts "10" before "9", because '1' sorts before '9'; a numeric sort would have kept
  // "9", "10".
  EXPECT_EQ(Column(*w, 1), QStringList({"10", "9"}));
  // A change reloads the list, still sorted, and shows the changed record.
  w->LstVwStammdaten->setCurrentItem(w->LstVwStammdaten->topLevelItem(1));
  EXPECT_EQ(w->Box("txtBezeichnungProvider")->text(), "Alpha");
  w->Box("txtBezeichnungProvider")->setText("Alpha 2");
  w->cmdAendern->click();
  EXPECT_EQ(Column(*w, 1), QStringList({"10", "9"}));
  EXPECT_EQ(w->LstVwStammdaten->currentItem()->text(2), "Alpha 2");
  EXPECT_EQ(w->Box("txtBezeichnungProvider")->text(), "Alpha 2");
  // No message box appeared during the sort or the change.
  EXPECT_TRUE(boxes_.shown.isEmpty()) << boxes_.shown.join('\n').toStdString();
}

TEST_F(Stammdaten, BranchPasswordIsMaskedInListAndBox) {
  Seed(
      {"INSERT INTO tblFiliale (Kuerzel, Name, Seriennummer, Telefonnummer, Passwort) "
       "VALUES ('H', 'Hamm', 123, '02381', 'geheim')"});
  auto w = Open("FILIALE");
  // The list shows the mask constant in place of the stored password.
  EXPECT_EQ(Column(*w, 5), QStringList({kPasswordMask}));
  QLineEdit* box = w->Box("txtPasswort");
  EXPECT_EQ(box->echoMode(), QLineEdit::Password);
  EXPECT_EQ(box->text(), "geheim");
  // SelectedNr holds 1, the number of the only seeded row.
  EXPECT_EQ(w->SelectedNr, 1);
  // A change with the boxes as shown keeps the stored password.
  w->Box("txtBezeichnungFiliale")->setText("Hamm-Mitte");
  // The password box is left as it was loaded, and only the name changes.
  w->cmdAendern->click();
  ResultSet rs;
  ASSERT_TRUE(db_.OpenQuery("SELECT Name, Passwort FROM tblFiliale", {}, rs).ok());
  EXPECT_EQ(rs.Value(0).toString(), "Hamm-Mitte");
  EXPECT_EQ(rs.Value(1).toString(), "geheim");
}

TEST_F(Stammdaten, AddThenDeleteTheLastRowEndsInTheAddState) {
  auto w = Open("ABTEILUNG");
  ASSERT_TRUE(AddState(*w));
  w->Box("txtBezeichnungAbteilung")->setText("Vertrieb");
  // In the add state, the first button stores the typed record and selects it. It then reads
  // "&Neu", and delete becomes visible.
  w->cmdNeu->click();
  EXPECT_EQ(w->cmdNeu->text(), "&Neu");
  EXPECT_FALSE(w->cmdLoeschen->isHidden());
  EXPECT_EQ(Column(*w, 2), QStringList({"Vertrieb"}));
  EXPECT_EQ(w->Box("txtBezeichnungAbteilung")->text(), "Vertrieb");

  // A "no" to the question leaves the row in place.
  boxes_.answerYes = false;
  w->cmdLoeschen->click();
  EXPECT_EQ(Column(*w, 2), QStringList({"Vertrieb"}));
  boxes_.answerYes = true;
  w->cmdLoeschen->click();
  // Both clicks asked the same question, once each.
  EXPECT_EQ(boxes_.asked, QStringList(2, "Zolvar|Möchten Sie diese Abteilung wirklich löschen?"));
  EXPECT_EQ(w->LstVwStammdaten->topLevelItemCount(), 0);
  EXPECT_TRUE(AddState(*w));
  // Deleting the last row clears the boxes and returns to the add state.
  EXPECT_EQ(w->Box("txtBezeichnungAbteilung")->text(), "");
}

TEST_F(Stammdaten, ExtensionWithCallRecordsStaysWhenItsNumberIsTypedOver) {
  Seed({"INSERT INTO tblNst (Kuerzel, Name, Rufnummer) VALUES ('A', 'Anna', '21')",
        "INSERT INTO tblInput (DatensatzNr, ExternNr, InternNr, DatumZeit, Dauer, Einheit, "
        "Status, Dienstmerkmal, SerienNr) VALUES ('1', '0221', '21', '2026-12-01 10:00:00', 60, "
        "1, 3, '0', 9)"});
  auto w = Open("NEBENSTELLE");
  // Only the box is typed over; the stored number of the extension stays 21.
  w->Box("txtNummerNebenstelle")->setText("22");
  boxes_.answerYes = true;
  w->cmdLoeschen->click();
  // The refusal comes before any question, so the yes answer is never used.
  EXPECT_TRUE(boxes_.asked.isEmpty());
  EXPECT_EQ(boxes_.shown, QStringList({"Zolvar|Zu dieser Nummer gibt es Gebühreninformationen. "
                                       "Diese Nebenstelle kann nicht gelöscht werden."}));
  // The list still shows the stored number.
  EXPECT_EQ(Column(*w, 3), QStringList({"21"}));
}

TEST_F(Stammdaten, TypedFieldsAreNotDroppedWithoutAQuestion) {
  Seed({"INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('A', 'Alpha')",
        "INSERT INTO tblAbteilung (Kuerzel, Name) VALUES ('B', 'Beta')"});
  const QString question =
      "Zolvar|Die Eingaben in den Feldern sind noch nicht gespeichert. Möchten Sie sie speichern?";
  // Reads the stored names in order of Nr, so a later insert comes last.
  const auto stored = [this] {
    ResultSet rs;
    EXPECT_TRUE(db_.OpenQuery("SELECT Name FROM tblAbteilung ORDER BY Nr", {}, rs).ok());
    QStringList names;
    for (; !rs.AtEnd(); (void)rs.MoveNext()) names << rs.Value(0).toString();
    return names;
  };
  using Answer = MessageBoxes::SaveAnswer;
  const struct {
    const char* name;
    bool neu;  // "&Neu", else a click on the other row
    Answer answer;
    QString boxAfter;  // the name box afterwards
    bool addState;
    QString alphaStored;
  } cases[] = {
      {"row, stay", false, Answer::kStay, "Alpha 1", false, "Alpha"},
      {"row, discard", false, Answer::kDiscard, "Beta", false, "Alpha"},
      {"row, save", false, Answer::kSave, "Beta", false, "Alpha 3"},
      {"new, stay", true, Answer::kStay, "Alpha 3 4", false, "Alpha 3"},
      {"new, discard", true, Answer::kDiscard, "", true, "Alpha 3"},
      {"new, save", true, Answer::kSave, "", true, "Alpha 3 6"},
  };
  // n counts the cases from 1 and is appended to the name. The database is shared across cases, so
  // each case starts from what the one before stored: case 3 saves "Alpha 3", case 4 opens on it
  // and types "Alpha 3 4", and case 6 saves "Alpha 3 6".
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    auto w = Open("ABTEILUNG");
    QLineEdit* name = w->Box("txtBezeichnungAbteilung");
    // The window opens on the first row, which is some form of Alpha.
    ASSERT_TRUE(name->text().startsWith("Alpha"));
    // Questions left over from the previous case are dropped.
    boxes_.asked.clear();
    boxes_.saveAnswer = c.answer;
    // Without typing nothing is asked.
    if (n == 1) {
      w->cmdNeu->click();
      EXPECT_TRUE(AddState(*w));
      QTreeWidget* list = w->LstVwStammdaten;
      Click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
      EXPECT_FALSE(AddState(*w));
      EXPECT_TRUE(boxes_.asked.isEmpty());
    }
    name->setText(name->text() + " " + QString::number(n));
    if (c.neu) {
      w->cmdNeu->click();
    } else {
      QTreeWidget* list = w->LstVwStammdaten;
      // Looks Beta up by exact text in the name column.
      QTreeWidgetItem* beta = list->findItems("Beta", Qt::MatchExactly, 2).value(0);
      ASSERT_NE(beta, nullptr);
      Click(list->viewport(), list->visualItemRect(beta).center());
    }
    // Whichever way the case leaves the record, exactly one save question is asked.
    EXPECT_EQ(boxes_.asked, QStringList({question}));
    EXPECT_EQ(name->text(), c.boxAfter);
    EXPECT_EQ(AddState(*w), c.addState);
    EXPECT_EQ(stored(), QStringList({c.alphaStored, "Beta"}));
    // A discard or a save lets the clicked row become current; a stay keeps the edited row.
    if (!c.neu && c.answer != Answer::kStay) {
      EXPECT_EQ(w->LstVwStammdaten->currentItem()->text(2), "Beta");
    }
  }
  // Typing into the empty boxes of the add state and clicking a row asks too.
  auto w = Open("ABTEILUNG");
  w->cmdNeu->click();
  w->Box("txtBezeichnungAbteilung")->setText("Gamma");
  boxes_.asked.clear();
  boxes_.saveAnswer = Answer::kSave;
  QTreeWidget* list = w->LstVwStammdaten;
  Click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
  EXPECT_EQ(boxes_.asked, QStringList({question}));
  // The new record is saved before the clicked row is loaded, and it comes after Alpha and Beta by
  // Nr.
  EXPECT_EQ(stored().last(), "Gamma");
  EXPECT_FALSE(AddState(*w));
}

TEST_F(Stammdaten, MenuOpensTheEditorModallyForTheKind) {
  QTemporaryDir home;
  FakePort port;
  // The main window's folders lie in a temporary directory that is removed after the test.
  frmMain main({g_, store_, db_, port, boxes_, home.filePath("data"), home.filePath("prog")});
  RegisterStammdaten(main, g_, store_, db_, boxes_);
  QAction* branches = nullptr;
  // Finds the branch entry by its caption and by the dialog property that ties it to this editor.
  for (QAction* a : main.menuBar()->findChildren<QAction*>()) {
    if (a->text() == "&Filiale" && a->property("dialog") == "frmStammdaten") branches = a;
  }
  ASSERT_NE(branches, nullptr);
  ASSERT_TRUE(branches->isEnabled());
  QString title;
  bool modal = false;
  // The callback is expected to run while the dialog is shown. It records the title and modality,
  // then ends the dialog through its mnuBeenden action, so that the trigger below can return.
  WhenModal([&](QWidget* dialog) {
    title = dialog->windowTitle();
    modal = dialog->isModal();
    dialog->findChild<QAction*>("mnuBeenden")->trigger();
  });
  branches->trigger();
  // The menu sets the main window's tag, which the editor reads to pick the branch kind.
  EXPECT_EQ(main.Tag(), "FILIALE");
  EXPECT_EQ(title, "Stammdaten - Filialen");
  EXPECT_TRUE(modal);
}

}  // namespace
}  // namespace zolvar::test
