#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTranslator>
#include <functional>
#include <memory>

#include "frm_kito.h"
#include "interfaces.h"
#include "mirant.h"
#include "monitor_document.h"
#include "platform/captions/translation_dictionary.h"
#include "platform/serial/serial_link.h"
#include "platform/settings/settings_store.h"
#include "platform_adapters.h"
#include "tester_dialog.h"

namespace tabrix {
class ClsTranslate;
}

namespace mirant {

// How the main window is started: the dictionary's folder (default: the
// program's folder) and the timer intervals.
struct TerminalOptions {
  QString dictionaryFolder;
  // Where Qt's own translations lie (default: Qt's translations folder).
  QString qtTranslationsFolder;
  Timings timings;
  // Run before the serial port closes (see LinkPort::beforeClose).
  std::function<void()> beforePortClose;
  // The tester dialogs' timers.
  TesterDialogTimings dialogTimings;
};

// The protocol terminal's main window: monitor, toolbar, status bar, menus.
// It wires its widgets to the module `Mirant`, which holds the logic.
class frmTerminal : public QMainWindow, public TerminalHost {
  Q_OBJECT

 public:
  explicit frmTerminal(TerminalOptions options = {});
  ~frmTerminal() override;

  // Every message box of the terminal comes here first; tests set it to
  // answer without a box (true for Yes).
  static std::function<bool(const QString& text, BoxIcon icon)> messageBoxHook;
  // The same for the questions with three ways and for Retry/Cancel (Yes is
  // Retry), and for the file dialog (an empty path cancels).
  static std::function<Answer(const QString& text, BoxIcon icon)> answerHook;
  static std::function<QString(const QString& title, const QString& filter)> fileDialogHook;

  Mirant& module() { return *module_; }
  kito::SerialLink& link() { return link_; }
  kito::TranslationDictionary& dictionary() { return dictionary_; }
  MonitorDocument& monitorDocument() { return *document_; }

  // The first activation (also run when the window is first shown).
  void OnActivate();
  // The menus of the language switch.
  void SelectGerman();
  void SelectEnglish();
  // The toolbar's "Suchen": the command box's text in the monitor.
  void Search();

  // Widgets by their names.
  QPlainTextEdit* rtfTerm;
  QTextEdit* TextExtendet;
  QTextEdit* TextDes;
  QSplitter* splitClient;
  QToolBar* tbrMain;
  QStatusBar* sbrStatus;
  QLineEdit* TextExp;
  QMap<QString, QLabel*> panels;
  QMap<QString, QAction*> buttons;
  QMap<QString, QAction*> menus;

  // The tester dialogs: each menu opens its dialog modally with its open flag
  // set, cleared again when the dialog has closed. The open one, if any.
  TesterDialog* openTesterDialog() const { return openDialog_.data(); }
  const TesterDialogTimings& dialogTimings() const { return options_.dialogTimings; }
  // Opens a made dialog (deleted on closing) under `flag`; returns it.
  TesterDialog* OpenTesterDialog(TesterDialog* dialog, bool TerminalState::*flag);
  void AnalyseHandler() override;
  void MonitorHandler() override;
  void EinzelverbindungHandler() override;
  void ProtConnModHandler() override;
  void ShowReadPercent(int percent) override;
  void MarkRegularCauses() override;
  void DfuHandler() override;
  void DfuResultHandler() override;

  // TerminalHost
  void ShowMessage(const QString& text, const QString& title, BoxIcon icon) override;
  bool AskYesNo(const QString& text, const QString& title) override;
  Answer AskYesNoCancel(const QString& text, const QString& title) override;
  bool AskRetryCancel(const QString& text, const QString& title) override;
  QString ChooseFile(const QString& title, const QString& filter) override;
  void SetCaption(const QString& caption) override;
  void ShowRecordingState(bool on) override;
  void SetLoading(bool loading) override;
  void SetPanel(const QString& key, const QString& text) override;
  void ShowPortState(bool open) override;
  void SetBusy(bool busy) override;
  bool ShowPortDialog() override;
  void ClearPanes() override;
  void ShowVerticalPane(const PaneText& pane) override;
  void ClearDescriptionPane() override;
  bool VerticalDecodingShown() const override;
  void LeftButtonHandler() override;
  void OkButtonHandler() override;
  void RightButtonHandler() override;
  void EscButtonHandler() override;
  void TextFirstLine(const QString& text) override;
  void TextSecondLine(const QString& text) override;

  // The menu "&Kito-S0 Emulation": shows the modal key emulation window
  // (without a nested event loop); `bKitoOpen` is set while it is open.
  frmKito* ShowKeyEmulation();
  // A click in the vertical pane: the description pane explains the field
  // on the caret's line.
  void ExplainClickedField();
  frmKito* keyEmulation() const { return kito_; }

  // Decodes again the monitor unit at the caret (see Mirant::GetTraceLine)
  // and shows it in the panes.
  int GetTraceLine();
  // The menu "Vertikale &Dekodierung aktiv": the side panes come and go.
  void ToggleVerticalDecoding();
  // Inserts the pieces one after the other behind the unit last decoded
  // again, each through the clipboard.
  void InsertAfterUnit(const PaneText& pieces);
  FontBox& MonitorBox() override { return monitorBox_; }
  FontBox& ExtendedBox() override { return extBox_; }
  FontBox& DescriptionBox() override { return desBox_; }
  Colour MonitorBackColour() const override;
  void SetMonitorBackColour(Colour colour) override;
  int DictionaryLanguage() const override { return dictionary_.Language(); }
  void SetDictionaryLanguage(int language) override { dictionary_.SetLanguage(language); }
  QString DictionaryText(const QString& key) const override { return dictionary_.Text(key); }
  void ShowLanguageChecks(int language) override;
  void ShowLineNumbersCheck(bool on) override;
  void ShowSelectModeCheck(bool on) override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildMenus();
  // Runs `work` when the menu `name` is triggered. No failure of a menu's
  // work (memory for a file, say) ends the program: it is shown, and what
  // the work left undone stays undone.
  void OnMenu(const QString& name, std::function<void()> work);
  void WireTesterDialogs();
  // The menus of the reference windows (messages, elements, services,
  // operations, errors, call states).
  void ShowReferenceViews();
  void BuildToolBar();
  void BuildStatusBar();
  void Load();
  void LayOut();
  void TranslateWindow();
  void ShowPanelText(QLabel* panel, const QString& text);
  // Qt's own texts (file and print dialogs, standard buttons) in the chosen
  // language: German from Qt's translation, English without one.
  void TranslateQtTexts(int language);
  QAction* AddMenu(QMenu* menu, const QString& name, const QString& caption,
                   bool checkable = false);
  void Exit();
  void ChoosePaneFont(QTextEdit* pane, bool extended);
  void PaintVerticalPane();
  // Widens the vertical pane to its listing, as far as the monitor can give.
  void FitVerticalPane();
  void PlaceWindow();
  std::optional<Placement> CurrentPlacement() const;

  TerminalOptions options_;
  kito::SettingsStore store_;
  kito::SerialLink link_;
  kito::TranslationDictionary dictionary_;
  LinkPort port_;
  StoreBackend backend_;
  std::unique_ptr<MonitorDocument> document_;
  WidgetFontBox monitorBox_;
  WidgetFontBox extBox_;
  WidgetFontBox desBox_;
  std::unique_ptr<Mirant> module_;
  std::unique_ptr<tabrix::ClsTranslate> translate_;
  QTranslator qtTexts_;
  bool activationQueued_ = false;
  bool activating_ = false;
  QMap<QString, QString> panelTexts_;
  QString caption_ = "Mirant";
  bool loading_ = false;
  int busy_ = 0;
  qint64 lngFindStart = 0;
  // The monitor's sideways position when an arrow key went down.
  int sidewaysBeforeKey_ = 0;
  QPointer<TesterDialog> openDialog_;
  // The vertical pane's next text, painted with the monitor's next batch.
  std::optional<PaneText> pendingPane_;
  QMenu* termInsert_ = nullptr;
  QPointer<frmKito> kito_;
};

}  // namespace mirant
