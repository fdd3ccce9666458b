#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"
#include "tabrix.h"

namespace orvin {

struct ResultStorage;  // lends string storage from one result to the next

// One information element of a DSS1 message. BuiltIE cuts the element
// (identifier, length, contents) off the front of the frame and writes its
// identifier and length lines; Decode hands the contents to the decoder class
// of the identifier (see ie_decoder.h).
class ClsIE {
  friend struct ResultStorage;

 public:
  tabrix::CollectionPtr<tabrix::ClsInfoElement> m_colInfoElement;  // for clients; never set
  std::shared_ptr<IeDecoder> m_obj;                                // the element decoder, or empty
  std::int16_t m_intIeNr = 0;  // identifier as found in the element table
  std::int16_t m_nIELen = 0;   // length octet; 0 for single-octet elements
  std::string m_strHeader;     // identifier line and length line
  std::string m_strBinOut;     // decoder lines, or the error dump
  std::string m_strTextOut;    // mnemonic, then the decoder's tokens
  std::string m_strIe;         // label part of the identifier line
  std::string m_strByteIE;     // hex and bit part of the identifier line
  std::string m_strLength;     // label part of the length line
  OctetBuffer m_strLineIE;     // the contents handed to the decoder

  // After a -1 from BuiltIE: m_strBinOut := the error text and every octet
  // from this element's identifier to the end of the frame, "(not decoded)".
  void ErrorHandler();

  // Lets the decoder of m_intIeNr decode the contents. Returns its result; 0
  // for a known element without decoder class (the mnemonic gets one blank);
  // -1 for an identifier the element table does not know.
  std::int16_t Decode();

  // Cuts one element off the front of `strLine` (never empty). Returns the
  // number of octets left after it, or -1 on a framing error (nothing is
  // taken then).
  std::int16_t BuiltIE(OctetBuffer& strLine);

  // The decoder as its own class, or null when it is another one or none.
  template <class Decoder>
  std::shared_ptr<Decoder> ObjAs() const {
    return std::dynamic_pointer_cast<Decoder>(m_obj);
  }

 private:
  std::int16_t Fail(const std::string& text, const OctetBuffer& strLine);

  // What a failed BuiltIE keeps for ErrorHandler: the frame from this
  // element's identifier on, and the error text. Kept apart, as only a failed
  // element needs it and a frame may hold very many elements.
  struct Failure {
    OctetBuffer savedLine;
    std::string errorText;
  };
  std::shared_ptr<const Failure> m_failure;
};

using IeCollection = tabrix::KeyedCollection<ClsIE>;
using IeCollectionPtr = std::shared_ptr<IeCollection>;

}  // namespace orvin
