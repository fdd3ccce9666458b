#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace mirant {

// A colour as the monitor takes it: red in the lowest byte, then green, then blue.
using Colour = std::uint32_t;

// The one record of the terminal: the user's settings, the tester's settings as
// it last reported them, the open flags of the tester dialogs, the reply flag,
// the receive buffer and the tester's memory statistics. Check-box values stay
// 0/1 numbers because the settings store and the dialogs speak them.
struct TerminalState {
  QString FWVer = "2.1j";
  int SelectMod = 1;
  int OfflineL1 = 1;
  int OfflineL2 = 3;
  int OfflineL3 = 3;
  int OfflineL2Vertikal = 0;
  int OfflineL3Vertikal = 0;
  int OfflineRohVertikal = 0;
  int OfflineL1N2T = 1;
  int OfflineL1T2N = 1;
  int OfflineL2N2T = 1;
  int OfflineL2T2N = 1;
  int OfflineL3N2T = 1;
  int OfflineL3T2N = 1;
  int OfflineRohN2T = 1;
  int OfflineRohT2N = 1;
  int StatistikHex = 0;
  bool bReplyReceived = false;
  bool bAnalyseOpen = false;
  bool bOnlineFilterOpen = false;
  bool bKitoOpen = false;
  bool bEinzelVerbindungenOpen = false;
  bool bDfuOpen = false;
  bool bProtConnModOpen = false;
  bool bCauseOpen = false;
  int nRegCauseCnt = 0;
  std::array<int, 10> nRegCause{};
  QString strReceiveBuffer;
  int MonZeitStempel = 0;
  int MonTei = 0;
  int MonCR = 0;
  int MonFac = 0;
  int MonProcState = 0;
  int MonRawMode = 0;
  int MonProtDisc = 0;
  int DekodeL3Vertikal = 0;
  int DekodeL2Vertikal = 0;
  int DekodeRohVertikal = 0;
  int MonL1 = 0;
  int MonL2 = 0;
  int MonL3 = 0;
  int RecordL1 = 0;
  int RecordL2 = 0;
  int RecordL3 = 0;
  int SuppressProcent = 0;
  int LineNumbers = 1;
  int ProtConnMode = 1;
  std::array<int, 4> EvErfassung{};
  int EvOutMod = 0;
  QString Waehrung = "DM";
  int PreisProEinheit = 12;
  int AnalyseMode = 0;
  int KitoWV = 0;
  QString KitoRemoteNumber;
  QString KitoOnhook = "a";
  QString KitoOffhook = "h0";
  QString KitoInitString = "e0x0";
  QString KitoPwd = "pelro";
  QString KitoStunde = "0";
  QString KitoMinute = "0";
  int KitoAutoUrsache = 0;
  int KitoProtDaten = 1;
  int KitoConnDaten = 1;
  int KitoDeleteProtDaten = 0;
  int KitoDeleteConnDaten = 0;
  int KitoAnzahlIrregCause = 10;
  int KitoTryCount = 0;
  QString DfuStart;
  QString DfuEnd;
  int DfuAttempts = 0;
  int DfuSuccess = 0;
  QString KitoDatToCmd = "+++";
  int OffhookSeconds = 40;
  int TerminateAfterSend = 1;
  int AufzeichnungFortsetzen = 1;
  int AnzahlRufzeichen = 3;
  bool bDialPending = false;
  int PCWV = 0;
  QString PCRemoteNumber;
  QString PCOnhook = "a";
  QString PCOffhook = "h0";
  QString PCInitString = "e0x0";
  QString PCDatToCmd = "+++";
  int PCAnzahlRufzeichen = 3;
  int PCOffhookSeconds = 40;
  int BankCount = 0;
  std::array<qint32, 9> BankSize{};
  qint32 TotalSize = 0;
  qint32 FreeSize = 0;
  qint32 WriteAddress = 0;
  qint32 ReadAddress = 0;
  qint32 FirstEntryAddress = 0;
  qint32 BaseAddress = 0;
  int FirstEntryBank = 0;
  int ReadBank = 0;
  int WriteBank = 0;
  int Passes = 0;
  int WritePercent = 0;
  int ReadPercent = 0;
  int DfuAutoAvailable = 0;
  bool bOutputSuppressed = false;
  Colour L1Color = 255;
  Colour L2TextColor = 32768;
  Colour L2HexColor = 32768;
  Colour L2VertikalColor = 32768;
  Colour L2BitColor = 32768;
  Colour L3TextColor = 16711680;
  Colour L3HexColor = 16711680;
  Colour L3VertikalColor = 16711680;
  Colour L3BitColor = 16711680;
  Colour L3IrregColor = 255;
  Colour RowHexColor = 0;
  Colour RestColor = 0;
  Colour BackColor = 0xFFFFFF;
  QString MoreFontName;
  bool MoreFontBold = false;
  bool MoreFontItalic = false;
  float MoreFontSize = 0;
  QString ExtFontName;
  bool ExtFontBold = false;
  bool ExtFontItalic = false;
  float ExtFontSize = 0;
  QString DesFontName;
  bool DesFontBold = false;
  bool DesFontItalic = false;
  float DesFontSize = 0;

  // Not fields of the record but kept beside it for the same life: the dial's
  // modem has answered "CONNECT" since the dial (the password goes only then).
  bool bDialConnected = false;
};

}  // namespace mirant
