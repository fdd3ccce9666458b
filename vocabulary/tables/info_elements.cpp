#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "service/cls_interface.h"
#include "service/inteface.h"
#include "service/module_state.h"
#include "tables/tables.h"

namespace tabrix::tables {
namespace {

struct ElementRow {
  std::int16_t nr;
  const char* name;
  const char* shortText;
  bool singleOctet;
  std::int16_t maxLen;
  const char* descriptionKey;
};

// The elements in the order of the table; a single-octet element stands
// under its whole identifier octet with the content bits zero.
constexpr ElementRow kElements[] = {
    {0x04, "BearerCapability", "bc", false, 13, "ieBearerCapability"},                    // 4
    {0x10, "CallIdentity", "callId", false, 10, "ieCallIdentity"},                        // 16
    {0x14, "CallState", "callState", false, 3, "ieCallState"},                            // 20
    {0x70, "CalledPartyNumber", "cldPN", false, 23, "ieCalledPartyNumber"},               // 112
    {0x71, "CalledPartySubaddress", "cldPSA", false, 23, "ieCalledPartySubaddress"},      // 113
    {0x6C, "CallingPartyNumber", "clgPN", false, 24, "ieCallingPartyNumber"},             // 108
    {0x6D, "CallingPartySubaddress", "clgPSA", false, 23, "ieCallingPartySubaddress"},    // 109
    {0x08, "Cause", "cause", false, 32, "ieCause"},                                       // 8
    {0x18, "ChannelIdentification", "chi", false, 0, "ieChannelIdentification"},          // 24
    {0xB0, "CongestionLevel", "conLev", true, 4, "ieCongestionLevel"},                    // 176
    {0x4C, "ConnectedNumber", "conNum", false, 24, "ieConnectedNumber"},                  // 76
    {0x4D, "ConnectedSubaddress", "conSA", false, 24, "ieConnectedSubaddress"},           // 77
    {0x29, "DateTime", "dateTime", false, 8, "ieDateTime"},                               // 41
    {0x28, "Display", "display", false, 34, "ieDisplay"},                                 // 40
    {0x1C, "Facility", "fac", false, 0, "ieFacility"},                                    // 28
    {0x7D, "HighLayerCompatibility", "hlc", false, 16, "ieHighLayerCompatibility"},       // 125
    {0x2C, "KeypadFacility", "keypad", false, 34, "ieKeypadFacility"},                    // 44
    {0x7C, "LowLayerCompatibility", "llc", false, 3, "ieLowLayerCompatibility"},          // 124
    {0xA0, "MoreData", "md", true, 1, "ieMoreData"},                                      // 160
    {0x20, "NetworkSpecificFacilities", "nsf", false, 0, "ieNetworkSpecificFacilities"},  // 32
    {0x27, "NotificationIndicator", "notInd", false, 3, "ieNotificationIndicator"},       // 39
    {0x1E, "ProgressIndicator", "progInd", false, 4, "ieProgressIndicator"},              // 30
    {0x74, "RedirectingNumber", "redirectingNum", false, 0, "ieRedirectingNumber"},       // 116
    {0x76, "RedirectionNumber", "redirectionNum", false, 0, "ieRedirectionNumber"},       // 118
    {0xD0, "RepeatIndicator", "repInd", true, 1, "ieRepeatIndicator"},                    // 208
    {0x79, "RestartIndicator", "resInd", false, 0, "ieRestartIndicator"},                 // 121
    {0x00, "SegmentedMessage", "segMsg", false, 0, "ieSegmentedMessage"},                 // 0
    {0xA1, "SendingComplete", "sendComp", true, 1, "ieSendingComplete"},                  // 161
    {0x34, "Signal", "signal", false, 3, "ieSignal"},                                     // 52
    {0x78, "TransitNetworkSelection", "trNetworkSel", false, 0,
     "ieTransitNetworkSelection"},                                                         // 120
    {0x7E, "UserUser", "usrUsr", false, 35, "ieUserUser"},                                 // 126
    {0x47, "ClosedUserGroup", "cug", false, 7, "ieClosedUserGroup"},                       // 71
    {0x42, "EndToEndTransitDelay", "endToendTrDel", false, 11, "ieEndToEndTransitDelay"},  // 66
    {0x40, "InformationRate", "infRate", false, 6, "ieInformationRate"},                   // 64
    {0x44, "PackedLayerBinaryParameters", "packetLayBinParam", false, 3,
     "iePacketLayerBinaryParameters"},                                                         // 68
    {0x45, "PacketLayerWindowSize", "packetLayWinSize", false, 4, "iePacketLayerWindowSize"},  // 69
    {0x46, "PacketSize", "packetSize", false, 4, "iePacketSize"},                              // 70
    {0x43, "TransitDelaySelectionAndIndication", "trDelSelAndInd", false, 5,
     "ieTransitDelaySelectionAndIndication"},  // 67
    {0x4A, "ReverseChargingIndication", "revChargingInd", false, 3,
     "ieReverseChargingIndication"},                                             // 74
    {0x7F, "EscapeForExtension", "escForSeq", false, 0, "ieEscapeForSequence"},  // 127
};

// The tables a content field copies its values from.
enum class Source {
  kNone,
  kITC,
  kITR,
  kStates,
  kCauses,
  kInfoChannelSelection,
  kHLCI,
  kNotificationDescription,
  kProgressDescription,
  kClass,
  kSignal
};

struct ContentRow {
  std::int16_t element;
  std::int16_t nr;
  std::int16_t keyId;  // the key-table row that names the field
  bool withShort;      // the field takes that row's keyword as its mnemonic
  Source source;
};

// The content fields named by key-table rows, grouped by element in field
// order (the Facility element has fields of its own, below).
constexpr ContentRow kContents[] = {
    {0x04, 1, 50, true, Source::kITC},
    {0x04, 2, 51, true, Source::kITR},
    {0x14, 1, 54, false, Source::kStates},
    {0x08, 1, 52, false, Source::kCauses},
    {0x18, 1, 55, false, Source::kInfoChannelSelection},
    {0x18, 2, 63, false, Source::kNone},
    {0x18, 3, 199, false, Source::kNone},
    {0x7D, 1, 58, true, Source::kHLCI},
    {0x7C, 1, 50, true, Source::kITC},
    {0x7C, 2, 51, true, Source::kITR},
    {0x27, 1, 57, true, Source::kNotificationDescription},
    {0x1E, 1, 56, true, Source::kProgressDescription},
    {0x79, 1, 60, true, Source::kClass},
    {0x34, 1, 258, false, Source::kSignal},
};

// A value of a Facility field: the operation value and this table's own
// mnemonic for it, which is also the dictionary key of its name.
struct FacilityValue {
  std::int16_t operation;
  const char* mnemonic;
};

constexpr FacilityValue kMcid[] = {{3, "MCIDReq"}};
constexpr FacilityValue k3pty[] = {{4, "Beg3PTY"}, {5, "End3PTY"}};
constexpr FacilityValue kCf[] = {
    {7, "ActDiv"},          {8, "DeactDiv"},        {9, "ActStatNtfyDiv"}, {10, "DeactStatNtfyDiv"},
    {11, "InterDiv"},       {17, "InterSerUserNr"}, {12, "DivInfo"},       {13, "CallDef"},
    {14, "CallRerouteing"}, {18, "DivLegInfo1"},    {15, "DivLegInfo2"},   {19, "DivLegInfo3"},
};
constexpr FacilityValue kAoc[] = {
    {30, "CharReq"},      {31, "AOCSCur"}, {32, "AOCSpArr"},     {33, "AOCDCur"},
    {34, "AOCDCharUnit"}, {35, "AOCECur"}, {36, "AOCECharUnit"},
};
constexpr FacilityValue kConf[] = {
    {40, "BegConf"},     {41, "AddConf"},      {42, "SplitConf"}, {43, "DropConf"},
    {44, "IsolateConf"}, {45, "ReattachConf"}, {46, "PartyDisc"},
};
constexpr FacilityValue kCcbs[] = {
    {70, "CallInfoRetain"},  {79, "EraseCallLinkId"}, {71, "CCBSRequest"},
    {73, "CCBSInterrogate"}, {72, "CCBSDeactivate"},  {74, "CCBSErase"},
    {75, "CCBSRemUserFree"}, {78, "CCBSFree"},        {76, "CCBSCall"},
    {77, "CCBSReq"},         {80, "CCBSStopAlert"},
};
constexpr FacilityValue kCcbsT[] = {
    {83, "CCBSTReq"}, {84, "CCBSTCall"},        {85, "CCBSTSuspend"},
    {86, "CCBSTRes"}, {87, "CCBSTRemUserFree"}, {88, "CCBSTAvail"},
};

struct FacilityField {
  std::int16_t nr;
  const char* nameKey;
  const char* shortText;
  std::span<const FacilityValue> values;
};

constexpr std::int16_t kFacility = 0x1C;

constexpr FacilityField kFacilityFields[] = {
    {0, "facMCID", "MCID", kMcid},     {1, "fac3PTY", "3PTY", k3pty}, {2, "facCF", "CF", kCf},
    {3, "facAOC", "AOC", kAoc},        {4, "facConf", "CONF", kConf}, {5, "facCCBS", "CCBS", kCcbs},
    {6, "facCCBST", "CCBS-T", kCcbsT},
};

// The tables the content fields copy from. A slot that is empty is filled
// through the service and stays installed. A slot that holds a table may hold
// it in the language of an earlier build (a client loads the IE table again
// after a language switch, not necessarily every source table), so its values
// are taken from a copy built aside now, in the current language; the slot
// itself is left alone.
template <class Row, class Load>
CollectionPtr<Row> SourceTable(const CollectionPtr<Row>& slot, Load load,
                               CollectionPtr<Row> (*make)()) {
  CollectionPtr<Row> table;
  if (!slot || slot->Empty()) {
    clsInterface service;
    table = (service.*load)();
  } else {
    table = make();
  }
  if (!table || table->Empty()) throw std::runtime_error("source table could not be built");
  return table;
}

struct Sources {
  ItemTablePtr key, itr, notification, itc, progress, restartClass, hlci, signal;
  CauseTablePtr causes;
  ItemTablePtr infoChannelSelection;
  StateGroupTablePtr states;
};

Sources GatherSources() {
  auto& state = State();
  Sources s;
  // The key table gives only labels and keywords, which no language changes:
  // the content fields take the rows of the current key table as they stand.
  if (!state.Key || state.Key->Empty()) clsInterface().LoadKey();
  s.key = state.Key;
  if (!s.key || s.key->Empty()) throw std::runtime_error("key table could not be built");
  s.itr = SourceTable(state.ITR, &clsInterface::LoadITR, &MakeITR);
  s.notification =
      SourceTable(state.NotificationDescription, &clsInterface::LoadNotificationDescription,
                  &MakeNotificationDescription);
  s.itc = SourceTable(state.ITC, &clsInterface::LoadITC, &MakeITC);
  s.progress = SourceTable(state.ProgressDescription, &clsInterface::LoadProgressDescription,
                           &MakeProgressDescription);
  s.restartClass = SourceTable(state.Class, &clsInterface::LoadClass, &MakeClass);
  s.hlci = SourceTable(state.HLCI, &clsInterface::LoadHLCI, &MakeHLCI);
  s.signal = SourceTable(state.Signal, &clsInterface::LoadSignal, &MakeSignal);
  s.causes = SourceTable(state.Causes, &clsInterface::LoadCauses, &MakeCauses);
  s.infoChannelSelection =
      SourceTable(state.InfoChannelSelection, &clsInterface::LoadInfoChannelSelection,
                  &MakeInfoChannelSelection);
  s.states = SourceTable(state.States, &clsInterface::LoadStates, &MakeStates);
  return s;
}

const ItemTablePtr& ItemSource(const Sources& s, Source source) {
  switch (source) {
    case Source::kITC:
      return s.itc;
    case Source::kITR:
      return s.itr;
    case Source::kInfoChannelSelection:
      return s.infoChannelSelection;
    case Source::kHLCI:
      return s.hlci;
    case Source::kNotificationDescription:
      return s.notification;
    case Source::kProgressDescription:
      return s.progress;
    case Source::kClass:
      return s.restartClass;
    case Source::kSignal:
      return s.signal;
    default:
      throw std::logic_error("not a value table");
  }
}

// The key-table row of a field, or the key table's fallback row where the
// table lacks that id (as a lookup through the service would answer).
const ClsItemList& KeyRow(const ItemTable& key, std::int16_t id) {
  auto row = key.Item(KeyOf(id));
  if (!row) row = key.Item(kFallbackKey);
  if (!row) throw std::runtime_error("key table without fallback row");
  return *row;
}

void FillValues(ClsIEContent& content, Source source, const Sources& s) {
  auto& values = *content.ColOctet;
  switch (source) {
    case Source::kNone:
      return;
    case Source::kCauses:
      for (const auto& cause : *s.causes) {
        if (cause->strShort == kFallbackKey) continue;
        auto value = std::make_shared<ClsOctet>();
        value->CopyCause(*cause);
        values.Add(value);
      }
      return;
    case Source::kStates:
      // The fallback group holds no states, so nothing is skipped here.
      for (const auto& group : *s.states) {
        if (!group->ColCallStates) continue;
        for (const auto& callState : *group->ColCallStates) {
          auto value = std::make_shared<ClsOctet>();
          value->CopyStateValue(*callState);
          values.Add(value);
        }
      }
      return;
    default:
      for (const auto& item : *ItemSource(s, source)) {
        if (item->strShort == kFallbackKey) continue;
        auto value = std::make_shared<ClsOctet>();
        value->CopyItem(*item);
        values.Add(value);
      }
      return;
  }
}

void AddFacilityFields(ClsInfoElement& element) {
  for (const auto& field : kFacilityFields) {
    auto content =
        element.SetIeContent(Inteface::Translate(field.nameKey), field.shortText, field.nr);
    std::int16_t position = 0;
    for (const auto& value : field.values) {
      ++position;
      if (!content->SetOctetList(position, Inteface::Translate(value.mnemonic), value.mnemonic,
                                 value.operation)) {
        throw std::logic_error("facility value position used twice");
      }
    }
  }
}

}  // namespace

InfoElementTablePtr MakeIE() {
  const Sources sources = GatherSources();

  auto table = std::make_shared<InfoElementTable>();
  // The fallback row shares its number with the segmented-message element:
  // only its mnemonic tells a client that an identifier is unknown.
  auto fallback = std::make_shared<ClsInfoElement>();
  fallback->strName = "Unknown information element";
  fallback->strShort = kFallbackKey;
  fallback->intNr = 0;
  fallback->strHex = Inteface::HexText(0);
  table->Add(fallback, kFallbackKey);

  for (const auto& e : kElements) {
    auto element = std::make_shared<ClsInfoElement>();
    element->strName = e.name;
    element->intNr = e.nr;
    element->strDescription = Inteface::Translate(e.descriptionKey);
    element->bOfflineFilter = true;
    element->bSingleOctet = e.singleOctet;
    element->intMaxLen = e.maxLen;
    element->strShort = e.shortText;
    element->strHex = Inteface::HexText(e.nr);
    if (e.nr == kFacility) {
      AddFacilityFields(*element);
    } else {
      for (const auto& c : kContents) {
        if (c.element != e.nr) continue;
        const auto& key = KeyRow(*sources.key, c.keyId);
        auto content = element->SetIeContent(key.strName, c.withShort ? key.strShort : "", c.nr);
        FillValues(*content, c.source, sources);
      }
    }
    if (!table->Add(element, KeyOf(e.nr))) throw std::logic_error("element listed twice");
  }
  return table;
}

}  // namespace tabrix::tables
