// Values inside the arguments of supplementary-service operations. Their
// texts are the ASN.1 names and fixed mnemonics of the services; none is
// looked up in the dictionary, so a language switch leaves these tables as
// they are.

#include <cstdint>
#include <initializer_list>

#include "service/inteface.h"
#include "tables/tables.h"

namespace tabrix::tables {

namespace {

// One row literal of a fixed table. shortText and description default to empty text, so a row may
// give just value and name, as the tables from MakeCCBSEraseReason on do.
struct FixedRow {
  // The row's number, which FixedTable turns into the table key through KeyOf.
  std::int16_t value;
  const char* name;
  const char* shortText = "";
  const char* description = "";
};

// Builds the table with its fallback text, then adds one row per literal in list order, so each
// table keeps the order its builder lists.
ItemTablePtr FixedTable(const char* fallbackName, std::initializer_list<FixedRow> rows) {
  auto table = Inteface::NewItemTable(fallbackName);
  for (const auto& r : rows) {
    ItemRow row;
    Inteface::NewItem(row, r.value, r.name, r.shortText, r.description);
    // Each row is stored under the text KeyOf makes from its value, the same key form the SS ident
    // builder uses for its tags.
    table->Add(row, KeyOf(r.value));
  }
  return table;
}

}  // namespace

// The call-forwarding procedures; the one table here with descriptions, and
// those are fixed German texts.
ItemTablePtr MakeProcedure() {
  // Values 0 to 2, each with name, mnemonic and German description; 3 or higher reads as "Unknown
  // procedure".
  return FixedTable("Unknown procedure",
                    {
                        {0, "call forwarding unconditional", "cfu", "Rufumleitung sofort"},
                        {1, "call forwarding on Busy", "cfb", "Rufumleitung bei Besetzt"},
                        {2, "call forwarding on no reply", "cfnr", "Rufumleitung bei Nichtabheben"},
                    });
}

// Values 0 to 4 and 32 to 38 have rows; 5 to 31 and anything above 38 read as "Unknown basic
// service". For example, 32 gives "telephony3k1Hz" with mnemonic "phon3k1".
ItemTablePtr MakeBS() {
  return FixedTable(
      "Unknown basic service",
      {
          {0, "allServices", "allServ"},
          {1, "speech", "speech"},
          {2, "unrestrictedDigitalInformation", "unresDigInf"},
          {3, "audio3k1Hz", "audio3k1"},
          {4, "unrestrictedDigitalInformationWithTonesAndAnnouncecements", "unresDigInfExt"},
          {32, "telephony3k1Hz", "phon3k1"},
          {33, "teletext", "teletext"},
          {34, "telefaxGroup4Class1", "faxGr4C1"},
          {35, "videotexSyntaxBased", "videoSynBas"},
          {36, "videoTelephony", "videoPhon"},
          {37, "telefaxGroup2-3", "faxGr23"},
          {38, "telephony7KHz", "phon7k"},
      });
}

// Values 0 to 2, in the order: at set-up, during the call, at the end of the call.
ItemTablePtr MakeAocChargingCase() {
  return FixedTable("Unknown charging case",
                    {
                        {0, "chargingInformationAtCallSetup", "charInfAtSetUp"},
                        {1, "chargingDuringACall", "charDurACall"},
                        {2, "chargingAtTheEndOfACall", "charEndCall"},
                    });
}

// Values 3 to 5 name the same forwarding kinds as MakeProcedure but under other numbers: procedure
// 0 is unconditional forwarding, while here that is billing id 3.
ItemTablePtr MakeAocEBillingId() {
  return FixedTable("Unknown billing id", {
                                              {0, "normalCharging", "normCharg"},
                                              {1, "reverseCharging", "revCharg"},
                                              {2, "creditCardCharging", "credCharg"},
                                              {3, "callForwardingUnconditional", "callForwUncond"},
                                              {4, "callForwardingBusy", "callForwBusy"},
                                              {5, "callForwardingNoReply", "callForwNoRep"},
                                              {6, "callDeflection", "callDefl"},
                                              {7, "callTransfer", "callTransf"},
                                          });
}

// Value n stands for a factor of ten to the power n minus 3, which the mnemonic spells out: 0
// gives "1/1000", 3 gives "1" and 6 gives "1000"; 7 and up read as "Unknown multi".
ItemTablePtr MakeAocMultiplier() {
  return FixedTable("Unknown multi", {
                                         {0, "oneThousandth", "1/1000"},
                                         {1, "oneHunderedth", "1/100"},
                                         {2, "oneTenth", "1/10"},
                                         {3, "one", "1"},
                                         {4, "ten", "10"},
                                         {5, "hundered", "100"},
                                         {6, "thousand", "1000"},
                                     });
}

// Only 0 and 1 have rows; any other value reads as the fallback.
ItemTablePtr MakeAocTypeOfChargingInfo() {
  return FixedTable("Unknown type of charging info", {
                                                         {0, "subTotal", "subTot"},
                                                         {1, "total", "total"},
                                                     });
}

// Only 0 and 1, global and specific recall; other values read as the fallback.
ItemTablePtr MakeCCBSRecallMode() {
  return FixedTable("Unknown CCBS recall mode", {
                                                    {0, "globalRecall", "globRecall"},
                                                    {1, "specificRecall", "specRecall"},
                                                });
}

// The tables from here on have no mnemonics.

ItemTablePtr MakeCCBSEraseReason() {
  // Rows give value and name only, so their mnemonics and descriptions are the FixedRow defaults.
  return FixedTable("Unknown CCBS erase reason", {
                                                     {0, "normal unspecified"},
                                                     {1, "T CCBS2 timeout"},
                                                     {2, "T CCBS3 timeout"},
                                                     {3, "basic call failed"},
                                                 });
}

// Value 0 is a reason of its own ("Unknown"), not the fallback row.
ItemTablePtr MakeDiversionReason() {
  // Values 1 to 3 are the MakeProcedure forwarding kinds moved up by one: procedure 1, on busy, is
  // diversion reason 2.
  return FixedTable("Unknown diversion reason", {
                                                    {0, "Unknown"},
                                                    {1, "call forwarding unconditional"},
                                                    {2, "call forwarding busy"},
                                                    {3, "call forwarding not reply"},
                                                    {4, "call deflection alerting"},
                                                    {5, "call deflection immediate"},
                                                });
}

// The choices of an ASN.1 PartyNumber, by tag number; 2, 6 and 7 are not
// choices.
ItemTablePtr MakeAsnPartyNumber() {
  // Tag numbers 2, 6, 7 and any number above 8 read as "Unknown party number"; for example, 5
  // gives "PrivatePartyNumber".
  return FixedTable("Unknown party number", {
                                                {0, "UnknownPartyNumber"},
                                                {1, "PublicPartyNumber"},
                                                {3, "DataPartyNumber"},
                                                {4, "TelexPartyNumber"},
                                                {5, "PrivatePartyNumber"},
                                                {8, "NationalStandardPartyNumber"},
                                            });
}

// Value 5 has no row and reads as the fallback. Value 0 returns the row text "Unknown", which
// differs from the fallback text "Unknown public type of number".
ItemTablePtr MakeAsnPublicTypeOfNumber() {
  return FixedTable("Unknown public type of number", {
                                                         {0, "Unknown"},
                                                         {1, "InternationNumber"},
                                                         {2, "NationalNumber"},
                                                         {3, "NetworkSpecificNumber"},
                                                         {4, "SubscriberNumber"},
                                                         {6, "AbbreviatedNumber"},
                                                     });
}

// Same values as the public table, again with no row for 5; the names here start in lower case.
ItemTablePtr MakeAsnPrivateTypeOfNumber() {
  return FixedTable("Unknown private type of number", {
                                                          {0, "unknown"},
                                                          {1, "level2RegionalNumber"},
                                                          {2, "level1RegionalNumber"},
                                                          {3, "pTNSpecificnumber"},
                                                          {4, "localNumber"},
                                                          {6, "abbreviatedNumber"},
                                                      });
}

}  // namespace tabrix::tables
