/*
 * Tests TranslateCaptions and TranslationDictionary against the fixture dictionary in the folder
 * KITO_CAPTION_FIXTURES names. Windows builds a main window and a separate dialog with named
 * widgets that carry design captions. Captions pairs a getter for each caption with its design,
 * German and English texts, so one table drives the checks before translation, across languages 1
 * and 2, and after a failed open. The other tests cover same-named children in different windows,
 * the dictionary's language range, key fallbacks and the default dictionary path.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "platform/captions/caption_translator.h"
#include "platform/captions/translation_dictionary.h"
#include "platform/testing/qt_printers.h"

namespace kito {
namespace {

// The tests open the dictionary "Fixture" in this folder, and open "Missing" in it to see a failed
// open.
const QString kFixtures = QStringLiteral(KITO_CAPTION_FIXTURES);

template <typename T>
T* Named(QWidget* parent, const char* name) {
  // The object name matters: keys such as frmDialog.fraOptions pair the window's name with the
  // child's, as the lookup test shows.
  auto* widget = new T(parent);
  widget->setObjectName(name);
  return widget;
}

QAction* NamedAction(QWidget* owner, const char* name, const QString& text) {
  auto* action = new QAction(text, owner);
  action->setObjectName(name);
  return action;
}

// A main window with a menu, actions, a toolbar and a dialog it keeps, and a
// dialog of its own, each part with the caption it was designed with.
struct Windows {
  // main and dialog are members, so they are destroyed with Windows and take their child widgets
  // with them.
  QMainWindow main;
  QDialog dialog;
  QAction* open = nullptr;
  QAction* save = nullptr;
  QAction* quit = nullptr;
  QAction* port = nullptr;
  QMenu* file = nullptr;
  QPushButton* kept_ok = nullptr;
  QLabel* label = nullptr;
  QLabel* hint = nullptr;
  QPushButton* ok = nullptr;
  QGroupBox* group = nullptr;
  QTabWidget* tabs = nullptr;
  QTreeWidget* tree = nullptr;
  QTableWidget* table = nullptr;

  Windows() {
    main.setObjectName("frmMain");
    main.setWindowTitle("design main");
    file = main.menuBar()->addMenu("design file");
    file->setObjectName("mnuDatei");
    open = NamedAction(&main, "mnuOpen", "design open");
    open->setToolTip("design open tip");
    save = NamedAction(&main, "mnuSave", "design &save");
    quit = NamedAction(&main, "mnuQuit", "&Beenden");
    file->addActions({open, save, quit});
    port = NamedAction(&main, "actPort", "&Port");
    main.addToolBar("tools")->addAction(port);
    // frmChild is a dialog parented to the main window; the table expects its button to keep its
    // design text in both languages.
    auto* kept = Named<QDialog>(&main, "frmChild");
    kept_ok = Named<QPushButton>(kept, "cmdOK");
    kept_ok->setText("design kept ok");

    dialog.setObjectName("frmDialog");
    dialog.setWindowTitle("design dialog");
    label = Named<QLabel>(&dialog, "lblName");
    label->setText("design name");
    hint = Named<QLabel>(&dialog, "lblHint");
    hint->setText("design hint");
    group = Named<QGroupBox>(&dialog, "fraOptions");
    group->setTitle("design options");
    ok = Named<QPushButton>(group, "cmdOK");
    ok->setText("design ok");
    tabs = Named<QTabWidget>(&dialog, "tabPages");
    // The third tab, Protokoll, is expected to keep its text in every language, like a caption
    // without a key.
    tabs->addTab(new QWidget, "design general");
    tabs->addTab(new QWidget, "design advanced");
    tabs->addTab(new QWidget, "Protokoll");
    tree = Named<QTreeWidget>(tabs->widget(0), "tvwList");
    tree->setHeaderLabels({"design name", "design value"});
    table = Named<QTableWidget>(tabs->widget(1), "grdData");
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({"Datum", "design amount"});
  }

  // Only the two top-level windows are passed. frmChild is not passed on its own, and the table
  // expects its button to keep the design text.
  void Translate(const TranslationDictionary& dictionary) {
    TranslateCaptions(&main, dictionary);
    TranslateCaptions(&dialog, dictionary);
  }
};

// One checked caption. what names it in failure output, and get reads its current text. The three
// strings are the expected text before translation, in language 1 and in language 2.
struct Caption {
  const char* what;
  std::function<QString()> get;
  QString design, german, english;
};

std::vector<Caption> Captions(Windows& w) {
  // The lambdas capture w by reference, so the vector must not outlive the Windows it was built
  // from.
  return {
      {"title", [&] { return w.main.windowTitle(); }, "design main", "Hauptfenster", "Main window"},
      {"menu", [&] { return w.file->title(); }, "design file", "&Datei", "&File"},
      {"action", [&] { return w.open->text(); }, "design open", "Ö&ffnen", "&Open"},
      {"action tip", [&] { return w.open->toolTip(); }, "design open tip", "Öffnet eine Datei",
       "Opens a file"},
      {"action without tip key", [&] { return w.save->toolTip(); }, "design save", "Speichern",
       "Save"},
      {"missing action", [&] { return w.quit->text(); }, "&Beenden", "&Beenden", "&Beenden"},
      {"toolbar tip", [&] { return w.port->toolTip(); }, "Port", "Schnittstelle ein/aus",
       "Port on/off"},
      {"kept dialog", [&] { return w.kept_ok->text(); }, "design kept ok", "design kept ok",
       "design kept ok"},
      {"dialog title", [&] { return w.dialog.windowTitle(); }, "design dialog", "Einstellungen",
       "Settings"},
      {"label", [&] { return w.label->text(); }, "design name", "Benutzer:", "User:"},
      {"German only", [&] { return w.hint->text(); }, "design hint", "Hinweis", "design hint"},
      {"button", [&] { return w.ok->text(); }, "design ok", "Ü&bernehmen", "&Accept"},
      {"button tip", [&] { return w.ok->toolTip(); }, "", "Übernimmt die Werte",
       "Takes the values"},
      {"group", [&] { return w.group->title(); }, "design options", "Optionen", "Options"},
      {"tab 0", [&] { return w.tabs->tabText(0); }, "design general", "Allgemein", "General"},
      {"tab 1", [&] { return w.tabs->tabText(1); }, "design advanced", "Erweitert", "Advanced"},
      {"missing tab", [&] { return w.tabs->tabText(2); }, "Protokoll", "Protokoll", "Protokoll"},
      {"tree 0", [&] { return w.tree->headerItem()->text(0); }, "design name", "Name", "Name"},
      {"tree 1", [&] { return w.tree->headerItem()->text(1); }, "design value", "Wert", "Value"},
      {"missing column", [&] { return w.table->horizontalHeaderItem(0)->text(); }, "Datum", "Datum",
       "Datum"},
      {"table 1", [&] { return w.table->horizontalHeaderItem(1)->text(); }, "design amount",
       "Betrag", "Amount"},
  };
}

TEST(CaptionTranslatorTest, GermanEnglishAndGermanAgainExactlyMissingKeysKeepTheDesign) {
  TranslationDictionary dictionary;
  ASSERT_TRUE(dictionary.Open("Fixture", kFixtures)) << dictionary.Error();
  Windows w;
  const std::vector<Caption> captions = Captions(w);
  // Before any translation, every caption reads its design text, which checks the fixture widgets
  // themselves.
  for (const Caption& c : captions) EXPECT_EQ(c.get(), c.design) << c.what;

  // Switching 1, 2, 1, 2 shows that each translation replaces the previous one exactly. Captions
  // without keys still show their design text after an English pass.
  for (int language : {1, 2, 1, 2}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(dictionary.SetLanguage(language));
    w.Translate(dictionary);
    for (const Caption& c : captions)
      EXPECT_EQ(c.get(), language == 1 ? c.german : c.english) << c.what;
  }
}

TEST(CaptionTranslatorTest, WindowsWithTheSameChildNamesGetTheirOwnTexts) {
  TranslationDictionary dictionary;
  ASSERT_TRUE(dictionary.Open("Fixture", kFixtures)) << dictionary.Error();
  QDialog a, b;
  a.setObjectName("frmA");
  b.setObjectName("frmB");
  QPushButton* a_ok = Named<QPushButton>(&a, "cmdOK");
  QPushButton* b_ok = Named<QPushButton>(&b, "cmdOK");
  // Both dialogs hold a child named cmdOK; the different texts show that the key includes the
  // window's name.
  dictionary.SetLanguage(2);
  TranslateCaptions(&a, dictionary);
  TranslateCaptions(&b, dictionary);
  EXPECT_EQ(a_ok->text(), "A button");
  EXPECT_EQ(b_ok->text(), "B button");
}

TEST(CaptionTranslatorTest, DictionaryLanguagesAndLookups) {
  TranslationDictionary dictionary;
  ASSERT_TRUE(dictionary.Open("Fixture", kFixtures)) << dictionary.Error();
  EXPECT_EQ(dictionary.Language(), 1);
  EXPECT_EQ(dictionary.Text("frmDialog.fraOptions"), "Optionen");
  // 0, 3 and -1 are refused and leave language 1 in place; 1 and 2 are the languages this fixture
  // accepts.
  for (int refused : {0, 3, -1}) {
    EXPECT_FALSE(dictionary.SetLanguage(refused));
    EXPECT_EQ(dictionary.Language(), 1);
  }
  ASSERT_TRUE(dictionary.SetLanguage(2));
  EXPECT_EQ(dictionary.Text("frmDialog.fraOptions"), "Options");
  // No English text: the key itself, as for a key the dictionary lacks.
  EXPECT_EQ(dictionary.Text("OnlyGerman"), "OnlyGerman");
  EXPECT_EQ(dictionary.Text("Nowhere"), "Nowhere");
}

TEST(CaptionTranslatorTest, AnUnreadableDictionaryIsReportedAndKeysStillAnswer) {
  TranslationDictionary dictionary;
  // A failed open names the dictionary in Error(), and Text then answers each key with the key
  // itself.
  EXPECT_FALSE(dictionary.Open("Missing", kFixtures));
  EXPECT_TRUE(dictionary.Error().contains("Missing")) << dictionary.Error();
  EXPECT_EQ(dictionary.Text("frmMain"), "frmMain");
  Windows w;
  w.Translate(dictionary);
  // Translating with the unopened dictionary leaves every caption at its design text.
  for (const Caption& c : Captions(w)) EXPECT_EQ(c.get(), c.design) << c.what;

  // Without a folder the dictionary lies below the program's folder.
  EXPECT_FALSE(dictionary.Open("Nothing"));
  EXPECT_EQ(dictionary.TrlPath(), QCoreApplication::applicationDirPath() + "/Multilng/Nothing.trl");
}

}  // namespace
}  // namespace kito
