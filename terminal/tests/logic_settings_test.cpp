/*
 * Tests settings loading and saving against the fake store in Rig. An empty store gives the
 * defaults, with fonts and back colour taken from the host's boxes. Stored strings are parsed,
 * locale-aware for sizes, and applied to the state, the boxes, the language and the port.
 * Unreadable values keep their defaults and are reported together in one message. Saving writes
 * only "Properties/" keys, and writes placement only when one is given. The helpers
 * ReadNumericTextBox and ApplyDescriptionFont are checked at the end.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "fakes.h"

namespace mirant::testing {
namespace {

TEST(Settings, EmptyStoreGivesDefaultsAndFontsFromTheBoxes) {
  Rig r;
  r.host.monitorBox.name = "Monospace";
  r.host.monitorBox.size = 9;
  r.host.back = 0x123456;
  // Values set before loading are overwritten by the defaults, so an empty store resets KitoPwd
  // and MonL2.
  r.m.state.KitoPwd = "changed";
  r.m.state.MonL2 = 3;
  r.m.LoadSettings();
  // A default-constructed state is the reference for fields whose default is not spelled out here.
  const TerminalState d;
  const TerminalState& s = r.m.state;
  EXPECT_EQ(s.FWVer, d.FWVer);
  EXPECT_EQ(s.KitoPwd, "pelro");
  EXPECT_EQ(s.MonL2, 0);
  EXPECT_EQ(s.L3TextColor, 16711680u);
  EXPECT_EQ(s.OfflineL2, 3);
  EXPECT_EQ(s.LineNumbers, 1);
  EXPECT_EQ(s.PCOffhookSeconds, 40);
  EXPECT_EQ(s.nRegCauseCnt, 0);
  EXPECT_EQ(s.MoreFontName, "Monospace");
  EXPECT_EQ(s.MoreFontSize, 9.0f);
  EXPECT_EQ(s.BackColor, 0x123456u);
  EXPECT_EQ(r.host.language, 1);
  EXPECT_TRUE(r.host.lineNumbersCheck);
  EXPECT_TRUE(r.host.selectModeCheck);
  EXPECT_EQ(r.m.placement.left, 1000);
  EXPECT_EQ(r.m.placement.height, 6500);
  EXPECT_TRUE(r.host.messages.empty());

  // What came from the boxes is written at exit.
  r.m.SaveSettings(Placement{1, 2, 3, 4});
  EXPECT_EQ(r.store.values["Properties/MoreFontName"], "Monospace");
  EXPECT_EQ(r.store.values["Properties/BackColor"], QString::number(0x123456));
  EXPECT_EQ(r.store.values["Properties/Settings"], "9600,n,8,1");
  EXPECT_EQ(r.store.values["Properties/Language"], "1");
}

TEST(Settings, StoredValuesAreTakenAndApplied) {
  Rig r;
  auto& v = r.store.values;
  // Booleans are read from "True" and "False" and also from lowercase "true".
  v["Properties/MoreFontBold"] = "False";
  v["Properties/ExtFontBold"] = "True";
  v["Properties/DesFontItalic"] = "true";
  v["Properties/MoreFontSize"] = "12.5";
  v["Properties/BackColor"] = "65280";
  v["Properties/Language"] = "2";
  v["Properties/Settings"] = "19200,n,8,1";
  v["Properties/L1Color"] = "8421504";
  v["Properties/LineNumbers"] = "0";
  v["Properties/FWVer"] = "2.2a";
  v["DataTransfer/KitoPwd"] = "geheim";
  v["DataTransfer/PCWV"] = "1";
  v["DataTransfer/PCRemoteNumber"] = "0301234";
  // The box starts bold, so the stored "False" must be applied to the box, not just kept in state.
  r.host.monitorBox.bold = true;
  r.m.LoadSettings();
  const TerminalState& s = r.m.state;
  EXPECT_FALSE(s.MoreFontBold);
  EXPECT_FALSE(r.host.monitorBox.bold);  // "False" applied to the box
  EXPECT_TRUE(r.host.extBox.bold);
  EXPECT_TRUE(r.host.desBox.italic);
  EXPECT_FLOAT_EQ(r.host.monitorBox.size, 12.5f);
  EXPECT_EQ(r.host.back, 65280u);
  EXPECT_EQ(r.host.language, 2);
  EXPECT_EQ(r.host.languageChecks, 2);
  EXPECT_EQ(r.port.settings, "19200,n,8,1");
  EXPECT_EQ(s.L1Color, 8421504u);
  EXPECT_EQ(s.LineNumbers, 0);
  EXPECT_FALSE(r.host.lineNumbersCheck);
  EXPECT_EQ(s.FWVer, "2.2a");
  EXPECT_EQ(s.KitoPwd, "geheim");
  EXPECT_EQ(s.PCWV, 1);
  EXPECT_EQ(s.PCRemoteNumber, "0301234");
  EXPECT_TRUE(r.host.messages.empty());
}

TEST(Settings, SizeWithDecimalCommaUnderGermanLocale) {
  const QLocale before;
  // Under the German locale "10,5" is read as 10.5, "11.5" is accepted too, and saving writes the
  // comma form. The default locale is restored at the end.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Rig r;
  r.store.values["Properties/MoreFontSize"] = "10,5";
  r.store.values["Properties/ExtFontSize"] = "11.5";  // written under another locale
  r.m.LoadSettings();
  EXPECT_FLOAT_EQ(r.m.state.MoreFontSize, 10.5f);
  EXPECT_FLOAT_EQ(r.m.state.ExtFontSize, 11.5f);
  r.m.SaveSettings(std::nullopt);
  EXPECT_EQ(r.store.values["Properties/MoreFontSize"], "10,5");
  QLocale::setDefault(before);
}

// The store holds causes 16 to 26 under keys 0 to 10. A count from 0 to 10 loads that many. A
// count of 11 is rejected, loads none and is saved as empty.
TEST(Settings, RegularCauses) {
  struct Case {
    const char* what;
    QString count;
    int loaded;
    QString saved;
  } cases[] = {
      {"none stored", "", 0, ""},
      {"ten taken", "10", 10, "10"},
      {"eleven ignored", "11", 0, ""},
      {"three", "3", 3, "3"},
  };
  for (const auto& c : cases) {
    Rig r;
    if (!c.count.isEmpty()) r.store.values["Properties/nRegCauseCnt"] = c.count;
    for (int i = 0; i < 11; ++i) {
      r.store.values["Properties/nRegCause" + QString::number(i)] = QString::number(16 + i);
    }
    r.m.LoadSettings();
    EXPECT_EQ(r.m.state.nRegCauseCnt, c.loaded) << c.what;
    if (c.loaded > 0) {
      // The last cause loaded sits at index count-1; for "3", nRegCause[2] is 18.
      EXPECT_EQ(r.m.state.nRegCause[c.loaded - 1], 16 + c.loaded - 1) << c.what;
    }
    r.m.SaveSettings(std::nullopt);
    // operator[] yields an empty string for a key never written, which is what "none stored"
    // expects.
    EXPECT_EQ(r.store.values["Properties/nRegCauseCnt"], c.saved) << c.what;
  }
}

// Text that is not a number, a value too large, and "x" each keep their default, while later keys
// are still read. All failed keys go into a single message, and readable keys are not named in it.
TEST(Settings, UnreadableValueKeepsItsDefaultAndLaterKeysAreStillRead) {
  Rig r;
  r.store.values["Properties/BackColor"] = "weiss";
  r.store.values["Properties/L2TextColor"] = "99999999999";
  r.store.values["Properties/L3TextColor"] = "255";
  r.store.values["DataTransfer/PCAnzahlRufzeichen"] = "x";
  r.store.values["DataTransfer/PCOffhookSeconds"] = "20";
  r.store.values["Properties/SelectMod"] = "0";
  r.m.LoadSettings();
  EXPECT_EQ(r.m.state.L2TextColor, 32768u);
  EXPECT_EQ(r.m.state.L3TextColor, 255u);
  EXPECT_EQ(r.m.state.PCAnzahlRufzeichen, 3);
  EXPECT_EQ(r.m.state.PCOffhookSeconds, 20);
  EXPECT_EQ(r.m.state.SelectMod, 0);
  ASSERT_EQ(r.host.messages.size(), 1u);
  const QString text = r.host.messages[0].text;
  EXPECT_TRUE(text.contains("Properties/BackColor"));
  EXPECT_TRUE(text.contains("Properties/L2TextColor"));
  EXPECT_TRUE(text.contains("DataTransfer/PCAnzahlRufzeichen"));
  EXPECT_FALSE(text.contains("L3TextColor"));
}

TEST(Settings, SavingWritesPropertiesOnlyAndKeepsPlacementOfAMinimisedWindow) {
  Rig r;
  r.store.values["Properties/MainLeft"] = "111";
  r.m.LoadSettings();
  r.m.state.KitoPwd = "vom Tester";  // a "Modem" reply does not reach the store
  r.m.state.PCRemoteNumber = "123";
  r.m.SaveSettings(std::nullopt);
  EXPECT_EQ(r.store.values["Properties/MainLeft"], "111");
  // Without a placement, MainLeft keeps its stored value and no MainTop is written.
  EXPECT_FALSE(r.store.values.contains("Properties/MainTop"));
  for (auto it = r.store.values.begin(); it != r.store.values.end(); ++it) {
    EXPECT_FALSE(it.key().startsWith("DataTransfer/")) << it.key().toStdString();
  }
  // A fractional height is written with its fraction.
  r.m.SaveSettings(Placement{1440, 720, 9000, 7000.5});
  EXPECT_EQ(r.store.values["Properties/MainLeft"], "1440");
  EXPECT_EQ(r.store.values["Properties/MainHeight"], "7000.5");
  EXPECT_EQ(r.store.values["Properties/MoreFontBold"], "False");
}

// Empty text leaves the value as it was. A number sets the value. Unreadable text is replaced by
// the previous value. Negative numbers are accepted.
TEST(Settings, NumericTextBoxAndDescriptionFont) {
  struct Case {
    QString text;
    int before;
    QString textAfter;
    int after;
  } cases[] = {{"", 5, "", 5}, {"12", 5, "12", 12}, {"1x", 5, "5", 5}, {"-3", 5, "-3", -3}};
  for (const auto& c : cases) {
    QString text = c.text;
    int value = c.before;
    Mirant::ReadNumericTextBox(text, value);
    EXPECT_EQ(text, c.textAfter);
    EXPECT_EQ(value, c.after);
  }
  Rig r;
  r.m.state.DesFontName = "Serif";
  r.m.state.DesFontBold = true;
  r.m.state.DesFontSize = 14;
  FakeFontBox box;
  // Copies the DesFont name, bold and size into the box. The box colour comes out as 16711680, the
  // same value as the default L3TextColor checked above.
  r.m.ApplyDescriptionFont(box);
  EXPECT_EQ(box.name, "Serif");
  EXPECT_TRUE(box.bold);
  EXPECT_EQ(box.size, 14.0f);
  EXPECT_EQ(box.colour, 16711680u);
}

}  // namespace
}  // namespace mirant::testing
