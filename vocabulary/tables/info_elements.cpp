#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

InfoElementTablePtr MakeIE() {
  auto table = std::make_shared<InfoElementTable>();
  auto row = std::make_shared<ClsInfoElement>();
  row->strName = "Unknown information element";
  row->strShort = kFallbackKey;
  row->strHex = Inteface::HexText(0);
  table->Add(row, kFallbackKey);
  return table;
}

}  // namespace tabrix::tables
