// The bearer capability element: transfer capability, mode and rate, the
// user-information layer protocols and the rate-adaption octet 5a.

#include "elements/bearer_capability.h"

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x04, ClsBearerCapability);

namespace {

// Each kKey constant is passed as the key argument of ie_lines::RowField, so it picks the label of
// one field line; kKeyNegotiation holds the same 256 as its namesake in compatibility.cpp.
constexpr int kKeyItc = 50;
constexpr int kKeyTransferMode = 78;
constexpr int kKeyTransferRate = 77;
constexpr int kKeyLayer1 = 222;
constexpr int kKeyLayer2 = 223;
constexpr int kKeyLayer3 = 224;
constexpr int kKeySynchAsynch = 257;
constexpr int kKeyNegotiation = 256;
constexpr int kKeyUserRate = 250;

// Field name shared by LayerOctet and Layer3Octet, so every layer-identification line carries the
// same label.
const char* const kLayerIdentification = "LayerIdentification";

// Rate adaption (octet 5a) follows octet 5 for unrestricted digital
// information over V.110/X.30 or V.120, and for 3.1 kHz audio over G.711.
bool RateAdaptionFollows(int itc, int layer1Protocol) {
  // itc is octet 3 AND 0x1F, and layer1Protocol is the intNr of the layer-1 protocol row, not the
  // masked octet. For example, itc 8 with intNr 1 gives true, itc 16 with intNr 3 gives true, and
  // itc 0 gives false whatever the protocol.
  if (itc == 8) return layer1Protocol == 1 || layer1Protocol == 8;
  if (itc == 16) return layer1Protocol == 2 || layer1Protocol == 3;
  return false;
}

}  // namespace

namespace bearer_octets {

// Writes the extension line, then the coding standard, then the ITC line, and returns what
// ie_lines::Extension reported. Octet 0x88 gives itc 8 and returns false, because bit 8 is set.
bool CapabilityOctet(int octet, std::int16_t& codingStandard, std::int16_t& itc,
                     Binary::TextWriter& strBinOut) {
  const bool more = ie_lines::Extension(octet, strBinOut);
  codingStandard = ie_lines::CodingStandard(octet, strBinOut);
  itc = static_cast<std::int16_t>(octet & 0x1F);
  ie_lines::RowField(octet, "1F", kKeyItc, tabrix::FindITCRow(itc), strBinOut);
  return more;
}

// The extension result is dropped: no octet 4a is read by either caller. Octet 0x90 gives mode 0
// (0x90 AND 0x60) and rate 16.
void TransferOctet(int octet, std::int16_t& mode, std::int16_t& rate,
                   Binary::TextWriter& strBinOut) {
  ie_lines::Extension(octet, strBinOut);
  mode = static_cast<std::int16_t>(octet & 0x60);
  ie_lines::RowField(octet, "60", kKeyTransferMode, tabrix::FindITMRow(mode), strBinOut);
  rate = static_cast<std::int16_t>(octet & 0x1F);
  ie_lines::RowField(octet, "1F", kKeyTransferRate, tabrix::FindITRRow(rate), strBinOut);
}

void LayerOctet(int octet, std::int16_t& layerId, std::int16_t& layer1, std::int16_t& layer2,
                Binary::TextWriter& strBinOut) {
  ie_lines::Extension(octet, strBinOut);
  // The 0x60 mask can only give 0, 32, 64 or 96, so the default case is layerId 0. Octet 0xA1
  // gives layerId 32 and layer1 1. For 96 or 0 neither layer1 nor layer2 is written, so both keep
  // what the caller passed in.
  layerId = static_cast<std::int16_t>(octet & 0x60);
  const auto protocol = static_cast<std::int16_t>(octet & 0x1F);
  switch (layerId) {
    case 32:
      ie_lines::Field(octet, "60", kLayerIdentification, {": Layer 1 Identifier"}, strBinOut);
      layer1 = protocol;
      ie_lines::RowField(octet, "1F", kKeyLayer1, tabrix::FindUserInfoL1ProtocolRow(protocol),
                         strBinOut);
      break;
    case 64:
      ie_lines::Field(octet, "60", kLayerIdentification, {": Layer 2 Identifier"}, strBinOut);
      layer2 = protocol;
      ie_lines::RowField(octet, "1F", kKeyLayer2, tabrix::FindUserInfoL2ProtocolRow(protocol),
                         strBinOut);
      break;
    case 96:
      ie_lines::Field(octet, "60", kLayerIdentification, {": Layer 3 Identifier"}, strBinOut);
      break;
    default:
      ie_lines::Field(octet, "60", kLayerIdentification, {": Decoding error"}, strBinOut);
      break;
  }
}

// The low five bits are taken whatever bits 6 and 7 hold, and the line always reads "Layer 3
// Identifier".
void Layer3Octet(int octet, std::int16_t& layer3, Binary::TextWriter& strBinOut) {
  layer3 = static_cast<std::int16_t>(octet & 0x1F);
  ie_lines::Extension(octet, strBinOut);
  ie_lines::Field(octet, "60", kLayerIdentification, {": Layer 3 Identifier"}, strBinOut);
  ie_lines::RowField(octet, "1F", kKeyLayer3, tabrix::FindUserInfoL3ProtocolRow(layer3), strBinOut);
}

}  // namespace bearer_octets

// The dump uses m_strIeSaved, the copy taken before any octet was removed, since Decode empties
// strIe as it goes.
void ClsBearerCapability::ErrorHandler(std::string& strBinOut) {
  strBinOut += Binary::ErrorDump(m_strError, m_strIeSaved);
}

std::int16_t ClsBearerCapability::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  // The copy must be taken before the first TakeOctet for ErrorHandler to list the contents as
  // received.
  m_strIeSaved = strIe;
  m_intIeLen = Binary::OctetCount(strIe);
  // Checked before anything is written, so a -1 return leaves strTextOut without a tag.
  if (m_intIeLen < 2) {
    m_strError = "decoding error:[5.0] unexpectet length of the bearer capability contents (" +
                 Binary::HexDecText(m_intIeLen) + ")" + kCrLf;
    ErrorHandler(strBinOut);
    return -1;
  }
  Binary::TextWriter out(strBinOut);
  // Octet 3: coding standard and information transfer capability.
  int octet = 0;
  // Not checked: the length test above guarantees octets 3 and 4.
  Binary::TakeOctet(strIe, octet);
  bearer_octets::CapabilityOctet(octet, m_intCodingStand, m_intITC, out);
  ie_lines::Append(strTextOut, {"[itc=", Binary::HexDigitsPart(m_intITC), "(",
                                Binary::ShortView(tabrix::FindITCRow(m_intITC)), ")"});

  // Octet 4: transfer mode and rate; there since the contents hold two octets.
  Binary::TakeOctet(strIe, octet);
  bearer_octets::TransferOctet(octet, m_intTransferMode, m_intTransferRate, out);
  ie_lines::Append(strTextOut, {",itr=", Binary::HexDigitsPart(m_intTransferRate), "] "});

  // Octet 5: layer identification.
  if (!Binary::TakeOctet(strIe, octet)) return 3;
  bearer_octets::LayerOctet(octet, m_intLayerID, m_intUserInfoLayer1, m_intUserInfoLayer2, out);

  // Octet 5a: the rate-adaption case decides, not the extension bit of octet 5.
  if (m_intLayerID == 32) {
    const auto* l1Row = tabrix::FindUserInfoL1ProtocolRow(m_intUserInfoLayer1);
    if (l1Row && RateAdaptionFollows(m_intITC, l1Row->intNr)) {
      if (!Binary::TakeOctet(strIe, octet)) return 5;
      ie_lines::Extension(octet, out);
      // Fields stay in place: an octet of 0x7F gives 64, 32 and 31.
      m_intSynchAsynchronData = static_cast<std::int16_t>(octet & 0x40);
      ie_lines::RowField(octet, "40", kKeySynchAsynch,
                         tabrix::FindSynchAsynchronDataRow(m_intSynchAsynchronData), out);
      m_intNegotiation = static_cast<std::int16_t>(octet & 0x20);
      ie_lines::RowField(octet, "20", kKeyNegotiation, tabrix::FindNegotiationRow(m_intNegotiation),
                         out);
      m_intUserRate = static_cast<std::int16_t>(octet & 0x1F);
      ie_lines::RowField(octet, "1F", kKeyUserRate, tabrix::FindUserRateRow(m_intUserRate), out);
    }
  }

  // The next octet is the user-information layer-3 octet.
  if (!Binary::TakeOctet(strIe, octet)) return 4;
  bearer_octets::Layer3Octet(octet, m_intUserInfoLayer3, out);
  return 0;
}

}  // namespace orvin
