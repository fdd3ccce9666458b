#pragma once

#include <cstdint>
#include <string>

#include "core/binary.h"

namespace orvin {

struct ResultStorage;  // lends string storage from one result to the next

// The LAPD control field after the address: I, S and U frames, and on SAPI 63
// the TEI-management message of a UI frame. Leaves in the buffer whatever
// follows (the layer-3 message of I and UI frames). Its summary part is the
// whole layer-2 summary after the address tokens, joined from the nine
// fragments of the module state.
class ClsControl {
  friend struct ResultStorage;

 public:
  std::int16_t m_intFrameFormat = 0;      // 0 I, 1 S, 3 U
  std::int16_t m_intFrameTyp = 0;         // 0 for I; S: the octet; U: the octet without P/F
  std::int16_t m_intNS = 0;               // N(S) of an I frame
  std::int16_t m_intNr = 0;               // N(R) of an I or S frame
  std::int16_t m_intPF = 0;               // poll/final bit
  std::int16_t m_intL2MsgTyp = 0;         // TEI-management message type (1..7)
  std::int16_t m_intActionIndicator = 0;  // Ai (0..127)
  std::int16_t m_intTeiID = 0;            // management entity (15 when decoded)
  std::int16_t m_intE = 0;                // extension bit of the Ai octet
  std::int32_t m_lngRefNr1 = 0;           // first Ri octet times 256
  std::int32_t m_lngRefNr2 = 0;           // second Ri octet
  std::int32_t m_lngRefNr = 0;            // Ri
  std::string m_strTextOut;               // summary part (the layer-2 tokens)
  std::string m_strBinOut;                // listing part (no header line)
  std::int16_t m_intSapi = 0;             // set by the caller before Dekode

  // After a -1 from Dekode: replaces the listing by the error text and every
  // octet from the first control octet on as "(not decoded)".
  void ErrorHandler();

  // Decodes the control field at the front of `strLine` (the frame after the
  // address). Returns the frame format (0, 1 or 3) or -1 on a decoding error.
  // `strLayer` is the line's layer tag; it does not change the decoding.
  std::int16_t Dekode(OctetBuffer& strLine, const std::string& strLayer);

 private:
  std::int16_t DecodeSFrame(int c1, OctetBuffer& strLine);
  std::int16_t DecodeUFrame(int c1, OctetBuffer& strLine);
  std::int16_t DecodeIFrame(int c1, OctetBuffer& strLine);
  std::int16_t Fail(const char* text);
  // Value text and summary fragment of the P/F bit of an I or S frame.
  std::string_view PollFinalOfSecondOctet(int c2);

  OctetBuffer m_savedLine;
  std::string m_errorText;
};

}  // namespace orvin
