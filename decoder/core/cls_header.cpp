/*
 * Decodes the Q.931 message header at the front of the buffer: protocol discriminator, call
 * reference length, zero to two call reference octets and the message type. Each step checks its
 * octets and fails with its own code. Only after the message type passes the list does Decode
 * remove the header from the buffer and return the remaining octet count. Listing lines go to
 * strBinOut through one writer, and summary tokens are appended to strTextOut, so tokens from
 * steps before a failure stay there.
 */
#include "core/cls_header.h"

#include <algorithm>
#include <array>

#include "core/module_state.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyCallRefFlag = 36;
constexpr int kKeyProtDisc = 42;
constexpr int kKeyCallRefLength = 43;
constexpr int kKeyCallRef = 44;
constexpr int kKeyMsgType = 47;

// The message types a DSS1 header may carry.
constexpr std::array<int, 35> kMessageTypes = {0x01, 0x02, 0x03, 0x05, 0x07, 0x0D, 0x0F, 0x20, 0x21,
                                               0x22, 0x24, 0x25, 0x26, 0x28, 0x2D, 0x2E, 0x30, 0x31,
                                               0x33, 0x37, 0x40, 0x43, 0x45, 0x46, 0x4D, 0x4E, 0x5A,
                                               0x60, 0x62, 0x64, 0x6E, 0x75, 0x79, 0x7B, 0x7D};

// Bit 8 of the first call-reference octet is the flag; when it is set, the line reads destination
// side.
void AppendFlagLine(Binary::TextWriter& out, int octet) {
  out.HeaderField(octet, "80", true, kKeyCallRefFlag,
                  {TextIf((octet & 0x80), ": Destination Side", ": Orgination Side")});
}

}  // namespace

void ClsHeader::ErrorHandler() {
  strBinOut = Binary::LayerHeaderLine("L3", State().glob_strDirection) + kCrLf +
              Binary::ErrorDump(m_errorText, m_savedLine);
}

std::int16_t ClsHeader::Fail(const char* text) {
  m_errorText = std::string(text) + kCrLf;
  return -1;
}

std::int16_t ClsHeader::Decode(OctetBuffer& strLine) {
  m_savedLine = strLine;
  // Three octets is the shortest header: discriminator, length 0 and message type.
  if (strLine.size() < 3) return Fail("decoding error:[3.0] message header too short ");
  auto octet = [&strLine](std::size_t i) { return Binary::OctetAt(strLine, i); };

  const int pd = octet(0);
  m_intProtDisc = static_cast<std::int16_t>(pd);
  // Only discriminator 8 is accepted; m_intProtDisc keeps a rejected value.
  if (pd != 8) return Fail("decoding error:[3.1] unknown protocol discriminator ");
  m_strVerPDiscriminator.clear();
  Binary::AppendKeyShort(m_strVerPDiscriminator, kKeyProtDisc);
  m_strVerPDiscriminator += ":DSS1";
  strTextOut.reserve(64);
  strTextOut += m_strVerPDiscriminator;
  strTextOut += ' ';

  strBinOut.clear();
  strBinOut.reserve(512);
  // The lines go out when the writer ends, on every return below.
  Binary::TextWriter out(strBinOut);
  out.LayerHeaderLine("L3", State().glob_strDirection);
  out.HeaderField(pd, "FF", true, kKeyProtDisc, {": DSS1 ", Binary::HexDecPart(m_intProtDisc)});

  const int length = octet(1);
  m_intLenOFCallRef = static_cast<std::int16_t>(length);
  out.HeaderField(
      length, "FF", true, kKeyCallRefLength,
      {": ", Binary::DecimalPart(length), TextIf(length == 0, " (Dummy Call Reference)", "")});

  // The summary token, written once the call reference has been read.
  std::string& callRef = m_strVerCallRef;
  auto startCallRef = [&callRef] {
    callRef.clear();
    Binary::AppendKeyShort(callRef, kKeyCallRef);
    callRef += ':';
  };
  std::size_t typePosition;
  // Each length fixes where the message type sits, at 2, 3 or 4 octets in; lengths above 2 fail.
  if (length == 0) {
    startCallRef();
    callRef += "dy";
    typePosition = 2;
  } else if (length == 1) {
    if (strLine.size() < 4)
      return Fail("decoding error:[3.2] message header to short (call reference lenght = 1) ");
    const int r = octet(2);
    // E.g. r = 0x85 gives flag 128, call reference 5 and a token built from the hex of 0x85.
    m_lngCallRefWithDirBit = r;
    m_lngCallRef = r & 0x7F;
    m_intCallRefFlag = static_cast<std::int16_t>(r & 0x80);
    AppendFlagLine(out, r);
    out.HeaderField(m_lngCallRef, "7F", false, kKeyCallRef,
                    {": ", Binary::HexDecPart(static_cast<std::int16_t>(m_lngCallRef))});
    startCallRef();
    Binary::AppendHexByte(callRef, r);
    typePosition = 3;
  } else if (length == 2) {
    if (strLine.size() < 5)
      return Fail("decoding error:[3.3] message header to short (call reference lenght = 2) ");
    const int r1 = octet(2);
    const int r2 = octet(3);
    m_intCallRefFlag = static_cast<std::int16_t>(r1 & 0x80);
    // E.g. r1 = 0x80 and r2 = 0x01 give flag 128, 32769 with the flag and call reference 1.
    m_lngCallRefWithDirBit = r1 * 256 + r2;
    m_lngCallRef = (r1 & 0x7F) * 256 + r2;
    AppendFlagLine(out, r1);
    out.HeaderField(r1, "7F", false, kKeyCallRef, {": ", Binary::HexDecLongPart(m_lngCallRef)});
    // The second octet's line names the field in parentheses, without a value.
    out.Put(' ');
    out.Column(r2, "FF", true, 17);
    out.Put('(');
    out.KeyName(kKeyCallRef);
    out.Put(')');
    out.CrLf();
    startCallRef();
    Binary::AppendHexDigits(callRef, m_lngCallRefWithDirBit);
    typePosition = 4;
  } else {
    return Fail("decoding error:[3.4] unexpected call reference length ");
  }
  strTextOut += callRef;
  strTextOut += ' ';

  const int mt = octet(typePosition);
  m_intMsgNr = static_cast<std::int16_t>(mt);
  // The type is published before the list check, so the module state holds it even when the header
  // fails.
  State().glob_intMsgType = m_intMsgNr;
  if (std::find(kMessageTypes.begin(), kMessageTypes.end(), mt) == kMessageTypes.end())
    return Fail("decoding error:[3.5] unexpected q.931-message ");

  // The header is taken only here, so every failure above leaves strLine whole.
  strLine.remove_prefix(typePosition + 1);
  const auto* message = tabrix::FindMsgRow(m_intMsgNr);
  const std::string_view name = Binary::NameView(message);
  out.HeaderField(mt, "FF", true, kKeyMsgType, {": ", name});
  strTextOut += name;
  strTextOut += ' ';
  return Binary::OctetCount(strLine);
}

}  // namespace orvin
