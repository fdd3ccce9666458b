// Linked into a copy of decode-frames for its tests: with KITO_ALLOCATION_CAP_MB
// set, memory runs out once the program holds that many MiB (as under
// `ulimit -v`, which the sanitizers' reserved address space rules out).
// Without it nothing changes.

#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include "replaced_allocation.h"

namespace {

std::size_t Cap() {
  static const std::size_t cap = [] {
    const char* text = std::getenv("KITO_ALLOCATION_CAP_MB");
    return text != nullptr ? std::strtoull(text, nullptr, 10) << 20 : std::size_t{0};
  }();
  return cap;
}

std::atomic<std::size_t> gHeld{0};

}  // namespace

void* kito::replaced_allocation::Allocate(std::size_t size) noexcept {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  const std::size_t usable = malloc_usable_size(p);
  if (gHeld.fetch_add(usable) + usable > Cap() && Cap() != 0) {
    gHeld.fetch_sub(usable);
    std::free(p);
    return nullptr;
  }
  return p;
}

void kito::replaced_allocation::Free(void* p) noexcept {
  if (p == nullptr) return;
  gHeld.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
