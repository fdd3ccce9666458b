// Text-trace expansion of long hostile lines: time and peak memory per
// element must stay flat from 1,000 to 100,000 elements, although every bare
// mnemonic takes the rest of the line as its text.
//
// Counters: items_per_second (elements), peak_bytes_per_element (the most
// heap held during one expansion, divided by the elements).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "orvin.h"
#include "replaced_allocation.h"

namespace {

std::atomic<std::size_t> gHeld{0};
std::atomic<std::size_t> gPeak{0};

}  // namespace

void* kito::replaced_allocation::Allocate(std::size_t size) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  const std::size_t held = gHeld += malloc_usable_size(p);
  std::size_t peak = gPeak.load(std::memory_order_relaxed);
  while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
  }
  return p;
}

void kito::replaced_allocation::Free(void* p) noexcept {
  if (p == nullptr) return;
  gHeld -= malloc_usable_size(p);
  std::free(p);
}

namespace {

// A Setup line of `count` bare mnemonics ("display", "sendComp", "cause"),
// with a bracketed display and cause at the end for them to find.
std::string HostileLine(int count) {
  static const char* const kBare[] = {" display", " sendComp", " cause", " md"};
  std::string line = "TE->NT L3 pd:DSS1 cr:01 Setup";
  for (int i = 0; i < count; ++i) line += kBare[i % 4];
  line += " display[ia5=" + std::string(200, 'x') + "] cause[cv=10(normCallClear)!]";
  return line;
}

void ExpandLongLine(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = HostileLine(count);
  auto& l3 = orvin::DefaultDSS1L3();
  std::size_t peak = 0;
  for (auto _ : state) {
    std::string line = text;
    std::string listing;
    const std::size_t before = gHeld.load();
    gPeak = before;
    l3.DekodeVertikalL3(line, listing);
    peak = std::max(peak, gPeak.load() - before);
    benchmark::DoNotOptimize(listing.data());
    if (listing.empty()) state.SkipWithError("line not expanded");
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["peak_bytes_per_element"] = static_cast<double>(peak) / count;
}

// Ordinary layer-2 and layer-3 lines, for comparison.
void ExpandOrdinaryLines(benchmark::State& state) {
  const std::string l2 = "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=05 n(r)=03 pol";
  const std::string l3 =
      "TE->NT L3 tei:40 pd:DSS1 cr:01 Setup 301234567->40987654 bc[itc=0(speech),itr=10] "
      "chi[ics=3(any)] hlc[hlci=1] sendComp";
  for (auto _ : state) {
    std::string line = l2;
    std::string listing;
    orvin::DefaultDSS1L2().DekodeVertikalL2(line, listing);
    line = l3;
    orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
    benchmark::DoNotOptimize(listing.data());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}

// The one-line texts of testing/corpus/text/ (every corpus frame's layer-2
// and layer-3 text, Facility texts among them), each expanded once per
// iteration; items are lines.
void ExpandCorpusTexts(benchmark::State& state) {
  std::vector<std::pair<bool, std::string>> lines;
  for (const char* name : {"layer2.txt", "layer3.txt"}) {
    std::ifstream in(std::string(KITO_CORPUS_DIR) + "/text/" + name, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.emplace_back(line.find(" L3 ") == 6, line);
  }
  if (lines.empty()) {
    state.SkipWithError("no text corpus");
    return;
  }
  for (auto _ : state) {
    for (const auto& [layer3, text] : lines) {
      std::string line = text;
      std::string listing;
      if (layer3)
        orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
      else
        orvin::DefaultDSS1L2().DekodeVertikalL2(line, listing);
      benchmark::DoNotOptimize(listing.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

}  // namespace

BENCHMARK(ExpandCorpusTexts);
BENCHMARK(ExpandLongLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExpandOrdinaryLines);

BENCHMARK_MAIN();
