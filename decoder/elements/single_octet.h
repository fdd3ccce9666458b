#pragma once

// Decoders of the short elements: segmented message (0x00), restart
// indicator (0x79), signal (0x34), and the single-octet elements congestion
// level (0xB0..0xBF) and repeat indicator (0xD0..0xDF). The two single-octet
// decoders receive the element's own octet, whose bits 4-1 carry the value.
//
// Every decoder returns 1, with nothing listed and the summary unchanged,
// when it receives nothing. A field that Decode does not reach stays 0.

#include <cstdint>
#include <string>

#include "core/ie_decoder.h"

namespace orvin {

// Leaves the summary unchanged. Returns 0; 2 without octet 4 or when octet 4
// names no message type of the message table.
class ClsSegmentedMessage : public IeDecoder {
 public:
  std::int16_t m_intFirstSegInd = 0;        // octet 3 AND 0x80: 0 or 128
  std::int16_t m_intNumOfSegRemaining = 0;  // octet 3 AND 0x7F
  std::int16_t m_intSegMesType = 0;         // octet 4 AND 0x7F

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Summary keyword[cl=class] and a blank.
class ClsRestartIndicator : public IeDecoder {
 public:
  std::int16_t m_intClass = 0;  // octet 3 AND 0x07

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Summary keyword[sig=value in hex] and a blank.
class ClsSignal : public IeDecoder {
 public:
  std::int16_t m_intSignal = 0;  // the whole octet 3

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Leaves the summary unchanged.
class ClsCongestionLevel : public IeDecoder {
 public:
  std::int16_t intCongestionLevel = 0;  // bits 4-1 of the element's octet

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

// Leaves the summary unchanged.
class ClsRepeatIndicator : public IeDecoder {
 public:
  std::int16_t m_intRepeatIndication = 0;  // bits 4-1 of the element's octet

  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;
};

}  // namespace orvin
