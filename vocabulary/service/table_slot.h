#pragma once

// How the table service fills and reads a table slot. The lookups are
// internal to the table service, except the Find…Row functions at the end,
// which the decoder library uses for its bulk lookups.

#include <cstdint>
#include <utility>

#include "grammar/cls_ss_operation.h"
#include "service/cls_cause_list.h"
#include "service/cls_info_element.h"
#include "service/cls_item_list.h"
#include "service/cls_message.h"
#include "service/cls_state_group.h"
#include "service/keyed_collection.h"
#include "service/table_list.h"

namespace tabrix {

// Looks a value up in a slot, building the table when the slot is empty; the
// fallback row answers a value the table lacks.
template <class Row, class Loader>
std::shared_ptr<Row> Lookup(const CollectionPtr<Row>& slot, Loader load, std::int16_t value) {
  if (!slot || slot->Empty()) load();
  if (!slot) return nullptr;
  if (auto row = slot->ItemByNumber(value)) return row;
  return slot->Item(std::string_view(kFallbackKey));
}

// The same lookup giving the row itself.
template <class Row, class Loader>
Row* LookupRow(const CollectionPtr<Row>& slot, Loader load, std::int16_t value) {
  if (!slot || slot->Empty()) load();
  if (!slot) return nullptr;
  if (Row* row = slot->RowByNumber(value)) return row;
  return slot->RowByKey(kFallbackKey);
}

// Builds a table aside and installs it only when it is complete: a build that
// fails leaves the slot as it was. Returns the slot's table.
template <class Row, class Make>
CollectionPtr<Row> Install(CollectionPtr<Row>& slot, Make make) noexcept {
  try {
    if (auto table = make()) slot = std::move(table);
  } catch (...) {
    // The slot keeps its previous table.
  }
  return slot;
}

// Find<Table>Row(value) answers what the table's Get… member answers (the
// current table's row, its fallback row, the table built first when the slot
// is empty), as a plain pointer: no shared pointer is copied, so a decoder
// that names dozens of values per frame pays no reference counting for them.
// The row belongs to the current table; use it at once, before anything can
// load that table again. FindKeyRow(id) is GetKey(id), FindCausesRow(v) is
// GetCause(v), and so on for every table of table_list.h.
#define TABRIX_FIND_ROW(Name, RowType) RowType* Find##Name##Row(std::int16_t value) noexcept;
TABRIX_TABLES(TABRIX_FIND_ROW)
#undef TABRIX_FIND_ROW

// Find<Table>Table() is the current table itself (built first when the slot
// is empty; null when none could be built), for a run of lookups that no
// load can come between: RowIn(table, value) then answers as
// Find<Table>Row(value) does, provided the table is not empty.
#define TABRIX_FIND_TABLE(Name, RowType) KeyedCollection<RowType>* Find##Name##Table() noexcept;
TABRIX_TABLES(TABRIX_FIND_TABLE)
#undef TABRIX_FIND_TABLE

template <class Row>
[[gnu::always_inline]] inline Row* RowIn(const KeyedCollection<Row>& table, std::int16_t value) {
  if (Row* row = table.RowByNumber(value)) return row;
  return table.RowByKey(kFallbackKey);
}

}  // namespace tabrix
