/*
 * Turns a corpus file of hex D-channel frames into calls and turns each event of a call into the
 * tester's trace lines for a monitor view. ParseCorpus gathers frame lines and hands them to
 * FrameCall at each "# ---" and at the end, which wraps them in layer-1 activation and
 * deactivation events. TraceUnits gives layer-1 events one line and raw frames one hex line. For
 * other frames it uses Shape to split the layer-2 octets from the layer-3 octets, and runs the
 * shared default decoder once before the text appends read its state.
 */
#include "trace_lines.h"

#include <fstream>
#include <sstream>

#include "clock.h"
#include "orvin.h"
#include "summary_text.h"
#include "tabrix.h"

namespace kitosim {

namespace {

// Layer-1 events around a call: the terminal asks for activation, the
// network synchronises and activates; afterwards it deactivates.
constexpr int kActivated = 1;
constexpr int kActivationRequest = 2;
constexpr int kSynchronized = 3;
constexpr int kDeactivated = 0;
constexpr int kPendingDeactivation = 5;

TraceEvent Layer1(bool networkToUser, int event) {
  TraceEvent e;
  e.networkToUser = networkToUser;
  e.layer1 = true;
  e.l1Event = event;
  return e;
}

// Three activation events go before the gathered frames and two after, so 4 frames make a call of
// 9 events. Nothing gathered makes no call, so a leading or repeated "# ---" adds nothing.
void FrameCall(std::vector<TraceEvent>& frames, std::vector<std::vector<TraceEvent>>& calls) {
  if (frames.empty()) return;
  std::vector<TraceEvent> call{Layer1(false, kActivationRequest), Layer1(true, kSynchronized),
                               Layer1(true, kActivated)};
  call.insert(call.end(), frames.begin(), frames.end());
  call.push_back(Layer1(true, kPendingDeactivation));
  call.push_back(Layer1(true, kDeactivated));
  calls.push_back(std::move(call));
  frames.clear();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Blanks may stand anywhere, even inside an octet, so "0 8" reads as 08. An odd digit count, any
// other character, or no digit gives false. Octets are appended to what is already there.
bool ReadHex(const std::string& text, std::string& octets) {
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    const int value = HexValue(c);
    if (value < 0) return false;
    if (high < 0) {
      high = value;
    } else {
      octets += static_cast<char>(high * 16 + value);
      high = -1;
    }
  }
  return high < 0 && !octets.empty();
}

// How many octets the address and control fields take, and whether the
// frame carries a DSS1 message after them (I or UI frame on SAPI 0).
struct Layer2Shape {
  std::size_t size = 0;
  bool layer3 = false;
};

Layer2Shape Shape(const std::string& octets) {
  Layer2Shape shape;
  if (octets.size() < 3) {
    shape.size = octets.size();
    return shape;
  }
  const auto octet = [&octets](std::size_t i) { return static_cast<unsigned char>(octets[i]); };
  const int sapi = octet(0) >> 2;
  const unsigned control = octet(2);
  const bool iFrame = (control & 0x01) == 0;
  const bool sFrame = (control & 0x03) == 0x01;
  const bool uiFrame = (control & 0xEF) == 0x03;
  shape.size = std::min<std::size_t>(octets.size(), (iFrame || sFrame) ? 4 : 3);
  shape.layer3 = sapi == 0 && (iFrame || uiFrame) && octets.size() > shape.size;
  return shape;
}

}  // namespace

// For example, octets 0x0D and 0xA3 give "0D A3", and no octets give an empty string.
std::string HexText(const std::string& octets) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char octet : octets) {
    if (!text.empty()) text += ' ';
    text += kDigits[octet >> 4];
    text += kDigits[octet & 15];
  }
  return text;
}

std::string Layer1Name(int event) {
  return tabrix::DefaultInterface().GetL1Events(static_cast<std::int16_t>(event))->strName;
}

// Every line is counted, blank and comment lines too, so an error names the file's own line. The
// first bad line clears all calls read so far and ends the read.
Corpus ParseCorpus(const std::string& text, const std::string& name) {
  Corpus corpus;
  std::vector<TraceEvent> frames;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A CR left over from a CR LF line end would otherwise fail ReadHex as a non-hex character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (line[first] == '#') {
      if (line.compare(first, 5, "# ---") == 0) FrameCall(frames, corpus.calls);
      continue;
    }
    std::istringstream fields(line.substr(first));
    std::string direction, tag, rest;
    fields >> direction >> tag;
    std::getline(fields, rest);
    TraceEvent frame;
    frame.networkToUser = direction == "NT->TE";
    if ((!frame.networkToUser && direction != "TE->NT") || !ReadHex(rest, frame.octets)) {
      corpus.error = name + ":" + std::to_string(number) + ": not a frame line: " + line;
      corpus.calls.clear();
      return corpus;
    }
    frames.push_back(std::move(frame));
  }
  // The frames after the last "# ---", or a whole file without one, make the final call.
  FrameCall(frames, corpus.calls);
  if (corpus.calls.empty()) corpus.error = name + ": no frames";
  return corpus;
}

Corpus ReadCorpus(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Corpus corpus;
    corpus.error = "cannot read " + path;
    return corpus;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCorpus(text.str(), path);
}

std::vector<std::string> TraceUnits(const TraceEvent& event, const MonitorView& view,
                                    std::chrono::sys_seconds time, const std::string& prefix) {
  std::vector<std::string> units;
  std::string lead = prefix;
  if (view.timestamp == 1) lead += TesterClock::TraceStamp(time) + " ";
  const std::string direction = event.networkToUser ? "NT->TE" : "TE->NT";
  const std::string head = lead + direction + " ";
  // Modes 1 and 3 give a hex line, 2 and 3 a text line.
  const auto hexLine = [](int mode) { return mode == 1 || mode == 3; };
  const auto textLine = [](int mode) { return mode == 2 || mode == 3; };

  // A layer-1 event gives at most one line, whatever raw, l2 or l3 say.
  if (event.layer1) {
    if (view.l1 == 1) units.push_back(head + "L1 " + Layer1Name(event.l1Event) + "\r\n");
    return units;
  }
  if (view.raw == 1) {
    units.push_back(head + "hex: " + HexText(event.octets) + "\r\n");
    return units;
  }
  const Layer2Shape shape = Shape(event.octets);
  const bool needText = textLine(view.l2) || (shape.layer3 && textLine(view.l3));
  auto& decoder = orvin::DefaultBinaryInterface();
  // Both text appends below read this one shared decoder's state, so the decode must come first.
  // It is skipped when no text line is wanted, and the layer-3 text counts only for frames with
  // layer 3.
  if (needText) decoder.DecodeBinaryLine(HexText(event.octets), direction, "L-");

  if (hexLine(view.l2)) {
    // Without layer 3 the whole frame goes in the L2 line, including any octets after a SAPI 63 UI
    // control.
    const std::string layer2 = shape.layer3 ? event.octets.substr(0, shape.size) : event.octets;
    units.push_back(head + "L2 hex: " + HexText(layer2) + "\r\n");
  }
  if (textLine(view.l2)) {
    std::string text;
    kito::AppendLayer2Text(decoder, text);
    // The text already begins with the direction and ends in CR LF, so only the prefix and stamp
    // go before it. An empty text gives no line.
    if (!text.empty()) units.push_back(lead + text);
  }
  if (!shape.layer3) return units;
  // The TEI is the top seven bits of octet 1: 0x81 >> 1 = 0x40, shown as tei:40. octets[1] exists
  // because layer3 needs more than 3 octets.
  const int tei = static_cast<unsigned char>(event.octets[1]) >> 1;
  if (hexLine(view.l3)) {
    std::string line = head + "L3 ";
    if (view.tei == 1) {
      line += "tei:";
      line += orvin::Binary::HexDigitsPart(tei);
      line += ' ';
    }
    units.push_back(line + "hex: " + HexText(event.octets.substr(shape.size)) + "\r\n");
  }
  if (textLine(view.l3)) {
    kito::SummaryTokens tokens;
    tokens.tei = view.tei == 1;
    tokens.protDisc = view.protDisc == 1;
    tokens.callRef = view.callRef == 1;
    tokens.facility = view.facility == 1;
    std::string text;
    kito::AppendLayer3Text(decoder, text, tokens);
    if (!text.empty()) units.push_back(lead + text);
  }
  return units;
}

}  // namespace kitosim
