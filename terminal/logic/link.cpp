// The serial link: commands out, the received text cut into units, the port
// and its dialog.

#include "mirant.h"

namespace mirant {

bool Mirant::IsCommandText(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0xFF) return false;
  }
  return true;
}

QString Mirant::MaskedCommand(const QString& command) {
  // The tester's access password is never shown in clear.
  if (command.startsWith("godh")) return "godh" + QString(kPasswordMask);
  return command;
}

bool Mirant::SendCommand(const QString& command) {
  if (!IsCommandText(command)) {
    host_.ShowMessage(Translate("BefehlUngueltig"), AppTitle, BoxIcon::Warning);
    return false;
  }
  if (!port_.IsOpen()) return false;
  if (!port_.Write(command.toLatin1() + "\r\n")) return false;
  if (bDebugMode) AppendPlain("Mirant->sio:" + MaskedCommand(command) + "\r\n");
  return true;
}

bool Mirant::WriteDirect(const QString& text, const QString& what, bool lineEnd) {
  if (!IsCommandText(text)) {
    host_.ShowMessage(Translate("BefehlUngueltig") + "\n" + what, AppTitle, BoxIcon::Warning);
    return false;
  }
  return port_.Write(text.toLatin1() + (lineEnd ? "\r\n" : ""));
}

QString Mirant::PortPanelText() const {
  return Translate("Serielle Schnittstelle") + port_.Settings() + " COM" +
         QString::number(port_.PortNumber());
}

QString Mirant::OpenPortQuiet() {
  if (port_.IsOpen()) return QString();
  const QString error = port_.Open();
  if (!error.isEmpty()) return error;
  host_.SetPanel("Settings", PortPanelText());
  host_.ShowPortState(true);
  emit PortStateChanged(true);
  state.bReplyReceived = false;
  SendCommand("gotg");
  SendCommand("gom?");
  host_.SetBusy(true);
  TimerCheckKito.start(timings_.checkKitoMs);
  return QString();
}

bool Mirant::OpenPort() {
  const QString error = OpenPortQuiet();
  if (error.isEmpty()) return true;
  host_.ShowMessage("COM" + QString::number(port_.PortNumber()) +
                        Translate("BelegtOderNichtVorhanden") + "\n" + error,
                    AppTitle, BoxIcon::Warning);
  return false;
}

void Mirant::ClosePort() {
  if (!port_.IsOpen()) return;
  // A tester check still pending has nothing to check once the port is
  // closed on purpose (a loaded trace, the menu): end it without its
  // "port closed" warning.
  if (TimerCheckKito.isActive()) {
    TimerCheckKito.stop();
    host_.SetBusy(false);
  }
  host_.SetPanel("Settings", Translate("Bitte warten"));
  host_.SetBusy(true);
  port_.Close();
  host_.SetBusy(false);
  host_.ShowPortState(false);
  emit PortStateChanged(false);
  host_.SetPanel("Settings", Translate("Serielle Schnittstelle"));
  ShowNoTester();
}

void Mirant::TogglePort() {
  if (port_.IsOpen()) {
    ClosePort();
  } else {
    OpenPort();
  }
}

qsizetype Mirant::NextUnitLength(const QString& buffer) {
  // Whole lines first; only a rest without a line end that begins with "$" is
  // a prompt ("$password:"), which the tester sends without a line end.
  const qsizetype lf = buffer.indexOf('\n');
  if (lf >= 0) return lf + 1;
  if (buffer.startsWith('$')) {
    const qsizetype colon = buffer.indexOf(':');
    if (colon >= 0) return colon + 1;
  }
  return 0;
}

void Mirant::ReceiveData(const QByteArray& bytes) {
  state.strReceiveBuffer += QString::fromLatin1(bytes);
  // Bytes that arrive while a unit is being handled (a question, a dialog)
  // are taken by the loop that is already running.
  if (receiving_) return;
  receiving_ = true;
  do {
    for (;;) {
      const qsizetype length = NextUnitLength(state.strReceiveBuffer);
      if (length == 0) break;
      // The unit stays at the front of the buffer while it is dispatched.
      DispatchLine(state.strReceiveBuffer.left(length));
      state.strReceiveBuffer.remove(0, length);
    }
    // The batch's units go to the recording; a question about a failed write
    // holds the pipeline, and what arrives meanwhile waits in the buffer.
    FlushRecording();
  } while (NextUnitLength(state.strReceiveBuffer) > 0);
  receiving_ = false;
}

bool Mirant::AcceptPortDialog(int portIndex, const QString& baud) {
  QString error;
  auto fail = [&](const char* stepKey, const QString& why) {
    host_.ShowMessage(Translate("PortDialogFehler") + " " + Translate(stepKey) +
                          (why.isEmpty() ? QString() : "\n" + why),
                      AppTitle, BoxIcon::Warning);
    return false;
  };
  ClosePort();
  error = port_.SetPortNumber(portIndex + 1);
  if (!error.isEmpty()) return fail("PortSchrittNummer", error);
  error = OpenPortQuiet();
  if (!error.isEmpty()) return fail("PortSchrittOeffnen", error);
  if (baud == "9600" || baud == "19200") {
    SendCommand(baud == "9600" ? "godu0" : "godu1");
  }
  ClosePort();
  if (!baud.isEmpty()) {
    error = port_.SetSettings(baud + ",n,8,1");
    if (!error.isEmpty()) return fail("PortSchrittGeschwindigkeit", error);
  }
  error = store_.Save("Properties", "Settings", port_.Settings());
  if (!error.isEmpty()) return fail("PortSchrittSpeichern", error);
  error = OpenPortQuiet();
  if (!error.isEmpty()) return fail("PortSchrittNeuOeffnen", error);
  error = store_.Save("Properties", "CommPort", QString::number(port_.PortNumber()));
  if (!error.isEmpty()) return fail("PortSchrittSpeichern", error);
  bPortParamsChanged = true;
  return true;
}

void Mirant::FactoryReset() {
  if (!host_.AskYesNo(Translate("Wollen Sie wirklich die Fabrikeinstellungen wiederherstellen?"),
                      AppTitle)) {
    return;
  }
  if (!port_.IsOpen()) {
    host_.ShowMessage(Translate("ComPortClosed"), AppTitle, BoxIcon::Warning);
    return;
  }
  SendCommand("gorf");
  port_.SetSettings("9600,n,8,1");
  ShowAndStorePortSettings();
}

void Mirant::ShowAndStorePortSettings() {
  host_.SetPanel("Settings", PortPanelText());
  const QString error = store_.Save("Properties", "Settings", port_.Settings());
  if (!error.isEmpty()) {
    host_.ShowMessage(Translate("EinstellungenNichtGespeichert") + " Settings\n" + error, AppTitle,
                      BoxIcon::Warning);
  }
}

}  // namespace mirant
