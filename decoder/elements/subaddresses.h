#pragma once

// Decoders of the subaddress elements: called party subaddress (0x71),
// calling party subaddress (0x6D) and connected subaddress (0x4D). Octet 3
// holds the type of subaddress and the odd/even indicator; the rest of the
// contents is the subaddress information, kept and shown one character per
// octet whatever the type (an NSAP subaddress too), any length.
//
// The three decode the same octets alike and differ only in the fields they
// keep. Type and odd/even are kept in their place in the octet (masked, not
// shifted). The information texts keep the octets as they came; the listing
// and summary show them as printable characters.
//
// Summary: keyword[ia5=information] and a blank. Result 0, or 1 without
// octet 3.

#include <cstdint>
#include <string>

#include "core/ie_decoder.h"

namespace orvin {

class ClsCalledPartySubaddress : public IeDecoder {
 public:
  std::string m_strCalledPartySubAdress;
  std::int16_t m_intTypSubAddress = 0;  // octet 3 AND 0x70: 0 NSAP, 32 user specified
  std::int16_t m_intOddEven = 0;        // octet 3 AND 0x08: 0 or 8

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Lists type and odd/even like the others but keeps only the information.
class ClsCallingPartySubaddress : public IeDecoder {
 public:
  std::string strCallingPartySubAdress;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

class ClsConnectedSubaddress : public IeDecoder {
 public:
  std::int16_t m_intTypeSubaddress = 0;
  std::int16_t m_intOddEven = 0;
  std::string m_strConnectedSubA;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
