// The Facility element: the protocol profile and the ROSE components
// (invoke, return result, return error, reject) with their invoke
// identifiers, error values and problems.

#include "services/cls_facility_ie.h"

#include <string_view>

#include "core/module_state.h"
#include "service/table_slot.h"
#include "services/asn_reading.h"

namespace orvin {

ORVIN_REGISTER_IE_DECODER(0x1C, ClsFacilityIE);

namespace {

constexpr int kKeyInvokeIdentifier = 80;
constexpr int kKeyOperationNumber = 81;
constexpr int kKeyReturnErrorComponent = 85;
constexpr int kKeyArgument = 150;
constexpr int kKeyProblem = 158;
constexpr int kKeyServiceDiscriminator = 225;
constexpr int kKeyErrorValue = 226;
constexpr int kKeyTagCode = 254;

constexpr int kSupplementaryServices = 17;
constexpr int kInteger = 0x02;
constexpr int kObjectIdentifier = 0x06;

// The mnemonic of each component kind in the token and the key naming it.
struct ComponentKind {
  std::string_view mnemonic;
  int key;
};
constexpr ComponentKind kComponentKinds[] = {
    {"Inv,", 83}, {"Res,", 84}, {"Err,", 85}, {"Rej,", 86}};

// The problem value's row in the table of its problem kind; null for a kind
// outside 0 to 3.
const tabrix::ClsItemList* ProblemValueRow(int kind, int value) {
  const auto v = static_cast<std::int16_t>(value);
  switch (kind) {
    case 0:
      return tabrix::FindGeneralProblemRow(v);
    case 1:
      return tabrix::FindInvokeProblemRow(v);
    case 2:
      return tabrix::FindReturnResultProblemRow(v);
    case 3:
      return tabrix::FindReturnErrorProblemRow(v);
    default:
      return nullptr;
  }
}

void TrimBlanks(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  const std::size_t first = text.find_first_not_of(' ');
  text.erase(0, first == std::string::npos ? text.size() : first);
}

}  // namespace

std::int16_t ClsFacilityIE::Decode(OctetBuffer& strIe, std::string& strBinOut,
                                   std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  // While the element is read, a reader that cannot read on as encoded ends
  // its listing with one line (asn::StopListing) instead of going on with
  // octets it would misread.
  ModuleState& state = State();
  struct ElementScope {
    ModuleState& state;
    bool element;
    bool stopped;
    std::string* token;
    ElementScope(ModuleState& s, std::string& text)
        : state(s), element(s.facilityElement), stopped(s.facilityStopped), token(s.facilityToken) {
      s.facilityElement = true;
      s.facilityStopped = false;
      s.facilityToken = &text;
    }
    ~ElementScope() {
      state.facilityElement = element;
      state.facilityStopped = stopped;
      state.facilityToken = token;
    }
  } scope(state, strTextOut);
  const std::int16_t result = DecodeComponents(strIe, out, strTextOut);
  if (!state.facilityStopped) return result;
  // The listing ends with the line that says why; whatever was written on
  // the way back out is dropped.
  out.Flush();
  strBinOut.resize(state.facilityListingEnd);
  strTextOut.resize(state.facilityTokenEnd);
  TrimBlanks(strTextOut);
  strTextOut += "} ";
  return -1;
}

std::int16_t ClsFacilityIE::DecodeComponents(OctetBuffer& strIe, Binary::TextWriter& out,
                                             std::string& strTextOut) {
  intComponent = 0;
  int profile = 0;
  if (!Binary::TakeOctet(strIe, profile)) return -1;
  intServiceDiscriminator = static_cast<std::int16_t>(profile & 0x1F);
  out.ExtensionLine(profile);
  out.ElementText(profile, "60", false, {"Spare"});
  out.ElementKeyField(
      profile, "1F", false, kKeyServiceDiscriminator,
      {intServiceDiscriminator == kSupplementaryServices ? ": supplementary service applications"
                                                         : ": reserved"});

  // Every pass takes at least the component's tag octet, so the loop ends.
  std::int16_t result = 0;
  for (;;) {
    std::int16_t tag = 0;
    if (DecodeTag(strIe, tag, out, -1) == -1) return -1;
    intComponent = static_cast<std::int16_t>(tag & 0x1F);
    if (strTextOut == "fac") strTextOut += '{';
    if (intComponent < 1 || intComponent > 4) return 0;  // the token stays open
    const ComponentKind& kind = kComponentKinds[intComponent - 1];
    if (strTextOut.find(kind.mnemonic) == std::string::npos)
      strTextOut += kind.mnemonic;
    else
      strTextOut += ',';
    out.ElementKeyField(tag, "1F", false, kKeyTagCode,
                        {": ", Binary::NameView(out.KeyRow(kind.key))});
    // The components read on by their structure; a length that runs past
    // the element says that what follows cannot be read as encoded.
    std::int16_t length = 0;
    if (DecodeLengthFormat(strIe, length, out) == 0 &&
        static_cast<std::size_t>(length) > strIe.size()) {
      asn::StopListing(out, -1,
                       {"a component of ", Binary::DecimalPart(length), " octets with ",
                        Binary::DecimalPart(static_cast<std::int64_t>(strIe.size())), " left"});
      return -1;
    }
    switch (intComponent) {
      case 1:
        result = DecodeInvoke(strIe, out, strTextOut);
        break;
      case 2:
        result = DecodeReturnResult(strIe, out, strTextOut);
        break;
      case 3:
        result = DecodeReturnError(strIe, out, strTextOut);
        break;
      default:
        result = DecodeReject(strIe, out, strTextOut);
        break;
    }
    // What follows a component goes on as one only when it may be a tag of
    // one; the octets left then are neither listed nor reported.
    if (strIe.empty() || (Binary::OctetAt(strIe, 0) & 0xA1) == 0) break;
  }
  if (State().facilityStopped) return -1;  // Decode closes the token at the stop
  TrimBlanks(strTextOut);
  strTextOut += "} ";
  return result;
}

std::int16_t ClsFacilityIE::DecodeInvokeIdentifier(OctetBuffer& strIe, Binary::TextWriter& out,
                                                   std::string& strTextOut, bool twoDigitHex) {
  std::int16_t value = 0;
  if (DecodeTag(strIe, value, out, kKeyInvokeIdentifier) == -1) return -1;
  if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
  const int count = value & 0x7F;
  int octets[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    int octet = 0;
    if (!Binary::TakeOctet(strIe, octet)) return -1;
    if (i >= 2) return -1;  // at most two identifier octets; the third is taken
    octets[i] = octet;
    if (i == 1) lngInvokeIdentifier = 256 * octets[0] + octet;
  }

  strTextOut += "invId=";
  if (twoDigitHex) {
    for (int i = 0; i < count; ++i) Binary::AppendHexByte(strTextOut, octets[i]);
  } else {
    // The last octet taken; without one, the length.
    Binary::AppendHexDigits(strTextOut, count == 0 ? value : octets[count - 1]);
  }

  if (count == 1) {
    out.ElementKeyField(octets[0], "FF", true, kKeyInvokeIdentifier,
                        {": ", Binary::HexDecPart(static_cast<std::int16_t>(octets[0]))});
  } else if (count == 2) {
    out.ElementKeyField(octets[0], "FF", true, kKeyInvokeIdentifier,
                        {": ", Binary::HexDecLongPart(lngInvokeIdentifier)});
    out.ElementText(octets[1], "FF", true,
                    {"(", Binary::NameView(out.KeyRow(kKeyInvokeIdentifier)), ")"});
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeInvoke(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeInvoke(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeInvoke(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut) {
  if (DecodeInvokeIdentifier(strIe, out, strTextOut, true) == -1) return -1;
  std::int16_t tag = 0;
  if (DecodeTag(strIe, tag, out, kKeyOperationNumber) == -1) return -1;
  if (tag == kInteger) {
    if (DecodeOperation(strIe, out, strTextOut) == -1) return -1;
  } else if (tag == kObjectIdentifier) {
    if (DecodeObject(strIe, out, strTextOut) == -1) return -1;
    if (DecodeObjectOperation(strIe, out, strTextOut) == -1) return -1;
  }
  // Any other tag (a linked identifier, for one) ends the invoke here.
  return 0;
}

std::int16_t ClsFacilityIE::DecodeReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeReturnResult(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  if (DecodeInvokeIdentifier(strIe, out, strTextOut, false) == -1) return -1;
  std::int16_t value = 0;
  if (DecodeTag(strIe, value, out, kKeyArgument) == -1) return -1;
  if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
  std::int16_t tag = 0;
  if (DecodeTag(strIe, tag, out, kKeyOperationNumber) == -1) return -1;
  if (tag == kInteger) {
    if (DecodeOperationReturnResult(strIe, out, strTextOut) == -1) return -1;
  } else if (tag == kObjectIdentifier) {
    if (DecodeObject(strIe, out, strTextOut) == -1) return -1;
    if (DecodeObjectReturnResult(strIe, out, strTextOut) == -1) return -1;
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeReturnError(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeReturnError(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeReturnError(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut) {
  if (DecodeInvokeIdentifier(strIe, out, strTextOut, false) == -1) return -1;
  if (strIe.empty()) return 0;
  const int next = Binary::OctetAt(strIe, 0);
  intInvokeIdentifier = static_cast<std::int16_t>(next);
  std::int16_t value = 0;
  if (next == kInteger) {
    // A local error value: one octet, whatever its length says.
    if (DecodeTag(strIe, value, out, kKeyReturnErrorComponent) == -1) return -1;
    if (DecodeLengthFormat(strIe, value, out) == -1) return -1;
    int error = 0;
    if (!Binary::TakeOctet(strIe, error)) return -1;
    out.ElementKeyField(
        error, "FF", true, kKeyErrorValue,
        {": ", Binary::NameView(tabrix::FindErrorRow(static_cast<std::int16_t>(error))),
         Binary::HexDecPart(static_cast<std::int16_t>(error))});
    strTextOut += ",errNr=";
    Binary::AppendHexDigits(strTextOut, error);
  } else if (next == kObjectIdentifier) {
    if (DecodeTag(strIe, value, out, kKeyErrorValue) == -1) return -1;
    return DecodeGlobalError(strIe, out, strTextOut);
  }
  return 0;
}

std::int16_t ClsFacilityIE::DecodeReject(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeReject(strIe, out, strTextOut);
}

std::int16_t ClsFacilityIE::DecodeReject(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut) {
  if (strIe.empty()) return -1;
  if (DecodeInvokeIdentifier(strIe, out, strTextOut, true) == -1) return -1;
  if (strIe.empty()) return -1;
  std::int16_t tag = 0;
  if (DecodeTag(strIe, tag, out, kKeyProblem) == -1) return -1;
  const tabrix::ClsItemList* kind = tabrix::FindProblemRow(static_cast<std::int16_t>(tag & 0x1F));
  intProblem = kind != nullptr ? kind->intNr : -1;
  std::int16_t length = 0;
  if (DecodeLengthFormat(strIe, length, out) == -1) return -1;
  int value = 0;
  if (!Binary::TakeOctet(strIe, value)) return -1;

  strTextOut += ',';
  Binary::AppendKeyShort(strTextOut, kKeyProblem);
  strTextOut += '=';
  strTextOut += Binary::ShortView(kind);
  strTextOut += ",Nr=";
  Binary::AppendHexDigits(strTextOut, value);  // hex, as every number of the one-line text

  // Only a value its kind's table knows gets a line.
  const tabrix::ClsItemList* row = ProblemValueRow(intProblem, value);
  if (row != nullptr && !tabrix::IsFallbackKey(row->strShort))
    out.ElementKeyField(value, "FF", true, kKeyProblem, {": ", row->strName});
  return 0;
}

}  // namespace orvin
