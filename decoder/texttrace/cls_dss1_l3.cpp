/*
 * Reads one layer-3 text line of the tester and builds its vertical listing. ClsDSS1L3Header finds
 * the message name from the message table, checks the header tokens after "L3" and splits off the
 * element part. ClsDSS1L3::ParseIE cuts that part into ClsDSS1L3Ie objects, each a range of one
 * shared LineText store. Expand has each element expand itself and then joins the lines.
 * DekodeVertikalL3 is the entry point: it wraps Expand so that a thrown exception leaves `tb` as
 * it was and sets bDecodeFailed. Each line first resets the element collection, the header, strIe
 * and strTei.
 */
#include "texttrace/cls_dss1_l3.h"

#include <algorithm>

#include "core/binary.h"
#include "core/module_state.h"
#include "texttrace/trace_common.h"

namespace orvin {

namespace B = Binary;
using texttrace::PaddedLabel;

namespace {

// Only spaces are trimmed, not tabs or CR; an empty or all-blank text gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Meant for 0 to 99, the range of the state token's two digits: 7 gives "07", 42 gives "42".
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Takes the next blank-separated token off the front of `text`, as
// Binary::NextToken does (the last token ends at a CR), by position instead of
// copying the rest: a header may hold any number of keyword tokens.
std::string_view NextHeaderToken(std::string_view& text) {
  // Blanks are trimmed first, so a run of blanks between tokens yields no empty token.
  text = TrimBlanks(text);
  const auto blank = text.find(' ');
  if (blank != std::string_view::npos) {
    const std::string_view token = text.substr(0, blank);
    text = text.substr(blank + 1);
    return token;
  }
  // With no blank left, the token runs to the first CR or the end, and the text is emptied; every
  // later call then yields an empty token.
  const std::string_view token = text.substr(0, text.find('\r'));
  text = {};
  return token;
}

}  // namespace

// ---- ClsDSS1L3Header ---------------------------------------------------------

void ClsDSS1L3Header::Init() {
  *this = ClsDSS1L3Header{};
}

// Names are tried in table order, and only the first occurrence of each name is checked. The table
// is fetched once through Kept and reused; with no table the result is 0.
std::int32_t ClsDSS1L3Header::ResearchIfMsgExitsInFrame(const std::string& strFrame) {
  const auto& table = texttrace::Kept(State().glob_colMsg, [] { return Vocab().LoadMsg(); });
  if (!table) return 0;
  for (const auto& row : *table) {
    // Null rows, the fallback row and unnamed rows can never match.
    if (!row || row->strShort == tabrix::kFallbackKey || row->strName.empty()) continue;
    const std::string& name = row->strName;
    const auto at = strFrame.find(name);
    if (at == std::string::npos) continue;
    // For example, in "L3 tei:40 Setup\r" the name "Setup" is found at 10, with a blank before it
    // and a CR after it, so it is accepted and 11 is returned.
    if (at > 0 && strFrame[at - 1] != ' ') continue;
    const auto end = at + name.size();
    if (end < strFrame.size() && strFrame[end] != ' ' && strFrame[end] != '\r') continue;
    m_intMsgNr = row->intNr;
    m_strMsg = name;
    // The position counts from 1, so 0 can mean none; it is capped at INT32_MAX.
    return static_cast<std::int32_t>(std::min<std::size_t>(at + 1, INT32_MAX));
  }
  return 0;
}

bool ClsDSS1L3Header::CheckL3FrameHeader(std::string& strFrame, std::string& strIe) {
  LineText part;
  const bool ok = CheckL3FrameHeader(strFrame, part);
  // strIe is written only when an element part was handed back, that is when the part has a store.
  if (part.Store()) strIe = part.Str();
  return ok;
}

bool ClsDSS1L3Header::CheckL3FrameHeader(std::string& strFrame, LineText& strIe) {
  // The header must name a message from the table; its position marks where the header ends.
  const std::int32_t start = ResearchIfMsgExitsInFrame(strFrame);
  if (start == 0) return false;
  // The untrimmed copy is kept because `start` indexes the text as passed, while strFrame is
  // trimmed for the caller.
  const std::string text = strFrame;
  strFrame = std::string(TrimBlanks(strFrame));

  const auto from = static_cast<std::size_t>(start - 1);
  std::string_view header;
  // The header ends at the first blank from the message name on. For "L3 tei:40 Setup bc[...]" the
  // header is "L3 tei:40 Setup", and everything after that blank, trimmed, becomes the element
  // part.
  const auto blank = text.find(' ', from);
  if (blank != std::string::npos) {
    header = TrimBlanks(std::string_view(text).substr(0, blank));
    strIe = LineText(std::string(TrimBlanks(std::string_view(text).substr(blank))));
  } else {
    // With no element part, the header runs to the CR, which must be present; Expand appends one.
    const auto cr = text.find('\r', from);
    if (cr == std::string::npos) return false;
    header = std::string_view(text).substr(0, cr);
  }

  if (NextHeaderToken(header) != "L3") return false;
  // The keyword table is filled on first use if its first entry is still empty.
  if (State().glob_L3HeaderKeywords[0].strKeyword.empty()) B::InitL3HeaderKeywords();
  // The loop ends only by returning. It gives true when the message-name token is met. It gives
  // false on a malformed keyword value, or on a token that is neither a keyword nor the message
  // name, including the empty token after the text runs out.
  for (;;) {
    const std::string_view token = NextHeaderToken(header);
    switch (B::FindL3HeaderKeyword(std::string(token))) {
      case 0:
        // The value after the first three characters must be exactly "DSS1", as in "pd:DSS1".
        if (token.size() < 4 || token.substr(3) != "DSS1") return false;
        m_strPD = "DSS1";
        m_strPDOut = PaddedLabel(41) + ": DSS1 " + B::HexDecText(8);
        break;
      case 1: {
        std::int16_t tei = 0;
        // The text after the first four characters must read as a 16-bit hexadecimal number; only
        // that text is kept.
        if (token.size() < 5 || !texttrace::ReadHex16(token.substr(4), tei)) return false;
        m_strTei = std::string(token.substr(4));
        break;
      }
      case 2: {
        // In a token like "U01->U03", the digits at 1-2 and 6-7 give the states 1 and 3; the other
        // characters are not checked.
        if (token.size() < 8 || !IsDigit(token[1]) || !IsDigit(token[2]) || !IsDigit(token[6]) ||
            !IsDigit(token[7]))
          return false;
        m_intState = static_cast<std::int16_t>((token[1] - '0') * 10 + (token[2] - '0'));
        m_intNextState = static_cast<std::int16_t>((token[6] - '0') * 10 + (token[7] - '0'));
        m_strPS = std::string(token);
        m_strPSOut = PaddedLabel(49) + ": " + B::CallStateName(m_intState) + "(T" +
                     TwoDigits(m_intState) + ") -> " + B::CallStateName(m_intNextState) + "(T" +
                     TwoDigits(m_intNextState) + ")";
        break;
      }
      case 3: {
        if (token.size() < 4) return false;
        const std::string_view value = token.substr(3);
        std::uint32_t number = 0;
        // A call reference is either "dy" or hexadecimal digits that ReadHexDigits accepts with a
        // limit of 8.
        if (value == "dy") {
          m_strCROut = PaddedLabel(44) + ": dummy";
        } else if (texttrace::ReadHexDigits(value, 8, number)) {
          m_strCROut =
              PaddedLabel(44) + ": " + B::HexDecTextLong(static_cast<std::int32_t>(number));
        } else {
          return false;
        }
        m_strCR = std::string(value);
        break;
      }
      default:
        // Any other token must be the message name found earlier. It ends the header, so tokens
        // after it are not read.
        if (token != m_strMsg) return false;
        m_strMsgOut = PaddedLabel(46) + ": " + m_strMsg + " " + B::HexDecText(m_intMsgNr);
        return true;
    }
  }
}

// ---- ClsDSS1L3 -----------------------------------------------------------------

ClsDSS1L3::ClsDSS1L3() {
  B::InitL3HeaderKeywords();
}

// A null collection is replaced first, so the element is never dropped; elements keep their order
// of creation.
std::shared_ptr<ClsDSS1L3Ie> ClsDSS1L3::CreateIe(std::int16_t intIeNr) {
  auto ie = std::make_shared<ClsDSS1L3Ie>();
  ie->m_intNr = intIeNr;
  if (!colDSS1Ie) colDSS1Ie = std::make_shared<DSS1L3IeCollection>();
  colDSS1Ie->Add(ie);
  return ie;
}

// The count is capped at INT32_MAX.
std::int32_t ClsDSS1L3::CountChar(std::string_view strFrame, char strChar) {
  return static_cast<std::int32_t>(
      std::min<std::size_t>(std::count(strFrame.begin(), strFrame.end(), strChar), INT32_MAX));
}

std::int16_t ClsDSS1L3::GetIeSpecByAbbrevation(std::string_view strShortIE) {
  const auto& table = texttrace::Kept(State().glob_colIE, [] { return Vocab().LoadIE(); });
  return texttrace::NumberByShort(table, strShortIE, false);
}

// A fresh collection is made, so on failure it holds only the elements cut so far. Unbalanced
// brackets, parentheses or braces reject the whole part before any element is made.
bool ClsDSS1L3::ParseIE() {
  colDSS1Ie = std::make_shared<DSS1L3IeCollection>();
  const std::string_view all = strIe.View();
  if (TrimBlanks(all).empty()) return true;
  if (CountChar(all, '[') != CountChar(all, ']') || CountChar(all, '(') != CountChar(all, ')') ||
      CountChar(all, '{') != CountChar(all, '}'))
    return false;

  // The element part is walked by position in its one store: every element
  // cut from it is a range of that store, never a copy of the rest.
  auto store = strIe.Store();
  const std::string& text = store->Text();
  std::size_t pos = strIe.Begin();
  std::size_t end = strIe.End();
  while (end > pos && text[end - 1] == ' ') --end;
  const auto skipBlanks = [&text](std::size_t at, std::size_t limit) {
    while (at < limit && text[at] == ' ') ++at;
    return at;
  };
  // On every return, strIe keeps only the part not yet consumed, from `at` to the trimmed end.
  const auto rest = [&](std::size_t at) { strIe = LineText(store, at, end); };

  for (;;) {
    pos = skipBlanks(pos, end);
    // Parsing is done when only blanks remain, or only a single final CR.
    if (pos == end || (end - pos == 1 && text[pos] == '\r')) {
      rest(pos);
      return true;
    }
    std::size_t i = pos;
    while (i < end && text[i] != '{' && text[i] != '[' && text[i] != ' ' && text[i] != '\r') ++i;
    // Within Expand the element part ends in the appended CR, so a final bare mnemonic still finds
    // a delimiter.
    if (i == end) {  // no delimiter up to the end of the text
      rest(pos);
      return false;
    }
    const std::string_view token(text.data() + pos, i - pos);
    const char delimiter = text[i];
    if (delimiter == '{' || delimiter == '[') {
      const std::int16_t number = GetIeSpecByAbbrevation(token);
      if (number == -1) {
        rest(pos);
        return false;
      }
      // The element runs from its mnemonic to the first closing mark of the matching kind, and
      // that mark must lie inside the element part.
      const auto close = text.find(delimiter == '{' ? '}' : ']', pos);
      if (close == std::string::npos || close >= end) {
        rest(pos);
        return false;
      }
      // The element text keeps its mnemonic and brackets, and is a range of the shared store
      // rather than a copy.
      CreateIe(number)->m_strItem = LineText(store, pos, close + 1);
      pos = close + 1;
      continue;
    }
    // A pair like "123->456" creates two elements with the texts "[ia5=123]" and "[ia5=456]". The
    // element expansion shows these as the calling and the called party number.
    const auto arrow = token.find("->");
    if (arrow != std::string_view::npos) {
      // Calling and called number; a part holding "." stands for none.
      const std::string_view calling = token.substr(0, arrow);
      const std::string_view called = token.substr(arrow + 2);
      if (calling.find('.') == std::string_view::npos)
        CreateIe(0x6C)->m_strItem = LineText("[ia5=" + std::string(calling) + "]");
      if (called.find('.') == std::string_view::npos)
        CreateIe(0x70)->m_strItem = LineText("[ia5=" + std::string(called) + "]");
    } else {
      const std::int16_t number = GetIeSpecByAbbrevation(token);
      if (number == -1) {
        rest(pos);
        return false;
      }
      auto ie = CreateIe(number);
      // After a blank, a bare mnemonic takes the whole rest of the part as its text and is marked
      // as borrowing. Parsing still goes on from the blank, so those later tokens also become
      // elements of their own.
      if (delimiter == ' ') {
        ie->m_strItem = LineText(store, skipBlanks(i + 1, end), end);
        ie->borrowsRest_ = true;
      } else {
        // Here the delimiter is a CR, so the text is the mnemonic plus that CR.
        ie->m_strItem = LineText(store, pos, i + 1);
      }
    }
    pos = i + 1;
  }
}

void ClsDSS1L3::DekodeVertikalL3(std::string& strLine, std::string& tb) {
  // The flag is reset on every call. Only a thrown exception sets it, and `tb` is assigned only
  // when Expand succeeds.
  bDecodeFailed = false;
  try {
    std::string listing;
    if (Expand(strLine, listing)) tb = std::move(listing);
  } catch (...) {
    // Out of memory: the line is not expanded, and the caller can tell why.
    bDecodeFailed = true;
  }
}

bool ClsDSS1L3::Expand(std::string& strLine, std::string& tb) {
  // Each line gets a new collection, so a collection a client kept from an earlier line is not
  // changed.
  colDSS1Ie = std::make_shared<DSS1L3IeCollection>();
  if (!objDSS1L3Header) objDSS1L3Header = std::make_shared<ClsDSS1L3Header>();
  ClsDSS1L3Header& header = *objDSS1L3Header;
  header.Init();
  strIe = LineText();
  strTei.clear();

  // This CR ends the header when there is no element part, and gives the last element token a
  // delimiter.
  strLine += '\r';
  strFrame = strLine;
  std::int32_t position = 0;
  strDirection = B::FindDirection(strLine, position);
  if (strDirection.empty()) return false;
  // Any direction other than "NT->TE" counts as 1.
  intDirection = strDirection == "NT->TE" ? 0 : 1;
  strDirOut = B::LayerHeaderLine("L3", strDirection);
  std::string rest;
  strDateTime = B::SplitTraceLine(strLine, position, rest);

  // The header check reads `rest`, the text after the direction mark, and hands back the element
  // part in strIe.
  if (!header.CheckL3FrameHeader(rest, strIe)) return false;
  strLayerNr = "L3";
  strTei = header.m_strTei;
  if (!ParseIE()) return false;
  // Not Dekode, which would take an element that runs out of memory for one
  // that cannot be expanded and leave a listing with its lines missing.
  for (const auto& ie : *colDSS1Ie) ie->Expand(intDirection);

  // The listing holds the direction line, then the header fields present, then each element's
  // header line and its content lines, each ending in CR LF.
  std::string listing = strDirOut;
  listing += kCrLf;
  // Header lines get one leading blank; content lines already carry their own indent.
  const auto line = [&listing](const std::string& text) {
    listing += ' ';
    listing += text;
    listing += kCrLf;
  };
  if (!header.m_strPD.empty()) line(header.m_strPDOut);
  if (!header.m_strCR.empty()) line(header.m_strCROut);
  if (!header.m_strPS.empty()) line(header.m_strPSOut);
  // The message line is always written, since a header is accepted only together with its message.
  line(header.m_strMsgOut);
  for (const auto& ie : *colDSS1Ie) {
    line(ie->m_strHeader);
    if (!ie->m_strCont.empty()) {
      listing += ie->m_strCont;
      listing += kCrLf;
    }
  }
  tb = std::move(listing);
  return true;
}

}  // namespace orvin
