#pragma once

// The per-thread state of the library; internal, not installed for clients.

#include <memory>
#include <set>
#include <string>

#include "grammar/cls_ss_operation.h"
#include "service/cls_cause_list.h"
#include "service/cls_info_element.h"
#include "service/cls_item_list.h"
#include "service/cls_message.h"
#include "service/cls_state_group.h"
#include "service/dictionary.h"
#include "service/table_list.h"

namespace tabrix {

class ClsTranslate;

struct TranslateState {
  bool opened = false;
  std::shared_ptr<const Dictionary> dictionary;
  std::string path;
  std::string error;
  int language = Dictionary::kGerman;
  std::set<std::string> missing;
};

struct ModuleState {
#define TABRIX_SLOT(Name, Row) CollectionPtr<Row> Name;
  TABRIX_TABLES(TABRIX_SLOT)
#undef TABRIX_SLOT
  TranslateState translate;
  std::unique_ptr<ClsTranslate> ownTranslator;
};

namespace state_detail {
// The calling thread's state, null until its first use (module_state.cpp);
// constinit, so that a reader needs no check for an initialiser.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local ModuleState* tState;
// Builds it.
ModuleState& NewState();
}  // namespace state_detail

// The calling thread's state. Inline, as every table lookup reads it: one
// load and a test.
inline ModuleState& State() {
  if (ModuleState* state = state_detail::tState) [[likely]]
    return *state;
  return state_detail::NewState();
}

// The library's own text lookup of the calling thread, created on first use.
ClsTranslate& OwnTranslator();

}  // namespace tabrix
