#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeOperation() {
  return Inteface::NewItemTable("Unknown value");
}

ItemTablePtr MakeError() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
