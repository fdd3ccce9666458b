#pragma once

// Texts cut from one layer-3 text line that share the line's storage.
//
// A line's element part is cut into elements, and an element written as a
// bare mnemonic followed by a blank takes the whole rest of the element part
// as its text. Copying that rest for every element would cost the square of
// the line's length; a LineText is a range of one shared store instead, and
// the store answers the searches that element expansion makes (keyword
// ignoring case, terminator) from indexes built once per line.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvin {

// One text and its search indexes, built on first use and kept.
class LineTextStore : public std::enable_shared_from_this<LineTextStore> {
 public:
  explicit LineTextStore(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }

  // The same text without blanks and tabs (this store itself when it holds
  // none), and where each position of this text lands in it.
  std::shared_ptr<LineTextStore> Stripped();
  std::size_t StrippedPosition(std::size_t position);

  // First position p >= from with p + keyword.size() <= to at which the
  // keyword stands, letter case ignored (`lowerKeyword` is given in lower
  // case); npos when there is none.
  std::size_t FindIgnoringCase(std::string_view lowerKeyword, std::size_t from, std::size_t to);
  // The same with the text compared exactly (letter case included).
  std::size_t FindExact(std::string_view text, std::size_t from, std::size_t to);
  // First position p >= from, p < to, holding the character c; npos for none.
  std::size_t FindChar(char c, std::size_t from, std::size_t to);

  // A memo of values read from ranges of the text, so that many elements
  // reading the same value pay for it once.
  struct HexMemo {
    bool known = false;
    bool ok = false;
    std::int16_t value = 0;
  };
  std::unordered_map<std::uint64_t, HexMemo>& HexMemos() { return hexMemos_; }

 private:
  static std::size_t FirstAtOrAfter(const std::vector<std::uint32_t>& positions, std::size_t from);

  std::string text_;
  std::string lower_;  // built with the first keyword search
  bool lowerBuilt_ = false;
  std::unordered_map<std::string, std::vector<std::uint32_t>> keywordAt_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> exactAt_;
  std::unordered_map<char, std::vector<std::uint32_t>> charAt_;

  std::shared_ptr<LineTextStore> stripped_;
  bool strippedBuilt_ = false;
  std::vector<std::uint32_t> strippedAt_;  // empty when the text holds no blank or tab

  std::unordered_map<std::uint64_t, HexMemo> hexMemos_;
};

// A text given by a client, or a range of a shared line store. Reads like a
// string view; assigning a string gives it a store of its own.
class LineText {
 public:
  LineText() = default;
  LineText(std::string text);  // NOLINT: texts are assigned as strings
  LineText(const char* text) : LineText(std::string(text)) {}
  LineText(std::shared_ptr<LineTextStore> store, std::size_t begin, std::size_t end)
      : store_(std::move(store)), begin_(begin), end_(end) {}

  std::string_view View() const {
    return store_ ? std::string_view(store_->Text()).substr(begin_, end_ - begin_)
                  : std::string_view();
  }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  std::size_t size() const { return end_ - begin_; }
  bool empty() const { return begin_ == end_; }

  const std::shared_ptr<LineTextStore>& Store() const { return store_; }
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return end_; }

  friend bool operator==(const LineText& a, std::string_view b) { return a.View() == b; }

 private:
  std::shared_ptr<LineTextStore> store_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace orvin
