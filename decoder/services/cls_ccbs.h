#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

// The decoders of the arguments and result parts of the CCBS operations
// (completion of calls to busy subscriber), once the operation is known from
// its object identifier: clsCCBS_PMP for the operations at the S and T
// reference point, clsCCBS_T for the CCBS-T-Request at the T reference point.
// They hold no data: the object-identifier decoder makes a new one for every
// CCBS operation and keeps it in the module state (glob_objCCBS_PMP,
// glob_objCCBS_T) until the next one.
//
// Every member reads the element's remaining octets from the front, appends
// listing lines and summary tokens, and reads its tags and lengths, party
// numbers, addresses and embedded Q.931 elements through the shared Facility
// decoder (FacilityToolbox()). Lengths are listed, never used to bound what
// is read. Results: 0 done; -1 an octet was missing, a tag or length or a
// part could not be read, or a recall mode or erase reason is not in its
// table. What was written before an early end stays, and the octets not read
// stay in the buffer.
//
// Each member comes in a string form and a writer form (a Binary::TextWriter
// in place of the listing string; the same output), so that a whole argument
// is written through one writer.
class clsCCBS_PMP {
 public:
  // EraseCallLinkageID, CCBSRequest, CallInfoRetain: the call linkage.
  std::int16_t DecodeEraseCallLinkageID(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut);
  std::int16_t DecodeEraseCallLinkageID(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut);
  std::int16_t DecodeCCBSRequest(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut);
  std::int16_t DecodeCCBSRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
  std::int16_t DecodeCallInfoRetain(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut);
  std::int16_t DecodeCallInfoRetain(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut);

  // The call linkage identifier: head, one octet in decimal,
  // "[CallLinkId=5]" (no blank after it).
  std::int16_t DecodeCallLinkageID(OctetBuffer& strIe, std::string& strBinOut,
                                   std::string& strTextOut);
  std::int16_t DecodeCallLinkageID(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::string& strTextOut);
  // The CCBS reference: head, one octet in decimal, "[ccbsRef=3]" (no blank).
  std::int16_t DecodeCCBSReference(OctetBuffer& strIe, std::string& strBinOut,
                                   std::string& strTextOut);
  std::int16_t DecodeCCBSReference(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::string& strTextOut);
  // The call details of an interrogation result: their head only; the Q.931
  // elements inside stay in the buffer.
  std::int16_t DecodeCallDetails(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut);
  std::int16_t DecodeCallDetails(OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
  // The recall mode: head, one octet named by its table, "[recMode=specRecall] ".
  std::int16_t DecodeCCBSRecallMode(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut);
  std::int16_t DecodeCCBSRecallMode(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut);

  // Arguments that open with a SEQUENCE: recall mode, reference, then (as
  // the operation has them) the address of B, the Q.931 elements and the
  // erase reason.
  std::int16_t DecodeCCBSStatusRequest(OctetBuffer& strIe, std::string& strBinOut,
                                       std::string& strTextOut);
  std::int16_t DecodeCCBSStatusRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                       std::string& strTextOut);
  std::int16_t DecodeCCBSErase(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeCCBSErase(OctetBuffer& strIe, Binary::TextWriter& out,
                               std::string& strTextOut);
  std::int16_t DecodeCCBSBFree(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeCCBSBFree(OctetBuffer& strIe, Binary::TextWriter& out,
                               std::string& strTextOut);
  // As DecodeCCBSBFree, its SEQUENCE listed under its own label.
  std::int16_t DecodeCCBSRemoteUserFree(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut);
  std::int16_t DecodeCCBSRemoteUserFree(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut);

  // CCBSCall, CCBSDeactivate: the reference alone; CCBSStopAlerting: a
  // SEQUENCE and the reference.
  std::int16_t DecodeCCBSCall(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeCCBSCall(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);
  std::int16_t DecodeCCBSStopAlerting(OctetBuffer& strIe, std::string& strBinOut,
                                      std::string& strTextOut);
  std::int16_t DecodeCCBSStopAlerting(OctetBuffer& strIe, Binary::TextWriter& out,
                                      std::string& strTextOut);
  std::int16_t DecodeCCBSDeactivate(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut);
  std::int16_t DecodeCCBSDeactivate(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut);

  // The SEQUENCE, then an optional reference (a universal INTEGER tag) and
  // an optional party number of A (a context tag). -1 when nothing follows
  // the SEQUENCE's head.
  std::int16_t DecodeCCBSInterrogate(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeCCBSInterrogate(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);

  // The erase reason: head, one octet named by its table on its line and in
  // decimal in "[eraseReason=3] ".
  std::int16_t DecodeEraseReason(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut);
  std::int16_t DecodeEraseReason(OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
};

class clsCCBS_T {
 public:
  // The SEQUENCE, the destination address, the Q.931 elements, the
  // retention-supported flag ("[retentionSup=true] "), the presentation-
  // allowed indicator (listed, no token) and the originating address. The
  // two flags are told apart by the tag number of the next octet alone: any
  // octet whose tag number is not 0 is read as the retention flag.
  std::int16_t DecodeCCBSTRequest(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeCCBSTRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);
};

class ClsFacilityIE;

namespace ccbs {

// A BOOLEAN flag of a CCBS argument or result: its head (named by `key`), one
// octet ("TRUE" when nonzero, else "FALSE") and its line; with `token`, also
// "[keyword=true] " (the text in lower case). -1 when a read fails.
std::int16_t DecodeFlag(ClsFacilityIE& facility, OctetBuffer& strIe, Binary::TextWriter& out,
                        int key, std::string* token);

}  // namespace ccbs

}  // namespace orvin
