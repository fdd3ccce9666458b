#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeProcedure() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeBS() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAocChargingCase() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAocEBillingId() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAocMultiplier() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAocTypeOfChargingInfo() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeCCBSRecallMode() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeCCBSEraseReason() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeDiversionReason() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAsnPartyNumber() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAsnPublicTypeOfNumber() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeAsnPrivateTypeOfNumber() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
