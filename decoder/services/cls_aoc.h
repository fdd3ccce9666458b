#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

// The decoder of the advice-of-charge operations' arguments (local
// operations 30 and 33 to 36) and of the charging request's result. It holds
// no data: the operation dispatch makes a new one at every advice-of-charge
// invoke and keeps it in the module state (glob_objAOC), where the next
// return result of a charging request finds it.
//
// Every member reads the element's remaining octets from the front, appends
// listing lines and summary tokens, and reads its tags and lengths through
// the shared Facility decoder (FacilityToolbox()). Results: 0 done, -1 a
// tag, length or octet could not be read (or, for the type of charging info,
// names no known type). What was written before an early end stays, an
// opened currency token included.
//
// Numbers in the summary tokens are hex, as every number of the one-line
// text, so that the text-trace decoder reads the same values back; the
// listing shows them in decimal.
//
// Each member also comes with a Binary::TextWriter in place of the listing
// string, so that the dispatch writes a whole argument through one writer.
class ClsAOC {
 public:
  // The recorded units' tag alone; nothing calls it.
  std::int16_t DecodeAOCChargingAssociation(OctetBuffer& strIe, std::string& strBinOut);
  std::int16_t DecodeAOCChargingAssociation(OctetBuffer& strIe, Binary::TextWriter& out);

  // The specific currency of an AOC-E currency: its head, the recorded
  // currency and, when octets remain, the billing id.
  std::int16_t DecodeAOCESpecificCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut);
  std::int16_t DecodeAOCESpecificCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut);

  // The specific currency of an AOC-D currency: recorded currency, type of
  // charging info and billing id, each required.
  std::int16_t DecodeAOCDSpecificCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut);
  std::int16_t DecodeAOCDSpecificCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut);

  // The specific charging units of an AOC-E charging unit (after its head):
  // the recorded units list and the billing id at tag number 2.
  std::int16_t DecodeAOCESpecificChargingUnits(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut);
  std::int16_t DecodeAOCESpecificChargingUnits(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut);

  // The specific charging units of an AOC-D charging unit (from its length
  // on): the recorded units list, the type of charging info at tag number 2
  // and the billing id at tag number 3.
  std::int16_t DecodeAOCDSpecificChargingUnits(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut);
  std::int16_t DecodeAOCDSpecificChargingUnits(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut);

  // Currency, amount and multiplier, as one token "[cur=EUR,amount=64,
  // mul=1/100] " (no "[" without a currency).
  std::int16_t DecodeAOCRecordedCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut);
  std::int16_t DecodeAOCRecordedCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut);

  // Operation 30. nOperation 0: the invoke's charging case; 1: the return
  // result's choice (no token); any other value reads nothing and gives 0.
  // Any fault inside gives -1.
  std::int16_t DecodeChargingRequest(OctetBuffer& strIe, std::string& strBinOut,
                                     std::int16_t nOperation, std::string& strTextOut);
  std::int16_t DecodeChargingRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::int16_t nOperation, std::string& strTextOut);

  // Operation 34 (AOC-D charging units).
  std::int16_t DecodeAOCDChargingUnit(OctetBuffer& strIe, std::string& strBinOut,
                                      std::string& strTextOut);
  std::int16_t DecodeAOCDChargingUnit(OctetBuffer& strIe, Binary::TextWriter& out,
                                      std::string& strTextOut);

  // Operation 36 (AOC-E charging units).
  std::int16_t DecodeAOCEChargingUnit(OctetBuffer& strIe, std::string& strBinOut,
                                      std::string& strTextOut);
  std::int16_t DecodeAOCEChargingUnit(OctetBuffer& strIe, Binary::TextWriter& out,
                                      std::string& strTextOut);

  // The AOC-D charging-unit choice: specific units, nothing (context tag
  // number 0) or free of charge. nVal receives the choice's tag octet.
  std::int16_t DecodeAOCDChargingUnitInfo(OctetBuffer& strIe, std::string& strBinOut,
                                          std::int16_t& nVal, std::string& strTextOut);
  std::int16_t DecodeAOCDChargingUnitInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::int16_t& nVal, std::string& strTextOut);

  // The first entry's number of units, "[units=3]"; the list's other octets
  // are dropped.
  std::int16_t DecodeAOCRecordedUnitsList(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut);
  std::int16_t DecodeAOCRecordedUnitsList(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut);

  // The billing id (no token); the AOC-D form does the same and nothing
  // calls it.
  std::int16_t DecodeAOCDBillingId(OctetBuffer& strIe, std::string& strBinOut);
  std::int16_t DecodeAOCDBillingId(OctetBuffer& strIe, Binary::TextWriter& out);
  std::int16_t DecodeAOCEBillingId(OctetBuffer& strIe, std::string& strBinOut,
                                   std::string& strTextOut);
  std::int16_t DecodeAOCEBillingId(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::string& strTextOut);

  // Operation 35 (AOC-E currency).
  std::int16_t DecodeAOCECurrency(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeAOCECurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);

  // Operation 33 (AOC-D currency). It ends the element: whatever follows the
  // argument is dropped from the buffer.
  std::int16_t DecodeAOCDCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeAOCDCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);

  // The AOC-E charging-unit choice: free of charge (any context tag) or the
  // specific units. nVal receives the choice's tag octet.
  std::int16_t DecodeAOCEChargingUnitInfo(OctetBuffer& strIe, std::string& strBinOut,
                                          std::int16_t& nVal, std::string& strTextOut);
  std::int16_t DecodeAOCEChargingUnitInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::int16_t& nVal, std::string& strTextOut);

  // Subtotal or total, "[toci=subTotal]"; a context tag is required, else
  // nothing more is read (0); an unknown type gives -1 without a line.
  std::int16_t DecodeTypeOfChargingInfo(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut);
  std::int16_t DecodeTypeOfChargingInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut);
};

}  // namespace orvin
