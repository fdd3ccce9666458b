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

void BufferPool::Recycle(std::string& text) {
  // The highest class the capacity reaches; a smaller buffer just goes.
  const std::size_t capacity = text.capacity();
  std::size_t c = kClasses.size();
  while (c > 0 && capacity < kClasses[c - 1]) --c;
  if (c > 0) {
    std::vector<std::string>& spares = spares_[c - 1];
    if (spares.size() < kLimit) {
      if (spares.capacity() == 0) spares.reserve(kLimit);
      spares.push_back(std::move(text));
      spares.back().clear();
    }
  }
  text.clear();
}

void BufferPool::Reuse(std::string& text, std::size_t capacity) {
  if (text.capacity() >= capacity) return;
  if (text.empty()) {
    // The first class that guarantees the capacity, or any above it.
    for (std::size_t c = 0; c < kClasses.size(); ++c) {
      if (kClasses[c] < capacity || spares_[c].empty()) continue;
      text = std::move(spares_[c].back());
      spares_[c].pop_back();
      return;
    }
  }
  text.reserve(capacity);
}

void ReuseBuffer(std::string& text, std::size_t capacity) {
  if (text.capacity() >= capacity) return;
  Record().state.spareBuffers.Reuse(text, capacity);
}

void ResetThreadState() {
  ThreadRecord& record = Record();
  record.state = ModuleState{};
  // The default object stays where clients hold it; only its results go.
  record.entry = ClsBinaryInterface{};
}

}  // namespace orvin
