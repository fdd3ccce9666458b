// Advice of charge: the members of the decoder one by one, the dispatch with
// the decoder kept from an invoke to the charging request's result, and the
// operations in whole frames.

#include <cstdint>
#include <memory>
#include <string>

#include "element_run.h"
#include "services/cls_aoc.h"
#include "services/cls_facility_ie.h"

using orvin::ClsAOC;
using orvin::ClsFacilityIE;

namespace {

// A listing line of an octet: hex, bits, label padded to 22, text.
std::string Line(const char* hex, const char* bits, const std::string& label,
                 const std::string& text) {
  std::string line = std::string(" ") + hex + "   " + bits + "       " + label;
  if (label.size() < 22) line.append(22 - label.size(), ' ');
  return line + text + "\r\n";
}

// The class and form lines of a tag octet, and its tag-number line when
// `code` is given.
std::string Tag(const char* hex, const char* classBits, const char* className, char form,
                const char* numberBits, const char* code) {
  std::string lines = Line(hex, classBits, "TagClass", std::string(": ") + className) +
                      Line("  ", (std::string("--") + form + "-----").c_str(), "TagForm",
                           form == '1' ? ": constructor" : ": primitive");
  if (code != nullptr)
    lines +=
        Line("  ", (std::string("---") + numberBits).c_str(), "TagCode", std::string(": ") + code);
  return lines;
}

std::string Universal(const char* hex, char form, const char* numberBits, const char* code) {
  return Tag(hex, "00------", "universal", form, numberBits, code);
}

std::string Context(const char* hex, char form, const char* numberBits,
                    const char* code = nullptr) {
  return Tag(hex, "10------", "context specific", form, numberBits, code);
}

std::string ShortLength(const char* hex, const char* bits, int value) {
  return Line(hex, (std::string("0-------")).c_str(), "FormatLength", ": short") +
         Line("  ", (std::string("-") + bits).c_str(), "Length", ": " + std::to_string(value));
}

// The currency EUR with the amount 64 (one octet) and the multiplier 1: its
// octets, lines and token.
constexpr const char* kEuro = "A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 01";
const std::string kEuroLines =
    Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("0C", "0001100", 12) +
    Context("81", '0', "00001", "Currency") + ShortLength("03", "0000011", 3) +
    Line("45", "01000101", "Currency", ": E") + Line("55", "01010101", "Currency", ": U") +
    Line("52", "01010010", "Currency", ": R") + Context("A2", '1', "00010", "Amount") +
    ShortLength("05", "0000101", 5) + Context("81", '0', "00001", "CurrencyAmount") +
    ShortLength("01", "0000001", 1) + Line("64", "01100100", "CurrencyAmount", ": 100") +
    Context("82", '0', "00010", "ENUMERATED (Multiplier)") + ShortLength("01", "0000001", 1) +
    Line("01", "00000001", "Multiplier", ": oneHunderedth");
constexpr const char* kEuroToken = "[cur=EUR,amount=64,mul=1/100] ";

// Type of charging info subtotal and billing id "normal charging", with the
// AOC-D tag numbers 2 and 3.
const std::string kSubTotalLines = Context("82", '0', "00010", "ENUMERATED (TypeOfChargingInfo)") +
                                   ShortLength("01", "0000001", 1) +
                                   Line("00", "00000000", "TypeOfChargingInfo", ": subTotal");
const std::string kNormalChargingLines = Context("83", '0', "00011", "ENUMERATED (BillingId)") +
                                         ShortLength("01", "0000001", 1) +
                                         Line("00", "00000000", "BillingId", ": normalCharging");

// A recorded units list of one entry with 0x12 units.
std::string UnitsListLines(const char* listHex, const char* listBits, int listLength) {
  return Context("A1", '1', "00001", "RecordedUnitsList") +
         ShortLength(listHex, listBits, listLength) + Universal("30", '1', "10000", "SEQUENCE") +
         ShortLength("03", "0000011", 3) +
         Universal("02", '0', "00010", "INTEGER (RecordedNumberOfUnits)") +
         ShortLength("01", "0000001", 1) + Line("12", "00010010", "RecordedNumberOfUnits", ": 18");
}

// The second entry of the two-entry list below: 5 units.
const std::string kSecondUnitsEntryLines =
    Universal("30", '1', "10000", "SEQUENCE") + ShortLength("03", "0000011", 3) +
    Universal("02", '0', "00010", "INTEGER (RecordedNumberOfUnits)") +
    ShortLength("01", "0000001", 1) + Line("05", "00000101", "RecordedNumberOfUnits", ": 5");

const std::string kChargeNotAvailableLines = Universal("05", '0', "00101", "NULL") +
                                             ShortLength("00", "0000000", 0) +
                                             Line("  ", "---00101", "chargeNotAvailable", ": NULL");

enum Member {
  kChargingRequest,
  kRecordedCurrency,
  kRecordedUnitsList,
  kTypeOfChargingInfo,
  kBillingId,
  kAOCDBillingId,
  kChargingAssociation,
  kAOCDCurrency,
  kAOCDChargingUnit,
  kAOCECurrency,
  kAOCEChargingUnit,
};

struct MemberRun {
  std::int16_t result;
  std::string listing;
  std::string summary;
  orvin::OctetBuffer rest;
};

MemberRun RunMember(Member member, std::int16_t operation, const char* hex) {
  ClsAOC aoc;
  MemberRun run{0, "", "", {}};
  orvin::Binary::HexTextToOctets(hex, run.rest);
  std::string& l = run.listing;
  std::string& s = run.summary;
  switch (member) {
    case kChargingRequest:
      run.result = aoc.DecodeChargingRequest(run.rest, l, operation, s);
      break;
    case kRecordedCurrency:
      run.result = aoc.DecodeAOCRecordedCurrency(run.rest, l, s);
      break;
    case kRecordedUnitsList:
      run.result = aoc.DecodeAOCRecordedUnitsList(run.rest, l, s);
      break;
    case kTypeOfChargingInfo:
      run.result = aoc.DecodeTypeOfChargingInfo(run.rest, l, s);
      break;
    case kBillingId:
      run.result = aoc.DecodeAOCEBillingId(run.rest, l, s);
      break;
    case kAOCDBillingId:
      run.result = aoc.DecodeAOCDBillingId(run.rest, l);
      break;
    case kChargingAssociation:
      run.result = aoc.DecodeAOCChargingAssociation(run.rest, l);
      break;
    case kAOCDCurrency:
      run.result = aoc.DecodeAOCDCurrency(run.rest, l, s);
      break;
    case kAOCDChargingUnit:
      run.result = aoc.DecodeAOCDChargingUnit(run.rest, l, s);
      break;
    case kAOCECurrency:
      run.result = aoc.DecodeAOCECurrency(run.rest, l, s);
      break;
    case kAOCEChargingUnit:
      run.result = aoc.DecodeAOCEChargingUnit(run.rest, l, s);
      break;
  }
  return run;
}

}  // namespace

// ---- the members, byte for byte ------------------------------------------------------

TEST_F(DecoderTest, AdviceOfChargeListingsAndTokens) {
  const std::string chargingCaseHead =
      Universal("0A", '0', "01010", "ENUMERATED (ChargingCase)") + ShortLength("01", "0000001", 1);
  struct Case {
    Member member;
    std::int16_t operation;
    std::string octets;
    std::int16_t result;
    std::string summary;
    std::string listing;
    const char* rest = "";
  };
  const Case cases[] = {
      // The charging request's invoke: the case from the vocabulary, its
      // token without a blank; an unknown case leaves the token empty.
      {kChargingRequest, 0, "0A 01 01", 0, "[charCase=aocd]",
       chargingCaseHead + Line("01", "00000001", "ChargingCase", ": chargingDuringACall(H1,D1)")},
      {kChargingRequest, 0, "0A 01 03", 0, "[charCase=]",
       chargingCaseHead + Line("03", "00000011", "ChargingCase", ": Unknown charging case(H3,D3)")},
      // Its result, by the universal tag: no token.
      {kChargingRequest, 1, "05 00", 0, "",
       Universal("05", '0', "00101", "NULL (ChargingInfoFollows)") +
           ShortLength("00", "0000000", 0)},
      {kChargingRequest, 1, "02 01 05", 0, "",
       Universal("02", '0', "00010", "INTEGER (AOC-S-CurrencyInfoList)") +
           ShortLength("01", "0000001", 1),
       "05"},
      {kChargingRequest, 1, "30 01 07", 0, "",
       Universal("30", '1', "10000", "SEQUENCE (AOC-S-SpecialArrInfo)") +
           ShortLength("01", "0000001", 1) +
           Line("07", "00000111", "AOC-S-SpecialArrInfo", ": (H7,D7)")},
      // The AOC-D currency: currency, amount, multiplier, type of charging
      // info and billing id. The amount is decimal in its line, hex in the
      // token.
      {kAOCDCurrency, 0, std::string("30 14 ") + kEuro + " 82 01 00 83 01 00", 0,
       std::string(kEuroToken) + "[toci=subTotal]",
       Universal("30", '1', "10000", "SEQUENCE") + ShortLength("14", "0010100", 20) + kEuroLines +
           kSubTotalLines + kNormalChargingLines},
      // A two-octet amount, and one of 0x8000 or more: never negative.
      {kRecordedCurrency, 0, "A1 0E 81 01 45 A2 09 81 02 01 2C 82 01 03", 0,
       "[cur=E,amount=12C,mul=1] ",
       Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("0E", "0001110", 14) +
           Context("81", '0', "00001", "Currency") + ShortLength("01", "0000001", 1) +
           Line("45", "01000101", "Currency", ": E") + Context("A2", '1', "00010", "Amount") +
           ShortLength("09", "0001001", 9) + Context("81", '0', "00001", "CurrencyAmount") +
           ShortLength("02", "0000010", 2) +
           Line("01", "00000001", "CurrencyAmount", ": (H12C,D300)") +
           Line("2C", "00101100", "(CurrencyAmount)", "") +
           Context("82", '0', "00010", "ENUMERATED (Multiplier)") +
           ShortLength("01", "0000001", 1) + Line("03", "00000011", "Multiplier", ": one")},
      // Without a currency the token has no opening bracket. An amount is
      // signed as encoded: 80 00 is -32768.
      {kRecordedCurrency, 0, "A1 07 02 02 80 00 82 01 06", 0, ",amount=FFFF8000,mul=1000] ",
       Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("07", "0000111", 7) +
           Universal("02", '0', "00010", "INTEGER (CurrencyAmount)") +
           ShortLength("02", "0000010", 2) +
           Line("80", "10000000", "CurrencyAmount", ": (H8000,D-32768)") +
           Line("00", "00000000", "(CurrencyAmount)", "") +
           Context("82", '0', "00010", "ENUMERATED (Multiplier)") +
           ShortLength("01", "0000001", 1) + Line("06", "00000110", "Multiplier", ": thousand")},
      // A three-octet amount is read whole, a line for each further octet;
      // the multiplier follows it.
      {kRecordedCurrency, 0, "A1 0D 81 01 45 A2 08 81 03 01 02 03 82 01 01", 0,
       "[cur=E,amount=10203,mul=1/100] ",
       Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("0D", "0001101", 13) +
           Context("81", '0', "00001", "Currency") + ShortLength("01", "0000001", 1) +
           Line("45", "01000101", "Currency", ": E") + Context("A2", '1', "00010", "Amount") +
           ShortLength("08", "0001000", 8) + Context("81", '0', "00001", "CurrencyAmount") +
           ShortLength("03", "0000011", 3) +
           Line("01", "00000001", "CurrencyAmount", ": (H10203,D66051)") +
           Line("02", "00000010", "(CurrencyAmount)", "") +
           Line("03", "00000011", "(CurrencyAmount)", "") +
           Context("82", '0', "00010", "ENUMERATED (Multiplier)") +
           ShortLength("01", "0000001", 1) +
           Line("01", "00000001", "Multiplier", ": oneHunderedth")},
      // Currency octets are shown as characters: Latin-1, a control octet as
      // ".", in the lines and in the token.
      {kRecordedCurrency, 0, "A1 0B 81 02 E9 0A A2 05 81 01 01 82 01 03", 0,
       "[cur=\xC3\xA9.,amount=1,mul=1] ",
       Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("0B", "0001011", 11) +
           Context("81", '0', "00001", "Currency") + ShortLength("02", "0000010", 2) +
           Line("E9", "11101001", "Currency", ": \xC3\xA9") +
           Line("0A", "00001010", "Currency", ": .") + Context("A2", '1', "00010", "Amount") +
           ShortLength("05", "0000101", 5) + Context("81", '0', "00001", "CurrencyAmount") +
           ShortLength("01", "0000001", 1) + Line("01", "00000001", "CurrencyAmount", ": 1") +
           Context("82", '0', "00010", "ENUMERATED (Multiplier)") +
           ShortLength("01", "0000001", 1) + Line("03", "00000011", "Multiplier", ": one")},
      // A currency longer than what remains: its token stays open.
      {kRecordedCurrency, 0, "A1 05 81 05 45 55", -1, "[cur=EU",
       Context("A1", '1', "00001", "RecordedCurrency") + ShortLength("05", "0000101", 5) +
           Context("81", '0', "00001", "Currency") + ShortLength("05", "0000101", 5) +
           Line("45", "01000101", "Currency", ": E") + Line("55", "01010101", "Currency", ": U")},
      // AOC-D charging units: free of charge, and the specific units with
      // type of charging info and billing id (its number's low five bits).
      {kAOCDChargingUnit, 0, "81 00", 0, "[ci=freeOfCharge]",
       Context("81", '0', "00001") + Line("  ", "---00001", "TagCode", ": NULL (FreeOfCharge)") +
           ShortLength("00", "0000000", 0)},
      {kAOCDChargingUnit, 0, "80 00", 0, "", Context("80", '0', "00000"), "00"},
      {kAOCDChargingUnit, 0, "30 0D A1 05 30 03 02 01 12 82 01 01 83 01 23", 0,
       "[units=12][toci=total]",
       Universal("30", '1', "10000", "SEQUENCE") + ShortLength("0D", "0001101", 13) +
           UnitsListLines("05", "0000101", 5) +
           Context("82", '0', "00010", "ENUMERATED (TypeOfChargingInfo)") +
           ShortLength("01", "0000001", 1) +
           Line("01", "00000001", "TypeOfChargingInfo", ": total") +
           Context("83", '0', "00011", "ENUMERATED (BillingId)") + ShortLength("01", "0000001", 1) +
           Line("23", "00100011", "BillingId", ": callForwardingUnconditional")},
      // AOC-E charging units: every entry of the list is listed, the token
      // keeps the first one's number; the billing id is at tag number 2.
      {kAOCEChargingUnit, 0, "30 11 30 0F A1 0A 30 03 02 01 12 30 03 02 01 05 82 01 00", 0,
       "[units=12]",
       Universal("30", '1', "10000", "SEQUENCE (AOC-E-ChargingUnitInfo)") +
           ShortLength("11", "0010001", 17) +
           Universal("30", '1', "10000", "SEQUENCE (SpecificChargingUnits)") +
           ShortLength("0F", "0001111", 15) + UnitsListLines("0A", "0001010", 10) +
           kSecondUnitsEntryLines + Context("82", '0', "00010", "ENUMERATED (BillingId)") +
           ShortLength("01", "0000001", 1) +
           Line("00", "00000000", "BillingId", ": normalCharging")},
      // The NULL alternative is chosen by its tag: 05 00 is the NULL...
      {kAOCDCurrency, 0, "05 00", 0, "", kChargeNotAvailableLines},
      {kAOCECurrency, 0, "05 00", 0, "", kChargeNotAvailableLines},
      {kAOCEChargingUnit, 0, "05 00 02 01 01", 0, "",
       Universal("05", '0', "00101", "NULL (AOC-E-ChargingUnitInfo)") +
           ShortLength("00", "0000000", 0) + Line("  ", "---00101", "chargeNotAvailable", ": NULL"),
       "02 01 01"},
      // ...while an argument of length 5 is a specific one (here free of
      // charge, which takes any context tag in AOC-E).
      {kAOCEChargingUnit, 0, "30 05 80 00 02 01 01", 0, "[ci=freeOfCharge]",
       Universal("30", '1', "10000", "SEQUENCE (AOC-E-ChargingUnitInfo)") +
           ShortLength("05", "0000101", 5) + Context("80", '0', "00000") +
           Line("  ", "---00000", "TagCode", ": NULL (FreeOfCharge)") +
           ShortLength("00", "0000000", 0),
       "02 01 01"},
      // AOC-E currency: the specific currency and, when octets remain, the
      // billing id at tag number 2.
      {kAOCECurrency, 0, std::string("30 14 30 12 ") + kEuro + " 82 01 01", 0, kEuroToken,
       Universal("30", '1', "10000", "SEQUENCE") + ShortLength("14", "0010100", 20) +
           Universal("30", '1', "10000", "SEQUENCE (SpecificCurrency)") +
           ShortLength("12", "0010010", 18) + kEuroLines +
           Context("82", '0', "00010", "ENUMERATED (BillingId)") + ShortLength("01", "0000001", 1) +
           Line("01", "00000001", "BillingId", ": reverseCharging")},
      {kAOCECurrency, 0, std::string("30 11 30 0F ") + kEuro, 0, kEuroToken,
       Universal("30", '1', "10000", "SEQUENCE") + ShortLength("11", "0010001", 17) +
           Universal("30", '1', "10000", "SEQUENCE (SpecificCurrency)") +
           ShortLength("0F", "0001111", 15) + kEuroLines},
      // The uncalled members.
      {kAOCDBillingId, 0, "83 01 02", 0, "",
       Context("83", '0', "00011", "ENUMERATED (BillingId)") + ShortLength("01", "0000001", 1) +
           Line("02", "00000010", "BillingId", ": creditCardCharging")},
      {kChargingAssociation, 0, "A1 03", 0, "", Context("A1", '1', "00001"), "03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    const MemberRun run = RunMember(c.member, c.operation, c.octets.c_str());
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(run.listing, c.listing);
    EXPECT_EQ(run.rest, Octets(c.rest));
  }
}

// How far the members get on short, odd or unknown input.
TEST_F(DecoderTest, AdviceOfChargeEnds) {
  struct Case {
    Member member;
    std::int16_t operation;
    const char* octets;
    std::int16_t result;
    const char* summary;
    int lines;
    const char* rest;
  };
  const Case cases[] = {
      // The charging request: other nOperation values read nothing; the
      // result reads nothing after a tag that is not universal.
      {kChargingRequest, 2, "0A 01 01", 0, "", 0, "0A 01 01"},
      {kChargingRequest, -1, "0A 01 01", 0, "", 0, "0A 01 01"},
      {kChargingRequest, 1, "A1 03 02 01 01", 0, "", 0, "A1 03 02 01 01"},
      {kChargingRequest, 1, "01 01 FF", 0, "", 0, "01 01 FF"},
      {kChargingRequest, 1, "1F", 0, "", 0, "1F"},
      {kChargingRequest, 1, "", -1, "", 0, ""},
      {kChargingRequest, 1, "30 01", -1, "", 5, ""},
      {kChargingRequest, 0, "0A 01", -1, "", 5, ""},
      {kChargingRequest, 0, "", -1, "", 0, ""},
      // Recorded currency: nothing after its head; a missing low octet of
      // the amount; a missing multiplier.
      {kRecordedCurrency, 0, "A1 03", -1, "", 5, ""},
      {kRecordedCurrency, 0, "A1 04 02 02 01", -1, "", 10, ""},
      {kRecordedCurrency, 0, "A1 04 02 01 01 82", -1, ",amount=1", 14, ""},
      // Recorded units: an empty list; a list cut by the end of the element;
      // an entry without its SEQUENCE runs out inside the list's own length
      // (the octet after the list stays); an entry of tag number 5 (a NULL:
      // not available) needs no SEQUENCE and has no number.
      {kRecordedUnitsList, 0, "A1 00 30 03 02 01 03", -1, "", 5, "30 03 02 01 03"},
      {kRecordedUnitsList, 0, "A1 09 30 03 02 01 03", 0, "[units=3]", 16, ""},
      {kRecordedUnitsList, 0, "A1 03 02 01 03 30", -1, "", 13, "30"},
      {kRecordedUnitsList, 0, "A1 02 05 00", 0, "", 10, ""},
      // Type of charging info: a tag that is not context specific ends it
      // with 0; an unknown type gives -1 without a line or token.
      {kTypeOfChargingInfo, 0, "02 01 00", 0, "", 3, "01 00"},
      {kTypeOfChargingInfo, 0, "82 01 05", -1, "", 5, ""},
      {kTypeOfChargingInfo, 0, "82 01", -1, "", 5, ""},
      {kBillingId, 0, "83 01", -1, "", 5, ""},
      {kChargingAssociation, 0, "", -1, "", 0, ""},
      // The operations need an argument.
      {kAOCDCurrency, 0, "", -1, "", 0, ""},
      {kAOCDChargingUnit, 0, "", -1, "", 0, ""},
      {kAOCECurrency, 0, "", -1, "", 0, ""},
      {kAOCEChargingUnit, 0, "", -1, "", 0, ""},
      // AOC-D currency needs its billing id; without it the element's
      // octets are not dropped.
      {kAOCDCurrency, 0, "30 03 A1 01", -1, "", 10, ""},
      // AOC-D charging units: the specific units end where the element ends.
      {kAOCDChargingUnit, 0, "30 00", -1, "", 5, ""},
      {kAOCDChargingUnit, 0, "30 07 A1 05 30 03 02 01 03", 0, "[units=3]", 21, ""},
      {kAOCDChargingUnit, 0, "81", -1, "[ci=freeOfCharge]", 3, ""},
      // AOC-E charging units without units.
      {kAOCEChargingUnit, 0, "30 02 30 00", -1, "", 10, ""},
      {kAOCEChargingUnit, 0, "30 02 81", -1, "[ci=freeOfCharge]", 8, ""},
      {kAOCECurrency, 0, "30 02 30 00", -1, "", 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + ": " + c.octets);
    const MemberRun run = RunMember(c.member, c.operation, c.octets);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(LineCount(run.listing), c.lines) << run.listing;
    EXPECT_EQ(run.rest, Octets(c.rest));
  }
}

// ---- the dispatch and the kept decoder -------------------------------------------------

TEST_F(DecoderTest, AdviceOfChargeOperationsAndTheKeptDecoder) {
  auto& kept = orvin::State().glob_objAOC;
  // A result before any advice-of-charge invoke gets a new decoder, kept as
  // an invoke's would be.
  ASSERT_FALSE(kept);
  const ElementRun early =
      RunElement<ClsFacilityIE>("91 A2 0A 02 01 05 30 05 02 01 1E 05 00", "fac");
  EXPECT_EQ(early.result, 0);
  EXPECT_EQ(early.summary, "fac{Res,invId=5,opNr=1E(ChargingRequest)} ");
  EXPECT_TRUE(early.rest.empty());
  ASSERT_TRUE(kept);

  struct Case {
    const char* octets;
    const char* summary;
    bool invoke;  // an invoke replaces the kept decoder, a result uses it
  };
  const Case cases[] = {
      {"91 A1 09 02 01 05 02 01 1E 0A 01 02",
       "fac{Inv,invId=05,opNr=1E(ChargingRequest) [charCase=aoce]} ", true},
      {"91 A1 08 02 01 06 02 01 24 30 02 81 00",
       "fac{Inv,invId=06,opNr=24(AOCEChargingUnit) [ci=freeOfCharge]} ", true},
      // The result of the charging request runs on the second invoke's
      // decoder.
      {"91 A2 0A 02 01 05 30 05 02 01 1E 05 00", "fac{Res,invId=5,opNr=1E(ChargingRequest)} ",
       false},
      {"91 A1 08 02 01 07 02 01 23 05 00", "fac{Inv,invId=07,opNr=23(AOCECurrency)} ", true},
      {"91 A1 08 02 01 08 02 01 22 81 00",
       "fac{Inv,invId=08,opNr=22(AOCDChargingUnit) [ci=freeOfCharge]} ", true},
      // An AOC-D currency ends the element: the component after it is not
      // decoded.
      {"91 A1 08 02 01 09 02 01 21 05 00 A1 06 02 01 0A 02 01 22",
       "fac{Inv,invId=09,opNr=21(AOCDCurrency)} ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    const std::shared_ptr<ClsAOC> before = kept;
    const ElementRun run = RunElement<ClsFacilityIE>(c.octets, "fac");
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_TRUE(run.rest.empty());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept != before, c.invoke);
  }

  orvin::ResetThreadState();
  EXPECT_FALSE(orvin::State().glob_objAOC);
}

TEST_F(DecoderTest, EveryPrefixOfTheAdviceOfChargeContentsDecodes) {
  const char* const contents[] = {
      "91 A1 1F 02 01 05 02 01 21 30 14 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 01 82 01 00 83 "
      "01 00",
      "91 A1 14 02 01 05 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 23",
      "91 A1 1F 02 01 05 02 01 23 30 14 30 12 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 01 82 01 "
      "01",
      "91 A1 19 02 01 05 02 01 24 30 11 30 0F A1 0A 30 03 02 01 12 30 03 02 01 05 82 01 00",
      "91 A1 09 02 01 05 02 01 1E 0A 01 01 A2 0A 02 01 05 30 05 02 01 1E 30 01 07",
  };
  for (const char* hex : contents) {
    ForEveryPrefix(hex, {0x1C}, [](const ElementRun& run, std::size_t, int) {
      EXPECT_TRUE(run.result == 0 || run.result == -1) << run.result;
      EXPECT_TRUE(run.listing.empty() || run.listing.ends_with("\r\n"));
      EXPECT_EQ(run.summary.rfind("kw", 0), 0u);
    });
  }
}

// ---- whole frames -----------------------------------------------------------------------

namespace {

constexpr const char* kAOCDCurrencyFrame =
    "08 01 85 62 1C 20 91 A1 1D 02 01 05 02 01 21 30 14 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 "
    "01 82 01 00 83 01 00";
constexpr const char* kAOCDChargingUnitFrame =
    "08 01 85 62 1C 18 91 A1 15 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 00";
constexpr const char* kAOCECurrencyDisconnect =
    "08 01 85 45 08 02 80 90 1C 1F 91 A1 1C 02 01 07 02 01 23 30 14 30 12 A1 0C 81 03 45 55 52 A2 "
    "05 81 01 64 82 01 01 82 01 00";
constexpr const char* kAOCEChargingUnitRelease =
    "08 01 85 4D 1C 1C 91 A1 19 02 01 08 02 01 24 30 11 30 0F A1 0A 30 03 02 01 12 30 03 02 01 05 "
    "82 01 00";
constexpr const char* kChargingRequestSetup =
    "08 01 05 05 04 03 80 90 A3 1C 0C 91 A1 09 02 01 09 02 01 1E 0A 01 01";
constexpr const char* kChargingRequestConnect =
    "08 01 85 07 1C 0D 91 A2 0A 02 01 09 30 05 02 01 1E 05 00";

// The Facility element's header lines, for its length.
std::string FacilityHeader(const char* hex, const char* bits, int length) {
  return std::string(" 1C   00011100    InfoElement              : Facility\r\n ") + hex + "   " +
         bits + "       Length                : " + std::to_string(length) + "\r\n";
}

// The profile octet 91 as the Facility decoder lists it.
constexpr const char* kProfileLines =
    " 91   1-------       ExtensionBit          : no extension\r\n"
    "      -00-----       Spare\r\n"
    "      ---10001       ServiceDiscriminator  : supplementary service applications\r\n";

// The profile octet 91, the component's tag and length, and an invoke's
// identifier and local operation value.
std::string InvokeLines(const char* lengthHex, const char* lengthBits, int length,
                        const char* idHex, const char* idBits, const std::string& idText,
                        const char* opHex, const char* opBits, const std::string& opText) {
  return kProfileLines + Context("A1", '1', "00001", "InvokeComponent") +
         ShortLength(lengthHex, lengthBits, length) +
         Universal("02", '0', "00010", "INTEGER (InvokeIdentifier)") +
         ShortLength("01", "0000001", 1) + Line(idHex, idBits, "InvokeIdentifier", idText) +
         Universal("02", '0', "00010", "INTEGER (OperationNumber)") +
         ShortLength("01", "0000001", 1) + Line(opHex, opBits, "Operation value", opText);
}

// The layer-3 one-line text as the terminal joins it.
std::string Layer3Summary(const orvin::ClsBinaryInterface& entry) {
  std::string out = entry.header ? entry.header->strTextOut : "";
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strTextOut;
  return out;
}

// The Facility element of the last decode: header and contents lines.
std::string FacilityListing(const orvin::ClsBinaryInterface& entry) {
  if (!entry.ColIe) return "";
  for (const auto& ie : *entry.ColIe)
    if (ie->m_strHeader.starts_with(" 1C ")) return ie->m_strHeader + ie->m_strBinOut;
  return "";
}

}  // namespace

TEST_F(DecoderTest, AdviceOfChargeDuringTheCallEndToEnd) {
  auto& currency = Decode(kAOCDCurrencyFrame, "NT->TE", "L3");
  EXPECT_EQ(FacilityListing(currency),
            FacilityHeader("20", "00100000", 32) +
                InvokeLines("1D", "0011101", 29, "05", "00000101", ": (H5,D5)", "21", "00100001",
                            ": AOCDCurrency(H21,D33)") +
                Universal("30", '1', "10000", "SEQUENCE") + ShortLength("14", "0010100", 20) +
                kEuroLines + kSubTotalLines + kNormalChargingLines);
  EXPECT_EQ(Layer3Summary(currency),
            "pd:DSS1 cr:85 Facility fac{Inv,invId=05,opNr=21(AOCDCurrency) "
            "[cur=EUR,amount=64,mul=1/100] [toci=subTotal]} ");

  auto& units = Decode(kAOCDChargingUnitFrame, "NT->TE", "L3");
  EXPECT_EQ(FacilityListing(units),
            FacilityHeader("18", "00011000", 24) +
                InvokeLines("15", "0010101", 21, "06", "00000110", ": (H6,D6)", "22", "00100010",
                            ": AOCDChargingUnit(H22,D34)") +
                Universal("30", '1', "10000", "SEQUENCE") + ShortLength("0D", "0001101", 13) +
                UnitsListLines("05", "0000101", 5) +
                Context("82", '0', "00010", "ENUMERATED (TypeOfChargingInfo)") +
                ShortLength("01", "0000001", 1) +
                Line("01", "00000001", "TypeOfChargingInfo", ": total") + kNormalChargingLines);
  EXPECT_EQ(Layer3Summary(units),
            "pd:DSS1 cr:85 Facility fac{Inv,invId=06,opNr=22(AOCDChargingUnit) "
            "[units=12][toci=total]} ");
}

TEST_F(DecoderTest, AdviceOfChargeAtTheEndOfTheCallEndToEnd) {
  auto& disconnect = Decode(kAOCECurrencyDisconnect, "NT->TE", "L3");
  ASSERT_TRUE(disconnect.ColIe);
  EXPECT_EQ(disconnect.ColIe->Count(), 2u);
  EXPECT_EQ(FacilityListing(disconnect),
            FacilityHeader("1F", "00011111", 31) +
                InvokeLines("1C", "0011100", 28, "07", "00000111", ": (H7,D7)", "23", "00100011",
                            ": AOCECurrency(H23,D35)") +
                Universal("30", '1', "10000", "SEQUENCE") + ShortLength("14", "0010100", 20) +
                Universal("30", '1', "10000", "SEQUENCE (SpecificCurrency)") +
                ShortLength("12", "0010010", 18) + kEuroLines +
                Context("82", '0', "00010", "ENUMERATED (BillingId)") +
                ShortLength("01", "0000001", 1) +
                Line("00", "00000000", "BillingId", ": normalCharging"));
  EXPECT_EQ(Layer3Summary(disconnect),
            "pd:DSS1 cr:85 Disconnect cause[cv=10(normCallClear)!] fac{Inv,invId=07,"
            "opNr=23(AOCECurrency) [cur=EUR,amount=64,mul=1/100]} ");

  auto& release = Decode(kAOCEChargingUnitRelease, "NT->TE", "L3");
  EXPECT_EQ(FacilityListing(release),
            FacilityHeader("1C", "00011100", 28) +
                InvokeLines("19", "0011001", 25, "08", "00001000", ": (H8,D8)", "24", "00100100",
                            ": AOCEChargingUnit(H24,D36)") +
                Universal("30", '1', "10000", "SEQUENCE (AOC-E-ChargingUnitInfo)") +
                ShortLength("11", "0010001", 17) +
                Universal("30", '1', "10000", "SEQUENCE (SpecificChargingUnits)") +
                ShortLength("0F", "0001111", 15) + UnitsListLines("0A", "0001010", 10) +
                kSecondUnitsEntryLines + Context("82", '0', "00010", "ENUMERATED (BillingId)") +
                ShortLength("01", "0000001", 1) +
                Line("00", "00000000", "BillingId", ": normalCharging"));
  EXPECT_EQ(Layer3Summary(release),
            "pd:DSS1 cr:85 Release fac{Inv,invId=08,opNr=24(AOCEChargingUnit) [units=12]} ");
}

TEST_F(DecoderTest, ChargingRequestInTheSetupAndItsResultInTheConnect) {
  auto& setup = Decode(kChargingRequestSetup, "TE->NT", "L3");
  EXPECT_EQ(FacilityListing(setup),
            FacilityHeader("0C", "00001100", 12) +
                InvokeLines("09", "0001001", 9, "09", "00001001", ": (H9,D9)", "1E", "00011110",
                            ": ChargingRequest(H1E,D30)") +
                Universal("0A", '0', "01010", "ENUMERATED (ChargingCase)") +
                ShortLength("01", "0000001", 1) +
                Line("01", "00000001", "ChargingCase", ": chargingDuringACall(H1,D1)"));
  EXPECT_EQ(Layer3Summary(setup),
            "pd:DSS1 cr:05 Setup bc[itc=0(speech),itr=10] fac{Inv,invId=09,"
            "opNr=1E(ChargingRequest) [charCase=aocd]} ");
  const std::shared_ptr<ClsAOC> kept = orvin::State().glob_objAOC;
  ASSERT_TRUE(kept);

  auto& connect = Decode(kChargingRequestConnect, "NT->TE", "L3");
  EXPECT_EQ(
      FacilityListing(connect),
      FacilityHeader("0D", "00001101", 13) +
          Line("91", "1-------", "ExtensionBit", ": no extension") +
          Line("  ", "-00-----", "Spare", "").substr(0, 26) + "\r\n" +
          Line("  ", "---10001", "ServiceDiscriminator", ": supplementary service applications") +
          Context("A2", '1', "00010", "ReturnResultComponent") + ShortLength("0A", "0001010", 10) +
          Universal("02", '0', "00010", "INTEGER (InvokeIdentifier)") +
          ShortLength("01", "0000001", 1) +
          Line("09", "00001001", "InvokeIdentifier", ": (H9,D9)") +
          Universal("30", '1', "10000", "SEQUENCE") + ShortLength("05", "0000101", 5) +
          Universal("02", '0', "00010", "INTEGER (OperationNumber)") +
          ShortLength("01", "0000001", 1) +
          Line("1E", "00011110", "Operation value", ": ChargingRequest(H1E,D30)") +
          Universal("05", '0', "00101", "NULL (ChargingInfoFollows)") +
          ShortLength("00", "0000000", 0));
  EXPECT_EQ(Layer3Summary(connect),
            "pd:DSS1 cr:85 Connect fac{Res,invId=9,opNr=1E(ChargingRequest)} ");
  // The result ran on the invoke's decoder, which outlived its frame.
  EXPECT_EQ(orvin::State().glob_objAOC, kept);
}
