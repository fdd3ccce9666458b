#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>
#include <stdexcept>

#include "interfaces.h"
#include "terminal_state.h"
#include "trace_files.h"

namespace mirant {

// Timer intervals; tests make them short.
struct Timings {
  int checkKitoMs = 1000;
  int onhookMs = 2500;
  int secondMs = 1000;
  // One of the modem's set-up seconds (`PCOffhookSeconds`), in milliseconds.
  int dialSecondMs = 1000;
  // How long a key of the key emulation shows pressed.
  int keyResetMs = 200;
};

// The main window's placement in twips (1,440 per inch).
struct Placement {
  double left = 1000;
  double top = 1000;
  double width = 6500;
  double height = 6500;
  // The width or the height came from the settings store; without either
  // (a first start) the window chooses a size that shows its toolbar whole.
  bool stored = false;
};

// A failure while a unit is handled; its text is shown in a message box.
class UnitFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal's module: the settings record and what works on it (settings
// store, serial link, splitter, dispatcher, trace line pipeline, monitor
// output, modem commands). Windows wire their widgets to it.
// Its members are defined in several files of terminal/logic/; each section
// below names the file that defines its members. The constructor is in
// terminal.cpp.
class Mirant : public QObject {
  Q_OBJECT

 public:
  Mirant(TerminalHost& host, MonitorEditor& monitor, SerialPort& port, SettingsBackend& store,
         Timings timings = {});

  TerminalState state;
  QString AppTitle = "Mirant";
  QString VersionText = "2.2e";
  QString EndMarker;
  qint32 LineCounter = 0;
  int RingCounter = 0;
  bool bPortParamsChanged = false;
  bool bFirstActivate = true;
  bool bDebugMode = false;
  bool bAnswerMode = false;
  bool bCancel = false;
  Placement placement;

  QTimer TimerSekunde;
  QTimer TimerCheckKito;
  QTimer TimerOnhook;
  // Bounds the wait for the dialled modem's "CONNECT".
  QTimer TimerDialWait;

  // --- settings store: settings.cpp
  void LoadSettings();
  // Placement: none when the window is minimised (the stored one stays).
  void SaveSettings(const std::optional<Placement>& windowPlacement);
  void LoadFontName(QString& field, FontBox& box, const QString& key, QStringList& bad);
  void LoadFontBold(bool& field, FontBox& box, const QString& key, QStringList& bad);
  void LoadFontItalic(bool& field, FontBox& box, const QString& key, QStringList& bad);
  void LoadFontSize(float& field, FontBox& box, const QString& key, QStringList& bad);
  void ApplyDescriptionFont(FontBox& box) const;
  static void ReadNumericTextBox(QString& boxText, int& value);
  // Stores one key of the section "DataTransfer" at once; the failure, empty
  // when written.
  QString SaveDataTransfer(const QString& key, const QString& value);

  // --- serial link: link.cpp; SendCommandBox in command_box.cpp, StartKeyEmulation
  //     in key_emulation.cpp
  // Sends one command line; false when it was refused (reported) or the port is
  // closed (silent).
  bool SendCommand(const QString& command);
  // The command box's Enter: a tester command as typed, or after a direction
  // mark a D-channel frame in hex as the binary frame command. Nothing
  // happens with the port closed or digits that cannot be paired.
  void SendCommandBox(const QString& boxText);
  // The key emulation window opens: the tester starts the emulation, and the
  // check timer reports a tester that does not answer.
  void StartKeyEmulation();
  bool OpenPort();
  void ClosePort();
  void TogglePort();
  void ReceiveData(const QByteArray& bytes);
  // Length of the next complete unit at the front of the text, 0 when none.
  static qsizetype NextUnitLength(const QString& buffer);
  // The port dialog's accept: port index in the list (-1 none), speed text
  // ("9600", "19200" or empty). Returns false after warning of the failing step.
  bool AcceptPortDialog(int portIndex, const QString& baud);
  void FactoryReset();
  int CurrentPortNumber() const { return port_.PortNumber(); }
  QString PortDevice(int number) const { return port_.DevicePathOf(number); }
  QString CurrentPortSettings() const { return port_.Settings(); }
  bool PortIsOpen() const { return port_.IsOpen(); }

  // --- dispatcher: dispatcher.cpp; TracePipeline in pipeline.cpp
  void DispatchLine(QString unit);
  static QString NextReplyField(QString& rest);
  void RequestParametersIfIdle();
  // The trace line pipeline: writes the unit and its expansions into the
  // monitor and turns the unit into what is recorded. False when the unit is
  // dropped (nothing written, nothing recorded).
  bool TracePipeline(QString& unit);

  // --- vertical decoding of a monitor unit (the main window's state): click.cpp
  // Start of the monitor line last decoded again.
  qint32 lngClickedLineStart = 0;
  // Just after the end marker and line end of that unit: where inserts go.
  qint32 lngInsertAfterUnit = 0;
  Colour lngMergeColor = 0;
  // The unit to select in the monitor (SelectMod 1): start and length.
  struct Selection {
    qint32 start = 0;
    qint32 length = 0;
  };
  // Decodes again the unit at the caret of the monitor text (line ends one
  // character). Returns -1 nothing decoded, 0 raw hex line, 1 layer-1 line,
  // 2 layer-2 hex line, 3 layer-2 text line, 4 layer-3 hex line, 5 layer-3
  // text line. The panes are emptied and the vertical pane filled through the
  // host; `select` is set when the unit should be selected.
  int GetTraceLine(const QString& monitorText, qint32 caret, std::optional<Selection>& select);
  // The texts "&Decode at text level" and "&Decode at bit level" insert after
  // the unit, in their order.
  PaneText TextLevelInserts() const;
  PaneText BitLevelInserts() const;

  // --- tester dialogs: tester_dialogs.cpp
  // Starts the reply check timer, as after opening the port.
  void StartCheckKito();
  // The memory-use dialog's accept: "gox0" (protocol data) or "gox1", then
  // the port to 9600 baud, shown and stored. False after a warning.
  bool AcceptMemoryUse(bool protocolData);

  // --- main window's commands: terminal.cpp
  // The clock in the status bar, from the window's load on.
  void StartClock();
  void Activate();
  void Unload(const std::optional<Placement>& windowPlacement);
  void Dial();
  void HangUp();
  void ToggleAnswerMode();
  void SendDateAndTime(const QDateTime& now);
  void ToggleDebugMode() { bDebugMode = !bDebugMode; }
  QString Translate(const QString& key) const;
  void ShowNoTester();
  // After a language switch: the status-bar panels that hold a text of ours
  // show it again in the new language.
  void ShowPanelsInLanguage();
  // Long runs let the program's events run between their units and stop on
  // the user's cancel request.
  static void YieldEvents(int count);
  bool YieldAndCheckCancel();

  // --- trace files: files.cpp
  enum class FileDialog { Recording, SaveMonitor, LoadTrace, Report };
  // The open recording; none while recording is off.
  std::unique_ptr<RecordingFile> RecordFileNo;
  // The menu "Datei-Aufzeichnung &aktiv" is checked (it stays checked after a
  // failed write was cancelled, so the next use only removes the check).
  bool bRecordingChecked = false;
  // The menu "Datei-Aufzeichnung &aktiv".
  void ToggleRecording();
  // Appends a processed unit to the recording, if one is open. Units gather
  // and are written by FlushRecording, which the receive loop calls after
  // each batch of units (and which asks Retry or Cancel on a failed write).
  void RecordUnit(const QString& unit);
  void FlushRecording();
  // Closes the recording (window closing).
  void StopRecording();
  // The menu "Monitor &speichern".
  void SaveMonitor();
  // The menu "Trace &laden"; LoadTraceFile loads a chosen path.
  void LoadTrace();
  bool LoadTraceFile(const QString& path);
  // Opens a trace file to read: a regular file only (see OpenRegularFile).
  // Why it cannot be read (the system's message, or what else the path
  // names), empty when it is open; `size` gets its size at the opening.
  QString OpenTraceFile(QFile& file, const QString& path, qint64& size) const;
  // The same for a file run of the offline filter or the statistics: a
  // refusal is shown (a sentence, the path, why) and gives false.
  bool OpenRunFile(QFile& file, const QString& path, qint64& size);
  // After a file whose overlong lines were cut: a note of how many and how
  // much of them was skipped, and the file's path. Nothing when none was cut.
  void ShowCutLines(const CutLines& cut, const QString& path);
  // Why a file could not be read, in the user's language.
  QString ReasonText(const Reason& reason) const;
  // A report file chosen and opened for writing; false when the user gave up
  // or an error was shown.
  bool OpenOutputFile(std::unique_ptr<ReportFile>& file);
  static QString BuildReportHeader(const QString& title, const QString& date);
  // The file dialog's title and filter, translated; the filter in Qt's form.
  QString ShowFileDialog(FileDialog which);
  // Shows the file dialog until a name is taken: a new one, or an existing
  // one the user agreed to replace. Empty when the user gave up.
  QString ChooseFileToWrite(FileDialog which);
  // "Text (*.txt)|*.txt|All (*.*)|*.*" in Qt's form "Text (*.txt);;All (*.*)".
  static QString QtFilter(const QString& filter);
  // Characters inserted into the monitor between two looks at the events
  // while a trace loads.
  qsizetype loadChunk = 64 * 1024;

  // --- monitor output: monitor.cpp; PortPanelText, IsCommandText and MaskedCommand
  //     in link.cpp, MaskModemReply in dispatcher.cpp
  // Live output: nothing reaches the monitor while its output is suppressed.
  void AppendColoured(Colour colour, const QString& text, bool numbered);
  // Output the user asked for (the offline filter's result): written whatever
  // the suppression, which is meant for the tester's live lines only.
  void AppendRequested(Colour colour, const QString& text, bool numbered);
  void AppendPlain(const QString& text);
  QString TerminateLine(const QString& text) const;
  void ClearMonitor();
  // Sizes in 64 bits: a trace file, and what is left of it, may pass 2 GiB.
  void ShowByteCount(qint64 extra);
  void ShowRemainingBytes(qint64 total, qint64 done);
  void ToggleOutputSuppressed() { state.bOutputSuppressed = !state.bOutputSuppressed; }
  void ToggleLineNumbers() { state.LineNumbers = state.LineNumbers == 1 ? 0 : 1; }
  void SetSelectMode(bool checked) { state.SelectMod = checked ? 1 : 0; }
  void ResetLineCounter() { LineCounter = 0; }

  static QString FindDirection(const QString& line, qint32& position);
  static QString FindLayer(const QString& line);
  static qint32 FindHexMarker(const QString& line);

  // The status-bar text of the port: "Serielle Schnittstelle: 9600,n,8,1 COM1".
  QString PortPanelText() const;

  // Refusal of a command that is not one line of Latin-1: true when fine.
  static bool IsCommandText(const QString& text);
  static QString MaskedCommand(const QString& command);
  static QString MaskModemReply(const QString& unit);
  static constexpr const char* kPasswordMask = "*****";

 signals:
  // The port opened or closed (the window moves the command box).
  void PortStateChanged(bool open);

 private:
  // --- pipeline.cpp: ExpandRawFrame, ReadPlaybackPercent; dispatcher.cpp:
  //     HandleParameterLine, HandleReply, HandleModemResult; link.cpp: WriteDirect,
  //     OpenPortQuiet, ShowAndStorePortSettings; terminal.cpp: OnCheckKito, OnOnhook, OnSecond;
  //     files.cpp: ShowRecordingCaption
  void ExpandRawFrame(QString& unit, const QString& hex, const QString& direction);
  void ReadPlaybackPercent(const QString& received);
  void HandleParameterLine(const QString& unit);
  void HandleReply(const QString& unit);
  void HandleModemResult(const QString& unit);
  bool WriteDirect(const QString& text, const QString& what, bool lineEnd);
  void OnCheckKito();
  void OnOnhook();
  void OnSecond();
  QString OpenPortQuiet();
  // The port's settings after a change: shown in their panel and stored; a
  // store that fails is named in a warning.
  void ShowAndStorePortSettings();
  void ShowRecordingCaption();

  TerminalHost& host_;
  MonitorEditor& monitor_;
  SerialPort& port_;
  SettingsBackend& store_;
  Timings timings_;
  bool receiving_ = false;
  // The panel "KitoParameter" holds the no-tester text, not a parameter line.
  bool noTesterShown_ = false;
};

// Text functions of the decoding module that the pipeline and the views share:
// monitor.cpp; HexTextToBytes in command_box.cpp.
namespace Dekoder {
bool TextBetween(const QString& text, const QString& start, const QString& end, QString& result);
QString TakeToken(QString& text, const QString& separator);
QString TimestampBeforeDirection(const QString& line, qint32 directionPosition, QString& rest);
QString FormatHexDec(qint16 value);
// The hex digits of the text, in pairs from the left; everything else is
// skipped. False (bytes untouched) when there is none or an odd count.
bool HexTextToBytes(const QString& text, QByteArray& bytes);
}  // namespace Dekoder

// Text forms of the settings store: settings.cpp.
namespace store_form {
std::optional<qint64> ParseInteger(const QString& text, int bits);
std::optional<bool> ParseBool(const QString& text);
std::optional<float> ParseSingle(const QString& text);
QString FormatBool(bool value);
QString FormatSingle(double value);
}  // namespace store_form

// Blanks only, as the tester's texts are trimmed (monitor.cpp).
QString TrimBlanks(const QString& text);

}  // namespace mirant
