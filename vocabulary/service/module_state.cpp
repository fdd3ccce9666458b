// The one translation unit that holds the library's per-thread state.

#include "service/module_state.h"

#include <dlfcn.h>

#include <mutex>

#include "service/cls_translate.h"

namespace tabrix {

namespace {

thread_local std::unique_ptr<ModuleState> tState;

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
  if (!tState) tState = std::make_unique<ModuleState>();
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
  tState.reset();
}

}  // namespace tabrix
