// Linked into a copy of decode-frames for its tests: replaces the global
// allocation functions so that, with KITO_ALLOCATION_CAP_MB set, memory runs
// out once the program holds that many MiB (as under `ulimit -v`, which the
// sanitizers' reserved address space rules out). Without it nothing changes.

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::size_t Cap() {
  static const std::size_t cap = [] {
    const char* text = std::getenv("KITO_ALLOCATION_CAP_MB");
    return text != nullptr ? std::strtoull(text, nullptr, 10) << 20 : std::size_t{0};
  }();
  return cap;
}

std::atomic<std::size_t> gHeld{0};

void* Allocate(std::size_t size) noexcept {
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

void Free(void* p) noexcept {
  if (p == nullptr) return;
  gHeld.fetch_sub(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
