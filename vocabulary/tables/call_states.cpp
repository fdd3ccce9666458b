#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

StateGroupTablePtr MakeStates() {
  auto table = std::make_shared<StateGroupTable>();
  auto row = std::make_shared<ClsStateGroup>();
  row->intNr = -1;
  row->strShort = kFallbackKey;
  table->Add(row, kFallbackKey);
  return table;
}

}  // namespace tabrix::tables
