// Throughput of ClsBinaryInterface::DecodeBinaryLine on the frame corpus.
//
// Each benchmark decodes every frame of its corpus file once per iteration,
// in file order, and reports frames per second (items_per_second). The whole
// calls of calls.txt are the realistic mix: about half of their frames are
// layer-2 frames without a message, the rest call-control messages with a few
// elements each.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orvin.h"

namespace {

struct Frame {
  std::string direction;
  std::string tag;
  std::string hex;
};

// Reads a corpus file: "DIRECTION TAG HEX..." lines, "#" comments.
std::vector<Frame> LoadCorpus(const std::string& name) {
  std::vector<Frame> frames;
  std::ifstream file(std::string(KITO_CORPUS_DIR) + "/" + name);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    Frame frame;
    if (!(words >> frame.direction) || frame.direction[0] == '#') continue;
    words >> frame.tag;
    std::getline(words, frame.hex);
    frames.push_back(std::move(frame));
  }
  return frames;
}

void DecodeCorpus(benchmark::State& state, const std::vector<std::string>& files) {
  std::vector<Frame> frames;
  for (const auto& name : files) {
    auto part = LoadCorpus(name);
    frames.insert(frames.end(), part.begin(), part.end());
  }
  if (frames.empty()) {
    state.SkipWithError("corpus not found");
    return;
  }
  auto& decoder = orvin::DefaultBinaryInterface();
  for (auto _ : state) {
    for (const auto& frame : frames) {
      decoder.DecodeBinaryLine(frame.hex, frame.direction, frame.tag);
      benchmark::DoNotOptimize(decoder.Control);
      benchmark::DoNotOptimize(decoder.ColIe);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frames.size()));
}

// Decoding and then reading every listing and summary part, as the terminal
// does for each frame it shows.
void DecodeAndRead(benchmark::State& state) {
  auto frames = LoadCorpus("calls.txt");
  if (frames.empty()) {
    state.SkipWithError("corpus not found");
    return;
  }
  auto& decoder = orvin::DefaultBinaryInterface();
  for (auto _ : state) {
    for (const auto& frame : frames) {
      decoder.DecodeBinaryLine(frame.hex, frame.direction, frame.tag);
      std::string listing;
      std::string summary;
      if (decoder.Adress) {
        listing += decoder.Adress->m_strBinOut;
        summary += decoder.Adress->m_strTextOut;
      }
      if (decoder.Control) {
        listing += decoder.Control->m_strBinOut;
        summary += decoder.Control->m_strTextOut;
      }
      if (decoder.header) {
        listing += decoder.header->strBinOut;
        summary += decoder.header->strTextOut;
      }
      if (decoder.ColIe) {
        for (std::size_t i = 1; i <= decoder.ColIe->Count(); ++i) {
          const auto element = decoder.ColIe->Item(static_cast<int>(i));
          listing += element->m_strHeader;
          listing += element->m_strBinOut;
          summary += element->m_strTextOut;
        }
      }
      benchmark::DoNotOptimize(listing.data());
      benchmark::DoNotOptimize(summary.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(frames.size()));
}

}  // namespace

BENCHMARK_CAPTURE(DecodeCorpus, calls, std::vector<std::string>{"calls.txt"});
BENCHMARK_CAPTURE(DecodeCorpus, layer2, std::vector<std::string>{"layer2.txt"});
BENCHMARK_CAPTURE(DecodeCorpus, tei, std::vector<std::string>{"tei.txt"});
BENCHMARK_CAPTURE(DecodeCorpus, elements, std::vector<std::string>{"elements.txt"});
BENCHMARK_CAPTURE(DecodeCorpus, all,
                  std::vector<std::string>{"calls.txt", "layer2.txt", "tei.txt", "elements.txt"});
// Facility elements (components and supplementary-service arguments) and
// X.25 packets on SAPI 16.
BENCHMARK_CAPTURE(DecodeCorpus, facility, std::vector<std::string>{"facility.txt"});
BENCHMARK_CAPTURE(DecodeCorpus, x31, std::vector<std::string>{"x31.txt"});
BENCHMARK(DecodeAndRead);

BENCHMARK_MAIN();
