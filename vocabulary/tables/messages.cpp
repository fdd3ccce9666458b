#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

MessageTablePtr MakeMsg() {
  auto table = std::make_shared<MessageTable>();
  auto row = std::make_shared<ClsMessage>();
  row->strName = "Unknown Message";
  row->strShort = kFallbackKey;
  row->intNr = -1;
  row->strHex = Inteface::HexText(-1);
  table->Add(row, kFallbackKey);
  return table;
}

}  // namespace tabrix::tables
