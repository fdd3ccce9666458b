// The one translation unit that holds the library's per-thread state: the
// module state record and the default entry object.

#include "core/module_state.h"

#include <memory>

#include "core/cls_binary_interface.h"

// The complete types of the shared decoders are not needed here: the record
// holds them through shared pointers, which carry their own deleters.

namespace orvin {

namespace {

struct ThreadRecord {
  ModuleState state;
  ClsBinaryInterface entry;
};

// The calling thread's record, created on first use. Every decoder reads the
// module state, so the access is a plain pointer (one thread-local load, no
// initialisation check); the holder frees the record when the thread ends.
thread_local ThreadRecord* tRecord = nullptr;

struct RecordHolder {
  std::unique_ptr<ThreadRecord> record;
  ~RecordHolder() { tRecord = nullptr; }
};
thread_local RecordHolder tHolder;

ThreadRecord& Record() {
  if (ThreadRecord* record = tRecord) return *record;
  tHolder.record = std::make_unique<ThreadRecord>();
  tRecord = tHolder.record.get();
  return *tRecord;
}

}  // namespace

ModuleState& State() {
  return Record().state;
}

tabrix::clsInterface& Vocab() {
  ModuleState& state = Record().state;
  if (!state.glob_objInterface) state.glob_objInterface = std::make_unique<tabrix::clsInterface>();
  return *state.glob_objInterface;
}

ClsBinaryInterface& DefaultBinaryInterface() {
  return Record().entry;
}

void ResetThreadState() {
  ThreadRecord& record = Record();
  record.state = ModuleState{};
  // The default object stays where clients hold it; only its results go.
  record.entry = ClsBinaryInterface{};
}

}  // namespace orvin
