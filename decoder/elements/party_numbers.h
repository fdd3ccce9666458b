#pragma once

// Decoders of the party number elements: called party number (0x70), calling
// party number (0x6C), connected number (0x4C), and redirecting (0x74) and
// redirection number (0x76). Octet 3 holds the type of number and the
// numbering plan, the optional octets 3a and 3b the presentation and
// screening indicators and the reason for redirection; the rest of the
// contents are the digits, one character per octet (any number of them).
//
// Fields hold the values in their place in the octet (masked, not shifted),
// as the number tables are keyed. A field that Decode does not reach stays 0
// or empty. The digit texts keep the octets as they came; the listing and
// the summary show them as printable characters.

#include <cstdint>
#include <string>

#include "core/ie_decoder.h"

namespace orvin {

class ClsCalledPartyNumber : public IeDecoder {
 public:
  std::int16_t m_intTypOfNum = 0;      // octet 3 AND 0x70
  std::string m_strCalledPartyNumber;  // the digits
  std::int16_t m_intNumPlan = 0;       // octet 3 AND 0x0F
  std::int16_t m_intIeLen = 0;         // kept for clients; never set

  // strBinOut := the (empty) error text and one "(not decoded)" line for each
  // octet of the contents the last Decode received.
  void ErrorHandler(std::string& strBinOut);

  // Bit 8 of octet 3 is listed but not acted on: the octet after octet 3 is
  // always the first digit. In an Information or Facility message the
  // summary is keyword[ia5=digits]; in any other message it is the digits
  // alone (the keyword is dropped). Returns 0, or 1 without octet 3.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;

 private:
  OctetBuffer m_savedIe;
  std::string m_errorText;
};

class ClsCallingPartyNumber : public IeDecoder {
 public:
  std::int16_t m_intTypOfNum = 0;
  std::int16_t m_intNumPlan = 0;
  std::int16_t m_intPresentInd = 0;  // octet 3a AND 0x60
  std::int16_t m_intSreenInd = 0;    // octet 3a AND 0x03
  std::string m_strCallingPartyNumber;

  // In an Information message the summary is keyword[ia5=digits]; in any
  // other message the digits alone. Returns 0; 1 without octet 3; 2 when
  // octet 3a is announced but missing.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

class ClsConnectedNumber : public IeDecoder {
 public:
  std::int16_t m_intTypOfNum = 0;
  std::int16_t m_intNumPlan = 0;
  std::int16_t m_intPresentInd = 0;
  std::int16_t m_intSreenInd = 0;
  std::string m_strConnectedPN;

  // Summary keyword[ia5=digits]. Returns 0; 1 without octet 3; 2 when octet
  // 3a is announced but missing.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Serves both the redirecting number (0x74) and the redirection number (0x76).
class ClsRedirectingNumber : public IeDecoder {
 public:
  std::int16_t intTypOfNum = 0;
  std::int16_t intNumPlan = 0;
  std::int16_t intPresentInd = 0;
  std::int16_t intSreenInd = 0;
  std::int16_t intReasonDirection = 0;  // octet 3b AND 0x0F
  std::string strRedirectingNumber;

  // Summary keyword[ia5=digits]. Returns 0; 1 without octet 3; 2 or 3 when
  // octet 3a or 3b is announced but missing.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
