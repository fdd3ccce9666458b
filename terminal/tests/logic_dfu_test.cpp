/*
 * Tests the modem dialog's logic. NormaliseModem forces the reply flags into range, and
 * DialMethodFromReply reads the dial method. The main tab's accept yields twenty steps, each with
 * a command, a key and a value. The PC tab's accept stores eight settings and sends nothing. Each
 * case starts from a default state, so stored values such as rings 3 and seconds 40 come from
 * TerminalState itself.
 */
#include <gtest/gtest.h>

#include "dfu.h"
#include "fakes.h"

namespace mirant::testing {
namespace {

TEST(ModemDialog, ReplyFlagsAndDialMethod) {
  TerminalState s;
  s.KitoProtDaten = 5;
  s.KitoConnDaten = 1;
  s.KitoDeleteConnDaten = -1;
  s.TerminateAfterSend = 5;
  s.AufzeichnungFortsetzen = 0;
  // Out-of-range flags become 0 or 1 as the expectations show: 5 becomes 0 for KitoProtDaten but 1
  // for TerminateAfterSend, and -1 becomes 0.
  NormaliseModem(s);
  EXPECT_EQ(s.KitoProtDaten, 0);
  EXPECT_EQ(s.KitoConnDaten, 1);
  EXPECT_EQ(s.KitoDeleteConnDaten, 0);
  EXPECT_EQ(s.TerminateAfterSend, 1);
  EXPECT_EQ(s.AufzeichnungFortsetzen, 0);
  // Only "MFV", with surrounding spaces trimmed, gives 0; anything else, the empty reply included,
  // gives 1.
  for (auto [text, method] : {std::pair{"MFV", 0}, {" MFV ", 0}, {"IWV", 1}, {"", 1}})
    EXPECT_EQ(DialMethodFromReply(text), method) << text;
}

DfuControls Controls() {
  DfuControls c;
  // The spaces test trimming: the command and the stored number carry "0301234".
  c.remoteNumber = " 0301234 ";
  c.pulse = true;
  c.stunde = "23";
  c.minute = "5";
  c.onhook = "a";
  c.offhook = "h0";
  c.initString = "e0x0";
  c.password = "secret";
  c.trigger = 4;
  c.protDaten = true;
  c.deleteConn = true;
  c.irregularCount = "12";
  c.tryCount = "3";
  c.datToCmd = "+++";
  c.offhookSeconds = "40";
  c.terminate = true;
  c.rufzeichen = "2";
  return c;
}

TEST(ModemDialog, AcceptSendsTheTwentySettingsInOrder) {
  struct Case {
    const char* what;
    std::function<void(DfuControls&, TerminalState&)> set;
    QStringList commands;
    QString tryBox;
  } cases[] = {
      {"as shown",
       [](DfuControls&, TerminalState&) {},
       {"goda0301234", "godb1",   "godc23", "godd5", "godea", "godfh0", "godge0x0",
        "godhsecret",  "godi4",   "godj1",  "godk0", "godl0", "godm1",  "godn12",
        "godo3",       "godp+++", "godq40", "godr1", "gods2", "godt0"},
       "3"},
      {"\"abc\" attempts: the old value back, stored and sent",
       [](DfuControls& c, TerminalState& s) {
         // "abc" is not a number, so the stored 7 goes back into the box and is what is stored and
         // sent.
         c.tryCount = "abc";
         s.KitoTryCount = 7;
       },
       {},
       "7"},
      {"beyond 16 bits counts as not numeric; no option keeps the trigger",
       [](DfuControls& c, TerminalState& s) {
         // 70000 exceeds 32767, so it counts as not numeric and the stored 2 comes back.
         c.tryCount = "70000";
         c.trigger = -1;
         s.KitoTryCount = 2;
         s.KitoAutoUrsache = 1;
       },
       {},
       "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;
    DfuControls controls = Controls();
    c.set(controls, s);
    const std::vector<DfuStep> steps = DfuAcceptSteps(controls, s);
    // Each case gets exactly twenty steps, lettered a to t after "god", whatever the inputs.
    ASSERT_EQ(steps.size(), 20u);
    QStringList sent;
    for (const DfuStep& step : steps) sent << step.command;
    // The cases with an empty command list check only the try-count step.
    if (!c.commands.isEmpty()) {
      EXPECT_EQ(sent, c.commands);
    }
    EXPECT_EQ(controls.tryCount, c.tryBox);
    // The try count is the fifteenth step (letter o, index 14).
    EXPECT_EQ(steps[14].command, "godo" + c.tryBox);
    EXPECT_EQ(steps[14].key, "KitoTryCount");
    EXPECT_EQ(steps[14].value, c.tryBox);
    EXPECT_EQ(QString::number(s.KitoTryCount), c.tryBox);
  }
  TerminalState s;
  s.KitoAutoUrsache = 1;
  DfuControls none = Controls();
  none.trigger = -1;
  // With no trigger chosen (-1), the stored trigger 1 is sent as "godi1".
  EXPECT_EQ(DfuAcceptSteps(none, s)[8].command, "godi1");
  EXPECT_EQ(s.KitoPwd, "secret");
  EXPECT_EQ(s.KitoRemoteNumber, "0301234");
  // Accepting also stores the password, the trimmed number and pulse dialling as KitoWV 1.
  EXPECT_EQ(s.KitoWV, 1);
}

// The PC tab stores eight settings and sends nothing; a number beyond 16 bits
// stops it where it stands.
TEST(ModemDialog, PcTabStoresItsSettingsUpToAnOverflow) {
  // The order in which the PC tab stores its settings. A case keeps only the first storedSteps
  // keys.
  const QStringList allKeys = {
      "PCWV",         "PCRemoteNumber", "PCOnhook",           "PCOffhook",
      "PCInitString", "PCDatToCmd",     "PCAnzahlRufzeichen", "PCOffhookSeconds"};
  struct Case {
    const char* what;
    QString rings, seconds;
    int storedSteps;
    QString overflow, ringsBox, secondsBox;
    int ringsField, secondsField;
  } cases[] = {
      {"numbers taken", " 5 ", "60", 8, "", " 5 ", "60", 5, 60},
      {"not numeric: the old value back", "abc", "", 8, "", "3", "", 3, 40},
      {"beyond 16 bits: stopped there", "70000", "60", 6, "70000", "70000", "60", 3, 40},
      {"the second beyond 16 bits", "4", "-40000", 7, "-40000", "4", "-40000", 4, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalState s;  // rings 3, seconds 40
    DfuPcControls controls;
    controls.pulse = true;
    controls.remoteNumber = " 0301234 ";
    controls.onhook = "a";
    controls.offhook = "h0";
    // The trailing space is trimmed, so the stored init string is "e1x4".
    controls.initString = "e1x4 ";
    controls.datToCmd = "+++";
    controls.rufzeichen = c.rings;
    controls.offhookSeconds = c.seconds;
    const DfuPcAccept accept = DfuPcAcceptSteps(controls, s);
    QStringList keys;
    for (const DfuStep& step : accept.steps) {
      keys << step.key;
      EXPECT_TRUE(step.command.isEmpty()) << step.key.toStdString();
    }
    EXPECT_EQ(keys, allKeys.mid(0, c.storedSteps));
    EXPECT_EQ(accept.overflow, c.overflow);
    EXPECT_EQ(controls.rufzeichen, c.ringsBox);
    EXPECT_EQ(controls.offhookSeconds, c.secondsBox);
    EXPECT_EQ(s.PCAnzahlRufzeichen, c.ringsField);
    EXPECT_EQ(s.PCOffhookSeconds, c.secondsField);
    EXPECT_EQ(s.PCWV, 1);
    EXPECT_EQ(s.PCRemoteNumber, "0301234");
    EXPECT_EQ(s.PCInitString, "e1x4");
    // Pulse dialling stores "1" as the first setting.
    EXPECT_EQ(accept.steps[0].value, "1");
  }
}

}  // namespace
}  // namespace mirant::testing
