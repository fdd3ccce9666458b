// The values of the X.25 packet layer carried on SAPI 16 (X.31). Their texts
// are fixed and not translated.

#include <string>

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

using Inteface::AddItem;

// Clearing cause octet (bit 8 clear); the rows keep their fixed order, which
// is not the numeric one.
ItemTablePtr MakeClearingCause() {
  // AddItem takes value, name and mnemonic; the fallback text answers for every code without a
  // row, such as 2 or 4.
  auto table = Inteface::NewItemTable("Unknown Clearing Cause");
  AddItem(*table, 0, "DTE orginated", "DTE-Orginated");
  // The first run of codes climbs in steps of 8: 1, 9, 17, 25, 33, 41, then 57.
  AddItem(*table, 1, "Number busy", "numBusy");
  AddItem(*table, 9, "Out of order", "outOfOrder");
  AddItem(*table, 17, "Remote procedure error", "RemProErr");
  AddItem(*table, 25, "Reverse charging acceptance not subscribed", "RevChargAccNotSubs");
  AddItem(*table, 33, "Incompatible destination", "IncomDest");
  AddItem(*table, 41, "Fast select acceptance not subscribed", "FastSelAccNotSubs");
  AddItem(*table, 57, "Ship absent", "ShipAbs");
  // A second run 3, 11, 19 and a third run 5, 21 follow, each again in steps of 8. Adding a row at
  // its numeric place would change this fixed order.
  AddItem(*table, 3, "Invalid facility request", "invFacReq");
  AddItem(*table, 11, "Access Barred", "AccBarred");
  AddItem(*table, 19, "Local procedure error ", "locProcErr");
  AddItem(*table, 5, " Network congestion", "NetCongest");
  AddItem(*table, 21, "ROA out of order ", "RAOOutOfOrder");
  return table;
}

// Resetting cause octet (bit 8 clear).
ItemTablePtr MakeResettingCause() {
  // Rows by rising code are 0, the odd codes 1 to 17 except 11 and 13, then 29; any other code
  // reads as "Unknown Resetting Cause".
  auto table = Inteface::NewItemTable("Unknown Resetting Cause");
  // Code 0 is the one row here without a mnemonic.
  AddItem(*table, 0, "DTE orginated", "");
  AddItem(*table, 1, "Out of order", "outOfOrder");
  AddItem(*table, 3, "Remote procedure error", "RemProErr");
  AddItem(*table, 5, "Local procedure error", "LocProErr");
  AddItem(*table, 7, "Network congestion", "NTCong");
  AddItem(*table, 9, "Remote DTE operational", "RemDTEOper");
  AddItem(*table, 15, "Remote Network operational", "RemNTOper");
  AddItem(*table, 17, "Incompatible destination", "IncompDest");
  AddItem(*table, 29, "Network out of order", "NTOutOfOrder");
  return table;
}

// Diagnostic code octet. The decoder names the groups without rows itself and
// recognises them by the fallback row.
ItemTablePtr MakeDiagnostics() {
  auto table = Inteface::NewItemTable("Unknown Diagnostic Field");
  // Code 1 stands alone; 2 to 16 have no rows and read as the fallback.
  AddItem(*table, 1, "Invalid P(S)", "InvP(S)");
  // Codes 17 to 29: a packet that is invalid in one state of the packet layer.
  static constexpr const char* kStates[] = {"r1", "r2", "r3", "p1", "p2", "p3", "p4",
                                            "p5", "p6", "p7", "d1", "d2", "d3"};
  // The loop numbers the states from 17 upward, one code each, so the 13 states fill 17 to 29
  // exactly. Inserting a state would shift every later code.
  std::int16_t code = 17;
  // Each state becomes a std::string, so it can be joined with + and copied into capital.
  for (const std::string state : kStates) {
    std::string capital = state;
    // Upper-cases the first letter by shifting it from 'a' to 'A', which works because every state
    // starts with a lower-case letter. For example, code 20 is "p1", giving name "For state p1"
    // and mnemonic "stateP1".
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    AddItem(*table, code++, "For state " + state, "state" + capital);
  }
  // Codes 33 to 46 follow in sequence; 30 to 32 read as the fallback.
  AddItem(*table, 33, "Unidentifiable packet", "unidentPack");
  AddItem(*table, 34, "Call on one-way logical channel", "oneWayLogChan");
  AddItem(*table, 35, "Invalid packet type on a parmanent virtual circuit", "invPackTypOnVC");
  AddItem(*table, 36, "Packet on unassigned logical channel", "PackUnassLogChan");
  AddItem(*table, 37, "Reject not subscribed to", "RejNotSubsc");
  AddItem(*table, 38, "Packet too short", "PackToShort");
  AddItem(*table, 39, "Packet too long", "PackToLong");
  AddItem(*table, 40, "Invalid general format identifier", "invGenFormId");
  // Rows 41, 68 and 78 are the only ones in this table without a mnemonic.
  AddItem(*table, 41,
          "Restart packet with non zero in bits 1 to 4 of octet 1, or bits 1 to 8 of octet 2", "");
  AddItem(*table, 42, "Packet type not compatible with facility", "notCompWithFac");
  AddItem(*table, 43, "Unauthorized interrupt confirmation", "unauthIntConf");
  AddItem(*table, 44, "Unauthorized interrupt", "unauthInterrupt");
  AddItem(*table, 45, "Unauthorized Reject", "unauthRej");
  AddItem(*table, 46, "TAO/NPI address subscription facility not subscribed to", "TEO/NPI");
  // Codes 49 to 53 come next, then 65 to 78, 81 to 85, 113 to 118, and 121 and 122; the gaps
  // between these runs read as the fallback.
  AddItem(*table, 49, "For incoming call", "incomCall");
  AddItem(*table, 50, "For Clear Indication", "clearInd");
  AddItem(*table, 51, "For Reset Indication", "resetInd");
  AddItem(*table, 52, "For Restart Indication", "restartInd");
  AddItem(*table, 53, "For Call Deflection", "callDeflec");
  AddItem(*table, 65, "Facility code not allowed", "FacCodNotAllowed");
  AddItem(*table, 66, "Facility parameter not allowed", "FacParNotAllowed");
  AddItem(*table, 67, "Invalid called DTE address", "InvalCalledDTEAdd");
  AddItem(*table, 68, "Invalid calling DTE address", "");
  AddItem(*table, 69, "Invalid facility length", "invFacLen");
  AddItem(*table, 70, "Incoming call barred", "incomCallBarr");
  AddItem(*table, 71, "No logical channel available", "noLogChanAvail");
  AddItem(*table, 72, "Call Collision", "CallColl");
  AddItem(*table, 73, "Duplicate facility requested", "dupFacReq");
  AddItem(*table, 74, "Non zero address length", "nonZerAdrLen");
  AddItem(*table, 75, "Non zero facility length", "nonZerFacLen");
  AddItem(*table, 76, "Facility not provided when expected", "facNotProvExp");
  AddItem(*table, 77, "Invalid ITU-T spezified facility", "invITUspezFac");
  AddItem(*table, 78, "Maximum number of call redirections or call deflections exceeded", "");
  AddItem(*table, 81, "Improper cause code from DTE", "imprCausfromDTE");
  AddItem(*table, 82, "Not aligned octet", "notAlignedOct");
  AddItem(*table, 83, "Inconsistent Q-Bit setting", "inconQBitsett");
  AddItem(*table, 84, "NUI problem", "NUIProblem");
  AddItem(*table, 85, "ICRD Problem", "ICRDProblem");
  AddItem(*table, 113, "Remote network problem", "remNTProb");
  AddItem(*table, 114, "International protocol problem", "intProcProb");
  AddItem(*table, 115, "International link out of order", "intLinkOutOfOrd");
  AddItem(*table, 116, "International link busy", "intLingBusy");
  AddItem(*table, 117, "Transit network facility problem", "tranNTFacProb");
  AddItem(*table, 118, "Remote network facility problem", "RemNTFacProb");
  AddItem(*table, 121, "Unknown called DNIC", "unknowCalledDNIC");
  AddItem(*table, 122, "Maintenance action", "mainAct");
  return table;
}

// Facility codes. An octet of the facility field without a row (fallback
// short "ERROR") is taken by the decoder as a parameter of the facility
// before it.
ItemTablePtr MakeFacilities() {
  // Keys span the whole octet, 0 to 255, and rows are listed by facility, not by value: 66 gives
  // mnemonic "PacketSize" and 213 gives "SuperExtendWindowSize".
  auto table = Inteface::NewItemTable("Unknown facility");
  AddItem(*table, 66, "Packet size", "PacketSize");
  AddItem(*table, 67, "Window size", "WindowSize");
  AddItem(*table, 213, "Super extended window size", "SuperExtendWindowSize");
  // The basic and extended forms of a facility sit next to each other although their codes differ,
  // here 2 and 76.
  AddItem(*table, 2, "Basic throughput class negotiation ", "BasicTroughputClass");
  AddItem(*table, 76, "Extended throughput class negotiation ", "ExtendedTroughputClass");
  AddItem(*table, 3, "Closed user group: basic format", "CUG(BasicFormat)");
  AddItem(*table, 71, "Closed user group: extended format", "CUG(ExtendFormat)");
  AddItem(*table, 9, "Closed user group with outgoing access selection: basis format ",
          "CUGWithOutAccessSel(BasisFormat)");
  AddItem(*table, 72, "Closed user group with outgoing access selection: extended format",
          "CUGWithOutAccessSel(ExtendFormat)");
  AddItem(*table, 65, "Bilateral closed user group selection", "CUGSel");
  AddItem(*table, 198, "NUI Selection", "NUI");
  AddItem(*table, 4, "Charging information(request service)", "ChargingInfo(ReqService)");
  AddItem(*table, 197, "Receiving information(monatary unit)", "ReceivingInfo(MonataryUnit)");
  AddItem(*table, 194, "Receiving information(segment count)", "ReceivingInfo(SegCount)");
  AddItem(*table, 193, "Receiving information(call duration)", "ReceivingInfo(CallDuration)");
  AddItem(*table, 68, "RAO selection: basic format", "RAO(BasicFormat)");
  AddItem(*table, 196, "RAO selection: extended format", "RAOSel(ExtendetFormat)");
  AddItem(*table, 209, "Call deflection selection", "CallDefSel");
  AddItem(*table, 195, "Call redirection or call deflection notification",
          "CallRedirectOrCallDeflNot");
  AddItem(*table, 8, "Call line address modified notification", "CallLineAddrModNot");
  AddItem(*table, 73, "Transit delay selection and indication", "TransDelaySelAndInd");
  // The two ends of the octet, 0 and 255, both have rows, so neither reads as the fallback.
  AddItem(*table, 0, "Marker", "Marker");
  AddItem(*table, 255, "Reserved for extensions", "ReservedForExtensions");
  return table;
}

// Packet size code, a nibble: code n stands for 2 to the power n octets.
ItemTablePtr MakePacketSize() {
  // Builds the rows by formula instead of a list: each code from 4 to 12 becomes 1 shifted left by
  // the code, so 4 gives "16" and 12 gives "4096".
  auto table = Inteface::NewItemTable("Unknown Packet Size");
  for (std::int16_t code = 4; code <= 12; ++code) {
    const std::string octets = std::to_string(1 << code);
    // Name and mnemonic are the same decimal text; codes 0 to 3 and 13 to 15 read as "Unknown
    // Packet Size".
    AddItem(*table, code, octets, octets);
  }
  return table;
}

// Throughput class code, a nibble per direction.
ItemTablePtr MakeThroughputClassFacility() {
  // Each code doubles the rate of the one before, 75 times 2 to the power of the code minus 3: 3
  // gives 75 bit/s and 10 gives 9600. Codes 0 to 2 and 11 to 15 read as the fallback.
  auto table = Inteface::NewItemTable("Unknown Throughput Class");
  AddItem(*table, 3, "75 bit/s", "75 b/s");
  AddItem(*table, 4, "150 bit/s", "150 b/s");
  AddItem(*table, 5, "300 bit/s", "300 b/s");
  AddItem(*table, 6, "600 bit/s", "600 b/s");
  AddItem(*table, 7, "1200 bit/s", "1200 b/s");
  AddItem(*table, 8, "2400 bit/s", "2400 b/s");
  AddItem(*table, 9, "4800 bit/s", "4800 b/s");
  AddItem(*table, 10, "9600 bit/s", "9600 b/s");
  return table;
}

// Type of address of an address in the A-bit format: the high nibble of its
// octet, shifted down. A code without a row reads as reserved.
ItemTablePtr MakeTypeOfAddress() {
  // No row has a mnemonic, and the fallback text is "Reserved", so codes 6 to 14 read as
  // "Reserved" with no row behind them. For example, the high nibble of octet 0x11, shifted down,
  // gives 1, "International number".
  auto table = Inteface::NewItemTable("Reserved");
  AddItem(*table, 0, "Network dependent number or unknown", "");
  AddItem(*table, 1, "International number", "");
  AddItem(*table, 2, "National number", "");
  AddItem(*table, 3, "Network specific number (for use in private networks)", "");
  AddItem(*table, 4, "Complementary address without main address", "");
  AddItem(*table, 5, "Alternative address", "");
  // Code 15, with all bits of the nibble set, has its own row.
  AddItem(*table, 15, "Reserved for extension", "");
  return table;
}

// Numbering plan identification of that octet: its low nibble.
ItemTablePtr MakeNumberingPlanIdSubfield() {
  // Same codes and fallback as the type of address table: 0 to 5 and 15 have rows, and 6 to 14
  // read as "Reserved". In octet 0x11 the low nibble 1 gives "Rec. E.164 (digital)".
  auto table = Inteface::NewItemTable("Reserved");
  AddItem(*table, 0, "Network dependent number or unknown", "");
  AddItem(*table, 1, "Rec. E.164 (digital)", "");
  AddItem(*table, 2, "Rec. E.164 (analog)", "");
  AddItem(*table, 3, "Rec. X.121", "");
  AddItem(*table, 4, "Rec. F.69 (telex numbering plan)", "");
  AddItem(*table, 5, "Private numbering plan", "");
  AddItem(*table, 15, "Reserved for extension", "");
  return table;
}

}  // namespace tabrix::tables
