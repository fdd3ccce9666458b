#pragma once

// How the table service fills and reads a table slot; internal.

#include <cstdint>
#include <utility>

#include "service/keyed_collection.h"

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

}  // namespace tabrix
