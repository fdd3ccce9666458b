#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

// The decoder of the conference operations' arguments and results (local
// operations 40 to 46). It holds no data: the operation dispatch makes a new
// one at every conference invoke and keeps it in the module state
// (glob_objConf), where the next return result of a begin or add conference
// finds it.
//
// Every member reads the element's remaining octets from the front, appends
// listing lines and summary tokens, and reads its tags and lengths through
// the shared Facility decoder (FacilityToolbox()). Results: 0 done; 1 the
// value octet was missing after its tag and length; -1 a tag or length, or a
// part, could not be read. What was written before an early end stays.
//
// nOperation: 1 for an invoke's argument, 0 for a return result's result
// part; any other value reads nothing.
//
// Each member also comes with a Binary::TextWriter in place of the listing
// string, so that the dispatch writes a whole argument through one writer.
class ClsConf {
 public:
  // Invoke: the optional conference size (no token). Result: the SEQUENCE
  // of the conference identifier and, when its length leaves room for it,
  // the party identifier. 0 without output when the element holds no octet
  // any more.
  std::int16_t DecodeBeginConference(OctetBuffer& strIe, std::string& strBinOut,
                                     std::int16_t nOperation, std::string& strTextOut);
  std::int16_t DecodeBeginConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::int16_t nOperation, std::string& strTextOut);

  // The SEQUENCE of the conference identifier and the party identifier.
  std::int16_t DecodeSplitConference(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeSplitConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);

  // One conference identifier: its head, its line, the token "[confId=C] "
  // (hex).
  std::int16_t DecodeConferenceId(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeConferenceId(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);

  // One party identifier: its head, its line, the token "[partyId=2]" (hex,
  // no blank after it).
  std::int16_t DecodePartyId(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodePartyId(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);

  // Invoke: the conference identifier; result: the party identifier. 0 also
  // when the value octet is missing.
  std::int16_t DecodeAddConference(OctetBuffer& strIe, std::string& strBinOut,
                                   std::int16_t nOperation, std::string& strTextOut);
  std::int16_t DecodeAddConference(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::int16_t nOperation, std::string& strTextOut);
};

}  // namespace orvin
