#pragma once

// Decoders of the elements that carry characters, a date and time, a call
// identity or user data: display (0x28), keypad facility (0x2C), date/time
// (0x29), call identity (0x10) and user-user (0x7E).
//
// Text fields keep the octets as they came, one character per octet; the
// listing and the summary show them as printable characters (Latin-1 as
// UTF-8, control characters as "."). Display, keypad and user-user contents
// of any length are listed in full.

#include <cstdint>
#include <string>

#include "core/ie_decoder.h"

namespace orvin {

// Summary keyword[ia5=characters] and a blank; empty contents are accepted.
// Always returns 0.
class ClsDisplay : public IeDecoder {
 public:
  std::string m_strDisplay;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// As the display; the listing's character line has no ": " after its label.
class ClsKeypadFacility : public IeDecoder {
 public:
  std::string m_strKeyPadFacilityInformation;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Octets 3 to 7, each a plain unsigned number (not BCD). Summary
// keyword[dt=DD.MM.YY-HH:MI] and a blank. Returns 0, or the number of the
// first missing octet (1 year … 5 minute), with the summary unchanged. A
// seconds octet is neither taken nor listed.
class ClsDateTime : public IeDecoder {
 public:
  std::int16_t m_intYear = 0;
  std::int16_t m_intMonth = 0;
  std::int16_t m_intDay = 0;
  std::int16_t m_intHour = 0;
  std::int16_t m_intMinute = 0;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Summary keyword[ci=identity] and a blank. A call identity longer than ten
// octets is kept in the field but neither listed nor summarised: result 1.
class ClsCallIdentity : public IeDecoder {
 public:
  std::string m_strCallIdentity;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Octet 3 is the protocol discriminator, the rest the user information.
// Summary keyword[ia5=information] ("-" for none) with no blank after it.
// Returns 0, or 1 without octet 3.
class ClsUserUser : public IeDecoder {
 public:
  std::int16_t m_intPD = 0;

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
