#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kitosim {

// One thing the tester sees on the bus: a layer-1 event or a D-channel frame.
struct TraceEvent {
  bool networkToUser = false;  // "NT->TE", else "TE->NT"
  bool layer1 = false;
  int l1Event = 0;     // the layer-1 event number, for layer1
  std::string octets;  // the whole LAPD frame, for a frame
};

// The calls of a corpus file ("DIRECTION TAG HEX" lines; "# ---" begins a
// call, other "#" lines and empty lines are comments), each framed by the
// layer-1 events of activation before and deactivation after it. A file
// without "# ---" is one call.
struct Corpus {
  std::vector<std::vector<TraceEvent>> calls;
  std::string error;  // empty when the file was read
};
Corpus ReadCorpus(const std::string& path);
// The same from text, for tests.
Corpus ParseCorpus(const std::string& text, const std::string& name);

// The tester's monitor settings, in the order of its "Monitor" reply.
struct MonitorView {
  int l1 = 0;         // 1 on
  int l2 = 0;         // 1 hex, 2 text, 3 both
  int l3 = 0;         // the same
  int timestamp = 0;  // the remaining ones 1 on
  int tei = 0;
  int callRef = 0;
  int facility = 0;
  int callStates = 0;
  int raw = 0;
  int protDisc = 0;
};

// The trace lines the tester sends for one event (each ended by CR LF):
// `prefix` first (the playback progress, "NN% ", or empty), then the
// timestamp when switched on, the direction and the layer's parts as the
// view asks. A raw-mode frame is one line "hex:" without a layer tag. Hex
// lines: layer 2 is the frame without its layer-3 octets, layer 3 those
// octets of an I or UI frame on SAPI 0. Text lines are the decoder's one-line
// texts (decoded on the calling thread).
std::vector<std::string> TraceUnits(const TraceEvent& event, const MonitorView& view,
                                    std::chrono::sys_seconds time, const std::string& prefix);

// The layer-1 event's name as the vocabulary gives it.
std::string Layer1Name(int event);

// Octets as "08 01 05" in upper-case hex.
std::string HexText(const std::string& octets);

}  // namespace kitosim
