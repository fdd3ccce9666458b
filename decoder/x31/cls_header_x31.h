#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace orvin {

// The X.31 packet carried in the information field of a LAPD frame on SAPI 16.
// The frame decode creates one per such frame and keeps it in
// ClsBinaryInterface::headerX31 until the next frame.
//
// Every member takes the rest of the packet as its buffer, consumed from the
// front. A member with a result returns the rest of the buffer, which its
// caller stores back; an empty result ends the packet. A missing octet ends
// the member where it stands: what was written so far stays, and no error
// text is written.
//
// Listing lines: a blank, the octet's hex filled to 5 (blank on further lines
// of the same octet), its bits under the field's mask filled to 12, the label
// filled to 25, ": " and the value, CR LF. Summary: the direction, " X.31 ",
// then one token per field.
class ClsHeaderX31 {
 public:
  std::int16_t intQBit = 0;  // bit 8 of octet 1: Q bit of a data packet, else A bit
  std::int16_t intDBit = 0;
  std::int16_t intModulo = 0;           // bits 6-5 of octet 1: 1 modulo 8, 2 modulo 128
  std::int16_t intLCGN = 0;             // bits 4-1 of octet 1
  std::int16_t intLCN = 0;              // octet 2 (0 for restart packets)
  std::int16_t intSendeFolgeNr = 0;     // P(S)
  std::int16_t intEmpfangsFolgeNr = 0;  // P(R)
  std::int16_t intMoreDataBit = 0;
  std::int16_t intPacketType = 0;  // octet 3
  std::int16_t intRestartCause = 0;
  std::int16_t intResettingCause = 0;
  std::int16_t intCallAddrLng = 0;    // calling DTE address length in digits
  std::int16_t intCalledAddrLng = 0;  // called DTE address length in digits
  std::int16_t intFacilityLng = 0;
  std::int16_t intThroughClassClgDTE = 0;  // class of data sent from the calling DTE (bits 4-1)
  std::int16_t intThroughClassCldDTE = 0;  // class of data sent from the called DTE (bits 8-5)
  std::int16_t intClearingCause = 0;
  std::string strAusgabe;           // listing: "Layer 3: X.31 " header line, then field lines
  std::int16_t intDiagnostics = 0;  // the last diagnostic code read
  std::string strTOA;               // name of the last type of address
  std::string strByteTOA;           // its bit column
  std::string strNPI;               // name of the last numbering plan
  std::string strByteNPI;           // its bit column
  bool bFlagA = false;              // bit 8 of octet 1 read as the A bit, and set
  std::string strVerline;           // summary: direction, " X.31 ", tokens

  // Writes the line and token of the diagnostic code in intDiagnostics.
  void DecodeDiagnostics();

  // List every remaining octet as user data / as data octets; empty the
  // buffer and return "".
  OctetBuffer DecodeUserData(OctetBuffer& strLine);
  OctetBuffer DecodeData(OctetBuffer& strLine);

  // S and U frames on SAPI 16: lists every remaining octet as "Not decoded"
  // (no header line, no summary), empties the buffer and returns "".
  // With `handOut` the listing goes to it in pieces as it is written (and
  // strAusgabe keeps only the last piece), so that a long frame's listing is
  // never held whole.
  OctetBuffer DecodeNotDecoded(OctetBuffer& strLine,
                               const std::function<void(std::string_view)>& handOut = nullptr);

  // I frames: starts the listing and summary and takes the general format
  // identifier and logical channel number octets. The packet type octet
  // after them is looked at, not taken: it tells the A bit from the Q bit and
  // restart packets from the others.
  void DecodeGFI(OctetBuffer& strLine);

  // Takes the packet type octet and the fields of its packet kind. Octets
  // left after the kind's fields are listed as user data and stay in the
  // buffer, which is returned.
  OctetBuffer DecodeDatenPacket(OctetBuffer& strLine);

  // The address block of call set-up and clearing packets: the lengths, the
  // called and then the calling DTE address.
  OctetBuffer DecodeAddress(OctetBuffer& strLine);

  // The facility length and the facilities.
  OctetBuffer DecodeFacility(OctetBuffer& strLine);

  // P(R), M and P(S) of a data packet by the numbering format; returns ""
  // when octet 1 gives no numbering format.
  OctetBuffer DecodeSendeEmpfMore(std::int16_t intPacketType, OctetBuffer& strLine);

  // Reads intLen digits (semi-octets) of one address labelled by key intKey
  // and appends them to strVerAddress. strSpare is the pending semi-octet (one
  // hex digit, or empty) at entry and exit. Returns "" when an octet is
  // missing.
  OctetBuffer GetAddress(std::int16_t intLen, std::int16_t intKey, OctetBuffer& strLine,
                         std::string& strVerAddress, std::string& strSpare);

 private:
  struct Out;
  void Diagnostics(Out& out);
  void UserData(OctetBuffer& strLine, Out& out);
  void Data(OctetBuffer& strLine, Out& out);
  void DatenPacket(OctetBuffer& strLine, Out& out);
  void Cause(int octet, int labelKey, bool clear, bool fromDce, Out& out);
  void ReceiveReady(int type, int nameKey, OctetBuffer& strLine, Out& out);
  bool Address(OctetBuffer& strLine, Out& out);
  void AddressType(int octet, bool showHex, std::string_view mask, int value, Out& out);
  void NumberingPlan(int octet, bool showHex, std::string_view mask, int value, Out& out);
  void Facility(OctetBuffer& strLine, Out& out);
  void SendeEmpfMore(int type, OctetBuffer& strLine, Out& out);
  bool Digits(int count, int key, OctetBuffer& strLine, std::string& address, std::string& spare,
              Out& out);
};

}  // namespace orvin
