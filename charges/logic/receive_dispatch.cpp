// The receive side of the tester link: framing and dispatch of the units.

#include "logic/tester_link.h"

#include <QTimer>

namespace zolvar {

void TesterLink::ReceiveBytes(const QByteArray& bytes) {
  ReceiveData(QString::fromLatin1(bytes));
}

void TesterLink::ReceiveData(const QString& text) {
  framer_.Append(text);
  if (silenceGuard_->isActive()) silenceGuard_->start(silenceMs_);
  // Whatever runs the event loop while a unit is handled (a record waiting
  // for a database another program holds) lets text received meanwhile
  // come here again: it waits in the buffer, and the loop below, still
  // running, cuts it in order.
  if (dispatching_ > 0) return;
  ++dispatching_;
  while (const auto unit = framer_.Next()) DispatchLine(*unit);
  --dispatching_;
}

void TesterLink::AnswerPassword() {
  // Only the tester this connection reached, and once: a "$password" before
  // "CONNECT" or a second one is no business of ours.
  if (!p_.g.ModemConnected || !passwordDue_) return;
  passwordDue_ = false;
  if (!IsSendableText(p_.g.RemotePassword)) {
    ModemCommandRefused(QStringLiteral("Passwort"));
    return;
  }
  SendCommand(p_.g.RemotePassword, /*secret=*/true);
}

void TesterLink::DispatchLine(const QString& unit) {
  Global& g = p_.g;
  AppendDebugText(unit);

  if (unit.contains(QStringLiteral("ERR")) || unit.contains(QStringLiteral("err"))) {
    HideProgress();
    p_.host.SetStatusText(QStringLiteral("Fehler beim Verbindungsaufbau."));
  }

  // A rest that a cut line or a stray byte left in front of the serial
  // number must not hide it (a frame block's octets are never read).
  const qsizetype serialAt = unit.indexOf(QStringLiteral("#SerNr:"));
  const QString testerUnit = serialAt > 0 && !unit.startsWith(u'@') ? unit.mid(serialAt) : unit;
  // The tester's own units carry numbers and texts of calls, in which no
  // word of the modem or of the remote session is looked for.
  if (testerUnit.startsWith(u'#')) {
    HandleRecordUnit(testerUnit);
    return;
  }

  if (g.RemoteSession) {
    if (unit.contains(QStringLiteral("$password"))) AnswerPassword();
    if (unit.contains(QStringLiteral("bye"))) {
      p_.host.SetStatusText(QStringLiteral("Verbindungsaufbau fehlgeschlagen."));
    }
    if (unit.contains(QStringLiteral("welcome"))) {
      ReadOutGoesOn();
      SendCommand(QStringLiteral("gove0"));
      SendCommand(QStringLiteral("govi"));
    }
    if (unit.contains(QStringLiteral("NO CARRIER")) ||
        unit.contains(QStringLiteral("NO DIALTONE"))) {
      g.ModemConnected = false;
      passwordDue_ = false;
      HideProgress();
      p_.host.SetStatusText(QStringLiteral("Kein Amtszeichen."));
      StartHangUp();
    }
  }

  if (unit.contains(QStringLiteral("RING"))) {
    g.RemoteSession = true;
    if (g.AutoAnswer) {
      p_.host.SetStatusText(QStringLiteral("Es klingelt."));
      const QString answer = QStringLiteral("at") + g.PickUpCommand + QStringLiteral("\r\n");
      if (IsSendableText(g.PickUpCommand)) {
        p_.port.Write(answer.toLatin1());
        AppendDebugText(answer);
      } else {
        ModemCommandRefused(QStringLiteral("Abheben"));
      }
    } else {
      p_.host.SetStatusText(QStringLiteral(
          "Es klingelt. Wenn Sie Daten empfangen wollen, aktivieren Sie bitte 'Kito-Anruf "
          "empfangen'."));
    }
  }

  if (unit.contains(QStringLiteral("CONNECT"))) {
    g.ModemConnected = true;
    passwordDue_ = true;
    p_.host.SetStatusText(QStringLiteral("Verbindungsaufbau erfolgreich."));
    p_.timers.connect->stop();
    HideProgress();
    if (g.RemoteSession) {
      ReadOutBegins();
      // A remote tester that then says nothing must not keep the line up.
      ArmAnswerGuard();
    }
  }
}

void TesterLink::HandleRecordUnit(const QString& unit) {
  Global& g = p_.g;
  if (unit.startsWith(QStringLiteral("#EMPTY"))) {
    ReadOutEnded();
    ShowReadOutResult(QStringLiteral("Kito enthält keine Gebührendatensätze."));
    if (g.RemoteSession) {
      HideProgress();
      StartHangUp();
    }
    return;
  }
  ReadOutGoesOn();
  if (unit.mid(1, 6) == QStringLiteral("SerNr:")) {
    QString value = unit.mid(7);
    while (!value.isEmpty() &&
           (value.back() == u' ' || value.back() == u'\r' || value.back() == u'\n')) {
      value.chop(1);
    }
    bool ok = false;
    const qint32 serial = value.trimmed().toInt(&ok, 10);
    if (ok) {
      g.TesterSerial = serial;
      g.TesterSerialKnown = true;
      p_.sink.SerialNumber(serial);
      return;
    }
    // Records that follow would be stored under the serial number of an
    // earlier transfer: none is stored until a readable one comes.
    g.TesterSerialKnown = false;
    p_.sink.SerialNumber(std::nullopt);
    ReportError({kErrTypeMismatch, QStringLiteral("Zolvar"),
                 QStringLiteral("Typen unverträglich: Seriennummer \"%1\"").arg(value)});
    return;
  }
  if (unit.startsWith(QStringLiteral("#Start"))) {
    p_.sink.TransferStarted();
    p_.host.SetStatusText(QStringLiteral("Bitte Warten!!  Gebührensätze werden übertragen."));
    return;
  }
  if (unit.startsWith(QStringLiteral("#Stop"))) {
    ReadOutEnded();
    // The tester's records are deleted only when every one of them is stored.
    const bool complete = p_.sink.TransferComplete();
    if (complete && p_.host.DeleteAfterTransfer()) {
      SendCommand(QStringLiteral("govh"));
      SendCommand(QStringLiteral("gota1"));
    }
    ShowReadOutResult(p_.sink.EndText(complete));
    if (g.RemoteSession) StartHangUp();
    return;
  }
  if (const ErrorInfo e = p_.sink.Store(unit); !e.ok()) ReportError(e);
}

}  // namespace zolvar
