/*
 * Builds an item table that holds only its fallback row, "Unknown value".
 */
#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

ItemTablePtr MakeKey() {
  return Inteface::NewItemTable("Unknown value");
}

}  // namespace tabrix::tables
