// libFuzzer target over the text-trace expansion: DekodeVertikalL2 and
// DekodeVertikalL3.
//
// Input: one selector octet, then the line as raw bytes. Bit 1 of the
// selector picks the expander (clear: layer 2, set: layer 3). The seeds are
// the one-line texts of testing/corpus/text/.
//
// The expanders must not throw; as in fuzz_decode_line, __cxa_throw is
// interposed and aborts on any throw at all. The shared expander objects are
// kept across inputs, as the terminal keeps them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "texttrace/cls_dss1_l2.h"
#include "texttrace/cls_dss1_l3.h"

extern "C" {

[[noreturn]] void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
  (void)thrown;
  (void)destroy;
  std::fprintf(stderr, "==fuzz== exception thrown inside the expander: %s\n",
               type ? type->name() : "(unknown type)");
  std::abort();
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool layer3 = (data[0] & 0x01) != 0;
  std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string listing;
  if (layer3)
    orvin::DefaultDSS1L3().DekodeVertikalL3(line, listing);
  else
    orvin::DefaultDSS1L2().DekodeVertikalL2(line, listing);
  volatile std::size_t sink = listing.size() + line.size();
  (void)sink;
  return 0;
}

}  // extern "C"
