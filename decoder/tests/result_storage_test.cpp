// New results take over the string storage of the results they replace
// (when no client holds those any more): the listings and summaries must be
// those of a fresh decode, results a client holds must stay as they are,
// and a replaced result must be gone as before.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "decoder_fixture.h"

namespace {

struct Frame {
  const char* hex;
  const char* direction;
  const char* layer;
};

// Frames of different shapes one after the other: long and short element
// lists, frames without header or elements, errors at each stage.
const Frame kFrames[] = {
    {"02 81 00 00 08 01 05 05 04 03 80 90 A3 18 01 83 6C 06 00 80 33 34 35 36 70 04 81 31 32 33",
     "NT->TE", "L-"},
    {"02 81 01 0B", "NT->TE", "L-"},
    {"00 81 00 02 08 01 85 07 1E 02 81 88", "TE->NT", "L-"},
    {"08 01 05 05 A1 78 02 01 02", "TE->NT", "L3"},
    {"02 81 00 00 08 01 05 4D 08 02 80 90", "NT->TE", "L-"},
    {"FE FF 03 0F 12 34 02 81", "NT->TE", "L-"},
    {"02 81 00 00 08 02 80 01 5A 08 03 80 90 A2 28 04 41 42 43 44", "NT->TE", "L-"},
    {"00 81 00 04 08 01 05 05 04 01", "TE->NT", "L-"},
    {"02", "NT->TE", "L-"},
    {"08 01 05 05 78 05 01", "TE->NT", "L3"},
};

struct Texts {
  std::string listing;
  std::vector<std::string> summaries;
};

Texts TextsOf(const orvin::ClsBinaryInterface& e) {
  Texts texts;
  if (e.Adress) {
    texts.listing += e.Adress->m_strBinOut;
    texts.summaries.push_back(e.Adress->m_strTextOut);
  }
  if (e.Control) {
    texts.listing += e.Control->m_strBinOut;
    texts.summaries.push_back(e.Control->m_strTextOut);
  }
  if (e.header) {
    texts.listing += e.header->strBinOut;
    texts.summaries.push_back(e.header->strTextOut);
  }
  if (e.ColIe)
    for (const auto& ie : *e.ColIe) {
      texts.listing += ie->m_strHeader + ie->m_strBinOut;
      texts.summaries.push_back(ie->m_strTextOut);
      texts.summaries.push_back(ie->m_strIe + "|" + ie->m_strByteIE + "|" + ie->m_strLength);
    }
  return texts;
}

// Each frame decoded by a fresh entry object on a fresh thread.
std::vector<Texts> FreshTexts() {
  std::vector<Texts> texts;
  for (const Frame& frame : kFrames) {
    std::thread([&] {
      orvin::ClsBinaryInterface entry;
      entry.DecodeBinaryLine(frame.hex, frame.direction, frame.layer);
      texts.push_back(TextsOf(entry));
    }).join();
  }
  return texts;
}

}  // namespace

TEST_F(DecoderTest, ResultsDecodedOneAfterAnotherEqualFreshOnes) {
  const std::vector<Texts> fresh = FreshTexts();
  auto& e = orvin::DefaultBinaryInterface();
  // Twice through the frames, so that every frame follows frames of other
  // shapes.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
      SCOPED_TRACE(kFrames[i].hex);
      e.DecodeBinaryLine(kFrames[i].hex, kFrames[i].direction, kFrames[i].layer);
      const Texts texts = TextsOf(e);
      EXPECT_EQ(texts.listing, fresh[i].listing);
      EXPECT_EQ(texts.summaries, fresh[i].summaries);
    }
}

TEST_F(DecoderTest, HeldResultsStayAndReplacedOnesAreGone) {
  auto& e = orvin::DefaultBinaryInterface();
  e.DecodeBinaryLine(kFrames[0].hex, kFrames[0].direction, kFrames[0].layer);
  ASSERT_TRUE(e.ColIe && e.ColIe->Count() >= 3);
  // A client holds the control field and the second element, nothing else.
  const auto control = e.Control;
  const auto element = e.ColIe->Item(2);
  const std::string controlListing = control->m_strBinOut;
  const std::string elementListing = element->m_strHeader + element->m_strBinOut;
  const std::weak_ptr<orvin::clsAdress> address = e.Adress;
  const std::weak_ptr<orvin::ClsIE> firstElement = e.ColIe->Item(1);

  for (const Frame& frame : kFrames) e.DecodeBinaryLine(frame.hex, frame.direction, frame.layer);

  EXPECT_EQ(control->m_strBinOut, controlListing);
  EXPECT_EQ(element->m_strHeader + element->m_strBinOut, elementListing);
  EXPECT_NE(e.Control, control);
  // Results nobody held are destroyed, as before.
  EXPECT_TRUE(address.expired());
  EXPECT_TRUE(firstElement.expired());
}
