#pragma once

// The module state of the library: one record of variables per thread, shared
// by every class of the library on that thread. The record lives in a single
// translation unit of the library (module_state.cpp), so every caller of the
// library on a thread sees the same variables.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/binary.h"
#include "tabrix.h"

namespace orvin {

// Decoder classes of the supplementary-service decoders held across calls;
// declared here so that the record can hold them before their headers exist.
class ClsFacilityIE;
class ClsAOC;
class ClsConf;
class clsCCBS_PMP;
class clsCCBS_T;

// One entry of the layer-3 header keyword table of the text-trace decoders.
struct L3HeaderKeyword {
  std::int16_t intEntry = 0;
  std::string strKeyword;
  std::int16_t intPosition = 0;  // last position found in a token, 0 for none
};

// The nine layer-2 summary fragments, in the order in which the control field
// decoder joins them.
enum L2Fragment : std::size_t {
  kL2FrameGroup,
  kL2FrameType,
  kL2NS,
  kL2NR,
  kL2TeiManagement,
  kL2Ri,
  kL2MessageType,
  kL2Ai,
  kL2PollFinal,
  kL2FragmentCount
};

struct ModuleState {
  // Set by every frame decode.
  std::string glob_strDirection;
  std::int16_t glob_intDirection = 0;  // 0 for exactly "NT->TE", else 1
  std::int16_t glob_intMsgType = 0;    // message type of the last header decoded
  bool glob_bTagAnalysis = false;      // true: ASN.1 tag octets listed field by field
  // The current frame decode could not finish (Binary::NoteDecodeFailure).
  bool decodeFailed = false;
  // A Facility element is being decoded: a reader that finds what it cannot
  // read as encoded ends the element's listing (asn::StopListing). Once it
  // has, the readers read nothing more, and the element's listing and token
  // are cut back to where they were at the stop.
  bool facilityElement = false;
  bool facilityStopped = false;
  std::string* facilityToken = nullptr;
  std::size_t facilityListingEnd = 0;
  std::size_t facilityTokenEnd = 0;
  // The key table while a frame is decoded (fetched once at its start: no
  // decoder loads a table), null outside a decode; the labels of the frame's
  // lines are looked up in it without a call into the table service.
  const tabrix::KeyedCollection<tabrix::ClsItemList>* frameKeys = nullptr;

  std::array<std::string, kL2FragmentCount> glob_strL2Summary;

  // The octets of the frame being decoded; kept from frame to frame so that
  // its storage is allocated once.
  OctetBuffer frameOctets;

  // Shared supplementary-service decoders. The Facility decoder is dropped at
  // the start of every frame; the others live from one invoke to the next.
  std::shared_ptr<ClsFacilityIE> glob_objFacilityIE;
  std::shared_ptr<ClsAOC> glob_objAOC;
  std::shared_ptr<ClsConf> glob_objConf;
  std::shared_ptr<clsCCBS_PMP> glob_objCCBS_PMP;
  std::shared_ptr<clsCCBS_T> glob_objCCBS_T;

  // Vocabulary tables that the library loads once and keeps as its own.
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colError;
  tabrix::CollectionPtr<tabrix::ClsStateGroup> glob_colStates;
  tabrix::CollectionPtr<tabrix::ClsMessage> glob_colMsg;
  tabrix::CollectionPtr<tabrix::ClsInfoElement> glob_colIE;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colComponent;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colBS;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colProcedure;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colProblem;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colL2MsgTyp;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colFrmTyp;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colFrmGrp;
  tabrix::CollectionPtr<tabrix::ClsItemList> glob_colSAPI;

  std::array<L3HeaderKeyword, 4> glob_L3HeaderKeywords;

  // The table service objects, created on first use (see Vocab()).
  std::unique_ptr<tabrix::clsInterface> glob_objInterface;
  std::unique_ptr<tabrix::clsInterface> glob_objInterface2;
};

namespace state_detail {
// The calling thread's module state, null until its first use
// (module_state.cpp); constinit, so that a reader needs no check for an
// initialiser.
[[gnu::tls_model("initial-exec")]] extern constinit thread_local ModuleState* tState;
// Builds the thread's record and gives its module state.
ModuleState& NewState();
}  // namespace state_detail

// The calling thread's module state. Inline, as every decoder reads it, a
// dozen times a frame: one load and a test.
inline ModuleState& State() {
  if (ModuleState* state = state_detail::tState) [[likely]]
    return *state;
  return state_detail::NewState();
}

// The library's table service object of the calling thread (glob_objInterface,
// created on first use). Every table service object answers from the same
// current tables, so decoders may use this one for every lookup.
tabrix::clsInterface& Vocab();

// Puts the calling thread's module state back to its initial values and
// empties the results of the thread's default objects (ClsBinaryInterface,
// ClsDSS1L2, ClsDSS1L3). For tests.
void ResetThreadState();

}  // namespace orvin
