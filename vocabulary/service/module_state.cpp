// The one translation unit that holds the library's per-thread state.

#include "service/module_state.h"

#include <dlfcn.h>

#include <mutex>

#include "service/cls_translate.h"

namespace tabrix {

namespace {

// The calling thread's state. Every table lookup reads it, so the access is
// a plain pointer (one thread-local load, no initialisation check); the
// holder frees the state when the thread ends.
thread_local ModuleState* tState = nullptr;

struct StateHolder {
  std::unique_ptr<ModuleState> state;
  ~StateHolder() { tState = nullptr; }
};
thread_local StateHolder tHolder;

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

ModuleState& State() {
  if (ModuleState* state = tState) return *state;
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
