#pragma once

// Running one element decoder on contents given as hex, for the tests of the
// bearer capability, compatibility, channel identification, cause, progress,
// notification, call state and network-facility decoders.

#include <cstdint>
#include <string>

#include "decoder_fixture.h"

struct ElementRun {
  std::int16_t result = 0;
  std::string listing;
  std::string summary;
  orvin::OctetBuffer rest;  // what the decoder left in its contents
};

// Decodes `hex` with `decoder`, the summary starting as the framing leaves it:
// holding the element's keyword.
template <class Decoder>
ElementRun RunElement(Decoder& decoder, const std::string& hex, const std::string& keyword) {
  ElementRun run;
  orvin::Binary::HexTextToOctets(hex, run.rest);
  run.summary = keyword;
  run.result = decoder.Decode(run.rest, run.listing, run.summary);
  return run;
}

template <class Decoder>
ElementRun RunElement(const std::string& hex, const std::string& keyword) {
  Decoder decoder;
  return RunElement(decoder, hex, keyword);
}

// Number of CR LF ended lines of a listing.
inline int LineCount(const std::string& listing) {
  int count = 0;
  for (std::size_t at = listing.find("\r\n"); at != std::string::npos;
       at = listing.find("\r\n", at + 2))
    ++count;
  return count;
}
