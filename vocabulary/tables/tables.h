/*
 * Declares the builders of the vocabulary tables in tabrix::tables. None takes an argument, so a
 * caller such as the table service can build any table through this one header. Most builders hand
 * back an item list; causes, messages, state groups, information elements and supplementary
 * services have their own collection classes, and the SS ident and SS operation builders return
 * their own table pointers. The includes bring in the collection classes named in the return
 * types. rose.cpp, service_values.cpp, ss_ident.cpp and x31.cpp define some of the builders, and
 * the declarations here follow no topic order.
 */
#pragma once

// The builders of the vocabulary tables. Each returns a complete new table
// (fallback row first, then the rows in their fixed order) without touching
// the current one; the table service installs it.

#include "grammar/cls_ss_operation.h"
#include "service/cls_cause_list.h"
#include "service/cls_info_element.h"
#include "service/cls_item_list.h"
#include "service/cls_message.h"
#include "service/cls_ss_ident.h"
#include "service/cls_state_group.h"

namespace tabrix::tables {

// Defined in x31.cpp, as are the resetting cause, diagnostics, facilities, packet size, throughput
// class, type of address and numbering plan id builders.
CollectionPtr<ClsItemList> MakeClearingCause();
CollectionPtr<ClsItemList> MakeThroughputClassFacility();
CollectionPtr<ClsItemList> MakeFacilities();
CollectionPtr<ClsItemList> MakeResettingCause();
CollectionPtr<ClsItemList> MakeTei();
CollectionPtr<ClsCauseList> MakeCauses();
CollectionPtr<ClsItemList> MakePacketSize();
CollectionPtr<ClsItemList> MakeHLCI();
CollectionPtr<ClsItemList> MakeL2MsgTyp();
CollectionPtr<ClsItemList> MakeBS();
CollectionPtr<ClsItemList> MakeDiagnostics();
// Defined in rose.cpp with the problem, tag class and universal tag builders; the text-trace
// decoders depend on the row order this builder keeps.
CollectionPtr<ClsItemList> MakeComponent();
CollectionPtr<ClsItemList> MakeNumberingPlan();
CollectionPtr<ClsItemList> MakeNegotiation();
CollectionPtr<ClsItemList> MakeNotificationDescription();
CollectionPtr<ClsItemList> MakeCodingStandard();
CollectionPtr<ClsMessage> MakeMsg();
CollectionPtr<ClsItemList> MakeCauseClass();
CollectionPtr<ClsStateGroup> MakeStates();
CollectionPtr<ClsInfoElement> MakeIE();
CollectionPtr<ClsItemList> MakeInfoChannelSelection();
CollectionPtr<ClsItemList> MakeKey();
CollectionPtr<ClsItemList> MakeAocMultiplier();
CollectionPtr<ClsItemList> MakeAocEBillingId();
CollectionPtr<ClsItemList> MakeAocTypeOfChargingInfo();
CollectionPtr<ClsItemList> MakeAocChargingCase();
CollectionPtr<ClsItemList> MakeDiversionReason();
CollectionPtr<ClsItemList> MakeAsnPartyNumber();
CollectionPtr<ClsItemList> MakeAsnPrivateTypeOfNumber();
CollectionPtr<ClsItemList> MakeAsnPublicTypeOfNumber();
CollectionPtr<ClsItemList> MakeUniversal();
CollectionPtr<ClsItemList> MakeITC();
CollectionPtr<ClsItemList> MakeITR();
CollectionPtr<ClsItemList> MakeCauseRecommendation();
CollectionPtr<ClsItemList> MakeLocation();
CollectionPtr<ClsItemList> MakeTagTyp();
CollectionPtr<ClsItemList> MakeSynchAsynchronData();
CollectionPtr<ClsSupServ> MakeSupServices();
CollectionPtr<ClsItemList> MakeSignal();
CollectionPtr<ClsItemList> MakeScreenIndicator();
CollectionPtr<ClsItemList> MakeSAPI();
CollectionPtr<ClsItemList> MakeClass();
CollectionPtr<ClsItemList> MakeFrmGrp();
CollectionPtr<ClsItemList> MakeReturnResultProblem();
CollectionPtr<ClsItemList> MakeReturnErrorProblem();
CollectionPtr<ClsItemList> MakeProgressDescription();
CollectionPtr<ClsItemList> MakeFrmTyp();
CollectionPtr<ClsItemList> MakeProcedure();
CollectionPtr<ClsItemList> MakeProblem();
CollectionPtr<ClsItemList> MakeGeneralProblem();
CollectionPtr<ClsItemList> MakeInvokeProblem();
CollectionPtr<ClsItemList> MakePresentationIndicator();
CollectionPtr<ClsItemList> MakeOperation();
CollectionPtr<ClsItemList> MakeOddEven();
CollectionPtr<ClsItemList> MakeL1Events();
CollectionPtr<ClsItemList> MakeError();
CollectionPtr<ClsItemList> MakeUserState();
CollectionPtr<ClsItemList> MakeCCBSRecallMode();
CollectionPtr<ClsItemList> MakeCCBSEraseReason();
CollectionPtr<ClsItemList> MakeUserRate();
CollectionPtr<ClsItemList> MakeUserInfoL3Protocol();
CollectionPtr<ClsItemList> MakeUserInfoL2Protocol();
CollectionPtr<ClsItemList> MakeUserInfoL1Protocol();
CollectionPtr<ClsItemList> MakeTypOfNumber();
CollectionPtr<ClsItemList> MakeTypeOfSubA();
CollectionPtr<ClsItemList> MakeITM();
CollectionPtr<ClsItemList> MakeNumberingPlanIdSubfield();
CollectionPtr<ClsItemList> MakeTypeOfAddress();

// Built anew on every call and kept by nobody but the caller.
SSIdentTablePtr MakeSSIdent();
// Returns the SS operation table; MakeSSIdent, by contrast, reads the current operation table
// through CurrentOperationTable rather than building one.
SSOperationTablePtr MakeSSOperation();

}  // namespace tabrix::tables
