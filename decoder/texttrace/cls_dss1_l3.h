#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "service/keyed_collection.h"
#include "texttrace/cls_dss1_l3_ie.h"
#include "texttrace/line_text.h"

namespace orvin {

// The header of a layer-3 text line: protocol discriminator, TEI, state
// transition, call reference and message. The Out fields hold their listing
// line without its leading blank. Clients may create their own.
class ClsDSS1L3Header {
 public:
  std::string m_strPD;          // "DSS1" when the line carried "pd:DSS1", else empty
  std::string m_strCR;          // the call reference as written after "cr:" (hex digits or "dy")
  std::string m_strPS;          // the state-transition token as written ("U01->U03")
  std::int16_t m_intState = 0;  // the call state before the transition
  std::int16_t m_intNextState = 0;  // the call state after it
  std::int16_t m_intMsgNr = 0;      // the message type of the message named
  std::string m_strPDOut;
  std::string m_strCROut;
  std::string m_strPSOut;
  std::string m_strMsgOut;
  std::string m_strMsg;  // the message name as the message table has it
  std::string m_strTei;  // the TEI as written after "tei:"

  // Resets every field: texts empty, numbers 0.
  void Init();

  // The position (from 1) of the first message name of the message table, in
  // table order, whose first occurrence in the text stands as a whole token
  // (between the start or a blank and a blank, a CR or the end); 0 for none.
  // Sets m_intMsgNr and m_strMsg when found.
  std::int32_t ResearchIfMsgExitsInFrame(const std::string& strFrame);

  // Reads the header part of the text after the direction mark ("L3
  // pd:DSS1 tei:40 U00->U01 cr:01 Setup ...") and hands back the element
  // part (from the first blank after the message name, trimmed) in
  // `strIe`; `strIe` is not written when the line has no element part.
  // Once the message was found, `strFrame` is trimmed of blanks. False when
  // the header is not valid.
  bool CheckL3FrameHeader(std::string& strFrame, LineText& strIe);
  bool CheckL3FrameHeader(std::string& strFrame, std::string& strIe);
};

using DSS1L3IeCollection = tabrix::KeyedCollection<ClsDSS1L3Ie>;

// Expands the tester's one-line text of a layer-3 message ("NT->TE L3
// pd:DSS1 cr:81 Disconnect cause[cv=10(normCallClear)!]") into the vertical
// listing: header lines, then per element its header and content lines.
class ClsDSS1L3 {
 public:
  // Creating one fills the module's table of layer-3 header keywords.
  ClsDSS1L3();

  std::string strFrame;           // the line as passed, with a CR appended
  std::string strDateTime;        // the timestamp before the direction mark, or empty
  std::int16_t intDirection = 0;  // 0 for "NT->TE", else 1
  std::string strDirection;       // "NT->TE", "TE->NT" or empty
  LineText strIe;                 // the element part, consumed from the front
  std::string strLayerNr;         // "L3" once a line's header was accepted
  std::string strTei;             // the TEI as written after "tei:", or empty
  std::string strDirOut;          // the listing's header line
  // The elements of the line in the order written; never null. Each line
  // gets a new collection, so one a client keeps stays as it was.
  std::shared_ptr<DSS1L3IeCollection> colDSS1Ie = std::make_shared<DSS1L3IeCollection>();
  std::shared_ptr<ClsDSS1L3Header> objDSS1L3Header = std::make_shared<ClsDSS1L3Header>();
  // True when the last DekodeVertikalL3 could not finish (out of memory, or a
  // fault in the expansion of the header or of any element): `tb` was left as
  // it was, as for a line that is not expanded, but the line itself may be
  // fine. False after every call that finished, expanded or not.
  bool bDecodeFailed = false;

  // A new element with identifier `intIeNr`, appended to colDSS1Ie.
  std::shared_ptr<ClsDSS1L3Ie> CreateIe(std::int16_t intIeNr);

  // Expands one line. A CR is appended to `strLine` (the caller's variable
  // keeps it). On success `tb` receives the listing, every line ended by CR
  // LF; on any failure it is left as it was (bDecodeFailed tells a failed
  // call from a line that is not expanded). Never throws.
  void DekodeVertikalL3(std::string& strLine, std::string& tb);

  // Cuts strIe into elements: a mnemonic with a part in [] or {}, a bare
  // mnemonic, or two numbers joined by "->" (calling and called number).
  // True when the whole element part was used, also when it was empty.
  bool ParseIE();

  // How often `strChar` occurs in the text.
  std::int32_t CountChar(std::string_view strFrame, char strChar);

  // The identifier of the first element of the element table whose mnemonic
  // is exactly the text (fallback row skipped); -1 for none. The table is
  // loaded once per thread and kept.
  std::int16_t GetIeSpecByAbbrevation(std::string_view strShortIE);

 private:
  bool Expand(std::string& strLine, std::string& tb);
};

// The calling thread's default object.
ClsDSS1L3& DefaultDSS1L3();

}  // namespace orvin
