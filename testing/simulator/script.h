#pragma once

#include <string>
#include <vector>

#include "simulator.h"

namespace kitosim {

// A script: one step a line, "#" starts a comment line.
//   wait MS                     let MS milliseconds pass
//   send TEXT                   send TEXT as given (\r \n \t \\ \xHH escapes)
//   garbage                     NUL, bytes above 0x7F, "$", ":", "@", "#", a lone CR
//   block DIR HEX               a frame block "@", direction, "#", length, "#", octets
//   bad-block                   a frame block whose length is no number
//   trace on|off                the bus carries the calls, or falls silent
//   records N                   the tester holds N new call records
//   delay MS                    each answer waits MS milliseconds
//   silence on|off              the tester sends and answers nothing
//   cut | cut-mid               the line is cut (after half a unit)
//   no-carrier-after K          a read-out through the modem breaks after K records
//   pause-after K MS            in a read-out the rest waits MS ms after K records
//   cut-record K                in a read-out record K is cut, no line end
//   garbage-after K             in a read-out a garbage line follows record K
//   break-off K                 in a read-out record K is cut and nothing follows
//   stray-after-answer on|off   a stray byte 0xFF follows each answer to a query
//   serial TEXT                 the tester's serial number becomes TEXT
//   silent-after-connect on|off the remote tester says nothing after "CONNECT"
//   no-dialtone on|off          dialling finds no dial tone
//   wrong-password on|off       the prompt refuses every password
//   prompt-with-connect on|off  "CONNECT" and the prompt in one write
//   ring                        the tester calls the PC
//   vanish                      the device disappears
//   quit                        the simulator ends
struct Step {
  std::string verb;
  std::string text;      // send: the bytes; block: the octets; serial: the number
  long long number = 0;  // wait, records, delay, and K of the faults that take one
  long long pause = 0;   // pause-after: the milliseconds
  bool flag = false;     // on/off; block: direction NT->TE
};

struct Script {
  std::vector<Step> steps;
  std::string error;  // names the line that could not be read
};
Script ParseScript(const std::string& text);

// Carries out a step that concerns the simulator alone ("wait", "vanish" and
// "quit" are the host's); `records` makes the records of "records N".
void ApplyStep(const Step& step, Simulator& simulator, Millis now,
               const std::function<std::vector<CallRecord>(int)>& records);

}  // namespace kitosim
