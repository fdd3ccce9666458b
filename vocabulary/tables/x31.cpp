#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeClearingCause() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeResettingCause() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeDiagnostics() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeFacilities() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakePacketSize() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeThroughputClassFacility() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeTypeOfAddress() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeNumberingPlanIdSubfield() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
