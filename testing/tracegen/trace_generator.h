#pragma once

// Large trace files for tests and benchmarks: the frames of testing/corpus/
// in the tester's line forms (through the simulator's trace helper), written
// as a recording and as a saved rich-text monitor.

#include <cstddef>
#include <string>
#include <vector>

#include "trace_files.h"

namespace kito::tracegen {

struct TraceOptions {
  std::size_t lines = 1000;
  unsigned seed = 1;
};

struct GeneratedTrace {
  // The recording: one unit a line, each ended by ";" CR LF, one byte per
  // character.
  std::string recording;
  // The same lines as the monitor holds them: LF line ends, each in the
  // colour the terminal gives its class (default colours).
  std::vector<mirant::TextRun> monitor;
  std::size_t lines = 0;
};

// N lines: timestamps, both directions, layer-1 events, layer-2 and layer-3
// text and hex lines, raw frames, playback prefixes and some irregular lines
// (an irregular layer-3 message, a cut hex line, text the decoders do not
// know). The same options give the same lines.
GeneratedTrace GenerateTrace(const TraceOptions& options);

// The monitor as a rich-text file.
std::string MonitorRtf(const GeneratedTrace& trace);

// The plain rich text of a word processor: font and colour tables, groups to
// skip, codes, Unicode with its replacement, a picture, binary data.
std::string WordProcessorRtf();

// Writes bytes to a file; false when it could not.
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace kito::tracegen
