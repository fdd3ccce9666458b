/*
 * Builds a synthetic monitor trace by cycling through the events of four corpus files and
 * rendering each one, through the simulator's trace helper, in one of five monitor views. Each
 * unit that comes out is added twice: as bytes to the recording, and as a coloured run for the
 * monitor. ColourOf classifies a line so the coloured copy matches its class, and Terminated
 * normalises each unit's end before either copy is made. A Mersenne Twister seeded from the
 * options picks the playback prefixes and the injected irregular lines. MonitorRtf,
 * WordProcessorRtf and WriteFile turn the results into file bytes.
 */
#include "trace_generator.h"

#include <chrono>
#include <fstream>
#include <random>

#include "mirant.h"
#include "terminal_state.h"
#include "trace_lines.h"

namespace kito::tracegen {

namespace {

// The monitor's colour of a line, as the pipeline picks it.
mirant::Colour ColourOf(const QString& line) {
  // A default-constructed TerminalState supplies the default colours. A line with no direction
  // gets RestColor whatever its layer.
  const mirant::TerminalState s;
  qint32 position = 0;
  const QString direction = mirant::Mirant::FindDirection(line, position);
  if (direction.isEmpty()) return s.RestColor;
  const QString layer = mirant::Mirant::FindLayer(line);
  // Only a marker position above zero counts as hex. Any other result makes the line a text line.
  const bool hex = mirant::Mirant::FindHexMarker(line) > 0;
  if (layer == "L1") return s.L1Color;
  if (layer == "L2") return hex ? s.L2HexColor : s.L2TextColor;
  if (layer == "L3") {
    if (hex) return s.L3HexColor;
    // A '!' anywhere in a layer-3 text line selects the irregular colour, as with the injected
    // "cause[cv=16(normal)!]" line.
    return line.contains('!') ? s.L3IrregColor : s.L3TextColor;
  }
  return hex ? s.RowHexColor : s.RestColor;
}

// Strips trailing LF, CR and blanks, then appends ";" CR LF, so "x \r\n" becomes "x;\r\n" and no
// unit carries two endings. An empty unit becomes ";\r\n".
std::string Terminated(std::string unit) {
  while (!unit.empty() && (unit.back() == '\n' || unit.back() == '\r' || unit.back() == ' ')) {
    unit.pop_back();
  }
  return unit + ";\r\n";
}

}  // namespace

GeneratedTrace GenerateTrace(const TraceOptions& options) {
  std::vector<kitosim::TraceEvent> events;
  for (const char* file : {"calls.txt", "layer2.txt", "tei.txt", "elements.txt"}) {
    const kitosim::Corpus corpus = kitosim::ReadCorpus(std::string(KITO_CORPUS_DIR "/") + file);
    // Events of all calls go into one flat list in file order, which the loop below walks round
    // and round.
    for (const auto& call : corpus.calls) events.insert(events.end(), call.begin(), call.end());
  }
  // The tester's views: hex and text at both layers, with and without
  // timestamps and TEI, raw mode.
  std::vector<kitosim::MonitorView> views(5);
  views[0].l1 = 1, views[0].l2 = 1, views[0].l3 = 1, views[0].timestamp = 1, views[0].tei = 1;
  views[1].l1 = 1, views[1].l2 = 2, views[1].l3 = 2, views[1].timestamp = 1, views[1].tei = 1,
  views[1].callRef = 1, views[1].protDisc = 1, views[1].facility = 1;
  views[2].l1 = 1, views[2].l2 = 3, views[2].l3 = 3;
  views[3].l1 = 1, views[3].raw = 1, views[3].timestamp = 1;
  views[4].l2 = 0, views[4].l3 = 2, views[4].callRef = 1, views[4].callStates = 1;

  GeneratedTrace trace;
  std::mt19937 random(options.seed);
  // The fixed start instant makes timestamps repeat from run to run. Each event then advances the
  // time by one second.
  std::chrono::sys_seconds time{std::chrono::seconds(1797000000)};
  std::size_t event = 0;
  std::size_t view = 0;
  // Seeded with a hex line, so a cut hex line can be produced even before the first hex unit.
  std::string previousHex = "NT->TE hex: 02 81 01 01";
  auto add = [&](std::string unit) {
    // Once the line limit is reached, further units are dropped silently, so the last event's
    // units may stop partway.
    if (trace.lines >= options.lines) return;
    unit = Terminated(std::move(unit));
    trace.recording += unit;
    // Dropping the final CR LF leaves the ";" in place. fromLatin1 maps each byte to one
    // character, matching the recording's one byte per character.
    QString line = QString::fromLatin1(unit.data(), static_cast<qsizetype>(unit.size()) - 2);
    mirant::AppendRun(trace.monitor, ColourOf(line), line + '\n');
    ++trace.lines;
  };
  // With no events the loop never runs and the trace stays empty.
  while (trace.lines < options.lines && !events.empty()) {
    // event is incremented before the check on the next line, so the view changes while the last
    // event of a pass is being handled. With 400 events, index 399 is already rendered in view 1,
    // and the views repeat every five passes.
    const auto& e = events[event++ % events.size()];
    if (event % events.size() == 0) view = (view + 1) % views.size();
    time += std::chrono::seconds(1);
    // dice runs from 0 to 99. Values 0, 1 and 2 (3% of events) give the prefixes "10% ", "17% "
    // and "24% ".
    const unsigned dice = random() % 100;
    const std::string prefix = dice < 3 ? std::to_string(10 + dice * 7) + "% " : std::string();
    for (const auto& unit : kitosim::TraceUnits(e, views[view], time, prefix)) {
      // Remembers the latest hex unit, so that dice 51 can cut it.
      if (unit.find("hex:") != std::string::npos) previousHex = unit;
      add(unit);
    }
    // Each of dice 50, 51 and 52 occurs for 1% of events and adds its line after that event's
    // units. These values never coincide with a prefixed event.
    if (dice == 50) {
      // A layer-3 message the tester found irregular.
      add("NT->TE L3 tei:40 pd:DSS1 cr:81 Disconnect cause[cv=16(normal)!] !");
    } else if (dice == 51) {
      // A hex line cut in the middle of an octet.
      add(previousHex.substr(0, previousHex.size() / 2 + 1));
    } else if (dice == 52) {
      // The doubled backslashes put literal "\rtf1" and "\par" into the line, so RTF control words
      // appear as plain trace text in the monitor.
      add("TE->NT L2 ??? garbled {\\rtf1} \\par 0x7F");
    }
  }
  return trace;
}

std::string MonitorRtf(const GeneratedTrace& trace) {
  // The same runs and colours are written with a 9-point "Monospace" font.
  const QByteArray rtf = mirant::WriteRtf(trace.monitor, mirant::MonitorFont{"Monospace", 9});
  // The copy is built from the byte count, so it does not stop at an embedded zero byte.
  return std::string(rtf.constData(), static_cast<std::size_t>(rtf.size()));
}

std::string WordProcessorRtf() {
  // A fixed sample document. Each "\\" in the literals is one backslash in the output, and the
  // lines end in CR LF.
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}\r\n"
         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         "{\\*\\generator Writer 1.0;}{\\info{\\author Someone}}{\\stylesheet{\\s0 Normal;}}\r\n"
         "\\viewkind4\\uc1\\pard\\f0\\fs20 plain \\cf1\\b red bold\\b0\\line next\\tab"
         "\\'e4\\'80\\u8364\\'3f\\uc0\\u223 {\\i\\cf2 blue}\\cf0\\~x\\par\r\n"
         "{\\pict\\wmetafile8 0102abcd}\\bin3 {}}after\\par\r\n}";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  // trunc replaces any existing file. Binary mode writes CR LF and all other bytes unchanged.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so flush() then converts to false.
  return static_cast<bool>(out.flush());
}

}  // namespace kito::tracegen
