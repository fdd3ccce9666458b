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

// The calling thread's state.
ModuleState& State();

// The library's own text lookup of the calling thread, created on first use.
ClsTranslate& OwnTranslator();

}  // namespace tabrix
