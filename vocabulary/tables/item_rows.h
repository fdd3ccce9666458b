#pragma once

// Item tables written as lists of value rows; internal.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "service/inteface.h"

namespace tabrix::tables {

// A value row: value, name, short (empty where the table has none) and the
// dictionary key of its description (empty where there is none).
struct ValueRow {
  std::int16_t value;
  const char* name;
  const char* shortText = "";
  const char* descriptionKey = "";
};

// A new table: its fallback row, then the rows in the order given, each under
// the decimal text of its value.
inline ItemTablePtr MakeItemTable(const char* fallbackName, std::span<const ValueRow> rows) {
  auto table = Inteface::NewItemTable(fallbackName);
  for (const ValueRow& row : rows)
    Inteface::AddItem(*table, row.value, row.name, row.shortText, row.descriptionKey);
  return table;
}

inline ItemTablePtr MakeItemTable(const char* fallbackName, std::initializer_list<ValueRow> rows) {
  return MakeItemTable(fallbackName, std::span<const ValueRow>(rows.begin(), rows.size()));
}

}  // namespace tabrix::tables
