// The arguments and result parts of the CCBS operations: call linkage,
// reference, recall mode, erase reason and call details, and the arguments
// they make up, at the S and T reference point and at the T reference point.
//
// Each member has a string form, which wraps the writer form: a chain of
// readers writes through one Binary::TextWriter.

#include "services/cls_ccbs.h"

#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

using asn::ReadHead;

constexpr int kKeyPresentAllowedInd = 111;
constexpr int kKeyCallLinkageId = 135;
constexpr int kKeyCcbsReference = 136;
constexpr int kKeyPartyNumberOfA = 137;
constexpr int kKeyRecallMode = 138;
constexpr int kKeyAddressOfB = 139;
constexpr int kKeyEraseReason = 140;
constexpr int kKeyDestinationAddress = 141;
constexpr int kKeyRetentionSupported = 142;
constexpr int kKeyOriginatingAddress = 143;
constexpr int kKeyCallDetails = 147;
constexpr int kKeyArgument = 150;
constexpr int kKeyRemoteUserFree = 168;
constexpr int kKeyPartyNumber = 251;

// A head whose length is not used: the parts read on by their structure.
bool Head(OctetBuffer& strIe, Binary::TextWriter& out, int key) {
  std::int16_t value = 0;
  return ReadHead(FacilityToolbox(), strIe, out, key, value);
}

// The head and the INTEGER or ENUMERATED after it; false when a read fails.
bool ReadValue(OctetBuffer& strIe, Binary::TextWriter& out, int key, asn::Integer& value) {
  return asn::ReadInteger(FacilityToolbox(), strIe, out, key, value);
}

// The lines of a value: its first octet with `text`, then the further ones.
void ValueLines(Binary::TextWriter& out, const asn::Integer& value, int key,
                Binary::TextParts text) {
  out.ElementKeyField(value.First(), "FF", true, key, text);
  asn::FollowingOctetLines(out, value, key);
}

// A value named by its table (recall mode, erase reason): false when it
// cannot be read or its table does not know it; nothing is listed for it
// then. `row` gets the table's row.
template <class FindRow>
bool ReadTableValue(OctetBuffer& strIe, Binary::TextWriter& out, int key, FindRow findRow,
                    const tabrix::ClsItemList*& row, asn::Integer& value) {
  if (!ReadValue(strIe, out, key, value)) return false;
  row = findRow(asn::Key(value.value));
  if (row == nullptr || tabrix::IsFallbackKey(row->strShort)) return false;
  ValueLines(out, value, key, {": ", row->strName});
  return true;
}

// The address of B and the Q.931 elements after it.
std::int16_t AddressOfBAndElements(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::string& strTextOut) {
  ClsFacilityIE& toolbox = FacilityToolbox();
  if (toolbox.DecodeAsnAddress(strIe, out, -1, strTextOut, kKeyAddressOfB) == -1) return -1;
  return toolbox.DecodeQ931Informationselement(strIe, out, strTextOut) == -1 ? -1 : 0;
}

}  // namespace

namespace ccbs {

std::int16_t DecodeFlag(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                        int key, std::string* token) {
  int octet = 0;
  if (!asn::ReadBoolean(facility, strIe, out, key, octet)) return -1;
  out.ElementKeyField(octet, "FF", true, key, {TextIf(octet != 0, ": TRUE", ": FALSE")});
  if (token != nullptr) {
    Binary::AppendParts(*token, {"[", Binary::ShortView(out.KeyRow(key)), "=",
                                 octet != 0 ? "true" : "false", "] "});
  }
  return 0;
}

}  // namespace ccbs

// The string forms: one writer for the whole member.
#define ORVIN_CCBS_STRING_FORM(Class, Member)                            \
  std::int16_t Class::Member(OctetBuffer& strIe, std::string& strBinOut, \
                             std::string& strTextOut) {                  \
    Binary::TextWriter out(strBinOut);                                   \
    return Member(strIe, out, strTextOut);                               \
  }

ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeEraseCallLinkageID)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSRequest)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCallInfoRetain)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCallLinkageID)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSReference)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCallDetails)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSRecallMode)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSStatusRequest)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSErase)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSBFree)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSRemoteUserFree)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSCall)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSStopAlerting)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSDeactivate)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeCCBSInterrogate)
ORVIN_CCBS_STRING_FORM(clsCCBS_PMP, DecodeEraseReason)
ORVIN_CCBS_STRING_FORM(clsCCBS_T, DecodeCCBSTRequest)

#undef ORVIN_CCBS_STRING_FORM

// ---- the values ---------------------------------------------------------------

std::int16_t clsCCBS_PMP::DecodeCallLinkageID(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut) {
  asn::Integer value;
  if (!ReadValue(strIe, out, kKeyCallLinkageId, value)) return -1;
  ValueLines(out, value, kKeyCallLinkageId, {": ", Binary::DecimalPart(value.value)});
  Binary::AppendParts(strTextOut, {"[CallLinkId=", Binary::DecimalPart(value.value), "]"});
  return 0;
}

std::int16_t clsCCBS_PMP::DecodeCCBSReference(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut) {
  asn::Integer value;
  if (!ReadValue(strIe, out, kKeyCcbsReference, value)) return -1;
  ValueLines(out, value, kKeyCcbsReference, {": ", Binary::DecimalPart(value.value)});
  Binary::AppendParts(strTextOut, {"[", Binary::ShortView(out.KeyRow(kKeyCcbsReference)), "=",
                                   Binary::DecimalPart(value.value), "]"});
  return 0;
}

std::int16_t clsCCBS_PMP::DecodeCCBSRecallMode(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  const tabrix::ClsItemList* row = nullptr;
  asn::Integer value;
  if (!ReadTableValue(strIe, out, kKeyRecallMode, tabrix::FindCCBSRecallModeRow, row, value))
    return -1;
  Binary::AppendParts(
      strTextOut, {"[", Binary::ShortView(out.KeyRow(kKeyRecallMode)), "=", row->strShort, "] "});
  return 0;
}

std::int16_t clsCCBS_PMP::DecodeEraseReason(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  const tabrix::ClsItemList* row = nullptr;
  asn::Integer value;
  if (!ReadTableValue(strIe, out, kKeyEraseReason, tabrix::FindCCBSEraseReasonRow, row, value))
    return -1;
  // The name on the line, the number in the token.
  Binary::AppendParts(strTextOut, {"[", Binary::ShortView(out.KeyRow(kKeyEraseReason)), "=",
                                   Binary::DecimalPart(value.value), "] "});
  return 0;
}

std::int16_t clsCCBS_PMP::DecodeCallDetails(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& /*strTextOut*/) {
  return Head(strIe, out, kKeyCallDetails) ? 0 : -1;
}

// ---- the arguments ------------------------------------------------------------

std::int16_t clsCCBS_PMP::DecodeEraseCallLinkageID(OctetBuffer& strIe, Binary::TextWriter& out,
                                                   std::string& strTextOut) {
  return DecodeCallLinkageID(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  return DecodeCallLinkageID(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCallInfoRetain(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  return DecodeCallLinkageID(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSCall(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut) {
  return DecodeCCBSReference(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSDeactivate(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  return DecodeCCBSReference(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSStopAlerting(OctetBuffer& strIe, Binary::TextWriter& out,
                                                 std::string& strTextOut) {
  if (!Head(strIe, out, kKeyArgument)) return -1;
  return DecodeCCBSReference(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSStatusRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  if (!Head(strIe, out, kKeyArgument)) return -1;
  if (DecodeCCBSRecallMode(strIe, out, strTextOut) == -1) return -1;
  if (DecodeCCBSReference(strIe, out, strTextOut) == -1) return -1;
  return FacilityToolbox().DecodeQ931Informationselement(strIe, out, strTextOut) == -1 ? -1 : 0;
}

std::int16_t clsCCBS_PMP::DecodeCCBSBFree(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut) {
  if (!Head(strIe, out, kKeyArgument)) return -1;
  if (DecodeCCBSRecallMode(strIe, out, strTextOut) == -1) return -1;
  if (DecodeCCBSReference(strIe, out, strTextOut) == -1) return -1;
  return AddressOfBAndElements(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSRemoteUserFree(OctetBuffer& strIe, Binary::TextWriter& out,
                                                   std::string& strTextOut) {
  if (!Head(strIe, out, kKeyRemoteUserFree)) return -1;
  if (DecodeCCBSRecallMode(strIe, out, strTextOut) == -1) return -1;
  if (DecodeCCBSReference(strIe, out, strTextOut) == -1) return -1;
  return AddressOfBAndElements(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSErase(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut) {
  if (!Head(strIe, out, kKeyArgument)) return -1;
  if (DecodeCCBSRecallMode(strIe, out, strTextOut) == -1) return -1;
  if (DecodeCCBSReference(strIe, out, strTextOut) == -1) return -1;
  if (AddressOfBAndElements(strIe, out, strTextOut) == -1) return -1;
  return DecodeEraseReason(strIe, out, strTextOut);
}

std::int16_t clsCCBS_PMP::DecodeCCBSInterrogate(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::string& strTextOut) {
  if (!Head(strIe, out, kKeyArgument)) return -1;
  if (strIe.empty()) return -1;
  // Both parts are optional, told apart by the octet that leads: a
  // universal INTEGER is the reference, any context tag the party number.
  int next = Binary::OctetAt(strIe, 0);
  if ((next & 0xC0) == 0x00 && (next & 0x1F) == 2) {
    if (DecodeCCBSReference(strIe, out, strTextOut) == -1) return -1;
  }
  next = Binary::OctetAt(strIe, 0);
  if (next == -1) return 0;
  if ((next & 0xC0) == 0x80) {
    std::int16_t scratch = 0;
    return FacilityToolbox().DecodePartyNumber(strIe, out, scratch, kKeyPartyNumber, strTextOut,
                                               kKeyPartyNumberOfA);
  }
  return 0;
}

std::int16_t clsCCBS_T::DecodeCCBSTRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                           std::string& strTextOut) {
  ClsFacilityIE& toolbox = FacilityToolbox();
  if (!Head(strIe, out, kKeyArgument)) return -1;
  if (toolbox.DecodeAsnAddress(strIe, out, -1, strTextOut, kKeyDestinationAddress) == -1) return -1;
  if (toolbox.DecodeQ931Informationselement(strIe, out, strTextOut) == -1) return -1;
  if (strIe.empty()) return -1;
  // The flags are told apart by their tag numbers alone: whatever follows
  // with a tag number other than 0 is read as the retention flag (a
  // presentation indicator without it included).
  if ((Binary::OctetAt(strIe, 0) & 0x1F) != 0) {
    if (ccbs::DecodeFlag(toolbox, strIe, out, kKeyRetentionSupported, &strTextOut) == -1) return -1;
  }
  if (strIe.empty()) return -1;
  if ((Binary::OctetAt(strIe, 0) & 0x1F) == 2) {
    if (ccbs::DecodeFlag(toolbox, strIe, out, kKeyPresentAllowedInd, nullptr) == -1) return -1;
  }
  return toolbox.DecodeAsnAddress(strIe, out, kKeyOriginatingAddress, strTextOut,
                                  kKeyOriginatingAddress) == -1
             ? -1
             : 0;
}

}  // namespace orvin
