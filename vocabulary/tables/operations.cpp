// The supplementary-service operations and errors that travel in the ROSE
// components of the Facility element.

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "service/cls_interface.h"
#include "service/inteface.h"
#include "service/module_state.h"
#include "tables/ccbs_object_id.h"
#include "tables/operation_lookup.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// The description key of a row: a prefix and the value in two digits
// ("Op07", "Err48").
std::string DescriptionKey(const char* prefix, int value) {
  // Sixteen bytes hold the longest prefix used here, "Err", plus the digits. snprintf truncates
  // instead of overrunning if a longer text ever comes in.
  char key[16];
  // %02d pads to at least two digits: ("Op", 7) gives "Op07", and ("Err", 48) gives "Err48".
  std::snprintf(key, sizeof key, "%s%02d", prefix, value);
  return key;
}

// An operation that has a local operation value: the value, the display name, the short text and
// the class name that groups related operations, such as "CF" for the diversion operations.
struct LocalOperation {
  std::int16_t value;
  const char* name;
  const char* shortText;
  const char* className;
};

// Operations with a local operation value.
constexpr LocalOperation kLocalOperations[] = {
    {1, "UserUserServices", "UuSer", "UUS"},
    {2, "CUGCall", "cugCall", "CUG"},
    {3, "MCIDRequest", "MCIDRequest", "MCID"},
    {4, "Begin3PTY", "Beg3PTY", "3PTY"},
    {5, "End3PTY", "End3PTY", "3PTY"},
    {6, "EctExecute", "EctExecute", "EctExecute"},
    {7, "ActivationDiversion", "ActivationDiversion", "CF"},
    {8, "DeactivationDiversion", "DeactivationDiversion", "CF"},
    {9, "ActivationStatusNotificationDiv", "ActivationStatusNotificationDiv", "CF"},
    {10, "DeactivationStatusNotificationDiv", "DeactivationStatusNotificationDiv", "CF"},
    {11, "InterrogationDiversion", "InterrogationDiversion", "CF"},
    {12, "DiversionInformation", "DivInfo", "CF"},
    {13, "CallDeflection", "CallDeflection", "CF"},
    {14, "CallRerouteing", "CallReroute", "CF"},
    {15, "divertingLegInformation2", "DivLegInfo2", "CF"},
    {17, "InterrogateServedUserNumbers", "InterrogateServedUserNumbers", "CF"},
    {18, "DivertingLegInformation1", "DivLegInfo1", "CF"},
    {19, "DivertingLegInformation3", "DivLegInfo3", "CF"},
    {20, "ExplicitReservationCreationControl", "ExpResCreatControl", "ER"},
    {21, "ExplicitReservationManagement", "ExpResManagement", "ER"},
    {22, "ExplicitReservationCancel", "ExpResCancel", "ER"},
    {30, "ChargingRequest", "ChargingRequest", "AOC"},
    {31, "AOCSCurrency", "AOCSCurrency", "AOC"},
    {32, "AOCSSpecialArr", "AOCSSpecialArr", "AOC"},
    {33, "AOCDCurrency", "AOCDCurrency", "AOC"},
    {34, "AOCDChargingUnit", "AOCDChargingUnit", "AOC"},
    {35, "AOCECurrency", "AOCECurrency", "AOC"},
    {36, "AOCEChargingUnit", "AOCEChargingUnit", "AOC"},
    {37, "IdentificationOfCharge", "IdentOfCharge", "AOC"},
    {40, "BeginCONF", "BeginConf", "CONF"},
    {41, "AddCONF", "AddConf", "CONF"},
    {42, "SplitCONF", "SplitConf", "CONF"},
    {43, "DropCONF", "DropConf", "CONF"},
    {44, "IsolateCONF", "IsolateConf", "CONF"},
    {45, "ReattachCONF", "ReattachConf", "CONF"},
    {46, "PartyDISC", "PartyDisc", "CONF"},
    {49, "IdentifyConferee", "IdentifyConf", "CONF"},
    {66, "UUSRequest", "UUSReq", "UUS"},
};

struct CcbsOperation {
  std::int16_t value;  // 69 + code at the S reference point, 82 + code at T
  // One of kCcbsReferencePointS or kCcbsReferencePointT. Together with the code, it is passed to
  // CcbsObjectIdText to form the row's number text.
  int referencePoint;
  // The operation code inside the object identifier; its hex text is also stored with the row.
  int code;
  const char* name;
  const char* shortText;
  const char* className;
};

// CCBS operations, identified on the line by object identifier; their values
// are numbers of this table only.
constexpr CcbsOperation kCcbsOperations[] = {
    {70, kCcbsReferencePointS, 0x1, "CallInfoRetain", "CallInfoRetain", "CCBS"},
    {71, kCcbsReferencePointS, 0x2, "CCBSRequest", "CCBSRequest", "CCBS"},
    {72, kCcbsReferencePointS, 0x3, "CCBSDeactivate", "CCBSDeactivate", "CCBS"},
    {73, kCcbsReferencePointS, 0x4, "CCBSInterrogate", "CCBSInterrogate", "CCBS"},
    {74, kCcbsReferencePointS, 0x5, "CCBSErase", "CCBSErase", "CCBS"},
    {75, kCcbsReferencePointS, 0x6, "CCBSRemoteUserFree", "CCBSRemUserFree", "CCBS"},
    {76, kCcbsReferencePointS, 0x7, "CCBSCall", "CCBSCall", "CCBS"},
    {77, kCcbsReferencePointS, 0x8, "CCBSStatusRequest", "CCBSStatRequest", "CCBS"},
    {78, kCcbsReferencePointS, 0x9, "CCBSBFree", "CCBSSFree", "CCBS"},
    {79, kCcbsReferencePointS, 0xA, "EraseCallLinkageID", "EraseCallLinkId", "CCBS"},
    {80, kCcbsReferencePointS, 0xB, "CCBSStopAlerting", "CCBSStopAlert", "CCBS"},
    {83, kCcbsReferencePointT, 0x1, "CCBSTRequest", "CCBS-T-Request", "CCBS-T"},
    {84, kCcbsReferencePointT, 0x2, "CCBSTCall", "CCBS-T-Call", "CCBS-T"},
    {85, kCcbsReferencePointT, 0x3, "CCBSTSuspend", "CCBS-T-Suspend", "CCBS-T"},
    {86, kCcbsReferencePointT, 0x4, "CCBSTResume", "CCBS-T-Resume", "CCBS-T"},
    {87, kCcbsReferencePointT, 0x5, "CCBSTRemoteUserFree", "CCBS-T-RemUserFree", "CCBS-T"},
    {88, kCcbsReferencePointT, 0x6, "CCBSTAvailable", "CCBS-T-Available", "CCBS-T"},
};

// An error that has a local error value: the value, which doubles as the table key, and its name.
struct LocalError {
  std::int16_t value;
  const char* name;
};

// Errors with a local error value of the return-error component.
constexpr LocalError kLocalErrors[] = {
    {0, "notSubscribed"},
    {1, "rejectedByNetwork"},
    {2, "rejectedByUser"},
    {3, "notAvailable"},
    {4, "notImplemented"},
    {5, "insufficientInfo"},
    {6, "invalidServedUserNr"},
    {7, "invalidCallState"},
    {8, "basicServiceNotProvided"},
    {9, "notIncomingCall"},
    {10, "supplementaryServiceInteractionNotAllowed"},
    {11, "resourceUnavailable"},
    {12, "invalidDivertedToNr"},
    {13, "operatorAccess"},
    {14, "specialServiceNr"},
    {15, "diversionToServedUserNr"},
    {16, "invalidOrUnregisteredCUIndex"},
    {17, "requestedBasicServiceViolateCUGConstraints"},
    {18, "outgoingCallsBarredWithinCUG"},
    {19, "incomCallsBarredWithinCUG"},
    {20, "userNotMemberOfCUG"},
    {21, "inconsistencyInDesignatedFacilityAndSubscriberClass"},
    {23, "incomCallAccepted"},
    {24, "numberOfDiversionsExceeded"},
    {25, "callFailure"},
    {26, "noChargingInfoAvailable"},
    {27, "cUGViolation"},
    {28, "illConferenceID"},
    {29, "illPartyId"},
    {30, "numberOfPartiesExceeded"},
    {31, "notActive"},
    {32, "notAllowed"},
    {33, "maximumNumberOfReservationsReached"},
    {34, "noExplicitReservationExistsOrInvalidReservationIndicator"},
    {35, "unwantedReservationCreated"},
    {36, "implicitReservationUsed"},
    {43, "proceduralError"},
    {44, "unauthorizedPrecendenceLevel"},
    {45, "userIgnored"},
    {46, "notActivated"},
    {48, "requestAlreadyAccepted"},
};

// A CCBS error: the table value, the reference point and the error code inside the object
// identifier, and the name. The values follow the code: code + 30 at S and code + 39 at T, so code
// 0x14 (20) gives 50 at S and 59 at T.
struct CcbsError {
  std::int16_t value;
  int referencePoint;
  int code;
  const char* name;
};

// CCBS errors, identified on the line by object identifier. Two names occur
// twice (at S and at T); only the number texts tell those rows apart.
constexpr CcbsError kCcbsErrors[] = {
    {50, kCcbsReferencePointS, 0x14, "invalidCallLinkageId"},
    {51, kCcbsReferencePointS, 0x15, "invalidCCBSReference"},
    {52, kCcbsReferencePointS, 0x16, "longTermDenial"},
    {53, kCcbsReferencePointS, 0x17, "shortTermDenial"},
    {54, kCcbsReferencePointS, 0x18, "cCBSIsAlreadyActivated"},
    {55, kCcbsReferencePointS, 0x19, "alreadyAccepted"},
    {56, kCcbsReferencePointS, 0x1A, "outgoingCCBSQueueFull"},
    {57, kCcbsReferencePointS, 0x1B, "callFailureReasonNotBusy"},
    {58, kCcbsReferencePointS, 0x1C, "notReadyForCall"},
    {59, kCcbsReferencePointT, 0x14, "longTermDenial"},
    {60, kCcbsReferencePointT, 0x15, "shortTermDenial"},
};

}  // namespace

// Unlike MakeError, this builds the table directly and inserts its fallback row by hand. Each call
// returns a new table that holds the fallback row, the local operations and then the CCBS
// operations, all keyed by KeyOf of their value.
ItemTablePtr MakeOperation() {
  auto table = std::make_shared<ItemTable>();
  // One row variable is passed to every builder call in turn; each call fills it again before it
  // is added.
  ItemRow row;
  // Unlike most tables the fallback row has the value 0.
  Inteface::NewClassItem(row, 0, "Unknown operation", "", "0", "", kFallbackKey);
  // Stored under kFallbackKey rather than under the value 0, so no operation row shares its key.
  table->Add(row, kFallbackKey);

  // The number text of a local operation is KeyOf of its value. Its description is the dictionary
  // text under "Op" plus two digits, so value 7 reads the key "Op07".
  for (const auto& op : kLocalOperations) {
    Inteface::NewClassItem(row, op.value, op.name, op.className, KeyOf(op.value),
                           Inteface::Translate(DescriptionKey("Op", op.value)), op.shortText);
    table->Add(row, KeyOf(op.value));
  }
  // CCBS rows are still keyed by the table's own value, such as 71 for CCBSRequest, so lookups by
  // value find them like local rows.
  for (const auto& op : kCcbsOperations) {
    // The hex text shows the operation code of the object identifier, not the
    // table's own value.
    Inteface::NewClassItemHex(row, op.value, op.name, op.className,
                              CcbsObjectIdText(op.referencePoint, op.code),
                              Inteface::Translate(DescriptionKey("Op", op.value)), op.shortText,
                              Inteface::HexText(static_cast<std::int16_t>(op.code)));
    table->Add(row, KeyOf(op.value));
  }
  return table;
}

// NewItemTable supplies the fallback row. Local errors are added first and then the CCBS errors,
// each under KeyOf of its value.
ItemTablePtr MakeError() {
  auto table = Inteface::NewItemTable("Unknown error");
  ItemRow row;
  // Each error's description comes from "Err" plus two digits; value 12 reads the key "Err12".
  for (const auto& err : kLocalErrors) {
    // An empty number text makes the builder store the decimal text.
    Inteface::NewItemNr(row, err.value, err.name, "", "",
                        Inteface::Translate(DescriptionKey("Err", err.value)));
    table->Add(row, KeyOf(err.value));
  }
  // The number text is the object identifier text, and the hex text shows the error code, for
  // example 0x14 for both invalidCallLinkageId at S and longTermDenial at T.
  for (const auto& err : kCcbsErrors) {
    Inteface::NewItemNrHex(row, err.value, err.name, "",
                           CcbsObjectIdText(err.referencePoint, err.code),
                           Inteface::Translate(DescriptionKey("Err", err.value)),
                           Inteface::HexText(static_cast<std::int16_t>(err.code)));
    // Keying by table value keeps the repeated names apart: longTermDenial sits under 52 at S and
    // under 59 at T.
    table->Add(row, KeyOf(err.value));
  }
  return table;
}

// Reads the operation table from State(). When that pointer is null, or the table has no rows, the
// table is loaded through DefaultInterface().
ItemTablePtr CurrentOperationTable() {
  ItemTablePtr table = State().Operation;
  if (!table || table->Empty()) table = DefaultInterface().LoadOperation();
  // Reached only when loading also gives a null table. The exception is the same type OperationRow
  // throws, so a caller that handles a missing row handles this too.
  if (!table) throw std::out_of_range("no operation table");
  return table;
}

// Looks the row up by KeyOf(value), the same key MakeOperation stores each row under, so any value
// from the two operation arrays resolves.
ItemRow OperationRow(const ItemTable& table, std::int16_t value) {
  ItemRow row = table.Item(KeyOf(value));
  // The message holds the key text of the missing value, which names the faulty catalogue entry.
  if (!row) throw std::out_of_range("operation " + KeyOf(value) + " has no row");
  return row;
}

}  // namespace tabrix::tables
