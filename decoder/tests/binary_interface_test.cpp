// The frame decode entry: which results a frame leaves, and that each call
// replaces them.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <string>
#include <string_view>
#include <thread>

#include "decoder_fixture.h"

namespace {

// Every Q.931 frame below that starts "08 01 05 05" lists these header lines first.
const char* const kSetupHeaderTeToNt =
    "Layer 3: Q.931 TE->NT (User to Network)\r\n"
    " 08   00001000    ProtocolDiscriminator    : DSS1 (H8,D8)\r\n"
    " 01   00000001    LengthOfTheCallRef       : 1\r\n"
    " 05   0-------    CallRefFlag              : Orgination Side\r\n"
    "      -0000101    CallReference            : (H5,D5)\r\n"
    " 05   00000101    MessageType              : Setup\r\n";

}  // namespace

// "L3" starts decoding at the protocol discriminator, so no address or control result exists. 0xA1
// is a single-octet element, and 0x78 carries a length of 2.
TEST_F(DecoderTest, LayerThreeMessage) {
  auto& e = Decode("08 01 05 05 A1 78 02 01 02", "TE->NT", "L3");
  EXPECT_FALSE(e.Adress);
  EXPECT_FALSE(e.Control);
  EXPECT_FALSE(e.headerX31);
  ASSERT_TRUE(e.header);
  ASSERT_TRUE(e.ColIe);
  EXPECT_EQ(e.strMsgDir, "TE->NT");
  EXPECT_EQ(e.header->m_strMsgDir, "TE->NT");
  ASSERT_EQ(e.ColIe->Count(), 2u);
  // Elements are numbered from 1 in Item.
  EXPECT_EQ(e.ColIe->Item(1)->m_intIeNr, 0xA1);
  EXPECT_EQ(e.ColIe->Item(2)->m_intIeNr, 0x78);
  EXPECT_EQ(Listing(e),
            std::string(kSetupHeaderTeToNt) +
                " A1   10100001    InfoElement              : SendingComplete\r\n"
                " 78   01111000    InfoElement              : TransitNetworkSelection\r\n"
                " 02   00000010       Length                : 2\r\n");
  EXPECT_EQ(e.header->strTextOut, "pd:DSS1 cr:05 Setup ");
  EXPECT_EQ(e.ColIe->Item(1)->m_strTextOut, "sendComp ");
  EXPECT_EQ(e.ColIe->Item(2)->m_strTextOut, "trNetworkSel ");

  // The decode leaves the direction, the message type and the tag-analysis flag in the shared
  // state. "TE->NT" maps to direction 1.
  auto& state = orvin::State();
  EXPECT_EQ(state.glob_strDirection, "TE->NT");
  EXPECT_EQ(state.glob_intDirection, 1);
  EXPECT_EQ(state.glob_intMsgType, 5);
  EXPECT_TRUE(state.glob_bTagAnalysis);
}

// A framing error ends the frame at the element where it happens. That element gets no header
// text, and its listing is the error line followed by a dump of every octet from its identifier to
// the frame's end.
TEST_F(DecoderTest, FramingErrorsInAFrame) {
  struct Case {
    const char* frame;
    std::size_t elements;
    const char* lastElementListing;
  };
  // The cases cover an identifier that is not expected (0x7A), a length of zero after 0xA1 and
  // 0xA0, and a length of 5 with only 3 octets left.
  const Case cases[] = {
      {"08 01 05 05 A1 7A 01 02", 2,
       "decoding error:[4.0] unexpected information element ((H7A,D122))\r\n"
       " 7A   01111010       (not decoded)\r\n"
       " 01   00000001       (not decoded)\r\n"
       " 02   00000010       (not decoded)\r\n"},
      // The third element fails: later octets are only in its dump.
      {"08 01 05 05 A1 A0 78 00 12", 3,
       "decoding error:[4.2] informations element with lenght field equal zero not exist \r\n"
       " 78   01111000       (not decoded)\r\n"
       " 00   00000000       (not decoded)\r\n"
       " 12   00010010       (not decoded)\r\n"},
      {"08 01 05 05 78 05 01 02 03", 1,
       "decoding error:[4.3] value in length field is not equal with the really lenght of "
       "information element content \r\n"
       " 78   01111000       (not decoded)\r\n"
       " 05   00000101       (not decoded)\r\n"
       " 01   00000001       (not decoded)\r\n"
       " 02   00000010       (not decoded)\r\n"
       " 03   00000011       (not decoded)\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    auto& e = Decode(c.frame, "TE->NT", "L3");
    ASSERT_TRUE(e.ColIe);
    ASSERT_EQ(e.ColIe->Count(), c.elements);
    const auto& last = *e.ColIe->Item(static_cast<int>(c.elements));
    EXPECT_TRUE(last.m_strHeader.empty());
    EXPECT_EQ(last.m_strBinOut, c.lastElementListing);
    // The whole listing ends with the dump.
    const std::string listing = Listing(e);
    EXPECT_EQ(listing.rfind(kSetupHeaderTeToNt, 0), 0u);
    EXPECT_EQ(listing.substr(listing.size() - std::string(c.lastElementListing).size()),
              c.lastElementListing);
  }
}

// "L2" decodes only the address and control fields, even though a Q.931 message follows.
TEST_F(DecoderTest, LayerTwoTagLeavesLayerThree) {
  auto& e = Decode("00 81 00 00 08 01 05 05 A1", "TE->NT", "L2");
  EXPECT_TRUE(e.Adress);
  EXPECT_TRUE(e.Control);
  EXPECT_FALSE(e.header);
  EXPECT_FALSE(e.ColIe);
  EXPECT_FALSE(e.headerX31);
}

TEST_F(DecoderTest, WholeFrameOnSapi0) {
  auto& e = Decode("00 81 00 00 08 01 05 05 A1", "TE->NT", "L-");
  ASSERT_TRUE(e.Adress && e.Control && e.header && e.ColIe);
  EXPECT_EQ(e.ColIe->Count(), 1u);
  EXPECT_EQ(e.Adress->m_strTextOut, "cmd sapi=00 tei=40");
  EXPECT_EQ(e.Control->m_strTextOut, "frmGrp=iFrm frmTyp=I n(s)=00 n(r)=00 ");
  EXPECT_EQ(e.header->strTextOut, "pd:DSS1 cr:05 Setup ");
}

// Address 0xFC gives SAPI 0xFC >> 2 = 63, so only layer 2 is decoded.
TEST_F(DecoderTest, TeiManagementFrameHasNoLayerThree) {
  auto& e = Decode("FC FF 03 0F 12 34 01 FF", "TE->NT", "L-");
  EXPECT_TRUE(e.Adress);
  EXPECT_TRUE(e.Control);
  EXPECT_FALSE(e.header);
  EXPECT_FALSE(e.ColIe);
  EXPECT_FALSE(e.headerX31);
}

// Address 0x40 gives SAPI 16, which is decoded as X.31 under both "L-" and "L2". This differs from
// the Q.931 case, where "L2" stops at layer 2.
TEST_F(DecoderTest, X31OnSapi16) {
  for (const char* layer : {"L-", "L2"}) {
    SCOPED_TRACE(layer);
    auto& e = Decode("40 81 00 00 10 00 0B 00", "TE->NT", layer);
    ASSERT_TRUE(e.headerX31);
    EXPECT_FALSE(e.header);
    EXPECT_FALSE(e.ColIe);
    EXPECT_EQ(e.headerX31->strAusgabe.rfind("Layer 3: X.31 TE->NT (User to Network)\r\n", 0), 0u);
    EXPECT_EQ(e.headerX31->strVerline.rfind("TE->NT X.31 ", 0), 0u);
    EXPECT_EQ(e.headerX31->intModulo, 1);
  }

  // An RR frame leaves nothing after the control field.
  EXPECT_FALSE(Decode("40 81 01 0B", "TE->NT", "L-").headerX31);

  // The payload of an S or U frame is listed octet by octet.
  auto& ui = Decode("40 81 03 AA BB", "NT->TE", "L-");
  ASSERT_TRUE(ui.headerX31);
  EXPECT_EQ(ui.headerX31->strAusgabe,
            " AA   10101010    Not decoded              : (HAA,D170)\r\n"
            " BB   10111011    Not decoded              : (HBB,D187)\r\n");
  EXPECT_TRUE(ui.headerX31->strVerline.empty());
  EXPECT_FALSE(ui.header);
}

TEST_F(DecoderTest, TagsThatDecodeNothing) {
  // The layer tag must match exactly, so lower case, an empty tag or extra characters decode
  // nothing. "NT->TE" sets direction 0.
  for (const char* layer : {"L1", "", "l3", "L-x"}) {
    SCOPED_TRACE(layer);
    auto& e = Decode("08 01 05 05", "NT->TE", layer);
    EXPECT_FALSE(e.Adress || e.Control || e.header || e.ColIe || e.headerX31);
    EXPECT_EQ(e.strMsgDir, "NT->TE");
    EXPECT_EQ(orvin::State().glob_intDirection, 0);
  }
  // Hex that is empty, has an odd digit count or is not hex decodes nothing. The direction is
  // still stored, and "te->nt" in lower case still maps to 1.
  for (const char* hex : {"", "0", "08 01 05 0", "no digits"}) {
    SCOPED_TRACE(hex);
    auto& e = Decode(hex, "te->nt", "L3");
    EXPECT_FALSE(e.Adress || e.Control || e.header || e.ColIe || e.headerX31);
    EXPECT_EQ(e.strMsgDir, "te->nt");
    EXPECT_EQ(orvin::State().glob_strDirection, "te->nt");
    EXPECT_EQ(orvin::State().glob_intDirection, 1);
  }
}

TEST_F(DecoderTest, EachStageStopsTheFrame) {
  // A single address octet fails with [1.0]. Only the address result exists, and its listing holds
  // the error and dump.
  auto& a = Decode("02", "NT->TE", "L-");
  ASSERT_TRUE(a.Adress);
  EXPECT_FALSE(a.Control || a.header || a.ColIe);
  EXPECT_EQ(a.Adress->m_strBinOut,
            "Layer 2: Q.921 NT->TE (Network to User)\r\n"
            "decoding error:[1.0] adress field too short \r\n"
            " 02   00000010       (not decoded)\r\n");

  // Protocol discriminator 0x09 is unknown. The header result holds the error, and no element list
  // is made.
  auto& h = Decode("02 81 00 00 09 01 05", "NT->TE", "L-");
  ASSERT_TRUE(h.header);
  EXPECT_FALSE(h.ColIe);
  EXPECT_EQ(h.header->strBinOut,
            "Layer 3: Q.931 NT->TE (Network to User)\r\n"
            "decoding error:[3.1] unknown protocol discriminator \r\n"
            " 09   00001001       (not decoded)\r\n"
            " 01   00000001       (not decoded)\r\n"
            " 05   00000101       (not decoded)\r\n");
  EXPECT_TRUE(h.header->m_strMsgDir.empty());  // set only after a successful header
}

// A second decode of the same frame gives equal texts in new header and list objects. Each call
// replaces its results and does not refill the old ones.
TEST_F(DecoderTest, FullFrameDecodedTwice) {
  const char* frame = "02 81 00 00 08 01 05 05 A1 78 02 01 02";
  auto& e = Decode(frame, "NT->TE", "L-");
  const std::string listing = Listing(e);
  const std::string l2 = e.Control->m_strTextOut;
  const auto firstHeader = e.header;
  const auto firstElements = e.ColIe;
  ASSERT_EQ(firstElements->Count(), 2u);

  Decode(frame, "NT->TE", "L-");
  EXPECT_EQ(Listing(e), listing);
  EXPECT_EQ(e.Control->m_strTextOut, l2);
  EXPECT_EQ(e.ColIe->Count(), 2u);
  EXPECT_NE(e.header, firstHeader);
  EXPECT_NE(e.ColIe, firstElements);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(e.ColIe->Item(i)->m_strTextOut, firstElements->Item(i)->m_strTextOut);
  }
}

// The second frame stops after the control field. The results of the previous frame are dropped
// from the entry, but objects a client still holds keep their texts.
TEST_F(DecoderTest, NextFrameShowsNothingOfThePreviousOne) {
  auto& e = Decode("02 81 00 00 08 01 05 05 A1 78 02 01 02", "NT->TE", "L-");
  const auto keptAddress = e.Adress;
  const auto keptElements = e.ColIe;
  const std::string keptListing = keptAddress->m_strBinOut;

  // Shorter and failing earlier.
  Decode("02 81 0D 00", "TE->NT", "L-");
  ASSERT_TRUE(e.Adress && e.Control);
  EXPECT_FALSE(e.header);
  EXPECT_FALSE(e.ColIe);
  EXPECT_NE(e.Adress, keptAddress);
  EXPECT_EQ(e.Adress->m_strBinOut.find("NT->TE"), std::string::npos);

  // Results a client kept are unchanged.
  EXPECT_EQ(keptAddress->m_strBinOut, keptListing);
  EXPECT_EQ(keptElements->Count(), 2u);

  // A shorter layer-3 message: only its own elements.
  Decode("08 01 85 07", "NT->TE", "L3");
  ASSERT_TRUE(e.ColIe);
  EXPECT_EQ(e.ColIe->Count(), 0u);
  EXPECT_FALSE(e.Adress);
  EXPECT_EQ(e.header->strTextOut, "pd:DSS1 cr:85 Connect ");
}

// Each thread gets its own default entry and its own state. The other thread starts with no
// header, and its "NT->TE" decode changes neither this thread's header nor the direction this
// thread sees.
TEST_F(DecoderTest, DefaultEntryObjectIsPerThread) {
  auto* mine = &orvin::DefaultBinaryInterface();
  Decode("08 01 05 05", "TE->NT", "L3");
  orvin::ClsBinaryInterface* other = nullptr;
  bool otherHadHeader = true;
  std::thread([&] {
    other = &orvin::DefaultBinaryInterface();
    otherHadHeader = static_cast<bool>(other->header);
    other->DecodeBinaryLine("02 81 01 0B", "NT->TE", "L2");
  }).join();
  EXPECT_NE(other, mine);
  EXPECT_FALSE(otherHadHeader);
  EXPECT_TRUE(mine->header);
  EXPECT_EQ(orvin::State().glob_strDirection, "TE->NT");
}

namespace {

// A client object of a thread that decodes when the thread ends, after the
// library's own per-thread record has gone.
struct DecodesAtThreadEnd {
  // This is set by the thread before it ends, and the destructor writes through it.
  std::string* summary = nullptr;
  // The destructor decodes once with the default entry and once with an object of its own. Both
  // summaries are joined, so the test sees whether each decode worked.
  ~DecodesAtThreadEnd() {
    auto& entry = orvin::DefaultBinaryInterface();
    entry.DecodeBinaryLine("08 01 05 05 A1", "TE->NT", "L3");
    if (entry.header) *summary = entry.header->strTextOut;
    orvin::ClsBinaryInterface own;
    own.DecodeBinaryLine("08 01 85 07", "NT->TE", "L3");
    if (own.header) *summary += own.header->strTextOut;
  }
};

}  // namespace

// The decode works and leaves nothing behind (the test build checks leaks).
TEST_F(DecoderTest, DecodeInAThreadLocalDestructorLeavesNoRecord) {
  std::string summary;
  std::thread([&summary] {
    // The thread_local is constructed on its first use, before the library's entry. Thread-local
    // objects are destroyed in reverse order, so this destructor runs after the library's record
    // is gone.
    thread_local DecodesAtThreadEnd client;  // built before the library's record
    client.summary = &summary;
    orvin::DefaultBinaryInterface().DecodeBinaryLine("08 01 05 05", "TE->NT", "L3");
  }).join();
  EXPECT_EQ(summary, "pd:DSS1 cr:05 Setup pd:DSS1 cr:85 Connect ");
#if defined(__SANITIZE_ADDRESS__)
  // A result of 0 means the leak check found no leaks.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// An element object that only the previous frame's list held is taken over
// for the element at its place in the next frame: it must show nothing of
// what it held, exactly as a new one.
TEST_F(DecoderTest, ElementsOfTheNextFrameStartAsNew) {
  // The first frame has three elements: 0x04 with 3 octets, 0x08 with 2 octets, and 0x7A, which
  // fails. The second frame also has three elements, so each place in the list is taken over.
  auto& e = Decode("08 01 05 05 04 03 80 90 A3 08 02 80 90 7A 01", "TE->NT", "L3");
  ASSERT_EQ(e.ColIe->Count(), 3u);
  const auto held = *e.ColIe->begin();  // a client holds the first element
  const std::string heldListing = held->m_strBinOut;

  Decode("08 01 05 05 A1 78 02 01 02 A1", "TE->NT", "L3");
  ASSERT_EQ(e.ColIe->Count(), 3u);
  EXPECT_NE(*e.ColIe->begin(), held);
  EXPECT_EQ(held->m_strBinOut, heldListing);
  // A default-constructed element gives the values the third element must have, since a
  // single-octet 0xA1 sets no length.
  const orvin::ClsIE fresh;
  for (const auto& element : *e.ColIe) {
    SCOPED_TRACE(element->m_intIeNr);
    EXPECT_FALSE(element->m_obj);
    EXPECT_EQ(element->m_strBinOut, "");
    EXPECT_EQ(element->m_strTextOut.back(), ' ');
  }
  const auto& second = *(e.ColIe->begin() + 1);
  EXPECT_EQ(second->m_intIeNr, 0x78);
  EXPECT_EQ(second->m_nIELen, 2);
  // The raw contents of 0x78 are kept as its two octets, without the identifier or the length.
  EXPECT_EQ(second->m_strLineIE, std::string("\x01\x02", 2));
  const auto& third = *(e.ColIe->begin() + 2);
  EXPECT_EQ(third->m_nIELen, fresh.m_nIELen);
  EXPECT_EQ(third->m_strLength, fresh.m_strLength);
  EXPECT_EQ(third->m_strTextOut, "sendComp ");
  // The failure of the element that stood there before is gone too.
  third->ErrorHandler();
  EXPECT_EQ(third->m_strBinOut, "");
}

// A client that takes the listing in pieces gets the same listing as one
// that joins the results' texts, whatever stops the frame and however long
// it is; the elements keep their summary texts, not their listings.
TEST_F(DecoderTest, ListingHandedOutInPiecesIsTheWholeListing) {
  // The frames cover long elements, a 700-octet SAPI 16 payload and each way a frame can stop:
  // framing errors, no control field, a message with no elements, and a tag that stops at layer 2.
  std::string longSapi16 = "40 01 03";
  for (int i = 0; i < 700; ++i) longSapi16 += " 5A";
  std::string displays = "08 01 05 05 A1";
  // This adds three elements of identifier 0x28, each with a length of 5.
  for (int i = 0; i < 3; ++i) displays += " 28 05 41 42 43 44 45";
  const struct {
    const char* hex;
    const char* layer;
  } kFrames[] = {
      {"08 01 05 05 A1 78 02 01 02", "L3"},
      {displays.c_str(), "L3"},
      {"02 01 00 00 08 01 05 05 A1 04 03 80 90 A3 70 05 81 31 32 33", "L-"},
      {"08 01 05 05 A1 78 09 01", "L3"},     // an element longer than the frame
      {"08 01 05 05 A1 FF 01 00 A1", "L3"},  // an unknown element
      {"08 01 05 05 A1 78 00", "L3"},        // a length of zero
      {longSapi16.c_str(), "L-"},
      {"40 01 03 5A", "L-"},
      {"40 01 00 00 10 01 0B 00", "L-"},  // an I frame on SAPI 16
      {"02 01 00", "L-"},                 // no control field
      {"08 01 05 05", "L3"},
      {"08 01 05 05 A1", "L2"},
  };
  orvin::ClsBinaryInterface streaming;
  std::string pieces;
  // With a sink set, the listing goes to the sink piece by piece as it is made.
  streaming.listingSink = [&pieces](std::string_view piece) { pieces.append(piece); };
  // Twice, so that the second round starts from the storage of the first.
  for (int round = 0; round < 2; ++round) {
    for (const auto& frame : kFrames) {
      SCOPED_TRACE(frame.hex);
      auto& joined = Decode(frame.hex, "TE->NT", frame.layer);
      pieces.clear();
      streaming.DecodeBinaryLine(frame.hex, "TE->NT", frame.layer);
      // The joined pieces must equal the listing that a decode without a sink builds from its
      // results.
      EXPECT_EQ(pieces, Listing(joined));
      // Framing errors in these frames must not set the failure flag.
      EXPECT_FALSE(streaming.bDecodeFailed);
      ASSERT_EQ(static_cast<bool>(streaming.ColIe), static_cast<bool>(joined.ColIe));
      if (!joined.ColIe) continue;
      ASSERT_EQ(streaming.ColIe->Count(), joined.ColIe->Count());
      // The element lists must match in size and in summary text, element by element.
      for (int i = 1; i <= static_cast<int>(joined.ColIe->Count()); ++i) {
        EXPECT_EQ(streaming.ColIe->Item(i)->m_strTextOut, joined.ColIe->Item(i)->m_strTextOut);
        EXPECT_TRUE(streaming.ColIe->Item(i)->m_strHeader.empty());
        EXPECT_TRUE(streaming.ColIe->Item(i)->m_strBinOut.empty());
      }
    }
  }
}
