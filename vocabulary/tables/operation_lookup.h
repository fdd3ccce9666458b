#pragma once

// How the tables built from the operation table read it; internal.

#include <cstdint>

#include "service/cls_item_list.h"

namespace tabrix::tables {

// The thread's current operation table. When it is empty it is loaded first
// through the table service, and so becomes the current operation table.
ItemTablePtr CurrentOperationTable();

// The row of an operation value in that table. A value without a row is a
// fault of a built-in catalogue: it throws std::out_of_range, which ends the
// build of the caller's collection.
ItemRow OperationRow(const ItemTable& table, std::int16_t value);

}  // namespace tabrix::tables
