// A decode that runs out of memory says so: the entry object reports the
// failure and the listing ends with a decoding-error line, never quietly cut.
// This program replaces the global allocation functions, so that an
// allocation of the decoding thread can be made to fail on purpose.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "orvin.h"
#include "replaced_allocation.h"
#include "tabrix.h"

namespace {

// -1: allocations succeed. Otherwise the number of allocations that still
// succeed before one fails; with tExhausted, every later one fails too.
thread_local long tAllocationsLeft = -1;
thread_local bool tExhausted = false;
thread_local bool tFailed = false;

}  // namespace

void* kito::replaced_allocation::Allocate(std::size_t size) noexcept {
  if (tAllocationsLeft == 0) {
    tFailed = true;
    if (!tExhausted) tAllocationsLeft = -1;
    return nullptr;
  }
  if (tAllocationsLeft > 0) --tAllocationsLeft;
  return std::malloc(size == 0 ? 1 : size);
}

void kito::replaced_allocation::Free(void* p) noexcept {
  std::free(p);
}

namespace {

std::string Listing(const orvin::ClsBinaryInterface& entry) {
  std::string out;
  if (entry.Adress) out += entry.Adress->m_strBinOut;
  if (entry.Control) out += entry.Control->m_strBinOut;
  if (entry.headerX31) out += entry.headerX31->strAusgabe;
  if (entry.header) out += entry.header->strBinOut;
  if (entry.ColIe)
    for (const auto& ie : *entry.ColIe) out += ie->m_strHeader + ie->m_strBinOut;
  return out;
}

struct Frame {
  std::string hex;
  std::string layer;
};

// A SETUP with elements of several decoders, an element framing error, a
// layer-2 frame, an X.31 frame and advice-of-charge Facility elements.
const Frame kFrames[] = {
    {"02 81 00 00 08 01 05 05 04 03 80 90 A3 18 01 89 6C 06 00 81 34 35 36 37 70 04 81 31 32 "
     "33 28 05 48 61 6C 6C 6F 29 05 63 0B 05 0E 1E A1",
     "L-"},
    {"08 01 85 07 08 02 80 90 7E 05 04 41 42 43 44 7A 01 02", "L3"},
    {"02 81 01 0B", "L-"},
    {"40 81 03 AA BB CC", "L-"},
    // Advice of charge: its decoder, kept across frames, is made inside the
    // operation dispatch.
    {"08 01 05 05 04 03 80 90 A3 1C 0C 91 A1 09 02 01 09 02 01 1E 0A 01 01", "L3"},
    {"08 01 85 62 1C 20 91 A1 1D 02 01 05 02 01 21 30 14 A1 0C 81 03 45 55 52 A2 05 81 01 64 82 01 "
     "01 82 01 00 83 01 00",
     "L3"},
};

// A frame by its octets, in the test's name and its failures.
void PrintTo(const Frame& frame, std::ostream* os) {
  *os << frame.layer << ' ' << frame.hex;
}

class OutOfMemoryTest : public ::testing::TestWithParam<Frame> {
 protected:
  void SetUp() override {
    tabrix::ResetThreadState();
    orvin::ResetThreadState();
  }
  void TearDown() override {
    tAllocationsLeft = -1;
    tExhausted = false;
    orvin::DefaultBinaryInterface().listingSink = nullptr;
    tabrix::ResetThreadState();
    orvin::ResetThreadState();
  }
};

// Fails the n-th allocation of a decode for every n until a decode needs no
// more: each run that met a failure reports it and ends its listing with the
// error line; the others give the whole listing. With `handOut` the listing
// checked is what a client got handed out in pieces.
void FailEachAllocationInTurn(const Frame& frame, bool handOut) {
  const std::string direction = "TE->NT";
  auto& entry = orvin::DefaultBinaryInterface();
  // The vocabulary is loaded before, as in a running program.
  entry.DecodeBinaryLine(frame.hex, direction, frame.layer);
  ASSERT_FALSE(entry.bDecodeFailed);
  const std::string whole = Listing(entry);
  const std::string errorLine = std::string(orvin::Binary::kDecodeFailedText) + "\r\n";
  std::string pieces;
  if (handOut) {
    // Room for every piece: the client takes them without allocating.
    pieces.reserve(2 * whole.size() + 4096);
    entry.listingSink = [&pieces](std::string_view piece) { pieces.append(piece); };
  }
  const auto listingOf = [&] { return handOut ? pieces : Listing(entry); };

  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    pieces.clear();
    tFailed = false;
    tAllocationsLeft = n;
    entry.DecodeBinaryLine(frame.hex, direction, frame.layer);
    tAllocationsLeft = -1;
    const std::string listing = listingOf();
    if (!tFailed) {
      EXPECT_FALSE(entry.bDecodeFailed);
      EXPECT_EQ(listing, whole);
      break;
    }
    ASSERT_TRUE(entry.bDecodeFailed);
    if (!listing.empty()) {
      ASSERT_GE(listing.size(), errorLine.size());
      EXPECT_EQ(listing.substr(listing.size() - errorLine.size()), errorLine);
    }
    ASSERT_LT(n, 100000);
  }
  // The next decode starts afresh.
  pieces.clear();
  entry.DecodeBinaryLine(frame.hex, direction, frame.layer);
  EXPECT_FALSE(entry.bDecodeFailed);
  EXPECT_EQ(listingOf(), whole);
}

TEST_P(OutOfMemoryTest, OneFailedAllocationIsReported) {
  FailEachAllocationInTurn(GetParam(), false);
}

// The same with the listing handed to a client in pieces: the error line is
// still the last it gets.
TEST_P(OutOfMemoryTest, OneFailedAllocationIsReportedInTheHandedOutListing) {
  FailEachAllocationInTurn(GetParam(), true);
}

// Memory that stays exhausted from the n-th allocation on: reported, no crash.
TEST_P(OutOfMemoryTest, ExhaustedMemoryIsReported) {
  const Frame& frame = GetParam();
  const std::string direction = "TE->NT";
  auto& entry = orvin::DefaultBinaryInterface();
  entry.DecodeBinaryLine(frame.hex, direction, frame.layer);
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    tFailed = false;
    tExhausted = true;
    tAllocationsLeft = n;
    entry.DecodeBinaryLine(frame.hex, direction, frame.layer);
    tAllocationsLeft = -1;
    tExhausted = false;
    EXPECT_EQ(entry.bDecodeFailed, tFailed);
    if (!tFailed) break;
    ASSERT_LT(n, 100000);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, OutOfMemoryTest, ::testing::ValuesIn(kFrames));

}  // namespace

namespace {

// The tester's text of a layer-2 frame and of a layer-3 message whose
// elements go through several of the text decoders (a Facility among them).
const char* const kTextLines[] = {
    "TE->NT L2 cmd sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=05 n(r)=03 pol",
    "TE->NT L3 pd:DSS1 cr:05 Facility cause[cv=10(normCallClear)!] "
    "fac{Inv,invId=05,OpNr=7(ActivationDiversion)[proc=cfu][basicSer=speech][forwToAdr=1234]"
    "[serUsrNr=5678]} 123->456",
};

// Expands `text` (a line, which gets a CR) into `listing` with the default
// decoder of its layer; true when that decoder says it failed.
bool ExpandText(std::string& text, std::string& listing) {
  if (text.find(" L2 ") != std::string::npos) {
    auto& decoder = orvin::DefaultDSS1L2();
    decoder.DekodeVertikalL2(text, listing);
    return decoder.bDecodeFailed;
  }
  auto& decoder = orvin::DefaultDSS1L3();
  decoder.DekodeVertikalL3(text, listing);
  return decoder.bDecodeFailed;
}

// The whole listing of the line, with no allocation made to fail.
std::string WholeListing(const std::string& line) {
  std::string text = line;
  std::string listing;
  EXPECT_FALSE(ExpandText(text, listing));
  return listing;
}

class TextOutOfMemoryTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    tabrix::ResetThreadState();
    orvin::ResetThreadState();
  }
  void TearDown() override {
    tAllocationsLeft = -1;
    tabrix::ResetThreadState();
    orvin::ResetThreadState();
  }
};

// Fails the n-th allocation of an expansion for every n until one needs no
// more: a run that says it failed has left the caller's listing as it was,
// any other gives the whole listing (a table the vocabulary could not build
// anew is answered from the one it holds), never one with lines missing; the
// next expansion after a failure is whole again.
TEST_P(TextOutOfMemoryTest, OneFailedAllocationIsReported) {
  const std::string line = GetParam();
  // The vocabulary is loaded before, as in a running program.
  const std::string whole = WholeListing(line);
  // Every element expanded (one that is not leaves an empty line).
  ASSERT_NE(whole, "");
  ASSERT_EQ(whole.find("\r\n \r\n"), std::string::npos) << whole;
  const std::string before = "left as it was";
  int reported = 0;
  for (long n = 0;; ++n) {
    SCOPED_TRACE(n);
    std::string text = line;
    std::string listing = before;
    tFailed = false;
    tAllocationsLeft = n;
    const bool failed = ExpandText(text, listing);
    tAllocationsLeft = -1;
    EXPECT_TRUE(tFailed || !failed);
    EXPECT_EQ(listing, failed ? before : whole);
    if (!tFailed) break;
    reported += failed;
    EXPECT_EQ(WholeListing(line), whole);
    ASSERT_LT(n, 100000);
  }
  EXPECT_GT(reported, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextOutOfMemoryTest, ::testing::ValuesIn(kTextLines));

}  // namespace
