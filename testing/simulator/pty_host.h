#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "simulator.h"

class QSocketNotifier;

namespace kitosim {

// Puts a Simulator on a pseudo-terminal: the program under test opens the
// slave side (or a stable link to it) like a serial port. Runs in the Qt
// event loop of its thread, so tests can keep it beside the program's serial
// link in one process.
//
// - The slave starts raw, 9600 baud, 8N1 (set through the master).
// - While no program has the slave open, reads on the master fail: the host
//   drops the output (a PC port that is closed hears nothing), stops
//   watching and looks again every 100 ms.
// - When the slave's settings (as the master reads them) are not the
//   tester's speed and 8N1, what the PC sends is lost and what it receives is
//   garbled, as on a real line.
class PtyHost : public QObject {
  Q_OBJECT

 public:
  explicit PtyHost(Simulator& simulator, QObject* parent = nullptr);
  ~PtyHost() override;

  // Opens the pseudo-terminal and, when `link` is not empty, makes `link` a
  // symbolic link to its slave (replacing an older link, never a file).
  bool Start(const QString& link, QString* error);
  QString SlaveName() const { return slave_; }
  // The simulator's clock: milliseconds since the host was made.
  Millis Now() const { return clock_.elapsed(); }
  // The device vanishes: the pseudo-terminal is closed and the link removed.
  void Vanish();
  bool Running() const { return master_ >= 0; }
  // Whether a program has the slave open.
  bool PcConnected() const { return connected_; }

  // Bytes read from the PC so far, understood or not.
  std::size_t BytesRead() const { return bytesRead_; }

  // Runs the simulator now (after a scripted step), sending what is due.
  void Pump();

 private:
  void OnReadable();
  void OnProbe();
  void Lost();
  bool LineMatches() const;
  void Flush();

  Simulator& simulator_;
  QElapsedTimer clock_;
  int master_ = -1;
  QString slave_;
  QString link_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer tick_;
  QTimer probe_;
  bool connected_ = false;
  std::size_t bytesRead_ = 0;
  QByteArray pending_;  // written in part: the rest waits for room
};

}  // namespace kitosim
