// orvin-fields: decodes frames given one a line on standard input (the
// decode-frames input format) and prints, for each, the values the decoder
// library holds in its result objects as one JSON object a line: the address,
// control and TEI-management fields, the message header, and for each
// information element its identifier, length and the public fields of its
// decoder. The side-by-side check against the packet analyser reads it.
//
// Texts (digits, display characters, subaddress information) are given as the
// hex of their octets, so that the output is plain ASCII whatever a frame
// holds. A decoding error shows as "error" with the error's number.

#include <cctype>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "elements/bearer_capability.h"
#include "elements/cause.h"
#include "elements/channel_identifier.h"
#include "elements/compatibility.h"
#include "elements/party_numbers.h"
#include "elements/progress_notification.h"
#include "elements/single_octet.h"
#include "elements/subaddresses.h"
#include "elements/text_time_identity.h"
#include "orvin.h"
#include "services/cls_facility_ie.h"
#include "x31/cls_header_x31.h"

namespace {

// A JSON object written member by member.
class Json {
 public:
  // Writes the decimal text of value unquoted, as a JSON number. Negative values keep their minus
  // sign.
  Json& Int(const std::string& key, long value) { return Raw(key, std::to_string(value)); }
  Json& Text(const std::string& key, const std::string& value) {
    std::string quoted = "\"";
    for (unsigned char c : value) {
      if (c == '"' || c == '\\') {
        quoted += '\\';
        quoted += static_cast<char>(c);
      } else if (c < 0x20 || c >= 0x7F) {
        static constexpr char kDigits[] = "0123456789abcdef";
        quoted += "\\u00";
        quoted += kDigits[c >> 4];
        quoted += kDigits[c & 0x0F];
      } else {
        quoted += static_cast<char>(c);
      }
    }
    return Raw(key, quoted + "\"");
  }
  // The octets of a text as lower-case hex.
  Json& Octets(const std::string& key, const std::string& octets) {
    // Each octet becomes two lower-case hex digits, high nibble first. For example, "12" (0x31
    // 0x32) becomes "3132", and an empty text gives "".
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : octets) {
      hex += kDigits[c >> 4];
      hex += kDigits[c & 0x0F];
    }
    return Text(key, hex);
  }
  // Embeds the finished text of value as it is at this call, so later additions to value do not
  // show up here.
  Json& Object(const std::string& key, const Json& value) { return Raw(key, value.str()); }
  // The elements are joined by commas inside brackets. An empty vector gives "[]".
  Json& Array(const std::string& key, const std::vector<Json>& values) {
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) list += ',';
      list += values[i].str();
    }
    list += ']';
    return Raw(key, list);
  }
  // An object with no members gives "{}".
  std::string str() const { return "{" + body_ + "}"; }

 private:
  // Every member-adding method ends here. A comma goes before each member but the first, and keys
  // are not checked for duplicates, so adding a key twice writes it twice.
  Json& Raw(const std::string& key, const std::string& value) {
    if (!body_.empty()) body_ += ",";
    body_ += "\"" + key + "\":" + value;
    return *this;
  }
  // The members so far, joined by commas, without the enclosing braces.
  std::string body_;
};

// The number of the first "decoding error:[n.m]" in a listing, or "".
std::string ErrorNumber(const std::string& listing) {
  // For a listing containing "decoding error:[3.2]" this returns "3.2". Only the first occurrence
  // counts.
  const std::string mark = "decoding error:[";
  const auto at = listing.find(mark);
  if (at == std::string::npos) return {};
  // With no ']' after the mark, end is npos, and substr then takes everything after the mark to
  // the end of the listing.
  const auto end = listing.find(']', at);
  return listing.substr(at + mark.size(), end - at - mark.size());
}

// The first blank-separated token of a text.
std::string FirstToken(const std::string& text) {
  // Stream extraction skips leading whitespace, so an empty or all-blank text gives "".
  std::istringstream words(text);
  std::string token;
  words >> token;
  return token;
}

// Matches whole blank-separated tokens only, so "pol" is not found inside a longer word.
bool HasToken(const std::string& text, const std::string& wanted) {
  std::istringstream words(text);
  std::string token;
  while (words >> token)
    if (token == wanted) return true;
  return false;
}

// Every element gets "id" and "len", then "error" when its listing has one, then the fields of the
// first class in this chain that ObjAs yields. Because the order is fixed, a decoder matching more
// than one test is reported under the earliest. A decoder object matching none is reported as
// "other". Without a decoder object there is no "class" member at all.
Json ElementFields(const orvin::ClsIE& ie) {
  using namespace orvin;
  Json out;
  // "len" comes from the element itself. The bearer capability's own m_intIeLen is reported
  // separately below.
  out.Int("id", ie.m_intIeNr).Int("len", ie.m_nIELen);
  if (const auto error = ErrorNumber(ie.m_strBinOut); !error.empty()) out.Text("error", error);
  // Keys are the member names exactly as each class spells them, so their prefixes differ from
  // class to class.
  if (auto d = ie.ObjAs<ClsBearerCapability>()) {
    out.Text("class", "ClsBearerCapability")
        .Int("m_intCodingStand", d->m_intCodingStand)
        .Int("m_intITC", d->m_intITC)
        .Int("m_intTransferMode", d->m_intTransferMode)
        .Int("m_intTransferRate", d->m_intTransferRate)
        .Int("m_intLayerID", d->m_intLayerID)
        .Int("m_intUserInfoLayer1", d->m_intUserInfoLayer1)
        .Int("m_intUserInfoLayer2", d->m_intUserInfoLayer2)
        .Int("m_intUserInfoLayer3", d->m_intUserInfoLayer3)
        .Int("m_intSynchAsynchronData", d->m_intSynchAsynchronData)
        .Int("m_intNegotiation", d->m_intNegotiation)
        .Int("m_intUserRate", d->m_intUserRate)
        .Int("m_intIeLen", d->m_intIeLen);
  } else if (auto d = ie.ObjAs<ClsLowLayerCompatibility>()) {
    out.Text("class", "ClsLowLayerCompatibility")
        .Int("m_intCodingStand", d->m_intCodingStand)
        .Int("m_intITC", d->m_intITC)
        .Int("m_intNegotiation", d->m_intNegotiation)
        .Int("m_intTransferMode", d->m_intTransferMode)
        .Int("m_intTransferRate", d->m_intTransferRate)
        .Int("m_intLayerID", d->m_intLayerID)
        .Int("m_intUserInfoLayer1", d->m_intUserInfoLayer1)
        .Int("m_intUserInfoLayer2", d->m_intUserInfoLayer2)
        .Int("m_intUserInfoLayer3", d->m_intUserInfoLayer3);
  } else if (auto d = ie.ObjAs<ClsHighLayerCompatibility>()) {
    out.Text("class", "ClsHighLayerCompatibility")
        .Int("m_intCodingstandard", d->m_intCodingstandard)
        .Int("m_intInterpretation", d->m_intInterpretation)
        .Int("m_intPresentation", d->m_intPresentation)
        .Int("m_intHLCI", d->m_intHLCI);
  } else if (auto d = ie.ObjAs<ClsChannelIdentifier>()) {
    out.Text("class", "ClsChannelIdentifier")
        .Int("m_intInterfaceIdentifierPresent", d->m_intInterfaceIdentifierPresent)
        .Int("m_intInterfaceTyp", d->m_intInterfaceTyp)
        .Int("m_intPreferredExclusive", d->m_intPreferredExclusive)
        .Int("m_intChannelIndicator", d->m_intChannelIndicator)
        .Int("m_intChannelSelection", d->m_intChannelSelection)
        .Int("m_intInformationChannelSelection", d->m_intInformationChannelSelection)
        .Int("m_intCodingstandard", d->m_intCodingstandard)
        .Int("m_intNumberMap", d->m_intNumberMap)
        .Int("m_intChannelTypMap", d->m_intChannelTypMap)
        .Int("m_intUnit", d->m_intUnit)
        .Int("m_intSlotNumber", d->m_intSlotNumber);
  } else if (auto d = ie.ObjAs<ClsCause>()) {
    out.Text("class", "ClsCause")
        .Int("m_intCodingStand", d->m_intCodingStand)
        .Int("m_intLocation", d->m_intLocation)
        .Int("m_intRecommendation", d->m_intRecommendation)
        .Int("m_intCauseClass", d->m_intCauseClass)
        .Int("m_intCauseValue", d->m_intCauseValue);
  } else if (auto d = ie.ObjAs<ClsProgressIndicator>()) {
    out.Text("class", "ClsProgressIndicator")
        .Int("m_intCodingStand", d->m_intCodingStand)
        .Int("m_intLocation", d->m_intLocation)
        .Int("m_intProgressDescription", d->m_intProgressDescription);
  } else if (auto d = ie.ObjAs<ClsNotificationIndicator>()) {
    // Only the notification description is reported for this element.
    out.Text("class", "ClsNotificationIndicator").Int("m_intND", d->m_intND);
  } else if (auto d = ie.ObjAs<ClsCallState>()) {
    out.Text("class", "ClsCallState")
        .Int("m_intCodingStand", d->m_intCodingStand)
        .Int("m_intUserState", d->m_intUserState);
  } else if (auto d = ie.ObjAs<ClsNSFacilities>()) {
    out.Text("class", "ClsNSFacilities")
        .Int("m_intNetworkIdent", d->m_intNetworkIdent)
        .Int("m_intNetworkPlan", d->m_intNetworkPlan)
        .Octets("m_strNetworkIdentification", d->m_strNetworkIdentification)
        .Int("m_intNetworkIdentFacilitySpec", d->m_intNetworkIdentFacilitySpec);
  } else if (auto d = ie.ObjAs<ClsCalledPartyNumber>()) {
    out.Text("class", "ClsCalledPartyNumber")
        .Int("m_intTypOfNum", d->m_intTypOfNum)
        .Int("m_intNumPlan", d->m_intNumPlan)
        .Octets("m_strCalledPartyNumber", d->m_strCalledPartyNumber);
  } else if (auto d = ie.ObjAs<ClsCallingPartyNumber>()) {
    out.Text("class", "ClsCallingPartyNumber")
        .Int("m_intTypOfNum", d->m_intTypOfNum)
        .Int("m_intNumPlan", d->m_intNumPlan)
        .Int("m_intPresentInd", d->m_intPresentInd)
        .Int("m_intSreenInd", d->m_intSreenInd)
        .Octets("m_strCallingPartyNumber", d->m_strCallingPartyNumber);
  } else if (auto d = ie.ObjAs<ClsConnectedNumber>()) {
    out.Text("class", "ClsConnectedNumber")
        .Int("m_intTypOfNum", d->m_intTypOfNum)
        .Int("m_intNumPlan", d->m_intNumPlan)
        .Int("m_intPresentInd", d->m_intPresentInd)
        .Int("m_intSreenInd", d->m_intSreenInd)
        .Octets("m_strConnectedPN", d->m_strConnectedPN);
  } else if (auto d = ie.ObjAs<ClsRedirectingNumber>()) {
    // This class's members have no m_ prefix, and the keys copy that.
    out.Text("class", "ClsRedirectingNumber")
        .Int("intTypOfNum", d->intTypOfNum)
        .Int("intNumPlan", d->intNumPlan)
        .Int("intPresentInd", d->intPresentInd)
        .Int("intSreenInd", d->intSreenInd)
        .Int("intReasonDirection", d->intReasonDirection)
        .Octets("strRedirectingNumber", d->strRedirectingNumber);
  } else if (auto d = ie.ObjAs<ClsCalledPartySubaddress>()) {
    out.Text("class", "ClsCalledPartySubaddress")
        .Int("m_intTypSubAddress", d->m_intTypSubAddress)
        .Int("m_intOddEven", d->m_intOddEven)
        .Octets("m_strCalledPartySubAdress", d->m_strCalledPartySubAdress);
  } else if (auto d = ie.ObjAs<ClsCallingPartySubaddress>()) {
    // Only the subaddress octets are reported here, with no type or odd/even fields.
    out.Text("class", "ClsCallingPartySubaddress")
        .Octets("strCallingPartySubAdress", d->strCallingPartySubAdress);
  } else if (auto d = ie.ObjAs<ClsConnectedSubaddress>()) {
    out.Text("class", "ClsConnectedSubaddress")
        .Int("m_intTypeSubaddress", d->m_intTypeSubaddress)
        .Int("m_intOddEven", d->m_intOddEven)
        .Octets("m_strConnectedSubA", d->m_strConnectedSubA);
  } else if (auto d = ie.ObjAs<ClsDisplay>()) {
    out.Text("class", "ClsDisplay").Octets("m_strDisplay", d->m_strDisplay);
  } else if (auto d = ie.ObjAs<ClsKeypadFacility>()) {
    out.Text("class", "ClsKeypadFacility")
        .Octets("m_strKeyPadFacilityInformation", d->m_strKeyPadFacilityInformation);
  } else if (auto d = ie.ObjAs<ClsDateTime>()) {
    out.Text("class", "ClsDateTime")
        .Int("m_intYear", d->m_intYear)
        .Int("m_intMonth", d->m_intMonth)
        .Int("m_intDay", d->m_intDay)
        .Int("m_intHour", d->m_intHour)
        .Int("m_intMinute", d->m_intMinute);
  } else if (auto d = ie.ObjAs<ClsCallIdentity>()) {
    out.Text("class", "ClsCallIdentity").Octets("m_strCallIdentity", d->m_strCallIdentity);
  } else if (auto d = ie.ObjAs<ClsUserUser>()) {
    // Only the protocol discriminator is reported, not the user information itself.
    out.Text("class", "ClsUserUser").Int("m_intPD", d->m_intPD);
  } else if (auto d = ie.ObjAs<ClsSegmentedMessage>()) {
    out.Text("class", "ClsSegmentedMessage")
        .Int("m_intFirstSegInd", d->m_intFirstSegInd)
        .Int("m_intNumOfSegRemaining", d->m_intNumOfSegRemaining)
        .Int("m_intSegMesType", d->m_intSegMesType);
  } else if (auto d = ie.ObjAs<ClsRestartIndicator>()) {
    out.Text("class", "ClsRestartIndicator").Int("m_intClass", d->m_intClass);
  } else if (auto d = ie.ObjAs<ClsSignal>()) {
    out.Text("class", "ClsSignal").Int("m_intSignal", d->m_intSignal);
  } else if (auto d = ie.ObjAs<ClsCongestionLevel>()) {
    out.Text("class", "ClsCongestionLevel").Int("intCongestionLevel", d->intCongestionLevel);
  } else if (auto d = ie.ObjAs<ClsRepeatIndicator>()) {
    out.Text("class", "ClsRepeatIndicator").Int("m_intRepeatIndication", d->m_intRepeatIndication);
  } else if (auto d = ie.ObjAs<ClsFacilityIE>()) {
    // Components and arguments are read from the summary tokens; the fields
    // hold only the last value of each kind.
    out.Text("class", "ClsFacilityIE")
        .Int("intServiceDiscriminator", d->intServiceDiscriminator)
        .Text("summary", ie.m_strTextOut)
        .Text("listing", ie.m_strBinOut);
  } else if (ie.m_obj) {
    // A decoder object of a class not listed above.
    out.Text("class", "other");
  }
  return out;
}

// Parts appear in a fixed order: address, control, x31, header, elements. A part whose object is
// absent is left out entirely, so a frame with none of them prints "{}".
std::string FrameFields(const orvin::ClsBinaryInterface& e) {
  Json frame;
  if (e.Adress) {
    Json a;
    a.Int("m_intSapi", e.Adress->m_intSapi)
        .Int("m_intCR", e.Adress->m_intCR)
        .Int("m_intTEI", e.Adress->m_intTEI)
        .Text("command", FirstToken(e.Adress->m_strTextOut));
    if (const auto error = ErrorNumber(e.Adress->m_strBinOut); !error.empty())
      a.Text("error", error);
    frame.Object("address", a);
  }
  if (e.Control) {
    const auto& c = *e.Control;
    Json k;
    k.Int("m_intFrameFormat", c.m_intFrameFormat)
        .Int("m_intFrameTyp", c.m_intFrameTyp)
        .Int("m_intNS", c.m_intNS)
        .Int("m_intNr", c.m_intNr)
        .Int("m_intPF", c.m_intPF)
        .Text("pfKeyword", HasToken(c.m_strTextOut, "pol")   ? "pol"
                           : HasToken(c.m_strTextOut, "fin") ? "fin"
                                                             : "")
        .Int("m_intTeiID", c.m_intTeiID)
        .Int("m_lngRefNr", c.m_lngRefNr)
        .Int("m_intL2MsgTyp", c.m_intL2MsgTyp)
        .Int("m_intActionIndicator", c.m_intActionIndicator)
        .Int("m_intE", c.m_intE)
        .Text("summary", c.m_strTextOut);
    if (const auto error = ErrorNumber(c.m_strBinOut); !error.empty()) k.Text("error", error);
    frame.Object("control", k);
  }
  // Written only when an X.31 header object is present, and placed before the Q.931 header.
  if (e.headerX31) {
    const auto& x = *e.headerX31;
    Json k;
    k.Int("intQBit", x.intQBit)
        .Int("bFlagA", x.bFlagA)
        .Int("intDBit", x.intDBit)
        .Int("intModulo", x.intModulo)
        .Int("intLCGN", x.intLCGN)
        .Int("intLCN", x.intLCN)
        .Int("intSendeFolgeNr", x.intSendeFolgeNr)
        .Int("intEmpfangsFolgeNr", x.intEmpfangsFolgeNr)
        .Int("intMoreDataBit", x.intMoreDataBit)
        .Int("intPacketType", x.intPacketType)
        .Int("intRestartCause", x.intRestartCause)
        .Int("intResettingCause", x.intResettingCause)
        .Int("intClearingCause", x.intClearingCause)
        .Int("intCallAddrLng", x.intCallAddrLng)
        .Int("intCalledAddrLng", x.intCalledAddrLng)
        .Int("intFacilityLng", x.intFacilityLng)
        .Int("intThroughClassClgDTE", x.intThroughClassClgDTE)
        .Int("intThroughClassCldDTE", x.intThroughClassCldDTE)
        .Int("intDiagnostics", x.intDiagnostics)
        .Text("summary", x.strVerline)
        .Text("listing", x.strAusgabe);
    frame.Object("x31", k);
  }
  if (e.header) {
    const auto& h = *e.header;
    Json k;
    k.Int("m_intProtDisc", h.m_intProtDisc)
        .Int("m_intLenOFCallRef", h.m_intLenOFCallRef)
        .Int("m_intCallRefFlag", h.m_intCallRefFlag)
        .Int("m_lngCallRef", h.m_lngCallRef)
        .Int("m_intMsgNr", h.m_intMsgNr);
    if (const auto error = ErrorNumber(h.strBinOut); !error.empty()) k.Text("error", error);
    frame.Object("header", k);
  }
  // A present but empty element collection gives "elements":[].
  if (e.ColIe) {
    std::vector<Json> elements;
    for (const auto& ie : *e.ColIe) elements.push_back(ElementFields(*ie));
    frame.Array("elements", elements);
  }
  return frame.str();
}

}  // namespace

int main() {
  // One decoder object is reused for every input line. Its fields are printed right after each
  // decode, before the next line is decoded into it.
  auto& entry = orvin::DefaultBinaryInterface();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string direction, layer, hex, part;
    // Blank lines, and lines whose first token starts with '#', produce no output at all. A line
    // holding only a direction is still decoded, with empty layer and hex.
    if (!(words >> direction) || direction[0] == '#') continue;
    words >> layer;
    while (words >> part) hex += part;
    // The blank-separated octets have been joined first, so "02 81 01 01" arrives as "02810101".
    entry.DecodeBinaryLine(hex, direction, layer);
    // Exactly one JSON object and a newline are written for each decoded line.
    std::cout << FrameFields(entry) << '\n';
  }
  return 0;
}
