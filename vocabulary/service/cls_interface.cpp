/*
 * Gives every vocabulary table two entry points on clsInterface. A Get method hands Lookup the
 * table's slot in State(), a lambda that builds the table through the matching Load method, and
 * the key. A Load method hands Install the same slot and the tables builder and returns what
 * Install gives back. The free FindRow and FindTable functions, generated for each entry of
 * TABRIX_TABLES, do the same through DefaultInterface(), one instance per thread, and turn any
 * exception into null. The SS identifier and SS operation tables are not kept in State(); each
 * call builds a fresh one.
 */
#include "service/cls_interface.h"

#include "service/cls_translate.h"
#include "service/module_state.h"
#include "service/table_slot.h"
#include "tables/tables.h"

namespace tabrix {

// Every instance, the per-thread default included, runs OwnTranslator once while it is
// constructed, before any of its tables can be looked up.
clsInterface::clsInterface() {
  OwnTranslator();
}

// thread_local means each thread gets its own instance on its first call, destroyed when that
// thread exits. A reference passed to another thread must not be used after the creating thread
// ends.
clsInterface& DefaultInterface() {
  thread_local clsInterface instance;
  return instance;
}

// The lambda captures this, so a table built on demand is built by the interface the Get was
// called on. All Get methods below follow this shape and differ only in slot, loader and row type.
std::shared_ptr<ClsItemList> clsInterface::GetClearingCause(std::int16_t intTag) {
  return Lookup(
      State().ClearingCause, [this] { LoadClearingCause(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetThroughputClassFacility(std::int16_t intTag) {
  return Lookup(
      State().ThroughputClassFacility, [this] { LoadThroughputClassFacility(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetFacilities(std::int16_t intTag) {
  return Lookup(
      State().Facilities, [this] { LoadFacilities(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetResettingCause(std::int16_t intTag) {
  return Lookup(
      State().ResettingCause, [this] { LoadResettingCause(); }, intTag);
}

// The TEI value itself is the key here, passed exactly where the other Get methods pass a tag.
std::shared_ptr<ClsItemList> clsInterface::GetTei(std::int16_t intTei) {
  return Lookup(
      State().Tei, [this] { LoadTei(); }, intTei);
}

// Cause rows are ClsCauseList, carrying class, filter flags and per-direction counters, rather
// than ClsItemList.
std::shared_ptr<ClsCauseList> clsInterface::GetCause(std::int16_t intTag) {
  return Lookup(
      State().Causes, [this] { LoadCauses(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetPacketSize(std::int16_t intTag) {
  return Lookup(
      State().PacketSize, [this] { LoadPacketSize(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetHLCI(std::int16_t intTag) {
  return Lookup(
      State().HLCI, [this] { LoadHLCI(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetL2MsgTyp(std::int16_t intTag) {
  return Lookup(
      State().L2MsgTyp, [this] { LoadL2MsgTyp(); }, intTag);
}

// This is the basic-service table that ClsOpTypCont::LoadBasicService copies, through LoadBS, into
// a field's value list.
std::shared_ptr<ClsItemList> clsInterface::GetBS(std::int16_t intTag) {
  return Lookup(
      State().BS, [this] { LoadBS(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetDiagnostics(std::int16_t intTag) {
  return Lookup(
      State().Diagnostics, [this] { LoadDiagnostics(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetComponent(std::int16_t intTag) {
  return Lookup(
      State().Component, [this] { LoadComponent(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetNumberingPlan(std::int16_t intTag) {
  return Lookup(
      State().NumberingPlan, [this] { LoadNumberingPlan(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetNegotiation(std::int16_t intTag) {
  return Lookup(
      State().Negotiation, [this] { LoadNegotiation(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetNotificationDescription(std::int16_t intTag) {
  return Lookup(
      State().NotificationDescription, [this] { LoadNotificationDescription(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetCodingStandard(std::int16_t intTag) {
  return Lookup(
      State().CodingStandard, [this] { LoadCodingStandard(); }, intTag);
}

// Message rows are ClsMessage rather than ClsItemList.
std::shared_ptr<ClsMessage> clsInterface::GetMsg(std::int16_t intTag) {
  return Lookup(
      State().Msg, [this] { LoadMsg(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetCauseClass(std::int16_t intTag) {
  return Lookup(
      State().CauseClass, [this] { LoadCauseClass(); }, intTag);
}

// State rows are ClsStateGroup. ClsOctet::CopyStateValue instead takes ClsStates rows and copies
// only their name and number.
std::shared_ptr<ClsStateGroup> clsInterface::GetStates(std::int16_t intTag) {
  return Lookup(
      State().States, [this] { LoadStates(); }, intTag);
}

// Element rows are ClsInfoElement, each holding content fields and values of the kind SetIeContent
// and SetOctetList build.
std::shared_ptr<ClsInfoElement> clsInterface::GetIE(std::int16_t intTag) {
  return Lookup(
      State().IE, [this] { LoadIE(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetInfoChannelSelection(std::int16_t intTag) {
  return Lookup(
      State().InfoChannelSelection, [this] { LoadInfoChannelSelection(); }, intTag);
}

// This is the key table whose ids are the intKeyNr labels the operation grammar gives its fields,
// such as 87 and 88 on the forwarding arguments.
std::shared_ptr<ClsItemList> clsInterface::GetKey(std::int16_t intTag) {
  return Lookup(
      State().Key, [this] { LoadKey(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAocMultiplier(std::int16_t intTag) {
  return Lookup(
      State().AocMultiplier, [this] { LoadAocMultiplier(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAocEBillingId(std::int16_t intTag) {
  return Lookup(
      State().AocEBillingId, [this] { LoadAocEBillingId(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAocTypeOfChargingInfo(std::int16_t intTag) {
  return Lookup(
      State().AocTypeOfChargingInfo, [this] { LoadAocTypeOfChargingInfo(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAocChargingCase(std::int16_t intTag) {
  return Lookup(
      State().AocChargingCase, [this] { LoadAocChargingCase(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetDiversionReason(std::int16_t intTag) {
  return Lookup(
      State().DiversionReason, [this] { LoadDiversionReason(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAsnPartyNumber(std::int16_t intTag) {
  return Lookup(
      State().AsnPartyNumber, [this] { LoadAsnPartyNumber(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAsnPrivateTypeOfNumber(std::int16_t intTag) {
  return Lookup(
      State().AsnPrivateTypeOfNumber, [this] { LoadAsnPrivateTypeOfNumber(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetAsnPublicTypeOfNumber(std::int16_t intTag) {
  return Lookup(
      State().AsnPublicTypeOfNumber, [this] { LoadAsnPublicTypeOfNumber(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUniversal(std::int16_t intTag) {
  return Lookup(
      State().Universal, [this] { LoadUniversal(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetITC(std::int16_t intTag) {
  return Lookup(
      State().ITC, [this] { LoadITC(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetITR(std::int16_t intTag) {
  return Lookup(
      State().ITR, [this] { LoadITR(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetCauseRecommendation(std::int16_t intTag) {
  return Lookup(
      State().CauseRecommendation, [this] { LoadCauseRecommendation(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetLocation(std::int16_t intTag) {
  return Lookup(
      State().Location, [this] { LoadLocation(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetTagTyp(std::int16_t intTag) {
  return Lookup(
      State().TagTyp, [this] { LoadTagTyp(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetSynchAsynchronData(std::int16_t intTag) {
  return Lookup(
      State().SynchAsynchronData, [this] { LoadSynchAsynchronData(); }, intTag);
}

// MakeSupServices keys its group rows by number, 0 to 6, and its fallback row by kFallbackKey, not
// by the group tags 1000 to 13000.
std::shared_ptr<ClsSupServ> clsInterface::GetSupServices(std::int16_t intTag) {
  return Lookup(
      State().SupServices, [this] { LoadSupServices(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetSignal(std::int16_t intTag) {
  return Lookup(
      State().Signal, [this] { LoadSignal(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetScreenIndicator(std::int16_t intTag) {
  return Lookup(
      State().ScreenIndicator, [this] { LoadScreenIndicator(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetSAPI(std::int16_t intTag) {
  return Lookup(
      State().SAPI, [this] { LoadSAPI(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetClass(std::int16_t intTag) {
  return Lookup(
      State().Class, [this] { LoadClass(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetFrmGrp(std::int16_t intTag) {
  return Lookup(
      State().FrmGrp, [this] { LoadFrmGrp(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetReturnResultProblem(std::int16_t intTag) {
  return Lookup(
      State().ReturnResultProblem, [this] { LoadReturnResultProblem(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetReturnErrorProblem(std::int16_t intTag) {
  return Lookup(
      State().ReturnErrorProblem, [this] { LoadReturnErrorProblem(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetProgressDescription(std::int16_t intTag) {
  return Lookup(
      State().ProgressDescription, [this] { LoadProgressDescription(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetFrmTyp(std::int16_t intTag) {
  return Lookup(
      State().FrmTyp, [this] { LoadFrmTyp(); }, intTag);
}

// This is the procedure table that ClsOpTypCont::LoadProcedure copies into a field's value list.
std::shared_ptr<ClsItemList> clsInterface::GetProcedure(std::int16_t intTag) {
  return Lookup(
      State().Procedure, [this] { LoadProcedure(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetProblem(std::int16_t intTag) {
  return Lookup(
      State().Problem, [this] { LoadProblem(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetGeneralProblem(std::int16_t intTag) {
  return Lookup(
      State().GeneralProblem, [this] { LoadGeneralProblem(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetInvokeProblem(std::int16_t intTag) {
  return Lookup(
      State().InvokeProblem, [this] { LoadInvokeProblem(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetPresentationIndicator(std::int16_t intTag) {
  return Lookup(
      State().PresentationIndicator, [this] { LoadPresentationIndicator(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetOperation(std::int16_t intTag) {
  return Lookup(
      State().Operation, [this] { LoadOperation(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetOddEven(std::int16_t intTag) {
  return Lookup(
      State().OddEven, [this] { LoadOddEven(); }, intTag);
}

// The key is the event number, in the place where the other Get methods pass a tag.
std::shared_ptr<ClsItemList> clsInterface::GetL1Events(std::int16_t intEvent) {
  return Lookup(
      State().L1Events, [this] { LoadL1Events(); }, intEvent);
}

std::shared_ptr<ClsItemList> clsInterface::GetError(std::int16_t intTag) {
  return Lookup(
      State().Error, [this] { LoadError(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUserState(std::int16_t intTag) {
  return Lookup(
      State().UserState, [this] { LoadUserState(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetCCBSRecallMode(std::int16_t intTag) {
  return Lookup(
      State().CCBSRecallMode, [this] { LoadCCBSRecallMode(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetCCBSEraseReason(std::int16_t intTag) {
  return Lookup(
      State().CCBSEraseReason, [this] { LoadCCBSEraseReason(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUserRate(std::int16_t intTag) {
  return Lookup(
      State().UserRate, [this] { LoadUserRate(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUserInfoL3Protocol(std::int16_t intTag) {
  return Lookup(
      State().UserInfoL3Protocol, [this] { LoadUserInfoL3Protocol(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUserInfoL2Protocol(std::int16_t intTag) {
  return Lookup(
      State().UserInfoL2Protocol, [this] { LoadUserInfoL2Protocol(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetUserInfoL1Protocol(std::int16_t intTag) {
  return Lookup(
      State().UserInfoL1Protocol, [this] { LoadUserInfoL1Protocol(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetTypOfNumber(std::int16_t intTag) {
  return Lookup(
      State().TypOfNumber, [this] { LoadTypOfNumber(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetTypeOfSubA(std::int16_t intTag) {
  return Lookup(
      State().TypeOfSubA, [this] { LoadTypeOfSubA(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetITM(std::int16_t intTag) {
  return Lookup(
      State().ITM, [this] { LoadITM(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetNumberingPlanIdSubfield(std::int16_t intTag) {
  return Lookup(
      State().NumberingPlanIdSubfield, [this] { LoadNumberingPlanIdSubfield(); }, intTag);
}

std::shared_ptr<ClsItemList> clsInterface::GetTypeOfAddress(std::int16_t intTag) {
  return Lookup(
      State().TypeOfAddress, [this] { LoadTypeOfAddress(); }, intTag);
}

// Each Load below passes its slot and its tables builder to Install. Besides the Get lambdas,
// ClsOpTypCont calls LoadProcedure and LoadBS directly on every value-list fill.
CollectionPtr<ClsItemList> clsInterface::LoadClearingCause() {
  return Install(State().ClearingCause, tables::MakeClearingCause);
}

CollectionPtr<ClsItemList> clsInterface::LoadThroughputClassFacility() {
  return Install(State().ThroughputClassFacility, tables::MakeThroughputClassFacility);
}

CollectionPtr<ClsItemList> clsInterface::LoadFacilities() {
  return Install(State().Facilities, tables::MakeFacilities);
}

CollectionPtr<ClsItemList> clsInterface::LoadResettingCause() {
  return Install(State().ResettingCause, tables::MakeResettingCause);
}

CollectionPtr<ClsItemList> clsInterface::LoadTei() {
  return Install(State().Tei, tables::MakeTei);
}

// The Causes builder produces ClsCauseList rows for the cause slot.
CollectionPtr<ClsCauseList> clsInterface::LoadCauses() {
  return Install(State().Causes, tables::MakeCauses);
}

CollectionPtr<ClsItemList> clsInterface::LoadPacketSize() {
  return Install(State().PacketSize, tables::MakePacketSize);
}

CollectionPtr<ClsItemList> clsInterface::LoadHLCI() {
  return Install(State().HLCI, tables::MakeHLCI);
}

CollectionPtr<ClsItemList> clsInterface::LoadL2MsgTyp() {
  return Install(State().L2MsgTyp, tables::MakeL2MsgTyp);
}

// Called once for each basic-service field filled. A MakeSSOperation run reaches it six times, for
// operations 7 to 12 of group 5000.
CollectionPtr<ClsItemList> clsInterface::LoadBS() {
  return Install(State().BS, tables::MakeBS);
}

CollectionPtr<ClsItemList> clsInterface::LoadDiagnostics() {
  return Install(State().Diagnostics, tables::MakeDiagnostics);
}

CollectionPtr<ClsItemList> clsInterface::LoadComponent() {
  return Install(State().Component, tables::MakeComponent);
}

CollectionPtr<ClsItemList> clsInterface::LoadNumberingPlan() {
  return Install(State().NumberingPlan, tables::MakeNumberingPlan);
}

CollectionPtr<ClsItemList> clsInterface::LoadNegotiation() {
  return Install(State().Negotiation, tables::MakeNegotiation);
}

CollectionPtr<ClsItemList> clsInterface::LoadNotificationDescription() {
  return Install(State().NotificationDescription, tables::MakeNotificationDescription);
}

CollectionPtr<ClsItemList> clsInterface::LoadCodingStandard() {
  return Install(State().CodingStandard, tables::MakeCodingStandard);
}

CollectionPtr<ClsMessage> clsInterface::LoadMsg() {
  return Install(State().Msg, tables::MakeMsg);
}

CollectionPtr<ClsItemList> clsInterface::LoadCauseClass() {
  return Install(State().CauseClass, tables::MakeCauseClass);
}

CollectionPtr<ClsStateGroup> clsInterface::LoadStates() {
  return Install(State().States, tables::MakeStates);
}

CollectionPtr<ClsInfoElement> clsInterface::LoadIE() {
  return Install(State().IE, tables::MakeIE);
}

CollectionPtr<ClsItemList> clsInterface::LoadInfoChannelSelection() {
  return Install(State().InfoChannelSelection, tables::MakeInfoChannelSelection);
}

// Builds the key table that the grammar's field labels refer to.
CollectionPtr<ClsItemList> clsInterface::LoadKey() {
  return Install(State().Key, tables::MakeKey);
}

CollectionPtr<ClsItemList> clsInterface::LoadAocMultiplier() {
  return Install(State().AocMultiplier, tables::MakeAocMultiplier);
}

CollectionPtr<ClsItemList> clsInterface::LoadAocEBillingId() {
  return Install(State().AocEBillingId, tables::MakeAocEBillingId);
}

CollectionPtr<ClsItemList> clsInterface::LoadAocTypeOfChargingInfo() {
  return Install(State().AocTypeOfChargingInfo, tables::MakeAocTypeOfChargingInfo);
}

CollectionPtr<ClsItemList> clsInterface::LoadAocChargingCase() {
  return Install(State().AocChargingCase, tables::MakeAocChargingCase);
}

CollectionPtr<ClsItemList> clsInterface::LoadDiversionReason() {
  return Install(State().DiversionReason, tables::MakeDiversionReason);
}

CollectionPtr<ClsItemList> clsInterface::LoadAsnPartyNumber() {
  return Install(State().AsnPartyNumber, tables::MakeAsnPartyNumber);
}

CollectionPtr<ClsItemList> clsInterface::LoadAsnPrivateTypeOfNumber() {
  return Install(State().AsnPrivateTypeOfNumber, tables::MakeAsnPrivateTypeOfNumber);
}

CollectionPtr<ClsItemList> clsInterface::LoadAsnPublicTypeOfNumber() {
  return Install(State().AsnPublicTypeOfNumber, tables::MakeAsnPublicTypeOfNumber);
}

CollectionPtr<ClsItemList> clsInterface::LoadUniversal() {
  return Install(State().Universal, tables::MakeUniversal);
}

CollectionPtr<ClsItemList> clsInterface::LoadITC() {
  return Install(State().ITC, tables::MakeITC);
}

CollectionPtr<ClsItemList> clsInterface::LoadITR() {
  return Install(State().ITR, tables::MakeITR);
}

CollectionPtr<ClsItemList> clsInterface::LoadCauseRecommendation() {
  return Install(State().CauseRecommendation, tables::MakeCauseRecommendation);
}

CollectionPtr<ClsItemList> clsInterface::LoadLocation() {
  return Install(State().Location, tables::MakeLocation);
}

CollectionPtr<ClsItemList> clsInterface::LoadTagTyp() {
  return Install(State().TagTyp, tables::MakeTagTyp);
}

CollectionPtr<ClsItemList> clsInterface::LoadSynchAsynchronData() {
  return Install(State().SynchAsynchronData, tables::MakeSynchAsynchronData);
}

// Installs the table from MakeSupServices: the fallback row and one row per catalogue group, seven
// in all.
CollectionPtr<ClsSupServ> clsInterface::LoadSupServices() {
  return Install(State().SupServices, tables::MakeSupServices);
}

CollectionPtr<ClsItemList> clsInterface::LoadSignal() {
  return Install(State().Signal, tables::MakeSignal);
}

CollectionPtr<ClsItemList> clsInterface::LoadScreenIndicator() {
  return Install(State().ScreenIndicator, tables::MakeScreenIndicator);
}

CollectionPtr<ClsItemList> clsInterface::LoadSAPI() {
  return Install(State().SAPI, tables::MakeSAPI);
}

CollectionPtr<ClsItemList> clsInterface::LoadClass() {
  return Install(State().Class, tables::MakeClass);
}

CollectionPtr<ClsItemList> clsInterface::LoadFrmGrp() {
  return Install(State().FrmGrp, tables::MakeFrmGrp);
}

CollectionPtr<ClsItemList> clsInterface::LoadReturnResultProblem() {
  return Install(State().ReturnResultProblem, tables::MakeReturnResultProblem);
}

CollectionPtr<ClsItemList> clsInterface::LoadReturnErrorProblem() {
  return Install(State().ReturnErrorProblem, tables::MakeReturnErrorProblem);
}

CollectionPtr<ClsItemList> clsInterface::LoadProgressDescription() {
  return Install(State().ProgressDescription, tables::MakeProgressDescription);
}

CollectionPtr<ClsItemList> clsInterface::LoadFrmTyp() {
  return Install(State().FrmTyp, tables::MakeFrmTyp);
}

// A MakeSSOperation run calls this five times, once for the procedure field of each of operations
// 7 to 11.
CollectionPtr<ClsItemList> clsInterface::LoadProcedure() {
  return Install(State().Procedure, tables::MakeProcedure);
}

CollectionPtr<ClsItemList> clsInterface::LoadProblem() {
  return Install(State().Problem, tables::MakeProblem);
}

CollectionPtr<ClsItemList> clsInterface::LoadGeneralProblem() {
  return Install(State().GeneralProblem, tables::MakeGeneralProblem);
}

CollectionPtr<ClsItemList> clsInterface::LoadInvokeProblem() {
  return Install(State().InvokeProblem, tables::MakeInvokeProblem);
}

CollectionPtr<ClsItemList> clsInterface::LoadPresentationIndicator() {
  return Install(State().PresentationIndicator, tables::MakePresentationIndicator);
}

CollectionPtr<ClsItemList> clsInterface::LoadOperation() {
  return Install(State().Operation, tables::MakeOperation);
}

CollectionPtr<ClsItemList> clsInterface::LoadOddEven() {
  return Install(State().OddEven, tables::MakeOddEven);
}

CollectionPtr<ClsItemList> clsInterface::LoadL1Events() {
  return Install(State().L1Events, tables::MakeL1Events);
}

CollectionPtr<ClsItemList> clsInterface::LoadError() {
  return Install(State().Error, tables::MakeError);
}

CollectionPtr<ClsItemList> clsInterface::LoadUserState() {
  return Install(State().UserState, tables::MakeUserState);
}

CollectionPtr<ClsItemList> clsInterface::LoadCCBSRecallMode() {
  return Install(State().CCBSRecallMode, tables::MakeCCBSRecallMode);
}

CollectionPtr<ClsItemList> clsInterface::LoadCCBSEraseReason() {
  return Install(State().CCBSEraseReason, tables::MakeCCBSEraseReason);
}

CollectionPtr<ClsItemList> clsInterface::LoadUserRate() {
  return Install(State().UserRate, tables::MakeUserRate);
}

CollectionPtr<ClsItemList> clsInterface::LoadUserInfoL3Protocol() {
  return Install(State().UserInfoL3Protocol, tables::MakeUserInfoL3Protocol);
}

CollectionPtr<ClsItemList> clsInterface::LoadUserInfoL2Protocol() {
  return Install(State().UserInfoL2Protocol, tables::MakeUserInfoL2Protocol);
}

CollectionPtr<ClsItemList> clsInterface::LoadUserInfoL1Protocol() {
  return Install(State().UserInfoL1Protocol, tables::MakeUserInfoL1Protocol);
}

CollectionPtr<ClsItemList> clsInterface::LoadTypOfNumber() {
  return Install(State().TypOfNumber, tables::MakeTypOfNumber);
}

CollectionPtr<ClsItemList> clsInterface::LoadTypeOfSubA() {
  return Install(State().TypeOfSubA, tables::MakeTypeOfSubA);
}

CollectionPtr<ClsItemList> clsInterface::LoadITM() {
  return Install(State().ITM, tables::MakeITM);
}

CollectionPtr<ClsItemList> clsInterface::LoadNumberingPlanIdSubfield() {
  return Install(State().NumberingPlanIdSubfield, tables::MakeNumberingPlanIdSubfield);
}

CollectionPtr<ClsItemList> clsInterface::LoadTypeOfAddress() {
  return Install(State().TypeOfAddress, tables::MakeTypeOfAddress);
}

// Free functions, one per table, for callers that hold no interface. The lambda captures nothing
// and goes through DefaultInterface(), so a table built on demand is built by the calling thread's
// instance. noexcept plus the catch-all turns any exception from building or looking up into
// nullptr. The returned raw pointer does not own the row.
#define TABRIX_FIND_ROW(Name, RowType)                                   \
  RowType* Find##Name##Row(std::int16_t value) noexcept {                \
    try {                                                                \
      return LookupRow(                                                  \
          State().Name, [] { DefaultInterface().Load##Name(); }, value); \
    } catch (...) {                                                      \
      return nullptr;                                                    \
    }                                                                    \
  }
// Expands to one FindRow per (Name, RowType) entry, and the block below to one FindTable. Name is
// pasted into both the State() member and the Load method, so a new entry needs both under exactly
// that name. FindTable loads only when the slot is null or empty and then returns the slot's
// pointer as it stands after the load. It returns nullptr if the slot is still unset or anything
// threw.
TABRIX_TABLES(TABRIX_FIND_ROW)
#undef TABRIX_FIND_ROW

#define TABRIX_FIND_TABLE(Name, RowType)                           \
  KeyedCollection<RowType>* Find##Name##Table() noexcept {         \
    try {                                                          \
      const auto& slot = State().Name;                             \
      if (!slot || slot->Empty()) DefaultInterface().Load##Name(); \
      return slot.get();                                           \
    } catch (...) {                                                \
      return nullptr;                                              \
    }                                                              \
  }
TABRIX_TABLES(TABRIX_FIND_TABLE)
#undef TABRIX_FIND_TABLE

// The packet types of the X.31 layer are labelled through the key table;
// there is no table to build.
ItemTablePtr clsInterface::LoadPacketType() {
  // Callers receive null, not an empty table, and nothing is stored in State(), so they must check
  // the result before walking it.
  return nullptr;
}

// Not cached: each call builds a new SS identifier table.
SSIdentTablePtr clsInterface::LoadSSIdent() {
  try {
    return tables::MakeSSIdent();
  } catch (...) {
    // Any exception yields an empty table, so a caller cannot tell a failed build from an empty
    // one.
    return std::make_shared<SSIdentTable>();
  }
}

// Each call builds a new operation tree through MakeSSOperation, and nothing is kept in State().
SSOperationTablePtr clsInterface::LoadSSOperation() {
  try {
    return tables::MakeSSOperation();
  } catch (...) {
    // MakeSSOperation reports a failed step with a logic_error thrown by Require. Catching it here
    // drops that message and the partial tree, and callers get an empty table.
    return std::make_shared<SSOperationTable>();
  }
}

}  // namespace tabrix
