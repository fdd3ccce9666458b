#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

struct ResultStorage;  // lends string storage from one result to the next

// The header of a DSS1 (Q.931) message: protocol discriminator, call
// reference (one or two octets, or the dummy) and message type. Publishes the
// message type in the module state (glob_intMsgType).
class ClsHeader {
  friend struct ResultStorage;

 public:
  std::int16_t m_intProtDisc = 0;
  std::int16_t m_intMsgNr = 0;
  std::int16_t m_intLenOFCallRef = 0;       // octet 2, not masked
  std::int16_t m_intCallRefFlag = 0;        // 128 when the flag bit is set
  std::int32_t m_lngCallRef = 0;            // without the flag
  std::int32_t m_lngCallRefWithDirBit = 0;  // with the flag
  std::string m_strVerCallRef;              // summary token "cr:05", "cr:8001", "cr:dy"
  std::string m_strVerPDiscriminator;       // summary token "pd:DSS1"
  std::string strBinOut;                    // listing part, from the layer-3 header line
  std::string strTextOut;                   // summary part
  std::string m_strMsgDir;                  // set by the frame decode after a success

  // After a -1 from Decode: replaces the listing by the layer-3 header line,
  // the error text and the whole layer-3 part of the frame as "(not decoded)".
  void ErrorHandler();

  // Decodes the header at the front of `strLine`. Returns the number of
  // octets left after the header, or -1 on a decoding error (nothing is taken
  // then).
  std::int16_t Decode(OctetBuffer& strLine);

 private:
  std::int16_t Fail(const char* text);

  OctetBuffer m_savedLine;
  std::string m_errorText;
};

}  // namespace orvin
