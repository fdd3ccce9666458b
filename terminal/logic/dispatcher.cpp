// The dispatcher of received units: parameter line, replies, password prompt,
// modem results, and the first stage of the trace line pipeline.

#include "mirant.h"

namespace mirant {

// Takes the next field from rest and returns the text after its first '='. With a '*' in rest, the
// field runs up to the '*' and rest keeps what follows it. Without one, the field runs up to CR
// and rest stays unchanged, so repeated calls return the last field again. For example,
// "a=1*b=2\r" gives "1" and then "2". It returns empty when the field has no '=' or when neither
// '*' nor CR is found.
QString Mirant::NextReplyField(QString& rest) {
  QString field;
  const qsizetype star = rest.indexOf('*');
  if (star >= 0) {
    field = rest.left(star);
    rest = rest.mid(star + 1);
  } else {
    const qsizetype cr = rest.indexOf('\r');
    if (cr < 0) return QString();
    field = rest.left(cr);
  }
  const qsizetype equals = field.indexOf('=');
  return equals >= 0 ? field.mid(equals + 1) : QString();
}

void Mirant::RequestParametersIfIdle() {
  // The running timer keeps "gotg" from being sent again until a reply arrives or the timer has
  // stopped.
  if (state.bReplyReceived || TimerCheckKito.isActive()) return;
  SendCommand("gotg");
  TimerCheckKito.start(timings_.checkKitoMs);
}

// Replaces the value of the eighth field of a "*Modem" reply with kPasswordMask. The search starts
// at the '*' after the keyword, at index 6, and finds seven more separators, which lands on the
// one before the eighth field. If the field has '=', the text up to it is kept. A reply with fewer
// fields is returned unchanged.
QString Mirant::MaskModemReply(const QString& unit) {
  // "*Modem*" and its fields; the eighth is the tester's access password.
  if (!unit.startsWith("*Modem")) return unit;
  qsizetype at = 6;  // the separator after the keyword
  for (int field = 1; field < 8; ++field) {
    at = unit.indexOf('*', at + 1);
    if (at < 0) return unit;
  }
  qsizetype end = at + 1;
  while (end < unit.size() && unit[end] != '*' && unit[end] != '\r' && unit[end] != '\n') ++end;
  const qsizetype equals = unit.indexOf('=', at + 1);
  // When the field has no '=' inside it, the whole field is replaced.
  const qsizetype valueStart = (equals >= 0 && equals < end) ? equals + 1 : at + 1;
  return unit.left(valueStart) + kPasswordMask + unit.mid(end);
}

// Routes a unit. A line starting with '~' is a parameter line. A unit starting with '*' goes
// straight to HandleReply unless debug mode is on. Every other unit passes through the trace
// pipeline, recording, the dial and password handling and ring counting, and then reaches
// HandleReply only if it contains '*'. Any exception, including UnitFailure from a bad field, is
// shown in a message box and does not reach the caller.
void Mirant::DispatchLine(QString unit) {
  try {
    monitor_.SetColour(state.RestColor);
    if (unit.startsWith('~')) {
      HandleParameterLine(unit);
      return;
    }
    if (!(unit.startsWith('*') && !bDebugMode)) {
      QString shown = MaskModemReply(unit);
      // A false result from the pipeline ends the handling of this unit.
      if (!TracePipeline(shown)) return;
      // The playback percentage is read from the unmasked unit, while the recording and the modem
      // checks see the masked one.
      ReadPlaybackPercent(unit);
      RecordUnit(shown);
      HandleModemResult(shown);
      // The password is sent only after a dial has reached CONNECT and the prompt matches exactly.
      // The monitor shows the mask, and the dial state is cleared whether or not the write
      // succeeds.
      if (state.bDialPending && state.bDialConnected && shown == "$password:") {
        if (WriteDirect(state.KitoPwd, "KitoPwd", true))
          AppendPlain(QString(kPasswordMask) + "\r\n");
        state.bDialPending = false;
        state.bDialConnected = false;
        TimerDialWait.stop();
      }
      if (bAnswerMode) {
        if (shown.startsWith("RING")) {
          ++RingCounter;
          // With PCAnzahlRufzeichen at 0 or 1, the first RING already answers.
          if (RingCounter >= state.PCAnzahlRufzeichen) {
            SendCommand("at" + state.PCOnhook);
            RingCounter = 0;
          }
        } else if (shown.startsWith("CONNECT") || shown.startsWith("NO CARRIER")) {
          RingCounter = 0;
        }
      }
      if (!unit.contains('*')) return;
    }
    HandleReply(unit);
  } catch (const std::exception& failure) {
    host_.ShowMessage(
        Translate("AntwortNichtVerarbeitet") + "\n" + QString::fromUtf8(failure.what()), AppTitle,
        BoxIcon::Critical);
  }
}

// Tracks a pending dial. CONNECT marks it connected and stops the wait timer. NO CARRIER, BUSY, NO
// DIALTONE, NO ANSWER or ERROR ends it. Results that arrive while no dial is pending are ignored.
void Mirant::HandleModemResult(const QString& unit) {
  // The password belongs only to the connection the dial made.
  if (!state.bDialPending) return;
  if (unit.startsWith("CONNECT")) {
    state.bDialConnected = true;
    TimerDialWait.stop();
    return;
  }
  for (const char* result : {"NO CARRIER", "BUSY", "NO DIALTONE", "NO ANSWER", "ERROR"}) {
    if (unit.startsWith(result)) {
      state.bDialPending = false;
      state.bDialConnected = false;
      TimerDialWait.stop();
      return;
    }
  }
}

// Any '~' line marks a reply as received. With "Kito" in it, the text between '~' and the first CR
// (or LF, or the end) goes to the panel, and the text after "Ver:" up to a blank or line end
// becomes FWVer. For example, "~Kito Ver:2.1 x\r" gives "2.1". Lines without "Kito" are only
// echoed.
void Mirant::HandleParameterLine(const QString& unit) {
  state.bReplyReceived = true;
  if (unit.contains("Kito", Qt::CaseInsensitive)) {
    qsizetype end = unit.indexOf('\r');
    if (end < 0) end = unit.indexOf('\n');
    if (end < 0) end = unit.size();
    host_.SetPanel("KitoParameter", unit.mid(1, end - 1));
    noTesterShown_ = false;
    const qsizetype ver = unit.indexOf("Ver:", 0, Qt::CaseInsensitive);
    if (ver >= 0) {
      qsizetype stop = ver + 4;
      while (stop < unit.size() && unit[stop] != ' ' && unit[stop] != '\r' && unit[stop] != '\n') {
        ++stop;
      }
      state.FWVer = unit.mid(ver + 4, stop - ver - 4);
    }
  } else {
    AppendPlain(unit);
  }
}

namespace {

enum class Keyword {
  Statistik,
  Memory,
  Admin,
  Analyse,
  Monitor,
  Connection,
  tL,
  tO,
  tR,
  tX,
  FL,
  SL,
  Modem,
  ResultDfu,
  ProtConn,
  Cause
};

struct KeywordEntry {
  const char* text;
  Keyword keyword;
};

// In the order in which they are tried.
constexpr KeywordEntry kKeywords[] = {
    {"Statistik", Keyword::Statistik},
    {"Memory", Keyword::Memory},
    {"Admin", Keyword::Admin},
    {"Analyse", Keyword::Analyse},
    {"Monitor", Keyword::Monitor},
    {"Connection", Keyword::Connection},
    {"tL", Keyword::tL},
    {"tO", Keyword::tO},
    {"tR", Keyword::tR},
    {"tX", Keyword::tX},
    {"FL", Keyword::FL},
    {"SL", Keyword::SL},
    {"Modem", Keyword::Modem},
    {"ResultDfu", Keyword::ResultDfu},
    {"ProtConn", Keyword::ProtConn},
    {"Cause", Keyword::Cause},
};

// Takes the fields of one reply by position.
class FieldReader {
 public:
  FieldReader(const QString& keyword, QString rest, const Mirant& module)
      : keyword_(keyword), rest_(std::move(rest)), module_(module) {}

  QString Text() { return Mirant::NextReplyField(rest_); }
  int Int16() { return static_cast<int>(Number(16)); }
  qint32 Int32() { return static_cast<qint32>(Number(32)); }
  void Skip() { Mirant::NextReplyField(rest_); }

 private:
  // Parses the field as a decimal number after trimming blanks and checks the signed range for the
  // given bit count, for example -32768..32767 for 16 bits. A missing, non-numeric or out-of-range
  // field throws UnitFailure, which names the keyword and the first 40 characters of the field.
  qint64 Number(int bits) {
    const QString value = Mirant::NextReplyField(rest_);
    bool ok = false;
    const qint64 number = TrimBlanks(value).toLongLong(&ok, 10);
    const qint64 limit = qint64{1} << (bits - 1);
    if (!ok || number < -limit || number >= limit) {
      throw UnitFailure(
          module_.Translate("AntwortKeineZahl").arg(keyword_, value.left(40)).toStdString());
    }
    return number;
  }
  QString keyword_;
  QString rest_;
  const Mirant& module_;
};

}  // namespace

void Mirant::HandleReply(const QString& unit) {
  const KeywordEntry* found = nullptr;
  qsizetype foundLength = 0;
  for (const auto& entry : kKeywords) {
    const QString prefix = QString("*") + entry.text;
    // Among the matching entries the shortest prefix is kept. On equal lengths the earlier entry
    // stays, because the comparison is strict.
    if (unit.startsWith(prefix) && (found == nullptr || prefix.size() < foundLength)) {
      found = &entry;
      foundLength = prefix.size();
    }
  }
  if (found == nullptr) return;
  const QString keyword = found->text;
  // The fields start after the keyword and the one separator that follows it.
  FieldReader f(keyword, unit.mid(foundLength + 1), *this);
  TerminalState& s = state;
  switch (found->keyword) {
    case Keyword::Statistik:
      s.WriteAddress = f.Int32();
      s.FirstEntryAddress = f.Int32();
      s.ReadAddress = f.Int32();
      s.BankCount = f.Int16();
      s.FirstEntryBank = f.Int16();
      s.WriteBank = f.Int16();
      s.ReadBank = f.Int16();
      s.Passes = f.Int16();
      // One field between Passes and ReadPercent is not used.
      f.Skip();
      s.ReadPercent = f.Int16();
      s.WritePercent = f.Int16();
      // Statistik and Memory do not set bReplyReceived; instead they ask for the parameter line.
      RequestParametersIfIdle();
      return;
    case Keyword::Memory: {
      s.BaseAddress = f.Int32();
      // BankCount comes from an earlier Statistik or Admin reply. It is checked before any size is
      // read, so a count that does not fit BankSize throws instead of overrunning the array.
      if (s.BankCount < 0 || s.BankCount > static_cast<int>(s.BankSize.size())) {
        throw UnitFailure(
            Translate("AntwortZuVieleBaenke").arg(QString::number(s.BankCount)).toStdString());
      }
      qint64 total = 0;
      for (int i = 0; i < s.BankCount; ++i) {
        s.BankSize[i] = f.Int32();
        total += s.BankSize[i];
      }
      // The total is summed in 64 bits and only then narrowed to 32.
      s.TotalSize = static_cast<qint32>(total);
      RequestParametersIfIdle();
      return;
    }
    case Keyword::Admin:
      // The five leading Admin fields are not used; only the bank count is taken.
      for (int i = 0; i < 5; ++i) f.Skip();
      s.BankCount = f.Int16();
      s.bReplyReceived = true;
      return;
    case Keyword::Analyse:
      s.RecordL1 = f.Int16();
      s.RecordL2 = f.Int16();
      s.RecordL3 = f.Int16();
      s.AnalyseMode = f.Int16();
      s.ReadPercent = f.Int16();
      s.WritePercent = f.Int16();
      s.bReplyReceived = true;
      if (s.bAnalyseOpen) host_.AnalyseHandler();
      return;
    case Keyword::Monitor:
      s.MonL1 = f.Int16();
      s.MonL2 = f.Int16();
      s.MonL3 = f.Int16();
      s.MonZeitStempel = f.Int16();
      s.MonTei = f.Int16();
      s.MonCR = f.Int16();
      s.MonFac = f.Int16();
      s.MonProcState = f.Int16();
      s.MonRawMode = f.Int16();
      s.MonProtDisc = f.Int16();
      s.bReplyReceived = true;
      if (s.bOnlineFilterOpen) host_.MonitorHandler();
      return;
    case Keyword::Connection:
      // Reads one 16-bit field for each element of EvErfassung, in array order.
      for (int& flag : s.EvErfassung) flag = f.Int16();
      s.EvOutMod = f.Int16();
      s.Waehrung = f.Text();
      s.PreisProEinheit = f.Int16();
      s.bReplyReceived = true;
      if (s.bEinzelVerbindungenOpen) host_.EinzelverbindungHandler();
      return;
    case Keyword::tL:
    case Keyword::tO:
    case Keyword::tR:
    case Keyword::tX:
      s.bReplyReceived = true;
      // The reply counts as received even when the window is closed; only the handler call depends
      // on bKitoOpen.
      if (!s.bKitoOpen) return;
      if (found->keyword == Keyword::tL) host_.LeftButtonHandler();
      if (found->keyword == Keyword::tO) host_.OkButtonHandler();
      if (found->keyword == Keyword::tR) host_.RightButtonHandler();
      if (found->keyword == Keyword::tX) host_.EscButtonHandler();
      return;
    case Keyword::FL:
    case Keyword::SL: {
      // The display lines are taken as raw text up to CR, not through NextReplyField, so any '*'
      // or '=' in them is kept.
      QString text = unit.mid(foundLength + 1);
      const qsizetype cr = text.indexOf('\r');
      if (cr >= 0) text = text.left(cr);
      text = TrimBlanks(text);
      s.bReplyReceived = true;
      if (!s.bKitoOpen) return;
      if (found->keyword == Keyword::FL) {
        host_.TextFirstLine(text);
      } else {
        host_.TextSecondLine(text);
      }
      return;
    }
    case Keyword::Modem:
      s.KitoRemoteNumber = f.Text();
      s.KitoWV = f.Text() == "MFV" ? 0 : 1;
      s.KitoStunde = f.Text();
      s.KitoMinute = f.Text();
      s.KitoOnhook = f.Text();
      s.KitoOffhook = f.Text();
      s.KitoInitString = f.Text();
      s.KitoPwd = f.Text();
      s.KitoAutoUrsache = f.Int16();
      s.KitoProtDaten = f.Int16();
      s.KitoConnDaten = f.Int16();
      s.KitoDeleteProtDaten = f.Int16();
      s.KitoDeleteConnDaten = f.Int16();
      s.KitoAnzahlIrregCause = f.Int16();
      s.KitoTryCount = f.Int16();
      s.KitoDatToCmd = f.Text();
      s.OffhookSeconds = f.Int16();
      s.TerminateAfterSend = f.Int16();
      s.AnzahlRufzeichen = f.Int16();
      s.AufzeichnungFortsetzen = f.Int16();
      s.bReplyReceived = true;
      if (s.bDfuOpen) host_.DfuHandler();
      return;
    case Keyword::ResultDfu:
      s.DfuStart = f.Text();
      s.DfuEnd = f.Text();
      s.DfuAttempts = f.Int16();
      s.DfuSuccess = f.Int16();
      s.DfuAutoAvailable = f.Int16();
      s.bReplyReceived = true;
      if (s.bDfuOpen) host_.DfuResultHandler();
      return;
    case Keyword::ProtConn:
      s.ProtConnMode = f.Int16();
      s.bReplyReceived = true;
      if (s.bProtConnModOpen) host_.ProtConnModHandler();
      return;
    case Keyword::Cause: {
      const int count = f.Int16();
      // A count outside 0..10 clears the list and returns without marking a reply as received.
      if (count > 10 || count < 0) {
        s.nRegCauseCnt = 0;
        return;
      }
      s.nRegCauseCnt = count;
      for (int i = 0; i < count; ++i) s.nRegCause[i] = f.Int16();
      s.bReplyReceived = true;
      if (s.bCauseOpen) host_.MarkRegularCauses();
      return;
    }
  }
}

}  // namespace mirant
