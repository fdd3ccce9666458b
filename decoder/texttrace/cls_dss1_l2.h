#pragma once

#include <cstdint>
#include <string>

namespace orvin {

// Expands the tester's one-line text of a layer-2 frame ("TE->NT L2 cmd
// sapi=00 tei=40 frmGrp=iFrm frmTyp=I n(s)=05 n(r)=03 pol") into the vertical
// listing, and keeps the values it read. The fields ending in Out hold their
// finished listing line without its leading blank.
//
// Every field is reset at the start of a call (numbers 0, texts empty,
// intDirection 1) and then set as far as the line could be read.
class ClsDSS1L2 {
 public:
  std::string strFrame;           // always empty
  std::string strHeader;          // always empty
  std::string strDateTime;        // the timestamp before the direction mark, or empty
  std::int16_t intDirection = 1;  // 0 for "NT->TE", else 1
  std::string strDirection;       // "NT->TE", "TE->NT" or empty
  std::string strDirOut;          // the listing's header line
  std::int16_t intSapi = 0;
  std::string strSapiOut;
  std::int16_t intTEI = 0;
  std::string strTeiOut;
  std::string strCmdResOut;
  std::int16_t intFrmGrp = 0;  // 0 I format, 1 S format, 3 U format
  std::string strFrmGrp;       // the frame-group mnemonic as written
  std::string strFrmGrpOut;
  std::int16_t intFrmTypNr = 0;  // the control-field value without the P/F bit
  std::string strFrmTyp;         // the frame-type mnemonic as written
  std::string strFrmTypOut;
  std::int16_t intNvR = 0;
  std::string strNvonROut;
  std::int16_t intNvS = 0;
  std::string strNvonSOut;
  std::string strPFOut;      // the poll or final line, or empty
  std::string strTeiMgmOut;  // the management-entity line, or empty
  std::int32_t intRefNr = 0;
  std::string strRefOut;
  std::int16_t intMsgTyp = 0;  // TEI-management message type 1..7
  std::string strMsgTyp;       // its mnemonic as written
  std::string StrMsgTypOut;
  std::int16_t intAi = 0;
  std::string strAIOut;
  // True when the last DekodeVertikalL2 could not finish (out of memory, or a
  // fault in the expansion): the listing was left as it was, as for a line
  // that is not expanded, but the line itself may be fine. False after every
  // call that finished, expanded or not.
  bool bDecodeFailed = false;

  // Expands one line. A CR is appended to `strLine` (the caller's variable
  // keeps it). On success `strDSS1L2` receives the listing, every line ended
  // by CR LF; on any failure it is left as it was and the call returns
  // silently (bDecodeFailed tells a failed call from a line that is not
  // expanded). Never throws.
  void DekodeVertikalL2(std::string& strLine, std::string& strDSS1L2);

  // Reverse lookups in the vocabulary's tables, loaded once per thread and
  // kept: the number of the first row whose mnemonic is exactly the text
  // (the SAPI: whose number is the value); -1 for none. All but the frame
  // group skip the fallback row; the frame group's fallback row answers
  // "ERROR" with its own number -1.
  std::int16_t GetL2MTSpecByAbbrevation(const std::string& strShortL2MT);
  std::int16_t GetFrmTypByAbb(const std::string& strFrmTypAbb);
  std::int16_t GetFrmGrpByAbb(const std::string& strFrmGrpAbb);
  std::int16_t GetSapiByValue(std::int16_t intSapi);

  // Resets every field.
  void Init();

 private:
  bool Expand(std::string& strLine, std::string& listing);
};

// The calling thread's default object.
ClsDSS1L2& DefaultDSS1L2();

}  // namespace orvin
