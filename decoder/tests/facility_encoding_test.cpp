// Facility values read as they are encoded: integers as long as their
// length, every entry of a recorded-units list, long-form lengths in several
// octets; and where the octets cannot be read on (an indefinite length, a
// length past the element, a number too long), one line that says the rest
// is not decoded, with nothing read after it.

#include <ostream>
#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

struct EncodedCase {
  const char* what;
  const char* frame;               // layer 3, network to user
  std::vector<std::string> lines;  // in this order, each a whole listing line
  const char* summary;             // the Facility element's token
  bool stops;                      // the last line is the listing's last
};

std::string Line(const char* text) {
  return std::string(text) + "\r\n";
}

const EncodedCase kCases[] = {
    {"units 300 (02 02 01 2C)",
     "08 01 85 62 1C 19 91 A1 16 02 01 06 02 01 22 30 0E A1 06 30 04 02 02 01 2C 82 01 01 83 01 00",
     {" 01   00000001       RecordedNumberOfUnits : 300",
      " 2C   00101100       (RecordedNumberOfUnits)",
      " 01   00000001       TypeOfChargingInfo    : total"},
     "fac{Inv,invId=06,opNr=22(AOCDChargingUnit) [units=12C][toci=total]} ",
     false},
    {"units 65,536 (02 03 01 00 00)",
     "08 01 85 62 1C 1A 91 A1 17 02 01 06 02 01 22 30 0F A1 07 30 05 02 03 01 00 00 82 01 01 83 01 "
     "00",
     {" 01   00000001       RecordedNumberOfUnits : 65536",
      " 00   00000000       (RecordedNumberOfUnits)",
      " 00   00000000       (RecordedNumberOfUnits)",
      " 01   00000001       TypeOfChargingInfo    : total"},
     "fac{Inv,invId=06,opNr=22(AOCDChargingUnit) [units=10000][toci=total]} ",
     false},
    {"an amount of three octets, the multiplier after it",
     "08 01 85 62 1C 22 91 A1 1F 02 01 05 02 01 21 30 16 A1 0E 81 03 45 55 52 A2 07 81 03 01 86 A0 "
     "82 01 01 82 01 00 83 01 00",
     {" 01   00000001       CurrencyAmount        : (H186A0,D100000)",
      " 86   10000110       (CurrencyAmount)      ", " A0   10100000       (CurrencyAmount)      ",
      " 01   00000001       Multiplier            : oneHunderedth"},
     "fac{Inv,invId=05,opNr=21(AOCDCurrency) [cur=EUR,amount=186A0,mul=1/100] [toci=subTotal]} ",
     false},
    {"two recorded-units entries",
     "08 01 85 4D 1C 1C 91 A1 19 02 01 08 02 01 24 30 11 30 0F A1 0A 30 03 02 01 12 30 03 02 01 05 "
     "82 01 00",
     {" 12   00010010       RecordedNumberOfUnits : 18",
      " 30   00------       TagClass              : universal",
      " 05   00000101       RecordedNumberOfUnits : 5",
      " 00   00000000       BillingId             : normalCharging"},
     "fac{Inv,invId=08,opNr=24(AOCEChargingUnit) [units=12]} ",
     false},
    {"a component length in two octets (82 00 15)",
     "08 01 85 62 1C 1A 91 A1 82 00 15 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 "
     "00",
     {" 82   10000010       FormatLength          : long (length is next 2 bytes)",
      " 00   00000000       Length                : 21",
      " 15   00010101       (Length)              ",
      " 06   00000110       InvokeIdentifier      : (H6,D6)",
      " 12   00010010       RecordedNumberOfUnits : 18"},
     "fac{Inv,invId=06,opNr=22(AOCDChargingUnit) [units=12][toci=total]} ",
     false},
    {"an indefinite length",
     "08 01 85 62 1C 1A 91 A1 80 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 00 00 "
     "00",
     {" 80   10000000       Not decoded           : the rest of the element (indefinite length)"},
     "fac{Inv,} ",
     true},
    {"a component longer than its element",
     "08 01 85 62 1C 18 91 A1 30 02 01 06 02 01 22 30 0D A1 05 30 03 02 01 12 82 01 01 83 01 00",
     {"      -0110000       Length                : 48",
      "      --------       Not decoded           : the rest of the element (a component of 48 "
      "octets with 21 left)"},
     "fac{Inv,} ",
     true},
    {"units of five octets",
     "08 01 85 62 1C 1C 91 A1 19 02 01 06 02 01 22 30 11 A1 09 30 07 02 05 01 02 03 04 05 82 01 01 "
     "83 01 00",
     {"      -0000101       Length                : 5",
      "      --------       Not decoded           : the rest of the element (an INTEGER of 5 "
      "octets)"},
     "fac{Inv,invId=06,opNr=22(AOCDChargingUnit)} ",
     true},
    {"an argument length in five octets",
     "08 01 85 62 1C 10 91 A1 0D 02 01 06 02 01 22 30 85 00 00 00 00 03",
     {" 85   10000101       Not decoded           : the rest of the element (a length in 5 "
      "octets)"},
     "fac{Inv,invId=06,opNr=22(AOCDChargingUnit)} ",
     true},
};

// A case by what it shows, in the test's name and its failures.
void PrintTo(const EncodedCase& c, std::ostream* os) {
  *os << c.what;
}

class FacilityEncodingTest : public DecoderTest,
                             public ::testing::WithParamInterface<EncodedCase> {};

TEST_P(FacilityEncodingTest, ListsTheValuesAsEncoded) {
  const EncodedCase& c = GetParam();
  auto& entry = Decode(c.frame, "NT->TE", "L3");
  ASSERT_TRUE(entry.ColIe);
  const orvin::ClsIE* found = nullptr;
  for (const auto& ie : *entry.ColIe)
    if (ie->m_intIeNr == 0x1C) found = ie.get();
  ASSERT_NE(found, nullptr) << c.what;
  const orvin::ClsIE& facility = *found;
  const std::string& listing = facility.m_strBinOut;
  std::size_t from = 0;
  for (const std::string& line : c.lines) {
    const std::size_t at = listing.find(Line(line.c_str()), from);
    ASSERT_NE(at, std::string::npos) << c.what << ": no line\n"
                                     << line << "\nafter\n"
                                     << listing.substr(from);
    from = at + line.size() + 2;
  }
  // After the line that stops the element nothing is listed.
  if (c.stops) {
    EXPECT_EQ(from, listing.size()) << c.what << "\n" << listing;
  }
  EXPECT_EQ(facility.m_strTextOut, c.summary) << c.what;
  EXPECT_FALSE(entry.bDecodeFailed);
}

INSTANTIATE_TEST_SUITE_P(Frames, FacilityEncodingTest, ::testing::ValuesIn(kCases));

// A reader called by itself, on a part of an element, writes the same line
// and returns -1 to its caller instead of ending anything.
TEST_F(DecoderTest, AReaderCalledAloneReportsTheStopAndFails) {
  orvin::ClsFacilityIE facility;
  auto octets = Octets("80 02 01 05");
  std::int16_t length = 0;
  std::string listing;
  EXPECT_EQ(facility.DecodeLengthFormat(octets, length, listing), -1);
  EXPECT_EQ(listing,
            " 80   10000000       Not decoded           : the rest of the element (indefinite "
            "length)\r\n");
}

}  // namespace
