#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

// The X.31 packet carried in the information field of a LAPD frame on SAPI 16.
// The frame decode creates one per such frame and keeps it in
// ClsBinaryInterface::headerX31 until the next frame.
class ClsHeaderX31 {
 public:
  std::int16_t intQBit = 0;  // bit 8 of octet 1: Q bit of a data packet, else A bit
  std::int16_t intDBit = 0;
  std::int16_t intModulo = 0;  // bits 6-5 of octet 1
  std::int16_t intLCGN = 0;    // bits 4-1 of octet 1
  std::int16_t intLCN = 0;     // octet 2
  std::int16_t intSendeFolgeNr = 0;
  std::int16_t intEmpfangsFolgeNr = 0;
  std::int16_t intMoreDataBit = 0;
  std::int16_t intPacketType = 0;  // octet 3
  std::int16_t intRestartCause = 0;
  std::int16_t intResettingCause = 0;
  std::int16_t intCallAddrLng = 0;
  std::int16_t intCalledAddrLng = 0;
  std::int16_t intFacilityLng = 0;
  std::int16_t intThroughClassClgDTE = 0;
  std::int16_t intThroughClassCldDTE = 0;
  std::int16_t intClearingCause = 0;
  std::string strAusgabe;  // listing: "Layer 3: X.31 " header line, then field lines
  std::int16_t intDiagnostics = 0;
  std::string strTOA;
  std::string strByteTOA;
  std::string strNPI;
  std::string strByteNPI;
  bool bFlagA = false;
  std::string strVerline;  // summary: direction, " X.31 ", tokens

  // S and U frames on SAPI 16: lists every remaining octet as "Not decoded"
  // (no header line), empties the buffer and returns "".
  std::string DecodeNotDecoded(OctetBuffer& strLine);

  // I frames: starts the listing and summary and takes the general format
  // identifier and logical channel number octets. Returns early, leaving what
  // was not taken, when an octet is missing.
  void DecodeGFI(OctetBuffer& strLine);

  // Takes the packet type octet and its fields; returns what it left.
  std::string DecodeDatenPacket(OctetBuffer& strLine);
};

}  // namespace orvin
