// Progress indicator, notification indicator, call state and network-specific
// facilities.

#include "elements/progress_notification.h"

#include "core/module_state.h"
#include "elements/ie_octet_lines.h"
#include "service/table_slot.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x1E, ClsProgressIndicator);
ORVIN_REGISTER_IE_DECODER(0x27, ClsNotificationIndicator);
ORVIN_REGISTER_IE_DECODER(0x14, ClsCallState);
ORVIN_REGISTER_IE_DECODER(0x20, ClsNSFacilities);

namespace {

constexpr int kKeyCodingStandard = 79;
constexpr int kKeyProgressDescription = 56;
constexpr int kKeyNotificationDescription = 57;
constexpr int kKeyCallState = 54;
constexpr int kKeyNetworkIdLength = 208;
constexpr int kKeyNetworkIdType = 209;
constexpr int kKeyNetworkIdPlan = 210;
constexpr int kKeyNetworkIdentification = 212;
constexpr int kKeyFacilitySpecification = 213;

// The call state's coding standard sits in bits 8-7, which is why it has its
// own texts rather than the CodingStandard table of bits 7-6.
const char* CallStateCodingText(int codingStandard) {
  switch (codingStandard) {
    case 0:
      return ": CCITT";
    case 64:
      return ": ISO/IEC standard";
    case 128:
      return ": National standard";
    default:
      return ": Stand. definition for the nw present on the nw side of the interface";
  }
}

const char* NetworkIdTypeText(int type) {
  switch (type) {
    case 0:
      return ": user specified";
    case 32:
      return ": national network identification";
    case 48:
      return ": international network identification";
    default:
      return ": Decoding error";
  }
}

const char* NetworkIdPlanText(int plan) {
  switch (plan) {
    case 0:
      return ": unknown";
    case 1:
      return ": carrier Identification Code";
    case 3:
      return ": data network identification code";
    default:
      return ": Decoding error";
  }
}

}  // namespace

std::int16_t ClsProgressIndicator::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  ie_lines::CodingStandardAndLocation(octet, m_intCodingStand, m_intLocation, out);

  if (!Binary::TakeOctet(strIe, octet)) return 2;
  m_intProgressDescription = static_cast<std::int16_t>(octet & 0x7F);
  ie_lines::Extension(octet, out);
  ie_lines::RowField(octet, "7F", kKeyProgressDescription,
                     tabrix::FindProgressDescriptionRow(m_intProgressDescription), out);
  ie_lines::Append(strTextOut, {"[pd=", Binary::DecimalPart(m_intProgressDescription), "] "});
  return 0;
}

std::int16_t ClsNotificationIndicator::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  m_intND = static_cast<std::int16_t>(octet & 0x7F);
  const auto* row = tabrix::FindNotificationDescriptionRow(m_intND);
  if (!row || tabrix::IsFallbackKey(row->strShort)) return 1;
  ie_lines::Extension(octet, out);
  ie_lines::RowField(octet, "7F", kKeyNotificationDescription, row, out);
  strTextOut += '[';
  Binary::AppendKeyShort(strTextOut, kKeyNotificationDescription);
  ie_lines::Append(strTextOut, {"=", Binary::HexDigitsPart(m_intND), "(", row->strShort, ")] "});
  return 0;
}

std::int16_t ClsCallState::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  const bool user = State().glob_strDirection == "TE->NT";

  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 1;
  m_intCodingStand = static_cast<std::int16_t>(octet & 0xC0);
  m_intUserState = static_cast<std::int16_t>(octet & 0x3F);

  // No extension bit: the coding-standard line carries the hex.
  ie_lines::KeyField(octet, "C0", kKeyCodingStandard, {CallStateCodingText(m_intCodingStand)}, out,
                     true);
  ie_lines::Append(strTextOut, {"[csv=", Binary::HexDigitsPart(m_intUserState), "] "});

  // The state line: the call-state label filled to 22, then the state as
  // seen from the side that sent the frame (U for the user, N for the
  // network).
  out.Put(' ');
  out.Column(octet, "3F", false, 20);
  switch (m_intUserState) {
    case 0:
      out.PaddedKeyName(kKeyCallState, 22);
      out.Put(": Null");
      break;
    case 22:
      // Call abort is a state of the network side only.
      if (State().glob_strDirection == "NT->TE") {
        out.PaddedKeyName(kKeyCallState, 22);
        out.Put(": N22 - Call Abort");
      } else {
        out.Put("error");
      }
      break;
    case 61:
      out.Padded("GlobInterfaceStateVal", 22);
      out.Put(": Restart Request");
      break;
    case 62:
      out.Padded("GlobInterfaceStateVal", 22);
      out.Put(": Restart");
      break;
    default:
      out.PaddedKeyName(kKeyCallState, 22);
      out.Put(TextIf(user, ": U", ": N"));
      out.Put(Binary::NameView(tabrix::FindUserStateRow(m_intUserState)));
      break;
  }
  out.CrLf();
  return 0;
}

std::int16_t ClsNSFacilities::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // The summary keeps the keyword alone, without the usual closing blank:
  // this element adds nothing to the one-line text.
  (void)strTextOut;

  // Octet 3: length of the network identification (octet 3.1 and the
  // characters).
  int length = 0;
  if (!Binary::TakeOctet(strIe, length)) return 1;
  ie_lines::KeyField(length, "FF", kKeyNetworkIdLength, {": ", Binary::DecimalPart(length)}, out,
                     true);
  if (length == 0) return 0;

  // Octet 3.1: type of network identification and plan.
  int octet = 0;
  if (!Binary::TakeOctet(strIe, octet)) return 2;
  ie_lines::Extension(octet, out);
  m_intNetworkIdent = static_cast<std::int16_t>(octet & 0x70);
  ie_lines::KeyField(octet, "70", kKeyNetworkIdType, {NetworkIdTypeText(m_intNetworkIdent)}, out);
  m_intNetworkPlan = static_cast<std::int16_t>(octet & 0x0F);
  ie_lines::KeyField(octet, "0F", kKeyNetworkIdPlan, {NetworkIdPlanText(m_intNetworkPlan)}, out);

  // The identification is taken as what remains less the last two octets;
  // with fewer than two left it is empty.
  m_strNetworkIdentification =
      strIe.size() > 2 ? Binary::OctetsAsText(strIe.substr(0, strIe.size() - 2)) : std::string();

  // The identification characters, as many as the length announces.
  for (int i = 1; i < length; ++i) {
    if (!Binary::TakeOctet(strIe, octet)) return static_cast<std::int16_t>(i);
    ie_lines::Spare(octet, "80", out, true);
    ie_lines::KeyField(octet, "7F", kKeyNetworkIdentification, {": ", Binary::OctetCharPart(octet)},
                       out);
  }

  // The network-specific facility specification.
  if (!Binary::TakeOctet(strIe, octet)) return 2;
  m_intNetworkIdentFacilitySpec = static_cast<std::int16_t>(octet);
  ie_lines::KeyField(octet, "FF", kKeyFacilitySpecification, {": ", Binary::DecimalPart(octet)},
                     out, true);
  return 0;
}

}  // namespace orvin
