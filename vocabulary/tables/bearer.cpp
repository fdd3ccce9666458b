#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeITC() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeITR() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeITM() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUserRate() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUserInfoL1Protocol() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUserInfoL2Protocol() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeUserInfoL3Protocol() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeSynchAsynchronData() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeNegotiation() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeHLCI() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
