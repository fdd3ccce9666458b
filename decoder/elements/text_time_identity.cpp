#include "elements/text_time_identity.h"

#include <array>

#include "elements/ie_octet_lines.h"

namespace orvin {

namespace {

constexpr int kKeyProtocolDiscriminator = 41;
constexpr int kKeyCallIdentity = 53;
constexpr int kKeyDisplayInformation = 206;
constexpr int kKeyKeypadFacilityInformation = 207;
constexpr int kKeyUserInformation = 219;

constexpr std::size_t kCallIdentityMaxOctets = 10;

// Display and keypad list each octet on two lines, one blank further right
// than an ordinary field line, with the text part itself filled to 20: the
// "Spare" bit 8 with the octet's hex, then the character under bits 7-1.
void AppendCharacterLines(int octet, const std::string& characterText, std::string& out) {
  const auto shifted = [](const std::string& text) {
    std::string part(1, ' ');
    part += Binary::PadRight(text, 20);
    return part;
  };
  ie_lines::Bare(octet, "80", shifted("Spare"), out, true);
  ie_lines::Bare(octet, "7F", shifted(characterText), out);
}

// `separator` stands between the padded label and the character: ": " for
// the display, nothing for the keypad facility.
std::int16_t DecodeCharacters(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut,
                              std::string& field, int labelKey, const std::string& separator) {
  field = strIe;
  strTextOut += "[ia5=" + Binary::OctetsAsText(field) + "] ";
  const std::string label = Binary::PadRight(Binary::KeyName(labelKey), 22) + separator;
  int octet = 0;
  while (Binary::TakeOctet(strIe, octet))
    AppendCharacterLines(octet, label + Binary::OctetChar(octet), strBinOut);
  return 0;
}

std::string TwoDigits(int value) {
  std::string text(value < 10 ? 1 : 0, '0');
  text += std::to_string(value);
  return text;
}

std::string ProtocolDiscriminatorText(int pd) {
  switch (pd) {
    case 0:
      return ": user-specific protocol";
    case 1:
      return ": OSI high layer protocols";
    case 2:
      return ": X.244";
    case 3:
      return ": system management convergence function";
    case 4:
      return ": IA5 characters";
    case 7:
      return ": V.120 rate adoption";
    case 8:
      return ": Q.931/I.451 user-network call control messages";
    default:
      break;
  }
  if (pd >= 0x40 && pd <= 0x4F) return ": national use";
  if (pd >= 0x10 && pd <= 0xFE) return ": reserved for other network layer or layer 3 protocols";
  return ": Decoding error";
}

}  // namespace

std::int16_t ClsDisplay::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                std::string& strTextOut) {
  return DecodeCharacters(strIe, strBinOut, strTextOut, m_strDisplay, kKeyDisplayInformation, ": ");
}

std::int16_t ClsKeypadFacility::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                       std::string& strTextOut) {
  return DecodeCharacters(strIe, strBinOut, strTextOut, m_strKeyPadFacilityInformation,
                          kKeyKeypadFacilityInformation, "");
}

std::int16_t ClsDateTime::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut) {
  struct Part {
    const char* label;
    std::int16_t ClsDateTime::*field;
  };
  static constexpr std::array<Part, 5> kParts = {{{"Year", &ClsDateTime::m_intYear},
                                                  {"Month", &ClsDateTime::m_intMonth},
                                                  {"Day", &ClsDateTime::m_intDay},
                                                  {"Hour", &ClsDateTime::m_intHour},
                                                  {"Minute", &ClsDateTime::m_intMinute}}};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    int octet = 0;
    if (!Binary::TakeOctet(strIe, octet)) return static_cast<std::int16_t>(i + 1);
    this->*kParts[i].field = static_cast<std::int16_t>(octet);
    ie_lines::Field(octet, "FF", kParts[i].label, ie_lines::Named(std::to_string(octet)), strBinOut,
                    true);
  }
  strTextOut += "[dt=" + TwoDigits(m_intDay) + "." + TwoDigits(m_intMonth) + "." +
                TwoDigits(m_intYear) + "-" + TwoDigits(m_intHour) + ":" + TwoDigits(m_intMinute) +
                "] ";
  return 0;
}

std::int16_t ClsCallIdentity::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut) {
  m_strCallIdentity = strIe;
  if (strIe.size() > kCallIdentityMaxOctets) return 1;
  strTextOut += "[ci=" + Binary::OctetsAsText(m_strCallIdentity) + "] ";
  const std::string label = Binary::KeyName(kKeyCallIdentity);
  int octet = 0;
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", label, ie_lines::Named(Binary::OctetChar(octet)), strBinOut, true);
  return 0;
}

std::int16_t ClsUserUser::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut) {
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  m_intPD = static_cast<std::int16_t>(octet);
  strTextOut += "[ia5=" + (strIe.empty() ? std::string("-") : Binary::OctetsAsText(strIe)) + "]";
  ie_lines::KeyField(octet, "FF", kKeyProtocolDiscriminator, ProtocolDiscriminatorText(octet),
                     strBinOut, true);
  const std::string label = Binary::KeyName(kKeyUserInformation);
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", label, ie_lines::Named(Binary::OctetChar(octet)), strBinOut, true);
  return 0;
}

ORVIN_REGISTER_IE_DECODER(0x28, ClsDisplay);
ORVIN_REGISTER_IE_DECODER(0x2C, ClsKeypadFacility);
ORVIN_REGISTER_IE_DECODER(0x29, ClsDateTime);
ORVIN_REGISTER_IE_DECODER(0x10, ClsCallIdentity);
ORVIN_REGISTER_IE_DECODER(0x7E, ClsUserUser);

}  // namespace orvin
