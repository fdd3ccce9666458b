#pragma once
// The link to the tester, directly or through a modem: the port, commands
// with their echo in the debug box, the local read-out, the modem dial with
// its count-down, the hang-up sequence, the receive framing and the
// dispatch of the tester's and the modem's units. Headless: the window side
// (status panel, progress bar, debug box, message boxes, check marks) is
// reached through LinkHost.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "logic/call_record_sink.h"
#include "logic/global.h"
#include "logic/port_control.h"
#include "logic/receive_framer.h"
#include "logic/settings_access.h"

class QTimer;

namespace zolvar {

inline const QString kNoTesterText =
    QStringLiteral("Kein Kito-S0 an der Seriellen Schnittstelle angeschlossen.");
inline const QString kPortNotOpenText =
    QStringLiteral("Der Kommunikationsport ist nicht geöffnet.");

class LinkHost {
 public:
  virtual ~LinkHost() = default;
  // The status panel "Settings".
  virtual void SetStatusText(const QString& text) = 0;
  // What the status panel shows now.
  virtual QString StatusText() const = 0;
  // A warning with an exclamation icon under g.MsgTitle.
  virtual void ShowWarning(const QString& text) = 0;
  // The standard error box (title "Error") with the text.
  virtual void ShowErrorBox(const QString& text) = 0;
  // The window shows both boxes without waiting for them: a read-out and
  // the hang-up of a line paid by the minute go on while one is open.
  // The debug box: text appended at its end, or cleared.
  virtual void AppendDebugText(const QString& text) = 0;
  virtual void ClearDebugText() = 0;
  // The check marks of "&Debug" and of "… nach der Übertragung &löschen".
  virtual bool DebugOn() const = 0;
  virtual bool DeleteAfterTransfer() const = 0;
  // The count-down's progress bar (minimum 1000).
  virtual void SetProgress(int value, int maximum) = 0;
  virtual void SetProgressVisible(bool visible) = 0;
  virtual bool ProgressVisible() const = 0;
};

// The three timers of the connection; the window owns them, tests shorten
// them. The link switches them and runs their handlers.
struct LinkTimers {
  QTimer* connect;  // TimerVerbindungsaufbau, 1000 ms: dial count-down
  QTimer* escape;   // TimerUebergangDatBef, 3000 ms: escape to command mode
  QTimer* hangUp;   // TimerAuflegen, 5000 ms: the modem's hang-up command
};

// Its members are defined in tester_link.cpp, the receive side (with
// AnswerPassword and HandleRecordUnit) in receive_dispatch.cpp.
class TesterLink : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    Global& g;
    SettingsAccess& store;
    PortControl& port;
    LinkHost& host;
    CallRecordSink& sink;
    LinkTimers timers;
  };

  explicit TesterLink(Parts parts, QObject* parent = nullptr);

  // The port.
  void OpenPort();
  void ClosePort();
  void TogglePort();
  // "Serielle Schnittstellenparameter:<settings> COM<n>" into the panel.
  void ShowPortStatus();

  // Writes the command and CR LF when the port is open; echoes
  // "pc->kito:" + command + CR LF while debugging is on. A `secret` command
  // (the password) is echoed masked. False when nothing was written.
  bool SendCommand(const QString& command, bool secret = false);
  void EscapeThenHangUp();
  void ShowNoTester();
  void AppendDebugText(const QString& text);

  // Menu entries.
  void LocalReadOut();  // "Gebührensätze &einlesen"
  void Dial();          // "&Starten"
  void HangUp();        // "A&uflegen"
  // A key typed into the debug box: written to the open port; true when the
  // box should insert it too.
  bool TypedKey(const QString& text);
  // "Übernehmen" of the port dialog: port number 1..16 and speed "9600" or
  // "19200". The tester is told its new speed at the old one, then the PC
  // side follows. A new port that does not open leaves the store as it was
  // and the old port in use.
  void ApplyPortChoice(int number, const QString& baud);
  // How long the tester gets to read a speed change before the PC side
  // switches (the event loop runs meanwhile).
  void SetSpeedChangeWait(std::function<void()> wait) { speedChangeWait_ = std::move(wait); }

  // The receive side: bytes from the port, one character each
  // (receive_dispatch.cpp).
  void ReceiveBytes(const QByteArray& bytes);
  void ReceiveData(const QString& text);
  void DispatchLine(const QString& unit);
  QString ReceiveBuffer() const { return framer_.Buffer(); }

  // Timer handlers (the timers call them; tests may too).
  void OnConnectTick();
  void OnEscapeTimer();
  void OnHangUpTimer();

  // How long a read-out that has begun may go without a word from the
  // tester before it is ended as failed (tests shorten it).
  static constexpr int kReadOutSilenceMs = 60000;
  void SetReadOutSilence(int ms) { silenceMs_ = ms; }

  int ProgressValue() const { return progressValue_; }
  int ProgressMaximum() const { return progressMaximum_; }

 private:
  void StartHangUp();  // enters the sequence at the escape timer
  void EndHalfLine();
  void HideProgress() { p_.host.SetProgressVisible(false); }
  bool WriteEscape();
  void ModemCommandRefused(const QString& key);
  void ReportError(const ErrorInfo& error);
  void AnswerPassword();
  void HandleRecordUnit(const QString& unit);
  // A read-out begins: the serial number of the last one is no longer in
  // force.
  void ReadOutBegins();
  // A read-out's end: the status panel, a line in the debug box, and kept
  // in the panel before the hang-up's sentence.
  void ShowReadOutResult(const QString& text);
  // The guards of a remote tester that goes quiet: after "CONNECT" until
  // the read-out begins, and during a read-out.
  void ArmAnswerGuard();
  void ReadOutGoesOn();
  void ReadOutEnded();
  void OnAnswerGuard();
  void OnSilenceGuard();

  Parts p_;
  ReceiveFramer framer_;
  int dispatching_ = 0;  // receive handling under way (it may run events)
  bool passwordDue_ = false;
  QString readOutResult_;
  int progressValue_ = 1000;
  int progressMaximum_ = 30000;
  std::function<void()> speedChangeWait_;
  QTimer* answerGuard_;
  QTimer* silenceGuard_;
  int silenceMs_ = kReadOutSilenceMs;
};

// Settings text checks for what goes to the modem.
// The remote number: digits, "*", "#", "+", ",", "W", "P", "T", "!" only.
bool IsDialNumber(const QString& number);
// Modem strings and the password: no control character, nothing beyond
// Latin-1.
bool IsSendableText(const QString& text);

}  // namespace zolvar
