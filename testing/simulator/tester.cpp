/*
 * Simulates a tester behind a serial port. Receive splits the incoming bytes into text command
 * lines and binary "#" frame commands, and Execute turns each line into a query reply, a stored
 * setting, a recorder, key or clock action, or ERR. Every answer leaves whole through the sink.
 * Settings are kept as text in a map keyed by command, seeded by FactorySettings from kSettings,
 * and reported in table order by ReplyLine. Advance is driven by the caller's time and calls
 * EmitTraceUnit, which sends one pending unit at a time, refilled from the playback of the
 * recording or from the looping corpus. Events are appended to recording_ only while analyseMode_
 * is 1.
 */
#include "tester.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kitosim {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kVersionLine = "~Kito-S0 Ver:2.1j\r\n";
// A line longer than this is not executed: further characters are dropped and the line is answered
// with ERR when it ends.
constexpr std::size_t kLongestLine = 256;
// UsedBytes(1) is the record count times this, so 25 records take 800 bytes.
constexpr std::size_t kRecordBytes = 32;  // one call record in the tester's memory
// A recorded 3-octet frame counts as 11 bytes in UsedBytes and ReadBytes.
constexpr std::size_t kEventBytes = 8;    // what an event takes besides its octets

// Every setting the tester takes, with the value it has from the factory:
// the monitor, recording, capture, modem and memory-use settings. `number`:
// the value must be a whole number; otherwise any text without "*".
struct SettingDef {
  const char* command;
  bool number;
  const char* factory;
  // Replies built by FieldsOf follow the table order, so ModemReply relies on "godb" being the
  // second "god" entry and MaskForLog on "godh" being the eighth.
  const char* field;  // its name in the reply that reports it
};
// "gox" has three letters, so FieldsOf leaves it out of every group and it is reported only
// through "gox?".
constexpr SettingDef kSettings[] = {
    {"goma", true, "0", "L1"},
    {"gomb", true, "0", "L2"},
    {"gomc", true, "0", "L3"},
    {"gomd", true, "0", "Zeit"},
    {"gome", true, "0", "Tei"},
    {"gomf", true, "0", "Ref"},
    {"gomg", true, "0", "Fac"},
    {"gomh", true, "0", "Zustand"},
    {"gomi", true, "0", "Roh"},
    {"gomj", true, "0", "PD"},
    {"goaa", true, "0", "L1"},
    {"goab", true, "0", "L2"},
    {"goac", true, "0", "L3"},
    // The tester captures every kind of call until told otherwise.
    {"gova", true, "1", "KU"},
    {"govb", true, "1", "KB"},
    {"govc", true, "1", "GU"},
    {"govd", true, "1", "GB"},
    {"gove", true, "0", "Format"},
    {"govf", false, "DM", "Waehrung"},
    {"govg", true, "12", "Preis"},
    {"goda", false, "", "Nummer"},
    {"godb", true, "0", "Wahl"},
    {"godc", false, "0", "Stunde"},
    {"godd", false, "0", "Minute"},
    {"gode", false, "a", "Abheben"},
    {"godf", false, "h0", "Auflegen"},
    {"godg", false, "e0x0", "Init"},
    {"godh", false, "pelro", "Passwort"},
    {"godi", true, "0", "Ursache"},
    {"godj", true, "1", "ProtDaten"},
    {"godk", true, "1", "EvDaten"},
    {"godl", true, "0", "ProtLoeschen"},
    {"godm", true, "0", "EvLoeschen"},
    {"godn", true, "10", "Irregulaer"},
    {"godo", true, "0", "Versuche"},
    {"godp", false, "+++", "DatBef"},
    {"godq", true, "40", "Sekunden"},
    {"godr", true, "1", "Beenden"},
    {"gods", true, "3", "Rufe"},
    {"godt", true, "1", "Fortsetzen"},
    {"gox", true, "1", "Modus"},
};

// Linear search by exact command; nullptr for anything not in the table, which Execute then tries
// against its other command forms.
const SettingDef* FindSetting(std::string_view command) {
  for (const auto& def : kSettings)
    if (command == def.command) return &def;
  return nullptr;
}

// Accepts an optional leading minus followed by 1 to 18 digits, so "-5" passes while "", "-", "+5"
// and "1x" fail. The 18-digit limit keeps std::stoll from overflowing.
bool IsNumber(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty() || text.size() > 18) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Anything that is not a number reads as 0, so a text setting such as "DM" gives 0 to Number.
long long ToNumber(const std::string& text) {
  return IsNumber(text) ? std::stoll(text) : 0;
}

// "*Keyword*name=value*…" and CR LF; the fields in the order given.
std::string ReplyLine(std::string_view keyword,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
  // ReplyLine("ProtConn", {{"Modus", "1"}}) gives "*ProtConn*Modus=1\r\n", and an empty field list
  // gives just the keyword.
  std::string unit = "*";
  unit += keyword;
  for (const auto& [name, value] : fields) unit += "*" + name + "=" + value;
  unit += kCrLf;
  return unit;
}

// The fields of the four-letter settings of one command group ("gom"…).
void FieldsOf(std::string_view group, const std::map<std::string, std::string>& settings,
              std::vector<std::pair<std::string, std::string>>& fields) {
  // For group "goa" this appends the fields of goaa, goab and goac. settings.at needs every table
  // command present, which FactorySettings ensures.
  for (const auto& def : kSettings) {
    const std::string_view command = def.command;
    if (command.size() == 4 && command.substr(0, 3) == group)
      fields.emplace_back(def.field, settings.at(def.command));
  }
}

// The key menu: what the display shows for each entry.
constexpr std::array<const char*, 5> kMenu = {"Monitor", "Aufzeichnung", "Einzelverbindungen",
                                              "Datum Zeit", "Seriennummer"};

// Short text is padded with spaces to 20 characters and longer text is cut to 20, so "Monitor"
// goes out followed by 13 spaces.
std::string DisplayLine(std::string_view keyword, std::string text) {
  text.resize(20, ' ');
  return "*" + std::string(keyword) + "*" + text + std::string(kCrLf);
}

}  // namespace

// The monitor settings from the options overwrite the factory values after FactorySettings, so a
// later "gorf" brings back the table's "0", not the options.
Tester::Tester(TesterOptions options, Sink sink, Millis now, std::chrono::sys_seconds clockStart)
    : options_(std::move(options)), sink_(std::move(sink)), clock_(clockStart, now) {
  FactorySettings();
  const MonitorView& m = options_.monitor;
  const int values[] = {m.l1,      m.l2,       m.l3,         m.timestamp, m.tei,
                        m.callRef, m.facility, m.callStates, m.raw,       m.protDisc};
  const char* commands[] = {"goma", "gomb", "gomc", "gomd", "gome",
                            "gomf", "gomg", "gomh", "gomi", "gomj"};
  for (int i = 0; i < 10; ++i) settings_[commands[i]] = std::to_string(values[i]);
  records_ = options_.records;
  // Trace playing needs at least one call, because FillFromBus indexes the corpus without
  // checking.
  playing_ = options_.playTrace && !options_.corpus.calls.empty();
  nextUnitAt_ = now + options_.unitInterval;
}

// The password comes from the options rather than the table. Speed and regular causes are reset
// too, while call records, the recording and the key state stay as they are.
void Tester::FactorySettings() {
  for (const auto& def : kSettings) settings_[def.command] = def.factory;
  settings_["godh"] = options_.password;
  baud_ = 9600;
  causeCount_ = "0";
  causes_.clear();
}

const std::string& Tester::Setting(const std::string& command) const {
  return settings_.at(command);
}

long long Tester::Number(const std::string& command) const {
  return ToNumber(Setting(command));
}

void Tester::Error() {
  Reply("ERR\r\n");
}

void Tester::ResetInput() {
  input_ = Input::kText;
  line_.clear();
  lineTooLong_ = false;
}

// The input state persists between calls, so a command may arrive split over any number of pieces.
void Tester::Receive(std::string_view bytes, Millis now) {
  now_ = now;
  for (const char c : bytes) {
    switch (input_) {
      case Input::kText:
        // CR and LF each end a line, so the second character of CR LF ends an empty line, which is
        // ignored.
        if (c == '\r' || c == '\n') {
          if (lineTooLong_)
            Error();
          else if (!line_.empty())
            Execute(line_, now);
          line_.clear();
          lineTooLong_ = false;
        } else if (c == '#' && line_.empty() && !lineTooLong_) {
          input_ = Input::kFrameDirection;
        } else if (line_.size() < kLongestLine) {
          line_ += c;
        } else {
          lineTooLong_ = true;
        }
        break;
      case Input::kFrameDirection:
        // Only the byte value 1 means network to user; any other value, as the tests use 0, means
        // user to network.
        frameNetworkToUser_ = c == 1;
        input_ = Input::kFrameLength;
        break;
      case Input::kFrameLength:
        // The length is one unsigned byte, so 1 to 255 octets. A zero length is answered with ERR,
        // and the reader then moves on to swallow the line end.
        frameLength_ = static_cast<unsigned char>(c);
        frameOctets_.clear();
        frameEndSeen_ = 0;
        if (frameLength_ == 0) {
          if (log_) log_("PC> # (no octets)");
          Error();
          input_ = Input::kFrameEnd;
        } else {
          input_ = Input::kFrameOctets;
        }
        break;
      case Input::kFrameOctets:
        frameOctets_ += c;
        // Octets are taken raw by count, so CR and LF bytes inside a frame do not end it.
        if (frameOctets_.size() == frameLength_) {
          if (log_)
            log_(std::string("PC> # ") + (frameNetworkToUser_ ? "NT->TE " : "TE->NT ") +
                 HexText(frameOctets_));
          SeeFrame(frameNetworkToUser_, frameOctets_, now);
          input_ = Input::kFrameEnd;
        }
        break;
      case Input::kFrameEnd:
        // The CR LF after the octets; anything else begins the next command.
        if ((c == '\r' || c == '\n') && frameEndSeen_ < 2) {
          ++frameEndSeen_;
        } else {
          input_ = Input::kText;
          Receive(std::string_view(&c, 1), now);
        }
        break;
    }
  }
}

void Tester::Execute(const std::string& line, Millis now) {
  // The godh value is masked in the log so the password never appears there.
  if (log_) log_("PC> " + (line.rfind("godh", 0) == 0 ? std::string("godh*****") : line));
  // Lines shorter than three characters and lines not starting with lowercase "go" fail, so "go"
  // and "GOTG" are answered with ERR.
  if (line.size() < 3 || line.compare(0, 2, "go") != 0) return Error();
  const std::string command4 = line.substr(0, 4);
  const std::string value = line.size() > 4 ? line.substr(4) : std::string();

  // Queries.
  if (line == "gotg") return Reply(std::string(kVersionLine));
  if (line == "gom?") return Reply(MonitorReply());
  if (line == "goa?") return Reply(AnalyseReply());
  if (line == "gov?") return Reply(ConnectionReply());
  if (line == "god?") return Reply(ModemReply());
  if (line == "gox?") return Reply(ReplyLine("ProtConn", {{"Modus", Setting("gox")}}));
  if (line == "goc?") return Reply(CauseReply());
  if (line == "gotd")
    return Reply(ReplyLine("ResultDfu", {{"Anfang", "12.03.01-02:00"},
                                         {"Ende", "12.03.01-02:03"},
                                         {"Versuche", "1"},
                                         {"Erfolg", "1"},
                                         {"Automatik", "1"}}));
  // "gow" is accepted without an answer and changes nothing.
  if (line == "gow") return;  // the settings are kept as they are
  if (line == "gorf") return FactorySettings();
  if (line == "govh") return records_.clear();
  if (line == "govi") return ReadOut();

  // Settings: kept as sent, answered by nothing.
  if (line.compare(0, 3, "gox") == 0) {
    const std::string memoryUse = line.substr(3);
    if (!IsNumber(memoryUse)) return Error();
    settings_["gox"] = memoryUse;
    baud_ = 9600;  // as the terminal's memory-use dialog does on its side
    return;
  }
  if (const SettingDef* def = FindSetting(command4)) {
    // Numeric settings must pass IsNumber. Text settings may be empty but must not contain '*',
    // which would split the reply field.
    if (def->number ? !IsNumber(value) : value.find('*') != std::string::npos) return Error();
    settings_[def->command] = value;
    return;
  }

  // The recorder: each change answered with its state.
  if (command4.size() == 4 && command4.compare(0, 3, "goa") == 0 &&
      std::string_view("klmnopqs").find(command4[3]) != std::string_view::npos) {
    if (command4[3] != 's' && !value.empty()) return Error();
    return Recorder(command4[3], value, now);
  }
  // Only memory 0 or 1 is accepted.
  if (command4 == "gota" || command4 == "gotb") {
    if (value != "0" && value != "1") return Error();
    const int memory = value[0] - '0';
    return Reply(command4 == "gota" ? StatisticsReply(memory) : MemoryReply(memory));
  }
  if (command4 == "godu") {
    if (value == "0")
      baud_ = 9600;
    else if (value == "1")
      baud_ = 19200;
    else
      return Error();
    return;
  }
  // Causes are parsed into a local list first, so a bad entry leaves the previous count and list
  // untouched. The count is kept as sent and is not checked against the list length.
  // "gocl3:16,17,31" stores "3" and three causes, and "gocl0:" stores none.
  if (command4 == "gocl") {
    const auto colon = value.find(':');
    if (colon == std::string::npos || !IsNumber(value.substr(0, colon))) return Error();
    std::vector<std::string> causes;
    std::string list = value.substr(colon + 1);
    while (!list.empty()) {
      const auto comma = list.find(',');
      const std::string cause = list.substr(0, comma);
      if (!IsNumber(cause)) return Error();
      causes.push_back(cause);
      list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
    }
    causeCount_ = value.substr(0, colon);
    causes_ = std::move(causes);
    return;
  }
  // Switching on or off always starts again at the start screen. Only switching on shows the
  // display.
  if (command4 == "gotc") {
    if (value != "0" && value != "1") return Error();
    keysOn_ = value == "1";
    menuEntry_ = -1;
    menuValue_ = false;
    if (keysOn_) ShowDisplay();
    return;
  }
  // Keys take no value, so "gotl1" falls through to ERR. While the emulation is off, keys are
  // accepted silently without any answer.
  if ((command4 == "gotl" || command4 == "goto" || command4 == "gotr" || command4 == "gotx") &&
      value.empty()) {
    if (keysOn_) Key(command4[3]);
    return;
  }
  if (command4 == "gotf") {
    const auto time = TesterClock::ParseCommandTime(value);
    if (!time) return Error();
    clock_.Set(*time, now);
    return;
  }
  Error();
}

std::string Tester::MonitorReply() const {
  std::vector<std::pair<std::string, std::string>> fields;
  FieldsOf("gom", settings_, fields);
  return ReplyLine("Monitor", fields);
}

// The percentage is measured against the protocol memory only, and only within the current pass.
// With "gox" nonzero the three banks total 90112 bytes, so 9011 used bytes report 10.
std::string Tester::AnalyseReply() const {
  std::vector<std::pair<std::string, std::string>> fields;
  FieldsOf("goa", settings_, fields);
  const std::int64_t total = [this] {
    std::int64_t sum = 0;
    for (auto size : MemoryLayout(0).banks) sum += size;
    return sum;
  }();
  fields.emplace_back("Modus", std::to_string(analyseMode_));
  fields.emplace_back("Lesen", std::to_string(readPercent_));
  fields.emplace_back("Schreiben", std::to_string(UsedBytes(0) % total * 100 / total));
  return ReplyLine("Analyse", fields);
}

std::string Tester::ConnectionReply() const {
  std::vector<std::pair<std::string, std::string>> fields;
  FieldsOf("gov", settings_, fields);
  return ReplyLine("Connection", fields);
}

std::string Tester::ModemReply() const {
  std::vector<std::pair<std::string, std::string>> fields;
  // The fields are goda, godb and onward in table order, so fields[1] is the dial method.
  FieldsOf("god", settings_, fields);
  // The dial method as a text: "MFV" tone, "IWV" pulse (the switch's 1).
  fields[1].second = Number("godb") == 1 ? "IWV" : "MFV";
  return ReplyLine("Modem", fields);
}

std::string Tester::CauseReply() const {
  // "Anzahl" comes first, then "Wert1", "Wert2" and so on, one for each stored cause.
  std::vector<std::pair<std::string, std::string>> fields{{"Anzahl", causeCount_}};
  for (std::size_t i = 0; i < causes_.size(); ++i)
    fields.emplace_back("Wert" + std::to_string(i + 1), causes_[i]);
  return ReplyLine("Cause", fields);
}

// Any unit that does not start with "*Modem*" passes unchanged.
std::string Tester::MaskForLog(const std::string& unit) {
  if (unit.rfind("*Modem*", 0) != 0) return unit;
  // The eighth field is the password.
  std::size_t start = 6;
  for (int field = 0; field < 7 && start != std::string::npos; ++field)
    start = unit.find('*', start + 1);
  if (start == std::string::npos) return unit;
  const auto equals = unit.find('=', start);
  const auto end = unit.find_first_of("*\r", start + 1);
  // A unit with too few fields, or no '=' inside the field, is returned unmasked.
  if (equals == std::string::npos || end == std::string::npos || equals > end) return unit;
  // The value between '=' and the next '*' or CR is replaced by five asterisks, whatever its
  // length.
  return unit.substr(0, equals + 1) + "*****" + unit.substr(end);
}

// Protocol memory: three banks, the call-record memory one; the additional
// bank joins the memory that the memory-use setting names (0 protocol).
Tester::Layout Tester::MemoryLayout(int memory) const {
  // Which memory the extra bank joins depends on "gox" (read through Number, so text counts as 0).
  // With the factory "1", memory 0 gets banks 24576, 32768 and 32768 at base 8192, and memory 1
  // gets 28672 and 32768 at base 4096.
  const bool extraForRecords = Number("gox") != 0;
  Layout layout;
  if (memory == 0) {
    layout.base = 0x2000;
    layout.banks = {0x6000, 0x8000, 0x8000};
    if (!extraForRecords) layout.banks.push_back(0x8000);
  } else {
    layout.base = 0x1000;
    layout.banks = {0x7000};
    if (extraForRecords) layout.banks.push_back(0x8000);
  }
  return layout;
}

std::int64_t Tester::UsedBytes(int memory) const {
  // Memory 1 holds only call records, at 32 bytes each. Memory 0 holds the recorded events at 8
  // bytes plus their octets.
  if (memory == 1) return static_cast<std::int64_t>(records_.size() * kRecordBytes);
  std::int64_t used = 0;
  for (const auto& entry : recording_)
    used += static_cast<std::int64_t>(kEventBytes + entry.event.octets.size());
  return used;
}

std::int64_t Tester::ReadBytes(int memory) const {
  // Call records have no read position, so memory 1 always reports 0 read bytes.
  if (memory == 1) return 0;
  std::int64_t read = 0;
  for (std::size_t i = 0; i < readIndex_ && i < recording_.size(); ++i)
    read += static_cast<std::int64_t>(kEventBytes + recording_[i].event.octets.size());
  return read;
}

// The pointers as the terminal's statistics read them back: bank 0 starts
// at the base address, every other bank at 256 of its window; once the
// memory has been filled, writing goes round again and the oldest entry is
// the one about to be overwritten.
std::string Tester::StatisticsReply(int memory) const {
  const Layout layout = MemoryLayout(memory);
  std::int64_t total = 0;
  for (auto size : layout.banks) total += size;
  // This walks a linear offset through the banks. The last bank takes whatever is left, and an
  // offset inside bank 0 is based at layout.base, inside the others at 256. With banks 28672 and
  // 32768, offset 28800 maps to bank 1 at address 384.
  const auto place = [&layout](std::int64_t offset) {
    int bank = 0;
    while (bank + 1 < static_cast<int>(layout.banks.size()) &&
           offset >= layout.banks[static_cast<std::size_t>(bank)]) {
      offset -= layout.banks[static_cast<std::size_t>(bank)];
      ++bank;
    }
    const std::int64_t address = bank == 0 ? layout.base + offset : 256 + offset;
    return std::pair<int, std::int64_t>(bank, address);
  };
  const std::int64_t used = UsedBytes(memory);
  // With 2500 records in memory 1 (61440 bytes in total), used is 80000, giving 1 pass and a write
  // offset of 18560 in bank 0 at address 22656. After a wrap, the oldest data starts at the write
  // offset.
  const std::int64_t passes = used / total;
  const std::int64_t writeOffset = used % total;
  const std::int64_t firstOffset = passes > 0 ? writeOffset : 0;
  // The read position counts from the oldest data and wraps around the total.
  const std::int64_t readOffset = (firstOffset + ReadBytes(memory)) % total;
  const auto [writeBank, writeAddress] = place(writeOffset);
  const auto [firstBank, firstAddress] = place(firstOffset);
  const auto [readBank, readAddress] = place(readOffset);
  const std::int64_t readPercent = memory == 0 ? readPercent_ : 0;
  return ReplyLine("Statistik", {{"Schreiben", std::to_string(writeAddress)},
                                 {"Anfang", std::to_string(firstAddress)},
                                 {"Lesen", std::to_string(readAddress)},
                                 {"Baenke", std::to_string(layout.banks.size())},
                                 {"AnfangBank", std::to_string(firstBank)},
                                 {"SchreibBank", std::to_string(writeBank)},
                                 {"LeseBank", std::to_string(readBank)},
                                 {"Durchlaeufe", std::to_string(passes)},
                                 {"Speicher", std::to_string(memory)},
                                 {"LeseProzent", std::to_string(readPercent)},
                                 {"SchreibProzent", std::to_string(writeOffset * 100 / total)}});
}

std::string Tester::MemoryReply(int memory) const {
  const Layout layout = MemoryLayout(memory);
  // "Basis" comes first, then "Bank0", "Bank1" and so on with the bank sizes in order.
  std::vector<std::pair<std::string, std::string>> fields{{"Basis", std::to_string(layout.base)}};
  for (std::size_t i = 0; i < layout.banks.size(); ++i)
    fields.emplace_back("Bank" + std::to_string(i), std::to_string(layout.banks[i]));
  return ReplyLine("Memory", fields);
}

void Tester::ReadOut() {
  // The serial and "#Start" are sent even when there are no records. The end line then tells
  // "#EMPTY" from "#Stop".
  Reply("#SerNr:" + options_.serial + "\r\n");
  Reply("#Start\r\n");
  // Any nonzero "gove" sends plain lines instead of hash lines.
  const bool plain = Number("gove") != 0;
  for (const auto& record : records_)
    Reply((plain ? record.PlainLine() : record.HashLine()) + "\r\n");
  Reply(records_.empty() ? "#EMPTY\r\n" : "#Stop\r\n");
}

void Tester::Recorder(char action, const std::string& value, Millis now) {
  // analyseMode_ moves only along these edges. Every action, including one that changes nothing,
  // is answered with the Analyse reply, except a malformed 's' value, which gets ERR.
  switch (action) {
    case 'k':  // start: a new recording
      // Starting discards any earlier recording and its read position.
      recording_.clear();
      readIndex_ = 0;
      readPercent_ = 0;
      analyseMode_ = 1;
      break;
    case 'l':  // continue
      if (analyseMode_ == 2) analyseMode_ = 1;
      break;
    case 'm':  // stop
      if (analyseMode_ == 1) analyseMode_ = 2;
      break;
    case 'n':  // initialise
      recording_.clear();
      readIndex_ = 0;
      readPercent_ = 0;
      analyseMode_ = 0;
      break;
    case 'o':  // play back from the start
      // Playback is ignored while recording or with nothing recorded. Otherwise the first unit is
      // due one interval from now.
      if (analyseMode_ != 1 && !recording_.empty()) {
        readIndex_ = 0;
        readPercent_ = 0;
        analyseMode_ = 3;
        pending_.clear();
        nextUnitAt_ = now + options_.unitInterval;
      }
      break;
    case 'p':  // stop playing back
      if (analyseMode_ == 3) analyseMode_ = 2;
      // Units of a half-sent event are dropped even when playback was not running.
      pending_.clear();
      break;
    case 'q':  // continue playing back
      if (analyseMode_ == 2 && readIndex_ < recording_.size()) {
        analyseMode_ = 3;
        nextUnitAt_ = now + options_.unitInterval;
      }
      break;
    case 's': {  // position, in percent, kept as sent
      if (!IsNumber(value)) return Error();
      readPercent_ = ToNumber(value);
      // The sent percent is reported as is, even outside 0 to 100, but only the clamped value
      // moves the read index. For example, 50 with 7 events gives index 3.
      const long long percent = std::clamp<long long>(readPercent_, 0, 100);
      readIndex_ = static_cast<std::size_t>(percent) * recording_.size() / 100;
      pending_.clear();
      break;
    }
  }
  Reply(AnalyseReply());
}

// Each key echoes itself first, then redraws, so every key gives three units.
void Tester::Key(char key) {
  const int entries = static_cast<int>(kMenu.size());
  switch (key) {
    case 'l':
      Reply("*tL\r\n");
      // Left from the start screen or from the first entry wraps to the last entry.
      menuEntry_ = menuEntry_ <= 0 ? entries - 1 : menuEntry_ - 1;
      menuValue_ = false;
      break;
    case 'r':
      Reply("*tR\r\n");
      // Right from the start screen (-1) goes to entry 0, and from the last entry wraps to 0.
      menuEntry_ = (menuEntry_ + 1) % entries;
      menuValue_ = false;
      break;
    case 'o':
      Reply("*tO\r\n");
      // 'o' shows the value only when an entry is selected. On the start screen it redraws the
      // start screen.
      menuValue_ = menuEntry_ >= 0;
      break;
    default:
      Reply("*tX\r\n");
      menuEntry_ = -1;
      menuValue_ = false;
      break;
  }
  ShowDisplay();
}

void Tester::ShowDisplay() {
  if (menuEntry_ < 0) {
    Reply(DisplayLine("FL", "Kito-S0 Ver:2.1j"));
    Reply(DisplayLine("SL", "<- Menue ->"));
    return;
  }
  std::string value;
  // Without menuValue_ the second line stays empty, which DisplayLine sends as 20 spaces.
  if (menuValue_) {
    switch (menuEntry_) {
      case 0:
        value = "L1 " + Setting("goma") + " L2 " + Setting("gomb") + " L3 " + Setting("gomc");
        break;
      case 1:
        value = "Modus " + std::to_string(analyseMode_) + " " + std::to_string(readPercent_) + "%";
        break;
      case 2:
        value = std::to_string(records_.size()) + " Datensaetze";
        break;
      case 3:
        // Only the first 14 characters of the stamp fit the display here.
        value = TesterClock::RecordStamp(clock_.Now(now_)).substr(0, 14);
        break;
      default:
        value = options_.serial;
        break;
    }
  }
  Reply(DisplayLine("FL", kMenu[static_cast<std::size_t>(menuEntry_)]));
  Reply(DisplayLine("SL", value));
}

MonitorView Tester::View() const {
  MonitorView view;
  // Settings are kept as sent, so they are clamped to -1..100 before being narrowed to int. For
  // example, 500 gives 100 and -5 gives -1.
  const auto value = [this](const char* command) {
    return static_cast<int>(std::clamp<long long>(Number(command), -1, 100));
  };
  view.l1 = value("goma");
  view.l2 = value("gomb");
  view.l3 = value("gomc");
  view.timestamp = value("gomd");
  view.tei = value("gome");
  view.callRef = value("gomf");
  view.facility = value("gomg");
  view.callStates = value("gomh");
  view.raw = value("gomi");
  view.protDisc = value("gomj");
  return view;
}

void Tester::SetTracePlaying(bool on, Millis now) {
  // Playing cannot be switched on with an empty corpus. Either way the next unit is rescheduled
  // one interval from now.
  playing_ = on && !options_.corpus.calls.empty();
  nextUnitAt_ = now + options_.unitInterval;
}

void Tester::Record(const TraceEvent& event, Millis now) {
  // Events are kept only while recording. Layer-1 events need goaa at 1, and all others need goab
  // or goac at 1.
  if (analyseMode_ != 1) return;
  const bool wanted =
      event.layer1 ? Number("goaa") == 1 : (Number("goab") == 1 || Number("goac") == 1);
  if (wanted) recording_.push_back({event, clock_.Now(now)});
}

// A frame from the frame command is recorded and traced at once, straight to the sink, bypassing
// pending_ and the Advance schedule.
void Tester::SeeFrame(bool networkToUser, std::string octets, Millis now) {
  TraceEvent event;
  event.networkToUser = networkToUser;
  event.octets = std::move(octets);
  Record(event, now);
  for (auto& unit : TraceUnits(event, View(), clock_.Now(now), ""))
    sink_(std::move(unit), UnitKind::kTrace);
}

// The corpus loops: after the last event of the last call, the next event is the first of the
// first call.
bool Tester::FillFromBus(Millis now) {
  const auto& calls = options_.corpus.calls;
  const auto& call = calls[callIndex_];
  const TraceEvent& event = call[eventIndex_];
  if (++eventIndex_ == call.size()) {
    eventIndex_ = 0;
    callIndex_ = (callIndex_ + 1) % calls.size();
  }
  // Events from the bus are recorded whether or not the current settings show anything for them.
  Record(event, now);
  pending_ = TraceUnits(event, View(), clock_.Now(now), "");
  pendingNext_ = 0;
  // False when the event shows nothing under the current settings, so the caller tries the next
  // one.
  return !pending_.empty();
}

// The next recorded event, shown through the recording's layers with the
// progress in front; at the end the recorder stops and says so.
bool Tester::FillFromRecording() {
  // Running past the end stops playback, sets the read position to 100 and reports it with an
  // Analyse reply instead of a trace unit.
  if (readIndex_ >= recording_.size()) {
    analyseMode_ = 2;
    readPercent_ = 100;
    Reply(AnalyseReply());
    return false;
  }
  // Progress is taken before the event is consumed, so 3 of 8 events gives 37. The prefix caps it
  // at 99, so "100%" never appears and the prefix stays four characters.
  readPercent_ = static_cast<long long>(readIndex_ * 100 / recording_.size());
  const Recorded& entry = recording_[readIndex_++];
  MonitorView view = View();
  // Layers that were not being recorded are not shown on playback, whatever the monitor settings
  // say.
  if (Number("goab") != 1) view.l2 = 0;
  if (Number("goac") != 1) view.l3 = 0;
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d%% ", static_cast<int>(std::min(readPercent_, 99LL)));
  // Playback shows the time stamp from when the event was recorded, not the current time.
  pending_ = TraceUnits(entry.event, view, entry.time, prefix);
  pendingNext_ = 0;
  return !pending_.empty();
}

// One unit leaves per call. A new event is fetched only once all units of the current one are
// sent.
void Tester::EmitTraceUnit(Millis now) {
  if (pendingNext_ >= pending_.size()) {
    pending_.clear();
    // Events that show nothing under the current settings are passed over,
    // at most one round of the calls per unit.
    std::size_t events = 0;
    for (const auto& call : options_.corpus.calls) events += call.size();
    bool filled = false;
    for (std::size_t tries = 0; tries <= events && !filled; ++tries) {
      if (analyseMode_ == 3) {
        filled = FillFromRecording();
        // Playback that ended in FillFromRecording has already sent its Analyse reply, so no trace
        // unit follows in this slot.
        if (analyseMode_ != 3) return;
      } else if (playing_) {
        filled = FillFromBus(now);
      } else {
        return;
      }
    }
    if (!filled) return;
  }
  sink_(pending_[pendingNext_++], UnitKind::kTrace);
}

Millis Tester::NextDue() const {
  return nextUnitAt_;
}

// While nothing plays, the due time keeps moving one interval ahead, so starting playback later
// does not send a burst.
void Tester::Advance(Millis now) {
  now_ = now;
  if (!playing_ && analyseMode_ != 3) {
    nextUnitAt_ = now + options_.unitInterval;
    return;
  }
  // After a long pause (a stopped host) the trace goes on from now instead of
  // catching up in a burst.
  if (now - nextUnitAt_ > 10 * options_.unitInterval) nextUnitAt_ = now;
  // Otherwise one unit is sent per elapsed interval. With due at 1000 and now at 2200, units go
  // out for 1000, 1500 and 2000, and the next is due at 2500.
  while (nextUnitAt_ <= now) {
    EmitTraceUnit(now);
    nextUnitAt_ += options_.unitInterval;
  }
}

}  // namespace kitosim
