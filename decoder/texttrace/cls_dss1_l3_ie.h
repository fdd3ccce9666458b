#pragma once

#include <cstdint>
#include <string>

#include "texttrace/line_text.h"

namespace orvin {

// One information element of a layer-3 text line: its identifier, its text
// in the tester's notation ("bc[itc=0(speech),itr=10]") and, once Dekode has
// run, its header and content lines and its main values. Clients may create
// their own, set m_intNr and m_strItem and call Dekode.
class ClsDSS1L3Ie {
 public:
  std::int16_t m_intNr = 0;        // element identifier
  std::int16_t m_intExpanded = 1;  // 1 from creation on
  LineText m_strItem;              // the element's text; Dekode removes its blanks and tabs
  std::string m_strHeader;         // header line without its leading blank, or empty
  std::string m_strCont;           // content lines joined by CR LF, no final CR LF
  // The main value: the transfer capability (4), cause value (8), channel
  // selection or slot (24), progress description (30) or notification
  // description (39); 0 otherwise.
  std::int16_t m_intVal1 = 0;
  std::string m_strVal1;       // the object identifier of a global error; empty otherwise
  std::int16_t m_intVal2 = 0;  // the transfer rate of a bearer capability; 0 otherwise
  std::string m_strVal2;       // never set
  std::int16_t m_intVal3 = 0;  // never set
  std::string m_strVal3;       // never set

  // Expands m_strItem into m_strHeader and m_strCont and sets the values.
  // `intDir`: 0 for a line "NT->TE", 1 for "TE->NT". False when the element
  // was not expanded (header and contents empty; values set before the
  // failure stay). Never throws.
  bool Dekode(std::int16_t intDir);

  // The channel-selection text: 0 "No channel", 1 "B1 channel", 2 "B2
  // channel", 3 "Any channel"; "" for any other value.
  std::string GetICS(std::int16_t intVal);

 private:
  friend class ClsDSS1L3;
  bool Expand(std::int16_t intDir);
  // Set for a bare mnemonic that took the rest of the element part as its
  // text: a text it finds there is another element's, and is shown cut to
  // kBorrowedTextLimit bytes.
  bool borrowsRest_ = false;
};

// At most this many bytes of a text that an element finds beyond its own
// token are shown (see ClsDSS1L3Ie::borrowsRest_).
inline constexpr std::size_t kBorrowedTextLimit = 255;

}  // namespace orvin
