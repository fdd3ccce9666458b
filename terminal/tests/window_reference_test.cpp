// The reference windows on screen (offscreen): their controls, clicks,
// sorting, reports and captions, and the main window's menus that open them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/settings/settings_store.h"
#include "windows/frm_reference.h"
#include "windows/frm_terminal.h"

namespace mirant {
namespace {

// Hooks replace the dialogs. Message boxes are recorded, the file dialog answers from chosen
// (empty once chosen runs out), and every question is answered Yes. dir receives the report files.
class ReferenceWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    frmTerminal::messageBoxHook = [this](const QString& text, BoxIcon) {
      boxes << text;
      return false;
    };
    frmTerminal::fileDialogHook = [this](const QString&, const QString&) {
      return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    frmTerminal::answerHook = [](const QString&, BoxIcon) { return Answer::Yes; };
    kito::SettingsStore("Mirant").Save("Properties", "Language", "1");
    TerminalOptions options;
    options.dictionaryFolder = MIRANT_DICTIONARY_FOLDER;
    main = std::make_unique<frmTerminal>(options);
  }
  void TearDown() override {
    main.reset();
    frmTerminal::messageBoxHook = nullptr;
    frmTerminal::fileDialogHook = nullptr;
    frmTerminal::answerHook = nullptr;
  }
  // Builds a fresh context from the main window's module, the window itself and its dictionary.
  ViewContext Context() { return {main->module(), *main, main->dictionary()}; }

  // Clicks a list row as a user would.
  static void Click(QTreeWidget* list, QTreeWidgetItem* item) {
    const QPointF at = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, global, Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(list->viewport(), &event);
    }
  }
  static QStringList Column(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts << list->topLevelItem(i)->text(column);
    return texts;
  }
  // std::sort compares QStrings by character, so "10" sorts before "9". The tests use it to check
  // text order, not numeric order.
  static QStringList Sorted(QStringList texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  QStringList boxes, chosen;
  std::unique_ptr<frmTerminal> main;
  QTemporaryDir dir;
};

using Make = std::function<std::unique_ptr<QDialog>(const ViewContext&)>;
// controls may name either widgets or actions. german and english are the expected window titles.
struct WindowCase {
  const char* name;
  Make make;
  QStringList controls;
  QString german, english;
};

// Returns a fresh list on each call. The make lambda takes a std::type_identity tag only to pick
// the window type, and builds that type with the context and no parent.
std::vector<WindowCase> Windows() {
  auto make = [](auto tag) {
    using W = typename decltype(tag)::type;
    return Make([](const ViewContext& c) { return std::make_unique<W>(c, nullptr); });
  };
  return {
      {"frmMessages",
       make(std::type_identity<frmMessages>{}),
       {"tvMsg", "mnuBeenden"},
       "Nachrichten und Informationselemente",
       "Messages and information elements"},
      {"frmQ931Msg",
       make(std::type_identity<frmQ931Msg>{}),
       {"splitMsg", "ListMsg", "TextDes", "mnuBeenden", "mnuPrint"},
       "DSS1 L3-Nachrichten",
       "DSS1 layer-3 messages"},
      {"frmQ931IE",
       make(std::type_identity<frmQ931IE>{}),
       {"splitIe", "ListIE", "TextDes", "mnuBeenden", "mnuAusgabe"},
       "Q931 Informationselemente",
       "Q.931 information elements"},
      {"frmSuppServices",
       make(std::type_identity<frmSuppServices>{}),
       {"splitSS", "tvSS", "TextDes", "mnuBeenden"},
       "Zusaetzliche Dienstmerkmale",
       "Supplementary services"},
      {"frmOperation",
       make(std::type_identity<frmOperation>{}),
       {"splitOp", "ListViewOp", "TextDes", "mnuBeeden", "mnuAusgabe"},
       "Operationen",
       "Operations"},
      {"frmError",
       make(std::type_identity<frmError>{}),
       {"splitError", "ListViewError", "TextDes", "mnuBeeden", "mnuAusgabe"},
       "Fehlerwerte",
       "Error values"},
      {"frmProcess",
       make(std::type_identity<frmProcess>{}),
       {"splitStates", "tv", "ListView", "mnuBeenden"},
       "Rufzustaende",
       "Call states"},
  };
}

// Each window must carry its objectName, its German title and every listed control.
TEST_F(ReferenceWindows, ControlsByNameAndCaptionsInBothLanguages) {
  for (const WindowCase& w : Windows()) {
    SCOPED_TRACE(w.name);
    auto window = w.make(Context());
    EXPECT_EQ(window->objectName(), w.name);
    EXPECT_EQ(window->windowTitle(), w.german);
    for (const QString& control : w.controls) {
      QObject* found = window->findChild<QWidget*>(control);
      // Menu entries are QActions, not widgets, so a second lookup is needed for them.
      if (!found) found = window->findChild<QAction*>(control);
      EXPECT_NE(found, nullptr) << control.toStdString();
    }
  }
  // Windows built after the switch show the English titles.
  main->menus["mnuEnglish"]->trigger();
  for (const WindowCase& w : Windows()) {
    SCOPED_TRACE(w.name);
    auto window = w.make(Context());
    EXPECT_EQ(window->windowTitle(), w.english);
  }
  // The tree roots and the column titles follow the language too.
  frmQ931Msg messages(Context(), nullptr);
  EXPECT_EQ(messages.ListMsg->headerItem()->text(1), "Direction");
  frmProcess states(Context(), nullptr);
  EXPECT_EQ(states.tv->topLevelItem(0)->text(0), "Call states");
  // The German tree root keeps the umlaut, unlike the German window title.
  main->menus["mnuGerman"]->trigger();
  frmProcess german(Context(), nullptr);
  EXPECT_EQ(german.tv->topLevelItem(0)->text(0), "Rufzustände");
  EXPECT_EQ(german.ListView->headerItem()->text(0), "Nr");
}

TEST_F(ReferenceWindows, MenusOfTheMainWindowOpenEachWindowModally) {
  const std::pair<const char*, const char*> menus[] = {
      {"mnuMessages", "frmMessages"},     {"mnuQ931Msg", "frmQ931Msg"},
      {"mnuQ931IE", "frmQ931IE"},         {"mnuSupplementaryServices", "frmSuppServices"},
      {"mnuOperations", "frmOperation"},  {"mnuErrorValues", "frmError"},
      {"mnuProcessStatus", "frmProcess"},
  };
  for (auto [menu, window] : menus) {
    SCOPED_TRACE(menu);
    QString opened;
    bool modal = false;
    // The timer is queued before trigger() opens the window. It fires inside the modal window's
    // own event loop, records which window is up and closes it, which lets trigger() return.
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      // If no modal window came up, opened stays empty and the comparison below fails.
      if (!shown) return;
      opened = shown->objectName();
      modal = shown->isModal();
      shown->close();
    });
    ASSERT_TRUE(main->menus[menu]->isEnabled());
    main->menus[menu]->trigger();
    EXPECT_EQ(opened, window);
    EXPECT_TRUE(modal);
  }
}

TEST_F(ReferenceWindows, ListsSortClickAndDescribe) {
  frmQ931Msg messages(Context(), nullptr);
  messages.show();
  QTreeWidget* list = messages.ListMsg;
  // More than ten rows make the sorting checks meaningful.
  ASSERT_GT(list->topLevelItemCount(), 10);
  // Sorted by "Hex" at load; a column click sorts by that column.
  EXPECT_EQ(Column(list, 2), Sorted(Column(list, 2)));
  // Emits the header signal directly, as a click on the section would.
  list->header()->sectionClicked(0);
  EXPECT_EQ(Column(list, 0), Sorted(Column(list, 0)));
  // A second click on the same column does not reverse the order.
  list->header()->sectionClicked(0);
  EXPECT_EQ(Column(list, 0), Sorted(Column(list, 0))) << "stays ascending";

  // A click selects the whole row and describes the row's direction.
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectItems);
  QTreeWidgetItem* row = nullptr;
  for (int i = 0; i < list->topLevelItemCount() && !row; ++i) {
    // Takes the first row whose direction column reads TE->NT.
    if (list->topLevelItem(i)->text(1) == "TE->NT") row = list->topLevelItem(i);
  }
  ASSERT_NE(row, nullptr);
  // Scrolls first, so the click point lies inside the viewport.
  list->scrollToItem(row);
  Click(list, row);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(messages.TextDes->toPlainText(),
            QString(views::DescribeMessage(row->text(2), "TE->NT")).replace("\r\n", "\n"));
  EXPECT_TRUE(messages.TextDes->toPlainText().contains(" TE->NT (H"));

  frmQ931IE elements(Context(), nullptr);
  // The element and operation lists are also sorted by column 2 at load. A click on column 1
  // re-sorts the operations by that column.
  EXPECT_EQ(Column(elements.ListIE, 2), Sorted(Column(elements.ListIE, 2)));
  frmOperation operations(Context(), nullptr);
  EXPECT_EQ(Column(operations.ListViewOp, 2), Sorted(Column(operations.ListViewOp, 2)));
  operations.ListViewOp->header()->sectionClicked(1);
  EXPECT_EQ(Column(operations.ListViewOp, 1), Sorted(Column(operations.ListViewOp, 1)));
}

TEST_F(ReferenceWindows, TreesDescribeTheClickedNodeAndFollowExpansion) {
  frmSuppServices services(Context(), nullptr);
  services.show();
  QTreeWidgetItem* root = services.tvSS->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  // The root starts expanded, and its image is "open".
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(view_widgets::ImageOf(root), "open");
  // Node tags are numbers, so the group is checked by its tag 5000.
  QTreeWidgetItem* group = root->child(2);  // call forwarding
  EXPECT_EQ(view_widgets::TagOf(group), 5000);
  services.ClickNode(group->child(1));  // 5200
  EXPECT_TRUE(services.TextDes->toPlainText().contains("(H8,D8):\n"));
  services.ClickNode(group);
  // A click on a group node clears the description.
  EXPECT_EQ(services.TextDes->toPlainText(), "");
  root->setExpanded(false);
  // Collapsing and expanding switch the root's image.
  EXPECT_EQ(view_widgets::ImageOf(root), "closed");
  root->setExpanded(true);
  EXPECT_EQ(view_widgets::ImageOf(root), "open");
  // Editing a label changes the text shown and nothing else.
  group->setText(0, "edited");
  // The description is looked up by the node's tag, so a changed label still gives the same text.
  services.ClickNode(group->child(1));
  EXPECT_TRUE(services.TextDes->toPlainText().contains("(H8,D8):\n"));

  frmProcess states(Context(), nullptr);
  // Before any click, all 17 states are listed in column 0 order.
  EXPECT_EQ(states.ListView->topLevelItemCount(), 17);
  EXPECT_EQ(Column(states.ListView, 0), Sorted(Column(states.ListView, 0)));
  QTreeWidgetItem* group300 = states.tv->topLevelItem(0)->child(2);
  // A group node narrows the list to its 5 states. A single state node narrows it to the one row
  // whose column 1 matches that node's label.
  states.ClickNode(group300);
  EXPECT_EQ(states.ListView->topLevelItemCount(), 5);
  states.ClickNode(group300->child(1));
  ASSERT_EQ(states.ListView->topLevelItemCount(), 1);
  EXPECT_EQ(states.ListView->topLevelItem(0)->text(1), group300->child(1)->text(0));
}

TEST_F(ReferenceWindows, ReportsWrittenThroughTheFileDialog) {
  // Each expected report comes from the matching views function, using the same translator as the
  // window.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ReferenceListWindow>(const ViewContext&)> make;
    QString report;
  } cases[] = {
      {"messages", [](const ViewContext& c) { return std::make_unique<frmQ931Msg>(c, nullptr); },
       views::MessageReport(Context().Translator())},
      {"elements", [](const ViewContext& c) { return std::make_unique<frmQ931IE>(c, nullptr); },
       views::ElementReport(Context().Translator())},
      {"operations",
       [](const ViewContext& c) { return std::make_unique<frmOperation>(c, nullptr); },
       views::OperationReport(Context().Translator())},
      {"errors", [](const ViewContext& c) { return std::make_unique<frmError>(c, nullptr); },
       views::ErrorReport(Context().Translator())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = c.make(Context());
    const QString path = dir.filePath(QString(c.name) + ".txt");
    // Cancelled: nothing written.
    window->mnuReport->trigger();
    EXPECT_FALSE(QFile::exists(path));
    chosen = {path};
    window->mnuReport->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file holds the report as Latin-1 bytes, unchanged.
    EXPECT_EQ(bytes, c.report.toLatin1());
    EXPECT_TRUE(bytes.startsWith("Content:\t"));
  }
  EXPECT_TRUE(boxes.isEmpty());
}

}  // namespace
}  // namespace mirant
