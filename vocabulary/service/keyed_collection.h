#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrix {

// The key of a row: the decimal text of its value ("0", "127", "-5").
inline std::string KeyOf(long value) {
  return std::to_string(value);
}

inline constexpr const char* kFallbackKey = "ERROR";

// Whether a key (a row's strShort) is kFallbackKey: the length first and the
// characters in place, without measuring the constant and calling memcmp, as
// a decoder asks for every value it names.
inline bool IsFallbackKey(std::string_view key) {
  constexpr std::string_view fallback(kFallbackKey);
  return key.size() == fallback.size() &&
         std::memcmp(key.data(), fallback.data(), fallback.size()) == 0;
}

// An ordered collection of shared rows: rows keep the order in which they were
// added, positions count from 1, and a row may carry a unique string key.
// Rows without a key are reachable by position and by walking only.
//
// Most tables key their rows by the decimal text of a number (KeyOf), and
// every lookup of the table service asks by number. So besides the index by
// key text the collection keeps one by number for the keys that are exactly
// such a text; ItemByNumber(n) answers as Item(KeyOf(n)) does, without
// building the text.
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
      long number = 0;
      if (IsNumberKey(key, number)) IndexNumber(number, rows_.size());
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
  RowPtr Item(const std::string& key) const { return Item(std::string_view(key)); }
  RowPtr Item(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : rows_[it->second];
  }
  RowPtr Item(const char* key) const { return Item(std::string_view(key)); }

  // Row under the key KeyOf(number), or null when no row carries it.
  RowPtr ItemByNumber(long number) const {
    const std::size_t position = NumberPosition(number);
    return position == kNone ? nullptr : rows_[position];
  }

  // The same two lookups giving the row itself, null when none: for bulk
  // lookups that keep no row (the pointer is good while the collection
  // lives).
  Row* RowByNumber(long number) const {
    const std::size_t position = NumberPosition(number);
    return position == kNone ? nullptr : rows_[position].get();
  }
  // RowByNumber for the numbers of the plain array only (null for the rest,
  // which RowByNumber may still find): small enough to inline into a loop of
  // lookups.
  Row* DenseRow(long number) const {
    const auto offset = static_cast<std::size_t>(number - denseBase_);
    if (offset >= dense_.size()) return nullptr;
    const std::uint32_t position = dense_[offset];
    return position == kNoPosition ? nullptr : rows_[position].get();
  }
  Row* RowByKey(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : rows_[it->second].get();
  }

  // Makes room for `count` rows, so that adding up to that many allocates
  // nothing more for the row list.
  void Reserve(std::size_t count) { rows_.reserve(count); }

  bool Contains(std::string_view key) const { return index_.contains(key); }
  std::size_t Count() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }

  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

 private:
  // Hashing and comparing keys given as any string type, so that a lookup
  // needs no std::string of its own.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Numbered keys are found through a plain array over the span of their
  // numbers (at most 4,096 entries); keys beyond it through a hash table.
  static constexpr long kDenseSpan = 4096;

  // Whether a key is exactly KeyOf(number) for some number.
  static bool IsNumberKey(std::string_view key, long& number) {
    const char* first = key.data();
    const char* last = first + key.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) return false;
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, number);
    return std::string_view(text, static_cast<std::size_t>(written.ptr - text)) == key;
  }

  void IndexNumber(long number, std::size_t position) {
    if (dense_.empty()) denseBase_ = number;
    const long low = std::min(denseBase_, number);
    const long high = std::max(denseBase_ + static_cast<long>(dense_.size()) - 1, number);
    if (high - low >= kDenseSpan) {
      sparse_.emplace(number, position);
      return;
    }
    if (number < denseBase_) {
      dense_.insert(dense_.begin(), static_cast<std::size_t>(denseBase_ - number), kNoPosition);
      denseBase_ = number;
    }
    const auto slot = static_cast<std::size_t>(number - denseBase_);
    if (dense_.size() <= slot) dense_.resize(slot + 1, kNoPosition);
    dense_[slot] = static_cast<std::uint32_t>(position);
  }

  std::size_t NumberPosition(long number) const {
    const long offset = number - denseBase_;
    if (offset >= 0 && static_cast<std::size_t>(offset) < dense_.size()) {
      const std::uint32_t position = dense_[static_cast<std::size_t>(offset)];
      if (position != kNoPosition) return position;
    }
    if (sparse_.empty()) return kNone;
    auto it = sparse_.find(number);
    return it == sparse_.end() ? kNone : it->second;
  }

  static constexpr std::uint32_t kNoPosition = 0xFFFFFFFFu;

  std::vector<RowPtr> rows_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
  // Positions by number: dense_[n - denseBase_] for numbers near the first
  // one indexed, sparse_ for the rest.
  long denseBase_ = 0;
  std::vector<std::uint32_t> dense_;
  std::unordered_map<long, std::size_t> sparse_;
};

template <class Row>
using CollectionPtr = std::shared_ptr<KeyedCollection<Row>>;

}  // namespace tabrix
