// The settings record in the per-user store: loading at start-up, saving at
// exit, the font loaders and the numeric entry boxes.

#include <QLocale>
#include <cmath>

#include "mirant.h"

namespace mirant {

namespace store_form {

// Parses a trimmed base-10 integer and accepts it only inside the signed range of `bits` bits.
// With the default 16 that range is -32768 to 32767, so "40000" or "12.0" give nullopt.
std::optional<qint64> ParseInteger(const QString& text, int bits) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  // With bits 33, as Colour32 passes it, the limit is 4294967296, so every unsigned 32-bit value
  // fits.
  const qint64 limit = qint64{1} << (bits - 1);
  if (value < -limit || value >= limit) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
  if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double number = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return number != 0;
}

std::optional<float> ParseSingle(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  // The current locale is tried first, so a value saved by FormatSingle under the same locale
  // reads back.
  float value = QLocale().toFloat(t, &ok);
  if (ok) return value;
  // Written under another locale: a plain number with either separator.
  QString plain = t;
  // Only a single comma with no dot is taken as a decimal comma: "12,5" becomes "12.5" for the C
  // locale.
  if (plain.count(',') == 1 && !plain.contains('.')) plain.replace(',', '.');
  value = QLocale::c().toFloat(plain, &ok);
  if (ok) return value;
  return std::nullopt;
}

// Writes the exact words that ParseBool checks first.
QString FormatBool(bool value) {
  return value ? "True" : "False";
}

// Seven significant digits in the current locale and no group separators, so 1234.5 is written
// "1234.5" or "1234,5" and never with a thousands mark.
QString FormatSingle(double value) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 7);
}

}  // namespace store_form

namespace {

// The two store sections. LoadSettings and SaveSettings write and read "Properties", while
// "DataTransfer" is only read here and written through SaveDataTransfer.
const QString kProperties = "Properties";
const QString kDataTransfer = "DataTransfer";

// Reads one key of a section into a field; a missing or empty value keeps the
// field, an unreadable one keeps it too and is named in `bad`.
class KeyReader {
 public:
  // Keeps references to the store and to the shared `bad` list, so a reader must not outlive them;
  // the section name is copied.
  KeyReader(SettingsBackend& store, const QString& section, QStringList& bad)
      : store_(store), section_(section), bad_(bad) {}

  QString Raw(const QString& key) const { return store_.Get(section_, key); }

  // Text is taken as it stands, so a Text key is never reported as unreadable.
  void Text(const QString& key, QString& field) const {
    const QString value = Raw(key);
    if (!value.isEmpty()) field = value;
  }
  // Returns true only when the field was written. An absent key returns false silently; an
  // out-of-range or non-numeric one returns false and is listed, so KitoWV "70000" keeps its
  // default.
  template <typename Int>
  bool Integer(const QString& key, Int& field, int bits = 16) const {
    const QString value = Raw(key);
    if (value.isEmpty()) return false;
    const auto number = store_form::ParseInteger(value, bits);
    if (!number) return Bad(key);
    field = static_cast<Int>(*number);
    return true;
  }
  // The 33-bit range plus the sign check leaves 0 to 4294967295; "-1" is listed as unreadable.
  bool Colour32(const QString& key, Colour& field) const {
    const QString value = Raw(key);
    if (value.isEmpty()) return false;
    const auto number = store_form::ParseInteger(value, 33);
    if (!number || *number < 0) return Bad(key);
    field = static_cast<Colour>(*number);
    return true;
  }
  // Parsed as float and then widened, so a double field keeps only float precision across a load.
  bool Single(const QString& key, double& field) const {
    const QString value = Raw(key);
    if (value.isEmpty()) return false;
    const auto number = store_form::ParseSingle(value);
    if (!number) return Bad(key);
    field = *number;
    return true;
  }

 private:
  // Always returns false, so callers can end with `return Bad(key)`. An entry reads, for example,
  // "Properties/BackColor".
  bool Bad(const QString& key) const {
    bad_.append(section_ + "/" + key);
    return false;
  }
  SettingsBackend& store_;
  QString section_;
  QStringList& bad_;
};

}  // namespace

// An absent name puts the box's current font name into the state, so the next SaveSettings writes
// what is shown. Names are not validated, so nothing is ever listed here.
void Mirant::LoadFontName(QString& field, FontBox& box, const QString& key, QStringList&) {
  const QString value = store_.Get(kProperties, key);
  if (!value.isEmpty()) {
    field = value;
    box.SetFontName(value);
  } else {
    field = box.FontName();
  }
}

// A missing value silently takes the box's setting. A present but unreadable one such as "maybe"
// is listed and also takes the box's setting.
void Mirant::LoadFontBold(bool& field, FontBox& box, const QString& key, QStringList& bad) {
  const QString value = store_.Get(kProperties, key);
  const auto flag = value.isEmpty() ? std::nullopt : store_form::ParseBool(value);
  if (flag) {
    field = *flag;
    box.SetFontBold(field);
  } else {
    if (!value.isEmpty()) bad.append(kProperties + "/" + key);
    field = box.FontBold();
  }
}

// Same handling as LoadFontBold, applied to the italic flag.
void Mirant::LoadFontItalic(bool& field, FontBox& box, const QString& key, QStringList& bad) {
  const QString value = store_.Get(kProperties, key);
  const auto flag = value.isEmpty() ? std::nullopt : store_form::ParseBool(value);
  if (flag) {
    field = *flag;
    box.SetFontItalic(field);
  } else {
    if (!value.isEmpty()) bad.append(kProperties + "/" + key);
    field = box.FontItalic();
  }
}

// The size must parse and be positive: "0" or "-2" parse but are listed, and the box's size is
// kept.
void Mirant::LoadFontSize(float& field, FontBox& box, const QString& key, QStringList& bad) {
  const QString value = store_.Get(kProperties, key);
  const auto size = value.isEmpty() ? std::nullopt : store_form::ParseSingle(value);
  if (size && *size > 0) {
    field = *size;
    box.SetFontSize(field);
  } else {
    if (!value.isEmpty()) bad.append(kProperties + "/" + key);
    field = box.FontSize();
  }
}

void Mirant::LoadSettings() {
  TerminalState& s = state;
  // A default-constructed state supplies every value that is reset below before its key is read.
  const TerminalState defaults;
  // The run state and the tester's reported settings start afresh; so does
  // everything of the section "DataTransfer".
  s.bAnalyseOpen = s.bOnlineFilterOpen = s.bKitoOpen = s.bEinzelVerbindungenOpen = false;
  s.bDfuOpen = s.bProtConnModOpen = s.bCauseOpen = false;
  s.AnalyseMode = 0;
  s.strReceiveBuffer.clear();
  s.MonZeitStempel = s.MonTei = s.MonCR = s.MonFac = s.MonProcState = s.MonRawMode = s.MonProtDisc =
      0;
  s.MonL1 = s.MonL2 = s.MonL3 = 0;
  s.RecordL1 = s.RecordL2 = s.RecordL3 = 0;
  s.EvErfassung = {};
  s.EvOutMod = 0;
  s.BankCount = 0;
  s.BankSize = {};
  s.TotalSize = s.FreeSize = s.WriteAddress = s.ReadAddress = s.FirstEntryAddress = s.BaseAddress =
      0;
  s.FirstEntryBank = s.ReadBank = s.WriteBank = s.Passes = s.WritePercent = s.ReadPercent = 0;
  s.DfuStart.clear();
  s.DfuEnd.clear();
  s.DfuAttempts = s.DfuSuccess = 0;
  s.DfuAutoAvailable = 0;
  // The DataTransfer fields go back to their defaults before reading, so a key missing from the
  // store leaves the default and not whatever the state held earlier.
  s.KitoWV = defaults.KitoWV;
  s.KitoRemoteNumber = defaults.KitoRemoteNumber;
  s.KitoOnhook = defaults.KitoOnhook;
  s.KitoOffhook = defaults.KitoOffhook;
  s.KitoInitString = defaults.KitoInitString;
  s.KitoPwd = defaults.KitoPwd;
  s.KitoStunde = defaults.KitoStunde;
  s.KitoMinute = defaults.KitoMinute;
  s.KitoAutoUrsache = defaults.KitoAutoUrsache;
  s.KitoProtDaten = defaults.KitoProtDaten;
  s.KitoConnDaten = defaults.KitoConnDaten;
  s.KitoDeleteProtDaten = defaults.KitoDeleteProtDaten;
  s.KitoDeleteConnDaten = defaults.KitoDeleteConnDaten;
  s.KitoAnzahlIrregCause = defaults.KitoAnzahlIrregCause;
  s.KitoTryCount = defaults.KitoTryCount;
  s.KitoDatToCmd = defaults.KitoDatToCmd;
  s.OffhookSeconds = defaults.OffhookSeconds;
  s.TerminateAfterSend = defaults.TerminateAfterSend;
  s.AufzeichnungFortsetzen = defaults.AufzeichnungFortsetzen;
  s.AnzahlRufzeichen = defaults.AnzahlRufzeichen;
  s.PCWV = defaults.PCWV;
  s.PCRemoteNumber = defaults.PCRemoteNumber;
  s.PCOnhook = defaults.PCOnhook;
  s.PCOffhook = defaults.PCOffhook;
  s.PCInitString = defaults.PCInitString;
  s.PCDatToCmd = defaults.PCDatToCmd;
  s.PCAnzahlRufzeichen = defaults.PCAnzahlRufzeichen;
  s.PCOffhookSeconds = defaults.PCOffhookSeconds;
  s.Waehrung = defaults.Waehrung;
  s.PreisProEinheit = defaults.PreisProEinheit;
  s.ProtConnMode = defaults.ProtConnMode;

  // Key by key: an unreadable value keeps its default, and all of them are
  // named together at the end.
  QStringList bad;
  // Both readers append to the same `bad` list, so one message covers both sections.
  const KeyReader p(store_, kProperties, bad);
  const KeyReader d(store_, kDataTransfer, bad);

  // On success the monitor takes the stored colour; otherwise the state takes the monitor's
  // current colour, so state and screen agree either way.
  if (p.Colour32("BackColor", s.BackColor)) {
    host_.SetMonitorBackColour(s.BackColor);
  } else {
    s.BackColor = host_.MonitorBackColour();
  }

  // The font loaders read the Properties section themselves and push each readable value into its
  // box.
  LoadFontName(s.MoreFontName, host_.MonitorBox(), "MoreFontName", bad);
  LoadFontName(s.ExtFontName, host_.ExtendedBox(), "ExtFontName", bad);
  LoadFontName(s.DesFontName, host_.DescriptionBox(), "DesFontName", bad);
  LoadFontBold(s.MoreFontBold, host_.MonitorBox(), "MoreFontBold", bad);
  LoadFontBold(s.ExtFontBold, host_.ExtendedBox(), "ExtFontBold", bad);
  LoadFontBold(s.DesFontBold, host_.DescriptionBox(), "DesFontBold", bad);
  LoadFontItalic(s.MoreFontItalic, host_.MonitorBox(), "MoreFontItalic", bad);
  LoadFontItalic(s.ExtFontItalic, host_.ExtendedBox(), "ExtFontItalic", bad);
  LoadFontItalic(s.DesFontItalic, host_.DescriptionBox(), "DesFontItalic", bad);
  LoadFontSize(s.MoreFontSize, host_.MonitorBox(), "MoreFontSize", bad);
  LoadFontSize(s.ExtFontSize, host_.ExtendedBox(), "ExtFontSize", bad);
  LoadFontSize(s.DesFontSize, host_.DescriptionBox(), "DesFontSize", bad);

  // Language 1 is set before reading, so an absent, unreadable or out-of-range value leaves 1. "3"
  // parses as an integer but is listed.
  host_.SetDictionaryLanguage(1);
  int language = 1;
  if (p.Integer("Language", language)) {
    if (language == 1 || language == 2) {
      host_.SetDictionaryLanguage(language);
    } else {
      bad.append(kProperties + "/Language");
    }
  }
  // The checks show the language actually in effect after that decision.
  host_.ShowLanguageChecks(host_.DictionaryLanguage());

  struct ColourKey {
    const char* key;
    Colour TerminalState::*field;
  };
  static const ColourKey kColours[] = {
      {"L1Color", &TerminalState::L1Color},
      {"L2TextColor", &TerminalState::L2TextColor},
      {"L2HexColor", &TerminalState::L2HexColor},
      {"L2VertikalColor", &TerminalState::L2VertikalColor},
      {"L2BitColor", &TerminalState::L2BitColor},
      {"L3TextColor", &TerminalState::L3TextColor},
      {"L3HexColor", &TerminalState::L3HexColor},
      {"L3VertikalColor", &TerminalState::L3VertikalColor},
      {"L3BitColor", &TerminalState::L3BitColor},
      {"RowHexColor", &TerminalState::RowHexColor},
      {"L3IrregColor", &TerminalState::L3IrregColor},
      {"RestColor", &TerminalState::RestColor},
  };
  // Each colour starts from its default, so an absent or unreadable key never keeps an older
  // value.
  for (const auto& c : kColours) {
    s.*c.field = defaults.*c.field;
    p.Colour32(c.key, s.*c.field);
  }

  s.nRegCauseCnt = 0;
  s.nRegCause = {};
  int count = 0;
  // Only counts from 0 to 10 are taken. A count such as 12 parses, but it leaves nRegCauseCnt at 0
  // and no entries are read.
  if (p.Integer("nRegCauseCnt", count) && count >= 0 && count <= 10) {
    s.nRegCauseCnt = count;
    // Reads the entries nRegCause0 up to nRegCause{count-1}. An unreadable entry keeps the 0 from
    // the reset above and is listed.
    for (int i = 0; i < count; ++i) p.Integer("nRegCause" + QString::number(i), s.nRegCause[i]);
  }

  // Every DataTransfer integer uses the default 16-bit range.
  d.Text("KitoPwd", s.KitoPwd);
  d.Integer("KitoWV", s.KitoWV);
  d.Text("KitoRemoteNumber", s.KitoRemoteNumber);
  d.Text("KitoOnhook", s.KitoOnhook);
  d.Text("KitoOffhook", s.KitoOffhook);
  d.Text("KitoInitString", s.KitoInitString);
  d.Text("KitoStunde", s.KitoStunde);
  d.Text("KitoMinute", s.KitoMinute);
  d.Integer("KitoAutoUrsache", s.KitoAutoUrsache);
  d.Integer("KitoAnzahlIrregCause", s.KitoAnzahlIrregCause);
  d.Integer("KitoProtDaten", s.KitoProtDaten);
  d.Integer("KitoDeleteProtDaten", s.KitoDeleteProtDaten);
  d.Integer("KitoConnDaten", s.KitoConnDaten);
  d.Integer("KitoDeleteConnDaten", s.KitoDeleteConnDaten);
  d.Integer("KitoTryCount", s.KitoTryCount);
  d.Text("KitoDatToCmd", s.KitoDatToCmd);
  d.Integer("OffhookSeconds", s.OffhookSeconds);
  d.Integer("TerminateAfterSend", s.TerminateAfterSend);
  d.Integer("AufzeichnungFortsetzen", s.AufzeichnungFortsetzen);
  d.Integer("AnzahlRufzeichen", s.AnzahlRufzeichen);
  d.Text("Waehrung", s.Waehrung);
  d.Integer("PCWV", s.PCWV);
  d.Text("PCRemoteNumber", s.PCRemoteNumber);
  d.Text("PCOnhook", s.PCOnhook);
  d.Text("PCOffhook", s.PCOffhook);
  d.Text("PCInitString", s.PCInitString);
  d.Text("PCDatToCmd", s.PCDatToCmd);
  d.Integer("PCAnzahlRufzeichen", s.PCAnzahlRufzeichen);
  d.Integer("PCOffhookSeconds", s.PCOffhookSeconds);

  const QString settings = p.Raw("Settings");
  // The text goes to the port unparsed. A non-empty returned text is taken as a rejection, and the
  // key is listed.
  if (!settings.isEmpty() && !port_.SetSettings(settings).isEmpty()) {
    bad.append(kProperties + "/Settings");
  }

  s.FWVer = defaults.FWVer;
  p.Text("FWVer", s.FWVer);

  struct IntKey {
    const char* key;
    int TerminalState::*field;
  };
  static const IntKey kInts[] = {
      {"OfflineL1", &TerminalState::OfflineL1},
      {"OfflineL2", &TerminalState::OfflineL2},
      {"OfflineL3", &TerminalState::OfflineL3},
      {"DekodeL2Vertikal", &TerminalState::DekodeL2Vertikal},
      {"DekodeL3Vertikal", &TerminalState::DekodeL3Vertikal},
      {"DekodeRohVertikal", &TerminalState::DekodeRohVertikal},
      {"OfflineL2Vertikal", &TerminalState::OfflineL2Vertikal},
      {"OfflineL3Vertikal", &TerminalState::OfflineL3Vertikal},
      {"OfflineL3N2T", &TerminalState::OfflineL3N2T},
      {"OfflineL3T2N", &TerminalState::OfflineL3T2N},
      {"OfflineL2N2T", &TerminalState::OfflineL2N2T},
      {"OfflineL2T2N", &TerminalState::OfflineL2T2N},
      {"OfflineL1N2T", &TerminalState::OfflineL1N2T},
      {"OfflineL1T2N", &TerminalState::OfflineL1T2N},
      {"OfflineRohN2T", &TerminalState::OfflineRohN2T},
      {"OfflineRohT2N", &TerminalState::OfflineRohT2N},
      {"OfflineRohVertikal", &TerminalState::OfflineRohVertikal},
      {"SuppressProcent", &TerminalState::SuppressProcent},
      {"StatistikHex", &TerminalState::StatistikHex},
      {"LineNumbers", &TerminalState::LineNumbers},
      {"SelectMod", &TerminalState::SelectMod},
  };
  // Same pattern as the colours: the default first, then the stored value if it is readable.
  for (const auto& k : kInts) {
    s.*k.field = defaults.*k.field;
    p.Integer(k.key, s.*k.field);
  }
  // Only the value 1 shows as checked; 2 or -1 show unchecked.
  host_.ShowLineNumbersCheck(s.LineNumbers == 1);
  host_.ShowSelectModeCheck(s.SelectMod == 1);

  // Placement starts empty, and `stored` is set only when width or height was read. A store
  // holding just MainLeft and MainTop therefore gives stored false.
  placement = Placement{};
  p.Single("MainLeft", placement.left);
  p.Single("MainTop", placement.top);
  const bool width = p.Single("MainWidth", placement.width);
  const bool height = p.Single("MainHeight", placement.height);
  placement.stored = width || height;

  // One warning for the whole load, with each unreadable key on its own line under the translated
  // heading.
  if (!bad.isEmpty()) {
    host_.ShowMessage(Translate("EinstellungenUnlesbar") + "\n" + bad.join("\n"), AppTitle,
                      BoxIcon::Warning);
  }
}

// Writes only to Properties. Each failing key is collected with the store's error text, and the
// remaining keys are still saved. Without a placement the four Main keys are not written and keep
// what the store held.
void Mirant::SaveSettings(const std::optional<Placement>& windowPlacement) {
  const TerminalState& s = state;
  QStringList failed;
  auto save = [&](const QString& key, const QString& value) {
    const QString error = store_.Save(kProperties, key, value);
    if (!error.isEmpty()) failed.append(key + ": " + error);
  };
  using store_form::FormatBool;
  using store_form::FormatSingle;
  auto number = [](qint64 v) { return QString::number(v); };

  if (windowPlacement) {
    save("MainLeft", FormatSingle(windowPlacement->left));
    save("MainTop", FormatSingle(windowPlacement->top));
    save("MainWidth", FormatSingle(windowPlacement->width));
    save("MainHeight", FormatSingle(windowPlacement->height));
  }
  // Colours are written as decimal numbers, the form Colour32 reads back.
  save("BackColor", number(s.BackColor));
  save("MoreFontName", s.MoreFontName);
  save("MoreFontBold", FormatBool(s.MoreFontBold));
  save("MoreFontItalic", FormatBool(s.MoreFontItalic));
  save("MoreFontSize", FormatSingle(s.MoreFontSize));
  save("ExtFontName", s.ExtFontName);
  save("ExtFontBold", FormatBool(s.ExtFontBold));
  save("ExtFontItalic", FormatBool(s.ExtFontItalic));
  save("ExtFontSize", FormatSingle(s.ExtFontSize));
  save("DesFontName", s.DesFontName);
  save("DesFontBold", FormatBool(s.DesFontBold));
  save("DesFontItalic", FormatBool(s.DesFontItalic));
  save("DesFontSize", FormatSingle(s.DesFontSize));
  save("L1Color", number(s.L1Color));
  save("L2TextColor", number(s.L2TextColor));
  save("L2HexColor", number(s.L2HexColor));
  save("L2VertikalColor", number(s.L2VertikalColor));
  save("L2BitColor", number(s.L2BitColor));
  save("L3TextColor", number(s.L3TextColor));
  save("L3HexColor", number(s.L3HexColor));
  save("L3VertikalColor", number(s.L3VertikalColor));
  save("L3BitColor", number(s.L3BitColor));
  save("L3IrregColor", number(s.L3IrregColor));
  save("RowHexColor", number(s.RowHexColor));
  save("RestColor", number(s.RestColor));
  // The language comes from the host and not from the state, because LoadSettings keeps it only on
  // the host.
  save("Language", number(host_.DictionaryLanguage()));
  // Whatever the port reports now; it is read back through SetSettings at the next load.
  save("Settings", port_.Settings());
  save("FWVer", s.FWVer);
  save("OfflineL1", number(s.OfflineL1));
  save("OfflineL2", number(s.OfflineL2));
  save("OfflineL3", number(s.OfflineL3));
  save("DekodeL3Vertikal", number(s.DekodeL3Vertikal));
  save("DekodeL2Vertikal", number(s.DekodeL2Vertikal));
  save("DekodeRohVertikal", number(s.DekodeRohVertikal));
  save("OfflineL2Vertikal", number(s.OfflineL2Vertikal));
  save("OfflineL3Vertikal", number(s.OfflineL3Vertikal));
  save("OfflineRohVertikal", number(s.OfflineRohVertikal));
  save("OfflineL1N2T", number(s.OfflineL1N2T));
  save("OfflineL1T2N", number(s.OfflineL1T2N));
  save("OfflineL2N2T", number(s.OfflineL2N2T));
  save("OfflineL2T2N", number(s.OfflineL2T2N));
  save("OfflineL3N2T", number(s.OfflineL3N2T));
  save("OfflineL3T2N", number(s.OfflineL3T2N));
  save("OfflineRohN2T", number(s.OfflineRohN2T));
  save("OfflineRohT2N", number(s.OfflineRohT2N));
  save("SuppressProcent", number(s.SuppressProcent));
  save("StatistikHex", number(s.StatistikHex));
  save("LineNumbers", number(s.LineNumbers));
  save("SelectMod", number(s.SelectMod));
  // Written empty first, which the loader treats as absent (count 0). It is overwritten only for
  // counts 1 to 10. Older nRegCause keys beyond the count stay in the store but are not read.
  save("nRegCauseCnt", QString());
  if (s.nRegCauseCnt >= 1 && s.nRegCauseCnt <= 10) {
    save("nRegCauseCnt", number(s.nRegCauseCnt));
    for (int i = 0; i < s.nRegCauseCnt; ++i) {
      save("nRegCause" + QString::number(i), number(s.nRegCause[i]));
    }
  }
  // Works like the load warning: one message listing each failed key with its error.
  if (!failed.isEmpty()) {
    host_.ShowMessage(Translate("EinstellungenNichtGespeichert") + "\n" + failed.join("\n"),
                      AppTitle, BoxIcon::Warning);
  }
}

// Uses the Des font fields, which LoadSettings filled from the description box or from the store.
void Mirant::ApplyDescriptionFont(FontBox& box) const {
  box.SetFontName(state.DesFontName);
  box.SetFontBold(state.DesFontBold);
  box.SetFontItalic(state.DesFontItalic);
  box.SetFontSize(state.DesFontSize);
  box.SetTextColour(16711680);
}

// Returns the store's error text without showing it, so the caller handles a failure.
QString Mirant::SaveDataTransfer(const QString& key, const QString& value) {
  return store_.Save(kDataTransfer, key, value);
}

// An empty box changes nothing. Otherwise the text is read as a number in the current locale and
// rounded half away from zero, so "2.5" gives 3. An unreadable or out-of-range entry is replaced
// by the current value, so the box shows what is kept.
void Mirant::ReadNumericTextBox(QString& boxText, int& value) {
  if (boxText.isEmpty()) return;
  bool ok = false;
  const double number = QLocale().toDouble(boxText.trimmed(), &ok);
  if (ok && number >= -32768.5 && number < 32767.5) {
    value = static_cast<int>(std::lround(number));
  } else {
    boxText = QString::number(value);
  }
}

}  // namespace mirant
