// The tester dialogs' decisions without a window, the timed command sequence
// and the memory-use accept.

#include "tester_dialogs.h"

#include <algorithm>
#include <cmath>

#include "mirant.h"

namespace mirant {

namespace {

// Turns a flag into the digit the tester commands end with, so `"goaa" + Bit(true)` gives "goaa1".
QString Bit(bool on) {
  return on ? "1" : "0";
}

// A two-valued setting from the tester: anything but 0 or 1 counts as 0.
bool TwoValued(int& field) {
  // The field is written back, so the record itself is normalised: a `MonTei` of 7 becomes 0 and
  // reads as unchecked.
  if (field != 0 && field != 1) field = 0;
  return field == 1;
}

}  // namespace

// The result starts as a copy of `shown`, so a layer out of its range keeps the option the dialog
// had. With `MonL2` at 5, `v.l2` stays `shown.l2`. Layer 1 takes only 0 or 1; layers 2 and 3 take
// 0 to 3.
OnlineFilterValues NormaliseMonitor(TerminalState& s, const OnlineFilterValues& shown) {
  OnlineFilterValues v = shown;
  if (s.MonL1 == 0 || s.MonL1 == 1) v.l1 = s.MonL1;
  if (s.MonL2 >= 0 && s.MonL2 <= 3) v.l2 = s.MonL2;
  if (s.MonL3 >= 0 && s.MonL3 <= 3) v.l3 = s.MonL3;
  v.zeitStempel = TwoValued(s.MonZeitStempel);
  v.tei = TwoValued(s.MonTei);
  v.cr = TwoValued(s.MonCR);
  v.fac = TwoValued(s.MonFac);
  v.procState = TwoValued(s.MonProcState);
  v.rawMode = TwoValued(s.MonRawMode);
  v.protDisc = TwoValued(s.MonProtDisc);
  v.l3Vertikal = TwoValued(s.DekodeL3Vertikal);
  v.l2Vertikal = TwoValued(s.DekodeL2Vertikal);
  v.rohVertikal = TwoValued(s.DekodeRohVertikal);
  v.suppressProzent = TwoValued(s.SuppressProcent);
  return v;
}

// Always gives 16 steps: one for layer 1, four slots each for layers 2 and 3, then seven flags.
// The empty slots keep the count fixed, so the 13 paused steps are goma, the eight layer slots and
// gomd to gomg; gomh, gomi and gomj then go out without a pause. With `l2` at 2 the layer-2 slots
// are "", "", "gomb2", "". With `l2` at -1 all four are empty.
QStringList OnlineFilterSteps(const OnlineFilterValues& v) {
  QStringList steps;
  steps << (v.l1 == 1 ? "goma1" : "goma0");
  for (int option = 0; option < 4; ++option)
    steps << (v.l2 == option ? "gomb" + QString::number(option) : QString());
  for (int option = 0; option < 4; ++option)
    steps << (v.l3 == option ? "gomc" + QString::number(option) : QString());
  steps << "gomd" + Bit(v.zeitStempel) << "gome" + Bit(v.tei) << "gomf" + Bit(v.cr)
        << "gomg" + Bit(v.fac) << "gomh" + Bit(v.procState) << "gomi" + Bit(v.rawMode)
        << "gomj" + Bit(v.protDisc);
  return steps;
}

// Only the display settings are stored here; the tester's own layer and flag choices travel as the
// commands from `OnlineFilterSteps`.
void TakeOnlineFilterPcSettings(TerminalState& s, const OnlineFilterValues& v) {
  s.DekodeL3Vertikal = v.l3Vertikal ? 1 : 0;
  s.DekodeL2Vertikal = v.l2Vertikal ? 1 : 0;
  s.DekodeRohVertikal = v.rohVertikal ? 1 : 0;
  s.SuppressProcent = v.suppressProzent ? 1 : 0;
}

// The flags returned are dropped; the calls are made only for their write-back into the record.
void NormaliseAnalyse(TerminalState& s) {
  TwoValued(s.RecordL1);
  TwoValued(s.RecordL2);
  TwoValued(s.RecordL3);
}

// `readPercent` matters only in mode 2. There "Fortsetzen" shows only strictly between 0 and 100:
// 0 and 100 both hide it, while 37 shows it.
std::optional<AnalyseView> AnalyseViewFor(int mode, int readPercent) {
  AnalyseView v;
  switch (mode) {
    case 0:
      v.aufzeichnung = v.aufzeichnungStarten = true;
      return v;
    case 1:
      v.aufzeichnung = v.aufzeichnungStoppen = true;
      return v;
    case 2:
      v.aufzeichnung = v.aufzeichnungFortsetzen = v.aufzeichnungInitialisieren = true;
      v.wiedergabe = v.wiedergabeStarten = true;
      v.wiedergabeFortsetzen = readPercent > 0 && readPercent < 100;
      v.geheNach = v.leseZeiger = true;
      return v;
    case 3:
      v.wiedergabe = v.wiedergabeStoppen = true;
      v.leseZeiger = true;
      return v;
    default:
      return std::nullopt;
  }
}

QStringList AnalyseAcceptCommands(bool l1, bool l2, bool l3) {
  return {"goaa" + Bit(l1), "goab" + Bit(l2), "goac" + Bit(l3)};
}

std::optional<int> ParsePosition(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  bool ok = false;
  const double number = trimmed.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  // Halves go to the even neighbour, as the tester's own tools round.
  const double whole = std::nearbyint(number);
  // The test runs after rounding, so "100.4" gives 100 and "100.6" fails. "-0.4" rounds to
  // negative zero, which is not below 0 and gives 0.
  if (whole < 0 || whole > 100) return std::nullopt;
  return static_cast<int>(whole);
}

// Linear lookup over the seven recorder menus; an unknown menu name gives an empty string.
QString RecorderCommand(const QString& menuName) {
  static const std::pair<const char*, const char*> kCommands[] = {
      {"mnuAufzeichnungStarten", "goak"},    {"mnuAufzeichnungStoppen", "goam"},
      {"mnuAufzeichnungFortsetzen", "goal"}, {"mnuAufzeichnungInitialisieren", "goan"},
      {"mnuWiedergabeStarten", "goao"},      {"mnuWiedergabeStoppen", "goap"},
      {"mnuWiedergabeFortsetzen", "goaq"},
  };
  for (const auto& [menu, command] : kCommands) {
    if (menuName == menu) return command;
  }
  return {};
}

// Each row starts as "0" in its four counts and empty in write, read and begin, so banks beyond
// `BankCount` show zeros. The sums are kept in 64 bits and narrowed only when stored in the
// record.
StatisticsView ComputeStatistics(TerminalState& s) {
  StatisticsView v;
  v.readPercent = QString::number(s.ReadPercent);
  v.writePercent = QString::number(s.WritePercent);
  for (auto& row : v.rows) row = {"0", "0", "0", "0", {}, {}, {}};

  const int banks = std::clamp(s.BankCount, 0, kStatisticsRows);
  qint64 total = 0;
  for (int i = 0; i < banks; ++i) {
    total += s.BankSize[i];
    v.rows[i].total = QString::number(s.BankSize[i]);
  }

  // Bank 0 starts at the base address, every other bank at 0x100 of the
  // tester's bank window.
  auto offset = [&s](int bank, qint32 address) {
    // For example, with a base of 4096, bank 0 at address 4608 shows 512, while bank 2 at address
    // 768 shows 512 too.
    return QString::number(qint64{address} - (bank != 0 ? 256 : qint64{s.BaseAddress}));
  };
  auto inGrid = [](int bank) { return bank >= 0 && bank < kStatisticsRows; };
  if (inGrid(s.FirstEntryBank))
    v.rows[s.FirstEntryBank].begin = offset(s.FirstEntryBank, s.FirstEntryAddress);
  if (inGrid(s.WriteBank)) v.rows[s.WriteBank].write = offset(s.WriteBank, s.WriteAddress);
  if (inGrid(s.ReadBank)) v.rows[s.ReadBank].read = offset(s.ReadBank, s.ReadAddress);

  qint64 free = 0;
  for (int i = 0; i < banks; ++i) {
    const qint64 size = s.BankSize[i];
    // Banks up to and including the write bank have been written once more in the current pass.
    // With `Passes` 2 and `WriteBank` 3, rows 0 to 3 show 3 and the rest show 2.
    v.rows[i].passes = QString::number(qint64{s.Passes} + (i <= s.WriteBank ? 1 : 0));
    qint64 bankFree = 0;
    // Free space is counted only before the first wrap. After it every bank counts as full. Before
    // it, banks past the write bank are all free, banks before it all busy, and the write bank is
    // free from the write address to its end. For bank 1 of size 1000 written up to 656, the free
    // count is 1000 + 256 − 656 = 600.
    if (s.Passes <= 0) {
      if (i > s.WriteBank) {
        bankFree = size;
      } else if (i == s.WriteBank) {
        bankFree =
            i != 0 ? size + 256 - s.WriteAddress : qint64{s.BaseAddress} + size - s.WriteAddress;
      }
    }
    v.rows[i].free = QString::number(bankFree);
    v.rows[i].busy = QString::number(size - bankFree);
    free += bankFree;
  }
  s.TotalSize = static_cast<qint32>(total);
  s.FreeSize = static_cast<qint32>(free);
  v.totalSize = QString::number(total);
  v.busySize = QString::number(total - free);
  v.freeSize = QString::number(free);
  return v;
}

// `erfassung` flags are normalised in the record as well. Any nonzero `EvOutMod` shows as 1, but
// the record keeps its value.
ConnectionValues NormaliseConnection(TerminalState& s) {
  ConnectionValues v;
  for (int i = 0; i < 4; ++i) v.erfassung[i] = TwoValued(s.EvErfassung[i]);
  v.outMod = s.EvOutMod != 0 ? 1 : 0;
  v.currency = s.Waehrung;
  v.price = QString::number(s.PreisProEinheit);
  return v;
}

// Commands go out in the order gova to govd, gove, govf, govg. An `outMod` of -1 (none selected)
// sends no gove. Currency and price pass through `TrimBlanks` first.
QStringList ConnectionAcceptCommands(const ConnectionValues& v) {
  QStringList commands;
  const char* flags[] = {"gova", "govb", "govc", "govd"};
  for (int i = 0; i < 4; ++i) commands << flags[i] + Bit(v.erfassung[i]);
  if (v.outMod == 0 || v.outMod == 1) commands << "gove" + QString::number(v.outMod);
  commands << "govf" + TrimBlanks(v.currency) << "govg" + TrimBlanks(v.price);
  return commands;
}

// The first step is sent at once, inside this call. The object has the module as its Qt parent and
// deletes itself with `deleteLater` after the last step, so the returned pointer is good only
// until then.
CommandSequence* CommandSequence::Start(Mirant& module, QStringList steps, int paused, int pauseMs,
                                        QPointer<QObject> guard, std::function<void()> done) {
  auto* sequence = new CommandSequence(module, std::move(steps), paused, pauseMs, std::move(guard),
                                       std::move(done));
  sequence->Step();
  return sequence;
}

CommandSequence::CommandSequence(Mirant& module, QStringList steps, int paused, int pauseMs,
                                 QPointer<QObject> guard, std::function<void()> done)
    : QObject(&module),
      module_(module),
      steps_(std::move(steps)),
      paused_(paused),
      guard_(std::move(guard)),
      done_(std::move(done)) {
  // Single-shot: each pause is started again by `Step` itself, and the next step runs only when it
  // fires.
  timer_.setSingleShot(true);
  timer_.setInterval(pauseMs);
  connect(&timer_, &QTimer::timeout, this, &CommandSequence::Step);
}

// Traced with 16 steps and 13 paused: after step 13, `next_` is 13, so the timer starts. On its
// timeout step 14 is sent, `next_` is 14 > 13, and steps 15 and 16 follow in the same call. No
// pause follows the final step, even when `paused` is larger than the list. An empty step still
// takes its pause.
void CommandSequence::Step() {
  // A pause after each of the first steps; the rest go out at once.
  while (next_ < steps_.size()) {
    const QString command = steps_[next_++];
    if (!command.isEmpty()) module_.SendCommand(command);
    if (next_ <= paused_ && next_ < steps_.size()) {
      timer_.start();
      return;
    }
  }
  // The `QPointer` is null once the guarding object is destroyed, so `done` is skipped for a
  // closed dialog. The deletion is deferred because `Step` may be running from this object's own
  // timer signal.
  if (guard_ && done_) done_();
  deleteLater();
}

void Mirant::StartCheckKito() {
  // `QTimer::start` with an interval restarts a running timer, so repeated calls push the check
  // further out.
  TimerCheckKito.start(timings_.checkKitoMs);
}

// The `gox` command goes out at the old speed before the port is switched. If the switch then
// fails, the command has already been sent and the function returns false. The port settings are
// shown and stored only on success.
bool Mirant::AcceptMemoryUse(bool protocolData) {
  if (!port_.IsOpen()) {
    host_.ShowMessage(Translate("ComPortClosed"), AppTitle, BoxIcon::Warning);
    return false;
  }
  SendCommand(ProtConnCommand(protocolData));
  // The tester talks at 9600 baud from now on; the port stays open.
  const QString settings = "9600,n,8,1";
  const QString failure = port_.SetSettings(settings);
  if (!failure.isEmpty()) {
    host_.ShowMessage(Translate("PortDialogFehler") + " " +
                          Translate("PortSchrittGeschwindigkeit") + "\n" + failure,
                      AppTitle, BoxIcon::Warning);
    return false;
  }
  ShowAndStorePortSettings();
  return true;
}

}  // namespace mirant
