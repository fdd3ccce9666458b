#pragma once

// The most heap a piece of code holds at once, over what was held before it,
// counted through AddressSanitizer's allocation hooks (every malloc, free and
// realloc, Qt's containers included). Not a timing: the bytes are exact,
// however slow the machine. Without AddressSanitizer nothing is counted and
// Available() is false.

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define KITO_PEAK_HEAP 1
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                              void (*)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void*);
}
#else
#define KITO_PEAK_HEAP 0
#endif

namespace kito::testing {

class PeakHeap {
 public:
  static bool Available() { return KITO_PEAK_HEAP != 0; }

  // Counts from now on.
  static void Start() {
#if KITO_PEAK_HEAP
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    (void)installed;
#endif
    inUse_ = 0;
    peak_ = 0;
    counting_ = true;
  }
  // Stops counting; the peak in bytes since Start.
  static std::int64_t Stop() {
    counting_ = false;
    return peak_;
  }
  // What was held at the last Stop, over what was held at Start.
  static std::int64_t Held() {
    return inUse_;
  }

 private:
#if KITO_PEAK_HEAP
  static void OnMalloc(const volatile void*, std::size_t size) {
    if (!counting_) return;
    const std::int64_t now = inUse_ += static_cast<std::int64_t>(size);
    std::int64_t peak = peak_;
    while (now > peak && !peak_.compare_exchange_weak(peak, now)) {
    }
  }
  static void OnFree(const volatile void* p) {
    if (counting_ && p) inUse_ -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
  }
#endif
  static inline std::atomic<bool> counting_{false};
  static inline std::atomic<std::int64_t> inUse_{0};
  static inline std::atomic<std::int64_t> peak_{0};
};

}  // namespace kito::testing
