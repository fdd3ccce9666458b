/*
 * Runs the main window's start-up and modem actions against the fake Rig, checking the commands
 * written to the port, the panels and the messages. The first activation opens the stored port, or
 * asks for one, and sends the opening commands once. The tester-check timer shows either a fixed
 * text or the tester's reply. Dialling, hanging up and sending the date each turn into specific
 * modem or tester strings.
 */
#include <gtest/gtest.h>

#include "fakes.h"

namespace mirant::testing {
namespace {

TEST(MainWindow, FirstActivationOpensTheStoredPortOnce) {
  Rig r;
  r.store.values["Properties/CommPort"] = "3";
  bool dialogShown = false;
  r.host.portDialog = [&] { return dialogShown = true; };
  r.m.Activate();
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(r.port.number, 3);
  EXPECT_TRUE(r.port.open);
  // The first activation sends "gotg" and then "gom?", and sets ";" as the end marker.
  EXPECT_EQ(r.Sent(), "gotg\r\ngom?\r\n");
  EXPECT_EQ(r.m.EndMarker, ";");
  r.m.bPortParamsChanged = true;
  r.m.Activate();  // a later activation: no reopening, no "gotg"
  EXPECT_EQ(r.Sent(), "gotg\r\ngom?\r\n");
  // A later activation sends nothing, but it does clear bPortParamsChanged.
  EXPECT_FALSE(r.m.bPortParamsChanged);
}

TEST(MainWindow, FirstActivationWithoutStoredPortAsksForIt) {
  Rig r;
  bool dialogShown = false;
  r.host.portDialog = [&] {
    dialogShown = true;
    return false;  // closed without accepting: the current port opens
  };
  r.m.Activate();
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(r.port.open);
  EXPECT_EQ(r.port.number, 1);
}

TEST(MainWindow, SilentTesterShownWhenTheCheckTimerFires) {
  Rig r;
  r.m.OpenPort();
  ASSERT_TRUE(WaitFor([&] { return !r.m.TimerCheckKito.isActive(); }));
  // Without a reply before the timer stops, the panel shows the fixed text.
  EXPECT_EQ(r.host.panels["KitoParameter"], "KeinKitoAnSio");

  Rig answered;
  answered.m.OpenPort();
  answered.m.ReceiveData("~Kito-S0 Ver:2.1j\r\n");
  ASSERT_TRUE(WaitFor([&] { return !answered.m.TimerCheckKito.isActive(); }));
  EXPECT_EQ(answered.host.panels["KitoParameter"], "Kito-S0 Ver:2.1j");
}

TEST(Modem, DialHangUpAndDate) {
  Rig r;
  r.m.Dial();
  EXPECT_EQ(r.host.messages.back().text, "ComPortClosed");
  r.Open();
  r.m.Dial();
  EXPECT_EQ(r.host.messages.back().text, "RemoteNumNotDefined");
  r.m.state.PCRemoteNumber = "0301234";
  // PCWV 1 dials with "atdp" and PCWV 2 with "atdt", the Hayes pulse and tone commands.
  r.m.state.PCWV = 1;
  r.m.Dial();
  EXPECT_EQ(r.Sent(), "atdp0301234\r\n");
  EXPECT_TRUE(r.m.state.bDialPending);
  r.m.state.PCWV = 2;
  r.port.written.clear();
  r.m.Dial();
  EXPECT_EQ(r.Sent(), "atdt0301234\r\n");

  r.port.written.clear();
  r.m.HangUp();
  // "+++" goes out at once, and "ath0" only after TimerOnhook fires. Both also appear in the
  // monitor text.
  EXPECT_EQ(r.Sent(), "+++");
  EXPECT_FALSE(r.m.state.bDialPending);
  ASSERT_TRUE(WaitFor([&] { return !r.m.TimerOnhook.isActive(); }));
  EXPECT_EQ(r.Sent(), "+++ath0\r\n");
  EXPECT_TRUE(r.monitor.Text().endsWith("Mirant->sio:+++\r\nMirant->sio:ath0\r\n"));

  r.port.written.clear();
  r.m.SendDateAndTime(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)));
  // The date and time go out as "gotf" plus dd.mm.yy-hh:mm, so the seconds are dropped.
  EXPECT_EQ(r.Sent(), "gotf14.12.26-09:05\r\n");
}

}  // namespace
}  // namespace mirant::testing
