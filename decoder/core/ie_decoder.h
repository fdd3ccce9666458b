#pragma once

// The contract of an information-element decoder and the registry through
// which the element framing (ClsIE::Decode) finds the decoder of an element
// identifier.
//
// Adding the decoder of an element is one new file in decoder/elements/ (the
// build picks up every .cpp there) with one registration line:
//
//   // decoder/elements/cls_cause.h
//   class ClsCause : public orvin::IeDecoder {
//    public:
//     std::int16_t m_intCauseValue = 0;  // public fields: what clients read
//     std::int16_t Decode(orvin::OctetBuffer& strIe, std::string& strBinOut,
//                         std::string& strTextOut) override;
//   };
//
//   // decoder/elements/cls_cause.cpp
//   ORVIN_REGISTER_IE_DECODER(0x08, ClsCause);
//
// The line registers the class when the library is loaded; a second
// registration of an identifier is refused (the first one stays). A class that
// serves several identifiers has one line per identifier. Single-octet
// elements register under the identifier of their table row (0xB0, 0xD0);
// their decoder receives the identifier octet itself as contents.
//
// The decoder is created anew, without arguments, for every element and kept
// in ClsIE::m_obj, where clients reach its public fields
// (ie.ObjAs<ClsCause>()->m_intCauseValue).

#include <cstdint>
#include <memory>
#include <string>

#include "core/binary.h"

namespace orvin {

class IeDecoder {
 public:
  virtual ~IeDecoder() = default;

  // Decodes the element contents.
  // - strIe: the contents (from octet 3 of the element on; for a single-octet
  //   element the identifier octet); consumed from the front with
  //   Binary::TakeOctet.
  // - strBinOut: empty at the call; append element field lines
  //   (Binary::ElementLine, Binary::ExtensionBitLine), each ended by CR LF.
  // - strTextOut: holds exactly the element's mnemonic at the call; append
  //   the tokens, as a rule ending with one blank.
  // Returns 0 when done, a small positive number (fixed per place) when the
  // contents ended early or were refused, -1 for an error the decoder
  // detects. The framing does not act on the result. Must not throw.
  virtual std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut,
                              std::string& strTextOut) = 0;
};

using IeDecoderFactory = std::shared_ptr<IeDecoder> (*)();

// Registers the factory of an element identifier (0..255). False, and nothing
// changes, for an identifier outside 0..255 or one that already has a
// decoder.
bool RegisterIeDecoder(int identifier, IeDecoderFactory factory);

// A new decoder for the identifier, or null when none is registered.
std::shared_ptr<IeDecoder> CreateIeDecoder(int identifier);

// Whether a decoder is registered for the identifier.
bool HasIeDecoder(int identifier);

template <class Decoder>
bool RegisterIeDecoderClass(int identifier) {
  return RegisterIeDecoder(
      identifier, []() -> std::shared_ptr<IeDecoder> { return std::make_shared<Decoder>(); });
}

}  // namespace orvin

#define ORVIN_IE_CONCAT_INNER(a, b) a##b
#define ORVIN_IE_CONCAT(a, b) ORVIN_IE_CONCAT_INNER(a, b)

// Registers `DecoderClass` (default-constructible, derived from IeDecoder) for
// an element identifier when the library is loaded. Use at namespace scope in
// the decoder's .cpp file.
#define ORVIN_REGISTER_IE_DECODER(identifier, DecoderClass)                                 \
  [[maybe_unused]] static const bool ORVIN_IE_CONCAT(orvinIeDecoderRegistered_, __LINE__) = \
      ::orvin::RegisterIeDecoderClass<DecoderClass>(identifier)
