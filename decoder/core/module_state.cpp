// The one translation unit that holds the library's per-thread state: the
// module state record and the default entry object.

#include "core/module_state.h"

#include <memory>

#include "core/cls_binary_interface.h"
#include "texttrace/cls_dss1_l2.h"
#include "texttrace/cls_dss1_l3.h"

// The complete types of the shared decoders are not needed here: the record
// holds them through shared pointers, which carry their own deleters.

namespace orvin {

namespace {

struct ThreadRecord {
  ModuleState state;
  ClsBinaryInterface entry;
  // The text-trace default objects, made on first use: making a ClsDSS1L3
  // fills a table of the module state, which must exist by then.
  std::unique_ptr<ClsDSS1L2> textL2;
  std::unique_ptr<ClsDSS1L3> textL3;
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

ClsDSS1L2& DefaultDSS1L2() {
  ThreadRecord& record = Record();
  if (!record.textL2) record.textL2 = std::make_unique<ClsDSS1L2>();
  return *record.textL2;
}

ClsDSS1L3& DefaultDSS1L3() {
  ThreadRecord& record = Record();
  if (!record.textL3) record.textL3 = std::make_unique<ClsDSS1L3>();
  return *record.textL3;
}

void ResetThreadState() {
  ThreadRecord& record = Record();
  record.state = ModuleState{};
  // The default objects stay where clients hold them; only their results go.
  record.entry = ClsBinaryInterface{};
  if (record.textL2) record.textL2->Init();
  if (record.textL3) *record.textL3 = ClsDSS1L3{};
}

}  // namespace orvin
