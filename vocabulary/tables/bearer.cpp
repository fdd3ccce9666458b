// The values of the bearer capability, low-layer and high-layer compatibility
// fields. Every value is the field as it stands in its octet (masked, not
// shifted), which is how the element decoders look it up.

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

using Inteface::AddItem;

// Information transfer capability, bits 5-1.
ItemTablePtr MakeITC() {
  // Bits 5-1 give a value from 0 to 31, so an octet of 0x88 masks with 0x1F to 8, unrestricted
  // digital information. An unlisted value such as 1 answers the fallback row through the lookups
  // of table_slot.h. MakeIE copies each row except the fallback into field 1 of the bearer
  // capability and low-layer compatibility elements. When the ITC slot already holds a table,
  // GatherSources calls this function directly, so those values come in the current language.
  auto table = Inteface::NewItemTable("Unknown information transfer capability");
  AddItem(*table, 0, "speech", "speech", "itcSpeech");
  AddItem(*table, 8, "unrestricted digital information", "unresDg", "itcUnresDg");
  AddItem(*table, 9, "restricted digital information", "resDg", "itcResDg");
  AddItem(*table, 16, "3.1 kHz audio", "aud31", "itcAud31");
  AddItem(*table, 17, "Unrestricted digital information with tones/announcements",
          "UnResDgInfWithT-A", "itcUnresDgWithTones");
  AddItem(*table, 24, "Video", "video", "itcVideo");
  return table;
}

// Information transfer rate, bits 5-1.
ItemTablePtr MakeITR() {
  // MakeIE copies these rows into field 2 of the bearer capability and low-layer compatibility
  // elements, and GatherSources builds a fresh copy here when the ITR slot is filled. An octet of
  // 0x90 masks to 16, 64 kbit/s; unlisted values such as 18 answer the fallback row.
  auto table = Inteface::NewItemTable("Unknown transfer rate");
  AddItem(*table, 0, "Packet mode calls", "");
  AddItem(*table, 16, "64 kbit/s", "");
  AddItem(*table, 17, "2 x 64 kbit/s", "");
  AddItem(*table, 19, "384 kbit/s", "");
  AddItem(*table, 21, "1536 kbit/s", "");
  AddItem(*table, 23, "1920 kbit/s", "");
  AddItem(*table, 24, "Multirate(64 kbit/s base rate", "");
  return table;
}

// Transfer mode, bits 7-6 in place.
ItemTablePtr MakeITM() {
  // With bits 7-6 kept in place, the field is the octet AND 0x60 and can only be 0, 32, 64 or 96.
  // An octet of 0xC0 gives 64, packet mode, while 32 and 96 have no row and answer the fallback.
  auto table = Inteface::NewItemTable("Unknown transfer mode");
  AddItem(*table, 0, "circuit mode", "circuitmode", "Circuit mode");
  AddItem(*table, 64, "packet mode", "packetmode", "Packet mode");
  return table;
}

// User rate of layer 1, bits 5-1.
ItemTablePtr MakeUserRate() {
  // Bits 5-1 allow 0 to 31; 13 and 16 to 20 have no row, so those values answer the table's
  // fallback row.
  auto table = Inteface::NewItemTable("Unknown user rate");
  AddItem(*table, 0, "Recommendation 1.460[15] or negotiated in-band", "");
  AddItem(*table, 1, "0,6 kbit/s Recommendation V.6[16] and X.1[17]", "");
  AddItem(*table, 2, "1,2 kbit/s Recommendation V.6", "");
  AddItem(*table, 3, "2,4 kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 4, "3,6 kbit/s Recommendation V.6", "");
  AddItem(*table, 5, "4,8 kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 6, "7,2 kbit/s Recommendation V.6", "");
  AddItem(*table, 7, "8 kbit/s Recommendation 1.460", "");
  AddItem(*table, 8, "9,6 kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 9, "4,4 kbit/s Recommendation V.6", "");
  AddItem(*table, 10, "16 kbit/s Recommendation 1.460", "");
  AddItem(*table, 11, "19,2 kbit/s Recommendation V.6", "");
  AddItem(*table, 12, "32 kbit/s Recommendation 1.460", "");
  AddItem(*table, 14, "48 kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 15, "56 kbit/s Recommendation V.6", "");
  AddItem(*table, 21, "0.1345 kbit/s Recommendation X.1", "");
  AddItem(*table, 22, "0.100 kbit/s Recommendation X.1", "");
  AddItem(*table, 23, "0.075/1.2  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 24, "1.2/0.075  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 25, "0.050 kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 26, "0.075  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 27, "0.110  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 28, "0.150  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 29, "0.200  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 30, "0.300  kbit/s Recommendation V.6 and X.1", "");
  AddItem(*table, 31, "12  kbit/s Recommendation V.6 and X.1", "");
  return table;
}

// User information layer 1 protocol, bits 5-1.
ItemTablePtr MakeUserInfoL1Protocol() {
  // Only 1 to 5 and 7 to 9 are listed, so 0, 6 and every value from 10 to 31 answer the fallback
  // row.
  auto table = Inteface::NewItemTable("Unknown user info layer1 protocol");
  AddItem(*table, 1, "CCITT standardized rate adaption V.110 and X30", "");
  AddItem(*table, 2, "G.711[10]µ-law", "");
  AddItem(*table, 3, "G.711 A-law", "");
  AddItem(*table, 4, "G.721[11]32kbit/s ADPCm and I.460", "");
  AddItem(*table, 5, "H.221 and H.242", "");
  AddItem(*table, 7, "Non-CCITT standardized rate adoption", "");
  AddItem(*table, 8, "CCITT standardized rate adoption V.120[9]", "");
  AddItem(*table, 9, "CCITT standardized rate adoption X.31[14]HDCL flag stuffing", "");
  return table;
}

// User information layer 2 protocol, bits 5-1.
ItemTablePtr MakeUserInfoL2Protocol() {
  // Values 0, 3 to 5 and 18 to 31 have no row and answer the fallback.
  auto table = Inteface::NewItemTable("Unknown user info layer2 protocol");
  AddItem(*table, 1, "Basic mode ISO 1745 [36]", "");
  AddItem(*table, 2, "Recommendation Q.921 (I.441) [3]", "");
  AddItem(*table, 6, "Recommendation X.25 [5], link layer", "");
  AddItem(*table, 7, "Recommendation X.25 Multilink", "");
  AddItem(*table, 8, "Extended LAPB; for half duplex operation (T.71 [37])", "");
  AddItem(*table, 9, "HDLC ARM (ISO 4335) [38]", "");
  AddItem(*table, 10, " HDLC NRM (ISO 4335)", "");
  AddItem(*table, 11, "HDLC ABM (ISO 4335)", "");
  AddItem(*table, 12, "LAN logical link control (ISO 8802/2) [39]", "");
  AddItem(*table, 13, "Recommendation X.75 [40]. Single Link Procedure (SLP)", "");
  AddItem(*table, 14, "Recommendation Q.922 [ ] (Note 4)", "");
  AddItem(*table, 15, "Core aspects of Recommendation Q.922", "");
  AddItem(*table, 16, "User specified", "");
  AddItem(*table, 17, "ISO 7776 DTE-DTE operation", "");
  return table;
}

// User information layer 3 protocol, bits 5-1.
ItemTablePtr MakeUserInfoL3Protocol() {
  // Listed are 2, 6 to 11 and 16; any other value from 0 to 31 answers the fallback row.
  auto table = Inteface::NewItemTable("Unknown user info layer3 protocol");
  AddItem(*table, 2, "Recommendation Q.931 (I.451)", "");
  AddItem(*table, 6, "Recommendation X.25, packet layer", "");
  AddItem(*table, 7, "ISO/IEC 8208 [41] (X.25 packet level protocol)", "");
  AddItem(*table, 8, "CCITT Rec. X.223|ISO 8878 (use of ISO/IEC 8208 and X.25 for OSI-CONS)", "");
  AddItem(*table, 9, "ISO/IEC 8473 [43] (OSI connectionless mode protocol)", "");
  AddItem(*table, 10, "Recommendation T.70 [32] minimum network layer", "");
  AddItem(*table, 11, "ISO/IEC TR 9577 [82] (Protocol identification in the network layer)", "");
  AddItem(*table, 16, "User specified", "");
  return table;
}

// Synchronous/asynchronous, bit 7 in place.
ItemTablePtr MakeSynchAsynchronData() {
  // Bit 7 in place is the octet AND 0x40, so a masked field is 0 or 64 and both have a row; any
  // other value, such as an unmasked octet, answers the fallback.
  auto table = Inteface::NewItemTable("Unknown");
  AddItem(*table, 0, "Synchronous data", "");
  AddItem(*table, 64, "Asynchronous data", "");
  return table;
}

// Negotiation: bit 6 in place in the bearer capability, bit 7 in place in the
// low-layer compatibility; only the clear bit has a name.
ItemTablePtr MakeNegotiation() {
  // A set bit gives 32 in the bearer capability and 64 in the low-layer compatibility. Neither has
  // a row, so both answer the fallback, which lets one table serve both elements.
  auto table = Inteface::NewItemTable("Unknown negotiation");
  AddItem(*table, 0, "In-band negotiation not possible", "");
  return table;
}

// High-layer characteristics identification, bits 7-1.
ItemTablePtr MakeHLCI() {
  // Bits 7-1 keep the octet AND 0x7F, from 0 to 127, so 127 is the highest value the field can
  // hold. MakeIE copies each row except the fallback into field 1 of the high-layer compatibility
  // element, and GatherSources builds this table directly when the HLCI slot already holds one.
  auto table = Inteface::NewItemTable("Unknown hlci");
  AddItem(*table, 1, "Telephony", "");
  AddItem(*table, 4, "Facsimile Group 2/3", "");
  AddItem(*table, 33, "Facsimile Group 4 Class I", "");
  AddItem(*table, 36,
          "Teletex service, basic and mixed mode of operation and facsimile service Group 4, "
          "Classes II and III",
          "");
  AddItem(*table, 40, "Teletex service, basic  and processable mode of operation", "");
  AddItem(*table, 49, "Teletex service, basic mode of operation", "");
  AddItem(*table, 50, "Syntax based videotex", "");
  AddItem(*table, 51, "International videotex interworking via gateways or interworking units", "");
  AddItem(*table, 53, "Telex service", "");
  AddItem(*table, 56, "Message Handling Systems (MHS)", "");
  AddItem(*table, 65, "OSI application", "");
  AddItem(*table, 94, "Reserved for maintenence", "");
  AddItem(*table, 95, "Reserved for management", "");
  AddItem(*table, 96, "Audio visual", "");
  AddItem(*table, 127, "Reserved", "");
  return table;
}

}  // namespace tabrix::tables
