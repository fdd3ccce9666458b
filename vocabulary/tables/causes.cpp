#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

CauseTablePtr MakeCauses() {
  auto table = std::make_shared<CauseTable>();
  auto row = std::make_shared<ClsCauseList>();
  row->strName = "Unknown Cause value";
  row->strShort = kFallbackKey;
  row->strHex = Inteface::HexText(0);
  table->Add(row, kFallbackKey);
  return table;
}

ItemTablePtr MakeCauseClass() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeCauseRecommendation() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeLocation() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeCodingStandard() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
