/*
 * Decodes five short elements. Each Decode takes octets one at a time from the element buffer,
 * keeps masked values in the decoder's fields and writes one listing line per bit field through a
 * TextWriter over the binary output. Only the restart indicator and the signal add to the summary
 * text. Results are 0 on success and 1 when the first octet is missing; the segmented message also
 * returns 2 when its type octet is missing or names an unknown message type.
 */
#include "elements/single_octet.h"

#include <algorithm>
#include <array>

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

// Label keys passed to the ie_lines helpers, one for each field's listing line.
constexpr int kKeyMessageType = 46;
constexpr int kKeyClass = 60;
constexpr int kKeyCongestionLevel = 205;
constexpr int kKeyRepeatIndication = 216;
constexpr int kKeyFirstSegmentIndicator = 217;
constexpr int kKeyNumberOfSegmentsRemaining = 218;

// Identifier of the signal element. The signal line takes its label from this element's row in the
// element table, not from the key table.
constexpr int kSignalElement = 0x34;

// The message types of the message table: a segmented message names one of
// these, anything else is refused.
constexpr std::array<int, 35> kMessageTypes = {0x01, 0x02, 0x03, 0x05, 0x07, 0x0D, 0x0F, 0x20, 0x21,
                                               0x22, 0x24, 0x25, 0x26, 0x28, 0x2D, 0x2E, 0x30, 0x31,
                                               0x33, 0x37, 0x40, 0x43, 0x45, 0x46, 0x4D, 0x4E, 0x5A,
                                               0x60, 0x62, 0x64, 0x6E, 0x75, 0x79, 0x7B, 0x7D};

// Linear search over the 35 entries; only membership matters, not position.
bool IsMessageType(int type) {
  return std::find(kMessageTypes.begin(), kMessageTypes.end(), type) != kMessageTypes.end();
}

// Only classes 0, 6 and 7 are named. Any other value of the three bits, such as 3, gets the
// decoding-error text, and Decode still returns 0.
const char* RestartClassText(int restartClass) {
  switch (restartClass) {
    case 0:
      return ": Indicated channels";
    case 6:
      return ": Single interface";
    case 7:
      return ": All interfaces";
    default:
      return ": Decoding error";
  }
}

}  // namespace

std::int16_t ClsSegmentedMessage::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& /*strTextOut*/) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Example: octet 3 = 0x83 gives m_intFirstSegInd 128 (first segment) and m_intNumOfSegRemaining
  // 3. Bit 8 stays in place, so tests compare the field with zero.
  m_intFirstSegInd = static_cast<std::int16_t>(octet & 0x80);
  m_intNumOfSegRemaining = static_cast<std::int16_t>(octet & 0x7F);
  ie_lines::KeyField(octet, "80", kKeyFirstSegmentIndicator,
                     {m_intFirstSegInd != 0 ? ": First segment of segmented message"
                                            : ": Subseqement segment to first segment"},
                     out, true);
  ie_lines::KeyField(octet, "7F", kKeyNumberOfSegmentsRemaining,
                     {": ", Binary::DecimalPart(m_intNumOfSegRemaining)}, out);

  // The lines for octet 3 are already written, so a missing octet 4 returns 2 with those lines
  // still in the listing.
  if (!Binary::TakeOctet(strIe, octet)) return 2;
  m_intSegMesType = static_cast<std::int16_t>(octet & 0x7F);
  // The spare line and m_intSegMesType both come before the type check. A refused type such as
  // 0x04 therefore still lists bit 8 and stays in the field, but gets no type line.
  ie_lines::Spare(octet, "80", out, true);
  if (!IsMessageType(m_intSegMesType)) return 2;
  // Example: octet 4 = 0x85 masks to 0x05, which is in the table, so its message row labels the
  // line.
  ie_lines::RowField(octet, "7F", kKeyMessageType, tabrix::FindMsgRow(m_intSegMesType), out);
  return 0;
}

std::int16_t ClsRestartIndicator::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Only bits 3-1 are kept; bits 7-4 are listed as spare. Example: 0x86 gives class 6, listed as a
  // single interface, and the summary follows the listing lines.
  m_intClass = static_cast<std::int16_t>(octet & 0x07);
  ie_lines::Extension(octet, out);
  ie_lines::Spare(octet, "78", out);
  ie_lines::KeyField(octet, "07", kKeyClass, {RestartClassText(m_intClass)}, out);
  ie_lines::Append(strTextOut, {"[cl=", Binary::HexDigitsPart(m_intClass), "] "});
  return 0;
}

std::int16_t ClsSignal::Decode(OctetBuffer& strIe, std::string& strBinOut,
                               std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // The whole octet is kept, so the signal row is looked up by all eight bits. The summary is
  // written before the listing line.
  m_intSignal = static_cast<std::int16_t>(octet);
  // Bit 8 belongs to the signal value but is listed as an extension bit.
  ie_lines::Extension(octet, out);
  ie_lines::Append(strTextOut, {"[sig=", Binary::HexDigitsPart(m_intSignal), "] "});
  ie_lines::Field(octet, "FF", Binary::NameView(tabrix::FindIERow(kSignalElement)),
                  {": ", Binary::NameView(tabrix::FindSignalRow(m_intSignal))}, out);
  return 0;
}

std::int16_t ClsCongestionLevel::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& /*strTextOut*/) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Example: the element octet 0xBF keeps 15 and lists receiver not ready. Values 1 to 14 list a
  // decoding error but still return 0.
  intCongestionLevel = static_cast<std::int16_t>(octet & 0x0F);
  const char* text = intCongestionLevel == 0    ? "Receiver ready"
                     : intCongestionLevel == 15 ? "Receiver not ready"
                                                : "Decoding error";
  ie_lines::KeyField(octet, "0F", kKeyCongestionLevel, {": ", text}, out);
  return 0;
}

std::int16_t ClsRepeatIndicator::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& /*strTextOut*/) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Only the value 2 is named; every other value of bits 4-1 is listed as reserved. Example: 0xD2
  // gives 2.
  m_intRepeatIndication = static_cast<std::int16_t>(octet & 0x0F);
  ie_lines::KeyField(
      octet, "0F", kKeyRepeatIndication,
      {m_intRepeatIndication == 2 ? ": Prioritized list for selecting one possibility"
                                  : ": Reserved"},
      out, true);
  return 0;
}

ORVIN_REGISTER_IE_DECODER(0x00, ClsSegmentedMessage);
ORVIN_REGISTER_IE_DECODER(0x79, ClsRestartIndicator);
ORVIN_REGISTER_IE_DECODER(0x34, ClsSignal);
ORVIN_REGISTER_IE_DECODER(0xB0, ClsCongestionLevel);
ORVIN_REGISTER_IE_DECODER(0xD0, ClsRepeatIndicator);

}  // namespace orvin
