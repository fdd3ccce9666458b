// The low-layer and high-layer compatibility elements.

#include "elements/compatibility.h"

#include "core/module_state.h"
#include "elements/bearer_capability.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

// Both compatibility elements are registered here, as 0x7C and 0x7D.
ORVIN_REGISTER_IE_DECODER(0x7C, ClsLowLayerCompatibility);
ORVIN_REGISTER_IE_DECODER(0x7D, ClsHighLayerCompatibility);

namespace {

constexpr int kKeyNegotiation = 256;
constexpr int kKeyInterpretation = 201;
constexpr int kKeyPresentation = 202;
constexpr int kKeyHlci = 203;
constexpr int kKeyExtendedHlci = 204;

// The high-layer characteristics identification of octet 4 and of the
// extended identification octet 4a.
const char* HlciText(int value) {
  switch (value) {
    case 1:
      return ": Telephony";
    case 4:
      return ": Facsimile Group 2/3 ";
    case 33:
      return ": Facsimile Group 4 Class I";
    case 36:
      return ": Teletex service, basic and mixed mode of operation";
    case 40:
      return ": Teletex service, basic  and processable mode of operation ";
    case 49:
      return ": Teletex service, basic mode of operation ";
    case 50:
      return ": Syntax based videotex ";
    case 51:
      return ": International videotex ";
    case 53:
      return ": Telex service";
    case 56:
      return ": Message Handling Systems ";
    case 65:
      return ": OSI application";
    case 94:
      return ": Reserved for maintenence";
    case 95:
      return ": Reserved for management";
    case 96:
      return ": Audio visual";
    case 127:
      return ": Reserved";
    default:
      if (value >= 97 && value <= 111) return ": Reserved for audio visual services";
      return ": Decoding error";
  }
}

// Unlike HlciText, 94 and 95 give ": unknown", and 96 shares its text with 127.
const char* ExtendedHlciText(int value) {
  switch (value) {
    case 1:
      return ": telephony";
    case 4:
      return ": facsimile Group 2/3 ";
    case 33:
      return ": facsimile Group 4 Class I";
    case 36:
      return ": teletex service, basic and mixed mode of operation";
    case 40:
      return ": teletex service, basic  and processable mode of operation ";
    case 49:
      return ": teletex service, basic mode of operation ";
    case 50:
      return ": syntax based videotex ";
    case 51:
      return ": international videotex ";
    case 53:
      return ": telex service";
    case 56:
      return ": Message Handling Systems ";
    case 65:
      return ": OSI application";
    case 96:
    case 127:
      return ": not available for assignment";
    default:
      if (value >= 97 && value <= 111) return ": reserved for audio visual services";
      return ": unknown";
  }
}

}  // namespace

std::int16_t ClsLowLayerCompatibility::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // Octet 3: coding standard and information transfer capability.
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  // Unlike the bearer capability, here the extension bit of octet 3 decides whether octet 3a is
  // read.
  const bool octet3a = bearer_octets::CapabilityOctet(octet, m_intCodingStand, m_intITC, out);
  // Written straight after octet 3, so the tag stays even when 2, 3 or 4 is returned later.
  ie_lines::Append(strTextOut, {"[itc=", Binary::HexDigitsPart(m_intITC), "] "});

  // Octet 3a: the negotiation indicator, listed by its one field line.
  if (octet3a) {
    // Returns the same 2 as a missing octet 4.
    if (!Binary::TakeOctet(strIe, octet)) return 2;
    // Octet 3a gets only its negotiation line, with no extension line.
    m_intNegotiation = static_cast<std::int16_t>(octet & 0x40);
    ie_lines::RowField(octet, "40", kKeyNegotiation, tabrix::FindNegotiationRow(m_intNegotiation),
                       out);
  }

  // Octet 4: transfer mode and rate.
  if (!Binary::TakeOctet(strIe, octet)) return 2;
  bearer_octets::TransferOctet(octet, m_intTransferMode, m_intTransferRate, out);

  // Octet 5, then the layer-3 octet; no octet 5a here.
  if (!Binary::TakeOctet(strIe, octet)) return 3;
  // There is no octet 5a check: the octet after octet 5 is always read as the layer-3 octet.
  bearer_octets::LayerOctet(octet, m_intLayerID, m_intUserInfoLayer1, m_intUserInfoLayer2, out);
  if (!Binary::TakeOctet(strIe, octet)) return 4;
  bearer_octets::Layer3Octet(octet, m_intUserInfoLayer3, out);
  return 0;
}

std::int16_t ClsHighLayerCompatibility::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // Octet 3: coding standard, interpretation, presentation method.
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  ie_lines::Extension(octet, out);
  m_intCodingstandard = ie_lines::CodingStandard(octet, out);
  // Kept in place, so only bits 001 in positions 5 to 3 (value 16) read as ": use first one"; any
  // other value reads as an error.
  m_intInterpretation = static_cast<std::int16_t>(octet & 0x1C);
  ie_lines::KeyField(octet, "1C", kKeyInterpretation,
                     {TextIf(m_intInterpretation == 16, ": use first one", ": Decoding error")},
                     out);
  // Only bit 1 is kept, so m_intPresentation is 0 or 1.
  m_intPresentation = static_cast<std::int16_t>(octet & 0x01);
  ie_lines::KeyField(
      octet, "03", kKeyPresentation,
      {TextIf(m_intPresentation == 1, ": High layer protocol profile ", ": Decoding error")}, out);

  // Octet 4: the high-layer characteristics identification.
  if (!Binary::TakeOctet(strIe, octet)) return 2;
  // Octet 0x81 gives 1 (Telephony) with bit 8 set, so decoding stops after the tag "[hlci=1] ".
  // Octet 0xDE gives 94, which still reads octet 4a.
  m_intHLCI = static_cast<std::int16_t>(octet & 0x7F);
  const bool extended = ie_lines::Extension(octet, out);
  ie_lines::KeyField(octet, "7F", kKeyHlci, {HlciText(m_intHLCI)}, out);
  ie_lines::Append(strTextOut, {"[hlci=", Binary::HexDigitsPart(m_intHLCI), "] "});

  // Octet 4a: announced by the extension bit, and always due after
  // maintenance (94) and management (95).
  if (!extended && m_intHLCI != 94 && m_intHLCI != 95) return 0;
  if (!Binary::TakeOctet(strIe, octet)) return 3;
  // The extended value overwrites the one from octet 4; the tag keeps the octet 4 value, since it
  // was appended before.
  m_intHLCI = static_cast<std::int16_t>(octet & 0x7F);
  ie_lines::Extension(octet, out);
  ie_lines::KeyField(octet, "7F", kKeyExtendedHlci, {ExtendedHlciText(m_intHLCI)}, out);
  return 0;
}

}  // namespace orvin
