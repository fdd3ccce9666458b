/*
 * Holds the modem dialog's logic: cleaning the flags read from the tester's "Modem" reply, and
 * turning the two tabs into ordered lists of settings. Both accept functions first write each
 * control's value into TerminalState and then build the DfuStep from the stored value, so the
 * record and the steps agree. The tester tab's steps also carry the command to send. The PC tab's
 * steps carry no command and can stop early on a 16-bit overflow.
 */
#include "dfu.h"

#include <QLocale>
#include <cmath>

#include "mirant.h"

namespace mirant {

namespace {
// Keeps 0 and 1 and replaces anything else, so Flag(7, 0) is 0 and Flag(-1, 1) is 1.
int Flag(int value, int otherwise) {
  return value == 0 || value == 1 ? value : otherwise;
}
}  // namespace

void NormaliseModem(TerminalState& s) {
  for (int* f :
       {&s.KitoProtDaten, &s.KitoConnDaten, &s.KitoDeleteProtDaten, &s.KitoDeleteConnDaten})
    *f = Flag(*f, 0);
  for (int* f : {&s.TerminateAfterSend, &s.AufzeichnungFortsetzen}) *f = Flag(*f, 1);
}

int DialMethodFromReply(const QString& text) {
  return text.trimmed() == "MFV" ? 0 : 1;
}

std::vector<DfuStep> DfuAcceptSteps(DfuControls& c, TerminalState& s) {
  std::vector<DfuStep> steps;
  // The command is the prefix followed directly by the value, for example "godb" and "1" give
  // "godb1".
  auto add = [&](const char* command, const char* key, const QString& value) {
    steps.push_back({key, value, command + value});
  };
  auto text = [&](const char* command, const char* key, QString& field, const QString& box) {
    field = box.trimmed();
    add(command, key, field);
  };
  auto number = [&](const char* command, const char* key, int& field, QString& box) {
    // The step takes the field as it stands after ReadNumericTextBox, not the text in the box.
    Mirant::ReadNumericTextBox(box, field);
    add(command, key, QString::number(field));
  };
  auto flag = [&](const char* command, const char* key, int& field, bool checked) {
    field = checked ? 1 : 0;
    add(command, key, QString::number(field));
  };
  text("goda", "KitoRemoteNumber", s.KitoRemoteNumber, c.remoteNumber);
  flag("godb", "KitoWV", s.KitoWV, c.pulse);
  text("godc", "KitoStunde", s.KitoStunde, c.stunde);
  text("godd", "KitoMinute", s.KitoMinute, c.minute);
  text("gode", "KitoOnhook", s.KitoOnhook, c.onhook);
  text("godf", "KitoOffhook", s.KitoOffhook, c.offhook);
  text("godg", "KitoInitString", s.KitoInitString, c.initString);
  text("godh", "KitoPwd", s.KitoPwd, c.password);
  // A trigger outside 0..4, such as -1 for none, keeps the record's earlier value, and that value
  // is still sent.
  if (c.trigger >= 0 && c.trigger <= 4) s.KitoAutoUrsache = c.trigger;
  add("godi", "KitoAutoUrsache", QString::number(s.KitoAutoUrsache));
  flag("godj", "KitoProtDaten", s.KitoProtDaten, c.protDaten);
  flag("godk", "KitoConnDaten", s.KitoConnDaten, c.connDaten);
  flag("godl", "KitoDeleteProtDaten", s.KitoDeleteProtDaten, c.deleteProt);
  flag("godm", "KitoDeleteConnDaten", s.KitoDeleteConnDaten, c.deleteConn);
  number("godn", "KitoAnzahlIrregCause", s.KitoAnzahlIrregCause, c.irregularCount);
  number("godo", "KitoTryCount", s.KitoTryCount, c.tryCount);
  s.KitoDatToCmd = c.datToCmd;  // as typed: blanks may matter to the modem
  add("godp", "KitoDatToCmd", s.KitoDatToCmd);
  number("godq", "OffhookSeconds", s.OffhookSeconds, c.offhookSeconds);
  flag("godr", "TerminateAfterSend", s.TerminateAfterSend, c.terminate);
  number("gods", "AnzahlRufzeichen", s.AnzahlRufzeichen, c.rufzeichen);
  flag("godt", "AufzeichnungFortsetzen", s.AufzeichnungFortsetzen, c.fortsetzen);
  return steps;
}

DfuPcAccept DfuPcAcceptSteps(DfuPcControls& c, TerminalState& s) {
  DfuPcAccept result;
  auto store = [&](const char* key, const QString& value) {
    result.steps.push_back({key, value, QString()});
  };
  auto text = [&](const char* key, QString& field, const QString& box) {
    field = box.trimmed();
    store(key, field);
  };
  // True when the box was taken (or kept); false at a 16-bit overflow.
  auto number = [&](const char* key, int& field, QString& box) {
    // An empty box leaves the field as it was and still stores it.
    if (!box.isEmpty()) {
      bool ok = false;
      // The text is parsed with the current locale, so the decimal separator follows the locale.
      // Text that does not parse puts the field's value back into the box.
      const double value = QLocale().toDouble(box.trimmed(), &ok);
      if (!ok) {
        box = QString::number(field);
      } else if (value < -32768.5 || value >= 32767.5) {
        result.overflow = box;
        return false;
      } else {
        field = static_cast<int>(std::lround(value));
      }
    }
    store(key, QString::number(field));
    return true;
  };
  s.PCWV = c.pulse ? 1 : 0;
  store("PCWV", QString::number(s.PCWV));
  text("PCRemoteNumber", s.PCRemoteNumber, c.remoteNumber);
  text("PCOnhook", s.PCOnhook, c.onhook);
  text("PCOffhook", s.PCOffhook, c.offhook);
  text("PCInitString", s.PCInitString, c.initString);
  text("PCDatToCmd", s.PCDatToCmd, c.datToCmd);
  // An overflow in the ring count ends the accept before the off-hook seconds are read. An
  // overflow in the off-hook seconds sets overflow too, but the steps already hold the earlier
  // settings.
  if (!number("PCAnzahlRufzeichen", s.PCAnzahlRufzeichen, c.rufzeichen)) return result;
  number("PCOffhookSeconds", s.PCOffhookSeconds, c.offhookSeconds);
  return result;
}

}  // namespace mirant
