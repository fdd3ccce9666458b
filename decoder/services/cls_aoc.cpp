// Advice of charge: the charging request and its result, and the currency
// and charging-unit reports during a call (AOC-D) and at its end (AOC-E).

#include "services/cls_aoc.h"

#include "service/table_slot.h"
#include "services/asn_reading.h"
#include "services/cls_facility_ie.h"

namespace orvin {

namespace {

// Keys that name a field: DecodeTag labels its tag line with them, ElementKeyField labels value
// lines with them, and AppendKeyShort turns them into a token's short name.
constexpr int kKeyChargingCase = 119;
constexpr int kKeyCurrencyInfoList = 121;
constexpr int kKeySpecialArrInfo = 122;
constexpr int kKeyAOCEChargingUnitInfo = 126;
constexpr int kKeyTypeOfChargingInfo = 128;
constexpr int kKeyCurrency = 129;
constexpr int kKeyAmount = 130;
constexpr int kKeyMultiplier = 131;
constexpr int kKeyChargingInfoFollows = 146;
constexpr int kKeyArgument = 150;
constexpr int kKeySpecificChargingUnits = 151;
constexpr int kKeyRecordedUnits = 152;
constexpr int kKeyRecordedNumberOfUnits = 153;
constexpr int kKeyBillingId = 156;
constexpr int kKeySpecificCurrency = 159;
constexpr int kKeyRecordedCurrency = 160;
constexpr int kKeyCurrencyAmount = 161;
constexpr int kKeyRecordedUnitsList = 234;
constexpr int kKeyTagCode = 254;

// Values of nOperation in DecodeChargingRequest: 0 reads the invoke's charging case, 1 the return
// result, and any other value reads nothing.
constexpr std::int16_t kInvoke = 0;
constexpr std::int16_t kResult = 1;

// Compared with whole tag octets from ReadTag, so only the universal NULL octet 05 matches;
// another class with tag number 5 does not.
constexpr int kUniversalNull = 0x05;

// Class bits 10 only: 0xA1 gives true, 0x30 and 0x05 give false. The value -1 from NextOctet on an
// empty buffer also gives false.
bool IsContext(int octet) {
  return (octet & 0xC0) == 0x80;
}
// The constructed bit and the class are both dropped: 0xA2 and 0x02 both give 2, and 0x30 gives
// 16.
int TagNumber(int octet) {
  return octet & 0x1F;
}

// The next octet without taking it, -1 when none is left.
int NextOctet(const OctetBuffer& strIe) {
  return Binary::OctetAt(strIe, 0);
}

// Reads a tag named by `key` through the shared Facility decoder; false when
// the buffer is empty (or holds universal tag 31).
bool ReadTag(OctetBuffer& strIe, Binary::TextWriter& out, int key, int& tag) {
  std::int16_t value = 0;
  // DecodeTag reports failure only as -1. On success the tag octet comes back in value and is
  // widened to int for the callers' bit tests.
  if (FacilityToolbox().DecodeTag(strIe, value, out, static_cast<std::int16_t>(key)) == -1)
    return false;
  tag = value;
  return true;
}

bool ReadLength(OctetBuffer& strIe, Binary::TextWriter& out, int& length) {
  std::int16_t value = 0;
  if (FacilityToolbox().DecodeLengthFormat(strIe, value, out) == -1) return false;
  length = value;
  return true;
}

// A tag named by `key` and its length.
bool ReadHead(OctetBuffer& strIe, Binary::TextWriter& out, int key, int& tag, int& length) {
  // The tag is read first; when it fails, no length is attempted.
  return ReadTag(strIe, out, key, tag) && ReadLength(strIe, out, length);
}

// A head and the one octet after it, whatever the length says.
bool ReadOctet(OctetBuffer& strIe, Binary::TextWriter& out, int key, int& value) {
  int tag = 0;
  int length = 0;
  // Only the single octet after the length is taken. With a length above 1, the remaining content
  // octets stay in strIe for the caller.
  return ReadHead(strIe, out, key, tag, length) && Binary::TakeOctet(strIe, value);
}

// A head and the INTEGER or ENUMERATED value it holds, as long as its
// length says.
bool ReadValue(OctetBuffer& strIe, Binary::TextWriter& out, int key, asn::Integer& value) {
  int tag = 0;
  int length = 0;
  // TakeInteger takes length octets into value. Callers use First() for the first line, count for
  // the layout, and FollowingOctetLines for the later octets.
  return ReadHead(strIe, out, key, tag, length) && asn::TakeInteger(strIe, out, length, value);
}

// The free-of-charge alternative of both charging-unit choices, after its
// context tag: its line, its token and the NULL's length.
std::int16_t FreeOfCharge(OctetBuffer& strIe, Binary::TextWriter& out, int tag,
                          std::string& strTextOut) {
  // The caller has already consumed the tag, so this writes only its line and the token, then
  // reads the NULL's length.
  out.ElementKeyField(tag, "1F", false, kKeyTagCode, {": NULL (FreeOfCharge)"});
  strTextOut += "[ci=freeOfCharge]";
  int length = 0;
  // A nonzero NULL length is not checked or skipped: only a length that cannot be read gives -1.
  return ReadLength(strIe, out, length) ? 0 : -1;
}

// The NULL alternative of the currencies and of the AOC-E charging units:
// the argument itself is the universal NULL, whose length has been read with
// it. Chosen by the tag octet, not by the length (a length of 5 is a
// specific argument, and 05 00 is the NULL).
bool IsChargeNotAvailable(int tag) {
  return tag == kUniversalNull;
}

void ChargeNotAvailable(Binary::TextWriter& out, int tag) {
  out.ElementField(tag, "1F", false, "chargeNotAvailable", {": NULL"});
}

}  // namespace

// ---- charging request ---------------------------------------------------------

std::int16_t ClsAOC::DecodeChargingRequest(OctetBuffer& strIe, std::string& strBinOut,
                                           std::int16_t nOperation, std::string& strTextOut) {
  // The string overload wraps strBinOut in a writer for this one call. Every member below pairs
  // the same way, with all the work done in the writer overload.
  Binary::TextWriter out(strBinOut);
  return DecodeChargingRequest(strIe, out, nOperation, strTextOut);
}

std::int16_t ClsAOC::DecodeChargingRequest(OctetBuffer& strIe, Binary::TextWriter& out,
                                           std::int16_t nOperation, std::string& strTextOut) {
  try {
    if (nOperation == kInvoke) {
      asn::Integer chargingCase;
      // For example, ENUMERATED 0A 01 02 gives value 2. Its table name goes on the line and the
      // token becomes aoce.
      if (!ReadValue(strIe, out, kKeyChargingCase, chargingCase)) return -1;
      out.ElementKeyField(
          chargingCase.First(), "FF", true, kKeyChargingCase,
          {": ", Binary::NameView(tabrix::FindAocChargingCaseRow(asn::Key(chargingCase.value))),
           asn::HexDecPart(chargingCase.value)});
      // Adds a line for each octet after the first when the value is longer than one octet.
      asn::FollowingOctetLines(out, chargingCase, kKeyChargingCase);
      std::string_view name;
      // Only 0, 1 and 2 have a short name. Any other value leaves name empty, so the token still
      // closes with an empty value after the "=".
      switch (chargingCase.value) {
        case 0:
          name = "aocs";
          break;
        case 1:
          name = "aocd";
          break;
        case 2:
          name = "aoce";
          break;
        default:
          break;
      }
      strTextOut += '[';
      Binary::AppendKeyShort(strTextOut, kKeyChargingCase);
      Binary::AppendParts(strTextOut, {"=", name, "]"});
      return 0;
    }
    // Any operation other than invoke and result consumes nothing and reports success.
    if (nOperation != kResult) return 0;

    // The result: a currency info list, "charging info follows" or the
    // special arrangement, told apart by their universal tags.
    const int next = NextOctet(strIe);
    // An empty result is the only case here that fails before a tag is read.
    if (next == -1) return -1;
    // Only universal tags are examined. A context, application or private tag ends the result with
    // 0 and nothing consumed.
    if ((next & 0xC0) != 0) return 0;
    int tag = 0;
    int length = 0;
    // Chosen by the tag number alone, so 0x30 gives 16 and both 0x02 and 0x22 give 2.
    switch (TagNumber(next)) {
      case 2:  // INTEGER: its contents stay unread
        // Only the tag and length are consumed; the list's contents remain in strIe.
        return ReadHead(strIe, out, kKeyCurrencyInfoList, tag, length) ? 0 : -1;
      case 5:  // NULL
        return ReadHead(strIe, out, kKeyChargingInfoFollows, tag, length) ? 0 : -1;
      case 16: {  // SEQUENCE
        int value = 0;
        // The SEQUENCE's head goes under the special-arrangement key, and its first content octet
        // is the value shown.
        if (!ReadOctet(strIe, out, kKeySpecialArrInfo, value)) return -1;
        out.ElementKeyField(value, "FF", true, kKeySpecialArrInfo,
                            {": ", Binary::HexDecPart(static_cast<std::int16_t>(value))});
        return 0;
      }
      default:
        return 0;
    }
  } catch (...) {
    // Only running out of memory can get here: the operation ends with -1
    // and the frame's decode is marked failed, so that the cut listing is
    // not taken for a whole one.
    Binary::NoteDecodeFailure();
    return -1;
  }
}

// ---- the parts --------------------------------------------------------------------

std::int16_t ClsAOC::DecodeAOCRecordedCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                               std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCRecordedCurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCRecordedCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::string& strTextOut) {
  int tag = 0;
  int length = 0;
  // The head's length is not used. At least one octet must follow the head, since everything below
  // starts by peeking at it.
  if (!ReadHead(strIe, out, kKeyRecordedCurrency, tag, length) || strIe.empty()) return -1;

  // A context tag opens the optional currency and amount wrapper. A universal tag here goes
  // straight to the amount value.
  if (IsContext(NextOctet(strIe))) {
    // Context tag number 0 skips the currency, but the amount wrapper test below still applies.
    if (TagNumber(NextOctet(strIe)) != 0) {
      // The currency: its characters open the token, then one line each. A
      // currency longer than what remains leaves the token open.
      if (!ReadHead(strIe, out, kKeyCurrency, tag, length)) return -1;
      strTextOut += '[';
      Binary::AppendKeyShort(strTextOut, kKeyCurrency);
      strTextOut += '=';
      // The token's characters come from a view that takes nothing. The loop then consumes the
      // same octets one by one, so a length of 3 gives three lines.
      Binary::AppendOctetsAsText(strTextOut,
                                 strIe.view().substr(0, static_cast<std::size_t>(length)));
      for (int i = 0; i < length; ++i) {
        int octet = 0;
        if (!Binary::TakeOctet(strIe, octet)) return -1;
        out.ElementKeyField(octet, "FF", true, kKeyCurrency, {": ", Binary::OctetCharPart(octet)});
      }
    }
    // After the currency, a tag with number 2 (any class) is the amount's wrapper. Only its head
    // is read here, and the INTEGER inside follows.
    const int wrapper = NextOctet(strIe);
    // A buffer that is already empty skips the wrapper, and the amount read below then fails.
    if (wrapper != -1 && TagNumber(wrapper) == 2) {
      if (!ReadHead(strIe, out, kKeyAmount, tag, length)) return -1;
    }
  }

  // The amount: one to four octets, one shown in decimal, more in hex and
  // decimal with a line for each further octet.
  asn::Integer amount;
  if (!ReadValue(strIe, out, kKeyCurrencyAmount, amount)) return -1;
  // A one-octet amount such as 100 shows as decimal. Two octets 01 F4 show 500 in hex and decimal
  // on the first line, plus one line for F4.
  if (amount.count == 1) {
    out.ElementKeyField(amount.First(), "FF", true, kKeyCurrencyAmount,
                        {": ", Binary::DecimalPart(amount.value)});
  } else {
    out.ElementKeyField(amount.First(), "FF", true, kKeyCurrencyAmount,
                        {": ", asn::HexDecPart(amount.value)});
    asn::FollowingOctetLines(out, amount, kKeyCurrencyAmount);
  }
  // Appended after a comma whether or not a currency opened the token, and in hex: 100 appears as
  // 64.
  strTextOut += ',';
  Binary::AppendKeyShort(strTextOut, kKeyAmount);
  Binary::AppendParts(strTextOut, {"=", Binary::HexDigitsPart(amount.value)});

  asn::Integer multiplier;
  if (!ReadValue(strIe, out, kKeyMultiplier, multiplier)) return -1;
  // The row is not checked here, unlike for the type of charging info. The row found, or none,
  // goes straight to ShortView and NameView.
  const tabrix::ClsItemList* row = tabrix::FindAocMultiplierRow(asn::Key(multiplier.value));
  strTextOut += ',';
  Binary::AppendKeyShort(strTextOut, kKeyMultiplier);
  // The token is closed only here, so any failure between the currency and the multiplier leaves
  // it open.
  Binary::AppendParts(strTextOut, {"=", Binary::ShortView(row), "] "});
  out.ElementKeyField(multiplier.First(), "FF", true, kKeyMultiplier,
                      {": ", Binary::NameView(row)});
  asn::FollowingOctetLines(out, multiplier, kKeyMultiplier);
  return 0;
}

std::int16_t ClsAOC::DecodeAOCRecordedUnitsList(OctetBuffer& strIe, std::string& strBinOut,
                                                std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCRecordedUnitsList(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCRecordedUnitsList(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::string& strTextOut) {
  int tag = 0;
  int length = 0;
  // The list's head; its length decides how many octets belong to the list.
  if (!ReadHead(strIe, out, kKeyRecordedUnitsList, tag, length)) return -1;
  // The list in a buffer of its own, read entry by entry to its end.
  OctetBuffer list = asn::Cut(strIe, static_cast<std::int16_t>(length));
  // A zero length, or a list that cannot be cut, gives -1.
  if (list.empty()) return -1;

  bool first = true;
  // Each pass consumes at least one tag or returns -1, so the loop ends when the list is used up
  // or on the first bad entry.
  while (!list.empty()) {
    // An entry: its SEQUENCE with the number of units (or a NULL: not
    // available) and the type of units, which is not shown.
    OctetBuffer entry;
    OctetBuffer* from = &list;
    // An entry whose first tag number is 5 is a bare NULL and is read straight from the list. Any
    // other first tag is the entry's head, and its contents are cut so that the type of units goes
    // with them.
    if (TagNumber(NextOctet(list)) != 5) {
      if (!ReadHead(list, out, kKeyArgument, tag, length)) return -1;
      entry = asn::Cut(list, static_cast<std::int16_t>(length));
      from = &entry;
    }
    if (!ReadHead(*from, out, kKeyRecordedNumberOfUnits, tag, length)) return -1;
    // Only the octet 05 counts as not available. Any other tag octet, even with tag number 5, is
    // read as an integer.
    if (tag == kUniversalNull) {
      if (length != 0) {
        asn::StopListing(out, -1, "a NULL with contents");
        return -1;
      }
    } else {
      asn::Integer units;
      if (!asn::TakeInteger(*from, out, length, units)) return -1;
      out.ElementKeyField(units.First(), "FF", true, kKeyRecordedNumberOfUnits,
                          {": ", Binary::DecimalPart(units.value)});
      asn::FollowingOctetLines(out, units, kKeyRecordedNumberOfUnits);
      // The token has room for one number: the first entry's.
      if (first)
        Binary::AppendParts(strTextOut, {"[units=", Binary::HexDigitsPart(units.value), "]"});
    }
    // Cleared after every entry, NULL ones included, so a NULL first entry means no token at all.
    first = false;
  }
  return 0;
}

std::int16_t ClsAOC::DecodeTypeOfChargingInfo(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeTypeOfChargingInfo(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeTypeOfChargingInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut) {
  int tag = 0;
  // The tag is consumed before the class test, so a non-context tag returns 0 with that octet
  // already gone.
  if (!ReadTag(strIe, out, kKeyTypeOfChargingInfo, tag)) return -1;
  if (!IsContext(tag)) return 0;
  int length = 0;
  asn::Integer value;
  if (!ReadLength(strIe, out, length) || !asn::TakeInteger(strIe, out, length, value)) return -1;
  const tabrix::ClsItemList* row = tabrix::FindAocTypeOfChargingInfoRow(asn::Key(value.value));
  // No row, or the table's fallback row, means an unknown type: -1 before any token or line is
  // written.
  if (row == nullptr || tabrix::IsFallbackKey(row->strShort)) return -1;
  Binary::AppendParts(strTextOut, {"[toci=", row->strName, "]"});
  out.ElementKeyField(value.First(), "FF", true, kKeyTypeOfChargingInfo, {": ", row->strName});
  asn::FollowingOctetLines(out, value, kKeyTypeOfChargingInfo);
  return 0;
}

std::int16_t ClsAOC::DecodeAOCEBillingId(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCEBillingId(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCEBillingId(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& /*strTextOut*/) {
  asn::Integer value;
  // The billing id is read under its own key whatever its tag is. The caller decides by tag number
  // whether to call at all.
  if (!ReadValue(strIe, out, kKeyBillingId, value)) return -1;
  // The table is looked up by an octet's low five bits; a value that is no
  // octet finds no row.
  out.ElementKeyField(
      value.First(), "FF", true, kKeyBillingId,
      {": ", Binary::NameView(tabrix::FindAocEBillingIdRow(asn::OctetKey(value.value, 0x1F)))});
  asn::FollowingOctetLines(out, value, kKeyBillingId);
  return 0;
}

std::int16_t ClsAOC::DecodeAOCDBillingId(OctetBuffer& strIe, std::string& strBinOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDBillingId(strIe, out);
}

std::int16_t ClsAOC::DecodeAOCDBillingId(OctetBuffer& strIe, Binary::TextWriter& out) {
  // The token string is thrown away; DecodeAOCEBillingId never writes to it anyway.
  std::string noToken;
  return DecodeAOCEBillingId(strIe, out, noToken);
}

std::int16_t ClsAOC::DecodeAOCChargingAssociation(OctetBuffer& strIe, std::string& strBinOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCChargingAssociation(strIe, out);
}

std::int16_t ClsAOC::DecodeAOCChargingAssociation(OctetBuffer& strIe, Binary::TextWriter& out) {
  int tag = 0;
  // Only the tag is consumed; no length or contents are read.
  return ReadTag(strIe, out, kKeyRecordedUnits, tag) ? 0 : -1;
}

// ---- AOC-D ------------------------------------------------------------------------

std::int16_t ClsAOC::DecodeAOCDCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDCurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut) {
  // An empty argument fails before anything is written.
  if (strIe.empty()) return -1;
  int tag = 0;
  int length = 0;
  // The argument's head; its tag octet chooses between the NULL and the specific currency.
  if (!ReadHead(strIe, out, kKeyArgument, tag, length)) return -1;
  if (IsChargeNotAvailable(tag)) {
    ChargeNotAvailable(out, tag);
  } else if (DecodeAOCDSpecificCurrency(strIe, out, strTextOut) == -1) {
    return -1;
  }
  // The AOC-D currency ends the element: what follows is not listed.
  strIe.remove_prefix(strIe.size());
  return 0;
}

std::int16_t ClsAOC::DecodeAOCDSpecificCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                                std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDSpecificCurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDSpecificCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::string& strTextOut) {
  // The order is fixed and each stage must succeed; a failure leaves earlier lines and tokens in
  // place.
  if (DecodeAOCRecordedCurrency(strIe, out, strTextOut) == -1) return -1;
  if (DecodeTypeOfChargingInfo(strIe, out, strTextOut) == -1) return -1;
  // -1 is passed through, and any other result becomes 0.
  return DecodeAOCEBillingId(strIe, out, strTextOut) == -1 ? -1 : 0;
}

std::int16_t ClsAOC::DecodeAOCDChargingUnit(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDChargingUnit(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDChargingUnit(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  // An empty buffer fails here, before the choice's tag is read.
  if (strIe.empty()) return -1;
  std::int16_t tag = 0;
  return DecodeAOCDChargingUnitInfo(strIe, out, tag, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDChargingUnitInfo(OctetBuffer& strIe, std::string& strBinOut,
                                                std::int16_t& nVal, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDChargingUnitInfo(strIe, out, nVal, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDChargingUnitInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::int16_t& nVal, std::string& strTextOut) {
  int tag = 0;
  // The tag is read under the argument key and its octet handed back in nVal.
  if (!ReadTag(strIe, out, kKeyArgument, tag)) return -1;
  nVal = static_cast<std::int16_t>(tag);
  // Any non-context tag, such as 0x30, means specific units, read from its length on.
  if (!IsContext(tag)) return DecodeAOCDSpecificChargingUnits(strIe, out, strTextOut);
  // Context tag number 0 (0x80 or 0xA0) reads nothing more, and its length stays in the buffer.
  if (TagNumber(tag) == 0) return 0;
  // Any other context tag, for example 0x81, is free of charge.
  return FreeOfCharge(strIe, out, tag, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDSpecificChargingUnits(OctetBuffer& strIe, std::string& strBinOut,
                                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCDSpecificChargingUnits(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCDSpecificChargingUnits(OctetBuffer& strIe, Binary::TextWriter& out,
                                                     std::string& strTextOut) {
  int length = 0;
  // The length is read but not enforced; the fields below come from whatever remains.
  if (!ReadLength(strIe, out, length) || strIe.empty()) return -1;
  const int first = NextOctet(strIe);
  // A context tag other than number 0 opens the recorded units list. Tag number 0 or a universal
  // tag skips the list.
  if (IsContext(first) && TagNumber(first) != 0) {
    if (DecodeAOCRecordedUnitsList(strIe, out, strTextOut) == -1) return -1;
  }
  // Each optional field is chosen by tag number alone, class ignored. Octets that match neither
  // stay in strIe and 0 is returned.
  if (!strIe.empty() && TagNumber(NextOctet(strIe)) == 2) {
    if (DecodeTypeOfChargingInfo(strIe, out, strTextOut) == -1) return -1;
  }
  if (!strIe.empty() && TagNumber(NextOctet(strIe)) == 3) {
    if (DecodeAOCEBillingId(strIe, out, strTextOut) == -1) return -1;
  }
  return 0;
}

// ---- AOC-E ------------------------------------------------------------------------

std::int16_t ClsAOC::DecodeAOCECurrency(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCECurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCECurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut) {
  // An empty argument fails before anything is written.
  if (strIe.empty()) return -1;
  int tag = 0;
  int length = 0;
  if (!ReadHead(strIe, out, kKeyArgument, tag, length)) return -1;
  // Unlike AOC-D, both branches leave any octets after the argument in strIe.
  if (IsChargeNotAvailable(tag)) {
    ChargeNotAvailable(out, tag);
    return 0;
  }
  return DecodeAOCESpecificCurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCESpecificCurrency(OctetBuffer& strIe, std::string& strBinOut,
                                                std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCESpecificCurrency(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCESpecificCurrency(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::string& strTextOut) {
  int tag = 0;
  int length = 0;
  // The specific currency's head; its length is not used to bound the fields inside it.
  if (!ReadHead(strIe, out, kKeySpecificCurrency, tag, length)) return -1;
  if (DecodeAOCRecordedCurrency(strIe, out, strTextOut) == -1) return -1;
  // The billing id is read only when octets remain, and the next octet is taken as its tag without
  // a test.
  if (!strIe.empty() && DecodeAOCEBillingId(strIe, out, strTextOut) == -1) return -1;
  return 0;
}

std::int16_t ClsAOC::DecodeAOCEChargingUnit(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCEChargingUnit(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCEChargingUnit(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut) {
  if (strIe.empty()) return -1;
  int tag = 0;
  int length = 0;
  // The head of the charging-unit info. On 05, the NULL's length has been read with it.
  if (!ReadHead(strIe, out, kKeyAOCEChargingUnitInfo, tag, length)) return -1;
  if (IsChargeNotAvailable(tag)) {
    ChargeNotAvailable(out, tag);
    return 0;
  }
  // choice receives the tag octet and is then dropped.
  std::int16_t choice = 0;
  return DecodeAOCEChargingUnitInfo(strIe, out, choice, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCEChargingUnitInfo(OctetBuffer& strIe, std::string& strBinOut,
                                                std::int16_t& nVal, std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCEChargingUnitInfo(strIe, out, nVal, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCEChargingUnitInfo(OctetBuffer& strIe, Binary::TextWriter& out,
                                                std::int16_t& nVal, std::string& strTextOut) {
  int tag = 0;
  // The tag is read under the specific-units key even when it turns out to be free of charge.
  if (!ReadTag(strIe, out, kKeySpecificChargingUnits, tag)) return -1;
  nVal = static_cast<std::int16_t>(tag);
  // Any context tag is free of charge here, number 0 included. In the AOC-D choice, number 0 means
  // nothing.
  if (IsContext(tag)) return FreeOfCharge(strIe, out, tag, strTextOut);
  int length = 0;
  if (!ReadLength(strIe, out, length)) return -1;
  // The length is read here, so DecodeAOCESpecificChargingUnits starts at the contents, while the
  // AOC-D counterpart reads its own length.
  return DecodeAOCESpecificChargingUnits(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCESpecificChargingUnits(OctetBuffer& strIe, std::string& strBinOut,
                                                     std::string& strTextOut) {
  Binary::TextWriter out(strBinOut);
  return DecodeAOCESpecificChargingUnits(strIe, out, strTextOut);
}

std::int16_t ClsAOC::DecodeAOCESpecificChargingUnits(OctetBuffer& strIe, Binary::TextWriter& out,
                                                     std::string& strTextOut) {
  // Empty contents after the head fail, even though every field inside is optional.
  if (strIe.empty()) return -1;
  const int first = NextOctet(strIe);
  // The list test is the same as in AOC-D; after the list, the only field is the billing id.
  if (IsContext(first) && TagNumber(first) != 0) {
    if (DecodeAOCRecordedUnitsList(strIe, out, strTextOut) == -1) return -1;
  }
  if (!strIe.empty() && TagNumber(NextOctet(strIe)) == 2) {
    if (DecodeAOCEBillingId(strIe, out, strTextOut) == -1) return -1;
  }
  return 0;
}

}  // namespace orvin
