#pragma once

#include <cstdint>
#include <memory>

#include "grammar/cls_ss_operation.h"
#include "service/cls_cause_list.h"
#include "service/cls_info_element.h"
#include "service/cls_item_list.h"
#include "service/cls_message.h"
#include "service/cls_ss_ident.h"
#include "service/cls_state_group.h"

namespace tabrix {

// The table service. It has no state of its own: every object of a thread
// works on that thread's tables, so the default object and any object a
// client creates hand out the same rows.
//
// Get…(value): the current table's own row for the value, or the table's
// fallback row (short "ERROR") when the table lacks it; an empty slot is
// built first. Get… never rebuilds a table that has rows.
// Load…(): builds the table anew, makes it the current table and returns it;
// a client that keeps an older table keeps its rows. A build that fails
// leaves the slot as it was.
//
// Members are declared in the interface's member order; clients in other
// deliverables rely on the names.
class clsInterface {
 public:
  // Creates the thread's text lookup when the thread has none yet; loads
  // nothing.
  clsInterface();

  /*   1 */ std::shared_ptr<ClsItemList> GetClearingCause(std::int16_t intTag);
  /*   2 */ std::shared_ptr<ClsItemList> GetThroughputClassFacility(std::int16_t intTag);
  /*   3 */ std::shared_ptr<ClsItemList> GetFacilities(std::int16_t intTag);
  /*   4 */ std::shared_ptr<ClsItemList> GetResettingCause(std::int16_t intTag);
  /*   5 */ std::shared_ptr<ClsItemList> GetTei(std::int16_t intTei);
  /*   6 */ std::shared_ptr<ClsCauseList> GetCause(std::int16_t intTag);
  /*   7 */ std::shared_ptr<ClsItemList> GetPacketSize(std::int16_t intTag);
  /*   8 */ std::shared_ptr<ClsItemList> GetHLCI(std::int16_t intTag);
  /*   9 */ std::shared_ptr<ClsItemList> GetL2MsgTyp(std::int16_t intTag);
  /*  10 */ std::shared_ptr<ClsItemList> GetBS(std::int16_t intTag);
  /*  11 */ std::shared_ptr<ClsItemList> GetDiagnostics(std::int16_t intTag);
  /*  12 */ std::shared_ptr<ClsItemList> GetComponent(std::int16_t intTag);
  /*  13 */ std::shared_ptr<ClsItemList> GetNumberingPlan(std::int16_t intTag);
  /*  14 */ std::shared_ptr<ClsItemList> GetNegotiation(std::int16_t intTag);
  /*  15 */ std::shared_ptr<ClsItemList> GetNotificationDescription(std::int16_t intTag);
  /*  16 */ std::shared_ptr<ClsItemList> GetCodingStandard(std::int16_t intTag);
  /*  17 */ std::shared_ptr<ClsMessage> GetMsg(std::int16_t intTag);
  /*  18 */ std::shared_ptr<ClsItemList> GetCauseClass(std::int16_t intTag);
  /*  19 */ std::shared_ptr<ClsStateGroup> GetStates(std::int16_t intTag);
  /*  20 */ std::shared_ptr<ClsInfoElement> GetIE(std::int16_t intTag);
  /*  21 */ std::shared_ptr<ClsItemList> GetInfoChannelSelection(std::int16_t intTag);
  /*  22 */ std::shared_ptr<ClsItemList> GetKey(std::int16_t intTag);
  /*  23 */ std::shared_ptr<ClsItemList> GetAocMultiplier(std::int16_t intTag);
  /*  24 */ std::shared_ptr<ClsItemList> GetAocEBillingId(std::int16_t intTag);
  /*  25 */ std::shared_ptr<ClsItemList> GetAocTypeOfChargingInfo(std::int16_t intTag);
  /*  26 */ std::shared_ptr<ClsItemList> GetAocChargingCase(std::int16_t intTag);
  /*  27 */ std::shared_ptr<ClsItemList> GetDiversionReason(std::int16_t intTag);
  /*  28 */ std::shared_ptr<ClsItemList> GetAsnPartyNumber(std::int16_t intTag);
  /*  29 */ std::shared_ptr<ClsItemList> GetAsnPrivateTypeOfNumber(std::int16_t intTag);
  /*  30 */ std::shared_ptr<ClsItemList> GetAsnPublicTypeOfNumber(std::int16_t intTag);
  /*  31 */ std::shared_ptr<ClsItemList> GetUniversal(std::int16_t intTag);
  /*  32 */ std::shared_ptr<ClsItemList> GetITC(std::int16_t intTag);
  /*  33 */ std::shared_ptr<ClsItemList> GetITR(std::int16_t intTag);
  /*  34 */ std::shared_ptr<ClsItemList> GetCauseRecommendation(std::int16_t intTag);
  /*  35 */ std::shared_ptr<ClsItemList> GetLocation(std::int16_t intTag);
  /*  36 */ std::shared_ptr<ClsItemList> GetTagTyp(std::int16_t intTag);
  /*  37 */ std::shared_ptr<ClsItemList> GetSynchAsynchronData(std::int16_t intTag);
  /*  38 */ std::shared_ptr<ClsSupServ> GetSupServices(std::int16_t intTag);
  /*  39 */ std::shared_ptr<ClsItemList> GetSignal(std::int16_t intTag);
  /*  40 */ std::shared_ptr<ClsItemList> GetScreenIndicator(std::int16_t intTag);
  /*  41 */ std::shared_ptr<ClsItemList> GetSAPI(std::int16_t intTag);
  /*  42 */ std::shared_ptr<ClsItemList> GetClass(std::int16_t intTag);
  /*  43 */ std::shared_ptr<ClsItemList> GetFrmGrp(std::int16_t intTag);
  /*  44 */ std::shared_ptr<ClsItemList> GetReturnResultProblem(std::int16_t intTag);
  /*  45 */ std::shared_ptr<ClsItemList> GetReturnErrorProblem(std::int16_t intTag);
  /*  46 */ std::shared_ptr<ClsItemList> GetProgressDescription(std::int16_t intTag);
  /*  47 */ std::shared_ptr<ClsItemList> GetFrmTyp(std::int16_t intTag);
  /*  48 */ std::shared_ptr<ClsItemList> GetProcedure(std::int16_t intTag);
  /*  49 */ std::shared_ptr<ClsItemList> GetProblem(std::int16_t intTag);
  /*  50 */ std::shared_ptr<ClsItemList> GetGeneralProblem(std::int16_t intTag);
  /*  51 */ std::shared_ptr<ClsItemList> GetInvokeProblem(std::int16_t intTag);
  /*  52 */ std::shared_ptr<ClsItemList> GetPresentationIndicator(std::int16_t intTag);
  /*  53 */ std::shared_ptr<ClsItemList> GetOperation(std::int16_t intTag);
  /*  54 */ std::shared_ptr<ClsItemList> GetOddEven(std::int16_t intTag);
  /*  55 */ CollectionPtr<ClsItemList> LoadNegotiation();
  /*  56 */ ItemTablePtr LoadPacketType();
  /*  57 */ SSIdentTablePtr LoadSSIdent();
  /*  58 */ CollectionPtr<ClsSupServ> LoadSupServices();
  /*  59 */ SSOperationTablePtr LoadSSOperation();
  /*  60 */ CollectionPtr<ClsItemList> LoadSynchAsynchronData();
  /*  61 */ CollectionPtr<ClsItemList> LoadUserRate();
  /*  62 */ CollectionPtr<ClsItemList> LoadCauseClass();
  /*  63 */ CollectionPtr<ClsItemList> LoadCauseRecommendation();
  /*  64 */ CollectionPtr<ClsItemList> LoadTypeOfSubA();
  /*  65 */ CollectionPtr<ClsItemList> LoadOddEven();
  /*  66 */ CollectionPtr<ClsItemList> LoadUserInfoL3Protocol();
  /*  67 */ CollectionPtr<ClsItemList> LoadUserInfoL2Protocol();
  /*  68 */ CollectionPtr<ClsItemList> LoadUserInfoL1Protocol();
  /*  69 */ CollectionPtr<ClsItemList> LoadUserState();
  /*  70 */ CollectionPtr<ClsItemList> LoadAocMultiplier();
  /*  71 */ CollectionPtr<ClsItemList> LoadCCBSRecallMode();
  /*  72 */ CollectionPtr<ClsItemList> LoadAocTypeOfChargingInfo();
  /*  73 */ CollectionPtr<ClsItemList> LoadAocChargingCase();
  /*  74 */ CollectionPtr<ClsItemList> LoadProblem();
  /*  75 */ CollectionPtr<ClsItemList> LoadGeneralProblem();
  /*  76 */ CollectionPtr<ClsItemList> LoadInvokeProblem();
  /*  77 */ CollectionPtr<ClsItemList> LoadReturnResultProblem();
  /*  78 */ CollectionPtr<ClsItemList> LoadReturnErrorProblem();
  /*  79 */ CollectionPtr<ClsItemList> LoadDiversionReason();
  /*  80 */ CollectionPtr<ClsItemList> LoadCCBSEraseReason();
  /*  81 */ CollectionPtr<ClsItemList> LoadAsnPublicTypeOfNumber();
  /*  82 */ CollectionPtr<ClsItemList> LoadTei();
  /*  83 */ CollectionPtr<ClsItemList> LoadInfoChannelSelection();
  /*  84 */ CollectionPtr<ClsItemList> LoadSignal();
  /*  85 */ CollectionPtr<ClsItemList> LoadAocEBillingId();
  /*  86 */ CollectionPtr<ClsItemList> LoadUniversal();
  /*  87 */ CollectionPtr<ClsItemList> LoadL2MsgTyp();
  /*  88 */ CollectionPtr<ClsMessage> LoadMsg();
  /*  89 */ CollectionPtr<ClsCauseList> LoadCauses();
  /*  90 */ CollectionPtr<ClsItemList> LoadL1Events();
  /*  91 */ std::shared_ptr<ClsItemList> GetL1Events(std::int16_t intEvent);
  /*  92 */ CollectionPtr<ClsInfoElement> LoadIE();
  /*  93 */ CollectionPtr<ClsItemList> LoadITM();
  /*  94 */ CollectionPtr<ClsItemList> LoadCodingStandard();
  /*  95 */ CollectionPtr<ClsItemList> LoadLocation();
  /*  96 */ CollectionPtr<ClsItemList> LoadPresentationIndicator();
  /*  97 */ CollectionPtr<ClsItemList> LoadOperation();
  /*  98 */ CollectionPtr<ClsItemList> LoadComponent();
  /*  99 */ CollectionPtr<ClsItemList> LoadError();
  /* 100 */ std::shared_ptr<ClsItemList> GetError(std::int16_t intTag);
  /* 101 */ std::shared_ptr<ClsItemList> GetUserState(std::int16_t intTag);
  /* 102 */ std::shared_ptr<ClsItemList> GetCCBSRecallMode(std::int16_t intTag);
  /* 103 */ std::shared_ptr<ClsItemList> GetCCBSEraseReason(std::int16_t intTag);
  /* 104 */ std::shared_ptr<ClsItemList> GetUserRate(std::int16_t intTag);
  /* 105 */ std::shared_ptr<ClsItemList> GetUserInfoL3Protocol(std::int16_t intTag);
  /* 106 */ std::shared_ptr<ClsItemList> GetUserInfoL2Protocol(std::int16_t intTag);
  /* 107 */ std::shared_ptr<ClsItemList> GetUserInfoL1Protocol(std::int16_t intTag);
  /* 108 */ std::shared_ptr<ClsItemList> GetTypOfNumber(std::int16_t intTag);
  /* 109 */ std::shared_ptr<ClsItemList> GetTypeOfSubA(std::int16_t intTag);
  /* 110 */ std::shared_ptr<ClsItemList> GetITM(std::int16_t intTag);
  /* 111 */ CollectionPtr<ClsItemList> LoadTypOfNumber();
  /* 112 */ CollectionPtr<ClsItemList> LoadScreenIndicator();
  /* 113 */ CollectionPtr<ClsItemList> LoadNumberingPlan();
  /* 114 */ CollectionPtr<ClsItemList> LoadFrmTyp();
  /* 115 */ CollectionPtr<ClsItemList> LoadFrmGrp();
  /* 116 */ CollectionPtr<ClsItemList> LoadITR();
  /* 117 */ CollectionPtr<ClsItemList> LoadClass();
  /* 118 */ CollectionPtr<ClsItemList> LoadProgressDescription();
  /* 119 */ CollectionPtr<ClsItemList> LoadClearingCause();
  /* 120 */ CollectionPtr<ClsItemList> LoadFacilities();
  /* 121 */ CollectionPtr<ClsItemList> LoadThroughputClassFacility();
  /* 122 */ CollectionPtr<ClsItemList> LoadPacketSize();
  /* 123 */ CollectionPtr<ClsItemList> LoadResettingCause();
  /* 124 */ CollectionPtr<ClsItemList> LoadHLCI();
  /* 125 */ CollectionPtr<ClsItemList> LoadITC();
  /* 126 */ CollectionPtr<ClsStateGroup> LoadStates();
  /* 127 */ CollectionPtr<ClsItemList> LoadSAPI();
  /* 128 */ CollectionPtr<ClsItemList> LoadKey();
  /* 129 */ CollectionPtr<ClsItemList> LoadNotificationDescription();
  /* 130 */ CollectionPtr<ClsItemList> LoadTagTyp();
  /* 131 */ CollectionPtr<ClsItemList> LoadProcedure();
  /* 132 */ CollectionPtr<ClsItemList> LoadAsnPartyNumber();
  /* 133 */ CollectionPtr<ClsItemList> LoadBS();
  /* 134 */ CollectionPtr<ClsItemList> LoadDiagnostics();
  /* 135 */ std::shared_ptr<ClsItemList> GetNumberingPlanIdSubfield(std::int16_t intTag);
  /* 136 */ std::shared_ptr<ClsItemList> GetTypeOfAddress(std::int16_t intTag);
  /* 137 */ CollectionPtr<ClsItemList> LoadAsnPrivateTypeOfNumber();
  /* 138 */ CollectionPtr<ClsItemList> LoadTypeOfAddress();
  /* 139 */ CollectionPtr<ClsItemList> LoadNumberingPlanIdSubfield();
};

// The calling thread's default table service object.
clsInterface& DefaultInterface();

}  // namespace tabrix
