// The call-diversion operations: activation, deactivation and interrogation
// of call forwarding with their status notifications, the interrogation's
// result list, the diversion information, call deflection and the
// diverting-leg information, with the values they share (procedure, basic
// service, diversion reason, subscription option).
//
// Each member has a string form, which wraps the writer form: a chain of
// readers writes through one Binary::TextWriter.

#include <string_view>

#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

using asn::Cut;
using asn::ReadHead;

// Keys into the output vocabulary: each names the line a field is listed under and, through the
// writer's key row, the keyword of its text part.
constexpr int kKeyProcedure = 87;
constexpr int kKeyBasicService = 88;
constexpr int kKeyForwardedToAddress = 89;
constexpr int kKeyServedUserNr = 91;
constexpr int kKeyDiversionReason = 92;
constexpr int kKeyLastDivertingNr = 96;
constexpr int kKeyDeflectionAddress = 99;
constexpr int kKeyPresentAllowDivToUser = 100;
constexpr int kKeySubscriptionOption = 106;
constexpr int kKeyDiversionCounter = 109;
constexpr int kKeyDivertingNr = 110;
constexpr int kKeyIntResultList = 144;
// kKeyArgument keys the head of each operation's argument SEQUENCE and the head of each entry of
// the interrogation result list.
constexpr int kKeyArgument = 150;
constexpr int kKeyOriginalCalledNr = 233;
// The two diverting-leg informations read their own heads under these keys rather than under
// kKeyArgument.
constexpr int kKeyDivertingLegInfo1 = 239;
constexpr int kKeyDivertingLegInfo2 = 240;

// An enumerated value named by its table: "[keyword=mnemonic] " and the
// value's line; an unknown value shows the fallback names. False when a read
// fails, else true with `value` set.
template <class FindRow>
bool ReadEnumerated(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                    std::string& strTextOut, int key, FindRow findRow, std::int16_t& value) {
  // The value is read as an INTEGER of any length under `key`; a failed read leaves `value` as it
  // was, so the caller's stored field keeps its earlier decode.
  asn::Integer integer;
  if (!asn::ReadInteger(facility, strIe, out, key, integer)) return false;
  // The key taken from the INTEGER both picks the table row and is what the caller stores.
  value = asn::Key(integer.value);
  const tabrix::ClsItemList* row = findRow(value);
  // The keyword comes from the writer's row for `key`, and the mnemonic and name come from the
  // value's row; both rows feed the text part and the line.
  const tabrix::ClsItemList* keyRow = out.KeyRow(key);
  Binary::AppendParts(strTextOut,
                      {"[", Binary::ShortView(keyRow), "=", Binary::ShortView(row), "] "});
  // The value's line carries the first octet of the INTEGER, the value's name, and the value in
  // hex and decimal.
  out.ElementField(integer.First(), "FF", true, Binary::NameView(keyRow),
                   {": ", Binary::NameView(row), asn::HexDecPart(integer.value)});
  // An INTEGER longer than one octet gets its remaining octets listed on lines of their own under
  // the keyword's name.
  asn::FollowingOctetLines(out, integer, Binary::NameView(keyRow));
  // Unlike DecodeDiversionReason, a value missing from the table does not fail here.
  return true;
}

}  // namespace

// ---- shared values --------------------------------------------------------------

std::int16_t ClsFacilityIE::DecodeAsnProcedure(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut) {
  // The string form lists into strBinOut through a writer of its own. Chained readers call the
  // writer form instead, so all their lines go through one writer.
  Binary::TextWriter out(strBinOut);
  return DecodeAsnProcedure(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeAsnProcedure(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  // Sets intProcedure only after a successful read; a failure returns -1 with the field untouched.
  return ReadEnumerated(*this, strIe, out, strTextOut, kKeyProcedure, tabrix::FindProcedureRow,
                        intProcedure)
             ? 0
             : -1;
}

std::int16_t ClsFacilityIE::DecodeAsnBasicService(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAsnBasicService(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeAsnBasicService(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  // Works as the procedure does, storing the basic-service key in intBasicService.
  return ReadEnumerated(*this, strIe, out, strTextOut, kKeyBasicService, tabrix::FindBSRow,
                        intBasicService)
             ? 0
             : -1;
}

std::int16_t ClsFacilityIE::DecodeDiversionReason(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDiversionReason(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDiversionReason(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  asn::Integer reason;
  // Read as an INTEGER under the reason key; a failed read returns -1 before anything is stored or
  // listed.
  if (!asn::ReadInteger(*this, strIe, out, kKeyDiversionReason, reason)) return -1;
  const std::int16_t value = asn::Key(reason.value);
  const tabrix::ClsItemList* row = tabrix::FindDiversionReasonRow(value);
  // A reason the vocabulary lacks is taken but not shown, and fails.
  if (row == nullptr || tabrix::IsFallbackKey(row->strShort)) return -1;
  // Stored only once the vocabulary knows the reason, so a failed decode leaves the previous
  // reason in place.
  intDiversionReason = value;
  out.ElementKeyField(reason.First(), "FF", true, kKeyDiversionReason,
                      {": ", row->strName, asn::HexDecPart(reason.value)});
  // The extra octets of a multi-octet reason are listed under the reason's key.
  asn::FollowingOctetLines(out, reason, kKeyDiversionReason);
  // The text part gives the raw value in hex digits, not the mnemonic that ReadEnumerated writes.
  Binary::AppendParts(strTextOut, {"[divReason=", Binary::HexDigitsPart(reason.value), "] "});
  return 0;
}

std::int16_t ClsFacilityIE::DecodeSubscriptionOption(OctetBuffer& strIe, std::string& strBinOut,
                                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeSubscriptionOption(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeSubscriptionOption(OctetBuffer& strIe, Binary::TextWriter& out,
                                                     std::string& /*strTextOut*/) {
  // Tag and length only: the value octet is left for the next field.
  std::int16_t value = 0;
  // The length read into `value` is dropped, and nothing is added to the text.
  return ReadHead(*this, strIe, out, kKeySubscriptionOption, value) ? 0 : -1;
}

// ---- activation, deactivation, interrogation ---------------------------------------

namespace {

// The argument SEQUENCE, procedure and basic service; then the forwarded-to
// address when `withAddress`; then the served-user number. -1 at the first
// failure.
std::int16_t ReadForwardingArgument(ClsFacilityIE& facility, OctetBuffer& strIe,
                                    Binary::TextWriter& out, std::string& strTextOut,
                                    bool withAddress) {
  // The SEQUENCE length is read but not used to bound the fields. Each field reads straight from
  // strIe, so their order here must match the encoding.
  std::int16_t value = 0;
  if (!ReadHead(facility, strIe, out, kKeyArgument, value)) return -1;
  if (facility.DecodeAsnProcedure(strIe, out, strTextOut) == -1) return -1;
  if (facility.DecodeAsnBasicService(strIe, out, strTextOut) == -1) return -1;
  // Activation and its status notification carry the forwarded-to address. Deactivation, its
  // notification and interrogation do not.
  if (withAddress && facility.DecodeAsnAddress(strIe, out, kKeyForwardedToAddress, strTextOut,
                                               kKeyForwardedToAddress) == -1)
    return -1;
  // The served-user number comes last. Any failure before it returns -1 with the earlier fields
  // already listed.
  return facility.DecodeAsnServedUserNr(strIe, out, kKeyServedUserNr, strTextOut) == -1 ? -1 : 0;
}

}  // namespace

// Each string form below builds its writer on strBinOut and hands over to its writer form.
std::int16_t ClsFacilityIE::DecodeActivationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                                      std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeActivationDiversion(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeActivationDiversion(OctetBuffer& strIe, Binary::TextWriter& out,
                                                      std::string& strTextOut) {
  // Reads procedure, basic service, forwarded-to address and served-user number, in that order.
  return ReadForwardingArgument(*this, strIe, out, strTextOut, true);
}

std::int16_t ClsFacilityIE::DecodeActivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                                        std::string& strBinOut,
                                                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeActivationStatusNotificationDiversion(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeActivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                                        Binary::TextWriter& out,
                                                                        std::string& strTextOut) {
  // Uses the same layout as activation.
  return ReadForwardingArgument(*this, strIe, out, strTextOut, true);
}

std::int16_t ClsFacilityIE::DecodeDeactivationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDeactivationDiversion(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDeactivationDiversion(OctetBuffer& strIe, Binary::TextWriter& out,
                                                        std::string& strTextOut) {
  // Reads procedure, basic service and served-user number, with no forwarded-to address.
  return ReadForwardingArgument(*this, strIe, out, strTextOut, false);
}

std::int16_t ClsFacilityIE::DecodeDeactivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                                          std::string& strBinOut,
                                                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDeactivationStatusNotificationDiversion(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDeactivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                                          Binary::TextWriter& out,
                                                                          std::string& strTextOut) {
  // Uses the same layout as deactivation.
  return ReadForwardingArgument(*this, strIe, out, strTextOut, false);
}

std::int16_t ClsFacilityIE::DecodeInterrogationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeInterrogationDiversion(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeInterrogationDiversion(OctetBuffer& strIe,
                                                         Binary::TextWriter& out,
                                                         std::string& strTextOut) {
  // Interrogation's argument has the deactivation layout.
  return ReadForwardingArgument(*this, strIe, out, strTextOut, false);
}

std::int16_t ClsFacilityIE::DecodeIntResultList(OctetBuffer& strIe, std::string& strBinOut,
                                                std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeIntResultList(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeIntResultList(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::string& strTextOut) {
  std::int16_t value = 0;
  // The list's length lands in `value` and is not used to bound the entries.
  if (!ReadHead(*this, strIe, out, kKeyIntResultList, value)) return -1;
  // A list with nothing after its head is shown in the text as "[keyword=Null]" and succeeds.
  if (strIe.empty()) {
    Binary::AppendParts(strTextOut,
                        {"[", Binary::ShortView(out.KeyRow(kKeyIntResultList)), "=Null]"});
    return 0;
  }
  // Entries to the end of the element, whatever the list's length says.
  // Every pass takes at least a tag octet, so the loop ends.
  while (!strIe.empty()) {
    // Each entry starts with its own SEQUENCE head, then reads served-user number, basic service,
    // procedure and forwarded-to address. This order differs from the argument's. A failing entry
    // returns -1 with the entries before it already listed.
    if (!ReadHead(*this, strIe, out, kKeyArgument, value)) return -1;
    if (DecodeAsnServedUserNr(strIe, out, kKeyServedUserNr, strTextOut) == -1) return -1;
    if (DecodeAsnBasicService(strIe, out, strTextOut) == -1) return -1;
    if (DecodeAsnProcedure(strIe, out, strTextOut) == -1) return -1;
    if (DecodeAsnAddress(strIe, out, kKeyForwardedToAddress, strTextOut, kKeyForwardedToAddress) ==
        -1)
      return -1;
  }
  // Reached only once the entries have used up the buffer.
  return 0;
}

// ---- diversion information and call deflection -------------------------------------

std::int16_t ClsFacilityIE::DecodeDiversionInformation(OctetBuffer& strIe, std::string& strBinOut,
                                                       std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDiversionInformation(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDiversionInformation(OctetBuffer& strIe, Binary::TextWriter& out,
                                                       std::string& strTextOut) {
  std::int16_t value = 0;
  // The head, diversion reason and basic service are required, in this order; a failure in any of
  // them returns -1.
  if (!ReadHead(*this, strIe, out, kKeyArgument, value)) return -1;
  if (DecodeDiversionReason(strIe, out, strTextOut) == -1) return -1;
  if (DecodeAsnBasicService(strIe, out, strTextOut) == -1) return -1;

  // The optional fields, chosen by their tags. Every field taken reads at
  // least its tag octet; a context tag above [3] names none of them and
  // ends the loop there, its octets and the rest unlisted.
  while (!strIe.empty()) {
    // The tag octet is peeked, not taken: the chosen field's reader takes it itself.
    const int tag = Binary::OctetAt(strIe, 0);
    std::int16_t result = 0;
    // The bits under 0xC0 equal to 0x80 mark a context-specific tag. For example, 0x82 has class
    // 0x80 and number 2, the last diverting number, and 0xA0 has number 0, the calling address.
    if ((tag & 0xC0) == 0x80) {
      switch (tag & 0x1F) {
        case 0:  // calling address
          result = DecodePresentedAddressScreened(strIe, out, strTextOut);
          break;
        case 1:
          // Both presented numbers share one reader and are told apart only by the key of their
          // line.
          result = DecodePresentedNumberScreened(strIe, out, kKeyOriginalCalledNr, strTextOut);
          break;
        case 2:
          result = DecodePresentedNumberScreened(strIe, out, kKeyLastDivertingNr, strTextOut);
          break;
        case 3:  // last diverting reason: the context tag is read as the reason's tag
          result = DecodeDiversionReason(strIe, out, strTextOut);
          break;
        default:
          return 0;
      }
    } else {
      // The served user's subaddress: its tag and length only, its contents
      // are then taken as further fields.
      result = DecodePartySubaddress(strIe, out, strTextOut);
    }
    // A failing field ends the loop, but the method still returns 0, so no optional field changes
    // the result.
    if (result == -1) break;
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeCallDeflection(OctetBuffer& strIe, std::string& strBinOut,
                                                 std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeCallDeflection(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeCallDeflection(OctetBuffer& strIe, Binary::TextWriter& out,
                                                 std::string& strTextOut) {
  std::int16_t value = 0;
  // The head's length is not used; the required deflection address follows in the same buffer.
  if (!ReadHead(*this, strIe, out, kKeyArgument, value)) return -1;
  if (DecodeAsnAddress(strIe, out, kKeyDeflectionAddress, strTextOut, kKeyDeflectionAddress) == -1)
    return -1;
  // The presentation flag is optional and is read only when octets remain.
  if (strIe.empty()) return 0;
  int flag = 0;
  if (!asn::ReadBoolean(*this, strIe, out, kKeyPresentAllowDivToUser, flag)) return -1;
  // The flag gets a line but adds nothing to the text.
  out.ElementKeyField(flag, "FF", true, kKeyPresentAllowDivToUser,
                      {TextIf(flag != 0, ": allowed", ": not allowed")});
  return 0;
}

// ---- diverting-leg information -----------------------------------------------------

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation2(OctetBuffer& strIe,
                                                           std::string& strBinOut,
                                                           std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDivertingLegInformation2(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation2(OctetBuffer& strIe,
                                                           Binary::TextWriter& out,
                                                           std::string& strTextOut) {
  std::int16_t length = 0;
  // `length` is the argument's length and bounds the cut below; octets after it stay in strIe for
  // the rest of the element.
  if (!ReadHead(*this, strIe, out, kKeyDivertingLegInfo2, length)) return -1;
  // The argument in a buffer of its own: the element goes on after it, and
  // what its fields leave of it is dropped.
  OctetBuffer argument = Cut(strIe, length);

  asn::Integer counter;
  // The counter and every later field read from the cut buffer, so none of them can run past the
  // argument.
  if (!asn::ReadInteger(*this, argument, out, kKeyDiversionCounter, counter)) return -1;
  out.ElementKeyField(counter.First(), "FF", true, kKeyDiversionCounter,
                      {": ", Binary::DecimalPart(counter.value)});
  asn::FollowingOctetLines(out, counter, kKeyDiversionCounter);
  Binary::AppendParts(strTextOut, {"[divCnt=", Binary::HexDigitsPart(counter.value), "] "});

  // After the counter, a failing reason is the only failure that fails the method.
  if (DecodeDiversionReason(argument, out, strTextOut) == -1) return -1;
  // The diverting number and the original called number: neither changes
  // the result.
  if (DecodePresentedNumberUnscreened(argument, out, kKeyDivertingNr, strTextOut) != -1)
    DecodeNumberScreened(argument, out, strTextOut);
  // The original called number is read only after the diverting number succeeds; either way 0 is
  // returned.
  return 0;
}

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation1(OctetBuffer& strIe,
                                                           std::string& strBinOut,
                                                           std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeDivertingLegInformation1(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeDivertingLegInformation1(OctetBuffer& strIe,
                                                           Binary::TextWriter& out,
                                                           std::string& strTextOut) {
  std::int16_t value = 0;
  // Unlike information 2, the fields are not cut to the head's length: they read on from strIe,
  // and `value` is dropped.
  if (!ReadHead(*this, strIe, out, kKeyDivertingLegInfo1, value)) return -1;
  // Only a failing head, reason or subscription-option head fails the method.
  if (DecodeDiversionReason(strIe, out, strTextOut) == -1) return -1;
  // The option's value octet is left in the buffer: the number reads it as
  // its tag.
  if (DecodeSubscriptionOption(strIe, out, strTextOut) == -1) return -1;
  // The screened number's result is ignored, so the method returns 0 once the option's head is
  // read.
  DecodeNumberScreened(strIe, out, strTextOut);
  return 0;
}

}  // namespace orvin
