#pragma once

#include <termios.h>

#include <QByteArray>
#include <QString>
#include <functional>

namespace kito::test {

// Runs the Qt event loop until `condition` holds or `timeout_ms` has passed;
// returns whether it holds. For waiting on signals and on the far end of a
// pseudo-terminal without fixed sleeps.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 10000);

// A pseudo-terminal pair (openpty) for tests that play the far end of a
// serial line: a program under test opens SlavePath() like a serial port,
// the test reads and writes the master side.
//
// The test keeps its own descriptor of the slave open, so the far end's
// reads never see a hang-up while the program closes and reopens the port;
// CloseFarEnd() drops both, which makes the device vanish for the program.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool IsValid() const { return master_ >= 0; }
  // "/dev/pts/N".
  const QString& SlavePath() const { return slave_path_; }
  int MasterFd() const { return master_; }

  // Writes every byte to the program under test; false on an error.
  bool Write(const QByteArray& bytes);
  // Whatever the program has sent so far and the test has not yet taken,
  // without waiting.
  QByteArray ReadAvailable();
  // Waits (running the event loop) until at least `count` bytes have come
  // from the program, and returns all bytes read; fewer on time-out.
  QByteArray ReadAtLeast(int count, int timeout_ms = 10000);

  // The line settings of the slave as the master sees them.
  bool Termios(termios& out) const;

  // Closes the master and the test's slave descriptor: for the program the
  // device has gone.
  void CloseFarEnd();

 private:
  int master_ = -1;
  int slave_ = -1;
  QString slave_path_;
};

}  // namespace kito::test
