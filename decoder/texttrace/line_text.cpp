/*
 * Holds a line's text with search indexes that are built on first use: a lowered copy for
 * case-ignoring searches, a sorted position list per exact text, lowered keyword and character,
 * and a blank-stripped copy with a position map. Each search scans the whole text once for a new
 * key; after that it answers a range query by binary search for the first position at or after the
 * range's start, and accepts that position only if the match ends within the range. Every range
 * over the same store shares these lists, so searches from an advancing start cost one lookup
 * each.
 */
#include "texttrace/line_text.h"

#include <algorithm>

namespace orvin {

namespace {

char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

LineText::LineText(std::string text) {
  // The size is read before the text is moved into the store.
  end_ = text.size();
  store_ = std::make_shared<LineTextStore>(std::move(text));
}

std::shared_ptr<LineTextStore> LineTextStore::Stripped() {
  if (!strippedBuilt_) {
    strippedBuilt_ = true;
    // A text without blanks or tabs is its own stripped form, and the position map stays empty.
    if (std::none_of(text_.begin(), text_.end(), IsBlankOrTab)) return shared_from_this();
    std::string stripped;
    stripped.reserve(text_.size());
    strippedAt_.resize(text_.size() + 1);
    for (std::size_t i = 0; i < text_.size(); ++i) {
      // Each original position maps to the number of kept characters before it, and the extra last
      // entry maps the end. Example: "a b" becomes "ab" with the map 0→0, 1→1, 2→1, 3→2.
      strippedAt_[i] = static_cast<std::uint32_t>(stripped.size());
      if (!IsBlankOrTab(text_[i])) stripped += text_[i];
    }
    strippedAt_[text_.size()] = static_cast<std::uint32_t>(stripped.size());
    stripped_ = std::make_shared<LineTextStore>(std::move(stripped));
  }
  return stripped_ ? stripped_ : shared_from_this();
}

std::size_t LineTextStore::StrippedPosition(std::size_t position) {
  Stripped();
  // An empty map means no stripping took place, so positions are unchanged.
  if (strippedAt_.empty()) return position;
  // Positions past the end are clamped to the map's last entry.
  return strippedAt_[std::min(position, strippedAt_.size() - 1)];
}

std::size_t LineTextStore::FirstAtOrAfter(const std::vector<std::uint32_t>& positions,
                                          std::size_t from) {
  // The lists are ascending because they are built by forward scans, which lower_bound requires.
  const auto it = std::lower_bound(positions.begin(), positions.end(), from);
  return it == positions.end() ? std::string::npos : *it;
}

std::size_t LineTextStore::FindIgnoringCase(std::string_view lowerKeyword, std::size_t from,
                                            std::size_t to) {
  // An empty keyword matches at `from` whenever the range is not reversed.
  if (lowerKeyword.empty()) return from <= to ? from : std::string::npos;
  if (!lowerBuilt_) {
    lowerBuilt_ = true;
    lower_.resize(text_.size());
    std::transform(text_.begin(), text_.end(), lower_.begin(), LowerChar);
  }
  auto found = keywordAt_.find(std::string(lowerKeyword));
  if (found == keywordAt_.end()) {
    std::vector<std::uint32_t> positions;
    for (auto at = lower_.find(lowerKeyword); at != std::string::npos;
         at = lower_.find(lowerKeyword, at + 1))
      positions.push_back(static_cast<std::uint32_t>(at));
    found = keywordAt_.emplace(std::string(lowerKeyword), std::move(positions)).first;
  }
  const std::size_t at = FirstAtOrAfter(found->second, from);
  // A match must end by `to`, so no search reaches beyond the range.
  if (at == std::string::npos || at + lowerKeyword.size() > to) return std::string::npos;
  return at;
}

std::size_t LineTextStore::FindExact(std::string_view text, std::size_t from, std::size_t to) {
  if (text.empty()) return from <= to ? from : std::string::npos;
  auto found = exactAt_.find(std::string(text));
  if (found == exactAt_.end()) {
    std::vector<std::uint32_t> positions;
    for (auto at = text_.find(text); at != std::string::npos; at = text_.find(text, at + 1))
      positions.push_back(static_cast<std::uint32_t>(at));
    found = exactAt_.emplace(std::string(text), std::move(positions)).first;
  }
  const std::size_t at = FirstAtOrAfter(found->second, from);
  if (at == std::string::npos || at + text.size() > to) return std::string::npos;
  return at;
}

std::size_t LineTextStore::FindChar(char c, std::size_t from, std::size_t to) {
  auto found = charAt_.find(c);
  if (found == charAt_.end()) {
    std::vector<std::uint32_t> positions;
    for (std::size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == c) positions.push_back(static_cast<std::uint32_t>(i));
    found = charAt_.emplace(c, std::move(positions)).first;
  }
  const std::size_t at = FirstAtOrAfter(found->second, from);
  // A character at `to` or later lies outside the range.
  if (at == std::string::npos || at >= to) return std::string::npos;
  return at;
}

}  // namespace orvin
