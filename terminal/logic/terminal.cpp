// The main window's life cycle as the module sees it: timers, the first
// activation, the unload, the modem commands and the dictionary lookup.

#include <QCoreApplication>
#include <QLocale>

#include "mirant.h"

namespace mirant {

Mirant::Mirant(TerminalHost& host, MonitorEditor& monitor, SerialPort& port, SettingsBackend& store,
               Timings timings)
    : host_(host), monitor_(monitor), port_(port), store_(store), timings_(timings) {
  TimerCheckKito.setSingleShot(true);
  TimerOnhook.setSingleShot(true);
  TimerDialWait.setSingleShot(true);
  TimerSekunde.setInterval(timings_.secondMs);
  connect(&TimerCheckKito, &QTimer::timeout, this, &Mirant::OnCheckKito);
  connect(&TimerOnhook, &QTimer::timeout, this, &Mirant::OnOnhook);
  connect(&TimerSekunde, &QTimer::timeout, this, &Mirant::OnSecond);
  connect(&TimerDialWait, &QTimer::timeout, this, [this] {
    // No "CONNECT" in time: a later prompt is not this dial's.
    state.bDialPending = false;
    state.bDialConnected = false;
  });
}

QString Mirant::Translate(const QString& key) const {
  return host_.DictionaryText(key);
}

void Mirant::YieldEvents(int count) {
  for (int i = 0; i < count; ++i) QCoreApplication::processEvents();
}

// Runs 30 event passes, then consumes the cancel flag, so one cancel request ends only one wait.
bool Mirant::YieldAndCheckCancel() {
  YieldEvents(30);
  if (!bCancel) return false;
  bCancel = false;
  return true;
}

void Mirant::ShowNoTester() {
  host_.SetPanel("KitoParameter", Translate("KeinKitoAnSio"));
  noTesterShown_ = true;
}

// Redraws the panel texts through Translate, e.g. after a language change; the no-tester text is
// shown again only if it was shown before.
void Mirant::ShowPanelsInLanguage() {
  host_.SetPanel("Settings",
                 port_.IsOpen() ? PortPanelText() : Translate("Serielle Schnittstelle"));
  if (noTesterShown_) ShowNoTester();
}

// Ends the wait for the tester's reply. The port warning takes precedence: "gow" is sent only when
// the port is open and its parameters changed.
void Mirant::OnCheckKito() {
  TimerCheckKito.stop();
  host_.SetBusy(false);
  if (!state.bReplyReceived) ShowNoTester();
  if (!port_.IsOpen()) {
    host_.ShowMessage(Translate("ComPortClosed"), AppTitle, BoxIcon::Warning);
  } else if (bPortParamsChanged) {
    SendCommand("gow");
  }
}

// Fires onhookMs after HangUp; the command is echoed to the monitor only when the write succeeded.
void Mirant::OnOnhook() {
  TimerOnhook.stop();
  const QString command = "at" + state.PCOffhook;
  if (WriteDirect(command, "PCOffhook", true)) AppendPlain("Mirant->sio:" + command + "\r\n");
}

void Mirant::OnSecond() {
  const QDateTime now = QDateTime::currentDateTime();
  host_.SetPanel("DateTime", now.toString("dd.MM.yy") + "-" +
                                 QLocale().toString(now.time(), QLocale::LongFormat));
}

void Mirant::StartClock() {
  TimerSekunde.start();
  // Called directly so the panel shows the time at once rather than after the first interval.
  OnSecond();
}

void Mirant::Activate() {
  // Cleared on every activation; everything below runs only on the first one.
  bPortParamsChanged = false;
  if (!bFirstActivate) return;
  EndMarker = ";";
  LineCounter = 0;
  bool accepted = false;
  const QString stored = store_.Get("Properties", "CommPort");
  const auto number = store_form::ParseInteger(stored, 16);
  // The dialog is shown when the stored port is empty, cannot be parsed, or SetPortNumber rejects
  // it with a non-empty text.
  if (stored.isEmpty() || !number || !port_.SetPortNumber(static_cast<int>(*number)).isEmpty()) {
    // An accepted dialog has opened the port (or named why it could not).
    accepted = host_.ShowPortDialog();
  }
  if (!accepted) OpenPort();
  bFirstActivate = false;
}

// The port is closed before recording stops and the settings are saved.
void Mirant::Unload(const std::optional<Placement>& windowPlacement) {
  ClosePort();
  StopRecording();
  SaveSettings(windowPlacement);
}

void Mirant::Dial() {
  if (!port_.IsOpen()) {
    host_.ShowMessage(Translate("ComPortClosed"), AppTitle, BoxIcon::Warning);
    return;
  }
  if (state.PCRemoteNumber.isEmpty()) {
    host_.ShowMessage(Translate("RemoteNumNotDefined"), AppTitle, BoxIcon::Warning);
    return;
  }
  // PCWV equal to 1 selects pulse dialing ("atdp"), any other value tone ("atdt"); a failed send
  // starts no wait.
  if (!SendCommand((state.PCWV == 1 ? "atdp" : "atdt") + state.PCRemoteNumber)) return;
  state.bDialPending = true;
  state.bDialConnected = false;
  // At least one second: PCOffhookSeconds 0 waits 1 × dialSecondMs, 30 waits 30 × dialSecondMs.
  TimerDialWait.start(std::max(state.PCOffhookSeconds, 1) * timings_.dialSecondMs);
}

void Mirant::HangUp() {
  if (!port_.IsOpen()) {
    host_.ShowMessage(Translate("ComPortClosed"), AppTitle, BoxIcon::Warning);
    return;
  }
  state.bDialPending = false;
  state.bDialConnected = false;
  TimerDialWait.stop();
  if (!WriteDirect(state.PCDatToCmd, "PCDatToCmd", false)) return;
  // The on-hook command follows later from OnOnhook; a failed write skips it and leaves
  // RingCounter as it was.
  TimerOnhook.start(timings_.onhookMs);
  AppendPlain("Mirant->sio:" + state.PCDatToCmd + "\r\n");
  RingCounter = 0;
}

void Mirant::ToggleAnswerMode() {
  bAnswerMode = !bAnswerMode;
  RingCounter = 0;
}

void Mirant::SendDateAndTime(const QDateTime& now) {
  // "gotf" followed by the date as dd.MM.yy, a "-", and the time as HH:mm.
  SendCommand("gotf" + now.toString("dd.MM.yy") + "-" + now.toString("HH:mm"));
}

}  // namespace mirant
