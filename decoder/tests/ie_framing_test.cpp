// Information element framing and the dispatch to element decoders.

#include <stdexcept>
#include <string>

#include "decoder_fixture.h"

namespace {

// A decoder that shows what it was handed; registered under an identifier
// that no element uses.
class RecordingDecoder : public orvin::IeDecoder {
 public:
  orvin::OctetBuffer received;
  std::int16_t Decode(orvin::OctetBuffer& strIe, std::string& strBinOut,
                      std::string& strTextOut) override {
    received = strIe;
    strIe.clear();
    strBinOut += "line\r\n";
    strTextOut += "=x ";
    return 7;
  }
};
constexpr int kRecordingId = 0x99;
ORVIN_REGISTER_IE_DECODER(kRecordingId, RecordingDecoder);

class ThrowingDecoder : public orvin::IeDecoder {
 public:
  std::int16_t Decode(orvin::OctetBuffer&, std::string&, std::string&) override {
    throw std::runtime_error("fault");
  }
};
constexpr int kThrowingId = 0x9A;
ORVIN_REGISTER_IE_DECODER(kThrowingId, ThrowingDecoder);

}  // namespace

// Worked frame: 04 is the identifier, 03 the length and 80 90 A3 the content, so A1 stays in the
// buffer. BuiltIE returns 1 when octets remain after the element, 0 when the element ends the
// frame (as for "A1" alone below) and -1 on a framing error.
TEST_F(DecoderTest, ElementWithLengthAndContents) {
  orvin::ClsIE ie;
  auto frame = Octets("04 03 80 90 A3 A1");
  ASSERT_EQ(ie.BuiltIE(frame), 1);
  EXPECT_EQ(frame, Octets("A1"));
  EXPECT_EQ(ie.m_intIeNr, 4);
  EXPECT_EQ(ie.m_nIELen, 3);
  EXPECT_EQ(ie.m_strLineIE, Octets("80 90 A3"));
  // After framing, the mnemonic has no trailing blank. The blank is added only when Decode finds
  // no decoder class, as with "sendComp " below.
  EXPECT_EQ(ie.m_strTextOut, "bc");
  // Each header line holds the octet in hex, its eight bits and then the name or value. The length
  // line's label is indented three more characters than the identifier's.
  EXPECT_EQ(ie.m_strHeader,
            " 04   00000100    InfoElement              : BearerCapability\r\n"
            " 03   00000011       Length                : 3\r\n");
  EXPECT_EQ(ie.m_strIe, "InfoElement              : BearerCapability");
  // m_strByteIE and m_strIe are the hex/bit part and the name part that make up the first header
  // line, and m_strLength is the value part of the second.
  EXPECT_EQ(ie.m_strByteIE, "04   00000100");
  EXPECT_EQ(ie.m_strLength, "Length                : 3");
  EXPECT_TRUE(ie.m_strBinOut.empty());
  // The element name starts at character 46, like every field value.
  EXPECT_EQ(ie.m_strHeader.find("BearerCapability"), 45u);
}

// Single-octet elements have no length octet, so m_nIELen stays 0 and the decoder gets the
// identifier octet itself. For BF and D2 the expected number keeps only the high nibble (0xB0,
// 0xD0), while A0 and A1 keep their whole value.
TEST_F(DecoderTest, SingleOctetElements) {
  struct Case {
    const char* octets;
    int ieNr;
    const char* header;
    const char* mnemonic;
  };
  const Case cases[] = {
      {"A1 78", 0xA1, " A1   10100001    InfoElement              : SendingComplete\r\n",
       "sendComp"},
      {"A0 78", 0xA0, " A0   10100000    InfoElement              : MoreData\r\n", "md"},
      {"BF 78", 0xB0, " BF   10111111    InfoElement              : CongestionLevel\r\n", "conLev"},
      {"B0 78", 0xB0, " B0   10110000    InfoElement              : CongestionLevel\r\n", "conLev"},
      {"D2 78", 0xD0, " D2   11010010    InfoElement              : RepeatIndicator\r\n", "repInd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    orvin::ClsIE ie;
    auto frame = Octets(c.octets);
    // The identifier is copied before BuiltIE removes it from the frame.
    const auto identifier = frame.substr(0, 1);
    ASSERT_EQ(ie.BuiltIE(frame), 1);
    EXPECT_EQ(frame, Octets("78"));
    EXPECT_EQ(ie.m_intIeNr, c.ieNr);
    EXPECT_EQ(ie.m_nIELen, 0);
    EXPECT_EQ(ie.m_strLineIE, identifier);  // the decoder gets the identifier octet itself
    EXPECT_EQ(ie.m_strHeader, c.header);
    EXPECT_EQ(ie.m_strTextOut, c.mnemonic);
  }

  // Without a decoder class the mnemonic gets one blank and nothing is listed.
  orvin::ClsIE sending;
  // Nothing follows the element, so BuiltIE returns 0 instead of 1.
  auto frame = Octets("A1");
  ASSERT_EQ(sending.BuiltIE(frame), 0);
  // 0xA1 has no decoder class, so Decode returns 0 and leaves m_obj empty.
  EXPECT_EQ(sending.Decode(), 0);
  EXPECT_EQ(sending.m_strTextOut, "sendComp ");
  EXPECT_FALSE(sending.m_obj);
  EXPECT_TRUE(sending.m_strBinOut.empty());
}

// The 00 header line has one more blank before its label and no length line, although m_nIELen is
// still 2.
TEST_F(DecoderTest, SegmentedMessageHasNoLengthLine) {
  orvin::ClsIE ie;
  auto frame = Octets("00 02 81 05");
  ASSERT_EQ(ie.BuiltIE(frame), 0);
  EXPECT_EQ(ie.m_strHeader, " 00   00000000     InfoElement              : SegmentedMessage\r\n");
  EXPECT_EQ(ie.m_strLineIE, Octets("81 05"));
  EXPECT_EQ(ie.m_nIELen, 2);
}

// 0x78 is a known element without a decoder class. It is framed, nothing is listed, and Decode
// appends the blank to its mnemonic.
TEST_F(DecoderTest, ElementWithoutDecoderClassIsFramedOnly) {
  orvin::ClsIE ie;
  auto frame = Octets("78 02 01 02 A1");
  ASSERT_EQ(ie.BuiltIE(frame), 1);
  EXPECT_EQ(ie.Decode(), 0);
  EXPECT_FALSE(ie.m_obj);
  EXPECT_EQ(ie.m_strHeader,
            " 78   01111000    InfoElement              : TransitNetworkSelection\r\n"
            " 02   00000010       Length                : 2\r\n");
  EXPECT_TRUE(ie.m_strBinOut.empty());
  EXPECT_EQ(ie.m_strTextOut, "trNetworkSel ");
}

// For each case, BuiltIE returns -1, takes no octets and writes no header. Fields set before the
// fault remain: the number, mnemonic and length for errors 4.2 and 4.3. ErrorHandler then writes
// the error text followed by a dump of the whole original frame. For example, 7A is shown as H7A
// and D122, and 08 is a multi-octet identifier with no length octet after it.
TEST_F(DecoderTest, ElementFramingErrors) {
  struct Case {
    const char* octets;
    const char* error;
    int ieNr;
    const char* textOut;
    int length;
  };
  const Case cases[] = {
      {"7A 01 02", "decoding error:[4.0] unexpected information element ((H7A,D122))", 0, "", 0},
      {"91 08 01 80", "decoding error:[4.0] unexpected information element ((H91,D145))", 0, "", 0},
      {"08", "decoding error:[4.1] non single octet informations element without lenght field", 0,
       "", 0},
      {"78 00 12",
       "decoding error:[4.2] informations element with lenght field equal zero not exist ", 0x78,
       "trNetworkSel", 0},
      {"78 05 01 02 03",
       "decoding error:[4.3] value in length field is not equal with the really lenght of "
       "information element content ",
       0x78, "trNetworkSel", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.octets);
    orvin::ClsIE ie;
    const auto original = Octets(c.octets);
    auto frame = original;
    ASSERT_EQ(ie.BuiltIE(frame), -1);
    EXPECT_EQ(frame, original);  // nothing taken
    EXPECT_EQ(ie.m_intIeNr, c.ieNr);
    EXPECT_EQ(ie.m_strTextOut, c.textOut);
    EXPECT_EQ(ie.m_nIELen, c.length);
    EXPECT_TRUE(ie.m_strHeader.empty());
    ie.ErrorHandler();
    EXPECT_EQ(ie.m_strBinOut,
              c.error + std::string("\r\n") + orvin::Binary::ErrorDump("", original));
  }

  // One literal dump, and what is set after a length error.
  orvin::ClsIE past;
  auto frame = Octets("78 05 01 02 03");
  ASSERT_EQ(past.BuiltIE(frame), -1);
  // The content buffer holds the three octets that are present, although the length octet says 5.
  EXPECT_EQ(past.m_strLineIE, Octets("01 02 03"));
  EXPECT_EQ(past.m_strLength, "Length                : 5");
  EXPECT_EQ(past.m_strIe, "InfoElement              : TransitNetworkSelection");
  past.ErrorHandler();
  EXPECT_EQ(past.m_strBinOut,
            "decoding error:[4.3] value in length field is not equal with the really lenght of "
            "information element content \r\n"
            " 78   01111000       (not decoded)\r\n"
            " 05   00000101       (not decoded)\r\n"
            " 01   00000001       (not decoded)\r\n"
            " 02   00000010       (not decoded)\r\n"
            " 03   00000011       (not decoded)\r\n");
}

// Decode runs without BuiltIE here: it creates a decoder from the registry by m_intIeNr, keeps it
// in m_obj and passes it m_strLineIE. The decoder's return value (7) is passed through, and the
// decoder's output is appended. "rec" + "=x " shows that no blank is added when a decoder class
// exists.
TEST_F(DecoderTest, DispatchToTheRegisteredDecoder) {
  orvin::ClsIE ie;
  ie.m_intIeNr = kRecordingId;
  ie.m_strTextOut = "rec";
  ie.m_strLineIE = Octets("01 02");
  EXPECT_EQ(ie.Decode(), 7);
  auto decoder = ie.ObjAs<RecordingDecoder>();
  ASSERT_TRUE(decoder);
  EXPECT_EQ(decoder->received, Octets("01 02"));
  // The decoder cleared the buffer it was handed, so it worked on m_strLineIE itself.
  EXPECT_TRUE(ie.m_strLineIE.empty());
  EXPECT_EQ(ie.m_strBinOut, "line\r\n");
  EXPECT_EQ(ie.m_strTextOut, "rec=x ");
  EXPECT_FALSE(ie.ObjAs<orvin::ClsFacilityIE>());

  // A new decoder object per element.
  orvin::ClsIE again;
  again.m_intIeNr = kRecordingId;
  again.Decode();
  // Two elements with the same identifier hold different decoder objects.
  EXPECT_NE(again.m_obj, ie.m_obj);

  // A decoder that throws ends its element with -1; nothing escapes.
  orvin::ClsIE faulty;
  faulty.m_intIeNr = kThrowingId;
  // The exception from ThrowingDecoder is caught inside Decode and turned into -1.
  EXPECT_EQ(faulty.Decode(), -1);

  // An identifier outside the element table decodes nothing.
  orvin::ClsIE unknown;
  unknown.m_intIeNr = 0x98;
  EXPECT_EQ(unknown.Decode(), -1);
  EXPECT_FALSE(unknown.m_obj);
  EXPECT_TRUE(unknown.m_strTextOut.empty());
}

// Registry rules: identifiers below 0 or above 255 are never found or registered, and a null
// factory is refused. A second registration under a used identifier returns false and leaves the
// first class in place.
TEST_F(DecoderTest, DecoderRegistry) {
  EXPECT_TRUE(orvin::HasIeDecoder(kRecordingId));
  EXPECT_FALSE(orvin::HasIeDecoder(0x98));
  EXPECT_FALSE(orvin::HasIeDecoder(-1));
  EXPECT_FALSE(orvin::HasIeDecoder(256));
  EXPECT_FALSE(orvin::CreateIeDecoder(0x98));
  // An identifier keeps its first decoder.
  EXPECT_FALSE(orvin::RegisterIeDecoderClass<ThrowingDecoder>(kRecordingId));
  EXPECT_TRUE(std::dynamic_pointer_cast<RecordingDecoder>(orvin::CreateIeDecoder(kRecordingId)));
  EXPECT_FALSE(orvin::RegisterIeDecoderClass<ThrowingDecoder>(256));
  EXPECT_FALSE(orvin::RegisterIeDecoder(0x97, nullptr));
  // The Facility element is dispatched to its decoder class.
  EXPECT_TRUE(orvin::HasIeDecoder(0x1C));
}

// The five content octets end the frame, so BuiltIE returns 0. The Facility decoder is expected to
// report service discriminator 0x11 for the first content octet 0x91.
TEST_F(DecoderTest, FacilityElementGoesToItsDecoder) {
  orvin::ClsIE ie;
  auto frame = Octets("1C 05 91 A1 02 02 01");
  ASSERT_EQ(ie.BuiltIE(frame), 0);
  ie.Decode();
  auto facility = ie.ObjAs<orvin::ClsFacilityIE>();
  ASSERT_TRUE(facility);
  EXPECT_EQ(facility->intServiceDiscriminator, 0x11);
  EXPECT_EQ(ie.m_strTextOut.rfind("fac{", 0), 0u);
}
