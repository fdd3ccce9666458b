// Local operation values of invokes and return results, listed and named by
// the operation table, and the hand-over to the decoder of each operation's
// argument or result; the Q.931 elements embedded in an argument.

#include <memory>
#include <string_view>

#include "core/module_state.h"
#include "elements/bearer_capability.h"
#include "elements/compatibility.h"
#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_aoc.h"
#include "services/cls_conf.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

constexpr int kKeyOperationValue = 262;
constexpr int kKeyQ931InfElement = 104;

constexpr int kBearerCapability = 0x04;
constexpr int kLowLayerCompatibility = 0x7C;
constexpr int kHighLayerCompatibility = 0x7D;

// A new decoder of a family that outlives frames, kept in its module-state
// slot in place of the one before.
template <class Decoder>
Decoder& KeepNew(std::shared_ptr<Decoder>& slot) {
  slot = std::make_shared<Decoder>();
  return *slot;
}

// The kept decoder of a family; a result that comes before any invoke of its
// family gets a new one, kept as an invoke's would be (the decoders hold no
// data, so the output is the same).
template <class Decoder>
Decoder& Kept(std::shared_ptr<Decoder>& slot) {
  if (!slot) slot = std::make_shared<Decoder>();
  return *slot;
}

// The next `length` octets cut off the front of `octets` as a buffer of
// their own (sharing the octets); all of them when fewer remain.
OctetBuffer Cut(OctetBuffer& octets, std::int16_t length) {
  const std::size_t count = length < 0 ? 0 : static_cast<std::size_t>(length);
  OctetBuffer part = octets.substr(0, count);
  octets.remove_prefix(count);
  return part;
}

// Reads a local operation value after its INTEGER tag: the length, then one
// octet whatever the length says (a second octet stays for the argument).
bool ReadOperationValue(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                        int& value) {
  std::int16_t length = 0;
  if (facility.DecodeLengthFormat(strIe, length, out) == -1) return false;
  return Binary::TakeOctet(strIe, value);
}

// The operation's line: its value with name and number.
void ListOperationValue(int value, const tabrix::ClsItemList* operation, Binary::TextWriter& out) {
  out.ElementKeyField(
      value, "FF", true, kKeyOperationValue,
      {": ", Binary::NameView(operation), Binary::HexDecPart(static_cast<std::int16_t>(value))});
}

}  // namespace

std::int16_t ClsFacilityIE::DecodeOperation(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeOperation(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperation(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  int value = 0;
  if (!ReadOperationValue(*this, strIe, out, value)) return -1;
  const tabrix::ClsItemList* operation = tabrix::FindOperationRow(static_cast<std::int16_t>(value));
  ListOperationValue(value, operation, out);
  Binary::AppendParts(strTextOut, {",opNr=", Binary::HexDigitsPart(value), "(",
                                   Binary::ShortView(operation), ") "});
  intOperation = static_cast<std::int16_t>(value);
  return DispatchOperation(value, strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperationReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeOperationReturnResult(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeOperationReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                                        std::string& strTextOut) {
  int value = 0;
  if (!ReadOperationValue(*this, strIe, out, value)) return -1;
  intOperationReturnResult = static_cast<std::int16_t>(value);
  const tabrix::ClsItemList* operation = tabrix::FindOperationRow(static_cast<std::int16_t>(value));
  ListOperationValue(value, operation, out);
  Binary::AppendParts(strTextOut, {",opNr=", Binary::HexDigitsPart(value), "(",
                                   Binary::ShortView(operation), ") "});
  DispatchOperationReturnResult(value, strIe, out, strTextOut);
  return 0;
}

// The argument decoders of the local operations, one row per operation. An
// operation without one ends here with 0, its argument left unread in the
// buffer. An advice-of-charge or conference invoke replaces the kept decoder
// of its family.
std::int16_t ClsFacilityIE::DispatchOperation(int value, OctetBuffer& strIe,
                                              Binary::TextWriter& out, std::string& strTextOut) {
  ModuleState& state = State();
  // One row per operation.
  // clang-format off
  switch (value) {
    case 2: return DecodeCUGCall(strIe, out, strTextOut);
    // Diversion.
    case 7: return DecodeActivationDiversion(strIe, out, strTextOut);
    case 8: return DecodeDeactivationDiversion(strIe, out, strTextOut);
    case 9: return DecodeActivationStatusNotificationDiversion(strIe, out, strTextOut);
    case 10: return DecodeDeactivationStatusNotificationDiversion(strIe, out, strTextOut);
    case 11: return DecodeInterrogationDiversion(strIe, out, strTextOut);
    case 12: return DecodeDiversionInformation(strIe, out, strTextOut);
    case 13: return DecodeCallDeflection(strIe, out, strTextOut);
    case 15: return DecodeDivertingLegInformation2(strIe, out, strTextOut);
    case 18: return DecodeDivertingLegInformation1(strIe, out, strTextOut);
    // Advice of charge: a new ClsAOC kept in glob_objAOC, then its member.
    case 30: return KeepNew(state.glob_objAOC).DecodeChargingRequest(strIe, out, 0, strTextOut);
    case 33: return KeepNew(state.glob_objAOC).DecodeAOCDCurrency(strIe, out, strTextOut);
    case 34: return KeepNew(state.glob_objAOC).DecodeAOCDChargingUnit(strIe, out, strTextOut);
    case 35: return KeepNew(state.glob_objAOC).DecodeAOCECurrency(strIe, out, strTextOut);
    case 36: return KeepNew(state.glob_objAOC).DecodeAOCEChargingUnit(strIe, out, strTextOut);
    // Conference.
    case 40: return KeepNew(state.glob_objConf).DecodeBeginConference(strIe, out, 1, strTextOut);
    case 41: return KeepNew(state.glob_objConf).DecodeAddConference(strIe, out, 1, strTextOut);
    case 42: return KeepNew(state.glob_objConf).DecodeSplitConference(strIe, out, strTextOut);
    case 43:
    case 44:
    case 45:
    case 46: return KeepNew(state.glob_objConf).DecodePartyId(strIe, out, strTextOut);
    default: return 0;
  }
  // clang-format on
}

// The result decoders of the local operations; their results are not looked
// at. A result without one stays unread in the buffer. A result of a family
// that keeps a decoder runs on the kept one, the decoder of the last invoke
// of that family on this thread.
void ClsFacilityIE::DispatchOperationReturnResult(int value, OctetBuffer& strIe,
                                                  Binary::TextWriter& out,
                                                  std::string& strTextOut) {
  ModuleState& state = State();
  // One row per operation.
  // clang-format off
  switch (value) {
    case 11: DecodeIntResultList(strIe, out, strTextOut); break;
    case 17: DecodeServedUserNumberList(strIe, out, strTextOut); break;
    case 30: Kept(state.glob_objAOC).DecodeChargingRequest(strIe, out, 1, strTextOut); break;
    case 40: Kept(state.glob_objConf).DecodeBeginConference(strIe, out, 0, strTextOut); break;
    case 41: Kept(state.glob_objConf).DecodeAddConference(strIe, out, 0, strTextOut); break;
    default: break;
  }
  // clang-format on
}

std::int16_t ClsFacilityIE::DecodeQ931Informationselement(OctetBuffer& strIe,
                                                          std::string& strBinOut,
                                                          std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeQ931Informationselement(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeQ931Informationselement(OctetBuffer& strIe,
                                                          Binary::TextWriter& out,
                                                          std::string& strTextOut) {
  try {
    std::int16_t value = 0;
    if (DecodeTag(strIe, value, out, kKeyQ931InfElement) == -1) return -1;
    if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
    OctetBuffer embedded = Cut(strIe, value);

    // Every pass takes at least the identifier octet, so the loop ends.
    while (!embedded.empty()) {
      int identifier = 0;
      Binary::TakeOctet(embedded, identifier);
      intQ931Informationselement = static_cast<std::int16_t>(identifier);
      IeDecoder* decoder = nullptr;
      std::string_view token;
      switch (identifier) {
        case kBearerCapability:
          objBC = std::make_shared<ClsBearerCapability>();
          decoder = objBC.get();
          token = " bc";
          break;
        case kLowLayerCompatibility:
          objLLC = std::make_shared<ClsLowLayerCompatibility>();
          decoder = objLLC.get();
          token = " llc";
          break;
        case kHighLayerCompatibility:
          objHLC = std::make_shared<ClsHighLayerCompatibility>();
          decoder = objHLC.get();
          token = " hlc";
          // Its token comes first and stays even when its length is missing.
          strTextOut += token;
          break;
        default:
          // Another element: its octets are taken one by one as identifiers.
          continue;
      }
      out.ElementKeyField(
          identifier, "FF", true, kKeyQ931InfElement,
          {": ", Binary::NameView(tabrix::FindIERow(static_cast<std::int16_t>(identifier)))});
      if (DecodeLengthFormat(embedded, value, out) == -1) return -1;
      OctetBuffer contents = Cut(embedded, value);
      if (identifier != kHighLayerCompatibility) strTextOut += token;
      if (decoder->Decode(contents, out.Flushed(), strTextOut) == -1) return -1;
    }
    return 0;
  } catch (...) {
    // A fault inside an embedded element's decoder ends only this operation.
    return -1;
  }
}

}  // namespace orvin
