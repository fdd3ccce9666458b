#pragma once

// Running one element decoder on its contents, for the tests of the element
// decoders: a single run, a table of contents and how far each decode gets,
// every prefix of a contents, and the registration of a decoder class for its
// element.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "decoder_fixture.h"

// Number of CR LF ended lines of a listing.
inline int LineCount(const std::string& listing) {
  int count = 0;
  for (std::size_t at = listing.find("\r\n"); at != std::string::npos;
       at = listing.find("\r\n", at + 2))
    ++count;
  return count;
}

struct ElementRun {
  std::int16_t result = 0;
  std::string listing;
  std::string summary;
  orvin::OctetBuffer rest;  // what the decoder left in its contents
};

// Decodes the octets `contents` with `decoder`, the summary starting as the
// framing leaves it: holding the element's keyword.
template <class Decoder>
ElementRun RunOctets(Decoder& decoder, const orvin::OctetBuffer& contents,
                     const std::string& keyword) {
  ElementRun run;
  run.rest = contents;
  run.summary = keyword;
  run.result = decoder.Decode(run.rest, run.listing, run.summary);
  return run;
}

// As RunOctets, the contents given as hex text ("" for none).
template <class Decoder>
ElementRun RunElement(Decoder& decoder, const std::string& hex, const std::string& keyword) {
  orvin::OctetBuffer contents;
  if (hex.find_first_not_of(' ') != std::string::npos &&
      !orvin::Binary::HexTextToOctets(hex, contents))
    ADD_FAILURE() << "not hex octets: " << hex;
  return RunOctets(decoder, contents, keyword);
}

template <class Decoder>
ElementRun RunElement(const std::string& hex, const std::string& keyword) {
  Decoder decoder;
  return RunElement(decoder, hex, keyword);
}

// One contents and how far its decode gets.
struct EndCase {
  const char* octets;
  std::int16_t result;
  const char* summary;
  int lines;                   // CR LF ended lines of the listing
  const char* rest = nullptr;  // hex of what stays in the contents; null: not checked
};

// Runs a new `Decoder` on each case's contents, the summary starting as
// `keyword`.
template <class Decoder>
void ExpectEnds(std::span<const EndCase> cases, const std::string& keyword) {
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.octets);
    const ElementRun run = RunElement<Decoder>(c.octets, keyword);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.summary, c.summary);
    EXPECT_EQ(LineCount(run.listing), c.lines);
    if (c.rest != nullptr) {
      orvin::OctetBuffer rest;
      orvin::Binary::HexTextToOctets(c.rest, rest);
      EXPECT_EQ(run.rest, rest);
    }
  }
}

// Decodes every prefix of `hex` (the empty one included) with a new decoder
// of each element identifier, the summary starting as "kw", and hands each
// run to check(run, prefixLength, identifier).
template <class Check>
void ForEveryPrefix(const std::string& hex, std::initializer_list<int> identifiers, Check check) {
  orvin::OctetBuffer full;
  orvin::Binary::HexTextToOctets(hex, full);
  for (std::size_t n = 0; n <= full.size(); ++n) {
    for (int id : identifiers) {
      SCOPED_TRACE(hex + " prefix " + std::to_string(n) + " element " + std::to_string(id));
      auto decoder = orvin::CreateIeDecoder(id);
      ASSERT_TRUE(decoder);
      check(RunOctets(*decoder, full.substr(0, n), "kw"), n, id);
    }
  }
}

// True when the element framing creates a `Decoder` for `identifier`.
template <class Decoder>
bool CreatesA(int identifier) {
  return std::dynamic_pointer_cast<Decoder>(orvin::CreateIeDecoder(identifier)) != nullptr;
}
