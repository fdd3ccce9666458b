/*
 * Decodes the display, keypad facility, date/time, call identity and user-user elements. Display
 * and keypad share DecodeCharacters, which copies the contents into the kept field, writes the
 * summary and then lists every octet on two lines through AppendCharacterLine. Call identity and
 * user-user list each octet as one field line instead. Date/time reads its five octets through a
 * table of member pointers and writes its summary only once all five are read. Each Decode wraps
 * the binary output in its own TextWriter.
 */
#include "elements/text_time_identity.h"

#include <array>

#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

namespace {

constexpr int kKeyProtocolDiscriminator = 41;
constexpr int kKeyCallIdentity = 53;
constexpr int kKeyDisplayInformation = 206;
constexpr int kKeyKeypadFacilityInformation = 207;
constexpr int kKeyUserInformation = 219;

// ClsCallIdentity refuses contents longer than this many octets with result 1.
constexpr std::size_t kCallIdentityMaxOctets = 10;

// Display and keypad list each octet on two lines, one blank further right
// than an ordinary field line, with the text part itself filled to 20: the
// "Spare" bit 8 with the octet's hex, then the label filled to 22, the
// separator and the character under bits 7-1.
void AppendCharacterLine(int octet, std::string_view mask, bool showHex, Binary::TextWriter& out,
                         Binary::TextParts text) {
  out.Put(' ');
  out.Column(octet, mask, showHex, 20);
  out.Put(' ');
  // Padding counts characters, not bytes, so a character shown in two UTF-8 bytes still fills one
  // column. A text of 20 or more characters gets no padding.
  std::size_t characters = 0;
  for (std::string_view part : text) characters += Binary::CharacterCount(part);
  out.Put(text);
  if (characters < 20) out.Blanks(20 - characters);
  out.CrLf();
}

// `separator` stands between the padded label and the character: ": " for
// the display, nothing for the keypad facility.
std::int16_t DecodeCharacters(OctetBuffer& strIe, Binary::TextWriter& strBinOut,
                              std::string& strTextOut, std::string& field, int labelKey,
                              std::string_view separator) {
  // The contents are copied before the loop takes their octets, because the loop leaves the buffer
  // empty. Empty contents give "[ia5=] " and no lines, with result 0.
  field = strIe;
  strTextOut += "[ia5=";
  Binary::AppendOctetsAsText(strTextOut, field);
  strTextOut += "] ";
  std::string label;
  // Label and separator are built once, outside the loop. The label is filled to 22 first, so the
  // separator follows the padding.
  Binary::AppendPadded(label, Binary::NameView(tabrix::FindKeyRow(labelKey)), 22);
  label += separator;
  int octet = 0;
  while (Binary::TakeOctet(strIe, octet)) {
    AppendCharacterLine(octet, "80", true, strBinOut, {"Spare"});
    AppendCharacterLine(octet, "7F", false, strBinOut, {label, Binary::OctetCharPart(octet)});
  }
  return 0;
}

// Values below 10 get one leading zero: 5 gives "05" and 24 gives "24". Values above 99, such as
// 123, keep all three digits.
std::string TwoDigits(int value) {
  std::string text(value < 10 ? 1 : 0, '0');
  text += std::to_string(value);
  return text;
}

const char* ProtocolDiscriminatorText(int pd) {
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
  // The national range lies inside the reserved range, so it must be tested first. For example,
  // 0x45 gives national use, 0x20 reserved, and 0x05 or 0xFF a decoding error.
  if (pd >= 0x40 && pd <= 0x4F) return ": national use";
  if (pd >= 0x10 && pd <= 0xFE) return ": reserved for other network layer or layer 3 protocols";
  return ": Decoding error";
}

}  // namespace

std::int16_t ClsDisplay::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeCharacters(strIe, out, strTextOut, m_strDisplay, kKeyDisplayInformation, ": ");
}

std::int16_t ClsKeypadFacility::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                       std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeCharacters(strIe, out, strTextOut, m_strKeyPadFacilityInformation,
                          kKeyKeypadFacilityInformation, "");
}

std::int16_t ClsDateTime::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  struct Part {
    const char* label;
    std::int16_t ClsDateTime::*field;
  };
  // Member pointers let one loop fill the five fields in octet order.
  static constexpr std::array<Part, 5> kParts = {{{"Year", &ClsDateTime::m_intYear},
                                                  {"Month", &ClsDateTime::m_intMonth},
                                                  {"Day", &ClsDateTime::m_intDay},
                                                  {"Hour", &ClsDateTime::m_intHour},
                                                  {"Minute", &ClsDateTime::m_intMinute}}};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    int octet = 0;
    // Fields and lines from earlier octets stay when a later one is missing. For example, contents
    // of only two octets give result 3 with year and month set.
    if (!Binary::TakeOctet(strIe, octet)) return static_cast<std::int16_t>(i + 1);
    this->*kParts[i].field = static_cast<std::int16_t>(octet);
    ie_lines::Field(octet, "FF", kParts[i].label, {": ", Binary::DecimalPart(octet)}, out, true);
  }
  // Example: octets 24, 3, 9, 7 and 5 give "[dt=09.03.24-07:05] ". Any octets after the fifth stay
  // in the buffer.
  strTextOut += "[dt=" + TwoDigits(m_intDay) + "." + TwoDigits(m_intMonth) + "." +
                TwoDigits(m_intYear) + "-" + TwoDigits(m_intHour) + ":" + TwoDigits(m_intMinute) +
                "] ";
  return 0;
}

std::int16_t ClsCallIdentity::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // The contents are kept before the length check, so a refused identity still fills the field.
  // Empty contents are accepted and give "[ci=] ".
  m_strCallIdentity = strIe;
  if (strIe.size() > kCallIdentityMaxOctets) return 1;
  strTextOut += "[ci=";
  Binary::AppendOctetsAsText(strTextOut, m_strCallIdentity);
  strTextOut += "] ";
  const std::string_view label = Binary::NameView(tabrix::FindKeyRow(kKeyCallIdentity));
  int octet = 0;
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", label, {": ", Binary::OctetCharPart(octet)}, out, true);
  return 0;
}

std::int16_t ClsUserUser::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // The whole octet is kept, and the whole octet selects the protocol discriminator text.
  m_intPD = static_cast<std::int16_t>(octet);
  strTextOut += "[ia5=";
  // The summary reads the remaining buffer before the loop below takes its octets.
  if (strIe.empty())
    strTextOut += '-';
  else
    Binary::AppendOctetsAsText(strTextOut, strIe);
  strTextOut += ']';
  ie_lines::KeyField(octet, "FF", kKeyProtocolDiscriminator, {ProtocolDiscriminatorText(octet)},
                     out, true);
  const std::string_view label = Binary::NameView(tabrix::FindKeyRow(kKeyUserInformation));
  while (Binary::TakeOctet(strIe, octet))
    ie_lines::Field(octet, "FF", label, {": ", Binary::OctetCharPart(octet)}, out, true);
  return 0;
}

ORVIN_REGISTER_IE_DECODER(0x28, ClsDisplay);
ORVIN_REGISTER_IE_DECODER(0x2C, ClsKeypadFacility);
ORVIN_REGISTER_IE_DECODER(0x29, ClsDateTime);
ORVIN_REGISTER_IE_DECODER(0x10, ClsCallIdentity);
ORVIN_REGISTER_IE_DECODER(0x7E, ClsUserUser);

}  // namespace orvin
