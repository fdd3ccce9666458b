#include "dfu.h"

#include "mirant.h"

namespace mirant {

namespace {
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
  auto add = [&](const char* command, const char* key, const QString& value) {
    steps.push_back({key, value, command + value});
  };
  auto text = [&](const char* command, const char* key, QString& field, const QString& box) {
    field = box.trimmed();
    add(command, key, field);
  };
  auto number = [&](const char* command, const char* key, int& field, QString& box) {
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

}  // namespace mirant
