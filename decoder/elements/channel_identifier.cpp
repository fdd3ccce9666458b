// The channel identification element.

#include "elements/channel_identifier.h"

#include "elements/ie_octet_lines.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x18, ClsChannelIdentifier);

namespace {

constexpr int kKeyInterfaceIdentPresent = 65;
constexpr int kKeyInterfaceType = 64;
constexpr int kKeyPreferredExclusive = 63;
constexpr int kKeyDChannel = 62;
constexpr int kKeyChannelSelection = 55;
constexpr int kKeyNumberMap = 179;
constexpr int kKeyChannelType = 200;
constexpr int kKeySlotNumber = 199;

// The octet 3.2 channel type that ChannelTypeText names "B-channel units"; only this type gets a
// channel-number line.
constexpr int kBChannelUnits = 3;

// One selection value's three texts: the line for a basic interface, the summary appended to
// strTextOut, and the line for a primary-rate interface.
struct SelectionText {
  const char* basic;
  const char* summary;
  const char* primaryRate;
};

// Indexed by octet 3 AND 0x03, so the four entries cover every index 0 to 3.
constexpr SelectionText kSelection[4] = {
    {": no channel", "(none)", ": no channel"},
    {": B1 channel", "(b1)", ": as indicated in following octets"},
    {": B2 channel", "(b2)", ": reserved"},
    {": any channel", "(any)", ": any channel"},
};

// Takes octet 3.2 AND 0x0F; any value other than 3, 6, 8 or 9 is shown as reserved.
const char* ChannelTypeText(int type) {
  switch (type) {
    case 3:
      return ": B-channel units";
    case 6:
      return ": H0-channel units";
    case 8:
      return ": H11-channel units";
    case 9:
      return ": H12-channel units";
    default:
      return ": reserved";
  }
}

}  // namespace

std::int16_t ClsChannelIdentifier::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  using ie_lines::KeyField;

  // Octet 3.
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Masked in place: a set bit 7 stores 64, not 1.
  m_intInterfaceIdentifierPresent = static_cast<std::int16_t>(octet & 0x40);
  m_intChannelSelection = static_cast<std::int16_t>(octet & 0x03);
  m_intInterfaceTyp = static_cast<std::int16_t>(octet & 0x20);
  m_intPreferredExclusive = static_cast<std::int16_t>(octet & 0x08);
  m_intChannelIndicator = static_cast<std::int16_t>(octet & 0x04);
  const bool primaryRate = m_intInterfaceTyp != 0;
  // Copied only for primary rate; on a basic interface this field is not written and keeps its
  // earlier value.
  if (primaryRate) m_intInformationChannelSelection = m_intChannelSelection;

  ie_lines::Extension(octet, out);
  KeyField(octet, "40", kKeyInterfaceIdentPresent,
           {m_intInterfaceIdentifierPresent ? ": interface explicitly identified"
                                            : ": interface implicity identified"},
           out);
  KeyField(octet, "20", kKeyInterfaceType,
           {TextIf(primaryRate, ": other interface e.g. primary rate", ": basic interface")}, out);
  ie_lines::Spare(octet, "10", out);
  KeyField(octet, "08", kKeyPreferredExclusive,
           {m_intPreferredExclusive ? ": Exclusive; only the indicated channel is acceptable"
                                    : ": indicated channel is preferred"},
           out);
  KeyField(octet, "04", kKeyDChannel,
           {TextIf(m_intChannelIndicator, ": is the D-Channel", ": is not the D-channel")}, out);
  // Octet 0x81 on a basic interface picks entry 1, giving the line ": B1 channel" and the summary
  // "[ics=1(b1)] ".
  const SelectionText& selection = kSelection[m_intChannelSelection];
  KeyField(octet, "03", kKeyChannelSelection,
           {primaryRate ? selection.primaryRate : selection.basic}, out);

  // A basic interface ends after octet 3; any further octets stay in strIe.
  if (!primaryRate) {
    strTextOut += '[';
    Binary::AppendKeyShort(strTextOut, kKeyChannelSelection);
    ie_lines::Append(strTextOut,
                     {"=", Binary::DecimalPart(m_intChannelSelection), selection.summary, "] "});
    return 0;
  }
  // An explicit interface identifier (octets 3.1 and on) is left undecoded.
  if (m_intInterfaceIdentifierPresent) return 0;

  // Octet 3.2: coding standard, number or map, channel type.
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  ie_lines::Extension(octet, out);
  m_intCodingstandard = ie_lines::CodingStandard(octet, out);
  m_intNumberMap = static_cast<std::int16_t>(octet & 0x10);
  KeyField(octet, "10", kKeyNumberMap,
           {m_intNumberMap ? ": Channel is indicated by the slot map (Map)in the following octet(s)"
                           : ": Channel is indicated by the number in the following octet"},
           out);
  // m_intChannelTypMap and m_intUnit both hold octet 3.2 AND 0x0F; only m_intUnit decides whether
  // the channel-number line below is written.
  m_intChannelTypMap = static_cast<std::int16_t>(octet & 0x0F);
  KeyField(octet, "0F", kKeyChannelType, {ChannelTypeText(m_intChannelTypMap)}, out);
  m_intUnit = static_cast<std::int16_t>(octet & 0x0F);

  // Octet 3.3: the first channel number or slot; later ones stay in strIe.
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Octet 0x81 gives slot 1 and the summary "[slotNr=1] ". The summary is appended whatever the
  // channel type.
  m_intSlotNumber = static_cast<std::int16_t>(octet & 0x7F);
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeySlotNumber);
  ie_lines::Append(strTextOut, {"=", Binary::HexDigitsPart(m_intSlotNumber), "] "});
  ie_lines::Extension(octet, out);
  // For H0, H11, H12 or reserved types, octet 3.3 shows only its extension line.
  if (m_intUnit == kBChannelUnits)
    ie_lines::Field(octet, "7F", "ChannelNumberSlotMap",
                    {": ", Binary::DecimalPart(m_intSlotNumber)}, out);
  return 0;
}

}  // namespace orvin
