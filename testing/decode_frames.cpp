// decode-frames: decodes frames given one a line on standard input and prints
// their listings and summaries, for tests and timing.
//
// Input line:  DIRECTION LAYER HEX
//   DIRECTION  "TE->NT" or "NT->TE"
//   LAYER      "L2" (address and control), "L3" (layer-3 message only) or
//              "L-" (whole frame)
//   HEX        the octets in hex, blanks between octets allowed
// Empty lines and lines starting with "#" are skipped.
//
// Output per frame: the listing (lines ended by CR LF), the layer-2 and
// layer-3 summary texts as the protocol terminal joins them (with the TEI,
// protocol discriminator and call reference tokens switched on), then an
// empty line. A line that cannot be read is reported on standard error and
// skipped; the exit status is then 1.

#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

#include "orvin.h"

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Splits an input line into its three parts; an empty result when it is fine,
// else what is wrong with it.
std::string ParseLine(const std::string& line, std::string& direction, std::string& layer,
                      std::string& hex) {
  const auto firstBlank = line.find(' ');
  if (firstBlank == std::string::npos) return "expected DIRECTION LAYER HEX";
  direction = line.substr(0, firstBlank);
  if (direction != "TE->NT" && direction != "NT->TE")
    return "direction must be TE->NT or NT->TE, not \"" + direction + "\"";
  const auto layerStart = line.find_first_not_of(' ', firstBlank);
  const auto secondBlank =
      layerStart == std::string::npos ? std::string::npos : line.find(' ', layerStart);
  layer = layerStart == std::string::npos ? std::string()
                                          : line.substr(layerStart, secondBlank - layerStart);
  if (layer != "L2" && layer != "L3" && layer != "L-")
    return "layer must be L2, L3 or L-, not \"" + layer + "\"";
  hex = secondBlank == std::string::npos ? std::string() : line.substr(secondBlank + 1);
  std::size_t digits = 0;
  for (char c : hex) {
    if (std::isxdigit(static_cast<unsigned char>(c)))
      ++digits;
    else if (c != ' ' && c != '\t')
      return std::string("not a hex digit: '") + c + "'";
  }
  if (digits == 0) return "no octets";
  if (digits % 2 != 0) return "odd number of hex digits";
  return {};
}

std::string Listing(const orvin::ClsBinaryInterface& e) {
  std::string out;
  if (e.Adress) out += e.Adress->m_strBinOut;
  if (e.Control) out += e.Control->m_strBinOut;
  if (e.headerX31)
    out += e.headerX31->strAusgabe;
  else if (e.header)
    out += e.header->strBinOut;
  if (e.ColIe)
    for (const auto& ie : *e.ColIe) out += ie->m_strHeader + ie->m_strBinOut;
  return out;
}

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The layer-2 and layer-3 one-line texts, joined as the protocol terminal
// joins them.
void SummaryTexts(const orvin::ClsBinaryInterface& e, std::string& layer2, std::string& layer3) {
  layer2.clear();
  layer3.clear();
  if (e.Adress) {
    layer2 = e.strMsgDir + " L2 " + e.Adress->m_strTextOut + " ";
    if (e.Control) layer2 += TrimBlanks(e.Control->m_strTextOut);
  }
  const int sapi = e.Adress ? e.Adress->m_intSapi : 0;
  if (sapi == 16 && e.headerX31) {
    layer3 = e.headerX31->strVerline;
    return;
  }
  if (sapi != 0 || !e.header) return;
  layer3 = e.strMsgDir + " L3 ";
  if (e.Adress) layer3 += "tei:" + orvin::Binary::HexDigits(e.Adress->m_intTEI) + " ";
  layer3 += e.header->m_strVerPDiscriminator + " " + e.header->m_strVerCallRef + " ";
  layer3 += orvin::Binary::NameOf(tabrix::DefaultInterface().GetMsg(e.header->m_intMsgNr)) + " ";
  if (!e.ColIe) return;
  if (e.header->m_intMsgNr == 5) {
    // A SETUP shows calling and called number first.
    std::string calling = ".....";
    std::string called = ".....";
    std::string others;
    for (const auto& ie : *e.ColIe) {
      if (ie->m_intIeNr == 0x6C)
        calling = TrimBlanks(ie->m_strTextOut);
      else if (ie->m_intIeNr == 0x70)
        called = TrimBlanks(ie->m_strTextOut);
      else
        others += ie->m_strTextOut;
    }
    layer3 += calling + "->" + called + " " + others;
  } else {
    for (const auto& ie : *e.ColIe) layer3 += ie->m_strTextOut;
  }
}

void Usage(std::ostream& out) {
  out << "usage: decode-frames [--quiet] < frames\n"
         "Each input line: DIRECTION LAYER HEX, e.g. \"TE->NT L- 02 01 00 00 08 01 05 05\".\n"
         "  DIRECTION  TE->NT or NT->TE\n"
         "  LAYER      L2, L3 or L-\n"
         "--quiet decodes without printing.\n";
}

}  // namespace

int main(int argc, char** argv) {
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(std::cout);
      return 0;
    } else {
      std::cerr << "decode-frames: unknown argument \"" << arg << "\"\n";
      Usage(std::cerr);
      return 2;
    }
  }

  auto& entry = orvin::DefaultBinaryInterface();
  std::string line;
  std::string output;
  long number = 0;
  bool unreadable = false;
  while (std::getline(std::cin, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    std::string direction, layer, hex;
    const std::string problem = ParseLine(trimmed, direction, layer, hex);
    if (!problem.empty()) {
      std::cerr << "decode-frames: line " << number << ": " << problem << ": " << trimmed << "\n";
      unreadable = true;
      continue;
    }
    entry.DecodeBinaryLine(hex, direction, layer);
    if (quiet) continue;
    std::string layer2, layer3;
    SummaryTexts(entry, layer2, layer3);
    output = Listing(entry);
    if (!layer2.empty()) output += layer2 + "\r\n";
    if (!layer3.empty()) output += layer3 + "\r\n";
    output += "\r\n";
    std::fwrite(output.data(), 1, output.size(), stdout);
  }
  std::fflush(stdout);
  return unreadable ? 1 : 0;
}
