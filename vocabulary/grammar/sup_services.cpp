#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

SupServTablePtr MakeSupServices() {
  auto table = std::make_shared<SupServTable>();
  auto row = std::make_shared<ClsSupServ>();
  row->intNr = -1;
  row->strShort = kFallbackKey;
  row->strName = "Unknown supplementary service";
  table->Add(row, kFallbackKey);
  return table;
}

SSOperationTablePtr MakeSSOperation() {
  return std::make_shared<SSOperationTable>();
}

}  // namespace tabrix::tables
