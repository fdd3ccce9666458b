// Records the line settings the serial link hands to the kernel. A
// pseudo-terminal keeps 8 data bits and no parity whatever it is told, so
// those two can only be checked here, where they leave the program; speed,
// stop bits and handshaking are checked on the far end.

#include "termios_spy.h"

#include <dlfcn.h>

#include <mutex>

namespace {
std::mutex g_mutex;
std::vector<termios> g_set;
}  // namespace

extern "C" int tcsetattr(int fd, int action, const struct termios* t) {
  using Real = int (*)(int, int, const struct termios*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "tcsetattr"));
  if (t) {
    std::lock_guard lock(g_mutex);
    g_set.push_back(*t);
  }
  return real(fd, action, t);
}

namespace kito::test {

std::vector<termios> TermiosSet() {
  std::lock_guard lock(g_mutex);
  return g_set;
}

void ForgetTermiosSet() {
  std::lock_guard lock(g_mutex);
  g_set.clear();
}

}  // namespace kito::test
