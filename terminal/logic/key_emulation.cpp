/*
 * Starts the key emulation: busy display, command "gotc1", then the reply check timer.
 */
#include "mirant.h"

namespace mirant {

void Mirant::StartKeyEmulation() {
  host_.SetBusy(true);
  state.bReplyReceived = false;
  SendCommand("gotc1");
  TimerCheckKito.start(timings_.checkKitoMs);
}

}  // namespace mirant
