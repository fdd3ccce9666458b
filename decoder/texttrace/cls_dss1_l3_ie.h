#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "texttrace/line_text.h"

namespace orvin {

namespace texttrace {
class FacilityNotation;
}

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
  // selection or slot (24), progress description (30), notification
  // description (39); for a Facility (28) the operation value, the CCBS
  // operation's number in the operation table or the error number; 0
  // otherwise.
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

  // ---- The Facility notation ----------------------------------------------
  // fac{Inv,invId=05,OpNr=7(ActivationDiversion)[proc=cfu]...}: the members
  // below expand it. Each appends lines to `strOut`, which the caller starts
  // as the 21-blank content indent: the first line follows that indent, each
  // later one is CR LF, its indent (21, 23, 25 or 27) and its text. Boolean
  // results: true when expanded. Keywords ignore letter case, terminators and
  // mnemonics are compared exactly, numbers are hexadecimal.

  // Finds the component in m_strItem and expands it.
  bool DekodeFacility(std::string& strOut);
  // The four components, read from m_strItem.
  bool DekodeRejectComponent(std::string& strOut);
  bool DekodeReturnErrorComponent(std::string& strOut);
  bool DekodeReturnResultComponent(std::string& strOut);
  bool DekodeInvokeComponent(std::string& strOut);
  // Number of the problem kind, procedure or basic service with that exact
  // mnemonic; -1 for none. Their tables are loaded once per thread and kept.
  std::int16_t GetProblemByAbb(std::string_view strProblemAbb);
  std::int16_t GetProcedureByAbb(std::string_view strProcedureAbb);
  std::int16_t GetBasisServiceByAbb(std::string_view strBasisServiceAbb);
  // A CCBS operation named by its object identifier ("359.1.2"), its
  // parameters read from `strFac`.
  bool DecodeReturnResultCCBS(const std::string& strFac, const std::string& strObId,
                              std::string& strOut);
  bool DecodeInvokeCCBS(const std::string& strFac, const std::string& strObId, std::string& strOut);
  // The line of the parameter with key `nParamNr` ("mnemonic=" up to "]"),
  // its text into `strParam`. False only when it is missing and not optional.
  bool IncludeStrParam(std::int16_t nParamNr, const std::string& strFac, std::string& strOut,
                       bool bOptional, std::string& strParam);
  // The object-identifier line of operation-table row `nOpNr`; m_intVal1 :=
  // nOpNr.
  void SetCCBS(std::int16_t nOpNr, std::string& strOut);
  // Kind of the component whose mnemonic ("Inv", "Res", "Err", "Rej") comes
  // first in the text into `nCompNr` (0 for none); the result is its
  // position from 1 (at most 32767), 0 for none.
  std::int16_t ResearchIfComponentExitsInFrame(const std::string& strFrame, std::int16_t& nCompNr);
  // The charging-information line ("chargeNotAvailable" or "freeOfCharge");
  // false, writing nothing, when the text holds neither.
  bool ChargeInfoHeader(const std::string& strFac, std::string& strOut);
  // The bearer, high-layer and low-layer items ("bc[", "hlc[", "llc[").
  bool UserInformation(const std::string& strFac, std::string& strOut);

 private:
  friend class ClsDSS1L3;
  friend class texttrace::FacilityNotation;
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
