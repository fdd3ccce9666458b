/*
 * Turns the tester's one-line text of a DSS1 layer-2 frame into a vertical listing of labelled
 * lines. DekodeVertikalL2 guards Expand, which resets every field with Init and then reads tokens
 * from the line's remainder in a fixed order: L2, cmd or rsp, sapi, tei, frmGrp, frmTyp, then
 * fields that depend on the frame group. Mnemonics and the SAPI are checked against vocabulary
 * tables that are loaded on first use and kept in the module state. The first token that is
 * missing or unknown ends the call with false, leaving the fields read so far in place. Otherwise
 * the finished lines are joined into the listing.
 */
#include "texttrace/cls_dss1_l2.h"

#include "core/binary.h"
#include "core/module_state.h"
#include "service/table_slot.h"
#include "texttrace/trace_common.h"

namespace orvin {

namespace B = Binary;
using texttrace::PaddedLabel;

namespace {

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// False for an empty string as well as for one made only of spaces.
bool NotBlank(const std::string& text) {
  return text.find_first_not_of(' ') != std::string::npos;
}

// A missing row gives an empty name, so the output line is still built.
std::string NameOfRow(const tabrix::ClsItemList* row) {
  return row ? row->strName : std::string();
}

}  // namespace

// Assigning a default-constructed object resets every field at once, including intDirection back
// to 1.
void ClsDSS1L2::Init() {
  *this = ClsDSS1L2{};
}

std::int16_t ClsDSS1L2::GetSapiByValue(std::int16_t value) {
  // The table is loaded only when the kept slot is empty; if no table is available, the lookup
  // answers -1.
  const auto& table = texttrace::Kept(State().glob_colSAPI, [] { return Vocab().LoadSAPI(); });
  if (!table) return -1;
  // Rows with the fallback key are skipped, so a value that only the fallback row carries still
  // gives -1.
  for (const auto& row : *table)
    if (row && row->strShort != tabrix::kFallbackKey && row->intNr == value) return row->intNr;
  return -1;
}

std::int16_t ClsDSS1L2::GetFrmGrpByAbb(const std::string& strFrmGrpAbb) {
  const auto& table = texttrace::Kept(State().glob_colFrmGrp, [] { return Vocab().LoadFrmGrp(); });
  return texttrace::NumberByShort(table, strFrmGrpAbb, true);
}

std::int16_t ClsDSS1L2::GetFrmTypByAbb(const std::string& strFrmTypAbb) {
  const auto& table = texttrace::Kept(State().glob_colFrmTyp, [] { return Vocab().LoadFrmTyp(); });
  return texttrace::NumberByShort(table, strFrmTypAbb, false);
}

std::int16_t ClsDSS1L2::GetL2MTSpecByAbbrevation(const std::string& strShortL2MT) {
  const auto& table =
      texttrace::Kept(State().glob_colL2MsgTyp, [] { return Vocab().LoadL2MsgTyp(); });
  return texttrace::NumberByShort(table, strShortL2MT, false);
}

void ClsDSS1L2::DekodeVertikalL2(std::string& strLine, std::string& strDSS1L2) {
  // Cleared before the attempt, so any call that finishes, expanded or not, reports false.
  bDecodeFailed = false;
  try {
    std::string listing;
    // The listing is built in a local and moved out only on success, so a line that stops halfway
    // leaves the caller's listing untouched.
    if (Expand(strLine, listing)) strDSS1L2 = std::move(listing);
  } catch (...) {
    // Out of memory: the line is not expanded, and the caller can tell why.
    bDecodeFailed = true;
  }
}

bool ClsDSS1L2::Expand(std::string& strLine, std::string& listing) {
  Init();
  strLine += '\r';

  std::int32_t position = 0;
  // An empty result means the line has no direction mark and is not expanded.
  const std::string direction = B::FindDirection(strLine, position);
  if (direction.empty()) return false;
  strDirection = direction;
  // Any direction other than "NT->TE" maps to 1.
  intDirection = direction == "NT->TE" ? 0 : 1;
  std::string rest;
  strDateTime = B::SplitTraceLine(strLine, position, rest);
  strDirOut = B::LayerHeaderLine("L2", strDirection);

  // Each NextToken takes the next space-separated token off the front of rest, so the checks below
  // depend on the tokens' order.
  if (B::NextToken(rest, " ") != "L2") return false;

  const std::string cr = B::NextToken(rest, " ");
  if (cr != "cmd" && cr != "rsp") return false;
  strCmdResOut = PaddedLabel(12) + (cr == "cmd" ? ": Command" : ": Response");

  std::string token = B::NextToken(rest, " ");
  strSapiOut = PaddedLabel(14);
  // The value must also be a known SAPI, or the line is rejected.
  if (!Contains(token, "sapi=") || !B::FindKeywordHex(token, "sapi=", "", intSapi)) return false;
  if (GetSapiByValue(intSapi) == -1) return false;
  strSapiOut += ": Service access point identifier = " + NameOfRow(tabrix::FindSAPIRow(intSapi)) +
                " " + B::HexDecText(intSapi);

  token = B::NextToken(rest, " ");
  strTeiOut = PaddedLabel(16);
  if (!Contains(token, "tei=") || !B::FindKeywordHex(token, "tei=", "", intTEI)) return false;
  // A TEI outside 0..127 still passes, but its line keeps only the bare label; for example 100
  // falls in the automatic range 64..126.
  if (intTEI >= 0 && intTEI <= 63)
    strTeiOut += ": Non-automatic TEI assignment user equipment " + B::HexDecText(intTEI);
  else if (intTEI >= 64 && intTEI <= 126)
    strTeiOut += ": Automatic TEI assignment user equipment " + B::HexDecText(intTEI);
  else if (intTEI == 127)
    strTeiOut += ": Broadcast(Group) TEI " + B::HexDecText(intTEI);

  token = B::NextToken(rest, " ");
  strFrmGrpOut = PaddedLabel(18);
  if (!Contains(token, "frmGrp=")) return false;
  // The extraction result is not checked, so a text that cannot be read is rejected only by the
  // table lookup below.
  B::FindKeywordText(token, "frmGrp=", "", strFrmGrp);
  const std::int16_t group = GetFrmGrpByAbb(strFrmGrp);
  if (group == -1) return false;
  intFrmGrp = group;
  strFrmGrpOut += ": Frame group = " + NameOfRow(tabrix::FindFrmGrpRow(intFrmGrp));

  token = B::NextToken(rest, " ");
  strFrmTypOut = PaddedLabel(20);
  if (!Contains(token, "frmTyp=")) return false;
  B::FindKeywordText(token, "frmTyp=", "", strFrmTyp);
  const std::int16_t type = GetFrmTypByAbb(strFrmTyp);
  if (type == -1) return false;
  intFrmTypNr = type;
  strFrmTypOut += ": Frame type = " + NameOfRow(tabrix::FindFrmTypRow(intFrmTypNr));

  // Built once here so that each frame group below can assign whichever one it needs.
  const std::string pollLine = PaddedLabel(26) + ": Pollbit = 1";
  const std::string finalLine = PaddedLabel(27) + ": Finalbit = 1";
  // The branch is chosen by the mnemonic as written, not by intFrmGrp; any other group name gets
  // only the common lines.
  if (strFrmGrp == "iFrm") {
    token = B::NextToken(rest, " ");
    strNvonSOut = PaddedLabel(24);
    if (!Contains(token, "n(s)=") || !B::FindKeywordHex(token, "n(s)=", "", intNvS)) return false;
    strNvonSOut += ": Send sequence number " + B::HexDecText(intNvS);
    token = B::NextToken(rest, " ");
    strNvonROut = PaddedLabel(22);
    if (!Contains(token, "n(r)=") || !B::FindKeywordHex(token, "n(r)=", "", intNvR)) return false;
    strNvonROut += ": Receive sequence number " + B::HexDecText(intNvR);
    if (NotBlank(rest) && Contains(rest, "pol")) strPFOut = pollLine;
  } else if (strFrmGrp == "sFrm") {
    token = B::NextToken(rest, " ");
    strNvonROut = PaddedLabel(22);
    if (!Contains(token, "n(r)=") || !B::FindKeywordHex(token, "n(r)=", "", intNvR)) return false;
    strNvonROut += ": Receive state variable " + B::HexDecText(intNvR);
    if (NotBlank(rest)) {
      if (Contains(rest, "pol")) strPFOut = pollLine;
      // If both "pol" and "fin" appear, the final line wins because it is assigned last.
      if (Contains(rest, "fin")) strPFOut = finalLine;
    }
  } else if (strFrmGrp == "uFrm") {
    if (NotBlank(rest)) {
      if (Contains(rest, "pol")) {
        strPFOut = pollLine;
        // The P/F token is dropped so that the next NextToken reads the teiMgm token.
        B::NextToken(rest, " ");
      } else if (Contains(rest, "fin")) {
        strPFOut = finalLine;
        B::NextToken(rest, " ");
      }
    }
    if (Contains(rest, "teiMgm")) {
      B::NextToken(rest, " ");
      // The management entity identifier is always printed as 15; it is not read from the line.
      strTeiMgmOut = PaddedLabel(28) + ": Management entity identifier " + B::HexDecText(15);

      token = B::NextToken(rest, " ");
      strRefOut = PaddedLabel(30);
      if (!Contains(token, "refNr=") || !B::FindKeywordHexLong(token, "refNr=", "", intRefNr))
        return false;
      strRefOut += ": Reference number(Ri) " + B::HexDecTextLong(intRefNr);

      token = B::NextToken(rest, " ");
      StrMsgTypOut = PaddedLabel(32);
      if (!Contains(token, "mt=")) return false;
      B::FindKeywordText(token, "mt=", "", strMsgTyp);
      const std::int16_t message = GetL2MTSpecByAbbrevation(strMsgTyp);
      if (message == -1) return false;
      intMsgTyp = message;
      StrMsgTypOut += ": Message type = " + NameOfRow(tabrix::FindL2MsgTypRow(intMsgTyp));

      token = B::NextToken(rest, " ");
      strAIOut = PaddedLabel(34);
      if (!Contains(token, "ai=") || !B::FindKeywordHex(token, "ai=", "", intAi)) return false;
      // The action indicator's meaning depends on the message type, so the type must be known
      // first.
      strAIOut += ": Action indicator(Ai) " + B::HexDecText(intAi) + " (" +
                  B::TeiActionIndicatorText(intMsgTyp, intAi) + ")";
    }
  }

  // Empty texts add nothing, so fields that were never set produce no line; every line but the
  // header starts with a blank.
  const auto line = [&listing](const std::string& text, bool leadingBlank = true) {
    if (text.empty()) return;
    if (leadingBlank) listing += ' ';
    listing += text;
    listing += kCrLf;
  };
  line(strDirOut, false);
  line(strCmdResOut);
  line(strSapiOut);
  line(strTeiOut);
  line(strFrmGrpOut);
  line(strFrmTypOut);
  if (strFrmGrp == "iFrm") {
    line(strNvonSOut);
    line(strNvonROut);
    line(strPFOut);
  } else if (strFrmGrp == "sFrm") {
    line(strNvonROut);
    line(strPFOut);
  } else if (strFrmGrp == "uFrm") {
    line(strPFOut);
    line(strTeiMgmOut);
    line(strRefOut);
    line(StrMsgTypOut);
    line(strAIOut);
  }
  // Any tokens left over in rest are ignored.
  return true;
}

}  // namespace orvin
