/*
 * The main window of a trace monitor. It puts a read-only monitor and two hidden side panes (a
 * vertical decoding listing and a field description) in a splitter, builds the menus, toolbar and
 * status bar, and hands every menu action to a module object that does the work. Construction
 * order matters: the panes exist before the menus install event filters on them, the menus before
 * the toolbar buttons that look them up by name, and the status bar before Load, which writes its
 * panels. Monitor writes are buffered by a document object; the byte-count panel and the listing
 * pane are repainted when it flushes. Static hooks, when set, answer in place of every message box
 * and file dialog.
 */
#include "frm_terminal.h"

#include <tabrix.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cmath>
#include <new>

#include "explain.h"
#include "frm_offline_filter.h"
#include "frm_port.h"
#include "frm_reference.h"
#include "frm_statistik.h"
#include "platform/captions/caption_translator.h"
#include "vocabulary.h"

namespace mirant {

// When set, these hooks replace the dialogs: messageBoxHook serves ShowMessage (its result is
// ignored) and AskYesNo (its bool is the answer), answerHook serves AskYesNoCancel and
// AskRetryCancel (Answer::Yes means Retry), fileDialogHook returns the chosen path or an empty
// one.
std::function<bool(const QString& text, BoxIcon icon)> frmTerminal::messageBoxHook;
std::function<Answer(const QString& text, BoxIcon icon)> frmTerminal::answerHook;
std::function<QString(const QString& title, const QString& filter)> frmTerminal::fileDialogHook;

namespace {

// Stored sizes and positions are in twips; with a logical DPI of 96, 1440 twips are 96 pixels, so
// one pixel is 15 twips.
constexpr double kTwipsPerInch = 1440.0;

// Any value outside the four listed cases falls through to QMessageBox::NoIcon.
QMessageBox::Icon ToQtIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information:
      return QMessageBox::Information;
    case BoxIcon::Warning:
      return QMessageBox::Warning;
    case BoxIcon::Critical:
      return QMessageBox::Critical;
    case BoxIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

// The widgets are built before BuildMenus, which installs event filters on them, and document_
// before module_, which takes it by reference.
frmTerminal::frmTerminal(TerminalOptions options)
    : options_(std::move(options)),
      store_("Mirant"),
      link_(store_),
      port_(link_),
      backend_(store_) {
  setObjectName("frmTerminal");
  setWindowTitle("Mirant");

  // The monitor holds one unit per line and is never edited by hand; text reaches it through
  // document_ and InsertAfterUnit.
  rtfTerm = new QPlainTextEdit(this);
  rtfTerm->setObjectName("rtfTerm");
  rtfTerm->setReadOnly(true);
  // The arrow keys move the caret from unit to unit.
  rtfTerm->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  rtfTerm->setLineWrapMode(QPlainTextEdit::NoWrap);
  rtfTerm->setFont(QFont("Monospace", 9));
  // The vertical decoding listing of the unit at the monitor's caret; a click in it fills TextDes.
  TextExtendet = new QTextEdit(this);
  TextExtendet->setObjectName("TextExtendet");
  TextExtendet->setReadOnly(true);
  TextExtendet->setAcceptRichText(false);
  // The listings are columns: one line a field, in the monitor's font until
  // the user chooses another.
  TextExtendet->setLineWrapMode(QTextEdit::NoWrap);
  TextExtendet->setFont(rtfTerm->font());
  // The description of the clicked field; unlike the listing it keeps the default wrapping, so
  // FitVerticalPane may take its width.
  TextDes = new QTextEdit(this);
  TextDes->setObjectName("TextDes");
  TextDes->setReadOnly(true);
  TextDes->setAcceptRichText(false);
  // The splitter's children are monitor, listing, description in this order; FitVerticalPane and
  // ToggleVerticalDecoding index its three sizes by that order.
  splitClient = new QSplitter(Qt::Horizontal, this);
  splitClient->setObjectName("splitClient");
  splitClient->addWidget(rtfTerm);
  splitClient->addWidget(TextExtendet);
  splitClient->addWidget(TextDes);
  // The side panes join the monitor while vertical decoding is on.
  TextExtendet->hide();
  TextDes->hide();
  setCentralWidget(splitClient);

  port_.beforeClose = options_.beforePortClose;
  monitorBox_.Bind(rtfTerm);
  extBox_.Bind(TextExtendet);
  desBox_.Bind(TextDes);
  // Each flush of buffered monitor writes shows the byte-count text SetPanel held back and paints
  // a listing ShowVerticalPane held back, so both update once per batch.
  document_ = std::make_unique<MonitorDocument>(*rtfTerm);
  connect(document_.get(), &MonitorDocument::Flushed, this, [this] {
    ShowPanelText(panels["BytesCount"], panelTexts_.value("BytesCount"));
    PaintVerticalPane();
  });
  module_ = std::make_unique<Mirant>(*this, *document_, port_, backend_, options_.timings);

  // Received bytes go straight to the module's ReceiveData, queued or direct as Qt's connection
  // rules decide.
  connect(&link_, &kito::SerialLink::Received, module_.get(), &Mirant::ReceiveData);
  // A failing link shows the port closed, puts the plain port caption back into the Settings panel
  // and appends the link's own error text after the translated warning; ShowMessage does not
  // block, so this handler returns at once.
  connect(&link_, &kito::SerialLink::Failed, this, [this](const QString& text) {
    ShowPortState(false);
    SetPanel("Settings", module_->Translate("Serielle Schnittstelle"));
    module_->ShowNoTester();
    ShowMessage(module_->Translate("SchnittstelleAusgefallen") + "\n" + text, module_->AppTitle,
                BoxIcon::Warning);
  });

  // Without its dictionary the terminal still runs, with its design captions
  // and the keys as texts; the user is told why.
  const bool dictionaryRead = dictionary_.Open("Mirant", options_.dictionaryFolder);

  // Load runs last: PlaceWindow reads the toolbar's size hint and SetPanel looks up panels, and
  // both must exist.
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  Load();
  // The dictionary error is shown after Load because Load sets module_->AppTitle, the box's title.
  if (!dictionaryRead) ShowMessage(dictionary_.Error(), module_->AppTitle, BoxIcon::Warning);
}

// The tester dialog is deleted before anything else so its teardown still finds this window and
// its busy count.
frmTerminal::~frmTerminal() {
  // An open tester dialog goes first: it gives its busy pointer back to the
  // window that still lives.
  delete openDialog_.data();
  // A check timer that never fired leaves no busy pointer behind.
  if (busy_ > 0) {
    // SetBusy pushes the override cursor only on the step from 0 to 1, so one restore undoes it
    // whatever the count: busy_ 3 becomes 1, then SetBusy(false) takes it to 0 and restores the
    // cursor once.
    busy_ = 1;
    SetBusy(false);
  }
}

// Every action is registered in menus under its object name; OnMenu, the toolbar and the
// Show…Check methods find it there, so the name passed here is the key they must use.
QAction* frmTerminal::AddMenu(QMenu* menu, const QString& name, const QString& caption,
                              bool checkable) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setCheckable(checkable);
  menus[name] = action;
  return action;
}

// Builds the menu bar, the three context menus and all handlers; the captions are the German
// design texts that TranslateWindow later replaces.
void frmTerminal::BuildMenus() {
  Mirant& m = *module_;
  auto top = [this](const QString& name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
  };
  auto sub = [](QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    return menu;
  };
  QMenu* datei = top("mnuDatei", "&Datei");
  AddMenu(datei, "mnuLoadTrace", "Trace &laden");
  AddMenu(datei, "mnuSaveMonitorToFile", "Monitor &speichern");
  AddMenu(datei, "mnuRecordingInFile", "Datei-Aufzeichnung &aktiv", true);
  AddMenu(datei, "mnuAusgabeUnterduecken", "Monitor-Ausgabe &unterdruecken aktiv", true);
  AddMenu(datei, "mnuBufferLoeschen", "&Monitor loeschen");
  AddMenu(datei, "mnuStatistik", "S&tatistik");
  datei->addSeparator();
  AddMenu(datei, "mnuFileExit", "&Beenden");

  QMenu* bearbeiten = top("mnuBearbeiten", "Bearbei&ten");
  AddMenu(bearbeiten, "mnuEinzelverbindungen", "&Einzelverbindungen");
  AddMenu(bearbeiten, "mnuAdditionalMemory", "&Ausnutzung des zusaetzlichen Speichers");
  AddMenu(bearbeiten, "mnuFabrikeinstellungen", "&Fabrikeinstellungen wiederherstellen");

  QMenu* protokoll = top("mnuProtokoll", "&Protokoll");
  AddMenu(protokoll, "mnuOnlineFilter", "O&nline Filter");
  AddMenu(protokoll, "mnuOfflineFilter", "O&ffline Filter");
  AddMenu(protokoll, "mnuAufzeichnungUndWidergabe", "Aufzeichnung && &Wiedergabe");
  AddMenu(protokoll, "mnuDekodeVertikal", "Vertikale &Dekodierung aktiv", true);

  QMenu* einstellungen = top("mnuEinstellungen", "&Einstellungen");
  AddMenu(einstellungen, "mnuFarbenUndSchrftArt", "&Farben && Schriftart");
  AddMenu(einstellungen, "mnuSelect", "Selec&t Mode", true);
  QMenu* zeilennummer = sub(einstellungen, "mnuZeilennummer", "&Zeilennummer");
  AddMenu(zeilennummer, "mnuZeilenNummerAktiv", "&Aktiv", true);
  AddMenu(zeilennummer, "mnuZuruecksetzen", "&Zuruecksetzen");
  QMenu* sprache = sub(einstellungen, "mnuSprache", "&Sprache");
  AddMenu(sprache, "mnuGerman", "&Deutsch", true);
  AddMenu(sprache, "mnuEnglish", "&Englisch", true);
  AddMenu(einstellungen, "mnuKitoEmulation", "&Kito-S0 Emulation");
  QMenu* seriell = sub(einstellungen, "mnuSerielleSchnittstelle", "Se&rielle Schnittstelle");
  AddMenu(seriell, "mnuPortAktiv", "&Aktiv", true);
  AddMenu(seriell, "mnuPortParameter", "&Parameter");
  AddMenu(einstellungen, "mnuDatumZeit", "Datum && Zeit auf Kito-S0 laden");
  AddMenu(einstellungen, "mnuDebugmodus", "&Debugmodus", true);

  QMenu* fern = top("mnuFerndiagnose", "&Ferndiagnose");
  AddMenu(fern, "mnuDatenFernUebertragung", "&Modem-Parameter");
  AddMenu(fern, "mnuEinwaehlen", "&In Kito-S0 einwaehlen");
  AddMenu(fern, "mnuAuflegen", "A&uflegen");
  AddMenu(fern, "mnuAnrufEmpfangen", "&Anruf von Kito-S0 empfangen", true);

  QMenu* dss1 = top("mnuDSS1", "D&SS1");
  AddMenu(dss1, "mnuQ931Msg", "&Nachrichten");
  AddMenu(dss1, "mnuProcessStatus", "&Rufzustaende");
  AddMenu(dss1, "mnuQ931IE", "In&formationselemente");
  AddMenu(dss1, "mnuCause", "&Gruende fuer den Abbau einer Verbindung");
  AddMenu(dss1, "mnuSupplementaryServices", "&Zusaetzliche Dienstmerkmale");
  AddMenu(dss1, "mnuOperations", "&Operationen");
  AddMenu(dss1, "mnuErrorValues", "&Fehlerwerte");
  AddMenu(dss1, "mnuMessages", "N&achrichten- und Informationselemente");

  // Info is an action on the bar itself, with no drop-down.
  QAction* info = menuBar()->addAction("&Info");
  info->setObjectName("mnuInfo");
  menus["mnuInfo"] = info;
  // Stops a trace load; shown only while one runs.
  QAction* abbruch = menuBar()->addAction("Abbr&uch!");
  abbruch->setObjectName("mnuAbbruch");
  abbruch->setVisible(false);
  menus["mnuAbbruch"] = abbruch;

  // The context menus of the two side panes and the monitor.
  auto* extInsert = new QMenu(this);
  extInsert->setObjectName("ExtInsert");
  AddMenu(extInsert, "mnuIncludeToTrace", "&Mit Trace zusammenfuehren");
  AddMenu(extInsert, "mnuDisableVerticalDecoding", "&Vertikale Dekodierung beenden");
  AddMenu(extInsert, "mnuExtFont", "&Schriftart");
  auto* desInsert = new QMenu(this);
  desInsert->setObjectName("DesInsert");
  AddMenu(desInsert, "mnuDesFont", "&Schriftart");
  // The monitor's menu is a member because eventFilter pops it up after a right click.
  termInsert_ = new QMenu(this);
  termInsert_->setObjectName("TermInsert");
  AddMenu(termInsert_, "mnuDecodeText", "&Decode at text level");
  AddMenu(termInsert_, "mnuDecodeBit", "&Decode at bit level");
  // The monitor's mouse and keys decode the unit at the caret.
  rtfTerm->setContextMenuPolicy(Qt::NoContextMenu);
  // Key events reach rtfTerm itself, mouse events its viewport, so both carry the filter.
  rtfTerm->installEventFilter(this);
  rtfTerm->viewport()->installEventFilter(this);
  // Only the listing's viewport is filtered: a mouse release there explains the field under the
  // caret.
  TextExtendet->viewport()->installEventFilter(this);
  TextExtendet->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TextExtendet, &QWidget::customContextMenuRequested, this,
          [this, extInsert](const QPoint& at) { extInsert->popup(TextExtendet->mapToGlobal(at)); });
  TextDes->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TextDes, &QWidget::customContextMenuRequested, this,
          [this, desInsert](const QPoint& at) { desInsert->popup(TextDes->mapToGlobal(at)); });

  // Wraps OnMenu so each handler below gets its exception reporting.
  auto on = [this](const QString& name, std::function<void()> work) {
    OnMenu(name, std::move(work));
  };
  // Menu check and toolbar button are both set from the module's state after the toggle, not from
  // the click, so they show what the module decided.
  on("mnuAusgabeUnterduecken", [this, &m] {
    m.ToggleOutputSuppressed();
    menus["mnuAusgabeUnterduecken"]->setChecked(m.state.bOutputSuppressed);
    buttons["MonitorOutput"]->setChecked(m.state.bOutputSuppressed);
  });
  // Buffered lines are flushed first so the module clears, saves or loads on the monitor as it
  // will show.
  on("mnuBufferLoeschen", [this, &m] {
    document_->Flush();
    m.ClearMonitor();
  });
  on("mnuFileExit", [this] { Exit(); });
  on("mnuRecordingInFile", [&m] { m.ToggleRecording(); });
  on("mnuSaveMonitorToFile", [this, &m] {
    document_->Flush();
    m.SaveMonitor();
  });
  on("mnuLoadTrace", [this, &m] {
    document_->Flush();
    m.LoadTrace();
  });
  // Only raises the flag; the running trace load reads bCancel and stops on its own.
  on("mnuAbbruch", [&m] { m.bCancel = true; });
  on("mnuFabrikeinstellungen", [&m] { m.FactoryReset(); });
  // The offline filter gets the flushed monitor text and runs modally; it is destroyed when exec
  // returns.
  on("mnuOfflineFilter", [this] {
    document_->Flush();
    frmOfflineFilter filter(*module_, *this, dictionary_, document_->Text(), this);
    filter.exec();
  });
  // A new statistics window is built for each opening and destroyed after exec.
  on("mnuStatistik", [this] {
    frmStatistik statistik(*this, this);
    statistik.exec();
  });
  // The checkable menu has already flipped its check when triggered fires, so its state is the
  // wanted mode.
  on("mnuSelect", [this, &m] { m.SetSelectMode(menus["mnuSelect"]->isChecked()); });
  on("mnuZeilenNummerAktiv", [this, &m] {
    m.ToggleLineNumbers();
    // The check shows only when the module's LineNumbers is exactly 1.
    ShowLineNumbersCheck(m.state.LineNumbers == 1);
  });
  on("mnuZuruecksetzen", [&m] { m.ResetLineCounter(); });
  on("mnuGerman", [this] { SelectGerman(); });
  on("mnuEnglish", [this] { SelectEnglish(); });
  // The port state is read back after the toggle, so the check stays off when opening the port
  // fails.
  on("mnuPortAktiv", [this, &m] {
    m.TogglePort();
    ShowPortState(m.PortIsOpen());
  });
  on("mnuPortParameter", [this] { ShowPortDialog(); });
  on("mnuDatumZeit", [&m] { m.SendDateAndTime(QDateTime::currentDateTime()); });
  on("mnuDebugmodus", [this, &m] {
    m.ToggleDebugMode();
    menus["mnuDebugmodus"]->setChecked(m.bDebugMode);
  });
  on("mnuKitoEmulation", [this] { ShowKeyEmulation(); });
  on("mnuEinwaehlen", [&m] { m.Dial(); });
  on("mnuAuflegen", [&m] { m.HangUp(); });
  on("mnuAnrufEmpfangen", [this, &m] {
    m.ToggleAnswerMode();
    menus["mnuAnrufEmpfangen"]->setChecked(m.bAnswerMode);
    buttons["WartenAufAnruf"]->setChecked(m.bAnswerMode);
  });
  // true selects the listing pane's font fields in the state, false the description pane's.
  on("mnuExtFont", [this] { ChoosePaneFont(TextExtendet, true); });
  on("mnuDekodeVertikal", [this] { ToggleVerticalDecoding(); });
  // Triggering the checkable menu flips its check and runs ToggleVerticalDecoding, so menu, button
  // and panes switch together.
  on("mnuDisableVerticalDecoding", [this] { menus["mnuDekodeVertikal"]->trigger(); });
  // Any held-back listing is painted first, so the text merged into the monitor is the current
  // one, in the module's merge colour.
  on("mnuIncludeToTrace", [this] {
    PaintVerticalPane();
    InsertAfterUnit({{module_->lngMergeColor, TextExtendet->toPlainText()}});
  });
  on("mnuDecodeText", [this] { InsertAfterUnit(module_->TextLevelInserts()); });
  on("mnuDecodeBit", [this] { InsertAfterUnit(module_->BitLevelInserts()); });
  on("mnuDesFont", [this] { ChoosePaneFont(TextDes, false); });
  WireTesterDialogs();
  ShowReferenceViews();
}

// Connects work to the named action's triggered signal; std::bad_alloc shows the translated
// low-memory warning, any other std::exception shows its what() text decoded from the local 8-bit
// encoding; other exceptions are not caught here.
void frmTerminal::OnMenu(const QString& name, std::function<void()> work) {
  connect(menus[name], &QAction::triggered, this, [this, work = std::move(work)] {
    try {
      work();
    } catch (const std::bad_alloc&) {
      ShowMessage(module_->Translate("ZuWenigSpeicher"), module_->AppTitle, BoxIcon::Warning);
    } catch (const std::exception& failure) {
      ShowMessage(QString::fromLocal8Bit(failure.what()), module_->AppTitle, BoxIcon::Warning);
    }
  });
}

// Each reference menu opens a modal window from its factory; the unique_ptr deletes it when exec
// returns.
void frmTerminal::ShowReferenceViews() {
  // The reference windows are modal and built afresh each time, so a
  // language switch shows in the next one opened.
  auto show = [this](const QString& name, auto make) {
    OnMenu(name, [this, make] {
      // The context is built at click time, so it carries the current module and dictionary state.
      const ViewContext context{*module_, *this, dictionary_};
      auto window = make(context);
      window->exec();
    });
  };
  show("mnuMessages",
       [this](const ViewContext& c) { return std::make_unique<frmMessages>(c, this); });
  show("mnuQ931Msg",
       [this](const ViewContext& c) { return std::make_unique<frmQ931Msg>(c, this); });
  show("mnuQ931IE", [this](const ViewContext& c) { return std::make_unique<frmQ931IE>(c, this); });
  show("mnuSupplementaryServices",
       [this](const ViewContext& c) { return std::make_unique<frmSuppServices>(c, this); });
  show("mnuOperations",
       [this](const ViewContext& c) { return std::make_unique<frmOperation>(c, this); });
  show("mnuErrorValues",
       [this](const ViewContext& c) { return std::make_unique<frmError>(c, this); });
  show("mnuProcessStatus",
       [this](const ViewContext& c) { return std::make_unique<frmProcess>(c, this); });
}

// Builds the fixed toolbar from a table, then adds the command box, the search button and the port
// state button.
void frmTerminal::BuildToolBar() {
  tbrMain = addToolBar("tbrMain");
  tbrMain->setObjectName("tbrMain");
  tbrMain->setMovable(false);
  // The bar is always there: no context menu that offers to hide it under
  // its object name.
  tbrMain->toggleViewAction()->setVisible(false);
  QStyle* s = style();
  // A row with an empty key is a separator and its other fields are unused; a row with an empty
  // menu is wired by hand below.
  struct Button {
    const char* key;
    QStyle::StandardPixmap picture;
    const char* toolTip;
    const char* menu;  // the menu whose handler the button runs
    bool checkable;
  };
  // The table's order is the toolbar's order from left to right.
  static const Button kButtons[] = {
      {"", QStyle::SP_CustomBase, "", "", false},
      {"LoadFileToMonitor", QStyle::SP_DialogOpenButton, "Tracedatei in Monitor laden",
       "mnuLoadTrace", false},
      {"SaveMonitorToFile", QStyle::SP_DialogSaveButton, "Trace im Monitor in Datei speichern",
       "mnuSaveMonitorToFile", false},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"StartStopRecordToFile", QStyle::SP_MediaPlay, "Startet bzw.stoppt die Trace Aufzeichnung",
       "mnuRecordingInFile", true},
      {"MonitorOutput", QStyle::SP_MediaPause, "Aktiviert bzw. deaktiviert die Ausgabe im Monitor",
       "", true},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"ClearScreen", QStyle::SP_DialogResetButton, "Monitor loeschen", "mnuBufferLoeschen", false},
      {"Statistik", QStyle::SP_FileDialogInfoView, "Statistik", "mnuStatistik", false},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"OnlineFilter", QStyle::SP_FileDialogContentsView, "Online Filter Parameter",
       "mnuOnlineFilter", false},
      {"OfflineFilter", QStyle::SP_FileDialogDetailedView, "Offline Filter Parameter",
       "mnuOfflineFilter", false},
      {"RecordAndReplay", QStyle::SP_MediaSeekForward, "Aufzeichnung und Wiedergabe",
       "mnuAufzeichnungUndWidergabe", false},
      {"DekodeVertikal", QStyle::SP_ArrowDown, "Vertikale Dekodierung einer Trace-Zeile",
       "mnuDekodeVertikal", true},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"PortParameter", QStyle::SP_ComputerIcon, "SioParam", "mnuPortParameter", false},
      {"DateAndTime", QStyle::SP_BrowserReload, "DatumUndZeitLaden", "mnuDatumZeit", false},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"ColorAndFont", QStyle::SP_DesktopIcon, "Farben und Schriftart aendern",
       "mnuFarbenUndSchrftArt", false},
      {"", QStyle::SP_CustomBase, "", "", false},
      {"ModemParameter", QStyle::SP_DriveNetIcon, "Dfue Parameter modifizieren",
       "mnuDatenFernUebertragung", false},
      {"WartenAufAnruf", QStyle::SP_MessageBoxQuestion, "Warten auf Anruf von Kito-S0", "", true},
      {"", QStyle::SP_CustomBase, "", "", false},
  };
  for (const auto& b : kButtons) {
    if (*b.key == '\0') {
      tbrMain->addSeparator();
      continue;
    }
    // The key doubles as button text and object name and is the key in buttons.
    QAction* action = tbrMain->addAction(s->standardIcon(b.picture), b.key);
    action->setObjectName(b.key);
    action->setToolTip(b.toolTip);
    action->setCheckable(b.checkable);
    buttons[b.key] = action;
    // A button with a menu runs that menu's handler by triggering it; for a checkable menu the
    // trigger flips the menu's check, and the button then copies it, e.g. StartStopRecordToFile
    // ends up showing mnuRecordingInFile's check.
    if (*b.menu != '\0') {
      QAction* menu = menus[b.menu];
      // The menu's trigger toggles its own check mark; the button follows it.
      connect(action, &QAction::triggered, menu, [menu, action] {
        menu->trigger();
        if (menu->isCheckable()) action->setChecked(menu->isChecked());
      });
    }
  }
  // These two have no table menu; their menu handlers set the button checks from the module's
  // state.
  connect(buttons["MonitorOutput"], &QAction::triggered, this,
          [this] { menus["mnuAusgabeUnterduecken"]->trigger(); });
  connect(buttons["WartenAufAnruf"], &QAction::triggered, this,
          [this] { menus["mnuAnrufEmpfangen"]->trigger(); });

  // The command box sits on the toolbar, 2,500 twips wide.
  TextExp = new QLineEdit(tbrMain);
  TextExp->setObjectName("TextExp");
  // 2500 twips at 96 dpi are 2500 × 96 / 1440 ≈ 166 pixels.
  TextExp->setFixedWidth(static_cast<int>(2500 * logicalDpiX() / kTwipsPerInch));
  QAction* placeholder = tbrMain->addWidget(TextExp);
  placeholder->setObjectName("TextExpButton");
  buttons["TextExp"] = placeholder;
  // Return sends the box's text as a command through the module.
  connect(TextExp, &QLineEdit::returnPressed, this, [this] {
    if (module_) module_->SendCommandBox(TextExp->text());
  });
  QAction* suchen = tbrMain->addAction(s->standardIcon(QStyle::SP_FileDialogStart), "Suchen");
  suchen->setObjectName("Suchen");
  suchen->setToolTip("Suchen");
  buttons["Suchen"] = suchen;
  connect(suchen, &QAction::triggered, this, &frmTerminal::Search);
  tbrMain->addSeparator();
  QAction* portState = tbrMain->addAction(s->standardIcon(QStyle::SP_DialogNoButton), "PortState");
  portState->setObjectName("PortState");
  portState->setToolTip("SioOnOrOff");
  portState->setCheckable(true);
  buttons["PortState"] = portState;
  // Qt flips the check before this handler runs; ShowPortState then overwrites it with the real
  // state.
  connect(portState, &QAction::triggered, this, [this] {
    module_->TogglePort();
    ShowPortState(module_->PortIsOpen());
  });
}

// Builds four status-bar labels; their texts also go into panelTexts_, which TranslateWindow and
// the flush handler show again.
void frmTerminal::BuildStatusBar() {
  sbrStatus = statusBar();
  sbrStatus->setObjectName("sbrStatus");
  struct Panel {
    const char* key;
    const char* text;
    const char* toolTip;
    int stretch;
  };
  // The stretch factors share spare width as 2:1:3:1 among the panels.
  static const Panel kPanels[] = {
      {"Settings", "Serielle Schnittstelle:", "Serielle Schnittstellenparameter", 2},
      {"BytesCount", "0 Bytes", "Byteanzahl im Monitor", 1},
      {"KitoParameter", "", "Kito-Parameter", 3},
      {"DateTime", "", "Datum und Zeit", 1},
  };
  for (const auto& p : kPanels) {
    auto* label = new QLabel(p.text, sbrStatus);
    label->setObjectName(p.key);
    // Tester text is shown as it comes, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(p.toolTip);
    label->setFrameShape(QFrame::StyledPanel);
    sbrStatus->addPermanentWidget(label, p.stretch);
    // Panels are looked up by key; SetPanel ignores keys not listed here.
    panels[p.key] = label;
    panelTexts_[p.key] = p.text;
  }
}

// Sets the module's start values, reads the settings and applies the stored language; any
// std::exception on that path falls back to English for the dictionary, the checks, the captions
// and the decoder vocabulary.
void frmTerminal::Load() {
  Mirant& m = *module_;
  m.RingCounter = 0;
  m.bFirstActivate = true;
  m.AppTitle = "Mirant";
  m.VersionText = "2.2e";
  translate_ = std::make_unique<tabrix::ClsTranslate>();
  try {
    m.LoadSettings();
    // Language 1 is German; every other value is treated as English (2).
    if (dictionary_.Language() == 1) {
      ShowLanguageChecks(1);
      translate_->SetLanguageGerman();
    } else {
      ShowLanguageChecks(2);
      translate_->SetLanguageEnglish();
    }
    PlaceWindow();
    TranslateWindow();
    Dekoder::LoadVocabulary();
  } catch (const std::exception&) {
    // The library keeps its language on this path.
    dictionary_.SetLanguage(2);
    ShowLanguageChecks(2);
    TranslateWindow();
    Dekoder::LoadVocabulary();
  }
  // Qt's own texts follow the dictionary's final language, so after a fallback the German Qt file
  // is not loaded.
  TranslateQtTexts(dictionary_.Language());
  ShowPortState(false);
  SetPanel("Settings", module_->Translate("Serielle Schnittstelle"));
  m.StartClock();
}

// Converts the stored placement from twips to pixels, e.g. 9600 twips wide at 96 dpi → 640 pixels,
// with at least 200 × 150 pixels.
void frmTerminal::PlaceWindow() {
  const Placement& p = module_->placement;
  const double dpiX = logicalDpiX() / kTwipsPerInch;
  const double dpiY = logicalDpiY() / kTwipsPerInch;
  const int left = static_cast<int>(p.left * dpiX);
  const int top = static_cast<int>(p.top * dpiY);
  int width = std::max(200, static_cast<int>(p.width * dpiX));
  int height = std::max(150, static_cast<int>(p.height * dpiY));
  if (!p.stored) {
    // A first start: wide enough that no button, and not the command box,
    // hides behind the toolbar's overflow, as far as the screen allows.
    if (layout()) layout()->activate();
    width = std::max({width, tbrMain->sizeHint().width(), sizeHint().width()});
    if (const QScreen* where = screen()) {
      const QRect room = where->availableGeometry();
      // The window is cut to the screen's free area right of and below its corner: a right edge at
      // 1919 and left 100 give at most 1820 pixels, but never under 200.
      width = std::max(200, std::min(width, room.right() + 1 - left));
      height = std::max(150, std::min(height, room.bottom() + 1 - top));
    }
  }
  setGeometry(left, top, width, height);
}

// The reverse conversion, rounded: 640 pixels at 96 dpi → 9600 twips; a minimized window yields no
// placement.
std::optional<Placement> frmTerminal::CurrentPlacement() const {
  if (isMinimized()) return std::nullopt;
  const double dpiX = kTwipsPerInch / logicalDpiX();
  const double dpiY = kTwipsPerInch / logicalDpiY();
  const QRect g = geometry();
  return Placement{std::round(g.x() * dpiX), std::round(g.y() * dpiY), std::round(g.width() * dpiX),
                   std::round(g.height() * dpiY)};
}

// On failure the message is shown and the whole window falls back to English, like Load's
// fallback.
void frmTerminal::SelectGerman() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    dictionary_.SetLanguage(1);
    TranslateWindow();
    ShowLanguageChecks(1);
    translate_->SetLanguageGerman();
    Dekoder::LoadVocabulary();
  } catch (const std::exception& failure) {
    ShowMessage(QString::fromUtf8(failure.what()), module_->AppTitle, BoxIcon::Warning);
    dictionary_.SetLanguage(2);
    ShowLanguageChecks(2);
    TranslateWindow();
    Dekoder::LoadVocabulary();
  }
  TranslateQtTexts(dictionary_.Language());
  module_->ShowPanelsInLanguage();
  QApplication::restoreOverrideCursor();
}

// Checks and library language change first; on failure only the message is shown and no earlier
// step is undone.
void frmTerminal::SelectEnglish() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    ShowLanguageChecks(2);
    translate_->SetLanguageEnglish();
    dictionary_.SetLanguage(2);
    TranslateWindow();
    Dekoder::LoadVocabulary();
  } catch (const std::exception& failure) {
    ShowMessage(QString::fromUtf8(failure.what()), module_->AppTitle, BoxIcon::Warning);
  }
  TranslateQtTexts(dictionary_.Language());
  module_->ShowPanelsInLanguage();
  QApplication::restoreOverrideCursor();
}

// Every activation runs OnActivate before the base class handles the event.
bool frmTerminal::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) OnActivate();
  return QMainWindow::event(e);
}

void frmTerminal::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Without a window manager a window may never be activated; the first
  // showing counts as the first activation.
  if (module_->bFirstActivate && !activationQueued_) {
    activationQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      if (module_->bFirstActivate) OnActivate();
    });
  }
}

// activating_ blocks a nested call while module_->Activate runs.
void frmTerminal::OnActivate() {
  // The port dialog of the first activation activates the window again when
  // it closes.
  if (activating_) return;
  activating_ = true;
  module_->Activate();
  activating_ = false;
  LayOut();
}

// Applies the dictionary to the window's captions, then restores what captions must not replace.
void frmTerminal::TranslateWindow() {
  kito::TranslateCaptions(this, dictionary_);
  // The caption names the recording while one runs.
  if (caption_ != module_->AppTitle) setWindowTitle(caption_);
  // The panels show what the terminal put there, not a caption.
  for (auto it = panels.begin(); it != panels.end(); ++it) {
    ShowPanelText(it.value(), panelTexts_.value(it.key()));
  }
}

// The old translator is always removed, so switching to English drops Qt's German texts; the
// folder from the options wins over Qt's own.
void frmTerminal::TranslateQtTexts(int language) {
  QCoreApplication::removeTranslator(&qtTexts_);
  // Without Qt's translation file its texts stay English; nothing else changes.
  const QString folder = options_.qtTranslationsFolder.isEmpty()
                             ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                             : options_.qtTranslationsFolder;
  if (language == 1 && qtTexts_.load(QStringLiteral("qtbase_de"), folder)) {
    QCoreApplication::installTranslator(&qtTexts_);
  }
}

// Every close, also from the title bar, flushes the monitor and hands the placement to the module;
// the close is never refused here, Exit asks first.
void frmTerminal::closeEvent(QCloseEvent* e) {
  document_->Flush();
  module_->Unload(CurrentPlacement());
  e->accept();
}

void frmTerminal::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayOut();
}

void frmTerminal::LayOut() {
  // The monitor fills the space between toolbar and status bar (the main
  // window's own layout does that); nothing can fail when it is tiny.
}

// Asks with No as default; only Yes closes the window through closeEvent.
void frmTerminal::Exit() {
  if (!AskYesNo(module_->Translate("Wollen Sie Mirant wirklich verlassen?"), module_->AppTitle)) {
    return;
  }
  close();
}

// Searches forward from lngFindStart, clamped to the document's last position; texts of four or
// more characters match only whole words.
void frmTerminal::Search() {
  const QString text = TextExp->text();
  if (text.isEmpty()) return;
  document_->Flush();
  QTextDocument::FindFlags flags;
  if (text.size() >= 4) flags |= QTextDocument::FindWholeWords;
  QTextCursor from(rtfTerm->document());
  from.setPosition(
      static_cast<int>(std::min<qint64>(lngFindStart, rtfTerm->document()->characterCount() - 1)));
  const QTextCursor found = rtfTerm->document()->find(text, from, flags);
  if (found.isNull()) {
    // Not found: the next search starts again near the top.
    lngFindStart = 1;
  } else {
    rtfTerm->setTextCursor(found);
    // The next search starts after this hit: "SETUP" found at 120 moves the start to 125.
    lngFindStart = found.selectionStart() + text.size();
  }
  rtfTerm->setFocus();
}

// Presets the dialog from the module's stored font for the chosen pane, with a size only when
// positive; a cancelled dialog changes nothing, an accepted font goes into the state and onto the
// pane.
void frmTerminal::ChoosePaneFont(QTextEdit* pane, bool extended) {
  TerminalState& s = module_->state;
  QFont preset(extended ? s.ExtFontName : s.DesFontName);
  preset.setBold(extended ? s.ExtFontBold : s.DesFontBold);
  preset.setItalic(extended ? s.ExtFontItalic : s.DesFontItalic);
  const float size = extended ? s.ExtFontSize : s.DesFontSize;
  if (size > 0) preset.setPointSizeF(size);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, preset, this);
  if (!ok) return;
  (extended ? s.ExtFontName : s.DesFontName) = chosen.family();
  (extended ? s.ExtFontBold : s.DesFontBold) = chosen.bold();
  (extended ? s.ExtFontItalic : s.DesFontItalic) = chosen.italic();
  (extended ? s.ExtFontSize : s.DesFontSize) = static_cast<float>(chosen.pointSizeF());
  pane->setFont(chosen);
}

// With a hook set no box is opened; otherwise the box is owned by the window and deletes itself
// once closed.
void frmTerminal::ShowMessage(const QString& text, const QString& title, BoxIcon icon) {
  if (messageBoxHook) {
    messageBoxHook(text, icon);
    return;
  }
  // Opened, not run: no nested event loop inside the receive handler.
  auto* box = new QMessageBox(ToQtIcon(icon), title, text, QMessageBox::Ok, this);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool frmTerminal::AskYesNo(const QString& text, const QString& title) {
  if (messageBoxHook) return messageBoxHook(text, BoxIcon::Question);
  // No is the default button, so Enter alone does not confirm.
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, this);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

Answer frmTerminal::AskYesNoCancel(const QString& text, const QString& title) {
  if (answerHook) return answerHook(text, BoxIcon::Question);
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.setTextFormat(Qt::PlainText);
  // Any result other than Yes or No, such as Escape, counts as Cancel.
  const int answer = box.exec();
  if (answer == QMessageBox::Yes) return Answer::Yes;
  if (answer == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

bool frmTerminal::AskRetryCancel(const QString& text, const QString& title) {
  // Only Retry returns true; Cancel or closing the box returns false.
  if (answerHook) return answerHook(text, BoxIcon::Critical) == Answer::Yes;
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Retry | QMessageBox::Cancel,
                  this);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Retry;
}

// Returns an empty string when cancelled; the filter's parts are separated by ";;" and the first
// selected file is returned.
QString frmTerminal::ChooseFile(const QString& title, const QString& filter) {
  if (fileDialogHook) return fileDialogHook(title, filter);
  QFileDialog dialog(this, title);
  // A new name is taken as well as an existing one; the terminal asks its
  // own question before it replaces a file.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(filter.split(";;"));
  if (dialog.exec() != QDialog::Accepted) return QString();
  return dialog.selectedFiles().value(0);
}

// Stored so TranslateWindow keeps this caption when it is not the plain title.
void frmTerminal::SetCaption(const QString& caption) {
  caption_ = caption;
  setWindowTitle(caption);
}

void frmTerminal::ShowRecordingState(bool on) {
  menus["mnuRecordingInFile"]->setChecked(on);
  buttons["StartStopRecordToFile"]->setChecked(on);
}

// Disables the five menus and five buttons that load, save, record or touch the port while a trace
// loads, and shows the cancel action; SetBusy keeps the wait cursor balanced with the matching
// SetLoading(false).
void frmTerminal::SetLoading(bool loading) {
  for (const char* name : {"mnuLoadTrace", "mnuSaveMonitorToFile", "mnuRecordingInFile",
                           "mnuPortAktiv", "mnuPortParameter"}) {
    menus[name]->setEnabled(!loading);
  }
  for (const char* name : {"LoadFileToMonitor", "SaveMonitorToFile", "StartStopRecordToFile",
                           "PortState", "PortParameter"}) {
    buttons[name]->setEnabled(!loading);
  }
  menus["mnuAbbruch"]->setVisible(loading);
  loading_ = loading;
  SetBusy(loading);
}

// The text is always stored; while monitor writes are pending the byte count is only shown by the
// flush handler.
void frmTerminal::SetPanel(const QString& key, const QString& text) {
  panelTexts_[key] = text;
  // While a trace loads, each piece is written at once, so that its
  // progress shows.
  if (key == "BytesCount" && loading_) document_->Flush();
  // The byte count follows the monitor's own writes: one status-bar update
  // per batch, not per line.
  if (key == "BytesCount" && document_->HasPending()) return;
  if (QLabel* label = panels.value(key)) ShowPanelText(label, text);
}

// Each panel's minimum width is its text's width, and the window's minimum is the sum: two size
// grips, then per panel its minimum width, the layout spacing and 4 pixels.
void frmTerminal::ShowPanelText(QLabel* panel, const QString& text) {
  panel->setText(text);
  // A panel is never narrower than its text: the status bar, and with it the
  // window, keeps the room for every panel's whole text.
  panel->setMinimumWidth(panel->sizeHint().width());
  int needed = style()->pixelMetric(QStyle::PM_SizeGripSize) * 2;
  for (const QLabel* each : std::as_const(panels)) {
    needed += each->minimumWidth() + sbrStatus->layout()->spacing() + 4;
  }
  setMinimumWidth(needed);
}

// Also updates the menu check and the button's yes/no icon.
void frmTerminal::ShowPortState(bool open) {
  menus["mnuPortAktiv"]->setChecked(open);
  QAction* button = buttons["PortState"];
  button->setIcon(
      style()->standardIcon(open ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
  // Shown released while open, pressed while closed.
  button->setChecked(!open);
}

// Nested busy calls count: the wait cursor is set on the first and restored on the last; a release
// at zero is ignored.
void frmTerminal::SetBusy(bool busy) {
  if (busy) {
    if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    if (--busy_ == 0) QApplication::restoreOverrideCursor();
  }
}

// block.length counts the line break, so lineEnd is the position of the line's last character; the
// count of keys up to there picks the field that ExplainField describes in colour.
void frmTerminal::ExplainClickedField() {
  const QTextCursor caret = TextExtendet->textCursor();
  const QTextBlock block = caret.block();
  const QString all = TextExtendet->toPlainText();
  const qint32 lineEnd = block.position() + block.length() - 1;
  const qint16 element = Dekoder::CountKeyOccurrences(all, lineEnd);
  const PaneText pane = Dekoder::ExplainField(block.text(), element);
  TextDes->clear();
  QTextCursor cursor(TextDes->document());
  for (const auto& piece : pane) {
    QTextCharFormat format;
    format.setForeground(ToQColor(piece.colour));
    cursor.insertText(piece.text, format);
  }
}

// Only one key emulation dialog exists; a second call returns the open one, and bKitoOpen follows
// its lifetime.
frmKito* frmTerminal::ShowKeyEmulation() {
  if (kito_) return kito_;
  module_->state.bKitoOpen = true;
  kito_ = new frmKito(*module_, dictionary_, options_.timings.keyResetMs, this);
  kito_->setAttribute(Qt::WA_DeleteOnClose);
  kito_->setModal(true);
  connect(kito_, &QDialog::finished, this, [this] {
    module_->state.bKitoOpen = false;
    kito_ = nullptr;  // deleted later; a new one may open before
  });
  kito_->show();
  return kito_;
}

// The button and text forwarders do nothing while no key emulation dialog is open.
void frmTerminal::LeftButtonHandler() {
  if (kito_) kito_->LeftButtonHandler();
}
void frmTerminal::OkButtonHandler() {
  if (kito_) kito_->OkButtonHandler();
}
void frmTerminal::RightButtonHandler() {
  if (kito_) kito_->RightButtonHandler();
}
void frmTerminal::EscButtonHandler() {
  if (kito_) kito_->EscButtonHandler();
}
void frmTerminal::TextFirstLine(const QString& text) {
  if (kito_) kito_->TextFirstLine->setText(text);
}
void frmTerminal::TextSecondLine(const QString& text) {
  if (kito_) kito_->TextSecondLine->setText(text);
}

// Returns the dialog's own accepted field, not exec's result.
bool frmTerminal::ShowPortDialog() {
  frmPort dialog(*module_, dictionary_, this);
  dialog.exec();
  return dialog.accepted;
}

// The held-back listing is dropped as well, so a later flush does not paint it back.
void frmTerminal::ClearPanes() {
  pendingPane_.reset();
  TextExtendet->clear();
  TextDes->clear();
}

void frmTerminal::ShowVerticalPane(const PaneText& pane) {
  pendingPane_ = pane;
  // While lines arrive the pane is painted once per monitor batch, with the
  // last unit's listing; otherwise at once.
  if (!document_->HasPending()) PaintVerticalPane();
}

// The pending listing is taken out before painting, so each one is painted once; CR LF pairs
// become single line breaks and the whole insert is one edit block.
void frmTerminal::PaintVerticalPane() {
  if (!pendingPane_) return;
  const PaneText pane = std::move(*pendingPane_);
  pendingPane_.reset();
  TextExtendet->clear();
  QTextCursor cursor(TextExtendet->document());
  cursor.beginEditBlock();
  for (const auto& piece : pane) {
    QString text = piece.text;
    text.replace("\r\n", "\n");
    QTextCharFormat format;
    format.setForeground(ToQColor(piece.colour));
    cursor.insertText(text, format);
  }
  cursor.endEditBlock();
  TextExtendet->moveCursor(QTextCursor::Start);
  FitVerticalPane();
}

// Widens the listing to its longest line, taken from the description pane, which keeps a tenth of
// the total: sizes 500/300/200 with 450 wanted give min(150, 200 − 100) = 100, so 500/400/100.
void frmTerminal::FitVerticalPane() {
  if (TextExtendet->isHidden()) return;
  // The listing's lines are columns of bits and fields: the pane widens to
  // its longest line. The room comes from the description pane, whose text
  // wraps, down to a tenth of the width; the monitor keeps its half.
  QList<int> sizes = splitClient->sizes();
  if (sizes.size() != 3) return;
  const int wanted = static_cast<int>(std::ceil(TextExtendet->document()->idealWidth())) +
                     TextExtendet->frameWidth() * 2 +
                     TextExtendet->verticalScrollBar()->sizeHint().width() + 4;
  const int total = sizes[0] + sizes[1] + sizes[2];
  const int grow = std::min(wanted - sizes[1], sizes[2] - total / 10);
  if (grow <= 0) return;
  sizes[1] += grow;
  sizes[2] -= grow;
  splitClient->setSizes(sizes);
}

void frmTerminal::ClearDescriptionPane() {
  TextDes->clear();
}

bool frmTerminal::VerticalDecodingShown() const {
  return menus["mnuDekodeVertikal"]->isChecked();
}

// Runs after the checkable menu has flipped, so its check is the new state; at 1000 pixels the
// panes get 500/300/200, at least 300 pixels being assumed.
void frmTerminal::ToggleVerticalDecoding() {
  const bool on = menus["mnuDekodeVertikal"]->isChecked();
  buttons["DekodeVertikal"]->setChecked(on);
  TextExtendet->setVisible(on);
  TextDes->setVisible(on);
  if (on) {
    // The monitor keeps half the width; the listing and its explanation
    // share the rest.
    const int width = std::max(splitClient->width(), 300);
    splitClient->setSizes({width / 2, width * 3 / 10, width / 5});
    FitVerticalPane();
  }
  LayOut();
}

// Flushes so the module reads the monitor as shown, lets it find the unit at the caret and selects
// it; the returned code is the module's own.
int frmTerminal::GetTraceLine() {
  document_->Flush();
  PaintVerticalPane();
  std::optional<Mirant::Selection> select;
  const QString text = rtfTerm->toPlainText();
  const int result = module_->GetTraceLine(text, rtfTerm->textCursor().position(), select);
  PaintVerticalPane();
  if (select) {
    QTextCursor cursor(rtfTerm->document());
    cursor.setPosition(select->start);
    cursor.setPosition(select->start + select->length, QTextCursor::KeepAnchor);
    // The caret goes to the unit's end; the monitor would follow it sideways
    // and hide the unit's number, time and direction.
    QScrollBar* sideways = rtfTerm->horizontalScrollBar();
    const int kept = sideways->value();
    rtfTerm->setTextCursor(cursor);
    sideways->setValue(kept);
  }
  return result;
}

// Inserts each non-empty piece in its colour after the module's lngInsertAfterUnit position,
// clamped to the text; at moves on by each inserted length, so the pieces follow one another.
void frmTerminal::InsertAfterUnit(const PaneText& pieces) {
  document_->Flush();
  qint64 at = module_->lngInsertAfterUnit;
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& piece : pieces) {
    if (piece.text.isEmpty()) continue;
    // Through the clipboard, which holds the last inserted text afterwards.
    clipboard->clear();
    clipboard->setText(piece.text);
    QString text = clipboard->text();
    text.replace("\r\n", "\n");
    text.remove('\r');
    QTextCursor cursor(rtfTerm->document());
    const qint64 end = rtfTerm->document()->characterCount() - 1;
    cursor.setPosition(static_cast<int>(std::clamp<qint64>(at, 0, end)));
    QTextCharFormat format;
    format.setForeground(ToQColor(piece.colour));
    cursor.insertText(text, format);
    at += text.size();
  }
}

// Every branch returns false, so the watched widget still handles the event itself.
bool frmTerminal::eventFilter(QObject* watched, QEvent* e) {
  if (watched == TextExtendet->viewport() && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) {
    ExplainClickedField();
    return false;
  }
  if (watched == rtfTerm->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (mouse->button() == Qt::RightButton) {
      // The right button decodes the line it points at, as the left one does.
      rtfTerm->setTextCursor(rtfTerm->cursorForPosition(mouse->position().toPoint()));
    }
    const int result = GetTraceLine();
    // The decode menu pops up only for these result codes from GetTraceLine.
    if (mouse->button() == Qt::RightButton && (result == 0 || result == 2 || result == 4)) {
      termInsert_->popup(rtfTerm->viewport()->mapToGlobal(mouse->position().toPoint()));
    }
    return false;
  }
  if (watched == rtfTerm && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Moving from the end of a long unit to the next line would scroll the
    // monitor sideways; the unit reached is shown from where the user was.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      // The sideways position is saved on key press and restored after the unit is selected on
      // release.
      sidewaysBeforeKey_ = rtfTerm->horizontalScrollBar()->value();
    }
    return false;
  }
  if (watched == rtfTerm && e->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(e);
    document_->Flush();
    // The count is the monitor's characters without leading and trailing white space.
    SetPanel("BytesCount", QString::number(rtfTerm->toPlainText().trimmed().size()) + " Bytes");
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
        GetTraceLine();
        rtfTerm->horizontalScrollBar()->setValue(sidewaysBeforeKey_);
        break;
      case Qt::Key_F1:
      case Qt::Key_F2: {
        // Gives a line of octets its direction and "hex:".
        const bool f1 = key->key() == Qt::Key_F1;
        QTextCursor cursor(rtfTerm->document());
        const int end = rtfTerm->document()->characterCount() - 1;
        // F1 writes at the clicked line's start, F2 one character later; both are clamped to the
        // text.
        cursor.setPosition(std::clamp(module_->lngClickedLineStart + (f1 ? 0 : 1), 0, end));
        cursor.insertText(f1 ? "NT->TE hex:" : "TE->NT hex:");
        rtfTerm->setTextCursor(cursor);
        break;
      }
      default:
        break;
    }
    return false;
  }
  return QMainWindow::eventFilter(watched, e);
}

Colour frmTerminal::MonitorBackColour() const {
  return FromQColor(rtfTerm->palette().color(QPalette::Base));
}

void frmTerminal::SetMonitorBackColour(Colour colour) {
  QPalette palette = rtfTerm->palette();
  palette.setColor(QPalette::Base, ToQColor(colour));
  rtfTerm->setPalette(palette);
}

// Any value other than 1 or 2 clears both checks.
void frmTerminal::ShowLanguageChecks(int language) {
  menus["mnuGerman"]->setChecked(language == 1);
  menus["mnuEnglish"]->setChecked(language == 2);
}

void frmTerminal::ShowLineNumbersCheck(bool on) {
  menus["mnuZeilenNummerAktiv"]->setChecked(on);
}

void frmTerminal::ShowSelectModeCheck(bool on) {
  menus["mnuSelect"]->setChecked(on);
}

}  // namespace mirant
