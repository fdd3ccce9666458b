#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

// An ordered collection of shared rows: rows keep the order in which they were
// added, positions count from 1, and a row may carry a unique string key.
// Rows without a key are reachable by position and by walking only.
template <class Row>
class KeyedCollection {
 public:
  using RowPtr = std::shared_ptr<Row>;
  using const_iterator = typename std::vector<RowPtr>::const_iterator;

  // Appends a row. A key already present is refused (the row is not added),
  // so a table can never hold two rows answering to one key.
  bool Add(RowPtr row, const std::string& key = {}) {
    if (!key.empty()) {
      if (index_.contains(key)) return false;
      index_.emplace(key, rows_.size());
    }
    rows_.push_back(std::move(row));
    return true;
  }

  // Row at a 1-based position, or null outside 1..Count().
  RowPtr Item(int position) const {
    if (position < 1 || static_cast<std::size_t>(position) > rows_.size()) return nullptr;
    return rows_[static_cast<std::size_t>(position) - 1];
  }

  // Row under a key, or null when no row carries it.
  RowPtr Item(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : rows_[it->second];
  }
  RowPtr Item(std::string_view key) const { return Item(std::string(key)); }
  RowPtr Item(const char* key) const { return Item(std::string_view(key)); }

  bool Contains(std::string_view key) const { return index_.contains(std::string(key)); }
  std::size_t Count() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }

  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

 private:
  std::vector<RowPtr> rows_;
  std::unordered_map<std::string, std::size_t> index_;
};

template <class Row>
using CollectionPtr = std::shared_ptr<KeyedCollection<Row>>;

// The key of a row: the decimal text of its value ("0", "127", "-5").
inline std::string KeyOf(long value) {
  return std::to_string(value);
}

inline constexpr const char* kFallbackKey = "ERROR";

}  // namespace tabrix
