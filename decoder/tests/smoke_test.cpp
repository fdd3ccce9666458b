/*
 * Decodes one short frame and prints its listing, asserting nothing.
 */
#include "decoder_fixture.h"

TEST_F(DecoderTest, Smoke) {
  auto& e = Decode("02 01 01 0B", "TE->NT", "L-");
  std::printf("%s\n%s|%s|\n", Listing(e).c_str(), e.Adress->m_strTextOut.c_str(), e.Control->m_strTextOut.c_str());
}
