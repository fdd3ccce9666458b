#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

// The decoder of the bearer capability element (0x04). Besides the element
// framing, the Facility decoder uses it for bearer capabilities embedded in
// supplementary-service arguments and stops on -1.
//
// Every field is its octet masked and left in place, as the vocabulary tables
// are keyed; a field the contents do not reach keeps 0.
class ClsBearerCapability : public IeDecoder {
 public:
  std::int16_t m_intITC = 0;                 // octet 3 AND 0x1F; read by the terminal
  std::int16_t m_intCodingStand = 0;         // octet 3 AND 0x60
  std::int16_t m_intTransferMode = 0;        // octet 4 AND 0x60
  std::int16_t m_intTransferRate = 0;        // octet 4 AND 0x1F
  std::int16_t m_intLayerID = 0;             // octet 5 AND 0x60: 32, 64 or 96 for layer 1, 2, 3
  std::int16_t m_intUserInfoLayer1 = 0;      // octet 5 AND 0x1F when it identifies layer 1
  std::int16_t m_intUserInfoLayer2 = 0;      // octet 5 AND 0x1F when it identifies layer 2
  std::int16_t m_intUserInfoLayer3 = 0;      // layer-3 octet AND 0x1F
  std::int16_t m_intSynchAsynchronData = 0;  // octet 5a AND 0x40
  std::int16_t m_intNegotiation = 0;         // octet 5a AND 0x20
  std::int16_t m_intUserRate = 0;            // octet 5a AND 0x1F
  std::int16_t m_intIeLen = 0;               // number of octets of the contents

  // Appends the stored error text and one "(not decoded)" line per octet of
  // the contents as Decode received them. Appending, not replacing: a
  // Facility argument that embeds a cut bearer capability keeps the lines it
  // wrote before. Decode calls it itself before returning -1.
  void ErrorHandler(std::string& strBinOut);

  // strTextOut arrives holding "bc" (or ending in " bc"); the tag
  // "[itc=0(speech),itr=10] " is appended once octets 3 and 4 are read.
  // Returns 0 after the layer-3 octet; 3 when nothing follows octet 4, 5 when
  // octet 5a is due but missing, 4 when the layer-3 octet is missing; -1 for
  // contents shorter than two octets (error [5.0], no tag). Octets after the
  // layer-3 octet stay in strIe.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;

 private:
  OctetBuffer m_strIeSaved;
  std::string m_strError;
};

// The octet groups that the bearer capability and the low-layer
// compatibility share. Each appends the lines of one octet and stores its
// fields masked in place.
namespace bearer_octets {

// Octet 3: its extension-bit line, the coding standard and the information
// transfer capability. True when bit 8 is clear (octet 3a follows).
bool CapabilityOctet(int octet, std::int16_t& codingStandard, std::int16_t& itc,
                     Binary::TextWriter& strBinOut);

// Octet 4: its extension-bit line, the transfer mode and the transfer rate.
void TransferOctet(int octet, std::int16_t& mode, std::int16_t& rate,
                   Binary::TextWriter& strBinOut);

// Octet 5: its extension-bit line, the layer identification and, for layer 1
// or 2, the protocol line; sets the layer id and the protocol of that layer.
void LayerOctet(int octet, std::int16_t& layerId, std::int16_t& layer1, std::int16_t& layer2,
                Binary::TextWriter& strBinOut);

// The user-information layer-3 octet, whatever its identification bits.
void Layer3Octet(int octet, std::int16_t& layer3, Binary::TextWriter& strBinOut);

}  // namespace bearer_octets

}  // namespace orvin
