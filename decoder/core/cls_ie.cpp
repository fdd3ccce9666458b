#include "core/cls_ie.h"

#include <algorithm>
#include <array>

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyInfoElement = 48;
constexpr int kSegmentedMessage = 0x00;

// The identifiers of the element table. Those with a decoder class register
// it (ie_decoder.h); the others are framed and listed by identifier and
// length only.
constexpr std::array<int, 40> kElementIdentifiers = {
    0x00, 0x04, 0x08, 0x10, 0x14, 0x18, 0x1C, 0x1E, 0x20, 0x27, 0x28, 0x29, 0x2C, 0x34,
    0x40, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x4A, 0x4C, 0x4D, 0x6C, 0x6D, 0x70, 0x71,
    0x74, 0x76, 0x78, 0x79, 0x7C, 0x7D, 0x7E, 0x7F, 0xA0, 0xA1, 0xB0, 0xD0};

bool IsElementIdentifier(int id) {
  return std::find(kElementIdentifiers.begin(), kElementIdentifiers.end(), id) !=
         kElementIdentifiers.end();
}

// Single-octet elements of codeset 0 carry a value in bits 4-1 of the
// identifier; the element table lists them with those bits zero.
int TableKey(int identifier) {
  if (identifier >= 0xB1 && identifier <= 0xBF) return 0xB0;
  if (identifier >= 0xD1 && identifier <= 0xDF) return 0xD0;
  return identifier;
}

}  // namespace

void ClsIE::ErrorHandler() {
  if (m_failure)
    m_strBinOut = Binary::ErrorDump(m_failure->errorText, m_failure->savedLine);
  else
    m_strBinOut.clear();
}

std::int16_t ClsIE::Fail(const std::string& text, const OctetBuffer& strLine) {
  m_failure = std::make_shared<const Failure>(Failure{strLine, text + kCrLf});
  return -1;
}

std::int16_t ClsIE::BuiltIE(OctetBuffer& strLine) {
  m_failure.reset();
  if (strLine.empty())
    return Fail("decoding error:[4.1] non single octet informations element without lenght field",
                strLine);
  const int identifier = Binary::OctetAt(strLine, 0);
  const int key = TableKey(identifier);
  const auto* row = tabrix::FindIERow(static_cast<std::int16_t>(key));
  if (!row || tabrix::IsFallbackKey(row->strShort))
    return Fail("decoding error:[4.0] unexpected information element (" +
                    Binary::HexDecText(static_cast<std::int16_t>(identifier)) + ")",
                strLine);
  if (!row->bSingleOctet && strLine.size() < 2)
    return Fail("decoding error:[4.1] non single octet informations element without lenght field",
                strLine);

  // The texts below are written in one piece each, so they get their
  // storage in one allocation of their size (a frame of many elements holds
  // all of them).
  m_strIe.clear();
  {
    Binary::TextWriter ie(m_strIe);
    ie.PaddedKeyName(kKeyInfoElement, 24);
    ie.Put(" : ");
    ie.Put(row->strName);
  }
  m_strByteIE.clear();
  Binary::AppendOctetColumn(m_strByteIE, identifier, "FF");
  m_intIeNr = static_cast<std::int16_t>(key);
  // A decoder appends its tokens to the mnemonic.
  if (m_strTextOut.empty() && HasIeDecoder(key)) m_strTextOut.reserve(64);
  m_strTextOut = row->strShort;
  // The identifier line (the segmented message's name one column further
  // right), then for elements with a length the length line.
  // Built aside, in the storage of m_strHeader when that holds nothing, and
  // put in place once the element is framed.
  std::string header;
  if (m_strHeader.empty()) header.swap(m_strHeader);
  Binary::TextWriter headerLines(header);
  headerLines.Put(' ');
  headerLines.Padded(m_strByteIE, 17);
  if (key == kSegmentedMessage) {
    headerLines.Put(' ');
    headerLines.Padded(m_strIe, 24);
  } else {
    headerLines.Padded(m_strIe, 25);
  }
  headerLines.CrLf();

  if (row->bSingleOctet) {
    headerLines.Flush();
    m_strHeader = std::move(header);
    m_strLineIE = strLine.substr(0, 1);
    m_nIELen = 0;
    strLine.remove_prefix(1);
    return Binary::OctetCount(strLine);
  }

  const int length = Binary::OctetAt(strLine, 1);
  m_nIELen = static_cast<std::int16_t>(length);
  const std::size_t available = strLine.size() - 2;
  m_strLineIE = strLine.substr(2, static_cast<std::size_t>(length));
  m_strLength.clear();
  {
    Binary::TextWriter lengthText(m_strLength);
    lengthText.Padded("Length", 22);
    lengthText.Put(": ");
    lengthText.Decimal(length);
  }
  if (length == 0)
    return Fail("decoding error:[4.2] informations element with lenght field equal zero not exist ",
                strLine);
  if (available < static_cast<std::size_t>(length))
    return Fail(
        "decoding error:[4.3] value in length field is not equal with the really lenght of "
        "information element content ",
        strLine);

  if (key != kSegmentedMessage) headerLines.ElementField(length, "FF", true, m_strLength, {});
  headerLines.Flush();
  m_strHeader = std::move(header);
  strLine.remove_prefix(2 + static_cast<std::size_t>(length));
  return Binary::OctetCount(strLine);
}

std::int16_t ClsIE::Decode() {
  if (auto decoder = CreateIeDecoder(m_intIeNr)) {
    m_obj = std::move(decoder);
    // The decoder appends its lines and summary tokens.
    m_strBinOut.reserve(512);
    try {
      return m_obj->Decode(m_strLineIE, m_strBinOut, m_strTextOut);
    } catch (...) {
      // A decoder must not throw; should one do so (out of memory), its
      // element ends here and the decode is marked failed.
      Binary::NoteDecodeFailure();
      return -1;
    }
  }
  if (IsElementIdentifier(m_intIeNr)) {
    m_strTextOut += " ";
    return 0;
  }
  return -1;
}

}  // namespace orvin
