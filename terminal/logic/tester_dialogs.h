#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "terminal_state.h"

// What the tester dialogs decide without a window: how a reply is normalised
// into what the controls show, and which commands an accept sends.

namespace mirant {

class Mirant;

// --- monitor output ("Monitor" reply, "gom" commands)

// The dialog's controls: an option index per layer (-1 none selected) and the
// check boxes.
struct OnlineFilterValues {
  int l1 = -1;  // 0 "Inaktiv", 1 "Aktiv"
  int l2 = -1;  // 0 "Inaktiv", 1 "Hex", 2 "Text", 3 "Hex && Text"
  int l3 = -1;
  bool l2Vertikal = false;
  bool l3Vertikal = false;
  bool tei = false;
  bool protDisc = false;
  bool cr = false;
  bool procState = false;
  bool fac = false;
  bool zeitStempel = false;
  bool rawMode = false;
  bool rohVertikal = false;
  bool suppressProzent = false;
};

// Sets every two-valued field of the monitor settings that is neither 0 nor
// 1 to 0, then gives the controls: a layer whose value is out of range keeps
// the option `shown` had.
OnlineFilterValues NormaliseMonitor(TerminalState& state, const OnlineFilterValues& shown);

// The accept's steps in order. Each of the first thirteen is followed by a
// pause (empty: the step sends nothing but still pauses); the rest go out one
// right after the other.
QStringList OnlineFilterSteps(const OnlineFilterValues& values);
constexpr int kPausedOnlineFilterSteps = 13;

// The four settings of the PC side the accept takes over.
void TakeOnlineFilterPcSettings(TerminalState& state, const OnlineFilterValues& values);

// --- recording and playback ("Analyse" reply, "goa" commands)

// Which menus and read-pointer controls are shown in a recorder mode.
struct AnalyseView {
  bool aufzeichnung = false;  // the menu "&Aufzeichnung"
  bool aufzeichnungStoppen = false;
  bool aufzeichnungStarten = false;
  bool aufzeichnungFortsetzen = false;
  bool aufzeichnungInitialisieren = false;
  bool wiedergabe = false;  // the menu "&Wiedergabe"
  bool wiedergabeStoppen = false;
  bool wiedergabeStarten = false;
  bool wiedergabeFortsetzen = false;
  bool geheNach = false;    // the button "Gehe zu Position"
  bool leseZeiger = false;  // its label, box and "%"
};

// Sets a layer flag that is neither 0 nor 1 to 0.
void NormaliseAnalyse(TerminalState& state);
// The view of a mode; none for a mode the dialog leaves as it is.
std::optional<AnalyseView> AnalyseViewFor(int mode, int readPercent);
QStringList AnalyseAcceptCommands(bool l1, bool l2, bool l3);
// The whole percentage of a position box (trimmed, numeric, rounded, 0 to
// 100); none when the text is not one.
std::optional<int> ParsePosition(const QString& text);
// The recorder menus' commands by menu name ("mnuAufzeichnungStarten"…).
QString RecorderCommand(const QString& menuName);

// --- memory statistics

constexpr int kStatisticsRows = 8;

struct StatisticsRow {
  QString total, busy, free, passes, write, read, begin;
};

struct StatisticsView {
  std::array<StatisticsRow, kStatisticsRows> rows;
  QString totalSize, busySize, freeSize;  // the sum row
  QString writePercent, readPercent;
};

// One tick's picture of the record; sets `TotalSize` and `FreeSize`. A bank
// count above the grid fills the grid; a bank number outside it fills no box.
StatisticsView ComputeStatistics(TerminalState& state);

// --- call records ("Connection" reply, "gov" commands)

struct ConnectionValues {
  std::array<bool, 4> erfassung{};
  int outMod = -1;  // 0 "Hash separiert", 1 "Klartext", -1 none selected
  QString currency;
  QString price;
};

ConnectionValues NormaliseConnection(TerminalState& state);
QStringList ConnectionAcceptCommands(const ConnectionValues& values);

// --- use of the additional memory ("ProtConn" reply, "gox" commands)

inline bool ProtConnShowsCallRecords(int mode) {
  return mode != 0;
}
inline QString ProtConnCommand(bool protocolData) {
  return protocolData ? "gox0" : "gox1";
}

// Sends a list of commands with a pause after each of the first `paused`,
// the rest right after the last pause, on a timer: the thread never waits. A
// sequence once started is sent whole, even when the dialog that started it
// closes; `done` runs after the last command when its `guard` still lives.
class CommandSequence : public QObject {
  Q_OBJECT

 public:
  static CommandSequence* Start(Mirant& module, QStringList steps, int paused, int pauseMs,
                                QPointer<QObject> guard, std::function<void()> done);
  bool Finished() const { return next_ >= steps_.size(); }

 private:
  CommandSequence(Mirant& module, QStringList steps, int paused, int pauseMs,
                  QPointer<QObject> guard, std::function<void()> done);
  void Step();

  Mirant& module_;
  QStringList steps_;
  int paused_;
  qsizetype next_ = 0;
  QTimer timer_;
  QPointer<QObject> guard_;
  std::function<void()> done_;
};

}  // namespace mirant
