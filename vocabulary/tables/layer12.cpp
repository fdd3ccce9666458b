#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeL1Events() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeSAPI() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeTei() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeFrmTyp() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeFrmGrp() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeL2MsgTyp() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
