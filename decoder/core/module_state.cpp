// The one translation unit that holds the library's per-thread state: the
// module state record and the default entry object.

#include "core/module_state.h"

#include <cxxabi.h>

#include <memory>
#include <new>

#include "core/cls_binary_interface.h"
#include "texttrace/cls_dss1_l2.h"
#include "texttrace/cls_dss1_l3.h"

// The complete types of the shared decoders are not needed here: the record
// holds them through shared pointers, which carry their own deleters.

extern "C" void* __dso_handle;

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
// Initial-exec: the library is loaded with the program (and a pointer fits
// the spare static room of a later dlopen), so the load is one instruction
// off the thread pointer instead of a call of __tls_get_addr.
[[gnu::tls_model("initial-exec")]] thread_local ThreadRecord* tRecord = nullptr;
}  // namespace

// The module state of tRecord, set and cleared with it, for the inline
// State().
[[gnu::tls_model("initial-exec")]] constinit thread_local ModuleState* state_detail::tState =
    nullptr;

namespace {

// Set once the holder has freed the record: the thread is ending.
thread_local bool tEnded = false;

struct RecordHolder {
  std::unique_ptr<ThreadRecord> record;
  ~RecordHolder() {
    tRecord = nullptr;
    state_detail::tState = nullptr;
    tEnded = true;
  }
};
thread_local RecordHolder tHolder;

void FreeLateRecord(void* record) {
  if (tRecord == record) {
    tRecord = nullptr;
    state_detail::tState = nullptr;
  }
  delete static_cast<ThreadRecord*>(record);
}

// Builds the calling thread's record (kept apart, so that Record() stays a
// load and a test).
[[gnu::noinline]] ThreadRecord& NewRecord() {
  if (tEnded) {
    // A client's thread-local object uses the library in its destructor,
    // after the holder has gone. The record built for it is freed as soon as
    // that destructor has finished: the runtime runs a thread-exit function
    // registered now right after the one that is running.
    auto record = std::make_unique<ThreadRecord>();
    if (__cxxabiv1::__cxa_thread_atexit(FreeLateRecord, record.get(), &__dso_handle) != 0)
      throw std::bad_alloc();
    tRecord = record.release();
    state_detail::tState = &tRecord->state;
    return *tRecord;
  }
  tHolder.record = std::make_unique<ThreadRecord>();
  tRecord = tHolder.record.get();
  state_detail::tState = &tRecord->state;
  return *tRecord;
}

inline ThreadRecord& Record() {
  if (ThreadRecord* record = tRecord) [[likely]]
    return *record;
  return NewRecord();
}

}  // namespace

ModuleState& state_detail::NewState() {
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
