#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "terminal_state.h"
#include "trace_files.h"
#include "vertical.h"

// What the terminal's logic needs of the world around it. The main window
// implements these over its widgets and the platform's classes; tests fake them.

namespace mirant {

// The per-user settings store: sections of named text values.
class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  // The stored text, empty when missing.
  virtual QString Get(const QString& section, const QString& key) const = 0;
  // Stores the text; returns the failure, empty when written.
  virtual QString Save(const QString& section, const QString& key, const QString& value) = 0;
};

// The serial port (port number 1 to 16, settings such as "9600,n,8,1").
// Failures are returned as texts, empty when all went well.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual bool IsOpen() const = 0;
  virtual QString Open() = 0;
  virtual void Close() = 0;
  virtual bool Write(const QByteArray& bytes) = 0;
  virtual int PortNumber() const = 0;
  virtual QString SetPortNumber(int number) = 0;
  virtual QString Settings() const = 0;
  virtual QString SetSettings(const QString& settings) = 0;
  // The device port `number` opens; empty when this port cannot tell.
  virtual QString DevicePathOf(int number) const {
    Q_UNUSED(number);
    return {};
  }
};

// The monitor's editor. Text goes in at the end, in the colour set last.
class MonitorEditor {
 public:
  virtual ~MonitorEditor() = default;
  virtual void SetColour(Colour colour) = 0;
  virtual void Insert(const QString& text) = 0;
  // Characters in the monitor (a line end counts one).
  virtual qint64 Length() const = 0;
  virtual QString Text() const = 0;
  // The text in runs of one colour.
  virtual std::vector<TextRun> Runs() const = 0;
  virtual void Clear() = 0;
};

// A text box whose font the settings carry (the monitor and its two panes).
class FontBox {
 public:
  virtual ~FontBox() = default;
  virtual QString FontName() const = 0;
  virtual bool FontBold() const = 0;
  virtual bool FontItalic() const = 0;
  virtual float FontSize() const = 0;
  virtual void SetFontName(const QString& name) = 0;
  virtual void SetFontBold(bool bold) = 0;
  virtual void SetFontItalic(bool italic) = 0;
  virtual void SetFontSize(float size) = 0;
  virtual void SetTextColour(Colour colour) = 0;
};

enum class BoxIcon { Information, Warning, Critical, Question };

enum class Answer { Yes, No, Cancel };

// The main window as the logic sees it.
class TerminalHost {
 public:
  virtual ~TerminalHost() = default;

  // Every message box of the terminal goes through these two. ShowMessage must
  // not run a nested event loop (it is called inside the receive handler).
  virtual void ShowMessage(const QString& text, const QString& title, BoxIcon icon) = 0;
  // A question with Yes and No, No the default; true for Yes.
  virtual bool AskYesNo(const QString& text, const QString& title) = 0;

  // A question with Yes, No and Cancel (file overwrite).
  virtual Answer AskYesNoCancel(const QString& text, const QString& title) = 0;
  // The error of a write with Retry and Cancel and a critical icon; true for Retry.
  virtual bool AskRetryCancel(const QString& text, const QString& title) = 0;
  // The main window's file dialog: an existing or a new name is taken, the
  // filter in Qt's form ("Text (*.txt);;All (*)"). Empty when cancelled.
  virtual QString ChooseFile(const QString& title, const QString& filter) = 0;
  // The main window's caption.
  virtual void SetCaption(const QString& caption) = 0;
  // Menu "Datei-Aufzeichnung &aktiv" checked and its toolbar button pressed.
  virtual void ShowRecordingState(bool on) = 0;
  // While a trace loads, the port and file menus and their buttons are off.
  virtual void SetLoading(bool loading) = 0;

  // Status-bar panels by key: "Settings", "BytesCount", "KitoParameter",
  // "DateTime". The text is shown as plain text.
  virtual void SetPanel(const QString& key, const QString& text) = 0;
  // Menu "&Aktiv" of the serial port and the toolbar button "PortState".
  virtual void ShowPortState(bool open) = 0;
  virtual void SetBusy(bool busy) = 0;
  // Shows the port dialog modally; true when it was accepted (the accept
  // opens the port itself).
  virtual bool ShowPortDialog() = 0;
  // Clears the vertical and the description pane.
  virtual void ClearPanes() = 0;
  // The vertical pane `TextExtendet` takes this text in place of its own.
  // Lines may come faster than a pane can be painted: a window may show only
  // the last text it was given when it paints.
  virtual void ShowVerticalPane(const PaneText&) {}
  virtual void ClearDescriptionPane() {}
  // The menu "Vertikale &Dekodierung aktiv" is checked (the panes are shown).
  virtual bool VerticalDecodingShown() const { return false; }
  // The playback position the tester reported (the recording dialog's boxes
  // "TextLeseZeiger" and "TextReadPointer" show it while it is open).
  virtual void ShowReadPercent(int) {}

  virtual FontBox& MonitorBox() = 0;
  virtual FontBox& ExtendedBox() = 0;
  virtual FontBox& DescriptionBox() = 0;
  virtual Colour MonitorBackColour() const = 0;
  virtual void SetMonitorBackColour(Colour colour) = 0;

  // The terminal's translation dictionary: 1 German, 2 English.
  virtual int DictionaryLanguage() const = 0;
  virtual void SetDictionaryLanguage(int language) = 0;
  virtual QString DictionaryText(const QString& key) const = 0;

  // Check marks that the settings decide.
  virtual void ShowLanguageChecks(int language) = 0;
  virtual void ShowLineNumbersCheck(bool on) = 0;
  virtual void ShowSelectModeCheck(bool on) = 0;

  // Handlers of the tester dialogs, called while their open flag is set. The
  // dialogs come later; until then nothing is open and nothing is called.
  virtual void AnalyseHandler() {}
  virtual void MonitorHandler() {}
  virtual void EinzelverbindungHandler() {}
  virtual void LeftButtonHandler() {}
  virtual void OkButtonHandler() {}
  virtual void RightButtonHandler() {}
  virtual void EscButtonHandler() {}
  virtual void TextFirstLine(const QString&) {}
  virtual void TextSecondLine(const QString&) {}
  virtual void DfuHandler() {}
  virtual void DfuResultHandler() {}
  virtual void ProtConnModHandler() {}
  virtual void MarkRegularCauses() {}
};

}  // namespace mirant
