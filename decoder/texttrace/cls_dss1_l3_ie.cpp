/*
 * Expands one information element of a layer-3 text line into a header line and content lines.
 * Expand first moves m_strItem onto its store's blank-free copy, and an ItemText over that range
 * finds keyword values. A switch on m_intNr chooses the keywords to read, checks numeric ranges,
 * looks up names in the code tables and builds content lines through local helpers. The header is
 * set only after the content succeeds, so an element that fails keeps both empty. Dekode wraps
 * Expand and turns any exception into false with both cleared.
 */
#include "texttrace/cls_dss1_l3_ie.h"

#include <cstdio>
#include <string_view>

#include "core/binary.h"
#include "service/table_slot.h"
#include "texttrace/trace_common.h"

namespace orvin {

namespace B = Binary;

namespace {

constexpr std::string_view kIndent = "                     ";  // 21 blanks

// Only ASCII letters are lowered, so the length stays the same; Range relies on this when it adds
// the keyword's length.
std::string LowerText(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

using texttrace::ReadHex16;

// The element's text after blank removal, and the searches on it.
class ItemText {
 public:
  // The positions index the stripped store's text, and `begin` to `end` is this element.
  ItemText(LineTextStore& store, std::size_t begin, std::size_t end)
      : store_(store), begin_(begin), end_(end) {}

  // The value behind `keyword` (letter case ignored) up to `terminator`
  // (exact). A hexadecimal value needs its terminator; a text without it
  // runs to the end.
  bool Text(std::string_view keyword, char terminator, std::string_view& value) {
    std::size_t from, to;
    if (!Range(keyword, terminator, false, from, to)) return false;
    value = std::string_view(store_.Text()).substr(from, to - from);
    return true;
  }
  bool Hex(std::string_view keyword, char terminator, std::int16_t& value) {
    std::size_t from, to;
    if (!Range(keyword, terminator, true, from, to)) return false;
    const std::string_view text = std::string_view(store_.Text()).substr(from, to - from);
    // Values of up to 8 characters are read directly. Longer ones are read once and memoized in
    // the store, keyed by their range: the start in the upper 32 bits, the end in the lower.
    if (text.size() <= 8) return ReadHex16(text, value);
    // Many elements may read one long value: read it once.
    auto& memo = store_.HexMemos()[(static_cast<std::uint64_t>(from) << 32) | to];
    if (!memo.known) {
      memo.known = true;
      memo.ok = ReadHex16(text, memo.value);
    }
    if (!memo.ok) return false;
    value = memo.value;
    return true;
  }

 private:
  // The keyword is found, ignoring case, inside the element, and the value starts right after it.
  // For "cause[cv=10(normCallClear)]" with "cv=" and '(' the value is "10". Without a terminator,
  // a text value runs to the element's end, but a hexadecimal value fails.
  bool Range(std::string_view keyword, char terminator, bool needTerminator, std::size_t& from,
             std::size_t& to) {
    const std::string lower = LowerText(std::string(keyword));
    const std::size_t at = store_.FindIgnoringCase(lower, begin_, end_);
    if (at == std::string::npos) return false;
    from = at + keyword.size();
    const std::size_t stop = store_.FindChar(terminator, from, end_);
    if (stop == std::string::npos) {
      if (needTerminator) return false;
      to = end_;
    } else {
      to = stop;
    }
    return true;
  }

  LineTextStore& store_;
  std::size_t begin_;
  std::size_t end_;
};

// The key's mnemonic from KeyShort, followed by "=".
std::string KeyKeyword(int keyId) {
  return B::KeyShort(keyId) + "=";
}

std::string RowName(const tabrix::ClsItemList* row) {
  return row ? row->strName : std::string();
}

// A missing row gives -1.
std::int16_t RowNumber(const tabrix::ClsItemList* row) {
  return row ? row->intNr : std::int16_t{-1};
}

// Always at least two digits: 3 gives "03", 12 gives "12".
std::string TwoDigits(std::int16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
  return text;
}

}  // namespace

std::string ClsDSS1L3Ie::GetICS(std::int16_t intVal) {
  switch (intVal) {
    case 0:
      return "No channel";
    case 1:
      return "B1 channel";
    case 2:
      return "B2 channel";
    case 3:
      return "Any channel";
    default:
      return {};
  }
}

// On an exception, the header and contents are cleared; values set before the exception stay.
bool ClsDSS1L3Ie::Dekode(std::int16_t intDir) {
  try {
    return Expand(intDir);
  } catch (...) {
    m_strHeader.clear();
    m_strCont.clear();
    return false;
  }
}

bool ClsDSS1L3Ie::Expand(std::int16_t intDir) {
  m_strHeader.clear();
  m_strCont.clear();

  // Blanks and tabs go; an element cut from a line gets a range of the
  // line's blank-free copy, made once for all its elements.
  if (!m_strItem.Store()) m_strItem = LineText(std::string());
  const auto& source = m_strItem.Store();
  auto stripped = source->Stripped();
  // Both ends are mapped into the blank-free copy, so the element keeps its range after the blanks
  // are removed; a second Expand then works on text that is already stripped.
  const std::size_t begin = source->StrippedPosition(m_strItem.Begin());
  const std::size_t end = source->StrippedPosition(m_strItem.End());
  m_strItem = LineText(stripped, begin, end);
  ItemText item(*stripped, begin, end);

  std::string cont;
  // Lines are joined by CR LF with no final one, each starting with the 21-blank indent and then
  // the label and text exactly as given.
  const auto contentLine = [&cont](std::string_view label, std::string_view text) {
    if (!cont.empty()) cont += kCrLf;
    cont += kIndent;
    cont += label;
    cont += text;
  };
  // A text from the line, control characters shown as ".".
  const auto lineText = [this](std::string_view text) {
    // Borrowed text is cut to the limit. If the cut would fall on a UTF-8 continuation byte (top
    // bits 10), it backs off, so no multi-byte character is split.
    if (borrowsRest_ && text.size() > kBorrowedTextLimit) {
      std::size_t cut = kBorrowedTextLimit;
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      text = text.substr(0, cut);
    }
    std::string shown;
    texttrace::AppendLineText(shown, text);
    return shown;
  };
  const auto namedValue = [](const tabrix::ClsItemList* row, std::int16_t number) {
    return ": " + RowName(row) + " " + B::HexDecText(number);
  };
  // Elements whose one value is a text after "ia5=" with a literal caption.
  const auto ia5Text = [&](std::string_view caption, std::string_view colon) {
    std::string_view text;
    if (!item.Text("ia5=", ']', text)) return false;
    contentLine(caption, "(" + B::KeyName(59) + std::string(colon) + lineText(text));
    return true;
  };

  std::int16_t value = 0;
  bool blankMarker = false;
  switch (m_intNr) {
    case 0x04: {
      // Two values are read: the capability up to '(' and the rate up to ']'; either one above 32
      // fails the element.
      if (!item.Hex(KeyKeyword(50), '(', value) || value > 32) return false;
      m_intVal1 = value;
      const auto* itc = tabrix::FindITCRow(value);
      // The shown number is the row's own number, -1 when the value has no row.
      contentLine(B::KeyName(50), namedValue(itc, RowNumber(itc)));
      std::int16_t rate = 0;
      if (!item.Hex(KeyKeyword(51), ']', rate) || rate > 32) return false;
      m_intVal2 = rate;
      const auto* itr = tabrix::FindITRRow(rate);
      contentLine(B::KeyName(51), namedValue(itr, RowNumber(itr)));
      break;
    }
    case 0x08: {
      // Cause values above 128 are rejected. A missing row still gives both lines, with empty text
      // and -1.
      if (!item.Hex("cv=", '(', value) || value > 128) return false;
      m_intVal1 = value;
      const auto* cause = tabrix::FindCausesRow(value);
      contentLine(B::KeyName(61), ": " + (cause ? cause->strClass : std::string()));
      contentLine(B::KeyName(52), ": " + (cause ? cause->strName : std::string()) + " " +
                                      B::HexDecText(cause ? cause->intNr : std::int16_t{-1}));
      break;
    }
    case 0x10: {
      std::string_view text;
      if (!item.Text("ci=", ']', text)) return false;
      contentLine(B::KeyName(53), ": " + lineText(text));
      break;
    }
    case 0x14: {
      if (!item.Hex("csv=", ']', value)) return false;
      // The state is prefixed with "N" for direction 0 and "U" otherwise: "csv=0A" read as
      // hexadecimal gives 10, shown as "U10" when intDir is 1.
      contentLine(B::KeyName(54), std::string(": ") + (intDir == 0 ? "N" : "U") + TwoDigits(value) +
                                      " " + B::CallStateName(value) + " " + B::HexDecText(value));
      break;
    }
    case 0x18: {
      // The channel selection is tried first; if "ics=" is absent or unreadable, a slot number is
      // read instead.
      if (item.Hex("ics=", '(', value)) {
        m_intVal1 = value;
        contentLine(B::KeyName(55), ": " + GetICS(value) + " " + B::HexDecText(value));
      } else {
        if (!item.Hex("slotNr=", ']', value)) return false;
        m_intVal1 = value;
        contentLine(B::KeyName(199), ": " + B::HexDecText(value));
      }
      break;
    }
    case 0x1C: {
      std::string out(kIndent);
      // The Facility expansion writes its own lines after the indent and replaces any content
      // built so far.
      if (!DekodeFacility(out)) return false;
      cont = std::move(out);
      break;
    }
    case 0x1E: {
      if (!item.Hex("pd=", ']', value) || value > 16) return false;
      m_intVal1 = value;
      // Unlike the capability lines, this shows the value itself, not the row's number.
      contentLine(B::KeyName(56), namedValue(tabrix::FindProgressDescriptionRow(value), value));
      break;
    }
    case 0x27: {
      if (!item.Hex("nd=", '(', value) || value > 128) return false;
      m_intVal1 = value;
      contentLine(B::KeyName(57), namedValue(tabrix::FindNotificationDescriptionRow(value), value));
      break;
    }
    case 0x28:
      if (!ia5Text("Display information", "): ")) return false;
      break;
    case 0x29: {
      std::string_view text;
      if (!item.Text("dt=", ']', text)) return false;
      contentLine("Date/time", " = " + lineText(text));
      break;
    }
    case 0x2C:
      if (!ia5Text("Keypad information", "): ")) return false;
      break;
    case 0x34: {
      if (!item.Hex("sig=", ']', value)) return false;
      contentLine(B::KeyName(258), namedValue(tabrix::FindSignalRow(value), value));
      break;
    }
    case 0x4C:
      if (!ia5Text("Connected number", "): ")) return false;
      break;
    case 0x4D:
      if (!ia5Text("Connected subaddress", "): ")) return false;
      break;
    case 0x6C:
      if (!ia5Text("Calling party number", "): ")) return false;
      break;
    case 0x6D:
      if (!ia5Text("Calling party subaddress", "): ")) return false;
      break;
    case 0x70:
      if (!ia5Text("Called party number", "): ")) return false;
      break;
    case 0x71:
      if (!ia5Text("Called party subaddress", "):  ")) return false;
      break;
    case 0x74:
      if (!ia5Text("Redirecting number", "): ")) return false;
      break;
    case 0x76:
      if (!ia5Text("Redirection number", "): ")) return false;
      break;
    case 0x79: {
      if (!item.Hex("cl=", ']', value) || value > 128) return false;
      contentLine(B::KeyName(60), namedValue(tabrix::FindClassRow(value), value));
      break;
    }
    case 0x7C: {
      if (!item.Hex(KeyKeyword(50), ']', value) || value > 32) return false;
      const auto* itc = tabrix::FindITCRow(value);
      contentLine(B::KeyName(50), namedValue(itc, RowNumber(itc)));
      break;
    }
    case 0x7D: {
      if (!item.Hex(KeyKeyword(58), ']', value) || value > 256) return false;
      contentLine(B::KeyName(58), namedValue(tabrix::FindHLCIRow(value), value));
      break;
    }
    case 0x7E: {
      std::string_view text;
      if (!item.Text("ia5=", ']', text)) return false;
      contentLine(B::KeyName(59), ": " + lineText(text));
      break;
    }
    // These two take no value; their header gets a blank where the others have "-".
    case 0xA0:
    case 0xA1:
      blankMarker = true;
      break;
    // An unknown identifier is not expanded, so its header and contents stay empty.
    default:
      return false;
  }

  // The header holds the padded label, the marker, the element table's name for the identifier
  // (empty when there is none) and the identifier's number.
  const auto* ie = tabrix::FindIERow(m_intNr);
  m_strHeader = texttrace::PaddedLabel(48) + ": " + (blankMarker ? " " : "-") +
                (ie ? ie->strName : std::string()) + " " + B::HexDecText(m_intNr);
  m_strCont = std::move(cont);
  return true;
}

}  // namespace orvin
