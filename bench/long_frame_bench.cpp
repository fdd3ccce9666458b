// Cost of DecodeBinaryLine on long frames: time per octet and peak memory
// should not grow with the frame's length.
//
// Three kinds of frame, each of 1 KiB, 64 KiB and 1 MiB of octets:
// - ones: a SETUP header and then one-octet elements (Sending complete), one
//   element object each;
// - sapi16: a frame on SAPI 16 that is not an I frame, every octet of it
//   listed as not decoded;
// - display: a SETUP header and then Display elements of 255 characters.
// The one-octet frames are also decoded with 10,000 and 300,000 elements,
// for the memory per element.
//
// The timed loop decodes the same frame again and again, so each decode
// finds the elements of the one before (which it takes over, see
// ClsBinaryInterface); first_ns_per_octet is the time of the decode after a
// frame without elements, which allocates every element anew.
//
// Counters: ns_per_octet (CPU time per octet of the frame), peak_MiB (the most
// heap memory held at once while the frame is decoded, from a decode outside
// the timed loop, measured through the allocation functions of this program)
// and, where the frame has elements, peak_B_per_element.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>

#include "orvin.h"
#include "replaced_allocation.h"

namespace {

// Heap in use and its peak while gCounting is set.
bool gCounting = false;
std::int64_t gInUse = 0;
std::int64_t gPeak = 0;

}  // namespace

void* kito::replaced_allocation::Allocate(std::size_t size) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p && gCounting) {
    gInUse += static_cast<std::int64_t>(malloc_usable_size(p));
    gPeak = std::max(gPeak, gInUse);
  }
  return p;
}

void kito::replaced_allocation::Free(void* p) noexcept {
  if (gCounting && p) gInUse -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}

namespace {

enum Kind { kOnes, kSapi16, kDisplay };

// CPU time of this thread: on a shared machine, time the decode spends
// waiting for a core is no cost of the decode.
double ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

struct Frame {
  std::string hex;
  std::string tag;
};

// A frame of about `octets` octets of a kind, as hex text.
Frame MakeFrame(Kind kind, std::size_t octets) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string bytes;
  Frame frame;
  switch (kind) {
    case kOnes:
      bytes = "\x08\x01\x05\x05";
      bytes.resize(octets, '\xA1');
      frame.tag = "L3";
      break;
    case kSapi16:
      bytes = "\x40\x01\x03";
      bytes.resize(octets, '\xFF');
      frame.tag = "L-";
      break;
    case kDisplay:
      bytes = "\x08\x01\x05\x05";
      while (bytes.size() + 257 <= octets) bytes += "\x28\xFF" + std::string(255, 'A');
      frame.tag = "L3";
      break;
  }
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    frame.hex += kDigits[u >> 4];
    frame.hex += kDigits[u & 0x0F];
  }
  return frame;
}

void DecodeLongFrame(benchmark::State& state, Kind kind) {
  const auto octets = static_cast<std::size_t>(state.range(0));
  const Frame frame = MakeFrame(kind, octets);
  auto& decoder = orvin::DefaultBinaryInterface();

  // Peak memory of one decode, the previous frame's results already gone.
  decoder.DecodeBinaryLine("08 01 05 05", "TE->NT", "L3");
  gInUse = gPeak = 0;
  gCounting = true;
  const double firstStart = ThreadCpuNs();
  decoder.DecodeBinaryLine(frame.hex, "TE->NT", frame.tag);
  const double first = ThreadCpuNs() - firstStart;
  gCounting = false;
  const double peak = static_cast<double>(gPeak);
  const std::size_t elements = decoder.ColIe ? decoder.ColIe->Count() : 0;

  const double start = ThreadCpuNs();
  for (auto _ : state) {
    decoder.DecodeBinaryLine(frame.hex, "TE->NT", frame.tag);
    benchmark::DoNotOptimize(decoder.ColIe);
    benchmark::DoNotOptimize(decoder.headerX31);
  }
  const double ns = ThreadCpuNs() - start;
  const double total = static_cast<double>(octets) * static_cast<double>(state.iterations());
  state.counters["ns_per_octet"] = ns / total;
  state.counters["first_ns_per_octet"] = first / static_cast<double>(octets);
  state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
  if (elements > 0) state.counters["peak_B_per_element"] = peak / static_cast<double>(elements);
  state.counters["elements"] = static_cast<double>(elements);
}

}  // namespace

BENCHMARK_CAPTURE(DecodeLongFrame, ones, kOnes)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Arg(10'004)
    ->Arg(300'004)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeLongFrame, sapi16, kSapi16)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeLongFrame, display, kDisplay)
    ->Arg(1 << 10)
    ->Arg(1 << 16)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
