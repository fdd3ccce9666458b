// The one translation unit that holds the library's per-thread state: the
// module state record and the default entry object.

#include "core/module_state.h"

#include "core/cls_binary_interface.h"

// The complete types of the shared decoders are not needed here: the record
// holds them through shared pointers, which carry their own deleters.

namespace orvin {

namespace {

struct ThreadRecord {
  ModuleState state;
  ClsBinaryInterface entry;
};

thread_local ThreadRecord tRecord;

}  // namespace

ModuleState& State() {
  return tRecord.state;
}

tabrix::clsInterface& Vocab() {
  ModuleState& state = tRecord.state;
  if (!state.glob_objInterface) state.glob_objInterface = std::make_unique<tabrix::clsInterface>();
  return *state.glob_objInterface;
}

ClsBinaryInterface& DefaultBinaryInterface() {
  return tRecord.entry;
}

void ResetThreadState() {
  tRecord.state = ModuleState{};
  // The default object stays where clients hold it; only its results go.
  tRecord.entry = ClsBinaryInterface{};
}

}  // namespace orvin
