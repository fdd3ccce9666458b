// The Facility element of a layer-3 text line: the tester's notation of a
// ROSE component, fac{Inv,invId=05,OpNr=7(ActivationDiversion)[proc=cfu]...},
// expanded into content lines.
//
// The notation is read with keyword searches on a working text that consuming
// reads cut from the front. The working text is a range of the line's store,
// so a cut costs nothing and every search is answered from the store's
// indexes: a long element with many list entries is read in linear time.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "core/binary.h"
#include "core/module_state.h"
#include "texttrace/cls_dss1_l3_ie.h"
#include "texttrace/trace_common.h"

namespace orvin {

namespace B = Binary;

namespace texttrace {

namespace {

constexpr std::size_t npos = std::string::npos;

// Indents of the four depths of lines: component, parameter, list item and
// item value.
constexpr std::size_t kComponent = 21;
// Each depth is two columns deeper than the one before, so a parameter line sits two blanks to the
// right of its component line.
constexpr std::size_t kParameter = 23;
constexpr std::size_t kItem = 25;
constexpr std::size_t kItemValue = 27;

// Lowers ASCII letters only; every other byte, including bytes of multi-byte UTF-8 characters,
// passes through unchanged. The store's case-ignoring search expects its keyword already lowered,
// which is why ValueStart calls this.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Builds the search keyword for a parameter: the key's short form followed by "=", so a short form
// "proc" is searched as "proc=" (as in "[proc=cfu]").
std::string KeyKeyword(int keyId) {
  return B::KeyShort(keyId) + "=";
}

// A lookup that found no row yields an empty name, so the output line is still written, holding
// only the number.
template <class Row>
std::string_view NameOf(const Row* row) {
  return row ? std::string_view(row->strName) : std::string_view();
}

// Likewise a missing row gives -1, which then shows in the printed number.
template <class Row>
std::int16_t NumberOf(const Row* row) {
  return row ? row->intNr : std::int16_t{-1};
}

// The operation-table row of a CCBS operation: reference point 1 operations
// 1 to 11 are rows 70 to 80, reference point 2 operations 1 to 6 rows 83 to
// 88; 0 for any other.
int CCBSRow(int point, std::uint32_t operation) {
  // Example: point 1, operation 3 gives row 72; point 2, operation 1 gives row 83; point 1,
  // operation 12 gives 0.
  if (point == 1 && operation >= 1 && operation <= 11) return 69 + static_cast<int>(operation);
  if (point == 2 && operation >= 1 && operation <= 6) return 82 + static_cast<int>(operation);
  return 0;
}

// An object identifier "359.1.2": 7 or 8 characters (blanks around it
// ignored), a digit fifth (the reference point) and hexadecimal from the
// seventh (the operation). The first four characters and the sixth are not
// looked at.
bool SplitObjectId(std::string_view id, int& point, std::uint32_t& operation) {
  // An empty or all-blank id fails here. Trace: " 359.1.2 " is trimmed to "359.1.2" (size 7),
  // id[4] is '1' so point is 1, and "2" from index 6 gives operation 2, which CCBSRow turns into
  // row 71.
  const auto first = id.find_first_not_of(' ');
  if (first == npos) return false;
  id = id.substr(first, id.find_last_not_of(' ') - first + 1);
  if (id.size() != 7 && id.size() != 8) return false;
  if (id[4] < '0' || id[4] > '9') return false;
  // At most eight hex digits are read from index 6, so an eight-character id carries a two-digit
  // operation, e.g. "0B" for 11.
  if (!ReadHexDigits(id.substr(6), 8, operation)) return false;
  point = id[4] - '0';
  return true;
}

}  // namespace

// The working text: a range of a line store. Reads follow the keyword
// readers of the module Binary (keyword letter case ignored, terminator
// exact, a number needs its terminator, a text without one runs to the end).
class FacText {
 public:
  // begin and end are positions in the shared store's text, not offsets. Copies share the store
  // and its search indexes, so narrowing a copy never copies the text.
  FacText(std::shared_ptr<LineTextStore> store, std::size_t begin, std::size_t end)
      : store_(std::move(store)), begin_(begin), end_(end) {}
  // Wraps a plain string in a new store whose indexes start empty; the entry points that are
  // handed a string rather than the element's own text use this.
  static FacText Of(const std::string& text) {
    return FacText(std::make_shared<LineTextStore>(text), 0, text.size());
  }

  std::string_view View() const { return Slice(begin_, end_); }
  std::size_t Begin() const { return begin_; }
  // The text from `at` (a position of the store) to the end.
  FacText From(std::size_t at) const { return {store_, std::clamp(at, begin_, end_), end_}; }

  // Returns a store position, not an offset from Begin(); Component subtracts Begin() to get an
  // offset.
  std::size_t FindExact(std::string_view text) const {
    return store_->FindExact(text, begin_, end_);
  }
  bool Contains(std::string_view text) const { return FindExact(text) != npos; }
  std::size_t FindChar(char c) const { return store_->FindChar(c, begin_, end_); }
  // The text behind the keyword's first occurrence; the empty text when it
  // is missing.
  FacText Behind(std::string_view keyword) const {
    const std::size_t from = ValueStart(keyword);
    return From(from == npos ? end_ : from);
  }

  // Does not move the working text. The value runs from behind the keyword to the first terminator
  // after it, or to the end when there is none. It fails only when the keyword is missing.
  // Example: in "[proc=cfu]" with "proc=" and ']' the value is "cfu".
  bool Text(std::string_view keyword, char terminator, std::string_view& value) const {
    const std::size_t from = ValueStart(keyword);
    if (from == npos) return false;
    const std::size_t stop = store_->FindChar(terminator, from, end_);
    value = Slice(from, stop == npos ? end_ : stop);
    return true;
  }
  // Unlike Text, a missing terminator is a failure here, because Digits requires it.
  bool Hex16(std::string_view keyword, char terminator, std::int16_t& value) const {
    std::string_view digits;
    return Digits(keyword, terminator, digits) && ReadHex16(digits, value);
  }
  // Up to eight digits into 32 bits; values of up to four digits are positive.
  bool Hex32(std::string_view keyword, char terminator, std::int32_t& value) const {
    std::string_view digits;
    std::uint32_t number = 0;
    if (!Digits(keyword, terminator, digits) || !ReadHexDigits(digits, 8, number)) return false;
    // The 32 bits are reinterpreted, so eight digits with the top bit set come out negative, e.g.
    // "FFFFFFFF" gives -1.
    value = static_cast<std::int32_t>(number);
    return true;
  }
  // As Text; when the terminator follows the keyword, the working text then
  // starts behind the terminator's first occurrence anywhere in it.
  bool Take(std::string_view keyword, char terminator, std::string_view& value) {
    const std::size_t from = ValueStart(keyword);
    if (from == npos) return false;
    const std::size_t stop = store_->FindChar(terminator, from, end_);
    // Without a terminator the value runs to the end and the working text is left where it was, so
    // a second Take finds the same value again; the list loops in Result check Begin() for this.
    if (stop == npos) {
      value = Slice(from, end_);
      return true;
    }
    value = Slice(from, stop);
    // Because a terminator was found at or after `from`, which is not before begin_, this search
    // cannot miss, and the +1 never wraps npos.
    begin_ = store_->FindChar(terminator, begin_, end_) + 1;
    return true;
  }

 private:
  std::string_view Slice(std::size_t from, std::size_t to) const {
    // substr stops at the end of the store's text when `to` lies beyond it.
    return std::string_view(store_->Text()).substr(from, to - from);
  }
  std::size_t ValueStart(std::string_view keyword) const {
    // The store reports a match only if it ends by end_. Adding keyword.size() is exact because
    // lowering keeps the length.
    const std::size_t at = store_->FindIgnoringCase(Lower(keyword), begin_, end_);
    return at == npos ? npos : at + keyword.size();
  }
  // Digits requires the terminator: a number that runs to the end of the text is not read.
  bool Digits(std::string_view keyword, char terminator, std::string_view& digits) const {
    const std::size_t from = ValueStart(keyword);
    if (from == npos) return false;
    const std::size_t stop = store_->FindChar(terminator, from, end_);
    if (stop == npos) return false;
    digits = Slice(from, stop);
    return true;
  }

  // Shared with every copy and with the element's LineText, so it lives as long as any of them.
  std::shared_ptr<LineTextStore> store_;
  std::size_t begin_;
  std::size_t end_;
};

// The members of the notation, working for one element.
class FacilityNotation {
 public:
  // Keeps a reference to the element and writes results back into it (m_intVal1, m_strVal1), so
  // the element must outlive this object; each entry point builds a new one for a single call.
  explicit FacilityNotation(ClsDSS1L3Ie& ie) : ie_(ie) {}

  // The element's text. A bare "fac" took the rest of the line as its text:
  // it reads no more than kBorrowedTextLimit bytes of it, or a line of many
  // bare mnemonics before one long list would expand that list once per
  // mnemonic.
  FacText Item() {
    // An element without a store gets one holding an empty text, so every later read has a store
    // and simply finds nothing.
    if (!ie_.m_strItem.Store()) ie_.m_strItem = LineText(std::string());
    const auto& item = ie_.m_strItem;
    std::size_t end = item.End();
    if (ie_.borrowsRest_ && item.size() > kBorrowedTextLimit) {
      end = item.Begin() + kBorrowedTextLimit;
      // The loop below moves the cut back while it falls on a UTF-8 continuation byte (10xxxxxx),
      // so no multi-byte character is split. If the limit lands on the second byte of a two-byte
      // character, end steps back one, and that character is left out.
      const std::string& text = item.Store()->Text();
      while (end > item.Begin() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    }
    return FacText(item.Store(), item.Begin(), end);
  }

  // ---- lines ----

  // The first line of a component, behind the indent the caller put there.
  static void First(std::string& out, int keyId, int kind) {
    // Writes no line break: the caller supplies any break and indent, which is why ChargingRequest
    // adds them before a second component.
    out += B::KeyName(keyId);
    out += ": ";
    out += B::HexDecText(static_cast<std::int16_t>(kind));
  }
  static void Line(std::string& out, std::size_t indent, std::string_view label,
                   std::string_view text) {
    // A line starts with CRLF and then its indent, so the lines are separated rather than
    // terminated, and the first component line has no break in front of it.
    out += kCrLf;
    out.append(indent, ' ');
    out += label;
    out += ": ";
    out += text;
  }
  // A line whose value is a text from the trace line.
  static void TextLine(std::string& out, std::size_t indent, std::string_view label,
                       std::string_view text) {
    Line(out, indent, label, {});
    AppendLineText(out, text);
  }
  static void InvokeIdLine(std::string& out, std::int32_t id) {
    // The invoke id is always written at component depth, whatever the component kind.
    Line(out, kComponent, B::KeyName(80), B::HexDecTextLong(id));
  }
  static void OperationLine(std::string& out, std::int16_t value) {
    // The operation name comes from the operation table by number; an unknown number gives an
    // empty name in front of the number.
    Line(out, kComponent, B::KeyName(81),
         std::string(NameOf(tabrix::FindOperationRow(value))) + " " + B::HexDecText(value));
  }
  // A mnemonic's line: the row's name, " (", the mnemonic, ")".
  static void MnemonicLine(std::string& out, std::size_t indent, int keyId, std::string_view name,
                           std::string_view mnemonic) {
    Line(out, indent, B::KeyName(keyId), std::string(name) + " (" + std::string(mnemonic) + ")");
  }

  // ---- components ----

  std::int16_t Component(const FacText& text, std::int16_t& kind) {
    // Returns the position of the earliest component keyword as an offset from text.Begin() plus
    // one, capped at 32767, or 0 when there is none. kind receives that row's intNr. When the slot
    // is empty, the table is loaded just for this call and dropped again. Example: in
    // "fac{Inv,..." a row whose short form is "Inv" matches at offset 4, so the result is 5.
    auto& slot = State().glob_colComponent;
    const bool loaded = !slot;
    if (loaded) slot = Vocab().LoadComponent();
    std::size_t first = npos;
    kind = 0;
    if (slot)
      for (const auto& row : *slot) {
        // Rows with the fallback key or an empty short form are skipped. Because the comparison is
        // strict, the earlier row in table order wins when two keywords start at the same
        // position.
        if (!row || row->strShort == tabrix::kFallbackKey || row->strShort.empty()) continue;
        const std::size_t at = text.FindExact(row->strShort);
        if (at < first) {
          first = at;
          kind = row->intNr;
        }
      }
    if (loaded) slot.reset();
    if (first == npos) return 0;
    // The +1 keeps a match at the very start apart from the 0 that means "none".
    return static_cast<std::int16_t>(std::min<std::size_t>(first - text.Begin() + 1, 32767));
  }

  bool Facility(std::string& out) {
    // The component table is loaded anew for every element and dropped after.
    auto& slot = State().glob_colComponent;
    // The slot is filled here so that Component finds it set and does not load the table again.
    // Drop empties the slot on every return, including the early ones.
    slot = Vocab().LoadComponent();
    struct Drop {
      tabrix::CollectionPtr<tabrix::ClsItemList>& slot;
      ~Drop() { slot.reset(); }
    } drop{slot};
    std::int16_t kind = 0;
    // The kind of the earliest keyword picks the reader: 1 invoke, 2 result, 3 error, 4 reject.
    if (Component(Item(), kind) == 0) return false;
    switch (kind) {
      case 1:
        return Invoke(out);
      case 2:
        return Result(out);
      case 3:
        return Error(out);
      case 4:
        return Reject(out);
      default:
        return false;
    }
  }

  bool Invoke(std::string& out) {
    FacText item = Item();
    std::int32_t id = 0;
    // Nothing is written unless the invoke id reads with a ',' terminator.
    if (!item.Hex32("invId=", ',', id)) return false;
    std::int16_t value = 0;
    std::string_view objectId;
    // A local operation is read from "OpNr=" up to '('; otherwise a global "ObjId=" sends the text
    // behind it to the CCBS reader. Lines already written stay in out when a later step returns
    // false.
    const bool local = item.Hex16("OpNr=", '(', value);
    if (!local && !item.Text("ObjId=", '(', objectId)) return false;
    First(out, 83, 1);
    InvokeIdLine(out, id);
    if (!local) return InvokeCCBS(ObjIdRest(item), objectId, out);

    // Zero and numbers above 128 are rejected before the number is stored on the element.
    if (value > 128 || value == 0) return false;
    ie_.m_intVal1 = value;
    OperationLine(out, value);
    // Parameters are searched only behind the first ')', so a name inside the operation's
    // parenthesis such as "(ActivationDiversion)" is never taken for a keyword.
    const std::size_t paren = item.FindChar(')');
    if (paren == npos) return false;
    FacText w = item.From(paren + 1);
    std::string_view text;
    std::int16_t number = 0;
    std::int32_t count = 0;
    // param reads without moving w; take moves w behind the terminator; decimal prints a Hex16
    // value with to_string, i.e. in decimal only.
    const auto param = [&](int keyId) {
      if (!w.Text(KeyKeyword(keyId), ']', text)) return false;
      TextLine(out, kParameter, B::KeyName(keyId), text);
      return true;
    };
    const auto take = [&](int keyId, char terminator) {
      if (!w.Take(KeyKeyword(keyId), terminator, text)) return false;
      TextLine(out, kParameter, B::KeyName(keyId), text);
      return true;
    };
    const auto decimal = [&](int keyId) {
      if (!w.Hex16(KeyKeyword(keyId), ']', number)) return false;
      Line(out, kParameter, B::KeyName(keyId), std::to_string(number));
      return true;
    };
    // Both mnemonics are read without moving w, so the later param calls still search the whole
    // rest of the element.
    const auto procedureAndService = [&] {
      return Procedure(w, out, kParameter, false) && BasicService(w, out, kParameter, false);
    };
    // Currency, amount, multiplier and the optional number of units of the
    // advice-of-charge currency operations.
    const auto currency = [&] {
      if (!take(129, ',')) return false;
      if (!w.Hex32(KeyKeyword(130), ',', count)) return false;
      Line(out, kParameter, B::KeyName(130), B::HexDecTextLong(count));
      // When "units" appears anywhere in the rest, the multiplier ends at ',' so the unit count
      // after it can be read; otherwise it ends at ']'.
      if (!take(131, w.Contains("units") ? ',' : ']')) return false;
      if (w.Hex32(KeyKeyword(127), ']', count))
        Line(out, kParameter, B::KeyName(127), B::HexDecTextLong(count));
      return true;
    };

    // The operations in the last case list carry no parameters and succeed after the operation
    // line; any number not listed fails.
    switch (value) {
      case 2:
        if (!param(316) || !w.Hex32(KeyKeyword(317), ']', count)) return false;
        Line(out, kParameter, B::KeyName(317), B::HexDecTextLong(count));
        return true;
      case 7:
      case 9:
        return procedureAndService() && param(89) && param(91);
      case 8:
      case 10:
      case 11:
        return procedureAndService() && param(91);
      case 13:
        return param(99);
      case 15: {
        if (!w.Hex16(KeyKeyword(109), ']', number)) return false;
        Line(out, kParameter, B::KeyName(109), B::HexDecText(number));
        // The second value must be 6 or less before it is looked up in the diversion-reason table.
        if (!w.Hex16(KeyKeyword(92), ']', number) || number > 6) return false;
        Line(out, kParameter, B::KeyName(92),
             std::string(NameOf(tabrix::FindDiversionReasonRow(number))) + " " +
                 B::HexDecText(number));
        return true;
      }
      case 30:
        return ChargingRequest(w, out);
      case 31:
        // Charging information is optional for 31: the result is true with or without the line.
        ChargeInfo(w, out);
        return true;
      case 33:
        // For 33 to 36, a chargeNotAvailable or freeOfCharge word anywhere in the rest replaces
        // the currency and unit parameters.
        if (ChargeInfo(w, out)) return true;
        return currency() && take(128, ']');
      case 34:
        if (ChargeInfo(w, out)) return true;
        return take(127, ']') && take(128, ']');
      case 35:
        if (ChargeInfo(w, out)) return true;
        return currency();
      case 36:
        if (ChargeInfo(w, out)) return true;
        return take(127, ']');
      case 40:
        decimal(132);  // the conference size is optional
        return true;
      case 41:
        return decimal(133);
      case 42:
        return decimal(133) && decimal(134);
      case 43:
      case 44:
      case 45:
      case 46:
        return decimal(134);
      case 1:
      case 3:
      case 4:
      case 5:
      case 6:
      case 12:
      case 14:
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
      case 22:
      case 32:
      case 37:
        return true;
      default:
        return false;
    }
  }

  // A charging request, and a second invoke that may follow it in the same
  // element.
  bool ChargingRequest(FacText& w, std::string& out) {
    std::string_view text;
    // A consuming read, so the search for a second "invId=" starts behind the first ']'.
    if (!w.Take(KeyKeyword(119), ']', text)) return false;
    TextLine(out, kParameter, B::KeyName(119), text);
    std::int32_t id = 0;
    // Without a second invoke id the element ends here with true.
    if (!w.Hex32("invId=", ',', id)) return true;
    out += kCrLf;
    out.append(kComponent, ' ');
    First(out, 83, 1);
    InvokeIdLine(out, id);
    std::int16_t value = 0;
    // The second operation overwrites m_intVal1, so the element keeps the number of the last
    // invoke.
    if (!w.Hex16("OpNr=", '(', value) || value > 128) return false;
    ie_.m_intVal1 = value;
    OperationLine(out, value);
    const std::size_t paren = w.FindChar(')');
    if (paren == npos) return false;
    // As in Invoke, the second invoke's parameters are read only from behind its operation's ')'.
    w = w.From(paren + 1);
    if (!w.Take(KeyKeyword(119), ']', text)) return false;
    TextLine(out, kParameter, B::KeyName(119), text);
    return true;
  }

  bool Result(std::string& out) {
    FacText item = Item();
    std::int32_t id = 0;
    std::int16_t value = 0;
    std::string_view objectId;
    bool local = false;
    bool operation = true;
    // An id terminated by ',' means an operation follows. An id terminated by '}', as in
    // "invId=03}", is a bare result that gets only its header lines.
    if (item.Hex32("invId=", ',', id)) {
      local = item.Hex16("OpNr=", '(', value);
      if (!local && !item.Text("ObjId=", '(', objectId)) return false;
    } else {
      if (!item.Hex32("invId=", '}', id)) return false;
      operation = false;
    }
    First(out, 84, 2);
    InvokeIdLine(out, id);
    if (!operation) return true;
    if (!local) return ResultCCBS(ObjIdRest(item), objectId, out);

    if (value > 128) return false;
    ie_.m_intVal1 = value;
    OperationLine(out, value);
    const std::size_t paren = item.FindChar(')');
    if (paren == npos) return false;
    FacText w = item.From(paren + 1);
    std::string_view text;
    std::int16_t number = 0;
    const auto decimal = [&](int keyId) {
      if (!w.Hex16(KeyKeyword(keyId), ']', number)) return false;
      Line(out, kParameter, B::KeyName(keyId), std::to_string(number));
      return true;
    };
    // The rest counts as finished when it is empty or holds only the closing brace.
    const auto finished = [&w] { return w.View().empty() || w.View() == "}"; };

    switch (value) {
      case 11:
        // For 11, a single key-144 value stands for the whole list. Otherwise each pass writes an
        // "Instance" line and consumes one group of 91, service, procedure and 89, numbering the
        // groups from 1.
        if (w.Text(KeyKeyword(144), ']', text)) {
          TextLine(out, kParameter, B::KeyName(144), text);
          return true;
        }
        for (int instance = 1;; ++instance) {
          const std::size_t before = w.Begin();
          Line(out, kParameter, "Instance", std::to_string(instance));
          if (!w.Take(KeyKeyword(91), ']', text)) return false;
          TextLine(out, kItem, B::KeyName(91), text);
          if (!BasicService(w, out, kItem, true) || !Procedure(w, out, kItem, true)) return false;
          if (!w.Take(KeyKeyword(89), ']', text)) return false;
          TextLine(out, kItem, B::KeyName(89), text);
          // A pass that cut nothing would find the same instance again.
          if (finished() || w.Begin() == before) return true;
        }
      case 17:
        // For 17, a single key-90 value ends the reading. Otherwise key-91 values are consumed one
        // per line until the rest is finished or a pass cuts nothing.
        if (w.Text(KeyKeyword(90), ']', text)) {
          TextLine(out, kParameter, B::KeyName(90), text);
          return true;
        }
        for (;;) {
          const std::size_t before = w.Begin();
          if (!w.Take(KeyKeyword(91), ']', text)) return false;
          TextLine(out, kParameter, B::KeyName(91), text);
          if (finished() || w.Begin() == before) return true;
        }
      case 40:
        // For 40, key 133 is required and key 134 may be missing.
        if (!decimal(133)) return false;
        decimal(134);  // optional
        return true;
      case 41:
        return decimal(134);
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 12:
      case 13:
      case 14:
      case 15:
      case 18:
      case 19:
      case 20:
      case 21:
      case 22:
      case 30:
      case 42:
      case 43:
      case 44:
      case 45:
      case 46:
      case 49:
      case 66:
        return true;
      default:
        return false;
    }
  }

  bool Error(std::string& out) {
    const FacText item = Item();
    std::int32_t id = 0;
    if (!item.Hex32("invId=", ',', id)) return false;
    First(out, 85, 3);
    InvokeIdLine(out, id);
    std::int16_t value = 0;
    std::string_view objectId;
    // A local error number runs from "ErrNr=" to '}'. A value of -1 ends the component with only
    // the header lines and true.
    if (item.Hex16("ErrNr=", '}', value)) {
      if (value == -1) return true;
      ie_.m_intVal1 = value;
      if (value > 128) return false;
      Line(out, kComponent, B::KeyName(149),
           std::string(NameOf(tabrix::FindErrorRow(value))) + " " + B::HexDecText(value));
      return true;
    }
    if (!item.Text("ObjId=", '}', objectId)) return false;
    // Only an identifier with its reference point is a global error: a bare
    // number would be found among the local errors' number texts.
    if (objectId.find('.') == npos) return true;
    const std::string identifier(objectId);
    // The identifier is mapped to a local error number. An unknown identifier (-1) leaves only the
    // header lines and still returns true.
    const std::int16_t number = B::GetErrorNrByObjId(identifier);
    if (number == -1) return true;
    ie_.m_strVal1 = identifier;
    ie_.m_intVal1 = number;
    Line(out, kComponent, B::KeyName(149),
         std::string(NameOf(tabrix::FindErrorRow(number))) + " " + B::HexDecText(number));
    return true;
  }

  bool Reject(std::string& out) {
    const FacText item = Item();
    std::int32_t id = 0;
    if (!item.Hex32("invId=", ',', id)) return false;
    First(out, 86, 4);
    InvokeIdLine(out, id);
    std::string_view mnemonic;
    // The problem mnemonic ends at ','. Its table number picks which problem table the number
    // after "Nr=" is looked up in.
    if (!item.Text("Problem=", ',', mnemonic)) return false;
    const std::int16_t kind = ie_.GetProblemByAbb(mnemonic);
    if (kind == -1) return false;
    // The problem line is written before its number is read, so it remains in out when the number
    // is rejected.
    Line(out, kComponent, "Problem", NameOf(tabrix::FindProblemRow(kind)));
    std::int16_t value = 0;
    if (!item.Hex16("Nr=", '}', value) || value == -1) return false;
    // Highest accepted number per problem kind: 3 for kind 0, 8 for kind 1, 3 for kind 2, 5 for
    // kind 3. Example: kind 1 with Nr=09 is rejected, since 9 > 8. The kind check also keeps the
    // array index in range.
    static constexpr std::int16_t kLimit[] = {3, 8, 3, 5};
    if (kind < 0 || kind > 3 || value > kLimit[kind]) return false;
    const tabrix::ClsItemList* row = nullptr;
    switch (kind) {
      case 0:
        row = tabrix::FindGeneralProblemRow(value);
        break;
      case 1:
        row = tabrix::FindInvokeProblemRow(value);
        break;
      case 2:
        row = tabrix::FindReturnResultProblemRow(value);
        break;
      default:
        row = tabrix::FindReturnErrorProblemRow(value);
        break;
    }
    Line(out, kComponent, "PoblemNr", std::string(NameOf(row)) + " " + B::HexDecText(value));
    return true;
  }

  // ---- parameters ----

  // A procedure or basic-service mnemonic up to "]"; false when missing or
  // unknown.
  bool Procedure(FacText& w, std::string& out, std::size_t indent, bool consume) {
    std::string_view mnemonic;
    // consume chooses Take over Text. Result's instance loop consumes, so the next instance's
    // mnemonic is found behind this one. The line reads as, e.g., "<table name> (cfu)".
    if (!(consume ? w.Take(KeyKeyword(87), ']', mnemonic) : w.Text(KeyKeyword(87), ']', mnemonic)))
      return false;
    const std::int16_t number = ie_.GetProcedureByAbb(mnemonic);
    if (number == -1) return false;
    MnemonicLine(out, indent, 87, NameOf(tabrix::FindProcedureRow(number)), mnemonic);
    return true;
  }
  bool BasicService(FacText& w, std::string& out, std::size_t indent, bool consume) {
    std::string_view mnemonic;
    if (!(consume ? w.Take(KeyKeyword(88), ']', mnemonic) : w.Text(KeyKeyword(88), ']', mnemonic)))
      return false;
    const std::int16_t number = ie_.GetBasisServiceByAbb(mnemonic);
    if (number == -1) return false;
    MnemonicLine(out, indent, 88, NameOf(tabrix::FindBSRow(number)), mnemonic);
    return true;
  }

  static bool ChargeInfo(const FacText& w, std::string& out) {
    std::string_view word;
    // The check is case exact, and chargeNotAvailable is tested first, so it wins when both words
    // appear.
    if (w.Contains("chargeNotAvailable"))
      word = "chargeNotAvailable";
    else if (w.Contains("freeOfCharge"))
      word = "freeOfCharge";
    else
      return false;
    Line(out, kParameter, "Charging information", word);
    return true;
  }

  static bool Param(int keyId, const FacText& fac, std::string& out, bool optional,
                    std::string_view* value = nullptr) {
    std::string_view text;
    // A missing key writes nothing and returns `optional`. The value is stored only when the key
    // is found, so IncludeStrParam passes on an empty text for a missing key.
    if (!fac.Text(KeyKeyword(keyId), ']', text)) return optional;
    TextLine(out, kParameter, B::KeyName(keyId), text);
    if (value) *value = text;
    return true;
  }

  // The bearer, high-layer and low-layer items, each read behind its own
  // opening.
  static bool UserInfo(const FacText& fac, std::string& out) {
    // The header line for key 104 is written even when none of the three items is present.
    Line(out, kParameter, B::KeyName(104), {});
    std::int16_t value = 0;
    const auto item = [&](std::string_view opening, int element) -> std::size_t {
      // An item is found by its exact opening. Its element-name line is written at item depth, and
      // reading starts behind the opening and runs to the end of the whole text.
      const std::size_t at = fac.FindExact(opening);
      if (at == npos) return npos;
      Line(out, kItem, NameOf(tabrix::FindIERow(static_cast<std::int16_t>(element))), {});
      return at + opening.size();
    };
    const auto capability = [&](const FacText& text, int keyId, char terminator) {
      // Values above 32 fail. Key 50 is looked up in the ITC table and any other key in the ITR
      // table, and the row's own number (or -1) is printed.
      if (!text.Hex16(KeyKeyword(keyId), terminator, value) || value > 32) return false;
      const auto* row = keyId == 50 ? tabrix::FindITCRow(value) : tabrix::FindITRRow(value);
      Line(out, kItemValue, B::KeyName(keyId),
           std::string(NameOf(row)) + " " + B::HexDecText(NumberOf(row)));
      return true;
    };
    if (const std::size_t at = item("bc[", 4); at != npos) {
      const FacText text = fac.From(at);
      // The bearer item reads key 50 up to '(' and then key 51 up to ']'; the low-layer item reads
      // key 50 alone.
      if (!capability(text, 50, '(') || !capability(text, 51, ']')) return false;
    }
    if (const std::size_t at = item("hlc[", 125); at != npos) {
      const FacText text = fac.From(at);
      // The high-layer value must be 256 or less.
      if (!text.Hex16(KeyKeyword(58), ']', value) || value > 256) return false;
      const auto* row = tabrix::FindHLCIRow(value);
      Line(out, kItemValue, B::KeyName(58),
           std::string(NameOf(row)) + " " + B::HexDecText(NumberOf(row)));
    }
    if (const std::size_t at = item("llc[", 124); at != npos) {
      if (!capability(fac.From(at), 50, '(')) return false;
      out += kCrLf;  // an empty line follows the low-layer item
    }
    return true;
  }

  // ---- CCBS ----

  // The text behind "ObjId=".
  static FacText ObjIdRest(const FacText& item) { return item.Behind("ObjId="); }

  void SetCCBS(int row, std::string& out) {
    const auto number = static_cast<std::int16_t>(row);
    // Writes only the operation name and a trailing blank, with no number. m_intVal1 receives the
    // row number, not the operation number.
    Line(out, kComponent, B::KeyName(82),
         std::string(NameOf(tabrix::FindOperationRow(number))) + " ");
    ie_.m_intVal1 = number;
  }

  bool InvokeCCBS(const FacText& fac, std::string_view objectId, std::string& out) {
    int point = 0;
    std::uint32_t operation = 0;
    if (!SplitObjectId(objectId, point, operation)) return false;
    // Only reference points 1 and 2 are accepted. A row of 0 (an operation outside the table)
    // still counts as success, with no further lines.
    if (point != 1 && point != 2) return false;
    const int row = CCBSRow(point, operation);
    if (row == 0) return true;
    SetCCBS(row, out);
    const auto params = [&](std::initializer_list<int> keys) {
      // Every key in the list is required, and reading stops at the first missing key. All reads
      // here leave the text unmoved, so order only decides the order of the lines.
      for (int key : keys)
        if (!Param(key, fac, out, false)) return false;
      return true;
    };
    switch (row) {
      case 70:
      case 71:
      case 79:
        return params({135});
      case 72:
      case 76:
      case 80:
        return params({136});
      case 73:
        Param(136, fac, out, true);
        // For row 73 both parameters are optional, so this row always succeeds.
        Param(137, fac, out, true);
        return true;
      case 74: {
        if (!params({138, 136, 139}) || !UserInfo(fac, out)) return false;
        std::int16_t reason = 0;
        // The erase reason must be 4 or less.
        if (!fac.Hex16(KeyKeyword(140), ']', reason) || reason > 4) return false;
        Line(out, kParameter, B::KeyName(140),
             std::string(NameOf(tabrix::FindCCBSEraseReasonRow(reason))) + " " +
                 B::HexDecText(reason));
        return true;
      }
      case 75:
      case 78:
        return params({138, 136, 139}) && UserInfo(fac, out);
      case 77:
        return params({138, 136}) && UserInfo(fac, out);
      case 83:
        return params({141}) && UserInfo(fac, out) && params({142});
      default:  // 84 to 88
        return true;
    }
  }

  bool ResultCCBS(const FacText& fac, std::string_view objectId, std::string& out) {
    int point = 0;
    std::uint32_t operation = 0;
    if (!SplitObjectId(objectId, point, operation)) return false;
    if (point != 1 && point != 2) return false;
    const int row = CCBSRow(point, operation);
    // Only rows 71, 72, 73, 77 and 83 write lines. Any other valid row returns true with nothing
    // written.
    if (row != 71 && row != 72 && row != 73 && row != 77 && row != 83) return true;
    SetCCBS(row, out);
    switch (row) {
      case 71:
        return Param(138, fac, out, false) && Param(136, fac, out, false);
      case 73:
        return Param(138, fac, out, false);
      case 77:
        return Param(148, fac, out, false);
      case 83:
        return Param(142, fac, out, false);
      default:  // 72
        return true;
    }
  }

 private:
  ClsDSS1L3Ie& ie_;
};

}  // namespace texttrace

using texttrace::FacilityNotation;
using texttrace::FacText;

bool ClsDSS1L3Ie::DekodeFacility(std::string& strOut) {
  // Each of these entry points builds a new reader for a single call; those taking a string wrap
  // it in a new store, so its search indexes are built from scratch.
  return FacilityNotation(*this).Facility(strOut);
}

bool ClsDSS1L3Ie::DekodeRejectComponent(std::string& strOut) {
  return FacilityNotation(*this).Reject(strOut);
}

bool ClsDSS1L3Ie::DekodeReturnErrorComponent(std::string& strOut) {
  return FacilityNotation(*this).Error(strOut);
}

bool ClsDSS1L3Ie::DekodeReturnResultComponent(std::string& strOut) {
  return FacilityNotation(*this).Result(strOut);
}

bool ClsDSS1L3Ie::DekodeInvokeComponent(std::string& strOut) {
  return FacilityNotation(*this).Invoke(strOut);
}

std::int16_t ClsDSS1L3Ie::GetProblemByAbb(std::string_view strProblemAbb) {
  // The problem table has its own State slot and is obtained through Kept with a loader. Callers
  // treat a -1 result as an unknown mnemonic.
  const auto& table = texttrace::Kept(State().glob_colProblem,
                                      [] { return tabrix::DefaultInterface().LoadProblem(); });
  return texttrace::NumberByShort(table, strProblemAbb, true);
}

std::int16_t ClsDSS1L3Ie::GetProcedureByAbb(std::string_view strProcedureAbb) {
  const auto& table = texttrace::Kept(State().glob_colProcedure,
                                      [] { return tabrix::DefaultInterface().LoadProcedure(); });
  return texttrace::NumberByShort(table, strProcedureAbb, true);
}

std::int16_t ClsDSS1L3Ie::GetBasisServiceByAbb(std::string_view strBasisServiceAbb) {
  const auto& table =
      texttrace::Kept(State().glob_colBS, [] { return tabrix::DefaultInterface().LoadBS(); });
  return texttrace::NumberByShort(table, strBasisServiceAbb, true);
}

bool ClsDSS1L3Ie::DecodeReturnResultCCBS(const std::string& strFac, const std::string& strObId,
                                         std::string& strOut) {
  return FacilityNotation(*this).ResultCCBS(FacText::Of(strFac), strObId, strOut);
}

bool ClsDSS1L3Ie::DecodeInvokeCCBS(const std::string& strFac, const std::string& strObId,
                                   std::string& strOut) {
  return FacilityNotation(*this).InvokeCCBS(FacText::Of(strFac), strObId, strOut);
}

bool ClsDSS1L3Ie::IncludeStrParam(std::int16_t nParamNr, const std::string& strFac,
                                  std::string& strOut, bool bOptional, std::string& strParam) {
  std::string_view value;
  const bool ok = FacilityNotation::Param(nParamNr, FacText::Of(strFac), strOut, bOptional, &value);
  // Empty when the key was missing, since Param sets the value only on a match.
  strParam = std::string(value);
  return ok;
}

void ClsDSS1L3Ie::SetCCBS(std::int16_t nOpNr, std::string& strOut) {
  FacilityNotation(*this).SetCCBS(nOpNr, strOut);
}

std::int16_t ClsDSS1L3Ie::ResearchIfComponentExitsInFrame(const std::string& strFrame,
                                                          std::int16_t& nCompNr) {
  // The component table slot is normally empty here, so Component loads the table for this call
  // and drops it again.
  return FacilityNotation(*this).Component(FacText::Of(strFrame), nCompNr);
}

bool ClsDSS1L3Ie::ChargeInfoHeader(const std::string& strFac, std::string& strOut) {
  return FacilityNotation::ChargeInfo(FacText::Of(strFac), strOut);
}

bool ClsDSS1L3Ie::UserInformation(const std::string& strFac, std::string& strOut) {
  return FacilityNotation::UserInfo(FacText::Of(strFac), strOut);
}

}  // namespace orvin
