// CCBS operations and global errors, identified by object identifiers: the
// identifier's prefix, the reference point and the operation or error code,
// listed and named, and the hand-over to the CCBS argument decoders.

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "core/module_state.h"
#include "service/table_slot.h"
#include "services/cls_ccbs.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyObjectIdentifier = 82;
constexpr int kKeyRetentionSupported = 142;
constexpr int kKeyArgument = 150;
constexpr int kKeyErrorValue = 226;
constexpr int kKeyStatusRequest = 235;
constexpr int kKeyPrefix = 244;

constexpr int kReferencePointS = 1;  // the S and T reference point
constexpr int kReferencePointT = 2;  // the T reference point

constexpr std::string_view kReferencePointLabel = "CCBS supl. service";

// The operation table numbers its CCBS rows after the local operations: the
// code plus 69 at the S and T reference point, plus 82 at the T one.
constexpr int kOperationRowS = 69;
constexpr int kOperationRowT = 82;

using ArgumentDecoder = std::int16_t (clsCCBS_PMP::*)(OctetBuffer&, Binary::TextWriter&,
                                                      std::string&);

// The operations at the S and T reference point, by code 1 to 11: the key
// naming the operation and its argument's decoder.
struct SOperation {
  int key;
  ArgumentDecoder decode;
};
constexpr SOperation kSOperations[] = {
    {162, &clsCCBS_PMP::DecodeCallInfoRetain},   {164, &clsCCBS_PMP::DecodeCCBSRequest},
    {166, &clsCCBS_PMP::DecodeCCBSDeactivate},   {165, &clsCCBS_PMP::DecodeCCBSInterrogate},
    {167, &clsCCBS_PMP::DecodeCCBSErase},        {168, &clsCCBS_PMP::DecodeCCBSRemoteUserFree},
    {169, &clsCCBS_PMP::DecodeCCBSCall},         {170, &clsCCBS_PMP::DecodeCCBSStatusRequest},
    {171, &clsCCBS_PMP::DecodeCCBSBFree},        {163, &clsCCBS_PMP::DecodeEraseCallLinkageID},
    {172, &clsCCBS_PMP::DecodeCCBSStopAlerting},
};
// The keys naming the operations at the T reference point, by code 1 to 6
// (code 5 has a key of its own, out of the run).
constexpr int kTOperationKeys[] = {173, 174, 175, 176, 263, 178};

constexpr int kSOperationCount = static_cast<int>(std::size(kSOperations));
constexpr int kTOperationCount = static_cast<int>(std::size(kTOperationKeys));

// The reference point's line; false (nothing listed) for another value.
bool ListReferencePoint(int referencePoint, Binary::TextWriter& out) {
  std::string_view text;
  if (referencePoint == kReferencePointS)
    text = "S and T reference point";
  else if (referencePoint == kReferencePointT)
    text = "T reference point";
  else
    return false;
  out.ElementField(referencePoint, "FF", true, kReferencePointLabel, {": ", text});
  return true;
}

const tabrix::ClsItemList* OperationRow(int number) {
  return tabrix::FindOperationRow(static_cast<std::int16_t>(number));
}

// ",ObjId=" + the operation row's identifier + "(" + name + ")" + close.
void AppendObjectToken(std::string& strTextOut, const tabrix::ClsItemList* row,
                       std::string_view name, std::string_view close = ")") {
  const std::string_view identifier = row ? std::string_view(row->strNr) : std::string_view();
  Binary::AppendParts(strTextOut, {",ObjId=", identifier, "(", name, close});
}

// A new decoder of a CCBS family in its module-state slot, in place of the
// one before.
template <class Decoder>
Decoder& KeepNew(std::shared_ptr<Decoder>& slot) {
  slot = std::make_shared<Decoder>();
  return *slot;
}

// The head of a result's SEQUENCE; false when it cannot be read.
bool ResultSequence(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out) {
  std::int16_t value = 0;
  if (facility.DecodeTag(strIe, value, out, kKeyArgument) == -1) return false;
  return facility.DecodeLengthFormat(strIe, value, out) != -1;
}

}  // namespace

std::int16_t ClsFacilityIE::DecodeObject(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeObject(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeObject(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& /*strTextOut*/) {
  std::int16_t length = 0;
  if (DecodeLengthFormat(strIe, length, out) == -1) return -1;
  // Exactly four prefix octets, whatever the length says; what they hold is
  // not compared with anything.
  for (int i = 0; i < 4; ++i) {
    int octet = 0;
    if (!Binary::TakeOctet(strIe, octet)) return -1;
    out.ElementKeyField(octet, "FF", true, kKeyPrefix,
                        {TextIf(i == 0, ": ETS 300 359 (CCBS)", ": (ETS 300 359)")});
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeObjectOperation(OctetBuffer& strIe, std::string& strBinOut,
                                                  std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeObjectOperation(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeObjectOperation(OctetBuffer& strIe, Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  int referencePoint = 0;
  if (!Binary::TakeOctet(strIe, referencePoint)) return -1;
  intObjectOperation = static_cast<std::int16_t>(referencePoint);
  // Another reference point leaves the operation octet unread.
  if (!ListReferencePoint(referencePoint, out)) return 0;
  int code = 0;
  if (!Binary::TakeOctet(strIe, code)) return -1;

  if (referencePoint == kReferencePointS && code >= 1 && code <= kSOperationCount) {
    const SOperation& operation = kSOperations[code - 1];
    const std::string_view name = Binary::NameView(out.KeyRow(operation.key));
    out.ElementKeyField(code, "FF", true, kKeyObjectIdentifier, {": ", name});
    clsCCBS_PMP& decoder = KeepNew(State().glob_objCCBS_PMP);
    // Only CallInfoRetain, whose token no argument token follows at once,
    // closes with a blank.
    AppendObjectToken(strTextOut, OperationRow(kOperationRowS + code), name,
                      code == 1 ? ") " : ")");
    (decoder.*operation.decode)(strIe, out, strTextOut);
  } else if (referencePoint == kReferencePointT && code >= 1 && code <= kTOperationCount) {
    const tabrix::ClsItemList* row = OperationRow(kOperationRowT + code);
    out.ElementField(code, "FF", true, "Object Identifier",
                     {": ", Binary::NameView(out.KeyRow(kTOperationKeys[code - 1]))});
    AppendObjectToken(strTextOut, row, Binary::ShortView(row));
    // Only the CCBS-T-Request has an argument.
    if (code == 1) KeepNew(State().glob_objCCBS_T).DecodeCCBSTRequest(strIe, out, strTextOut);
  }
  // The argument decoders' results are not passed on.
  return 0;
}

std::int16_t ClsFacilityIE::DecodeObjectReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeObjectReturnResult(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeObjectReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                                     std::string& strTextOut) {
  int referencePoint = 0;
  if (!Binary::TakeOctet(strIe, referencePoint)) return -1;
  if (!ListReferencePoint(referencePoint, out)) return 0;
  int code = 0;
  if (!Binary::TakeOctet(strIe, code)) return -1;

  if (referencePoint == kReferencePointS) {
    switch (code) {
      case 2:    // CCBSRequest: recall mode and reference
      case 4: {  // CCBSInterrogate: recall mode and call details
        const int key = code == 2 ? 164 : 165;
        const tabrix::ClsItemList* row = OperationRow(kOperationRowS + code);
        out.ElementKeyField(code, "FF", true, kKeyObjectIdentifier,
                            {": ", Binary::NameView(out.KeyRow(key))});
        AppendObjectToken(strTextOut, row, Binary::ShortView(row));
        if (!ResultSequence(*this, strIe, out)) return -1;
        clsCCBS_PMP& decoder = KeepNew(State().glob_objCCBS_PMP);
        decoder.DecodeCCBSRecallMode(strIe, out, strTextOut);
        if (code == 2)
          decoder.DecodeCCBSReference(strIe, out, strTextOut);
        else
          decoder.DecodeCallDetails(strIe, out, strTextOut);
        break;
      }
      case 8: {  // CCBSStatusRequest: free or busy
        const tabrix::ClsItemList* row = OperationRow(kOperationRowS + code);
        out.ElementKeyField(code, "FF", true, kKeyObjectIdentifier,
                            {": ", Binary::NameView(out.KeyRow(kKeyStatusRequest))});
        AppendObjectToken(strTextOut, row, Binary::ShortView(row));
        if (!ResultSequence(*this, strIe, out)) return -1;
        int status = 0;
        if (!Binary::TakeOctet(strIe, status)) return -1;
        out.ElementKeyField(status, "FF", true, kKeyStatusRequest,
                            {TextIf(status != 0, ": free = TRUE", ": busy = FALSE")});
        strTextOut += status != 0 ? "[status=free] " : "[status=busy] ";
        break;
      }
      default:
        break;
    }
  } else {
    if (code == 1) {
      const tabrix::ClsItemList* row = OperationRow(kOperationRowT + code);
      out.ElementKeyField(code, "FF", true, kKeyObjectIdentifier,
                          {": ", Binary::NameView(out.KeyRow(kTOperationKeys[0]))});
      AppendObjectToken(strTextOut, row, Binary::ShortView(row));
    }
    // Every result at the T reference point, named or not, says whether the
    // network retains the call information.
    if (ccbs::DecodeFlag(*this, strIe, out, kKeyRetentionSupported, &strTextOut) == -1) return -1;
  }
  // Nothing more is read: what follows belongs to the next component (or
  // stays undecoded, as the contents of call details).
  return 0;
}

std::int16_t ClsFacilityIE::DecodeGlobalError(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut) {
  if (DecodeObject(strIe, out, strTextOut) == -1) return -1;
  int referencePoint = 0;
  if (!Binary::TakeOctet(strIe, referencePoint)) return -1;
  const bool known = ListReferencePoint(referencePoint, out);
  int code = 0;
  if (!Binary::TakeOctet(strIe, code)) return -1;

  // "359", the reference point and the code in lower-case hex; at another
  // reference point the bare code.
  char identifier[16];
  if (known)
    std::snprintf(identifier, sizeof identifier, "359.%d.%x", referencePoint,
                  static_cast<unsigned>(code));
  else
    std::snprintf(identifier, sizeof identifier, "%x", static_cast<unsigned>(code));
  Binary::AppendParts(strTextOut, {",ObjId=", identifier});

  // A bare code is never looked up: among the error table's number texts it
  // would meet a local error's decimal number ("14", "20").
  const std::int16_t error = known ? Binary::GetErrorNrByObjId(identifier) : -1;
  if (error == -1) {
    out.ElementKeyField(code, "FF", true, kKeyErrorValue, {": Decoding error"});
    return -1;
  }
  out.ElementKeyField(code, "FF", true, kKeyErrorValue,
                      {": ", Binary::NameView(tabrix::FindErrorRow(error)),
                       Binary::HexDecPart(static_cast<std::int16_t>(code))});
  return 0;
}

}  // namespace orvin
