#pragma once

// The layer-2 and layer-3 one-line texts of the frame last decoded, joined as
// the protocol terminal joins them. decode-frames prints them after each
// listing; the tester simulator sends them as its trace text lines.

#include <string_view>

#include "orvin.h"
#include "service/table_slot.h"

namespace kito {

// Which optional tokens the layer-3 text carries; decode-frames shows all.
struct SummaryTokens {
  bool tei = true;       // "tei:" and the TEI in hex
  bool protDisc = true;  // "pd:…"
  bool callRef = true;   // "cr:…"
  bool facility = true;  // the tokens of Facility elements
};

namespace summary_detail {
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.substr(first, last - first);
}
constexpr std::string_view kCrLf = "\r\n";
constexpr int kCallingPartyNumber = 0x6C;
constexpr int kCalledPartyNumber = 0x70;
constexpr int kFacility = 0x1C;
constexpr int kSetup = 5;
}  // namespace summary_detail

// Appends the layer-2 text ("DIR L2 …" and CR LF); nothing without an address.
// `Out` takes std::string_view and char through +=.
template <class Out>
void AppendLayer2Text(const orvin::ClsBinaryInterface& e, Out& out) {
  if (!e.Adress) return;
  out += e.strMsgDir;
  out += " L2 ";
  out += e.Adress->m_strTextOut;
  out += ' ';
  if (e.Control) out += summary_detail::TrimBlanks(e.Control->m_strTextOut);
  out += summary_detail::kCrLf;
}

// Appends the layer-3 text and CR LF: the X.31 packet's text on SAPI 16 (when
// it has one), else "DIR L3 …" for a DSS1 message on SAPI 0; nothing else.
template <class Out>
void AppendLayer3Text(const orvin::ClsBinaryInterface& e, Out& out,
                      const SummaryTokens& tokens = {}) {
  using namespace summary_detail;
  const int sapi = e.Adress ? e.Adress->m_intSapi : 0;
  if (sapi == 16 && e.headerX31) {
    if (!e.headerX31->strVerline.empty()) {
      out += e.headerX31->strVerline;
      out += kCrLf;
    }
    return;
  }
  if (sapi != 0 || !e.header) return;
  out += e.strMsgDir;
  out += " L3 ";
  if (e.Adress && tokens.tei) {
    out += "tei:";
    out += orvin::Binary::HexDigitsPart(e.Adress->m_intTEI);
    out += ' ';
  }
  if (tokens.protDisc) {
    out += e.header->m_strVerPDiscriminator;
    out += ' ';
  }
  if (tokens.callRef) {
    out += e.header->m_strVerCallRef;
    out += ' ';
  }
  out += orvin::Binary::NameView(tabrix::FindMsgRow(e.header->m_intMsgNr));
  out += ' ';
  if (e.ColIe) {
    const auto shown = [&tokens](const auto& ie) {
      return tokens.facility || ie->m_intIeNr != kFacility;
    };
    if (e.header->m_intMsgNr == kSetup) {
      // A SETUP shows calling and called number first.
      std::string_view calling = ".....";
      std::string_view called = ".....";
      for (const auto& ie : *e.ColIe) {
        if (ie->m_intIeNr == kCallingPartyNumber)
          calling = TrimBlanks(ie->m_strTextOut);
        else if (ie->m_intIeNr == kCalledPartyNumber)
          called = TrimBlanks(ie->m_strTextOut);
      }
      out += calling;
      out += "->";
      out += called;
      out += ' ';
      for (const auto& ie : *e.ColIe)
        if (ie->m_intIeNr != kCallingPartyNumber && ie->m_intIeNr != kCalledPartyNumber &&
            shown(ie))
          out += ie->m_strTextOut;
    } else {
      for (const auto& ie : *e.ColIe)
        if (shown(ie)) out += ie->m_strTextOut;
    }
  }
  out += kCrLf;
}

// Both texts, each followed by CR LF when it is not empty.
template <class Out>
void AppendSummaryTexts(const orvin::ClsBinaryInterface& e, Out& out,
                        const SummaryTokens& tokens = {}) {
  AppendLayer2Text(e, out);
  AppendLayer3Text(e, out, tokens);
}

}  // namespace kito
