// The one translation unit that holds the library's per-thread state.

#include "service/module_state.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <mutex>
#include <new>

#include "service/cls_translate.h"

extern "C" void* __dso_handle;

namespace tabrix {

// The calling thread's state. Every table lookup reads it, so the access is
// a plain pointer (one thread-local load, no initialisation check); the
// holder frees the state when the thread ends.
// Initial-exec: the library is loaded with the program (and a pointer fits
// the spare static room of a later dlopen), so the load is one instruction
// off the thread pointer instead of a call of __tls_get_addr.
[[gnu::tls_model("initial-exec")]] constinit thread_local ModuleState* state_detail::tState =
    nullptr;

using state_detail::tState;

namespace {

// Set once the holder has freed the state: the thread is ending.
thread_local bool tEnded = false;

struct StateHolder {
  std::unique_ptr<ModuleState> state;
  ~StateHolder() {
    tState = nullptr;
    tEnded = true;
  }
};
thread_local StateHolder tHolder;

void FreeLateState(void* state) {
  if (tState == state) tState = nullptr;
  delete static_cast<ModuleState*>(state);
}

std::mutex gFolderMutex;
std::string gFolderOverride;

std::string LibraryDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&LibraryDirectory), &info) == 0 || !info.dli_fname)
    return ".";
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

// Builds the calling thread's state (kept apart, so that State() stays a
// load and a test).
[[gnu::noinline]] ModuleState& state_detail::NewState() {
  if (tEnded) {
    // A client's thread-local object uses the library in its destructor,
    // after the holder has gone. The state built for it is freed as soon as
    // that destructor has finished: the runtime runs a thread-exit function
    // registered now right after the one that is running.
    auto state = std::make_unique<ModuleState>();
    if (__cxxabiv1::__cxa_thread_atexit(FreeLateState, state.get(), &__dso_handle) != 0)
      throw std::bad_alloc();
    tState = state.release();
    return *tState;
  }
  tHolder.state = std::make_unique<ModuleState>();
  tState = tHolder.state.get();
  return *tState;
}

ClsTranslate& OwnTranslator() {
  ModuleState& state = State();
  if (!state.ownTranslator) state.ownTranslator = std::make_unique<ClsTranslate>();
  return *state.ownTranslator;
}

std::string DictionaryFolder() {
  {
    std::lock_guard lock(gFolderMutex);
    if (!gFolderOverride.empty()) return gFolderOverride;
  }
  static const std::string folder = LibraryDirectory() + "/Multilng";
  return folder;
}

void SetDictionaryFolder(const std::string& folder) {
  std::lock_guard lock(gFolderMutex);
  gFolderOverride = folder;
}

void ResetThreadState() {
  tState = nullptr;
  tHolder.state.reset();
}

}  // namespace tabrix
