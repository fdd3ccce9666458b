// A whole Setup message with party numbers, a display and a date/time,
// decoded through the frame decode entry.

#include <string>

#include "decoder_fixture.h"
#include "elements/party_numbers.h"
#include "elements/text_time_identity.h"

TEST_F(DecoderTest, SetupWithNumbersDisplayAndDateTime) {
  auto& entry = Decode(
      "08 01 05 05"            // call control, call reference 05, Setup
      " 6C 04 01 80 35 36"     // calling party number 56
      " 70 03 81 33 34"        // called party number 34
      " 28 02 41 42"           // display AB
      " 29 05 63 0B 05 0E 1E"  // 5.11.99 14:30
      ,
      "TE->NT", "L3");
  ASSERT_TRUE(entry.header);
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 4u);

  const auto& calling = *entry.ColIe->Item(1);
  const auto& called = *entry.ColIe->Item(2);
  const auto& display = *entry.ColIe->Item(3);
  const auto& dateTime = *entry.ColIe->Item(4);

  // In a Setup the numbers are bare digits, so that the terminal can join
  // them as calling->called.
  EXPECT_EQ(calling.m_strTextOut, "56 ");
  EXPECT_EQ(called.m_strTextOut, "34 ");
  EXPECT_EQ(display.m_strTextOut, "display[ia5=AB] ");
  EXPECT_EQ(dateTime.m_strTextOut, "dateTime[dt=05.11.99-14:30] ");

  auto clg = calling.ObjAs<orvin::ClsCallingPartyNumber>();
  auto cld = called.ObjAs<orvin::ClsCalledPartyNumber>();
  auto dsp = display.ObjAs<orvin::ClsDisplay>();
  auto dt = dateTime.ObjAs<orvin::ClsDateTime>();
  ASSERT_TRUE(clg && cld && dsp && dt);
  EXPECT_EQ(clg->m_strCallingPartyNumber, "56");
  EXPECT_EQ(clg->m_intNumPlan, 1);
  EXPECT_EQ(cld->m_strCalledPartyNumber, "34");
  EXPECT_EQ(dsp->m_strDisplay, "AB");
  EXPECT_EQ(dt->m_intYear, 99);
  EXPECT_EQ(dt->m_intMinute, 30);

  EXPECT_TRUE(called.m_strLineIE.empty());
  EXPECT_EQ(called.m_strBinOut,
            " 81   1-------       ExtensionBit          : no extension\r\n"
            "      -000----       TypeOfNumber          : unknown\r\n"
            "      ----0001       NumberingPlan         : ISDN/Telephony numbering plan\r\n"
            " 33   0-------       Spare\r\n"
            "      -0110011       NumberDigits          : 3\r\n"
            " 34   0-------       Spare\r\n"
            "      -0110100       NumberDigits          : 4\r\n");
  EXPECT_TRUE(dateTime.m_strHeader.ends_with(" 05   00000101       Length                : 5\r\n"));
  EXPECT_TRUE(Listing(entry).ends_with(" 1E   00011110       Minute                : 30\r\n"));
}

TEST_F(DecoderTest, InformationWithCalledNumberKeepsTheKeyword) {
  // Overlap sending: digits in an Information message, a cut calling number
  // after them.
  auto& entry = Decode("08 01 85 7B 70 02 81 37 6C 01 01", "TE->NT", "L3");
  ASSERT_TRUE(entry.ColIe);
  ASSERT_EQ(entry.ColIe->Count(), 2u);
  EXPECT_EQ(entry.ColIe->Item(1)->m_strTextOut, "cldPN[ia5=7] ");
  EXPECT_EQ(entry.ColIe->Item(2)->m_strTextOut, "clgPN");
}
