#include "logic/tester_link.h"

#include <QTimer>

#include "logic/settings_loaders.h"
#include "logic/startup.h"
#include "platform/settings/settings_store.h"

namespace zolvar {

namespace {

const QString kSource = QStringLiteral("Zolvar");
const QString kEcho = QStringLiteral("pc->kito:");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kDialFailedText = QStringLiteral(
    "Die Gebührendatensätze können nicht gelesen werden. Bitte wählen Sie den richtigen "
    "COM-Port aus.");

// The text as bytes, one per character; nothing when a character does not
// fit in one.
std::optional<QByteArray> ToBytes(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) return std::nullopt;
    bytes += char(c.unicode());
  }
  return bytes;
}

// The connect limit of a time-out index: 0, 1, 2 -> 45, 60, 75 seconds.
std::optional<int> TimeoutIndex(const QString& text) {
  bool ok = false;
  const int index = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return index;
}

int LimitSeconds(const std::optional<int>& index) {
  if (!index || *index < 0 || *index > 2) return 0;
  return 45 + 15 * *index;
}

}  // namespace

bool IsDialNumber(const QString& number) {
  for (const QChar c : number) {
    if (c.isDigit() && c.unicode() < 0x80) continue;
    if (QStringLiteral("*#+,WPTwpt!").contains(c)) continue;
    return false;
  }
  return true;
}

bool IsSendableText(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u > 0xFF) return false;
  }
  return true;
}

TesterLink::TesterLink(Parts parts, QObject* parent) : QObject(parent), p_(parts) {
  connect(p_.timers.connect, &QTimer::timeout, this, &TesterLink::OnConnectTick);
  connect(p_.timers.escape, &QTimer::timeout, this, &TesterLink::OnEscapeTimer);
  connect(p_.timers.hangUp, &QTimer::timeout, this, &TesterLink::OnHangUpTimer);
  answerGuard_ = new QTimer(this);
  answerGuard_->setSingleShot(true);
  connect(answerGuard_, &QTimer::timeout, this, &TesterLink::OnAnswerGuard);
  silenceGuard_ = new QTimer(this);
  silenceGuard_->setSingleShot(true);
  connect(silenceGuard_, &QTimer::timeout, this, &TesterLink::OnSilenceGuard);
  framer_.SetDropNote([this] {
    AppendDebugText(QStringLiteral("Zolvar: Eine empfangene Zeile ist länger als %1 Zeichen und "
                                   "wird verworfen.\r\n")
                        .arg(ReceiveFramer::kLongestUnit));
  });
  // The tester reads the speed change before the PC side follows.
  speedChangeWait_ = [] { WaitSeconds(0.25f); };
}

void TesterLink::ShowPortStatus() {
  p_.host.SetStatusText(PortStatusText(p_.port));
}

void TesterLink::OpenPort() {
  if (p_.port.IsOpen()) return;
  if (!p_.port.Open()) {
    p_.host.ShowWarning(kPortWarning);
    return;
  }
  ShowPortStatus();
}

void TesterLink::ClosePort() {
  if (p_.port.IsOpen()) p_.port.Close();
}

void TesterLink::TogglePort() {
  if (p_.port.IsOpen()) {
    p_.port.Close();
  } else if (p_.port.Open()) {
    ShowPortStatus();
  }
}

bool TesterLink::SendCommand(const QString& command, bool secret) {
  if (!p_.port.IsOpen()) return false;
  const auto bytes = ToBytes(command + kLineEnd);
  if (!bytes || !p_.port.Write(*bytes)) return false;
  if (p_.host.DebugOn()) {
    AppendDebugText(kEcho + (secret ? QStringLiteral("*****") : command) + kLineEnd);
  }
  return true;
}

void TesterLink::AppendDebugText(const QString& text) {
  p_.host.AppendDebugText(text);
}

void TesterLink::ShowReadOutResult(const QString& text) {
  p_.host.SetStatusText(text);
  AppendDebugText(text + kLineEnd);
  readOutResult_ = text;
}

void TesterLink::ShowNoTester() {
  p_.host.SetStatusText(kNoTesterText);
}

void TesterLink::ModemCommandRefused(const QString& key) {
  p_.host.ShowWarning(
      QStringLiteral("Die Modem-Einstellung \"%1\" enthält Steuerzeichen oder Zeichen, die "
                     "nicht gesendet werden können. Es wird nichts gesendet.")
          .arg(key));
}

void TesterLink::ReportError(const ErrorInfo& error) {
  p_.host.ShowErrorBox(StandardErrorText(p_.g, error));
}

// The escape sequence, without line end, echoed whether or not debugging is
// on. False when it could not be written.
bool TesterLink::WriteEscape() {
  const auto bytes = ToBytes(p_.g.EscapeSequence);
  if (!bytes || !IsSendableText(p_.g.EscapeSequence)) {
    ModemCommandRefused(QStringLiteral("UebergangDatBef"));
    return false;
  }
  if (!p_.port.Write(*bytes)) return false;
  AppendDebugText(kEcho + p_.g.EscapeSequence + kLineEnd);
  return true;
}

void TesterLink::EscapeThenHangUp() {
  if (!p_.port.IsOpen()) {
    p_.host.ShowWarning(kPortNotOpenText);
    return;
  }
  if (!WriteEscape()) return;
  p_.timers.hangUp->start();
  HideProgress();
}

void TesterLink::ReadOutBegins() {
  // Records that come before this read-out's "#SerNr:" carry 0, never the
  // serial number of the tester read out before.
  p_.g.TesterSerial = 0;
  p_.g.TesterSerialKnown = true;
  p_.sink.SerialNumber(0);
}

void TesterLink::LocalReadOut() {
  // What an earlier read-out left unfinished would join this one's first
  // unit.
  framer_.Clear();
  ReadOutBegins();
  p_.g.RemoteSession = false;
  HideProgress();
  OpenPort();
  SendCommand(QStringLiteral("gove0"));
  SendCommand(QStringLiteral("govi"));
  ShowNoTester();
}

void TesterLink::Dial() {
  Global& g = p_.g;
  p_.host.ClearDebugText();
  // As the local read-out does; a port that does not open has had its
  // warning.
  OpenPort();
  if (!p_.port.IsOpen()) return;
  if (g.RemoteNumber.isEmpty()) {
    p_.host.ShowWarning(QStringLiteral("Die Nummer der Gegenstelle ist nicht definiert."));
    return;
  }
  if (!IsDialNumber(g.RemoteNumber)) {
    p_.host.ShowWarning(QStringLiteral(
        "Die Nummer der Gegenstelle darf nur Ziffern und die Wählzeichen * # + , W P T ! "
        "enthalten. Es wird nicht gewählt."));
    return;
  }
  if (!IsSendableText(g.DialMode)) {
    ModemCommandRefused(QStringLiteral("Wahlart"));
    return;
  }
  const auto index = TimeoutIndex(g.ConnectTimeoutIndex);
  if (!index) {
    g.ErrorText = kDialFailedText;
    p_.host.ShowErrorBox(g.ErrorText);
    ShowPortStatus();
    return;
  }
  // Only a dial that goes out makes a remote session: after a refused one a
  // "welcome" on the local line must start nothing.
  g.ModemConnected = false;
  passwordDue_ = false;
  framer_.Clear();
  g.RemoteSession = true;
  g.ConnectElapsedMs = 1000;
  p_.host.SetStatusText(QString());
  progressValue_ = 1000;
  if (*index >= 0 && *index <= 2) progressMaximum_ = 45000 + 15000 * *index;
  p_.host.SetProgress(progressValue_, progressMaximum_);
  SendCommand(QStringLiteral("at") + g.DialMode + g.RemoteNumber);
  p_.timers.connect->start();
  p_.host.SetProgressVisible(true);
  p_.host.SetStatusText(QStringLiteral("Die Nummer wird gewählt."));
}

void TesterLink::OnConnectTick() {
  Global& g = p_.g;
  if (!g.ModemConnected && progressMaximum_ <= g.ConnectElapsedMs) {
    EscapeThenHangUp();
    p_.timers.connect->stop();
    return;
  }
  const int limit = LimitSeconds(TimeoutIndex(g.ConnectTimeoutIndex));
  g.ConnectElapsedMs += 1000;
  progressValue_ += 1000;
  p_.host.SetProgress(progressValue_, progressMaximum_);
  if (p_.host.ProgressVisible()) {
    p_.host.SetStatusText(
        QStringLiteral("Verbleibende Zeit:  %1 Sekunden").arg(limit - g.ConnectElapsedMs / 1000));
  }
}

void TesterLink::StartHangUp() {
  // A hang-up under way ends the dial's count-down, which would otherwise
  // escape and hang up a second time, and the guards.
  p_.timers.connect->stop();
  ReadOutEnded();
  p_.timers.escape->start();
}

void TesterLink::HangUp() {
  HideProgress();
  p_.host.SetStatusText(QStringLiteral("Die Übertragung ist unterbrochen worden."));
  if (p_.g.RemoteSession) EndHalfLine();
  StartHangUp();
}

void TesterLink::EndHalfLine() {
  // The modem's answers to the escape and the hang-up come next: they must
  // not complete the tester's half line into a record, nor does the rest
  // of it, should the tester still be sending. A half record stays in the
  // tester: it counts as refused, so that a "#Stop" still on its way
  // confirms nothing.
  if (framer_.EndLastLine().startsWith(u'#')) p_.sink.RecordCut();
}

void TesterLink::OnEscapeTimer() {
  p_.timers.escape->stop();
  if (!p_.port.IsOpen()) {
    // Closed since the sequence began: nothing goes out, the session ends.
    p_.host.ShowWarning(kPortNotOpenText);
    p_.g.RemoteSession = false;
    p_.g.ModemConnected = false;
    passwordDue_ = false;
    return;
  }
  WriteEscape();
  p_.timers.hangUp->start();
}

void TesterLink::OnHangUpTimer() {
  Global& g = p_.g;
  p_.timers.hangUp->stop();
  if (IsSendableText(g.HangUpCommand)) {
    SendCommand(QStringLiteral("at") + g.HangUpCommand);
  } else {
    ModemCommandRefused(QStringLiteral("Auflegen"));
  }
  const QString hungUp = QStringLiteral("Durch Auflegen wurde die Verbindung beendet.");
  const bool resultShown = !readOutResult_.isEmpty() && p_.host.StatusText() == readOutResult_;
  p_.host.SetStatusText(resultShown ? readOutResult_ + u' ' + hungUp : hungUp);
  readOutResult_.clear();
  ReadOutEnded();
  g.RemoteSession = false;
  g.ModemConnected = false;
  passwordDue_ = false;
}

void TesterLink::ArmAnswerGuard() {
  // As long as the dial may take: its limit in count-down ticks.
  answerGuard_->start(progressMaximum_ / 1000 * p_.timers.connect->interval());
}

void TesterLink::ReadOutGoesOn() {
  answerGuard_->stop();
  silenceGuard_->start(silenceMs_);
}

void TesterLink::ReadOutEnded() {
  answerGuard_->stop();
  silenceGuard_->stop();
}

void TesterLink::OnAnswerGuard() {
  if (!p_.g.RemoteSession) return;
  HideProgress();
  p_.host.SetStatusText(QStringLiteral(
      "Die Gegenstelle hat sich nach dem Verbindungsaufbau nicht gemeldet. Die Verbindung wird "
      "beendet."));
  StartHangUp();
}

void TesterLink::OnSilenceGuard() {
  // Units still being handled (a database that keeps a record waiting) are
  // no silence of the tester.
  if (dispatching_ > 0) {
    silenceGuard_->start(silenceMs_);
    return;
  }
  ReadOutEnded();
  // What is stored stays stored; nothing is confirmed to the tester.
  (void)p_.sink.TransferComplete();
  ShowReadOutResult(
      QStringLiteral("Der Kito sendet nicht mehr. Die Übertragung ist abgebrochen worden; die "
                     "Gebührendatensätze bleiben im Kito."));
  if (p_.g.RemoteSession) {
    // The tester's half line ends here: the modem's answers to the hang-up
    // must not complete it into a record.
    framer_.Clear();
    StartHangUp();
  }
}

bool TesterLink::TypedKey(const QString& text) {
  if (!p_.port.IsOpen()) return true;
  QByteArray bytes;
  for (const QChar c : text) {
    if (c.unicode() <= 0xFF) bytes += char(c.unicode());
  }
  if (!bytes.isEmpty()) p_.port.Write(bytes);
  return p_.g.LocalEcho;
}

void TesterLink::ApplyPortChoice(int number, const QString& baud) {
  PortControl& port = p_.port;
  const QString section = QStringLiteral("Properties");
  auto refused = [&](const QString& what, const QString& value) {
    ReportError({kErrInvalidPropertyValue, kSource,
                 QStringLiteral("Ungültiger Eigenschaftswert: %1 \"%2\" (%3)")
                     .arg(what, value, port.LastError())});
  };
  auto saveFailed = [&](const QString& key) {
    ReportError({kErrFileAccess, kSource,
                 QStringLiteral("Die Einstellung \"%1/%2\" konnte nicht gespeichert werden: %3")
                     .arg(section, key, p_.store.LastError())});
  };

  const int oldNumber = port.PortNumber();
  ClosePort();
  if (!port.SetPortNumber(number)) {
    refused(QStringLiteral("CommPort"), QString::number(number));
    if (port.Open()) ShowPortStatus();
    return;
  }
  OpenPort();
  if (number != oldNumber) {
    if (!port.IsOpen()) {
      // The warning has been shown; the old port stays the program's port.
      port.SetPortNumber(oldNumber);
      if (port.Open()) ShowPortStatus();
      return;
    }
    if (!p_.store.Save(section, QStringLiteral("CommPort"), kito::store_text::FromInt(number))) {
      saveFailed(QStringLiteral("CommPort"));
      return;
    }
  }
  const QString settings = baud + QStringLiteral(",n,8,1");
  // The tester can read its new speed only at the old one.
  const QString speedCommand =
      baud == QStringLiteral("19200") ? QStringLiteral("godu1") : QStringLiteral("godu0");
  if (SendCommand(speedCommand) && port.Settings() != settings && speedChangeWait_) {
    speedChangeWait_();
  }
  if (!port.SetSettings(settings)) {
    refused(QStringLiteral("Settings"), settings);
    ShowPortStatus();
    return;
  }
  if (!p_.store.Save(section, QStringLiteral("Settings"), settings)) {
    saveFailed(QStringLiteral("Settings"));
  }
  ShowPortStatus();
}

}  // namespace zolvar
